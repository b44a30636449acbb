// Thin plates inside the block: a plate across a duct lets no air through but where a tile on
// the same faces opens it; a plate along a channel is a no-slip wall to the air on both sides,
// so each half of the channel it splits drops the pressure of a channel of half the height; in
// still air a plate carries the heat its conductance along its plane gives beside the air's.
#include "FlowCases.h"

#include "flowsolver/boundary/Plates.h"
#include "flowsolver/discretisation/EnergyEquation.h"
#include "flowsolver/io/FlowModel.h"

#include <gtest/gtest.h>

#include <omp.h>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace plates {

TFlowRecord Plane(const std::string& keyword, int normal, int line, TIndex3 first, TIndex3 last,
                  std::map<std::string, double> values = {})
{
    TFlowRecord record;
    record.keyword = keyword;
    record.path = "/Channel/" + keyword;
    record.normal = normal;
    record.normalLine = line;
    record.cells.first = first;
    record.cells.last = last;
    record.values = std::move(values);
    return record;
}

// A 2-D channel along x, 1 m long and 0.1 m high (or the given height), one cell thick with
// symmetry front and back: 0.01 m/s in at x = 0, out through an opening at x = 1 m.
TSolverInput Channel(int along, int across, double height = 0.1)
{
    TSolverInput input;
    input.lines = {UniformLines(along, 1.0), UniformLines(across, height), UniformLines(1, 0.01)};
    input.flowRecords.push_back(Plane("FAN", 0, 0, {1, 1, 1}, {1, across, 1},
                                      {{"UseVelocity", 1}, {"Velocity", 0.01}, {"FlowDir_Norm", 1}}));
    input.flowRecords.push_back(Plane("OPEN", 0, along, {1, 1, 1}, {1, across, 1}));
    for (int side : {0, 1})
        input.flowRecords.push_back(Plane("SYMM", 2, side, {1, 1, 1}, {along, across, 1}));
    return input;
}

struct TChannelRun
{
    std::unique_ptr<CBlockGrid> grid;
    std::unique_ptr<CFlowBoundary> boundary;
    CFlowElements elements;
    std::unique_ptr<CFlowSolver> solver;
    TFlowModelSummary summary;
};

void Solve(TChannelRun& run, const TSolverInput& input)
{
    omp_set_num_threads(std::min(2, omp_get_num_procs()));
    run.grid = std::make_unique<CBlockGrid>(input.lines);
    run.boundary = std::make_unique<CFlowBoundary>(*run.grid);
    std::string error;
    ASSERT_TRUE(BuildFlowModel(input, *run.boundary, run.elements, run.summary, error)) << error;
    const TFluid fluid{1.2, 1.8e-4};
    run.solver = std::make_unique<CFlowSolver>(*run.boundary, fluid, TFlowControls{});
    run.solver->SetFaceTerms(&run.elements.Terms());
    bool converged = false;
    for (int i = 0; i < 3000 && !converged; ++i) {
        run.elements.Update(run.solver->MutableFields(), fluid);
        converged = run.solver->Iterate().Largest() < 1e-5;
    }
    ASSERT_TRUE(converged);
}

// The mean pressure over the channel's section at cell column i.
double SectionPressure(const TChannelRun& run, int i)
{
    double sum = 0.0;
    for (int j = 0; j < run.grid->Cells(1); ++j)
        sum += run.solver->Fields().pressure[run.grid->CellShape().Index(i, j, 0)];
    return sum / run.grid->Cells(1);
}

TEST(Plates, APlateAlongAChannelIsANoSlipWallOnBothSides)
{
    TChannelRun half, split;
    Solve(half, Channel(24, 6, 0.05));
    TSolverInput input = Channel(24, 12);
    input.flowRecords.push_back(Plane("PLATE", 1, 6, {1, 1, 1}, {24, 1, 1}, {{"type_PLATE", 2}}));
    Solve(split, input);
    EXPECT_EQ(split.summary.plateFaces, 24);
    // Developed flow between x = 0.5 and 0.9 m: the same drop as the channel of half the height,
    // and near 12 mu U L / h^2.
    const double dpHalf = SectionPressure(half, 12) - SectionPressure(half, 21);
    const double dpSplit = SectionPressure(split, 12) - SectionPressure(split, 21);
    EXPECT_NEAR(dpSplit, dpHalf, 1e-3 * dpHalf);
    EXPECT_NEAR(dpHalf, 12.0 * 1.8e-4 * 0.01 * 0.375 / (0.05 * 0.05), 0.08 * dpHalf); // 6 cells across
    // No air crosses the plate.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(split.solver->Fields().velocity[1][split.grid->FaceShape(1).Index(i, 6, 0)], 0.0);
}

