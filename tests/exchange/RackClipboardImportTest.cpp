// Racks from copied spreadsheet cells: the rows and item tables read, every damaged text told
// with its cell, and the racks built side by side in one undoable group.
#include "common/RandomDamage.h"
#include "common/TestPrompt.h"
#include "datacentre/Rack.h"
#include "exchange/ImportFixtures.h"
#include "exchange/RackClipboardImport.h"
#include "foundation/ClipboardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fxtest::CImportProject;

namespace {

// Rows of cells as a spreadsheet copies them: a tab after each cell, then the line end.
std::string Rows(const std::vector<std::vector<std::string>>& rows, const char* lineEnd = "\r\n")
{
    std::string text;
    for (const auto& row : rows) {
        // The last cell gets its tab as well, so a row of seven cells holds seven tabs. The
        // parser's count of cells depends on that closing tab, as the case of seven cells without
        // it shows.
        for (const std::string& cell : row)
            text += cell + "\t";
        text += lineEnd;
    }
    return text;
}

// Column order gives the letters in the error places: Width is column C and Depth is D here, while
// in an item table U is B, Rise is D and Flow is E.
const std::vector<std::string> kRackHeadings = {"Name", "Height", "Width", "Depth", "Flow", "Max T", "Cutout"};
const std::vector<std::string> kItemHeadings = {"Type", "U", "Heat", "Rise", "Flow"};

std::string TwoRacks(const std::vector<std::vector<std::string>>& items, const char* lineEnd = "\r\n")
{
    // Eight rows stand before the items, so the first item is spreadsheet row 9 and the second row
    // 10; adding a row here moves the places expected in the damage test. The row with an empty
    // name is passed over without an error and still counts as a row. R2 leaves its last two cells
    // empty to get the defaults, and r1 finds R1 in spite of its case.
    std::vector<std::vector<std::string>> rows = {
        {"Racks"}, kRackHeadings,
        {"R1", "73.5", "24", "42", "Front-Rear", "80", "20"},
        {"", "ignored"},
        {"R2", "73.5", "30", "42", "front-top", "", ""},
        {"End of Racks"},
        {"SetupForRack", "r1"}, kItemHeadings};
    rows.insert(rows.end(), items.begin(), items.end());
    rows.push_back({"End of SetupForRack"});
    return Rows(rows, lineEnd);
}

CGroupObj* LastGroup(const CImportProject& project)
{
    // Null when the root is empty, so callers assert the result before they use it where an import
    // may have added nothing.
    CGroupObj* root = project.Components();
    return root->GetChildCount() ? root->GetChildAt(root->GetChildCount() - 1)->AsGroupObj() : nullptr;
}

// For groups whose children are racks, with i below the child count: the cast is used without a
// check. The layout is fetched for writing, although the tests just read from it.
CRackLayout& LayoutOf(const CGroupObj& group, int i)
{
    return *dynamic_cast<CRack*>(group.GetChildAt(i))->LayoutForWriteAs<CRackLayout>();
}

} // namespace

