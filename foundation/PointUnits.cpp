/*
 * Converts a point's three coordinates one by one with the same quantity's unit.
 */
#include "foundation/PointUnits.h"

#include "foundation/UnitsTable.h"

TPoint3d PointToDisplayUnits(const TPoint3d& point, const CUnitsTable& units, int quantity)
{
    return {units.FromSI(quantity, point.x), units.FromSI(quantity, point.y),
            units.FromSI(quantity, point.z)};
}
