#include "flowsolver/HeatField.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

namespace {

constexpr double kStefanBoltzmann = 5.670374419e-8; // W/(m2 K4)
// Blocks of this many cells or more are preconditioned by multigrid.
constexpr size_t kMultigridCells = 20000;

// The outer faces' conditions, side by side (axis * 2 + side), each a grid over the side's cells
// along the next axis and the one after it; what no patch names is held at the reference.
std::array<std::vector<TBoundaryPatch>, 6> FaceConditions(const TSolverInput& input, const std::array<int, 3>& n,
                                                          double level)
{
    std::array<std::vector<TBoundaryPatch>, 6> sides;
    for (int a = 0; a < 3; ++a)
        for (int side = 0; side < 2; ++side) {
            TBoundaryPatch held;
            held.axis = a;
            held.side = side;
            held.temperature = level;
            sides[a * 2 + side].assign(static_cast<size_t>(n[(a + 1) % 3]) * n[(a + 2) % 3], held);
        }
    for (const TBoundaryPatch& patch : input.boundary) {
        const int a = patch.axis, b = (a + 1) % 3, d = (a + 2) % 3;
        auto& side = sides[a * 2 + patch.side];
        for (int q = std::max(patch.cells.first[d], 1); q <= std::min(patch.cells.last[d], n[d]); ++q)
            for (int p = std::max(patch.cells.first[b], 1); p <= std::min(patch.cells.last[b], n[b]); ++p)
                side[static_cast<size_t>(q - 1) * n[b] + (p - 1)] = patch;
    }
    return sides;
}

} // namespace

