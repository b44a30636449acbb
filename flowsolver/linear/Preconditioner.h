// What a Krylov solver asks of its preconditioner, and the cheapest one: a symmetric red-black
// Gauss-Seidel sweep, for blocks too small to pay for coarse levels.
#pragma once

#include "flowsolver/linear/CellOperator.h"

namespace flowsolver {

class IPreconditioner
{
public:
    virtual ~IPreconditioner() = default;
    // z = M^-1 r, an approximation of A^-1 r; symmetric and positive for conjugate gradients.
    // z is 0 on held cells.
    virtual void Apply(const std::vector<double>& r, std::vector<double>& z) const = 0;
};

// Red, black, red from z = 0: a forward and a backward sweep, so it stays symmetric. A periodic
// axis's wraps are left to the Krylov solver (on an odd count they would join cells of one colour).
class CSymmetricGaussSeidel : public IPreconditioner
{
public:
    void Build(TCellOperator op)
    {
        m_op = std::move(op);
        m_op.periodic = {false, false, false};
    }
    void Apply(const std::vector<double>& r, std::vector<double>& z) const override;

private:
    TCellOperator m_op;
};

// One half sweep of red-black Gauss-Seidel on z for A z = r: the cells of one colour
// (i + j + k + colour even) from their neighbours. Parallel, and the same on any thread count.
void SmoothColour(const TCellOperator& op, const std::vector<double>& r, std::vector<double>& z, int colour);

} // namespace flowsolver
