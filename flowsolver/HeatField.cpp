/*
 * Solves heat conduction through solids and still air for one temperature per grid cell, steady or
 * in time steps. BeginSolve assembles the energy equation with no air flow, TakeSystem turns it
 * into a system for the free cells alone, and each Iterate takes one preconditioned conjugate
 * gradient step and returns the relative heat imbalance. Temperatures live in m_t, which the
 * walls, the material properties and the assembly read. Properties renewed by UpdateProperties
 * reach the equations at the next BeginSolve.
 */
#include "flowsolver/HeatField.h"

#include "flowsolver/core/CellWalk.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

namespace {

// Blocks of this many cells or more are preconditioned by multigrid.
constexpr size_t kMultigridCells = 20000;

} // namespace

// Members are initialised in the order the class declares them, whatever this list says: m_grid
// must come before m_model and m_walls, and those before m_properties and m_energy, which are
// built from them.
CHeatField::CHeatField(const TSolverInput& input)
    : m_grid(input.lines), m_model(ThermalModelOf(input, m_grid)), m_walls(m_grid),
      m_properties(input, m_grid, m_model.cells), m_energy(m_grid, m_model.cells, m_walls, EConvectionScheme::Hybrid, m_model.level)
{
    m_t = m_model.temperature;
    m_levels.Start(m_t);
    SetThermalWalls(input, m_model.level, m_walls);
    m_walls.Bind(m_model.cells.conductivity, m_t, &m_model.cells.layers);
    m_properties.Update(m_t, 0.0, m_model.cells, m_walls);
    // The comparisons are exact: a single held cell or wall temperature off the level, or a wall
    // flux other than 0, clears the flag and makes BeginSolve run the real solve.
    const TThermalCells& cells = m_model.cells;
    for (size_t c = 0; c < m_t.size(); ++c)
        if (cells.held[c])
            m_oneHeldTemperature = m_oneHeldTemperature && m_t[c] == m_model.level;
    m_sourcePower = m_properties.SourcePower();
    for (const TThermalFace& face : m_walls.Faces())
        m_oneHeldTemperature = m_oneHeldTemperature && (face.condition.kind == TThermalSide::Flux
                                                            ? face.condition.heatFlux == 0.0
                                                            : face.condition.temperature == m_model.level);
    m_op.n = m_grid.CellShape().n;
    m_op.fixed = cells.held;
    m_inertia.assign(m_t.size(), 0.0);
}

// The seven-point system's couplings between free cells become the operator's faces; a held
// neighbour's coupling goes to the right-hand side at its temperature.
void CHeatField::TakeSystem()
{
    const TArrayShape& shape = m_grid.CellShape();
    const size_t count = shape.Count();
    for (auto& face : m_op.face)
        face.assign(count, 0.0);
    // Held cells keep this row, diagonal 1 with no couplings and right-hand side 0, so the
    // diagonal has no zero to divide by.
    m_op.diagonal.assign(count, 1.0);
    m_b.assign(count, 0.0);
    m_externalFlow.assign(count, 0.0);
    m_externalConductance.assign(count, 0.0);
    const std::vector<char>& held = m_model.cells.held;
    ForEachCell(shape, [&](const TIndex3& at, size_t c) {
        if (held[c])
            return;
        // Example: source 2, coupling 3 to a held neighbour at 300, coupling 1 to a free one,
        // diagonal 4. Then b = 2 + 900 = 902, the external flow is 900 and the external
        // conductance 4 - 1 = 3. At 290 the cell takes in 900 - 3 * 290 = 30 from outside, the
        // amount Residual counts as entering.
        double b = m_system.source[c], toFree = 0.0;
        for (int a = 0; a < 3; ++a)
            for (int s : {-1, +1}) {
                TIndex3 nb;
                const double coefficient = (s < 0 ? m_system.low : m_system.high)[a][c];
                if (coefficient == 0.0 || !m_system.Neighbour(at, a, s, nb))
                    continue;
                const size_t n = shape.Index(nb);
                if (held[n]) {
                    b += coefficient * m_t[n];
                    continue;
                }
                toFree += coefficient;
                // Without flow the coupling is the same seen from either cell, so it is stored
                // once, at the lower cell of the pair. Conjugate gradients rely on that symmetry.
                if (s > 0)
                    m_op.face[a][c] = coefficient;
            }
        m_op.diagonal[c] = m_system.diagonal[c];
        m_b[c] = b;
        m_externalFlow[c] = b - m_model.cells.source[c];
        m_externalConductance[c] = m_system.diagonal[c] - toFree;
    });
}

