/*
 * Turns the model's object boxes into fragments, cuts them at grid zone borders and hands each to
 * a zone, then measures them once grid lines are attached. A build keeps the loose fragments in
 * one work list: objects give boxes, zones cut them from the innermost outwards, groups collect
 * the surviving pieces, and the zone tree takes ownership. Fragments and groups refer to each
 * other by plain pointers, so a fragment has to leave its group before it is deleted. Measuring
 * reads the face lines and therefore belongs after the grids have set them; volume shares are
 * meaningful only after that.
 */
#include "grid/ApproxContainer.h"
#include "grid/FragmentSerials.h"

#include "grid/GridGenParams.h"
#include "grid/GridNode.h"

#include "document/PreprocModelData.h"
#include "foundation/BoxPredicates.h"
#include "foundation/BoxSet.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/services/ObjectGridBase.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"

#include <algorithm>
#include <unordered_map>

namespace {

int32_t g_serialCounter = 0; // fragments of the whole process; never reset

using TFragmentList = std::vector<std::unique_ptr<CApproxFragmentObj>>;

// Increments first, so a counter at 0 gives serial 1. Copies of a fragment do not come through
// here; they keep the original's serial.
int32_t NextSerial()
{
    return ++g_serialCounter;
}

// Larger than the tolerance on at least two axes: a piece worth a fragment.
bool IsSubstantial(const TBox3d& box, double t)
{
    // With a tolerance of 0.01, a flat 1 x 1 x 0 box counts as substantial and a 1 x 0 x 0 line
    // does not.
    int large = 0;
    for (int axis = 0; axis < 3; ++axis)
        large += box.Size(axis) > t;
    return large >= 2;
}

// No larger than the tolerance on some axis.
bool IsThin(const TBox3d& box, double t)
{
    // One small axis is enough, so a flat 1 x 1 x 0 box is both thin and substantial. Sorting
    // therefore checks the shape before it drops a thin piece.
    for (int axis = 0; axis < 3; ++axis)
        if (box.Size(axis) <= t)
            return true;
    return false;
}

// Either the shape or the kind qualifies. Sorting uses this to let such objects pass through a
// sharing zone to the zones outside it.
bool IsSolidShaped(const CPreprocObj& object)
{
    switch (object.m_nShape) {
    case kShapeCylinder:
    case kShapePrism:
    case kShapeTetrahedron:
    case kShapePyramid:
    case kShapeCap:
        return true;
    default:
        return object.m_nKind == kKindSMO || object.m_nKind == kKindRGN;
    }
}

// For these kinds a zone lying inside the object does not add its whole box as an inside piece
// when the object is cut.
bool KeepsWholeAroundZones(const CPreprocObj& object)
{
    return object.m_nKind == kKindSMO || object.m_nKind == kKindRGN;
}

// A sharing zone takes a fragment and leaves a copy for the zones sorted after it. The root and
// package zones do not share, nor does a zone without a grid.
bool IsSharingZone(const CPreprocGrid& zone)
{
    return !zone.IsRoot() && !zone.IsPackageZone() && zone.m_pGrid && zone.m_pGrid->IsHtcZone();
}

template <class Fn>
void VisitChildrenFirst(CPreprocGrid* zone, Fn&& fn)
{
    for (CPreprocGrid* child : zone->m_children)
        VisitChildrenFirst(child, fn);
    fn(zone);
}

// Children from the last to the first, each before its parent.
template <class Fn>
void VisitChildrenFirstReversed(CApproxFragmentZone* zone, Fn&& fn)
{
    for (auto it = zone->m_children.rbegin(); it != zone->m_children.rend(); ++it)
        VisitChildrenFirstReversed(it->get(), fn);
    fn(zone);
}

template <class Fn>
void VisitChildrenFirst(CApproxFragmentZone* zone, Fn&& fn)
{
    for (auto& child : zone->m_children)
        VisitChildrenFirst(child.get(), fn);
    fn(zone);
}

template <class Fn>
void VisitPreOrder(CApproxFragmentZone* zone, Fn&& fn)
{
    fn(zone);
    for (auto& child : zone->m_children)
        VisitPreOrder(child.get(), fn);
}

// Has to run before the fragment is destroyed, because the group holds a plain pointer to it. A
// fragment without a group is left as it is.
void RemoveFromGroup(CApproxFragmentObj* fragment)
{
    if (TApproxGroup* group = fragment->m_pGroup)
        std::erase(group->fragments, fragment);
}

// A band of zero width still holds the face's own coordinate, unlike the inverted infinite band a
// new edge starts with, which holds nothing.
void SetZeroBands(CApproxEdge& edge)
{
    edge.m_dBandLow = edge.m_dBandHigh = edge.m_dCoord;
}

// The six faces of a box: x low, x high, y low, ... z high.
template <class TEdge>
std::array<TEdge, 6> MakeFaces(CApproxFragment* owner, const TBox3d& box)
{
    // The edges can be neither copied nor moved, so they are built in place inside the returned
    // array. Their order has to match the index 2 * axis + side used by GetEdge.
    return {{{owner, box.Min(0)}, {owner, box.Max(0)}, {owner, box.Min(1)}, {owner, box.Max(1)}, {owner, box.Min(2)},
             {owner, box.Max(2)}}};
}

void SetBands(CApproxFragment& fragment, const double widths[3])
{
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            CApproxEdge& edge = fragment.GetEdge(axis, side);
            // The band reaches two widths to either side: a width of 0.001 around coordinate 1
            // gives 0.998 to 1.002.
            edge.m_dBandLow = edge.m_dCoord - 2 * widths[axis];
            edge.m_dBandHigh = edge.m_dCoord + 2 * widths[axis];
        }
}

