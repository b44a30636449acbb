#include "flowsolver/turbulence/WallDistance.h"

#include "flowsolver/core/CellWalk.h"
#include "flowsolver/turbulence/FaceAcross.h"

#include "flowsolver/linear/CellOperator.h"
#include "flowsolver/linear/CellSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace flowsolver {

namespace {

// Between the centres of the two fluid cells either side of a face; on the block's end faces,
// which join air only across a cyclic seam, the two end cells' half widths.
double CentreSpacing(const CBlockGrid& g, int axis, int face)
{
    return face == 0 || face == g.Cells(axis) ? g.CentreDistance(axis, 0) + g.CentreDistance(axis, g.Cells(axis))
                                              : g.CentreDistance(axis, face);
}

// From a cell's centre to the nearest of its own wall faces (infinite with none): the wall laws
// stand on it, and the Poisson field, whose wall condition spans half a cell, places a wall cell's
// centre too far out by about half its height over the passage's (16 % with three cells across).
double WallFaceDistance(const CFlowBoundary& boundary, const TIndex3& at)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (int a = 0; a < 3; ++a)
        for (int side = 0; side < 2; ++side)
            if (FaceAcross(boundary, a, side, at).Wall())
                nearest = std::min(nearest, 0.5 * boundary.Grid().Width(a, at[a]));
    return nearest;
}

} // namespace

TWallDistance ComputeWallDistance(const CFlowBoundary& boundary)
{
    const CBlockGrid& g = boundary.Grid();
    const TArrayShape& cells = g.CellShape();

    // The operator: face conductances between fluid cells (across a cyclic seam too), and to
    // phi = 0 at a wall face from the cell's centre (half its width); a plate couples the cells
    // either side of it not at all. Open, symmetry and
    // fixed-flow sides let no gradient through.
    TCellOperator op;
    op.n = cells.n;
    for (int a = 0; a < 3; ++a)
        op.periodic[a] = boundary.Cyclic(a);
    op.diagonal.assign(cells.Count(), 0.0);
    op.fixed.assign(cells.Count(), 0);
    for (int a = 0; a < 3; ++a)
        op.face[a].assign(cells.Count(), 0.0);
    std::vector<double> b(cells.Count(), 0.0), phi(cells.Count(), 0.0);
    TWallDistance result;
    ForEachCell(cells, [&](const TIndex3& at, size_t c) {
        if (boundary.Blocked(c)) {
            op.fixed[c] = 1;
            op.diagonal[c] = 1.0;
            return;
        }
        b[c] = g.Width(0, at[0]) * g.Width(1, at[1]) * g.Width(2, at[2]);
        for (int a = 0; a < 3; ++a) {
            const int t1 = (a + 1) % 3, t2 = (a + 2) % 3;
            const double area = g.Width(t1, at[t1]) * g.Width(t2, at[t2]);
            for (int side = 0; side < 2; ++side) {
                const TFaceAcross across = FaceAcross(boundary, a, side, at);
                if (across.Wall()) {
                    op.diagonal[c] += area / (0.5 * g.Width(a, at[a]));
                    result.anyWall = true;
                    continue;
                }
                if (across.kind != TFaceAcross::Air)
                    continue;
                const double conductance = area / CentreSpacing(g, a, at[a] + side);
                op.diagonal[c] += conductance;
                if (side == 1)
                    op.face[a][c] = conductance;
            }
        }
    });
    result.distance.assign(cells.Count(), 0.0);
    result.halfWidth.assign(cells.Count(), 0.0);
    if (!result.anyWall) {
        for (size_t c = 0; c < cells.Count(); ++c)
            if (!boundary.Blocked(c))
                result.distance[c] = result.halfWidth[c] = std::numeric_limits<double>::infinity();
        return result;
    }
    CSymmetricCellSolver solver;
    solver.SetOperator(op);
    solver.Solve(b, phi, {1e-8, 500});

    // Gradients from face values: 0 on a wall, the neighbour's mean inside, the cell's own value
    // on a side that lets no gradient through.
    ForEachCell(cells, [&](const TIndex3& at, size_t c) {
        if (boundary.Blocked(c))
            return;
        double gradient2 = 0.0;
        for (int a = 0; a < 3; ++a) {
            double faceValue[2];
            for (int side = 0; side < 2; ++side) {
                const TFaceAcross across = FaceAcross(boundary, a, side, at);
                if (across.Wall()) {
                    faceValue[side] = 0.0;
                } else if (across.kind == TFaceAcross::Air) {
                    // Linear between the two centres, at the face.
                    const double wc = 0.5 * g.Width(a, at[a]), wn = 0.5 * g.Width(a, across.along);
                    faceValue[side] = (phi[c] * wn + phi[across.cell] * wc) / (wc + wn);
                } else {
                    faceValue[side] = phi[c];
                }
            }
            const double gradient = (faceValue[1] - faceValue[0]) / g.Width(a, at[a]);
            gradient2 += gradient * gradient;
        }
        const double halfWidth = std::sqrt(gradient2 + 2.0 * std::max(phi[c], 0.0));
        result.halfWidth[c] = halfWidth;
        result.distance[c] = std::min(halfWidth - std::sqrt(gradient2), WallFaceDistance(boundary, at));
    });
    return result;
}

} // namespace flowsolver
