/*
 * Generates a flat rectangular fan, with four shroud walls around its edge and a disk-shaped hub
 * at its centre when their dimensions are above zero. The fan lies in the plane z = 0 with its
 * corner at the origin, and the other parts are placed relative to it. Build replaces the
 * generated parts as a whole, so changed dimensions show only after it has run. Shroud and hub
 * have separate properties, and each is judged by its own size when radiation is to be switched
 * off.
 */
#include "parametric/FanHubShroudLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_PLT.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CFanHubShroudLayout, CObjLayout, VERSIONABLE_SCHEMA | CFanHubShroudLayout::kSchema)

namespace {

// Each call creates a new object, so the shroud and the hub can be edited independently although
// they start with the same conductivity.
fx::RefPtr<CModelProps> MakePlateProps()
{
    fx::RefPtr<CModelProps> props(CreateModelProps(kKindPLT));
    if (auto* plate = dynamic_cast<CProps_PLT*>(props.Get()))
        plate->SetConductivity(CFanHubShroudLayout::kPlateConductivity, CFanHubShroudLayout::kPlateConductivity,
                               CFanHubShroudLayout::kPlateConductivity);
    return props;
}

// One shroud wall, a clone of the template turned so that it stands across the fan face from
// z = -D/2 to D/2.
void AddWall(CGroupObj& shroud, const CCompObj& templ, uint32_t nameId, const TPoint3d& size, int turnAxis,
             int turns, const TPoint3d& position)
{
    const fx::RefPtr<CNodeObj> wall = templ.Clone();
    PlacePart(*wall, LoadString(nameId), size, turnAxis, turns, position);
    shroud.AddChild(wall);
}

} // namespace

// Cloned properties keep the copy independent of the original and of the fan and hub parts that
// share the original's properties.
CFanHubShroudLayout::CFanHubShroudLayout(const CFanHubShroudLayout& other)
    : CObjLayout(other), fanProps(CloneLayoutProps(other.fanProps.Get())),
      shroudProps(CloneLayoutProps(other.shroudProps.Get())), hubProps(CloneLayoutProps(other.hubProps.Get())),
      size(other.size), hubDiameter(other.hubDiameter), shroudDepth(other.shroudDepth)
{
}

void CFanHubShroudLayout::SetDefaults(CDocFacade*)
{
    fanProps.Store(CreateModelProps(kKindFAN));
    shroudProps = MakePlateProps();
    hubProps = MakePlateProps();
    size = {0.1, 0.1};
    hubDiameter = 0.0;
    shroudDepth = 0.0;
}

void CFanHubShroudLayout::Build(CParametricObj& object)
{
    // Without its properties (a damaged file) the fan keeps the parts it has.
    if (!fanProps || !shroudProps || !hubProps)
        return;
    // The storage must take what it keeps while the old children still exist; Restore comes after
    // the new ones have been added.
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();

    // The fan and the hub share the layout's properties; the walls are clones of a template.
    const fx::RefPtr<CCompObj> fan = CreateCompObjFromProps(fanProps.Get(), kShapeRect, false);
    fan->SetName(LoadString(IDS_FAN_FACE));
    fan->SetSize(size.x, size.y, 0);
    object.AddGeneratedChild(fan.Get());

    const double D = shroudDepth;
    // A depth of zero, a negative one or NaN gives no shroud. The walls go into a group of their
    // own, so the object gets one child for all four.
    if (D > 0) {
        const fx::RefPtr<CGroupObj> shroud(new CGroupObj);
        shroud->SetName(LoadString(IDS_FAN_SHROUD));
        const fx::RefPtr<CCompObj> wall = CreateCompObjFromProps(shroudProps.Get(), kShapeRect, false);
        // The x walls are turned about y, which puts their local x along z, so the depth is their
        // first size. A depth of 0.04 makes them run from z = -0.02 to 0.02.
        AddWall(*shroud, *wall, IDS_HB_X_MIN, {D, size.y, 0}, 1, 3, {0, 0, -D / 2});
        AddWall(*shroud, *wall, IDS_HB_X_MAX, {D, size.y, 0}, 1, 3, {size.x, 0, -D / 2});
        // The y walls are turned about x instead, which puts their local y along z, so here the
        // depth is the second size.
        AddWall(*shroud, *wall, IDS_HB_Y_MIN, {size.x, D, 0}, 0, 1, {0, 0, -D / 2});
        AddWall(*shroud, *wall, IDS_HB_Y_MAX, {size.x, D, 0}, 0, 1, {0, size.y, -D / 2});
        object.AddGeneratedChild(shroud.Get());
    }
    const double h = hubDiameter;
    if (h > 0) {
        const fx::RefPtr<CCompObj> hub = CreateCompObjFromProps(hubProps.Get(), kShapeDisk, false);
        hub->SetName(LoadString(IDS_FAN_HUB));
        hub->SetSize(h, h, 0);
        // The disk is placed by the corner of its bounding square, so half the remaining width
        // centres it: a 0.04 hub on a 0.1 fan starts at 0.03.
        hub->GetFrame().translation = {(size.x - h) / 2, (size.y - h) / 2, 0};
        object.AddGeneratedChild(hub.Get());
    }
    storage.Restore(true);
}

