// Iteration logs: which records a run keeps, the progress estimate of a steady run, the residual
// and probe summaries, and the archive forms of every schema against exact bytes.
#include "solver/IterationLog.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "platform/Archive.h"
#include "solver/SolverTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <memory>

namespace {

// Five values of a steady record: temperature, pressure, X, Y, Z velocity residuals.
struct TResiduals
{
    float values[5];
};

TResiduals AllAt(float r)
{
    return {{r, r, r, r, r}};
}

// A steady log of the limits, fed with (iteration, largest residual) pairs.
std::unique_ptr<CIterationLogSteady> SteadyLog(int32_t maxIterations, double precision)
{
    auto log = std::make_unique<CIterationLogSteady>();
    log->m_nMaxIterations = maxIterations;
    log->m_dConvergencePrecision = precision;
    return log;
}

bool Add(CIterationLogBase& log, int32_t iteration, const TResiduals& r, std::initializer_list<float> probes = {})
{
    return log.AddRecord(iteration, 0.5, r.values, probes.size() ? probes.begin() : nullptr,
                         static_cast<int32_t>(probes.size()));
}

template <class T>
std::unique_ptr<T> LoadLog(const QByteArray& bytes)
{
    std::unique_ptr<T> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ReadObjectOf<T>(ar)); });
    return read;
}

} // namespace

TEST(IterationLog, OnlyNewerIterationsAreKept)
{
    for (const auto& log : {std::unique_ptr<CIterationLogBase>(SteadyLog(500, 0.001)),
                            std::unique_ptr<CIterationLogBase>(std::make_unique<CIterationLogTransient>())}) {
        EXPECT_TRUE(Add(*log, 5, AllAt(0.5f)));
        EXPECT_FALSE(Add(*log, 5, AllAt(0.4f)));  // the same iteration again
        EXPECT_FALSE(Add(*log, 3, AllAt(0.4f)));  // an earlier one: the file read again
        EXPECT_TRUE(Add(*log, 6, AllAt(0.4f)));
        EXPECT_EQ(log->GetCount(), 2);
        int32_t last = 0;
        ASSERT_TRUE(log->GetLastIteration(last));
        EXPECT_EQ(last, 6);
    }
    // The first record of an empty log is always new, whatever its number.
    auto fresh = SteadyLog(500, 0.001);
    EXPECT_TRUE(Add(*fresh, 0, AllAt(0.5f)));
    CIterationLogBase base;
    EXPECT_TRUE(Add(base, 1, AllAt(0.5f)));
    EXPECT_EQ(base.GetCount(), 0);
}

TEST(IterationLog, RecordsKeepTheirValuesAndACopyOfTheProbes)
{
    auto steady = SteadyLog(500, 0.001);
    float probes[] = {300.0f, 1.0f, 0.5f};
    const float values[5] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    ASSERT_TRUE(steady->AddRecord(7, 1.25, values, probes, 3));
    probes[0] = -1.0f; // the log holds its own copy
    const TSteadyRecord* r = steady->GetSteadyRecord(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->iteration, 7);
    EXPECT_EQ(r->seconds, 1.25);
    EXPECT_EQ(r->temperature, 0.1f);
    EXPECT_EQ(r->pressure, 0.2f);
    EXPECT_EQ(r->velocityX, 0.3f);
    EXPECT_EQ(r->velocityY, 0.4f);
    EXPECT_EQ(r->velocityZ, 0.5f);
    ASSERT_EQ(r->valueCount, 3);
    EXPECT_EQ(r->probeValues[0], 300.0f);
    EXPECT_EQ(steady->GetRecord(1), nullptr);
    EXPECT_EQ(steady->GetRecord(-1), nullptr);

    // A transient record keeps the model time only; no probe values means none at all.
    CIterationLogTransient transient;
    ASSERT_TRUE(transient.AddRecord(1, 0.5, values, nullptr, 0));
    EXPECT_EQ(transient.GetTransientRecord(0)->modelTime, 0.1f);
    EXPECT_EQ(transient.GetTransientRecord(0)->probeValues, nullptr);
    EXPECT_EQ(transient.GetTransientRecord(0)->valueCount, 0);

    steady->FreeRecords();
    EXPECT_EQ(steady->GetCount(), 1);
    EXPECT_EQ(steady->GetSteadyRecord(0)->probeValues, nullptr);
    EXPECT_EQ(steady->GetSteadyRecord(0)->valueCount, 0);
}

