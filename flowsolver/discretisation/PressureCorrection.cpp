#include "flowsolver/discretisation/PressureCorrection.h"

#include <cmath>

namespace flowsolver {

CPressureCorrection::CPressureCorrection(const CFlowBoundary& boundary, const TFluid& fluid)
    : m_boundary(boundary), m_fluid(fluid)
{
}

double CPressureCorrection::MassImbalance(const TFlowFields& fields, std::vector<double>& imbalance) const
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    imbalance.assign(cells.Count(), 0.0);
    double sum = 0.0;
#pragma omp parallel for reduction(+ : sum) schedule(static)
    for (int k = 0; k < cells.n[2]; ++k)
        for (int j = 0; j < cells.n[1]; ++j)
            for (int i = 0; i < cells.n[0]; ++i) {
                const TIndex3 at{i, j, k};
                const size_t c = cells.Index(at);
                if (m_boundary.Blocked(c))
                    continue;
                double net = 0.0;
                for (int a = 0; a < 3; ++a) {
                    const TArrayShape& faces = g.FaceShape(a);
                    const size_t low = faces.Index(at);
                    const double area = g.Width((a + 1) % 3, at[(a + 1) % 3]) * g.Width((a + 2) % 3, at[(a + 2) % 3]);
                    net += (fields.velocity[a][low + faces.Stride(a)] - fields.velocity[a][low]) * area;
                }
                imbalance[c] = m_fluid.density * net;
                sum += std::fabs(imbalance[c]);
            }
    return sum;
}

void CPressureCorrection::Assemble(const std::array<const std::vector<double>*, 3>& d)
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    TCellOperator& op = m_operator;
    op.n = cells.n;
    for (auto& face : op.face)
        face.assign(cells.Count(), 0.0);
    op.diagonal.assign(cells.Count(), 0.0);
    op.fixed.assign(m_boundary.BlockedMask().begin(), m_boundary.BlockedMask().end());
    for (int a = 0; a < 3; ++a)
        op.periodic[a] = m_boundary.Cyclic(a);
    m_open.assign(cells.Count(), 0);
    for (int a = 0; a < 3; ++a) {
        const TArrayShape& faces = g.FaceShape(a);
        const int n = cells.n[a];
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (int k = 0; k < faces.n[2]; ++k)
            for (int j = 0; j < faces.n[1]; ++j)
                for (int i = 0; i < faces.n[0]; ++i) {
                    TIndex3 at{i, j, k};
                    const size_t f = faces.Index(at);
                    if (m_boundary.FaceState(a, f) == EFaceState::Held)
                        continue;
                    const double area = g.Width(b, at[b]) * g.Width(c, at[c]);
                    const double coefficient = m_fluid.density * (*d[a])[f] * area;
                    const int along = at[a];
                    TIndex3 low = at;
                    low[a] = along - 1;
                    if (along > 0 && along < n) {
                        const size_t lo = cells.Index(low), hi = cells.Index(at);
                        op.face[a][lo] = coefficient;
                        op.diagonal[lo] += coefficient;
                        op.diagonal[hi] += coefficient;
                    } else if (m_boundary.Cyclic(a)) {
                        // The last cell's face couples it to the first (a periodic axis).
                        low[a] = n - 1;
                        const size_t lo = cells.Index(low), hi = cells.Index(at);
                        op.face[a][lo] = coefficient;
                        op.diagonal[lo] += coefficient;
                        op.diagonal[hi] += coefficient;
                    } else {
                        // An opening: the correction outside is 0.
                        const size_t cell = cells.Index(along == 0 ? at : low);
                        op.diagonal[cell] += coefficient;
                        m_open[cell] = 1;
                    }
                }
    }
    HoldPressureLevels();
}

// Each connected fluid region without an opening has a singular operator: one of its cells keeps
// its pressure, which fixes the region's level.
void CPressureCorrection::HoldPressureLevels()
{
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
        if (!open)
            op.fixed[seed] = 1;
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
    for (int a = 0; a < 3; ++a) {
        const TArrayShape& faces = g.FaceShape(a);
        const int n = cells.n[a];
        std::vector<double>& u = fields.velocity[a];
#pragma omp parallel for schedule(static)
        for (int k = 0; k < faces.n[2]; ++k)
            for (int j = 0; j < faces.n[1]; ++j)
                for (int i = 0; i < faces.n[0]; ++i) {
                    TIndex3 at{i, j, k};
                    const size_t f = faces.Index(at);
                    if (m_boundary.FaceState(a, f) == EFaceState::Held)
                        continue;
                    TIndex3 low = at;
                    low[a] = at[a] - 1;
                    if (at[a] == 0 && m_boundary.Cyclic(a))
                        low[a] = n - 1;
                    const double pLow = low[a] >= 0 ? m_correction[cells.Index(low)] : 0.0;
                    const double pHigh = at[a] < n ? m_correction[cells.Index(at)] : 0.0;
                    u[f] += (*d[a])[f] * (pLow - pHigh);
                }
    }
    const size_t count = cells.Count();
    for (size_t c = 0; c < count; ++c)
        if (!m_boundary.Blocked(c))
            fields.pressure[c] += m_correction[c];
    return result;
}

} // namespace flowsolver