bool CFanHubShroudLayout::ShroudRadiationSwitchable(double limit) const
{
    // The depth needs no absolute value, because the test below requires it to be positive.
    const double largest = std::max({std::fabs(size.y), std::fabs(size.x), shroudDepth});
    return shroudProps && shroudDepth > 0 && limit > largest && CanSwitchOffRadiation(shroudProps.Get());
}

bool CFanHubShroudLayout::HubRadiationSwitchable(double limit) const
{
    // A hub of diameter 0 is not generated, so it must not make the layout report something to
    // switch off.
    return hubProps && hubDiameter > 0 && hubDiameter < limit && CanSwitchOffRadiation(hubProps.Get());
}

bool CFanHubShroudLayout::CanDisableRadiation(double limit) const
{
    return ShroudRadiationSwitchable(limit) || HubRadiationSwitchable(limit);
}

void CFanHubShroudLayout::DisableRadiationIfSmall(double limit)
{
    // Each part is tested again, since CanDisableRadiation is true when just one qualifies. For a
    // 0.1 by 0.1 fan with a 0.03 hub and a limit of 0.05, the hub can be switched but the shroud
    // stays as it is.
    const bool shroud = ShroudRadiationSwitchable(limit);
    const bool hub = HubRadiationSwitchable(limit);
    if (shroud)
        shroudProps->DisableRadiation();
    if (hub)
        hubProps->DisableRadiation();
}

bool CFanHubShroudLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    // Neither side may become shorter than the hub diameter, or the disk would reach beyond the
    // fan. The 0.001 keeps a fan without a hub from shrinking to nothing, and z is 0 because the
    // fan is flat.
    x = y = std::max(hubDiameter, 0.001);
    z = 0;
    return true;
}

bool CFanHubShroudLayout::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CFanHubShroudLayout*>(&other);
    return o && LayoutPropsEqual(fanProps.Get(), o->fanProps.Get()) &&
           LayoutPropsEqual(hubProps.Get(), o->hubProps.Get()) &&
           LayoutPropsEqual(shroudProps.Get(), o->shroudProps.Get()) && size.Equals(o->size) &&
           hubDiameter == o->hubDiameter && shroudDepth == o->shroudDepth;
}

void CFanHubShroudLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        // The hub's properties are written before the shroud's, the reverse of the order in Build.
        // Both have the same type of pointer, so a mismatch with the reading half would exchange
        // them unnoticed.
        fx::WriteObjRef(ar, fanProps);
        fx::WriteObjRef(ar, hubProps);
        fx::WriteObjRef(ar, shroudProps);
        ar << size.x << size.y << hubDiameter << shroudDepth;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBase(ar, *this);
    fx::ReadObjRef(ar, fanProps);
    fx::ReadObjRef(ar, hubProps);
    fx::ReadObjRef(ar, shroudProps);
    // Reads the two values that were written as size.x and size.y, so the pair must stay ahead of
    // the hub diameter and shroud depth.
    ReadPoint2d(ar, size);
    ar >> hubDiameter >> shroudDepth;
}
