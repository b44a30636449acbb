/*
 * Filters a wanted size axis by axis through the layout's minimums, stores what passes and has the
 * layout build the pieces into this object, while loading and saving go through the parametric
 * base.
 */
#include "parametric/InclinedObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CInclinedObj, CParametricObj, VERSIONABLE_SCHEMA | CInclinedObj::kSchema)

CInclinedObj::CInclinedObj() : CParametricObj(new CInclinedObjLayout)
{
    ModifyFlags(0, kNodeSizeFixed);
}

void CInclinedObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 0);
}

void CInclinedObj::SetSize(double x, double y, double z)
{
    if (!GetInclinedLayout())
        return;
    auto* layout = static_cast<CInclinedObjLayout*>(GetLayoutForWrite());
    double minimum[3] = {};
    layout->GetMinimumSizes(minimum[0], minimum[1], minimum[2]);
    const double wanted[3] = {x, y, z};
    bool any = false;
    for (int32_t axis = 0; axis < 3; ++axis)
        any = any || wanted[axis] >= minimum[axis];
    // A new size starts the pieces afresh: their number and shapes change with it.
    if (any)
        RemoveGeneratedChildren();
    // With a thickness of 0.01 a wanted z of 0.005 is dropped, while a valid x and y in the same
    // call still apply.
    for (int32_t axis = 0; axis < 3; ++axis)
        if (wanted[axis] >= minimum[axis])
            layout->size[axis] = wanted[axis];
    layout->Build(*this);
    ReapplyChildFlags(false);
}
