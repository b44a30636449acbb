// An air flow made in a project and run through Start Solver: a duct in the x = 0 wall blows a
// fixed flow into the room and an opening in the far wall lets it out, the elements file written
// by the program. The run converges on its flow residuals, its progress records carry four
// falling flow residuals, the mass leaving through the opening is the duct's, and the plot file
// holds pressure and velocities beside the temperature. With the block powered, the air carries
// its power out through the opening. A transient flow run yields, writes its plot file when asked
// and stops as the user asks.
#include "solver/SolverRunsSupport.h"

#include "flowsolver/io/PlotFile.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/PieceLinearFunc.h"
#include "solver/SolverPriority.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sched.h>

using namespace fxtest;

namespace {

constexpr double kFlowRate = 0.004; // m3/s
constexpr double kAirDensity = 1.2; // kg/m3, near the default fluid's at the ambient

class FlowRunsTest : public SolverRunsTest
{
protected:
    FlowRunsTest()
    {
        // The block conducts and brings no heat, the walls are at the ambient: nothing heats the
        // air, so the isothermal flow is the whole answer. The air flows (the project's own
        // default, which the shared project turns off).
        m_doc.GetGlobalSettings()->m_bFlow = 1;
        dynamic_cast<CProps_SBL*>(m_doc.block->GetProps())->SetThermalModel(kThermalConjugate);
        // The inlet is a ventilation duct in the x = 0 wall blowing a fixed flow into the room, the
        // outlet an opening in the far wall: patches of the room's sides, placed in each side's own
        // axes as the sides hold them (a fan component touching a wall is a model conflict).
        CCompObj* fan = AddComp(m_doc.GetPackage()->GetEnclosure()->GetSide(0, 0), kKindEFN, "Inlet", {0.2, 0.6, 0.0},
                                {0.2, 0.2, 0.0});
        m_fan = dynamic_cast<CProps_FANx*>(fan->GetProps());
        m_fan->SetFlowSpec(CProps_FANx::kFlowRate);
        m_fan->GetFlowRate().SetValue(kFlowRate);
        // A duct blows along its own z, out of the room: turned to supply air.
        m_fan->SetFlowDirection({0.0, 0.0, -1.0});
        CESideObj* far = m_doc.GetPackage()->GetEnclosure()->GetSide(0, 1);
        AddComp(far, kKindEOP, "Outlet", {0.1, 0.1, 0.0}, {0.3, 0.3, 0.0});
        m_doc.GetSolverSettings()->m_nMaxIterations = 600;
        m_doc.NotifyUpdate(nullptr, 0x200);
        EXPECT_TRUE(m_doc.DoSave(m_path));
    }
    QByteArray TaskFile(const char* name) const
    {
        QFile file(QDir(m_runs->GetTaskFolder()).filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CProps_FANx* m_fan = nullptr;
};

// The flow records of a progress file (values 0 to 4 each), in order.
std::vector<std::array<float, 5>> IterationRecords(const QByteArray& bytes)
{
    std::vector<std::array<float, 5>> records;
    for (qsizetype at = 0; at + 28 <= bytes.size();) {
        uint32_t word = 0;
        int32_t probes = 0;
        std::array<float, 5> values{};
        std::memcpy(&word, bytes.data() + at, 4);
        std::memcpy(values.data(), bytes.data() + at + 4, 20);
        std::memcpy(&probes, bytes.data() + at + 24, 4);
        at += 28 + 16 * static_cast<qsizetype>(probes);
        if ((word & 0x80000000u) == 0)
            records.push_back(values);
    }
    return records;
}

TEST_F(FlowRunsTest, AFanAndAnOpeningRunToConvergenceWithTheFlowInThePlotFile)
{
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    const QByteArray elements = TaskFile("elements.dat");
    EXPECT_TRUE(elements.contains("\nFAN\n")) << elements.left(2000).toStdString();
    EXPECT_TRUE(elements.contains("\nOPEN\n")) << elements.left(2000).toStdString();
    const QByteArray output = Output();
    EXPECT_TRUE(output.trimmed().endsWith(">>>>>  Case converged")) << output.right(800).toStdString();
    // A new project's flow is turbulent under the algebraic model.
    EXPECT_TRUE(output.contains("Physics: computed turbulent flow (algebraic (LVEL) eddy viscosity) with buoyancy and "
                                "conjugate heat transfer"))
        << output.left(800).toStdString();
    EXPECT_TRUE(output.contains("1 openings, 1 fixed flows")) << output.left(800).toStdString();

    // The duct's mass flow leaves through the opening.
    const QRegularExpression balance(QStringLiteral("Mass balance: in ([0-9.e+-]+) kg/s, out ([0-9.e+-]+) kg/s"));
    const QRegularExpressionMatch m = balance.match(QString::fromUtf8(output));
    ASSERT_TRUE(m.hasMatch()) << output.right(800).toStdString();
    const double in = m.captured(1).toDouble(), out = m.captured(2).toDouble();
    EXPECT_NEAR(in, kAirDensity * kFlowRate, 0.05 * kAirDensity * kFlowRate);
    EXPECT_NEAR(out, in, 1e-3 * in);

    // Four flow residuals per iteration record, each rising in the first few iterations as the
    // air starts to move (v and w from 0), then falling far below its peak: fifty times or more
    // (the run stops once all four are below the precision, so how far each falls follows its peak).
    const std::vector<std::array<float, 5>> records = IterationRecords(TaskFile("residuals.dat"));
    ASSERT_GT(records.size(), 20u);
    for (int value = 1; value <= 4; ++value) {
        const auto peak = std::max_element(records.begin(), records.end(),
                                           [&](const auto& a, const auto& b) { return a[value] < b[value]; });
        EXPECT_LT(peak - records.begin(), static_cast<std::ptrdiff_t>(records.size() / 10)) << "value " << value;
        EXPECT_GT(records.back()[value], 0.0f) << "value " << value;
        EXPECT_LT(records.back()[value], 2e-2f * (*peak)[value]) << "value " << value;
    }

    flowsolver::TPlotField field;
    std::string error;
    ASSERT_TRUE(flowsolver::ReadPlotFile(Beside("Fan.plt").toStdString(), field, error)) << error;
    for (const char* name : {flowsolver::kQuantityTemperature, flowsolver::kQuantityPressure,
                             flowsolver::kQuantityVelocityX, flowsolver::kQuantityVelocityY, flowsolver::kQuantityVelocityZ})
        EXPECT_GE(field.QuantityIndex(name), 0) << name;
    // The air moves along +x from the fan to the opening and stands still in the block.
    const std::vector<double>& u = field.Values(flowsolver::kQuantityVelocityX, 0);
    EXPECT_GT(*std::max_element(u.begin(), u.end()), 0.0);
    size_t solids = 0;
    for (size_t c = 0; c < field.CellCount(); ++c)
        if (field.IsSolid(c)) {
            ++solids;
            EXPECT_EQ(u[c], 0.0) << "solid cell " << c;
        }
    EXPECT_GT(solids, 0u);
}

// The block powered, the duct's air at a temperature of its own and the walls adiabatic: the air
// carries the block's power out through the opening. The run converges on its heat residual too,
// its heat balance closes within 1 %, the enthalpy the air takes out is the power, and the air
// leaves warmer than it came in, the block the hottest part of the field.
TEST_F(FlowRunsTest, ADuctFlowPastAPoweredBlockCarriesItsPowerOutThroughTheOpening)
{
    constexpr double kPower = 5.0;    // W
    constexpr double kInflowT = 303.15; // K
    dynamic_cast<CProps_SBL*>(m_doc.block->GetProps())->SetConductivity(10.0, 10.0, 10.0);
    CCompObj* source = AddComp(m_doc.GetPackage()->GetInterior(), kKindHS3, "Power", {0.3, 0.3, 0.3}, {0.4, 0.4, 0.4});
    dynamic_cast<CProps_HSx*>(source->GetProps())->SetPower(kPower);
    dynamic_cast<CProps_EFN*>(m_fan)->GetAmbientTemperature().SetValue(kInflowT);
    // Laminar forced convection: in a 1 m room the rise of 5 W's plume would be a laminar natural
    // convection that does not settle.
    m_doc.GetGlobalSettings()->m_gravity = {0.0, 0.0, 0.0};
    m_doc.GetGlobalSettings()->m_bTurbulent = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            CProps_EWP* wall = m_doc.Wall(axis, side);
            wall->SetPatchType(CProps_EWP::kSpecifiedHeatFlux);
            wall->GetHeatFlux().SetValue(0.0);
        }
    m_doc.NotifyUpdate(nullptr, 0x200);
    ASSERT_TRUE(m_doc.DoSave(m_path));
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    const QByteArray output = Output();
    EXPECT_TRUE(output.trimmed().endsWith(">>>>>  Case converged")) << output.right(1500).toStdString();
    EXPECT_TRUE(output.contains("laminar flow with conjugate heat transfer, no buoyancy (no gravity)")) << output.left(800).toStdString();

    // The last balance line, written at the end: every path in watts and the difference.
    const QRegularExpression line(QStringLiteral("Heat balance at iteration \\d+: sources ([0-9.e+-]+) W; leaving through "
                                                 "walls ([0-9.e+-]+) W, into held solids ([0-9.e+-]+) W, through openings "
                                                 "([0-9.e+-]+) W; difference ([0-9.e+-]+) %"));
    QRegularExpressionMatch last;
    for (auto it = line.globalMatch(QString::fromUtf8(output)); it.hasNext();)
        last = it.next();
    ASSERT_TRUE(last.hasMatch()) << output.right(1500).toStdString();
    std::printf("duct past a %g W block: %s, through openings %s W, difference %s %%\n", kPower,
                output.mid(output.indexOf("Iterations:"), 16).constData(), last.captured(4).toUtf8().constData(),
                last.captured(5).toUtf8().constData());
    EXPECT_NEAR(last.captured(1).toDouble(), kPower, 1e-6 * kPower);
    EXPECT_LT(std::fabs(last.captured(5).toDouble()), 1.0) << output.right(3000).toStdString();
    EXPECT_NEAR(last.captured(4).toDouble(), kPower, 0.01 * kPower) << "the enthalpy the air takes out";
    EXPECT_NEAR(last.captured(2).toDouble(), 0.0, 1e-3 * kPower) << "adiabatic walls";

    flowsolver::TPlotField field;
    std::string error;
    ASSERT_TRUE(flowsolver::ReadPlotFile(Beside("Fan.plt").toStdString(), field, error)) << error;
    const std::vector<double>& t = field.Temperatures();
    const auto hottest = std::max_element(t.begin(), t.end()) - t.begin();
    EXPECT_TRUE(field.IsSolid(static_cast<size_t>(hottest))) << "the hottest cell is in the air";
    EXPECT_GE(*std::min_element(t.begin(), t.end()), kInflowT - 1e-6) << "no air below the inflow's temperature";
    // The air in the last cells before the opening is warmer than the duct's.
    const int lastX = field.Cells(0) - 1;
    double warmest = 0.0;
    for (int k = 0; k < field.Cells(2); ++k)
        for (int j = 0; j < field.Cells(1); ++j)
            warmest = std::max(warmest, t[field.Index(lastX, j, k)]);
    EXPECT_GT(warmest, kInflowT + 0.1);
}

// A duct blowing more than double arithmetic can hold overflows the momentum fluxes in the first
// iteration: the run ends diverged through its own numerics, keeps the last finite fields for the
// plot file and FernixDC tells the user so.
TEST_F(FlowRunsTest, AFlowThatOverflowsEndsDivergedWithTheLastFiniteFieldsInThePlotFile)
{
    m_fan->GetFlowRate().SetValue(1e160);
    m_doc.NotifyUpdate(nullptr, 0x200);
    ASSERT_TRUE(m_doc.DoSave(m_path));
    m_prompt.QueueAnswer(IDOK);
    RunToEnd();
    const QByteArray output = Output();
    EXPECT_TRUE(output.trimmed().endsWith(">>>>>  Case diverged.")) << output.right(800).toStdString();
    EXPECT_TRUE(TaskFile("status.dat").startsWith(">>>>>  Case diverged.")) << TaskFile("status.dat").toStdString();
    ASSERT_FALSE(m_prompt.Shown().empty());
    EXPECT_EQ(m_prompt.Shown().back().promptId, 1425u);

    flowsolver::TPlotField field;
    std::string error;
    ASSERT_TRUE(flowsolver::ReadPlotFile(Beside("Fan.plt").toStdString(), field, error)) << error;
    for (const char* name : {flowsolver::kQuantityPressure, flowsolver::kQuantityVelocityX,
                             flowsolver::kQuantityVelocityY, flowsolver::kQuantityVelocityZ}) {
        const std::vector<double>& values = field.Values(name, 0);
        ASSERT_FALSE(values.empty()) << name;
        EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) << name;
    }
}

// A curve that moves no air is refused by the solver before its first iteration: the end's
// message gives the solver's reason, naming the duct, and what to do, not only its status line.
TEST_F(FlowRunsTest, ARefusedInputEndsWithTheSolversReasonInTheMessage)
{
    m_fan->GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {20, 0}}));
    m_doc.NotifyUpdate(nullptr, 0x200);
    ASSERT_TRUE(m_doc.DoSave(m_path));
    m_prompt.QueueAnswer(IDOK);
    RunToEnd();
    EXPECT_TRUE(Output().contains(">>>>>  Solver stopped: input error")) << Output().toStdString();
    ASSERT_FALSE(m_prompt.Shown().empty());
    const TMessageBoxRequest& end = m_prompt.Shown().back();
    EXPECT_EQ(end.promptId, 580u);
    EXPECT_EQ(end.Buttons(), MB_OK);
    const std::string text = end.text.toStdString();
    EXPECT_NE(text.find("Solver stopped: input error\n\nThe solver refused the model: the FAN element "
                        "/Room Boundaries/X min/Inlet's fan curve has no point with a flow above 0, so the fan moves no "
                        "air.\n\nMend what it names"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("'Fan-support.zip'"), std::string::npos) << text;
}

