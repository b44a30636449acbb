// The report writer's state machine: element stack, titles, units and their conversion, tables.
#include "checks/ReportTestSupport.h"
#include "common/TestAppFacade.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/PieceLinearFunc.h"

#include <gtest/gtest.h>

namespace {

// Each output operation as one line: "prop Reference Temperature [°C]", "double 26.85 cell r1c2".
class CTraceWriter : public CReportWriter
{
public:
    // The hooks below record what the base class asks for, in order. Titles, units and cell
    // positions are read from the base at the moment of the call, so the trace also shows the
    // state the writer was in.
    void WriteRaw(const QString& text) override { Add("raw " + text); }
    void OnBeginReport() override { Add("report"); }
    void OnEndReport() override { Add("end report"); }
    // The flag prints as 1 or 0, and an element without a title leaves two spaces, as in "section
    // 0".
    void OnBeginSection(bool expanded) override { Add(QStringLiteral("section %1 %2").arg(GetTitle()).arg(expanded)); }
    void OnEndSection() override { Add("end section"); }
    void OnBeginGroup() override { Add("group " + GetTitle()); }
    void OnEndGroup() override { Add("end group"); }
    void OnBeginTable() override { Add(QStringLiteral("table %1 r%2c%3").arg(GetTitle()).arg(GetRow()).arg(GetColumn())); }
    void OnEndRow() override { Add("row end"); }
    void OnEndTable() override { Add("end table"); }
    void OnBeginProperty() override { Add("prop " + GetTitle() + UnitText()); }
    void OnString(bool inTable, const QString& value) override { Value(inTable, "string " + value); }
    void OnBool(bool inTable, bool value) override { Value(inTable, QStringLiteral("bool %1").arg(value)); }
    void OnText(bool inTable, const QString& value) override { Value(inTable, "text " + value); }
    void OnInt(bool inTable, int32_t value) override { Value(inTable, QStringLiteral("int %1").arg(value)); }
    void OnDouble(bool inTable, double value) override { Value(inTable, QStringLiteral("double %1").arg(value)); }
    void OnVector(bool inTable, double x, double y, double z, bool lower) override
    {
        Value(inTable, QStringLiteral("vector %1 %2 %3 %4").arg(x).arg(y).arg(z).arg(lower ? "xyz" : "XYZ"));
    }

    QStringList lines;

private:
    // The unit is null for a property without a quantity; the line then ends after the title.
    QString UnitText() const { return GetUnit() ? " [" + GetUnit()->m_name + "]" : QString(); }
    void Value(bool inTable, const QString& text)
    {
        // A cell has no "prop" line before it, so its title and unit go on the value's own line.
        // Outside a table the "prop" line has already given them.
        Add(inTable ? text + QStringLiteral(" cell r%1c%2 %3%4").arg(GetRow()).arg(GetColumn()).arg(GetTitle(), UnitText())
                    : text);
    }
    void Add(const QString& line) { lines << line; }
};

class ReportWriter : public ::testing::Test
{
protected:
    // Clearing the lines drops the "report" entry, so each test's expected list starts with its
    // own first call.
    ReportWriter() { writer.BeginReport(catalogue, *units); writer.lines.clear(); }

    // Members are built in this order and destroyed in reverse, so the units and the catalogue
    // given to BeginReport exist before the writer and outlive it.
    CTestAppFacade app;
    std::unique_ptr<CUnitsTable> units = MakeReportUnits();
    CProjReportElementsInfo catalogue;
    CTraceWriter writer;
};

// The literal is split because a hex escape takes in every hex digit that follows: "\xB0C" would
// be read as one escape, with the C as its last digit.
const QString kDegC = QString::fromUtf8("\xC2\xB0" "C");

} // namespace

TEST_F(ReportWriter, PropertiesTakeTheirNameAndUnitAndCloseWithTheirValue)
{
    writer.BeginGroup(15);
    writer.BeginProperty(154);
    EXPECT_TRUE(writer.HasOpenElement());
    // 300 K less 273.15 is 26.85 °C. Writing the value also closes the property, which is why no
    // end call follows.
    writer.WriteDouble(300.0);
    writer.BeginProperty(150); // no quantity: written as given, without unit
    writer.WriteDouble(300.0);
    writer.BeginProperty(99999); // unknown: no name, no unit
    writer.WriteDouble(300.0);
    writer.EndGroup();
    EXPECT_FALSE(writer.HasOpenElement());
    // The stack stays empty, yet the hook still runs: the trace ends with two "end group" lines.
    writer.EndGroup(); // popping an empty stack does nothing
    EXPECT_EQ(writer.lines, QStringList({"group Environment Settings", "prop Reference Temperature [" + kDegC + "]",
                                         "double 26.85", "prop Prandtl Number", "double 300", "prop ", "double 300",
                                         "end group", "end group"}));
}

