/*
 * Collects a report in memory as label and value pairs. The start of a property adds a pair with
 * an empty value, which the value call after it fills in. The start of a table adds a pair that is
 * already complete, and the cell values that follow are dropped. The pairs stay readable after
 * End, until the next Begin clears them.
 */
#include "checks/ReportWriterToStrArray.h"

#include "checks/ReportValueText.h"
#include "foundation/UnitsTable.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

bool CReportWriterToStrArray::Begin(const IReportElementInfoProvider& provider, const CUnitsTable& units)
{
    m_pairs.clear();
    BeginReport(provider, units);
    return true;
}

void CReportWriterToStrArray::End()
{
    EndReport();
}

void CReportWriterToStrArray::OnBeginTable()
{
    m_pairs.push_back({GetTitle() + u':', LoadString(IDS_REPORT_TABLE_DEFINED)});
}

void CReportWriterToStrArray::OnBeginProperty()
{
    QString label = GetTitle();
    // A property "Width" measured in m gets the label "Width (m):", one without a unit just
    // "Width:".
    if (const CUnitsUnit* unit = GetUnit())
        label += QStringLiteral(" (%1)").arg(unit->m_name);
    m_pairs.push_back({label + u':', QString()});
}

void CReportWriterToStrArray::OnBool(bool inTable, bool value)
{
    SetValue(inTable, ReportBoolText(value));
}

void CReportWriterToStrArray::OnInt(bool inTable, int32_t value)
{
    SetValue(inTable, ReportIntText(value));
}

void CReportWriterToStrArray::OnDouble(bool inTable, double value)
{
    SetValue(inTable, ReportDoubleText(value));
}

void CReportWriterToStrArray::OnVector(bool inTable, double x, double y, double z, bool lowerCase)
{
    QString format = LoadString(lowerCase ? IDS_REPORT_VECTOR_LOWER : IDS_REPORT_VECTOR_UPPER);
    // The catalogue's "x:%g; y:%g; z:%g" with the three components in order.
    QString text;
    const double values[3] = {x, y, z};
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A fourth "%g", or a percent sign before another letter, is copied as it stands.
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'g' && next < 3) {
            text += ReportDoubleText(values[next++]);
            ++i;
        } else {
            text += format[i];
        }
    }
    SetValue(inTable, text);
}

void CReportWriterToStrArray::SetValue(bool inTable, const QString& value)
{
    // Cell values must not overwrite the table's fixed text, and a value that comes before the
    // first pair has nowhere to go.
    if (!inTable && !m_pairs.empty())
        m_pairs.back().value = value;
}
