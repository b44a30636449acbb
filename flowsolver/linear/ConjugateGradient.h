// Preconditioned conjugate gradients over a cell operator, one step at a time, so a caller can
// watch its own measure of convergence between steps. On a singular operator (FloatingRegions)
// the residual and the preconditioned residual are kept free of each region's constant, which is
// what makes the iteration converge on a consistent system.
#pragma once

#include "flowsolver/linear/Preconditioner.h"

#include <array>

namespace flowsolver {

class CConjugateGradient
{
public:
    // Starts from the x given: r = b - A x (less its constants on floating regions), z = M^-1 r.
    // The operator, preconditioner, x and regions must outlive the iteration.
    void Start(const TCellOperator& op, const IPreconditioner& preconditioner, const std::vector<double>& b,
               std::vector<double>& x, const std::vector<std::vector<size_t>>* floating = nullptr);
    // One step, updating x and r; false (nothing changed) when the search direction or the
    // residual vanished, which is when the system is already solved. When ||r|| comes out at or
    // below residualGoal the next direction is not formed (its preconditioning would go unused):
    // the iteration has ended, a further Step changes nothing and answers false, and Start
    // begins another.
    bool Step(double residualGoal = 0.0);
    const std::vector<double>& Residual() const { return m_r; }
    double ResidualNorm() const;

private:
    const TCellOperator* m_op = nullptr;
    const IPreconditioner* m_preconditioner = nullptr;
    const std::vector<std::vector<size_t>>* m_floating = nullptr;
    std::vector<double>* m_x = nullptr;
    std::vector<double> m_r, m_z, m_p, m_ap;
    std::array<std::vector<double>, 3> m_partial; // a step's three dot products' block sums
    double m_rz = 0.0, m_rr = 0.0;
    bool m_ended = false; // the last step met its goal and formed no next direction
};

} // namespace flowsolver