CHeatField::CHeatField(const TSolverInput& input)
{
    for (int a = 0; a < 3; ++a) {
        m_lines[a] = input.lines[a];
        m_n[a] = static_cast<int>(m_lines[a].size()) - 1;
    }
    m_stride = {1, static_cast<size_t>(m_n[0]), static_cast<size_t>(m_n[0]) * m_n[1]};
    m_op.n = m_n;
    const size_t count = static_cast<size_t>(m_n[0]) * m_n[1] * m_n[2];
    const double fluid = input.task.Real("Lam_FLUID", 0.0263);
    for (auto& k : m_k)
        k.assign(count, fluid);
    m_wallTemperature = input.task.Real("T_level", 293.15);
    m_t.assign(count, m_wallTemperature);
    m_q.assign(count, 0.0);
    // The fluid's rho c at the reference temperature, from its density curve over temperature;
    // a solid's own where the record gives it.
    const double fluidRhoCp = input.task.CurveAt("Rho_FLUID", "Temperature", "Value", m_wallTemperature, 1.2) *
                              input.task.Real("HeatCapacity", 1007.0);
    std::vector<double> rhoCp(count, fluidRhoCp);
    m_op.fixed.assign(count, 0);
    for (const TSolidRecord& solid : input.solids)
        ApplyBox(solid.cells, [&](size_t cell, double) {
            for (int a = 0; a < 3; ++a)
                m_k[a][cell] = std::max(solid.conductivity[a], 1e-12);
            if (solid.heatCapacity >= 0.0)
                rhoCp[cell] = solid.heatCapacity;
            if (solid.fixed) {
                m_op.fixed[cell] = 1;
                m_t[cell] = solid.fixedTemperature;
            }
        });
    m_capacity.assign(count, 0.0);
    ApplyBox({{1, 1, 1}, m_n}, [&](size_t cell, double volume) { m_capacity[cell] = rhoCp[cell] * volume; });
    m_previous = m_t;
    for (const THeatSource& source : input.sources) {
        if (source.plane >= 0) {
            PlacePlaneSource(source);
            continue;
        }
        double volume = 0.0;
        ApplyBox(source.cells, [&](size_t, double v) { volume += v; });
        if (volume > 0.0)
            ApplyBox(source.cells, [&](size_t cell, double v) { m_q[cell] += source.power * v / volume; });
    }
    for (size_t c = 0; c < count; ++c) {
        if (m_op.fixed[c]) {
            m_q[c] = 0.0; // a held cell's temperature does not depend on what it generates
            m_oneHeldTemperature = m_oneHeldTemperature && m_t[c] == m_wallTemperature;
        }
        m_sourcePower += m_q[c];
    }

    // The conductances. A held solid keeps its faces at its temperature, so the path from a
    // free cell to it is the free cell's half width alone, as it is to an outer face.
    for (auto& face : m_op.face)
        face.assign(count, 0.0);
    m_innerHeld.assign(count, 0.0);
    m_innerHeldFlow.assign(count, 0.0);
    const auto sides = FaceConditions(input, m_n, m_wallTemperature);
    for (int k = 0; k < m_n[2]; ++k)
        for (int j = 0; j < m_n[1]; ++j)
            for (int i = 0; i < m_n[0]; ++i) {
                const int idx[3] = {i, j, k};
                const size_t c = Index(i, j, k);
                for (int a = 0; a < 3; ++a) {
                    const int b = (a + 1) % 3, d = (a + 2) % 3;
                    const double area = (m_lines[b][idx[b] + 1] - m_lines[b][idx[b]]) *
                                        (m_lines[d][idx[d] + 1] - m_lines[d][idx[d]]);
                    const double half = 0.5 * (m_lines[a][idx[a] + 1] - m_lines[a][idx[a]]) / m_k[a][c];
                    for (int side = 0; side < 2; ++side) {
                        if (idx[a] != (side == 0 ? 0 : m_n[a] - 1))
                            continue;
                        TOuterFace face;
                        face.cell = c;
                        face.area = area;
                        face.resistance = half;
                        face.condition = sides[a * 2 + side][static_cast<size_t>(idx[d]) * m_n[b] + idx[b]];
                        const TBoundaryPatch& condition = face.condition;
                        if (condition.kind == TBoundaryPatch::Flux)
                            m_oneHeldTemperature = m_oneHeldTemperature && condition.heatFlux == 0.0;
                        else
                            m_oneHeldTemperature = m_oneHeldTemperature && condition.temperature == m_wallTemperature;
                        m_outer.push_back(face);
                    }
                    if (idx[a] + 1 >= m_n[a])
                        continue;
                    const size_t o = c + m_stride[a];
                    const double otherHalf = 0.5 * (m_lines[a][idx[a] + 2] - m_lines[a][idx[a] + 1]) / m_k[a][o];
                    if (!m_op.fixed[c] && !m_op.fixed[o]) {
                        m_op.face[a][c] = area / (half + otherHalf);
                    } else if (!m_op.fixed[c]) {
                        m_innerHeld[c] += area / half;
                        m_innerHeldFlow[c] += area / half * m_t[o];
                    } else if (!m_op.fixed[o]) {
                        m_innerHeld[o] += area / otherHalf;
                        m_innerHeldFlow[o] += area / otherHalf * m_t[c];
                    }
                }
            }
    for (TOuterFace& face : m_outer)
        ConductanceOf(face);
    AssembleBoundary();
    m_inertia.assign(count, 0.0);
    m_op.diagonal.assign(count, 1.0);
    m_b.assign(count, 0.0);
}

// From the cell's centre through its half width to the face, then through the film (with the
// radiation to the ambient linearised at the face's present temperature) to the ambient.
void CHeatField::ConductanceOf(TOuterFace& face) const
{
    const TBoundaryPatch& condition = face.condition;
    switch (condition.kind) {
    case TBoundaryPatch::Held: face.conductance = face.area / face.resistance; break;
    case TBoundaryPatch::Flux: face.conductance = 0.0; break;
    case TBoundaryPatch::Convective: {
        double film = condition.coefficient;
        if (condition.emissivity > 0.0) {
            // The face's temperature from the present flow through the two resistances in series.
            const double ambient = condition.temperature;
            const double flow = face.conductance * (m_t[face.cell] - ambient);
            const double ts = std::max(m_t[face.cell] - flow * face.resistance / face.area, 0.0);
            film += condition.emissivity * kStefanBoltzmann * (ts * ts + ambient * ambient) * (ts + ambient);
        }
        face.conductance = film > 0.0 ? face.area / (face.resistance + 1.0 / film) : 0.0;
        break;
    }
    }
}

