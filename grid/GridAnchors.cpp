// Anchor lines: the lines on the faces of the objects and zones of a grid, built for each axis
// when the grid tree is built and merged where the anchor tolerance and the join rules allow.
#include "grid/GridNodesArray.h"

#include "grid/ApproxContainer.h"
#include "grid/GridGenParams.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ObjKinds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct TCollectedFace
{
    CApproxEdge* edge;
    bool ownBoundary;
};

// Every fragment of the group has its faces on this axis on exactly these two lines.
bool GroupSpansOnlyThese(const TApproxGroup& group, int axis, const CAnchorGridNode* a, const CAnchorGridNode* b)
{
    for (const CApproxFragmentObj* fragment : group.fragments) {
        const CAnchorGridNode* low = fragment->GetEdge(axis, 0).m_pNode;
        const CAnchorGridNode* high = fragment->GetEdge(axis, 1).m_pNode;
        if (!((low == a && high == b) || (low == b && high == a)))
            return false;
    }
    return true;
}

// The join rule of one pair of faces: the survivor's, and one of the node that would disappear.
bool FacesMayJoin(const CApproxEdge& kept, const CApproxEdge& gone, const CAnchorGridNode& survivor,
                  const CAnchorGridNode& disappearing, int axis, bool doNotJoin)
{
    const CApproxFragment* keptFragment = kept.m_pFragment;
    const CApproxFragment* goneFragment = gone.m_pFragment;
    if (keptFragment == goneFragment) {
        // Merging would flatten the object, unless other boxes of it keep its thickness.
        const auto* object = dynamic_cast<const CApproxFragmentObj*>(keptFragment);
        return object && object->m_pGroup && !GroupSpansOnlyThese(*object->m_pGroup, axis, &survivor, &disappearing);
    }
    const CPreprocObj* goneObject = goneFragment->GetObject();
    if (!goneObject)
        return false; // lines at zone boundaries are never merged away
    const CPreprocObj* keptObject = keptFragment->GetObject();
    if (!keptObject)
        return true;
    if (keptObject->m_bSplitByZone || goneObject->m_bSplitByZone || keptObject->m_nKind == kKindRGN ||
        goneObject->m_nKind == kKindRGN)
        return false;
    if (!keptFragment->FacesOverlap(*goneFragment, axis))
        return true;
    const int32_t keptLow = keptFragment->GetEdge(axis, 0).GetIndex();
    const int32_t keptHigh = keptFragment->GetEdge(axis, 1).GetIndex();
    const int32_t goneLow = goneFragment->GetEdge(axis, 0).GetIndex();
    const int32_t goneHigh = goneFragment->GetEdge(axis, 1).GetIndex();
    const bool facing = std::max(keptLow, goneLow) > std::min(keptHigh, goneHigh);
    if (!facing)
        return true;
    // Facing objects keep their channel.
    const int32_t relation = GetKindRelation(keptObject->m_nKind, goneObject->m_nKind);
    return !doNotJoin && relation != 2 && relation != 3;
}

} // namespace

CAnchorGridNode::~CAnchorGridNode()
{
    for (CApproxEdge* face : m_faces)
        face->ForgetNode(this);
}

namespace {

constexpr size_t kPairwiseLimit = 4096;
constexpr int32_t kBuckets = 32;

bool HasSplitOrRegion(const CPreprocObj& object)
{
    return object.m_bSplitByZone || object.m_nKind == kKindRGN;
}

// Faces per fragment, counted in the node's sorted fragments, which are sorted at the first count.
class CFacesPerFragment
{
public:
    explicit CFacesPerFragment(const CAnchorGridNode& node) : m_node(node) {}
    int32_t Count(const CApproxFragment* fragment) const
    {
        if (!m_fragments)
            m_fragments = &m_node.GetSortedFragments(); // the node's faces stay put while counted
        const auto range = std::equal_range(m_fragments->begin(), m_fragments->end(), fragment);
        return int32_t(range.second - range.first);
    }

private:
    const CAnchorGridNode& m_node;
    mutable const std::vector<const CApproxFragment*>* m_fragments = nullptr;
};

// The gone faces in a grid of buckets over their index ranges on the two other axes, stored flat:
// the faces of bucket b are m_entries[m_first[b] .. m_first[b + 1]), each with its face's ranges.
class CFaceBuckets
{
public:
    CFaceBuckets(const std::vector<CApproxEdge*>& gone, int axis) : m_axis(axis)
    {
        int32_t span[2] = {1, 1};
        std::vector<TEntry> entries(gone.size());
        for (size_t i = 0; i < gone.size(); ++i) {
            entries[i].face = gone[i];
            gone[i]->m_pFragment->GetFaceIndexRange(axis, entries[i].range);
            span[0] = std::max(span[0], entries[i].range[1] + 1);
            span[1] = std::max(span[1], entries[i].range[3] + 1);
        }
        for (int k = 0; k < 2; ++k)
            m_width[k] = std::max(1, (span[k] + kBuckets - 1) / kBuckets);
        m_first.assign(size_t(kBuckets) * kBuckets + 1, 0);
        for (const TEntry& entry : entries) {
            if (!IsValid(entry.range)) {
                m_unbucketed.push_back(entry.face);
                continue;
            }
            ForEachBucket(entry.range, [&](size_t bucket) { ++m_first[bucket + 1]; });
        }
        for (size_t b = 1; b < m_first.size(); ++b)
            m_first[b] += m_first[b - 1];
        m_entries.resize(size_t(m_first.back()));
        std::vector<int32_t> next(m_first.begin(), m_first.end() - 1);
        for (const TEntry& entry : entries)
            if (IsValid(entry.range))
                ForEachBucket(entry.range, [&](size_t bucket) { m_entries[size_t(next[bucket]++)] = entry; });
    }