TEST(IterationLog, SteadyProgressEstimate)
{
    // N = 500, c = 0.001.
    auto log = SteadyLog(500, 0.001);
    // Far from convergence the run is i / N done: 10 / 500.
    ASSERT_TRUE(Add(*log, 10, AllAt(0.5f)));
    EXPECT_DOUBLE_EQ(log->GetProgress(), 0.02);
    // The residuals first come down to 10 c at iteration 60.
    ASSERT_TRUE(Add(*log, 60, AllAt(0.01f)));
    EXPECT_DOUBLE_EQ(log->GetProgress(), 60.0 / 500.0);
    // At 100 the largest is 0.0012: d = 1 - log10(0.0012 / 0.001) = 0.9208, E = int(40 / d + 60) = 103.
    ASSERT_TRUE(Add(*log, 100, TResiduals{{0.0012f, 0.0001f, 0.0f, 0.0f, 0.0f}}));
    EXPECT_DOUBLE_EQ(log->GetProgress(), 100.0 / 103.0);
    // Every residual at or below c: done.
    ASSERT_TRUE(Add(*log, 101, AllAt(0.001f)));
    EXPECT_EQ(log->GetProgress(), 1.0);

    // The iteration limit reached: done too.
    auto limited = SteadyLog(50, 0.001);
    ASSERT_TRUE(Add(*limited, 50, AllAt(0.5f)));
    EXPECT_EQ(limited->GetProgress(), 1.0);
}

TEST(IterationLog, SteadyProgressNeverDecreasesNorGoesWrongJustAboveTenTimesThePrecision)
{
    auto log = SteadyLog(500, 0.001);
    ASSERT_TRUE(Add(*log, 60, AllAt(0.009f)));
    ASSERT_TRUE(Add(*log, 100, AllAt(0.002f)));
    const double reached = log->GetProgress();
    ASSERT_GT(reached, 0.0);
    ASSERT_LT(reached, 1.0);

    struct Case
    {
        const char* what;
        int32_t iteration;
        float largest;
    };
    const Case cases[] = {
        // d = 1 - log10(10.5) < 0: E = int(50 / d + 60) comes out negative.
        {"largest residual 10.5 c", 110, 0.0105f},
        // d = 1 - log10(10.999) is about -0.04: E would come out below the iteration.
        {"largest residual 10.999 c", 120, 0.010999f},
        // d = 1 - log10(10) = 0: the estimate would divide by zero.
        {"largest residual exactly 10 c", 130, 0.01f},
        // A worse residual far from convergence gives i / N, below what was reached.
        {"back above 11 c", 140, 0.5f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Add(*log, c.iteration, AllAt(c.largest))) << c.what;
        EXPECT_EQ(log->GetProgress(), reached) << c.what;
    }
}

TEST(IterationLog, ResidualSummaries)
{
    auto log = SteadyLog(500, 0.001);
    EXPECT_EQ(log->GetMaxResidual(), 1.0);
    EXPECT_EQ(log->GetMinResidual(), 0.1);
    EXPECT_EQ(log->FindFirstIterationBelow(0.01), 0);
    ASSERT_TRUE(Add(*log, 1, TResiduals{{0.0f, -1.0f, 0.0f, 0.0f, 0.0f}})); // r 0, no positive residual
    EXPECT_EQ(log->GetMaxResidual(), 1.0);
    EXPECT_EQ(log->GetMinResidual(), 0.1);
    ASSERT_TRUE(Add(*log, 2, TResiduals{{0.5f, 0.25f, 0.0f, 0.125f, 0.0f}}));
    ASSERT_TRUE(Add(*log, 3, TResiduals{{0.008f, 0.004f, 0.002f, 0.0f, 0.0f}}));
    ASSERT_TRUE(Add(*log, 4, TResiduals{{0.006f, 0.001f, 0.0f, 0.0f, 0.0f}}));
    EXPECT_DOUBLE_EQ(log->GetMaxResidual(), 0.5f);
    EXPECT_DOUBLE_EQ(log->GetMinResidual(), 0.001f);
    EXPECT_EQ(log->FindFirstIterationBelow(0.01), 3);
    EXPECT_EQ(log->FindFirstIterationBelow(0.0061), 4);
    EXPECT_EQ(log->FindFirstIterationBelow(0.001), 0);
}

