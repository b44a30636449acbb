#include "document/GroupOrigin.h"

#include "model/services/ObjectGridBase.h"
#include "model/tree/GroupObj.h"

bool MoveGroupOriginToBoxCorner(CGroupObj& group)
{
    TBox3d box;
    group.GetBox(box, NodeFrame::Identity());
    if (!box.IsValid() || box.GetMin().IsZero())
        return false;
    const TPoint3d corner = box.GetMin();
    group.GetFrame().TranslateLocal(corner);
    NodeFrame back;
    back.translation = corner * -1.0;
    group.PreMultiplyChildren(0, group.GetChildCount(), back);
    // Zone lines are stored from the zone's origin: they take the children's shift.
    if (CObjectGridBase* grid = group.GetObjectGrid())
        grid->ShiftUserLines(back.translation);
    return true;
}
