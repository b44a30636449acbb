#include "flowsolver/discretisation/PressureCorrection.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace flowsolver {

CPressureCorrection::CPressureCorrection(const CFlowBoundary& boundary, const TFluid& fluid)
    : m_boundary(boundary), m_fluid(fluid)
{
}

namespace {

// Where a row of cells (j, k across x) finds its entries: its first cell, the faces under that
// cell along each axis, and the widths that make each face's area. A face's area is the product
// of the cell's two widths across it; along x that is one value for the whole row.
struct TCellRow
{
    size_t cell;
    std::array<size_t, 3> face;
    double areaX;  // the row's faces normal to x
    double widthY; // across y, times the cell's width along x: faces normal to z
    double widthZ; // across z, times the cell's width along x: faces normal to y
};

TCellRow CellRow(const CBlockGrid& g, int j, int k)
{
    TCellRow row;
    row.cell = g.CellShape().Index(0, j, k);
    for (int a = 0; a < 3; ++a)
        row.face[a] = g.FaceShape(a).Index(0, j, k);
    row.widthY = g.Width(1, j);
    row.widthZ = g.Width(2, k);
    row.areaX = row.widthY * row.widthZ;
    return row;
}

} // namespace

double CPressureCorrection::MassImbalance(const TFlowFields& fields, std::vector<double>& imbalance) const
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    imbalance.resize(cells.Count());
    const double* widthX = g.Widths(0).data();
    const std::array<size_t, 3> up{1, g.FaceShape(1).Stride(1), g.FaceShape(2).Stride(2)};
    const double* u[3] = {fields.velocity[0].data(), fields.velocity[1].data(), fields.velocity[2].data()};
    // Summed per row, then over the rows in order: the same sum on any number of threads.
    const int rows = cells.n[1] * cells.n[2];
    std::vector<double> rowSums(static_cast<size_t>(rows), 0.0);
#pragma omp parallel for schedule(static)
    for (int r = 0; r < rows; ++r) {
        const TCellRow row = CellRow(g, r % cells.n[1], r / cells.n[1]);
        double sum = 0.0;
        for (int i = 0; i < cells.n[0]; ++i) {
            const size_t c = row.cell + static_cast<size_t>(i);
            if (m_boundary.Blocked(c)) {
                imbalance[c] = 0.0;
                continue;
            }
            const size_t x = row.face[0] + i, y = row.face[1] + i, z = row.face[2] + i;
            double net = 0.0;
            net += (u[0][x + up[0]] - u[0][x]) * row.areaX;
            net += (u[1][y + up[1]] - u[1][y]) * (widthX[i] * row.widthZ);
            net += (u[2][z + up[2]] - u[2][z]) * (widthX[i] * row.widthY);
            imbalance[c] = m_fluid.density * (net - m_boundary.MassSource(c));
            sum += std::fabs(imbalance[c]);
        }
        rowSums[static_cast<size_t>(r)] = sum;
    }
    double sum = 0.0;
    for (double rowSum : rowSums)
        sum += rowSum;
    return sum;
}

void CPressureCorrection::FaceCoefficients(const std::array<const std::vector<double>*, 3>& d)
{
    const CBlockGrid& g = m_boundary.Grid();
    const double* widthX = g.Widths(0).data();
    const double rho = m_fluid.density;
    for (int a = 0; a < 3; ++a) {
        const TArrayShape& faces = g.FaceShape(a);
        std::vector<double>& coefficient = m_coefficient[static_cast<size_t>(a)];
        coefficient.resize(faces.Count());
        const double* da = d[a]->data();
#pragma omp parallel for collapse(2) schedule(static)
        for (int k = 0; k < faces.n[2]; ++k)
            for (int j = 0; j < faces.n[1]; ++j) {
                const size_t e0 = faces.Index(0, j, k);
                // Held faces carry no correction.
                auto store = [&](int i, double area) {
                    const size_t e = e0 + static_cast<size_t>(i);
                    coefficient[e] = m_boundary.FaceState(a, e) == EFaceState::Held ? 0.0 : rho * da[e] * area;
                };
                if (a == 0) {
                    const double area = g.Width(1, j) * g.Width(2, k);
                    for (int i = 0; i < faces.n[0]; ++i)
                        store(i, area);
                } else {
                    const double across = a == 1 ? g.Width(2, k) : g.Width(1, j);
                    for (int i = 0; i < faces.n[0]; ++i)
                        store(i, widthX[i] * across);
                }
            }
    }
}

