// What the case map and the runs of the optimisation study share: the two messages that end a
// build or a run early, and the bounds of a parameter's values.
#pragma once

#include "studies/CmdParameter.h"

namespace fx {

inline constexpr const char* kOptCannotStart = "Cannot start optimization. See Details\nsection for more information.";
inline constexpr const char* kOptCannotCreateFolder = "Cannot create optimization directory,\npossibly disk full";

// The smallest and largest of the parameter's values; 0 without values.
inline double ParamMin(const CCmdParameter& p)
{
    double v = 0.0;
    p.GetMinValue(v);
    return v;
}

inline double ParamMax(const CCmdParameter& p)
{
    double v = 0.0;
    p.GetMaxValue(v);
    return v;
}

} // namespace fx
