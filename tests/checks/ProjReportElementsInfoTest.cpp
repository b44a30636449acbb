// The project report's catalogue of element ids.
#include "checks/ProjReportElementsInfo.h"
#include "common/TestAppFacade.h"
#include "foundation/UnitsTable.h"

#include <gtest/gtest.h>

namespace {

// Gathers the out-parameters of one lookup. The -7 presets differ from the -1 that the catalogue
// writes for "no quantity" and "no enumeration", so a test can tell a value that was written from
// one left alone.
struct TInfo
{
    bool known = false;
    QString name;
    int32_t valueType = -7; // untouched for unknown ids
    int32_t quantity = -7;
    int32_t enumKind = -7;
};

// Each call fills a new TInfo, so nothing from an earlier id can pass for an answer. The outcome
// is kept in known and not asserted here, since some callers ask for unknown ids on purpose.
TInfo Property(int32_t id)
{
    TInfo info;
    info.known = CProjReportElementsInfo().GetPropertyInfo(id, info.name, info.valueType, info.quantity, info.enumKind);
    return info;
}

// Column numbers count from 1; 0 and the number after the last column are unknown.
TInfo Column(int32_t table, int32_t column)
{
    TInfo info;
    info.known =
        CProjReportElementsInfo().GetColumnInfo(table, column, info.name, info.valueType, info.quantity, info.enumKind);
    return info;
}

} // namespace

TEST(ProjReportElementsInfo, TitlesOfTheReportSectionsAndGroups)
{
    CTestAppFacade app;
    const CProjReportElementsInfo catalogue;
    QString title = "old";
    catalogue.GetReportTitle(title);
    EXPECT_EQ(title, "FernixDC Project Report");
    // Section 0 and group 12 are known, with empty titles.
    EXPECT_TRUE(catalogue.GetSectionTitle(0, title));
    // The title held the report's title before this call, so the empty text shows that a known
    // section without a title clears the output.
    EXPECT_EQ(title, "");
    EXPECT_TRUE(catalogue.GetGroupTitle(12, title));
    EXPECT_EQ(title, "");
    const std::pair<int32_t, const char*> sections[] = {{1, "Room Objects"}, {7, "Summary"}, {11, "Section Screenshot"}};
    for (const auto& [id, text] : sections) {
        EXPECT_TRUE(catalogue.GetSectionTitle(id, title));
        EXPECT_EQ(title, text);
    }
    // The list takes in 13 and 67, the two ends of the titled groups, so a table shifted by one
    // entry would show here.
    const std::pair<int32_t, const char*> groups[] = {
        {13, "Assembly Object"}, {18, "Min X Side"}, {21, "Max X Side"}, {57, "Die attach, paddle and wire bonds"},
        {67, "Tile"}};
    for (const auto& [id, text] : groups) {
        EXPECT_TRUE(catalogue.GetGroupTitle(id, title));
        EXPECT_EQ(title, text);
    }
}

// The ids form one unbroken run: sections 0 to 11, groups 12 to 67, properties 68 to 330, tables
// 331 to 357. A new element has to keep these bounds or move them here as well.
TEST(ProjReportElementsInfo, EveryListedIdHasItsTextAndNothingElseIsKnown)
{
    const CProjReportElementsInfo catalogue;
    QString text;
    // Starts at 1 because section 0 is known but has an empty title; the groups below start at 13
    // for the same reason.
    for (int32_t id = 1; id <= 11; ++id) {
        EXPECT_TRUE(catalogue.GetSectionTitle(id, text) && !text.isEmpty()) << id;
    }
    for (int32_t id = 13; id <= 67; ++id) {
        EXPECT_TRUE(catalogue.GetGroupTitle(id, text) && !text.isEmpty()) << id;
    }
    for (int32_t id = 68; id <= 330; ++id) {
        const TInfo p = Property(id);
        EXPECT_TRUE(p.known && !p.name.isEmpty()) << id;
        EXPECT_TRUE(p.valueType >= 1 && p.valueType <= 6) << id;
        // Holds in both directions: an enumerated property must name its enumeration, and a
        // property of another type must leave enumKind at -1.
        EXPECT_EQ(p.enumKind != -1, p.valueType == kReportValueEnum) << id;
    }
    for (int32_t id = 331; id <= 357; ++id) {
        int32_t columns = 0;
        EXPECT_TRUE(catalogue.GetTableInfo(id, text, columns) && !text.isEmpty()) << id;
        for (int32_t c = 1; c <= columns; ++c) {
            EXPECT_FALSE(Column(id, c).name.isEmpty()) << id << " column " << c;
        }
        // The column after the last must be unknown, which ties the count from GetTableInfo to the
        // columns really listed. With 2 columns, 1 and 2 have names and 3 is refused.
        EXPECT_FALSE(Column(id, columns + 1).known) << id;
    }
    // Ids outside their ranges, and 0 outside the sections, are unknown to every operation.
    for (const int32_t id : {-1, 0, 12, 67, 68, 330, 331, 357, 358, 390, 391}) {
        const bool section = id >= 0 && id <= 11;
        const bool group = id >= 12 && id <= 67;
        const bool property = id >= 68 && id <= 330;
        const bool table = id >= 331 && id <= 357;
        QString title;
        // A marker that shows whether GetTableInfo wrote the count; for an id that is no table it
        // must still be -5 afterwards.
        int32_t columns = -5;
        EXPECT_EQ(catalogue.GetSectionTitle(id, title), section) << id;
        EXPECT_EQ(catalogue.GetGroupTitle(id, title), group) << id;
        EXPECT_EQ(Property(id).known, property) << id;
        EXPECT_EQ(catalogue.GetTableInfo(id, title, columns), table) << id;
        if (!table) {
            EXPECT_EQ(columns, -5) << id;
        }
    }
    // 400 lies above every range. The lookup writes -1 to quantity and enumKind before it fails,
    // but leaves the name and the value type as the caller had them.
    const TInfo unknown = Property(400);
    EXPECT_EQ(unknown.quantity, -1); // preset, even for an unknown id
    EXPECT_EQ(unknown.enumKind, -1);
    EXPECT_EQ(unknown.valueType, -7);
    EXPECT_EQ(unknown.name, "");
}

