// Archive forms of 2-D points and point tables: a point is two doubles, x first; a table is a
// signed 32-bit count, then its points in order. Curves, rectangle sizes and disk sizes use them.
#pragma once

#include "foundation/Arrays.h"

class CArchive;

void ReadDoublePair(CArchive& ar, TPoint2d& point);
void WriteDoublePair(CArchive& ar, const TPoint2d& point);

// Appends the stored points to the array. A negative count is the generic archive error and a
// count that runs past the end gives end of file, both before anything is reserved; the points
// read before a failure stay in the array.
void ReadPointPairArray(CArchive& ar, TPoint2dArray& points);
void WritePointPairArray(CArchive& ar, const TPoint2dArray& points);
