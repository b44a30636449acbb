// How the views draw the traces of a layered board's imported layers: the circuit-board windows
// install a painter; without one no traces are drawn.
#pragma once

#include "model/services/ServiceSlot.h"

class C2DWorldDC;
class CNodeObj;
struct NodeFrame;

class IBoardLayerPainter
{
public:
    // The traces of the board group's layers in a plan view; frame takes the board group's
    // coordinates to the view's (x and y on the screen).
    virtual void DrawPlan(C2DWorldDC& dc, const CNodeObj& boardGroup, const NodeFrame& frame) const = 0;
    // The same in the scene of an OpenGL view (a context current), frame in the scene's coordinates.
    virtual void DrawScene(const CNodeObj& boardGroup, const NodeFrame& frame) const = 0;

protected:
    virtual ~IBoardLayerPainter() = default;
};

using TBoardLayerPainterSlot = TServiceSlot<IBoardLayerPainter>;
