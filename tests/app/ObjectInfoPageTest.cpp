// The object information panel under the objects manager, fed by a counting double.
#include "PanesTestSupport.h"

#include "app/ObjectInfoPage.h"
#include "app/ObjectInfoSource.h"
#include "app/ObjectsManagerWnd.h"
#include "datacentre/Rack.h"
#include "foundation/UnitsTable.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

using namespace fxtest;

namespace {

// Hands out prepared answers and counts the questions, so a test can tell a page that computed
// again from one that kept what it had.
class CInfoSourceDouble : public IObjectInfoSource
{
public:
    std::vector<TInfoLine> GetObjectLines(CFernixDoc&, CNodeObj&) override
    {
        // Object lines and settings lines share this counter; only the settings call also records
        // its page.
        ++lineCalls;
        return objectLines;
    }
    std::vector<TInfoLine> GetSettingsLines(CFernixDoc&, int32_t page) override
    {
        ++lineCalls;
        pages.push_back(page);
        return settingsLines;
    }
    TInfoTotals SumPowerAndVolume(CFernixDoc&, CNodeObj&) override
    {
        ++totalCalls;
        return totals;
    }
    int64_t CollectTotalCells(CFernixDoc&) override { return totalCells; }
    bool FindGroupGridCells(CFernixDoc&, CGroupObj&, int64_t& cells) override
    {
        // The count is written even when the answer is false, so the page has to go by the return
        // value and not by the number.
        cells = groupCells;
        return groupHasGrid;
    }

    std::vector<TInfoLine> objectLines;
    std::vector<TInfoLine> settingsLines;
    TInfoTotals totals;
    int64_t totalCells = 0;
    int64_t groupCells = 0;
    bool groupHasGrid = false;
    int lineCalls = 0;
    int totalCalls = 0;
    std::vector<int32_t> pages;
};

// Runs the page inside a real objects manager window, with the double in place of the program's
// source. Tests choose a node and call OnAppIdle themselves, so they decide when the page looks
// for changes.
class ObjectInfoPageTest : public PanesTest
{
protected:
    ObjectInfoPageTest()
    {
        comp = AddComp(static_cast<CPackageObj*>(doc.GetPackageRoot())->GetInterior(), 0, "A", {0, 0, 0});
        wnd.SetCommandRoute(&route);
        // The frame passes the document's updates on.
        app.GetUpdateListeners().Add(&wnd);
        wnd.show();
        // The double must be in place before the idle pass below, which brings the page to the
        // state with nothing selected that each test starts from.
        page().SetSource(&source);
        Select(nullptr);
        page().OnAppIdle();
    }
    // Runs before the members are destroyed, so the window has left the list while it still
    // exists.
    ~ObjectInfoPageTest() override { app.GetUpdateListeners().Remove(&wnd); }
    CObjectInfoPage& page() const { return *wnd.GetInfoPage(); }
    QStringList Labels() const
    {
        QStringList out;
        // Takes in the empty rows too, so the expected lists have seven entries and a leftover in
        // an unused row makes a test fail.
        for (int row = 0; row < CObjectInfoPage::kRowCount; ++row)
            out << page().RowLabel(row);
        return out;
    }
    QStringList Values() const
    {
        QStringList out;
        for (int row = 0; row < CObjectInfoPage::kRowCount; ++row)
            out << page().RowValue(row);
        return out;
    }

