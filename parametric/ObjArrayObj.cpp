/*
 * Presents the array layout as a model object whose counts and pitches can be read and changed as
 * numbered parameters. SetSize and SetParam both work on the layout's lattice and give it the
 * source's current extent where pitches are concerned. Parameters other than the counts and
 * pitches pass to the parametric base.
 */
#include "parametric/ObjArrayObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

#include <cmath>

FX_IMPLEMENT_SERIAL(CObjArrayObj, CParametricObj, VERSIONABLE_SCHEMA | CObjArrayObj::kSchema)

namespace {

bool IsCountParam(int32_t type)
{
    // The three axes have consecutive numbers, so the distance from the X number is the axis index
    // used below.
    return type >= kArrayParamCountX && type < kArrayParamCountX + 3;
}

bool IsPitchParam(int32_t type)
{
    return type >= kArrayParamPitchX && type < kArrayParamPitchX + 3;
}

} // namespace

CObjArrayObj::CObjArrayObj() : CParametricObj(new CObjArrayLayout)
{
    ModifyFlags(0, kNodeSizeFixed);
}

CObjArrayObj::CObjArrayObj(CNodeObj* source) : CObjArrayObj()
{
    // The default constructor has just created the layout, so the pointer is valid. No copies are
    // made here.
    LayoutForWriteAs<CObjArrayLayout>()->source = fx::RefPtr<CNodeObj>(source);
}

void CObjArrayObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 0);
}

CNodeObj* CObjArrayObj::GetSource() const
{
    const CObjArrayLayout* layout = GetArrayLayout();
    return layout ? layout->source.Get() : nullptr;
}

void CObjArrayObj::SetSize(double x, double y, double z)
{
    // A single copy has no spacing to change. A source also implies a layout of the right class,
    // which the cast below relies on.
    if (!GetSource() || GetGeneratedCount() <= 1)
        return;
    auto* layout = static_cast<CObjArrayLayout*>(GetLayoutForWrite());
    const double wanted[3] = {x, y, z};
    layout->lattice.Resize(*this, layout->GetSourceExtent(), wanted);
}

bool CObjArrayObj::HasParam(int32_t type) const
{
    return IsCountParam(type) || IsPitchParam(type) || CParametricObj::HasParam(type);
}

bool CObjArrayObj::GetParam(int32_t type, double& value) const
{
    if (!IsCountParam(type) && !IsPitchParam(type))
        return CParametricObj::GetParam(type, value);
    const CObjArrayLayout* layout = GetArrayLayout();
    // Set before the layout check, so the caller gets 0.0 even when the call fails.
    value = 0.0;
    if (!layout)
        return false;
    value = IsCountParam(type) ? layout->lattice.count[type - kArrayParamCountX]
                               : layout->lattice.pitch[type - kArrayParamPitchX];
    return true;
}

bool CObjArrayObj::SetParam(int32_t type, double value)
{
    if (!IsCountParam(type) && !IsPitchParam(type))
        return CParametricObj::SetParam(type, value);
    return WriteLayoutParam<CObjArrayLayout>([&](CObjArrayLayout& layout) {
        TArrayLattice& lattice = layout.lattice;
        if (IsCountParam(type))
            return lattice.SetCount(type - kArrayParamCountX, CountFromParam(value));
        const int32_t axis = type - kArrayParamPitchX;
        // The pitch is checked against the extent on its own axis: kArrayParamPitchX + 1 gives
        // axis 1 and the source's y extent.
        return lattice.SetPitch(axis, value, layout.GetSourceExtent()[axis]);
    });
}
