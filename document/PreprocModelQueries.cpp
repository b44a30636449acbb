// What readers ask of a built preprocessed model: zone counts, face and anchor-line coordinates,
// the items on a grid line, zones by path and the statistics of a subtree.
#include "document/PreprocModelData.h"

#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "foundation/BoxPredicates.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_EWP.h"
#include "model/services/ObjectGridBase.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeMatcher.h"
#include "model/tree/NodeTree.h"

#include <algorithm>

namespace {

// The grid's anchor test: a line counts only at the coordinate itself.
constexpr double kAnchorMatchTolerance = 2.220446049250313e-16;

// The matcher is asked about the component, not the record, so the same matcher serves tree walks
// and these queries; a null matcher accepts every object.
bool Accepts(const INodeMatcher* matcher, const CPreprocObj& object)
{
    return !matcher || matcher->Matches(object.m_pComp);
}

// Closed at both ends and without a tolerance, so a coordinate exactly on a face counts as within.
bool WithinSpan(double x, const TBox3d& box, int axis)
{
    return box.Min(axis) <= x && x <= box.Max(axis);
}

// The object's extent on both axes other than axis lies within the box's (closed).
bool OtherAxesWithin(const TBox3d& object, const TBox3d& box, int axis)
{
    for (int other = 0; other < 3; ++other)
        if (other != axis && !(box.Min(other) <= object.Min(other) && object.Max(other) <= box.Max(other)))
            return false;
    return true;
}

// Looks at the two faces only: for a box from 1 to 2 with t = 0.1, x = 2.05 is near but x = 1.5 is
// not.
bool NearFace(const TBox3d& box, int axis, double x, double t)
{
    return std::fabs(box.Min(axis) - x) <= t || std::fabs(box.Max(axis) - x) <= t;
}

// A coordinate that was merged into a neighbour on insertion may be absent; the array then stays
// as it is.
void RemoveFirstEqual(TDoubleArray& array, double x)
{
    const int32_t index = array.Find(x);
    if (index >= 0)
        array.RemoveAt(index);
}

} // namespace

// Because the zone is grown by the tolerance, a box flush with the zone's face is still inside,
// and with a positive tolerance a zone is inside itself. The callers below rely on both.
bool CPreprocModelData::IsInside(const TBox3d& box, const CPreprocGrid& zone) const
{
    return BoxWithinBox(zone.m_box, box, m_dTolerance);
}

int32_t CPreprocModelData::CountGridZones(bool onlyHtc) const
{
    if (!onlyHtc)
        return GetZoneCount();
    // Zones without a grid definition, the root zone among them, never count here.
    return static_cast<int32_t>(std::count_if(m_zones.begin(), m_zones.end(), [](const auto& zone) {
        return zone->m_pGrid && zone->m_pGrid->IsHtcZone();
    }));
}

CNodeObj* CPreprocModelData::GetPathRoot() const
{
    if (m_document.GetCurrentTreeKind() == kTreeLibrary)
        return m_document.GetPackageRoot();
    return m_document.GetCurrentContainer();
}

void CPreprocModelData::CollectAxisCoords(int axis, TDoubleArray& out, const INodeMatcher* matcher) const
{
    out.RemoveAll();
    for (const auto& object : m_objects) {
        if (!Accepts(matcher, *object))
            continue;
        InsertSortedUnique(out, object->m_box.Min(axis), m_dTolerance);
        InsertSortedUnique(out, object->m_box.Max(axis), m_dTolerance);
    }
    // Starts at 1 because the root zone spans all space and its faces are no useful coordinates;
    // an empty zone list skips the loop.
    for (size_t z = 1; z < m_zones.size(); ++z) {
        InsertSortedUnique(out, m_zones[z]->m_box.Min(axis), m_dTolerance);
        InsertSortedUnique(out, m_zones[z]->m_box.Max(axis), m_dTolerance);
    }
}

void CPreprocModelData::CollectFaceCoords(TDoubleArray out[3], const INodeMatcher* matcher) const
{
    for (int axis = 0; axis < 3; ++axis)
        CollectAxisCoords(axis, out[axis], matcher);
}

