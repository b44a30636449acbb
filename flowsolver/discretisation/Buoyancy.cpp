#include "flowsolver/discretisation/Buoyancy.h"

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

namespace {

// Along a face's axis, the cells its control volume spans: the one below (a cyclic axis's face 0
// has the last cell below it) and the one above, -1 past the block's end; the length of their
// halves, and the share each cell's excess density takes in the mean (halving is exact).
struct TFaceSpan
{
    int lo = -1, hi = -1;
    double length = 0.0, share = 0.0;
};

TFaceSpan SpanOf(const CBlockGrid& g, bool cyclic, int a, int face)
{
    TFaceSpan span;
    const int na = g.Cells(a);
    span.lo = face > 0 ? face - 1 : (cyclic ? na - 1 : -1);
    span.hi = face < na ? face : -1;
    int count = 0;
    for (const int cell : {span.lo, span.hi})
        if (cell >= 0) {
            span.length += 0.5 * g.Width(a, cell);
            ++count;
        }
    span.share = count == 2 ? 0.5 : 1.0; // a block has a cell along every axis
    return span;
}

// A cell's flat index from its row's first cell; 0 for none (not read then).
size_t Offset(size_t row, int cell)
{
    return cell >= 0 ? row + static_cast<size_t>(cell) : 0;
}

} // namespace

void CBuoyancy::Forces(const std::vector<double>& cellTemperature, std::array<std::vector<double>, 3>& force) const
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    m_excess.resize(cells.Count());
    for (size_t c = 0; c < cells.Count(); ++c)
        m_excess[c] = m_curve.At(cellTemperature[c]) - m_referenceDensity;
    const double* widthX = g.Widths(0).data();
    for (int a = 0; a < 3; ++a) {
        const TArrayShape& faces = g.FaceShape(a);
        if (m_gravity[a] == 0.0) {
            force[a].assign(faces.Count(), 0.0);
            continue;
        }
        force[a].resize(faces.Count());
        const bool cyclic = m_boundary.Cyclic(a);
        std::vector<TFaceSpan> spansX;
        if (a == 0)
            for (int i = 0; i < faces.n[0]; ++i)
                spansX.push_back(SpanOf(g, cyclic, 0, i));
        // The mean of the two halves' excess densities balances a linear temperature profile's
        // weight exactly against the pressure difference of their centres. lo and hi are the flat
        // indices of the span's cells, read only where the span has them.
        auto forceOn = [&](size_t e, const TFaceSpan& span, size_t lo, size_t hi, double wb, double wc) {
            if (m_boundary.FaceState(a, e) == EFaceState::Held) {
                force[a][e] = 0.0;
                return;
            }
            double excess = 0.0;
            if (span.lo >= 0)
                excess += m_excess[lo];
            if (span.hi >= 0)
                excess += m_excess[hi];
            force[a][e] = m_gravity[a] * excess * span.share * span.length * wb * wc;
        };
#pragma omp parallel for collapse(2) schedule(static)
        for (int k = 0; k < faces.n[2]; ++k)
            for (int j = 0; j < faces.n[1]; ++j) {
                const size_t e0 = faces.Index(0, j, k);
                if (a == 0) {
                    const size_t row = cells.Index(0, j, k);
                    for (int i = 0; i < faces.n[0]; ++i) {
                        const TFaceSpan& span = spansX[static_cast<size_t>(i)];
                        forceOn(e0 + static_cast<size_t>(i), span, Offset(row, span.lo), Offset(row, span.hi),
                                g.Width(1, j), g.Width(2, k));
                    }
                    continue;
                }
                // Across x the row's faces all span the same two rows of cells.
                const TFaceSpan span = SpanOf(g, cyclic, a, a == 1 ? j : k);
                auto cellRow = [&](int at) {
                    return at < 0 ? 0 : a == 1 ? cells.Index(0, at, k) : cells.Index(0, j, at);
                };
                const size_t lo = cellRow(span.lo), hi = cellRow(span.hi);
                for (int i = 0; i < faces.n[0]; ++i) {
                    const size_t e = e0 + static_cast<size_t>(i);
                    if (a == 1)
                        forceOn(e, span, lo + i, hi + i, g.Width(2, k), widthX[i]);
                    else
                        forceOn(e, span, lo + i, hi + i, widthX[i], g.Width(1, j));
                }
            }
    }
}

} // namespace flowsolver
