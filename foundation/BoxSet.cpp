#include "foundation/BoxSet.h"

#include "foundation/BoxPredicates.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

constexpr TBoxEdgeDef kBoxEdges[12] = {
    {0, 1, 0, 0x100},   {2, 3, 0, 0x200},   {4, 5, 0, 0x800},   {6, 7, 0, 0x400},
    {0, 2, 1, 0x1000},  {1, 3, 1, 0x8000},  {4, 6, 1, 0x2000},  {5, 7, 1, 0x4000},
    {0, 4, 2, 0x10000}, {1, 5, 2, 0x20000}, {2, 6, 2, 0x80000}, {3, 7, 2, 0x40000},
};

namespace {

constexpr bool EdgesRunByAxis()
{
    for (int i = 1; i < 12; ++i)
        if (kBoxEdges[i - 1].axis > kBoxEdges[i].axis)
            return false;
    return true;
}
static_assert(EdgesRunByAxis(), "the edges of one axis come together, in axis order");

// Edges shorter than this, and boxes thinner than this, count as degenerate.
constexpr double kEdgeTolerance = 1e-6;

bool IsFlat(const TBox3d& box, int axis)
{
    return box.Min(axis) == box.Max(axis);
}

// Cuts the slab of r that lies beyond the grown cutter on one side of axis, at the cutter's own
// face but never past r, into out with the flags; r keeps the rest. True when there was a slab.
bool CutSide(TBox3d& r, const TBox3d& cutter, const TBox3d& grown, int axis, bool maxSide, uint32_t flags,
             TBoxList& out)
{
    TBox3d slab = r;
    if (!maxSide) {
        if (!(r.Min(axis) < grown.Min(axis)))
            return false;
        slab.Max(axis) = std::min(cutter.Min(axis), r.Max(axis));
        r.Min(axis) = slab.Max(axis);
    } else {
        if (!(r.Max(axis) > grown.Max(axis)))
            return false;
        slab.Min(axis) = std::max(cutter.Max(axis), r.Min(axis));
        r.Max(axis) = slab.Min(axis);
    }
    out.Append(slab, flags);
    return true;
}

// Cuts along the three axes in order; after each of the first two, stops when nothing is left
// of a box that had thickness along that axis.
int32_t CutInOrder(const TBox3d& box, const TBox3d& cutter, double t, const int (&order)[3], TBoxList& out)
{
    TBox3d grown = cutter;
    grown.Inflate(t);
    TBox3d r = box;
    int32_t pieces = 0;
    for (int k = 0; k < 3; ++k) {
        const int axis = order[k];
        pieces += CutSide(r, cutter, grown, axis, false, kBoxAllBits, out);
        pieces += CutSide(r, cutter, grown, axis, true, kBoxAllBits, out);
        if (k < 2 && r.Min(axis) >= r.Max(axis) && !IsFlat(box, axis))
            break;
    }
    return pieces;
}

// The stretch of s's line from `from` to `to` along its axis.
TEdgeSegment Part(const TEdgeSegment& s, double from, double to)
{
    TEdgeSegment part = s;
    part.start[s.axis] = from;
    part.end[s.axis] = to;
    part.alive = true;
    return part;
}

// Replaces slot `index` by the parts of `outer` outside [inner0, inner1]: the first in place,
// a second at the end of the list.
void ReplaceByOuterParts(TEdgeSegmentArray& list, int32_t index, const TEdgeSegment& outer, double inner0,
                         double inner1)
{
    const int axis = outer.axis;
    const double o0 = outer.start[axis], o1 = outer.end[axis];
    const bool low = inner0 - o0 > kEdgeTolerance;
    const bool high = o1 - inner1 > kEdgeTolerance;
    if (low && high) {
        list[index] = Part(outer, o0, inner0);
        list.Add(Part(outer, inner1, o1));
    } else if (low) {
        list[index] = Part(outer, o0, inner0);
    } else {
        list[index] = Part(outer, inner1, o1);
    }
}

// Removes the stretches that two edges of one line have in common. A segment that has died
// takes no further part: a dead one acting on later segments would hand out parts of itself
// that other segments still cover.
void CancelCoincident(TEdgeSegmentArray& list, int axis)
{
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        for (int32_t j = i + 1; j < list.GetCount() && list[i].alive; ++j) {
            if (!list[j].alive)
                continue;
            // Most pairs lie on other lines: they are told apart before anything is copied.
            if (std::fabs(list[i].start[o1] - list[j].start[o1]) > kEdgeTolerance ||
                std::fabs(list[i].start[o2] - list[j].start[o2]) > kEdgeTolerance)
                continue;
            // Copies: a replacement may grow the list.
            const TEdgeSegment s = list[i];
            const TEdgeSegment u = list[j];
            const double s0 = s.start[axis], s1 = s.end[axis];
            const double u0 = u.start[axis], u1 = u.end[axis];
            if (std::min(s1, u1) - std::max(s0, u0) <= kEdgeTolerance)
                continue;
            const bool sameStart = std::fabs(s0 - u0) <= kEdgeTolerance;
            const bool sameEnd = std::fabs(s1 - u1) <= kEdgeTolerance;
            if (sameStart && sameEnd) {
                list[i].alive = false;
                list[j].alive = false;
            } else if (u0 <= s0 + kEdgeTolerance && s1 <= u1 + kEdgeTolerance) {
                list[j].alive = false;
                ReplaceByOuterParts(list, i, u, s0, s1);
            } else if (s0 <= u0 + kEdgeTolerance && u1 <= s1 + kEdgeTolerance) {
                list[i].alive = false;
                ReplaceByOuterParts(list, j, s, u0, u1);
            }
        }
    }
}