// A rate of 0 stands for a steady solve: the inertia vanishes and the earlier time levels carry no
// weight. TakeSystem has to run before either preconditioner is built, since both are built from
// m_op.
void CHeatField::BeginSolve(const TBackwardDifference& derivative)
{
    const TArrayShape& shape = m_grid.CellShape();
    ForEachCell(shape, [&](const TIndex3& at, size_t c) {
        const double volume = m_grid.Width(0, at[0]) * m_grid.Width(1, at[1]) * m_grid.Width(2, at[2]);
        m_inertia[c] = m_model.cells.capacity[c] * volume * derivative.rate;
    });
    m_levels.Target(derivative, m_target);
    TEnergyFlow still;
    m_energy.Assemble(still, m_t, &m_inertia, &m_target, 0.0, m_system);
    TakeSystem();
    // A small block keeps the one sweep: conjugate gradients take it in tens of iterations, and
    // coarse levels would cost more than they save.
    if (m_t.size() >= kMultigridCells) {
        m_multigrid.Build(m_op);
        m_preconditioner = &m_multigrid;
    } else {
        m_sweep.Build(m_op);
        m_preconditioner = &m_sweep;
    }
    // Rounding would leave an imbalance of noise, divided by heat entering of noise: with nothing
    // to drive heat the field stays at the level, steady or stepped from the level.
    const auto atLevel = [&](const std::vector<double>& levels) {
        return levels.size() == m_t.size() &&
               std::all_of(levels.begin(), levels.end(), [&](double t) { return t == m_model.level; });
    };
    m_uniform = m_sourcePower == 0.0 && m_oneHeldTemperature &&
                (derivative.rate <= 0.0 || (atLevel(m_levels.Last()) && atLevel(m_levels.BeforeLast())));
    // This path returns without starting the conjugate gradients, which may still hold an earlier
    // solve's residual; Iterate and Residual therefore test m_uniform first.
    if (m_uniform) {
        for (size_t c = 0; c < m_t.size(); ++c)
            if (!m_model.cells.held[c])
                m_t[c] = m_model.level;
        return;
    }
    m_cg.Start(m_op, *m_preconditioner, m_b, m_t);
}

double CHeatField::Iterate()
{
    if (m_uniform)
        return 0.0;
    m_cg.Step();
    return Residual();
}

double CHeatField::Residual() const
{
    if (m_uniform || m_cg.Residual().empty())
        return m_uniform ? 0.0 : 1.0;
    const std::vector<double>& r = m_cg.Residual();
    const std::vector<char>& held = m_model.cells.held;
    const std::vector<double>& q = m_model.cells.source;
    double imbalance = 0.0, entering = 0.0;
    const long count = static_cast<long>(m_t.size());
#pragma omp parallel for reduction(+ : imbalance, entering) schedule(static)
    for (long c = 0; c < count; ++c) {
        if (held[c])
            continue;
        imbalance += std::fabs(r[c]);
        // Only inflow counts, cell by cell; otherwise a balanced field's gains and losses would
        // cancel and leave almost nothing to divide by.
        entering += std::max(0.0, q[c]) + std::max(0.0, m_externalFlow[c] - m_externalConductance[c] * m_t[c]);
    }
    // An infinite entering sum would make the ratio 0 and look converged, so NaN is returned,
    // which fails every comparison with a tolerance.
    if (!std::isfinite(imbalance) || !std::isfinite(entering))
        return std::nan("");
    return entering > 0.0 ? imbalance / entering : (imbalance > 0.0 ? 1.0 : 0.0);
}

void CHeatField::UpdateProperties(double time)
{
    m_properties.Update(m_t, time, m_model.cells, m_walls);
    m_sourcePower = m_properties.SourcePower();
}

double CHeatField::WallHeatFlow() const
{
    double flow = 0.0;
    for (const TThermalFace& face : m_walls.Faces())
        flow += face.HeatLeaving(m_t[face.cell]);
    return flow;
}

double CHeatField::MinTemperature() const
{
    return *std::min_element(m_t.begin(), m_t.end());
}

double CHeatField::MaxTemperature() const
{
    return *std::max_element(m_t.begin(), m_t.end());
}

// The value of the cell holding the point, without interpolation: two points in one cell read the
// same temperature.
double CHeatField::TemperatureAt(const std::array<double, 3>& point) const
{
    return m_t[m_grid.CellShape().Index(m_grid.CellAt(0, point[0]), m_grid.CellAt(1, point[1]), m_grid.CellAt(2, point[2]))];
}

// A list of the wrong size is refused with nothing changed. Held cells keep their own temperature,
// and the time levels restart from the result, so SetLevelBeforeLast belongs after this call.
bool CHeatField::SetTemperatures(const std::vector<double>& values)
{
    if (values.size() != m_t.size())
        return false;
    for (size_t c = 0; c < values.size(); ++c)
        if (!m_model.cells.held[c])
            m_t[c] = values[c];
    m_levels.Start(m_t);
    m_uniform = false;
    return true;
}

bool CHeatField::SetLevelBeforeLast(const std::vector<double>& values)
{
    if (values.size() != m_t.size())
        return false;
    std::vector<double> level = values;
    // Held cells take their present temperature, so the earlier level shows no change in time
    // there.
    for (size_t c = 0; c < values.size(); ++c)
        if (m_model.cells.held[c])
            level[c] = m_t[c];
    m_levels.SetBeforeLast(level);
    return true;
}

} // namespace flowsolver