void CPressureCorrection::Assemble(const std::array<const std::vector<double>*, 3>& d)
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    TCellOperator& op = m_operator;
    op.n = cells.n;
    for (int a = 0; a < 3; ++a)
        op.periodic[a] = m_boundary.Cyclic(a);
    for (auto& face : op.face)
        face.resize(cells.Count());
    op.diagonal.resize(cells.Count());
    op.fixed.assign(m_boundary.BlockedMask().begin(), m_boundary.BlockedMask().end());
    FaceCoefficients(d);
    const bool first = m_open.empty();
    if (first)
        MarkOpenCells();
    const int nx = cells.n[0];
    const bool cyclicX = m_boundary.Cyclic(0);
    // A face's coefficient joins the cell's diagonal below before above, a cyclic axis's last cell
    // taking its face above (face 0 again) first: the order in which the sums were always taken,
    // so the operator is the same to the bit on any number of threads. The cell's coupling along
    // the axis is its face above's, none at the block's end unless the axis wraps there.
    auto gather = [](double& diagonal, double below, double above, bool wraps, bool couples, double& coupling) {
        if (wraps) {
            diagonal += above;
            diagonal += below;
        } else {
            diagonal += below;
            diagonal += above;
        }
        coupling = couples ? above : 0.0;
    };
#pragma omp parallel for collapse(2) schedule(static)
    for (int k = 0; k < cells.n[2]; ++k)
        for (int j = 0; j < cells.n[1]; ++j) {
            const TCellRow row = CellRow(g, j, k);
            // Across x the whole row has one position along the axis: its faces below and above,
            // and whether it is the axis's last row.
            const double* below[3];
            const double* above[3];
            bool wraps[3], couples[3];
            const int at[3] = {0, j, k};
            for (int a = 1; a < 3; ++a) {
                const size_t stride = g.FaceShape(a).Stride(a);
                const bool last = at[a] == cells.n[a] - 1;
                wraps[a] = last && m_boundary.Cyclic(a);
                couples[a] = !last || wraps[a];
                below[a] = m_coefficient[static_cast<size_t>(a)].data() + row.face[a];
                above[a] = wraps[a] ? below[a] - static_cast<size_t>(at[a]) * stride : below[a] + stride;
            }
            const double* x = m_coefficient[0].data() + row.face[0];
            for (int i = 0; i < nx; ++i) {
                const size_t cell = row.cell + static_cast<size_t>(i);
                const bool lastX = i == nx - 1, wrapsX = lastX && cyclicX;
                double diagonal = 0.0;
                gather(diagonal, x[i], wrapsX ? x[0] : x[i + 1], wrapsX, !lastX || wrapsX, op.face[0][cell]);
                for (int a = 1; a < 3; ++a)
                    gather(diagonal, below[a][i], above[a][i], wraps[a], couples[a], op.face[a][cell]);
                op.diagonal[cell] = diagonal;
            }
        }
    HoldPressureLevels(first);
}

// A cell is open when an opening's face on the block's side carries a correction to it; the faces
// do not change under the iteration, so this is found at the first assembly.
void CPressureCorrection::MarkOpenCells()
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    m_open.assign(cells.Count(), 0);
    for (int a = 0; a < 3; ++a) {
        if (m_boundary.Cyclic(a))
            continue;
        const TArrayShape& faces = g.FaceShape(a);
        const std::vector<double>& coefficient = m_coefficient[static_cast<size_t>(a)];
        for (int k = 0; k < cells.n[2]; ++k)
            for (int j = 0; j < cells.n[1]; ++j)
                for (int i = 0; i < cells.n[0]; ++i) {
                    const TIndex3 at{i, j, k};
                    const size_t low = faces.Index(at);
                    const bool open = (at[a] == 0 && coefficient[low] != 0.0) ||
                                      (at[a] == cells.n[a] - 1 && coefficient[low + faces.Stride(a)] != 0.0);
                    if (open)
                        m_open[cells.Index(at)] = 1;
                }
    }
}

