// The one call for a symmetric system over the block's cells: the pressure correction, the
// conduction. Give it the seven-point operator once (SetOperator, again whenever its coefficients
// change), then solve for as many right-hand sides as needed:
//
//     CSymmetricCellSolver solver;
//     solver.SetOperator(op);                     // diagonal, face couplings, held cells
//     TLinearSolveResult r = solver.Solve(b, x, {1e-6, 200});
//     if (!r.converged) ... r.iterations, r.residual
//
// Held cells are no unknowns: x keeps its values there and their faces are ignored (fold a held
// neighbour into the diagonal and b). A region of free cells that nothing anchors (no held cell,
// no boundary term: every row sums to 0, as a sealed box's pressure correction does) is solved
// up to its constant: b's mean over the region is removed (the part no x can meet), and x comes
// back with mean 0 there. The method is conjugate gradients preconditioned by one V-cycle of the
// solver's own multigrid (Multigrid.h).
#pragma once

#include "flowsolver/linear/ConjugateGradient.h"
#include "flowsolver/linear/Multigrid.h"

#include <memory>

namespace flowsolver {

struct TLinearSolveControl
{
    double relativeTolerance = 1e-6; // on ||b - A x||_2 / ||b||_2 over the free cells
    int maxIterations = 200;
};

struct TLinearSolveResult
{
    int iterations = 0;
    double residual = 0.0; // the final ||b - A x||_2 / ||b||_2 (0 when b is 0)
    bool converged = false; // residual <= relativeTolerance
};

class CSymmetricCellSolver
{
public:
    CSymmetricCellSolver();
    ~CSymmetricCellSolver();

    // Takes the operator (diagonal > 0 on free cells, faces >= 0) and builds the preconditioner.
    void SetOperator(const TCellOperator& op);
    // Solves A x = b from the x given (sized to the block; 0 is a fine first guess).
    TLinearSolveResult Solve(const std::vector<double>& b, std::vector<double>& x, const TLinearSolveControl& control);

    const TCellOperator& Operator() const { return m_op; }
    // The unanchored regions found in the operator (see above); empty for a regular system.
    const std::vector<std::vector<size_t>>& FloatingRegions() const { return m_floating; }

private:
    TCellOperator m_op;
    std::vector<std::vector<size_t>> m_floating;
    std::unique_ptr<CMultigridPreconditioner> m_multigrid;
    CConjugateGradient m_cg;
    std::vector<double> m_b;
};

} // namespace flowsolver
