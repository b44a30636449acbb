#include "flowsolver/linear/HypreSolvers.h"

#include "flowsolver/linear/MpiSession.h"

#include <HYPRE.h>
#include <HYPRE_IJ_mv.h>
#include <HYPRE_krylov.h>
#include <HYPRE_parcsr_ls.h>
#include <HYPRE_struct_ls.h>
#include <mpi.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <numeric>

namespace flowsolver {

namespace {

// GMRES's restart length: enough for a multigrid-preconditioned solve to end within one cycle.
constexpr HYPRE_Int kRestart = 30;

bool StartHypre(std::string& error)
{
    if (!StartMpi(&error))
        return false;
    static std::once_flag once;
    std::call_once(once, [] { HYPRE_Init(); });
    return true;
}

// hypre's documented codes (2.26) beyond which a code reaches code paths that are not there.
bool IsOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Applies the block to a BoomerAMG object, calling refuse for each setting hypre refuses.
void ApplyBlock(HYPRE_Solver amg, const TAmgBlock& b, const std::function<void(const std::string&)>& refuse)
{
    auto check = [&](HYPRE_Int status, const std::string& what) {
        if (status != 0) {
            refuse(what + ": hypre refuses the value");
            HYPRE_ClearAllErrors();
        }
    };
    const auto num = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    check(HYPRE_BoomerAMGSetMaxLevels(amg, b.maxLevels), "Max Levels " + std::to_string(b.maxLevels));
    check(HYPRE_BoomerAMGSetMaxCoarseSize(amg, b.maxCoarseSize), "Max Coarse Size " + std::to_string(b.maxCoarseSize));
    check(HYPRE_BoomerAMGSetStrongThreshold(amg, b.strongThreshold), "Strong Threshold " + num(b.strongThreshold));
    check(HYPRE_BoomerAMGSetMaxRowSum(amg, b.maxRowSum), "Max Row Sum " + num(b.maxRowSum));
    check(HYPRE_BoomerAMGSetCoarsenType(amg, b.coarsenType), "Coarsen Type " + std::to_string(b.coarsenType));
    check(HYPRE_BoomerAMGSetCycleType(amg, b.cycleType), "Cycle Type " + std::to_string(b.cycleType));
    check(HYPRE_BoomerAMGSetNumSweeps(amg, b.sweeps), "Num Sweeps " + std::to_string(b.sweeps));
    // The smoother of every level, then the coarsest level's own.
    check(HYPRE_BoomerAMGSetRelaxType(amg, b.relaxType), "Relax Type " + std::to_string(b.relaxType));
    check(HYPRE_BoomerAMGSetCycleRelaxType(amg, b.coarseRelaxType, 3),
          "Coarse Relax Type " + std::to_string(b.coarseRelaxType));
    check(HYPRE_BoomerAMGSetInterpType(amg, b.interpType), "Interp Type " + std::to_string(b.interpType));
    check(HYPRE_BoomerAMGSetAggNumLevels(amg, b.aggNumLevels), "Agg Num Levels " + std::to_string(b.aggNumLevels));
    check(HYPRE_BoomerAMGSetAggInterpType(amg, b.aggInterpType), "Agg Interp Type " + std::to_string(b.aggInterpType));
    check(HYPRE_BoomerAMGSetNumPaths(amg, b.aggNumPaths), "Agg Num Paths " + std::to_string(b.aggNumPaths));
    check(HYPRE_BoomerAMGSetTol(amg, b.tolerance), "Tolerance " + num(b.tolerance));
    check(HYPRE_BoomerAMGSetMaxIter(amg, b.maxIterations), "Max Iters " + std::to_string(b.maxIterations));
}

} // namespace

std::vector<std::string> BoomerAmgRefusals(const TAmgBlock& block)
{
    std::vector<std::string> refusals;
    const auto refuse = [&](const std::string& text) { refusals.push_back(text); };
    if (!IsOneOf(block.coarsenType, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 22}))
        refuse("Coarsen Type " + std::to_string(block.coarsenType) + ": no coarsening of hypre has that code");
    if (!IsOneOf(block.relaxType, {0, 1, 2, 3, 4, 5, 6, 8, 13, 14, 15, 16, 17, 18}))
        refuse("Relax Type " + std::to_string(block.relaxType) +
               (block.relaxType == 9 ? ": Gaussian elimination is hypre's solver of the coarsest level only, not a "
                                       "smoother of the others"
                                     : ": no smoother of hypre has that code"));
    if (!IsOneOf(block.coarseRelaxType, {0, 1, 2, 3, 4, 5, 6, 8, 9, 13, 14, 15, 16, 17, 18}))
        refuse("Coarse Relax Type " + std::to_string(block.coarseRelaxType) + ": no smoother of hypre has that code");
    if (block.interpType < 0 || block.interpType > 18 || block.interpType == 15)
        refuse("Interp Type " + std::to_string(block.interpType) +
               (block.interpType == 15 ? ": hypre runs that interpolation on a GPU only"
                                       : ": no interpolation of hypre has that code"));
    if (block.aggInterpType < 1 || block.aggInterpType > 7)
        refuse("Agg Interp Type " + std::to_string(block.aggInterpType) + ": no interpolation of hypre has that code");
    std::string error;
    if (!StartHypre(error)) {
        refuse("any setting: " + error);
        return refusals;
    }
    HYPRE_Solver amg = nullptr;
    HYPRE_BoomerAMGCreate(&amg);
    ApplyBlock(amg, block, refuse);
    HYPRE_BoomerAMGDestroy(amg);
    return refusals;
}

