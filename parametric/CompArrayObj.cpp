/*
 * Exposes the array's counts, element sizes and pitches as numbered parameters, and turns a resize
 * of the whole object into new pitches. Reads go straight to the layout, while writes pass
 * WriteLayoutParam a function that checks the value and returns whether it was accepted. Numbers
 * outside the array's own range go to the base class.
 */
#include "parametric/CompArrayObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

#include <cmath>

FX_IMPLEMENT_SERIAL(CCompArrayObj, CParametricObj, VERSIONABLE_SCHEMA | CCompArrayObj::kSchema)

namespace {

bool IsArrayParam(int32_t type)
{
    return type >= kArrayParamCountX && type <= kArrayParamPitchX + 2;
}

} // namespace

CCompArrayObj::CCompArrayObj() : CParametricObj(new CCompArrayLayout)
{
    ModifyFlags(0, kNodeSizeFixed);
}

void CCompArrayObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 3);
    // Files below schema 4 get the flag change the constructor makes, since HasLiveLayout depends
    // on this flag.
    if (ar.IsLoading() && schema < 4 && GetLayout())
        ModifyFlags(0, kNodeSizeFixed);
}

void CCompArrayObj::SetSize(double x, double y, double z)
{
    // One element or none has no spacing to spread, so the request is ignored.
    if (!GetArrayLayout() || GetGeneratedCount() <= 1)
        return;
    auto* layout = static_cast<CCompArrayLayout*>(GetLayoutForWrite());
    const double wanted[3] = {x, y, z};
    layout->lattice.Resize(*this, layout->elementSize, wanted);
}

bool CCompArrayObj::HasParam(int32_t type) const
{
    return IsArrayParam(type) || CParametricObj::HasParam(type);
}

bool CCompArrayObj::GetParam(int32_t type, double& value) const
{
    if (!IsArrayParam(type))
        return CParametricObj::GetParam(type, value);
    const CCompArrayLayout* layout = GetArrayLayout();
    value = 0.0;
    if (!layout)
        return false;
    // The three ranges follow each other, so subtracting the first number of a range gives the
    // axis: type 57 less 56 is 1, the y size.
    if (type < kParamSizeX)
        value = layout->lattice.count[type - kArrayParamCountX];
    else if (type < kArrayParamPitchX)
        value = layout->elementSize[type - kParamSizeX];
    else
        value = layout->lattice.pitch[type - kArrayParamPitchX];
    return true;
}

bool CCompArrayObj::SetParam(int32_t type, double value)
{
    if (!IsArrayParam(type))
        return CParametricObj::SetParam(type, value);
    return WriteLayoutParam<CCompArrayLayout>([&](CCompArrayLayout& layout) {
        TArrayLattice& lattice = layout.lattice;
        if (type < kParamSizeX)
            return lattice.SetCount(type - kArrayParamCountX, CountFromParam(value));
        if (type < kArrayParamPitchX) {
            const int32_t axis = type - kParamSizeX;
            // Pitches can be negative, so the absolute value is the bound: with a pitch of -0.3 a
            // size of 0.2 passes and 0.3 does not. The negated comparison also refuses NaN.
            if (!layout.AcceptsElementSize(axis, value) || !(value < std::fabs(lattice.pitch[axis])))
                return false;
            layout.elementSize[axis] = value;
            return true;
        }
        const int32_t axis = type - kArrayParamPitchX;
        return lattice.SetPitch(axis, value, layout.elementSize[axis]);
    });
}
