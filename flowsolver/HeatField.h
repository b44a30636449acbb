// Steady and transient heat conduction on the first grid block: cell-centred finite volumes,
// the fluid's conductivity and heat capacity where no solid lies and each solid's own where one
// does, heat sources spread over their cells by volume, the faces of held solids at their
// temperatures and the outer faces under the conditions of the room's sides (held, a heat flux
// or none, or a heat-transfer coefficient to an ambient with the radiation to it linearised at
// the wall's temperature); faces no side names are held at the reference temperature.
// The linear system is solved by conjugate gradients (ConjugateGradient.h) preconditioned with
// one V-cycle of multigrid (Multigrid.h) on a block of 20 000 cells or more, with a red-black
// symmetric Gauss-Seidel sweep on a smaller one; parallel over OpenMP's threads, one step of it
// is one iteration.
#pragma once

#include "flowsolver/linear/ConjugateGradient.h"
#include "flowsolver/linear/Multigrid.h"
#include "flowsolver/io/SolverInput.h"

#include <functional>
#include <vector>

namespace flowsolver {

class CHeatField
{
public:
    explicit CHeatField(const TSolverInput& input);

    int Cells(int axis) const { return m_n[axis]; }
    size_t CellCount() const { return m_t.size(); }

    // Starts solving for the steady field (time step 0) or for one implicit step of that many
    // seconds from the previous field. A steady field into which no heat enters (no source, every
    // held face at one temperature) is uniform, and is set at once.
    void BeginSolve(double timeStep);
    // One preconditioned conjugate-gradient step; answers the heat-balance residual after it.
    double Iterate();
    // The sum over the free cells of the absolute net heat flow into each, divided by the heat
    // that enters (sources, held faces, and in a time step the heat the cells give up); 0 when
    // the field balances.
    double Residual() const;
    // The current field becomes the previous one of the next time step.
    void AcceptStep() { m_previous = m_t; }

    // Linearises the walls' radiation again at their present temperatures; true when that changed
    // a wall's conductance enough that the field must be solved again (BeginSolve).
    bool Relinearise();

    // The heat leaving through the outer faces (W); at steady state it equals the sources' power.
    double WallHeatFlow() const;
    // The power the sources place into free cells (W).
    double SourcePower() const { return m_sourcePower; }
    double MinTemperature() const;
    double MaxTemperature() const;
    // The temperature of the cell holding the point (clamped to the block).
    double TemperatureAt(const std::array<double, 3>& point) const;

    const std::vector<double>& Temperatures() const { return m_t; }
    const std::array<std::vector<double>, 3>& Lines() const { return m_lines; }
    // A stored field of the same cell counts replaces the current one.
    bool SetTemperatures(const std::vector<double>& values);
    double CellCentre(int axis, int index) const;

private:
    size_t Index(int i, int j, int k) const { return (static_cast<size_t>(k) * m_n[1] + j) * m_n[0] + i; }
    void ApplyBox(const TCellBox& box, const std::function<void(size_t, double)>& apply) const;
    void PlacePlaneSource(const THeatSource& source);
    void Assemble(double timeStep);
    void AssembleRightSide();

    std::array<int, 3> m_n{};
    std::array<size_t, 3> m_stride{};
    std::array<std::vector<double>, 3> m_lines;
    std::array<std::vector<double>, 3> m_k;    // conductivity per cell and axis
    // One cell's face on the block's boundary with the condition there.
    struct TOuterFace
    {
        size_t cell = 0;
        double area = 0.0;       // m2
        double resistance = 0.0; // from the cell's centre to the face, K m2/W
        TBoundaryPatch condition;
        double conductance = 0.0; // W/K from the cell's centre to the ambient (held or convective)
    };
    void ConductanceOf(TOuterFace& face) const;
    void AssembleBoundary();

    // The conductances to the next cell along each axis (W/K, 0 when either is held), the
    // diagonal and the held cells.
    TCellOperator m_op;
    std::vector<double> m_innerHeld;           // conductance to held solids' faces (W/K)
    std::vector<double> m_innerHeldFlow;       // the same times their temperatures (W)
    std::vector<double> m_held;                // conductance to held solids and the outer faces (W/K)
    std::vector<double> m_heldFlow;            // the same times their temperatures (W)
    std::vector<double> m_wallFlux;            // heat the outer faces' fluxes bring in (W)
    std::vector<TOuterFace> m_outer;
    std::vector<double> m_q;                   // W per cell
    std::vector<double> m_capacity;            // J/K per cell
    std::vector<double> m_inertia;             // capacity over the time step (W/K); 0 when steady
    std::vector<double> m_t, m_previous;
    double m_wallTemperature = 293.15;
    double m_sourcePower = 0.0;
    bool m_oneHeldTemperature = true;
    bool m_uniform = false; // the steady field of a case into which no heat enters

    std::vector<double> m_b; // the right-hand side
    CConjugateGradient m_cg;
    CMultigridPreconditioner m_multigrid;
    CSymmetricGaussSeidel m_sweep;
    const IPreconditioner* m_preconditioner = nullptr;
};

} // namespace flowsolver
