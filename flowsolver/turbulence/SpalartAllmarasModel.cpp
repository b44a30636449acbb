#include "flowsolver/turbulence/SpalartAllmarasModel.h"

#include "flowsolver/core/CellWalk.h"
#include "flowsolver/turbulence/FaceAcross.h"
#include "flowsolver/turbulence/StrainRate.h"
#include "flowsolver/turbulence/WallLaw.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

namespace {

constexpr int kMostInnerIterations = 10;

double Fv1(double chi, double cv1)
{
    const double chi3 = chi * chi * chi;
    return chi3 / (chi3 + cv1 * cv1 * cv1);
}

// |grad nu~|^2 at a cell's centre: nu~ is 0 on walls and solids' faces, has no gradient through
// open, symmetry and fixed-flow sides, and continues across cyclic ones.
double GradientSquared(const CFlowBoundary& boundary, const std::vector<double>& value, const TIndex3& at)
{
    const CBlockGrid& g = boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const size_t c = cells.Index(at);
    double sum = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        double side[2], distance[2];
        for (int s = 0; s < 2; ++s) {
            const TFaceAcross across = FaceAcross(boundary, axis, s, at);
            distance[s] = 0.5 * g.Width(axis, at[axis]);
            if (across.kind != TFaceAcross::Air) {
                side[s] = across.Wall() ? 0.0 : value[c];
                continue;
            }
            side[s] = value[across.cell];
            distance[s] += 0.5 * g.Width(axis, across.along);
        }
        const double gradient = (side[1] - side[0]) / (distance[0] + distance[1]);
        sum += gradient * gradient;
    }
    return sum;
}

struct TLocalSource
{
    double production = 0.0, destruction = 0.0; // per unit volume and density, m2/s2
};

// cb1 S~ nu~ and cw1 fw (nu~ / d)^2 at a cell with vorticity omega and wall distance d.
TLocalSource LocalSource(const TSpalartAllmarasConstants& m, double nuTilde, double nu, double omega, double d)
{
    const double chi = nuTilde / nu;
    const double fv1 = Fv1(chi, m.cv1);
    const double fv2 = 1.0 - chi / (1.0 + chi * fv1);
    const double kappa2 = kKarman * kKarman;
    TLocalSource q;
    double sTilde = omega;
    if (std::isfinite(d) && d > 0.0) {
        const double sBar = nuTilde * fv2 / (kappa2 * d * d);
        sTilde = sBar >= -m.cv2 * omega
                     ? omega + sBar
                     : omega + omega * (m.cv2 * m.cv2 * omega + m.cv3 * sBar) / ((m.cv3 - 2.0 * m.cv2) * omega - sBar);
        const double r = sTilde > 0.0 ? std::min(nuTilde / (sTilde * kappa2 * d * d), 10.0) : 10.0;
        const double gr = r + m.cw2 * (std::pow(r, 6) - r);
        const double cw36 = std::pow(m.cw3, 6);
        const double fw = gr * std::pow((1.0 + cw36) / (std::pow(gr, 6) + cw36), 1.0 / 6.0);
        q.destruction = m.Cw1() * fw * nuTilde * nuTilde / (d * d);
    }
    q.production = m.cb1 * sTilde * nuTilde;
    return q;
}

} // namespace

double TSpalartAllmarasConstants::Cw1() const
{
    return cb1 / (kKarman * kKarman) + (1.0 + cb2) / sigma;
}

double ModifiedViscosityOf(double eddyViscosity, double laminarViscosity)
{
    const double cv1 = TSpalartAllmarasConstants().cv1;
    const double ratio = std::max(eddyViscosity, 0.0) / laminarViscosity;
    // chi fv1(chi) grows from 0 without bound: bisect for the ratio.
    double low = 0.0, high = ratio + cv1;
    for (int i = 0; i < 100 && high - low > 1e-12 * high; ++i) {
        const double chi = 0.5 * (low + high);
        (chi * Fv1(chi, cv1) < ratio ? low : high) = chi;
    }
    return 0.5 * (low + high) * laminarViscosity;
}

