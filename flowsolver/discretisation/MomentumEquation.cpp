#include "flowsolver/discretisation/MomentumEquation.h"

#include "flowsolver/discretisation/Convection.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

CMomentumEquation::CMomentumEquation(const CFlowBoundary& boundary, const TFluid& fluid, EConvectionScheme scheme)
    : m_boundary(boundary), m_fluid(fluid), m_scheme(scheme)
{
}

void CMomentumEquation::Assemble(int a, const TFlowFields& fields, const TFalseTimeStep& step,
                                 TMomentumSystem& out) const
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const TArrayShape& faces = g.FaceShape(a);
    TSevenPointSystem& sys = out.system;
    sys.Resize(faces);
    out.d.assign(faces.Count(), 0.0);
    for (int t = 0; t < 3; ++t)
        if (m_boundary.Cyclic(t))
            sys.period[t] = g.Cells(t);
    const int na = g.Cells(a);
    const double rho = m_fluid.density;
    const std::vector<double>& u = fields.velocity[a];
    const std::vector<double>& mu = fields.viscosity;
    const std::vector<double>& muWall = m_wallViscosity ? *m_wallViscosity : fields.viscosity;
    const bool tvd = m_scheme == EConvectionScheme::Tvd;

#pragma omp parallel for schedule(static)
    for (int k = 0; k < faces.n[2]; ++k)
        for (int j = 0; j < faces.n[1]; ++j)
            for (int i = 0; i < faces.n[0]; ++i) {
                const TIndex3 f{i, j, k};
                const size_t e = faces.Index(f);
                if (m_boundary.FaceState(a, e) == EFaceState::Held)
                    continue;
                sys.active[e] = 1;
                // The cells on the two sides along the component's axis; a cyclic axis's face 0
                // has the last cell below it, an opening's face has one cell only.
                int lo = f[a] - 1;
                const int hi = f[a];
                bool hasLo = lo >= 0;
                const bool hasHi = hi < na;
                if (!hasLo && m_boundary.Cyclic(a)) {
                    lo = na - 1;
                    hasLo = true;
                }
                TIndex3 cellLo = f, cellHi = f;
                cellLo[a] = lo;
                cellHi[a] = hi;
                const double halfLo = hasLo ? 0.5 * g.Width(a, lo) : 0.0;
                const double halfHi = hasHi ? 0.5 * g.Width(a, hi) : 0.0;
                const double length = halfLo + halfHi;
                const int b = (a + 1) % 3, c = (a + 2) % 3;
                const double areaA = g.Width(b, f[b]) * g.Width(c, f[c]);
                const double volume = length * areaA;

                double neighbours = 0.0, walls = 0.0, source = 0.0, fluxSum = 0.0;
                // A neighbouring face inside the block across a control-volume face with outward
                // mass flux F and diffusion conductance D.
                auto addNeighbour = [&](int axis, int s, const TIndex3& nb, double flux, double diffusion) {
                    const double coefficient = tvd ? UpwindCoefficient(flux, diffusion) : HybridCoefficient(flux, diffusion);
                    (s < 0 ? sys.low : sys.high)[axis][e] = coefficient;
                    neighbours += coefficient;
                    fluxSum += std::fabs(flux);
                    if (!tvd || flux == 0.0)
                        return;
                    TIndex3 far;
                    const bool outward = flux > 0.0;
                    if (!(outward ? sys.Neighbour(f, axis, -s, far) : sys.Neighbour(nb, axis, s, far)))
                        return;
                    const double up = outward ? u[e] : u[faces.Index(nb)];
                    const double down = outward ? u[faces.Index(nb)] : u[e];
                    source -= flux * (TvdFaceValue(u[faces.Index(far)], up, down) - up);
                };

                // Along the component's axis: the control volume's faces at the cells' centres.
                TIndex3 nb;
                if (hasHi && sys.Neighbour(f, a, +1, nb)) {
                    const double flux = rho * 0.5 * (u[e] + u[e + faces.Stride(a)]) * areaA;
                    addNeighbour(a, +1, nb, flux, mu[cells.Index(cellHi)] * areaA / g.Width(a, hi));
                }
                if (hasLo && sys.Neighbour(f, a, -1, nb)) {
                    const double flux = -rho * 0.5 * (u[e] + u[faces.Index(nb)]) * areaA;
                    addNeighbour(a, -1, nb, flux, mu[cells.Index(cellLo)] * areaA / g.Width(a, lo));
                }

                // Across the two other axes: faces on grid lines, each made of the halves over
                // the cells below and above the velocity face.
                for (int t : {b, c}) {
                    const int o = 3 - a - t;
                    const TArrayShape& tFaces = g.FaceShape(t);
                    const std::vector<double>& v = fields.velocity[t];
                    const double wo = g.Width(o, f[o]);
                    for (int s : {-1, +1}) {
                        const int line = f[t] + (s > 0 ? 1 : 0);
                        struct THalf
                        {
                            TIndex3 cell;
                            double width;
                        };
                        THalf halves[2];
                        int count = 0;
                        if (hasLo)
                            halves[count++] = {cellLo, halfLo};
                        if (hasHi)
                            halves[count++] = {cellHi, halfHi};
                        if (sys.Neighbour(f, t, s, nb)) {
                            double flux = 0.0, viscosity = 0.0, wallViscosity = 0.0;
                            bool solidBeyond = true;
                            for (int h = 0; h < count; ++h) {
                                TIndex3 at = halves[h].cell;
                                at[t] = line;
                                flux += v[tFaces.Index(at)] * halves[h].width;
                                TIndex3 beyond = halves[h].cell;
                                beyond[t] = nb[t];
                                viscosity += 0.5 * (mu[cells.Index(halves[h].cell)] + mu[cells.Index(beyond)]);
                                wallViscosity += muWall[cells.Index(halves[h].cell)];
                                solidBeyond = solidBeyond && m_boundary.Blocked(cells.Index(beyond));
                            }
                            flux *= s * rho * wo;
                            viscosity /= count;
                            const double area = length * wo;
                            if (solidBeyond) {
                                // A solid's face: no-slip at the grid line.
                                walls += (m_wallViscosity ? wallViscosity / count : viscosity) * area /
                                         (0.5 * g.Width(t, f[t]));
                                continue;
                            }
                            const double distance = 0.5 * (g.Width(t, f[t]) + g.Width(t, nb[t]));
                            addNeighbour(t, s, nb, flux, viscosity * area / distance);
                            continue;
                        }
                        // The block's side: each half meets its own side face.
                        for (int h = 0; h < count; ++h) {
                            TIndex3 at = halves[h].cell;
                            at[t] = line;
                            const double outward = s * v[tFaces.Index(at)];
                            const TSideFace& side = m_boundary.Side(t, s > 0 ? 1 : 0, halves[h].cell);
                            const TTangentialCondition condition = m_boundary.Tangential(side, a, outward);
                            const std::vector<double>& shearMu = side.kind == ESideKind::Wall ? muWall : mu;
                            const double halfArea = halves[h].width * wo;
                            const double flux = rho * outward * halfArea;
                            double coefficient = 0.0;
                            if (condition.kind == TTangentialCondition::Held)
                                coefficient = shearMu[cells.Index(halves[h].cell)] * halfArea / (0.5 * g.Width(t, f[t])) +
                                              std::max(-flux, 0.0);
                            else if (condition.kind == TTangentialCondition::Inflow)
                                coefficient = std::max(-flux, 0.0);
                            walls += coefficient;
                            source += coefficient * condition.value;
                            fluxSum += std::fabs(flux);
                        }
                    }
                }

                // The pressure difference across the face; an opening's gauge pressure outside.
                const double pLo = hasLo ? fields.pressure[cells.Index(cellLo)] : m_boundary.Side(a, 0, cellHi).pressure;
                const double pHi = hasHi ? fields.pressure[cells.Index(cellHi)] : m_boundary.Side(a, 1, cellLo).pressure;
                source += (pLo - pHi) * areaA;
                if (m_bodyForce)
                    source += (*m_bodyForce)[a][e];

                // An element's own terms act on this face alone, like a wall's shear.
                if (m_terms && !m_terms->implicit[a].empty()) {
                    walls += m_terms->implicit[a][e];
                    source += m_terms->source[a][e];
                }

                // The false time step answers the face's own through-flow and the reference flow
                // together (their rates added), so still air takes a finite step. Taking only the
                // larger of the two gave the faces of a fan's jet, whose speed is the reference,
                // twice the step, and a sealed box with a fan in and a fan out never converged.
                double dt = step.blockStep;
                if (step.local) {
                    const double floorRate = step.referenceVelocity / std::max({length, g.Width(b, f[b]), g.Width(c, f[c])});
                    dt = step.courant / (0.5 * fluxSum / (rho * volume) + floorRate);
                }
                const double inertia = rho * volume / dt;
                sys.diagonal[e] = neighbours + walls + inertia;
                sys.source[e] = source + inertia * u[e];
                out.d[e] = areaA / (walls + inertia);
            }
}

} // namespace flowsolver
