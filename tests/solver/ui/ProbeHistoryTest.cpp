// What the probe view reads of a history, without a window: which probes a variable lists, the x
// kind, the full ranges of both x kinds and of the values, restart markers and the exact Copy
// texts.
#include "solver/ui/MonitorProbeCopy.h"
#include "solver/ui/MonitorProbeHistory.h"

#include "MonitorTestSupport.h"
#include "ProbeTestSupport.h"
#include "document/SolverSettings.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_FSR.h"
#include "model/shapes/CompObj.h"
#include "solver/IterationLog.h"
#include "solver/MonitorData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using fxtest::TProbeValues;

namespace {

CProps_MPO& Props(CCompObj* probe)
{
    return fxtest::ProbeProps(probe);
}

std::vector<CNodeObj*> Listed(const CMonitorData& data, int32_t bit)
{
    TGrowArray<CNodeObj*> list;
    CollectVariableProbes(data, bit, list);
    return {list.begin(), list.end()};
}

// The monitor's test history with the probes P1 and P2, fed in this file's terms: steady records
// with residuals 0.5, transient records at their model time.
class CProbeHistory
{
public:
    CProbeHistory()
        : p1(fxtest::AddMonitorProbe(history.doc, QStringLiteral("P1"))),
          p2(fxtest::AddMonitorProbe(history.doc, QStringLiteral("P2")))
    {
    }
    void StartSteady(bool restart = false, int32_t maxIterations = 500)
    {
        history.StartSteady(maxIterations, 0.001, restart);
    }
    void StartTransient(bool restart = false, double interval = 10.0, double step = 0.5)
    {
        history.StartTransient(interval, step, restart);
    }
    void Add(int32_t iteration, std::initializer_list<TProbeValues> probes)
    {
        history.Add(iteration, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, fxtest::ProbeValues(probes));
    }
    void AddTransient(int32_t step, double modelTime, std::initializer_list<TProbeValues> probes)
    {
        history.Add(step, {static_cast<float>(modelTime)}, fxtest::ProbeValues(probes));
    }
    CMonitorData& Data() const { return history.Data(); }
    CSolverSettings& Settings() const { return *history.doc.GetSolverSettings(); }

    fxtest::CMonitorHistory history;
    CCompObj* p1;
    CCompObj* p2;
};

class ProbeHistoryTest : public ::testing::Test
{
protected:
    ProbeHistoryTest() { units.LoadDefaults(); }

    TProbeFullRanges Ranges(int32_t variable = 0, int quantity = CUnitsTable::qTemperature)
    {
        return ComputeProbeFullRanges(h.Data(), GetProbeXKind(h.Data()), variable, &units, quantity);
    }
    std::string Copy(int32_t variable = 0, int quantity = CUnitsTable::qTemperature)
    {
        TGrowArray<CNodeObj*> list;
        CollectVariableProbes(h.Data(), 1 << variable, list);
        return BuildProbeCopyText(h.Data(), list, variable, GetProbeXKind(h.Data()), &units, quantity, texts)
            .toStdString();
    }

    fxtest::CMonitorTestApp app;
    CProbeHistory h;
    CUnitsTable units;
    TProbeCopyTexts texts{"Restart number", "Temperature", "iteration", "model time", "(undefined)"};
};

} // namespace

TEST_F(ProbeHistoryTest, AVariableListsTheProbesThatReportIt)
{
    Props(h.p1).SetMonitoredMask(CProps_MPO::kMonitorTemperature | CProps_MPO::kMonitorVelocity);
    Props(h.p2).SetMonitoredMask(CProps_MPO::kMonitorPressure);
    EXPECT_TRUE(Listed(h.Data(), 1).empty()); // no run yet
    h.StartSteady();
    h.Add(1, {});
    h.StartSteady(true); // a restart lists the same probes again
    CNodeObj* lo = h.Data().GetMinProbe();
    CNodeObj* hi = h.Data().GetMaxProbe();
    ASSERT_EQ(h.Data().GetProbes().GetCount(), 8);
    EXPECT_EQ(Listed(h.Data(), 1), (std::vector<CNodeObj*>{h.p1, lo, hi}));
    EXPECT_EQ(Listed(h.Data(), 2), (std::vector<CNodeObj*>{h.p2, lo, hi}));
    EXPECT_EQ(Listed(h.Data(), 4), (std::vector<CNodeObj*>{h.p1, lo, hi}));

    // A probe that left the model is a null entry, skipped.
    fx::RefPtr<CNodeObj> gone = h.p1->RemoveFromParent();
    h.Data().OnDocUpdate(nullptr, 0x200, 0, nullptr);
    EXPECT_EQ(Listed(h.Data(), 1), (std::vector<CNodeObj*>{lo, hi}));
}

