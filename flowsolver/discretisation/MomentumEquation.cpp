#include "flowsolver/discretisation/MomentumEquation.h"

#include "flowsolver/core/AxisConstant.h"
#include "flowsolver/discretisation/Convection.h"
#include "flowsolver/discretisation/NeighbourStep.h"
#include "flowsolver/discretisation/ReusedSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace flowsolver {

CMomentumEquation::CMomentumEquation(const CFlowBoundary& boundary, const TFluid& fluid, EConvectionScheme scheme)
    : m_boundary(boundary), m_fluid(fluid), m_scheme(scheme)
{
}

template <typename IsPlain>
const std::vector<char>& CMomentumEquation::PlainFaces(int a, IsPlain&& isPlain) const
{
    std::vector<char>& plain = m_plain[static_cast<size_t>(a)];
    const TArrayShape& faces = m_boundary.Grid().FaceShape(a);
    if (plain.size() == faces.Count())
        return plain;
    plain.resize(faces.Count());
    for (int k = 0; k < faces.n[2]; ++k)
        for (int j = 0; j < faces.n[1]; ++j)
            for (int i = 0; i < faces.n[0]; ++i) {
                const TIndex3 f{i, j, k};
                const size_t e = faces.Index(f);
                plain[e] = isPlain(f, e) ? 1 : 0;
            }
    return plain;
}

