// The one call for a transport equation's seven-point system (momentum, energy): line sweeps
// (LineSweeps.h), or hypre's BoomerAMG when the equation's amg.in block turns it on and hypre
// takes all of it (alone, or preconditioning GMRES with "Use As Preconditioner"); then the
// block's own Tolerance and Max Iters rule the solve instead of the sweeps' limits.
#pragma once

#include "flowsolver/linear/AmgSettings.h"
#include "flowsolver/linear/LineSweeps.h"

#include <memory>
#include <string>

namespace flowsolver {

class CBoomerAmgSolver;

class CTransportSolver
{
public:
    CTransportSolver();
    ~CTransportSolver();
    CTransportSolver(CTransportSolver&&) noexcept;
    CTransportSolver& operator=(CTransportSolver&&) noexcept;

    // BoomerAMG when the block turns it on and hypre takes it whole (AmgRefusals empty), else
    // the line sweeps.
    void UseAmgSettings(const TAmgBlock& block);
    bool UsesAmg() const { return m_useAmg; }
    // Why the last solve could not use hypre (the sweeps then solved it), or empty.
    const std::string& MethodError() const { return m_methodError; }

    // Solves the system from x; the residual sums before and after, as the sweeps answer them,
    // and the sweeps or BoomerAMG's iterations taken.
    TSweepResult Solve(const TSevenPointSystem& system, std::vector<double>& x, int maxSweeps,
                       double relativeTolerance);

private:
    bool SolveByAmg(const TSevenPointSystem& system, std::vector<double>& x, TSweepResult& result);

    bool m_useAmg = false;
    TAmgBlock m_block;
    std::string m_methodError;
    std::unique_ptr<CBoomerAmgSolver> m_boomer;
    std::vector<double> m_b, m_correction;
};

} // namespace flowsolver
