// Configure Panels and Toolbars: their edge cases, driven through the scripted modal runner.
#include "app/ConfigurePanelsDlg.h"
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "app/MultiPanelWnd.h"
#include "app/ToolBars.h"
#include "app/ToolbarsDlg.h"
#include "common/WindowManager.h"
#include "views/PanelView.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// The layout number is also the row in the list. A negative number leaves no row selected, the
// state the Save as Default test starts from.
void SelectLayout(CDialogBase& d, int layout)
{
    auto* list = d.GetDlgItemAs<QListWidget>(CConfigurePanelsDlg::kLayoutList);
    list->clearSelection();
    if (layout >= 0)
        list->item(layout)->setSelected(true);
}

} // namespace

TEST(FrameDialogs, ConfigurePanelsActivatesPanelOneBeforeAShorterLayoutAndLeavesMaximisedMode)
{
    FX_SKIP_WITHOUT_WINDOW_MANAGER(); // the active panel follows the focus, in the active window
    CProgramFolder folder;
    // The runner is made before the program starts, as a modal runner has to be, and is scripted
    // later.
    CAppModalRunner runner;
    CStartedApp started(folder);
    CMultiPanelWnd& area = *started.Frame().GetPanelArea();
    QApplication::setActiveWindow(&started.Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&started.Frame()));
    // Layout 0 has all four panels, as the loop in the dialog confirms, so panel 2 exists and can
    // be made active.
    area.SetLayout(0);
    area.ActivatePanel(2);
    // The focus may arrive only after some events, so the test waits for the panel instead of
    // reading it at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return area.GetActivePanel() == 2; }));
    // Maximised on purpose, so that leaving this mode on OK can be seen.
    area.ToggleMaximized();
    runner.QueueDialog([](CDialogBase& d) {
        // Only the panels of the current layout can be chosen.
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(d.GetDlgItem(CConfigurePanelsDlg::kFirstPanelList + i)->isEnabled());
        }
        EXPECT_EQ(d.GetDlgItemAs<QComboBox>(CConfigurePanelsDlg::kFirstPanelList)->count(), 7);
        EXPECT_EQ(d.GetDlgItemAs<QComboBox>(CConfigurePanelsDlg::kFirstPanelList)->itemText(6), "Perspective");
        // Layout 4 has no panel 2, the one active at this moment; its list is greyed as soon as
        // the layout is selected, before OK.
        SelectLayout(d, 4);
        EXPECT_FALSE(d.GetDlgItem(CConfigurePanelsDlg::kFirstPanelList + 2)->isEnabled());
        // Panel 1 is still in the new layout, so index 3 must arrive as its projection after OK.
        d.GetDlgItemAs<QComboBox>(CConfigurePanelsDlg::kFirstPanelList + 1)->setCurrentIndex(3);
        d.OnOK();
        return IDOK;
    });
    started.App().GetRouter().OnCommand(32778);
    QApplication::processEvents();
    EXPECT_EQ(area.GetLayout(), 4);
    EXPECT_FALSE(area.IsMaximized());
    // Panel 2 went away with the old layout, so the activation must have moved to the first panel.
    EXPECT_EQ(area.GetActivePanel(), 0);
    EXPECT_EQ(area.GetPanelProjection(1), 3);
}

TEST(FrameDialogs, SaveAsDefaultWithoutALayoutStoresOnlyTheProjectionsAndRestoreAppliesNothing)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CMultiPanelWnd& area = *started.Frame().GetPanelArea();
    runner.QueueDialog([](CDialogBase& d) {
        // With no layout selected, saving has only the projections to store.
        SelectLayout(d, -1);
        d.GetDlgItemAs<QComboBox>(CConfigurePanelsDlg::kFirstPanelList)->setCurrentIndex(5);
        d.OnCmdMsg(CConfigurePanelsDlg::kSaveAsDefault, BN_CLICKED);
        // Moves the list away from the saved 5, so that the restore has something to bring back.
        d.GetDlgItemAs<QComboBox>(CConfigurePanelsDlg::kFirstPanelList)->setCurrentIndex(1);
        d.OnCmdMsg(CConfigurePanelsDlg::kRestoreDefault, BN_CLICKED);
        EXPECT_EQ(d.GetDlgItemAs<QComboBox>(CConfigurePanelsDlg::kFirstPanelList)->currentIndex(), 5);
        // Nothing was selected at the start, so this one row comes from the restore: the default
        // layout was not overwritten by the save.
        EXPECT_EQ(d.GetDlgItemAs<QListWidget>(CConfigurePanelsDlg::kLayoutList)->selectedItems().size(), 1);
        d.OnCancel();
        return IDCANCEL;
    });
    started.App().GetRouter().OnCommand(32778);
    // The saved default outlives Cancel, while the panel itself keeps projection 2, neither the 5
    // nor the 1 chosen in the dialog.
    EXPECT_EQ(area.GetDefaultProjection(0), 5);
    EXPECT_EQ(area.GetDefaultLayout(), 3);
    EXPECT_EQ(area.GetPanelProjection(0), 2); // nothing applied
    EXPECT_EQ(area.GetLayout(), 3);
}

TEST(FrameDialogs, ToolbarsShowsSixRowsAndUntickingHidesTheBarAndGreysItsButton)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CMainFrameWnd& frame = started.Frame();
    runner.QueueDialog([&](CDialogBase& d) {
        auto& dialog = static_cast<CToolbarsDlg&>(d);
        EXPECT_EQ(dialog.GetRowCount(), 6);
        for (int row = 0; row < CToolbarsDlg::kRowCount; ++row) {
            // isVisibleTo asks whether the box would show if the dialog did, so the answer does
            // not depend on the dialog being on screen. Rows from 6 on must be hidden.
            EXPECT_EQ(d.GetDlgItem(CToolbarsDlg::kFirstCheckBox + row)->isVisibleTo(&d), row < 6) << row;
        }
        EXPECT_EQ(d.GetDlgItemAs<QCheckBox>(CToolbarsDlg::kFirstCheckBox)->text(), "Main");
        EXPECT_EQ(d.GetDlgItemAs<QCheckBox>(CToolbarsDlg::kFirstCheckBox + 5)->text(), "Data Center");
        // The click unticks the third bar. Its effects are checked before OnOK, so they must come
        // from the click itself.
        d.GetDlgItemAs<QCheckBox>(CToolbarsDlg::kFirstCheckBox + 2)->click();
        EXPECT_FALSE(d.GetDlgItem(CToolbarsDlg::kConfigureButtons[2])->isEnabled());
        EXPECT_FALSE(frame.GetToolBar(2)->isVisible());
        d.OnOK();
        return IDOK;
    });
    started.App().GetRouter().OnCommand(32918);
    // Proves that the script ran; had no dialog opened, none of its expectations would have been
    // tested.
    EXPECT_EQ(runner.DialogsRun(), 1);
}
