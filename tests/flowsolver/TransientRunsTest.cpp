// Transient runs: the model time's steps and output times, the backward differences' order, a
// solid block warming against the lumped exponential, the heated cavity started from rest reaching
// its steady state, and the fields file's damaged inputs.
#include "FlowCases.h"
#include "TaskFolder.h"

#include "flowsolver/HeatField.h"
#include "flowsolver/io/FieldsFile.h"
#include "flowsolver/io/PlotFile.h"
#include "flowsolver/solve/TimeSchedule.h"
#include "flowsolver/solve/TransientHeatFlow.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

using namespace flowsolver;

namespace {

TTimeSchedule Schedule(double interval, std::vector<std::pair<double, double>> steps, std::vector<double> outputs,
                       bool second = false)
{
    TTimeSchedule s;
    s.interval = interval;
    s.steps = std::move(steps);
    s.outputTimes = std::move(outputs);
    s.secondOrder = second;
    return s;
}

// Every model time the schedule's steps pass through, from 0 to the end.
std::vector<double> Times(const TTimeSchedule& s)
{
    std::vector<double> times;
    double time = 0.0, previous = 0.0;
    while (!s.Finished(time) && times.size() < 100000) {
        const double stop = s.NextStop(time);
        const double step = s.NextStep(time, previous);
        EXPECT_GT(step, 0.0);
        time = TTimeSchedule::Reached(time + step, stop) ? stop : time + step;
        previous = step;
        times.push_back(time);
    }
    return times;
}

bool Passes(const std::vector<double>& times, double t)
{
    for (double at : times)
        if (at == t)
            return true;
    return false;
}

// The model times of the plot file's frames; none, with a failure said, when it cannot be read.
std::vector<double> FrameTimes(const std::string& path)
{
    TPlotField plot;
    std::string error;
    if (!ReadPlotFile(path, plot, error))
        ADD_FAILURE() << path << ": " << error;
    std::vector<double> times;
    for (const TPlotFrame& frame : plot.frames)
        times.push_back(frame.time);
    return times;
}

TEST(TimeSchedule, StepsLandOnEveryOutputTimeAndTheEndWithoutSlivers)
{
    struct TCase
    {
        const char* what;
        TTimeSchedule schedule;
        double smallestStep; // no step of the run is shorter
    };
    const TCase cases[] = {
        {"output times on the steps", Schedule(1.0, {{0.0, 0.1}}, {0.3, 0.5}), 0.1 - 1e-12},
        {"output times between steps", Schedule(1.0, {{0.0, 0.1}}, {0.25, 0.77}), 0.05 - 1e-12},
        {"an interval that is no multiple of the step", Schedule(1.05, {{0.0, 0.1}}, {}), 0.05 - 1e-12},
        {"a step growing along its table", Schedule(10.0, {{0.0, 0.1}, {10.0, 1.0}}, {5.0}), 0.1 - 1e-12},
        {"two output times a hair apart", Schedule(1.0, {{0.0, 0.1}}, {0.5, 0.5000001}), 1e-7 - 1e-12},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> times = Times(c.schedule);
        ASSERT_FALSE(times.empty());
        EXPECT_EQ(times.back(), c.schedule.interval);
        for (double output : c.schedule.outputTimes)
            EXPECT_TRUE(Passes(times, output)) << "no step ends at " << output;
        double before = 0.0;
        for (double t : times) {
            EXPECT_GE(t - before, c.smallestStep) << "a sliver at " << t;
            before = t;
        }
    }
}

TEST(TimeSchedule, TheTableIsLinearBetweenItsPointsAndSecondOrderGrowsAStepAtMostTwice)
{
    const TTimeSchedule table = Schedule(10.0, {{1.0, 0.2}, {3.0, 0.6}}, {});
    EXPECT_DOUBLE_EQ(table.TableStep(0.0), 0.2);
    EXPECT_DOUBLE_EQ(table.TableStep(2.0), 0.4);
    EXPECT_DOUBLE_EQ(table.TableStep(9.0), 0.6);
    const TTimeSchedule second = Schedule(10.0, {{0.0, 1.0}}, {}, true);
    EXPECT_DOUBLE_EQ(second.NextStep(0.0, 0.01), 0.02);
    EXPECT_DOUBLE_EQ(second.NextStep(0.0, 0.0), 1.0);
}

TEST(TimeSchedule, TheTaskFileGivesItsTimesAndSaysWhatItLeavesOut)
{
    TTaskControls task;
    task.values = {{"TimeInterval", "2.0"}, {"Second", "T"}, {"TStep.numPoints", "2"},
                   {"#0: TStep.Time", "0"}, {"#0: TStep.TimeStep", "0.1"},
                   {"#1: TStep.Time", "1"}, {"#1: TStep.TimeStep", "-1"}};
    task.outputTimes = {1.5, 0.5, 3.0};
    std::vector<std::string> notes;
    const TTimeSchedule s = TTimeSchedule::Of(task, notes);
    EXPECT_TRUE(s.secondOrder);
    EXPECT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.outputTimes, (std::vector<double>{0.5, 1.5}));
    EXPECT_EQ(notes.size(), 2u);
}

