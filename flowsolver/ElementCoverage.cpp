#include "flowsolver/ElementCoverage.h"

#include "flowsolver/io/FlowModel.h"
#include "flowsolver/io/ThermalModel.h"
#include "flowsolver/turbulence/TurbulenceRun.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>

namespace flowsolver {

namespace {

struct TKindName
{
    const char* keyword;
    const char* singular;
    const char* plural;
};

// The element kinds by their record keyword.
constexpr TKindName kElementKinds[] = {
    {"FAN", "fan", "fans"},
    {"MSRC", "flow source", "flow sources"},
    {"VENT", "vent", "vents"},
    {"OPEN", "opening", "openings"},
    {"PERF", "planar resistance", "planar resistances"},
    {"POROUS", "porous block", "porous blocks"},
    {"PLATE", "plate", "plates"},
    {"HOLE", "gauge", "gauges"},
    {"SYMM", "symmetry side", "symmetry sides"},
    {"CYCLIC", "cyclic side", "cyclic sides"},
    {"REGION", "fluid region", "fluid regions"},
    {"TEC", "thermoelectric cooler", "thermoelectric coolers"},
    {"DELPHI", "resistor network", "resistor networks"},
    {"SBDOUT", "submodel", "submodels"},
    {"TRICELL", "sloped cell", "sloped cells"},
    {"SURFACE", "curved or sloped surface", "curved or sloped surfaces"},
    {"RADSRF", "radiating surface", "radiating surfaces"},
    {"STUBBLK", "nested grid", "nested grids"},
    {"GRDBLK", "nested grid", "nested grids"},
    // Computed kinds, named when a record of theirs is left out (a nested block's, a replaced one).
    {"SOLID", "solid", "solids"},
    {"HSRC", "heat source", "heat sources"},
    {"WALL", "wall", "walls"},
};

// Data-centre units: their casing is a part named after the unit's kind, so the group that
// holds it is the unit and all its elements are the unit's.
constexpr TKindName kUnitKinds[] = {
    {"Rack", "rack", "racks"},
    {"CRAC", "CRAC unit", "CRAC units"},
    {"Cooling Device", "cooling device", "cooling devices"},
    {"Tile", "tile", "tiles"},
};

std::string LastName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Parent(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The part named after a unit's kind: its casing.
bool IsCasing(const std::string& path)
{
    return std::any_of(std::begin(kUnitKinds), std::end(kUnitKinds),
                       [&](const TKindName& k) { return LastName(path) == k.keyword; });
}

// The data-centre units of the file: group path -> index into kUnitKinds.
std::map<std::string, size_t> FindUnits(const TSolverInput& input)
{
    std::map<std::string, size_t> units;
    for (const std::string& path : input.paths) {
        const std::string group = Parent(path);
        // A unit stands in a group of the room, never the room's interior itself.
        if (group.find('/', 1) == std::string::npos)
            continue;
        for (size_t k = 0; k < std::size(kUnitKinds); ++k)
            if (LastName(path) == kUnitKinds[k].keyword)
                units.emplace(group, k);
    }
    return units;
}

// The unit an element belongs to, or none.
const std::string* UnitOf(const std::map<std::string, size_t>& units, const std::string& path)
{
    for (const auto& [group, kind] : units)
        if (path.size() > group.size() && path.compare(0, group.size(), group) == 0 && path[group.size()] == '/')
            return &group;
    return nullptr;
}

std::string Counted(size_t count, const TLeftOutKind& kind)
{
    return std::to_string(count) + " " + (count == 1 ? kind.kind : kind.plural);
}

std::string JoinList(const std::vector<std::string>& parts)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

// Objects count once by their path; the list shows their names.
void AddObject(std::vector<std::string>& paths, std::vector<std::string>& names, const std::string& path)
{
    if (std::find(paths.begin(), paths.end(), path) != paths.end())
        return;
    paths.push_back(path);
    names.push_back(LastName(path));
}

} // namespace

bool TCoverage::Solvable() const
{
    return std::all_of(kinds.begin(), kinds.end(), [](const TLeftOutKind& kind) { return kind.carriers.empty(); });
}

TRunPhysics RunPhysicsOf(const TSolverInput& input, bool flowDriven)
{
    TRunPhysics physics;
    physics.flowSwitchedOff = input.task.Flag("Only_Heat", false);
    physics.heat = !input.task.Flag("Only_Dyn", false);
    const std::array<double, 3> g = GravityOf(input.task);
    physics.gravity = g[0] != 0.0 || g[1] != 0.0 || g[2] != 0.0;
    physics.buoyancy = physics.gravity && DensityCurveOf(input.task).Varies();
    // Heat entering buoyant air moves it: a sealed box with a powered part is a flow run.
    const bool buoyant = physics.heat && physics.buoyancy && HeatEnters(input);
    physics.flow = !physics.flowSwitchedOff && (flowDriven || buoyant);
    return physics;
}

bool HeatEnters(const TSolverInput& input)
{
    const double level = input.task.Real("T_level", 293.15);
    auto away = [&](double t) { return std::fabs(t - level) > 1e-9; };
    for (const THeatSource& source : input.sources)
        if (source.power != 0.0)
            return true;
    for (const TSolidRecord& solid : input.solids)
        if (solid.fixed && away(solid.fixedTemperature))
            return true;
    for (const TBoundaryPatch& patch : input.boundary)
        if ((patch.kind == TBoundaryPatch::Flux && patch.heatFlux != 0.0) ||
            (patch.kind != TBoundaryPatch::Flux && away(patch.temperature)))
            return true;
    return std::any_of(input.leftOut.begin(), input.leftOut.end(), [](const TLeftOutElement& e) { return e.bringsHeat; });
}

TCoverage AssessCoverage(const TSolverInput& input, const TRunPhysics& physics)
{
    const std::map<std::string, size_t> units = FindUnits(input);
    // Heat a unit brings through a source of its own (a rack's load, a cooling device's power).
    std::map<std::string, bool> unitHeat;
    for (const THeatSource& source : input.sources)
        if (const std::string* unit = UnitOf(units, source.path); unit && source.power != 0.0)
            unitHeat[*unit] = true;
    // Likewise a fan's own power, a heat source of the fan's own path.
    auto ownSource = [&](const std::string& path) {
        return std::any_of(input.sources.begin(), input.sources.end(),
                           [&](const THeatSource& source) { return source.path == path && source.power != 0.0; });
    };

    TCoverage coverage;
    std::map<std::string, size_t> kindIndex;
    auto kindOf = [&](const char* singular, const char* plural) -> TLeftOutKind& {
        const auto [it, added] = kindIndex.emplace(singular, coverage.kinds.size());
        if (added)
            coverage.kinds.push_back({singular, plural, {}, {}, {}, {}});
        return coverage.kinds[it->second];
    };
    auto computedByFlow = [&](const TLeftOutElement& element) {
        return physics.flow && std::any_of(input.flowRecords.begin(), input.flowRecords.end(), [&](const TFlowRecord& r) {
                   return r.keyword == element.keyword && r.path == element.path;
               });
    };
    for (const TLeftOutElement& element : input.leftOut) {
        if (computedByFlow(element))
            continue;
        // A unit's casing is the drawn shell of its body, of no kind: the solver has the unit in its
        // body block, openings and doors.
        if (element.keyword == "SURFACE" && UnitOf(units, element.path) && IsCasing(element.path))
            continue;
        std::string object; // the unit's path, or the element's
        TLeftOutKind* kind = nullptr;
        bool carries = false;
        if (const std::string* unit = UnitOf(units, element.path)) {
            const TKindName& unitKind = kUnitKinds[units.at(*unit)];
            kind = &kindOf(unitKind.singular, unitKind.plural);
            object = *unit;
            carries = unitHeat[*unit];
        } else {
            // A replaced element's kind line is "V" and its kind's keyword; it has no properties.
            const bool replaced = element.keyword.size() > 1 && element.keyword[0] == 'V' &&
                                  std::any_of(std::begin(kElementKinds), std::end(kElementKinds), [&](const TKindName& k) {
                                      return element.keyword.compare(1, std::string::npos, k.keyword) == 0;
                                  });
            const std::string keyword = replaced ? element.keyword.substr(1) : element.keyword;
            const auto known = std::find_if(std::begin(kElementKinds), std::end(kElementKinds),
                                            [&](const TKindName& k) { return keyword == k.keyword; });
            if (known != std::end(kElementKinds) && replaced) {
                const std::string singular = std::string("replaced ") + known->singular;
                kind = &kindOf(singular.c_str(), (std::string("replaced ") + known->plural).c_str());
            } else if (known != std::end(kElementKinds)) {
                kind = &kindOf(known->singular, known->plural);
            } else {
                const std::string label = "\"" + element.keyword + "\" element";
                kind = &kindOf(label.c_str(), (label + "s").c_str());
            }
            object = element.path;
            carries = ownSource(element.path);
        }
        // Air blown in at a temperature of its own brings heat (or takes it away).
        carries = carries || element.bringsHeat;
        AddObject(kind->paths, kind->names, object);
        if (carries)
            AddObject(kind->carrierPaths, kind->carriers, object);
    }
    return coverage;
}

std::vector<std::string> LeftOutLines(const TCoverage& coverage)
{
    std::vector<std::string> lines;
    for (const TLeftOutKind& kind : coverage.kinds) {
        std::string line = Counted(kind.names.size(), kind) + ":";
        for (size_t i = 0; i < kind.names.size(); ++i)
            line += (i ? ", " : " ") + (kind.names[i].empty() ? std::string("(unnamed)") : kind.names[i]);
        lines.push_back(line);
    }
    return lines;
}

std::string NotSolvedLine(const TSolverInput& input, const TCoverage& coverage, const TRunPhysics& physics)
{
    // A plate left out is a path of heat the field would miss wherever the heat goes.
    std::vector<std::string> plates;
    for (const TPlateRecord& plate : input.plates)
        if (!plate.Conducts() && std::find(plates.begin(), plates.end(), LastName(plate.path)) == plates.end())
            plates.push_back(LastName(plate.path));
    if (!plates.empty())
        return "The solver does not compute plates held at a temperature of their own or cold plates yet: " +
               JoinList(plates) + ".";
    std::vector<std::string> parts;
    size_t carriers = 0;
    for (const TLeftOutKind& kind : coverage.kinds)
        if (!kind.carriers.empty()) {
            parts.push_back(Counted(kind.carriers.size(), kind));
            carriers += kind.carriers.size();
        }
    const std::string opening = "The solver does not compute heat carried by air yet: ";
    const std::string carried = JoinList(parts) + (carriers == 1 ? " carries" : " carry") + " heat in air flow";
    // The solver computes that heat with the flow on: the user switched it off.
    if (!parts.empty() && physics.flowSwitchedOff)
        return "This run solves conduction only, its air flow switched off in the Global Settings, and " + carried +
               ": choose a flow regime to solve that heat.";
    if (!parts.empty())
        return opening + carried + ".";
    // Heat carried by air that passes elements the solver leaves out would land in the wrong place.
    if (physics.flow && physics.heat && HeatEnters(input) && !coverage.kinds.empty()) {
        std::vector<std::string> kinds;
        for (const TLeftOutKind& kind : coverage.kinds)
            kinds.push_back(Counted(kind.paths.size(), kind));
        return opening + "heat enters this model while its air moves, and its air passes " + JoinList(kinds) +
               " that the solver leaves out.";
    }
    return {};
}

namespace {

// The conduction paths beyond plain solid blocks that the model has.
std::string ShapedSolidsText(const TSolverInput& input)
{
    const bool layers =
        std::any_of(input.plates.begin(), input.plates.end(), [](const TPlateRecord& p) { return p.Conducts(); });
    return std::string(layers ? ", plates and contact resistances as thin layers on the cells' faces" : "") +
           (input.steppedSolids ? ", sloped and curved solids (their sloped faces stepped on the grid)" : "");
}

} // namespace

std::string PhysicsLine(const TSolverInput& input, const TRunPhysics& physics)
{
    const bool radiation = input.task.Int("Radiation", 0) != 0;
    const bool nested = std::any_of(input.leftOut.begin(), input.leftOut.end(), [](const TLeftOutElement& e) {
        return e.keyword == "GRDBLK" || e.keyword == "STUBBLK";
    });
    const std::string nestedText = nested ? ", the refinement of the nested local grids (block 1 only)" : "";
    TTurbulenceSettings turbulence;
    turbulence.model = input.task.Int("TurbModel", 0);
    // A porous heat sink's pin fins ask for a correlation of their own.
    const bool pinFins = std::any_of(input.flowRecords.begin(), input.flowRecords.end(), [](const TFlowRecord& r) {
        const int model = static_cast<int>(r.Value("type_POROUS", 0.0));
        return r.keyword == "POROUS" && (model == 3 || model == 4);
    });
    if (physics.flow) {
        const std::string flow = TurbulenceText(turbulence);
        const std::string heat = !physics.heat      ? ", no heat (switched off)"
                                 : physics.buoyancy ? " with buoyancy and conjugate heat transfer"
                                 : physics.gravity  ? " with conjugate heat transfer, no buoyancy (the density does not "
                                                      "vary with temperature)"
                                                    : " with conjugate heat transfer, no buoyancy (no gravity)";
        // The eddy-viscosity models carry heat as they carry momentum.
        char turbulentHeat[160] = "";
        if (turbulence.model != 0 && physics.heat)
            std::snprintf(turbulentHeat, sizeof turbulentHeat,
                          ", the turbulent heat flux (eddy conductivity at Pr_t %g, the thermal law of the wall)",
                          input.task.Real("Pr_t", turbulence.prandtl));
        return "Physics: computed " + flow + heat + turbulentHeat +
               " on block 1 with its walls, solids, heat sources, openings and vents, symmetry and cyclic sides, fans "
               "and ducts with their fixed flows or curves, swirl and direction, planar resistances, porous volumes "
               "by their laws, flow sources with their mass and momentum" +
               (physics.heat ? std::string(" and supply temperatures") : std::string()) +
               ", plates closed to the air, and gauges" +
               ShapedSolidsText(input) +
               (radiation && physics.heat ? ", the walls' radiation to the ambient" : "") + "; left out: " +
               (turbulence.model == 0 ? "turbulence, " : "") +
               (pinFins ? "the pin-fin correlation of porous heat sinks (their laws stand), " : "") +
               (radiation ? "" : "radiation to the ambient, ") + "radiation between surfaces" + nestedText + ".";
    }
    const std::string flowText = physics.flowSwitchedOff
                                     ? "air flow (switched off)"
                                     : "air flow (no fan, opening, fixed flow or buoyant heat drives the air)";
    return std::string("Physics: computed heat conduction in solids and still air, heat sources, "
                       "held, adiabatic and convective walls") +
           ShapedSolidsText(input) +
           (radiation ? ", the walls' radiation to the ambient" : "") + "; left out: " + flowText +
           ", fans, vents, racks' and CRAC units' air streams, " +
           (physics.gravity && !physics.buoyancy ? "convection inside the fluid (no buoyancy: the density does not vary "
                                                   "with temperature), "
                                                 : "buoyancy, convection inside the fluid, ") +
           (radiation ? "" : "radiation to the ambient, ") + "radiation between surfaces" + nestedText + ".";
}

} // namespace flowsolver
