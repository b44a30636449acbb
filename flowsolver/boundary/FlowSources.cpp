/*
 * Turns flow source records into air blown into cells or drawn from them, with its mass, momentum
 * and heat. Build comes first: it places each source on cells, links outlets to their inlets,
 * balances their masses and enters the flows in the boundary. AddTerms then gives the blown air's
 * momentum, and UpdateTemperatures sets what each linked outlet blows from the air its inlets
 * draw. A positive mass blows and a negative one draws; a source with a non-empty inlet list is a
 * linked outlet.
 */
#include "flowsolver/boundary/FlowSources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>

namespace flowsolver {

namespace {

std::string Named(const TFlowSourceSpec& spec)
{
    return "MSRC element " + (spec.path.empty() ? std::string("(unnamed)") : spec.path);
}

// Groups of outlets that share inlets, as the union of their links.
class CUnion
{
public:
    // Each index starts as its own root, so a source without links is a group of one.
    explicit CUnion(size_t count) : m_parent(count) { std::iota(m_parent.begin(), m_parent.end(), size_t{0}); }
    size_t Root(size_t i)
    {
        // Each step points the node at its grandparent, which shortens the chain for later calls;
        // a root is its own parent, so the double lookup stays in range.
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    // Joining two members of one group again just points the root at itself.
    void Join(size_t a, size_t b) { m_parent[Root(a)] = Root(b); }

private:
    std::vector<size_t> m_parent;
};

} // namespace

// Finds the source's air cells, the share of the mass each takes, and the velocity of the blown
// air. The shares sum to 1, so mass times share is a cell's rate. The cell range is used unclipped
// and must lie inside the block. Without open cells it fails and fills the error.
bool CFlowSources::Place(TSource& source, const CFlowBoundary& boundary, const TFluid& fluid, std::string& error) const
{
    const CBlockGrid& g = *m_grid;
    const TArrayShape& shape = g.CellShape();
    const TFlowSourceSpec& spec = source.spec;
    const std::array<double, 3>& d = spec.direction;
    double open = 0.0; // m2 of a plane, m3 of a volume
    std::vector<int> sides; // a plane's cells: +1 above its line, -1 below
    if (spec.normal >= 0) {
        const int n = spec.normal, b = (n + 1) % 3, c = (n + 2) % 3;
        // The air is on the side the direction points to; where solid stands there, on the other.
        const int preferred = d[n] < 0.0 ? -1 : 1;
        TIndex3 at{0, 0, 0};
        // Each place on the plane picks its own side, so a plane partly covered by solid can blow
        // upwards in some cells and downwards in others. The break keeps it to one cell per place.
        for (at[c] = spec.cells.first[c]; at[c] <= spec.cells.last[c]; ++at[c])
            for (at[b] = spec.cells.first[b]; at[b] <= spec.cells.last[b]; ++at[b])
                for (int side : {preferred, -preferred}) {
                    TIndex3 cell = at;
                    cell[n] = side > 0 ? spec.line : spec.line - 1;
                    if (cell[n] < 0 || cell[n] >= g.Cells(n) || boundary.Blocked(shape.Index(cell)))
                        continue;
                    source.cells.push_back(shape.Index(cell));
                    source.shares.push_back(g.Width(b, at[b]) * g.Width(c, at[c]));
                    sides.push_back(side);
                    break;
                }
    } else {
        TIndex3 at{0, 0, 0};
        for (at[2] = spec.cells.first[2]; at[2] <= spec.cells.last[2]; ++at[2])
            for (at[1] = spec.cells.first[1]; at[1] <= spec.cells.last[1]; ++at[1])
                for (at[0] = spec.cells.first[0]; at[0] <= spec.cells.last[0]; ++at[0])
                    if (!boundary.Blocked(shape.Index(at))) {
                        source.cells.push_back(shape.Index(at));
                        source.shares.push_back(g.Width(0, at[0]) * g.Width(1, at[1]) * g.Width(2, at[2]));
                    }
    }
    for (double share : source.shares)
        open += share;
    // Written this way round the test also catches an empty range and a NaN, and it guards the
    // division below.
    if (!(open > 0.0)) {
        error = "the " + Named(spec) + " has no air " + (spec.normal >= 0 ? "on either side of it" : "in it") +
                ": solid fills its cells; move the flow source or the solid";
        return false;
    }
    // Open areas of 0.02 and 0.06 m2 become shares of 0.25 and 0.75.
    for (double& share : source.shares)
        share /= open;
    // For a plane normal to axis 2 and direction (3, 0, 4) the norm is 5, and 4/5 of the rate
    // crosses the plane. A zero direction leaves the rate whole.
    const double norm = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // A plane's rate is along its direction, slanted by the opening's angle: its part through the
    // plane is what crosses it.
    if (spec.normal >= 0 && norm > 0.0)
        source.mass *= std::fabs(d[spec.normal]) / norm;
    // A source that draws keeps no velocity of its own; AddTerms passes over it.
    if (spec.mass <= 0.0)
        return true;
    // The blown air's velocity: its flow over the open area, along the direction.
    if (spec.normal >= 0) {
        const int n = spec.normal;
        // 0.12 kg/s at 1.2 kg/m3 through 0.05 m2 gives 2 m/s. The speed is kept unsigned here, as
        // the sides carry the sign.
        const double speed = source.mass / fluid.density / open;
        // Scales the direction so that its normal part equals the speed: (3, 0, 4) at 2 m/s blows
        // with (1.5, 0, 2). A direction with next to no normal part blows straight out of the
        // plane, which also avoids dividing by almost nothing.
        const double along = std::fabs(d[n]) > 1e-6 ? std::fabs(d[n]) : 1.0;
        for (int a = 0; a < 3; ++a)
            source.velocity[a] = a == n ? speed : (std::fabs(d[n]) > 1e-6 ? d[a] / along * speed : 0.0);
        // The cells below the line blow downwards.
        source.sides = sides;
    } else if (norm > 0.0) {
        // Through the volume's section across its main direction.
        int main = 0;
        // Of equal components the lower axis stays the main one.
        for (int a = 1; a < 3; ++a)
            if (std::fabs(d[a]) > std::fabs(d[main]))
                main = a;
        const int b = (main + 1) % 3, c = (main + 2) % 3;
        auto extent = [&](int a) { return g.Lines(a)[spec.cells.last[a] + 1] - g.Lines(a)[spec.cells.first[a]]; };
        // 0.06 kg/s at 1.2 kg/m3 through a section of 0.5 by 0.2 m gives 0.5 m/s.
        const double speed = spec.mass / fluid.density / (extent(b) * extent(c));
        for (int a = 0; a < 3; ++a)
            source.velocity[a] = d[a] / norm * speed;
    }
    return true;
}

// Works in stages that need this order: placing, linking, balancing the masses, then entering cell
// flows, since the boundary must get the final masses. Each error returns before the boundary is
// changed. The boundary adds up what it is given, so building twice on the same one would count
// the flows twice.
bool CFlowSources::Build(const std::vector<TFlowSourceSpec>& specs, CFlowBoundary& boundary, const TFluid& fluid,
                         double levelTemperature, double heatCapacity, std::string& error)
{
    m_grid = &boundary.Grid();
    m_level = levelTemperature;
    m_heatCapacity = heatCapacity;
    m_sources.clear();
    // Several records may share a path, and an outlet naming it takes them all. Indices are kept
    // because the vector's elements move as it grows.
    std::multimap<std::string, size_t> byPath;
    for (const TFlowSourceSpec& spec : specs) {
        TSource source;
        source.spec = spec;
        source.mass = spec.mass;
        if (!Place(source, boundary, fluid, error))
            return false;
        // Entered before the push, while the size still equals the new source's index.
        byPath.emplace(spec.path, m_sources.size());
        m_sources.push_back(std::move(source));
    }
    // Each outlet's inlets: every record of the objects its lines name.
    CUnion groups(m_sources.size());
    for (size_t i = 0; i < m_sources.size(); ++i) {
        TSource& source = m_sources[i];
        if (source.spec.mass <= 0.0)
            continue;
        for (const std::string& path : source.spec.inlets) {
            const auto [first, last] = byPath.equal_range(path);
            if (path.empty() || first == last) {
                const std::string what =
                    path.empty() ? std::string("no element") : "\"" + path + "\", which is no flow source of block 1";
                error = "the " + Named(source.spec) + " takes its air from an inlet that names " + what +
                        "; link the outlet to its unit's inlets again";
                return false;
            }
            for (auto it = first; it != last; ++it) {
                // A record of zero mass is refused too, as it draws nothing.
                if (m_sources[it->second].spec.mass >= 0.0) {
                    error = "the " + Named(source.spec) + " takes its air from " + path +
                            ", which blows air in rather than drawing it; link the outlet to inlets that draw air";
                    return false;
                }
                // An inlet reached through a repeated path is kept once; otherwise its air would
                // weigh double in DrawnTemperature.
                if (std::find(source.inlets.begin(), source.inlets.end(), it->second) == source.inlets.end())
                    source.inlets.push_back(it->second);
                // Outlets sharing an inlet fall into one group without naming each other: if A
                // draws from inlets 1 and 2 and B from 2, all four belong together.
                groups.Join(i, it->second);
            }
        }
    }
    // The outlets of a group blow what its inlets draw, shared as their records share it.
    std::map<size_t, std::pair<double, double>> drawnAndWritten;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        const TSource& source = m_sources[i];
        auto links = [&](const TSource& other) {
            return std::find(other.inlets.begin(), other.inlets.end(), i) != other.inlets.end();
        };
        // A drawing source that no outlet names stays out of the balance and keeps its own mass.
        const bool linkedInlet = source.spec.mass < 0.0 && std::any_of(m_sources.begin(), m_sources.end(), links);
        auto& [drawn, written] = drawnAndWritten[groups.Root(i)];
        // Drawn masses are negative, so subtracting them makes the group's total positive.
        if (linkedInlet)
            drawn -= source.mass;
        else if (!source.inlets.empty())
            written += source.mass;
    }
    // A second pass, because scaling needs the complete sums of each group.
    for (size_t i = 0; i < m_sources.size(); ++i) {
        TSource& source = m_sources[i];
        if (source.inlets.empty())
            continue;
        const auto& [drawn, written] = drawnAndWritten[groups.Root(i)];
        // Kept for Report, which tells when the balanced mass differs from it.
        source.placed = source.mass;
        // If the inlets draw 0.3 kg/s and two outlets are written at 0.1 each, each blows 0.3 x
        // 0.1 / 0.2 = 0.15 kg/s.
        source.mass = written > 0.0 ? drawn * source.mass / written : 0.0;
    }
    const size_t count = m_grid->CellCount();
    m_air.inflow.assign(count, 0.0);
    m_air.outflow.assign(count, 0.0);
    m_air.temperature.assign(count, levelTemperature);
    for (TSource& source : m_sources) {
        const std::array<double, 3>& v = source.velocity;
        const double speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (size_t k = 0; k < source.cells.size(); ++k) {
            // The boundary takes the signed volume flow, whereas m_air keeps magnitudes times the
            // heat capacity, with blown and drawn air in separate arrays.
            const double mass = source.mass * source.shares[k];
            boundary.AddMassSource(source.cells[k], mass / fluid.density, speed);
            (mass > 0.0 ? m_air.inflow : m_air.outflow)[source.cells[k]] += std::fabs(mass) * heatCapacity;
        }
        // An air temperature of 0 or less stands for the level temperature. Linked outlets start
        // instead from their law, as if their inlets drew air at the level.
        source.temperature = source.spec.airTemperature > 0.0 ? source.spec.airTemperature : levelTemperature;
        if (!source.inlets.empty())
            source.temperature = LawTemperature(source, levelTemperature);
    }
    // Fills the blown air's temperatures and the heat moved before the first solution exists.
    // Thermostat outlets already take their first step here.
    UpdateTemperatures(std::vector<double>(count, levelTemperature));
    return true;
}

// The supply at the return temperature ret, changed by slope for each kelvin the drawn air is off
// it: supply 290, slope 0.5, ret 300 and air drawn at 304 give 292 K. The offset is what the
// thermostat has added so far.
double CFlowSources::LawTemperature(const TSource& source, double drawn) const
{
    const TFlowSourceSpec& spec = source.spec;
    return spec.supply + spec.slope * (drawn - spec.ret) + source.offset;
}

// The mean over the inlets' cells weighted by drawn mass: 0.1 kg/s at 300 K and 0.3 kg/s at 304 K
// give 303 K. Inlet masses are negative, hence the turned sign. If nothing is drawn the level
// stands in.
double CFlowSources::DrawnTemperature(size_t index, const std::vector<double>& t) const
{
    const TSource& source = m_sources[index];
    double mass = 0.0, sum = 0.0;
    for (size_t inlet : source.inlets) {
        const TSource& in = m_sources[inlet];
        for (size_t k = 0; k < in.cells.size(); ++k) {
            const double m = -in.mass * in.shares[k];
            mass += m;
            sum += m * t[in.cells[k]];
        }
    }
    return mass > 0.0 ? sum / mass : m_level;
}

void CFlowSources::UpdateTemperatures(const std::vector<double>& t)
{
    // A thermostat steps the supply itself, not the law's shift: through the law a shift moves the
    // return by 1 / (1 - slope) of itself, and the room answers a change in the supply only after
    // its air has gone round, so the step is a small part of the way the drawn air is off its
    // setting. The unit only cools: its air never leaves warmer than it came in.
    constexpr double kThermostatRelaxation = 0.02;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        TSource& source = m_sources[i];
        if (source.inlets.empty())
            continue;
        const double drawn = DrawnTemperature(i, t);
        if (source.spec.thermostat > 0.0) {
            // With a setting of 297 K, air drawn at 300 K and a last supply of 290 K, the new
            // supply is 290 - 0.02 x 3 = 289.94 K.
            const double supply =
                std::min(drawn, source.temperature + kThermostatRelaxation * (source.spec.thermostat - drawn));
            // Moves the offset by the gap between the stepped supply and the law, so that the law
            // below returns exactly that supply at the present drawn temperature.
            source.offset += supply - LawTemperature(source, drawn);
        }
        source.temperature = LawTemperature(source, drawn);
    }
    UpdateAirTemperatures(t);
}

