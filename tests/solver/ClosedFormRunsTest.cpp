// Conduction cases with closed-form answers, run through the Start Solver command against the
// stand-in solver and read back from the plot file the post-processor opens: a bar between two
// held temperatures is linear, a bar with a uniform source between held faces rises
// q L^2 / (8 k) in its middle. At the default precision the largest error stays below 0.5 % of
// the rise on every grid, and a finer grid never answers worse than a coarser one. Then slabs
// that fill the room between its floor and ceiling, the four other walls adiabatic: a plane
// source between two slabs, a slab behind a convective wall, a slab with an adiabatic side, and
// a solid slab and still air warming in time against the series solution.
#include "solver/SolverRunsSupport.h"

#include "flowsolver/io/PlotFile.h"
#include "grid/GridGenSettings.h"
#include "grid/ObjectGrid.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_HSx.h"
#include "model/shapes/CompGeom.h"

#include "document/GlobalSettings.h"
#include "model/kinds/PieceLinearFunc.h"
#include "solver/IterationLog.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

using namespace fxtest;

namespace {

constexpr double kWall = 293.15;
constexpr double kConductivity = 1000.0;

// The grid along the bar (x) and across it (y, z).
struct TGridCase
{
    const char* name;
    double cellSizeAlong; // 0 "Small" to 1 "Large"
    double cellSizeAcross;
    double changeFactorAcross; // of neighbouring cells' widths; 1 along the bar
    int32_t minCellsInSolids;
};

// From about 500 to about 10^5 cells in the 1 m room.
const TGridCase kGrids[] = {
    {"coarse", 0.07, 1.0, 1.2, 1},
    {"medium", 0.0, 0.0, 1.0, 1},
    {"fine", 0.0, 0.0, 1.0, 24},
};

struct TFieldError
{
    size_t cells = 0;       // of the whole grid
    size_t barCells = 0;    // compared with the exact answer
    double largest = 0.0;   // K
    int iterations = 0;
};

// A slab of diffusivity alpha and thickness 1 m, from a uniform start suddenly held at another
// temperature on both faces: the fraction of the step its middle has still to go, by the
// Fourier series.
double SlabMiddleFraction(double alpha, double seconds)
{
    double sum = 0.0;
    for (int n = 0; n < 200; ++n) {
        const double m = 2 * n + 1;
        sum += 4 / (m * std::numbers::pi) * std::sin(m * std::numbers::pi / 2) *
               std::exp(-m * m * std::numbers::pi * std::numbers::pi * alpha * seconds);
    }
    return sum;
}

// Each case runs with the flow switched off, and with it on in air that nothing drives and no
// gravity lifts: still air either way, so both answer the same.
struct TFlowSwitch
{
    const char* name;
    bool flow;
};

class ClosedFormRunsTest : public SolverRunsTest, public ::testing::WithParamInterface<TFlowSwitch>
{
protected:
    ClosedFormRunsTest()
    {
        CGlobalSettings* global = m_doc.GetGlobalSettings();
        global->m_bFlow = GetParam().flow ? 1 : 0;
        if (GetParam().flow)
            global->m_gravity = {0.0, 0.0, 0.0};
        // The test fixture's block becomes the bar along x, conducting well, so the air around
        // it carries a negligible part of the heat.
        auto* bar = dynamic_cast<CProps_SBL*>(m_doc.block->GetProps());
        bar->SetThermalModel(kThermalConjugate);
        bar->SetConductivity(kConductivity, kConductivity, kConductivity);
    }

    void Place(CCompObj* comp, const TPoint3d& at, const TPoint3d& size)
    {
        comp->SetSize(size.x, size.y, size.z);
        NodeFrame frame;
        frame.translation = at;
        comp->SetFrame(frame);
    }

    void SetGrid(const TGridCase& grid, int along = 0)
    {
        auto* objectGrid = dynamic_cast<CObjectGrid*>(m_doc.GetPackage()->GetObjectGrid());
        ASSERT_NE(objectGrid, nullptr);
        CGridGenSettings& settings = *objectGrid->GetSettings();
        settings.m_bDistributionIsotropic = 0;
        for (int a = 0; a < 3; ++a) {
            settings.m_distribution[a].changeFactor = a == along ? 1.0 : grid.changeFactorAcross;
            settings.m_distribution[a].cellSize = a == along ? grid.cellSizeAlong : grid.cellSizeAcross;
        }
        settings.m_nMinCellsInSolids = grid.minCellsInSolids;
        settings.m_nMinCellsInChannels = 1;
        m_doc.NotifyUpdate(nullptr, 0x200);
    }