    // Whether `fn` answers true for a gone face whose ranges overlap the fragment's strictly on
    // both other axes (some are asked twice), or for any face whose ranges are not known.
    template <class Fn>
    bool AnyOverlapping(const CApproxFragment& fragment, const std::vector<CApproxEdge*>& gone, Fn&& fn) const
    {
        for (const CApproxEdge* other : m_unbucketed)
            if (fn(*other))
                return true;
        int32_t mine[4];
        fragment.GetFaceIndexRange(m_axis, mine);
        if (!IsValid(mine))
            return std::any_of(gone.begin(), gone.end(), [&](const CApproxEdge* other) { return fn(*other); });
        bool found = false;
        ForEachBucket(mine, [&](size_t bucket) {
            for (int32_t i = m_first[bucket]; !found && i < m_first[bucket + 1]; ++i) {
                const TEntry& entry = m_entries[size_t(i)];
                const int32_t* theirs = entry.range;
                if (mine[0] < theirs[1] && theirs[0] < mine[1] && mine[2] < theirs[3] && theirs[2] < mine[3])
                    found = fn(*entry.face);
            }
        });
        return found;
    }

private:
    struct TEntry
    {
        const CApproxEdge* face = nullptr;
        int32_t range[4] = {0, 0, 0, 0}; // low and high index on the next axis, then on the one after
    };

    static bool IsValid(const int32_t range[4])
    {
        return range[0] >= 0 && range[1] >= range[0] && range[2] >= 0 && range[3] >= range[2];
    }

    template <class Fn>
    void ForEachBucket(const int32_t range[4], Fn&& fn) const
    {
        const int32_t first0 = std::min(range[0] / m_width[0], kBuckets - 1);
        const int32_t last0 = std::min(range[1] / m_width[0], kBuckets - 1);
        const int32_t first1 = std::min(range[2] / m_width[1], kBuckets - 1);
        const int32_t last1 = std::min(range[3] / m_width[1], kBuckets - 1);
        for (int32_t a = first0; a <= last0; ++a)
            for (int32_t b = first1; b <= last1; ++b)
                fn(size_t(a) * kBuckets + size_t(b));
    }

    int m_axis;
    int32_t m_width[2] = {1, 1};
    std::vector<int32_t> m_first;
    std::vector<TEntry> m_entries;
    std::vector<const CApproxEdge*> m_unbucketed;
};

// The join rules over many faces without meeting every pair: the rules of faces of one fragment,
// of zone faces and of split or region objects need only counts per fragment, and facing pairs
// come from buckets of the index ranges on the other axes. Answers what the pairwise rules do.
bool ManyFacesMayJoin(const std::vector<CApproxEdge*>& kept, const std::vector<CApproxEdge*>& gone,
                      const CAnchorGridNode& survivor, const CAnchorGridNode& disappearing, int axis, bool doNotJoin)
{
    const CFacesPerFragment keptFaces(survivor);
    int32_t keptObjects = 0;
    for (const CApproxEdge* face : kept)
        keptObjects += face->m_pFragment->GetObject() != nullptr;
    const int32_t goneObjects = int32_t(gone.size());
    for (const CApproxEdge* face : gone) {
        const CApproxFragment* fragment = face->m_pFragment;
        if (!fragment->GetObject())
            return false; // a zone face never goes
        const int32_t sameObjects = keptFaces.Count(fragment);
        if (sameObjects > 0) {
            const auto* object = dynamic_cast<const CApproxFragmentObj*>(fragment);
            if (!object || !object->m_pGroup || GroupSpansOnlyThese(*object->m_pGroup, axis, &survivor, &disappearing))
                return false;
        }
        // A split or region object refuses every pair with an object face of another fragment.
        if (HasSplitOrRegion(*fragment->GetObject()) && keptObjects - sameObjects > 0)
            return false;
    }
    // The gone faces are counted only for a split or region object among the kept, which few are.
    const CFacesPerFragment goneFaces(disappearing);
    for (const CApproxEdge* face : kept) {
        const CPreprocObj* object = face->m_pFragment->GetObject();
        if (object && HasSplitOrRegion(*object) && goneObjects - goneFaces.Count(face->m_pFragment) > 0)
            return false;
    }
    // Facing objects: the pairs that overlap strictly on both other axes. The rules above leave
    // every other pair of object faces of two fragments joinable, as the pairwise rule answers
    // for faces that do not overlap, so only overlapping pairs are asked.
    const CFaceBuckets buckets(gone, axis);
    for (const CApproxEdge* face : kept) {
        if (!face->m_pFragment->GetObject())
            continue;
        const bool refused = buckets.AnyOverlapping(*face->m_pFragment, gone, [&](const CApproxEdge& other) {
            return face->m_pFragment != other.m_pFragment &&
                   !FacesMayJoin(*face, other, survivor, disappearing, axis, doNotJoin);
        });
        if (refused)
            return false;
    }
    return true;
}

} // namespace

