#include "flowsolver/solve/FlowSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace flowsolver {

double TFlowResiduals::Largest() const
{
    // A non-finite residual is the largest: a diverged run never reports a small one.
    if (!Finite())
        return std::numeric_limits<double>::infinity();
    return std::max({mass, momentum[0], momentum[1], momentum[2]});
}

bool TFlowResiduals::Finite() const
{
    return std::isfinite(mass) && std::isfinite(momentum[0]) && std::isfinite(momentum[1]) && std::isfinite(momentum[2]);
}

namespace {

// The fastest velocity the boundary imposes: held faces (a fan inside the block too) and moving
// walls. It floors the false time step, so a fan left out of it let still air take steps so long
// that a sealed box stirred by one fan diverged.
double BoundarySpeed(const CFlowBoundary& boundary)
{
    const CBlockGrid& g = boundary.Grid();
    double speed = boundary.FastestHeldVelocity();
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            TIndex3 at{0, 0, 0};
            for (at[c] = 0; at[c] < g.Cells(c); ++at[c])
                for (at[b] = 0; at[b] < g.Cells(b); ++at[b]) {
                    const TSideFace& face = boundary.Side(a, side, at);
                    for (double w : face.wallVelocity)
                        speed = std::max(speed, std::fabs(w));
                }
        }
    }
    return std::max({speed, boundary.InnerHeldSpeed(), boundary.SourceSpeed()});
}

// The middle of the block's three side areas: a 2-D block's flow section, a room's typical one.
double SectionArea(const CBlockGrid& g)
{
    std::array<double, 3> areas{g.Length(1) * g.Length(2), g.Length(0) * g.Length(2), g.Length(0) * g.Length(1)};
    std::sort(areas.begin(), areas.end());
    return areas[1];
}

} // namespace

CFlowSolver::CFlowSolver(const CFlowBoundary& boundary, const TFluid& fluid, const TFlowControls& controls)
    : m_boundary(boundary), m_fluid(fluid), m_controls(controls),
      m_momentum(boundary, fluid, controls.convection), m_pressure(boundary, fluid)
{
    m_pressure.UseAmgSettings(controls.amg[kAmgPressure]);
    m_momentumSolver.UseAmgSettings(controls.amg[kAmgVelocity]);
    m_fields.Allocate(boundary.Grid(), fluid.viscosity);
    boundary.ApplyHeldValues(m_fields.velocity);
    // Openings' pressures start the field where there are any.
    double speed = BoundarySpeed(boundary);
    if (controls.referenceVelocity > 0.0)
        speed = controls.referenceVelocity;
    m_referenceVelocity = speed > 0.0 ? speed : 1e-3;
    double in = 0.0, out = 0.0;
    boundary.HeldFlows(in, out);
    m_referenceMassFlow =
        std::max(fluid.density * std::max(in, out), fluid.density * m_referenceVelocity * SectionArea(boundary.Grid()));
    StartFromPotentialFlow();
}

// The air starts carrying the held faces' flow through the block as potential flow. Started from
// rest, the first correction would leave the impulse that sets the air moving in the pressure,
// and the next iteration would drive the velocities past the flow with it.
void CFlowSolver::StartFromPotentialFlow()
{
    const CBlockGrid& g = m_boundary.Grid();
    std::array<std::vector<double>, 3> d;
    for (int a = 0; a < 3; ++a) {
        const TArrayShape& faces = g.FaceShape(a);
        d[a].assign(faces.Count(), 0.0);
        for (int k = 0; k < faces.n[2]; ++k)
            for (int j = 0; j < faces.n[1]; ++j)
                for (int i = 0; i < faces.n[0]; ++i) {
                    const TIndex3 at{i, j, k};
                    d[a][faces.Index(at)] = 1.0 / g.CentreDistance(a, at[a]);
                }
    }
    if (m_pressure.MassImbalance(m_fields, m_imbalance) <= 0.0)
        return;
    const std::vector<double> pressure = m_fields.pressure;
    m_pressure.Correct(m_fields, {&d[0], &d[1], &d[2]}, m_imbalance, m_controls.pressurePrecision,
                       m_controls.pressureIterations);
    m_fields.pressure = pressure;
    CopyCyclicFaces();
}

TFalseTimeStep CFlowSolver::FalseTimeStep() const
{
    TFalseTimeStep step;
    step.courant = m_controls.CourantAt(m_iteration);
    step.local = m_controls.localTimeStep;
    step.referenceVelocity = m_referenceVelocity;
    if (!step.local) {
        const CBlockGrid& g = m_boundary.Grid();
        double size = 0.0;
        for (int a = 0; a < 3; ++a)
            if (g.Cells(a) > 1)
                size = size > 0.0 ? std::min(size, g.Length(a) / g.Cells(a)) : g.Length(a) / g.Cells(a);
        if (size <= 0.0)
            size = g.Length(0);
        step.blockStep = step.courant * size / m_referenceVelocity;
    }
    return step;
}

