// The continuity equation as a pressure correction (SIMPLEC): each cell's mass imbalance, the
// symmetric operator of the corrections' differences across the solved faces (held faces carry
// none, so solids drop out; an opening holds the correction at 0 outside), and the correction of
// the face velocities and the pressure that makes every cell's mass balance. A fluid region that
// no opening bounds gets its pressure level from one of its cells.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/linear/CellSolver.h"

#include <array>
#include <vector>

namespace flowsolver {

class CPressureCorrection
{
public:
    CPressureCorrection(const CFlowBoundary& boundary, const TFluid& fluid);
    // amg.in's p block (CSymmetricCellSolver::UseAmgSettings).
    void UseAmgSettings(const TAmgBlock& block) { m_solver.UseAmgSettings(block); }

    // Each cell's net mass outflow less what flow sources put in (kg/s; 0 in blocked cells);
    // answers the sum of their sizes.
    double MassImbalance(const TFlowFields& fields, std::vector<double>& imbalance) const;
    // Corrects the fields so that each cell's imbalance vanishes, the faces answering with their
    // SIMPLEC coefficients d.
    TLinearSolveResult Correct(TFlowFields& fields, const std::array<const std::vector<double>*, 3>& d,
                               const std::vector<double>& imbalance, double precision, int maxIterations);

private:
    void Assemble(const std::array<const std::vector<double>*, 3>& d);
    // Per face, density times d times area (0 on held faces), into m_coefficient.
    void FaceCoefficients(const std::array<const std::vector<double>*, 3>& d);
    void MarkOpenCells();
    void CorrectVelocities(int axis, const std::vector<double>& d, std::vector<double>& u) const;
    void HoldPressureLevels(bool find);

    const CFlowBoundary& m_boundary;
    TFluid m_fluid;
    TCellOperator m_operator; // cyclic sides as periodic axes
    std::vector<double> m_rhs, m_correction;
    std::vector<double> m_noCorrection; // a row's worth of zeros: beyond the block's side
    std::array<std::vector<double>, 3> m_coefficient; // per face, the correction's coupling
    std::vector<char> m_open; // cells with an opening's face
    std::vector<size_t> m_levelCells; // the cell holding each sealed region's pressure level
    CSymmetricCellSolver m_solver;
};

} // namespace flowsolver
