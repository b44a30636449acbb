// Whether two components, or a component and a grid zone, or two grid zones may share space the
// way they do: the kind-relation table with its special rules and the tests by shape pair.
#pragma once

#include "foundation/BoxGeometry.h"

#include <cstdint>

class CPreprocGrid;
class CPreprocObj;

// What every test of a pair reads besides the two records.
struct TPairContext
{
    double tolerance = 0.0;
    TPoint3d packageSize; // the package's size; its box is (0, 0, 0)-(size)
};

// The later record first, the earlier second; true when compatible.
bool CheckObjectPair(const CPreprocObj& later, const CPreprocObj& earlier, const TPairContext& context);
bool CheckZonePair(const CPreprocGrid& a, const CPreprocGrid& b, double tolerance);
bool CheckZoneObject(const CPreprocGrid& zone, const CPreprocObj& object, double tolerance);

// The test of rules 1 and 2 chosen by the two shapes; compatible for pairs of shapes without one.
bool CheckShapePair(const CPreprocObj& later, const CPreprocObj& earlier, int32_t rule, double tolerance);

// The porous volume that a heat sink's compact model builds for its fins or pins.
bool HasCompactFins(const CPreprocObj& object);
