// The views' painter of board traces: every line of each imported layer whose traces are shown,
// clamped to the board and drawn on its top face, as a filled band where it is wider than a pixel.
#pragma once

#include "views/BoardLayerPainter.h"

#include <QtGui/QRgb>

class CBoardLayerPainter final : public IBoardLayerPainter
{
public:
    // The scene draws the traces in copper, unlit, whatever the board's look.
    static constexpr QRgb kTraceColour = 0xFFB87333;

    void DrawPlan(C2DWorldDC& dc, const CNodeObj& boardGroup, const NodeFrame& frame) const override;
    void DrawScene(const CNodeObj& boardGroup, const NodeFrame& frame) const override;
};
