// The blocks' box cut into cells at every block face (each interval halved), with each cell's
// conductivity and heat, and the steady conduction solve with one face of the box held at 0.
#pragma once

#include "BlockFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vextal {

// Still air, for cells no block holds.
constexpr double kAirConductivity = 0.026;
// A conductivity of 0 (a mask may have one) would leave cells without any path for their heat.
constexpr double kLeastConductivity = 1e-3;
constexpr uint64_t kMaxCells = 2000000;

class CConductionGrid
{
public:
    // False with a reason when the cut would need more than kMaxCells cells.
    bool Build(const std::vector<TBlock>& blocks, std::string& error);

    // The power-weighted mean temperature of the heated cells over the total power (K/W), the
    // bottom (lowest z) or the top face held at 0 and every other face adiabatic. False with a
    // reason when the conjugate gradients do not reach the residual.
    bool Resistance(bool bottomFixed, double& resistance, std::string& error) const;

    uint64_t CellCount() const { return m_cells; }

private:
    size_t Index(size_t i, size_t j, size_t k) const { return (k * m_n[1] + j) * m_n[0] + i; }
    // Calls link(cell, neighbour, conductance) once per pair of neighbouring cells, and with
    // kFixedFace as the neighbour for each cell touching the face held at 0.
    static constexpr size_t kFixedFace = SIZE_MAX;
    template <class TLink>
    void ForEachLink(bool bottomFixed, TLink&& link) const;
    void Apply(bool bottomFixed, const std::vector<double>& in, std::vector<double>& out) const;
    void Diagonal(bool bottomFixed, std::vector<double>& diagonal) const;

    std::vector<double> m_width[3];  // cell widths per axis
    std::vector<double> m_centre[3]; // cell centres per axis
    size_t m_n[3] = {0, 0, 0};
    uint64_t m_cells = 0;
    std::vector<double> m_k[3];      // per cell, conductivity along each axis
    std::vector<double> m_heat;      // per cell (W)
    double m_power = 0;
};

} // namespace vextal
