// The task's turbulence controls, checked: the model (0 laminar .. 6), its constants and the
// inflow level; names that mean nothing to the model computed are listed for the output.
#pragma once

#include "flowsolver/io/SolverInput.h"
#include "flowsolver/turbulence/TurbulenceSettings.h"

#include <string>
#include <vector>

namespace flowsolver {

// False with the reason for a model number outside 0 .. 6 or a constant outside its range.
bool TurbulenceSettingsOf(const TTaskControls& task, TTurbulenceSettings& settings, std::vector<std::string>& notes,
                          std::string& error);

// The side faces where elements let air in with a turbulence level of their own: openings
// ("turbOut_OPEN"), ducts ("turb_FAN"), vents ("turb_VENT") and flow sources ("MSRC.Turbulence"),
// as the flow model maps them (their ranges already checked there).
std::vector<TTurbulentInflow> TurbulentInflowsOf(const TSolverInput& input, const CBlockGrid& grid);

} // namespace flowsolver
