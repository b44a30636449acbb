// Every modal loop of the dialogs (a dialog's DoModal, a popup menu) runs through one replaceable
// runner: the program's runs the real loops, a test's drives the dialog from a script instead.
#pragma once

class CDialogBase;
class QAction;
class QMenu;
class QDialog;
class QPoint;

class IModalRunner
{
public:
    // Runs the dialog, which is built and initialised, until EndDialog; answers its code.
    virtual int RunDialog(CDialogBase& dialog) = 0;
    // Shows the menu at a screen point; answers the action chosen, or null.
    virtual QAction* RunMenu(QMenu& menu, const QPoint& globalPos) = 0;
    // Runs one of Qt's own dialogs (the message boxes of the application's prompt, the colour
    // and file dialogs) until it closes; answers its result code. The real loop unless a runner
    // replaces it.
    virtual int RunStandardDialog(QDialog& dialog);

protected:
    ~IModalRunner() = default;
};

// The runner in use: the one installed, else the one that runs the real modal loops.
IModalRunner& GetModalRunner();
// Installs a runner (not owned; null restores the real one) and returns the previous one.
IModalRunner* SetModalRunner(IModalRunner* runner);

class CModalRunnerScope
{
public:
    explicit CModalRunnerScope(IModalRunner* runner) : m_previous(SetModalRunner(runner)) {}
    ~CModalRunnerScope() { SetModalRunner(m_previous); }
    CModalRunnerScope(const CModalRunnerScope&) = delete;
    CModalRunnerScope& operator=(const CModalRunnerScope&) = delete;

private:
    IModalRunner* m_previous;
};