void CFlowSources::UpdateAirTemperatures(const std::vector<double>& t)
{
    for (const TSource& source : m_sources)
        if (source.mass > 0.0)
            for (size_t c : source.cells)
                m_air.temperature[c] = source.temperature;
    // What each unit adds or removes: an outlet to the air its inlets draw, a lone source to the level.
    m_air.heatMoved = 0.0;
    // Marks the inlets that belong to an outlet: their heat is counted with the outlet, and
    // counting them again would double it.
    std::vector<char> drawnByOutlet(m_sources.size(), 0);
    for (const TSource& source : m_sources)
        for (size_t inlet : source.inlets)
            drawnByOutlet[inlet] = 1;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        const TSource& source = m_sources[i];
        // For a lone source that draws, the sum below turns its own temperature into the mean of
        // its cells, as the shares sum to 1: 0.25 at 300 K and 0.75 at 304 K give 303 K.
        double from = m_level, to = source.temperature;
        if (!source.inlets.empty())
            from = DrawnTemperature(i, t);
        else if (source.mass < 0.0 && !drawnByOutlet[i])
            for (size_t k = 0; k < source.cells.size(); ++k)
                to += source.shares[k] * (t[source.cells[k]] - source.temperature);
        else if (source.mass < 0.0)
            continue;
        // Magnitudes are summed, so heating by one unit does not cancel cooling by another.
        m_air.heatMoved += std::fabs(source.mass * m_heatCapacity * (to - from));
    }
}