double NodeCoord(const CAnchorGridNode* node)
{
    return node->m_dCoord;
}

} // namespace

void SetFragmentSerialStart(int32_t value)
{
    // The next new fragment gets value + 1; serials already handed out do not change.
    g_serialCounter = value;
}

// ---- Faces and fragments ----------------------------------------------------------------------

void CApproxFragment::GetFaceIndexRange(int a, int32_t out[4]) const
{
    const int b = (a + 1) % 3;
    const int c = (a + 2) % 3;
    out[0] = GetEdge(b, 0).GetIndex();
    out[1] = GetEdge(b, 1).GetIndex();
    out[2] = GetEdge(c, 0).GetIndex();
    out[3] = GetEdge(c, 1).GetIndex();
}

void CApproxFragment::GetIndexBox(int32_t out[6]) const
{
    for (int axis = 0; axis < 3; ++axis) {
        out[2 * axis] = GetEdge(axis, 0).GetIndex();
        out[2 * axis + 1] = GetEdge(axis, 1).GetIndex();
    }
}

// Uses the faces' geometric coordinates, not the grid lines, so it works before anchors are
// placed.
TBox3d CApproxFragment::GetBox() const
{
    TBox3d box;
    for (int axis = 0; axis < 3; ++axis) {
        box.Min(axis) = GetEdge(axis, 0).m_dCoord;
        box.Max(axis) = GetEdge(axis, 1).m_dCoord;
    }
    return box;
}

bool CApproxFragment::FacesOverlap(const CApproxFragment& other, int axis) const
{
    int32_t mine[4];
    int32_t theirs[4];
    GetFaceIndexRange(axis, mine);
    other.GetFaceIndexRange(axis, theirs);
    // Strict comparison makes touching ranges separate: 2 to 5 and 5 to 8 do not overlap, 2 to 5
    // and 4 to 8 do. A high face without a line has index -1 and so never overlaps.
    return mine[0] < theirs[1] && theirs[0] < mine[1] && mine[2] < theirs[3] && theirs[2] < mine[3];
}

CApproxFragmentObj::CApproxFragmentObj(CPreprocObj* object, const TBox3d& box)
    : m_pObject(object), m_edges(MakeFaces<CApproxEdge>(this, box)), m_nSerial(NextSerial())
{
    // GetEdge dereferences the base class's face pointers, which are null until this call.
    PointAtFaces(m_edges);
    for (CApproxEdge& edge : m_edges)
        SetZeroBands(edge);
}

// Faces are rebuilt from the other's box so that they belong to this object; their grid lines and
// the volume are not carried over. The copy keeps the group pointer but does not enter itself in
// the group's list, which is left to the caller.
CApproxFragmentObj::CApproxFragmentObj(const CApproxFragmentObj& other)
    : CApproxFragment(), m_pObject(other.m_pObject), m_pGroup(other.m_pGroup),
      m_edges(MakeFaces<CApproxEdge>(this, other.GetBox())), m_nCopy(1), m_nCollapsed(other.m_nCollapsed),
      m_nSerial(other.m_nSerial)
{
    PointAtFaces(m_edges);
    for (CApproxEdge& edge : m_edges)
        SetZeroBands(edge);
}