void CHeatField::AssembleBoundary()
{
    m_held = m_innerHeld;
    m_heldFlow = m_innerHeldFlow;
    m_wallFlux.assign(m_t.size(), 0.0);
    for (const TOuterFace& face : m_outer) {
        if (m_op.fixed[face.cell])
            continue;
        if (face.condition.kind == TBoundaryPatch::Flux) {
            m_wallFlux[face.cell] += face.condition.heatFlux * face.area;
        } else {
            m_held[face.cell] += face.conductance;
            m_heldFlow[face.cell] += face.conductance * face.condition.temperature;
        }
    }
}

bool CHeatField::Relinearise()
{
    bool changed = false;
    for (TOuterFace& face : m_outer) {
        if (face.condition.kind != TBoundaryPatch::Convective || face.condition.emissivity <= 0.0)
            continue;
        const double before = face.conductance;
        ConductanceOf(face);
        // A thousandth of the radiation's conductance is a tenth of a kelvin at room temperature.
        changed = changed || std::fabs(face.conductance - before) > 1e-3 * std::max(before, 1e-300);
    }
    if (changed)
        AssembleBoundary();
    return changed;
}

// A plane between two cell layers heats them as a sheet on their common face would: each column's
// share of the power (by its area) splits in the ratio of the conductances from the face to the
// two cells' centres, which is what makes the face's temperature come out right. A plane on the
// block's boundary heats the one layer it touches.
void CHeatField::PlacePlaneSource(const THeatSource& source)
{
    const int a = source.plane, b = (a + 1) % 3, d = (a + 2) % 3;
    const int line = source.cells.first[a];
    std::array<int, 3> lo{}, hi{};
    for (int axis : {b, d}) {
        lo[axis] = std::max(source.cells.first[axis], 1) - 1;
        hi[axis] = std::min(source.cells.last[axis], m_n[axis]);
        if (lo[axis] >= hi[axis])
            return;
    }
    auto width = [&](int axis, int i) { return m_lines[axis][i + 1] - m_lines[axis][i]; };
    double total = 0.0;
    for (int q = lo[d]; q < hi[d]; ++q)
        for (int p = lo[b]; p < hi[b]; ++p)
            total += width(b, p) * width(d, q);
    for (int q = lo[d]; q < hi[d]; ++q)
        for (int p = lo[b]; p < hi[b]; ++p) {
            const double share = source.power * width(b, p) * width(d, q) / total;
            std::array<size_t, 2> cells{};
            std::array<double, 2> conductance{0.0, 0.0};
            for (int side = 0; side < 2; ++side) {
                const int layer = line - 1 + side; // 0-based: the layer below the line, then above
                if (layer < 0 || layer >= m_n[a])
                    continue;
                int idx[3];
                idx[a] = layer;
                idx[b] = p;
                idx[d] = q;
                cells[side] = Index(idx[0], idx[1], idx[2]);
                conductance[side] = m_k[a][cells[side]] / (0.5 * width(a, layer));
            }
            const double sum = conductance[0] + conductance[1];
            for (int side = 0; side < 2; ++side)
                if (conductance[side] > 0.0)
                    m_q[cells[side]] += share * conductance[side] / sum;
        }
}

void CHeatField::ApplyBox(const TCellBox& box, const std::function<void(size_t, double)>& apply) const
{
    std::array<int, 3> lo{}, hi{};
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::max(box.first[a], 1) - 1;
        hi[a] = std::min(box.last[a], m_n[a]);
        if (lo[a] >= hi[a])
            return;
    }
    for (int k = lo[2]; k < hi[2]; ++k)
        for (int j = lo[1]; j < hi[1]; ++j)
            for (int i = lo[0]; i < hi[0]; ++i)
                apply(Index(i, j, k), (m_lines[0][i + 1] - m_lines[0][i]) * (m_lines[1][j + 1] - m_lines[1][j]) *
                                          (m_lines[2][k + 1] - m_lines[2][k]));
}