// dT/dt = -T / tau from 1, whose exact value at t is exp(-t / tau): the error at the end falls
// as the step to the power of the order.
double DecayError(double step, bool second)
{
    const double tau = 1.0, end = 1.0;
    double t = 1.0, before = 1.0, previous = 0.0;
    for (double time = 0.0; time < end - 1e-12; time += step) {
        const TBackwardDifference d = TBackwardDifference::Of(step, previous, second);
        // rate (T - target) = -T / tau
        const double next = d.rate * d.Target(t, before) / (d.rate + 1.0 / tau);
        before = t;
        t = next;
        previous = step;
    }
    return std::fabs(t - std::exp(-end / tau));
}

TEST(BackwardDifference, EulerIsFirstOrderAndTheThreeLevelFormulaSecond)
{
    const double euler = DecayError(0.01, false) / DecayError(0.005, false);
    const double second = DecayError(0.01, true) / DecayError(0.005, true);
    std::printf("error ratio on halving the step: Euler %.3f, second order %.3f\n", euler, second);
    EXPECT_NEAR(euler, 2.0, 0.05);
    EXPECT_NEAR(second, 4.0, 0.2);
    // Unequal steps keep the formula exact for a straight line.
    const TBackwardDifference d = TBackwardDifference::Of(0.3, 0.1, true);
    const double slope = 2.0; // phi = slope * time, at times -0.1, 0, 0.3
    EXPECT_NEAR(d.rate * (slope * 0.3 - d.Target(0.0, -slope * 0.1)), slope, 1e-12);
}

// A 0.1 m aluminium cube filling the block, 100 W in it, every side losing to 293.15 K air by
// h = 10 W/(m2 K) (Biot number h V / (A k) = 8e-4): T - T_air = P / (h A) (1 - exp(-t / tau)),
// tau = rho c V / (h A).
TEST(TransientConduction, ASolidBlockHeatedFromRestFollowsTheLumpedExponential)
{
    const double side = 0.1, h = 10.0, power = 100.0, rho = 2700.0, c = 900.0, k = 200.0, air = 293.15;
    TSolverInput input;
    input.task.values = {{"Lam_FLUID", "0.026"}, {"T_level", "293.15"}};
    for (int a = 0; a < 3; ++a)
        input.lines[a] = cases::UniformLines(6, side);
    TSolidRecord block;
    block.cells.last = {6, 6, 6};
    block.conductivity = {k, k, k};
    block.heatCapacity = rho * c;
    input.solids.push_back(block);
    THeatSource source;
    source.cells.last = {6, 6, 6};
    source.power = power;
    input.sources.push_back(source);
    for (int a = 0; a < 3; ++a)
        for (int s = 0; s < 2; ++s) {
            TBoundaryPatch patch;
            patch.axis = a;
            patch.side = s;
            patch.cells.last = {6, 6, 6};
            patch.kind = TBoundaryPatch::Convective;
            patch.temperature = air;
            patch.coefficient = h;
            input.boundary.push_back(patch);
        }
    const double area = 6 * side * side, tau = rho * c * side * side * side / (h * area);
    const double rise = power / (h * area);
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "second order" : "Euler");
        CHeatField field(input);
        const double step = tau / 200.0;
        double previous = 0.0, largest = 0.0;
        for (int n = 1; n <= 400; ++n) {
            field.BeginSolve(TBackwardDifference::Of(step, previous, second));
            for (int inner = 0; inner < 200 && field.Iterate() >= 1e-10; ++inner) {
            }
            field.AcceptStep();
            previous = step;
            const double expected = rise * (1.0 - std::exp(-n * step / tau));
            const double mean = 0.5 * (field.MinTemperature() + field.MaxTemperature()) - air;
            largest = std::max(largest, std::fabs(mean - expected) / rise);
        }
        std::printf("lumped block, %s: largest deviation %.3g %% of the final rise %.1f K\n",
                    second ? "second order" : "Euler", 100 * largest, rise);
        EXPECT_LT(largest, 0.01);
    }
}

} // namespace