TEST_F(ProbeHistoryTest, TheXKindFollowsTheLastRun)
{
    EXPECT_EQ(GetProbeXKind(h.Data()), kProbeXNone);
    h.StartSteady();
    EXPECT_EQ(GetProbeXKind(h.Data()), kProbeXIterations);
    EXPECT_TRUE(IsRunOfXKind(h.Data().GetRun(0), kProbeXIterations));
    EXPECT_FALSE(IsRunOfXKind(h.Data().GetRun(0), kProbeXModelTime));
    h.StartTransient();
    EXPECT_EQ(GetProbeXKind(h.Data()), kProbeXModelTime);
    EXPECT_TRUE(IsRunOfXKind(h.Data().GetRun(0), kProbeXModelTime));
    EXPECT_FALSE(IsRunOfXKind(nullptr, kProbeXModelTime));
    EXPECT_FALSE(Ranges().hasRecords);
}

TEST_F(ProbeHistoryTest, TheIterationAxisSpansTheLimitsOfTheRuns)
{
    struct TCase
    {
        const char* name;
        std::vector<std::pair<int32_t, std::vector<int32_t>>> runs; // limit and iterations
        double xMax;
    };
    const TCase cases[] = {
        {"one run: its limit after its first iteration", {{500, {1, 2, 3}}}, 501},
        {"a continued run: from its first iteration", {{100, {50, 51}}}, 150},
        {"a restart: after the previous run's end", {{200, {1, 120}}, {100, {130, 131}}}, 230},
        {"a restart from its first iteration", {{200, {1, 120}}, {100, {121, 122}}}, 221},
        {"a third run after the second", {{10, {1, 5}}, {10, {6}}, {10, {7}}}, 17},
        // No limit at all: at least two iterations, so the axis has an extent.
        {"no limit", {{0, {1}}}, 2},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CProbeHistory history;
        bool first = true;
        for (const auto& [limit, iterations] : c.runs)
        {
            history.StartSteady(!first, limit);
            first = false;
            for (int32_t i : iterations)
                history.Add(i, {{300.0f, 0, 0}});
        }
        const TProbeFullRanges r =
            ComputeProbeFullRanges(history.Data(), kProbeXIterations, 0, &units, CUnitsTable::qTemperature);
        EXPECT_TRUE(r.hasRecords);
        EXPECT_EQ(r.xMax, c.xMax);
        EXPECT_EQ(r.minXStep, 1.0);
    }
    // The last run without records has no ranges.
    h.StartSteady();
    h.Add(1, {});
    h.StartSteady(true);
    EXPECT_FALSE(Ranges().hasRecords);
}

TEST_F(ProbeHistoryTest, TheTimeAxisReachesTheEndTimeOrTheLastModelTime)
{
    // The end time is the first model time less the first step plus the interval: 0.5 - 0.5 + 10.
    h.StartTransient(false, 10.0, 0.5);
    h.AddTransient(1, 0.5, {{300.0f, 0, 0}});
    h.AddTransient(2, 1.25, {{300.0f, 0, 0}});
    EXPECT_EQ(Ranges().xMax, 10.0);
    EXPECT_EQ(Ranges().minXStep, 0.75);
    // A model time past the end time stays inside the axis.
    h.AddTransient(3, 12.5, {{300.0f, 0, 0}});
    EXPECT_EQ(Ranges().xMax, 12.5);
    // Once the document is steady the end time is 0: the last model time still spans the axis.
    h.Settings().m_nRunKind = CSolverSettings::kRunSteady;
    EXPECT_EQ(h.Data().GetTransientEndTime(), 0.0);
    EXPECT_EQ(Ranges().xMax, 12.5);

    // Neither positive: one second.
    CProbeHistory early;
    early.StartTransient(false, 0.0, 0.0);
    early.AddTransient(1, 0.0, {{300.0f, 0, 0}});
    early.Settings().m_nRunKind = CSolverSettings::kRunSteady;
    const TProbeFullRanges r =
        ComputeProbeFullRanges(early.Data(), kProbeXModelTime, 0, &units, CUnitsTable::qTemperature);
    EXPECT_EQ(r.xMax, 1.0);
}

