// Building the preprocessed model: the walk that makes object records and zones, the nesting of
// the zones, their overlaps and the model's bounds. The cut and sunlit steps are in
// PreprocModelCuts.cpp, the queries in PreprocModelQueries.cpp.
#include "document/PreprocModelData.h"

#include "document/FernixDoc.h"
#include "model/kinds/ObjKinds.h"
#include "model/services/NodeServices.h"
#include "model/services/ObjectGridBase.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>

namespace {

constexpr double kToleranceFactor = 0.8;
constexpr double kDefaultMinObjectSize = 0.001;

std::atomic<TPreprocModelDataFactory> g_factory{nullptr};

// The grid-zone group the node is: a group with its own grid, active, that is the package or
// lies below it.
CGroupObj* AsZoneGroup(CNodeObj* node)
{
    CGroupObj* group = node->AsGroupObj();
    if (!group || !group->GetObjectGrid() || !group->IsActive())
        return nullptr;
    // A package qualifies by itself; any other group needs a package somewhere among its
    // ancestors.
    if (!group->AsPackageObj() && !FindAncestorOfClass(group, RUNTIME_CLASS(CPackageObj)))
        return nullptr;
    return group;
}

// The layered board of the board group above the node, up to the build root.
CNewPcbObj* FindEnclosingBoard(const CNodeObj* node, const CNodeObj* root)
{
    for (CGroupObj* parent = node->GetParent(); parent; parent = parent->GetParent()) {
        // The nearest board group decides: when its parent is no layered board the answer is null,
        // and the search does not go on upwards. The test comes before the root check, so a build
        // root that is itself a board group still counts.
        if (parent->AsNewPcbBoardGrp())
            return parent->GetParent() ? parent->GetParent()->AsNewPcbObj() : nullptr;
        if (parent == root)
            break;
    }
    return nullptr;
}

// The index of the enclosure side that holds the node, inside the nearest enclosure up to the
// build root; -1 when there is none.
int32_t FindEnclosureSide(const CNodeObj* node, const CNodeObj* root)
{
    const CNodeObj* child = node;
    // child trails parent by one level, so the index found is that of the enclosure's direct child
    // on the path, however deep the node lies below that side.
    for (CGroupObj* parent = node->GetParent(); parent; child = parent, parent = parent->GetParent()) {
        if (parent->AsEnclosureObj())
            return parent->IndexOfChild(child);
        if (parent == root)
            break;
    }
    return -1;
}

} // namespace

// ---- CPreprocGrid -----------------------------------------------------------------------------

bool CPreprocGrid::IsPackageZone() const
{
    // The root zone has no grid and therefore counts as no package zone, which makes InsertZone
    // use the open test for it.
    const CGroupObj* group = m_pGrid ? m_pGrid->GetOwnerGroup() : nullptr;
    return group && const_cast<CGroupObj*>(group)->AsPackageObj();
}

// Lists a record once. For records of the owning model a bit per record index replaces the linear
// search, so adding stays cheap with many objects.
void CPreprocGrid::AddObject(CPreprocObj* object)
{
    // A record of another model (a test's, an index out of range) falls back to the search.
    const int32_t index = object->m_nIndex;
    // Comparing the pointer as well as the range matters: a foreign record can carry an index that
    // is valid here but belongs to another object, and would then set the wrong bit.
    const bool ours = m_pOwner && index >= 0 && index < m_pOwner->GetObjectCount() && m_pOwner->GetObjectRecord(index) == object;
    if (!ours) {
        if (std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end())
            m_objects.push_back(object);
        return;
    }
    const auto bit = static_cast<size_t>(index);
    // Sized to the whole model on first use, so later indexes need no further growth while the
    // object count stays the same.
    if (m_listed.size() <= bit)
        m_listed.resize(static_cast<size_t>(m_pOwner->GetObjectCount()));
    if (m_listed[bit])
        return;
    m_listed[bit] = true;
    m_objects.push_back(object);
}

bool CPreprocGrid::ContainsClosed(const TBox3d& box) const
{
    // The negated comparison also refuses a box with a NaN bound, because every comparison with
    // NaN is false.
    for (int axis = 0; axis < 3; ++axis)
        if (!(box.Min(axis) >= m_box.Min(axis) && box.Max(axis) <= m_box.Max(axis)))
            return false;
    return true;
}

// A box that shares even one face plane with the zone fails: 0..2 inside 0..5 is refused here but
// accepted by ContainsClosed.
bool CPreprocGrid::ContainsOpen(const TBox3d& box) const
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(box.Min(axis) > m_box.Min(axis) && box.Max(axis) < m_box.Max(axis)))
            return false;
    return true;
}