void CPreprocModelData::CollectZoneLines(int axis, TDoubleArray& out, const CPreprocGrid* zone,
                                         const INodeMatcher* matcher, bool anchorsOnly) const
{
    out.RemoveAll();
    if (!zone || zone == GetRootZone())
        return;
    const double t = m_dTolerance;
    // With only the root and one zone there is no other zone to share faces with, so every
    // accepted object's faces are taken, even of objects outside the zone.
    const bool fewZones = m_zones.size() < 3;
    std::vector<double> cutoutFaces;
    const auto other = [&](const CPreprocGrid& w) { return &w != zone && &w != GetRootZone(); };
    // A face of an object inside the zone is left to a nested zone that holds the object, or to
    // a zone the object meets whose span holds the face.
    const auto leftToAnotherZone = [&](const CPreprocObj& object, double face) {
        // Example along the axis: this zone spans 0 to 10 and a nested zone w 2 to 4. An object
        // from 2.5 to 3.5 inside w leaves both faces to w. One from 3 to 6 that fits w on the
        // other axes leaves only face 3 to w; face 6 stays here.
        for (const auto& w : m_zones) {
            if (!other(*w))
                continue;
            const bool insideW = IsInside(object.m_box, *w);
            if (insideW && IsInside(w->m_box, *zone))
                return true;
            if (!insideW && BoxesIntersectWithin(object.m_box, w->m_box, t) && WithinSpan(face, w->m_box, axis) &&
                OtherAxesWithin(object.m_box, w->m_box, axis))
                return true;
        }
        return false;
    };
    for (const auto& object : m_objects) {
        if (!Accepts(matcher, *object) || object->m_nKind == kKindMPO)
            continue;
        const double faces[2] = {object->m_box.Min(axis), object->m_box.Max(axis)};
        for (const double face : faces) {
            bool take;
            if (fewZones)
                take = true;
            else if (IsInside(object->m_box, *zone))
                take = !leftToAnotherZone(*object, face);
            else
                take = BoxesIntersectWithin(object->m_box, zone->m_box, t) && WithinSpan(face, zone->m_box, axis);
            if (!take)
                continue;
            InsertSortedUnique(out, face, t);
            if (object->m_nKind == kKindCUT)
                cutoutFaces.push_back(face);
        }
    }
    // Adds the faces of the zone itself, which passes IsInside, and of the outermost zones within
    // it.
    if (m_zones.size() > 2) {
        for (const auto& f : m_zones) {
            if (f.get() == GetRootZone() || !IsInside(f->m_box, *zone))
                continue;
            // A zone held by an intermediate zone is left to that one: if A holds B and B holds C,
            // A gets the lines of A and B, not C. The predicate other keeps A itself from counting
            // as the intermediate, which would drop everything.
            const bool nested = std::any_of(m_zones.begin(), m_zones.end(), [&](const auto& h) {
                return h.get() != f.get() && other(*h) && IsInside(f->m_box, *h) && IsInside(h->m_box, *zone);
            });
            if (nested)
                continue;
            InsertSortedUnique(out, f->m_box.Min(axis), t);
            InsertSortedUnique(out, f->m_box.Max(axis), t);
        }
    }
    if (!anchorsOnly)
        return;
    // A cutout's face stays only if something in the zone lies on that line. This reads the zone's
    // object list, so the grid pipeline must have filled it first.
    for (const double x : cutoutFaces) {
        std::vector<CPreprocObj*> objects;
        std::vector<CPreprocGrid*> zones;
        FindItemsAtLine(axis, x, objects, zones, zone);
        if (objects.empty() && zones.empty())
            RemoveFirstEqual(out, x);
    }
    IGridPipeline& pipeline = m_document.GetGridPipeline();
    // Runs backwards so that a removal does not shift the entries still to be tested.
    for (int32_t i = out.GetCount(); i-- > 0;)
        if (!pipeline.HasAnchorNear(zone->m_pGrid, axis, out[i], kAnchorMatchTolerance))
            out.RemoveAt(i);
}

