// What the shell's tests share: a modal runner that also answers Qt's own dialogs (message
// boxes, file and colour dialogs) from scripts, and a program folder of companions for one test.
#pragma once

#include "dialogs/DialogTestSupport.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <deque>
#include <functional>

class QDialog;

namespace fxtest {

class CAppModalRunner : public CScriptedModalRunner
{
public:
    // Answers the result code of the dialog (QDialog::Accepted or Rejected).
    using StandardScript = std::function<int(QDialog&)>;

    ~CAppModalRunner();
    void QueueStandard(StandardScript script) { m_standard.push_back(std::move(script)); }
    int RunStandardDialog(QDialog& dialog) override;
    int StandardRun() const { return m_standardRun; }

private:
    std::deque<StandardScript> m_standard;
    int m_standardRun = 0;
};

// A fresh folder that stands for the program's folder, with the standard texture library (a
// start without it reports it); other companions are put there one by one.
class CProgramFolder
{
public:
    CProgramFolder();
    QString Path() const; // with a trailing "/"
    void Put(const QString& name, const QByteArray& bytes = {});
    // A companion the build put beside the program (tips, pictures).
    void CopyFromBuild(const QString& name);

private:
    QTemporaryDir m_dir;
};

// The folder of the built program and its companions.
QString BuiltProgramFolder();

// The instance counter in the programs' shared block, or -1 when there is no block.
int RunningInstances();

} // namespace fxtest