TEST(IterationLog, ProbeExtremesAndTimeSteps)
{
    CIterationLogTransient log;
    log.m_dTimeInterval = 10.0;
    EXPECT_EQ(log.GetProbeMax(0), -DBL_MAX);
    EXPECT_EQ(log.GetProbeMin(0), DBL_MAX);
    EXPECT_EQ(log.GetMinTimeStep(), 10.0);
    // Two probes: temperature, pressure, velocity each.
    ASSERT_TRUE(Add(log, 1, AllAt(0.5f), {300, 1, 2, 310, -4, 0.5}));
    ASSERT_TRUE(Add(log, 2, AllAt(1.25f)));
    ASSERT_TRUE(Add(log, 3, AllAt(3.0f), {290, 5, 1, 305, 0, 3}));
    EXPECT_EQ(log.GetProbeMax(0), 310.0);
    EXPECT_EQ(log.GetProbeMin(0), 290.0);
    EXPECT_EQ(log.GetProbeMax(1), 5.0);
    EXPECT_EQ(log.GetProbeMin(1), -4.0);
    EXPECT_EQ(log.GetProbeMax(2), 3.0);
    EXPECT_EQ(log.GetProbeMin(2), 0.5);
    // From the second record on: the third's values alone.
    double smallest = 0.0;
    double largest = 0.0;
    log.GetProbeExtremes(0, smallest, largest, 1);
    EXPECT_EQ(smallest, 290.0);
    EXPECT_EQ(largest, 305.0);
    log.GetProbeExtremes(0, smallest, largest, 3);
    EXPECT_EQ(smallest, DBL_MAX);
    EXPECT_EQ(largest, -DBL_MAX);
    // Values that are not finite are no values to range over.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(Add(log, 4, AllAt(3.75f), {inf, nan, 1, -inf, nan, 2}));
    ASSERT_TRUE(Add(log, 5, AllAt(4.5f), {nan, inf, 1, 295, nan, 2}));
    EXPECT_EQ(log.GetProbeMax(0), 310.0);
    EXPECT_EQ(log.GetProbeMin(0), 290.0);
    EXPECT_EQ(log.GetProbeMax(1), 5.0);
    log.GetProbeExtremes(1, smallest, largest, 3);
    EXPECT_EQ(smallest, DBL_MAX);
    EXPECT_EQ(largest, -DBL_MAX);
    // A variable outside the records' values.
    EXPECT_EQ(log.GetProbeMax(3), 0.0);
    EXPECT_EQ(log.GetProbeMin(-1), 0.0);
    // Model times 0.5, 1.25, 3, 3.75, 4.5: the smallest step is 0.75.
    EXPECT_DOUBLE_EQ(log.GetMinTimeStep(), 0.75);
}

TEST(IterationLog, InitTakesTheDocumentsSwitchesAndLimits)
{
    CRunDocument doc;
    doc.global.m_bHeatTransfer = 1;
    doc.global.m_bFlow = 0;
    doc.solver.m_nMaxIterations = 321;
    doc.solver.m_dConvergencePrecision = 0.004;
    doc.solver.m_dTimeInterval = 7.5;
    auto steady = SteadyLog(1, 1);
    Add(*steady, 1, AllAt(0.5f));
    const uint64_t serial = steady->GetSerial();
    steady->Init(&doc);
    // Emptied, it is another run to a reader that keeps something of its records.
    EXPECT_NE(steady->GetSerial(), serial);
    EXPECT_NE(steady->GetSerial(), CIterationLogTransient().GetSerial());
    EXPECT_EQ(steady->m_bHeatTransfer, 1);
    EXPECT_EQ(steady->m_bFlow, 0);
    EXPECT_EQ(steady->m_nMaxIterations, 321);
    EXPECT_EQ(steady->m_dConvergencePrecision, 0.004);
    EXPECT_EQ(steady->GetCount(), 0);
    EXPECT_EQ(steady->GetProgress(), 0.0);
    CIterationLogTransient transient;
    doc.global.m_bHeatTransfer = 0;
    doc.global.m_bFlow = 1;
    transient.Init(&doc);
    EXPECT_EQ(transient.m_bHeatTransfer, 0);
    EXPECT_EQ(transient.m_bFlow, 1);
    EXPECT_EQ(transient.m_dTimeInterval, 7.5);
}

