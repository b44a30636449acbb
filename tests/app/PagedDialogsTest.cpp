// Every paged dialog of the program, opened as the user opens it: the menus' commands, and the
// Properties of each kind of object the Insert menu makes. Each page of each has room for its
// fields.
#include "app/AppTestSupport.h"
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "app/PreferencesDlg.h"
#include "boards/ui/PcbCompLibDlg.h"
#include "datacentre/ui/DCLibDlg.h"
#include "dialogs/PageFit.h"
#include "packages/ui/ChipsLibDlg.h"
#include "studies/ui/OptCenterDlg.h"
#include "studies/ui/ParametrizationDlg.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdObjectProperties = 32798;
constexpr uint32_t kCmdUndo = 57643;

// Each dialog the walk opens is checked and closed: modal ones here, standard ones (files,
// colours) cancelled unseen.
class CPageCheckingRunner : public CAppModalRunner
{
public:
    int RunDialog(CDialogBase& dialog) override
    {
        dialog.show();
        Check(dialog);
        dialog.EndDialog(IDCANCEL);
        return IDCANCEL;
    }
    int RunStandardDialog(QDialog&) override { return QDialog::Rejected; }
    void Check(CDialogBase& dialog)
    {
        if (const std::string found = PageFitFaults(dialog); !found.empty())
            faults += dialog.windowTitle().toStdString() + ":\n" + found;
        titles.insert(dialog.windowTitle());
    }
    // The modeless dialogs opened since `before`, checked and closed.
    void CheckModeless(const std::set<QWidget*>& before)
    {
        QApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<CDialogBase*>(window);
                dialog && dialog->isVisible() && !before.count(window)) {
                Check(*dialog);
                dialog->close();
            }
        QApplication::processEvents();
    }
    std::string faults;
    std::set<QString> titles; // of the dialogs checked
};

std::set<QWidget*> OpenWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return {windows.begin(), windows.end()};
}

// The command ids of the menu bar's popup of that title, its submenus' included; with
// dialogsOnly, only the items that open a dialog ("...").
std::vector<uint32_t> MenuCommands(QMenuBar& bar, const QString& title, bool dialogsOnly)
{
    std::vector<uint32_t> ids;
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

} // namespace

TEST(PagedDialogs, EveryPageOfEveryDialogHasRoomForItsFields)
{
    CProgramFolder folder;
    CPageCheckingRunner runner;
    CStartedApp started(folder);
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
            const std::set<QWidget*> before = OpenWindows();
            router.OnCommand(command);
            runner.CheckModeless(before);
        }
    for (uint32_t insert : MenuCommands(menus, QStringLiteral("&Insert"), false)) {
        const std::set<QWidget*> before = OpenWindows();
        if (!router.OnCommand(insert))
            continue;
        runner.CheckModeless(before);
        router.OnCommand(kCmdObjectProperties);
        runner.CheckModeless(before);
        // The next object goes where this one went.
        router.OnCommand(kCmdUndo);
    }
    EXPECT_EQ(runner.faults, "");
    // The walk reached the paged dialogs of each kind: sheets, the library pages, object pages.
    for (const char* title : {"Global Settings", "Solver Settings", "Options", "IC Packages Library", "IC Package",
                              "PCB Components Library", "DC Library", "Rack", "CRAC", "Room", "Printed Circuit Board",
                              "Pin Fin Heat Sink", "Thermoelectric Cooler", "Optimization Parameters"})
        EXPECT_EQ(runner.titles.count(QString::fromLatin1(title)), 1u) << title;
}
