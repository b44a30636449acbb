/*
 * Resizes an axial fan by editing its generated parts directly, and picks its icon from the state
 * of the fan properties. SetSize finds the shroud, hub and face by their string-table names, then
 * for each axis moves or stretches them by the change in size and stores the new size in the
 * layout. Parts and layout must change together, because the next change is measured from the
 * stored size.
 */
#include "parametric/FanHubShroudObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

FX_IMPLEMENT_SERIAL(CFanHubShroudObj, CParametricObj, VERSIONABLE_SCHEMA | CFanHubShroudObj::kSchema)

CFanHubShroudObj::CFanHubShroudObj() : CParametricObj(new CFanHubShroudLayout)
{
    ModifyFlags(0, kNodeSizeFixed);
}

void CFanHubShroudObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 0);
}

int32_t CFanHubShroudObj::GetIconIndex() const
{
    const CFanHubShroudLayout* layout = GetFanLayout();
    return layout && IsFanFailed(layout->fanProps.Get()) ? 63 : 43;
}

void CFanHubShroudObj::SetSize(double x, double y, double)
{
    // Testing through the read-only accessor first means a missing layout returns before the cast
    // below.
    if (!GetFanLayout())
        return;
    auto* layout = static_cast<CFanHubShroudLayout*>(GetLayoutForWrite());
    CGroupObj* shroud = nullptr;
    if (CNodeObj* found = FindChildByName(LoadString(IDS_FAN_SHROUD)))
        shroud = found->AsGroupObj();
    if (layout->shroudDepth <= 0)
        shroud = nullptr;
    CNodeObj* hub = layout->hubDiameter > 0 ? FindChildByName(LoadString(IDS_FAN_HUB)) : nullptr;
    CNodeObj* fan = FindChildByName(LoadString(IDS_FAN_FACE));
    const auto wall = [shroud](uint32_t nameId) { return shroud->FindChildByName(LoadString(nameId)); };
    double mx = 0, my = 0, mz = 0;
    layout->GetMinimumSizes(mx, my, mz);

    // Per axis: the far wall that moves, the walls that stretch, and the local axis of each.
    struct TAxis
    {
        double wanted;
        double& current;
        uint32_t far, stretched[2];
        int stretchAxis;
    };
    TAxis axes[2] = {
        {x, layout->size.x, IDS_HB_X_MAX,
         {IDS_HB_Y_MIN, IDS_HB_Y_MAX}, 0},
        {y, layout->size.y, IDS_HB_Y_MAX,
         {IDS_HB_X_MIN, IDS_HB_X_MAX}, 1},
    };
    const double minimum[2] = {mx, my};
    for (int axis = 0; axis < 2; ++axis) {
        TAxis& a = axes[axis];
        // A size below its minimum skips this axis alone; the other one can still change.
        if (a.wanted < minimum[axis])
            continue;
        // Growing x from 0.10 to 0.14 gives 0.04: the far wall moves 0.04, the hub 0.02, and the
        // face and both stretched walls grow by 0.04.
        const double delta = a.wanted - a.current;
        if (shroud) {
            CNodeObj* far = wall(a.far);
            if (!far)
                return;
            far->GetFrame().TranslateLocal({0, 0, -delta}); // its local z runs against the axis
        }
        if (hub) {
            TPoint3d half;
            half[axis] = delta / 2;
            hub->GetFrame().TranslateLocal(half);
        }
        if (shroud)
            for (uint32_t name : a.stretched)
                GrowPartSize(wall(name), a.stretchAxis, delta);
        GrowPartSize(fan, axis, delta);
        a.current = a.wanted;
    }
}
