#include "flowsolver/discretisation/EnergyEquation.h"

#include "flowsolver/core/AxisConstant.h"
#include "flowsolver/discretisation/Convection.h"
#include "flowsolver/discretisation/NeighbourStep.h"
#include "flowsolver/discretisation/ReusedSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace flowsolver {

double THeatBalance::Entering() const
{
    double entering = std::max(sources, 0.0) + std::max(flowSources, 0.0);
    for (double path : {walls, heldCells, openings})
        entering += std::max(-path, 0.0);
    return entering;
}

double THeatBalance::Leaving() const
{
    double leaving = std::max(-sources, 0.0) + std::max(-flowSources, 0.0);
    for (double path : {walls, heldCells, openings})
        leaving += std::max(path, 0.0);
    return leaving;
}

double THeatBalance::DifferencePercent() const
{
    const double entering = Entering(), leaving = Leaving();
    // Racks and coolers in a closed room balance among themselves: half the heat they move is the load.
    const double scale = std::max({entering, leaving, 0.5 * flowSourcesMoved});
    return scale > 0.0 ? 100.0 * (entering - leaving) / scale : 0.0;
}

CEnergyEquation::CEnergyEquation(const CBlockGrid& grid, const TThermalCells& cells, const CThermalWalls& walls,
                                 EConvectionScheme scheme, double inflowTemperature)
    : m_grid(grid), m_cells(cells), m_walls(walls), m_scheme(scheme), m_inflowTemperature(inflowTemperature)
{
}

double CEnergyEquation::FaceConductance(int a, const TIndex3& low, const TIndex3& high) const
{
    const TArrayShape& shape = m_grid.CellShape();
    const size_t l = shape.Index(low), h = shape.Index(high);
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    const double area = m_grid.Width(b, low[b]) * m_grid.Width(c, low[c]);
    const double halfLow = 0.5 * m_grid.Width(a, low[a]), halfHigh = 0.5 * m_grid.Width(a, high[a]);
    const size_t face = m_grid.FaceShape(a).Index(high);
    const bool plate = high[a] > 0 && m_cells.PlateOn(a, face); // never on a periodic seam
    if (plate && m_cells.wallConductivity[a].empty())
        return 0.0;
    const bool heldLow = m_cells.held[l] != 0, heldHigh = m_cells.held[h] != 0;
    if (heldLow && heldHigh)
        return 0.0;
    const double kLow = m_cells.Toward(a, l, h, plate), kHigh = m_cells.Toward(a, h, l, plate);
    double resistance = 0.0;
    if (m_cells.interpolated && !plate && !heldLow && !heldHigh && !m_cells.solid[l] && !m_cells.solid[h]) {
        const double distance = halfLow + halfHigh;
        resistance = distance * distance / (kLow * halfHigh + kHigh * halfLow);
    } else {
        resistance = (heldLow ? 0.0 : halfLow / kLow) + (heldHigh ? 0.0 : halfHigh / kHigh);
    }
    double along = m_cells.layers.Along(a, face);
    if (high[a] == 0) {
        // A periodic axis's seam: a plate reaching both ends conducts across it through the half
        // widths each end holds.
        TIndex3 end = high;
        end[a] = m_grid.Cells(a);
        const double toEnd = m_cells.layers.Along(a, m_grid.FaceShape(a).Index(end));
        along = along > 0.0 && toEnd > 0.0 ? along * toEnd / (along + toEnd) : 0.0;
    }
    return area / (resistance + m_cells.layers.Resistance(a, face)) + along;
}

bool CEnergyEquation::ThroughFlow(const TEnergyFlow& flow, const TThermalFace& face, double& outward) const
{
    outward = 0.0;
    if (!flow.boundary || flow.boundary->Blocked(face.cell))
        return false;
    const ESideKind kind = flow.boundary->Side(face.axis, face.side, face.at).kind;
    if (kind != ESideKind::Opening && kind != ESideKind::FixedVelocity)
        return false;
    if (flow.velocity) {
        TIndex3 at = face.at;
        at[face.axis] = face.side == 0 ? 0 : m_grid.Cells(face.axis);
        const double u = (*flow.velocity)[face.axis][m_grid.FaceShape(face.axis).Index(at)];
        outward = face.side == 0 ? -u : u;
    }
    return true;
}