TBoxNode* NewNode(const TBox3d& box, uint32_t flags)
{
    try {
        auto* node = new TBoxNode;
        node->box = box;
        node->flags = flags;
        return node;
    } catch (const std::bad_alloc&) {
        fx::ThrowArrayMemoryException();
    }
}

} // namespace

// ---- TBoxList -------------------------------------------------------------------------------

TBoxList::TBoxList(TBoxList&& other) noexcept : m_pHead(std::exchange(other.m_pHead, nullptr))
{
}

TBoxList& TBoxList::operator=(TBoxList&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_pHead = std::exchange(other.m_pHead, nullptr);
    }
    return *this;
}

void TBoxList::Append(TBoxNode* node)
{
    if (!m_pHead) {
        node->next = node->prev = node;
        m_pHead = node;
        return;
    }
    TBoxNode* last = m_pHead->prev;
    node->prev = last;
    node->next = m_pHead;
    last->next = node;
    m_pHead->prev = node;
}

TBoxNode* TBoxList::Append(const TBox3d& box, uint32_t flags)
{
    TBoxNode* node = NewNode(box, flags);
    Append(node);
    return node;
}

void TBoxList::Clear()
{
    if (!m_pHead)
        return;
    TBoxNode* node = m_pHead;
    m_pHead->prev->next = nullptr; // open the ring
    while (node) {
        TBoxNode* next = node->next;
        delete node;
        node = next;
    }
    m_pHead = nullptr;
}

int32_t TBoxList::Count() const
{
    int32_t count = 0;
    for (auto it = begin(); it != end(); ++it)
        ++count;
    return count;
}

void TBoxList::Swap(TBoxList& other) noexcept
{
    std::swap(m_pHead, other.m_pHead);
}

// ---- Free subtraction helpers -----------------------------------------------------------------

int32_t SplitNodeByBox(const TBoxNode& node, const TBox3d& cutter, TBoxList& out, double t, bool force)
{
    if (!force && !BoxesTouchOnFace(node.box, cutter, t)) {
        out.Append(node.box);
        return 1;
    }
    static constexpr int kOrder[3] = {0, 1, 2};
    return CutInOrder(node.box, cutter, t, kOrder, out);
}

int32_t SplitNodeByFlatBox(const TBoxNode& node, const TBox3d& cutter, TBoxList& out, double t)
{
    static constexpr int kFlatZ[3] = {0, 1, 2};
    static constexpr int kFlatY[3] = {0, 2, 1};
    static constexpr int kFlatX[3] = {1, 2, 0};
    if (BoxesOverlap(node.box, cutter, t)) {
        // The cutter's flat axis is cut last.
        if (IsFlat(cutter, 2))
            return CutInOrder(node.box, cutter, t, kFlatZ, out);
        if (IsFlat(cutter, 1))
            return CutInOrder(node.box, cutter, t, kFlatY, out);
        if (IsFlat(cutter, 0))
            return CutInOrder(node.box, cutter, t, kFlatX, out);
    }
    out.Append(node.box);
    return 1;
}