void CFlowSolver::CopyCyclicFaces()
{
    const CBlockGrid& g = m_boundary.Grid();
    for (int a = 0; a < 3; ++a) {
        if (!m_boundary.Cyclic(a))
            continue;
        const TArrayShape& faces = g.FaceShape(a);
        const size_t across = faces.Stride(a) * g.Cells(a);
        for (int k = 0; k < faces.n[2]; ++k)
            for (int j = 0; j < faces.n[1]; ++j)
                for (int i = 0; i < faces.n[0]; ++i) {
                    const TIndex3 at{i, j, k};
                    if (at[a] == 0)
                        m_fields.velocity[a][faces.Index(at) + across] = m_fields.velocity[a][faces.Index(at)];
                }
    }
}

TFlowResiduals CFlowSolver::Iterate()
{
    ++m_iteration;
    TFlowResiduals residuals;
    const TFalseTimeStep step = FalseTimeStep();
    const double momentumScale = m_referenceMassFlow * m_referenceVelocity;
    // Each component from the same pressure and the same old velocities. Each is solved right
    // after it is assembled, while its system is still in the cache, into a copy: the next
    // components' assemblies read the old velocities; the new ones take their place at the end.
    for (int a = 0; a < 3; ++a) {
        m_momentum.Assemble(a, m_fields, step, m_systems[a]);
        m_solved[a] = m_fields.velocity[a];
        const TSweepResult sweep = m_momentumSolver.Solve(m_systems[a].system, m_solved[a], m_controls.momentumSweeps,
                                                     m_controls.momentumPrecision);
        residuals.momentum[a] = sweep.initial / momentumScale;
    }
    for (int a = 0; a < 3; ++a)
        m_fields.velocity[a].swap(m_solved[a]);
    CopyCyclicFaces();
    residuals.mass = m_pressure.MassImbalance(m_fields, m_imbalance) / m_referenceMassFlow;
    const TLinearSolveResult solve =
        m_pressure.Correct(m_fields, {&m_systems[0].d, &m_systems[1].d, &m_systems[2].d}, m_imbalance,
                           m_controls.pressurePrecision, m_controls.pressureIterations);
    residuals.pressureIterations = solve.iterations;
    CopyCyclicFaces();
    if (!m_boundary.HasPressureBoundary())
        RemoveMeanPressure();
    return residuals;
}

void CFlowSolver::RemoveMeanPressure()
{
    // Only differences of pressure matter in a closed block: keep its mean at 0. Summed per x
    // row and the rows in order, so the mean is the same on any number of threads.
    const TArrayShape& cells = m_boundary.Grid().CellShape();
    const size_t row = static_cast<size_t>(cells.n[0]);
    const long rows = static_cast<long>(cells.n[1]) * cells.n[2];
    std::vector<double> sums(static_cast<size_t>(rows), 0.0);
    std::vector<size_t> counts(sums.size(), 0);
    std::vector<double>& p = m_fields.pressure;
#pragma omp parallel for schedule(static)
    for (long r = 0; r < rows; ++r)
        for (size_t c = static_cast<size_t>(r) * row; c < static_cast<size_t>(r + 1) * row; ++c)
            if (!m_boundary.Blocked(c)) {
                sums[static_cast<size_t>(r)] += p[c];
                ++counts[static_cast<size_t>(r)];
            }
    double sum = 0.0;
    size_t count = 0;
    for (size_t r = 0; r < sums.size(); ++r) {
        sum += sums[r];
        count += counts[r];
    }
    const double mean = count ? sum / static_cast<double>(count) : 0.0;
    const long total = static_cast<long>(p.size());
#pragma omp parallel for schedule(static)
    for (long c = 0; c < total; ++c)
        if (!m_boundary.Blocked(static_cast<size_t>(c)))
            p[static_cast<size_t>(c)] -= mean;
}

void CFlowSolver::SideMassFlows(double& in, double& out) const
{
    in = out = 0.0;
    const CBlockGrid& g = m_boundary.Grid();
    for (int a = 0; a < 3; ++a) {
        if (m_boundary.Cyclic(a))
            continue;
        const TArrayShape& faces = g.FaceShape(a);
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            TIndex3 at{0, 0, 0};
            at[a] = side == 0 ? 0 : g.Cells(a);
            for (at[c] = 0; at[c] < g.Cells(c); ++at[c])
                for (at[b] = 0; at[b] < g.Cells(b); ++at[b]) {
                    const double inward = (side == 0 ? 1.0 : -1.0) * m_fields.velocity[a][faces.Index(at)];
                    const double flow = m_fluid.density * inward * g.Width(b, at[b]) * g.Width(c, at[c]);
                    (flow > 0.0 ? in : out) += std::fabs(flow);
                }
        }
    }
}

} // namespace flowsolver
