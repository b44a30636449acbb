#include "flowsolver/turbulence/KEpsilonModel.h"

#include "flowsolver/turbulence/WallLaw.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

namespace {

// A blocked cell takes part in neither equation: no conductance to it, its value held at 0 by
// a sink of its own.
constexpr double kNoConductivity = 1e-30;
constexpr int kSweeps = 3;
constexpr double kSweepPrecision = 0.1;
constexpr double kFalseCourant = 10.0;
// An intensity names no length scale and an eddy viscosity no velocity scale: the one takes an
// eddy viscosity ten times the laminar one, the other an intensity of 5 % on the inflow speed.
constexpr double kInflowViscosityRatio = 10.0;
constexpr double kInflowIntensity = 0.05;

// Cells with a wall side or a solid's face beside them.
std::vector<char> WallCells(const CFlowBoundary& boundary)
{
    const CBlockGrid& g = boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    std::vector<char> wall(cells.Count(), 0);
    for (int k = 0; k < cells.n[2]; ++k)
        for (int j = 0; j < cells.n[1]; ++j)
            for (int i = 0; i < cells.n[0]; ++i) {
                const TIndex3 at{i, j, k};
                const size_t c = cells.Index(at);
                if (boundary.Blocked(c))
                    continue;
                for (int a = 0; a < 3 && !wall[c]; ++a)
                    for (int side = 0; side < 2; ++side) {
                        TIndex3 nb = at;
                        nb[a] += side == 0 ? -1 : 1;
                        const bool outside = nb[a] < 0 || nb[a] >= cells.n[a];
                        if (outside ? !boundary.Cyclic(a) && boundary.Side(a, side, at).kind == ESideKind::Wall
                                    : boundary.Blocked(cells.Index(nb)))
                            wall[c] = 1;
                    }
            }
    return wall;
}

// A wall cell's epsilon row becomes "epsilon = its log-layer value", the value standing at the
// cell's centre: its neighbours then see the 1/y profile's own flux across the shared face (the
// harmonic mean of two eddy viscosities growing with y, over the centres' distance). Holding
// the cell as a fixed-temperature cell would put the value on the face instead and drive
// several times that flux into the next cell.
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

double CellVolume(const CBlockGrid& g, const TIndex3& at)
{
    return g.Width(0, at[0]) * g.Width(1, at[1]) * g.Width(2, at[2]);
}

} // namespace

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
    in.k = std::max(in.k, 1e-12);
    in.epsilon = std::max(in.epsilon, 1e-12);
    return in;
}

CKEpsilonModel::CKEpsilonModel(const CFlowBoundary& boundary, TWallDistance wallDistance, const TFluid& fluid,
                               const TTurbulenceSettings& settings, double referenceVelocity)
    : m_boundary(boundary), m_distance(std::move(wallDistance)), m_fluid(fluid), m_settings(settings),
      m_wallCell(WallCells(boundary)), m_referenceVelocity(referenceVelocity), m_strain(boundary)
{
    const size_t n = boundary.Grid().CellCount();
    const TInflowTurbulence inflow = InflowTurbulence(settings, settings.level, fluid, referenceVelocity);
    const double kIn = inflow.k, epsilonIn = inflow.epsilon;
    m_k.assign(n, kIn);
    m_epsilon.assign(n, epsilonIn);
    m_kFloor = 1e-8 * kIn;
    m_epsilonFloor = 1e-8 * epsilonIn;
    m_eddy.assign(n, fluid.density * m_constants.cMu * kIn * kIn / epsilonIn);
    m_wallViscosity.assign(n, fluid.viscosity);
    m_yPlus.assign(n, 0.0);
    m_zero.assign(n, 0.0);
    for (size_t c = 0; c < n; ++c)
        if (boundary.Blocked(c))
            m_k[c] = m_epsilon[c] = m_eddy[c] = 0.0;
    Prepare(m_kTransport, kIn);
    Prepare(m_epsilonTransport, epsilonIn);
}

CKEpsilonModel::~CKEpsilonModel() = default;

void CKEpsilonModel::Restored()
{
    for (size_t c = 0; c < m_k.size(); ++c)
        m_eddy[c] = m_boundary.Blocked(c) ? 0.0
                                          : m_fluid.density * m_constants.cMu * m_k[c] * m_k[c] /
                                                std::max(m_epsilon[c], m_epsilonFloor);
}

void CKEpsilonModel::Prepare(TTransport& transport, double inflow)
{
    const CBlockGrid& g = m_boundary.Grid();
    const size_t n = g.CellCount();
    for (int a = 0; a < 3; ++a)
        transport.cells.conductivity[a].assign(n, m_fluid.viscosity);
    transport.cells.capacity.assign(n, 0.0);
    transport.cells.held.assign(n, 0);
    transport.cells.source.assign(n, 0.0);
    transport.cells.solid = m_boundary.BlockedMask();
    transport.cells.interpolated = true;
    transport.walls = std::make_unique<CThermalWalls>(g);
    transport.equation =
        std::make_unique<CEnergyEquation>(g, transport.cells, *transport.walls, EConvectionScheme::Hybrid, inflow);
}

double CKEpsilonModel::Solve(TTransport& transport, const TFlowFields& fields, std::vector<double>& value,
                             const std::vector<char>* fixedRows)
{
    TEnergyFlow flow;
    flow.boundary = &m_boundary;
    flow.velocity = &fields.velocity;
    flow.density = m_fluid.density;
    flow.heatCapacity = 1.0;
    transport.walls->Bind(transport.cells.conductivity, value);
    double scale = 0.0;
    for (double s : transport.cells.source)
        scale += std::fabs(s);
    // The implicit sinks enter as an inertia towards 0.
    transport.equation->Assemble(flow, value, &transport.cells.capacity, &m_zero, kFalseCourant, transport.system);
    if (fixedRows)
        FixRows(transport.system, *fixedRows, value);
    const TSweepResult sweep = SolveByLineSweeps(transport.system, value, kSweeps, kSweepPrecision);
    return sweep.initial / std::max(scale, 1e-300);
}