void CApproxFragmentObj::GetBoundaryNodes(CAnchorGridNode* out[6]) const
{
    for (int i = 0; i < 6; ++i)
        out[i] = m_edges[i].m_pNode;
}

void CApproxFragmentObj::GetNodeBox(double out[6]) const
{
    for (int axis = 0; axis < 3; ++axis) {
        const CAnchorGridNode* low = m_edges[2 * axis].m_pNode;
        const CAnchorGridNode* high = m_edges[2 * axis + 1].m_pNode;
        // A face without a line falls back to its geometric coordinate, so the result is filled
        // even before the grid is complete.
        out[axis] = low ? low->m_dCoord : m_edges[2 * axis].m_dCoord;
        out[axis + 3] = high ? high->m_dCoord : m_edges[2 * axis + 1].m_dCoord;
    }
}

double CApproxFragmentObj::GetVolumeShare() const
{
    if (!m_pGroup || m_pGroup->fragments.size() <= 1)
        return 1.0;
    // Written as a negation so that a NaN total also gives 0 instead of being divided by.
    if (!(m_pGroup->totalVolume > 0))
        return 0.0;
    return m_dVolume / m_pGroup->totalVolume;
}

int CApproxFragmentObj::GetPlateNormalAxis() const
{
    const CCompObj* comp = m_pObject->m_pComp;
    if (!comp || !comp->IsPlanar())
        return -1;
    return m_pObject->m_frame.GetLocalAxis(2);
}

bool CApproxFragmentObj::StartsPastFirstLine(int axis) const
{
    // Without a line at the low face the answer is false, the same as for a fragment starting at
    // index 0.
    const CAnchorGridNode* low = m_edges[2 * axis].m_pNode;
    return low && low->m_nIndex != 0;
}

CApproxFragmentZone::CApproxFragmentZone(CPreprocGrid* zone, CApproxFragmentZone* parent)
    : m_pZone(zone), m_edges(MakeFaces<CApproxEdgeZone>(this, zone->m_box)), m_pParent(parent)
{
    PointAtFaces(m_edges);
    for (CApproxEdgeZone& edge : m_edges)
        SetZeroBands(edge);
}

CApproxFragmentZone::~CApproxFragmentZone() = default;

const std::vector<std::unique_ptr<CApproxFragmentObj>>& CApproxFragmentZone::GetFragments(CSolverGrid* grid)
{
    // The last grid to ask replaces the one recorded before; the const overload records nothing.
    m_pGrid = grid;
    return m_fragments;
}

bool CApproxFragmentZone::GetMember(int32_t i, CApproxFragment*& out) const
{
    const auto fragments = static_cast<int32_t>(m_fragments.size());
    // Fragments and child zones share one index range: with 3 fragments and 2 children, 0 to 2 are
    // fragments and 3 to 4 children. Outside the range, out is left untouched.
    if (i < 0 || i >= fragments + static_cast<int32_t>(m_children.size()))
        return false;
    out = i < fragments ? static_cast<CApproxFragment*>(m_fragments[static_cast<size_t>(i)].get())
                        : m_children[static_cast<size_t>(i - fragments)].get();
    return true;
}

void CApproxFragmentZone::GetBoundaryNodes(CAnchorGridNode* out[6]) const
{
    for (int i = 0; i < 6; ++i)
        out[i] = m_edges[i].m_pOwnNode;
}

void TApproxGroup::GetOuterNodes(CAnchorGridNode* out[6]) const
{
    for (int i = 0; i < 6; ++i)
        out[i] = nullptr;
    for (const CApproxFragmentObj* fragment : fragments) {
        CAnchorGridNode* nodes[6];
        fragment->GetBoundaryNodes(nodes);
        for (int i = 0; i < 6; ++i) {
            if (!nodes[i])
                continue;
            const bool high = i % 2 == 1;
            // Low faces keep the smallest coordinate and high faces the largest. A face for which
            // no fragment has a line stays null, so callers have to expect gaps.
            if (!out[i] || (high ? NodeCoord(nodes[i]) > NodeCoord(out[i]) : NodeCoord(nodes[i]) < NodeCoord(out[i])))
                out[i] = nodes[i];
        }
    }
}