namespace {

// The differentially heated cavity at Ra 1e5, started from rest at the mean temperature, stepped
// second order in time with SIMPLEC's iterations within each step: at the end its hot wall's
// Nusselt number is the steady solution's on the same mesh. The suite runs 40 x 40 cells; the 80
// x 80 run is a disabled suite to run by hand (--gtest_also_run_disabled_tests).
class TransientHeatedCavity : public ::testing::TestWithParam<int>
{
};

TEST_P(TransientHeatedCavity, StartedFromRestReachesItsSteadyNusseltNumber)
{
    const int cells = GetParam();
    const double rayleigh = 1e5;
    TFlowControls controls;
    controls.convection = EConvectionScheme::Tvd;
    controls.courantStart = controls.courantEnd = 3.0;
    controls.referenceVelocity = 0.1;
    cases::THeatFlowCase steady = cases::HeatedCavity(cells, 4.0, rayleigh, controls);
    ASSERT_TRUE(cases::RunToResidual(steady, 1e-6, 5000));
    const double nuSteady = cases::CavityFigures(steady, rayleigh).nuHot;

    cases::THeatFlowCase flow = cases::HeatedCavity(cells, 4.0, rayleigh, controls);
    CTransientHeatFlow transient(*flow.solver, *flow.grid, *flow.cells, true);
    const double step = 2.0, end = 400.0; // s; L / U = 10 s, L^2 / alpha = 2670 s
    int iterations = 0, steps = 0;
    for (double time = 0.0; time < end - 1e-9; time += step, ++steps) {
        transient.BeginStep(step);
        for (int inner = 0; inner < 50; ++inner) {
            const THeatFlowResiduals r = transient.Iterate();
            ++iterations;
            if (r.flow.Largest() < 1e-4 && r.heat < 1e-4)
                break;
        }
        transient.AcceptStep();
        if (steps % 20 == 19)
            std::printf("  t %.0f s: Nu %.4f\n", time + step, cases::CavityFigures(flow, rayleigh).nuHot);
    }
    const double nu = cases::CavityFigures(flow, rayleigh).nuHot;
    std::printf("cavity from rest, Ra 1e5, %d^2: Nu %.4f at %.0f s against %.4f steady (%+.3f %%), %d steps, %d "
                "iterations\n",
                cells, nu, end, nuSteady, 100 * (nu / nuSteady - 1), steps, iterations);
    EXPECT_LE(std::fabs(nu / nuSteady - 1.0), 0.005);
}

INSTANTIATE_TEST_SUITE_P(Coarse, TransientHeatedCavity, ::testing::Values(40));
INSTANTIATE_TEST_SUITE_P(DISABLED_Fine, TransientHeatedCavity, ::testing::Values(80));

} // namespace

