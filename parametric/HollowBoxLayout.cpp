/*
 * Generates the walls of a hollow box from one set of component properties. Build makes a single
 * template component, then turns, sizes, clones, names and places it for each side bit as the
 * kWalls table says, and finally splits the power among the walls. The properties, thickness,
 * outer size and side bits are the whole input, so the copy constructor, IsEqual and Serialize
 * each have to cover them. The names given here are what CHollowBoxObj later uses to find a wall
 * again.
 */
#include "parametric/HollowBoxLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CHollowBoxLayout, CObjLayout, VERSIONABLE_SCHEMA | CHollowBoxLayout::kSchema)

namespace {

constexpr int32_t kWallCount = 6;
// Zeros stored after the side bits from schema 2 on. The count is part of the archive format:
// changing it would shift whatever is read next.
constexpr int32_t kReservedInts = 6;

// One wall: the turn of its template (about a local axis; -1 none), its template size and
// translation from the outer size s and the depth d, and its face area.
struct TWall
{
    uint32_t nameId;
    int32_t turnAxis, turns;
    TPoint3d (*templateSize)(const TPoint3d& s, double d);
    TPoint3d (*translation)(const TPoint3d& s, double d);
    double (*area)(const TPoint3d& s);
};

// The rows follow the side bits, so the index is the bit number. Turned walls have their thickness
// pointing to the lower side, hence x-min sits at d and x-max at s.x; the unturned z walls sit at
// 0 and s.z - d. For a size of (0.1, 0.2, 0.3) and d = 0.001, x-max has a template of (0.3, 0.2,
// 0.001), is placed at x = 0.1 and has an area of 0.06.
const TWall kWalls[kWallCount] = {
    {661, 1, 3, [](const TPoint3d& s, double d) { return TPoint3d{s.z, s.y, d}; },
     [](const TPoint3d&, double d) { return TPoint3d{d, 0, 0}; }, [](const TPoint3d& s) { return s.y * s.z; }},
    {660, 1, 3, [](const TPoint3d& s, double d) { return TPoint3d{s.z, s.y, d}; },
     [](const TPoint3d& s, double) { return TPoint3d{s.x, 0, 0}; }, [](const TPoint3d& s) { return s.y * s.z; }},
    {663, 0, 1, [](const TPoint3d& s, double d) { return TPoint3d{s.x, s.z, d}; },
     [](const TPoint3d&, double d) { return TPoint3d{0, d, 0}; }, [](const TPoint3d& s) { return s.x * s.z; }},
    {662, 0, 1, [](const TPoint3d& s, double d) { return TPoint3d{s.x, s.z, d}; },
     [](const TPoint3d& s, double) { return TPoint3d{0, s.y, 0}; }, [](const TPoint3d& s) { return s.x * s.z; }},
    {665, -1, 0, [](const TPoint3d& s, double d) { return TPoint3d{s.x, s.y, d}; },
     [](const TPoint3d&, double) { return TPoint3d{0, 0, 0}; }, [](const TPoint3d& s) { return s.x * s.y; }},
    {664, -1, 0, [](const TPoint3d& s, double d) { return TPoint3d{s.x, s.y, d}; },
     [](const TPoint3d& s, double d) { return TPoint3d{0, 0, s.z - d}; }, [](const TPoint3d& s) { return s.x * s.y; }},
};

} // namespace

CHollowBoxLayout::CHollowBoxLayout(const CHollowBoxLayout& other)
    : CObjLayout(other), thickness(other.thickness), size(other.size), sides(other.sides)
{
    if (other.props)
        props = other.props->Clone();
}

// The side indexes the table unchecked, so it must be 0 to 5.
uint32_t CHollowBoxLayout::WallNameId(int32_t side)
{
    return kWalls[side].nameId;
}

void CHollowBoxLayout::SetDefaults(CDocFacade* doc)
{
    props.Store(CreateModelProps(0));
    if (props && doc)
        props->ApplyAmbient(doc);
    thickness = 0.001;
    size = {0.1, 0.1, 0.1};
    sides = kAllSides;
}