// ---- Building ---------------------------------------------------------------------------------

namespace {

// The working state of one build: the fragments not yet taken by a zone, and the groups.
class CApproxBuilder
{
public:
    CApproxBuilder(CPreprocModelData& model, std::vector<std::unique_ptr<TApproxGroup>>& groups)
        : m_model(model), m_groups(groups), m_t(model.GetTolerance())
    {
    }

    void MakeFragments()
    {
        for (int32_t i = 0; i < m_model.GetObjectCount(); ++i) {
            CPreprocObj* object = m_model.GetObjectRecord(i);
            const CCompObj* comp = object->m_pComp;
            if (!comp || !IsPhysicalKind(comp->GetProps()))
                continue;
            const TBoxList& boxes = object->m_boxSet.GetNodes();
            // A single box needs no group yet; it gets one if a zone cuts it later.
            TApproxGroup* group = boxes.Count() > 1 ? GroupOf(object) : nullptr;
            for (const TBoxNode& node : boxes) {
                auto fragment = std::make_unique<CApproxFragmentObj>(object, node.box);
                fragment->m_pGroup = group;
                m_work.push_back(std::move(fragment));
            }
        }
    }

    // Nested zones cut before the zones around them, and an outer zone then cuts the pieces they
    // left.
    void CutAtZones()
    {
        VisitChildrenFirst(m_model.GetRootZone(), [&](CPreprocGrid* zone) {
            if (!zone->IsRoot())
                CutAtZone(*zone);
        });
    }

    // Runs after the cutting, since cut fragments are deleted and would leave dangling pointers in
    // the lists, and before the sorting, which removes and adds members.
    void CollectGroupMembers()
    {
        for (const auto& fragment : m_work)
            if (fragment->m_pGroup)
                fragment->m_pGroup->fragments.push_back(fragment.get());
    }

    void SortIntoZones(CApproxFragmentZone* root)
    {
        // A fragment inside a nested zone also lies inside its parent, so the inner zone has to
        // choose first. Among sibling zones the last one has the first choice.
        VisitChildrenFirstReversed(root, [&](CApproxFragmentZone* zone) {
            if (zone != root)
                SortIntoZone(*zone);
        });
        // What no zone took is not used.
        for (const auto& fragment : m_work)
            RemoveFromGroup(fragment.get());
        m_work.clear();
    }

private:
    TApproxGroup* GroupOf(CPreprocObj* object)
    {
        // A reference into the map: a new key starts as null, and assigning through it stores the
        // new group for later calls.
        TApproxGroup*& group = m_groupOf[object];
        if (!group) {
            m_groups.push_back(std::make_unique<TApproxGroup>());
            group = m_groups.back().get();
            group->object = object;
        }
        return group;
    }