TEST(RackClipboard, DamagedTextsSayWhichCellAndAddNothing)
{
    // The place fills %1 directly after the word format. It brings its own leading space, so an
    // empty place still leaves a well-formed sentence.
    const QString message = QStringLiteral("Invalid file format%1. The clipboard contains invalid format or data. "
                                           "Please check the contents of the clipboard by pasting it into a spreadsheet.");
    // Written by hand because Rows would put a tab after the seventh cell.
    std::string sevenWithoutTab = Rows({{"Racks"}, kRackHeadings});
    sevenWithoutTab += "R1\t73.5\t24\t42\tFront-Rear\t80\t20\r\n"; // the seventh cell has no tab after it
    // Rows with too few cells are refused without a place, while a bad value names its cell. In
    // the last case the rack is 73.5 inches, or 42 units of 1.75 inches: the open item takes 40
    // and the server's 3 more make 43, so the place is the height cell of the second item, B10.
    // Heat with a flow or a rise of 0 is told at that cell, since neither could carry the heat
    // away.
    const struct
    {
        const char* what;
        std::string text;
        const char* place;
    } cases[] = {
        {"no text", "", ""},
        {"no rack at all", Rows({{"Something"}, {"else"}}), ""},
        {"a six-cell rack row", Rows({{"Racks"}, kRackHeadings, {"R1", "73.5", "24", "42", "Front-Rear", "80"}}), ""},
        {"seven cells without a trailing tab", sevenWithoutTab, ""},
        {"a short item row", TwoRacks({{"server", "2", "100", ""}}), ""},
        {"an unknown item type", TwoRacks({{"server", "2", "100", "", ""}, {"router", "1", "", "", ""}}), " at cell A10"},
        {"a width of abc", Rows({{"Racks"}, kRackHeadings, {"R1", "73.5", "abc", "42", "Front-Rear", "", ""}}),
         " at cell C3"},
        {"a depth of 0", Rows({{"Racks"}, kRackHeadings, {"R1", "73.5", "24", "0", "Front-Rear", "", ""}}),
         " at cell D3"},
        {"an infinite height", Rows({{"Racks"}, kRackHeadings, {"R1", "1e999", "24", "42", "", "", ""}}), " at cell B3"},
        {"a server of height 0", TwoRacks({{"server", "0", "100", "", ""}}), " at cell B9"},
        {"heat without flow", TwoRacks({{"server", "2", "100", "", "0"}}), " at cell E9"},
        {"heat without rise", TwoRacks({{"whole rack", "2", "100", "0", ""}}), " at cell D9"},
        {"items taller than the rack", TwoRacks({{"open", "40", "", "", ""}, {"server", "3", "", "", ""}}), " at cell B10"},
    };
    for (const auto& c : cases) {
        // A new project for each case keeps the child count and the undo state below free of
        // earlier cases.
        CImportProject project;
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, message.arg(QLatin1String(c.place)));
        EXPECT_FALSE(ImportRackData(project.doc, c.text)) << c.what;
        EXPECT_EQ(project.Components()->GetChildCount(), 0) << c.what;
        // A refused import must not leave an empty step on the undo stack either.
        EXPECT_FALSE(project.doc.CanUndo()) << c.what;
    }
}

TEST(RackClipboard, BothLineEndsReadAlikeAndTextAfterTheLastLineEndIsUnread)
{
    const std::vector<std::vector<std::string>> items = {{"SERVER", "2", "1000", "", ""},
                                                         {"Blanking Panel", "1", "50", "9", "9"},
                                                         {"Whole Rack", "4", "2000", "", "100"},
                                                         {"OPEN", "3", "", "", ""}};
    for (const char* lineEnd : {"\n", "\r\n"}) {
        std::vector<TRackImportRecord> records;
        QString place;
        // The added row names R2 but has no line end. It must be neither read nor refused, with
        // both kinds of line end.
        const std::string text = TwoRacks(items, lineEnd) + "SetupForRack\tR2\t";
        ASSERT_TRUE(ParseRackClipboardText(text, records, place)) << place.toStdString();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].name, QStringLiteral("R1"));
        // The record keeps the width in inches as copied, whereas temperature and cutout area are
        // already converted here. The width becomes metres when the rack is built.
        EXPECT_EQ(records[0].width, 24);
        // 80 degrees Fahrenheit: (80 - 32) / 1.8 + 273.15 = 299.8167 K.
        EXPECT_NEAR(records[0].maxInletTemperature, 299.8166666666667, 1e-12);
        // The cutout is copied in square inches, hence the factor 0.0254 twice.
        EXPECT_NEAR(records[0].cableCutoutArea, 20 * 0.0254 * 0.0254, 1e-15);
        // An empty cell gives this default, which is about 75 degrees Fahrenheit; an empty cutout
        // gives an area of 0.
        EXPECT_EQ(records[1].maxInletTemperature, 297.0388888);
        EXPECT_EQ(records[1].cableCutoutArea, 0);
        ASSERT_EQ(records[0].items.GetCount(), 4);
        EXPECT_EQ(records[1].items.GetCount(), 0);
        const int32_t types[] = {RackItem::kServer, RackItem::kBlankingPanel, RackItem::kWholeRack, RackItem::kOpen};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(records[0].items[i].Type, types[i]) << i;
        }
        // A panel carries no heat.
        EXPECT_EQ(records[0].items[1].HeatLoad, 0);
        // The panel's row says heat 50, rise 9 and flow 9. The heat is dropped and the rise goes
        // back to the default instead of being worked out from them.
        EXPECT_EQ(records[0].items[1].TemperatureRise, RackItem::kDefaultTemperatureRise);
        // One unit of height is 0.04445 m, so 3 units are 0.13335 m.
        EXPECT_NEAR(records[0].items[3].Height, 3 * 0.04445, 1e-15);
    }
}