// A transient flow run as the user drives it: Yield puts every thread of the solver at idle
// priority and back, Output Plotting File writes the plot file while the run goes on, and Stop
// ends the run with its status line and its fields file written.
TEST_F(FlowRunsTest, ATransientFlowRunYieldsWritesItsPlotFileWhenAskedAndStops)
{
    CEnvScope pace("FX_SOLVER_PACE_MS", "20");
    CSolverSettings* settings = m_doc.GetSolverSettings();
    settings->m_nRunKind = CSolverSettings::kRunTransient;
    settings->m_dTimeInterval = 1000.0;
    settings->m_timeStep.SetValue(1.0);
    settings->m_nCpuCores = 3;
    m_doc.NotifyUpdate(nullptr, 0x200);
    ASSERT_TRUE(m_doc.DoSave(m_path));
    ASSERT_TRUE(m_doc.OnCommand(33031));
    const int pid = m_runs->GetSolverPid();
    // OpenMP's pool stands once the first sweep ran.
    ASSERT_TRUE(WaitUntil([&] { return ThreadPolicies(pid).size() >= 3; }));
    for (const int expected : {SCHED_IDLE, SCHED_OTHER}) {
        m_runs->ToggleYield();
        for (int policy : ThreadPolicies(pid)) {
            EXPECT_EQ(policy & ~SCHED_RESET_ON_FORK, expected);
        }
    }

    const std::string plot = Beside("Fan.plt").toStdString();
    ASSERT_FALSE(QFileInfo::exists(Beside("Fan.plt"))) << "no output time has passed";
    m_runs->OutputPlotFile();
    flowsolver::TPlotField field;
    std::string error;
    ASSERT_TRUE(WaitUntil([&] { return flowsolver::ReadPlotFile(plot, field, error); }, 30000)) << error;
    EXPECT_TRUE(m_runs->IsSolverRunning()) << "the run goes on";
    EXPECT_EQ(field.frames.size(), 1u);
    EXPECT_FALSE(field.Values(flowsolver::kQuantityVelocityX, 0).empty());

    m_runs->RequestStop();
    m_prompt.QueueAnswer(IDNO);
    ASSERT_TRUE(m_runs->WaitForRunEnd(30000));
    const QByteArray output = Output();
    EXPECT_TRUE(output.trimmed().endsWith(">>>>>  Terminated by user")) << output.right(800).toStdString();
    EXPECT_TRUE(QFileInfo::exists(Beside("Fan.fld")));
    ASSERT_TRUE(flowsolver::ReadPlotFile(plot, field, error)) << error;
    EXPECT_FALSE(field.frames.empty());
}

} // namespace
