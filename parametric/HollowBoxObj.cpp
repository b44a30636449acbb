/*
 * Resizes a hollow box without regenerating it, and maps parameter types to layout fields. For
 * each axis SetSize moves the far wall by the growth, stretches the four walls that run along the
 * axis and then records the new size in the layout. Walls are found by the names
 * CHollowBoxLayout::Build gave them, so the side numbers in kAxisWalls must agree with its wall
 * table. SetParam only changes the layout, through WriteLayoutParam.
 */
#include "parametric/HollowBoxObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

FX_IMPLEMENT_SERIAL(CHollowBoxObj, CParametricObj, VERSIONABLE_SCHEMA | CHollowBoxObj::kSchema)

namespace {

// The walls that move with an axis's far side, and those that stretch along it (by the side bit)
// with the local axis of each that lies along it.
struct TAxisWalls
{
    int32_t movingSide;
    // The x and y walls are turned so that their local z points to the lower side, hence -1 to
    // move outwards; the z walls are not turned and take +1.
    TPoint3d move; // per unit of growth, in the moving wall's own axes
    struct Stretch
    {
        int32_t side, localAxis;
    } stretched[4];
};

// One row per axis x, y, z. Local axes follow from the turns in the layout's table: for growth
// along z, the turned x walls have their local x along it and the turned y walls their local y.
const TAxisWalls kAxisWalls[3] = {
    {1, {0, 0, -1}, {{2, 0}, {3, 0}, {4, 0}, {5, 0}}},
    {3, {0, 0, -1}, {{0, 1}, {1, 1}, {4, 1}, {5, 1}}},
    {5, {0, 0, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
};

} // namespace

CHollowBoxObj::CHollowBoxObj() : CParametricObj(new CHollowBoxLayout)
{
    ModifyFlags(0, kNodeSizeFixed);
}

void CHollowBoxObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 3);
    if (ar.IsLoading() && schema < 4 && GetLayout())
        ModifyFlags(0, kNodeSizeFixed);
}

TPoint3d CHollowBoxObj::GetSize() const
{
    return GetBoxExtent();
}

void CHollowBoxObj::SetSize(double x, double y, double z)
{
    CHollowBoxLayout* layout = LayoutForWriteAs<CHollowBoxLayout>();
    // With no walls there is nothing to resize, and the layout's size stays unchanged too.
    if (!layout || (layout->sides & CHollowBoxLayout::kAllSides) == 0)
        return;
    layout = static_cast<CHollowBoxLayout*>(GetLayoutForWrite());
    double minimum[3] = {};
    layout->GetMinimumSizes(minimum[0], minimum[1], minimum[2]);
    const double wanted[3] = {x, y, z};
    for (int32_t axis = 0; axis < 3; ++axis) {
        if (wanted[axis] < minimum[axis])
            continue;
        // Negative when the box shrinks. Going from 0.10 to 0.15 in x gives 0.05: x-max moves by
        // -0.05 along its local z, which is +0.05 in x, the y and z walls grow by 0.05 along their
        // local x, and x-min stays put.
        const double delta = wanted[axis] - layout->size[axis];
        const TAxisWalls& walls = kAxisWalls[axis];
        if (layout->sides & (1 << walls.movingSide)) {
            CNodeObj* moving = FindChildByName(LoadString(CHollowBoxLayout::WallNameId(walls.movingSide)));
            if (!moving)
                return;
            moving->GetFrame().TranslateLocal({walls.move.x * delta, walls.move.y * delta, walls.move.z * delta});
        }
        for (const TAxisWalls::Stretch& stretch : walls.stretched) {
            if ((layout->sides & (1 << stretch.side)) == 0)
                continue;
            GrowPartSize(FindChildByName(LoadString(CHollowBoxLayout::WallNameId(stretch.side))), stretch.localAxis,
                         delta);
        }
        // Written last, since the delta comes from the old size.
        layout->size[axis] = wanted[axis];
    }
}

bool CHollowBoxObj::HasParam(int32_t type) const
{
    if (type >= kParamSizeX && type <= kParamThickness)
        return true;
    return CParametricObj::HasParam(type);
}

bool CHollowBoxObj::GetParam(int32_t type, double& value) const
{
    if (type < kParamSizeX || type > kParamThickness)
        return CParametricObj::GetParam(type, value);
    const CHollowBoxLayout* layout = GetHollowBoxLayout();
    if (!layout) {
        value = 0.0;
        return false;
    }
    // Types 49, 50 and 51 index the size as x, y and z, so 51 reads size[2]; 52 is the thickness.
    value = type == kParamThickness ? layout->thickness : layout->size[type - kParamSizeX];
    return true;
}

bool CHollowBoxObj::SetParam(int32_t type, double value)
{
    if (type < kParamSizeX || type > kParamThickness)
        return CParametricObj::SetParam(type, value);
    return WriteLayoutParam<CHollowBoxLayout>([&](CHollowBoxLayout& layout) {
        // Written as a negation so that NaN is refused as well.
        if (!(value > 0.0))
            return false;
        (type == kParamThickness ? layout.thickness : layout.size[type - kParamSizeX]) = value;
        return true;
    });
}