// Each connected fluid region without an opening has a singular operator: one of its cells keeps
// its pressure, which fixes the region's level. The regions follow from which faces are solved,
// which no iteration changes, so they are found once.
void CPressureCorrection::HoldPressureLevels(bool find)
{
    if (!find) {
        for (size_t cell : m_levelCells)
            m_operator.fixed[cell] = 1;
        return;
    }
    m_levelCells.clear();
    TCellOperator& op = m_operator;
    const size_t count = op.Count();
    std::vector<int> region(count, -1);
    std::vector<size_t> stack;
    // Neighbours through nonzero couplings, cyclic joins included.
    auto visitNeighbours = [&](size_t c, auto&& visit) {
        const int i = static_cast<int>(c % op.n[0]);
        const int j = static_cast<int>((c / op.n[0]) % op.n[1]);
        const int k = static_cast<int>(c / (static_cast<size_t>(op.n[0]) * op.n[1]));
        const int idx[3] = {i, j, k};
        for (int a = 0; a < 3; ++a) {
            size_t next = 0;
            if (op.Next(a, idx[a], c, next) && op.face[a][c] > 0.0)
                visit(next);
            if (idx[a] > 0 || op.periodic[a]) {
                const size_t previous = idx[a] > 0 ? c - op.Stride(a) : c + op.Span(a);
                if (op.face[a][previous] > 0.0)
                    visit(previous);
            }
        }
    };
    for (size_t seed = 0; seed < count; ++seed) {
        if (op.fixed[seed] || region[seed] >= 0)
            continue;
        bool open = false;
        region[seed] = 1;
        stack.assign(1, seed);
        while (!stack.empty()) {
            const size_t c = stack.back();
            stack.pop_back();
            open = open || m_open[c];
            auto visit = [&](size_t nb) {
                if (!op.fixed[nb] && region[nb] < 0) {
                    region[nb] = 1;
                    stack.push_back(nb);
                }
            };
            visitNeighbours(c, visit);
        }
        if (!open) {
            op.fixed[seed] = 1;
            m_levelCells.push_back(seed);
        }
    }
}

TLinearSolveResult CPressureCorrection::Correct(TFlowFields& fields, const std::array<const std::vector<double>*, 3>& d,
                                                const std::vector<double>& imbalance, double precision,
                                                int maxIterations)
{
    Assemble(d);
    m_rhs.resize(imbalance.size());
    for (size_t c = 0; c < imbalance.size(); ++c)
        m_rhs[c] = -imbalance[c];
    m_correction.assign(m_rhs.size(), 0.0);
    m_noCorrection.assign(static_cast<size_t>(m_boundary.Grid().Cells(0)), 0.0);
    m_solver.SetOperator(m_operator);
    const TLinearSolveResult result = m_solver.Solve(m_rhs, m_correction, {precision, maxIterations});

    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    for (int a = 0; a < 3; ++a)
        CorrectVelocities(a, *d[a], fields.velocity[a]);
    const long count = static_cast<long>(cells.Count());
#pragma omp parallel for schedule(static)
    for (long c = 0; c < count; ++c)
        if (!m_boundary.Blocked(static_cast<size_t>(c)))
            fields.pressure[static_cast<size_t>(c)] += m_correction[static_cast<size_t>(c)];
    return result;
}

// Each solved face moves with the difference of the corrections of the cells below and above it:
// a cyclic axis's face 0 has the last cell below it, a face on the block's side has none beyond.
void CPressureCorrection::CorrectVelocities(int a, const std::vector<double>& d, std::vector<double>& u) const
{
    const CBlockGrid& g = m_boundary.Grid();
    const TArrayShape& cells = g.CellShape();
    const TArrayShape& faces = g.FaceShape(a);
    const int n = cells.n[a];
    const bool cyclic = m_boundary.Cyclic(a);
    const double* p = m_correction.data();
    auto move = [&](size_t e, double pLow, double pHigh) {
        if (m_boundary.FaceState(a, e) != EFaceState::Held)
            u[e] += d[e] * (pLow - pHigh);
    };
#pragma omp parallel for collapse(2) schedule(static)
    for (int k = 0; k < faces.n[2]; ++k)
        for (int j = 0; j < faces.n[1]; ++j) {
            const size_t e0 = faces.Index(0, j, k);
            if (a == 0) {
                const double* row = p + cells.Index(0, j, k);
                move(e0, cyclic ? row[n - 1] : 0.0, row[0]);
                for (int i = 1; i < n; ++i)
                    move(e0 + static_cast<size_t>(i), row[i - 1], row[i]);
                move(e0 + static_cast<size_t>(n), row[n - 1], 0.0);
                continue;
            }
            // Across x the row's cells below and above all lie in one row of cells each.
            const int along = a == 1 ? j : k;
            auto cellRow = [&](int at) {
                return p + (a == 1 ? cells.Index(0, at, k) : cells.Index(0, j, at));
            };
            const double* low = along > 0 ? cellRow(along - 1) : cyclic ? cellRow(n - 1) : m_noCorrection.data();
            const double* high = along < n ? cellRow(along) : m_noCorrection.data();
            for (int i = 0; i < faces.n[0]; ++i)
                move(e0 + static_cast<size_t>(i), low[i], high[i]);
        }
}

} // namespace flowsolver
