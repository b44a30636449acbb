/*
 * Puts the radial layout behind the general size and parameter calls of a parametric object. A new
 * fin count goes through the layout write helper and is refused when the fins would not fit, while
 * the grid cell counts are written straight into the layout. A new height moves and stretches the
 * existing children in place, so it depends on the order in which the layout's build added them.
 */
#include "parametric/RadialHeatSinkObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

#include <cmath>
#include <limits>

FX_IMPLEMENT_SERIAL(CRadialHeatSinkObj, CParametricObj, VERSIONABLE_SCHEMA | CRadialHeatSinkObj::kSchema)

namespace {

bool IsRadialParam(int32_t type)
{
    // Holds only while the three ids stay consecutive.
    return type >= CRadialHeatSinkObj::kParamFins && type <= CRadialHeatSinkObj::kParamCellsDiameter;
}

} // namespace

CRadialHeatSinkObj::CRadialHeatSinkObj() : CParametricObj(new CRadialHeatSinkLayout)
{
    ModifyFlags(0, kNodeSizeFixed);
}

void CRadialHeatSinkObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 0);
}

TPoint3d CRadialHeatSinkObj::GetSize() const
{
    return GetBoxExtent();
}

void CRadialHeatSinkObj::SetSize(double, double, double z)
{
    const CRadialHeatSinkLayout* current = GetRadialLayout();
    // Without a positive gap the build adds no centre posts, and the children would not alternate
    // as the loop below expects.
    if (!current || current->numberOfFins < 2 || current->GetFinGap() <= 0)
        return;
    double minimum[3] = {};
    current->GetMinimumSizes(minimum[0], minimum[1], minimum[2]);
    const double d = z - current->height;
    // Going from 0.1 to 0.15 with six fins gives a step of 0.05 / 5 = 0.01: the second fin rises
    // by 0.01, the sixth by 0.05.
    const double step = d / (current->numberOfFins - 1);
    if (z < minimum[2] || d == 0 || step == 0)
        return;
    auto* layout = static_cast<CRadialHeatSinkLayout*>(GetLayoutForWrite());
    // Only the generated parts move: fin, post, fin … after the contact post.
    const int32_t generated = std::min(GetGeneratedCount(), GetChildCount());
    int32_t c = 0;
    // Index 0 is the contact post if there is one. Fin c and the post on it rise by c steps and
    // the post grows by one more, so its top meets the next fin.
    for (int32_t i = layout->contactPost ? 1 : 0; i < generated; i += 2, ++c) {
        GetChildAt(i)->GetFrame().TranslateLocal({0, 0, c * step});
        if (i + 1 < generated) {
            CNodeObj* post = GetChildAt(i + 1);
            TPoint3d size = post->GetSize();
            post->SetSize(size.x, size.y, size.z + step);
            post->GetFrame().TranslateLocal({0, 0, c * step});
        }
    }
    // Keeps the gap derived from the height in line with the moved parts.
    layout->height = z;
}

bool CRadialHeatSinkObj::HasParam(int32_t type) const
{
    return IsRadialParam(type) || CParametricObj::HasParam(type);
}

bool CRadialHeatSinkObj::GetParam(int32_t type, double& value) const
{
    if (!IsRadialParam(type))
        return CParametricObj::GetParam(type, value);
    const CRadialHeatSinkLayout* layout = GetRadialLayout();
    value = 0.0;
    if (!layout)
        return false;
    value = type == kParamFins ? layout->numberOfFins
                               : (type == kParamCellsBetween ? layout->cellsBetweenFins : layout->cellsAlongDiameter);
    return true;
}

bool CRadialHeatSinkObj::SetParam(int32_t type, double value)
{
    if (!IsRadialParam(type))
        return CParametricObj::SetParam(type, value);
    const int32_t count = CountFromParam(value);
    if (!GetRadialLayout())
        return false;
    if (type == kParamFins) {
        return WriteLayoutParam<CRadialHeatSinkLayout>([&](CRadialHeatSinkLayout& layout) {
            if (count < 1 || !CRadialHeatSinkLayout::CountFits(count))
                return false;
            const int32_t old = layout.numberOfFins;
            layout.numberOfFins = count;
            // GetFinGap reads the stored count, so the new one is tried in place and put back on
            // failure. With the default sizes 16 fins would need 0.096 of the 0.09 available.
            if (layout.GetFinGap() < 0) {
                layout.numberOfFins = old;
                return false;
            }
            return true;
        });
    }
    // Grid counts take no rebuild; 0 leaves the count to the grid's own rules.
    if (count < 0)
        return false;
    auto* layout = static_cast<CRadialHeatSinkLayout*>(GetLayoutForWrite());
    (type == kParamCellsBetween ? layout->cellsBetweenFins : layout->cellsAlongDiameter) = count;
    return true;
}
