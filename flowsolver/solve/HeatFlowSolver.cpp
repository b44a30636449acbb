#include "flowsolver/solve/HeatFlowSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace flowsolver {

namespace {

// A solid or plate conducting more than this many times as well as the air makes the energy
// system stiff for the row sweeps: the heat spreading through it barely moves under them.
constexpr double kStiffConductivityRatio = 10.0;

} // namespace

bool THeatFlowResiduals::Finite() const
{
    return flow.Finite() && std::isfinite(heat);
}

bool SweepsMayServe(const CFlowBoundary& boundary, const TThermalCells& cells)
{
    // The air's own conductivity: the least of the fluid cells' (a turbulent part only adds to it).
    const CBlockGrid& grid = boundary.Grid();
    double air = std::numeric_limits<double>::infinity();
    for (size_t c = 0; c < cells.held.size(); ++c)
        if (!boundary.Blocked(c))
            for (const std::vector<double>& k : cells.conductivity)
                air = std::min(air, k[c]);
    if (!(air > 0.0) || !std::isfinite(air))
        return false;
    for (size_t c = 0; c < cells.held.size(); ++c)
        if (boundary.Blocked(c) && !cells.held[c])
            for (const std::vector<double>& k : cells.conductivity)
                if (k[c] > kStiffConductivityRatio * air)
                    return false;
    // A plate's conduction along itself against the air's across the same face.
    for (int a = 0; a < 3; ++a) {
        const std::vector<double>& along = cells.layers.along[a];
        const TArrayShape& faces = grid.FaceShape(a);
        for (size_t f = 0; f < along.size(); ++f) {
            if (along[f] == 0.0)
                continue;
            const TIndex3 at = faces.At(f);
            const int b = (a + 1) % 3, d = (a + 2) % 3;
            const double width = grid.Width(a, std::min(at[a], grid.Cells(a) - 1));
            const double across = air * grid.Width(b, at[b]) * grid.Width(d, at[d]) / width;
            if (along[f] > kStiffConductivityRatio * across)
                return false;
        }
    }
    return true;
}

CHeatFlowSolver::CHeatFlowSolver(const CFlowBoundary& boundary, const TFluid& fluid, double heatCapacity,
                                 const TFlowControls& flowControls, const TThermalCells& cells, CThermalWalls& walls,
                                 std::unique_ptr<CBuoyancy> buoyancy, const TEnergyControls& controls,
                                 std::vector<double> initialTemperature)
    : m_boundary(boundary), m_fluid(fluid), m_heatCapacity(heatCapacity), m_cells(cells), m_walls(walls),
      m_buoyancy(std::move(buoyancy)), m_controls(controls), m_t(std::move(initialTemperature)),
      m_flow(boundary, fluid, flowControls),
      m_energy(boundary.Grid(), cells, walls, flowControls.convection, controls.inflowTemperature)
{
    m_walls.Bind(cells.conductivity, m_t, &cells.layers);
    m_energySolver.TrySweepsAlone(SweepsMayServe(boundary, cells));
    m_energyAmg.UseAmgSettings(flowControls.amg[kAmgTemperature]);
    if (Buoyant())
        m_flow.SetBodyForce(&m_force);
}

TEnergyFlow CHeatFlowSolver::EnergyFlow() const
{
    TEnergyFlow flow;
    flow.boundary = &m_boundary;
    flow.velocity = m_controls.convection ? &m_flow.Fields().velocity : nullptr;
    flow.density = m_fluid.density;
    flow.heatCapacity = m_heatCapacity;
    flow.sources = m_controls.convection ? m_sources : nullptr;
    return flow;
}

THeatFlowResiduals CHeatFlowSolver::Iterate()
{
    THeatFlowResiduals residuals;
    if (Buoyant())
        m_buoyancy->Forces(m_t, m_force);
    residuals.flow = m_flow.Iterate();
    if (!m_controls.heat)
        return residuals;
    m_walls.Relinearise(m_t);
    const TEnergyFlow flow = EnergyFlow();
    const THeatBalance balance = m_energy.Balance(flow, m_t);
    // The enthalpy the reference mass flow carries over a microkelvin bounds the scale from below:
    // in a model that no heat enters, the round-off of a field at its level is no residual.
    const double scale = std::max({std::fabs(balance.sources), 0.5 * balance.throughput, RoundOffHeat(), 1e-30});
    for (int solve = 0; solve < std::max(1, m_controls.solvesPerIteration); ++solve) {
        m_energy.Assemble(flow, m_t, m_inertia, m_inertiaTarget, m_controls.falseCourant, m_system);
        if (solve == 0)
            residuals.heat = m_system.ResidualSum(m_t) / scale;
        SolveEnergy();
    }
    if (m_controls.minimumTemperature > 0.0)
        for (size_t c = 0; c < m_t.size(); ++c)
            if (m_t[c] < m_controls.minimumTemperature && !m_cells.held[c]) {
                m_t[c] = m_controls.minimumTemperature;
                ++residuals.clipped;
            }
    m_clippedTotal += residuals.clipped;
    return residuals;
}

std::vector<double> CHeatFlowSolver::HeatImbalances(const std::vector<size_t>& cells)
{
    m_walls.Relinearise(m_t);
    m_energy.Assemble(EnergyFlow(), m_t, m_inertia, m_inertiaTarget, m_controls.falseCourant, m_system);
    std::vector<double> imbalances;
    imbalances.reserve(cells.size());
    for (size_t c : cells)
        imbalances.push_back(m_system.active[c] ? m_system.Residual(m_t, m_system.shape.At(c)) : 0.0);
    return imbalances;
}

// Line sweeps carry heat along a few cells per sweep: through a board's solids and a box of air
// they would take thousands of outer iterations, so the system is solved by BiCGStab on the
// multigrid, which reaches every cell in each solve. A periodic axis the Krylov solver does
// not take keeps the sweeps. amg.in's T block, when it asks, hands the system to BoomerAMG.
void CHeatFlowSolver::SolveEnergy()
{
    if (m_energyAmg.UsesAmg()) {
        m_energyAmg.Solve(m_system, m_t, m_controls.sweeps, m_controls.precision);
        return;
    }
    const bool periodic = m_system.period[0] || m_system.period[1] || m_system.period[2];
    if (periodic) {
        SolveByLineSweeps(m_system, m_t, m_controls.sweeps, m_controls.precision);
        return;
    }
    m_energySolver.SolveSystem(m_system, m_t, {m_controls.precision, m_controls.krylovIterations});
}

THeatBalance CHeatFlowSolver::Balance() const
{
    return m_energy.Balance(EnergyFlow(), m_t);
}

double CHeatFlowSolver::RoundOffHeat() const
{
    return m_flow.ReferenceMassFlow() * m_heatCapacity * 1e-6;
}

bool CHeatFlowSolver::BalanceCloses(double share) const
{
    const THeatBalance b = Balance();
    const double entering = b.Entering(), leaving = b.Leaving();
    return std::fabs(entering - leaving) <= share * std::max({entering, leaving, RoundOffHeat()});
}

} // namespace flowsolver
