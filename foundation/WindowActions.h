// What model code may ask of the windows of the program it runs in: file and folder dialogs, the
// main window's commands and status, the monitor window, the post-processor, the wait cursor and
// the question before a case is replaced. A program without windows answers each with nothing.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class IWindowActions
{
public:
    // A Save As file dialog with an overwrite prompt: the path chosen, or empty on Cancel. The
    // filter is in the "Name (*.ext)|*.ext||" form. Without a user interface nothing is chosen.
    virtual QString PromptSaveFileName(const QString& filter, const QString& initialName) = 0;
    // An Open file dialog for an existing file; empty on Cancel or without a user interface.
    virtual QString PromptOpenFileName(const QString& filter, const QString& initialName) = 0;
    // The same under the dialog title. The model services ask the form without a title, so a
    // program that answers that form answers this one too.
    virtual QString PromptOpenFileName(const QString& filter, const QString& initialName, const QString& title) = 0;
    // The same choosing any number of existing files, in the order the dialog gives them.
    virtual QStringList PromptOpenFileNames(const QString& filter, const QString& initialName) = 0;
    // The same for one file with an "Open as read-only" box, which readOnly starts and ends as.
    virtual QString PromptOpenFileNameReadOnly(const QString& filter, const QString& initialName, bool& readOnly) = 0;
    // A folder chosen under the title, starting at initialFolder; empty on Cancel or without a
    // user interface.
    virtual QString PromptFolder(const QString& title, const QString& initialFolder) = 0;

    // Opens a result file in the post-processor (the 64-bit one when asked); false, after
    // message 468, when it cannot be started. Nothing without a user interface.
    virtual bool OpenInPostProcessor(const QString& path, bool use64) = 0;

    // Without a user interface there is no main window: it is not enabled and takes no command.
    virtual bool IsMainWindowEnabled() const = 0;
    // Posts a command to the main window; false when there is none.
    virtual bool PostMainWindowCommand(uint32_t commandId) = 0;
    // Shows or hides the convergence monitor window; nothing without a user interface.
    virtual void ShowMonitorWindow(bool show) = 0;
    // A short system beep (the end of a solver run); nothing without a user interface.
    virtual void Beep() = 0;
    // A text in a pane of the main window's status bar (0: the first), drawn at once; empty
    // clears it. Nothing without a user interface.
    virtual void ShowStatusPaneText(int pane, const QString& text) = 0;
    // The model check's result in the status line: the conflicts, or else whether there are
    // warnings. Nothing without a main window.
    virtual void SetModelCheckResult(int32_t conflicts, int32_t warnings) = 0;
    // The wait cursor while long work runs; calls nest and balance. Nothing without a user
    // interface. CWaitCursor pairs them for a scope.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Before a case is replaced or the program exits: lets the libraries save and stops a running
    // solver after asking; false when the user cancels. Without a user interface: true.
    virtual bool QueryCloseCase(bool exiting) = 0;

protected:
    virtual ~IWindowActions() = default;
};