double CEnergyEquation::InflowTemperature(const TThermalSide& condition) const
{
    return condition.kind == TThermalSide::Flux ? m_inflowTemperature : condition.temperature;
}

void CEnergyEquation::FaceConductances(const std::array<int, 3>& period) const
{
    const TArrayShape& shape = m_grid.CellShape();
    for (int a = 0; a < 3; ++a) {
        m_faceConductance[a].resize(m_grid.FaceShape(a).Count());
        m_noLayer.resize(std::max(m_noLayer.size(), m_faceConductance[a].size()), 0.0);
        // A periodic axis's face 0 joins the last cell to the first and takes the seam's own rule.
        const bool seam = period[a] > 0 && shape.n[a] > 1;
#pragma omp parallel for collapse(2) schedule(static)
        for (int k = 0; k < shape.n[2]; ++k)
            for (int j = 0; j < shape.n[1]; ++j)
                RowConductances(a, j, k, seam);
    }
}

void CEnergyEquation::RowConductances(int a, int j, int k, bool seam) const
{
    const TArrayShape& shape = m_grid.CellShape();
    const int n = shape.n[0];
    const size_t stride = shape.Stride(a), cell0 = shape.Index(0, j, k), face0 = m_grid.FaceShape(a).Index(0, j, k);
    double* conductance = m_faceConductance[a].data() + face0;
    // A face's index is that of its upper cell: along x a row's first face lies on the block's
    // side, along y or z a whole row does where j or k is 0.
    const int first = a == 0 ? 1 : 0;
    const TIndex3 row{0, j, k};
    if (a != 0 && row[a] == 0) {
        for (int i = 0; seam && i < n; ++i) {
            TIndex3 low{i, j, k};
            low[a] = shape.n[a] - 1;
            conductance[i] = FaceConductance(a, low, {i, j, k});
        }
        return;
    }
    if (a == 0 && seam)
        conductance[0] = FaceConductance(0, {n - 1, j, k}, {0, j, k});

    // Most faces lie between two free cells with no solid or plate beside them: their rule for the
    // whole row at once, without branches, so the divisions run side by side; the other faces
    // take the full rule after. A missing layer reads as none.
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    const double* kc = m_cells.conductivity[a].data();
    const double* resistance =
        (m_cells.layers.resistance[a].empty() ? m_noLayer : m_cells.layers.resistance[a]).data() + face0;
    const double* along = (m_cells.layers.along[a].empty() ? m_noLayer : m_cells.layers.along[a]).data() + face0;
    const double* widthX = m_grid.Widths(0).data();
    auto plainFaces = [&](auto alongX, auto interpolated) {
        // Along x the half widths change face by face and the area stays; across x the area is
        // the row's width across times the cell's along x, and the half widths stay.
        const int across = b == 0 ? c : b;
        const double rowArea =
            alongX ? m_grid.Width(b, row[b]) * m_grid.Width(c, row[c]) : m_grid.Width(across, row[across]);
        const double rowLow = alongX ? 0.0 : 0.5 * m_grid.Width(a, row[a] - 1);
        const double rowHigh = alongX ? 0.0 : 0.5 * m_grid.Width(a, row[a]);
#pragma omp simd
        for (int i = first; i < n; ++i) {
            const size_t h = cell0 + static_cast<size_t>(i), l = h - stride;
            double area = rowArea, halfLow = rowLow, halfHigh = rowHigh;
            if constexpr (decltype(alongX)::value) {
                halfLow = 0.5 * widthX[i - 1];
                halfHigh = 0.5 * widthX[i];
            } else {
                area = rowArea * widthX[i];
            }
            double r = 0.0;
            if constexpr (decltype(interpolated)::value) {
                const double distance = halfLow + halfHigh;
                r = distance * distance / (kc[l] * halfHigh + kc[h] * halfLow);
            } else {
                r = halfLow / kc[l] + halfHigh / kc[h];
            }
            conductance[i] = area / (r + resistance[i]) + along[i];
        }
    };
    if (a == 0)
        m_cells.interpolated ? plainFaces(std::true_type{}, std::true_type{})
                             : plainFaces(std::true_type{}, std::false_type{});
    else
        m_cells.interpolated ? plainFaces(std::false_type{}, std::true_type{})
                             : plainFaces(std::false_type{}, std::false_type{});
    // Most rows have no such face, which a scan of the whole row without branches finds.
    const bool solids = !m_cells.solid.empty();
    char beside = 0;
    auto scanCells = [&](const std::vector<char>& marks) {
#pragma omp simd reduction(| : beside)
        for (int i = first; i < n; ++i) {
            const size_t h = cell0 + static_cast<size_t>(i), l = h - stride;
            beside |= static_cast<char>(marks[l] | marks[h]);
        }
    };
    scanCells(m_cells.held);
    if (solids)
        scanCells(m_cells.solid);
    if (m_cells.plates && !m_cells.plates->WallFaces(a).empty()) {
        const char* plates = m_cells.plates->WallFaces(a).data() + face0;
#pragma omp simd reduction(| : beside)
        for (int i = first; i < n; ++i)
            beside |= plates[i];
    }
    if (!beside)
        return;
    for (int i = first; i < n; ++i) {
        const size_t h = cell0 + static_cast<size_t>(i), l = h - stride, f = face0 + static_cast<size_t>(i);
        const bool plate = m_cells.PlateOn(a, f);
        if (!plate && !m_cells.held[l] && !m_cells.held[h] && !(solids && (m_cells.solid[l] || m_cells.solid[h])))
            continue;
        TIndex3 low{i, j, k};
        --low[a];
        conductance[i] = FaceConductance(a, low, {i, j, k});
    }
}

