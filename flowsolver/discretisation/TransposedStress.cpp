#include "flowsolver/discretisation/TransposedStress.h"

#include "flowsolver/discretisation/NeighbourStep.h"

#include <algorithm>

namespace flowsolver {

CTransposedStress::CTransposedStress(const CFlowBoundary& boundary, const TFlowFields& fields)
    : m_boundary(boundary), m_fields(fields)
{
    const std::vector<double>& mu = fields.viscosity;
    m_active = !mu.empty() && std::any_of(mu.begin(), mu.end(), [&](double m) { return m != mu.front(); });
    const CBlockGrid& g = boundary.Grid();
    for (int t = 0; t < 3; ++t) {
        m_cellStride[t] = static_cast<std::ptrdiff_t>(g.CellShape().Stride(t));
        for (int x = 0; x < 3; ++x)
            m_faceStride[t][x] = static_cast<std::ptrdiff_t>(g.FaceShape(t).Stride(x));
        m_period[t] = boundary.Cyclic(t) ? g.Cells(t) : 0;
    }
}

double CTransposedStress::Source(int a, const TIndex3& f) const
{
    const CBlockGrid& g = m_boundary.Grid();
    const std::vector<double>& mu = m_fields.viscosity;
    const int na = g.Cells(a);
    int lo = f[a] - 1;
    const int hi = f[a];
    if (lo < 0 && m_period[a] > 0)
        lo = na - 1;
    if (lo < 0 || hi >= na)
        return 0.0;
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    const std::array<std::ptrdiff_t, 3>& cs = m_cellStride;
    const std::ptrdiff_t cellBase = f[b] * cs[b] + f[c] * cs[c];
    const size_t cellLo = static_cast<size_t>(cellBase + lo * cs[a]);
    const size_t cellHi = static_cast<size_t>(cellBase + hi * cs[a]);
    const double own = 0.5 * (mu[cellLo] + mu[cellHi]);

    // Along a, at the cells' centres: (mu - own) du/dx, the same differences the shear takes.
    const std::vector<double>& u = m_fields.velocity[a];
    const std::array<std::ptrdiff_t, 3>& fs = m_faceStride[a];
    const size_t e = static_cast<size_t>(f[0] * fs[0] + f[1] * fs[1] + f[2] * fs[2]);
    // Both exist: hi < na keeps the face below the block's last, and lo >= 0 has a face below it.
    const int upAt = NeighbourStep(f[a], +1, m_period[a], na + 1);
    const int downAt = NeighbourStep(f[a], -1, m_period[a], na + 1);
    const double uUp = u[static_cast<size_t>(static_cast<std::ptrdiff_t>(e) + (upAt - f[a]) * fs[a])];
    const double uDown = u[static_cast<size_t>(static_cast<std::ptrdiff_t>(e) + (downAt - f[a]) * fs[a])];
    const double areaA = g.Width(b, f[b]) * g.Width(c, f[c]);
    double force = areaA * ((mu[cellHi] - own) * (uUp - u[e]) / g.Width(a, hi) -
                            (mu[cellLo] - own) * (u[e] - uDown) / g.Width(a, lo));

    // Across each other axis t, on the grid lines (edges of four cells): (mu - own) dv_t/dx_a from
    // the t-faces over the two cells. A block's side takes its inside cells' viscosity, the
    // volume's own, and a solid's or plate's face has no slip, so neither adds anything.
    for (int t : {b, c}) {
        const int o = 3 - a - t;
        const std::vector<double>& v = m_fields.velocity[t];
        const std::array<std::ptrdiff_t, 3>& ts = m_faceStride[t];
        const std::ptrdiff_t across = f[o] * ts[o];
        for (int s : {-1, +1}) {
            const int nbAt = NeighbourStep(f[t], s, m_period[t], g.Cells(t));
            if (nbAt < 0)
                continue;
            const std::ptrdiff_t line = (f[t] + (s > 0 ? 1 : 0)) * ts[t];
            const size_t faceLo = static_cast<size_t>(lo * ts[a] + across + line);
            const size_t faceHi = static_cast<size_t>(hi * ts[a] + across + line);
            const std::ptrdiff_t beyond = (nbAt - f[t]) * cs[t];
            const size_t muBeyondLo = static_cast<size_t>(static_cast<std::ptrdiff_t>(cellLo) + beyond);
            const size_t muBeyondHi = static_cast<size_t>(static_cast<std::ptrdiff_t>(cellHi) + beyond);
            const bool wallLo = m_boundary.Blocked(muBeyondLo) || m_boundary.WallFace(t, faceLo);
            const bool wallHi = m_boundary.Blocked(muBeyondHi) || m_boundary.WallFace(t, faceHi);
            if (wallLo && wallHi)
                continue;
            // The shear's own edge viscosity: the mean over the halves of each half's two cells.
            const double edge = 0.5 * (0.5 * (mu[cellLo] + mu[muBeyondLo]) + 0.5 * (mu[cellHi] + mu[muBeyondHi]));
            force += s * (edge - own) * (v[faceHi] - v[faceLo]) * g.Width(o, f[o]);
        }
    }
    return force;
}

} // namespace flowsolver