namespace {

using namespace flowsolver::cases;

// A conduction run of 1 s in steps of 0.3 s with output times at 0.25, 0.5 and 0.8 s, in a
// 4^3 block with a solid in its middle.
class TransientOutputs : public ::testing::Test
{
protected:
    // The task takes a keyword's first line: `more` comes first; `records` are more elements.
    std::string Run(bool singleFile, const std::string& more = "", const std::string& records = "")
    {
        m_folder.WriteTask(more + Real(0.026, "Lam_FLUID") + Real(293.15, "T_level") + Flag(true, "Only_Heat") +
                           Flag(false, "Steady") + Real(1.0, "TimeInterval") + Int(1, "TStep.numPoints") +
                           Real(0.0, "#0: TStep.Time") + Real(0.3, "#0: TStep.TimeStep") + Int(2, "SaveFrqn") +
                           Int(2, "FilesKeep") + Flag(singleFile, "TimeSingleFile") + Int(3, "NumOutTimes") +
                           Real(0.25, "(seconds)") + Real(0.5, "(seconds)") + Real(0.8, "(seconds)"));
        m_folder.Write("grid.dat", CubeGrid(4));
        m_folder.WriteElements(Record("SOLID", "/Block",
                                      Range(2, 3, "iBeg, iEnd") + Range(2, 3, "jBeg, jEnd") + Range(2, 3, "kBeg, kEnd") +
                                          Int(0, "type_SOLID") + Real(10.0, "lam_SOLID_X") + Real(10.0, "lam_SOLID_Y") +
                                          Real(10.0, "lam_SOLID_Z") + Real(2700.0, "rho_SOLID") + Real(900.0, "C_SOLID")) +
                                records);
        int status = -1;
        const std::string output = m_folder.Run(status);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find(">>>>>  Assigned time was reached"), std::string::npos) << output;
        return output;
    }
    CTaskFolder m_folder;
};

// A step that does not reach the inner precision in MIter iterations ends all the same, and
// the output says so.
TEST_F(TransientOutputs, AStepLeftUnsettledAfterMIterIterationsIsSaid)
{
    const std::string heater = Record("HSRC", "/Heater",
                                      Range(2, 3, "iBeg, iEnd") + Range(2, 3, "jBeg, jEnd") + Range(2, 3, "kBeg, kEnd") +
                                          Int(1, "Type_HSRC") + Real(5.0, "Const_Power"));
    const std::string output = Run(true, Int(1, "MIter") + Real(1e-30, "IntIterPrec"), heater);
    for (int step = 1; step <= 4; ++step) {
        const std::string warning =
            "Warning: step " + std::to_string(step) + " did not reach the inner precision in 1 iterations";
        EXPECT_NE(output.find(warning), std::string::npos) << output;
    }
}

TEST_F(TransientOutputs, TheSingleFileHoldsAFrameAtEachOutputTimeAndTheEnd)
{
    const std::string output = Run(true);
    EXPECT_EQ(output.find("did not reach the inner precision"), std::string::npos) << output;
    EXPECT_EQ(FrameTimes(m_folder.Path("task.plt")), (std::vector<double>{0.25, 0.5, 0.8, 1.0}));
    // The fields file: the newest under its name, the one save before it beside it.
    TStoredFields stored;
    std::string error;
    ASSERT_TRUE(ReadFieldsFile(m_folder.Path("task.fld"), {4, 4, 4}, stored, error)) << error;
    EXPECT_DOUBLE_EQ(stored.time, 1.0);
    EXPECT_TRUE(stored.Find("Step", 1));
    EXPECT_EQ(stored.iteration, 4);
    ASSERT_TRUE(ReadFieldsFile(m_folder.Path("task_2.fld"), {4, 4, 4}, stored, error)) << error;
    EXPECT_DOUBLE_EQ(stored.time, 0.5);
}

TEST_F(TransientOutputs, WithoutTheSingleFileEachOutputTimeHasAFileOfItsOwn)
{
    Run(false);
    for (const char* name : {"task_0.25_sec.plt", "task_0.5_sec.plt", "task_0.8_sec.plt", "task_1_sec.plt"}) {
        TPlotField plot;
        std::string error;
        EXPECT_TRUE(ReadPlotFile(m_folder.Path(name), plot, error)) << name << ": " << error;
        EXPECT_EQ(plot.frames.size(), 1u) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_folder.Path("task.plt"))));
}

