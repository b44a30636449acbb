// Flow sources: the openings through which racks, CRAC units and cooling devices draw air from
// the room and blow it back, and any other source of air. Each puts its mass into the air cells
// beside its face (on the side its direction points to) or inside its volume; one that blows
// brings the momentum of its direction. An outlet linked to inlets blows exactly the mass they
// draw, at T = supply + slope (T drawn - return), T drawn the mass-weighted temperature of the
// air its inlets draw; with a thermostat its supply moves until the drawn air is at the
// thermostat's temperature. An outlet with no inlets blows at its own air temperature.
#pragma once

#include "flowsolver/boundary/FaceTerms.h"
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/discretisation/EnergyEquation.h"
#include "flowsolver/discretisation/FlowControls.h"

#include <array>
#include <string>
#include <vector>

namespace flowsolver {

struct TFlowSourceSpec
{
    std::string path;
    double mass = 0.0; // kg/s; below 0 the source draws air
    // In block axes; a plane source's part along its normal also says the side its air is on.
    std::array<double, 3> direction{0, 0, 1};
    int normal = -1; // a plane source's normal axis and grid line; -1 for a volume
    int line = 0;
    TCellRange cells; // the tangential cells of a plane, the cells of a volume
    double airTemperature = 0.0; // K: what an outlet without inlets blows; 0 for the level
    std::vector<std::string> inlets; // paths of the sources whose air this one blows out
    double supply = 0.0, ret = 0.0, slope = 1.0, thermostat = 0.0; // K, K, K/K, K (0: none)
};

class CFlowSources
{
public:
    // Places the sources and links each outlet to its inlets; false with a sentence naming the
    // element for one with no air beside or in it, or an inlet that names no flow source that
    // draws air. levelTemperature is the air's reference temperature.
    bool Build(const std::vector<TFlowSourceSpec>& specs, CFlowBoundary& boundary, const TFluid& fluid,
               double levelTemperature, double heatCapacity, std::string& error);

    bool Empty() const { return m_sources.empty(); }
    size_t Count() const { return m_sources.size(); }
    // The momentum of the air the outlets blow.
    void AddTerms(TFaceTerms& terms) const;
    // The outlets' temperatures from the air their inlets draw at temperatures t, and the air
    // the energy equation takes from them.
    void UpdateTemperatures(const std::vector<double>& t);
    const TCellAirSources& Air() const { return m_air; }
    // After a restart: a thermostat's supply is not in the fields file, so it is taken back from
    // the energy equation of its outlet's cells, as the supply that balances them. The cells are
    // those of the thermostats' outlets; imbalance, the heat (W) each misses at the present air.
    std::vector<size_t> ThermostatCells() const;
    void Resume(const std::vector<double>& t, const std::vector<double>& imbalance);
    // The air drawn by an outlet's inlets, mass-weighted (K), and what the outlet blows (K).
    double DrawnTemperature(size_t source, const std::vector<double>& t) const;
    double OutletTemperature(size_t source) const { return m_sources[source].temperature; }
    const std::string& Path(size_t source) const { return m_sources[source].spec.path; }
    double Mass(size_t source) const { return m_sources[source].mass; }
    // Whether every thermostat holds its drawn air within the tolerance (K) of its setting.
    bool Settled(const std::vector<double>& t, double tolerance) const;
    // Lines for the run's output: each source's mass and, given the run's temperatures, an
    // outlet's; the written rates an outlet's inlets overrode; thermostats that have not settled.
    std::vector<std::string> Report(const std::vector<double>* t, double tolerance) const;
    // The mass they put in and take out (kg/s, both positive).
    void MassFlows(double& in, double& out) const;

private:
    struct TSource
    {
        TFlowSourceSpec spec;
        double mass = 0.0;   // kg/s through its face or into its volume: an outlet's from its inlets
        double placed = 0.0; // an outlet's through its face as its record gives it
        std::vector<size_t> cells;
        std::vector<double> shares; // of the mass, per cell
        std::array<double, 3> velocity{0, 0, 0}; // of the air blown, m/s, above a plane's line
        std::vector<int> sides;      // a plane's cells: +1 above its line, -1 below
        std::vector<size_t> inlets;  // indices of the linked sources
        double temperature = 0.0;    // K, of the air blown
        double offset = 0.0;         // K: a thermostat's shift of the supply
    };
    bool Place(TSource& source, const CFlowBoundary& boundary, const TFluid& fluid, std::string& error) const;
    double LawTemperature(const TSource& source, double drawn) const;
    // The air the energy equation takes from the outlets at their present temperatures.
    void UpdateAirTemperatures(const std::vector<double>& t);

    const CBlockGrid* m_grid = nullptr;
    std::vector<TSource> m_sources;
    TCellAirSources m_air;
    double m_level = 293.15;
    double m_heatCapacity = 1007.0;
};

} // namespace flowsolver
