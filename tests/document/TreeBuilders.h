// Small model trees for the document tests: groups and components added under a parent, named,
// sized and placed in one call.
#pragma once

#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/ObjKinds.h"

#include <QtCore/QString>

#include <cstdint>

namespace fxtest {

inline CGroupObj* AddGroup(CGroupObj* parent, const char* name, uint32_t flags = 0)
{
    auto* group = new CGroupObj;
    group->SetName(QString::fromLatin1(name));
    group->SetFlags(flags);
    parent->AddChild(fx::RefPtr<CNodeObj>(group));
    return group;
}

// A component of the kind at a place in its parent; without a shape, planar kinds are
// rectangles and the others boxes.
inline CCompObj* AddComp(CGroupObj* parent, int32_t kind, const char* name, const TPoint3d& at,
                         const TPoint3d& size = {1, 1, 1}, int32_t shape = -1)
{
    if (shape < 0)
        shape = IsKindPlanar(kind) ? kShapeRect : kShapeBox;
    fx::RefPtr<CCompObj> comp = CreateCompObj(kind, shape);
    comp->SetName(QString::fromLatin1(name));
    comp->SetSize(size.x, size.y, size.z);
    NodeFrame frame;
    frame.translation = at;
    comp->SetFrame(frame);
    parent->AddChild(comp);
    return comp.Get();
}

} // namespace fxtest
