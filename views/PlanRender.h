// The plan drawing of objects whose parent group draws them (imported and parametric geometry,
// data-centre equipment): the parent's class registers a renderer; without one nothing is drawn.
#pragma once

struct C2DDrawItem;
class C2DWorldDC;
class CObject;
struct CRuntimeClass;
struct NodeFrame;

class IRender
{
public:
    // Draws the item of the object (whose parent is the group) in the plan.
    virtual void DrawPlan(C2DWorldDC& dc, const C2DDrawItem& item, const NodeFrame& viewFrame, const CObject& parent) = 0;

protected:
    virtual ~IRender() = default;
};

// Registers the renderer of a class (not owned; null removes it).
void RegisterPlanRender(const CRuntimeClass* cls, IRender* render);
// The renderer of the object's class or its nearest base with one; null for none.
IRender* FindPlanRender(const CObject* object);