TEST(Plates, APlateAcrossTheChannelPassesItsAirThroughTheTileOnItsFaces)
{
    TSolverInput input = Channel(20, 8);
    input.flowRecords.push_back(Plane("PLATE", 0, 10, {1, 1, 1}, {1, 8, 1}, {{"type_PLATE", 2}}));
    // A tile of 25 % free area over the lower half of the plate, written after it.
    input.flowRecords.push_back(Plane("PERF", 0, 10, {1, 1, 1}, {1, 4, 1},
                                      {{"type", 4}, {"kappa_PERF", 0.25}, {"h_PERF", 0.01}, {"cFlt_PERF", 100.0},
                                       {"kFlt_PERF", 1e20}, {"PERF.Velocity.numPoints", 1}}));
    TChannelRun run;
    Solve(run, input);
    EXPECT_EQ(run.summary.plateFaces, 4);
    double through = 0.0, closed = 0.0;
    for (int j = 0; j < 8; ++j) {
        const double q = run.solver->Fields().velocity[0][run.grid->FaceShape(0).Index(10, j, 0)] *
                         run.grid->Width(1, j) * 0.01;
        (j < 4 ? through : closed) += q;
    }
    EXPECT_NEAR(through, 0.01 * 0.1 * 0.01, 1e-12);
    EXPECT_EQ(closed, 0.0);
}

TEST(Plates, APlateConductsAlongItsPlane)
{
    // Still air 1 m long between walls held at 300 K and 290 K, 0.1 m high and 0.01 m deep; an
    // aluminium plate 2 mm thick along its middle.
    CBlockGrid grid({UniformLines(10, 1.0), UniformLines(4, 0.1), UniformLines(1, 0.01)});
    auto cells = FluidCells(grid, 0.026, 1.2 * 1007.0);
    TFlowRecord record = Plane("PLATE", 1, 2, {1, 1, 1}, {10, 1, 1},
                               {{"h_PLATE", 0.002}, {"lam_PLATE", 1.0}, {"lam_PLATE_Z", 5.0}, {"lam_PLATE_X", 200.0}});
    TCellRange range;
    std::string error;
    ASSERT_TRUE(TangentialRange(record, grid, range, error)) << error;
    const TPlateSpec plate = PlateSpecOf(record, range);
    EXPECT_EQ(plate.conductivity[0], 200.0);
    AddInPlaneConduction(grid, plate, cells->conductivity);
    CThermalWalls walls(grid);
    TThermalSide hot, cold;
    hot.kind = cold.kind = TThermalSide::Held;
    hot.temperature = 300.0;
    cold.temperature = 290.0;
    TCellRange all;
    all.last = {9, 3, 0};
    walls.Set(0, 0, all, hot);
    walls.Set(0, 1, all, cold);
    std::vector<double> t(grid.CellCount(), 295.0);
    walls.Bind(cells->conductivity, t);
    CEnergyEquation energy(grid, *cells, walls, EConvectionScheme::Hybrid, 295.0);
    TSevenPointSystem system;
    for (int i = 0; i < 200; ++i) {
        energy.Assemble(TEnergyFlow{}, t, nullptr, nullptr, 0.0, system);
        SolveByLineSweeps(system, t, 20, 1e-12);
    }
    double in = 0.0;
    for (const TThermalFace& face : walls.Faces())
        if (face.axis == 0 && face.side == 0)
            in -= face.HeatLeaving(t[face.cell]);
    const double expected = (0.026 * 0.1 * 0.01 + 200.0 * 0.002 * 0.01) * 10.0 / 1.0;
    EXPECT_NEAR(in, expected, 1e-6 * expected);
}

} // namespace plates