TEST_F(ProbeHistoryTest, TheValueRangeSpansEveryValueWithFivePercentEachSide)
{
    struct TCase
    {
        const char* name;
        std::vector<std::vector<TProbeValues>> records; // per record, P1 and P2
        int32_t variable;
        int quantity;
        int unit;
        double yMin;
        double yMax;
    };
    const TCase cases[] = {
        {"two probes", {{{300, 0, 0}, {310, 0, 0}}, {{305, 0, 0}, {320, 0, 0}}}, 0, CUnitsTable::qTemperature, 0, 299, 321},
        // The Min and Max pseudo-probes have no values here; values come from every probe.
        {"in degrees Celsius", {{{273.15f, 0, 0}, {283.15f, 0, 0}}}, 0, CUnitsTable::qTemperature, 1, -0.5, 10.5},
        {"pressure", {{{300, -20, 0}, {300, 80, 0}}}, 1, CUnitsTable::qPressure, 0, -25, 85},
        // Equal values: 10 % of |v| both ways, then the 5 %: [0.89 v, 1.11 v] for a positive v.
        {"equal positive", {{{300, 0, 0}, {300, 0, 0}}}, 0, CUnitsTable::qTemperature, 0, 267, 333},
        // A negative v must not give the inverted [0.9 v, 1.1 v].
        {"equal negative", {{{300, -20, 0}, {300, -20, 0}}}, 1, CUnitsTable::qPressure, 0, -22.2, -17.8},
        {"equal zero", {{{300, 0, 2}, {300, 0, 2}}, {{300, 0, 2}}}, 1, CUnitsTable::qPressure, 0, -0.05, 1.05},
        {"no value at all", {{}, {}}, 2, CUnitsTable::qVelocity, 0, -0.05, 1.05},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CProbeHistory history;
        CUnitsTable table;
        table.LoadDefaults();
        table.GetQuantity(c.quantity)->SetCurrentIndex(c.unit);
        history.StartSteady();
        int32_t iteration = 0;
        for (const auto& record : c.records)
        {
            std::vector<float> values;
            for (const TProbeValues& p : record)
                values.insert(values.end(), {p.temperature, p.pressure, p.velocity});
            const float residuals[5] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
            history.Data().AddRecord(++iteration, residuals, values.empty() ? nullptr : values.data(),
                                    static_cast<int32_t>(values.size()));
        }
        const TProbeFullRanges r = ComputeProbeFullRanges(history.Data(), kProbeXIterations, c.variable, &table, c.quantity);
        ASSERT_TRUE(r.hasRecords);
        EXPECT_NEAR(r.yMin, c.yMin, 1e-4);
        EXPECT_NEAR(r.yMax, c.yMax, 1e-4);
        EXPECT_LT(r.yMin, r.yMax);
    }
}

TEST_F(ProbeHistoryTest, KeptExtremesFollowNewRecordsAnotherVariableAndAnotherHistory)
{
    // At every step the kept extremes must give what reading every record gives.
    CProbeExtremesCache cache;
    const auto expectLikeUncached = [&](const char* step, int32_t variable) {
        SCOPED_TRACE(step);
        const int quantity = variable == 0 ? CUnitsTable::qTemperature : CUnitsTable::qPressure;
        const int xKind = GetProbeXKind(h.Data());
        const TProbeFullRanges kept = ComputeProbeFullRanges(h.Data(), xKind, variable, &units, quantity, &cache);
        const TProbeFullRanges read = ComputeProbeFullRanges(h.Data(), xKind, variable, &units, quantity);
        EXPECT_EQ(kept.yMin, read.yMin);
        EXPECT_EQ(kept.yMax, read.yMax);
        return kept;
    };
    h.StartSteady();
    h.Add(1, {{300, 5, 0}, {310, 6, 0}});
    h.Add(2, {{305, 4, 0}, {308, 7, 0}});
    const TProbeFullRanges first = expectLikeUncached("two records", 0);
    h.Add(3, {{290, 5, 0}, {330, 6, 0}});
    const TProbeFullRanges wider = expectLikeUncached("a record beyond both ends", 0);
    EXPECT_LT(wider.yMin, first.yMin);
    EXPECT_GT(wider.yMax, first.yMax);
    expectLikeUncached("pressure", 1);
    expectLikeUncached("temperature again", 0);
    h.StartSteady(true);
    h.Add(4, {{100, 5, 0}, {110, 6, 0}});
    expectLikeUncached("a restart", 0);
    // A new history of as many records with the same iterations, perhaps at the old run's address.
    h.StartSteady();
    h.Add(1, {{400, 5, 0}, {401, 6, 0}});
    h.Add(2, {{402, 5, 0}, {403, 6, 0}});
    h.Add(3, {{404, 5, 0}, {405, 6, 0}});
    const TProbeFullRanges fresh = expectLikeUncached("a new history", 0);
    EXPECT_GT(fresh.yMin, 390.0);
}

