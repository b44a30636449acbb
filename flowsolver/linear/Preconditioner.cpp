#include "flowsolver/linear/Preconditioner.h"

#include <algorithm>

namespace flowsolver {

void SmoothColour(const TCellOperator& op, const std::vector<double>& r, std::vector<double>& z, int colour)
{
#pragma omp parallel for schedule(static) if (static_cast<long>(op.Count()) >= kParallelCells)
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = (j + k + colour) % 2; i < op.n[0]; i += 2) {
                const size_t c = op.Index(i, j, k);
                if (!op.fixed[c])
                    z[c] = (r[c] + op.NeighbourSum(z, i, j, k, c)) / op.diagonal[c];
            }
}

void CSymmetricGaussSeidel::Apply(const std::vector<double>& r, std::vector<double>& z) const
{
    std::fill(z.begin(), z.end(), 0.0);
    for (int colour : {0, 1, 0})
        SmoothColour(m_op, r, z, colour);
}

} // namespace flowsolver
