// The resistor-network panel in a plain host dialog: the links table by keys and mouse (adding,
// the in-place node lists and resistance box, removing), what a store keeps, and the refusal of
// an incomplete link with its page and cell.
#include "ChipPanelTestHost.h"

#include "packages/ChipObjLayout_DEL.h"
#include "packages/ui/ChipPagesPanel.h"
#include "packages/ui/ChipPropsTabs_DEL.h"
#include "platform/Prompt.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace fxtest;

namespace del_pages_test {

using Del = CChipPropsTabs_DEL;
using Net = CChipEditPage_DEL_Resistors;

// The tests load links into the resistor-network panel, work on the grid with real key and mouse
// events, and check the page's list of links beside the text the grid shows. Grid row 0 is the
// header, so the link at index n is in row n + 1. An empty link, which is all zeros, is the row
// waiting to be filled in.
class ChipPropsTabsDelTest : public TChipPanelTest<Del, 9007>
{
public:
    ChipPropsTabsDelTest()
    {
        Tabs().SelectPage(Del::kResistors);
        // Qt gives keyboard focus only within the active window, so without this the setFocus
        // calls in the tests might have no effect.
        QApplication::setActiveWindow(host.get());
    }
    Net& Page() { return Tabs().ResistorsPage(); }
    CGridCtrl& Grid() { return *Page().GetGrid(); }
    // Goes through LoadFromLayout with default values for the rest, so the links enter the page
    // the way a stored layout does.
    void Load(std::vector<TResistorLink> links)
    {
        CChipObjLayout_DEL layout;
        layout.SetDefaults(nullptr);
        layout.links = std::move(links);
        Tabs().LoadFromLayout(layout);
    }
    void ClickCell(int row, int col)
    {
        // The cell's rectangle is asked for relative to the viewport because the click is sent to
        // the viewport.
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().GetCellRect(row, col, Grid().viewport()).center());
    }
    template <class Editor>
    Editor* OpenEditor()
    {
        // An editor that has ended may still be a child of the page, so it is passed over. Null
        // means that no editor of this kind is open.
        for (Editor* editor : Page().findChildren<Editor*>())
            if (!editor->IsEnded())
                return editor;
        return nullptr;
    }
};

TEST_F(ChipPropsTabsDelTest, TheRegisteredPanelStartsWithTheHeaderAndEnterAddsOneRowUntilItIsComplete)
{
    auto registered = CreateChipPagesPanel(kChipPageDelphi);
    EXPECT_NE(dynamic_cast<CChipPropsTabs_DEL*>(registered.get()), nullptr);
    EXPECT_EQ(Tabs().GetTabs()->tabText(Del::kResistors), QStringLiteral("Resistors Network"));

    Load({});
    EXPECT_TRUE(Tabs().isVisible());
    EXPECT_TRUE(Page().isVisible());
    EXPECT_TRUE(Grid().isVisible());
    EXPECT_EQ(Grid().GetRows(), 1);
    EXPECT_EQ(Grid().GetTextMatrix(0, Net::kResistance), QStringLiteral("Resistance (°C/W)"));
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Return);
    EXPECT_EQ(Grid().GetRows(), 2);
    QTest::keyClick(&Grid(), Qt::Key_Return);
    EXPECT_EQ(Grid().GetRows(), 2) << "an incomplete last row blocks another";
    // Completes the last link behind the grid, which is the condition for the next key to add a
    // row.
    Page().Links().back() = {4, 1, 2.0};
    QTest::keyClick(&Grid(), Qt::Key_Insert);
    EXPECT_EQ(Grid().GetRows(), 3);
    EXPECT_EQ(Grid().GetRow(), 2);
    EXPECT_EQ(Grid().GetCol(), 0);
}

