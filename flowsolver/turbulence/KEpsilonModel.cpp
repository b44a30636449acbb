/*
 * Advances k and epsilon by one solve each per Update and derives the eddy viscosity from them.
 * Coefficients come from the strain and the last k and epsilon, or from the law of the wall in
 * wall cells. The order matters: coefficients and inflow values first, then k, then the wall
 * cells' epsilon from the new k, then the epsilon equation, and last the floors and the
 * viscosities. Both equations borrow the thermal structures, so a "temperature" here is k or
 * epsilon and a "capacity" is the coefficient of a sink proportional to the unknown.
 */
#include "flowsolver/turbulence/KEpsilonModel.h"

#include "flowsolver/core/CellWalk.h"
#include "flowsolver/turbulence/TurbulentTransport.h"
#include "flowsolver/turbulence/WallLaw.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

namespace {

// A blocked cell takes part in neither equation: no conductance to it, its value held at 0 by
// a sink of its own.
constexpr double kNoConductivity = 1e-30;
constexpr double kFalseCourant = 10.0;
// An intensity names no length scale and an eddy viscosity no velocity scale: the one takes an
// eddy viscosity ten times the laminar one, the other an intensity of 5 % on the inflow speed.
constexpr double kInflowViscosityRatio = 10.0;
constexpr double kInflowIntensity = 0.05;

} // namespace

// The level is either an intensity as a fraction of the speed or a kinematic eddy viscosity, and
// epsilon follows from the eddy viscosity as cMu k² / nu_t. An intensity of 0.05 at 2 m/s gives k
// = 1.5 * 0.1² = 0.015.
TInflowTurbulence InflowTurbulence(const TTurbulenceSettings& settings, double level, const TFluid& fluid, double speed)
{
    const TKEpsilonConstants m;
    const double nu = fluid.viscosity / fluid.density;
    TInflowTurbulence in;
    if (settings.LevelIsIntensity()) {
        in.k = 1.5 * std::pow(std::max(level, 1e-4) * speed, 2);
        in.epsilon = m.cMu * in.k * in.k / (kInflowViscosityRatio * nu);
    } else {
        in.k = 1.5 * std::pow(kInflowIntensity * speed, 2);
        in.epsilon = m.cMu * in.k * in.k / std::max(level, 1e-3 * nu);
    }
    // Still air would give zero for both, yet the model divides by k and by epsilon, and its
    // floors are fractions of these values.
    in.k = std::max(in.k, 1e-12);
    in.epsilon = std::max(in.epsilon, 1e-12);
    return in;
}

CKEpsilonModel::CKEpsilonModel(const CFlowBoundary& boundary, TWallDistance wallDistance, const TFluid& fluid,
                               const TTurbulenceSettings& settings, double referenceVelocity)
    : m_boundary(boundary), m_distance(std::move(wallDistance)), m_fluid(fluid), m_settings(settings),
      m_wallCell(WallCells(boundary)), m_referenceVelocity(referenceVelocity),
      m_kTransport(boundary, fluid, InflowTurbulence(settings, settings.level, fluid, referenceVelocity).k),
      m_epsilonTransport(boundary, fluid, InflowTurbulence(settings, settings.level, fluid, referenceVelocity).epsilon),
      m_strain(boundary)
{
    const size_t n = boundary.Grid().CellCount();
    const TInflowTurbulence inflow = InflowTurbulence(settings, settings.level, fluid, referenceVelocity);
    const double kIn = inflow.k, epsilonIn = inflow.epsilon;
    m_k.assign(n, kIn);
    m_epsilon.assign(n, epsilonIn);
    // The floors scale with the inflow's values, so they stay negligible at any flow speed and
    // still above zero.
    m_kFloor = 1e-8 * kIn;
    m_epsilonFloor = 1e-8 * epsilonIn;
    m_eddy.assign(n, fluid.density * m_constants.cMu * kIn * kIn / epsilonIn);
    m_wallViscosity.assign(n, fluid.viscosity);
    m_yPlus.assign(n, 0.0);
    m_uPlus.assign(n, 0.0);
    m_cMu75 = std::pow(m_constants.cMu, 0.75);
    // Zeros in blocked cells are harmless to the divisions by k and epsilon, because the loops
    // that divide skip these cells.
    for (size_t c = 0; c < n; ++c)
        if (boundary.Blocked(c))
            m_k[c] = m_epsilon[c] = m_eddy[c] = 0.0;
}