double CHeatField::CellCentre(int axis, int index) const
{
    return 0.5 * (m_lines[axis][index] + m_lines[axis][index + 1]);
}

// The right-hand side: the sources, the walls' fluxes, the held faces' flows and, in a time step,
// the heat the cells give up from the previous field.
void CHeatField::AssembleRightSide()
{
    const long count = static_cast<long>(m_t.size());
#pragma omp parallel for schedule(static)
    for (long c = 0; c < count; ++c)
        m_b[c] = m_op.fixed[c] ? 0.0 : m_q[c] + m_wallFlux[c] + m_heldFlow[c] + m_inertia[c] * m_previous[c];
}

void CHeatField::BeginSolve(double timeStep)
{
    const size_t count = m_t.size();
    for (size_t c = 0; c < count; ++c) {
        m_inertia[c] = timeStep > 0.0 ? m_capacity[c] / timeStep : 0.0;
        if (m_op.fixed[c])
            continue;
        double diagonal = m_held[c] + m_inertia[c];
        for (int a = 0; a < 3; ++a) {
            diagonal += m_op.face[a][c];
            if (c >= m_stride[a] && (c / m_stride[a]) % static_cast<size_t>(m_n[a]) > 0)
                diagonal += m_op.face[a][c - m_stride[a]];
        }
        m_op.diagonal[c] = diagonal;
    }
    // A small block keeps the one sweep: conjugate gradients take it in tens of iterations, and
    // coarse levels would cost more than they save.
    if (count >= kMultigridCells) {
        m_multigrid.Build(m_op);
        m_preconditioner = &m_multigrid;
    } else {
        m_sweep.Build(m_op);
        m_preconditioner = &m_sweep;
    }
    // Rounding would leave an imbalance of noise, divided by heat entering of noise.
    m_uniform = timeStep <= 0.0 && m_sourcePower == 0.0 && m_oneHeldTemperature;
    if (m_uniform) {
        std::fill(m_t.begin(), m_t.end(), m_wallTemperature);
        return;
    }
    AssembleRightSide();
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
    double imbalance = 0.0, entering = 0.0;
    const long count = static_cast<long>(m_t.size());
#pragma omp parallel for reduction(+ : imbalance, entering) schedule(static)
    for (long c = 0; c < count; ++c) {
        if (m_op.fixed[c])
            continue;
        imbalance += std::fabs(r[c]);
        entering += std::max(0.0, m_q[c]) + std::max(0.0, m_wallFlux[c]) +
                    std::max(0.0, m_heldFlow[c] - m_held[c] * m_t[c]) +
                    std::max(0.0, m_inertia[c] * (m_previous[c] - m_t[c]));
    }
    if (!std::isfinite(imbalance) || !std::isfinite(entering))
        return std::nan("");
    return entering > 0.0 ? imbalance / entering : (imbalance > 0.0 ? 1.0 : 0.0);
}

double CHeatField::WallHeatFlow() const
{
    double flow = 0.0;
    for (const TOuterFace& face : m_outer)
        flow += face.condition.kind == TBoundaryPatch::Flux
                    ? -face.condition.heatFlux * face.area
                    : face.conductance * (m_t[face.cell] - face.condition.temperature);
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

double CHeatField::TemperatureAt(const std::array<double, 3>& point) const
{
    int idx[3];
    for (int a = 0; a < 3; ++a) {
        const auto& lines = m_lines[a];
        const auto it = std::upper_bound(lines.begin(), lines.end(), point[a]);
        idx[a] = std::clamp(static_cast<int>(it - lines.begin()) - 1, 0, m_n[a] - 1);
    }
    return m_t[Index(idx[0], idx[1], idx[2])];
}

bool CHeatField::SetTemperatures(const std::vector<double>& values)
{
    if (values.size() != m_t.size())
        return false;
    for (size_t c = 0; c < values.size(); ++c)
        if (!m_op.fixed[c])
            m_t[c] = values[c];
    m_previous = m_t;
    m_uniform = false;
    return true;
}

} // namespace flowsolver