    void CutAtZone(const CPreprocGrid& zone)
    {
        const TBox3d& z = zone.m_box;
        std::vector<size_t> cut;
        // Pieces made here are cut by this zone too: the list grows while it is walked.
        for (size_t i = 0; i < m_work.size(); ++i) {
            // The reference stays valid while the list grows, because reallocation moves the
            // owning pointers and not the fragments themselves.
            CApproxFragmentObj& fragment = *m_work[i];
            CPreprocObj& object = *fragment.m_pObject;
            const TBox3d f = fragment.GetBox();
            // A flat rectangle has no volume to overlap with, so lying within the tolerance of the
            // zone is enough; other shapes need a real overlap.
            const bool meets = object.m_nShape == kShapeRect ? BoxesWithinDistance(f, z, m_t)
                                                             : BoxesOverlapMoreThan(f, z, 0.0);
            // Within the zone grown by the tolerance nothing of the fragment lies outside it, so
            // there is no cut: most fragments of a zone, tried before any list is made.
            if (!meets || BoxWithinBoxClosed(z, f, m_t))
                continue;
            std::vector<TBox3d> inside;
            TBoxList zoneOutside;
            TBoxList overlap;
            SubtractBox(z, kBoxAllBits, f, zoneOutside, overlap, 0.0, false);
            for (const TBoxNode& node : overlap)
                if (IsSubstantial(node.box, m_t))
                    inside.push_back(node.box);
            // The zone lies completely inside the fragment, so its own box becomes an inside piece
            // too.
            if (BoxWithinBoxClosed(f, z, 0.0) && !KeepsWholeAroundZones(object) && IsSubstantial(z, m_t))
                inside.push_back(z);
            std::vector<TBox3d> outside;
            TBoxList around;
            TBoxNode whole;
            whole.Init(f);
            SplitNodeByBox(whole, z, around, m_t, false);
            for (const TBoxNode& node : around)
                if (IsSubstantial(node.box, m_t))
                    outside.push_back(node.box);
            // Only a real cut: the outside must be pieces, not the fragment itself handed back,
            // or a plate lying on a zone face would be cut into a copy of itself for ever.
            const bool uncut = outside.size() == 1 && outside.front() == f;
            // Slivers were filtered out above, so a fragment that only just crosses the border
            // ends up with one side empty and stays whole.
            if (inside.empty() || outside.empty() || uncut)
                continue;
            object.m_bSplitByZone = true;
            // An object with a single box gets its group at its first cut, so its pieces can later
            // share the volume.
            TApproxGroup* group = fragment.m_pGroup ? fragment.m_pGroup : GroupOf(&object);
            for (const std::vector<TBox3d>* part : {&inside, &outside})
                for (const TBox3d& box : *part) {
                    auto piece = std::make_unique<CApproxFragmentObj>(&object, box);
                    piece->m_pGroup = group;
                    m_work.push_back(std::move(piece));
                }
            cut.push_back(i);
        }
        // Erasing from the back keeps the remaining recorded indices valid. Doing it after the
        // walk also keeps the loop index right.
        for (auto it = cut.rbegin(); it != cut.rend(); ++it)
            m_work.erase(m_work.begin() + static_cast<std::ptrdiff_t>(*it));
    }

    void SortIntoZone(CApproxFragmentZone& zone)
    {
        const TBox3d& z = zone.m_pZone->m_box;
        const bool sharing = IsSharingZone(*zone.m_pZone);
        TFragmentList kept;
        TFragmentList copies;
        kept.reserve(m_work.size());
        for (auto& fragment : m_work) {
            const TBox3d f = fragment->GetBox();
            // What does not lie wholly in this zone, within the tolerance, waits for a later one.
            if (!BoxWithinBoxClosed(z, f, m_t)) {
                kept.push_back(std::move(fragment));
                continue;
            }
            const CPreprocObj& object = *fragment->m_pObject;
            const int32_t shape = object.m_nShape;
            // A thin piece of a shape other than these flat ones is dropped, not passed on to an
            // outer zone.
            if (IsThin(f, m_t) && shape != kShapeRect && shape != kShapeBaffle && shape != kShapeDisk) {
                RemoveFromGroup(fragment.get());
                continue; // deleted with the moved-from slot
            }
            if (IsSolidShaped(object) && sharing) {
                kept.push_back(std::move(fragment));
                continue;
            }
            if (sharing) {
                // The copy enters the group so that its face lines count towards the outer nodes,
                // while its copy mark keeps its volume out of the total.
                auto copy = std::make_unique<CApproxFragmentObj>(*fragment);
                if (copy->m_pGroup)
                    copy->m_pGroup->fragments.push_back(copy.get());
                copies.push_back(std::move(copy));
            }
            // Only ownership moves; the fragment's address stays the same, so the group's pointer
            // to it remains valid.
            zone.m_fragments.push_back(std::move(fragment));
        }
        for (auto& copy : copies)
            kept.push_back(std::move(copy));
        m_work.swap(kept);
    }

    CPreprocModelData& m_model;
    std::vector<std::unique_ptr<TApproxGroup>>& m_groups;
    const double m_t;
    TFragmentList m_work;
    std::unordered_map<CPreprocObj*, TApproxGroup*> m_groupOf;
};

// Each node lives on the heap, so the parent pointer given to the children stays valid when the
// node is moved into its parent's list.
std::unique_ptr<CApproxFragmentZone> MakeZoneTree(CPreprocGrid* zone, CApproxFragmentZone* parent)
{
    auto fragment = std::make_unique<CApproxFragmentZone>(zone, parent);
    for (CPreprocGrid* child : zone->m_children)
        fragment->m_children.push_back(MakeZoneTree(child, fragment.get()));
    return fragment;
}

} // namespace