    // Runs to the end and compares the cells of the bar (x from x0 to x1, y and z from 0.3 to
    // 0.7) with the exact temperature.
    TFieldError RunAndCompare(double x0, double x1, const std::function<double(double)>& exact)
    {
        TFieldError result;
        m_prompt.QueueAnswer(IDNO);
        RunToEnd();
        EXPECT_TRUE(Output().trimmed().endsWith(">>>>>  Case converged")) << Output().right(300).toStdString();
        ExpectStillAir();
        const QRegularExpressionMatch iterations =
            QRegularExpression(QStringLiteral("Iterations: (\\d+);")).match(QString::fromUtf8(Output()));
        result.iterations = iterations.hasMatch() ? iterations.captured(1).toInt() : -1;
        flowsolver::TPlotField field;
        std::string error;
        EXPECT_TRUE(flowsolver::ReadPlotFile(Beside("Fan.plt").toStdString(), field, error)) << error;
        result.cells = field.CellCount();
        auto centre = [&](int axis, int i) { return 0.5 * (field.lines[axis][i] + field.lines[axis][i + 1]); };
        for (int k = 0; k < field.Cells(2); ++k)
            for (int j = 0; j < field.Cells(1); ++j)
                for (int i = 0; i < field.Cells(0); ++i) {
                    const double x = centre(0, i), y = centre(1, j), z = centre(2, k);
                    if (x < x0 || x > x1 || y < 0.3 || y > 0.7 || z < 0.3 || z > 0.7)
                        continue;
                    ++result.barCells;
                    result.largest = std::max(result.largest, std::fabs(field.Temperatures()[field.Index(i, j, k)] - exact(x)));
                }
        return result;
    }

    // ---- Slabs between the floor and the ceiling -------------------------------------------------

    // The walls at z = 0 and z = 1 held at their temperatures; the four others adiabatic, so the
    // field depends on z alone.
    void HoldFloorAndCeiling(double floor, double ceiling)
    {
        for (int axis = 0; axis < 2; ++axis)
            for (int side = 0; side < 2; ++side) {
                CProps_EWP* wall = m_doc.Wall(axis, side);
                wall->SetPatchType(CProps_EWP::kSpecifiedHeatFlux);
                wall->GetHeatFlux().SetValue(0.0);
            }
        m_doc.Wall(2, 0)->GetSpecifiedTemperature().SetValue(floor);
        m_doc.Wall(2, 1)->GetSpecifiedTemperature().SetValue(ceiling);
    }
    CProps_SBL* MakeSlab(CCompObj* comp, double z0, double z1, double conductivity)
    {
        Place(comp, {0, 0, z0}, {1, 1, z1 - z0});
        auto* slab = dynamic_cast<CProps_SBL*>(comp->GetProps());
        slab->SetThermalModel(kThermalConjugate);
        slab->SetConductivity(conductivity, conductivity, conductivity);
        return slab;
    }
    // Fine along z, a few large cells across.
    void SetSlabGrid() { SetGrid({"slab", 0.0, 1.0, 1.0, 1}, 2); }

