#include "flowsolver/discretisation/TransposedStress.h"

#include "flowsolver/discretisation/NeighbourStep.h"

#include <algorithm>

namespace flowsolver {

CTransposedStress::CTransposedStress(const CFlowBoundary& boundary, const TFlowFields& fields)
    : m_boundary(boundary), m_fields(fields)
{
    const std::vector<double>& mu = fields.viscosity;
    m_active = !mu.empty() && std::any_of(mu.begin(), mu.end(), [&](double m) { return m != mu.front(); });
}

double CTransposedStress::Source(int a, const TIndex3& f) const
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const std::vector<double>& mu = m_fields.viscosity;
    auto period = [&](int axis) { return m_boundary.Cyclic(axis) ? g.Cells(axis) : 0; };
    const int na = g.Cells(a);
    int lo = f[a] - 1;
    const int hi = f[a];
    if (lo < 0 && m_boundary.Cyclic(a))
        lo = na - 1;
    if (lo < 0 || hi >= na)
        return 0.0;
    auto cellAt = [&](int along) {
        TIndex3 cell = f;
        cell[a] = along;
        return cell;
    };
    const TIndex3 lowCell = cellAt(lo), highCell = cellAt(hi);
    const size_t cellLo = cells.Index(lowCell), cellHi = cells.Index(highCell);
    const double own = 0.5 * (mu[cellLo] + mu[cellHi]);
    const int b = (a + 1) % 3, c = (a + 2) % 3;

    // Along a, at the cells' centres: (mu - own) du/dx, the same differences the shear takes.
    const std::vector<double>& u = m_fields.velocity[a];
    const TArrayShape& faces = g.FaceShape(a);
    const size_t e = faces.Index(f);
    const int upAt = NeighbourStep(f[a], +1, period(a), faces.n[a]);
    const int downAt = NeighbourStep(f[a], -1, period(a), faces.n[a]);
    TIndex3 up = f, down = f;
    up[a] = upAt;
    down[a] = downAt;
    const double areaA = g.Width(b, f[b]) * g.Width(c, f[c]);
    double force = areaA * ((mu[cellHi] - own) * (u[faces.Index(up)] - u[e]) / g.Width(a, hi) -
                            (mu[cellLo] - own) * (u[e] - u[faces.Index(down)]) / g.Width(a, lo));

    // Across each other axis t, on the grid lines (edges of four cells): (mu - own) dv_t/dx_a from
    // the t-faces over the two cells. A block's side takes its inside cells' viscosity, the
    // volume's own, and a solid's or plate's face has no slip, so neither adds anything.
    for (int t : {b, c}) {
        const int o = 3 - a - t;
        const std::vector<double>& v = m_fields.velocity[t];
        const TArrayShape& tFaces = g.FaceShape(t);
        for (int s : {-1, +1}) {
            const int nbAt = NeighbourStep(f[t], s, period(t), g.Cells(t));
            if (nbAt < 0)
                continue;
            TIndex3 tLo = lowCell, tHi = highCell, beyondLo = lowCell, beyondHi = highCell;
            tLo[t] = tHi[t] = f[t] + (s > 0 ? 1 : 0);
            beyondLo[t] = beyondHi[t] = nbAt;
            const size_t faceLo = tFaces.Index(tLo), faceHi = tFaces.Index(tHi);
            const size_t muBeyondLo = cells.Index(beyondLo), muBeyondHi = cells.Index(beyondHi);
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
