/*
 * Resizes the unit by moving and stretching the parts that the layout's Build generated, instead
 * of building them anew. SetSize finds the parts by their names, then treats x, y and z in turn,
 * and an axis below its minimum is left as it is. After the parts of an axis are adjusted, the
 * layout's size follows, so that a later build gives the same geometry. Part movements are given
 * in local axes and so depend on the turns chosen in Build.
 */
#include "parametric/CrossflowFanObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

FX_IMPLEMENT_SERIAL(CCrossflowFanObj, CParametricObj, VERSIONABLE_SCHEMA | CCrossflowFanObj::kSchema)

namespace {

void MoveLocal(CNodeObj* part, const TPoint3d& by)
{
    // Omitted panels arrive here as null and are passed over.
    if (part)
        part->GetFrame().TranslateLocal(by);
}

} // namespace

CCrossflowFanObj::CCrossflowFanObj() : CParametricObj(new CCrossflowFanLayout)
{
    ModifyFlags(0, kNodeSizeFixed);
}

void CCrossflowFanObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 0);
}

int32_t CCrossflowFanObj::GetIconIndex() const
{
    const CCrossflowFanLayout* layout = GetCrossflowLayout();
    // The failed-fan icon needs a layout to ask; without one the normal icon is used.
    return layout && IsFanFailed(layout->fanProps.Get()) ? 64 : 44;
}

TPoint3d CCrossflowFanObj::GetSize() const
{
    return GetBoxExtent();
}

void CCrossflowFanObj::SetSize(double x, double y, double z)
{
    if (!GetCrossflowLayout())
        return;
    auto* layout = static_cast<CCrossflowFanLayout*>(GetLayoutForWrite());
    const auto find = [this](uint32_t nameId) { return FindChildByName(LoadString(nameId)); };
    const auto findUnlessOmitted = [&](uint32_t nameId, int32_t omitted) {
        return omitted ? nullptr : find(nameId);
    };
    CNodeObj* fan = find(IDS_FAN_FACE);
    // The omitted flags tell which panels the last build left out, so those are not searched for.
    CNodeObj* front = findUnlessOmitted(IDS_CFF_FRONT_PANEL, layout->frontOmitted);
    CNodeObj* back = findUnlessOmitted(IDS_CFF_BACK_PANEL, layout->backOmitted);
    CNodeObj* top = findUnlessOmitted(IDS_CFF_TOP_PANEL, layout->topOmitted);
    CNodeObj* bottom = find(IDS_CFF_BOTTOM_PANEL);
    double mx = 0, my = 0, mz = 0;
    layout->GetMinimumSizes(mx, my, mz);

    // The comparison is also false for NaN, which leaves the axis unchanged.
    if (x >= mx) {
        const double dx = x - layout->size.x;
        CNodeObj* right = find(IDS_CFF_SIDE_RIGHT);
        if (!right)
            return;
        MoveLocal(right, {0, 0, -dx}); // its local z runs along -x
        // The left block stays put, so the whole change in length goes to the rotor section, and
        // each of these parts has its local x along the unit's x.
        for (CNodeObj* part : {fan, front, back, top, bottom})
            GrowPartSize(part, 0, dx);
        layout->size.x = x;
    }
    if (y >= my) {
        const double dy = y - layout->size.y;
        MoveLocal(top, {0, 0, -dy}); // its local z runs along -y
        for (uint32_t sideName : {IDS_CFF_SIDE_LEFT, IDS_CFF_SIDE_RIGHT}) {
            CNodeObj* side = find(sideName);
            if (!side)
                return;
            GrowPartSize(side, 1, dy);
        }
        // The gap of an omitted panel grows with the unit, so the panel's computed height stays
        // the same and the next build omits it again.
        if (layout->frontOmitted)
            layout->L8 += dy;
        else
            GrowPartSize(front, 1, dy);
        if (layout->backOmitted)
            layout->L7 += dy;
        else
            GrowPartSize(back, 1, dy);
        layout->size.y = y;
    }
    if (z >= mz) {
        const double dz = z - layout->size.z;
        // The front and the fan lie unturned in the plane z = Z, so they follow it without
        // changing size.
        MoveLocal(front, {0, 0, dz});
        MoveLocal(fan, {0, 0, dz});
        for (uint32_t sideName : {IDS_CFF_SIDE_LEFT, IDS_CFF_SIDE_RIGHT}) {
            CNodeObj* side = find(sideName);
            if (!side)
                return;
            GrowPartSize(side, 0, dz); // its local x runs along z
        }
        GrowPartSize(bottom, 1, dz);
        // With the default depth and gap of 0.1, a new depth of 0.15 makes L9 0.15 too, and Z - L9
        // stays 0.
        if (layout->topOmitted)
            layout->L9 += dz;
        else
            GrowPartSize(top, 1, dz);
        layout->size.z = z;
    }
}