    // The plot file's cells of the column through the room's middle, by height: (z, T).
    std::vector<std::pair<double, double>> ColumnAfterRun()
    {
        flowsolver::TPlotField field;
        std::string error;
        EXPECT_TRUE(flowsolver::ReadPlotFile(Beside("Fan.plt").toStdString(), field, error)) << error;
        std::vector<std::pair<double, double>> column;
        auto cellOf = [&](int axis, double at) {
            int i = 0;
            while (i + 1 < field.Cells(axis) && field.lines[axis][i + 1] <= at)
                ++i;
            return i;
        };
        const int i = cellOf(0, 0.5), j = cellOf(1, 0.5);
        for (int k = 0; k < field.Cells(2); ++k)
            column.emplace_back(0.5 * (field.lines[2][k] + field.lines[2][k + 1]), field.Temperatures()[field.Index(i, j, k)]);
        return column;
    }
    // The largest difference from the exact field over the column (K).
    double LargestColumnError(const std::function<double(double)>& exact)
    {
        double largest = 0.0;
        const auto column = ColumnAfterRun();
        EXPECT_GE(column.size(), 10u) << "too few cells along the slabs";
        for (const auto& [z, t] : column)
            largest = std::max(largest, std::fabs(t - exact(z)));
        return largest;
    }
    // The power the run placed into its sources and the heat that left through the walls (W).
    std::pair<double, double> HeatBalance() const
    {
        const QRegularExpressionMatch balance =
            QRegularExpression(QStringLiteral("Heat sources: (\\S+) W; heat through the walls: (\\S+) W"))
                .match(QString::fromUtf8(Output()));
        EXPECT_TRUE(balance.hasMatch()) << Output().toStdString();
        return {balance.captured(1).toDouble(), balance.captured(2).toDouble()};
    }
    void RunSteady()
    {
        m_prompt.QueueAnswer(IDNO);
        RunToEnd();
        EXPECT_TRUE(Output().trimmed().endsWith(">>>>>  Case converged")) << Output().right(300).toStdString();
        ExpectStillAir();
    }
    // The run computed conduction in still air, for the reason the flow switch gives.
    void ExpectStillAir() const
    {
        const QByteArray output = Output();
        EXPECT_TRUE(output.contains("Physics: computed heat conduction in solids and still air")) << output.left(600).toStdString();
        const char* why = GetParam().flow ? "left out: air flow (no fan, opening, fixed flow or buoyant heat drives the air)"
                                          : "left out: air flow (switched off)";
        EXPECT_TRUE(output.contains(why)) << output.left(600).toStdString();
    }

    // A transient run of the seconds given in steps of dt with the probe in the room's middle;
    // the probe's temperature at each model time the run passed, by time.
    std::vector<std::pair<double, double>> RunTransient(double seconds, double dt)
    {
        CCompObj* probe = dynamic_cast<CCompObj*>(m_doc.GetPackage()->GetInterior()->FindChildByName(QStringLiteral("Probe")));
        EXPECT_NE(probe, nullptr);
        NodeFrame frame;
        frame.translation = {0.5, 0.5, 0.5};
        probe->SetFrame(frame);
        CSolverSettings* settings = m_doc.GetSolverSettings();
        settings->m_nRunKind = CSolverSettings::kRunTransient;
        settings->m_dTimeInterval = seconds;
        settings->m_timeStep.SetValue(dt);
        m_doc.NotifyUpdate(nullptr, 0x200);
        m_prompt.QueueAnswer(IDNO);
        RunToEnd();
        EXPECT_TRUE(Output().trimmed().endsWith(">>>>>  Assigned time was reached")) << Output().right(300).toStdString();
        ExpectStillAir();
        std::vector<std::pair<double, double>> history;
        CMonitorData& monitor = m_doc.Monitor();
        CIterationLogBase* run = monitor.GetRun(monitor.GetRunCount() - 1);
        EXPECT_EQ(monitor.GetLastRunKind(), CMonitorData::kTransientRun);
        for (int32_t r = 0; run && r < run->GetCount(); ++r) {
            float value = 0.0f;
            // A transient run keeps transient records.
            const auto* record = static_cast<const TTransientRecord*>(run->GetRecord(r));
            if (record && monitor.GetProbeValue(monitor.GetProbes()[0], 0, value, r))
                history.emplace_back(record->modelTime, value);
        }
        return history;
    }
    // The slab (or the air) from the reference temperature with floor and ceiling 10 K above it:
    // its middle at a quarter, half and the whole of the run, within 0.5 % of the step.
    void ExpectTheMiddleWarmsAsTheSeries(double alpha, double seconds, double dt)
    {
        const double step = 10.0;
        HoldFloorAndCeiling(kWall + step, kWall + step);
        SetSlabGrid();
        const std::vector<std::pair<double, double>> history = RunTransient(seconds, dt);
        for (const double at : {seconds / 4, seconds / 2, seconds}) {
            const auto record = std::find_if(history.begin(), history.end(),
                                             [&](const auto& entry) { return std::fabs(entry.first - at) < 1e-6; });
            ASSERT_NE(record, history.end()) << "no record at " << at << " s";
            const double expected = kWall + step - step * SlabMiddleFraction(alpha, at);
            EXPECT_NEAR(record->second, expected, 0.005 * step) << "at " << at << " s";
        }
    }
};

} // namespace