int32_t SubtractBox(const TBox3d& box, uint32_t flags, const TBox3d& cutter, TBoxList& outside, TBoxList& inside,
                    double t, bool force)
{
    if (!force && !BoxesIntersectWithin(box, cutter, t)) {
        outside.Append(box, flags);
        return 1;
    }
    TBox3d grown = cutter;
    grown.Inflate(t);
    TBox3d r = box;
    uint32_t e = flags;
    uint32_t cutSides = 0;
    int32_t pieces = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int minFace = 2 * axis, maxFace = 2 * axis + 1;
        // A slab loses the mask of its face at the cutter, what remains that of its cut face.
        if (CutSide(r, cutter, grown, axis, false, e & ~kBoxFaceMask[maxFace], outside)) {
            e &= ~kBoxFaceMask[minFace];
            cutSides |= kBoxFaceBit[minFace];
            ++pieces;
        }
        if (CutSide(r, cutter, grown, axis, true, e & ~kBoxFaceMask[minFace], outside)) {
            e &= ~kBoxFaceMask[maxFace];
            cutSides |= kBoxFaceBit[maxFace];
            ++pieces;
        }
    }
    if (pieces == 0)
        return 0;
    uint32_t visible;
    if (!(flags & kBoxInsideCutter)) {
        visible = cutSides;
    } else {
        visible = e & 0x3F;
        if (cutSides & kBoxFaceBit[5])
            visible &= ~kBoxFaceBit[5];
        for (int face = 0; face < 6; ++face) {
            const int axis = face / 2;
            const double plane = face % 2 == 0 ? r.Min(axis) : r.Max(axis);
            if (plane - cutter.Min(axis) > t && cutter.Max(axis) - plane > t)
                visible &= ~kBoxFaceBit[face];
        }
    }
    inside.Append(r, visible | kBoxInsideCutter);
    return pieces;
}

// ---- TBoxSet --------------------------------------------------------------------------------

void TBoxSet::SetBox(const TBox3d& box)
{
    TBoxList single;
    single.Append(box);
    m_nodes.Swap(single);
    m_bounds = box;
}

void TBoxSet::AddBox(const TBox3d& box)
{
    m_nodes.Append(box);
    m_bounds.Include(box);
}

bool TBoxSet::GetBounds(TBox3d& out) const
{
    if (m_nodes.IsEmpty())
        return false;
    TBox3d bounds;
    for (const TBoxNode& node : m_nodes)
        bounds.Include(node.box);
    out = bounds;
    return true;
}

void TBoxSet::RecomputeBounds()
{
    GetBounds(m_bounds);
}

double TBoxSet::Volume() const
{
    double volume = 0;
    for (const TBoxNode& node : m_nodes)
        volume += node.box.Size(0) * node.box.Size(1) * node.box.Size(2);
    return volume;
}

double TBoxSet::SumProjectedArea(int i, int j) const
{
    double area = 0;
    for (const TBoxNode& node : m_nodes)
        area += node.box.Size(i) * node.box.Size(j);
    return area;
}

bool TBoxSet::AnyNodePasses(BoxTest test, const TBox3d& b, double t) const
{
    if (IsEmpty() || !test(m_bounds, b, t))
        return false;
    return std::any_of(m_nodes.begin(), m_nodes.end(), [&](const TBoxNode& node) { return test(node.box, b, t); });
}

bool TBoxSet::AnyNodePasses(BoxTest test, const TBoxSet& other, double t) const
{
    if (IsEmpty() || other.IsEmpty() || !test(m_bounds, other.m_bounds, t))
        return false;
    return std::any_of(other.m_nodes.begin(), other.m_nodes.end(),
                       [&](const TBoxNode& node) { return AnyNodePasses(test, node.box, t); });
}

bool TBoxSet::TouchesBox(const TBox3d& b, double t) const
{
    return AnyNodePasses(BoxesTouchOnFace, b, t);
}

bool TBoxSet::TouchesSet(const TBoxSet& other, double t) const
{
    return AnyNodePasses(BoxesTouchOnFace, other, t);
}

bool TBoxSet::OverlapsBox(const TBox3d& b, double t) const
{
    return AnyNodePasses(BoxesOverlap, b, t);
}

bool TBoxSet::OverlapsSet(const TBoxSet& other, double t) const
{
    return AnyNodePasses(BoxesOverlap, other, t);
}

template <class Split>
void TBoxSet::ReplaceNodes(Split split)
{
    // The old nodes stay until the new list is complete, so a failure leaves the set as it was.
    TBoxList pieces;
    for (const TBoxNode& node : m_nodes)
        split(node, pieces);
    m_nodes.Swap(pieces);
}

template <class Spares>
bool TBoxSet::KeepsEveryNode(Spares spares) const
{
    for (const TBoxNode& node : m_nodes)
        if (node.flags != kBoxAllBits || !spares(node.box))
            return false;
    return true;
}

// A node the cutter spares comes back whole with every bit, so a set whose nodes all have every
// bit and are all spared stays as it is: no new list is made for a neighbour the cutter misses.
void TBoxSet::SubtractBox(const TBox3d& b, double t)
{
    if (KeepsEveryNode([&](const TBox3d& box) { return !BoxesTouchOnFace(box, b, t); }))
        return;
    ReplaceNodes([&](const TBoxNode& node, TBoxList& out) { SplitNodeByBox(node, b, out, t, false); });
}