TEST(ProjReportElementsInfo, ValueTypesQuantitiesAndEnumerations)
{
    struct TCase
    {
        int32_t id;
        const char* name;
        int32_t valueType;
        int32_t quantity;
        int32_t enumKind;
    };
    // 162 and 163 share a name and a quantity and differ only in value type, so a name does not
    // identify a property. A -1 stands for no unit or no enumeration.
    const TCase cases[] = {
        {163, "Thermal Conductivity", kReportValueVector, CUnitsTable::qThermalConductivity, -1},
        {162, "Thermal Conductivity", kReportValueDouble, CUnitsTable::qThermalConductivity, -1},
        {292, "Operating Point", kReportValueText, CUnitsTable::qTemperature, -1}, // a text with a unit
        {293, "Two Points", kReportValueText, CUnitsTable::qTemperature, -1},
        {236, "Cold Side Orientation", kReportValueEnum, -1, 379},
        {173, "Side Type", kReportValueEnum, -1, 366},
        {220, "Velocity Unit", kReportValueVector, -1, -1},
        {179, "Max Number of Iterations", kReportValueDouble, -1, -1},
        {196, "Total Number Of Components", kReportValueInt, -1, -1},
        {70, "Gauge Pressure", kReportValueDouble, CUnitsTable::qPressure, -1},
        {167, "Turbulence Level", kReportValueDouble, CUnitsTable::qViscosityKinematic, -1},
        {328, "Fernix version", kReportValueText, -1, -1},
    };
    for (const TCase& c : cases) {
        const TInfo p = Property(c.id);
        EXPECT_EQ(p.name, c.name) << c.id;
        EXPECT_EQ(p.valueType, c.valueType) << c.id;
        EXPECT_EQ(p.quantity, c.quantity) << c.id;
        EXPECT_EQ(p.enumKind, c.enumKind) << c.id;
    }
    const CProjReportElementsInfo catalogue;
    struct TEnum
    {
        int32_t kind;
        int32_t value;
        const char* text; // null: not listed
    };
    // The values of an enumeration need not be contiguous or positive: 366 lists 7 and 19 but not
    // 6 or 12, and 379 lists -1 and 1 but not 0.
    const TEnum enums[] = {
        {379, -1, "Negative"}, {379, 1, "Positive"}, {379, 0, nullptr}, {366, 7, "Wall"}, {366, 19, "Cyclic Side"},
        {366, 12, nullptr},    {366, 6, nullptr},    {359, 8, "Fixed Zone"}, {359, 3, nullptr},
        {364, 5, "Spalart-Allmaras with wall functions"}, {390, 5, "Front"}, {358, 2, nullptr}, {391, 0, nullptr},
    };
    for (const TEnum& e : enums) {
        // Set anew for each case, so a pair that is not listed must return false and leave "kept"
        // in place.
        QString text = "kept";
        EXPECT_EQ(catalogue.GetEnumText(e.kind, e.value, text), e.text != nullptr) << e.kind << " " << e.value;
        EXPECT_EQ(text, e.text ? e.text : "kept") << e.kind << " " << e.value;
    }
}

TEST(ProjReportElementsInfo, TablesAndTheirColumns)
{
    const CProjReportElementsInfo catalogue;
    QString title;
    int32_t columns = 0;
    ASSERT_TRUE(catalogue.GetTableInfo(357, title, columns));
    EXPECT_EQ(title, "T-dependent Voltage");
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(Column(357, 2).name, "Voltage");
    EXPECT_EQ(Column(357, 2).quantity, CUnitsTable::qVoltage);
    ASSERT_TRUE(catalogue.GetTableInfo(332, title, columns));
    EXPECT_EQ(title, "Planar Porous Resistance Curve");
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(Column(332, 3).name, "Velocity"); // the columns of 331
    EXPECT_EQ(Column(347, 1).name, "T1 - T2");
    EXPECT_EQ(Column(347, 1).quantity, CUnitsTable::qTemperature);
    EXPECT_EQ(Column(335, 2).valueType, kReportValueEnum);
    // The same enumeration 359 whose value 8 reads "Fixed Zone" in the test above: a column hands
    // out the kind, and GetEnumText turns kind and value into text.
    EXPECT_EQ(Column(335, 2).enumKind, 359);
    EXPECT_EQ(Column(337, 1).valueType, kReportValueText);
    EXPECT_EQ(Column(356, 1).enumKind, 390);
    EXPECT_FALSE(Column(335, 0).known);
    // As with properties, the quantity is preset to -1 even when the column is unknown.
    EXPECT_EQ(Column(335, 0).quantity, -1);
}