namespace {

// A steady record as the archive holds it from schema 2 on: the head, then the residuals in the
// order temperature, pressure, X, Y, Z velocity.
Bytes& SteadyRecordBytes(Bytes& b, int32_t iteration, double seconds, bool withValues)
{
    b.i32(iteration).f64(seconds);
    if (withValues)
        b.i32(3).u32(0x43960000).u32(0x3F800000).u32(0x40000000); // 300, 1, 2
    return b.f64(0.5).f64(0.25).f64(0.125).f64(0.0625).f64(0.03125);
}

QByteArray SteadyLogBytes(unsigned schema)
{
    Bytes b;
    b.newClass(schema, "CIterationLogSteady");
    if (schema == 0) {
        b.i32(400).f64(0.002).i32(7).i32(2);
        for (int32_t it : {1, 2}) // seconds, iteration, pressure, X, Y, Z, temperature
            b.f64(0.5 * it).i32(it).f64(0.25).f64(0.125).f64(0.0625).f64(0.03125).f64(0.5);
        return b;
    }
    b.newClass(3, "CIterationLogBase").u8(1).u8(0).i32(400).f64(0.002).i32(2);
    SteadyRecordBytes(b, 1, 0.5, schema >= 2);
    SteadyRecordBytes(b, 2, 1.0, schema >= 2);
    if (schema >= 3)
        b.f64(0.75);
    return b;
}

QByteArray TransientLogBytes(unsigned schema)
{
    Bytes b;
    b.newClass(schema, "CIterationLogTransient");
    if (schema == 0) {
        b.f64(20.0).f64(99.0).i32(3);
        for (double t : {0.1, 0.2, 0.4}) // seconds, model time
            b.f64(1.5).f64(t);
        return b;
    }
    b.newClass(3, "CIterationLogBase").u8(0).u8(1).f64(20.0).i32(3);
    for (int32_t it = 1; it <= 3; ++it) {
        b.i32(it * 10).f64(1.5);
        if (schema >= 2)
            b.i32(it == 2 ? 0 : 3).raw(it == 2 ? QByteArray() : Bytes().u32(0x43960000).u32(0).u32(0).bytes());
        b.f64(0.1 * it);
    }
    return b;
}

} // namespace

TEST(IterationLogArchive, SteadyLogsOfEverySchema)
{
    for (unsigned schema = 0; schema <= 3; ++schema) {
        SCOPED_TRACE(testing::Message() << "schema " << schema);
        const auto log = LoadLog<CIterationLogSteady>(SteadyLogBytes(schema));
        ASSERT_TRUE(log);
        EXPECT_EQ(log->m_nMaxIterations, 400);
        EXPECT_EQ(log->m_dConvergencePrecision, 0.002);
        // Schema 0 kept the heat switch as a word and had no flow switch.
        EXPECT_EQ(log->m_bHeatTransfer, 1);
        EXPECT_EQ(log->m_bFlow, schema == 0 ? 1 : 0);
        ASSERT_EQ(log->GetCount(), 2);
        const TSteadyRecord* r = log->GetSteadyRecord(1);
        EXPECT_EQ(r->iteration, 2);
        EXPECT_EQ(r->seconds, 1.0);
        EXPECT_EQ(r->temperature, 0.5);
        EXPECT_EQ(r->pressure, 0.25);
        EXPECT_EQ(r->velocityX, 0.125);
        EXPECT_EQ(r->velocityY, 0.0625);
        EXPECT_EQ(r->velocityZ, 0.03125);
        EXPECT_EQ(r->valueCount, schema >= 2 ? 3 : 0);
        if (schema >= 2) {
            EXPECT_EQ(r->probeValues[0], 300.0f);
        }
        EXPECT_EQ(log->GetProgress(), schema >= 3 ? 0.75 : 0.0);
    }
    const auto current = LoadLog<CIterationLogSteady>(SteadyLogBytes(3));
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { ar.WriteObject(current.get()); })).toStdString(),
              Hex(SteadyLogBytes(3)).toStdString());
}

