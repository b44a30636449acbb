// What the stand-in solver computes of a model and what it leaves out, in words for its output:
// the elements it does not compute by kind with their objects' names, the ones among them through
// which heat enters in air flow (a unit's or fan's own power, air blown in at a temperature of its
// own: its answer would be wrong, so it does not solve), and the one line of computed and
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

TCoverage AssessCoverage(const TSolverInput& input);

// "2 racks: Rack-1, Rack-2", one line per kind; none when everything is computed.
std::vector<std::string> LeftOutLines(const TCoverage& coverage);
// "The stand-in solver computes heat conduction only: 2 racks and 1 CRAC unit carry heat in air
// flow, which it does not compute."; empty when the model is solvable.
std::string NotSolvedLine(const TCoverage& coverage);
// "Physics (stand-in solver): computed ...; left out ...".
std::string PhysicsLine(const TSolverInput& input);

} // namespace flowsolver
