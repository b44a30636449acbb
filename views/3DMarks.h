// Where the 3-D draw list puts the marks it adds to objects, as data: the flow arrows of cooling
// pipes, porous blocks and flow sources, what a fan's symbol shows (flow, rotation, failure), the
// current object's axes and the scale of description labels. The drawing follows these layouts.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/NodeFrame.h"

#include <array>
#include <cstdint>
#include <vector>

class CModelProps;

// An arrow in an object's own axes: a line of the shaft's length from `from` along the unit
// direction, then a wire head with its base at the shaft's end.
struct T3DArrow
{
    TPoint3d from;
    TPoint3d direction{0, 0, 1};
    double shaft = 0;
    double headHalfBase = 0;
    double headHeight = 0;

    TPoint3d GetTip() const { return from + direction * (shaft + headHeight); }
};

// The arrow of length L at a point along a direction (+z when it has no length): its tip 2L out,
// or, reversed, touching the point.
T3DArrow MakeFlowArrow(const TPoint3d& point, bool reversed, double length, const TPoint3d& direction);

// The flow arrows of a cooling pipe (kind 14: into its bottom face for a given inlet temperature,
// out of its top for a given outlet temperature), a porous block (1: along the main flow axis of
// its resistance mode, in at the near face and out at the far one) and a flow source (16: along
// its velocity, reversed for a negative flow), for an object of that size in its own axes. The
// sizes follow the largest extent of the root box.
std::vector<T3DArrow> FlowArrowsOf(int32_t kind, const CModelProps* props, const TPoint3d& size, double rootExtent);

// What a fan's symbol shows: the flow along its velocity unit vector times the flow sign, the
// rotation sense of its angular velocity, and whether it failed (no arrows, crossed out).
struct TFanMarks
{
    TPoint3d flow;
    int sense = 0;
    bool failed = false;
};
TFanMarks FanMarksOf(const CModelProps* props, int flowSign);

// The failed fan's cross over a fan of that size: two diagonals just above and two just below.
struct TMarkLine
{
    TPoint3d a;
    TPoint3d b;
};
std::array<TMarkLine, 4> FailedFanCross(const TPoint3d& size);

// One axis of the current object: a shaft and a cone along the root axis its local axis lies on,
// from the object's origin away from the root box's bound on that axis.
struct TAxisArrow
{
    int rootAxis = 0;
    int direction = 1;  // +1 towards larger coordinates, -1 towards smaller
    uint32_t colour = 0; // 0x00BBGGRR
    TBox3d shaft;
    TBox3d head;        // the cone's point lies at the end the direction names
};
// The arrows' radius r: a = extent / 50 / (viewport height / 400), the model size standing in
// when a is below the smallest normal float, then r = a * zoom * 0.95; 0 (none drawn) for a
// zoom above 10 or below 1e-6.
double CurrentAxesRadius(double extent, double modelSize, int viewportHeight, double zoom);
// The x, y and z arrows of radius r (length 5r) of an object placed by the frame in the root.
std::vector<TAxisArrow> CurrentAxesOf(const NodeFrame& frame, const TBox3d& rootBox, double r);

// The scale of a label of n characters over an object of that local size: its width over n
// advances, limited by its height over the text height when it has one. False (no label) when
// the glyph metrics are not positive or the scale is not positive and finite.
bool ComputeLabelScale(const TPoint3d& size, int characters, float advance, float height, double& scale);
