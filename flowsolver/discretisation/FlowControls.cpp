/*
 * Holds the Courant number constant before and after the ramp, linear between.
 */
#include "flowsolver/discretisation/FlowControls.h"

namespace flowsolver {

double TFlowControls::CourantAt(int iteration) const
{
    // An empty or reversed ramp becomes a jump just after courantRampStart, keeping the divisor
    // below positive.
    if (iteration <= courantRampStart || courantRampEnd <= courantRampStart)
        return iteration <= courantRampStart ? courantStart : courantEnd;
    if (iteration >= courantRampEnd)
        return courantEnd;
    // The cast prevents integer division, which would give 0 throughout the ramp.
    const double s = static_cast<double>(iteration - courantRampStart) / (courantRampEnd - courantRampStart);
    return courantStart + s * (courantEnd - courantStart);
}

} // namespace flowsolver
