/*
 * Keeps the cells' conductivities and heat sources in step with the present temperatures and time.
 * The constructor ties cells to conductivity curves and each power law to the weighted cells whose
 * mean temperature it may read. Each update then goes in a fixed order: conductivities, the walls
 * bound to them, the laws' powers, and last the placing of the sources, which reads the new
 * conductivities. The powers in use trail the laws' targets through a damper, and the settling
 * test measures the gap the last update left.
 */
#include "flowsolver/solve/ThermalProperties.h"

#include "flowsolver/boundary/HeatSources.h"
#include "flowsolver/turbulence/TurbulentHeat.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

CThermalProperties::CThermalProperties(const TSolverInput& input, const CBlockGrid& grid, const TThermalCells& cells)
    : m_grid(grid), m_constant(cells.conductivity), m_sources(input.sources), m_laws(input.powerLaws),
      m_damper(input.task.Real("Damper HSRC", 0.9))
{
    const size_t count = grid.CellCount();
    m_curveOf.assign(count, -1);
    // A later solid overrides an earlier one, as in the thermal model.
    for (const TSolidRecord& solid : input.solids) {
        // The -1 is written to the cells too, so a later solid of constant conductivity takes them
        // off an earlier solid's curve.
        int curve = -1;
        if (!solid.conductivityCurve.Empty()) {
            curve = static_cast<int>(m_curves.size());
            m_curves.push_back(solid.conductivityCurve);
            // The curve gives the first axis and the others keep their ratio to it: conductivities
            // of 20, 10 and 5 give shares of 1, 0.5 and 0.25. With a first value of 0 there is no
            // ratio, and the curve serves all three axes alike.
            std::array<double, 3> share{1.0, 1.0, 1.0};
            if (solid.conductivity[0] > 0.0)
                for (int a = 0; a < 3; ++a)
                    share[a] = solid.conductivity[a] / solid.conductivity[0];
            m_axisShare.push_back(share);
        }
        ForCellsOf(grid, solid.cells, [&](size_t cell, double) { m_curveOf[cell] = curve; });
    }
    // Each law's own temperature is the mean over its cells, weighted as its power is placed.
    m_lawCells.resize(m_laws.size());
    std::vector<double> placed(count, 0.0);
    for (size_t law = 0; law < m_laws.size(); ++law) {
        std::vector<THeatSource> pieces;
        for (const THeatSource& source : m_sources)
            if (source.law == static_cast<int>(law)) {
                pieces.push_back(source);
                // The share stands in for the power in this copy, so what is placed in a cell is
                // its weight in the law's mean.
                pieces.back().power = source.share;
            }
        PlaceHeatSources(grid, pieces, cells.conductivity, placed);
        for (size_t c = 0; c < count; ++c)
            if (placed[c] != 0.0) {
                m_lawCells[law].emplace_back(c, placed[c]);
                // The array serves the next law too, which must not find this one's weights in it.
                placed[c] = 0.0;
            }
    }
    for (const TProbe& probe : input.probes)
        m_probeCells.push_back(grid.CellShape().Index(grid.CellAt(0, probe.position[0]), grid.CellAt(1, probe.position[1]),
                                                      grid.CellAt(2, probe.position[2])));
    m_power.resize(m_laws.size());
    m_target.resize(m_laws.size());
    // Counted as PlaceSources counts it, without held cells, so the total also holds when no
    // update places the sources again.
    for (size_t c = 0; c < count; ++c)
        if (!cells.held[c])
            m_sourcePower += cells.source[c];
}

// Shares of 1 and 3 on cells at 300 and 340 give 330. A law without weighted cells gets 0.
double CThermalProperties::OwnTemperature(size_t law, const std::vector<double>& t) const
{
    double sum = 0.0, weight = 0.0;
    for (const auto& [cell, share] : m_lawCells[law]) {
        sum += share * t[cell];
        weight += share;
    }
    return weight > 0.0 ? sum / weight : 0.0;
}