TEST_F(ChipPropsTabsDelTest, ATypedResistanceIsStoredExactAndShownWithTwoDecimals)
{
    Load({{4, 1, 1.0}});
    Grid().setFocus();
    Grid().SetCurrentCell(1, Net::kResistance);
    QTest::keyClick(&Grid(), '0');
    auto* box = OpenEditor<CInPlaceTextBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("0")) << "the typed key starts the text";
    // Two decimals would show 0.57. The stored value has to stay 0.568, so the link must not be
    // read back from the cell text.
    box->setText(QStringLiteral("0.568"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(Page().GetLinks().size(), 2u) << "a completed last row is followed by an empty one";
    EXPECT_EQ(Page().GetLinks()[0].resistance, 0.568);
    EXPECT_EQ(Grid().GetTextMatrix(1, Net::kResistance), QStringLiteral("0.57"));
    // The empty row is added below, but the current cell stays on the value just entered.
    EXPECT_EQ(Grid().GetRow(), 1);
    EXPECT_EQ(Grid().GetCol(), Net::kResistance);

    // Not a number: the edit is dropped.
    Grid().SetCurrentCell(1, Net::kResistance);
    QTest::keyClick(&Grid(), 'x');
    box = OpenEditor<CInPlaceTextBox>();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Page().GetLinks()[0].resistance, 0.568);
}

TEST_F(ChipPropsTabsDelTest, TheNodeListLeavesOutTheOtherColumnsNode)
{
    // A node of 0 means not chosen yet, so this link has node 4 in the first column and nothing in
    // the second.
    Load({{4, 0, 0.0}});
    ClickCell(1, Net::kNodeJ);
    auto* combo = OpenEditor<CInPlaceComboBox>();
    ASSERT_NE(combo, nullptr);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Bottom Outer", "Bottom Inner", "Package Side", "Top Outer", "Top Inner"}));
    // Chosen by text because a list row is not a node number: this entry is at index 4 of the list
    // but is stored as node 6.
    combo->setCurrentIndex(combo->findText(QStringLiteral("Top Inner")));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(Page().GetLinks()[0].nodeB, 6);
    EXPECT_EQ(Grid().GetTextMatrix(1, Net::kNodeJ), QStringLiteral("Top Inner"));
}

TEST_F(ChipPropsTabsDelTest, RemoveAndRemoveAllLeaveAnEmptyRowToFill)
{
    Load({{4, 1, 1.0}, {4, 5, 2.0}, {1, 2, 3.0}});
    Grid().setFocus();
    Grid().SetCurrentCell(2, 0);
    QTest::keyClick(&Grid(), Qt::Key_Delete);
    // Row 2 holds the second link, {4, 5, 2.0}. With it gone, {1, 2, 3.0} moves up to index 1, and
    // the empty row makes three.
    ASSERT_EQ(Page().GetLinks().size(), 3u) << "the remaining last link is complete: an empty row follows";
    EXPECT_EQ(Page().GetLinks()[1], (TResistorLink{1, 2, 3.0}));

    prompt.QueueAnswer(IDNO, QStringLiteral("Are you sure you want to delete all Items?"));
    Click(Page(), Net::kRemoveAll);
    EXPECT_EQ(Page().GetLinks().size(), 3u);
    prompt.QueueAnswer(IDYES, QStringLiteral("Are you sure you want to delete all Items?"));
    Click(Page(), Net::kRemoveAll);
    ASSERT_EQ(Page().GetLinks().size(), 1u);
    // The header and the one empty link.
    EXPECT_EQ(Grid().GetRows(), 2);

    // That one empty row stores no links; a negative resistance is stored as it is.
    CChipObjLayout_DEL stored;
    // Filled beforehand so that an empty result shows the store cleared the list instead of
    // leaving it alone.
    stored.links = {{1, 2, 3.0}};
    ASSERT_TRUE(Tabs().SaveToLayout(stored));
    EXPECT_TRUE(stored.links.empty());
    // Zero alone counts as a missing resistance, so a negative value makes a complete link.
    Page().Links() = {{4, 1, -2.5}};
    ASSERT_TRUE(Tabs().SaveToLayout(stored));
    EXPECT_EQ(stored.links, (std::vector<TResistorLink>{{4, 1, -2.5}}));
}

