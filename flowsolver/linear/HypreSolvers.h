// hypre's solvers over the block's cell operator, for the equations amg.in gives to BoomerAMG
// and as the yardstick of the solver's own multigrid: conjugate gradients preconditioned by
// PFMG on the block as one box of hypre's structured interface, and BoomerAMG (alone, or
// preconditioning GMRES) on the same rows through its IJ interface. Held cells are
// identity rows. Both run on MPI_COMM_WORLD, which is one rank in the solver's own process.
// hypre's headers stay in the .cpp.
#pragma once

#include "flowsolver/linear/AmgSettings.h"
#include "flowsolver/linear/CellOperator.h"
#include "flowsolver/linear/SolveControl.h"

#include <memory>
#include <string>
#include <vector>

namespace flowsolver {

class CStructMultigridSolver
{
public:
    CStructMultigridSolver();
    ~CStructMultigridSolver();
    // The operator as WithoutHeldFaces leaves it; builds the matrix and PFMG's levels.
    bool SetOperator(const TCellOperator& op, std::string& error);
    // b is 0 on held cells; x comes back 0 there. Iterations and hypre's own relative residual.
    TLinearSolveResult Solve(const std::vector<double>& b, std::vector<double>& x, const TLinearSolveControl& control);

private:
    struct TImpl;
    std::unique_ptr<TImpl> m;
};

// A square sparse matrix by rows, as the IJ interface takes it: row r's columns and values at
// [start[r], start[r + 1]), the diagonal first.
struct TSparseRows
{
    std::vector<size_t> start{0};
    std::vector<size_t> columns;
    std::vector<double> values;

    size_t Rows() const { return start.size() - 1; }
    // An entry of the row being built; one of a column it holds already adds to it.
    void Add(size_t column, double value);
    void EndRow();
};

// The cell operator's rows, periodic wraps included; held cells are identity rows.
TSparseRows SparseRowsOf(const TCellOperator& op);

class CBoomerAmgSolver
{
public:
    CBoomerAmgSolver();
    ~CBoomerAmgSolver();
    // The operator as WithoutHeldFaces leaves it, and an amg.in block hypre takes whole
    // (BoomerAmgRefusals empty): builds the matrix and BoomerAMG's levels with the block's
    // parameters as they stand.
    bool SetOperator(const TCellOperator& op, const TAmgBlock& settings, std::string& error);
    // The same for any square matrix, symmetric or not (then with GMRES around it, or alone).
    bool SetMatrix(const TSparseRows& matrix, const TAmgBlock& settings, std::string& error);
    // With the block's own tolerance and iteration limit (those of the control are not used).
    TLinearSolveResult Solve(const std::vector<double>& b, std::vector<double>& x);

private:
    struct TImpl;
    std::unique_ptr<TImpl> m;
};

// What BoomerAMG cannot take of the block's parameters, one sentence each naming the parameter,
// its value and why: hypre's own refusals of each setting, and codes it accepts but cannot run.
std::vector<std::string> BoomerAmgRefusals(const TAmgBlock& block);

} // namespace flowsolver