double CThermalProperties::Target(size_t index, const std::vector<double>& t, double time) const
{
    const THeatPowerLaw& law = m_laws[index];
    switch (law.kind) {
    case THeatPowerLaw::OverTime: return law.table.At(time);
    case THeatPowerLaw::Joule: {
        // I^2 R with R = rho(T) L / A over the source's box, rho linear in its mean temperature
        // within the limits the law holds for.
        const double temperature =
            std::clamp(OwnTemperature(index, t), law.lowestTemperature, law.highestTemperature);
        // With a coefficient of 0.004, 50 degrees above the reference gives 1.2 times the
        // resistivity; 300 below would give -0.2 times, which the floor turns to 0 so that the
        // power is never negative.
        const double rho =
            std::max(0.0, law.resistivity * (1.0 + law.coefficient * (temperature - law.referenceTemperature)));
        const int a = law.currentAxis, b = (a + 1) % 3, c = (a + 2) % 3;
        return law.current * law.current * rho * law.size[a] / (law.size[b] * law.size[c]);
    }
    default: {
        // A negative first probe index means the law reads its own cells' mean instead.
        const double t1 = law.probe1 >= 0 ? t[m_probeCells[law.probe1]] : OwnTemperature(index, t);
        const double t2 =
            law.kind == THeatPowerLaw::OverProbeDifference ? t[m_probeCells[law.probe2]] : law.constantT2;
        return law.table.At(t1 - t2);
    }
    }
}

void CThermalProperties::UpdateConductivities(const std::vector<double>& t, TThermalCells& cells) const
{
    const long count = static_cast<long>(t.size());
#pragma omp parallel for schedule(static)
    for (long c = 0; c < count; ++c) {
        // Each value comes from the constants or the curve, not from the cell's previous value, so
        // repeated updates do not build up.
        const int curve = m_curveOf[c];
        // A conductivity of 0 insulates: a tiny one keeps the system regular.
        for (int a = 0; a < 3; ++a)
            cells.conductivity[a][c] =
                curve < 0 ? m_constant[a][c] : std::max(m_axisShare[curve][a] * m_curves[curve].At(t[c]), 1e-12);
    }
}

void CThermalProperties::PlaceSources(TThermalCells& cells)
{
    for (THeatSource& source : m_sources)
        if (source.law >= 0)
            source.power = m_power[source.law] * source.share;
    // All sources are placed anew, those without a law at their given power, so the previous
    // placement has to go first.
    std::fill(cells.source.begin(), cells.source.end(), 0.0);
    PlaceHeatSources(m_grid, m_sources, cells.conductivity, cells.source);
    m_sourcePower = 0.0;
    for (size_t c = 0; c < cells.source.size(); ++c) {
        if (cells.held[c])
            cells.source[c] = 0.0; // a held cell's temperature does not depend on what it generates
        m_sourcePower += cells.source[c];
    }
}

void CThermalProperties::Update(const std::vector<double>& t, double time, TThermalCells& cells, CThermalWalls& walls)
{
    if (!Varies())
        return;
    const bool conduction = !m_curves.empty() || m_turbulent;
    if (conduction) {
        UpdateConductivities(t, cells);
        // Must follow the curves, which overwrite every cell's conductivity; the walls are bound
        // after both.
        if (m_turbulent)
            m_turbulent->Apply(cells);
        walls.Rebind(cells.wallConductivity[0].empty() ? cells.conductivity : cells.wallConductivity, t);
    }
    // A plane's power is shared by its two layers' conductances.
    const bool planes = std::any_of(m_sources.begin(), m_sources.end(), [](const THeatSource& s) { return s.plane >= 0; });
    // Without laws the powers are fixed, and only a plane's split between its layers can shift,
    // when conductivities change.
    if (m_laws.empty()) {
        if (conduction && planes)
            PlaceSources(cells);
        return;
    }
    for (size_t law = 0; law < m_laws.size(); ++law) {
        m_target[law] = Target(law, t, time);
        // The time's power is no iterate; a temperature's starts where its law stands.
        const bool relaxed = m_started && m_laws[law].kind != THeatPowerLaw::OverTime;
        // With a damper of 0.9, a power of 10 and a target of 20 give 19, then 19.9 if the target
        // stays.
        m_power[law] = relaxed ? m_power[law] + m_damper * (m_target[law] - m_power[law]) : m_target[law];
    }
    m_started = true;
    PlaceSources(cells);
}

// A power of 19 against a target of 20 lags by 1, about 5% of a total of 19: settled for a share
// of 0.1, not for 0.01. Magnitudes are summed, so lags of opposite sign do not cancel, and sources
// without a law enlarge the total. With no power and no lag it holds.
bool CThermalProperties::SourcesSettled(double share) const
{
    double lag = 0.0, total = 0.0;
    for (size_t law = 0; law < m_laws.size(); ++law) {
        lag += std::fabs(m_target[law] - m_power[law]);
        total += std::fabs(m_power[law]);
    }
    for (const THeatSource& source : m_sources)
        if (source.law < 0)
            total += std::fabs(source.power);
    return lag <= share * total;
}

} // namespace flowsolver
