// Monitor histories for the probe view's tests, built through the data's own AddRecord with a
// tick source of the test's: a document with probes P1 and P2 (and the data's Min and Max), runs
// of either kind, and records whose probe values the test gives per probe.
#pragma once

#include "solver/MonitorData.h"
#include "solver/SolverTestSupport.h"

#include <QtCore/QByteArray>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace fxtest {

// A probe's three values (temperature, pressure, velocity) in one record.
struct TProbeValues
{
    float temperature;
    float pressure;
    float velocity;
};

class CProbeHistory
{
public:
    CProbeHistory();

    // A new run: steady or transient, continuing the history when restart is set.
    void StartSteady(bool restart = false, int32_t maxIterations = 500);
    void StartTransient(bool restart = false, double interval = 10.0, double step = 0.5);
    // A steady record (the residuals all 0.5) or a transient one at a model time, with one
    // triple per probe of the run's list in order; fewer triples leave the later probes without
    // values.
    void Add(int32_t iteration, std::initializer_list<TProbeValues> probes);
    void AddTransient(int32_t step, double modelTime, std::initializer_list<TProbeValues> probes);

    CRunDocument doc;
    CCompObj* p1 = nullptr;
    CCompObj* p2 = nullptr;
    uint32_t ticks = 1000;
    std::unique_ptr<CMonitorData> data;

private:
    void AddRecord(int32_t iteration, float first, std::initializer_list<TProbeValues> probes);
};

// A history that older files may hold: a steady run of two records (iterations 1, 2) then a
// transient run of two (model times 0.5 and 1 s), P1 the first probe of both lists (P1 at 300
// and 301 K in the steady run, 350 and 351 K in the transient one). p1 and p2 must be those of
// the caller's model, mapped first.
std::unique_ptr<CMonitorData> LoadMixedKindHistory(CCompObj* p1, CCompObj* p2);

} // namespace fxtest
