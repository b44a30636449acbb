// Settings that load an old file, or recompute a value, keep a dependent value as a plain
// constant: the curve it held is given up, not kept behind the constant.
#pragma once

#include "model/kinds/DependentProp.h"

inline void SetConstantOnly(CDependentPropImpl& value, double constant)
{
    value.ReplaceFunction(nullptr);
    value.SetValue(constant);
}