// The order of these cells is a contract with Resume, which reads its imbalances by position. The
// condition and the loops in both have to stay alike.
std::vector<size_t> CFlowSources::ThermostatCells() const
{
    std::vector<size_t> cells;
    for (const TSource& source : m_sources)
        if (!source.inlets.empty() && source.spec.thermostat > 0.0)
            cells.insert(cells.end(), source.cells.begin(), source.cells.end());
    return cells;
}

// Takes the restored temperatures and one imbalance per cell in the order of ThermostatCells, and
// recovers each thermostat's supply and offset, so the run need not creep there by small steps.
void CFlowSources::Resume(const std::vector<double>& t, const std::vector<double>& imbalance)
{
    // Each cell's equation holds inflow x (supply - T) of the blown air: the supply that closes the
    // outlet's cells together is the present one moved by what they miss over their inflow.
    size_t at = 0;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        TSource& source = m_sources[i];
        if (source.inlets.empty() || !(source.spec.thermostat > 0.0))
            continue;
        double missing = 0.0, inflow = 0.0;
        for (size_t c : source.cells) {
            missing += imbalance[at++];
            inflow += m_air.inflow[c];
        }
        // Tested after the loop, so that this source's imbalances are used up and the next source
        // reads its own.
        if (!(inflow > 0.0))
            continue;
        const double drawn = DrawnTemperature(i, t);
        // An imbalance of 50 over an inflow of 100 lowers the supply by 0.5 K; as in
        // UpdateTemperatures it stays at or below the drawn temperature.
        source.temperature = std::min(drawn, source.temperature - missing / inflow);
        source.offset += source.temperature - LawTemperature(source, drawn);
    }
    UpdateAirTemperatures(t);
}