void CEnergyEquation::Assemble(const TEnergyFlow& flow, const std::vector<double>& t,
                               const std::vector<double>* inertia, const std::vector<double>* previous,
                               double falseCourant, TSevenPointSystem& out) const
{
    const TArrayShape& shape = m_grid.CellShape();
    PrepareReusedSystem(out, shape);
    for (int a = 0; a < 3; ++a)
        out.period[a] = flow.boundary && flow.boundary->Cyclic(a) ? shape.n[a] : 0;
    const double rhoCp = flow.density * flow.heatCapacity;
    // Each face's conductance once, read by the cells on both its sides.
    FaceConductances(out.period);
    // Flat-index steps of the cells and of each axis's faces.
    std::array<std::ptrdiff_t, 3> cs;
    std::array<std::array<std::ptrdiff_t, 3>, 3> fs;
    for (int a = 0; a < 3; ++a) {
        cs[a] = static_cast<std::ptrdiff_t>(shape.Stride(a));
        for (int x = 0; x < 3; ++x)
            fs[a][x] = static_cast<std::ptrdiff_t>(m_grid.FaceShape(a).Stride(x));
    }
    // The neighbour's place along an axis; -1 past the block's end.
    auto step = [&](int axis, int position, int s) { return NeighbourStep(position, s, out.period[axis], shape.n[axis]); };
    // The second-order face values' distances along each axis.
    std::array<TFaceLines, 3> lines;
    if (m_scheme == EConvectionScheme::Tvd)
        for (int a = 0; a < 3; ++a)
            lines[a] = CentredLines(m_grid, a, out.period[a]);

    // Past the block's side the value upwind of the upwind cell is the cell's own mirrored about the
    // side's held temperature half a cell away, so the second-order face value stays second order in
    // the cells next to a held wall; a side with air through it, a layer on it or no held temperature
    // leaves the face upwind.
    auto mirroredAtSide = [&](int a, int side, const TIndex3& cell, double value, double& mirrored) {
        const TThermalSide& condition = m_walls.Condition(a, side, cell);
        if (condition.kind != TThermalSide::Held)
            return false;
        if (flow.boundary && flow.boundary->Side(a, side, cell).kind != ESideKind::Wall)
            return false;
        TIndex3 onSide = cell;
        onSide[a] = side == 0 ? 0 : shape.n[a];
        const size_t face = m_grid.FaceShape(a).Index(onSide);
        if (m_cells.layers.Resistance(a, face) != 0.0 || m_cells.layers.Along(a, face) != 0.0)
            return false;
        mirrored = 2.0 * condition.temperature - value;
        return true;
    };

    // The arrays each face reads and writes, looked up once for the pass.
    std::array<const double*, 3> conductances{}, velocities{};
    std::array<double*, 3> lows{}, highs{};
    for (int a = 0; a < 3; ++a) {
        conductances[a] = m_faceConductance[a].data();
        velocities[a] = flow.velocity ? (*flow.velocity)[a].data() : nullptr;
        lows[a] = out.low[a].data();
        highs[a] = out.high[a].data();
    }
    // One cell's row: a cell inside the block along every axis has all six neighbours one step
    // away, so its instance takes no block-end tests; the scheme is fixed for the whole pass.
    auto assembleCell = [&](const TIndex3& at, size_t c, auto inside, auto scheme) {
        constexpr bool tvd = decltype(scheme)::value == EConvectionScheme::Tvd;
        constexpr bool upwind = decltype(scheme)::value != EConvectionScheme::Hybrid; // TVD corrects on upwind
        if (m_cells.held[c]) {
            ClearEntry(out, c);
            return;
        }
        out.active[c] = 1;
        double diagonal = 0.0, source = m_cells.source[c], fluxSum = 0.0;
        // Each axis and side a constant of its own instance, so the indices fold.
        auto axisFaces = [&](auto axis) {
            constexpr int a = decltype(axis)::value;
            constexpr int b = (a + 1) % 3, d = (a + 2) % 3;
            const double area = m_grid.Width(b, at[b]) * m_grid.Width(d, at[d]);
            const auto& f = fs[a];
            const std::ptrdiff_t face = at[0] * f[0] + at[1] * f[1] + at[2] * f[2]; // the low face
            auto sideFace = [&](auto sign) {
                constexpr int s = decltype(sign)::value;
                int nbAt = at[a] + s;
                if constexpr (!decltype(inside)::value) {
                    nbAt = step(a, at[a], s);
                    if (nbAt < 0 || nbAt == at[a]) {
                        (s < 0 ? lows : highs)[a][c] = 0.0;
                        return;
                    }
                }
                const size_t nb = c + (nbAt - at[a]) * cs[a];
                // The face's index is that of its upper cell.
                const double conductance = conductances[a][s < 0 ? face : face + (nbAt - at[a]) * f[a]];
                double flux = 0.0; // W/K leaving through the face
                if (velocities[a])
                    flux = s * rhoCp * velocities[a][face + (s > 0 ? f[a] : 0)] * area;
                const double coefficient =
                    upwind ? UpwindCoefficient(flux, conductance) : HybridCoefficient(flux, conductance);
                (s < 0 ? lows : highs)[a][c] = coefficient;
                diagonal += coefficient;
                fluxSum += std::fabs(flux);
                if (!tvd || flux == 0.0)
                    return;
                // The bounded second-order face value as a correction on upwind.
                const bool leaving = flux > 0.0;
                const size_t up = leaving ? c : nb, down = leaving ? nb : c;
                const int upAt = leaving ? at[a] : nbAt;
                const int farAt = step(a, upAt, leaving ? -s : s);
                double farValue = 0.0;
                if (farAt >= 0)
                    farValue = t[up + (farAt - upAt) * cs[a]];
                else {
                    TIndex3 upCell = at;
                    upCell[a] = upAt;
                    if (!mirroredAtSide(a, (s > 0) == leaving ? 0 : 1, upCell, t[up], farValue))
                        return;
                }
                source -= flux * (TvdFaceValue(lines[a].At(upAt, (s > 0) == leaving), farValue, t[up], t[down]) - t[up]);
            };
            sideFace(std::integral_constant<int, -1>{});
            sideFace(std::integral_constant<int, +1>{});
        };
        ForEachAxisConstant(axisFaces);
        if (falseCourant > 0.0 && fluxSum > 0.0) {
            const double relaxation = 0.5 * fluxSum / falseCourant;
            diagonal += relaxation;
            source += relaxation * t[c];
        }
        if (inertia) {
            diagonal += (*inertia)[c];
            source += (*inertia)[c] * (*previous)[c];
        }
        out.diagonal[c] = diagonal;
        out.source[c] = source;
    };
    // The cells of a row inside the block between its two ends, none of them held: assembleCell's
    // sums in its order for the whole row at once, without branches, so the arithmetic runs two
    // cells at a time. Not for the second-order scheme, whose correction reaches past the neighbours.
    auto assembleInsideRow = [&](int j, int k, auto scheme, auto withInertia) {
        constexpr bool upwind = decltype(scheme)::value != EConvectionScheme::Hybrid;
        auto coefficientOf = [](double flux, double conductance) {
            return upwind ? UpwindCoefficient(flux, conductance) : HybridCoefficient(flux, conductance);
        };
        const size_t row = shape.Index(0, j, k);
        const double* widthX = m_grid.Widths(0).data();
        // Each axis's faces of the row (a face's index is that of its upper cell) and coefficients.
        auto faceRow = [&](const std::array<const double*, 3>& arrays, int a) {
            return arrays[a] + m_grid.FaceShape(a).Index(0, j, k);
        };
        const double *conductanceX = faceRow(conductances, 0), *conductanceY = faceRow(conductances, 1),
                     *conductanceZ = faceRow(conductances, 2);
        const double *velocityX = faceRow(velocities, 0), *velocityY = faceRow(velocities, 1),
                     *velocityZ = faceRow(velocities, 2);
        double *lowX = lows[0] + row, *lowY = lows[1] + row, *lowZ = lows[2] + row;
        double *highX = highs[0] + row, *highY = highs[1] + row, *highZ = highs[2] + row;
        // From a cell's low face to its high one along each axis.
        const std::ptrdiff_t upY = fs[1][1], upZ = fs[2][2];
        const double widthY = m_grid.Width(1, j), widthZ = m_grid.Width(2, k), areaX = widthY * widthZ;
        const double outScale = 1 * rhoCp, inScale = -1 * rhoCp; // flux's sign on the high and low faces
        const double* cellSource = m_cells.source.data() + row;
        const double* value = t.data() + row;
        const double* inertiaRow = withInertia ? inertia->data() + row : nullptr;
        const double* previousRow = withInertia ? previous->data() + row : nullptr;
        double* diagonalRow = out.diagonal.data() + row;
        double* sourceRow = out.source.data() + row;
        const double courant = falseCourant;
        const bool relaxing = courant > 0.0;
        const int n = shape.n[0];
        std::fill(out.active.begin() + static_cast<std::ptrdiff_t>(row) + 1,
                  out.active.begin() + static_cast<std::ptrdiff_t>(row) + shape.n[0] - 1, char{1});
#pragma omp simd
        for (int i = 1; i < n - 1; ++i) {
            const double areaY = widthZ * widthX[i], areaZ = widthX[i] * widthY;
            // W/K leaving through each face, low then high along x, y and z, and their coefficients.
            const double fluxXLow = inScale * velocityX[i] * areaX, fluxXHigh = outScale * velocityX[i + 1] * areaX;
            const double fluxYLow = inScale * velocityY[i] * areaY, fluxYHigh = outScale * velocityY[i + upY] * areaY;
            const double fluxZLow = inScale * velocityZ[i] * areaZ, fluxZHigh = outScale * velocityZ[i + upZ] * areaZ;
            const double xLow = coefficientOf(fluxXLow, conductanceX[i]);
            const double xHigh = coefficientOf(fluxXHigh, conductanceX[i + 1]);
            const double yLow = coefficientOf(fluxYLow, conductanceY[i]);
            const double yHigh = coefficientOf(fluxYHigh, conductanceY[i + upY]);
            const double zLow = coefficientOf(fluxZLow, conductanceZ[i]);
            const double zHigh = coefficientOf(fluxZHigh, conductanceZ[i + upZ]);
            lowX[i] = xLow;
            highX[i] = xHigh;
            lowY[i] = yLow;
            highY[i] = yHigh;
            lowZ[i] = zLow;
            highZ[i] = zHigh;
            // Summed in assembleCell's order.
            double diagonal = 0.0 + xLow + xHigh + yLow + yHigh + zLow + zHigh;
            const double fluxSum = 0.0 + std::fabs(fluxXLow) + std::fabs(fluxXHigh) + std::fabs(fluxYLow) +
                                   std::fabs(fluxYHigh) + std::fabs(fluxZLow) + std::fabs(fluxZHigh);
            double source = cellSource[i];
            const bool relaxes = relaxing & (fluxSum > 0.0);
            const double relaxation = 0.5 * fluxSum / courant;
            const double relaxedDiagonal = diagonal + relaxation, relaxedSource = source + relaxation * value[i];
            diagonal = relaxes ? relaxedDiagonal : diagonal;
            source = relaxes ? relaxedSource : source;
            if constexpr (decltype(withInertia)::value) {
                diagonal += inertiaRow[i];
                source += inertiaRow[i] * previousRow[i];
            }
            diagonalRow[i] = diagonal;
            sourceRow[i] = source;
        }
    };
    const bool rowPass = flow.velocity && shape.n[0] > 2 && m_scheme != EConvectionScheme::Tvd;
    const char* held = m_cells.held.data();
    auto assembleCells = [&](auto scheme) {
        // Over rows, not planes, so a block one cell thick is shared out too.
#pragma omp parallel for collapse(2) schedule(static)
        for (int k = 0; k < shape.n[2]; ++k)
            for (int j = 0; j < shape.n[1]; ++j) {
                const bool rowInside = j > 0 && j + 1 < shape.n[1] && k > 0 && k + 1 < shape.n[2];
                const size_t row = shape.Index(0, j, k);
                if constexpr (decltype(scheme)::value != EConvectionScheme::Tvd)
                    if (rowInside && rowPass && std::none_of(held + row + 1, held + row + shape.n[0] - 1,
                                                             [](char h) { return h != 0; })) {
                        assembleCell({0, j, k}, row, std::false_type{}, scheme);
                        if (inertia)
                            assembleInsideRow(j, k, scheme, std::true_type{});
                        else
                            assembleInsideRow(j, k, scheme, std::false_type{});
                        const int last = shape.n[0] - 1;
                        assembleCell({last, j, k}, row + static_cast<size_t>(last), std::false_type{}, scheme);
                        continue;
                    }
                for (int i = 0; i < shape.n[0]; ++i) {
                    const TIndex3 at{i, j, k};
                    const size_t c = shape.Index(at);
                    if (rowInside && i > 0 && i + 1 < shape.n[0])
                        assembleCell(at, c, std::true_type{}, scheme);
                    else
                        assembleCell(at, c, std::false_type{}, scheme);
                }
            }
    };
    WithSchemeConstant(m_scheme, assembleCells);

    // Air a source blows in enters its cell at the source's temperature; drawn air leaves with the
    // cell's, which the upwind coefficients of the other faces already hold.
    if (flow.sources && !flow.sources->inflow.empty())
        for (size_t c = 0; c < shape.Count(); ++c)
            if (out.active[c] && flow.sources->inflow[c] > 0.0) {
                out.diagonal[c] += flow.sources->inflow[c];
                out.source[c] += flow.sources->inflow[c] * flow.sources->temperature[c];
            }

    // The sides: a cell may have several, so they come after the cells' loop.
    for (const TThermalFace& face : m_walls.Faces()) {
        if (m_cells.held[face.cell] || out.period[face.axis] > 0)
            continue;
        double outward = 0.0;
        if (ThroughFlow(flow, face, outward)) {
            if (outward > 0.0)
                continue; // leaving air carries the cell's temperature out: no gradient
            const double inflow = -rhoCp * outward * face.area; // W/K
            out.diagonal[face.cell] += inflow;
            out.source[face.cell] += inflow * InflowTemperature(face.condition);
        }
        if (face.condition.kind == TThermalSide::Flux) {
            out.source[face.cell] += face.condition.heatFlux * face.area;
        } else {
            out.diagonal[face.cell] += face.conductance;
            out.source[face.cell] += face.conductance * face.condition.temperature;
        }
    }
}

