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
    const size_t count = static_cast<size_t>(m_n[0]) * m_n[1] * m_n[2];
    const double fluid = input.task.Real("Lam_FLUID", 0.0263);
    for (auto& k : m_k)
        k.assign(count, fluid);
    m_wallTemperature = input.task.Real("T_level", 293.15);
    m_t.assign(count, m_wallTemperature);
    m_previous = m_t;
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
            for (int a = 0; a < 3; ++a)
                m_k[a][cell] = std::max(solid.conductivity[a], 1e-12);
            if (solid.fixed) {
                m_fixed[cell] = 1;
                m_t[cell] = solid.fixedTemperature;
            }
        });
    m_previous = m_t;
    for (const THeatSource& source : input.sources) {
        double volume = 0.0;
        ApplyBox(source.cells, [&](size_t, double v) { volume += v; });
        if (volume > 0.0)
            ApplyBox(source.cells, [&](size_t cell, double v) { m_q[cell] += source.power * v / volume; });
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

double CHeatField::Sweep(double timeStep)
{
    double largest = 0.0;
    const int nx = m_n[0], ny = m_n[1], nz = m_n[2];
    for (int colour = 0; colour < 2; ++colour) {
#pragma omp parallel for reduction(max : largest) schedule(static)
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = (j + k + colour) % 2; i < nx; i += 2) {
                    const int idx[3] = {i, j, k};
                    const size_t c = Index(i, j, k);
                    if (m_fixed[c])
                        continue;
                    double diagonal = 0.0, sum = m_q[c];
                    for (int a = 0; a < 3; ++a) {
                        const double width = m_lines[a][idx[a] + 1] - m_lines[a][idx[a]];
                        const double area = (m_lines[(a + 1) % 3][idx[(a + 1) % 3] + 1] -
                                             m_lines[(a + 1) % 3][idx[(a + 1) % 3]]) *
                                            (m_lines[(a + 2) % 3][idx[(a + 2) % 3] + 1] -
                                             m_lines[(a + 2) % 3][idx[(a + 2) % 3]]);
                        for (int side = -1; side <= 1; side += 2) {
                            const int n = idx[a] + side;
                            double g = 0.0, neighbour = m_wallTemperature;
                            if (n < 0 || n >= m_n[a]) {
                                g = m_k[a][c] * area / (0.5 * width); // the wall at the face
                            } else {
                                int nidx[3] = {i, j, k};
                                nidx[a] = n;
                                const size_t o = Index(nidx[0], nidx[1], nidx[2]);
                                const double otherWidth = m_lines[a][n + 1] - m_lines[a][n];
                                // Two half cells in series.
                                g = area / (0.5 * width / m_k[a][c] + 0.5 * otherWidth / m_k[a][o]);
                                neighbour = m_t[o];
                            }
                            diagonal += g;
                            sum += g * neighbour;
                        }
                    }
                    if (timeStep > 0.0) {
                        const double inertia = m_capacity[c] / timeStep;
                        diagonal += inertia;
                        sum += inertia * m_previous[c];
                    }
                    const double updated = sum / diagonal;
                    largest = std::max(largest, std::fabs(updated - m_t[c]));
                    m_t[c] = updated;
                }
    }
    return largest;
}

double CHeatField::WallHeatFlow() const
{
    double flow = 0.0;
    for (int k = 0; k < m_n[2]; ++k)
        for (int j = 0; j < m_n[1]; ++j)
            for (int i = 0; i < m_n[0]; ++i) {
                const int idx[3] = {i, j, k};
                const size_t c = Index(i, j, k);
                for (int a = 0; a < 3; ++a) {
                    const int faces = (idx[a] == 0 ? 1 : 0) + (idx[a] == m_n[a] - 1 ? 1 : 0);
                    if (faces == 0)
                        continue;
                    const double width = m_lines[a][idx[a] + 1] - m_lines[a][idx[a]];
                    const int b = (a + 1) % 3, d = (a + 2) % 3;
                    const double area = (m_lines[b][idx[b] + 1] - m_lines[b][idx[b]]) *
                                        (m_lines[d][idx[d] + 1] - m_lines[d][idx[d]]);
                    flow += faces * m_k[a][c] * area / (0.5 * width) * (m_t[c] - m_wallTemperature);
                }
            }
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
        if (!m_fixed[c])
            m_t[c] = values[c];
    m_previous = m_t;
    return true;
}

} // namespace standin