    // Declared before the window, so that it outlives the page that asks it.
    CInfoSourceDouble source;
    CCompObj* comp = nullptr;
    CObjectsManagerWnd wnd;
};

TEST_F(ObjectInfoPageTest, NothingSelectedShowsNotAvailableAndIdlePassesDoNotRepaint)
{
    // The first three rows always have a meaning and say N/A; the last four depend on the kind of
    // object and stay blank.
    EXPECT_EQ(Values(), QStringList({"N/A", "N/A", "N/A", "", "", "", ""}));
    EXPECT_EQ(Labels().mid(3), QStringList({"", "", "", ""}));
    const int repaints = page().RepaintCount();
    for (int i = 0; i < 5; ++i)
        page().OnAppIdle();
    EXPECT_EQ(page().RepaintCount(), repaints);
    // Without a node there is nothing to ask about, so even the first pass in the constructor left
    // the source alone.
    EXPECT_EQ(source.lineCalls, 0);
    EXPECT_EQ(source.totalCalls, 0);
}

TEST_F(ObjectInfoPageTest, AComponentShowsItsVolumeAndAtMostThreeKindLines)
{
    // Five lines for the three rows left after the volume: L4 and L5 are dropped.
    source.objectLines = {{"L1", "v1"}, {"L2", "v2"}, {"L3", "v3"}, {"L4", "v4"}, {"L5", "v5"}};
    source.totals = {12.5, 0.002, 1};
    Select(comp);
    page().OnAppIdle();
    const QStringList labels = Labels();
    const QStringList values = Values();
    // The label goes on with the name of the current volume unit, so only its beginning is
    // compared.
    EXPECT_TRUE(labels[3].startsWith(QStringLiteral("Volume ("))) << labels[3].toStdString();
    EXPECT_EQ(values[3], QString::asprintf("%g", app.GetUnitsTable()->FromSI(CUnitsTable::qVolume, 0.002)));
    EXPECT_EQ(labels.mid(4), QStringList({"L1", "L2", "L3"}));
    EXPECT_EQ(values.mid(4), QStringList({"v1", "v2", "v3"}));
    // The third member of the totals goes to row 2 as a plain number.
    EXPECT_EQ(values[2], QStringLiteral("1"));
    EXPECT_EQ(labels[0], QStringLiteral("Type:"));

    // Nothing changed: the next idle pass asks for nothing.
    const int lineCalls = source.lineCalls;
    const int totalCalls = source.totalCalls;
    const int repaints = page().RepaintCount();
    page().OnAppIdle();
    page().OnAppIdle();
    EXPECT_EQ(source.lineCalls, lineCalls);
    EXPECT_EQ(source.totalCalls, totalCalls);
    EXPECT_EQ(page().RepaintCount(), repaints);
    // A properties notification computes again at once.
    page().OnDocUpdate(nullptr, 0x800, 0, nullptr);
    // No idle pass lies between the notification and this check: the page asked exactly once more
    // within the call.
    EXPECT_EQ(source.lineCalls, lineCalls + 1);
}

TEST_F(ObjectInfoPageTest, ThePackageShowsTheWholeGridsCellsAsA64BitCount)
{
    // 2,001 lines a side: 8 * 10^9 cells, past 2^31.
    source.totalCells = CellCountOfLines(2001, 2001, 2001);
    EXPECT_EQ(source.totalCells, int64_t{8000000000});
    Select(doc.GetPackageRoot());
    page().OnAppIdle();
    EXPECT_EQ(page().RowLabel(3), QStringLiteral("Total Grid Cells:"));
    EXPECT_EQ(page().RowValue(3), QStringLiteral("8000000000"));
    // A side with a single line has no cell, which makes the whole product 0 * 4 * 4 = 0.
    EXPECT_EQ(CellCountOfLines(1, 5, 5), 0);
}

TEST_F(ObjectInfoPageTest, AGroupWithoutABuiltGridShowsNoGridRow)
{
    CGroupObj* group = AddGroup(static_cast<CPackageObj*>(doc.GetPackageRoot())->GetInterior(), "G");
    AddComp(group, 0, "inner", {0, 0, 0});
    // With no grid to count, row 3 keeps the volume it shows for other objects instead of a cell
    // count.
    source.groupHasGrid = false;
    Select(group);
    page().OnAppIdle();
    EXPECT_TRUE(page().RowLabel(3).startsWith(QStringLiteral("Volume (")));
}

TEST_F(ObjectInfoPageTest, ASettingsSectionFillsTheFirstFourRowsWithItsOwnLabels)
{
    source.settingsLines = {{"S1", "a"}, {"S2", "b"}, {"S3", "c"}, {"S4", "d"}, {"S5", "e"}};
    // The section is chosen with a real click, four pixels inside its label, because a settings
    // item is picked in the tree and does not become the document's current node.
    QTest::mouseClick(wnd.GetTree()->viewport(), Qt::LeftButton, {},
                      wnd.GetTree()->LabelRect(wnd.FindTreeItemByData(wnd.GetGlobalSettingsGroup()->GetChildAt(4))->index())
                              .topLeft() +
                          QPoint(4, 4));
    page().OnAppIdle();
    // One request in all, for the index of the clicked child among the settings: 4.
    EXPECT_EQ(source.pages, std::vector<int32_t>{4});
    // The section's labels replace even the fixed ones of the first rows. The fifth line is
    // dropped, and the rows below the fourth are emptied.
    EXPECT_EQ(Labels(), QStringList({"S1", "S2", "S3", "S4", "", "", ""}));
    EXPECT_EQ(Values(), QStringList({"a", "b", "c", "d", "", "", ""}));
}

TEST_F(ObjectInfoPageTest, AnotherPowerUnitRelabelsAndConvertsTheTotal)
{
    source.totals = {1000.0, 0.0, 1};
    Select(comp);
    page().OnAppIdle();
    CUnitsTable* units = app.GetUnitsTable();
    CUnitsQuantity* power = units->GetQuantity(CUnitsTable::qPower);
    // The test needs a second unit to switch to.
    ASSERT_GT(power->GetUnitCount(), 1);
    const int before = power->GetCurrentIndex();
    // Takes whichever of the first two units is not current, so the switch is a real change.
    power->SetCurrentIndex(before == 0 ? 1 : 0);
    page().OnDocUpdate(nullptr, 0x2, 0, nullptr);
    EXPECT_EQ(page().RowLabel(1), QStringLiteral("Total Power (%1):").arg(units->GetCurrentUnitName(CUnitsTable::qPower)));
    // The total stays 1000 in the base unit; only the text is converted again. The expected text
    // comes from the shared formatting function, so no unit is fixed here.
    EXPECT_EQ(page().RowValue(1), FormatFieldUnitValue(1000.0, units, CUnitsTable::qPower));
    // The test puts back the unit it found in the application's table.
    power->SetCurrentIndex(before);
}

} // namespace

// The program's source gives data-centre equipment its own brief report rows: one for a unit
// that is off.
TEST_F(ObjectInfoPageTest, DataCentreEquipmentShowsItsBriefReportRows)
{
    fx::RefPtr<CRack> rack(new CRack);
    static_cast<CPackageObj*>(doc.GetPackageRoot())->GetInterior()->AddChild(rack);
    // The rack is built only after it has been added to the room, and before its rows are asked
    // for.
    rack->Rebuild();
    // The program's own source is asked directly; the fixture's double and the page take no part.
    std::vector<TInfoLine> lines = GetDefaultObjectInfoSource().GetObjectLines(doc, *rack);
    ASSERT_EQ(lines.size(), 3u); // flow rate, maximum inlet temperature, exhaust duct
    EXPECT_TRUE(lines[0].label.startsWith("Flow Rate")) << lines[0].label.toStdString();
    // The flag is written straight into the rack's layout, and the next request reads it without
    // another rebuild.
    rack->LayoutForWriteAs<CRackLayout>()->IsOff = true;
    lines = GetDefaultObjectInfoSource().GetObjectLines(doc, *rack);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].label.startsWith("State")) << lines[0].label.toStdString();
}