TEST_P(ClosedFormRunsTest, ABarBetweenTwoHeldTemperaturesIsLinearOnEveryGrid)
{
    // The bar from the x = 0 wall (293.15 K) to a block held at 303.15 K at x = 0.5.
    Place(m_doc.block, {0, 0.3, 0.3}, {0.5, 0.4, 0.4});
    CCompObj* held = AddComp(m_doc.GetPackage()->GetInterior(), kKindSBL, "Held", {0.5, 0.3, 0.3}, {0.1, 0.4, 0.4});
    auto* heldProps = dynamic_cast<CProps_SBL*>(held->GetProps());
    heldProps->SetThermalModel(kThermalSpecifiedTemperature);
    heldProps->GetSpecifiedTemperature().SetValue(303.15);
    heldProps->SetConductivity(kConductivity, kConductivity, kConductivity);
    const double rise = 10.0;
    double coarser = 1.0;
    for (const TGridCase& grid : kGrids) {
        SCOPED_TRACE(grid.name);
        SetGrid(grid);
        const TFieldError error = RunAndCompare(0.0, 0.5, [&](double x) { return kWall + rise * x / 0.5; });
        std::printf("linear, %s grid: %zu cells, %d iterations, largest error %.3g %% of the rise\n", grid.name,
                    error.cells, error.iterations, 100 * error.largest / rise);
        EXPECT_GT(error.barCells, 0u);
        EXPECT_LT(error.largest / rise, 0.005) << error.cells << " cells";
        EXPECT_LE(error.largest / rise, coarser + 0.0005) << "a finer grid answered worse";
        coarser = error.largest / rise;
    }
}

TEST_P(ClosedFormRunsTest, ABarWithAUniformSourceBetweenHeldFacesRisesQLSquaredOverEightK)
{
    // The bar spans the room from wall to wall; a heat source fills it.
    const double length = 1.0, volume = length * 0.4 * 0.4, q = 80000.0; // W/m^3
    Place(m_doc.block, {0, 0.3, 0.3}, {length, 0.4, 0.4});
    CCompObj* source = AddComp(m_doc.GetPackage()->GetInterior(), kKindHS3, "Source", {0, 0.3, 0.3}, {length, 0.4, 0.4});
    dynamic_cast<CProps_HSx*>(source->GetProps())->SetPower(q * volume);
    const double rise = q * length * length / (8 * kConductivity);
    double coarser = 1.0;
    for (const TGridCase& grid : kGrids) {
        SCOPED_TRACE(grid.name);
        SetGrid(grid);
        const TFieldError error =
            RunAndCompare(0.0, length, [&](double x) { return kWall + q / (2 * kConductivity) * x * (length - x); });
        std::printf("source, %s grid: %zu cells, %d iterations, largest error %.3g %% of the rise\n", grid.name,
                    error.cells, error.iterations, 100 * error.largest / rise);
        EXPECT_GT(error.barCells, 0u);
        EXPECT_LT(error.largest / rise, 0.005) << error.cells << " cells";
        EXPECT_LE(error.largest / rise, coarser + 0.0005) << "a finer grid answered worse";
        coarser = error.largest / rise;
    }
}

TEST_P(ClosedFormRunsTest, WhenNoHeatEntersTheFieldIsUniformAtTheFirstIteration)
{
    dynamic_cast<CProps_SBL*>(m_doc.block->GetProps())->SetThermalModel(kThermalSpecifiedTemperature);
    dynamic_cast<CProps_SBL*>(m_doc.block->GetProps())->GetSpecifiedTemperature().SetValue(kWall);
    SetGrid(kGrids[0]);
    const TFieldError error = RunAndCompare(0.0, 1.0, [](double) { return kWall; });
    EXPECT_EQ(error.iterations, 1) << Output().toStdString();
    EXPECT_LT(error.largest, 1e-9);
}

