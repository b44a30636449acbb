#include "flowsolver/linear/Multigrid.h"

#include <algorithm>

namespace flowsolver {

namespace {

// A level this small is smoothed to near its solution instead of coarsened further.
constexpr size_t kCoarsestCells = 512;
constexpr int kCoarsestSweeps = 8;

// The operator summed over aggregates of two cells along each axis that has more than two.
TCellOperator Coarsen(const TCellOperator& fine, std::array<std::vector<int>, 3>& coarseOf)
{
    TCellOperator coarse;
    for (int a = 0; a < 3; ++a) {
        const bool joins = fine.n[a] > 2;
        coarse.n[a] = joins ? (fine.n[a] + 1) / 2 : fine.n[a];
        coarseOf[a].resize(static_cast<size_t>(fine.n[a]));
        for (int i = 0; i < fine.n[a]; ++i)
            coarseOf[a][static_cast<size_t>(i)] = joins ? i / 2 : i;
    }
    const size_t count = coarse.Count();
    for (auto& face : coarse.face)
        face.assign(count, 0.0);
    coarse.diagonal.assign(count, 0.0);
    coarse.fixed.assign(count, 1);
    const size_t stride[3] = {1, static_cast<size_t>(fine.n[0]), static_cast<size_t>(fine.n[0]) * fine.n[1]};
    for (int k = 0; k < fine.n[2]; ++k)
        for (int j = 0; j < fine.n[1]; ++j)
            for (int i = 0; i < fine.n[0]; ++i) {
                const size_t c = fine.Index(i, j, k);
                if (fine.fixed[c])
                    continue;
                const int idx[3] = {i, j, k};
                const int cidx[3] = {coarseOf[0][i], coarseOf[1][j], coarseOf[2][k]};
                const size_t C = coarse.Index(cidx[0], cidx[1], cidx[2]);
                coarse.fixed[C] = 0;
                coarse.diagonal[C] += fine.diagonal[c];
                for (int a = 0; a < 3; ++a) {
                    if (idx[a] + 1 >= fine.n[a] || fine.fixed[c + stride[a]])
                        continue;
                    const double g = fine.face[a][c];
                    if (coarseOf[a][static_cast<size_t>(idx[a] + 1)] == cidx[a])
                        coarse.diagonal[C] -= 2.0 * g; // a coupling inside the aggregate
                    else
                        coarse.face[a][C] += g;
                }
            }
    return coarse;
}

} // namespace

void CMultigridPreconditioner::Build(TCellOperator fine)
{
    m_levels.clear();
    m_levels.push_back({std::move(fine), {}, {}, {}, {}});
    for (;;) {
        TLevel& last = m_levels.back();
        const auto& n = last.op.n;
        if (last.op.Count() <= kCoarsestCells || (n[0] <= 2 && n[1] <= 2 && n[2] <= 2))
            break;
        TCellOperator coarse = Coarsen(last.op, last.coarse);
        m_levels.push_back({std::move(coarse), {}, {}, {}, {}});
    }
    for (TLevel& level : m_levels) {
        level.r.assign(level.op.Count(), 0.0);
        level.z.assign(level.op.Count(), 0.0);
        level.residual.assign(level.op.Count(), 0.0);
    }
}

void CMultigridPreconditioner::Apply(const std::vector<double>& r, std::vector<double>& z) const
{
    const TLevel& fine = m_levels.front();
    fine.r = r;
    Cycle(0);
    z = fine.z;
}

void CMultigridPreconditioner::Restrict(const TLevel& fine, const TLevel& coarse)
{
    const std::array<int, 3>& nf = fine.op.n;
    const std::array<int, 3>& nc = coarse.op.n;
    // Along an axis that joins, coarse index I gathers fine 2I and 2I + 1; else I alone.
    auto range = [&](int a, int I, int& lo, int& hi) {
        const bool joins = nc[a] < nf[a];
        lo = joins ? 2 * I : I;
        hi = joins ? std::min(2 * I + 2, nf[a]) : I + 1;
    };
#pragma omp parallel for schedule(static)
    for (int K = 0; K < nc[2]; ++K)
        for (int J = 0; J < nc[1]; ++J)
            for (int I = 0; I < nc[0]; ++I) {
                int lo[3], hi[3];
                range(0, I, lo[0], hi[0]);
                range(1, J, lo[1], hi[1]);
                range(2, K, lo[2], hi[2]);
                double sum = 0.0;
                for (int k = lo[2]; k < hi[2]; ++k)
                    for (int j = lo[1]; j < hi[1]; ++j)
                        for (int i = lo[0]; i < hi[0]; ++i)
                            sum += fine.residual[fine.op.Index(i, j, k)];
                coarse.r[coarse.op.Index(I, J, K)] = sum;
            }
}

void CMultigridPreconditioner::Cycle(size_t index) const
{
    const TLevel& level = m_levels[index];
    const TCellOperator& op = level.op;
    std::fill(level.z.begin(), level.z.end(), 0.0);
    if (index + 1 == m_levels.size()) {
        for (int sweep = 0; sweep < kCoarsestSweeps; ++sweep)
            for (int colour : {0, 1, 1, 0})
                SmoothColour(op, level.r, level.z, colour);
        return;
    }
    for (int colour : {0, 1})
        SmoothColour(op, level.r, level.z, colour);
    // The coarse level's right side is the residual summed over each aggregate; its answer
    // corrects every cell of the aggregate alike.
    ResidualOf(op, level.r, level.z, level.residual);
    const TLevel& coarse = m_levels[index + 1];
    Restrict(level, coarse);
    Cycle(index + 1);
#pragma omp parallel for schedule(static)
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = 0; i < op.n[0]; ++i) {
                const size_t c = op.Index(i, j, k);
                if (!op.fixed[c])
                    level.z[c] += coarse.z[coarse.op.Index(level.coarse[0][i], level.coarse[1][j], level.coarse[2][k])];
            }
    for (int colour : {1, 0})
        SmoothColour(op, level.r, level.z, colour);
}

} // namespace flowsolver
