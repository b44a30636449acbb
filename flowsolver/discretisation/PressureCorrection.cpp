#include "flowsolver/discretisation/PressureCorrection.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace flowsolver {

CPressureCorrection::CPressureCorrection(const CFlowBoundary& boundary, const TFluid& fluid)
    : m_boundary(boundary), m_fluid(fluid)
{
}

double CPressureCorrection::MassImbalance(const TFlowFields& fields, std::vector<double>& imbalance) const
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    imbalance.resize(cells.Count());
    // Summed per row, then over the rows in order: the same sum on any number of threads.
    const int rows = cells.n[1] * cells.n[2];
    std::vector<double> rowSums(static_cast<size_t>(rows), 0.0);
#pragma omp parallel for schedule(static)
    for (int row = 0; row < rows; ++row) {
        const int j = row % cells.n[1], k = row / cells.n[1];
        double sum = 0.0;
        for (int i = 0; i < cells.n[0]; ++i) {
            const TIndex3 at{i, j, k};
            const size_t c = cells.Index(at);
            if (m_boundary.Blocked(c)) {
                imbalance[c] = 0.0;
                continue;
            }
            double net = 0.0;
            for (int a = 0; a < 3; ++a) {
                const TArrayShape& faces = g.FaceShape(a);
                const size_t low = faces.Index(at);
                const double area = g.Width((a + 1) % 3, at[(a + 1) % 3]) * g.Width((a + 2) % 3, at[(a + 2) % 3]);
                net += (fields.velocity[a][low + faces.Stride(a)] - fields.velocity[a][low]) * area;
            }
            imbalance[c] = m_fluid.density * (net - m_boundary.MassSource(c));
            sum += std::fabs(imbalance[c]);
        }
        rowSums[static_cast<size_t>(row)] = sum;
    }
    double sum = 0.0;
    for (double rowSum : rowSums)
        sum += rowSum;
    return sum;
}

void CPressureCorrection::Assemble(const std::array<const std::vector<double>*, 3>& d)
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    TCellOperator& op = m_operator;
    op.n = cells.n;
    for (int a = 0; a < 3; ++a)
        op.periodic[a] = m_boundary.Cyclic(a);
    for (auto& face : op.face)
        face.resize(cells.Count());
    op.diagonal.resize(cells.Count());
    op.fixed.assign(m_boundary.BlockedMask().begin(), m_boundary.BlockedMask().end());
    const bool first = m_open.empty();
    if (first)
        m_open.assign(cells.Count(), 0);
    // The coefficient of a solved face (0 for a held one), by the face's flat index.
    auto coefficientOf = [&](int a, size_t f, double area) {
        if (m_boundary.FaceState(a, f) == EFaceState::Held)
            return 0.0;
        return m_fluid.density * (*d[a])[f] * area;
    };
    std::array<std::array<size_t, 3>, 3> fs; // the faces' strides per axis
    for (int a = 0; a < 3; ++a)
        for (int x = 0; x < 3; ++x)
            fs[a][x] = g.FaceShape(a).Stride(x);
    // Each cell gathers its six faces, low before high along x, y, z: the order in which the sums
    // were always taken, so the operator is the same to the bit on any number of threads. A face
    // on the block's side is an opening (the correction outside is 0) or a cyclic join.
#pragma omp parallel for collapse(2) schedule(static)
    for (int k = 0; k < cells.n[2]; ++k)
        for (int j = 0; j < cells.n[1]; ++j)
            for (int i = 0; i < cells.n[0]; ++i) {
                const TIndex3 at{i, j, k};
                const size_t cell = cells.Index(at);
                double diagonal = 0.0;
                bool open = false;
                for (int a = 0; a < 3; ++a) {
                    TIndex3 high = at;
                    ++high[a];
                    const size_t low = static_cast<size_t>(i) * fs[a][0] + static_cast<size_t>(j) * fs[a][1] +
                                       static_cast<size_t>(k) * fs[a][2];
                    const double area = g.Width((a + 1) % 3, at[(a + 1) % 3]) * g.Width((a + 2) % 3, at[(a + 2) % 3]);
                    const double below = coefficientOf(a, low, area);
                    const bool cyclic = m_boundary.Cyclic(a);
                    // A cyclic axis's last cell: its face above is face 0 again, which comes first.
                    const bool wraps = cyclic && high[a] == cells.n[a];
                    const double above =
                        coefficientOf(a, wraps ? low - static_cast<size_t>(at[a]) * fs[a][a] : low + fs[a][a], area);
                    if (wraps) {
                        diagonal += above;
                        diagonal += below;
                    } else {
                        diagonal += below;
                        diagonal += above;
                    }
                    open = open || (!cyclic && ((at[a] == 0 && below != 0.0) || (high[a] == cells.n[a] && above != 0.0)));
                    // A periodic axis's last cell couples to its first through its own face.
                    op.face[a][cell] = high[a] < cells.n[a] || wraps ? above : 0.0;
                }
                op.diagonal[cell] = diagonal;
                if (first)
                    m_open[cell] = open;
            }
    HoldPressureLevels(first);
}