void CPreprocModelData::FindItemsAtLine(int axis, double x, std::vector<CPreprocObj*>& objects,
                                        std::vector<CPreprocGrid*>& zones, const CPreprocGrid* zone) const
{
    objects.clear();
    zones.clear();
    if (!zone || zone == GetRootZone())
        return;
    const double t = m_dTolerance;
    for (CPreprocObj* object : zone->m_objects)
        if (object->m_nKind != kKindMPO && NearFace(object->m_box, axis, x, t))
            objects.push_back(object);
    // The zone itself can match too, so a line on its own border finds it.
    for (const auto& w : m_zones)
        if (IsInside(w->m_box, *zone) && NearFace(w->m_box, axis, x, t))
            zones.push_back(w.get());
    // A cutout counts where it opens one of the zone's objects that the line crosses.
    for (const auto& cutout : m_objects) {
        if (cutout->m_nKind != kKindCUT || !IsInside(cutout->m_box, *zone) || !NearFace(cutout->m_box, axis, x, t))
            continue;
        const bool opens = std::any_of(zone->m_objects.begin(), zone->m_objects.end(), [&](const CPreprocObj* o) {
            return WithinSpan(x, o->m_box, axis) && BoxesIntersectWithin(cutout->m_box, o->m_box, t);
        });
        // The cutout may already have been added from the zone's own list; the search keeps it
        // from appearing twice.
        if (opens && std::find(objects.begin(), objects.end(), cutout.Get()) == objects.end())
            objects.push_back(cutout.Get());
    }
}

CPreprocGrid* CPreprocModelData::FindZoneByPath(const QString& path, const CNodeObj* ancestor) const
{
    // Zones without a grid definition or an owner group have no path and are passed over.
    for (size_t z = 1; z < m_zones.size(); ++z) {
        const CObjectGridBase* grid = m_zones[z]->m_pGrid;
        const CGroupObj* group = grid ? grid->GetOwnerGroup() : nullptr;
        if (group && GetNodePath(group, ancestor, true) == path)
            return m_zones[z].get();
    }
    return nullptr;
}

void CPreprocModelData::CollectStatistics(TModelStatistics& out, const CNodeObj* node) const
{
    out = {};
    // If the build's root is null as well, the totals stay at zero.
    if (!node)
        node = m_pStatisticsRoot;
    if (!node)
        return;
    for (const auto& object : m_objects) {
        CCompObj* comp = object->m_pComp;
        if (!comp || !IsNodeInSubtree(comp, node))
            continue;
        ++out.objectCount;
        // An object wholly cut away, or of this kind, is still counted but adds no power, volume
        // or mass.
        if (object->m_boxSet.IsEmpty() || object->m_nKind == kKindNUL)
            continue;
        CModelProps* props = comp->GetProps();
        double power = 0.0;
        fx::RefPtr<IDependentPropConst> powerProp;
        if (props && props->GetPowerPropConst(powerProp)) {
            power = powerProp->GetMaxValue();
        } else if (object->m_nKind == kKindEWP) {
            const auto* patch = dynamic_cast<const CProps_EWP*>(props);
            if (patch && patch->GetPatchType() == CProps_EWP::kSpecifiedHeatFlux) {
                const double flux = patch->GetHeatFlux().GetMaxValue(m_document.IsTransient());
                // The flux acts on the area left after the cuts, projected along the component's
                // own axes: 500 W/m^2 over 0.02 m^2 gives 10 W.
                power = flux * object->m_boxSet.SumProjectedArea(object->m_frame.GetLocalAxis(0),
                                                                  object->m_frame.GetLocalAxis(1));
            }
        }
        // Negative power also counts as powered and lowers the total.
        if (power != 0.0) {
            ++out.poweredCount;
            out.totalPower += power;
        }
        // The shape's own volume stands only for a box set that nothing cut.
        const TBoxList& nodes = object->m_boxSet.GetNodes();
        const bool uncut = nodes.Count() == 1 && nodes.GetHead()->box == object->m_box;
        const CCompGeom* shape = comp->GetShape();
        const double volume = uncut && shape ? shape->GetVolume() : object->m_boxSet.Volume();
        out.totalVolume += volume;
        fx::RefPtr<IScalarProp> density;
        // Mass uses the volume chosen above, so cuts reduce it too; without a density the object
        // adds volume only.
        if (props && props->GetDensityProp(density))
            out.totalMass += density->GetValue() * volume;
    }
}