TEST_F(ReportWriter, TableCellsCountFromRowAndColumnOne)
{
    CDependentPropImpl power;
    // The points are in base units, 2000 W at 10 K, so the power column reads 2 kW.
    power.SetFunction(new CPieceLinearFunc({{10.0, 2000.0}, {20.0, 1000.0}}));
    {
        // Column 1 of the power-over-temperature table is a difference: no offset in °C.
        CReportDifferenceColumnScope difference(writer);
        // Under the flag, 10 K of difference stays 10 in °C, because both scales have the same
        // step. The scope's end clears the flag again, which the check after the block confirms.
        ReportDependentProp(power, writer, 149, 347, false, 0.0);
    }
    EXPECT_FALSE(writer.IsDifferenceColumn());
    // Outside the flag the same column is a temperature: 10 K is -263.15 °C.
    ReportDependentProp(power, writer, 149, 347, false, 0.0);
    const QString t = "T1 - T2 [" + kDegC + "]";
    EXPECT_EQ(writer.lines,
              QStringList({"table Power r0c0", "double 10 cell r1c1 " + t, "double 2 cell r1c2 Power [kW]", "row end",
                           "double 20 cell r2c1 " + t, "double 1 cell r2c2 Power [kW]", "row end", "end table",
                           "table Power r0c0", "double -263.15 cell r1c1 " + t, "double 2 cell r1c2 Power [kW]",
                           "row end", "double -253.15 cell r2c1 " + t, "double 1 cell r2c2 Power [kW]", "row end",
                           "end table"}));
    // Both tables are closed by now, so neither a column count nor an open element may be left
    // behind.
    EXPECT_EQ(writer.GetColumnCount(), 0);
    EXPECT_FALSE(writer.HasOpenElement());
}

TEST_F(ReportWriter, DependentValuesAsConstantsOrTables)
{
    CDependentPropImpl flow(0.25);
    ReportDependentProp(flow, writer, 115, 334, false, 4.0); // a constant: the property
    flow.SetFunction(new CPieceLinearFunc({{30.0, 0.5}}));
    // The flag wins over the curve that was just set. The constant 0.25 survives SetFunction and
    // is what gets written.
    ReportDependentProp(flow, writer, 115, 334, true, 4.0); // constant only: the property again
    // The last argument, 4.0, brings the velocity column: 0.5 times 4.0 gives the 2 m/sec expected
    // in r1c3. With 0.0 in the next call the column is left out.
    ReportDependentProp(flow, writer, 115, 334, false, 4.0); // the curve, with a third column
    ReportDependentProp(flow, writer, 115, 334, false, 0.0); // two columns
    EXPECT_EQ(writer.lines,
              QStringList({"prop Flow Rate [m^3/sec]", "double 0.25", "prop Flow Rate [m^3/sec]", "double 0.25",
                           "table Fan Curve r0c0", "double 30 cell r1c1 Pressure Drop [Pa]",
                           "double 0.5 cell r1c2 Flow Rate [m^3/sec]", "double 2 cell r1c3 Velocity [m/sec]",
                           "row end", "end table", "table Fan Curve r0c0", "double 30 cell r1c1 Pressure Drop [Pa]",
                           "double 0.5 cell r1c2 Flow Rate [m^3/sec]", "row end", "end table"}));
}

TEST_F(ReportWriter, VectorCellsAndUnknownTables)
{
    // The vector fills a single cell, r1c1, so the first enum lands in column 2. The third cell
    // has no title in the trace, and EndTable adds no "row end" of its own.
    writer.BeginTable(335);
    writer.WriteVector(1.0, 2.0, 3.0); // the cell's unit is not known yet: not converted
    writer.WriteEnum(2);
    writer.WriteEnum(3); // no such node type: an empty text
    writer.EndTable();
    // A table the catalogue does not know opens none: its values close properties.
    writer.BeginTable(999);
    // The hooks still run for the unknown table, giving "table  r0c0" and "end table" with an
    // empty title, but with no columns the string below is written as a property value and not as
    // a cell.
    EXPECT_EQ(writer.GetColumnCount(), 0);
    writer.BeginProperty(141);
    writer.WriteString("x");
    writer.EndTable();
    EXPECT_EQ(writer.lines, QStringList({"table Nodes r0c0", "vector 1 2 3 xyz cell r1c1 Position [mm]",
                                         "text Editable cell r1c2 Type", "text  cell r1c3 ", "end table",
                                         "table  r0c0", "prop Object Name", "string x", "end table"}));
    EXPECT_FALSE(writer.HasOpenElement());
}

TEST_F(ReportWriter, BeginReportKeepsTheFlagsAndEmptiesTheStack)
{
    writer.SetBrief(true);
    writer.SetDifferenceColumn(true);
    writer.BeginSection(1, true);
    // The section opened above is dropped without an "end section" line; the trace goes straight
    // on to "report".
    writer.BeginReport(catalogue, *units);
    EXPECT_FALSE(writer.HasOpenElement());
    EXPECT_TRUE(writer.IsBrief());
    EXPECT_TRUE(writer.IsDifferenceColumn());
    // Section 0 has no title, hence the two spaces in "section  0".
    writer.BeginSection(0, false);
    writer.WriteRaw("<b>");
    writer.EndSection();
    EXPECT_EQ(writer.lines, QStringList({"section Room Objects 1", "report", "section  0", "raw <b>", "end section"}));
}