// Each connected fluid region without an opening has a singular operator: one of its cells keeps
// its pressure, which fixes the region's level. The regions follow from which faces are solved,
// which no iteration changes, so they are found once.
void CPressureCorrection::HoldPressureLevels(bool find)
{
    if (!find) {
        for (size_t cell : m_levelCells)
            m_operator.fixed[cell] = 1;
        return;
    }
    m_levelCells.clear();
    TCellOperator& op = m_operator;
    const size_t count = op.Count();
    std::vector<int> region(count, -1);
    std::vector<size_t> stack;
    // Neighbours through nonzero couplings, cyclic joins included.
    auto visitNeighbours = [&](size_t c, auto&& visit) {
        const int i = static_cast<int>(c % op.n[0]);
        const int j = static_cast<int>((c / op.n[0]) % op.n[1]);
        const int k = static_cast<int>(c / (static_cast<size_t>(op.n[0]) * op.n[1]));
        const int idx[3] = {i, j, k};
        for (int a = 0; a < 3; ++a) {
            size_t next = 0;
            if (op.Next(a, idx[a], c, next) && op.face[a][c] > 0.0)
                visit(next);
            if (idx[a] > 0 || op.periodic[a]) {
                const size_t previous = idx[a] > 0 ? c - op.Stride(a) : c + op.Span(a);
                if (op.face[a][previous] > 0.0)
                    visit(previous);
            }
        }
    };
    for (size_t seed = 0; seed < count; ++seed) {
        if (op.fixed[seed] || region[seed] >= 0)
            continue;
        bool open = false;
        region[seed] = 1;
        stack.assign(1, seed);
        while (!stack.empty()) {
            const size_t c = stack.back();
            stack.pop_back();
            open = open || m_open[c];
            auto visit = [&](size_t nb) {
                if (!op.fixed[nb] && region[nb] < 0) {
                    region[nb] = 1;
                    stack.push_back(nb);
                }
            };
            visitNeighbours(c, visit);
        }
        if (!open) {
            op.fixed[seed] = 1;
            m_levelCells.push_back(seed);
        }
    }
}

TLinearSolveResult CPressureCorrection::Correct(TFlowFields& fields, const std::array<const std::vector<double>*, 3>& d,
                                                const std::vector<double>& imbalance, double precision,
                                                int maxIterations)
{
    Assemble(d);
    m_rhs.resize(imbalance.size());
    for (size_t c = 0; c < imbalance.size(); ++c)
        m_rhs[c] = -imbalance[c];
    m_correction.assign(m_rhs.size(), 0.0);
    m_solver.SetOperator(m_operator);
    const TLinearSolveResult result = m_solver.Solve(m_rhs, m_correction, {precision, maxIterations});

    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const std::array<std::ptrdiff_t, 3> cs{static_cast<std::ptrdiff_t>(cells.Stride(0)),
                                           static_cast<std::ptrdiff_t>(cells.Stride(1)),
                                           static_cast<std::ptrdiff_t>(cells.Stride(2))};
    for (int a = 0; a < 3; ++a) {
        const TArrayShape& faces = g.FaceShape(a);
        const int n = cells.n[a];
        const bool cyclic = m_boundary.Cyclic(a);
        std::vector<double>& u = fields.velocity[a];
#pragma omp parallel for collapse(2) schedule(static)
        for (int k = 0; k < faces.n[2]; ++k)
            for (int j = 0; j < faces.n[1]; ++j)
                for (int i = 0; i < faces.n[0]; ++i) {
                    const TIndex3 at{i, j, k};
                    const size_t f = faces.Index(at);
                    if (m_boundary.FaceState(a, f) == EFaceState::Held)
                        continue;
                    // The cells below and above the face (a cyclic axis's face 0 has the last below).
                    const std::ptrdiff_t high = i * cs[0] + j * cs[1] + k * cs[2];
                    double pLow = 0.0;
                    if (at[a] > 0)
                        pLow = m_correction[static_cast<size_t>(high - cs[a])];
                    else if (cyclic)
                        pLow = m_correction[static_cast<size_t>(high + (n - 1) * cs[a])];
                    const double pHigh = at[a] < n ? m_correction[static_cast<size_t>(high)] : 0.0;
                    u[f] += (*d[a])[f] * (pLow - pHigh);
                }
    }
    const long count = static_cast<long>(cells.Count());
#pragma omp parallel for schedule(static)
    for (long c = 0; c < count; ++c)
        if (!m_boundary.Blocked(static_cast<size_t>(c)))
            fields.pressure[static_cast<size_t>(c)] += m_correction[static_cast<size_t>(c)];
    return result;
}

} // namespace flowsolver