THeatBalance CEnergyEquation::Balance(const TEnergyFlow& flow, const std::vector<double>& t) const
{
    THeatBalance balance;
    const TArrayShape& shape = m_grid.CellShape();
    const double rhoCp = flow.density * flow.heatCapacity;
    for (size_t c = 0; c < shape.Count(); ++c)
        if (!m_cells.held[c])
            balance.sources += m_cells.source[c];
    if (flow.sources)
        balance.flowSourcesMoved = flow.sources->heatMoved;
    if (flow.sources && !flow.sources->inflow.empty())
        for (size_t c = 0; c < shape.Count(); ++c) {
            const double in = flow.sources->inflow[c] * (flow.sources->temperature[c] - m_inflowTemperature);
            const double out = flow.sources->outflow[c] * (t[c] - m_inflowTemperature);
            balance.flowSources += in - out;
            balance.throughput += std::fabs(in) + std::fabs(out);
        }
    // Into held cells across the faces they share with free ones.
    for (int a = 0; a < 3; ++a) {
        const size_t stride = shape.Stride(a);
        for (int k = 0; k < shape.n[2]; ++k)
            for (int j = 0; j < shape.n[1]; ++j)
                for (int i = 0; i < shape.n[0]; ++i) {
                    const TIndex3 low{i, j, k};
                    if (low[a] + 1 >= shape.n[a])
                        continue;
                    const size_t l = shape.Index(low), h = l + stride;
                    if ((m_cells.held[l] != 0) == (m_cells.held[h] != 0))
                        continue;
                    TIndex3 high = low;
                    ++high[a];
                    const double flow = FaceConductance(a, low, high) * (t[l] - t[h]);
                    balance.heldCells += m_cells.held[h] ? flow : -flow;
                    balance.throughput += std::fabs(flow);
                }
    }
    for (const TThermalFace& face : m_walls.Faces()) {
        if (m_cells.held[face.cell] || (flow.boundary && flow.boundary->Cyclic(face.axis)))
            continue;
        double outward = 0.0;
        if (!ThroughFlow(flow, face, outward)) {
            const double leaving = face.HeatLeaving(t[face.cell]);
            balance.walls += leaving;
            balance.throughput += std::fabs(leaving);
            continue;
        }
        // Enthalpy against the inflow temperature, and conduction where air comes in or stands.
        const double inflowT = InflowTemperature(face.condition);
        const double leaving = outward > 0.0
                                   ? rhoCp * outward * face.area * (t[face.cell] - m_inflowTemperature)
                                   : rhoCp * outward * face.area * (inflowT - m_inflowTemperature) +
                                         face.HeatLeaving(t[face.cell]);
        balance.openings += leaving;
        balance.throughput += std::fabs(leaving);
    }
    return balance;
}

} // namespace flowsolver
