// The library dialog with the program's own package panels: each type shows its panel, tabs and
// page, read-only for the standard library; the network's links table keeps its columns in view.
#include "../../parametric/ui/ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/PageFit.h"
#include "model/services/ServiceSlot.h"
#include "packages/ChipsManager.h"
#include "packages/ui/ChipFieldsPage.h"
#include "packages/ui/ChipPropsTabs.h"
#include "packages/ui/ChipPropsTabs_DEL.h"
#include "packages/ui/ChipsLibDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace fxtest;

namespace {

class ChipsLibPagesTest : public ::testing::Test
{
public:
    ChipsLibPagesTest() : manager(CreateChipsManager()), m_managerScope(manager.get())
    {
        dialog = std::make_unique<CChipsLibDlg>(*manager, nullptr);
        EXPECT_TRUE(dialog->CreateWindowModeless());
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    QComboBox& Types() { return *dialog->GetDlgItemAs<QComboBox>(CChipsLibDlg::kType); }
    CChipPropsTabs* Panel(int32_t page) { return dynamic_cast<CChipPropsTabs*>(dialog->GetPanel(page)); }
    // The first package of the standard library's folder of the page's type.
    QTreeWidgetItem* StandardPackage(int32_t page)
    {
        QTreeWidgetItem* standard = dialog->GetTree()->topLevelItem(0);
        for (int i = 0; standard && i < standard->childCount(); ++i)
            if (standard->child(i)->text(0) == Types().itemText(page))
                return standard->child(i)->child(0);
        return nullptr;
    }
    // Whether each line edit of every page of the panel is enabled.
    static std::vector<bool> EditsEnabled(CChipPropsTabs& panel)
    {
        std::vector<bool> enabled;
        for (int i = 0; i < panel.GetPageCount(); ++i)
            for (const QLineEdit* edit : panel.GetPage(i)->findChildren<QLineEdit*>())
                enabled.push_back(edit->isEnabled());
        return enabled;
    }

    CDialogTestApp app;
    CTestPrompt prompt;
    std::unique_ptr<CChipsManager> manager;
    std::unique_ptr<CChipsLibDlg> dialog;

private:
    TServiceScope<CChipsManager> m_managerScope;
};

TEST_F(ChipsLibPagesTest, EachTypeShowsItsOwnPanelWithItsTabsAndPageReadOnlyForTheStandardLibrary)
{
    for (int32_t page = 0; page < kChipPageCount; ++page) {
        SCOPED_TRACE(Types().itemText(page).toStdString());
        ChooseComboRow(Types(), page);
        CChipPropsTabs* panel = Panel(page);
        ASSERT_NE(panel, nullptr);
        // A type's panel opens on the page last shown in this process: the first one here.
        panel->SelectPage(0);
        for (int32_t other = 0; other < kChipPageCount; ++other) {
            EXPECT_EQ(Panel(other)->isVisible(), other == page) << other;
        }
        EXPECT_TRUE(panel->GetTabs()->isVisible());
        EXPECT_EQ(panel->GetTabs()->count(), panel->GetPageCount());
        CChipEditPage* shown = panel->GetPage(panel->GetCurrentPage());
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        // The page lies within the panel, below the tabs, and has room for its fields.
        const QRect inPanel(shown->mapTo(panel, QPoint(0, 0)), shown->size());
        EXPECT_TRUE(panel->rect().contains(inPanel)) << inPanel.x() << "," << inPanel.y() << " " << inPanel.width()
                                                     << "x" << inPanel.height();
        EXPECT_GE(inPanel.top(), panel->GetTabs()->geometry().bottom());
        EXPECT_GE(shown->height(), shown->minimumSizeHint().height());
        for (int i = 0; i < panel->GetPageCount(); ++i) {
            EXPECT_FALSE(panel->GetPage(i)->IsReadOnly()) << "a new package's pages are editable";
        }

        QTreeWidgetItem* package = StandardPackage(page);
        ASSERT_NE(package, nullptr);
        dialog->GetTree()->setCurrentItem(package);
        EXPECT_EQ(dialog->GetShownPage(), page);
        EXPECT_TRUE(panel->isVisible());
        const std::vector<bool> standard = EditsEnabled(*panel);
        EXPECT_FALSE(standard.empty());
        EXPECT_EQ(std::count(standard.begin(), standard.end(), true), 0) << "the standard library is read-only";
        for (int i = 0; i < panel->GetPageCount(); ++i) {
            EXPECT_TRUE(panel->GetPage(i)->IsReadOnly());
        }
        dialog->GetTree()->setCurrentItem(nullptr);
    }
}

// The page area is the same for every type, and as tall as the tallest page (the compact model
// page): no page squeezes its fields, and a change of type does not resize the dialog.
TEST_F(ChipsLibPagesTest, EveryPageOfEveryTypeHasRoomForItsFieldsInOneDialogSize)
{
    const QSize opened = dialog->size();
    for (int32_t page = 0; page < kChipPageCount; ++page) {
        SCOPED_TRACE(Types().itemText(page).toStdString());
        ChooseComboRow(Types(), page);
        EXPECT_EQ(PageFitFaults(*dialog), "");
        EXPECT_EQ(dialog->size(), opened);
    }
}

TEST_F(ChipsLibPagesTest, TheOutlinePagesOfTheBallAndLeadedPackagesShowTheirOwnDimensionDrawing)
{
    std::vector<QImage> drawings;
    for (int32_t page : {kChipPageBga, kChipPageDip, kChipPageQfp, kChipPageTo}) {
        SCOPED_TRACE(Types().itemText(page).toStdString());
        CChipEditPage* outline = Panel(page)->GetPage(0);
        auto* label = outline ? outline->GetDlgItemAs<QLabel>(CChipFieldsPage::kPicture) : nullptr;
        ASSERT_NE(label, nullptr);
        const QImage image = label->pixmap().toImage();
        EXPECT_EQ(DimensionDrawingFaults(image), "");
        for (const QImage& other : drawings) {
            EXPECT_NE(image, other) << "each type has its own drawing";
        }
        drawings.push_back(image);
    }
}

// The page is laid out while hidden, before the grid has placed its viewport: the columns must
// follow the grid's width, not the viewport's default one, or the last column starts out of view.
TEST_F(ChipsLibPagesTest, TheNetworkLinksTableSharesItsWidthAmongItsThreeColumns)
{
    ChooseComboRow(Types(), kChipPageDelphi);
    auto* network = dynamic_cast<CChipPropsTabs_DEL*>(Panel(kChipPageDelphi));
    ASSERT_NE(network, nullptr);
    network->SelectPage(CChipPropsTabs_DEL::kResistors);
    dialog->GetTree()->setCurrentItem(StandardPackage(kChipPageDelphi));
    CGridCtrl& grid = *network->ResistorsPage().GetGrid();
    ASSERT_TRUE(grid.isVisible());
    ASSERT_GT(grid.GetRows(), 1) << "the standard network has links";

    const int share = (grid.width() - 21) / 3;
    for (int col = 0; col < 3; ++col) {
        EXPECT_NEAR(grid.columnWidth(col), share, 1) << col; // through twips
    }
    const QRect last = grid.GetCellRect(1, CChipEditPage_DEL_Resistors::kResistance, grid.viewport());
    EXPECT_LE(last.right(), grid.viewport()->width()) << "the resistance column is in view";

    // A wider dialog gives the columns the new width.
    dialog->resize(dialog->width() + 150, dialog->height());
    QApplication::processEvents();
    EXPECT_NEAR(grid.columnWidth(0), (grid.width() - 21) / 3, 1);
}

} // namespace
