// The thermal properties that follow the temperatures, taken again at each outer iteration: the
// conductivity of solids whose table gives it over temperature, the power of heat sources that
// follow a table over a temperature (their own or probes'), over the model time, or Joule's law,
// the temperature-dependent ones under-relaxed by the task's Damper HSRC, and the turbulent air's
// conductivity with its wall law (TurbulentHeat.h). The walls' resistances follow the cells.
#pragma once

#include "flowsolver/boundary/ThermalWalls.h"
#include "flowsolver/discretisation/EnergyEquation.h"
#include "flowsolver/io/SolverInput.h"

#include <array>
#include <utility>
#include <vector>

namespace flowsolver {

class CTurbulentHeatFlux;

class CThermalProperties
{
public:
    // The cells as the thermal model built them: their conductivities are the constants the
    // tables replace.
    CThermalProperties(const TSolverInput& input, const CBlockGrid& grid, const TThermalCells& cells);

    // Whether anything follows the temperatures or the time.
    bool Varies() const { return !m_curves.empty() || !m_laws.empty() || m_turbulent; }
    // From now on the air's conductivity takes the eddy share and the wall law of the heat flux.
    void SetTurbulentHeat(const CTurbulentHeatFlux* heat) { m_turbulent = heat; }

    // The cells' conductivities and sources for the temperatures t at model time `time` (s), and
    // the walls' resistances bound to them.
    void Update(const std::vector<double>& t, double time, TThermalCells& cells, CThermalWalls& walls);
    // Whether the under-relaxed powers are within the share of the sources' power from what their
    // laws give at the temperatures of the last update.
    bool SourcesSettled(double share) const;
    // The power the sources place into free cells at the last update (W).
    double SourcePower() const { return m_sourcePower; }

private:
    double OwnTemperature(size_t law, const std::vector<double>& t) const;
    double Target(size_t law, const std::vector<double>& t, double time) const;
    void UpdateConductivities(const std::vector<double>& t, TThermalCells& cells) const;
    void PlaceSources(TThermalCells& cells);

    const CBlockGrid& m_grid;
    std::array<std::vector<double>, 3> m_constant; // W/(m K): the conductivities without the tables
    std::vector<TCurve> m_curves;
    std::vector<std::array<double, 3>> m_axisShare; // of each table: each axis's constant over x's
    std::vector<int> m_curveOf;                     // per cell: its table, -1 for none
    std::vector<THeatSource> m_sources;
    std::vector<THeatPowerLaw> m_laws;
    std::vector<std::vector<std::pair<size_t, double>>> m_lawCells; // the cells' shares of each law's power
    std::vector<size_t> m_probeCells;
    std::vector<double> m_power, m_target; // W per law: the power placed and what its law gives
    double m_damper = 0.9;
    double m_sourcePower = 0.0;
    bool m_started = false;
    const CTurbulentHeatFlux* m_turbulent = nullptr;
};

} // namespace flowsolver
