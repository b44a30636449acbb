/*
 * Connects the package object to its single layout: sizes, type and parameters are read from the
 * layout and written back into it. Each successful change of size or parameter here ends in
 * Rebuild, which brings the generated parts in line with the new fields. The object may have no
 * package layout at all, so the methods test for one first and then answer with -1, zero or false.
 */
#include "packages/ChipObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

#include <cmath>
#include <string_view>

FX_IMPLEMENT_SERIAL(CChipObj, CParametricObj, VERSIONABLE_SCHEMA | CChipObj::kSchema)

CChipObjLayout* NewChipObjLayout(int32_t packageType)
{
    // Found by name, so that each layout stays in its own file and none needs the others.
    std::string_view className;
    // The DELPHI and TO types fall to the default and give null, as unknown numbers do.
    switch (packageType) {
    case kPackageResistorModel: className = "CChipObjLayout_RES"; break;
    case kPackageBga: className = "CChipObjLayout_Bga"; break;
    case kPackageDip: className = "CChipObjLayout_Dip"; break;
    case kPackageQfp: className = "CChipObjLayout_Qfp"; break;
    default: return nullptr;
    }
    const CRuntimeClass* cls = CRuntimeClass::FromName(className);
    // The class comes from a run-time name, so its base is checked before the static_cast below
    // relies on it.
    if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CChipObjLayout)))
        return nullptr;
    return static_cast<CChipObjLayout*>(cls->CreateObject());
}

CChipObj::CChipObj() : CChipObj(kPackageResistorModel) {}

CChipObj::CChipObj(int32_t packageType)
{
    // With no layout made, the object stays without one: GetPackageType then gives -1 and GetSize
    // gives zeros until a layout is set.
    if (CChipObjLayout* made = NewChipObjLayout(packageType))
        SetLayout(made);
    ModifyFlags(0, kNodeSizeFixed);
}

void CChipObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 0);
}

int32_t CChipObj::GetPackageType() const
{
    const CChipObjLayout* layout = GetChipLayout();
    return layout ? layout->GetPackageType() : -1;
}

int32_t CChipObj::GetKindNameId() const
{
    const int32_t type = GetPackageType();
    // The range test is needed because GetPackageTypeNameId answers unknown types, -1 among them,
    // with the resistor model's name.
    return type >= kPackageResistorModel && type <= kPackageTo ? GetPackageTypeNameId(type) : -1;
}

TPoint3d CChipObj::GetSize() const
{
    const CChipObjLayout* layout = GetChipLayout();
    return layout ? TPoint3d{layout->width, layout->length, layout->thickness} : TPoint3d{};
}

bool CChipObj::IsSizeValid(double, double, double) const
{
    const CChipObjLayout* layout = GetChipLayout();
    return layout && layout->IsSizeXValid() && layout->IsSizeYValid() && layout->IsSizeZValid();
}

void CChipObj::SetSize(double x, double y, double z)
{
    if (!GetChipLayout())
        return;
    auto* layout = static_cast<CChipObjLayout*>(GetLayoutForWrite());
    double minimum[3] = {};
    if (!layout->GetMinimumSizes(minimum[0], minimum[1], minimum[2]))
        return;
    const double wanted[3] = {x, y, z};
    double* sizes[3] = {&layout->width, &layout->length, &layout->thickness};
    for (int32_t axis = 0; axis < 3; ++axis) {
        // Axes are judged one by one: with minimums of 0.001, a request of (0.02, NaN, 0.0005)
        // changes the width alone. Rebuild follows even when no axis was taken.
        if (std::isfinite(wanted[axis]) && wanted[axis] >= minimum[axis])
            *sizes[axis] = wanted[axis];
    }
    Rebuild();
}

bool CChipObj::CanTakeSize(const TPoint3d& size)
{
    for (int32_t axis = 0; axis < 3; ++axis)
        if (!std::isfinite(size[axis]) || !(size[axis] > 0.0))
            return false;
    return true;
}

bool CChipObj::SetSizeAsGiven(const TPoint3d& size)
{
    if (!GetChipLayout() || !CanTakeSize(size))
        return false;
    auto* layout = static_cast<CChipObjLayout*>(GetLayoutForWrite());
    layout->width = size.x;
    layout->length = size.y;
    layout->thickness = size.z;
    Rebuild();
    return true;
}

bool CChipObj::HasParam(int32_t type) const
{
    if (type >= kParamWidth && type <= kParamThickness)
        return GetPackageType() == kPackageResistorModel;
    return CParametricObj::HasParam(type);
}

bool CChipObj::GetParam(int32_t type, double& value) const
{
    if (type < kParamWidth || type > kParamThickness)
        return CParametricObj::GetParam(type, value);
    // The value is answered for each type of package layout, although HasParam offers these
    // parameters for the resistor model only.
    const CChipObjLayout* layout = GetChipLayout();
    if (!layout) {
        value = 0.0;
        return false;
    }
    value = type == kParamWidth ? layout->width : (type == kParamLength ? layout->length : layout->thickness);
    return true;
}

bool CChipObj::SetParam(int32_t type, double value)
{
    if (type < kParamWidth || type > kParamThickness)
        return CParametricObj::SetParam(type, value);
    if (GetPackageType() != kPackageResistorModel || !std::isfinite(value) || !(value > 0.0))
        return false;
    auto* layout = static_cast<CChipObjLayout*>(GetLayoutForWrite());
    // The checks read the layout's own fields, not an argument, so the new value has to be stored
    // before it can be tested. The reference lets one restore serve all three axes: a width of
    // 0.04 set to a value below the minimum goes back to 0.04, and no rebuild runs.
    double& field = type == kParamWidth ? layout->width : (type == kParamLength ? layout->length : layout->thickness);
    const double old = field;
    field = value;
    const bool valid = type == kParamWidth    ? layout->IsSizeXValid()
                       : type == kParamLength ? layout->IsSizeYValid()
                                              : layout->IsSizeZValid();
    if (!valid) {
        field = old;
        return false;
    }
    Rebuild();
    return true;
}