void CKEpsilonModel::HoldInflows(const TFlowFields& fields)
{
    const CBlockGrid& g = m_boundary.Grid();
    for (const TTurbulentInflow& in : m_inflows) {
        const int b = (in.axis + 1) % 3, c = (in.axis + 2) % 3;
        double flow = 0.0, area = 0.0;
        for (int j = in.range.first[c]; j <= in.range.last[c]; ++j)
            for (int i = in.range.first[b]; i <= in.range.last[b]; ++i) {
                TIndex3 face;
                face[in.axis] = in.side == 0 ? 0 : g.Cells(in.axis);
                face[b] = i;
                face[c] = j;
                const double a = g.Width(b, i) * g.Width(c, j);
                flow += (in.side == 0 ? 1.0 : -1.0) * fields.velocity[in.axis][g.FaceShape(in.axis).Index(face)] * a;
                area += a;
            }
        // Air that leaves takes the cells' values out: the held value then stands unused.
        const double speed = flow > 0.0 ? flow / area : m_referenceVelocity;
        const TInflowTurbulence value = InflowTurbulence(m_settings, in.level, m_fluid, speed);
        TThermalSide held;
        held.kind = TThermalSide::Held;
        held.temperature = value.k;
        m_kTransport.walls->Set(in.axis, in.side, in.range, held);
        held.temperature = value.epsilon;
        m_epsilonTransport.walls->Set(in.axis, in.side, in.range, held);
    }
}

TTurbulenceResiduals CKEpsilonModel::Update(TFlowFields& fields)
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const TKEpsilonConstants& m = m_constants;
    const double rho = m_fluid.density, mu = m_fluid.viscosity;
    const double cMu25 = std::pow(m.cMu, 0.25), cMu75 = std::pow(m.cMu, 0.75);
    const std::vector<double>& strain = m_strain.Squared(fields);
    TThermalCells& kc = m_kTransport.cells;
    TThermalCells& ec = m_epsilonTransport.cells;

#pragma omp parallel for schedule(static)
    for (int kz = 0; kz < cells.n[2]; ++kz)
        for (int j = 0; j < cells.n[1]; ++j)
            for (int i = 0; i < cells.n[0]; ++i) {
                const TIndex3 at{i, j, kz};
                const size_t c = cells.Index(at);
                const double volume = CellVolume(g, at);
                if (m_boundary.Blocked(c)) {
                    for (TThermalCells* t : {&kc, &ec}) {
                        for (int a = 0; a < 3; ++a)
                            t->conductivity[a][c] = kNoConductivity;
                        t->capacity[c] = 1.0;
                        t->source[c] = 0.0;
                    }
                    continue;
                }
                const double k = m_k[c];
                const double y = m_distance.distance[c];
                const double uStar = cMu25 * std::sqrt(k);
                const double yStar = rho * uStar * y / mu;
                m_yPlus[c] = yStar;
                double production = m_eddy[c] * strain[c];
                if (m_wallCell[c]) {
                    double speed2 = 0.0;
                    for (int a = 0; a < 3; ++a)
                        speed2 += std::pow(fields.CellVelocity(g, a, at), 2);
                    const double uPlus = SpaldingUPlus(yStar);
                    m_wallViscosity[c] = uPlus > 0.0 ? mu * std::max(yStar / uPlus, 1.0) : mu;
                    // The wall shear times the log layer's velocity gradient at the cell.
                    const double wallShear = m_wallViscosity[c] * std::sqrt(speed2) / y;
                    production = wallShear * uStar / (kKarman * y);
                    m_epsilon[c] = std::max(cMu75 * std::pow(k, 1.5) / (kKarman * y), m_epsilonFloor);
                }
                const double epsilon = m_epsilon[c];
                for (int a = 0; a < 3; ++a) {
                    kc.conductivity[a][c] = mu + m_eddy[c] / m.sigmaK;
                    ec.conductivity[a][c] = mu + m_eddy[c] / m.sigmaEpsilon;
                }
                kc.source[c] = production * volume;
                kc.capacity[c] = rho * epsilon / k * volume;
                ec.source[c] = m.c1 * epsilon / k * production * volume;
                ec.capacity[c] = m.c2 * rho * epsilon / k * volume;
            }

    HoldInflows(fields);
    TTurbulenceResiduals residuals;
    residuals.k = Solve(m_kTransport, fields, m_k);
    residuals.epsilon = Solve(m_epsilonTransport, fields, m_epsilon, &m_wallCell);
    int clipped = 0;
    const double damper = std::clamp(m_settings.damper, 1e-3, 1.0);
    for (size_t c = 0; c < cells.Count(); ++c) {
        if (m_boundary.Blocked(c))
            continue;
        if (m_k[c] < 0.0 || m_epsilon[c] < 0.0)
            ++clipped;
        m_k[c] = std::max(m_k[c], m_kFloor);
        m_epsilon[c] = std::max(m_epsilon[c], m_epsilonFloor);
        m_eddy[c] = rho * m.cMu * m_k[c] * m_k[c] / m_epsilon[c];
        fields.viscosity[c] += damper * (mu + m_eddy[c] - fields.viscosity[c]);
    }
    residuals.clipped = clipped;
    return residuals;
}

} // namespace flowsolver
