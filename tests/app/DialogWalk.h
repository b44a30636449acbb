// The program's dialogs opened as the user opens them: every menu command that opens one ("..."),
// and the Properties of each kind of object the Insert menu makes. Each dialog is handed to a
// check while it is shown, then closed.
#pragma once

#include "app/AppTestSupport.h"

#include <QtCore/QString>

#include <functional>
#include <set>

class QWidget;

namespace fxtest {

class CStartedApp;

// The modal runner of the walk: each modal dialog is shown, checked and cancelled; standard
// dialogs (files, colours) are cancelled unseen. Make it before the program starts.
class CDialogCheckingRunner : public CAppModalRunner
{
public:
    using Check = std::function<void(QWidget& dialog)>;
    explicit CDialogCheckingRunner(Check check) : m_check(std::move(check)) {}
    int RunDialog(CDialogBase& dialog) override;
    int RunStandardDialog(QDialog&) override;
    // Checks a dialog and notes its title.
    void CheckDialog(QWidget& dialog);
    // The titles of the dialogs checked.
    const std::set<QString>& Titles() const { return m_titles; }

private:
    Check m_check;
    std::set<QString> m_titles;
};

// Installs the dialogs of every subsystem the program's main installs and opens them all.
void WalkProgramDialogs(CStartedApp& started, CDialogCheckingRunner& runner);

} // namespace fxtest
