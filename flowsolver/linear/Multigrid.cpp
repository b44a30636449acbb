#include "flowsolver/linear/Multigrid.h"

#include <algorithm>

namespace flowsolver {

namespace {

// A level this small is smoothed to near its solution instead of coarsened further.
constexpr size_t kCoarsestCells = 512;
constexpr int kCoarsestSweeps = 8;

double NeighbourSum(const TCellOperator& op, const std::vector<double>& v, int i, int j, int k, size_t c)
{
    const int idx[3] = {i, j, k};
    const size_t stride[3] = {1, static_cast<size_t>(op.n[0]), static_cast<size_t>(op.n[0]) * op.n[1]};
    double sum = 0.0;
    for (int a = 0; a < 3; ++a) {
        if (idx[a] + 1 < op.n[a])
            sum += op.face[a][c] * v[c + stride[a]];
        if (idx[a] > 0)
            sum += op.face[a][c - stride[a]] * v[c - stride[a]];
    }
    return sum;
}

// One half sweep of red-black Gauss-Seidel: the cells of one colour from the others.
void SmoothColour(const TCellOperator& op, const std::vector<double>& r, std::vector<double>& z, int colour)
{
#pragma omp parallel for schedule(static)
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = (j + k + colour) % 2; i < op.n[0]; i += 2) {
                const size_t c = op.Index(i, j, k);
                if (!op.fixed[c])
                    z[c] = (r[c] + NeighbourSum(op, z, i, j, k, c)) / op.diagonal[c];
            }
}

void Residual(const TCellOperator& op, const std::vector<double>& r, const std::vector<double>& z,
              std::vector<double>& out)
{
#pragma omp parallel for schedule(static)
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = 0; i < op.n[0]; ++i) {
                const size_t c = op.Index(i, j, k);
                out[c] = op.fixed[c] ? 0.0 : r[c] - op.diagonal[c] * z[c] + NeighbourSum(op, z, i, j, k, c);
            }
}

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
    Residual(op, level.r, level.z, level.residual);
    const TLevel& coarse = m_levels[index + 1];
    std::fill(coarse.r.begin(), coarse.r.end(), 0.0);
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = 0; i < op.n[0]; ++i)
                coarse.r[coarse.op.Index(level.coarse[0][i], level.coarse[1][j], level.coarse[2][k])] +=
                    level.residual[op.Index(i, j, k)];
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