CSpalartAllmarasModel::CSpalartAllmarasModel(const CFlowBoundary& boundary, TWallDistance wallDistance,
                                             const TFluid& fluid, const TTurbulenceSettings& settings)
    : m_boundary(boundary), m_distance(std::move(wallDistance)), m_fluid(fluid), m_settings(settings),
      m_wallFunctions(settings.model != 5), m_wallCell(WallCells(boundary)),
      m_transport(boundary, fluid, ModifiedViscosityOf(settings.level, fluid.viscosity / fluid.density)),
      m_vorticity(boundary, m_wallFunctions ? TLogLayerCells{&m_wallCell, &m_distance.distance} : TLogLayerCells{})
{
    const CBlockGrid& g = boundary.Grid();
    const size_t n = g.CellCount();
    const double nu = fluid.viscosity / fluid.density;
    m_nuTilde.assign(n, ModifiedViscosityOf(settings.level, nu));
    m_wallViscosity.assign(n, fluid.viscosity);
    m_yPlus.assign(n, 0.0);
    m_target.assign(n, 0.0);
    TThermalCells& cells = m_transport.Cells();
    // Solids hold nu~ at 0 on their faces, as the walls of the block and the plates do.
    m_plateFaces.assign(n, 0.0);
    ForEachCell(g.CellShape(), [&](const TIndex3& at, size_t c) {
        if (boundary.Blocked(c)) {
            m_nuTilde[c] = 0.0;
            cells.held[c] = 1;
            return;
        }
        ++m_fluidCells;
        for (int a = 0; a < 3; ++a)
            for (int side = 0; side < 2; ++side)
                if (FaceAcross(boundary, a, side, at).kind == TFaceAcross::Plate)
                    m_plateFaces[c] += CellVolume(g, at) / g.Width(a, at[a]) / (0.5 * g.Width(a, at[a]));
    });
    TThermalSide wall;
    wall.kind = TThermalSide::Held;
    wall.temperature = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        if (boundary.Cyclic(axis))
            continue;
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side)
            for (int j = 0; j < g.Cells(c); ++j)
                for (int i = 0; i < g.Cells(b); ++i) {
                    TIndex3 at;
                    at[axis] = side == 0 ? 0 : g.Cells(axis) - 1;
                    at[b] = i;
                    at[c] = j;
                    if (boundary.Side(axis, side, at).kind != ESideKind::Wall)
                        continue;
                    TCellRange one;
                    one.first = one.last = at;
                    m_transport.Walls().Set(axis, side, one, wall);
                }
    }
}

void CSpalartAllmarasModel::SetInflows(const std::vector<TTurbulentInflow>& inflows)
{
    const double nu = m_fluid.viscosity / m_fluid.density;
    for (const TTurbulentInflow& in : inflows) {
        TThermalSide held;
        held.kind = TThermalSide::Held;
        held.temperature = ModifiedViscosityOf(in.level, nu);
        m_transport.Walls().Set(in.axis, in.side, in.range, held);
    }
}

// The wall shear and y+ of the wall cells; with wall functions also their nu~, kappa u_tau y,
// the inner layer's own profile (the model's design keeps it so down to the wall).
void CSpalartAllmarasModel::SetWallCells(const TFlowFields& fields)
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const double mu = m_fluid.viscosity, nu = mu / m_fluid.density;
    ForEachCellShared(cells, [&](const TIndex3& at, size_t c) {
        if (!m_wallCell[c])
            return;
        double speed2 = 0.0;
        for (int a = 0; a < 3; ++a)
            speed2 += std::pow(fields.CellVelocity(g, a, at), 2);
        const double y = m_distance.distance[c];
        const double reynolds = std::sqrt(speed2) * y / nu;
        if (!m_wallFunctions) {
            m_yPlus[c] = std::sqrt(reynolds);
            return;
        }
        const double uPlus = SpaldingUPlusFromReynolds(reynolds);
        const double yPlus = uPlus > 0.0 ? reynolds / uPlus : 0.0;
        m_yPlus[c] = yPlus;
        m_wallViscosity[c] = uPlus > 0.0 ? mu * std::max(yPlus / uPlus, 1.0) : mu;
        m_nuTilde[c] = kKarman * yPlus * nu;
    });
}

