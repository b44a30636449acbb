// An axis chosen at run time, or each axis in turn, handed to a body as a compile-time constant:
// the body's instance for that axis folds its strides and unrolls its loops over directions.
#pragma once

#include <type_traits>

namespace flowsolver {

template <int Axis>
using TAxisConstant = std::integral_constant<int, Axis>;

template <typename Body>
void ForEachAxisConstant(Body&& body)
{
    body(TAxisConstant<0>{});
    body(TAxisConstant<1>{});
    body(TAxisConstant<2>{});
}

template <typename Body>
decltype(auto) WithAxisConstant(int axis, Body&& body)
{
    switch (axis) {
    case 0: return body(TAxisConstant<0>{});
    case 1: return body(TAxisConstant<1>{});
    default: return body(TAxisConstant<2>{});
    }
}

} // namespace flowsolver