// Flow and rise are tied by flow = heat / (rise x 1208.4), and a missing one is worked out from
// the other. With both cells empty the default rise of 11.11 K gives 1000 / 13426.67 = 0.0745. A
// flow of 30 becomes 0.1416 and gives a rise of about 5.84. A rise of 18 Fahrenheit degrees is 10
// K and gives 0.0828. Without heat a flow of 0 is accepted, and the rise stays at its default
// instead of being divided out of zeros.
TEST(RackClipboard, ServerFlowsFromTheFlowTheRiseOrTheDefault)
{
    const struct
    {
        std::vector<std::string> row;
        bool flowGiven;
        double flow, rise;
    } cases[] = {
        {{"server", "2", "1000", "", ""}, false, 1000 / 13426.666666666664, 11.11111111111111},
        {{"server", "2", "1000", "", "30"}, true, 30 * 0.00471947, 1000 / (30 * 0.00471947 * 1208.4)},
        {{"server", "2", "1000", "18", ""}, false, 1000 / (10.0 * 1208.4), 10},
        {{"server", "2", "0", "", "0"}, true, 0, RackItem::kDefaultTemperatureRise},
    };
    for (const auto& c : cases) {
        std::vector<TRackImportRecord> records;
        QString place;
        ASSERT_TRUE(ParseRackClipboardText(TwoRacks({c.row}), records, place)) << place.toStdString();
        const RackItem& item = records[0].items[0];
        // The item also records whether the flow came from its cell, and a given 0 counts as
        // given.
        EXPECT_EQ(item.FlowGiven != 0, c.flowGiven) << c.row[3] << "/" << c.row[4];
        EXPECT_DOUBLE_EQ(item.FlowRate, c.flow) << c.row[3] << "/" << c.row[4];
        EXPECT_DOUBLE_EQ(item.TemperatureRise, c.rise) << c.row[3] << "/" << c.row[4];
    }
}

TEST(RackClipboard, ItemTablesGoToTheFirstRackOfTheirNameInAnyCase)
{
    // Both racks match "rack a" when case is ignored, and the table goes to the first. The table
    // for nobody is passed over, its server row included, without making the text invalid.
    const std::string text = Rows({{"Racks"}, kRackHeadings, {"Rack A", "73.5", "24", "42", "", "", ""},
                                   {"RACK A", "73.5", "24", "42", "", "", ""}, {"End of Racks"},
                                   {"SetupForRack", "nobody"}, {"server", "1", "", "", ""}, // opens nothing
                                   {"setupforrack", "rack a"}, kItemHeadings, {"open", "2", "", "", ""},
                                   {"end of setupforrack"}});
    std::vector<TRackImportRecord> records;
    QString place;
    ASSERT_TRUE(ParseRackClipboardText(text, records, place)) << place.toStdString();
    EXPECT_EQ(records[0].items.GetCount(), 1);
    EXPECT_EQ(records[1].items.GetCount(), 0);
}

// Case and spaces around the hyphen make no difference. Text that is not recognised, an empty cell
// and left-right all fall back to 33, the value of Front-Rear, so a misspelt configuration is not
// an error.
TEST(RackClipboard, FlowConfigurationsFromTheirText)
{
    const struct
    {
        const char* text;
        int32_t value;
    } cases[] = {{"Front-Rear", 33}, {"Front-Top", 65}, {"front-front", 1}, {"front - rear", 33},
                 {"REAR-bottom", 130}, {"Top-Front", 20}, {"sideways", 33}, {"", 33}, {"left-right", 33}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRackFlowConfiguration(c.text), c.value) << c.text;
    }
}

