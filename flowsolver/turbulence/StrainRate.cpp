#include "flowsolver/turbulence/StrainRate.h"

#include "flowsolver/core/AxisConstant.h"
#include "flowsolver/core/CellWalk.h"
#include "flowsolver/turbulence/FaceAcross.h"

#include <cmath>
#include <type_traits>

namespace flowsolver {

namespace {

// The wall distances' relative rounding, from an iterative solve: well above what it leaves between
// mirror-image cells (about 1e-11) and far below any real step from one cell to the next.
constexpr double kDistanceRounding = 1e-8;

// Along an axis where one neighbour is a wall-function cell, the log profile's own gradient at the
// cell's wall distance d through the two neighbours' centres, (u+ - u-) / (d |ln(d+ / d-)|):
// the central difference there overstates a log profile's by a fifth. False where the distances
// do not rise away from the wall cell, as in a passage one cell wide, or rise by no more than the
// wall distance's rounding: cells a mirror makes equally far must not fall either way by chance.
bool LogLayerGradient(const TLogLayerCells& logLayer, const std::vector<double>& u, size_t c, size_t low, size_t high,
                      double& gradient)
{
    const std::vector<char>& wall = *logLayer.wallCells;
    if (wall[c] || wall[low] == wall[high])
        return false;
    const std::vector<double>& d = *logLayer.distance;
    const size_t near = wall[low] ? low : high, far = wall[low] ? high : low;
    auto rises = [](double from, double to) { return to - from > kDistanceRounding * to; };
    if (!(d[near] > 0.0 && rises(d[near], d[c]) && rises(d[c], d[far])))
        return false;
    gradient = (u[high] - u[low]) / (d[c] * std::fabs(std::log(d[high] / d[low])));
    return true;
}

} // namespace

CStrainRate::CStrainRate(const CFlowBoundary& boundary, TLogLayerCells logLayer)
    : m_boundary(boundary), m_logLayer(logLayer)
{
    const TArrayShape& cells = boundary.Grid().CellShape();
    m_amidAir.assign(cells.Count(), 0);
    ForEachCell(cells, [&](const TIndex3& at, size_t c) {
        bool amid = !boundary.Blocked(c);
        for (int a = 0; a < 3 && amid; ++a) {
            amid = at[a] > 0 && at[a] + 1 < cells.n[a];
            for (int side = 0; side < 2 && amid; ++side)
                amid = FaceAcross(boundary, a, side, at).kind == TFaceAcross::Air;
        }
        m_amidAir[c] = amid;
    });
}

const std::vector<double>& CStrainRate::Fill(const TFlowFields& fields, bool vorticity)
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const size_t count = cells.Count();
    for (int a = 0; a < 3; ++a)
        m_centre[a].resize(count);
    m_squared.resize(count);
    const std::array<std::vector<double>, 3>& centre = m_centre;
#pragma omp parallel
    {
        ForEachCellShared(cells, [&](const TIndex3& at, size_t c) {
            for (int a = 0; a < 3; ++a)
                m_centre[a][c] = fields.CellVelocity(g, a, at);
        });
        // A cell amid air takes its neighbours one step along without asking the boundary.
        auto fillCell = [&](const TIndex3& at, size_t c, auto amid) {
            if (!decltype(amid)::value && m_boundary.Blocked(c)) {
                m_squared[c] = 0.0;
                return;
            }
            double gradient[3][3]; // d u_comp / d x_axis
            // Each axis and component a constant of its own instance, so the gradient stays in
            // registers and the indices fold.
            auto axisGradients = [&](auto axisConstant) {
                constexpr int axis = decltype(axisConstant)::value;
                const double width = g.Width(axis, at[axis]);
                const TArrayShape& faces = g.FaceShape(axis);
                const size_t lo = faces.Index(at);
                gradient[axis][axis] =
                    (fields.velocity[axis][lo + faces.Stride(axis)] - fields.velocity[axis][lo]) / width;
                // What each side offers the other two components: the cell across (by the
                // weights of the two half widths), a wall's own velocity, a solid's no
                // slip, or the cell's own value where nothing crosses.
                enum { kAcross, kWall, kStill, kOwn } kind[2];
                size_t across[2] = {0, 0};
                const double wc = 0.5 * width;
                double wn[2] = {0.0, 0.0};
                const TSideFace* wall[2] = {nullptr, nullptr};
                for (int side = 0; side < 2; ++side) {
                    TFaceAcross beyond;
                    if constexpr (decltype(amid)::value) {
                        beyond.kind = TFaceAcross::Air;
                        beyond.along = at[axis] + (side == 0 ? -1 : 1);
                        beyond.cell = side == 0 ? c - cells.Stride(axis) : c + cells.Stride(axis);
                    } else {
                        beyond = FaceAcross(m_boundary, axis, side, at);
                    }
                    across[side] = beyond.cell;
                    wall[side] = beyond.side;
                    switch (beyond.kind) {
                    case TFaceAcross::Air:
                        kind[side] = kAcross;
                        wn[side] = 0.5 * g.Width(axis, beyond.along);
                        break;
                    case TFaceAcross::Solid:
                    case TFaceAcross::Plate: kind[side] = kStill; break;
                    case TFaceAcross::WallSide: kind[side] = kWall; break;
                    case TFaceAcross::OtherSide: kind[side] = kOwn; break;
                    }
                }
                auto componentGradient = [&](auto compConstant) {
                    constexpr int comp = decltype(compConstant)::value;
                    double value[2];
                    for (int side = 0; side < 2; ++side)
                        switch (kind[side]) {
                        case kAcross:
                            value[side] = (centre[comp][c] * wn[side] + centre[comp][across[side]] * wc) /
                                          (wc + wn[side]);
                            break;
                        case kWall:
                            value[side] = wall[side]->wallVelocity[comp];
                            break;
                        case kStill:
                            value[side] = 0.0;
                            break;
                        case kOwn:
                            value[side] = centre[comp][c];
                            break;
                        }
                    gradient[comp][axis] = (value[1] - value[0]) / width;
                    if (m_logLayer.wallCells && kind[0] == kAcross && kind[1] == kAcross)
                        LogLayerGradient(m_logLayer, centre[comp], c, across[0], across[1],
                                         gradient[comp][axis]);
                };
                componentGradient(std::integral_constant<int, (axis + 1) % 3>{});
                componentGradient(std::integral_constant<int, (axis + 2) % 3>{});
            };
            ForEachAxisConstant(axisGradients);
            const double sign = vorticity ? -1.0 : 1.0;
            double sum = 0.0;
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q) {
                    const double s = 0.5 * (gradient[p][q] + sign * gradient[q][p]);
                    sum += 2.0 * s * s;
                }
            m_squared[c] = sum;
        };
        ForEachCellShared(cells, [&](const TIndex3& at, size_t c) {
            if (m_amidAir[c])
                fillCell(at, c, std::true_type{});
            else
                fillCell(at, c, std::false_type{});
        });
    }
    return m_squared;
}

} // namespace flowsolver
