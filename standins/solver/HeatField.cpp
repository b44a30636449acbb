/*
 * Solves heat conduction on a box grid by conjugate gradients with a red-black Gauss-Seidel
 * preconditioner. The constructor turns solids, sources and outer walls into conductances between
 * free cells, and folds everything of known temperature into m_held and m_heldFlow. BeginSolve
 * sets up the equations of a steady solve or one time step, after which Iterate improves m_t call
 * by call and answers the remaining imbalance. Iterate relies on the residual, direction and m_rz
 * left by BeginSolve or by the Iterate before it, so a changed field, previous field or time step
 * needs a new BeginSolve.
 */
#include "HeatField.h"

#include <algorithm>
#include <cmath>

namespace standin {

CHeatField::CHeatField(const TSolverInput& input)
{
    for (int a = 0; a < 3; ++a) {
        m_lines[a] = input.lines[a];
        m_n[a] = static_cast<int>(m_lines[a].size()) - 1;
    }
    // Index runs fastest along x, so a neighbour along axis a lies m_stride[a] entries away: 1, 4
    // and 12 on a grid of 4 x 3 x 2 cells.
    m_stride = {1, static_cast<size_t>(m_n[0]), static_cast<size_t>(m_n[0]) * m_n[1]};
    const size_t count = static_cast<size_t>(m_n[0]) * m_n[1] * m_n[2];
    const double fluid = input.task.Real("Lam_FLUID", 0.0263);
    for (auto& k : m_k)
        k.assign(count, fluid);
    m_wallTemperature = input.task.Real("T_level", 293.15);
    m_t.assign(count, m_wallTemperature);
    m_q.assign(count, 0.0);
    // rho c of the fluid for every cell: the stand-in knows no solid capacities.
    const double rhoCp = input.task.TableAt("Rho_FLUID", "Value", m_wallTemperature, 1.2) *
                         input.task.Real("HeatCapacity", 1007.0);
    m_capacity.assign(count, 0.0);
    for (int k = 0; k < m_n[2]; ++k)
        for (int j = 0; j < m_n[1]; ++j)
            for (int i = 0; i < m_n[0]; ++i) {
                const double volume = (m_lines[0][i + 1] - m_lines[0][i]) * (m_lines[1][j + 1] - m_lines[1][j]) *
                                      (m_lines[2][k + 1] - m_lines[2][k]);
                m_capacity[Index(i, j, k)] = rhoCp * volume;
            }
    m_fixed.assign(count, 0);
    for (const TSolidRecord& solid : input.solids)
        ApplyBox(solid.cells, [&](size_t cell, double) {
            // The floor keeps the division by conductivity finite below; a solid given as a
            // perfect insulator then conducts next to nothing.
            for (int a = 0; a < 3; ++a)
                m_k[a][cell] = std::max(solid.conductivity[a], 1e-12);
            if (solid.fixed) {
                m_fixed[cell] = 1;
                m_t[cell] = solid.fixedTemperature;
            }
        });
    // Taken after the held temperatures are set, so that the first time step starts from them too.
    m_previous = m_t;
    for (const THeatSource& source : input.sources) {
        double volume = 0.0;
        // The volume is summed over the cells inside the grid, so a box that sticks out still
        // gives its whole power to the part inside. A source of 10 W over two cells of 1 and 3
        // cubic millimetres gives them 2.5 and 7.5 W.
        ApplyBox(source.cells, [&](size_t, double v) { volume += v; });
        if (volume > 0.0)
            ApplyBox(source.cells, [&](size_t cell, double v) { m_q[cell] += source.power * v / volume; });
    }
    for (size_t c = 0; c < count; ++c) {
        if (m_fixed[c]) {
            m_q[c] = 0.0; // a held cell's temperature does not depend on what it generates
            m_oneHeldTemperature = m_oneHeldTemperature && m_t[c] == m_wallTemperature;
        }
        // Summed after the held cells are cleared, so it counts what the free cells generate.
        m_sourcePower += m_q[c];
    }

    // The conductances. A held solid keeps its faces at its temperature, so the path from a
    // free cell to it is the free cell's half width alone, as it is to an outer face.
    for (auto& face : m_face)
        face.assign(count, 0.0);
    m_held.assign(count, 0.0);
    m_heldFlow.assign(count, 0.0);
    m_wall.assign(count, 0.0);
    for (int k = 0; k < m_n[2]; ++k)
        for (int j = 0; j < m_n[1]; ++j)
            for (int i = 0; i < m_n[0]; ++i) {
                const int idx[3] = {i, j, k};
                const size_t c = Index(i, j, k);
                for (int a = 0; a < 3; ++a) {
                    const int b = (a + 1) % 3, d = (a + 2) % 3;
                    const double area = (m_lines[b][idx[b] + 1] - m_lines[b][idx[b]]) *
                                        (m_lines[d][idx[d] + 1] - m_lines[d][idx[d]]);
                    // The half cell's resistance for one square metre: 0.01 m of width at 0.5 W/(m
                    // K) gives 0.01, and a face of 0.0001 m2 then conducts 0.01 W/K.
                    const double half = 0.5 * (m_lines[a][idx[a] + 1] - m_lines[a][idx[a]]) / m_k[a][c];
                    // Two when the grid is one cell thick along this axis, as both of its faces
                    // are then outer ones.
                    const int walls = (idx[a] == 0 ? 1 : 0) + (idx[a] == m_n[a] - 1 ? 1 : 0);
                    // m_wall counts held cells as well, because WallHeatFlow needs their heat;
                    // m_held and m_heldFlow belong to the equations of the free cells alone.
                    m_wall[c] += walls * area / half;
                    if (!m_fixed[c]) {
                        m_held[c] += walls * area / half;
                        m_heldFlow[c] += walls * area / half * m_wallTemperature;
                    }
                    if (idx[a] + 1 >= m_n[a])
                        continue;
                    // Each inner face is visited once, from its lower cell, and stored there.
                    const size_t o = c + m_stride[a];
                    const double otherHalf = 0.5 * (m_lines[a][idx[a] + 2] - m_lines[a][idx[a] + 1]) / m_k[a][o];
                    if (!m_fixed[c] && !m_fixed[o]) {
                        // The two half cells conduct in series, so their resistances add. The
                        // entry stays zero for a face with a held cell on either side, which keeps
                        // held cells out of NeighbourSum.
                        m_face[a][c] = area / (half + otherHalf);
                    } else if (!m_fixed[c]) {
                        // The known temperature moves to the right-hand side and its conductance
                        // to the diagonal, so the matrix of the free cells stays symmetric.
                        m_held[c] += area / half;
                        m_heldFlow[c] += area / half * m_t[o];
                    } else if (!m_fixed[o]) {
                        m_held[o] += area / otherHalf;
                        m_heldFlow[o] += area / otherHalf * m_t[c];
                    }
                }
            }
    m_inertia.assign(count, 0.0);
    m_diagonal.assign(count, 1.0);
    m_r.assign(count, 0.0);
    m_z.assign(count, 0.0);
    m_p.assign(count, 0.0);
    m_ap.assign(count, 0.0);
}

// Calls apply with the index and the volume of each cell of the box that lies in the grid. Boxes
// count from 1 with the last cell included: first 3 and last 5 become lo 2 and hi 5, the cells 2,
// 3 and 4. A box wholly outside along one axis makes no call.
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

// The heat the neighbours' values bring to a cell. The face towards the lower neighbour is stored
// at that neighbour, hence m_face[a][c - s].
double CHeatField::NeighbourSum(const std::vector<double>& v, int i, int j, int k, size_t c) const
{
    const int idx[3] = {i, j, k};
    double sum = 0.0;
    for (int a = 0; a < 3; ++a) {
        const size_t s = m_stride[a];
        if (idx[a] + 1 < m_n[a])
            sum += m_face[a][c] * v[c + s];
        if (idx[a] > 0)
            sum += m_face[a][c - s] * v[c - s];
    }
    return sum;
}

// Applies the matrix of the equations to v. The out vector must be another one than v, whose
// neighbouring values are still being read.
void CHeatField::Multiply(const std::vector<double>& v, std::vector<double>& out) const
{
#pragma omp parallel for schedule(static)
    for (int k = 0; k < m_n[2]; ++k)
        for (int j = 0; j < m_n[1]; ++j)
            for (int i = 0; i < m_n[0]; ++i) {
                const size_t c = Index(i, j, k);
                // Held rows answer zero, so those cells add nothing to the products with m_ap.
                out[c] = m_fixed[c] ? 0.0 : m_diagonal[c] * v[c] - NeighbourSum(v, i, j, k, c);
            }
}

void CHeatField::Precondition(const std::vector<double>& r, std::vector<double>& z) const
{
    // Red, black, red: a forward and a backward Gauss-Seidel sweep, so the preconditioner stays
    // symmetric, as conjugate gradients need.
    std::fill(z.begin(), z.end(), 0.0);
    for (int colour : {0, 1, 0}) {
#pragma omp parallel for schedule(static)
        // Cells of one colour have neighbours of the other colour only, so the threads read no
        // value that this pass writes. For colour 0 with j + k odd, i starts at 1 and i + j + k is
        // even.
        for (int k = 0; k < m_n[2]; ++k)
            for (int j = 0; j < m_n[1]; ++j)
                for (int i = (j + k + colour) % 2; i < m_n[0]; i += 2) {
                    const size_t c = Index(i, j, k);
                    // Held cells keep the zero from the fill, so the search direction is zero
                    // there and Iterate never moves their temperature.
                    if (!m_fixed[c])
                        z[c] = (r[c] + NeighbourSum(z, i, j, k, c)) / m_diagonal[c];
                }
    }
}

double CHeatField::Dot(const std::vector<double>& a, const std::vector<double>& b) const
{
    double sum = 0.0;
    const long count = static_cast<long>(a.size());
#pragma omp parallel for reduction(+ : sum) schedule(static)
    for (long c = 0; c < count; ++c)
        sum += a[c] * b[c];
    return sum;
}

// What is missing from each free cell's heat balance with the present m_t, in W: sources, held
// surroundings and stored heat, less what the cell passes on.
void CHeatField::ComputeResidualVector()
{
#pragma omp parallel for schedule(static)
    for (int k = 0; k < m_n[2]; ++k)
        for (int j = 0; j < m_n[1]; ++j)
            for (int i = 0; i < m_n[0]; ++i) {
                const size_t c = Index(i, j, k);
                m_r[c] = m_fixed[c] ? 0.0
                                    : m_q[c] + m_heldFlow[c] + m_inertia[c] * m_previous[c] - m_diagonal[c] * m_t[c] +
                                          NeighbourSum(m_t, i, j, k, c);
            }
}

void CHeatField::BeginSolve(double timeStep)
{
    const size_t count = m_t.size();
    for (size_t c = 0; c < count; ++c) {
        // A time step of zero or less means a steady solve, in which the heat capacity drops out.
        m_inertia[c] = timeStep > 0.0 ? m_capacity[c] / timeStep : 0.0;
        if (m_fixed[c])
            continue;
        double diagonal = m_held[c] + m_inertia[c];
        for (int a = 0; a < 3; ++a) {
            diagonal += m_face[a][c];
            // Tests that the cell has a lower neighbour along the axis. On 4 x 3 x 2 cells, cell
            // 17 gives 17 / 4 = 4 and 4 % 3 = 1 along y, so its lower neighbour is cell 13.
            if (c >= m_stride[a] && (c / m_stride[a]) % static_cast<size_t>(m_n[a]) > 0)
                diagonal += m_face[a][c - m_stride[a]];
        }
        m_diagonal[c] = diagonal;
    }
    // Rounding would leave an imbalance of noise, divided by heat entering of noise.
    m_uniform = timeStep <= 0.0 && m_sourcePower == 0.0 && m_oneHeldTemperature;
    if (m_uniform)
        std::fill(m_t.begin(), m_t.end(), m_wallTemperature);
    ComputeResidualVector();
    if (m_uniform)
        std::fill(m_r.begin(), m_r.end(), 0.0);
    Precondition(m_r, m_z);
    // The first direction is the preconditioned residual itself; Iterate bends the later ones with
    // beta.
    m_p = m_z;
    m_rz = Dot(m_r, m_z);
}

double CHeatField::Iterate()
{
    if (m_uniform)
        return 0.0;
    Multiply(m_p, m_ap);
    const double pap = Dot(m_p, m_ap);
    // Written as not above zero so that a NaN stops here too, before either value divides.
    if (!(pap > 0.0) || !(m_rz > 0.0))
        return Residual(); // the field already balances
    const double alpha = m_rz / pap;
    const long count = static_cast<long>(m_t.size());
#pragma omp parallel for schedule(static)
    for (long c = 0; c < count; ++c) {
        m_t[c] += alpha * m_p[c];
        // The residual follows the field by the same step rather than being computed anew, so m_t
        // and m_r must change together.
        m_r[c] -= alpha * m_ap[c];
    }
    Precondition(m_r, m_z);
    const double rz = Dot(m_r, m_z);
    // Needs the old m_rz, which is replaced just after.
    const double beta = rz / m_rz;
    m_rz = rz;
#pragma omp parallel for schedule(static)
    for (long c = 0; c < count; ++c)
        m_p[c] = m_z[c] + beta * m_p[c];
    return Residual();
}

// The imbalance summed over the free cells as a share of the heat entering them: 0.02 W of 10 W
// gives 0.002. With no heat entering, any imbalance counts as 1 and none as 0.
double CHeatField::Residual() const
{
    if (m_uniform)
        return 0.0;
    double imbalance = 0.0, entering = 0.0;
    const long count = static_cast<long>(m_t.size());
#pragma omp parallel for reduction(+ : imbalance, entering) schedule(static)
    for (long c = 0; c < count; ++c) {
        if (m_fixed[c])
            continue;
        imbalance += std::fabs(m_r[c]);
        entering += std::max(0.0, m_q[c]) + std::max(0.0, m_heldFlow[c] - m_held[c] * m_t[c]) +
                    std::max(0.0, m_inertia[c] * (m_previous[c] - m_t[c]));
    }
    // std::max(0.0, x) drops a NaN in x, but the imbalance carries it here, so a diverged field
    // answers NaN instead of a small number.
    if (!std::isfinite(imbalance) || !std::isfinite(entering))
        return std::nan("");
    return entering > 0.0 ? imbalance / entering : (imbalance > 0.0 ? 1.0 : 0.0);
}

double CHeatField::WallHeatFlow() const
{
    double flow = 0.0;
    for (size_t c = 0; c < m_t.size(); ++c)
        flow += m_wall[c] * (m_t[c] - m_wallTemperature);
    return flow;
}

// Held cells take part here and in MaxTemperature; both need at least one cell.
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
    // Held cells keep their own temperature whatever the stored field says.
    for (size_t c = 0; c < values.size(); ++c)
        if (!m_fixed[c])
            m_t[c] = values[c];
    // The loaded field is also the start of the next time step. The residual still belongs to the
    // old field until BeginSolve runs.
    m_previous = m_t;
    m_uniform = false;
    return true;
}

} // namespace standin