TEST_P(ClosedFormRunsTest, AContactResistanceBetweenTwoSlabsAddsItsResistanceInSeries)
{
    // Slabs of 2 and 0.5 W/(m K) with a contact of 0.05 K m2/W between them at z = 0.5, the
    // ceiling held 100 K above the floor.
    const double k1 = 2.0, k2 = 0.5, resistivity = 0.05, drop = 100.0;
    MakeSlab(m_doc.block, 0.0, 0.5, k1);
    MakeSlab(AddComp(m_doc.GetPackage()->GetInterior(), kKindSBL, "Upper", {0, 0, 0.5}, {1, 1, 0.5}), 0.5, 1.0, k2);
    CCompObj* contact = AddComp(m_doc.GetPackage()->GetInterior(), kKindCTR, "Contact", {0, 0, 0.5}, {1, 1, 0});
    auto* props = dynamic_cast<CProps_CTR*>(contact->GetProps());
    ASSERT_NE(props, nullptr);
    props->SetContactModel(CProps_CTR::kContactResistivity);
    props->SetThickness(0.001);
    ASSERT_TRUE(props->SetResistivity(resistivity));
    HoldFloorAndCeiling(kWall, kWall + drop);
    SetSlabGrid();
    RunSteady();
    EXPECT_FALSE(Output().contains("Not computed by the solver")) << Output().toStdString();
    EXPECT_TRUE(Output().contains("plates and contact resistances as thin layers")) << Output().toStdString();
    const double flux = drop / (0.5 / k1 + resistivity + 0.5 / k2);
    const double largest = LargestColumnError([&](double z) {
        return kWall + flux * (z < 0.5 ? z / k1 : 0.5 / k1 + resistivity + (z - 0.5) / k2);
    });
    std::printf("contact resistance between two slabs: largest error %.3g %% of the drop\n", 100 * largest / drop);
    EXPECT_LT(largest / drop, 0.005) << "largest error " << largest << " K of " << drop << " K";
}

TEST_P(ClosedFormRunsTest, APoweredSolidCylinderInAConductingMediumRunsAndRisesByItsClosedForm)
{
    // A rod of radius b = 0.2 m and 1 W/(m K) from floor to ceiling in the room's middle, powered
    // at q = 2000 W/m3, in a medium (the fixture's block filling the room) a thousand times more
    // conducting; the floor and ceiling adiabatic, the four other walls held.
    const double b = 0.2, k = 1.0, medium = 1000.0, q = 2000.0;
    MakeSlab(m_doc.block, 0.0, 1.0, medium);
    CCompObj* rod = AddComp(m_doc.GetPackage()->GetInterior(), kKindSBL, "Rod", {0.5 - b, 0.5 - b, 0}, {2 * b, 2 * b, 1},
                            kShapeCylinder);
    auto* solid = dynamic_cast<CProps_SBL*>(rod->GetProps());
    ASSERT_NE(solid, nullptr);
    solid->SetThermalModel(kThermalConjugate);
    solid->SetConductivity(k, k, k);
    solid->GetHeatSource().SetPower(q * std::numbers::pi * b * b);
    for (int side = 0; side < 2; ++side) {
        m_doc.Wall(2, side)->SetPatchType(CProps_EWP::kSpecifiedHeatFlux);
        m_doc.Wall(2, side)->GetHeatFlux().SetValue(0.0);
    }
    // About 8 cells per radius across the rod, few along it.
    SetGrid({"rod", 0.0, 0.0, 1.0, 40});
    RunSteady();
    EXPECT_FALSE(Output().contains("Not computed by the solver")) << Output().toStdString();
    EXPECT_TRUE(Output().contains("sloped and curved solids (their sloped faces stepped on the grid)"))
        << Output().toStdString();

    flowsolver::TPlotField field;
    std::string error;
    ASSERT_TRUE(flowsolver::ReadPlotFile(Beside("Fan.plt").toStdString(), field, error)) << error;
    double hottest = 0.0, h = 0.0;
    // The largest cell across the rod's box.
    for (int a = 0; a < 2; ++a)
        for (int j = 0; j < field.Cells(a); ++j)
            if (field.lines[a][j + 1] > 0.5 - b - 1e-9 && field.lines[a][j] < 0.5 + b + 1e-9)
                h = std::max(h, field.lines[a][j + 1] - field.lines[a][j]);
    for (size_t c = 0; c < field.CellCount(); ++c)
        hottest = std::max(hottest, static_cast<double>(field.Temperatures()[c]) - kWall);
    // The staircase error: the rod's cells are those more than half inside its 16-sided surface,
    // and FernixDC puts its power into the columns of cells nearest its circle, so the powered and
    // the solid region both lie between the circles of radius b cos(pi/16) - sqrt(2) h and
    // b + sqrt(2) h. With its power fixed the rod's own rise, q b^2 / (4 k) = P / (4 pi k), then
    // lies within (inner / outer)^2 and (outer / inner)^2 of it (a held boundary: the rise is
    // monotone in the region, and the circle rises most of all regions of its area); the medium
    // adds q b^2 ln(0.54 w / b) / (2 k_m) for the circle in the square of side w = 1 m. The cell
    // nearest the axis lies within h / sqrt(2) of it, q h^2 / (8 k) below the axis.
    const double inner = b * std::cos(std::numbers::pi / 16) - std::sqrt(2.0) * h, outer = b + std::sqrt(2.0) * h;
    const double mediumPart = q * b * b * std::log(0.54 / b) / (2 * medium);
    const double exact = q * b * b / (4 * k) + mediumPart;
    const double low = q * b * b / (4 * k) * (inner / outer) * (inner / outer) - q * h * h / (8 * k);
    const double high = q * b * b / (4 * k) * (outer / inner) * (outer / inner) + mediumPart;
    std::printf("powered rod: hottest cell %.4f K above the walls, q b^2/(4k) + medium %.4f K (%+.2f %%); staircase "
                "bounds %.4f to %.4f K, cell size %.4f m\n",
                hottest, exact, 100 * (hottest / exact - 1), low, high, h);
    EXPECT_GT(hottest, low);
    EXPECT_LT(hottest, high);
}