TEST(RackClipboard, RacksStandSideBySideInOneUndoableNumberedGroup)
{
    CImportProject project;
    // The third rack's name differs from the first in case alone. Both racks are built, the third
    // keeps its name as written, and the item table goes to the first.
    const std::string text = Rows({{"Racks"}, kRackHeadings, {"A", "73.5", "24", "42", "Front-Top", "80", "20"},
                                   {"B", "73.5", "24", "42", "", "", ""}, {"a", "73.5", "30", "36", "", "", ""},
                                   {"End of Racks"}, {"SetupForRack", "A"}, kItemHeadings,
                                   {"server", "2", "1000", "", ""}, {"End of SetupForRack"}});
    ASSERT_TRUE(ImportRackData(project.doc, text));
    CGroupObj* group = LastGroup(project);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetName(), QStringLiteral("Imported Racks"));
    ASSERT_EQ(group->GetChildCount(), 3);
    // Each rack starts one inch after the end of the one before: 24 inches are 0.6096 m, plus
    // 0.0254 makes 0.635, and the same again 1.27. The 30 inch width of the last rack has no
    // effect on these positions.
    const double xs[] = {0, 0.635, 1.27};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(group->GetChildAt(i)->GetFrame().translation.x, xs[i], 1e-12) << i;
    }
    EXPECT_EQ(group->GetChildAt(2)->GetName(), QStringLiteral("a"));
    CRackLayout& a = LayoutOf(*group, 0);
    // The layout is in metres: 24 x 0.0254 = 0.6096 and 73.5 x 0.0254 = 1.8669.
    EXPECT_NEAR(a.Width, 0.6096, 1e-15);
    EXPECT_NEAR(a.Height, 1.8669, 1e-15);
    EXPECT_EQ(a.FlowConfiguration, 65);
    EXPECT_TRUE(a.HasCableCutout);
    EXPECT_NEAR(a.MaxInletTemperature, 299.8166666666667, 1e-12);
    ASSERT_EQ(a.Items.GetCount(), 1);
    // Rack B leaves its cutout cell empty, which means no cutout; the 20 given for A switches its
    // cutout on.
    EXPECT_FALSE(LayoutOf(*group, 1).HasCableCutout);
    EXPECT_EQ(LayoutOf(*group, 1).Items.GetCount(), 0);
    EXPECT_EQ(LayoutOf(*group, 1).FlowConfiguration, 33);
    // Rebuilt: the rack holds its generated parts.
    EXPECT_GT(group->GetChildAt(0)->AsGroupObj()->GetChildCount(), 0);

    // A second import while the first stands is numbered.
    ASSERT_TRUE(ImportRackData(project.doc, text));
    EXPECT_EQ(LastGroup(project)->GetName(), QStringLiteral("Imported Racks-1"));
    // Each import is one step: the first Undo takes the second group away, the next the first.
    project.doc.OnEditUndo();
    ASSERT_EQ(project.Components()->GetChildCount(), 1);
    EXPECT_EQ(LastGroup(project)->GetName(), QStringLiteral("Imported Racks"));
    project.doc.OnEditUndo();
    EXPECT_EQ(project.Components()->GetChildCount(), 0);
}

TEST(RackClipboard, TheCommandReadsTheClipboard)
{
    CImportProject project;
    CopyTextToClipboard(TwoRacks({{"server", "2", "1000", "", ""}}).c_str());
    // Asked after the copy, so a machine on which the text could not be put on the clipboard skips
    // the test instead of failing it.
    if (!IsClipboardTextAvailable())
        GTEST_SKIP() << "no clipboard here";
    OnImportRackData(project.doc);
    ASSERT_TRUE(LastGroup(project));
    // Both racks of the copied text, although just R1 has an item table.
    EXPECT_EQ(LastGroup(project)->GetChildCount(), 2);
}

// Every cut of copied cells and seeded random damage of them: parsed, or refused with nothing
// read; racks read from a damaged copy build; never a crash (the sanitizer build runs this).
TEST(RackClipboard, CutAndDamagedTextsAreReadOrRefused)
{
    const std::string whole = TwoRacks({{"server", "2", "100", "", "5"}, {"whole rack", "4", "300", "10", ""}});
    // Being refused is a valid outcome and ends the check. A text that is accepted must also build
    // in a fresh project, so the parser may not let through values that the builder cannot use.
    const auto readOrRefuse = [](const std::string& text, const std::string& what) {
        std::vector<TRackImportRecord> records;
        QString place;
        if (!ParseRackClipboardText(text, records, place))
            return;
        CImportProject project;
        // Building may answer false when the accepted text held no racks; with at least one record
        // it has to succeed.
        EXPECT_TRUE(BuildImportedRacks(project.doc, records) || records.empty()) << what;
    };
    // Runs from the empty text to one byte short of the whole, so cuts fall inside cells, after
    // tabs and between the two characters of a line end.
    for (size_t n = 0; n < whole.size(); ++n)
        readOrRefuse(whole.substr(0, n), "cut at " + std::to_string(n));
    // The fixed seed repeats the same damage on every run, so a failing copy can be found again by
    // its number when the loop is run from its start.
    CRandomDamage damage(76);
    const QByteArray bytes = QByteArray::fromStdString(whole);
    // Each round damages the whole text afresh; the damage does not pile up from copy to copy.
    for (int i = 0; i < 500; ++i)
        readOrRefuse(damage.Damage(bytes).toStdString(), "damaged copy " + std::to_string(i));
}
