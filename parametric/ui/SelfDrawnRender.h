// The drawings of a parametric object that keeps its own facets and outline segments
// (IRenderGeometry): filled facets and lines in the 3-D view, the same in the plan views.
#pragma once

#include "views/PlanRender.h"

class CSelfDrawnRender : public IRender
{
public:
    void DrawSolid(const C3DDrawList::TItem& entry, IBoxFacePainter* marker) override;
    void DrawLines(const C3DDrawList::TItem& entry) override;
    void DrawPlan(C2DWorldDC& dc, const C2DDrawItem& item, const NodeFrame& viewFrame, const CObject& parent) override;
};

// The one renderer every self-drawing parametric class shares.
CSelfDrawnRender& GetSelfDrawnRender();
