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
    for (CApproxEdge* face : m_faces) {
        if (face->m_pNode == this)
            face->m_pNode = nullptr;
        if (auto* zoneFace = dynamic_cast<CApproxEdgeZone*>(face); zoneFace && zoneFace->m_pOwnNode == this) {
            zoneFace->m_pOwnNode = nullptr;
            zoneFace->m_nMark = 0;
        }
    }
}

bool CAnchorGridNode::CanMergeWith(const CAnchorGridNode& survivor, int axis, bool doNotJoin) const
{
    for (const CApproxEdge* kept : survivor.m_faces)
        for (const CApproxEdge* gone : m_faces)
            if (!FacesMayJoin(*kept, *gone, survivor, *this, axis, doNotJoin))
                return false;
    return true;
}

void CAnchorGridNode::AdoptFaces(CAnchorGridNode& other)
{
    for (CApproxEdge* face : other.m_faces) {
        face->m_pNode = this;
        m_faces.push_back(face);
    }
    other.m_faces.clear();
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
    // zones, which win over objects.
    for (const TCollectedFace& face : faces)
        if (std::isfinite(face.edge->m_dCoord))
            InsertNode(std::make_unique<CAnchorGridNode>(face.edge->m_dCoord), tolerance, false);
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