CKEpsilonModel::~CKEpsilonModel() = default;

// Needs k and epsilon to hold the restored values already. The eddy viscosity has to be rebuilt
// before the next Update, which uses it for production and conductivities ahead of any solve. The
// wall viscosities are not touched here.
void CKEpsilonModel::Restored(const TFlowFields&)
{
    const double cMu25 = std::pow(m_constants.cMu, 0.25);
    for (size_t c = 0; c < m_k.size(); ++c) {
        if (m_boundary.Blocked(c))
            continue;
        m_eddy[c] = m_fluid.density * m_constants.cMu * m_k[c] * m_k[c] / std::max(m_epsilon[c], m_epsilonFloor);
        m_yPlus[c] = YStar(c, cMu25 * std::sqrt(m_k[c]));
    }
}

// Dissipation in the log layer where production balances it: cMu^0.75 k^1.5 / (kappa y). It needs
// y above zero and k not negative.
double CKEpsilonModel::LogLayerDissipation(double k, double y) const
{
    return std::max(m_cMu75 * (k * std::sqrt(k)) / (kKarman * y), m_epsilonFloor);
}

// The wall distance in wall units, with the velocity scale taken from k as cMu^0.25 sqrt(k) by
// both callers. Unlike one taken from the wall shear, it does not vanish where the flow along the
// wall stops.
double CKEpsilonModel::YStar(size_t c, double uStar) const
{
    return m_fluid.density * uStar * m_distance.distance[c] / m_fluid.viscosity;
}

// Sets the k and epsilon held on each inflow from its present mean speed, which is why Update
// calls it again before every pair of solves.
void CKEpsilonModel::HoldInflows(const TFlowFields& fields)
{
    const CBlockGrid& g = m_boundary.Grid();
    for (const TTurbulentInflow& in : m_inflows) {
        // The two axes in the plane of the side, found by cycling: for axis 1 they are 2 and 0.
        const int b = (in.axis + 1) % 3, c = (in.axis + 2) % 3;
        double flow = 0.0, area = 0.0;
        for (int j = in.range.first[c]; j <= in.range.last[c]; ++j)
            for (int i = in.range.first[b]; i <= in.range.last[b]; ++i) {
                TIndex3 face;
                face[in.axis] = in.side == 0 ? 0 : g.Cells(in.axis);
                face[b] = i;
                face[c] = j;
                const double a = g.Width(b, i) * g.Width(c, j);
                // Velocities are positive along the axis, so the high side's sign is turned to
                // make a positive flow mean air entering: -2 m/s on side 1 counts as +2.
                flow += (in.side == 0 ? 1.0 : -1.0) * fields.velocity[in.axis][g.FaceShape(in.axis).Index(face)] * a;
                area += a;
            }
        // Air that leaves takes the cells' values out: the held value then stands unused.
        const double speed = flow > 0.0 ? flow / area : m_referenceVelocity;
        const TInflowTurbulence value = InflowTurbulence(m_settings, in.level, m_fluid, speed);
        TThermalSide held;
        held.kind = TThermalSide::Held;
        held.temperature = value.k;
        m_kTransport.Walls().Set(in.axis, in.side, in.range, held);
        held.temperature = value.epsilon;
        m_epsilonTransport.Walls().Set(in.axis, in.side, in.range, held);
    }
}

