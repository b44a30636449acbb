/*
 * Routes dialogs and menus through one replaceable runner; while none is installed, they block in
 * Qt's exec().
 */
#include "foundation/ui/ModalRunner.h"

#include "foundation/ui/DialogBase.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QDialog>

namespace {

class CEventLoopRunner final : public IModalRunner
{
public:
    int RunDialog(CDialogBase& dialog) override { return dialog.exec(); }
    QAction* RunMenu(QMenu& menu, const QPoint& globalPos) override { return menu.exec(globalPos); }
};

CEventLoopRunner g_eventLoopRunner;
IModalRunner* g_runner = nullptr;

} // namespace

int IModalRunner::RunStandardDialog(QDialog& dialog)
{
    return dialog.exec();
}

IModalRunner& GetModalRunner()
{
    return g_runner ? *g_runner : g_eventLoopRunner;
}

IModalRunner* SetModalRunner(IModalRunner* runner)
{
    IModalRunner* previous = g_runner;
    // Null brings back the event-loop runner. Just the pointer is kept, so the caller must keep
    // the runner alive while it is installed.
    g_runner = runner;
    return previous;
}
