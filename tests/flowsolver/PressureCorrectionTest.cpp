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

TEST(PressureCorrection, OneTightCorrectionBalancesEveryCellWhicheverAxisIsCyclic)
{
    const CBlockGrid grid(std::array<std::vector<double>, 3>{
        {LinesOfWidths({0.3, 0.1, 0.45, 0.2}), LinesOfWidths({0.15, 0.5, 0.25}),
         LinesOfWidths({0.2, 0.35, 0.1, 0.4, 0.3})}});
    const double density = 1.2;
    for (int cyclicAxis = -1; cyclicAxis < 3; ++cyclicAxis) {
        SCOPED_TRACE("cyclic axis " + std::to_string(cyclicAxis));
        CFlowBoundary boundary(grid);
        if (cyclicAxis >= 0)
            SetCyclic(boundary, cyclicAxis);
        // An opening over part of a side that no case joins to its other side, and a solid cell.
        const int openAxis = cyclicAxis == 0 ? 1 : 0;
        TCellRange opening;
        opening.last = {grid.Cells(0) - 1, grid.Cells(1) - 1, 2};
        opening.first[openAxis] = opening.last[openAxis] = grid.Cells(openAxis) - 1;
        SetOpening(boundary, openAxis, 1, opening, 0.0);
        TCellRange solid;
        solid.first = solid.last = {1, 1, 2};
        BlockCells(boundary, solid);
        boundary.Finish();

        TFlowFields fields;
        fields.Allocate(grid, 1.8e-5);
        std::array<std::vector<double>, 3> d;
        unsigned seed = 7;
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

        std::vector<double> imbalance;
        CPressureCorrection pressure(boundary, TFluid{density, 1.8e-5});
        const double total = pressure.MassImbalance(fields, imbalance);
        const std::vector<double> before = NetOutflows(boundary, fields);
        double expectedTotal = 0.0;
        for (size_t c = 0; c < before.size(); ++c) {
            EXPECT_NEAR(imbalance[c], density * before[c], 1e-14) << "cell " << c;
            expectedTotal += std::fabs(density * before[c]);
        }
        EXPECT_NEAR(total, expectedTotal, 1e-13);
        ASSERT_GT(total, 0.1);

        const TLinearSolveResult solve = pressure.Correct(fields, {&d[0], &d[1], &d[2]}, imbalance, 1e-13, 2000);
        EXPECT_TRUE(solve.converged);
        CopySeams(boundary, fields);
        const std::vector<double> after = NetOutflows(boundary, fields);
        for (size_t c = 0; c < after.size(); ++c)
            EXPECT_NEAR(after[c], 0.0, 1e-10 * total) << "cell " << c;
    }
}

} // namespace