TTurbulenceResiduals CSpalartAllmarasModel::Solve(const TFlowFields& fields, const std::vector<double>& vorticity2)
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const TSpalartAllmarasConstants& m = m_constants;
    const double rho = m_fluid.density, mu = m_fluid.viscosity, nu = mu / rho;
    TThermalCells& tc = m_transport.Cells();
    ForEachCellShared(cells, [&](const TIndex3& at, size_t c) {
        if (m_boundary.Blocked(c))
            return;
        const double volume = CellVolume(g, at);
        const double nuTilde = m_nuTilde[c];
        const double omega = std::sqrt(vorticity2[c]);
        const double d = m_distance.distance[c];
        const TLocalSource q = LocalSource(m, nuTilde, nu, omega, d);
        // The source's slope in nu~ at fixed vorticity and wall distance, by a difference.
        const double step = 1e-6 * std::max(nuTilde, nu);
        const TLocalSource q1 = LocalSource(m, nuTilde + step, nu, omega, d);
        const double slope = ((q1.production - q1.destruction) - (q.production - q.destruction)) / step;
        const double cb2Term = m.cb2 / m.sigma * GradientSquared(m_boundary, m_nuTilde, at);
        for (int a = 0; a < 3; ++a)
            tc.conductivity[a][c] = (mu + rho * nuTilde) / m.sigma;
        // Linearised about the present value with the falling part of the slope implicit,
        // and at least the destruction's own share (so the explicit rest stays >= 0 and
        // nu~ stays positive): a sink whose slope is left explicit overshoots and the
        // solves swing between two states.
        const double sink = std::max(-slope, nuTilde > 0.0 ? q.destruction / nuTilde : 0.0);
        tc.source[c] = rho * (q.production + cb2Term - q.destruction + sink * nuTilde) * volume;
        // Where the source grows with nu~ (the explicit part), the false time step is bound
        // to the time scale times the growth's own time, 1 / slope, as the air's passage
        // bounds it elsewhere: in still air nothing else would.
        const double inertia = rho * std::max(slope, 0.0) / m_settings.saTimeScale * volume;
        tc.capacity[c] = rho * sink * volume + inertia + m_plateFaces[c] * tc.conductivity[0][c];
        m_target[c] = tc.capacity[c] > 0.0 ? inertia * nuTilde / tc.capacity[c] : 0.0;
    });
    TTurbulenceResiduals residuals;
    residuals.nuTilde =
        m_transport.Solve(fields, m_nuTilde, &m_target, m_settings.saTimeScale, m_wallFunctions ? &m_wallCell : nullptr);
    for (size_t c = 0; c < cells.Count(); ++c)
        if (m_nuTilde[c] < 0.0) {
            ++residuals.clipped;
            m_nuTilde[c] = 0.0;
        }
    return residuals;
}

TTurbulenceResiduals CSpalartAllmarasModel::Update(TFlowFields& fields)
{
    SetWallCells(fields);
    const std::vector<double>& vorticity2 = m_vorticity.VorticitySquared(fields);
    // Solve again while more than the task's share of the cells came out negative (and were
    // clipped), up to a limit; what is left clipped counts towards the divergence watch.
    TTurbulenceResiduals residuals;
    for (int n = 0; n < kMostInnerIterations; ++n) {
        residuals = Solve(fields, vorticity2);
        if (residuals.clipped == 0 || 100.0 * residuals.clipped < m_settings.saNegativeShare * m_fluidCells)
            break;
    }
    const double rho = m_fluid.density, mu = m_fluid.viscosity;
    for (size_t c = 0; c < m_nuTilde.size(); ++c) {
        if (m_boundary.Blocked(c))
            continue;
        const double eddy = EddyViscosity(c);
        fields.viscosity[c] = mu + rho * eddy;
        if (!m_wallCell[c])
            m_yPlus[c] = OuterYPlus(c, eddy, vorticity2[c]);
    }
    return residuals;
}

void CSpalartAllmarasModel::Restored(const TFlowFields& fields)
{
    // The wall cells' law from the velocities read back, then the others' y+ from nu~ and the
    // vorticity, as the run's last update left them.
    SetWallCells(fields);
    const std::vector<double>& vorticity2 = m_vorticity.VorticitySquared(fields);
    for (size_t c = 0; c < m_nuTilde.size(); ++c)
        if (!m_boundary.Blocked(c) && !m_wallCell[c])
            m_yPlus[c] = OuterYPlus(c, EddyViscosity(c), vorticity2[c]);
}

double CSpalartAllmarasModel::EddyViscosity(size_t c) const
{
    const double nu = m_fluid.viscosity / m_fluid.density;
    return m_nuTilde[c] * Fv1(m_nuTilde[c] / nu, m_constants.cv1);
}

// y+ on the local shear stress, away from the walls.
double CSpalartAllmarasModel::OuterYPlus(size_t c, double eddy, double vorticity2) const
{
    const double nu = m_fluid.viscosity / m_fluid.density;
    const double d = m_distance.distance[c];
    return std::isfinite(d) ? std::sqrt((nu + eddy) * std::sqrt(vorticity2)) * d / nu : 0.0;
}

} // namespace flowsolver
