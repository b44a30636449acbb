#include "flowsolver/discretisation/Buoyancy.h"

#include "flowsolver/core/CellWalk.h"

#include <algorithm>

namespace flowsolver {

double TDensityCurve::At(double t) const
{
    if (temperature.empty())
        return 0.0;
    if (t <= temperature.front())
        return density.front();
    if (t >= temperature.back())
        return density.back();
    const size_t hi = static_cast<size_t>(std::upper_bound(temperature.begin(), temperature.end(), t) - temperature.begin());
    const size_t lo = hi - 1;
    const double s = (t - temperature[lo]) / (temperature[hi] - temperature[lo]);
    return density[lo] + s * (density[hi] - density[lo]);
}

bool TDensityCurve::Varies() const
{
    return std::any_of(density.begin(), density.end(), [&](double d) { return d != density.front(); });
}

CBuoyancy::CBuoyancy(const CFlowBoundary& boundary, TDensityCurve curve, const std::array<double, 3>& gravity,
                     double referenceTemperature)
    : m_boundary(boundary), m_curve(std::move(curve)), m_gravity(gravity),
      m_referenceDensity(m_curve.At(referenceTemperature)),
      m_active(m_curve.Varies() && (gravity[0] != 0.0 || gravity[1] != 0.0 || gravity[2] != 0.0))
{
}

void CBuoyancy::Forces(const std::vector<double>& cellTemperature, std::array<std::vector<double>, 3>& force) const
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    m_excess.resize(cells.Count());
    for (size_t c = 0; c < cells.Count(); ++c)
        m_excess[c] = m_curve.At(cellTemperature[c]) - m_referenceDensity;
    for (int a = 0; a < 3; ++a) {
        const TArrayShape& faces = g.FaceShape(a);
        force[a].assign(faces.Count(), 0.0);
        if (m_gravity[a] == 0.0)
            continue;
        const int na = g.Cells(a), b = (a + 1) % 3, c = (a + 2) % 3;
        ForEachCellShared(faces, [&](const TIndex3& f, size_t e) {
            if (m_boundary.FaceState(a, e) == EFaceState::Held)
                return;
            // The halves of the two cells the face's control volume spans; the mean of
            // their excess densities balances a linear temperature profile's weight
            // exactly against the pressure difference of their centres.
            TIndex3 lo = f, hi = f;
            lo[a] = f[a] > 0 ? f[a] - 1 : (m_boundary.Cyclic(a) ? na - 1 : -1);
            double length = 0.0, excess = 0.0;
            int count = 0;
            if (lo[a] >= 0) {
                length += 0.5 * g.Width(a, lo[a]);
                excess += m_excess[cells.Index(lo)];
                ++count;
            }
            if (hi[a] < na) {
                length += 0.5 * g.Width(a, hi[a]);
                excess += m_excess[cells.Index(hi)];
                ++count;
            }
            if (count == 0)
                return;
            force[a][e] = m_gravity[a] * excess / count * length * g.Width(b, f[b]) * g.Width(c, f[c]);
        });
    }
}

} // namespace flowsolver
