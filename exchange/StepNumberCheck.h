// A STEP file's numbers looked at before the geometry kernel reads it: a coordinate at infinity
// (or not a number) sends the kernel's shape healing into work without end, so such a file is
// refused up front, naming the line.
#pragma once

#include <QtCore/QByteArray>

#include <optional>

// The line (from 1) of the first number outside strings and comments that is not finite:
// "inf", "nan" or "infinity" in any case and with any sign, or a real too large for a double.
std::optional<int> FindNonFiniteStepNumber(const QByteArray& bytes);