// ---- PFMG-preconditioned conjugate gradients on the structured interface ----

struct CStructMultigridSolver::TImpl
{
    HYPRE_StructGrid grid = nullptr;
    HYPRE_StructStencil stencil = nullptr;
    HYPRE_StructMatrix matrix = nullptr;
    HYPRE_StructVector b = nullptr, x = nullptr;
    HYPRE_StructSolver pcg = nullptr, pfmg = nullptr;
    HYPRE_Int lower[3] = {0, 0, 0}, upper[3] = {0, 0, 0};
    std::vector<double> values;
    bool ready = false;

    void Free()
    {
        if (pcg)
            HYPRE_StructPCGDestroy(pcg);
        if (pfmg)
            HYPRE_StructPFMGDestroy(pfmg);
        if (b)
            HYPRE_StructVectorDestroy(b);
        if (x)
            HYPRE_StructVectorDestroy(x);
        if (matrix)
            HYPRE_StructMatrixDestroy(matrix);
        if (stencil)
            HYPRE_StructStencilDestroy(stencil);
        if (grid)
            HYPRE_StructGridDestroy(grid);
        *this = TImpl();
    }
};

CStructMultigridSolver::CStructMultigridSolver() : m(std::make_unique<TImpl>()) {}

CStructMultigridSolver::~CStructMultigridSolver()
{
    m->Free();
}