bool CAnchorGridNode::CanMergeWith(const CAnchorGridNode& survivor, int axis, bool doNotJoin) const
{
    if (survivor.m_faces.size() * m_faces.size() > kPairwiseLimit)
        return ManyFacesMayJoin(survivor.m_faces, m_faces, survivor, *this, axis, doNotJoin);
    return CanMergeWithEveryPair(survivor, axis, doNotJoin);
}

bool CAnchorGridNode::CanMergeWithEveryPair(const CAnchorGridNode& survivor, int axis, bool doNotJoin) const
{
    for (const CApproxEdge* kept : survivor.m_faces)
        for (const CApproxEdge* gone : m_faces)
            if (!FacesMayJoin(*kept, *gone, survivor, *this, axis, doNotJoin))
                return false;
    return true;
}

const std::vector<const CApproxFragment*>& CAnchorGridNode::GetSortedFragments() const
{
    if (!m_bSortedFragments || m_sortedFragments.size() != m_faces.size()) {
        m_sortedFragments.clear();
        m_sortedFragments.reserve(m_faces.size());
        for (const CApproxEdge* face : m_faces)
            m_sortedFragments.push_back(face->m_pFragment);
        std::sort(m_sortedFragments.begin(), m_sortedFragments.end());
        m_bSortedFragments = true;
    }
    return m_sortedFragments;
}

uint32_t CAnchorGridNode::GetFaceSides(int axis) const
{
    if (m_nFaceSidesAxis != axis || m_faceSidesCount != m_faces.size()) {
        m_faceSides = 0;
        for (const CApproxEdge* face : m_faces)
            for (int side = 0; side < 2; ++side)
                if (face == &face->m_pFragment->GetEdge(axis, side))
                    m_faceSides |= 1u << side;
        m_nFaceSidesAxis = axis;
        m_faceSidesCount = m_faces.size();
    }
    return m_faceSides;
}

void CAnchorGridNode::AdoptFaces(CAnchorGridNode& other)
{
    m_nFaceSidesAxis = other.m_nFaceSidesAxis = -1;
    // Two sorted lists merge in one pass; without both, the next question sorts.
    const bool keepSorted = m_bSortedFragments && m_sortedFragments.size() == m_faces.size() &&
                            other.m_bSortedFragments && other.m_sortedFragments.size() == other.m_faces.size();
    for (CApproxEdge* face : other.m_faces) {
        face->m_pNode = this;
        m_faces.push_back(face);
    }
    other.m_faces.clear();
    if (keepSorted) {
        const auto middle = m_sortedFragments.insert(m_sortedFragments.end(), other.m_sortedFragments.begin(),
                                                     other.m_sortedFragments.end());
        std::inplace_merge(m_sortedFragments.begin(), middle, m_sortedFragments.end());
    } else {
        m_bSortedFragments = false;
    }
    other.m_sortedFragments.clear();
}

void CAnchorGridNode::WidenRange(double low, double high)
{
    m_dRangeLow = std::min(m_dRangeLow, low);
    m_dRangeHigh = std::max(m_dRangeHigh, high);
}

