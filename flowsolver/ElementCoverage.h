// What the solver computes of a model and what it leaves out, in words for its output: the
// elements it does not compute by kind with their objects' names, the ones among them through
// which heat enters in air flow (a unit's or fan's own power, air blown in at a temperature of its
// own: their heat would be lost, so the model does not solve), and the one line of computed and
// left-out physics that every run prints.
#pragma once

#include "flowsolver/io/SolverInput.h"

#include <string>
#include <vector>

namespace flowsolver {

// One kind of left-out object: "rack", "fan", "flow source", ...; a data-centre unit counts once
// for all its elements.
struct TLeftOutKind
{
    std::string kind;   // singular
    std::string plural;
    std::vector<std::string> paths, names;           // of the objects, in file order
    std::vector<std::string> carrierPaths, carriers; // of those that carry heat in air flow
};

struct TCoverage
{
    std::vector<TLeftOutKind> kinds;
    bool Solvable() const;
};

// What a run computes: air flow (flow is on and a fan, a fixed flow or openings at different
// pressures drive the air, or heat enters air that buoyancy moves; with it the heat the air
// carries) and heat (unless switched off).
struct TRunPhysics
{
    bool flow = false;
    bool heat = true;
    bool flowSwitchedOff = false; // the task's Only_Heat
    bool gravity = false;         // the task gives gravity
    bool buoyancy = false;        // gravity, and a density that varies with temperature
};

TRunPhysics RunPhysicsOf(const TSolverInput& input, bool flowDriven);
// With flow computed, the records the flow core takes (openings, symmetry and cyclic sides,
// fixed-flow fans) are no longer left out.
TCoverage AssessCoverage(const TSolverInput& input, const TRunPhysics& physics);
// Heat sources with power, held or fluxed walls and solids away from the temperature level,
// outside air at a temperature of its own.
bool HeatEnters(const TSolverInput& input);

// "2 racks: Rack-1, Rack-2", one line per kind; none when everything is computed.
std::vector<std::string> LeftOutLines(const TCoverage& coverage);
// "This run solves conduction only, its air flow switched off in the Global Settings, and 2 racks
// and 1 CRAC unit carry heat in air flow: ...", or, for heat in moving air that passes left-out
// elements, "The solver does not compute heat carried by air yet: heat enters this
// model while its air moves, and its air passes 1 vent and 4 plates that the solver leaves out.";
// empty when the model is solvable.
std::string NotSolvedLine(const TSolverInput& input, const TCoverage& coverage, const TRunPhysics& physics);
// "Physics: computed ...; left out ...".
std::string PhysicsLine(const TSolverInput& input, const TRunPhysics& physics);

} // namespace flowsolver
