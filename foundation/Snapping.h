// One-dimensional snapping used while objects or grid lines are dragged: onto the nearest line,
// by the smallest shift that brings a point onto a line, or onto a regular step.
#pragma once

#include <span>

// Among the lines g with |value + offset - g| < tolerance, the nearest (the first of equal ones)
// sets value = g - offset. False, value unchanged, when none is that near.
bool SnapToNearestLine(std::span<const double> lines, double offset, double& value, double tolerance);

// value is a shift applied to the points. Over the pairs of point e and line f with
// |e + value - f| < tolerance, the nearest pair (the first found, points in the outer loop) sets
// value = f - e. False, value unchanged, when no pair is that near.
bool SnapToNearestOffset(std::span<const double> lines, std::span<const double> points,
                         double& value, double tolerance);

// Rounds the two edges value + edge1 and value + edge2 to the nearest multiple of step
// (floor(x / step + 0.5)); the edge that moves less decides, the second on a tie. A step that is
// not a positive finite number leaves the value as it is.
void SnapToGrid(double step, double edge1, double edge2, double& value);