void CHollowBoxLayout::Build(CParametricObj& object)
{
    // Without wall properties there is nothing to build the walls of: the stored walls stay.
    if (!props)
        return;
    CVisualPropsStorage storage(&object);
    // Store has to run before the old walls are removed, and Restore after the new ones are added.
    storage.Store();
    object.RemoveGeneratedChildren();
    // With no side chosen the old walls are already gone, so the box ends up empty. Bits above the
    // six are ignored.
    if ((sides & kAllSides) == 0)
        return;

    double depth = thickness;
    int32_t shape = 1;
    // Planar kinds carry their thickness as a property, so it must be set before the template is
    // made from props. The depth of 0 then puts the plates right on the outer faces, z-max at s.z
    // instead of s.z - d.
    if (IsKindPlanar(props->GetKindIndex())) {
        fx::RefPtr<IScalarProp> wallThickness;
        if (props->GetThicknessProp(wallThickness))
            wallThickness->SetValue(thickness);
        depth = 0.0;
        shape = 0;
    }
    const fx::RefPtr<CCompObj> wallTemplate = CreateCompObjFromProps(props.Get(), shape, false);
    TGrowArray<CCompObj*> walls;
    TGrowArray<double> areas;
    double totalArea = 0.0;
    for (int32_t side = 0; side < kWallCount; ++side) {
        if ((sides & (1 << side)) == 0)
            continue;
        const TWall& wall = kWalls[side];
        // The template is reused for each wall, so the previous wall's turn has to be cleared
        // first.
        wallTemplate->GetFrame().SetIdentity();
        if (wall.turnAxis >= 0)
            wallTemplate->GetFrame().RotateQuarterTurns(wall.turnAxis, wall.turns);
        const TPoint3d s = wall.templateSize(size, depth);
        wallTemplate->SetSize(s.x, s.y, s.z);
        fx::RefPtr<CNodeObj> clone(wallTemplate->Clone());
        clone->SetName(LoadString(wall.nameId));
        clone->GetFrame().translation = wall.translation(size, depth);
        object.AddGeneratedChild(clone.Get());
        // These are plain pointers, used after the local reference is gone; they rely on the
        // object holding the added children.
        walls.Add(static_cast<CCompObj*>(clone.Get()));
        areas.Add(wall.area(size));
        totalArea += areas.Last();
    }

    fx::RefPtr<IDependentPropConst> power;
    // Every wall is cloned with the full power, so it is scaled down to its share once the total
    // area is known. With a size of (0.1, 0.2, 0.3) and all six sides the total is 0.22, and x-min
    // gets 0.06 / 0.22, about 0.27. Only the chosen sides count, so the shares add up to 1.
    if (props->GetPowerPropConst(power)) {
        // Walls of no area at all (zero sizes from a file) share the power equally.
        for (int32_t i = 0; i < walls.GetCount(); ++i)
            ScalePartPower(*walls[i], totalArea > 0.0 ? areas[i] / totalArea : 1.0 / walls.GetCount());
    }
    storage.Restore(true);
}

bool CHollowBoxLayout::CanDisableRadiation(double limit) const
{
    if (!props)
        return false;
    const double largest = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    // The limit must be strictly above the largest extent: a box of 0.1 with a limit of 0.1 does
    // not qualify.
    return limit > largest && CanSwitchOffRadiation(props.Get());
}

// Does not look at the size given; that test is in CanDisableRadiation, which has to be asked
// first.
void CHollowBoxLayout::DisableRadiationIfSmall(double)
{
    if (props)
        props->DisableRadiation();
}

bool CHollowBoxLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    x = y = z = kMinimumSize;
    return true;
}

bool CHollowBoxLayout::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CHollowBoxLayout*>(&other);
    if (!o || o->thickness != thickness || o->size.x != size.x || o->size.y != size.y || o->size.z != size.z ||
        o->sides != sides)
        return false;
    // Two layouts without properties are equal here, while one with and one without are not; the
    // comparison below needs both.
    if (!props || !o->props)
        return !props && !o->props;
    return props->IsEqual(*o->props);
}

void CHollowBoxLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        fx::WriteObjRef(ar, props);
        ar << thickness;
        WritePoint3d(ar, size);
        ar << sides;
        for (int32_t i = 0; i < kReservedInts; ++i)
            ar << int32_t(0);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBaseFrom(ar, *this, schema, 1);
    fx::ReadObjRef(ar, props);
    ar >> thickness;
    ReadPoint3d(ar, size);
    ar >> sides;
    // Schema 1 archives end at the side bits, so reading the reserved values there would eat into
    // the data that follows.
    if (schema >= 2) {
        int32_t reserved = 0;
        for (int32_t i = 0; i < kReservedInts; ++i)
            ar >> reserved;
    }
}