TEST(IterationLogArchive, TransientLogsOfEverySchema)
{
    for (unsigned schema = 0; schema <= 3; ++schema) {
        SCOPED_TRACE(testing::Message() << "schema " << schema);
        const auto log = LoadLog<CIterationLogTransient>(TransientLogBytes(schema));
        ASSERT_TRUE(log);
        EXPECT_EQ(log->m_dTimeInterval, 20.0);
        EXPECT_EQ(log->m_bHeatTransfer, schema == 0 ? 1 : 0);
        EXPECT_EQ(log->m_bFlow, 1);
        ASSERT_EQ(log->GetCount(), 3);
        for (int32_t i = 0; i < 3; ++i) {
            const TTransientRecord* r = log->GetTransientRecord(i);
            // Schema 0 stored no numbers: the records count from 1.
            EXPECT_EQ(r->iteration, schema == 0 ? i + 1 : (i + 1) * 10) << i;
            EXPECT_EQ(r->seconds, 1.5);
            EXPECT_DOUBLE_EQ(r->modelTime, schema == 0 ? (i == 2 ? 0.4 : 0.1 * (i + 1)) : 0.1 * (i + 1));
            EXPECT_EQ(r->valueCount, schema >= 2 && i != 1 ? 3 : 0) << i;
        }
    }
    const auto current = LoadLog<CIterationLogTransient>(TransientLogBytes(3));
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { ar.WriteObject(current.get()); })).toStdString(),
              Hex(TransientLogBytes(3)).toStdString());
}

TEST(IterationLogArchive, DamagedLogsFailWithTheirCause)
{
    const Bytes head = Bytes().newClass(3, "CIterationLogSteady").newClass(3, "CIterationLogBase").u8(1).u8(1)
                           .i32(400).f64(0.001);
    const TDamagedInput cases[] = {
        {"newer schema", SteadyLogBytes(3).replace(2, 2, Bytes().u16(4).bytes()), CArchiveException::badSchema},
        {"newer schema of the base part",
         Bytes().newClass(3, "CIterationLogSteady").newClass(4, "CIterationLogBase").u8(1).u8(1).i32(400).f64(0.001)
             .i32(0).f64(0.0),
         CArchiveException::badSchema},
        {"another base class", Bytes().newClass(3, "CIterationLogSteady").newClass(3, "CIterationLogTransient"),
         CArchiveException::badClass},
        {"negative record count", Bytes(head).i32(-1), CArchiveException::genericException},
        {"record count past the end", Bytes(head).i32(100000), CArchiveException::endOfFile},
        // A whole record's bytes follow, so only the value count is wrong.
        {"negative value count", Bytes(head).i32(1).i32(1).f64(0).i32(-2).raw(QByteArray(40, '\0')),
         CArchiveException::genericException},
        {"value count past the end", Bytes(head).i32(1).i32(1).f64(0).i32(1000000).raw(QByteArray(40, '\0')),
         CArchiveException::endOfFile},
        {"no progress", SteadyLogBytes(3).chopped(8), CArchiveException::endOfFile},
        {"transient cut in a model time", TransientLogBytes(2).chopped(3), CArchiveException::endOfFile},
    };
    const auto read = [](CArchive& ar) { std::unique_ptr<CObject> log(ar.ReadObject(nullptr)); };
    ExpectLoadCauses(cases, read);
    for (unsigned schema = 0; schema <= 3; ++schema) {
        ExpectEveryCutEndsEarly(SteadyLogBytes(schema), read);
        ExpectEveryCutEndsEarly(TransientLogBytes(schema), read);
    }
}
