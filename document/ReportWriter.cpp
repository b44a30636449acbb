/*
 * Turns a sequence of report calls into calls of the derived writer's output operations. Opening
 * an element looks up its details by id and pushes the id on a stack; closing it pops the id. Each
 * value passes through BeginValue, one output operation and EndValue, which decide from the column
 * count whether it is a table cell or a property's value. Title, unit, value type and enumeration
 * kind describe only the current element or cell and are cleared after each value, so an output
 * operation must use them while it runs.
 */
#include "document/ReportWriter.h"

#include "foundation/BoxGeometry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/PropHandles.h"

void CReportWriter::BeginReport(const IReportElementInfoProvider& provider, const CUnitsTable& units)
{
    m_provider = &provider;
    m_units = &units;
    m_stack.clear();
    Reset();
    m_columnCount = 0;
    m_row = 0;
    m_column = 0;
    OnBeginReport();
}

void CReportWriter::EndReport()
{
    OnEndReport();
}

void CReportWriter::BeginSection(int32_t id, bool expanded)
{
    if (m_provider)
        m_provider->GetSectionTitle(id, m_title);
    // The id is pushed before the output operation runs, so GetTopElement already gives the new
    // section there.
    m_stack.push_back(id);
    m_valueType = kReportValueNone;
    m_unit = nullptr;
    OnBeginSection(expanded);
}

void CReportWriter::EndSection()
{
    // Output comes before Pop, so the derived writer still finds the section's id on top. The
    // title may be gone by then, since closing a nested element or writing a value clears it.
    OnEndSection();
    Pop();
    Reset();
}

void CReportWriter::BeginGroup(int32_t id)
{
    if (m_provider)
        m_provider->GetGroupTitle(id, m_title);
    m_stack.push_back(id);
    m_valueType = kReportValueNone;
    m_unit = nullptr;
    OnBeginGroup();
}

void CReportWriter::EndGroup()
{
    OnEndGroup();
    Pop();
    Reset();
}

void CReportWriter::BeginTable(int32_t id)
{
    if (m_provider)
        m_provider->GetTableInfo(id, m_title, m_columnCount);
    m_stack.push_back(id);
    m_row = 0;
    m_column = 0;
    // The derived writer sees row 0 and column 0 while the table opens. Counting starts at 1 only
    // afterwards, which is the numbering GetColumnInfo expects.
    OnBeginTable();
    m_row = 1;
    m_column = 1;
}

void CReportWriter::NextRow()
{
    // The row ends with its own number still set, and the column is one past the last cell
    // written.
    OnEndRow();
    ++m_row;
    m_column = 1;
}

void CReportWriter::EndTable()
{
    // The column count is cleared only after the output, so the derived writer can still read it
    // here. From then on values count as property values again.
    OnEndTable();
    m_columnCount = 0;
    m_row = 0;
    m_column = 0;
    Pop();
    Reset();
}

void CReportWriter::BeginProperty(int32_t id)
{
    int32_t quantity = -1;
    int32_t enumKind = -1;
    if (m_provider)
        m_provider->GetPropertyInfo(id, m_title, m_valueType, quantity, enumKind);
    m_stack.push_back(id);
    SetUnitAndEnum(quantity, enumKind);
    OnBeginProperty();
}

void CReportWriter::WriteString(const QString& value)
{
    const bool inTable = BeginValue();
    OnString(inTable, value);
    EndValue(inTable);
}

void CReportWriter::WriteBool(bool value)
{
    const bool inTable = BeginValue();
    OnBool(inTable, value);
    EndValue(inTable);
}

void CReportWriter::WriteEnum(int32_t value)
{
    const bool inTable = BeginValue();
    QString text;
    // Looked up after BeginValue, because a cell's enumeration kind is known only once PrepareCell
    // has run. Without a provider or a kind the text stays empty, but the value is still written
    // and the cell counted.
    if (m_provider && m_enumKind != -1)
        m_provider->GetEnumText(m_enumKind, value, text);
    OnText(inTable, text);
    EndValue(inTable);
}

void CReportWriter::WriteInt(int32_t value)
{
    const bool inTable = BeginValue();
    OnInt(inTable, value);
    EndValue(inTable);
}