TEST_P(ClosedFormRunsTest, APlaneSourceBetweenTwoSlabsRaisesTheirInterfaceByItsPowerOverTheirConductances)
{
    // 20 W on the plane z = 0.5 between slabs of 50 and 150 W/(m K), floor and ceiling held.
    const double k1 = 50.0, k2 = 150.0, power = 20.0;
    MakeSlab(m_doc.block, 0.0, 0.5, k1);
    MakeSlab(AddComp(m_doc.GetPackage()->GetInterior(), kKindSBL, "Upper", {0, 0, 0.5}, {1, 1, 0.5}), 0.5, 1.0, k2);
    CCompObj* plane = AddComp(m_doc.GetPackage()->GetInterior(), kKindHS2, "Sheet", {0, 0, 0.5}, {1, 1, 0});
    dynamic_cast<CProps_HSx*>(plane->GetProps())->SetPower(power);
    HoldFloorAndCeiling(kWall, kWall);
    SetSlabGrid();
    RunSteady();
    const double rise = power / (k1 / 0.5 + k2 / 0.5);
    const double largest = LargestColumnError([&](double z) {
        return kWall + (z < 0.5 ? rise * z / 0.5 : rise * (1.0 - z) / 0.5);
    });
    EXPECT_LT(largest / rise, 0.005) << "largest error " << largest << " K of a rise of " << rise << " K";
    const auto [placed, throughWalls] = HeatBalance();
    EXPECT_NEAR(placed, power, 0.005 * power);
    EXPECT_NEAR(throughWalls, power, 0.005 * power);
}