void CFlowSources::AddTerms(TFaceTerms& terms) const
{
    // Each velocity face's control volume holds half of each cell beside it: the air blown into
    // a cell moves the faces of that half towards its own velocity.
    const TArrayShape& shape = m_grid->CellShape();
    for (const TSource& source : m_sources) {
        if (source.mass <= 0.0)
            continue;
        for (size_t k = 0; k < source.cells.size(); ++k) {
            const size_t cell = source.cells[k];
            const TIndex3 at = shape.At(cell);
            // At 0.2 kg/s and a share of 0.25 this is 0.025 kg/s per face. Blowing at 2 m/s it
            // adds 0.025 to the implicit part and 0.05 to the source, a pull of 0.025 x (2 - u) on
            // a face moving at u.
            const double half = 0.5 * source.mass * source.shares[k];
            for (int a = 0; a < 3; ++a) {
                // A plane's normal speed is stored unsigned and takes its sign from the side the
                // cell lies on; the tangential parts stay as they are.
                double velocity = source.velocity[a];
                if (!source.sides.empty() && a == source.spec.normal)
                    velocity *= source.sides[k];
                const TArrayShape& faces = m_grid->FaceShape(a);
                // A cell shares its index triple with its lower face; one stride along the axis
                // leads to the upper one.
                const size_t low = faces.Index(at);
                for (size_t face : {low, low + faces.Stride(a)}) {
                    terms.implicit[a][face] += half;
                    terms.source[a][face] += half * velocity;
                }
            }
        }
    }
}

