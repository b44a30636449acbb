// The program's dialogs opened as the user opens them: every menu command that opens one ("..."),
// and the Properties of each kind of object the Insert menu makes. Each dialog is handed to a
// check while it is shown, then closed.
#pragma once

#include "app/AppTestSupport.h"
#include "platform/Prompt.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class QMenuBar;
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

// The command ids of the menu bar's popup of that title, its submenus' included (the Export
// submenu left out: an export only asks where to write); with dialogsOnly, only the items that
// open a dialog ("...").
std::vector<uint32_t> MenuCommands(QMenuBar& bar, const QString& title, bool dialogsOnly);
// The top-level windows now, to tell the ones a command opens.
std::set<QWidget*> OpenWindows();
// Every visible dialog closed as its close box does (events handled before and after).
void CloseModelessDialogs();

// Message boxes a walk meets (an object the current one cannot hold, a refused value) are
// answered as closing them would; their texts are kept for a failure's report.
class CRecordingPrompt : public IPrompt
{
public:
    int ShowMessageBox(const TMessageBoxRequest& request) override
    {
        texts << request.text;
        return EscapeAnswerOf(request.type);
    }
    QStringList texts;

private:
    CPromptScope m_scope{this};
};

// Installs the dialogs of every subsystem the program's main installs and opens them all.
void WalkProgramDialogs(CStartedApp& started, CDialogCheckingRunner& runner);

} // namespace fxtest
