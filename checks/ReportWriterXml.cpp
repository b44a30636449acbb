/*
 * Writes the report as nested XML elements, leaving buffering and the UTF-8 conversion to the file
 * base. A property is opened by OnBeginProperty, or by BeginValue inside a table, and closed by
 * the value call that follows, so the tags balance only when each property gets exactly one value.
 * Titles, names, units and plain values are escaped on the way out.
 */
#include "checks/ReportWriterXml.h"

#include "checks/ReportEscaping.h"
#include "checks/ReportValueText.h"
#include "foundation/UnitsTable.h"

void CReportWriterXml::AppendEscaped(QStringView text)
{
    Append(EscapeReportXml(text.toString()));
}

void CReportWriterXml::AppendUnit(const CUnitsUnit* unit)
{
    if (!unit)
        return;
    Append("<unit>");
    AppendEscaped(unit->m_name);
    Append("</unit>");
}

void CReportWriterXml::OnBeginReport()
{
    // No encoding is named because XML without one is read as UTF-8, the charset the constructor
    // chose.
    Append("<?xml version=\"1.0\"?>\n<report>\n");
}

void CReportWriterXml::OnEndReport()
{
    Append("</report>\n");
}

void CReportWriterXml::OnBeginSection(bool)
{
    Append("<section><title>");
    AppendEscaped(GetTitle());
    Append("</title>\n");
}

void CReportWriterXml::OnEndSection()
{
    Append("</section>");
}

void CReportWriterXml::OnBeginGroup()
{
    Append("<group><title>");
    AppendEscaped(GetTitle());
    Append("</title>\n");
}

void CReportWriterXml::OnEndGroup()
{
    Append("</group>\n");
}

void CReportWriterXml::OnBeginTable()
{
    // This outer group stays open around the row groups until OnEndTable.
    OnBeginGroup();
}

void CReportWriterXml::OnEndRow()
{
    // Closes the group that BeginValue opened at column 1, so a row must include that column.
    OnEndGroup();
}

void CReportWriterXml::OnEndTable()
{
    OnEndGroup();
}

void CReportWriterXml::OnBeginProperty()
{
    Append("<property><name>");
    AppendEscaped(GetTitle());
    Append("</name>");
    AppendUnit(GetUnit());
}

void CReportWriterXml::BeginValue(bool inTable)
{
    if (!inTable)
        return;
    if (GetColumn() == 1)
        Append("<group>\n");
    QString name;
    int32_t valueType = 0;
    // Without a provider the name stays empty and the quantity stays -1.
    int32_t quantity = -1;
    int32_t enumKind = -1;
    if (GetProvider())
        GetProvider()->GetColumnInfo(GetTopElement(), GetColumn(), name, valueType, quantity, enumKind);
    Append("<property><name>");
    AppendEscaped(name);
    Append("</name>\n");
    AppendUnit(UnitOfQuantity(quantity));
}

void CReportWriterXml::AppendValue(bool inTable, QStringView text, bool)
{
    BeginValue(inTable);
    Append("<value>");
    AppendEscaped(text);
    Append("</value></property>");
}

void CReportWriterXml::OnVector(bool inTable, double x, double y, double z, bool)
{
    BeginValue(inTable);
    // A vector is one property with three value elements in x, y, z order; number text holds no
    // markup characters and skips the escaping.
    for (const double v : {x, y, z}) {
        Append("<value>");
        const std::string_view number = DoubleText(v);
        Append(QLatin1String(number.data(), static_cast<qsizetype>(number.size())));
        Append("</value>");
    }
    Append("</property>");
}