void CReportWriter::WriteDouble(double value)
{
    const bool inTable = BeginValue();
    // Only column 1 can convert as a difference, and only inside a table. The unit is the one
    // BeginValue has just set for this cell.
    OnDouble(inTable, FromSI(value, inTable && m_differenceColumn && m_column == 1));
    EndValue(inTable);
}

void CReportWriter::WriteVector(double x, double y, double z, bool lowerCase)
{
    // Converted with the unit known before the cell is prepared: a vector cell stays in SI.
    const double cx = FromSI(x, false);
    const double cy = FromSI(y, false);
    const double cz = FromSI(z, false);
    const bool inTable = BeginValue();
    OnVector(inTable, cx, cy, cz, lowerCase);
    EndValue(inTable);
}

void CReportWriter::WriteVector(const TPoint3d& value, bool lowerCase)
{
    WriteVector(value.x, value.y, value.z, lowerCase);
}

const CUnitsUnit* CReportWriter::UnitOfQuantity(int32_t quantity) const
{
    if (quantity == -1 || !m_units)
        return nullptr;
    const CUnitsQuantity* q = m_units->GetQuantity(quantity);
    return q ? q->GetCurrentUnit() : nullptr;
}

void CReportWriter::Reset()
{
    m_valueType = kReportValueNone;
    m_unit = nullptr;
    m_enumKind = -1;
    m_title.clear();
}

void CReportWriter::Pop()
{
    if (!m_stack.empty())
        m_stack.pop_back();
}

void CReportWriter::SetUnitAndEnum(int32_t quantity, int32_t enumKind)
{
    m_enumKind = enumKind;
    m_unit = UnitOfQuantity(quantity);
}

void CReportWriter::PrepareCell()
{
    int32_t quantity = -1;
    int32_t enumKind = -1;
    // The innermost open id is passed as the table id, so the table itself must be on top of the
    // stack when a cell is written.
    if (m_provider)
        m_provider->GetColumnInfo(GetTopElement(), m_column, m_title, m_valueType, quantity, enumKind);
    SetUnitAndEnum(quantity, enumKind);
}

bool CReportWriter::BeginValue()
{
    const bool inTable = m_columnCount != 0;
    if (inTable)
        PrepareCell();
    return inTable;
}

void CReportWriter::EndValue(bool inTable)
{
    // A cell moves on to the next column and leaves the table open; a property takes a single
    // value and is closed by it.
    if (inTable)
        ++m_column;
    else
        Pop();
    Reset();
}

double CReportWriter::FromSI(double value, bool difference) const
{
    // Without a unit the SI value passes through unchanged.
    return m_unit ? m_unit->FromSI(value, difference) : value;
}

namespace {

// A curve as the cells of the open report table: argument, value and, with a scale, value x scale.
class CReportTableWriter final : public IPointArrayWriter
{
public:
    CReportTableWriter(CReportWriter& writer, double scale) : m_writer(writer), m_scale(scale) {}

    void BeginPoints(int32_t) override {}
    void WritePoint(int32_t, double x, double y) override
    {
        m_writer.WriteDouble(x);
        m_writer.WriteDouble(y);
        // With scale 0.5, a point (300, 2) gives the cells 300, 2 and 1, each then converted by
        // its own column's unit. Scale 0 leaves the third cell out, so the table's catalogue entry
        // has to match the number of cells.
        if (m_scale != 0.0)
            m_writer.WriteDouble(y * m_scale);
        m_writer.NextRow();
    }

private:
    CReportWriter& m_writer;
    double m_scale;
};

} // namespace

void ReportDependentProp(const IDependentPropConst& value, CReportWriter& writer, int32_t propertyId,
                         int32_t tableId, bool constantOnly, double scale)
{
    fx::RefPtr<CPieceLinearFunc> curve;
    // A value marked as a function that yields no curve falls through to the constant below, so
    // something is written in either case.
    if (!constantOnly && value.IsFunction() && value.GetFunction(curve) && curve) {
        writer.BeginTable(tableId);
        CReportTableWriter cells(writer, scale);
        curve->WritePoints(cells);
        writer.EndTable();
        return;
    }
    writer.BeginProperty(propertyId);
    writer.WriteDouble(value.GetValue());
}
