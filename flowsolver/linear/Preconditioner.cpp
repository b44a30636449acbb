/*
 * Preconditions by coloured half sweeps: Apply zeroes z, then runs SmoothColour for colours 0, 1
 * and 0, each sweep reading the values the one before left in z.
 */
#include "flowsolver/linear/Preconditioner.h"

#include "flowsolver/linear/TeamLoops.h"

namespace flowsolver {

void SmoothColour(const TCellOperator& op, const std::vector<double>& r, std::vector<double>& z, int colour)
{
    // Neighbours along an axis have the other colour, so no cell written here is read here and the
    // planes may run in any order.
    ForEachIndex(op.n[2], static_cast<long>(op.Count()) >= kParallelCells, [&](long plane) {
        const int k = static_cast<int>(plane);
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = (j + k + colour) % 2; i < op.n[0]; i += 2) {
                const size_t c = op.Index(i, j, k);
                // Held cells are skipped, so they keep the 0 Apply gave them.
                if (!op.fixed[c])
                    z[c] = (r[c] + op.NeighbourSum(z, i, j, k, c)) / op.diagonal[c];
            }
    });
}

void CSymmetricGaussSeidel::Apply(const std::vector<double>& r, std::vector<double>& z) const
{
    const long count = static_cast<long>(m_op.Count());
    const bool large = count >= kParallelCells;
    InTeam(large, [&] {
        ForEachIndex(count, large, [&](long c) { z[static_cast<size_t>(c)] = 0.0; });
        for (int colour : {0, 1, 0})
            SmoothColour(m_op, r, z, colour);
    });
}

} // namespace flowsolver
