// Thin plates inside the block: a plate across a duct lets no air through but where a tile on
// the same faces opens it; a plate along a channel is a no-slip wall to the air on both sides,
// so each half of the channel it splits drops the pressure of a channel of half the height. Their
// heat is the thin layers' (ThinLayersTest).
#include "ElementModel.h"
#include "ElementRecords.h"
#include "FlowCases.h"

#include <gtest/gtest.h>

#include <omp.h>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace plates {

TFlowRecord Plane(const std::string& keyword, int normal, int line, TIndex3 first, TIndex3 last,
                  std::map<std::string, double> values = {})
{
    return FlowRecord(keyword, "/Channel/" + keyword, normal, line, first, last, std::move(values));
}

// A contact resistance (type 2) on grid line `line` normal to the axis over the 1-based cells.
TPlateRecord Plate(int normal, int line, TIndex3 first, TIndex3 last)
{
    TPlateRecord plate;
    plate.path = "/Channel/Plate";
    plate.normal = normal;
    plate.line = line;
    plate.cells.first = first;
    plate.cells.last = last;
    return plate;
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

struct TChannelRun : TElementModel
{
    std::unique_ptr<CFlowSolver> solver;
};

void Solve(TChannelRun& run, const TSolverInput& input)
{
    std::string error;
    ASSERT_TRUE(run.Build(input, error)) << error;
    const TFluid fluid{1.2, 1.8e-4};
    run.solver = run.FlowSolver(fluid);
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
    input.plates.push_back(Plate(1, 6, {1, 1, 1}, {24, 1, 1}));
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
    input.plates.push_back(Plate(0, 10, {1, 1, 1}, {1, 8, 1}));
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

} // namespace plates
