/*
 * Opens the program's dialogs through the command router and hands each one to the runner's check.
 * Modal dialogs reach the check through RunDialog, while modeless ones are found by comparing the
 * top-level windows before and after a command. Menu items supply the command ids, so a new menu
 * entry joins the walk without a list to maintain. WalkProgramDialogs fills in the dialog hooks
 * first, then goes through the menus, then inserts each object to open its properties.
 */
#include "app/DialogWalk.h"

#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "app/PreferencesDlg.h"
#include "boards/ui/PcbCompLibDlg.h"
#include "datacentre/ui/DCLibDlg.h"
#include "packages/ui/ChipsLibDlg.h"
#include "studies/ui/OptCenterDlg.h"
#include "studies/ui/ParametrizationDlg.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <vector>

namespace fxtest {

namespace {

constexpr uint32_t kCmdObjectProperties = 32798;
constexpr uint32_t kCmdUndo = 57643;

// The modeless dialogs opened since `before`, checked and closed.
void CheckModeless(CDialogCheckingRunner& runner, const std::set<QWidget*>& before)
{
    QApplication::processEvents();
    // topLevelWidgets returns a list by value, so closing dialogs inside the loop does not disturb
    // the iteration.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<CDialogBase*>(window); dialog && dialog->isVisible() && !before.count(window)) {
            runner.CheckDialog(*dialog);
            dialog->close();
        }
    QApplication::processEvents();
}

} // namespace

// Ids come back in menu order, with a submenu's items at the place of the submenu. The title must
// match exactly, ampersand included; a title that no popup has gives an empty list.
std::vector<uint32_t> MenuCommands(QMenuBar& bar, const QString& title, bool dialogsOnly)
{
    std::vector<uint32_t> ids;
    // A std::function rather than auto, because the lambda calls itself for submenus. The shortcut
    // after the tab is cut before the dots are looked for: "Open...\tCtrl+O" is tested as
    // "Open..." and kept.
    std::function<void(QMenu&)> collect = [&](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (QMenu* sub = action->menu()) {
                // An export only asks where to write.
                if (sub->title() != QLatin1String("&Export"))
                    collect(*sub);
            }
            else if (!action->isSeparator() && action->data().isValid() &&
                     (!dialogsOnly || action->text().section(QLatin1Char('\t'), 0, 0).endsWith(QLatin1String("..."))))
                ids.push_back(action->data().toUInt());
        }
    };
    for (QAction* top : bar.actions())
        if (top->menu() && top->text() == title)
            collect(*top->menu());
    return ids;
}

std::set<QWidget*> OpenWindows()
{
    // The list is named so that begin and end belong to the same object; two calls would give
    // iterators of two different lists.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return {windows.begin(), windows.end()};
}

void CloseModelessDialogs()
{
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<CDialogBase*>(window) && window->isVisible())
            window->close();
    QApplication::processEvents();
}

int CDialogCheckingRunner::RunDialog(CDialogBase& dialog)
{
    // show does not block, so the check runs on a visible dialog and control comes straight back
    // to end it.
    dialog.show();
    CheckDialog(dialog);
    dialog.EndDialog(IDCANCEL);
    return IDCANCEL;
}

int CDialogCheckingRunner::RunStandardDialog(QDialog&)
{
    return QDialog::Rejected;
}

void CDialogCheckingRunner::CheckDialog(QWidget& dialog)
{
    m_check(dialog);
    m_titles.insert(dialog.windowTitle());
}

void WalkProgramDialogs(CStartedApp& started, CDialogCheckingRunner& runner)
{
    // The hooks are set before the first command is sent, so that the commands behind them find a
    // dialog to open.
    TAppDialogHooks& hooks = started.App().GetDialogHooks();
    InstallPreferencesDialog(hooks);
    hooks.parametrization = &RunParametrizationDlg;
    hooks.optimisationCentre = &OpenOptCenterDlg;
    hooks.packagesLibrary = &RunChipsLibDlg;
    hooks.dataCentreLibrary = &RunDCLibDlg;
    hooks.pcbComponentsLibrary = &RunPcbCompLibDlg;
    CCommandRouter& router = started.App().GetRouter();
    QMenuBar& menus = *started.Frame().menuBar();

    for (QAction* top : menus.actions())
        for (uint32_t command : MenuCommands(menus, top->text(), true)) {
            // Taken anew for each command, so windows already open, the main frame among them, are
            // neither checked nor closed.
            const std::set<QWidget*> before = OpenWindows();
            router.OnCommand(command);
            CheckModeless(runner, before);
        }
    for (uint32_t insert : MenuCommands(menus, QStringLiteral("&Insert"), false)) {
        const std::set<QWidget*> before = OpenWindows();
        // A refused insert skips the undo as well, which would otherwise take back something other
        // than this insert.
        if (!router.OnCommand(insert))
            continue;
        CheckModeless(runner, before);
        router.OnCommand(kCmdObjectProperties);
        CheckModeless(runner, before);
        // The next object goes where this one went.
        router.OnCommand(kCmdUndo);
    }
}

} // namespace fxtest
