// The fields file a run leaves for a restart: the temperatures of the first block's cells and,
// from a flow run, the pressure and the three face velocities. Text, every value to 17 digits:
//
//   FERNIX-FIELDS 2
//   nx ny nz iteration time
//   T <count>, then one value a line; then, from a flow run, "P", "U", "V", "W" the same way.
//
// Files of the conduction-only form ("FERNIX-STANDIN-FIELDS 1": the temperatures alone) still
// read.
#pragma once

#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/core/FlowFields.h"

#include <string>
#include <vector>

namespace flowsolver {

bool WriteFieldsFile(const std::string& path, const TIndex3& cells, int iteration, double time,
                     const std::vector<double>& temperatures, const TFlowFields* flow);
// False when the file is missing, damaged or of another block; flow is filled only when the file
// holds flow fields of the right sizes (hasFlow then true).
bool ReadFieldsFile(const std::string& path, const TIndex3& cells, int& iteration, double& time,
                    std::vector<double>& temperatures, TFlowFields* flow, bool& hasFlow);

} // namespace flowsolver
