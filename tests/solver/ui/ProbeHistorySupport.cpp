/*
 * Builds monitor histories for tests in two ways. A fixture object writes the solver settings of
 * its own document, starts runs from them and feeds records through one shared routine, which also
 * advances the tick counter that the data reads. A separate function writes an archive by hand, a
 * steady run followed by a transient one, and reads it back as monitor data.
 */
#include "ProbeHistorySupport.h"

#include "common/ArchiveBytes.h"
#include "platform/Archive.h"

#include <bit>
#include <cstring>
#include <vector>

namespace fxtest {

CProbeHistory::CProbeHistory()
{
    p1 = doc.AddProbe(QStringLiteral("P1"));
    p2 = doc.AddProbe(QStringLiteral("P2"));
    data = std::make_unique<CMonitorData>();
    // The source captures this object, so the history must stay at its address while the data may
    // ask for ticks.
    data->SetTickSource([this] { return ticks; });
}

void CProbeHistory::StartSteady(bool restart, int32_t maxIterations)
{
    doc.solver.m_nRunKind = CSolverSettings::kRunSteady;
    doc.solver.m_bRestart = restart ? 1 : 0;
    doc.solver.m_nMaxIterations = maxIterations;
    data->StartRun(&doc);
}

void CProbeHistory::StartTransient(bool restart, double interval, double step)
{
    doc.solver.m_nRunKind = CSolverSettings::kRunTransient;
    doc.solver.m_bRestart = restart ? 1 : 0;
    doc.solver.m_dTimeInterval = interval;
    doc.solver.m_timeStep.SetConstant(step);
    data->StartRun(&doc);
}

void CProbeHistory::AddRecord(int32_t iteration, float first, std::initializer_list<TProbeValues> probes)
{
    std::vector<float> values;
    for (const TProbeValues& p : probes)
        values.insert(values.end(), {p.temperature, p.pressure, p.velocity});
    const float record[5] = {first, 0.5f, 0.5f, 0.5f, 0.5f};
    // The counter moves before the record goes in, so the first record is added at tick 1250 and
    // the second at 1500.
    ticks += 250;
    // Two probes give six floats in a row; with no probes the data gets a null pointer and a count
    // of 0.
    data->AddRecord(iteration, record, values.empty() ? nullptr : values.data(), static_cast<int32_t>(values.size()));
}

void CProbeHistory::Add(int32_t iteration, std::initializer_list<TProbeValues> probes)
{
    AddRecord(iteration, 0.5f, probes);
}

void CProbeHistory::AddTransient(int32_t step, double modelTime, std::initializer_list<TProbeValues> probes)
{
    // The model time takes the first of the five record values, narrowed to float.
    AddRecord(step, static_cast<float>(modelTime), probes);
}

namespace {

uint32_t FloatBits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

Bytes& ProbeTriple(Bytes& b, float temperature)
{
    // The leading 3 counts the floats that follow, so a record written this way has values for the
    // first listed probe alone.
    return b.i32(3).u32(FloatBits(temperature)).u32(0).u32(0);
}

} // namespace

std::unique_ptr<CMonitorData> LoadMixedKindHistory(CCompObj* p1, CCompObj* p2)
{
    // Objects 1-4 are the mapped probes; the data takes 5 and 6, the steady log 7 to 9 (its base
    // class 9) and the transient log 10 and 11.
    Bytes b = Bytes().newClass(5, "CMonitorData");
    b.u8(0).f64(0.0).i32(2);
    b.newClass(3, "CIterationLogSteady").newClass(3, "CIterationLogBase").u8(1).u8(1).i32(500).f64(0.001).i32(2);
    for (int i = 0; i < 2; ++i)
    {
        ProbeTriple(b.i32(i + 1).f64(0.5), 300.0f + static_cast<float>(i));
        b.f64(0.5).f64(0.5).f64(0.5).f64(0.5).f64(0.5);
    }
    b.f64(0.004);
    // The high bit marks a reference to a class already in the archive: 9 is the base class
    // introduced with the steady log.
    b.newClass(3, "CIterationLogTransient").u16(0x8000 | 9).u8(1).u8(1).f64(20.0).i32(2);
    // The model time closes each record: 0.5 for the first, 1.0 for the second.
    for (int i = 0; i < 2; ++i)
        ProbeTriple(b.i32(i + 1).f64(1.0), 350.0f + static_cast<float>(i)).f64(0.5 * (i + 1));
    // The four probes are listed once per run, as references to objects 1 to 4.
    b.i32(8).u16(1).u16(2).u16(3).u16(4).u16(1).u16(2).u16(3).u16(4);
    b.i32(8);
    for (int i = 0; i < 8; ++i)
        b.u8(1);
    b.i32(8);
    for (const char* path : {"/P1", "/P2", "Min", "Max", "/P1", "/P2", "Min", "Max"})
        b.u8(static_cast<unsigned>(std::strlen(path))).raw(path);
    b.u16(3).u16(4).i32(2).i32(4).i32(4);

    fx::RefPtr<CCompObj> minProbe = MakeProbe(QStringLiteral("Min"));
    fx::RefPtr<CCompObj> maxProbe = MakeProbe(QStringLiteral("Max"));
    std::unique_ptr<CMonitorData> loaded;
    LoadBytes(b, [&](CArchive& ar) {
        // The mapping order hands out the numbers 1 to 4 that the bytes refer to, so it must
        // precede the read.
        for (const CObject* object : {static_cast<const CObject*>(p1), static_cast<const CObject*>(p2),
                                      static_cast<const CObject*>(minProbe.Get()),
                                      static_cast<const CObject*>(maxProbe.Get())})
            ar.MapObject(object);
        loaded.reset(ReadObjectOf<CMonitorData>(ar));
    });
    return loaded;
}

} // namespace fxtest