// Places the zone as deep as it fits and returns false, changing nothing, when it does not fit
// here. Package zones accept boxes that touch their faces, other zones do not. Example, with the
// same ranges on all axes: children A 0..2 and B 5..6, new zone -1..3 without a package; neither
// child can hold it, so it takes A, and this zone's children become B and the new zone.
bool CPreprocGrid::InsertZone(CPreprocGrid* zone)
{
    if (!(IsPackageZone() ? ContainsClosed(zone->m_box) : ContainsOpen(zone->m_box)))
        return false;
    // The first child that accepts the zone gets it, so among overlapping siblings the earlier one
    // wins.
    for (CPreprocGrid* child : m_children)
        if (child->InsertZone(zone))
            return true;
    // The new zone takes over the children it contains, keeping their order.
    const bool closed = zone->IsPackageZone();
    std::vector<CPreprocGrid*> kept;
    for (CPreprocGrid* child : m_children) {
        if (closed ? zone->ContainsClosed(child->m_box) : zone->ContainsOpen(child->m_box)) {
            zone->m_children.push_back(child);
            child->m_pParent = zone;
        } else {
            kept.push_back(child);
        }
    }
    kept.push_back(zone);
    m_children.swap(kept);
    zone->m_pParent = this;
    return true;
}

// ---- CPreprocModelData ------------------------------------------------------------------------

CPreprocModelData::CPreprocModelData(CFernixDoc& document)
    : m_document(document), m_raisedFloorId(GetRaisedFloorNodeId()), m_dropCeilingId(GetDropCeilingNodeId())
{
    m_bounds = {0, 0, 0, 1, 1, 1};
}

CPreprocModelData::~CPreprocModelData() = default;

TPreprocObjectRef CPreprocModelData::GetObject(int32_t index) const
{
    if (index < 0 || index >= GetObjectCount())
        return {};
    const CPreprocObj& object = *m_objects[static_cast<size_t>(index)];
    return {object.m_nKind, object.m_pComp};
}

// Rebuilds only when the root or its object id differs from the last build. Without a root the
// global id counter serves as the stamp, so any advance of that counter causes a rebuild.
void CPreprocModelData::Build(CNodeObj* root)
{
    const bool manipulating = m_document.IsManipulating();
    const int32_t stamp = root ? root->GetObjId() : GetObjectIdCounter();
    if (root == m_pRoot && stamp == m_nStamp) {
        // Cuts put off during manipulation are made up here once it has ended, on the existing
        // records and without another walk of the tree.
        if (m_bCutsPending && !manipulating) {
            m_bCutsPending = false;
            ApplyCuts();
        }
        return;
    }
    m_pRoot = root;
    m_nStamp = stamp;
    Rebuild(root);
    // Reached only after a full rebuild; the early return above leaves the id as it was.
    RenewObjId();
}

void CPreprocModelData::Clear()
{
    // The document's grids point into the zones and records that go now.
    m_document.OnModelDataRebuild(*this);
    m_objects.clear();
    m_zones.clear();
    m_nRaisedFloor = -1;
    m_nDropCeiling = -1;
    m_bCutsPending = false;
    m_bEdgeListsStale = false;
    m_bBinMasksStale = false;
}

void CPreprocModelData::CreateRootZone()
{
    auto zone = std::make_unique<CPreprocGrid>(this);
    // The largest finite bounds let any smaller finite box pass the strict test of ContainsOpen,
    // so ordinary zones find a place below the root zone.
    zone->m_box = {-DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX};
    m_zones.push_back(std::move(zone));
}

// The order matters. The root zone must exist before the walk, since AddZone inserts into the
// first zone; ComputeBounds sets the tolerance that ApplyCuts uses; and UpdateSunlit traces rays
// against the box sets, so it sees the cut shapes unless the cuts were postponed.
void CPreprocModelData::Rebuild(CNodeObj* root)
{
    Clear();
    CreateRootZone();
    m_pStatisticsRoot = root;
    // Even an empty model keeps its root zone, with a unit box as bounds and no tolerance.
    if (!root) {
        m_dExtent = 1.0;
        m_dTolerance = 0.0;
        m_bounds = {0, 0, 0, 1, 1, 1};
        return;
    }
    // The traversal calls Process back for the nodes it visits, which fills m_zones and m_objects.
    NodeTraversal(this, true).Run(root);
    AddOverlapZones();
    ComputeBounds();
    if (m_document.IsManipulating())
        m_bCutsPending = true;
    else
        ApplyCuts();
    UpdateSunlit();
}

bool CPreprocModelData::Process(const TNodeVisit& visit)
{
    // A group makes at most a zone and never an object record; a component makes a record only
    // while it is active.
    if (visit.node->AsGroupObj()) {
        if (AsZoneGroup(visit.node))
            AddZone(visit);
    } else if (CCompObj* comp = visit.node->AsCompObj(); comp && comp->IsActive()) {
        AddObjectRecord(visit, comp);
    }
    return true;
}

