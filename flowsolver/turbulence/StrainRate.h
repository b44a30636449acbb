// The squared strain rate G = 2 S_ij S_ij of the cells, which the eddy viscosity turns into
// turbulence production (P = mu_t G). Gradients from the cell-centre velocities: a wall's own
// velocity on a wall side or a solid's face, no gradient through open, symmetry and fixed-flow
// sides, the cell across on a cyclic one; the normal derivatives from the staggered faces.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"

#include <array>
#include <vector>

namespace flowsolver {

class CStrainRate
{
public:
    // The boundary outlives this.
    explicit CStrainRate(const CFlowBoundary& boundary) : m_boundary(boundary) {}
    // G of every cell (0 in blocked ones) from the present velocities; the array is kept, and
    // refilled by the next call, so an iteration allocates nothing.
    const std::vector<double>& Squared(const TFlowFields& fields);

private:
    const CFlowBoundary& m_boundary;
    std::array<std::vector<double>, 3> m_centre; // the cell-centre velocities
    std::vector<double> m_squared;
};

} // namespace flowsolver
