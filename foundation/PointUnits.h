// A point shown in display units: each coordinate converted from SI to the quantity's current unit.
#pragma once

#include "foundation/BoxGeometry.h"

class CUnitsTable;

TPoint3d PointToDisplayUnits(const TPoint3d& point, const CUnitsTable& units, int quantity);