void CMomentumEquation::Assemble(int component, const TFlowFields& fields, const TFalseTimeStep& step,
                                 TMomentumSystem& out) const
{
    const int a = component;
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const TArrayShape& faces = g.FaceShape(a);
    TSevenPointSystem& sys = out.system;
    PrepareReusedSystem(sys, faces);
    out.d.resize(faces.Count());
    std::vector<double>& throughFlow = m_throughFlow[static_cast<size_t>(a)];
    throughFlow.resize(faces.Count());
    for (int t = 0; t < 3; ++t)
        sys.period[t] = m_boundary.Cyclic(t) ? g.Cells(t) : 0;
    const int na = g.Cells(a);
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    const double rho = m_fluid.density;
    const std::vector<double>& u = fields.velocity[a];
    const std::vector<double>& mu = fields.viscosity;
    const std::vector<double>& muWall = m_wallViscosity ? *m_wallViscosity : fields.viscosity;
    const bool tvdLines = m_scheme == EConvectionScheme::Tvd;
    const bool cyclicA = m_boundary.Cyclic(a);
    // The eddy-viscosity stress's transposed-gradient part, div(mu (grad u)^T), is a deferred
    // source from the present velocities; where the viscosity is one value throughout it is nothing.
    const bool transposed = !mu.empty() && std::any_of(mu.begin(), mu.end(), [&](double m) { return m != mu.front(); });
    // Flat-index steps: faces of this component, cells, and the faces of each other component.
    std::array<std::ptrdiff_t, 3> fs, cs;
    std::array<std::array<std::ptrdiff_t, 3>, 3> ts;
    for (int t = 0; t < 3; ++t) {
        fs[t] = static_cast<std::ptrdiff_t>(faces.Stride(t));
        cs[t] = static_cast<std::ptrdiff_t>(cells.Stride(t));
        for (int x = 0; x < 3; ++x)
            ts[t][x] = static_cast<std::ptrdiff_t>(g.FaceShape(t).Stride(x));
    }
    // The neighbour's place along an axis; -1 past the block's end.
    auto step1 = [&](int axis, int position, int s) { return NeighbourStep(position, s, sys.period[axis], faces.n[axis]); };
    // The second-order face values' distances: along the component's axis its nodes are grid lines
    // with the cells between them; across, its rows of faces stand at the cells' centres.
    std::array<TFaceLines, 3> lines;
    if (tvdLines)
        for (int t = 0; t < 3; ++t)
            lines[t] = t == a ? StaggeredLines(g, t, sys.period[t]) : CentredLines(g, t, sys.period[t]);

    // The face of component t on grid line `line` over the cell `along` on the component's axis.
    auto tFaceAt = [&](int t, const TIndex3& f, int along, int line) {
        const int o = 3 - a - t;
        return static_cast<size_t>(along * ts[t][a] + f[o] * ts[t][o] + line * ts[t][t]);
    };
    // What lies beyond a half of the face across t: a solid's cell, or a plate on the grid line between.
    auto closedBeyond = [&](std::ptrdiff_t beyondCell, int t, size_t tFace) {
        return m_boundary.Blocked(static_cast<size_t>(beyondCell)) || m_boundary.WallFace(t, tFace);
    };
    const std::vector<char>& plain = PlainFaces(a, [&](const TIndex3& f, size_t e) {
        if (m_boundary.FaceState(a, e) == EFaceState::Held || f[a] < 1 || f[a] >= na)
            return false;
        for (int t = 0; t < 3; ++t)
            for (int s : {-1, +1}) {
                // Past the block's end the step gives -1, which is f[t] + s on the low side.
                const int nbAt = step1(t, f[t], s);
                if (nbAt < 0 || nbAt != f[t] + s)
                    return false;
                if (t == a)
                    continue;
                const int line = f[t] + (s > 0 ? 1 : 0);
                const std::ptrdiff_t cellHi = f[a] * cs[a] + f[b] * cs[b] + f[c] * cs[c], cellLo = cellHi - cs[a];
                if (closedBeyond(cellLo + s * cs[t], t, tFaceAt(t, f, f[a] - 1, line)) &&
                    closedBeyond(cellHi + s * cs[t], t, tFaceAt(t, f, f[a], line)))
                    return false;
            }
        return true;
    });

    // Each control-volume face between two neighbouring velocity faces is computed by the lower
    // one and kept for the upper, which takes it with the flux turned (the same to the bit: the
    // same sums of the same values). Kept per direction in slots by the face's place across it:
    // one along the row, a row's worth along axis 1, a plane's along axis 2; each slot names the
    // face that filled it, so a thread takes only what it computed itself, from the face just
    // below.
    struct TKept
    {
        double flux = 0.0, diffusion = 0.0, viscosity = 0.0;
        size_t from = static_cast<size_t>(-1);
    };
    const std::array<size_t, 3> slots{1, static_cast<size_t>(faces.n[0]),
                                      static_cast<size_t>(faces.n[0]) * static_cast<size_t>(faces.n[1])};
    auto slotOf = [&](int axis, const TIndex3& f) {
        return axis == 0 ? 0 : axis == 1 ? static_cast<size_t>(f[0]) : static_cast<size_t>(f[1]) * slots[1] + f[0];
    };

#pragma omp parallel
    {
        std::array<std::vector<TKept>, 3> kept;
        for (int x = 0; x < 3; ++x)
            kept[x].resize(slots[x]);
        // One face's row. A plain face (tabled above) has the next faces as its six neighbours, air
        // across every grid line and cells on both sides: its instance takes none of the block-end,
        // wrap and solid tests. The scheme is fixed for the whole pass.
        auto assembleFace = [&](const TIndex3& f, size_t e, auto plainFace, auto scheme, auto fixedAxis) {
            constexpr bool kPlain = decltype(plainFace)::value;
            // The component and the axes across it, constants of a plain face's instance (they hide
            // the pass's own on purpose), so that its loops over the directions unroll into copies
            // whose strides and widths are known.
            const int a = decltype(fixedAxis)::value >= 0 ? decltype(fixedAxis)::value : component;
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            constexpr bool tvd = decltype(scheme)::value == EConvectionScheme::Tvd;
            constexpr bool upwind = decltype(scheme)::value != EConvectionScheme::Hybrid; // TVD corrects on upwind
            // The neighbour one step along an axis.
            auto next = [&](int axis, int position, int s) { return kPlain ? position + s : step1(axis, position, s); };
            // What the face below along each axis kept for this one, read in its slot before this one
            // keeps its own there; none where another face filled the slot.
            std::array<const TKept*, 3> below;
            for (int x = 0; x < 3; ++x) {
                const TKept& slot = kept[x][slotOf(x, f)];
                below[x] = (kPlain || f[x] > 0) && slot.from == e - fs[x] ? &slot : nullptr;
            }
            auto keep = [&](int axis, double flux, double diffusion, double viscosity) {
                kept[axis][slotOf(axis, f)] = {flux, diffusion, viscosity, e};
            };
            if (!kPlain && m_boundary.FaceState(a, e) == EFaceState::Held) {
                ClearEntry(sys, e);
                out.d[e] = 0.0;
                return;
            }
            sys.active[e] = 1;
            // The cells on the two sides along the component's axis; a cyclic axis's face 0
            // has the last cell below it, an opening's face has one cell only.
            int lo = f[a] - 1;
            const int hi = f[a];
            bool hasLo = kPlain || lo >= 0;
            const bool hasHi = kPlain || hi < na;
            if (!hasLo && cyclicA) {
                lo = na - 1;
                hasLo = true;
            }
            const std::ptrdiff_t cellBase = f[b] * cs[b] + f[c] * cs[c];
            const std::ptrdiff_t cellLo = cellBase + lo * cs[a], cellHi = cellBase + hi * cs[a];
            const double halfLo = hasLo ? 0.5 * g.Width(a, lo) : 0.0;
            const double halfHi = hasHi ? 0.5 * g.Width(a, hi) : 0.0;
            const double length = halfLo + halfHi;
            const double areaA = g.Width(b, f[b]) * g.Width(c, f[c]);
            const double volume = length * areaA;
            double* lowOut[3] = {&sys.low[0][e], &sys.low[1][e], &sys.low[2][e]};
            double* highOut[3] = {&sys.high[0][e], &sys.high[1][e], &sys.high[2][e]};
            for (int t = 0; t < 3; ++t)
                *lowOut[t] = *highOut[t] = 0.0;

            // Past the block's side the value upwind of the upwind one is the upwind one
            // mirrored about the wall's velocity (still, or a lid's) half a cell away, so the
            // second-order face value stays second order in the rows next to walls. Other
            // sides leave the face upwind: air blown in brings its own value by upwind (under
            // the limiter its mirror held a jet's iteration in a cycle), and openings and
            // symmetry hold none.
            auto mirroredAtSide = [&](int axis, int side, int at, double up, double& mirrored) {
                double held = 0.0;
                int halves = 0;
                for (const int along : {hasLo ? lo : -1, hasHi ? hi : -1}) {
                    if (along < 0)
                        continue;
                    TIndex3 cell = f;
                    cell[a] = along;
                    cell[axis] = at;
                    const TSideFace& face = m_boundary.Side(axis, side, cell);
                    if (face.kind != ESideKind::Wall)
                        return false;
                    held += face.wallVelocity[a];
                    ++halves;
                }
                mirrored = 2.0 * held / halves - up;
                return halves > 0;
            };

            double neighbours = 0.0, walls = 0.0, source = 0.0, fluxSum = 0.0;
            // A neighbouring face inside the block, nbAt along the axis, across a
            // control-volume face with outward mass flux F and diffusion conductance D.
            // Inlined by force: called from six places, the compiler left it a call, and
            // each face paid for passing its captures through memory.
            auto addNeighbour = [&](int axis, int s, int nbAt, double flux, double diffusion) __attribute__((always_inline)) {
                const double coefficient = upwind ? UpwindCoefficient(flux, diffusion) : HybridCoefficient(flux, diffusion);
                *(s < 0 ? lowOut : highOut)[axis] = coefficient;
                neighbours += coefficient;
                fluxSum += std::fabs(flux);
                if (!tvd || flux == 0.0)
                    return;
                const size_t nb = e + (nbAt - f[axis]) * fs[axis];
                const bool outward = flux > 0.0;
                const int upAt = outward ? f[axis] : nbAt;
                const int farAt = step1(axis, upAt, outward ? -s : s);
                const double up = outward ? u[e] : u[nb];
                const double down = outward ? u[nb] : u[e];
                double farValue = 0.0;
                if (farAt >= 0)
                    farValue = u[e + (farAt - f[axis]) * fs[axis]];
                else if (axis == a || !mirroredAtSide(axis, (s > 0) == outward ? 0 : 1, upAt, up, farValue))
                    return;
                const TFaceLine& line = lines[axis].At(upAt, (s > 0) == outward);
                source -= flux * (TvdFaceValue(line, farValue, up, down) - up);
            };

            // Along the component's axis: the control volume's faces at the cells' centres. The face
            // above is kept for the next face once the one below has been read from the same slot.
            bool keepAlong = false;
            double keptFlux = 0.0, keptDiffusion = 0.0;
            if (hasHi) {
                const int nbAt = next(a, f[a], +1);
                if (kPlain || nbAt >= 0) {
                    const double flux = rho * 0.5 * (u[e] + u[e + fs[a]]) * areaA;
                    const double diffusion = mu[cellHi] * areaA / g.Width(a, hi);
                    keepAlong = nbAt == f[a] + 1;
                    keptFlux = flux;
                    keptDiffusion = diffusion;
                    addNeighbour(a, +1, nbAt, flux, diffusion);
                }
            }
            if (hasLo) {
                const int nbAt = next(a, f[a], -1);
                if (kPlain || nbAt >= 0) {
                    if (nbAt == f[a] - 1 && below[a])
                        addNeighbour(a, -1, nbAt, -below[a]->flux, below[a]->diffusion);
                    else {
                        const double flux = -rho * 0.5 * (u[e] + u[e + (nbAt - f[a]) * fs[a]]) * areaA;
                        addNeighbour(a, -1, nbAt, flux, mu[cellLo] * areaA / g.Width(a, lo));
                    }
                }
            }
            if (keepAlong)
                keep(a, keptFlux, keptDiffusion, 0.0);

            // The transposed stress on the volume: each of its faces takes its viscosity less
            // the volume's own (the mean of its two cells). The volume's own part is that
            // viscosity times the gradient of div u, which vanishes in incompressible flow and
            // would otherwise feed the pressure iteration's unsettled mass residual back into
            // the momentum. A block's side takes its inside cells' viscosity, the volume's
            // own, and a solid's or plate's face has no slip, so neither adds anything.
            const bool stressed = transposed && hasLo && hasHi;
            double stress = 0.0, own = 0.0;
            if (stressed) {
                // Along a, at the cells' centres: (mu - own) du/dx, the differences the shear takes.
                own = 0.5 * (mu[cellLo] + mu[cellHi]);
                const double uUp = u[e + (next(a, f[a], +1) - f[a]) * fs[a]];
                const double uDown = u[e + (next(a, f[a], -1) - f[a]) * fs[a]];
                stress = areaA * ((mu[cellHi] - own) * (uUp - u[e]) / g.Width(a, hi) -
                                  (mu[cellLo] - own) * (u[e] - uDown) / g.Width(a, lo));
            }

            // Across the two other axes: faces on grid lines, each made of the halves over
            // the cells below and above the velocity face.
            struct THalf
            {
                int along;          // the cell's place along the component's axis
                std::ptrdiff_t cell; // its flat index
                double width;
            };
            THalf halves[2];
            int count = 0;
            if (hasLo)
                halves[count++] = {lo, cellLo, halfLo};
            if (hasHi)
                halves[count++] = {hi, cellHi, halfHi};
#pragma GCC unroll 2
            for (int t : {b, c}) {
                const int o = 3 - a - t;
                const std::vector<double>& v = fields.velocity[t];
                const double wo = g.Width(o, f[o]);
#pragma GCC unroll 2
                for (int s : {-1, +1}) {
                    const int line = f[t] + (s > 0 ? 1 : 0);
                    // The faces of component t on that line over each half's cell.
                    auto tFace = [&](const THalf& h) { return tFaceAt(t, f, h.along, line); };
                    const int nbAt = next(t, f[t], s);
                    if (kPlain || nbAt >= 0) {
                        // Solid beyond, or a plate on the grid line between.
                        bool solidBeyond = !kPlain;
                        if (!kPlain)
                            for (int h = 0; h < count; ++h)
                                solidBeyond = solidBeyond &&
                                              closedBeyond(halves[h].cell + (nbAt - f[t]) * cs[t], t, tFace(halves[h]));
                        // Across t, on the grid line: (mu - own) dv_t/dx_a from the t-faces over the two cells.
                        auto addStress = [&](double edge) {
                            if (stressed)
                                stress += s * (edge - own) * (v[tFace(halves[1])] - v[tFace(halves[0])]) * wo;
                        };
                        if (!solidBeyond && s < 0 && nbAt == f[t] - 1 && below[t]) {
                            addNeighbour(t, s, nbAt, -below[t]->flux, below[t]->diffusion);
                            addStress(below[t]->viscosity);
                            continue;
                        }
                        double flux = 0.0, viscosity = 0.0, wallViscosity = 0.0;
#pragma GCC unroll 2
                        for (int h = 0; h < count; ++h) {
                            flux += v[tFace(halves[h])] * halves[h].width;
                            const size_t beyond = static_cast<size_t>(halves[h].cell + (nbAt - f[t]) * cs[t]);
                            viscosity += 0.5 * (mu[static_cast<size_t>(halves[h].cell)] + mu[beyond]);
                            wallViscosity += muWall[static_cast<size_t>(halves[h].cell)];
                        }
                        flux *= s * rho * wo;
                        // The mean over the halves; halving is exact, so a product, not a division.
                        if (count == 2)
                            viscosity *= 0.5;
                        const double area = length * wo;
                        if (solidBeyond) {
                            // A solid's or a plate's face: no-slip at the grid line.
                            walls += (m_wallViscosity ? wallViscosity / count : viscosity) * area /
                                     (0.5 * g.Width(t, f[t]));
                            continue;
                        }
                        const double distance = 0.5 * (g.Width(t, f[t]) + g.Width(t, nbAt));
                        const double diffusion = viscosity * area / distance;
                        if (s > 0 && nbAt == f[t] + 1)
                            keep(t, flux, diffusion, viscosity);
                        addNeighbour(t, s, nbAt, flux, diffusion);
                        addStress(viscosity);
                        continue;
                    }
                    // The block's side: each half meets its own side face.
                    for (int h = 0; h < count; ++h) {
                        const double outward = s * v[tFace(halves[h])];
                        TIndex3 cell = f;
                        cell[a] = halves[h].along;
                        const TSideFace& side = m_boundary.Side(t, s > 0 ? 1 : 0, cell);
                        const TTangentialCondition condition = m_boundary.Tangential(side, a, outward);
                        const std::vector<double>& shearMu = side.kind == ESideKind::Wall ? muWall : mu;
                        const double halfArea = halves[h].width * wo;
                        const double flux = rho * outward * halfArea;
                        double coefficient = 0.0;
                        if (condition.kind == TTangentialCondition::Held)
                            coefficient = shearMu[static_cast<size_t>(halves[h].cell)] * halfArea /
                                              (0.5 * g.Width(t, f[t])) +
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
            TIndex3 cellAt = f;
            cellAt[a] = hasHi ? hi : lo;
            const double pLo =
                hasLo ? fields.pressure[static_cast<size_t>(cellLo)] : m_boundary.Side(a, 0, cellAt).pressure;
            const double pHi =
                hasHi ? fields.pressure[static_cast<size_t>(cellHi)] : m_boundary.Side(a, 1, cellAt).pressure;
            source += (pLo - pHi) * areaA;
            if (m_bodyForce)
                source += (*m_bodyForce)[a][e];
            // The physical time derivative acts like a wall's shear, so SIMPLEC's d sees it.
            if (m_timeTerm && m_timeTerm->rate > 0.0) {
                walls += rho * volume * m_timeTerm->rate;
                source += rho * volume * m_timeTerm->rate * m_timeTerm->target[a][e];
            }
            if (transposed)
                source += stress;

            // An element's own terms act on this face alone, like a wall's shear.
            if (m_terms && !m_terms->implicit[a].empty()) {
                walls += m_terms->implicit[a][e];
                source += m_terms->source[a][e];
            }

            // The inertia is added over all faces at once below: its chain of divisions
            // then overlaps from face to face.
            sys.diagonal[e] = neighbours + walls;
            sys.source[e] = source;
            out.d[e] = walls;
            throughFlow[e] = fluxSum;
        };
        auto assembleRow = [&](int k, int j, auto scheme, auto fixedAxis) {
            for (int i = 0; i < faces.n[0]; ++i) {
                const TIndex3 f{i, j, k};
                const size_t e = faces.Index(f);
                if (plain[e])
                    assembleFace(f, e, std::true_type{}, scheme, fixedAxis);
                else
                    assembleFace(f, e, std::false_type{}, scheme, std::integral_constant<int, -1>{});
            }
        };
        // Over rows, not planes, so a block one cell thick is shared out too.
#pragma omp for collapse(2) schedule(static)
        for (int k = 0; k < faces.n[2]; ++k)
            for (int j = 0; j < faces.n[1]; ++j) {
                WithSchemeConstant(m_scheme, [&](auto scheme) {
                    WithAxisConstant(a, [&](auto fixedAxis) { assembleRow(k, j, scheme, fixedAxis); });
                });
            }
    }
    AddInertia(a, fields.velocity[a], step, out);
}

void CMomentumEquation::AddInertia(int a, const std::vector<double>& u, const TFalseTimeStep& step,
                                   TMomentumSystem& out) const
{
    const TFaceVolumes& volumes = FaceVolumes(a);
    const double* throughFlow = m_throughFlow[static_cast<size_t>(a)].data();
    TSevenPointSystem& sys = out.system;
    const char* active = sys.active.data();
    double* diagonal = sys.diagonal.data();
    double* source = sys.source.data();
    double* d = out.d.data();
    const double* mass = volumes.mass.data();
    const double* area = volumes.area.data();
    const double* longestSide = volumes.longestSide.data();
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(u.size());
    // Every face computed, a held one's inertia made nothing, without branches, so the divisions
    // run side by side.
    auto pass = [&](auto local) {
        constexpr std::ptrdiff_t kBlock = 1024;
#pragma omp parallel for schedule(static)
        for (std::ptrdiff_t block = 0; block < count; block += kBlock) {
            const std::ptrdiff_t end = std::min(block + kBlock, count);
#pragma omp simd
            for (std::ptrdiff_t e = block; e < end; ++e) {
                // The false time step answers the face's own through-flow and the reference flow
                // together (their rates added), so still air takes a finite step. Taking only the
                // larger of the two gave the faces of a fan's jet, whose speed is the reference,
                // twice the step, and a sealed box with a fan in and a fan out never converged.
                double dt = step.blockStep;
                if constexpr (decltype(local)::value) {
                    const double floorRate = step.referenceVelocity / longestSide[e];
                    dt = step.courant / (0.5 * throughFlow[e] / mass[e] + floorRate);
                }
                // 1 on a solved face, 0 on a held one, whose d the assembly left at 0.
                const double solved = static_cast<double>(active[e]);
                const double inertia = mass[e] / dt * solved;
                const double walls = d[e];
                diagonal[e] += inertia;
                source[e] += inertia * u[e];
                d[e] = area[e] / (walls + inertia + (1.0 - solved)) * solved;
            }
        }
    };
    if (step.local)
        pass(std::true_type{});
    else
        pass(std::false_type{});
}

const CMomentumEquation::TFaceVolumes& CMomentumEquation::FaceVolumes(int a) const
{
    TFaceVolumes& volumes = m_volumes[static_cast<size_t>(a)];
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& faces = g.FaceShape(a);
    if (volumes.mass.size() == faces.Count())
        return volumes;
    const int na = g.Cells(a);
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    volumes.mass.resize(faces.Count());
    volumes.area.resize(faces.Count());
    volumes.longestSide.resize(faces.Count());
    for (int k = 0; k < faces.n[2]; ++k)
        for (int j = 0; j < faces.n[1]; ++j)
            for (int i = 0; i < faces.n[0]; ++i) {
                const TIndex3 f{i, j, k};
                const size_t e = faces.Index(f);
                // As the assembly takes them: a cyclic axis's face 0 has the last cell below it.
                const bool hasLo = f[a] > 0 || m_boundary.Cyclic(a);
                const int lo = f[a] > 0 ? f[a] - 1 : na - 1;
                const double halfLo = hasLo ? 0.5 * g.Width(a, lo) : 0.0;
                const double halfHi = f[a] < na ? 0.5 * g.Width(a, f[a]) : 0.0;
                const double length = halfLo + halfHi;
                const double areaA = g.Width(b, f[b]) * g.Width(c, f[c]);
                volumes.mass[e] = m_fluid.density * (length * areaA);
                volumes.area[e] = areaA;
                volumes.longestSide[e] = std::max({length, g.Width(b, f[b]), g.Width(c, f[c])});
            }
    return volumes;
}

} // namespace flowsolver
