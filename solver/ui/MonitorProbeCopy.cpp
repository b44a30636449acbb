/*
 * Builds the tab-separated clipboard text of the probe histories, run by run. The shown probes are
 * picked once up front, so heading and rows share the same columns in the same order. Each run of
 * the wanted kind then adds its title, a column heading and one row per record, with values
 * converted from SI when a units table is given.
 */
#include "solver/ui/MonitorProbeCopy.h"

#include "foundation/CLocaleNumbers.h"
#include "foundation/UnitsTable.h"
#include "model/tree/NodeObj.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"
#include "solver/ui/MonitorProbeHistory.h"

#include <vector>

namespace {

constexpr int kXDigits = 8;
constexpr int kCopiedValueDigits = 6; // a stream's default notation

double RecordX(const CIterationLogBase& run, int32_t index, int xKind, const CUnitsTable* units)
{
    const double x = GetProbeRecordX(run, index, xKind);
    // Only model time has a unit; iteration numbers pass through unchanged.
    return xKind == kProbeXModelTime && units ? units->FromSI(CUnitsTable::qTime, x) : x;
}

} // namespace

QByteArray BuildProbeCopyText(const CMonitorData& data, const TGrowArray<CNodeObj*>& probes, int32_t variable,
                              int xKind, const CUnitsTable* units, int unitQuantity, const TProbeCopyTexts& texts)
{
    if (xKind == kProbeXNone || probes.IsEmpty() || data.GetRunCount() == 0)
        return {};
    std::vector<CNodeObj*> shown;
    for (CNodeObj* probe : probes)
        if (data.IsProbeShown(probe))
            shown.push_back(probe);
    const QString unit = units ? units->GetCurrentUnitName(unitQuantity) : QString();
    const QString timeUnit = units ? units->GetCurrentUnitName(CUnitsTable::qTime) : QString();
    const QByteArray undefined = texts.undefined.toUtf8();

    QByteArray text;
    for (int32_t r = 0; r < data.GetRunCount(); ++r)
    {
        const CIterationLogBase* run = data.GetRun(r);
        // A history holds runs of one kind; runs of another are not read as this one's.
        if (!IsRunOfXKind(run, xKind))
            continue;
        // The number is the run's place among all runs, so skipped ones leave gaps: steady,
        // transient, steady copied by iteration gives 1 and 3.
        text += (texts.restartNumber + QLatin1Char(' ') + QString::number(r + 1) + QLatin1Char('\t') +
                 texts.variableName + QStringLiteral(" (") + unit + QStringLiteral(")\r\n"))
                    .toUtf8();
        // A run with at most one record keeps its title line but gets no table and no blank line
        // after it.
        if (run->GetCount() <= 1)
            continue;
        QString head = xKind == kProbeXIterations ? texts.iteration
                                                  : texts.modelTime + QStringLiteral(" (") + timeUnit + QLatin1Char(')');
        // Each cell ends in a tab, the last one too, in the heading as in the rows.
        head += QLatin1Char('\t');
        for (const CNodeObj* probe : shown)
            head += probe->GetName() + QLatin1Char('\t');
        text += (head + QStringLiteral("\r\n")).toUtf8();
        for (int32_t i = 0; i < run->GetCount(); ++i)
        {
            text += fx::FormatDoubleG(RecordX(*run, i, xKind, units), kXDigits).c_str();
            text += '\t';
            for (const CNodeObj* probe : shown)
            {
                float value = 0.0f;
                // A missing value still fills its cell, or the later probes would slide into the
                // wrong column.
                if (data.GetProbeValue(probe, variable, value, i, r))
                {
                    const double display = units ? units->FromSI(unitQuantity, value) : value;
                    text += fx::FormatDoubleG(display, kCopiedValueDigits).c_str();
                }
                else
                    text += undefined;
                text += '\t';
            }
            text += "\r\n";
        }
        text += "\r\n";
    }
    // Still empty means that no run was of the wanted kind; the closing blank line must not hide
    // that from the caller.
    if (text.isEmpty())
        return {};
    text += "\r\n";
    return text;
}