bool CStructMultigridSolver::SetOperator(const TCellOperator& op, std::string& error)
{
    if (op.periodic[0] || op.periodic[1] || op.periodic[2]) {
        error = "hypre's structured multigrid is given no periodic block";
        return false;
    }
    if (!StartHypre(error))
        return false;
    const size_t count = op.Count();
    // The grid, stencil, matrix and vectors stay for an operator of the same block: its values
    // are set again and only the solvers are made anew.
    const bool sameBlock = m->grid && m->upper[0] == op.n[0] - 1 && m->upper[1] == op.n[1] - 1 &&
                           m->upper[2] == op.n[2] - 1;
    if (!sameBlock) {
        m->Free();
        for (int a = 0; a < 3; ++a)
            m->upper[a] = op.n[a] - 1;
        HYPRE_StructGridCreate(MPI_COMM_WORLD, 3, &m->grid);
        HYPRE_StructGridSetExtents(m->grid, m->lower, m->upper);
        HYPRE_StructGridAssemble(m->grid);
        // Symmetric: the centre and the three lower neighbours; hypre mirrors the upper ones.
        HYPRE_Int offsets[4][3] = {{0, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
        HYPRE_StructStencilCreate(3, 4, &m->stencil);
        for (HYPRE_Int e = 0; e < 4; ++e)
            HYPRE_StructStencilSetElement(m->stencil, e, offsets[e]);
        HYPRE_StructMatrixCreate(MPI_COMM_WORLD, m->grid, m->stencil, &m->matrix);
        HYPRE_StructMatrixSetSymmetric(m->matrix, 1);
        HYPRE_StructMatrixInitialize(m->matrix);
        for (HYPRE_StructVector* v : {&m->b, &m->x}) {
            HYPRE_StructVectorCreate(MPI_COMM_WORLD, m->grid, v);
            HYPRE_StructVectorInitialize(*v);
            HYPRE_StructVectorAssemble(*v);
        }
    } else {
        HYPRE_StructPCGDestroy(m->pcg);
        HYPRE_StructPFMGDestroy(m->pfmg);
        m->pcg = m->pfmg = nullptr;
    }
    m->ready = false;
    m->values.resize(count * 4);
#pragma omp parallel for schedule(static) if (static_cast<long>(count) >= kParallelCells)
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = 0; i < op.n[0]; ++i) {
                const size_t c = op.Index(i, j, k);
                const int idx[3] = {i, j, k};
                double* v = &m->values[c * 4];
                v[0] = op.fixed[c] ? 1.0 : op.diagonal[c];
                for (int a = 0; a < 3; ++a)
                    v[1 + a] = idx[a] > 0 ? -op.face[a][c - op.Stride(a)] : 0.0;
            }
    HYPRE_Int entries[4] = {0, 1, 2, 3};
    HYPRE_StructMatrixSetBoxValues(m->matrix, m->lower, m->upper, 4, entries, m->values.data());
    HYPRE_StructMatrixAssemble(m->matrix);
    HYPRE_StructPCGCreate(MPI_COMM_WORLD, &m->pcg);
    HYPRE_StructPCGSetTwoNorm(m->pcg, 1);
    HYPRE_StructPCGSetRelChange(m->pcg, 0);
    HYPRE_StructPFMGCreate(MPI_COMM_WORLD, &m->pfmg);
    // One V-cycle from zero per conjugate-gradient step, with two symmetric red-black
    // Gauss-Seidel sweeps before and after each coarse correction and Galerkin coarse operators:
    // of PFMG's sets the fastest on graded, anisotropic blocks with holes (one sweep, or weighted
    // Jacobi, or the non-Galerkin coarse operators each take as long or longer).
    HYPRE_StructPFMGSetMaxIter(m->pfmg, 1);
    HYPRE_StructPFMGSetTol(m->pfmg, 0.0);
    HYPRE_StructPFMGSetZeroGuess(m->pfmg);
    HYPRE_StructPFMGSetRelaxType(m->pfmg, 2);
    HYPRE_StructPFMGSetRAPType(m->pfmg, 0);
    HYPRE_StructPFMGSetNumPreRelax(m->pfmg, 2);
    HYPRE_StructPFMGSetNumPostRelax(m->pfmg, 2);
    HYPRE_StructPFMGSetSkipRelax(m->pfmg, 0);
    HYPRE_StructPCGSetPrecond(m->pcg, HYPRE_StructPFMGSolve, HYPRE_StructPFMGSetup, m->pfmg);
    HYPRE_StructPCGSetup(m->pcg, m->matrix, m->b, m->x);
    if (HYPRE_GetError() != 0) {
        error = "hypre could not set up its structured multigrid on the block";
        HYPRE_ClearAllErrors();
        return false;
    }
    m->ready = true;
    return true;
}

TLinearSolveResult CStructMultigridSolver::Solve(const std::vector<double>& b, std::vector<double>& x,
                                                 const TLinearSolveControl& control)
{
    TLinearSolveResult result;
    if (!m->ready)
        return result;
    HYPRE_StructVectorSetBoxValues(m->b, m->lower, m->upper, const_cast<double*>(b.data()));
    HYPRE_StructVectorSetBoxValues(m->x, m->lower, m->upper, x.data());
    HYPRE_StructPCGSetTol(m->pcg, control.relativeTolerance);
    HYPRE_StructPCGSetMaxIter(m->pcg, control.maxIterations);
    HYPRE_StructPCGSolve(m->pcg, m->matrix, m->b, m->x);
    HYPRE_ClearAllErrors(); // stopping at the iteration limit is reported as an error
    HYPRE_StructVectorGetBoxValues(m->x, m->lower, m->upper, x.data());
    HYPRE_Int iterations = 0;
    HYPRE_Real residual = 0.0;
    HYPRE_StructPCGGetNumIterations(m->pcg, &iterations);
    HYPRE_StructPCGGetFinalRelativeResidualNorm(m->pcg, &residual);
    result.iterations = iterations;
    result.residual = residual;
    result.converged = residual <= control.relativeTolerance;
    return result;
}

// ---- BoomerAMG through the IJ interface ----

struct CBoomerAmgSolver::TImpl
{
    HYPRE_IJMatrix ij = nullptr;
    HYPRE_ParCSRMatrix matrix = nullptr;
    HYPRE_IJVector ijB = nullptr, ijX = nullptr;
    HYPRE_ParVector b = nullptr, x = nullptr;
    HYPRE_Solver amg = nullptr, gmres = nullptr;
    TAmgBlock settings;
    std::vector<HYPRE_BigInt> rows;
    bool ready = false;

    void Free()
    {
        if (gmres)
            HYPRE_ParCSRGMRESDestroy(gmres);
        if (amg)
            HYPRE_BoomerAMGDestroy(amg);
        if (ijB)
            HYPRE_IJVectorDestroy(ijB);
        if (ijX)
            HYPRE_IJVectorDestroy(ijX);
        if (ij)
            HYPRE_IJMatrixDestroy(ij);
        *this = TImpl();
    }

    void Load(HYPRE_IJVector v, HYPRE_ParVector& par, const std::vector<double>& values)
    {
        HYPRE_IJVectorInitialize(v);
        HYPRE_IJVectorSetValues(v, static_cast<HYPRE_Int>(values.size()), rows.data(), values.data());
        HYPRE_IJVectorAssemble(v);
        void* object = nullptr;
        HYPRE_IJVectorGetObject(v, &object);
        par = static_cast<HYPRE_ParVector>(object);
    }
};

CBoomerAmgSolver::CBoomerAmgSolver() : m(std::make_unique<TImpl>()) {}

CBoomerAmgSolver::~CBoomerAmgSolver()
{
    m->Free();
}

void TSparseRows::Add(size_t column, double value)
{
    // A coupling met twice in a row (a periodic line of two cells) is one entry of their sum.
    for (size_t e = start.back(); e < columns.size(); ++e)
        if (columns[e] == column) {
            values[e] += value;
            return;
        }
    columns.push_back(column);
    values.push_back(value);
}

void TSparseRows::EndRow()
{
    start.push_back(columns.size());
}

TSparseRows SparseRowsOf(const TCellOperator& op)
{
    TSparseRows rows;
    const size_t count = op.Count();
    rows.start.reserve(count + 1);
    rows.columns.reserve(count * 7);
    rows.values.reserve(count * 7);
    for (int k = 0; k < op.n[2]; ++k)
        for (int j = 0; j < op.n[1]; ++j)
            for (int i = 0; i < op.n[0]; ++i) {
                const size_t c = op.Index(i, j, k);
                rows.Add(c, op.fixed[c] ? 1.0 : op.diagonal[c]);
                const int idx[3] = {i, j, k};
                for (int a = 0; a < 3; ++a) {
                    size_t next = 0;
                    if (op.Next(a, idx[a], c, next) && op.face[a][c] != 0.0)
                        rows.Add(next, -op.face[a][c]);
                    if (idx[a] > 0 || op.periodic[a]) {
                        const size_t previous = idx[a] > 0 ? c - op.Stride(a) : c + op.Span(a);
                        if (op.face[a][previous] != 0.0)
                            rows.Add(previous, -op.face[a][previous]);
                    }
                }
                rows.EndRow();
            }
    return rows;
}

bool CBoomerAmgSolver::SetOperator(const TCellOperator& op, const TAmgBlock& settings, std::string& error)
{
    return SetMatrix(SparseRowsOf(op), settings, error);
}

bool CBoomerAmgSolver::SetMatrix(const TSparseRows& matrix, const TAmgBlock& settings, std::string& error)
{
    m->Free();
    if (!StartHypre(error))
        return false;
    m->settings = settings;
    const size_t count = matrix.Rows();
    const HYPRE_BigInt last = static_cast<HYPRE_BigInt>(count) - 1;
    HYPRE_IJMatrixCreate(MPI_COMM_WORLD, 0, last, 0, last, &m->ij);
    HYPRE_IJMatrixSetObjectType(m->ij, HYPRE_PARCSR);
    std::vector<HYPRE_Int> sizes(count);
    for (size_t r = 0; r < count; ++r)
        sizes[r] = static_cast<HYPRE_Int>(matrix.start[r + 1] - matrix.start[r]);
    const std::vector<HYPRE_BigInt> columns(matrix.columns.begin(), matrix.columns.end());
    const std::vector<double>& values = matrix.values;
    m->rows.resize(count);
    std::iota(m->rows.begin(), m->rows.end(), HYPRE_BigInt(0));
    HYPRE_IJMatrixSetRowSizes(m->ij, sizes.data());
    HYPRE_IJMatrixInitialize(m->ij);
    HYPRE_IJMatrixSetValues(m->ij, static_cast<HYPRE_Int>(count), sizes.data(), m->rows.data(), columns.data(),
                            values.data());
    HYPRE_IJMatrixAssemble(m->ij);
    void* object = nullptr;
    HYPRE_IJMatrixGetObject(m->ij, &object);
    m->matrix = static_cast<HYPRE_ParCSRMatrix>(object);
    for (HYPRE_IJVector* v : {&m->ijB, &m->ijX}) {
        HYPRE_IJVectorCreate(MPI_COMM_WORLD, 0, last, v);
        HYPRE_IJVectorSetObjectType(*v, HYPRE_PARCSR);
    }
    const std::vector<double> zero(count, 0.0);
    m->Load(m->ijB, m->b, zero);
    m->Load(m->ijX, m->x, zero);

    std::vector<std::string> refusals;
    HYPRE_BoomerAMGCreate(&m->amg);
    HYPRE_BoomerAMGSetPrintLevel(m->amg, 0);
    ApplyBlock(m->amg, settings, [&](const std::string& text) { refusals.push_back(text); });
    if (!refusals.empty()) {
        error = "hypre cannot take " + refusals.front();
        m->Free();
        return false;
    }
    if (settings.usePreconditioner) {
        // One cycle from zero per step of GMRES, which (unlike conjugate gradients) needs no
        // symmetric cycle: amg.in's smoothers may sweep forward only, as its default does.
        HYPRE_BoomerAMGSetTol(m->amg, 0.0);
        HYPRE_BoomerAMGSetMaxIter(m->amg, 1);
        HYPRE_ParCSRGMRESCreate(MPI_COMM_WORLD, &m->gmres);
        HYPRE_ParCSRGMRESSetKDim(m->gmres, kRestart);
        HYPRE_ParCSRGMRESSetTol(m->gmres, settings.tolerance);
        HYPRE_ParCSRGMRESSetMaxIter(m->gmres, settings.maxIterations);
        HYPRE_ParCSRGMRESSetPrecond(m->gmres, HYPRE_BoomerAMGSolve, HYPRE_BoomerAMGSetup, m->amg);
        HYPRE_ParCSRGMRESSetup(m->gmres, m->matrix, m->b, m->x);
    } else {
        HYPRE_BoomerAMGSetup(m->amg, m->matrix, m->b, m->x);
    }
    if (HYPRE_GetError() != 0) {
        error = "hypre's BoomerAMG could not set up its levels with these settings";
        HYPRE_ClearAllErrors();
        m->Free();
        return false;
    }
    m->ready = true;
    return true;
}

TLinearSolveResult CBoomerAmgSolver::Solve(const std::vector<double>& b, std::vector<double>& x)
{
    TLinearSolveResult result;
    if (!m->ready)
        return result;
    m->Load(m->ijB, m->b, b);
    m->Load(m->ijX, m->x, x);
    HYPRE_Int iterations = 0;
    HYPRE_Real residual = 0.0;
    if (m->gmres) {
        HYPRE_ParCSRGMRESSolve(m->gmres, m->matrix, m->b, m->x);
        HYPRE_ParCSRGMRESGetNumIterations(m->gmres, &iterations);
        HYPRE_ParCSRGMRESGetFinalRelativeResidualNorm(m->gmres, &residual);
    } else {
        HYPRE_BoomerAMGSolve(m->amg, m->matrix, m->b, m->x);
        HYPRE_BoomerAMGGetNumIterations(m->amg, &iterations);
        HYPRE_BoomerAMGGetFinalRelativeResidualNorm(m->amg, &residual);
    }
    HYPRE_ClearAllErrors(); // stopping at the iteration limit is reported as an error
    HYPRE_IJVectorGetValues(m->ijX, static_cast<HYPRE_Int>(x.size()), m->rows.data(), x.data());
    result.iterations = iterations;
    result.residual = residual;
    result.converged = residual <= m->settings.tolerance;
    return result;
}

} // namespace flowsolver
