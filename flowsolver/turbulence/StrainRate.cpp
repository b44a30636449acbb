#include "flowsolver/turbulence/StrainRate.h"

#include <array>

namespace flowsolver {

std::vector<double> StrainRateSquared(const CFlowBoundary& boundary, const TFlowFields& fields)
{
    const CBlockGrid& g = boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    std::array<std::vector<double>, 3> centre;
    for (int a = 0; a < 3; ++a)
        centre[a] = fields.CellVelocities(g, a);
    std::vector<double> out(cells.Count(), 0.0);
#pragma omp parallel for schedule(static)
    for (int k = 0; k < cells.n[2]; ++k)
        for (int j = 0; j < cells.n[1]; ++j)
            for (int i = 0; i < cells.n[0]; ++i) {
                const TIndex3 at{i, j, k};
                const size_t c = cells.Index(at);
                if (boundary.Blocked(c))
                    continue;
                double gradient[3][3]; // d u_comp / d x_axis
                for (int axis = 0; axis < 3; ++axis) {
                    const double width = g.Width(axis, at[axis]);
                    for (int comp = 0; comp < 3; ++comp) {
                        if (comp == axis) {
                            TIndex3 face = at;
                            const size_t lo = g.FaceShape(axis).Index(face);
                            face[axis] += 1;
                            const size_t hi = g.FaceShape(axis).Index(face);
                            gradient[comp][axis] = (fields.velocity[axis][hi] - fields.velocity[axis][lo]) / width;
                            continue;
                        }
                        double value[2];
                        for (int side = 0; side < 2; ++side) {
                            TIndex3 nb = at;
                            nb[axis] += side == 0 ? -1 : 1;
                            if (nb[axis] < 0 || nb[axis] >= cells.n[axis]) {
                                if (boundary.Cyclic(axis)) {
                                    nb[axis] = side == 0 ? cells.n[axis] - 1 : 0;
                                } else {
                                    const TSideFace& face = boundary.Side(axis, side, at);
                                    value[side] = face.kind == ESideKind::Wall ? face.wallVelocity[comp] : centre[comp][c];
                                    continue;
                                }
                            }
                            const size_t n = cells.Index(nb);
                            if (boundary.Blocked(n)) {
                                value[side] = 0.0;
                                continue;
                            }
                            const double wc = 0.5 * width, wn = 0.5 * g.Width(axis, nb[axis]);
                            value[side] = (centre[comp][c] * wn + centre[comp][n] * wc) / (wc + wn);
                        }
                        gradient[comp][axis] = (value[1] - value[0]) / width;
                    }
                }
                double sum = 0.0;
                for (int p = 0; p < 3; ++p)
                    for (int q = 0; q < 3; ++q) {
                        const double s = 0.5 * (gradient[p][q] + gradient[q][p]);
                        sum += 2.0 * s * s;
                    }
                out[c] = sum;
            }
    return out;
}

} // namespace flowsolver
