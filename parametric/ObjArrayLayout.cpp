/*
 * Fills a parametric object with copies of one source object placed on a lattice. The lattice
 * decides the counts and positions and calls back for the copies, while this layout supplies
 * clones of the source and its extent. The source itself stays outside the object, so a changed
 * source shows only after the next Build.
 */
#include "parametric/ObjArrayLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/services/NodeServices.h"
#include "model/services/ServiceSlot.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/ParametricObj.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CObjArrayLayout, CObjLayout, VERSIONABLE_SCHEMA | CObjArrayLayout::kSchema)

namespace {

// The sources of two arrays by their kind: components by their properties, parametric objects by
// their layouts, layered boards by their design. Other objects are not compared.
bool SourcesEqual(const CNodeObj& a, const CNodeObj& b)
{
    if (const CCompObj* comp = a.AsCompObj()) {
        const CCompObj* other = b.AsCompObj();
        return other && LayoutPropsEqual(comp->GetProps(), other->GetProps());
    }
    if (const CNewPcbObj* board = a.AsNewPcbObj()) {
        const CNewPcbObj* other = b.AsNewPcbObj();
        const IBoardNodeServices* boards = TServiceSlot<IBoardNodeServices>::Get();
        // Without a board service two boards count as different, since nothing can compare them.
        return other && boards && boards->AreBoardsEqual(*board, *other);
    }
    if (const CParametricObj* parametric = a.AsParametricObj()) {
        const CParametricObj* other = b.AsParametricObj();
        if (!other)
            return false;
        // Two parametric objects without a layout are equal; one with and one without are not.
        if (!parametric->GetLayout() || !other->GetLayout())
            return !parametric->GetLayout() && !other->GetLayout();
        return !parametric->GetLayout()->IsDifferent(*other->GetLayout());
    }
    return true;
}

} // namespace

CObjArrayLayout::CObjArrayLayout(const CObjArrayLayout& other) : CObjLayout(other), lattice(other.lattice)
{
    if (other.source)
        source = other.source->Clone();
}

void CObjArrayLayout::SetDefaults(CDocFacade*)
{
    lattice.SetDefaults();
}

TPoint3d CObjArrayLayout::GetSourceExtent() const
{
    if (!source)
        return {};
    // The copies keep the source's orientation: their extent along the array's axes is the
    // turned one.
    NodeFrame turned;
    // Only the map is taken over, not the position, which has no influence on the extent. A source
    // of 0.02 x 0.01 x 0.005 turned a quarter about z gives 0.01 x 0.02 x 0.005.
    turned.map = source->GetFrame().map;
    TBox3d box;
    source->GetBox(box, turned);
    return box.IsEmpty() ? TPoint3d{} : box.GetSize();
}

void CObjArrayLayout::Build(CParametricObj& object)
{
    // The removal comes before the source check, so an array without a source ends up empty
    // instead of keeping outdated copies.
    object.RemoveGeneratedChildren();
    if (!source)
        return;
    lattice.Build(object, [this] {
        fx::RefPtr<CNodeObj> copy = source->Clone();
        // The flags go on the fresh clone and everything below it; the source keeps its own flags.
        ModifyFlagsRecursive(copy.Get(), kCopyFlags, 0);
        return copy;
    });
}

bool CObjArrayLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    const TPoint3d minimum = lattice.MinimumSizes(GetSourceExtent());
    x = minimum.x, y = minimum.y, z = minimum.z;
    return false;
}

bool CObjArrayLayout::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CObjArrayLayout*>(&other);
    // The lattices are compared first, which settles most differences without looking into the
    // sources.
    if (!o || !(o->lattice == lattice))
        return false;
    if (!source || !o->source)
        return !source && !o->source;
    return SourcesEqual(*source, *o->source);
}

void CObjArrayLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        fx::WriteObjRef(ar, source);
        // Counts and pitches are separate records, and the reading below has to follow the same
        // order.
        lattice.WriteCounts(ar);
        lattice.WritePitches(ar);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBase(ar, *this);
    fx::ReadObjRef(ar, source);
    lattice.ReadCounts(ar);
    lattice.ReadPitches(ar);
}
