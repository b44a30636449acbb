// Conduction cases with closed-form answers, run through the Start Solver command against the
// stand-in solver and read back from the plot file the post-processor opens: a bar between two
// held temperatures is linear, a bar with a uniform source between held faces rises
// q L^2 / (8 k) in its middle. At the default precision the largest error stays below 0.5 % of
// the rise on every grid, and a finer grid never answers worse than a coarser one.
#include "solver/SolverRunsSupport.h"

#include "PlotFile.h"
#include "grid/GridGenSettings.h"
#include "grid/ObjectGrid.h"
#include "model/kinds/Props_HSx.h"

#include <QtCore/QRegularExpression>

#include <cmath>
#include <functional>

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

class ClosedFormRunsTest : public SolverRunsTest
{
protected:
    ClosedFormRunsTest()
    {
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

    void SetGrid(const TGridCase& grid)
    {
        auto* objectGrid = dynamic_cast<CObjectGrid*>(m_doc.GetPackage()->GetObjectGrid());
        ASSERT_NE(objectGrid, nullptr);
        CGridGenSettings& settings = *objectGrid->GetSettings();
        settings.m_bDistributionIsotropic = 0;
        for (int a = 0; a < 3; ++a) {
            settings.m_distribution[a].changeFactor = a == 0 ? 1.0 : grid.changeFactorAcross;
            settings.m_distribution[a].cellSize = a == 0 ? grid.cellSizeAlong : grid.cellSizeAcross;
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
        const QRegularExpressionMatch iterations =
            QRegularExpression(QStringLiteral("Iterations: (\\d+);")).match(QString::fromUtf8(Output()));
        result.iterations = iterations.hasMatch() ? iterations.captured(1).toInt() : -1;
        standin::TPlotField field;
        std::string error;
        EXPECT_TRUE(standin::ReadPlotFile(Beside("Fan.plt").toStdString(), field, error)) << error;
        result.cells = field.CellCount();
        auto centre = [&](int axis, int i) { return 0.5 * (field.lines[axis][i] + field.lines[axis][i + 1]); };
        for (int k = 0; k < field.Cells(2); ++k)
            for (int j = 0; j < field.Cells(1); ++j)
                for (int i = 0; i < field.Cells(0); ++i) {
                    const double x = centre(0, i), y = centre(1, j), z = centre(2, k);
                    if (x < x0 || x > x1 || y < 0.3 || y > 0.7 || z < 0.3 || z > 0.7)
                        continue;
                    ++result.barCells;
                    result.largest = std::max(result.largest, std::fabs(field.temperatures[field.Index(i, j, k)] - exact(x)));
                }
        return result;
    }
};

} // namespace

TEST_F(ClosedFormRunsTest, ABarBetweenTwoHeldTemperaturesIsLinearOnEveryGrid)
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

TEST_F(ClosedFormRunsTest, ABarWithAUniformSourceBetweenHeldFacesRisesQLSquaredOverEightK)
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

TEST_F(ClosedFormRunsTest, WhenNoHeatEntersTheFieldIsUniformAtTheFirstIteration)
{
    dynamic_cast<CProps_SBL*>(m_doc.block->GetProps())->SetThermalModel(kThermalSpecifiedTemperature);
    dynamic_cast<CProps_SBL*>(m_doc.block->GetProps())->GetSpecifiedTemperature().SetValue(kWall);
    SetGrid(kGrids[0]);
    const TFieldError error = RunAndCompare(0.0, 1.0, [](double) { return kWall; });
    EXPECT_EQ(error.iterations, 1) << Output().toStdString();
    EXPECT_LT(error.largest, 1e-9);
}
