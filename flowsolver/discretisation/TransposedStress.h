// The eddy-viscosity stress's transposed-gradient part, div(mu (grad u)^T), on the velocity faces'
// control volumes: the shear the momentum equation takes implicitly is div(mu grad u) alone. It is
// taken explicitly from the present velocities (a deferred source) in the staggered form.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"

#include <array>
#include <cstddef>

namespace flowsolver {

class CTransposedStress
{
public:
    CTransposedStress(const CFlowBoundary& boundary, const TFlowFields& fields);

    // False when the viscosity is one value throughout: then the term is nothing.
    bool Active() const { return m_active; }
    // The force (N) on the control volume of the component-a face at f, inside the block along a.
    // Each of the volume's faces takes its viscosity less the volume's own (the mean of its two
    // cells): the volume's own part is that viscosity times the gradient of div u, which vanishes
    // in incompressible flow and would otherwise feed the pressure iteration's unsettled mass
    // residual back into the momentum. So it is zero, to the bit, where the viscosity is uniform.
    double Source(int a, const TIndex3& f) const;

private:
    const CFlowBoundary& m_boundary;
    const TFlowFields& m_fields;
    bool m_active = false;
    // Flat-index steps of the cells and of each component's faces along each axis, and each
    // axis's period (0 unless cyclic), so a face's neighbours are sums, not index rebuilds.
    std::array<std::ptrdiff_t, 3> m_cellStride{};
    std::array<std::array<std::ptrdiff_t, 3>, 3> m_faceStride{};
    std::array<int, 3> m_period{};
};

} // namespace flowsolver
