/*
 * Derives what a probe plot needs from the monitor data: which probes belong to a variable, their
 * line styles, the full axis ranges and the restart markers. The kind of the last run chooses the
 * x axis, and IsRunOfXKind then filters the history so that iterations and model times are never
 * mixed. ComputeProbeFullRanges takes x from the last run but y from all matching runs, optionally
 * through CProbeExtremesCache, which saves rereading old records. Values stay in SI until the y
 * range is converted for display.
 */
#include "solver/ui/MonitorProbeHistory.h"

#include "dialogs/ProbePenStyles.h"
#include "foundation/ColorRef.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_FSR.h"
#include "model/shapes/CompObj.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

constexpr double kEqualValuesMargin = 0.1; // of |v|, when every value is v
constexpr double kRangeMargin = 0.05;      // of the extent, at each end
constexpr double kMinIterationExtent = 2.0;

int32_t FirstIteration(const CIterationLogBase& run)
{
    return run.GetCount() > 0 ? run.GetRecord(0)->iteration : 0;
}

int32_t LastIteration(const CIterationLogBase& run)
{
    int32_t iteration = 0;
    run.GetLastIteration(iteration);
    return iteration;
}

// G, or E + G after a run before it, and never less than F + G.
double IterationsMaximum(const CMonitorData& data)
{
    const int32_t count = data.GetRunCount();
    const auto* last = dynamic_cast<const CIterationLogSteady*>(data.GetRun(count - 1));
    // Without a steady last run there is no iteration limit to use, so the smallest extent stands
    // in.
    if (!last)
        return kMinIterationExtent;
    const CIterationLogBase* before = nullptr;
    // The search goes backwards, so the nearest earlier steady run counts.
    for (int32_t i = count - 2; i >= 0 && !before; --i)
        if (IsRunOfXKind(data.GetRun(i), kProbeXIterations))
            before = data.GetRun(i);
    const double limit = last->m_nMaxIterations;
    double maximum = before ? LastIteration(*before) + limit : limit;
    // With a limit of 100, an earlier run that ended at 250 and a last run that starts at 251,
    // this raises 350 to 351.
    maximum = std::max(maximum, FirstIteration(*last) + limit);
    if (!std::isfinite(maximum) || maximum < kMinIterationExtent)
        maximum = kMinIterationExtent;
    return maximum;
}

} // namespace

const CProps_MPO* GetProbeProps(const CNodeObj* probe)
{
    const auto* component = dynamic_cast<const CCompObj*>(probe);
    // Null for anything that is not a component with probe properties, a null probe included;
    // callers use this as their filter.
    return component ? dynamic_cast<const CProps_MPO*>(component->GetProps()) : nullptr;
}

TProbeLine GetProbeLine(const CNodeObj* probe)
{
    TProbeLine line;
    line.colour = Qt::black;
    if (const CProps_MPO* props = GetProbeProps(probe))
    {
        line.colour = QColorFromColorRef(props->GetLineColour());
        line.style = ProbePenStyle(props->GetLineStyle());
    }
    return line;
}

void CollectVariableProbes(const CMonitorData& data, int32_t variableBit, TGrowArray<CNodeObj*>& list)
{
    list.RemoveAll();
    for (CNodeObj* probe : data.GetProbes())
    {
        const CProps_MPO* props = GetProbeProps(probe);
        // Skips probes that do not monitor the variable and those already listed; the rest keep
        // the order of the data.
        if (!props || (props->GetMonitoredMask() & variableBit) == 0 || list.Find(probe) >= 0)
            continue;
        list.Add(probe);
    }
}

int GetProbeXKind(const CMonitorData& data)
{
    switch (data.GetLastRunKind())
    {
    case CMonitorData::kSteadyRun:
        return kProbeXIterations;
    case CMonitorData::kTransientRun:
        return kProbeXModelTime;
    default:
        return kProbeXNone;
    }
}

bool IsRunOfXKind(const CIterationLogBase* run, int xKind)
{
    if (!run || xKind == kProbeXNone)
        return false;
    // Any run that is not transient counts as an iteration run.
    const bool transient = dynamic_cast<const CIterationLogTransient*>(run) != nullptr;
    return transient == (xKind == kProbeXModelTime);
}

void GetProbeValueSpan(double lo, double hi, double& yMin, double& yMax)
{
    // Written as a negated comparison so that NaN also lands here, together with a reversed pair
    // and all-zero values; each gives 0 to 1.
    if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi) || (lo == hi && lo == 0.0))
    {
        yMin = 0.0;
        yMax = 1.0;
    }
    else if (lo == hi)
    {
        // About v both ways: 0.9 v and 1.1 v would be the wrong way round for a negative v.
        const double margin = kEqualValuesMargin * std::fabs(lo);
        // For v = -20 the margin is 2 and the span -22 to -18.
        yMin = lo - margin;
        yMax = lo + margin;
    }
    else
    {
        yMin = lo;
        yMax = hi;
    }
}

