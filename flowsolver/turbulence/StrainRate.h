// The squared strain rate G = 2 S_ij S_ij of the cells, which the eddy viscosity turns into
// turbulence production (P = mu_t G). Gradients from the cell-centre velocities: a wall's own
// velocity on a wall side or a solid's face, no gradient through open, symmetry and fixed-flow
// sides, the cell across on a cyclic one; the normal derivatives from the staggered faces.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"

#include <vector>

namespace flowsolver {

std::vector<double> StrainRateSquared(const CFlowBoundary& boundary, const TFlowFields& fields);

} // namespace flowsolver