// An incomplete link is refused with its message, the page in front and the cell on the first
// missing value, by the panel's checks and by a store alone (what the library's Update runs).
TEST_F(ChipPropsTabsDelTest, AnIncompleteLinkIsRefusedOnTheFirstMissingValue)
{
    struct TCase
    {
        const char* name;
        TResistorLink link;
        int column;
    };
    // In the last case both nodes are missing, and the first of the two columns must be the one
    // reported.
    const TCase cases[] = {
        {"no node i", {0, 1, 2.0}, Net::kNodeI},
        {"no node j", {4, 0, 2.0}, Net::kNodeJ},
        {"no resistance", {4, 1, 0.0}, Net::kResistance},
        {"nothing but a resistance", {0, 0, 2.0}, Net::kNodeI},
    };
    const QString message = QStringLiteral("Each link needs two nodes and a resistance other than 0.");
    for (const TCase& c : cases) {
        // A complete link comes first, so the faulty one is at index 1 and its grid row is 2.
        Load({{4, 5, 1.0}, c.link});
        // Starts from the other page, so the refusal has to bring the resistors page to the front
        // itself.
        Tabs().SelectPage(Del::kPackage);
        prompt.QueueAnswer(IDOK, message);
        EXPECT_FALSE(Tabs().Validate()) << c.name;
        EXPECT_EQ(Tabs().GetCurrentPage(), Del::kResistors) << c.name;
        EXPECT_EQ(Grid().GetRow(), 2) << c.name;
        EXPECT_EQ(Grid().GetCol(), c.column) << c.name;

        CChipObjLayout_DEL stored;
        stored.links = {{1, 2, 3.0}};
        // Validate used up the first answer, and the store shows the message again by itself, so a
        // second one is queued.
        prompt.QueueAnswer(IDOK, message);
        EXPECT_FALSE(Tabs().SaveToLayout(stored)) << c.name;
        // A refused store must leave the links already in the layout as they were.
        EXPECT_EQ(stored.links, (std::vector<TResistorLink>{{1, 2, 3.0}})) << c.name;
    }
}

TEST_F(ChipPropsTabsDelTest, ThePackagePageChecksItsHiddenValuesAndStoresTheBody)
{
    auto& pkg = Tabs().PackagePage();
    EXPECT_TRUE(Tabs().Validate());
    // Set on the page's member and then written to the field by the next line, so the check meets
    // 0 whether it reads the field or the value.
    pkg.m_dDensity = 0;
    pkg.CDialogBase::UpdateData(false);
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
    EXPECT_FALSE(Tabs().Validate());
    EXPECT_EQ(Tabs().GetCurrentPage(), Del::kPackage);
    QWidget* density = pkg.GetDlgItem(CChipEditPage_DEL_Package::kDensity);
    EXPECT_EQ(host->focusWidget(), density);
    EXPECT_TRUE(density->isVisible()) << "a hidden refused field is shown to take the answer";

    pkg.m_dDensity = 1200;
    pkg.CDialogBase::UpdateData(false);
    CChipObjLayout_DEL stored;
    // Starts with no body properties, so the final check shows that the store supplies them and
    // does not rely on the layout already having some.
    stored.bodyProps = fx::RefPtr<CModelProps>();
    ASSERT_TRUE(Tabs().SaveToLayout(stored));
    EXPECT_DOUBLE_EQ(stored.width, 0.027);
    EXPECT_DOUBLE_EQ(stored.thickness, 0.003);
    EXPECT_DOUBLE_EQ(stored.initialTemperature, 293.15);
    ASSERT_NE(stored.bodyProps.Get(), nullptr);
}

} // namespace del_pages_test