TEST_P(ClosedFormRunsTest, ASlabBehindAConvectiveCeilingLosesItsHeatThroughTheSeriesOfTheSlabAndTheFilm)
{
    // The floor held 10 K above the ambient, the ceiling a film of 10 W/(m2 K) to it; radiation
    // off, so the film is the coefficient alone.
    const double k = 10.0, h = 10.0, hot = kWall + 10.0;
    MakeSlab(m_doc.block, 0.0, 1.0, k);
    HoldFloorAndCeiling(hot, kWall);
    CProps_EWP* ceiling = m_doc.Wall(2, 1);
    ceiling->SetPatchType(CProps_EWP::kHeatTransferCoefficient);
    ceiling->SetHeatTransferCoefficient(h);
    ceiling->SetFollowsAmbient(false);
    ceiling->GetAmbientTemperature().SetValue(kWall);
    m_doc.GetGlobalSettings()->m_bRadiation = 0;
    SetSlabGrid();
    RunSteady();
    const double flux = (hot - kWall) / (1.0 / k + 1.0 / h);
    const double largest = LargestColumnError([&](double z) { return hot - flux * z / k; });
    EXPECT_LT(largest / (hot - kWall), 0.005) << "largest error " << largest << " K";
    EXPECT_NEAR(HeatBalance().second, 0.0, 0.005 * flux) << "what the floor gives, the ceiling takes";
}

TEST_P(ClosedFormRunsTest, ASourceUnderAnAdiabaticCeilingRisesQLSquaredOverTwoKAtTheCeiling)
{
    // A uniform source in a slab on a held floor, its ceiling adiabatic: all the heat goes down.
    const double k = 100.0, q = 2000.0; // W/m^3 in the 1 m^3 slab
    MakeSlab(m_doc.block, 0.0, 1.0, k);
    CCompObj* source = AddComp(m_doc.GetPackage()->GetInterior(), kKindHS3, "Source", {0, 0, 0}, {1, 1, 1});
    dynamic_cast<CProps_HSx*>(source->GetProps())->SetPower(q);
    HoldFloorAndCeiling(kWall, kWall);
    m_doc.Wall(2, 1)->SetPatchType(CProps_EWP::kSpecifiedHeatFlux);
    m_doc.Wall(2, 1)->GetHeatFlux().SetValue(0.0);
    SetSlabGrid();
    RunSteady();
    const double rise = q / (2 * k);
    const double largest = LargestColumnError([&](double z) { return kWall + q / k * (z - z * z / 2); });
    EXPECT_LT(largest / rise, 0.005) << "largest error " << largest << " K of a rise of " << rise << " K";
    EXPECT_NEAR(HeatBalance().second, q, 0.005 * q) << "all of it through the floor";
}

TEST_P(ClosedFormRunsTest, ASolidSlabWarmsAsTheSeriesSolutionAtThreeTimes)
{
    // rho c = 10^6 J/(m3 K): the solid's own capacity, not the air's.
    CProps_SBL* slab = MakeSlab(m_doc.block, 0.0, 1.0, 100.0);
    slab->SetDensity(1000.0);
    slab->SetSpecificHeat(1000.0);
    ExpectTheMiddleWarmsAsTheSeries(100.0 / 1e6, 2000.0, 5.0);
}

TEST_P(ClosedFormRunsTest, StillAirWarmsAtItsDensityAtTheReferenceTemperature)
{
    fx::RefPtr<CNodeObj> gone = m_doc.block->RemoveFromParent();
    const CGlobalSettings& air = *m_doc.GetGlobalSettings();
    // The density as the settings keep it: a curve over temperature (with gravity), read at the
    // reference temperature, or one value.
    double rho = air.m_density.GetValue();
    if (const CPieceLinearFunc* curve = air.m_density.IsFunction() ? air.m_density.GetCurve() : nullptr) {
        rho = 0.0;
        for (int32_t i = 0; i < curve->GetCount(); ++i)
            if (std::fabs(curve->GetPoint(i).x - air.m_dRefTemperature) < 1e-9)
                rho = curve->GetPoint(i).y;
        ASSERT_NE(curve->GetPoint(0).x, air.m_dRefTemperature) << "the curve's first point would hide the fault";
    }
    ASSERT_GT(rho, 0.0) << "the density curve has no point at the reference temperature";
    ExpectTheMiddleWarmsAsTheSeries(air.m_dFluidConductivity / (rho * air.m_dGasHeatCapacity), 8000.0, 20.0);
}

INSTANTIATE_TEST_SUITE_P(FlowSwitch, ClosedFormRunsTest,
                         ::testing::Values(TFlowSwitch{"FlowOff", false}, TFlowSwitch{"StillAirNoGravity", true}),
                         [](const ::testing::TestParamInfo<TFlowSwitch>& info) { return std::string(info.param.name); });
