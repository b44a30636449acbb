// The stand-in solver's answer to an optimisation study's request ("objfunc.dat", line 15 of the
// list file): one value per requested item over the cells of the elements at or below the item's
// path, written back into the same file with the request's case index.
#pragma once

#include "flowsolver/HeatField.h"
#include "flowsolver/io/SolverInput.h"

#include <string>

namespace flowsolver {

// Reads the request and rewrites the file with the answer; false, with the reason, when the
// request cannot be answered (the file is then left as it was). No file asks nothing.
bool AnswerObjFuncRequest(const std::string& path, const TSolverInput& input, const CHeatField& field,
                          std::string& error);

} // namespace flowsolver
