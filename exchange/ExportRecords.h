// What the STL and STEP exports read off a model-data record the same way: the directions of its
// own axes, its shape's points in the model, its kind's thickness.
#pragma once

#include "foundation/BoxGeometry.h"

#include <cstdint>

class CPreprocObj;
struct NodeFrame;

// The parent direction of one of the frame's own axes, with its sign.
TPoint3d GetLocalDirection(const NodeFrame& frame, int axis);
// The frame turns its own axis against the parent axis it lies along.
bool MirrorsLocalAxis(const NodeFrame& frame, int axis);
// Shape point index of the record's component, placed in the model.
TPoint3d GetRecordShapePoint(const CPreprocObj& record, int32_t index);
// The kind's thickness; false when the kind has none.
bool GetRecordThickness(const CPreprocObj& record, double& thickness);