// The fields file holds each value to 17 significant digits, so a restart reads back the same bits:
// exact bytes, the shortest forms and the longest (a subnormal, the largest double, a negative
// zero), over more values than the writer formats in one block, and read back the same.
TEST(FieldsFile, HoldsEachValueToSeventeenDigitsAndReadsBackTheSameBits)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("f.fld")).toStdString();
    std::vector<double> many(10000);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = 293.15 + 1e-3 * static_cast<double>(i) / 7.0;
    TStoredFields fields;
    fields.cells = {1, 100, 100};
    fields.iteration = 12;
    fields.time = 0.25;
    fields.Add("Q", {0.1, 1.0 / 3.0, -0.0, 300.0, 1e-300, 2.5e20, -273.15, 5e-324, 1.7976931348623157e308, 1e16});
    fields.Add("T", many);
    ASSERT_TRUE(WriteFieldsFile(path, fields));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string head = "FERNIX-FIELDS 3\n1 100 100 12 0.25\nQ 10\n0.10000000000000001\n0.33333333333333331\n-0\n300\n"
                             "1e-300\n2.5e+20\n-273.14999999999998\n4.9406564584124654e-324\n1.7976931348623157e+308\n"
                             "10000000000000000\nT 10000\n293.14999999999998\n293.15014285714284\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 10 + 1 + 10000);
    TStoredFields back;
    std::string error;
    ASSERT_TRUE(ReadFieldsFile(path, {1, 100, 100}, back, error)) << error;
    ASSERT_TRUE(back.Find("T", many.size()));
    EXPECT_EQ(*back.Find("T", many.size()), many);
}

// Damaged fields files are refused with the reason; the run that reads one starts afresh.
TEST(FieldsFile, DamagedFilesAreRefusedSayingWhy)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("f.fld")).toStdString();
    struct TCase
    {
        const char* what;
        std::string text;
        const char* reason;
    };
    const TCase cases[] = {
        {"empty", "", "header"},
        {"foreign", "SOMETHING 3\n1 1 1 0 0\n", "not a fields file"},
        {"another grid", "FERNIX-FIELDS 3\n2 1 1 0 0\nT 2\n1\n2\n", "where the grid has"},
        {"cut short", "FERNIX-FIELDS 3\n1 1 2 0 0\nT 2\n1\n", "cut short"},
        {"not finite", "FERNIX-FIELDS 3\n1 1 2 0 0\nT 2\n1\nnan\n", "not finite"},
        {"a huge count", "FERNIX-FIELDS 3\n1 1 2 0 0\nT 99999999999999999999\n", "damaged"},
        {"a count far beyond its values", "FERNIX-FIELDS 3\n1 1 2 0 0\nK 9000000000\n1\n", "cut short"},
        {"no temperatures", "FERNIX-FIELDS 3\n1 1 2 0 0\nK 2\n1\n2\n", "no cell temperatures"},
    };
    for (const TCase& c : cases) {
        std::ofstream(path) << c.text;
        TStoredFields fields;
        std::string error;
        EXPECT_FALSE(ReadFieldsFile(path, {1, 1, 2}, fields, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // Arrays it does not know are kept by name beside those it does.
    std::ofstream(path) << "FERNIX-FIELDS 3\n1 1 2 7 0.5\nK 2\n1\n2\nT 2\n300\n301\n";
    TStoredFields fields;
    std::string error;
    ASSERT_TRUE(ReadFieldsFile(path, {1, 1, 2}, fields, error)) << error;
    EXPECT_EQ(fields.iteration, 7);
    ASSERT_TRUE(fields.Find("K", 2));
    EXPECT_EQ((*fields.Find("T", 2))[1], 301.0);
}

} // namespace

namespace {

using namespace flowsolver::cases;

// A fan blowing 0.01 m3/s into an 8^3 box of 1 m open at its far side, started from rest: a
// transient run of 2 s in steps of 0.25 s, output at 0.5 and 1.5 s.
TEST(TransientFlowRun, ADuctFromRestIsSteppedToItsAssignedTimeWithTheModelTimeAsProgress)
{
    CTaskFolder folder;
    folder.WriteTask(Real(0.026, "Lam_FLUID") + Real(293.15, "T_level") + Flag(true, "Only_Dyn") +
                     Flag(false, "Steady") + Real(2.0, "TimeInterval") + Int(1, "TStep.numPoints") +
                     Real(0.0, "#0: TStep.Time") + Real(0.25, "#0: TStep.TimeStep") + Flag(true, "Second") +
                     Int(100, "MIter") + Real(1e-3, "ConvergPrec") + Real(1e-4, "IntIterPrec") +
                     FluidTable("Vis_FLUID", 1.8e-5) + FluidTable("Rho_FLUID", 1.2) + Int(2, "NumOutTimes") +
                     Real(0.5, "(seconds)") + Real(1.5, "(seconds)"));
    folder.Write("grid.dat", CubeGrid(8));
    folder.WriteElements(Fan("/Inlet", 0, 3, 5, 0.01) + Opening("/Out", 8, 8));
    int status = -1;
    const std::string output = folder.Run(status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find(">>>>>  Assigned time was reached"), std::string::npos) << output;
    EXPECT_EQ(output.find("did not reach the inner precision"), std::string::npos) << output;
    EXPECT_EQ(FrameTimes(folder.Path("task.plt")), (std::vector<double>{0.5, 1.5, 2.0}));
    // The progress records: one per step, the model time first, ending at 2 s.
    std::ifstream progress(folder.Path("residuals.dat"), std::ios::binary);
    std::vector<std::pair<uint32_t, float>> records;
    uint32_t word = 0;
    float values[5];
    int32_t probes = 0;
    while (progress.read(reinterpret_cast<char*>(&word), 4) && progress.read(reinterpret_cast<char*>(values), 20) &&
           progress.read(reinterpret_cast<char*>(&probes), 4)) {
        progress.ignore(16 * probes);
        if (!(word & 0x80000000u))
            records.emplace_back(word, values[0]);
    }
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records.back().first, 8u);
    EXPECT_FLOAT_EQ(records.back().second, 2.0f);
    EXPECT_FLOAT_EQ(records[1].second, 0.5f);
}

// A heat source whose power follows the model time (5 W/s from 0) in the air of the duct: each
// step takes it at the time it solves for, so the run ends with the table's power at 1.5 s.
TEST(TransientFlowRun, AHeatSourceOverTheModelTimeGivesThePowerOfTheStepsTime)
{
    CTaskFolder folder;
    folder.WriteTask(Real(0.026, "Lam_FLUID") + Real(293.15, "T_level") + Flag(false, "Steady") +
                     Real(1.5, "TimeInterval") + Int(1, "TStep.numPoints") + Real(0.0, "#0: TStep.Time") +
                     Real(0.5, "#0: TStep.TimeStep") + Int(100, "MIter") + Real(1e-3, "ConvergPrec") +
                     FluidTable("Vis_FLUID", 1.8e-5) + FluidTable("Rho_FLUID", 1.2) + Int(0, "NumOutTimes"));
    folder.Write("grid.dat", CubeGrid(8));
    const std::string source =
        Record("HSRC", "/Heater",
               Range(3, 5, "iBeg, iEnd") + Range(3, 5, "jBeg, jEnd") + Range(3, 5, "kBeg, kEnd") +
                   Int(5, "Type_HSRC") + Real(0.0, "Const_Power") + Int(2, "HSRC.power.numPoints") +
                   Real(0.0, "#0: HSRC.power.time") + Real(0.0, "#0: HSRC.power.value") +
                   Real(2.0, "#1: HSRC.power.time") + Real(10.0, "#1: HSRC.power.value"));
    folder.WriteElements(Fan("/Inlet", 0, 3, 5, 0.01) + Opening("/Out", 8, 8) + source);
    int status = -1;
    const std::string output = folder.Run(status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find(">>>>>  Assigned time was reached"), std::string::npos) << output;
    const size_t balance = output.rfind("Heat balance at iteration");
    ASSERT_NE(balance, std::string::npos) << output;
    EXPECT_NE(output.find("sources 7.500000e+00 W", balance), std::string::npos) << output.substr(balance, 200);
}

} // namespace

