#include "flowsolver/linear/TransportSolve.h"

#include "flowsolver/core/CellWalk.h"
#include "flowsolver/linear/HypreSolvers.h"

namespace flowsolver {

CTransportSolver::CTransportSolver() = default;
CTransportSolver::~CTransportSolver() = default;
CTransportSolver::CTransportSolver(CTransportSolver&&) noexcept = default;
CTransportSolver& CTransportSolver::operator=(CTransportSolver&&) noexcept = default;

void CTransportSolver::UseAmgSettings(const TAmgBlock& block)
{
    m_block = block;
    m_useAmg = block.useAmg && AmgRefusals(block).empty();
    if (!m_useAmg)
        m_boomer.reset();
}

namespace {

// The system's rows over all its entries: an inactive entry is an identity row that keeps its
// value, and an active one's couplings to inactive neighbours move into its right-hand side.
TSparseRows RowsOf(const TSevenPointSystem& s, const std::vector<double>& x, std::vector<double>& b)
{
    TSparseRows rows;
    const size_t count = s.shape.Count();
    rows.start.reserve(count + 1);
    rows.columns.reserve(count * 7);
    rows.values.reserve(count * 7);
    b.assign(count, 0.0);
    ForEachCell(s.shape, [&](const TIndex3& at, size_t e) {
        if (!s.active[e]) {
            rows.Add(e, 1.0);
            b[e] = x[e];
            rows.EndRow();
            return;
        }
        rows.Add(e, s.diagonal[e]);
        b[e] = s.source[e];
        for (int a = 0; a < 3; ++a)
            for (int step : {-1, +1}) {
                TIndex3 nb;
                if (!s.Neighbour(at, a, step, nb))
                    continue;
                const double coefficient = step < 0 ? s.low[a][e] : s.high[a][e];
                if (coefficient == 0.0)
                    continue;
                const size_t n = s.shape.Index(nb);
                if (s.active[n])
                    rows.Add(n, -coefficient);
                else
                    b[e] += coefficient * x[n];
            }
        rows.EndRow();
    });
    return rows;
}

} // namespace

bool CTransportSolver::SolveByAmg(const TSevenPointSystem& system, std::vector<double>& x, TSweepResult& result)
{
    if (!m_boomer)
        m_boomer = std::make_unique<CBoomerAmgSolver>();
    m_methodError.clear();
    const TSparseRows rows = RowsOf(system, x, m_b);
    if (!m_boomer->SetMatrix(rows, m_block, m_methodError))
        return false;
    // For the correction from the present values: the block's tolerance is then relative to the
    // residual the solve starts from, as the sweeps' is. Relative to the right-hand side, which a
    // time step fills with its inertia, it is met before the first cycle.
    const size_t count = x.size();
    for (size_t r = 0; r < count; ++r) {
        double sum = m_b[r];
        for (size_t e = rows.start[r]; e < rows.start[r + 1]; ++e)
            sum -= rows.values[e] * x[rows.columns[e]];
        m_b[r] = system.active[r] ? sum : 0.0;
    }
    m_correction.assign(count, 0.0);
    const TLinearSolveResult solve = m_boomer->Solve(m_b, m_correction);
    for (size_t e = 0; e < count; ++e)
        if (system.active[e])
            x[e] += m_correction[e];
    result.sweeps = solve.iterations;
    result.final = system.ResidualSum(x);
    return true;
}

TSweepResult CTransportSolver::Solve(const TSevenPointSystem& system, std::vector<double>& x, int maxSweeps,
                                     double relativeTolerance)
{
    if (m_useAmg) {
        TSweepResult result;
        result.initial = system.ResidualSum(x);
        if (SolveByAmg(system, x, result))
            return result;
    }
    return SolveByLineSweeps(system, x, maxSweeps, relativeTolerance);
}

} // namespace flowsolver
