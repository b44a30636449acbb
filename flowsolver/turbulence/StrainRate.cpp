#include "flowsolver/turbulence/StrainRate.h"

#include "flowsolver/core/AxisConstant.h"
#include "flowsolver/core/CellWalk.h"
#include "flowsolver/linear/TeamLoops.h"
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

// A component's value on the face between a cell and the one across it, by the weights of
// their two half widths.
inline double OnFace(double own, double across, double halfOwn, double halfAcross)
{
    return (own * halfAcross + across * halfOwn) / (halfOwn + halfAcross);
}

// 2 S_ij S_ij of the velocity gradient g[component][axis], or with sign -1 the squared vorticity
// 2 W_ij W_ij.
inline double SquaredRate(const double (&g)[3][3], double sign)
{
    auto term = [&](int p, int q) {
        const double s = 0.5 * (g[p][q] + sign * g[q][p]);
        return 2.0 * s * s;
    };
    // Spelled out, so a row pass keeps the gradient in registers.
    return 0.0 + term(0, 0) + term(0, 1) + term(0, 2) + term(1, 0) + term(1, 1) + term(1, 2) + term(2, 0) +
           term(2, 1) + term(2, 2);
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
    const double sign = vorticity ? -1.0 : 1.0;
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
                            value[side] = OnFace(centre[comp][c], centre[comp][across[side]], wc, wn[side]);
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
            m_squared[c] = SquaredRate(gradient, sign);
        };
        // A run of cells amid air along a row takes the row pass; with the log layer's gradients
        // every cell goes one by one.
        const bool rowPass = !m_logLayer.wallCells;
        ForEachIndex(cells.n[2], true, [&](long plane) {
            const int k = static_cast<int>(plane);
            for (int j = 0; j < cells.n[1]; ++j) {
                const size_t row = cells.Index(0, j, k);
                for (int i = 0; i < cells.n[0];) {
                    const size_t c = row + static_cast<size_t>(i);
                    if (rowPass && m_amidAir[c]) {
                        int end = i + 1;
                        while (end < cells.n[0] && m_amidAir[row + static_cast<size_t>(end)])
                            ++end;
                        FillAmidRun(fields, j, k, i, end, sign);
                        i = end;
                        continue;
                    }
                    if (m_amidAir[c])
                        fillCell({i, j, k}, c, std::true_type{});
                    else
                        fillCell({i, j, k}, c, std::false_type{});
                    ++i;
                }
            }
        });
    }
    return m_squared;
}

void CStrainRate::FillAmidRun(const TFlowFields& fields, int j, int k, int first, int end, double sign)
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const size_t row = cells.Index(0, j, k);
    const std::ptrdiff_t sy = static_cast<std::ptrdiff_t>(cells.Stride(1)), sz = static_cast<std::ptrdiff_t>(cells.Stride(2));
    const double* u = m_centre[0].data() + row;
    const double* v = m_centre[1].data() + row;
    const double* w = m_centre[2].data() + row;
    const double* faceU = fields.velocity[0].data() + g.FaceShape(0).Index(0, j, k);
    const double* faceV = fields.velocity[1].data() + g.FaceShape(1).Index(0, j, k);
    const double* faceW = fields.velocity[2].data() + g.FaceShape(2).Index(0, j, k);
    const std::ptrdiff_t upV = static_cast<std::ptrdiff_t>(g.FaceShape(1).Stride(1));
    const std::ptrdiff_t upW = static_cast<std::ptrdiff_t>(g.FaceShape(2).Stride(2));
    const double* widthX = g.Widths(0).data();
    // Across y and z the widths stay along the row.
    const double widthY = g.Width(1, j), halfY = 0.5 * widthY;
    const double belowY = 0.5 * g.Width(1, j - 1), aboveY = 0.5 * g.Width(1, j + 1);
    const double widthZ = g.Width(2, k), halfZ = 0.5 * widthZ;
    const double belowZ = 0.5 * g.Width(2, k - 1), aboveZ = 0.5 * g.Width(2, k + 1);
    double* squared = m_squared.data() + row;
#pragma omp simd
    for (int i = first; i < end; ++i) {
        const double widthXc = widthX[i], halfX = 0.5 * widthXc;
        const double belowX = 0.5 * widthX[i - 1], aboveX = 0.5 * widthX[i + 1];
        double gradient[3][3]; // d u_comp / d x_axis
        gradient[0][0] = (faceU[i + 1] - faceU[i]) / widthXc;
        gradient[1][0] = (OnFace(v[i], v[i + 1], halfX, aboveX) - OnFace(v[i], v[i - 1], halfX, belowX)) / widthXc;
        gradient[2][0] = (OnFace(w[i], w[i + 1], halfX, aboveX) - OnFace(w[i], w[i - 1], halfX, belowX)) / widthXc;
        gradient[1][1] = (faceV[i + upV] - faceV[i]) / widthY;
        gradient[2][1] = (OnFace(w[i], w[i + sy], halfY, aboveY) - OnFace(w[i], w[i - sy], halfY, belowY)) / widthY;
        gradient[0][1] = (OnFace(u[i], u[i + sy], halfY, aboveY) - OnFace(u[i], u[i - sy], halfY, belowY)) / widthY;
        gradient[2][2] = (faceW[i + upW] - faceW[i]) / widthZ;
        gradient[0][2] = (OnFace(u[i], u[i + sz], halfZ, aboveZ) - OnFace(u[i], u[i - sz], halfZ, belowZ)) / widthZ;
        gradient[1][2] = (OnFace(v[i], v[i + sz], halfZ, aboveZ) - OnFace(v[i], v[i - sz], halfZ, belowZ)) / widthZ;
        squared[i] = SquaredRate(gradient, sign);
    }
}

} // namespace flowsolver