void CPreprocModelData::AddZone(const TNodeVisit& visit)
{
    CGroupObj* group = visit.node->AsGroupObj();
    CObjectGridBase* grid = group->GetObjectGrid();
    auto zone = std::make_unique<CPreprocGrid>(this);
    zone->m_pGrid = grid;
    zone->m_frame = visit.frame;
    group->GetActiveBox(zone->m_box, visit.frame);
    if (zone->m_box.IsEmpty()) {
        // A zone with nothing active in it still spans one default step from its origin.
        zone->m_box = TBox3d::FromPoints(visit.frame.LocalToParent({0, 0, 0}),
                                         visit.frame.LocalToParent(grid->GetDefaultStep()));
    }
    // Stored after the fallback above, so the grid receives the same box that the zone uses.
    grid->SetStoredBox(zone->m_box);
    // Taken before the move empties the pointer. m_zones owns the zones, while parent and child
    // links are plain pointers that stay valid when the array reallocates.
    CPreprocGrid* added = zone.get();
    m_zones.push_back(std::move(zone));
    m_zones.front()->InsertZone(added);
}

void CPreprocModelData::AddObjectRecord(const TNodeVisit& visit, CCompObj* comp)
{
    // The index is the record's position in m_objects; GetObject and CPreprocGrid::AddObject rely
    // on the two being equal.
    const int32_t index = GetObjectCount();
    // A null identifier (no data-centre equipment, or a component that never got one) marks
    // nothing: it would take the first such component for the room's floor.
    const TNodeId& id = comp->GetNodeId();
    if (!id.IsNull()) {
        // Only the first component with the identifier is remembered; later ones with the same
        // identifier are ignored.
        if (m_nRaisedFloor < 0 && id == m_raisedFloorId)
            m_nRaisedFloor = index;
        if (m_nDropCeiling < 0 && id == m_dropCeilingId)
            m_nDropCeiling = index;
    }
    auto object = fx::MakeRef<CPreprocObj>();
    object->m_frame = visit.frame;
    comp->GetBox(object->m_box, visit.frame);
    object->m_size = comp->GetSize();
    object->m_boxSet.SetBox(object->m_box);
    object->m_nIndex = index;
    object->m_nKind = comp->GetKindIndex();
    object->m_nShape = comp->GetShapeIndex();
    object->m_pComp = comp;
    object->m_pBoard = FindEnclosingBoard(comp, visit.root);
    // The range check comes first so that a kind outside the known ones is never passed to the
    // lookup.
    if (object->m_nKind >= 0 && object->m_nKind < kKindCount && IsKindOnRoomSide(object->m_nKind))
        object->m_nSide = FindEnclosureSide(comp, visit.root);
    m_objects.push_back(std::move(object));
}

void CPreprocModelData::AddOverlapZones()
{
    // The array grows while it is walked: overlap zones are visited too.
    for (size_t z = 0; z < m_zones.size(); ++z) {
        const std::vector<CPreprocGrid*> children = m_zones[z]->m_children;
        for (size_t a = 0; a < children.size(); ++a) {
            for (size_t b = a + 1; b < children.size(); ++b) {
                CPreprocGrid* first = children[a];
                const CPreprocGrid* second = children[b];
                TBoxList outside;
                TBoxList inside;
                // Splits the first box by the second; the part inside both is the overlap. With
                // equal y and z ranges, x 0..4 and 3..6 leave one inside box with x 3..4.
                SubtractBox(first->m_box, kBoxAllBits, second->m_box, outside, inside, 0.0, false);
                if (inside.Count() != 1)
                    continue;
                const TPoint3d size = inside.GetHead()->box.GetSize();
                // Zones that merely touch give a box of zero thickness, which has no volume and
                // makes no overlap zone.
                if (!(size.x * size.y * size.z > 0))
                    continue;
                auto zone = std::make_unique<CPreprocGrid>(this);
                zone->m_bOverlap = true;
                // The overlap zone lies below the first sibling but takes the grid and frame of
                // the second, so in the shared region the later sibling's grid applies.
                zone->m_pGrid = second->m_pGrid;
                zone->m_frame = second->m_frame;
                zone->m_box = inside.GetHead()->box;
                zone->m_pParent = first;
                first->m_children.push_back(zone.get());
                m_zones.push_back(std::move(zone));
            }
        }
    }
}

void CPreprocModelData::ComputeBounds()
{
    if (m_objects.empty())
        return;
    TBox3d bounds;
    for (const auto& object : m_objects)
        bounds.Include(object->m_box);
    m_bounds = bounds;
    const TPoint3d size = bounds.GetSize();
    m_dExtent = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    // Without a minimum object size in the document the tolerance is 0.8 * 0.001 = 0.0008; a
    // minimum of 0.01 gives 0.008.
    m_dTolerance = kToleranceFactor * m_document.GetMinObjectSize().value_or(kDefaultMinObjectSize);
}

// ---- Factory ----------------------------------------------------------------------------------

TPreprocModelDataFactory SetPreprocModelDataFactory(TPreprocModelDataFactory factory)
{
    // Returns the factory that was installed before, so a caller can put it back; null restores
    // the built-in model.
    return g_factory.exchange(factory);
}

std::unique_ptr<IPreprocModelData> CreatePreprocModelData(CFernixDoc& document)
{
    // The pointer is loaded once, so the factory tested is the one called. A factory may decline
    // by returning null, and the built-in model is then made.
    if (TPreprocModelDataFactory factory = g_factory.load())
        if (std::unique_ptr<IPreprocModelData> data = factory(document))
            return data;
    return std::make_unique<CPreprocModelData>(document);
}
