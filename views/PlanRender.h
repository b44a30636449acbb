// The drawing of objects whose parent group draws them (imported and parametric geometry,
// data-centre equipment): the parent's class registers a renderer; without one nothing is drawn.
// The 3-D view calls it in the frame of the node it draws, the plan views with the node's frame.
#pragma once

#include "views/3DDrawList.h"

class IBoxFacePainter;
struct C2DDrawItem;
class C2DWorldDC;
class CObject;
struct CRuntimeClass;
struct NodeFrame;

class IRender
{
public:
    // Fills the parent's facets in the current GL frame (the entry's node's); the marker, when
    // there is one, hears each facet as face 0.
    virtual void DrawSolid(const C3DDrawList::TItem& entry, IBoxFacePainter* marker) = 0;
    // The parent's visible outline segments as one batch of GL lines.
    virtual void DrawLines(const C3DDrawList::TItem& entry) = 0;
    // Draws the item of the object (whose parent is the group) in the plan.
    virtual void DrawPlan(C2DWorldDC& dc, const C2DDrawItem& item, const NodeFrame& viewFrame, const CObject& parent) = 0;

protected:
    virtual ~IRender() = default;
};

// Registers the renderer of a class (not owned; null removes it).
void RegisterPlanRender(const CRuntimeClass* cls, IRender* render);
// The renderer of the object's class or its nearest base with one; null for none.
IRender* FindPlanRender(const CObject* object);