TTurbulenceResiduals CKEpsilonModel::Update(TFlowFields& fields)
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const TKEpsilonConstants& m = m_constants;
    const double rho = m_fluid.density, mu = m_fluid.viscosity;
    const double cMu25 = std::pow(m.cMu, 0.25);
    // Taken from the velocities once, ahead of the loop; wall cells replace the production it
    // gives.
    const std::vector<double>& strain = m_strain.Squared(fields);
    TThermalCells& kc = m_kTransport.Cells();
    TThermalCells& ec = m_epsilonTransport.Cells();

    ForEachCellShared(cells, [&](const TIndex3& at, size_t c) {
        const double volume = CellVolume(g, at);
        if (m_boundary.Blocked(c)) {
            for (TThermalCells* t : {&kc, &ec}) {
                for (int a = 0; a < 3; ++a)
                    t->conductivity[a][c] = kNoConductivity;
                t->capacity[c] = 1.0;
                t->source[c] = 0.0;
            }
            return;
        }
        const double k = m_k[c];
        const double y = m_distance.distance[c];
        const double uStar = cMu25 * std::sqrt(k);
        const double yStar = YStar(c, uStar);
        m_yPlus[c] = yStar;
        // The eddy viscosity is the last update's undamped one, not the damped value in
        // fields.viscosity.
        double production = m_eddy[c] * strain[c];
        if (m_wallCell[c]) {
            double speed2 = 0.0;
            for (int a = 0; a < 3; ++a)
                speed2 += std::pow(fields.CellVelocity(g, a, at), 2);
            // The cell's last u+ goes into the call and the new one is stored for the next update.
            const double uPlus = SpaldingUPlus(yStar, m_uPlus[c]);
            m_uPlus[c] = uPlus;
            // The factor on the laminar viscosity that makes a plain difference between wall and
            // cell give the law's shear: y* of 30 with u+ of 12 would give 2.5. It is kept from
            // falling below 1, the laminar value.
            m_wallViscosity[c] = uPlus > 0.0 ? mu * std::max(yStar / uPlus, 1.0) : mu;
            // The wall shear times the log layer's velocity gradient at the cell.
            const double wallShear = m_wallViscosity[c] * std::sqrt(speed2) / y;
            production = wallShear * uStar / (kKarman * y);
            // Must precede the rate below, so that the sink of k in a wall cell uses the log
            // layer's epsilon for the present k.
            m_epsilon[c] = LogLayerDissipation(k, y);
        }
        // The destruction rate epsilon / k, once for both equations.
        const double rate = m_epsilon[c] / k;
        const double kConductivity = mu + m_eddy[c] / m.sigmaK, epsilonConductivity = mu + m_eddy[c] / m.sigmaEpsilon;
        for (int a = 0; a < 3; ++a) {
            kc.conductivity[a][c] = kConductivity;
            ec.conductivity[a][c] = epsilonConductivity;
        }
        kc.source[c] = production * volume;
        // The destruction rho epsilon is written as rho (epsilon / k) times the unknown k, which
        // puts it on the implicit side. With k of 0.02 and epsilon of 0.1 the rate is 5, and 5 *
        // 0.02 returns the 0.1. As a fixed negative source it could drive k below zero.
        kc.capacity[c] = rho * rate * volume;
        ec.source[c] = m.c1 * rate * production * volume;
        // The same form for epsilon: c2 rho epsilon² / k becomes c2 rho times the rate times the
        // unknown epsilon.
        ec.capacity[c] = m.c2 * rho * rate * volume;
    });

    HoldInflows(fields);
    TTurbulenceResiduals residuals;
    residuals.k = m_kTransport.Solve(fields, m_k, nullptr, kFalseCourant);
    // The wall cell's epsilon follows the k it now holds: held at the old k's, a k grown tenfold in
    // one iteration (as from a quiet start) gave the wall cell a thousandfold eddy viscosity.
    ForEachCellShared(cells, [&](const TIndex3&, size_t c) {
        // The floor is applied here already because the solve may return a negative k, whose
        // square root would spoil epsilon.
        if (m_wallCell[c])
            m_epsilon[c] = LogLayerDissipation(std::max(m_k[c], m_kFloor), m_distance.distance[c]);
    });
    // The wall cell mask goes to this solve and not to that of k: in wall cells epsilon is
    // prescribed, while k is solved as elsewhere.
    residuals.epsilon = m_epsilonTransport.Solve(fields, m_epsilon, nullptr, kFalseCourant, &m_wallCell);
    int clipped = 0;
    const double damper = std::clamp(m_settings.damper, 1e-3, 1.0);
    for (size_t c = 0; c < cells.Count(); ++c) {
        if (m_boundary.Blocked(c))
            continue;
        // Counted before the floors hide it, and once per cell even when both values are negative.
        if (m_k[c] < 0.0 || m_epsilon[c] < 0.0)
            ++clipped;
        m_k[c] = std::max(m_k[c], m_kFloor);
        m_epsilon[c] = std::max(m_epsilon[c], m_epsilonFloor);
        m_eddy[c] = rho * m.cMu * m_k[c] * m_k[c] / m_epsilon[c];
        // Only the viscosity the flow sees is damped. With a damper of 0.5, a present 4e-5 and a
        // new total of 8e-5 give 6e-5, while m_eddy keeps its full new value for the next update.
        fields.viscosity[c] += damper * (mu + m_eddy[c] - fields.viscosity[c]);
    }
    residuals.clipped = clipped;
    return residuals;
}

} // namespace flowsolver
