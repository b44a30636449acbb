#include "flowsolver/turbulence/TurbulentTransport.h"

#include "flowsolver/core/CellWalk.h"
#include "flowsolver/turbulence/FaceAcross.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

namespace {

constexpr int kSweeps = 3;
constexpr double kSweepPrecision = 0.1;

// A fixed row becomes "value = its present value", the value standing at the cell's centre: its
// neighbours then see the wall layer's own flux across the shared face (the harmonic mean of
// two viscosities growing with y, over the centres' distance). Holding the cell as a
// fixed-temperature cell would put the value on the face instead, and a profile steep near the
// wall would drive several times that flux into the next cell.
void FixRows(TSevenPointSystem& system, const std::vector<char>& fixed, const std::vector<double>& value)
{
    for (size_t c = 0; c < fixed.size(); ++c) {
        if (!fixed[c] || !system.active[c])
            continue;
        for (int a = 0; a < 3; ++a)
            system.low[a][c] = system.high[a][c] = 0.0;
        system.diagonal[c] = 1.0;
        system.source[c] = value[c];
    }
}

} // namespace

std::vector<char> WallCells(const CFlowBoundary& boundary)
{
    const CBlockGrid& g = boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    std::vector<char> wall(cells.Count(), 0);
    ForEachCell(cells, [&](const TIndex3& at, size_t c) {
        if (boundary.Blocked(c))
            return;
        for (int a = 0; a < 3 && !wall[c]; ++a)
            for (int side = 0; side < 2; ++side)
                if (FaceAcross(boundary, a, side, at).Wall())
                    wall[c] = 1;
    });
    return wall;
}

double CellVolume(const CBlockGrid& g, const TIndex3& at)
{
    return g.Width(0, at[0]) * g.Width(1, at[1]) * g.Width(2, at[2]);
}

CTurbulentTransport::CTurbulentTransport(const CFlowBoundary& boundary, const TFluid& fluid, double inflow)
    : m_boundary(boundary), m_fluid(fluid)
{
    const CBlockGrid& g = boundary.Grid();
    const size_t n = g.CellCount();
    for (int a = 0; a < 3; ++a)
        m_cells.conductivity[a].assign(n, fluid.viscosity);
    m_cells.capacity.assign(n, 0.0);
    m_cells.held.assign(n, 0);
    m_cells.source.assign(n, 0.0);
    m_cells.solid = boundary.BlockedMask();
    m_cells.plates = &boundary;
    m_cells.interpolated = true;
    m_zero.assign(n, 0.0);
    m_walls = std::make_unique<CThermalWalls>(g);
    // First-order upwind whatever the momentum's scheme, as is usual for these quantities on coarse
    // grids: in the yardstick room k-epsilon's coarse-grid answer then stays within the runs' wander
    // of its fine-grid one, as with hybrid, and nearer OpenFOAM's fine-grid answer than hybrid's.
    m_equation = std::make_unique<CEnergyEquation>(g, m_cells, *m_walls, EConvectionScheme::Upwind, inflow);
}

double CTurbulentTransport::Solve(const TFlowFields& fields, std::vector<double>& value,
                                  const std::vector<double>* target, double falseCourant,
                                  const std::vector<char>* fixedRows)
{
    TEnergyFlow flow;
    flow.boundary = &m_boundary;
    flow.velocity = &fields.velocity;
    flow.density = m_fluid.density;
    flow.heatCapacity = 1.0;
    m_walls->Bind(m_cells.conductivity, value);
    double scale = 0.0;
    for (double s : m_cells.source)
        scale += std::fabs(s);
    // The implicit sink enters as an inertia towards its target.
    m_equation->Assemble(flow, value, &m_cells.capacity, target ? target : &m_zero, falseCourant, m_system);
    if (fixedRows)
        FixRows(m_system, *fixedRows, value);
    const TSweepResult sweep = SolveByLineSweeps(m_system, value, kSweeps, kSweepPrecision);
    for (size_t c = 0; m_leaveNegative && c < value.size(); ++c)
        if (m_system.active[c] && !(fixedRows && (*fixedRows)[c])) {
            value[c] = -1.0 - std::fabs(value[c]);
            break;
        }
    return sweep.initial / std::max(scale, 1e-300);
}

} // namespace flowsolver
