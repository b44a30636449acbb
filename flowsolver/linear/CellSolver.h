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
// back with mean 0 there.
//
// The method: conjugate gradients preconditioned by one V-cycle of the solver's own multigrid
// (Multigrid.h), unless UseAmgSettings gives the equation to hypre's BoomerAMG (amg.in's block
// with "Use AMG" on and every parameter one hypre takes; then the block's own Tolerance and Max
// Iters rule the solve), or SetMethod picks hypre's structured multigrid.
#pragma once

#include "flowsolver/linear/AmgSettings.h"
#include "flowsolver/linear/ConjugateGradient.h"
#include "flowsolver/linear/Multigrid.h"
#include "flowsolver/linear/SolveControl.h"

#include <memory>

namespace flowsolver {

class CBoomerAmgSolver;
class CStructMultigridSolver;

enum class ECellSolverMethod {
    OwnMultigrid,     // conjugate gradients with the own multigrid, on the thread count OpenMP gives
    StructMultigrid,  // hypre's conjugate gradients with PFMG, on one thread
    BoomerAmg,        // hypre's BoomerAMG as amg.in's block sets it, on one thread
};

class CSymmetricCellSolver
{
public:
    CSymmetricCellSolver();
    ~CSymmetricCellSolver();

    // Before SetOperator. BoomerAmg takes the block's parameters; the other methods ignore it.
    void SetMethod(ECellSolverMethod method, const TAmgBlock& amg = {});
    // BoomerAMG when the block turns it on and hypre takes it whole (AmgRefusals empty), else
    // the own multigrid; the method chosen.
    ECellSolverMethod UseAmgSettings(const TAmgBlock& block);
    ECellSolverMethod Method() const { return m_method; }
    // Why the last SetOperator could not build a hypre method (it then fell back to the own
    // multigrid), or empty.
    const std::string& MethodError() const { return m_methodError; }

    // Takes the operator (diagonal > 0 on free cells, faces >= 0) and builds the preconditioner.
    // Keep one solver from one outer iteration to the next: an operator of the same block reuses
    // its arrays, its structure (the floating regions) and its levels.
    void SetOperator(const TCellOperator& op);
    // Solves A x = b from the x given (sized to the block; 0 is a fine first guess).
    TLinearSolveResult Solve(const std::vector<double>& b, std::vector<double>& x, const TLinearSolveControl& control);

    const TCellOperator& Operator() const { return m_op; }
    // The unanchored regions found in the operator (see above); empty for a regular system.
    const std::vector<std::vector<size_t>>& FloatingRegions() const { return m_floating; }

private:
    ECellSolverMethod m_method = ECellSolverMethod::OwnMultigrid;
    TAmgBlock m_amg;
    std::string m_methodError;
    std::unique_ptr<CStructMultigridSolver> m_struct;
    std::unique_ptr<CBoomerAmgSolver> m_boomer;
    std::vector<double> m_x;
    std::vector<double> m_pinnedB; // b at the cells held for hypre, for the true residual
    TCellOperator m_op;
    std::vector<std::vector<size_t>> m_floating;
    std::vector<unsigned char> m_pattern; // of the operator m_floating was found in
    std::unique_ptr<CMultigridPreconditioner> m_multigrid;
    CConjugateGradient m_cg;
    std::vector<double> m_b;
};

} // namespace flowsolver
