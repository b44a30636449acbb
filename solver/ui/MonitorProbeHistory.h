// What the probe view reads of the monitor history, without drawing: the probes of a variable,
// the x kind of the last run and the runs of that kind, a probe's look, and the full ranges of
// the plot. Called while the data's mutex is held.
#pragma once

#include "foundation/Arrays.h"
#include "solver/ui/MonitorProbeRows.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class CIterationLogBase;
class CMonitorData;
class CNodeObj;
class CProps_MPO;
class CUnitsTable;

enum EProbeXKind : int { kProbeXNone = -1, kProbeXIterations = 0, kProbeXModelTime = 1 };

// The monitor-probe properties of a probe, or null.
const CProps_MPO* GetProbeProps(const CNodeObj* probe);
// Its curve's colour and pen style (0-4: solid, dash, dot, dash-dot, dash-dot-dot).
TProbeLine GetProbeLine(const CNodeObj* probe);

// The probes of the data's lists whose variable mask holds the bit: none null, none twice, in
// the data's order (the Min and Max pseudo-probes under the same rule).
void CollectVariableProbes(const CMonitorData& data, int32_t variableBit, TGrowArray<CNodeObj*>& list);

// From the last run: iterations when it is steady, model time when it is transient.
int GetProbeXKind(const CMonitorData& data);
// Only the runs of the x kind are drawn and copied.
bool IsRunOfXKind(const CIterationLogBase* run, int xKind);

struct TProbeFullRanges
{
    bool hasRecords = false; // the last run has records; otherwise nothing else is set
    double xMax = 0.0;       // the minimum is 0
    double yMin = 0.0;       // in the variable's display unit
    double yMax = 1.0;
    double minXStep = 1.0;   // one iteration, or the last run's smallest time step (s)
};

// Each run's smallest and largest value of a variable (SI), kept between paints and extended as
// records arrive, so a paint does not walk every record of a long history again.
class CProbeExtremesCache
{
public:
    void Get(int32_t runIndex, const CIterationLogBase& run, int32_t variable, double& smallest, double& largest);

private:
    struct TRunExtremes
    {
        uint64_t serial = 0; // the log's
        int32_t variable = -1;
        int32_t count = 0; // the records read
        double smallest = 0.0;
        double largest = 0.0;
    };
    std::vector<TRunExtremes> m_runs;
};

// The full x range from the last run's limits (iterations) or from the end time and the last
// model time (s); the full y range over every value of the variable in the runs of the kind,
// with 5 % of its extent added at each end. The extremes come from the cache when there is one.
TProbeFullRanges ComputeProbeFullRanges(const CMonitorData& data, int xKind, int32_t variable,
                                        const CUnitsTable* units, int unitQuantity,
                                        CProbeExtremesCache* cache = nullptr);
// The y range of values from lo to hi in display units, before the 5 % are added: equal values
// v give v -/+ 10 % of |v|, 0 gives [0, 1], no (or no finite) value gives [0, 1].
void GetProbeValueSpan(double lo, double hi, double& yMin, double& yMax);

// Where a restart begins: every run after the first of the kind with records whose first x lies
// in [xMin, xMax], labelled with its iteration ("%i") or its model time in seconds ("%6.3g").
struct TProbeRestartMarker
{
    double x;
    QString label;
};
std::vector<TProbeRestartMarker> CollectProbeRestartMarkers(const CMonitorData& data, int xKind, double xMin,
                                                            double xMax);
// A record's x: its iteration, or its model time in seconds.
double GetProbeRecordX(const CIterationLogBase& run, int32_t index, int xKind);