TEST_F(ProbeHistoryTest, ValueSpansOfUnusableValuesAreTheUnitRange)
{
    struct TCase
    {
        double lo, hi, yMin, yMax;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const TCase cases[] = {
        {1, 2, 1, 2},
        {5, 5, 4.5, 5.5},
        {-5, -5, -5.5, -4.5},
        {0, 0, 0, 1},
        {std::nan(""), std::nan(""), 0, 1},
        {-inf, 3, 0, 1},
        {3, inf, 0, 1},
        {DBL_MAX, -DBL_MAX, 0, 1}, // what a log without values answers
    };
    for (const TCase& c : cases)
    {
        double yMin = -7;
        double yMax = -7;
        GetProbeValueSpan(c.lo, c.hi, yMin, yMax);
        EXPECT_EQ(yMin, c.yMin) << c.lo << " " << c.hi;
        EXPECT_EQ(yMax, c.yMax) << c.lo << " " << c.hi;
    }
}

TEST_F(ProbeHistoryTest, CopyWritesTheShownProbesOfEveryRun)
{
    Props(h.p2).SetMonitoredMask(CProps_MPO::kMonitorPressure);
    EXPECT_EQ(Copy(), ""); // no run
    h.StartSteady();
    h.Add(1, {{300.15f, 0, 0}, {301, 0, 0}, {299, 0, 0}, {302, 0, 0}});
    h.Add(2, {{300.25f, 0, 0}}); // the later probes have no value here
    h.Add(3, {{300.5f, 0, 0}, {301, 0, 0}, {299, 0, 0}, {302.125f, 0, 0}});
    h.StartSteady(true);
    h.Add(4, {{310, 0, 0}}); // a run of one record writes only its first line
    h.Data().ToggleProbeShown(h.Data().GetMinProbe());
    EXPECT_EQ(Copy(), "Restart number 1\tTemperature (\xC2\xB0K)\r\n"
                      "iteration\tP1\tMax\t\r\n"
                      "1\t300.15\t302\t\r\n"
                      "2\t300.25\t(undefined)\t\r\n"
                      "3\t300.5\t302.125\t\r\n"
                      "\r\n"
                      "Restart number 2\tTemperature (\xC2\xB0K)\r\n"
                      "\r\n");

    // In the display unit.
    units.GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1);
    h.Data().ToggleProbeShown(h.Data().GetMaxProbe());
    h.StartSteady(true);
    h.Add(5, {{323.15f, 0, 0}});
    h.Add(6, {{373.15f, 0, 0}});
    std::string text = Copy();
    EXPECT_NE(text.find("Restart number 3\tTemperature (\xC2\xB0" "C)\r\n"
                        "iteration\tP1\t\r\n"
                        "5\t50\t\r\n"
                        "6\t100\t\r\n\r\n\r\n"),
              std::string::npos)
        << text;
    // No probe shown: the iterations alone.
    h.Data().ToggleProbeShown(h.p1);
    text = Copy();
    EXPECT_NE(text.find("iteration\t\r\n1\t\r\n2\t\r\n3\t\r\n\r\n"), std::string::npos) << text;
}

