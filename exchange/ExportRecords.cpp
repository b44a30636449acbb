/*
 * Turns a record's own axes and shape points into parent coordinates through its frame, and reads
 * its thickness through a property handle.
 */
#include "exchange/ExportRecords.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeFrame.h"

TPoint3d GetLocalDirection(const NodeFrame& frame, int axis)
{
    TPoint3d unit;
    unit[axis] = 1.0;
    return frame.map.MapToParent(unit);
}

bool MirrorsLocalAxis(const NodeFrame& frame, int axis)
{
    // A negative result means no parent axis to compare with, so the answer is false; otherwise
    // that one component's sign decides.
    const int parent = frame.GetLocalAxis(axis);
    return parent >= 0 && GetLocalDirection(frame, axis)[parent] < 0;
}

TPoint3d GetRecordShapePoint(const CPreprocObj& record, int32_t index)
{
    TCompGeomPoint point;
    record.m_pComp->GetShape()->GetPoint(index, point);
    return record.m_frame.LocalToParent(point.point);
}

bool GetRecordThickness(const CPreprocObj& record, double& thickness)
{
    const CModelProps* props = record.m_pComp ? record.m_pComp->GetProps() : nullptr;
    fx::RefPtr<IScalarPropConst> handle;
    // Without a component, properties or handle, the caller's thickness stays untouched.
    if (!props || !props->GetThicknessPropConst(handle) || !handle)
        return false;
    thickness = handle->GetValue();
    return true;
}
