// The drawing of the data-centre equipment through its body mesh: the unit's box (or a cooling
// device's extruded profile) with the view's face marker, its outline with the air arrows of its
// openings, its plan with the arrows seen edge-on, and the red cross of a unit that is off.
#pragma once

#include "views/PlanRender.h"

class CCoolMdl;

class CDatacentreRender : public IRender
{
public:
    void DrawSolid(const C3DDrawList::TItem& entry, IBoxFacePainter* marker) override;
    void DrawLines(const C3DDrawList::TItem& entry) override;
    void DrawPlan(C2DWorldDC& dc, const C2DDrawItem& item, const NodeFrame& viewFrame, const CObject& parent) override;

    // The red cross on the top face of a unit that is off, in the unit's own axes.
    static void DrawOffMarkGL(const CCoolMdl& unit);
    static void DrawOffMarkPlan(C2DWorldDC& dc, const C2DDrawItem& item, const CCoolMdl& unit);
};

CDatacentreRender& GetDatacentreRender();
