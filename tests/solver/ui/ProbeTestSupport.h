// What the probe view's tests add to the monitor's test support: monitor probes in the
// document's room, the probe values of a record, and a history of both run kinds as an older
// file may hold it.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class CCompObj;
class CFernixDoc;
class CMonitorData;
class CProps_MPO;

namespace fxtest {

// A new monitor probe in the document's room (so the next run lists it), with its curve's look.
CCompObj* AddMonitorProbe(CFernixDoc& doc, const QString& name, int32_t mask = 7, uint32_t colour = 0,
                          int32_t style = 0);
CProps_MPO& ProbeProps(CCompObj* probe);

// A probe's three values (temperature, pressure, velocity) in one record.
struct TProbeValues
{
    float temperature;
    float pressure;
    float velocity;
};
// A record's probe values, one triple per probe of the run's list in order; fewer triples leave
// the later probes without values.
std::vector<float> ProbeValues(std::initializer_list<TProbeValues> probes);

// A steady run of two records (iterations 1, 2) then a transient run of two (model times 0.5
// and 1 s), p1 first in both lists (at 300 and 301 K in the steady run, 350 and 351 K in the
// transient one), p2 second without values.
std::unique_ptr<CMonitorData> LoadMixedKindHistory(CCompObj* p1, CCompObj* p2);

} // namespace fxtest