// A linked outlet has settled when its temperature still fits its law for the air now drawn and,
// with a thermostat, when that air is at the setting. Sources without inlets have nothing to
// settle.
bool CFlowSources::Settled(const std::vector<double>& t, double tolerance) const
{
    for (size_t i = 0; i < m_sources.size(); ++i) {
        const TSource& source = m_sources[i];
        if (source.inlets.empty())
            continue;
        const double drawn = DrawnTemperature(i, t);
        if (std::fabs(source.temperature - LawTemperature(source, drawn)) > tolerance)
            return false;
        // A unit that can only cool has done its part when the drawn air is below the setting and
        // is passed on unchanged: setting 297 K, drawn and blown at 295 K. The small margin
        // absorbs rounding.
        const bool idle = source.temperature >= drawn - 1e-9 && drawn < source.spec.thermostat;
        if (source.spec.thermostat > 0.0 && !idle && std::fabs(drawn - source.spec.thermostat) > tolerance)
            return false;
    }
    return true;
}

void CFlowSources::MassFlows(double& in, double& out) const
{
    in = out = 0.0;
    for (const TSource& source : m_sources)
        (source.mass > 0.0 ? in : out) += std::fabs(source.mass);
}

// Without temperatures, in a run without heat, the lines give masses only. The tolerance is the
// one the thermostat's drawn air is held to.
std::vector<std::string> CFlowSources::Report(const std::vector<double>* t, double tolerance) const
{
    std::vector<std::string> lines;
    char text[640];
    for (size_t i = 0; i < m_sources.size(); ++i) {
        const TSource& source = m_sources[i];
        const char* path = source.spec.path.c_str();
        if (source.mass < 0.0) {
            std::snprintf(text, sizeof text, "Flow source %s: draws %.6g kg/s", path, -source.mass);
        } else if (!t) {
            // A run without heat: the air stays at the level whatever the source's temperature.
            std::snprintf(text, sizeof text, "Flow source %s: blows %.6g kg/s", path, source.mass);
        } else if (source.inlets.empty()) {
            std::snprintf(text, sizeof text, "Flow source %s: blows %.6g kg/s at %.6g K", path, source.mass,
                          source.temperature);
        } else {
            const double drawn = DrawnTemperature(i, *t);
            std::snprintf(text, sizeof text, "Flow source %s: blows %.6g kg/s at %.6g K, its inlets draw it at %.6g K",
                          path, source.mass, source.temperature, drawn);
        }
        lines.push_back(text);
        // Tells the reader that balancing changed the outlet's mass, as from 0.1 to 0.15 kg/s; the
        // relative margin keeps rounding from raising the note.
        if (!source.inlets.empty() && std::fabs(source.mass - source.placed) > 1e-6 * std::fabs(source.placed)) {
            std::snprintf(text, sizeof text,
                          "Note: flow source %s blows the mass its inlets draw, %.6g kg/s, where its record gives "
                          "%.6g kg/s through its face",
                          path, source.mass, source.placed);
            lines.push_back(text);
        }
        if (t && source.spec.thermostat > 0.0 && !source.inlets.empty()) {
            const double drawn = DrawnTemperature(i, *t);
            // The same tests as in Settled; the two must change together, or a run could count as
            // unsettled without a line saying why.
            const bool idle = source.temperature >= drawn - 1e-9 && drawn < source.spec.thermostat;
            if (!idle && std::fabs(drawn - source.spec.thermostat) > tolerance) {
                std::snprintf(text, sizeof text,
                              "Flow source %s: thermostat not settled: its inlets draw air at %.6g K, its setting is "
                              "%.6g K; last supply %.6g K. Give the run more iterations, or check that the room's "
                              "heat load over the unit's flow lets its air return at the setting",
                              path, drawn, source.spec.thermostat, source.temperature);
                lines.push_back(text);
            }
        }
    }
    // These totals use the balanced masses. A difference between them is air that has to pass
    // through the block's sides.
    double in = 0.0, out = 0.0;
    MassFlows(in, out);
    if (!m_sources.empty()) {
        std::snprintf(text, sizeof text, "Flow sources: blow in %.6e kg/s, draw out %.6e kg/s", in, out);
        lines.push_back(text);
    }
    return lines;
}

} // namespace flowsolver