void CGridNodesArray::BuildAnchors(const std::vector<CApproxFragmentObj*>& objects,
                                   const std::vector<CApproxFragmentZone*>& zones, double tolerance,
                                   CApproxFragmentZone* ownZone)
{
    Clear();
    const int axis = m_nAxis;
    std::vector<TCollectedFace> faces;
    faces.reserve(2 * (objects.size() + zones.size() + 1));
    if (ownZone)
        for (int side = 0; side < 2; ++side)
            faces.push_back({&ownZone->GetEdge(axis, side), true});
    for (CApproxFragmentZone* zone : zones)
        for (int side = 0; side < 2; ++side)
            faces.push_back({&zone->GetEdge(axis, side), false});
    for (CApproxFragmentObj* object : objects)
        for (int side = 0; side < 2; ++side)
            faces.push_back({&object->GetEdge(axis, side), false});
    // The first face of a cluster places its line: the zone's own boundary wins over nested
    // zones, which win over objects. A line is made only where none lies within the tolerance:
    // most faces of a room share the lines of others.
    for (const TCollectedFace& face : faces) {
        const double x = face.edge->m_dCoord;
        if (std::isfinite(x) && FindNodeNear(x, tolerance, kGridNodeAllKinds) < 0)
            InsertNode(std::make_unique<CAnchorGridNode>(x), tolerance, false);
    }
    Renumber();
    for (const TCollectedFace& face : faces) {
        CApproxEdge& edge = *face.edge;
        if (!std::isfinite(edge.m_dCoord))
            continue;
        const int32_t index = FindNearestNode(edge.m_dCoord, kGridNodeAnchor);
        if (index < 0)
            continue;
        auto* node = static_cast<CAnchorGridNode*>(GetNode(index));
        node->m_faces.push_back(&edge);
        if (face.ownBoundary) {
            auto& zoneEdge = static_cast<CApproxEdgeZone&>(edge);
            zoneEdge.m_pOwnNode = node;
            zoneEdge.m_nMark = 1;
        } else {
            edge.m_pNode = node;
        }
        node->WidenRange(edge.m_dBandLow, edge.m_dBandHigh);
    }
}

bool CGridNodesArray::TryMergeAnchors(CAnchorGridNode* survivor, CAnchorGridNode* other, bool doNotJoin,
                                      int32_t index)
{
    const double x = survivor->m_dCoord;
    if (!(other->m_dRangeLow <= x && x <= other->m_dRangeHigh))
        return false;
    if (!other->CanMergeWith(*survivor, m_nAxis, doNotJoin))
        return false;
    survivor->AdoptFaces(*other);
    const double low = std::max(survivor->m_dRangeLow, other->m_dRangeLow);
    const double high = std::min(survivor->m_dRangeHigh, other->m_dRangeHigh);
    if (low <= high) {
        survivor->m_dRangeLow = low;
        survivor->m_dRangeHigh = high;
    } else {
        survivor->m_dRangeLow = std::numeric_limits<double>::infinity();
        survivor->m_dRangeHigh = -std::numeric_limits<double>::infinity();
    }
    survivor->m_nIndex = index;
    return true;
}

void CGridNodesArray::MergeCloseAnchors(const CGridGenSettings* settings)
{
    const TGridGenParams params = settings ? TGridGenParams(*settings) : TGridGenParams();
    if (params.anchorTolerance[0] == 0 && params.anchorTolerance[1] == 0 && params.anchorTolerance[2] == 0)
        return;
    if (m_nodes.size() < 2)
        return;
    TGridNodeList kept;
    kept.reserve(m_nodes.size());
    kept.push_back(std::move(m_nodes[0]));
    const size_t n = m_nodes.size();
    for (size_t j = 1; j < n; ++j) {
        const auto i = static_cast<int32_t>(kept.size()) - 1;
        auto* nodeI = static_cast<CAnchorGridNode*>(kept.back().get());
        auto* nodeJ = static_cast<CAnchorGridNode*>(m_nodes[j].get());
        nodeI->m_nIndex = i;
        nodeJ->m_nIndex = i + 1;
        const double d = i == 0 ? 0.0 : nodeI->m_dCoord - kept[static_cast<size_t>(i) - 1]->m_dCoord;
        const double e = j + 1 == n ? 0.0 : m_nodes[j + 1]->m_dCoord - nodeJ->m_dCoord;
        CAnchorGridNode* survivor = d <= e ? nodeJ : nodeI;
        CAnchorGridNode* other = survivor == nodeJ ? nodeI : nodeJ;
        if (!TryMergeAnchors(survivor, other, params.doNotJoin, i)) {
            std::swap(survivor, other);
            if (!TryMergeAnchors(survivor, other, params.doNotJoin, i)) {
                kept.push_back(std::move(m_nodes[j]));
                continue;
            }
        }
        if (survivor == nodeJ)
            kept.back() = std::move(m_nodes[j]); // node i goes
        else
            m_nodes[j].reset();
    }
    m_nodes.swap(kept);
    Renumber();
}
