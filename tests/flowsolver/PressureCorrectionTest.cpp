// The pressure correction on a graded block with a solid cell, an opening and, in turn, each axis
// cyclic: the mass imbalance is each cell's net outflow through its six faces, and one correction
// solved tight leaves every cell balanced, its own cells' and the seam's faces alike.
#include "FlowCases.h"

#include "flowsolver/boundary/BlockedCells.h"
#include "flowsolver/boundary/Cyclic.h"
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/Openings.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/PressureCorrection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace flowsolver;
using cases::LinesOfWidths;

namespace {

// Each unblocked cell's net outflow (m3/s), from the velocities and the widths alone.
std::vector<double> NetOutflows(const CFlowBoundary& boundary, const TFlowFields& fields)
{
    const CBlockGrid& g = boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    std::vector<double> net(cells.Count(), 0.0);
    for (size_t c = 0; c < cells.Count(); ++c) {
        if (boundary.Blocked(c))
            continue;
        const TIndex3 at = cells.At(c);
        for (int a = 0; a < 3; ++a) {
            const int b = (a + 1) % 3, o = (a + 2) % 3;
            TIndex3 high = at;
            ++high[a];
            const TArrayShape& faces = g.FaceShape(a);
            net[c] += (fields.velocity[a][faces.Index(high)] - fields.velocity[a][faces.Index(at)]) * g.Width(b, at[b]) *
                      g.Width(o, at[o]);
        }
    }
    return net;
}

// A cyclic axis's last face is its first again.
void CopySeams(const CFlowBoundary& boundary, TFlowFields& fields)
{
    const CBlockGrid& g = boundary.Grid();
    for (int a = 0; a < 3; ++a) {
        if (!boundary.Cyclic(a))
            continue;
        const TArrayShape& faces = g.FaceShape(a);
        for (size_t e = 0; e < faces.Count(); ++e) {
            TIndex3 at = faces.At(e);
            if (at[a] != 0)
                continue;
            at[a] = g.Cells(a);
            fields.velocity[a][faces.Index(at)] = fields.velocity[a][e];
        }
    }
}

// The graded block with an opening over part of a side that no case joins to its other side and
// a solid cell, the given axis cyclic (none for -1), random velocities and SIMPLEC coefficients.
struct TCorrectionCase
{
    static constexpr double kDensity = 1.2;
    CBlockGrid grid{std::array<std::vector<double>, 3>{
        {LinesOfWidths({0.3, 0.1, 0.45, 0.2}), LinesOfWidths({0.15, 0.5, 0.25}),
         LinesOfWidths({0.2, 0.35, 0.1, 0.4, 0.3})}}};
    CFlowBoundary boundary{grid};
    TFlowFields fields;
    std::array<std::vector<double>, 3> d;

    TCorrectionCase(int cyclicAxis, unsigned seed)
    {
        if (cyclicAxis >= 0)
            SetCyclic(boundary, cyclicAxis);
        const int openAxis = cyclicAxis == 0 ? 1 : 0;
        TCellRange opening;
        opening.last = {grid.Cells(0) - 1, grid.Cells(1) - 1, 2};
        opening.first[openAxis] = opening.last[openAxis] = grid.Cells(openAxis) - 1;
        SetOpening(boundary, openAxis, 1, opening, 0.0);
        TCellRange solid;
        solid.first = solid.last = {1, 1, 2};
        BlockCells(boundary, solid);
        boundary.Finish();
        fields.Allocate(grid, 1.8e-5);
        Stir(seed);
    }
    // New random velocities and coefficients.
    void Stir(unsigned seed)
    {
        auto next = [&] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) % 1000) / 1000.0;
        };
        for (int a = 0; a < 3; ++a) {
            d[a].resize(fields.velocity[a].size());
            for (size_t e = 0; e < d[a].size(); ++e) {
                fields.velocity[a][e] = next() - 0.5;
                d[a][e] = 0.2 + next();
            }
        }
        boundary.ApplyHeldValues(fields.velocity);
        CopySeams(boundary, fields);
    }
    TLinearSolveResult Correct(CPressureCorrection& pressure, double precision, int maxIterations)
    {
        std::vector<double> imbalance;
        pressure.MassImbalance(fields, imbalance);
        return pressure.Correct(fields, {&d[0], &d[1], &d[2]}, imbalance, precision, maxIterations);
    }
};

TEST(PressureCorrection, OneTightCorrectionBalancesEveryCellWhicheverAxisIsCyclic)
{
    const double density = TCorrectionCase::kDensity;
    for (int cyclicAxis = -1; cyclicAxis < 3; ++cyclicAxis) {
        SCOPED_TRACE("cyclic axis " + std::to_string(cyclicAxis));
        TCorrectionCase c(cyclicAxis, 7);
        const CFlowBoundary& boundary = c.boundary;
        TFlowFields& fields = c.fields;

        std::vector<double> imbalance;
        CPressureCorrection pressure(boundary, TFluid{density, 1.8e-5});
        const double total = pressure.MassImbalance(fields, imbalance);
        const std::vector<double> before = NetOutflows(boundary, fields);
        double expectedTotal = 0.0;
        for (size_t cell = 0; cell < before.size(); ++cell) {
            EXPECT_NEAR(imbalance[cell], density * before[cell], 1e-14) << "cell " << cell;
            expectedTotal += std::fabs(density * before[cell]);
        }
        EXPECT_NEAR(total, expectedTotal, 1e-13);
        ASSERT_GT(total, 0.1);

        const TLinearSolveResult solve = pressure.Correct(fields, {&c.d[0], &c.d[1], &c.d[2]}, imbalance, 1e-13, 2000);
        EXPECT_TRUE(solve.converged);
        CopySeams(boundary, fields);
        const std::vector<double> after = NetOutflows(boundary, fields);
        for (size_t cell = 0; cell < after.size(); ++cell)
            EXPECT_NEAR(after[cell], 0.0, 1e-10 * total) << "cell " << cell;
    }
}

// Each correction assembles its operator again into the arrays of the last one, and the solver
// keeps its own arrays, regions and levels from one operator to the next: a correction after
// others gives the fields to the bit that a new correction gives from the same state.
TEST(PressureCorrection, ALaterCorrectionAnswersAsAFreshOne)
{
    const TFluid air{TCorrectionCase::kDensity, 1.8e-5};
    for (int cyclicAxis = -1; cyclicAxis < 3; ++cyclicAxis) {
        SCOPED_TRACE("cyclic axis " + std::to_string(cyclicAxis));
        TCorrectionCase kept(cyclicAxis, 7), fresh(cyclicAxis, 7);
        CPressureCorrection keptPressure(kept.boundary, air);
        for (unsigned seed : {11u, 13u}) {
            kept.Stir(seed);
            kept.Correct(keptPressure, 1e-3, 5);
        }
        kept.Stir(17);
        fresh.Stir(17);
        fresh.fields.pressure = kept.fields.pressure;
        CPressureCorrection freshPressure(fresh.boundary, air);
        kept.Correct(keptPressure, 1e-3, 5);
        fresh.Correct(freshPressure, 1e-3, 5);
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(kept.fields.velocity[a], fresh.fields.velocity[a]) << "component " << a;
        EXPECT_EQ(kept.fields.pressure, fresh.fields.pressure);
    }
}

} // namespace
