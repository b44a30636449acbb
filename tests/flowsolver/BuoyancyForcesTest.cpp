// The buoyancy's body force on each velocity face: gravity times the mean excess density of the
// cells its control volume spans times that volume, on a graded block with a solid cell, for
// gravity along each axis, with that axis cyclic or closed: a face on the block's side spans its
// one cell, a cyclic axis's first face the last cell and the first, a held face none.
#include "FlowCases.h"

#include "flowsolver/boundary/BlockedCells.h"
#include "flowsolver/boundary/Cyclic.h"
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/discretisation/Buoyancy.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace flowsolver;
using cases::LinesOfWidths;

namespace {

TEST(BuoyancyForces, EachFaceTakesItsSpannedCellsMeanExcessDensityTimesItsVolume)
{
    const CBlockGrid grid(std::array<std::vector<double>, 3>{
        {LinesOfWidths({0.3, 0.1, 0.45, 0.2}), LinesOfWidths({0.15, 0.5, 0.25}),
         LinesOfWidths({0.2, 0.35, 0.1, 0.4, 0.3})}});
    const TArrayShape& cells = grid.CellShape();
    const TDensityCurve curve{{280.0, 320.0}, {1.25, 1.05}};
    const double reference = 300.0;
    std::vector<double> temperature(cells.Count());
    for (size_t c = 0; c < temperature.size(); ++c)
        temperature[c] = 285.0 + static_cast<double>((c * 37) % 29);
    for (int axis = 0; axis < 3; ++axis)
        for (const bool cyclic : {false, true}) {
            SCOPED_TRACE("gravity along " + std::to_string(axis) + (cyclic ? ", cyclic" : ", closed"));
            CFlowBoundary boundary(grid);
            if (cyclic)
                SetCyclic(boundary, axis);
            TCellRange solid;
            solid.first = solid.last = {2, 1, 3};
            BlockCells(boundary, solid);
            boundary.Finish();
            std::array<double, 3> gravity{0.0, 0.0, 0.0};
            gravity[axis] = -9.81;
            const CBuoyancy buoyancy(boundary, curve, gravity, reference);
            std::array<std::vector<double>, 3> force;
            buoyancy.Forces(temperature, force);

            for (int a = 0; a < 3; ++a) {
                const TArrayShape& faces = grid.FaceShape(a);
                ASSERT_EQ(force[a].size(), faces.Count());
                const int b = (a + 1) % 3, o = (a + 2) % 3, n = grid.Cells(a);
                int spanningTwo = 0;
                for (size_t e = 0; e < faces.Count(); ++e) {
                    const TIndex3 f = faces.At(e);
                    double expected = 0.0;
                    if (a == axis && boundary.FaceState(a, e) != EFaceState::Held) {
                        std::vector<int> spanned;
                        if (f[a] > 0 || cyclic)
                            spanned.push_back(f[a] > 0 ? f[a] - 1 : n - 1);
                        if (f[a] < n)
                            spanned.push_back(f[a]);
                        double excess = 0.0, length = 0.0;
                        for (int along : spanned) {
                            TIndex3 cell = f;
                            cell[a] = along;
                            excess += curve.At(temperature[cells.Index(cell)]) - curve.At(reference);
                            length += 0.5 * grid.Width(a, along);
                        }
                        spanningTwo += spanned.size() == 2 ? 1 : 0;
                        expected = gravity[a] * excess / static_cast<double>(spanned.size()) * length *
                                   grid.Width(b, f[b]) * grid.Width(o, f[o]);
                    }
                    EXPECT_NEAR(force[a][e], expected, 1e-15) << "component " << a << " face " << e;
                }
                if (a == axis) {
                    EXPECT_GT(spanningTwo, 0);
                }
            }
        }
}

} // namespace