void TBoxSet::SubtractBoxFlat(const TBox3d& b, double t)
{
    const bool flat = IsFlat(b, 0) || IsFlat(b, 1) || IsFlat(b, 2);
    if (KeepsEveryNode([&](const TBox3d& box) { return !flat || !BoxesOverlap(box, b, t); }))
        return;
    ReplaceNodes([&](const TBoxNode& node, TBoxList& out) { SplitNodeByFlatBox(node, b, out, t); });
}

void TBoxSet::SubtractEachNode(const TBoxSet& other, double t, BoxTest gate,
                               void (TBoxSet::*subtract)(const TBox3d&, double))
{
    if (IsEmpty() || !gate(m_bounds, other.m_bounds, t))
        return;
    // The cutters are taken first: the other set may be this one. Most sets are a box or a few.
    constexpr int32_t kFew = 8;
    TBox3d few[kFew];
    TGrowArray<TBox3d> many;
    int32_t count = 0;
    for (const TBoxNode& node : other.m_nodes) {
        if (count < kFew) {
            few[count] = node.box;
        } else {
            if (count == kFew)
                many.Assign(kFew, few);
            many.Add(node.box);
        }
        ++count;
    }
    const TBox3d* cutters = count > kFew ? many.GetData() : few;
    for (int32_t i = 0; i < count; ++i) {
        (this->*subtract)(cutters[i], t);
        RecomputeBounds();
    }
}

void TBoxSet::SubtractSet(const TBoxSet& other, double t)
{
    SubtractEachNode(other, t, BoxesTouchOnFace, &TBoxSet::SubtractBox);
}

void TBoxSet::SubtractSetFlat(const TBoxSet& other, double t)
{
    SubtractEachNode(other, t, BoxesOverlap, &TBoxSet::SubtractBoxFlat);
}

// The twelve edges of one box with every edge bit, finite and thicker than the tolerance on every
// axis, in the order the general build gives them (by axis, which is kBoxEdges' own order): its
// four edges along an axis lie on four lines at least its size apart, so none cancels another.
bool TBoxSet::BuildEdgeListOfOneBox()
{
    const TBoxNode* node = m_nodes.GetHead();
    if (!node || node->next != node || (node->flags & kBoxAllEdgeBits) != kBoxAllEdgeBits)
        return false;
    const TBox3d& box = node->box;
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(box.Min(axis)) || !std::isfinite(box.Max(axis)) || !(box.Size(axis) > kEdgeTolerance))
            return false;
    TEdgeSegmentArray edges;
    edges.Reserve(12);
    for (const TBoxEdgeDef& edge : kBoxEdges)
        edges.Add({BoxCorner(box, edge.corner0), BoxCorner(box, edge.corner1), edge.axis, true});
    m_edges = std::move(edges);
    return true;
}

void TBoxSet::BuildEdgeList()
{
    if (BuildEdgeListOfOneBox())
        return;
    // Scratch lists of the thread, kept between calls: the lists are built for thousands of sets
    // in turn, most of them of one box. A large one is let go after use.
    constexpr int32_t kKeptScratch = 4096;
    thread_local TEdgeSegmentArray perAxis[3];
    const int32_t nodes = m_nodes.Count();
    for (TEdgeSegmentArray& list : perAxis) {
        list.RemoveAll();
        list.Reserve(4 * nodes); // each box has four edges along each axis
    }
    for (const TBoxNode& node : m_nodes) {
        const TBox3d& box = node.box;
        for (const TBoxEdgeDef& edge : kBoxEdges) {
            if (!(node.flags & edge.bit))
                continue;
            const int m = edge.axis;
            if (box.Size(m) <= kEdgeTolerance)
                continue;
            // A flat box's two sides give the same edges: keep those of its min side.
            bool twin = false;
            for (int o : {(m + 1) % 3, (m + 2) % 3})
                if (box.Size(o) <= kEdgeTolerance && (edge.corner0 >> o & 1))
                    twin = true;
            if (twin)
                continue;
            perAxis[m].Add({BoxCorner(box, edge.corner0), BoxCorner(box, edge.corner1), m, true});
        }
    }
    int32_t alive = 0;
    for (int m = 0; m < 3; ++m) {
        CancelCoincident(perAxis[m], m);
        alive += static_cast<int32_t>(
            std::count_if(perAxis[m].begin(), perAxis[m].end(), [](const TEdgeSegment& s) { return s.alive; }));
    }
    TEdgeSegmentArray edges;
    edges.Reserve(alive);
    for (TEdgeSegmentArray& list : perAxis) {
        for (const TEdgeSegment& segment : list)
            if (segment.alive)
                edges.Add(segment);
        if (list.GetCapacity() > kKeptScratch)
            list = TEdgeSegmentArray();
    }
    m_edges = std::move(edges);
}