// Keeps the extremes per run index and reads only the records added since the last call: with 100
// cached and 120 present, reading starts at index 100. With only 90 present it starts over. A
// cache belongs to one history, as entries are found by the run's place and checked by its serial.
void CProbeExtremesCache::Get(int32_t runIndex, const CIterationLogBase& run, int32_t variable, double& smallest,
                              double& largest)
{
    if (int32_t(m_runs.size()) <= runIndex)
        m_runs.resize(runIndex + 1);
    TRunExtremes& cached = m_runs[runIndex];
    const int32_t count = run.GetCount();
    // Another run at this place, another variable or records taken away: read them all again.
    if (cached.serial != run.GetSerial() || cached.variable != variable || cached.count > count) {
        cached = TRunExtremes{};
        cached.serial = run.GetSerial();
        cached.variable = variable;
        // Reversed limits let the first real value replace both, and they fail the caller's runMin
        // <= runMax test while there is none.
        cached.smallest = DBL_MAX;
        cached.largest = -DBL_MAX;
    }
    if (cached.count < count) {
        double lo = 0.0;
        double hi = 0.0;
        run.GetProbeExtremes(variable, lo, hi, cached.count);
        cached.smallest = std::min(cached.smallest, lo);
        cached.largest = std::max(cached.largest, hi);
        cached.count = count;
    }
    smallest = cached.smallest;
    largest = cached.largest;
}

TProbeFullRanges ComputeProbeFullRanges(const CMonitorData& data, int xKind, int32_t variable,
                                        const CUnitsTable* units, int unitQuantity, CProbeExtremesCache* cache)
{
    TProbeFullRanges ranges;
    const CIterationLogBase* last = data.GetRun(data.GetRunCount() - 1);
    // The last run decides whether there is a range at all; earlier runs with records do not make
    // up for an empty one.
    if (!IsRunOfXKind(last, xKind) || last->GetCount() == 0)
        return ranges;
    ranges.hasRecords = true;

    if (xKind == kProbeXIterations)
    {
        ranges.xMax = IterationsMaximum(data);
        ranges.minXStep = 1.0;
    }
    else
    {
        // The unchecked cast relies on the IsRunOfXKind test above, which has found the last run
        // to be transient.
        const auto* transient = static_cast<const CIterationLogTransient*>(last);
        const double lastTime = transient->GetTransientRecord(transient->GetCount() - 1)->modelTime;
        // A late model time must stay inside; the end time is 0 once the document is steady.
        double maximum = std::max(data.GetTransientEndTime(), lastTime);
        // The negated test catches NaN as well as zero and negative times, so the axis keeps a
        // positive length.
        if (!(maximum > 0.0) || !std::isfinite(maximum))
            maximum = 1.0;
        ranges.xMax = maximum;
        ranges.minXStep = transient->GetMinTimeStep();
    }

    auto shown = [&](double si) { return units ? units->FromSI(unitQuantity, si) : si; };
    double lo = 0.0;
    double hi = 0.0;
    bool any = false;
    for (int32_t i = 0; i < data.GetRunCount(); ++i)
    {
        const CIterationLogBase* run = data.GetRun(i);
        if (!IsRunOfXKind(run, xKind))
            continue;
        double runMin = 0.0;
        double runMax = 0.0;
        if (cache)
            cache->Get(i, *run, variable, runMin, runMax);
        else
            run->GetProbeExtremes(variable, runMin, runMax);
        if (!(runMin <= runMax))
            continue; // no value in this run
        const double a = shown(runMin);
        const double b = shown(runMax);
        // Both converted ends enter the minimum and the maximum, so a conversion that reverses
        // their order still gives a proper span.
        lo = any ? std::min({lo, a, b}) : std::min(a, b);
        hi = any ? std::max({hi, a, b}) : std::max(a, b);
        any = true;
    }
    // NaN makes GetProbeValueSpan fall back to 0 to 1, which the margin then widens to -0.05 to
    // 1.05.
    if (!any)
        lo = hi = std::nan("");
    GetProbeValueSpan(lo, hi, ranges.yMin, ranges.yMax);
    const double margin = kRangeMargin * (ranges.yMax - ranges.yMin);
    ranges.yMin -= margin;
    ranges.yMax += margin;
    return ranges;
}

double GetProbeRecordX(const CIterationLogBase& run, int32_t index, int xKind)
{
    // Falls through to the iteration number when the run is not transient or has no such record,
    // and to 0 when there is no record at all.
    if (xKind == kProbeXModelTime)
        if (const auto* transient = dynamic_cast<const CIterationLogTransient*>(&run))
            if (const TTransientRecord* record = transient->GetTransientRecord(index))
                return record->modelTime;
    const TIterationRecord* record = run.GetRecord(index);
    return record ? record->iteration : 0.0;
}

std::vector<TProbeRestartMarker> CollectProbeRestartMarkers(const CMonitorData& data, int xKind, double xMin,
                                                            double xMax)
{
    std::vector<TProbeRestartMarker> markers;
    bool first = true;
    for (int32_t i = 0; i < data.GetRunCount(); ++i)
    {
        const CIterationLogBase* run = data.GetRun(i);
        if (!IsRunOfXKind(run, xKind) || run->GetCount() == 0)
            continue;
        // The first run with records is a start, not a restart. It is used up before the range
        // test, so it counts even when out of view: runs starting at 1, 101 and 201 seen over 50
        // to 150 give one marker, at 101.
        if (std::exchange(first, false))
            continue;
        const double x = GetProbeRecordX(*run, 0, xKind);
        if (x < xMin || x > xMax)
            continue;
        // Record 0 exists here because empty runs were skipped above.
        markers.push_back({x, xKind == kProbeXIterations ? QString::asprintf("%i", run->GetRecord(0)->iteration)
                                                         : QString::asprintf("%6.3g", x)});
    }
    return markers;
}