namespace {

using namespace flowsolver::cases;

// A duct with a fan across its whole inlet, 0.01 m/s, steady and transient, each run once
// uninterrupted and once stopped by the stop file after an iteration and restarted from the
// fields file it left.
class StopAndRestart : public ::testing::Test
{
protected:
    void WriteCase(bool steady, bool restart)
    {
        // The task file takes a keyword's first line: the case's own lines come first. The steady
        // precision is one the laminar duct reaches only after iteration 200, where it is stopped.
        m_folder.WriteTask(m_task + Real(0.026, "Lam_FLUID") + Real(293.15, "T_level") + Flag(true, "Only_Dyn") +
                           Flag(steady, "Steady") + Flag(restart, "ReadFields") + Int(2000, "MIter") +
                           Real(steady ? 1e-11 : 1e-8, "ConvergPrec") + Real(1e-6, "IntIterPrec") + Real(8.0, "TimeInterval") +
                           Int(1, "TStep.numPoints") + Real(0.0, "#0: TStep.Time") + Real(0.5, "#0: TStep.TimeStep") +
                           Flag(true, "Second") + FluidTable("Vis_FLUID", 1.8e-5) + FluidTable("Rho_FLUID", 1.2) +
                           (steady ? Int(0, "NumOutTimes")
                                   : Int(2, "NumOutTimes") + Real(2.0, "(seconds)") + Real(6.0, "(seconds)")));
        m_folder.Write("grid.dat", CubeGrid(8));
        m_folder.WriteElements(Fan("/Inlet", 0, 1, 8, 0.01) + Opening("/Out", 8, 8));
    }
    std::string Run(const char* environment)
    {
        int status = -1;
        // One thread: an 8^3 block gains nothing from more, and on a loaded machine every parallel
        // loop's barrier waits for a descheduled thread, which made these runs of 300 iterations
        // outlast the runner's minute.
        const std::string output = m_folder.Run(status, std::string("OMP_NUM_THREADS=1 ") + environment);
        EXPECT_EQ(status, 0) << output;
        return output;
    }
    TFlowFields Fields()
    {
        TStoredFields stored;
        std::string error;
        EXPECT_TRUE(ReadFieldsFile(m_folder.Path("task.fld"), {8, 8, 8}, stored, error)) << error;
        TFlowFields flow;
        const CBlockGrid grid({cases::UniformLines(8, 1.0), cases::UniformLines(8, 1.0), cases::UniformLines(8, 1.0)});
        EXPECT_TRUE(stored.TakeFlow(grid, flow));
        return flow;
    }
    static double LargestDifference(const TFlowFields& a, const TFlowFields& b)
    {
        double largest = 0.0;
        for (int axis = 0; axis < 3; ++axis)
            for (size_t f = 0; f < a.velocity[axis].size() && f < b.velocity[axis].size(); ++f)
                largest = std::max(largest, std::fabs(a.velocity[axis][f] - b.velocity[axis][f]));
        return largest;
    }
    // The iteration a transient run's tenth step ends at, and the model time the ninth reached.
    static std::pair<int, double> TenthStep(const std::string& output)
    {
        int iterations = 0, step = 0, inner = 0;
        double time = 0.0, ninth = 0.0;
        for (size_t at = output.find("Step "); at != std::string::npos; at = output.find("\nStep ", at + 1)) {
            if (std::sscanf(output.c_str() + at + (output[at] == '\n' ? 1 : 0), "Step %d: %lf s after %d iterations",
                            &step, &time, &inner) != 3)
                continue;
            iterations += inner;
            if (step == 9)
                ninth = time;
            if (step == 10) {
                EXPECT_GE(inner, 2) << "no iteration within the step to stop at";
                return {iterations, ninth};
            }
        }
        ADD_FAILURE() << "no tenth step in " << output;
        return {0, 0.0};
    }
    // Stopped after `stopAt` iterations; a transient run within its tenth step.
    void ExpectTheSameEnd(bool steady, int stopAt, const char* ending, double tolerance = 1e-5)
    {
        WriteCase(steady, false);
        const std::string whole = Run("");
        EXPECT_NE(whole.find(ending), std::string::npos) << whole;
        const TFlowFields uninterrupted = Fields();
        double stoppedAt = 0.0;
        if (!steady) {
            const auto [tenthEnd, ninthTime] = TenthStep(whole);
            stopAt = tenthEnd - 1;
            stoppedAt = ninthTime;
        }
        const std::string stopped = Run(("FX_SOLVER_STOP_AT=" + std::to_string(stopAt)).c_str());
        EXPECT_NE(stopped.find(">>>>>  Terminated by user"), std::string::npos) << stopped;
        std::rename(m_folder.Path("task.fld").c_str(), m_folder.Path("restart.fld").c_str());
        WriteCase(steady, true);
        const std::string restarted = Run("");
        EXPECT_NE(restarted.find("Restart from"), std::string::npos) << restarted;
        EXPECT_NE(restarted.find(ending), std::string::npos) << restarted;
        if (steady) {
            // Taken up where it stopped: the next iteration's residuals are the uninterrupted run's.
            char first[16];
            std::snprintf(first, sizeof first, "\n%6d  ", stopAt + 1);
            auto line = [&](const std::string& output) {
                const size_t at = output.find(first);
                return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at + 1) - at);
            };
            EXPECT_FALSE(line(whole).empty());
            EXPECT_EQ(line(restarted), line(whole));
        }
        const double difference = LargestDifference(uninterrupted, Fields());
        std::printf("%s: largest velocity difference after the restart %.3g m/s\n", steady ? "steady" : "transient",
                    difference);
        EXPECT_LT(difference / 0.01, tolerance);
        if (steady)
            return;
        // The plot file keeps the frames from before the stop, the stopped run's last (the start of
        // the step it gave up) among them.
        EXPECT_EQ(FrameTimes(m_folder.Path("task.plt")), (std::vector<double>{2.0, stoppedAt, 6.0, 8.0}));
    }
    CTaskFolder m_folder;
    std::string m_task; // more task lines
};

