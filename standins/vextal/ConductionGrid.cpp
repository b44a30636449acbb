/*
 * Turns a list of boxes with conductivities and powers into a grid of cells and finds its steady
 * temperatures by preconditioned conjugate gradients. Build must come first: it fills the widths,
 * conductivities and heats that the solve then only reads, so one grid serves both choices of
 * fixed face. The matrix is not stored; ForEachLink walks the conductances between cells, and
 * Apply and Diagonal turn that walk into the matrix product and its diagonal for Resistance.
 */
#include "ConductionGrid.h"

#include <algorithm>
#include <cmath>

namespace vextal {

namespace {

constexpr double kRelativeResidual = 1e-10;
// Faces closer than this share of the box's extent are one face: values printed with six
// digits would otherwise leave slivers that wreck the conditioning.
constexpr double kMergeShare = 1e-9;

std::vector<double> FaceCoordinates(const std::vector<TBlock>& blocks, int axis)
{
    std::vector<double> faces;
    faces.reserve(blocks.size() * 2);
    for (const TBlock& block : blocks) {
        faces.push_back(block.origin[axis]);
        faces.push_back(block.origin[axis] + block.size[axis]);
    }
    std::sort(faces.begin(), faces.end());
    const double merge = (faces.back() - faces.front()) * kMergeShare;
    std::vector<double> kept{faces.front()};
    // A face is compared with the last one kept, so the lowest of a close group stands for it.
    // Blocks from 0 to 1 and from 1 to 3 give 0, 1, 1, 3 and leave 0, 1, 3.
    for (double face : faces)
        if (face - kept.back() > merge)
            kept.push_back(face);
    return kept;
}

// The cells whose centres lie within [low, high].
std::pair<size_t, size_t> CellRange(const std::vector<double>& centres, double low, double high)
{
    // The result is a half-open index range over ascending centres. With centres 0.25, 0.75, 1.5
    // and 2.5, a block from 1 to 3 gets {2, 4}.
    const auto first = std::lower_bound(centres.begin(), centres.end(), low);
    const auto last = std::upper_bound(centres.begin(), centres.end(), high);
    return {size_t(first - centres.begin()), size_t(last - centres.begin())};
}

double Dot(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0;
    for (size_t n = 0; n < a.size(); ++n)
        sum += a[n] * b[n];
    return sum;
}

} // namespace

bool CConductionGrid::Build(const std::vector<TBlock>& blocks, std::string& error)
{
    uint64_t cells = 1;
    std::vector<double> faces[3];
    for (int axis = 0; axis < 3; ++axis) {
        faces[axis] = FaceCoordinates(blocks, axis);
        // Each interval becomes two cells. The limit is tested after each axis, so the product
        // stops long before it could overflow 64 bits, and no member has changed yet when this
        // returns false.
        cells *= 2 * (faces[axis].size() - 1);
        if (cells > kMaxCells) {
            error = "the blocks cut the package into more than " + std::to_string(kMaxCells) +
                    " cells; simplify the package (fewer balls or leads)";
            return false;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        m_width[axis].clear();
        m_centre[axis].clear();
        for (size_t f = 0; f + 1 < faces[axis].size(); ++f) {
            // Faces 0, 1, 3 give widths 0.5, 0.5, 1, 1 and centres 0.25, 0.75, 1.5, 2.5.
            const double half = (faces[axis][f + 1] - faces[axis][f]) / 2;
            for (int part = 0; part < 2; ++part) {
                m_width[axis].push_back(half);
                m_centre[axis].push_back(faces[axis][f] + half * (part + 0.5));
            }
        }
        m_n[axis] = m_width[axis].size();
    }
    m_cells = cells;
    for (auto& k : m_k)
        k.assign(m_cells, kAirConductivity);
    m_heat.assign(m_cells, 0.0);
    m_power = 0;

    // Blocks are laid down in list order: where two overlap, the later conductivity replaces the
    // earlier one, while their heats add up.
    for (const TBlock& block : blocks) {
        std::pair<size_t, size_t> range[3];
        for (int axis = 0; axis < 3; ++axis)
            range[axis] = CellRange(m_centre[axis], block.origin[axis], block.origin[axis] + block.size[axis]);
        double volume = 0;
        for (size_t k = range[2].first; k < range[2].second; ++k)
            for (size_t j = range[1].first; j < range[1].second; ++j)
                for (size_t i = range[0].first; i < range[0].second; ++i) {
                    const size_t c = Index(i, j, k);
                    for (int axis = 0; axis < 3; ++axis)
                        m_k[axis][c] = std::max(block.conductivity[axis], kLeastConductivity);
                    volume += m_width[0][i] * m_width[1][j] * m_width[2][k];
                }
        // Heat is shared out by the volume of the cells found, not by the block's nominal size, so
        // the shares sum to block.power and m_heat stays in step with m_power.
        if (block.power <= 0 || volume <= 0)
            continue;
        m_power += block.power;
        for (size_t k = range[2].first; k < range[2].second; ++k)
            for (size_t j = range[1].first; j < range[1].second; ++j)
                for (size_t i = range[0].first; i < range[0].second; ++i)
                    m_heat[Index(i, j, k)] += block.power * m_width[0][i] * m_width[1][j] * m_width[2][k] / volume;
    }
    return true;
}

// The conductance between neighbouring cells a and b along an axis: their half-widths in series.
static inline double Conductance(double area, double wa, double ka, double wb, double kb)
{
    // For area 1, widths 1 and conductivities 1 and 3 this is 1 / (1/2 + 1/6) = 1.5.
    return area / (wa / (2 * ka) + wb / (2 * kb));
}

template <class TLink>
void CConductionGrid::ForEachLink(bool bottomFixed, TLink&& link) const
{
    const size_t nx = m_n[0], ny = m_n[1], nz = m_n[2];
    for (size_t k = 0; k < nz; ++k)
        for (size_t j = 0; j < ny; ++j)
            for (size_t i = 0; i < nx; ++i) {
                // Links go only to the next cell along each axis, so a pair is visited once; the
                // strides 1, nx and nx * ny follow Index. Outer faces other than the fixed one get
                // no link, which makes them adiabatic.
                const size_t c = Index(i, j, k);
                const double dx = m_width[0][i], dy = m_width[1][j], dz = m_width[2][k];
                if (i + 1 < nx)
                    link(c, c + 1, Conductance(dy * dz, dx, m_k[0][c], m_width[0][i + 1], m_k[0][c + 1]));
                if (j + 1 < ny)
                    link(c, c + nx, Conductance(dx * dz, dy, m_k[1][c], m_width[1][j + 1], m_k[1][c + nx]));
                if (k + 1 < nz)
                    link(c, c + nx * ny,
                         Conductance(dx * dy, dz, m_k[2][c], m_width[2][k + 1], m_k[2][c + nx * ny]));
                if (bottomFixed ? k == 0 : k + 1 == nz)
                    link(c, kFixedFace, dx * dy / (dz / (2 * m_k[2][c])));
            }
}

void CConductionGrid::Apply(bool bottomFixed, const std::vector<double>& in, std::vector<double>& out) const
{
    std::fill(out.begin(), out.end(), 0.0);
    ForEachLink(bottomFixed, [&](size_t c, size_t d, double g) {
        if (d == kFixedFace) {
            out[c] += g * in[c];
            return;
        }
        // What leaves c enters d, which keeps the matrix symmetric, as conjugate gradients
        // require.
        const double flow = g * (in[c] - in[d]);
        out[c] += flow;
        out[d] -= flow;
    });
}

void CConductionGrid::Diagonal(bool bottomFixed, std::vector<double>& diagonal) const
{
    std::fill(diagonal.begin(), diagonal.end(), 0.0);
    ForEachLink(bottomFixed, [&](size_t c, size_t d, double g) {
        // A diagonal entry sums the conductances touching its cell, so both ends of a link get g.
        diagonal[c] += g;
        if (d != kFixedFace)
            diagonal[d] += g;
    });
}

bool CConductionGrid::Resistance(bool bottomFixed, double& resistance, std::string& error) const
{
    const size_t n = m_cells;
    // x starts at 0, so the first residual is the heat itself; r is a copy, and m_heat stays whole
    // for the next solve.
    std::vector<double> diagonal(n), x(n, 0.0), r(m_heat), z(n), p(n), q(n);
    Diagonal(bottomFixed, diagonal);
    for (size_t c = 0; c < n; ++c)
        z[c] = r[c] / diagonal[c];
    p = z;
    double rz = Dot(r, z);
    const double target = kRelativeResidual * std::sqrt(Dot(m_heat, m_heat));
    // Conjugate gradients converge in at most n steps in exact arithmetic; the margin covers
    // rounding on badly conditioned stacks.
    const size_t limit = std::max<size_t>(1000, 4 * n);
    bool converged = false;
    for (size_t iteration = 0; iteration < limit; ++iteration) {
        // Testing before the step ends the loop on a residual of 0, where alpha would be 0 / 0.
        if (std::sqrt(Dot(r, r)) <= target) {
            converged = true;
            break;
        }
        Apply(bottomFixed, p, q);
        const double alpha = rz / Dot(p, q);
        for (size_t c = 0; c < n; ++c) {
            x[c] += alpha * p[c];
            r[c] -= alpha * q[c];
            z[c] = r[c] / diagonal[c];
        }
        const double rzNext = Dot(r, z);
        const double beta = rzNext / rz;
        rz = rzNext;
        for (size_t c = 0; c < n; ++c)
            p[c] = z[c] + beta * p[c];
    }
    if (!converged) {
        error = std::string("the conduction solve with the ") + (bottomFixed ? "bottom" : "top") +
                " face fixed did not reach its residual";
        return false;
    }
    // The heat-weighted sum over the power is the mean temperature, and dividing by the power
    // again gives K/W: 2 W in one cell at 10 K gives 20 / 4 = 5.
    double weighted = 0;
    for (size_t c = 0; c < n; ++c)
        weighted += m_heat[c] * x[c];
    resistance = weighted / (m_power * m_power);
    return std::isfinite(resistance);
}

} // namespace vextal