TEST_F(ProbeHistoryTest, CopyOfATransientRunWritesTheModelTimeInItsUnit)
{
    texts.variableName = "Velocity";
    units.GetQuantity(CUnitsTable::qTime)->SetCurrentIndex(1); // msec
    h.StartTransient();
    h.AddTransient(1, 0.5, {{300, 0, 1.5f}, {300, 0, 2.0f}});
    h.AddTransient(2, 1.00000001, {{300, 0, 1.25f}, {300, 0, 2.5f}, {300, 0, 0}, {300, 0, 3}});
    EXPECT_EQ(Copy(2, CUnitsTable::qVelocity), "Restart number 1\tVelocity (m/sec)\r\n"
                                                "model time (msec)\tP1\tP2\tMin\tMax\t\r\n"
                                                "500\t1.5\t2\t(undefined)\t(undefined)\t\r\n"
                                                "1000\t1.25\t2.5\t0\t3\t\r\n"
                                                "\r\n\r\n");
}

TEST_F(ProbeHistoryTest, RunsOfTheOtherKindAreNeitherRangedNorCopied)
{
    // A steady run and then a transient one, as an older file may hold them: the transient
    // last run decides, and the steady records are not read as model times.
    std::unique_ptr<CMonitorData> mixed = fxtest::LoadMixedKindHistory(h.p1, h.p2);
    ASSERT_TRUE(mixed);
    ASSERT_EQ(mixed->GetRunCount(), 2);
    EXPECT_EQ(GetProbeXKind(*mixed), kProbeXModelTime);
    const TProbeFullRanges r = ComputeProbeFullRanges(*mixed, kProbeXModelTime, 0, &units, CUnitsTable::qTemperature);
    EXPECT_NEAR(r.yMin, 349.95, 1e-9);
    EXPECT_NEAR(r.yMax, 351.05, 1e-9);
    TGrowArray<CNodeObj*> list;
    CollectVariableProbes(*mixed, 1, list);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(BuildProbeCopyText(*mixed, list, 0, kProbeXModelTime, &units, CUnitsTable::qTemperature, texts)
                  .toStdString(),
              "Restart number 2\tTemperature (\xC2\xB0K)\r\n"
              "model time (sec)\tP1\tP2\tMin\tMax\t\r\n"
              "0.5\t350\t(undefined)\t(undefined)\t(undefined)\t\r\n"
              "1\t351\t(undefined)\t(undefined)\t(undefined)\t\r\n"
              "\r\n\r\n");
}

TEST_F(ProbeHistoryTest, RestartMarkersStandAtTheRestartsInTheVisibleRange)
{
    auto labels = [](const std::vector<TProbeRestartMarker>& markers) {
        std::vector<std::pair<double, std::string>> out;
        for (const TProbeRestartMarker& m : markers)
            out.emplace_back(m.x, m.label.toStdString());
        return out;
    };
    using L = std::vector<std::pair<double, std::string>>;
    h.StartSteady();
    h.Add(1, {});
    h.Add(20, {});
    EXPECT_EQ(labels(CollectProbeRestartMarkers(h.Data(), kProbeXIterations, 0, 500)), L{});
    h.StartSteady(true);
    h.Add(21, {});
    h.StartSteady(true);
    h.Add(40, {});
    h.StartSteady(true); // no record yet: no marker
    EXPECT_EQ(labels(CollectProbeRestartMarkers(h.Data(), kProbeXIterations, 0, 500)), (L{{21, "21"}, {40, "40"}}));
    EXPECT_EQ(labels(CollectProbeRestartMarkers(h.Data(), kProbeXIterations, 22, 40)), (L{{40, "40"}}));
    EXPECT_EQ(labels(CollectProbeRestartMarkers(h.Data(), kProbeXIterations, 21, 39)), (L{{21, "21"}}));

    // Model times in seconds, whatever the time unit.
    h.StartTransient();
    h.AddTransient(1, 0.5, {});
    h.StartTransient(true);
    h.AddTransient(2, 1.25, {});
    units.GetQuantity(CUnitsTable::qTime)->SetCurrentIndex(2);
    EXPECT_EQ(labels(CollectProbeRestartMarkers(h.Data(), kProbeXModelTime, 0, 10)), (L{{1.25, "  1.25"}}));
    EXPECT_EQ(labels(CollectProbeRestartMarkers(h.Data(), kProbeXIterations, 0, 10)), L{});
}