TEST_F(StopAndRestart, ASteadyRunStoppedAtIteration200AndRestartedEndsAtTheUninterruptedFields)
{
    ExpectTheSameEnd(true, 200, ">>>>>  Case converged");
}

TEST_F(StopAndRestart, ATransientRunStoppedWithinAStepAndRestartedEndsAtTheUninterruptedFields)
{
    ExpectTheSameEnd(false, 0, ">>>>>  Assigned time was reached");
}

// The k-epsilon model's k and epsilon and its wall viscosities come back with the flow.
TEST_F(StopAndRestart, ATurbulentRunRestartedEndsAtTheUninterruptedFields)
{
    m_task = Int(4, "TurbModel") + Real(0.05, "Turb_level");
    ExpectTheSameEnd(true, 200, ">>>>>  Case converged");
}

// The Spalart-Allmaras model's nu~ and its wall viscosities come back with the flow.
TEST_F(StopAndRestart, ASpalartAllmarasRunRestartedEndsAtTheUninterruptedFields)
{
    m_task = Int(6, "TurbModel") + Real(1e-4, "Turb_level");
    ExpectTheSameEnd(true, 200, ">>>>>  Case converged");
}

} // namespace

namespace {

// "FT" in the stop file asks for the plot file now: a transient run writes it with the present
// fields and goes on to its assigned time.
TEST(StopFile, FTWritesThePlotFileAndTheRunGoesOn)
{
    CTaskFolder folder;
    folder.WriteTask(Real(0.026, "Lam_FLUID") + Real(293.15, "T_level") + Flag(true, "Only_Dyn") +
                     Flag(false, "Steady") + Real(1.0, "TimeInterval") + Int(1, "TStep.numPoints") +
                     Real(0.0, "#0: TStep.Time") + Real(0.5, "#0: TStep.TimeStep") + FluidTable("Vis_FLUID", 1.8e-5) +
                     FluidTable("Rho_FLUID", 1.2) + Int(0, "NumOutTimes"));
    folder.Write("grid.dat", CubeGrid(4));
    folder.WriteElements(Fan("/Inlet", 0, 1, 4, 0.01) + Opening("/Out", 4, 4));
    folder.Write("stop.dat", "FT");
    int status = -1;
    const std::string output = folder.Run(status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find("Plot file written at iteration 0"), std::string::npos) << output;
    EXPECT_NE(output.find(">>>>>  Assigned time was reached"), std::string::npos) << output;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder.Path("stop.dat")))) << "the request is served once";
}

} // namespace

namespace {

// A transient task whose interval is no positive time is refused before anything is solved.
TEST(TransientTask, AnIntervalOfNoPositiveTimeIsAnInputError)
{
    for (const double interval : {0.0, -1.0}) {
        CTaskFolder folder;
        folder.WriteTask(Real(0.026, "Lam_FLUID") + Real(293.15, "T_level") + Flag(true, "Only_Heat") +
                         Flag(false, "Steady") + Real(interval, "TimeInterval"));
        folder.Write("grid.dat", CubeGrid(2));
        folder.WriteElements("");
        int status = -1;
        const std::string output = folder.Run(status);
        EXPECT_EQ(status, 2) << output;
        EXPECT_NE(output.find("Error: the transient run's TimeInterval"), std::string::npos) << output;
        EXPECT_NE(output.find(">>>>>  Solver stopped: input error"), std::string::npos) << output;
    }
}

} // namespace