CApproxContainer::~CApproxContainer() = default;

void CApproxContainer::Clear()
{
    m_pRoot.reset();
    m_groups.clear();
}

// Starts from an empty container, which is also what remains when the model has no root zone. The
// order of the builder's calls matters, as each step relies on the list the one before it left.
void CApproxContainer::Build(CPreprocModelData& model)
{
    Clear();
    CPreprocGrid* rootZone = model.GetRootZone();
    if (!rootZone)
        return;
    std::vector<std::unique_ptr<TApproxGroup>> groups;
    CApproxBuilder builder(model, groups);
    builder.MakeFragments();
    builder.CutAtZones();
    builder.CollectGroupMembers();
    m_pRoot = MakeZoneTree(rootZone, nullptr);
    builder.SortIntoZones(m_pRoot.get());
    // Moving the vector leaves the groups at their addresses, so the fragments' group pointers
    // still hold.
    m_groups = std::move(groups);

    // Face bands: children first, so a nested zone's faces end with its parent's widths.
    const double extent = model.GetExtent();
    CApproxFragmentZone* root = m_pRoot.get();
    VisitChildrenFirst(root, [&](CApproxFragmentZone* zone) {
        if (zone == root)
            return;
        // A zone without settings keeps widths of 0, which gives zero-width bands. Otherwise a
        // tolerance of 0.001 on an extent of 0.5 gives a width of 0.0005 and a band of 0.001 to
        // either side.
        double widths[3] = {0, 0, 0};
        if (const CGridGenSettings* settings = GetZoneSettings(zone->m_pZone->m_pGrid)) {
            const TGridGenParams params(*settings);
            for (int axis = 0; axis < 3; ++axis)
                widths[axis] = params.anchorTolerance[axis] * extent;
        }
        SetBands(*zone, widths);
        for (auto& fragment : zone->m_fragments)
            SetBands(*fragment, widths);
        for (auto& child : zone->m_children)
            SetBands(*child, widths);
    });
    // Runs once per fragment, so an object with several fragments in a zone is passed to that zone
    // several times.
    VisitChildrenFirst(root, [&](CApproxFragmentZone* zone) {
        if (zone == root)
            return;
        for (auto& fragment : zone->m_fragments)
            zone->m_pZone->AddObject(fragment->m_pObject.Get());
    });
}

// Can be repeated: volumes, collapse marks and group totals are all set afresh.
void CApproxContainer::Measure()
{
    if (!m_pRoot)
        return;
    CApproxFragmentZone* root = m_pRoot.get();
    VisitPreOrder(root, [&](CApproxFragmentZone* zone) {
        if (zone == root)
            return;
        for (auto& fragment : zone->m_fragments) {
            const CCompObj* comp = fragment->m_pObject->m_pComp;
            const CCompGeom* shape = comp ? comp->GetShape() : nullptr;
            const bool planar = shape && shape->IsPlanar();
            fragment->m_dVolume = 1.0;
            fragment->m_nCollapsed = 0;
            bool flatTaken = false;
            for (int axis = 0; axis < 3; ++axis) {
                const CAnchorGridNode* low = fragment->GetEdge(axis, 0).m_pNode;
                const CAnchorGridNode* high = fragment->GetEdge(axis, 1).m_pNode;
                // Both faces on the same line means the grid gives the fragment no extent on this
                // axis, even if its box has some.
                if (low && high && low != high) {
                    fragment->m_dVolume *= high->m_dCoord - low->m_dCoord;
                } else if (planar && !flatTaken) {
                    // The flat axis counts as factor 1, so a 2 x 3 plate measures 6, its area. A
                    // second flat axis falls through to the collapsed case.
                    flatTaken = true; // a plate has one axis without extent
                } else {
                    fragment->m_nCollapsed = 1;
                    fragment->m_dVolume = 0.0;
                    break;
                }
            }
        }
    });
    for (auto& group : m_groups) {
        group->totalVolume = 0.0;
        // A copy stands for the same piece as its original, so adding both would count the volume
        // twice. Collapsed fragments add 0.
        for (const CApproxFragmentObj* fragment : group->fragments)
            if (!fragment->m_nCopy)
                group->totalVolume += fragment->m_dVolume;
    }
}
