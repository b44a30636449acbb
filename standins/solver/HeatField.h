// Steady and transient heat conduction on the first grid block: cell-centred finite volumes,
// the fluid's conductivity where no solid lies, heat sources spread over their cells by volume,
// and the outer faces held at the reference temperature. Sweeps are red-black Gauss-Seidel,
// parallel over OpenMP's threads.
#pragma once

#include "SolverInput.h"

#include <functional>
#include <vector>

namespace standin {

class CHeatField
{
public:
    explicit CHeatField(const TSolverInput& input);

    int Cells(int axis) const { return m_n[axis]; }
    size_t CellCount() const { return m_t.size(); }
    // One sweep; answers the largest change of a cell's temperature (K). With a time step
    // (s, > 0) the sweep solves one implicit step from the previous field.
    double Sweep(double timeStep);
    // The current field becomes the previous one of the next time step.
    void AcceptStep() { m_previous = m_t; }

    // The heat leaving through the outer faces (W); at steady state it equals the sources' power.
    double WallHeatFlow() const;
    double MinTemperature() const;
    double MaxTemperature() const;
    // The temperature of the cell holding the point (clamped to the block).
    double TemperatureAt(const std::array<double, 3>& point) const;

    const std::vector<double>& Temperatures() const { return m_t; }
    // A stored field of the same cell counts replaces the current one.
    bool SetTemperatures(const std::vector<double>& values);
    double CellCentre(int axis, int index) const;

private:
    size_t Index(int i, int j, int k) const { return (static_cast<size_t>(k) * m_n[1] + j) * m_n[0] + i; }
    void ApplyBox(const TCellBox& box, const std::function<void(size_t, double)>& apply) const;

    std::array<int, 3> m_n{};
    std::array<std::vector<double>, 3> m_lines;
    std::array<std::vector<double>, 3> m_k; // conductivity per cell and axis
    std::vector<double> m_q;                // W per cell
    std::vector<double> m_capacity;         // J/K per cell
    std::vector<double> m_t, m_previous;
    std::vector<char> m_fixed; // cells whose temperature a block holds
    double m_wallTemperature = 293.15;
};

} // namespace standin
