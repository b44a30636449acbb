// The line styles a probe's curve may have (0-4: solid, dash, dot, dash-dot, dash-dot-dot) as Qt
// pens, shared by the convergence monitor and the probe's property dialog.
#pragma once

#include <QtCore/Qt>

#include <cstdint>
#include <iterator>

inline constexpr Qt::PenStyle kProbePenStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                   Qt::DashDotDotLine};

// The pen of a stored line style; solid for a style outside 0-4.
constexpr Qt::PenStyle ProbePenStyle(int32_t style)
{
    return style >= 0 && style < static_cast<int32_t>(std::size(kProbePenStyles)) ? kProbePenStyles[style]
                                                                                  : Qt::SolidLine;
}
