/*
 * Tests a component's sizes against a limit in the order x, y, z and reports the first that fails.
 * Points pass at once; whether a zero passes depends on kind, shape and axis.
 */
#include "checks/MinObjectSize.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"

bool CheckMinObjectSize(double limit, const CPreprocObj& object, TMinSizeFailure& failure)
{
    if (object.m_nShape == kShapePoint)
        return true;
    const bool exempt = (object.m_nKind == kKindHS3 && object.m_nShape == kShapeBox) ||
                        (object.m_nKind == kKindCUT && object.m_nShape == kShapeBoxOrEmpty);
    const CCompGeom* shape = object.m_pComp ? object.m_pComp->GetShape() : nullptr;
    const bool flat = exempt || (shape && shape->IsPlanar());
    const double sizes[3] = {object.m_size.x, object.m_size.y, object.m_size.z};
    // Only the exempt boxes may be zero in x or y, while a planar shape may also be zero in z.
    // With a limit of 1e-7, a planar 0.1 by 0.1 by 0 passes and 0.1 by 0 by 0 fails on y.
    const auto fails = [&](int axis) {
        const double s = sizes[axis];
        if (axis < 2)
            return (s == 0.0 && !exempt) || (s > 0.0 && s < limit);
        return s < limit && (flat ? s > 0.0 : s >= 0.0);
    };
    for (int axis = 0; axis < 3; ++axis) {
        if (fails(axis)) {
            failure.axis = "xyz"[axis];
            failure.size = sizes[axis];
            return false;
        }
    }
    return true;
}
