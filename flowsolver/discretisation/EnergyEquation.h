// The one energy equation over the block's fluid and solid cells: finite volumes on the cells,
// conduction through harmonic face conductances (each cell's own conductivity per axis, so a
// fluid-solid or solid-solid face takes the series resistance of its two halves; a held cell
// keeps its faces at its temperature), convection by the air's face mass fluxes with the hybrid,
// the upwind or the bounded second-order scheme (a deferred correction on upwind), the cells'
// heat sources, the sides' thermal conditions (ThermalWalls.h), air coming in through an opening or a
// fixed-flow face at its inflow temperature and leaving with zero gradient, and an inertia term
// for a time step or a false one. Still air is the same equation with no velocity.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/ThermalWalls.h"
#include "flowsolver/boundary/ThinLayers.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/linear/LineSweeps.h"

#include <array>
#include <vector>

namespace flowsolver {

struct TThermalCells
{
    std::array<std::vector<double>, 3> conductivity; // W/(m K) per axis
    std::vector<double> capacity;                    // rho c, J/(m3 K)
    std::vector<char> held;                          // held cells keep the temperature the field holds
    std::vector<double> source;                      // W per cell
    TFaceLayers layers;                              // plates and contact resistances on faces
    // Turbulent air crosses its wall cells by the wall law: where given, a fluid cell's half
    // toward a solid, a plate (and a side wall) conducts at this conductivity instead.
    std::array<std::vector<double>, 3> wallConductivity; // empty: none
    std::vector<char> solid;                             // with wallConductivity or interpolated: the walls to the air
    // The flow boundary whose wall faces between fluid cells are plates the air meets as walls
    // (null: a plate is only its thin layer on the face): with wallConductivity heat crosses one
    // by the wall law on each side; without it, what the cells carry (k, epsilon, nu~) does not
    // diffuse through one.
    const CFlowBoundary* plates = nullptr;
    // A diffusivity that varies smoothly through the air (the turbulent transport of heat, k and
    // epsilon): a face between two cells neither of them solid takes the distance-weighted mean
    // of their values, as the profile between the centres would give it; the series of halves
    // would let the smaller one govern and throttle what diffuses toward the walls.
    bool interpolated = false;
    double Toward(int axis, size_t cell, size_t other, bool plateBetween) const
    {
        const bool wall = !wallConductivity[axis].empty() && !solid[cell] && (solid[other] || plateBetween);
        return wall ? wallConductivity[axis][cell] : conductivity[axis][cell];
    }
    bool PlateOn(int axis, size_t face) const { return plates && plates->WallFace(axis, face); }
};

// Air that flow sources blow into cells at a temperature of their own and draw out of cells
// (W/K per cell: mass flow times heat capacity); the drawn air leaves at its cell's temperature.
struct TCellAirSources
{
    std::vector<double> inflow, temperature, outflow;
    double heatMoved = 0.0; // W: the sizes of the heats each unit adds or removes, summed
};

// The air the equation convects with: its boundary (which side faces are openings or fixed
// flows, which axes cyclic) and, when it moves, the staggered velocities.
struct TEnergyFlow
{
    const CFlowBoundary* boundary = nullptr;
    const std::array<std::vector<double>, 3>* velocity = nullptr; // null: still air
    double density = 1.2;        // kg/m3, of the mass fluxes
    double heatCapacity = 1007.0; // J/(kg K)
    const TCellAirSources* sources = nullptr;
};

// Where the heat goes (W): what the sources put in, what leaves through the walls, into held
// cells, and as enthalpy (and conduction) through openings and fixed-flow faces.
struct THeatBalance
{
    double sources = 0.0, walls = 0.0, heldCells = 0.0, openings = 0.0;
    double flowSources = 0.0; // the enthalpy flow sources blow in less what they draw out
    double flowSourcesMoved = 0.0; // the heat they move, added and removed alike
    double throughput = 0.0; // the sum of every path's flow, each counted by its size
    // Each path's net flow enters or leaves by its sign (W).
    double Entering() const;
    double Leaving() const;
    // (heat entering - heat leaving) over the larger of the two, in percent.
    double DifferencePercent() const;
};

class CEnergyEquation
{
public:
    // The grid, cells and walls (bound to the cells' conductivities) outlive the equation. Air
    // coming in through a face whose condition holds no temperature comes in at inflowTemperature.
    CEnergyEquation(const CBlockGrid& grid, const TThermalCells& cells, const CThermalWalls& walls,
                    EConvectionScheme scheme, double inflowTemperature);

    // The system over the cells at the present field t (held cells inactive at their values):
    // the steady balance plus, where inertia is given, inertia (W/K) times the change from
    // previous; with a false Courant number above 0, the cells the air moves through also relax
    // towards t by a false time step of that many times their convective passage.
    void Assemble(const TEnergyFlow& flow, const std::vector<double>& t, const std::vector<double>* inertia,
                  const std::vector<double>* previous, double falseCourant, TSevenPointSystem& out) const;
    THeatBalance Balance(const TEnergyFlow& flow, const std::vector<double>& t) const;
    // The conductance between a cell and its neighbour along the axis (W/K): the series of their
    // halves (the free cell's half alone when the other is held; between two air cells of
    // interpolated cells, the mean over the centres' distance) and a thin layer between them,
    // with a layer's conduction along itself beside.
    double FaceConductance(int axis, const TIndex3& low, const TIndex3& high) const;

private:
    // The outward velocity through a side face that lets air through (an opening, a fixed flow);
    // false for a face that does not.
    bool ThroughFlow(const TEnergyFlow& flow, const TThermalFace& face, double& outward) const;
    double InflowTemperature(const TThermalSide& condition) const;
    // Every face between two cells, its conductance, into m_faceConductance (by the face's index).
    void FaceConductances(const std::array<int, 3>& period) const;
    // Those of one row of faces normal to the axis, the row along x at (j, k).
    void RowConductances(int axis, int j, int k, bool seam) const;

    const CBlockGrid& m_grid;
    const TThermalCells& m_cells;
    const CThermalWalls& m_walls;
    EConvectionScheme m_scheme;
    double m_inflowTemperature;
    mutable std::array<std::vector<double>, 3> m_faceConductance; // W/K, per face, for Assemble
    mutable std::vector<double> m_noLayer; // zeros: the layers of an axis that has none
};

} // namespace flowsolver
