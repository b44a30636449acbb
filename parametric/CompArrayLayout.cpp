/*
 * Turns one element description into a lattice of identical components, and also validates,
 * compares and stores that description. Build makes a single element from the properties, sizes
 * it, and gives the lattice a function that clones it, so counts and spacing are the lattice's
 * concern alone. The kind of the properties decides which sizes are accepted, whether z is passed
 * on as a thickness and whether a loaded array is marked invalid. Reading brings older schemas to
 * the present fields, while writing knows one format.
 */
#include "parametric/CompArrayLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CCompArrayLayout, CObjLayout, VERSIONABLE_SCHEMA | CCompArrayLayout::kSchema)

CCompArrayLayout::CCompArrayLayout(const CCompArrayLayout& other)
    : CObjLayout(other), props(CloneLayoutProps(other.props.Get())), elementSize(other.elementSize),
      shape(other.shape), lattice(other.lattice), invalid(other.invalid)
{
}

void CCompArrayLayout::SetDefaults(CDocFacade* doc)
{
    props.Store(CreateModelProps(kKindSBL));
    if (props && doc)
        props->ApplyAmbient(doc);
    elementSize = {0.1, 0.1, 0.1};
    shape = kShapeBox;
    lattice.SetDefaults();
}

bool CCompArrayLayout::AcceptsElementSize(int32_t axis, double value) const
{
    const int32_t kind = GetKindIndex();
    if (kind == kKindCUT)
        return value >= 0;
    // A kind of 0 or more proves that props is set, because GetKindIndex gives -1 without it. NaN
    // fails each comparison here and is refused.
    if (axis == 2 && kind >= 0 && IsKindPlanar(kind)) {
        fx::RefPtr<IScalarPropConst> thickness;
        if (!props->GetThicknessPropConst(thickness))
            return value >= 0;
    }
    return value > 0;
}

void CCompArrayLayout::Build(CParametricObj& object)
{
    // The storage has to take what it keeps before the children are removed. A lattice that cannot
    // be built leaves the object without generated children.
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();
    if (!lattice.IsBuildable())
        return;
    // A planar kind with a thickness takes it from z, and this must be written before the element
    // is created from the properties.
    if (props && IsKindPlanar(props->GetKindIndex())) {
        fx::RefPtr<IScalarProp> thickness;
        if (props->GetThicknessProp(thickness))
            thickness->SetValue(elementSize.z);
    }
    const fx::RefPtr<CCompObj> element = CreateCompObjFromProps(props.Get(), shape, false);
    element->SetSize(elementSize.x, elementSize.y, elementSize.z);
    lattice.Build(object, [&element] { return element->Clone(); });
    storage.Restore(false);
}

bool CCompArrayLayout::CanDisableRadiation(double limit) const
{
    const double largest = std::max({std::fabs(elementSize.x), std::fabs(elementSize.y), std::fabs(elementSize.z)});
    return limit > largest && CanSwitchOffRadiation(props.Get());
}

void CCompArrayLayout::DisableRadiationIfSmall(double)
{
    // The limit is ignored here; the size test is in CanDisableRadiation, so a caller that cares
    // about size must ask that first.
    if (props)
        props->DisableRadiation();
}

bool CCompArrayLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    const TPoint3d minimum = lattice.MinimumSizes(elementSize);
    x = minimum.x, y = minimum.y, z = minimum.z;
    return true;
}

bool CCompArrayLayout::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CCompArrayLayout*>(&other);
    return o && o->shape == shape && LayoutPropsEqual(props.Get(), o->props.Get()) &&
           o->elementSize.x == elementSize.x && o->elementSize.y == elementSize.y &&
           o->elementSize.z == elementSize.z && o->lattice == lattice && o->invalid == invalid;
}

void CCompArrayLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        fx::WriteObjRef(ar, props);
        WritePoint3d(ar, elementSize);
        ar << shape;
        lattice.WriteCounts(ar);
        lattice.WritePitches(ar);
        // An empty list: from schema 3 on, loading expects a count here and reads past that many
        // integers.
        ar << int32_t(0);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBaseFrom(ar, *this, schema, 2);
    fx::ReadObjRef(ar, props);
    ReadPoint3d(ar, elementSize);
    // Schema 0 holds no shape, so it is derived from the kind, which needs the properties to be
    // read already. Without properties it becomes a box.
    if (schema >= 1)
        ar >> shape;
    else
        shape = props && IsKindPlanar(props->GetKindIndex()) ? kShapeRect : kShapeBox;
    lattice.ReadCounts(ar);
    lattice.ReadPitches(ar);
    if (schema >= 3) {
        int32_t dropped = 0;
        ar >> dropped;
        ar.CheckCount(dropped, sizeof(int32_t));
        for (int32_t i = 0, value = 0; i < dropped; ++i)
            ar >> value;
    }
    // Cooling pipes and 2-D heat sources are no longer arrayed: such an array is converted.
    const int32_t kind = GetKindIndex();
    invalid = schema <= 3 && (kind == kKindCLP || kind == kKindHS2) ? 1 : 0;
}
