// The solver's answer to an optimisation study's request ("objfunc.dat", line 15 of the list
// file): one value per requested item over the cells of the elements at or below the item's path,
// written back into the same file with the request's case index.
#pragma once

#include "flowsolver/io/SolverInput.h"

#include <string>
#include <vector>

namespace flowsolver {

// What the run solved, per cell of the first block; null for what it left out, which the answer
// then refuses to give rather than a number that would read as a result.
struct TSolvedCells
{
    const std::vector<double>* temperatures = nullptr; // K; null in a run of the flow alone
    // Pa, relative to P_level, as the plot file and the probes give it; null in a conduction run.
    const std::vector<double>* pressures = nullptr;
    const std::vector<char>* blocked = nullptr;        // non-zero for a solid cell, which holds no pressure
};

// Reads the request and rewrites the file with the answer; false, with the reason, when the
// request cannot be answered (the file is then left as it was). No file asks nothing.
bool AnswerObjFuncRequest(const std::string& path, const TSolverInput& input, const TSolvedCells& solved,
                          std::string& error);

} // namespace flowsolver
