// A union of axis-aligned boxes whose faces and edges carry visibility bits: what is left of a
// body after cutting, its contacts with other bodies, and the edges a drawing of it shows.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/BoxGeometry.h"

#include <cstdint>
#include <iterator>

// Face bits 0-5 (x-min, x-max, y-min, y-max, z-min, z-max) and edge bits 8-19 of a node's flags.
inline constexpr uint32_t kBoxAllBits = 0xFFF3F;
inline constexpr uint32_t kBoxAllEdgeBits = 0xFFF00;
// Marks a piece that lies inside a cutting box.
inline constexpr uint32_t kBoxInsideCutter = 0x80000000u;
// Per face (x-min, x-max, y-min, y-max, z-min, z-max): its bit, and its bit with its four edges.
inline constexpr uint32_t kBoxFaceBit[6] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20};
inline constexpr uint32_t kBoxFaceMask[6] = {0x93001, 0x6C002, 0x30904, 0xC0608, 0x9310, 0x6C20};

// Corner k of a box takes the maximum on x when bit 0 of k is set, on y for bit 1, on z for bit 2.
inline TPoint3d BoxCorner(const TBox3d& box, int k)
{
    return {k & 1 ? box.xmax : box.xmin, k & 2 ? box.ymax : box.ymin, k & 4 ? box.zmax : box.zmin};
}

// The twelve edges: the corners they join, the axis they run along, their flag bit.
struct TBoxEdgeDef
{
    int corner0;
    int corner1;
    int axis;
    uint32_t bit;
};
extern const TBoxEdgeDef kBoxEdges[12];

struct TBoxNode
{
    TBox3d box;
    uint32_t flags = kBoxAllBits;
    TBoxNode* next = nullptr;
    TBoxNode* prev = nullptr;

    void Init(const TBox3d& b)
    {
        box = b;
        flags = kBoxAllBits;
    }
};

// A circular doubly linked list of nodes, which it owns.
class TBoxList
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TBoxNode;
        using difference_type = std::ptrdiff_t;
        using pointer = const TBoxNode*;
        using reference = const TBoxNode&;

        const_iterator() = default;
        const_iterator(const TBoxNode* node, const TBoxNode* head) : m_node(node), m_head(head) {}
        reference operator*() const { return *m_node; }
        pointer operator->() const { return m_node; }
        const_iterator& operator++()
        {
            m_node = m_node->next == m_head ? nullptr : m_node->next;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_node == b.m_node; }

    private:
        const TBoxNode* m_node = nullptr;
        const TBoxNode* m_head = nullptr;
    };

    TBoxList() = default;
    TBoxList(TBoxList&& other) noexcept;
    TBoxList& operator=(TBoxList&& other) noexcept;
    TBoxList(const TBoxList&) = delete;
    TBoxList& operator=(const TBoxList&) = delete;
    ~TBoxList() { Clear(); }

    // Adds a node at the end; the list owns it from now on.
    void Append(TBoxNode* node);
    // A new node with the box and the flags, at the end.
    TBoxNode* Append(const TBox3d& box, uint32_t flags = kBoxAllBits);
    // Frees every node.
    void Clear();
    int32_t Count() const;
    bool IsEmpty() const { return m_pHead == nullptr; }
    const TBoxNode* GetHead() const { return m_pHead; }
    void Swap(TBoxList& other) noexcept;

    const_iterator begin() const { return {m_pHead, m_pHead}; }
    const_iterator end() const { return {}; }

private:
    TBoxNode* m_pHead = nullptr;
};

// An edge of a box set: from start to end along axis (0-2).
struct TEdgeSegment
{
    TPoint3d start;
    TPoint3d end;
    int32_t axis = 0;
    bool alive = true;
};
using TEdgeSegmentArray = TGrowArray<TEdgeSegment>;

// Appends to out the parts of the node's box outside the cutter (each with all bits) and answers
// their number. Without force, a node that BoxesTouchOnFace does not pair with the cutter is
// copied whole. Cuts are made at the cutter's faces; the cutter grown by t decides whether to cut.
int32_t SplitNodeByBox(const TBoxNode& node, const TBox3d& cutter, TBoxList& out, double t, bool force);
// The same for a cutter that is flat along an axis: the node is split at the cutter's plane
// within its extent. A node that BoxesOverlap does not pair with it, or a cutter flat along no
// axis, leaves the node whole.
int32_t SplitNodeByFlatBox(const TBoxNode& node, const TBox3d& cutter, TBoxList& out, double t);
// Cuts a box with flags into slabs outside the cutter, which go to `outside` without the masks of
// the faces that touch the cutter, and answers their number. When there are any, the part inside
// the grown cutter goes to `inside`, marked with kBoxInsideCutter and the bits of its faces
// that remain visible.
int32_t SubtractBox(const TBox3d& box, uint32_t flags, const TBox3d& cutter, TBoxList& outside, TBoxList& inside,
                    double t, bool force);

class TBoxSet
{
public:
    TBoxSet() = default;
    TBoxSet(TBoxSet&&) noexcept = default;
    TBoxSet& operator=(TBoxSet&&) noexcept = default;

    // One node with the box and all bits; the bounds become the box.
    void SetBox(const TBox3d& box);
    // Adds a node with the box and all bits, growing the bounds.
    void AddBox(const TBox3d& box);
    bool IsEmpty() const { return m_nodes.IsEmpty(); }
    const TBoxList& GetNodes() const { return m_nodes; }
    // The bounds kept with the set: set by SetBox and AddBox and recomputed by the set
    // subtractions; a subtraction of one box leaves them as they were.
    const TBox3d& GetStoredBounds() const { return m_bounds; }
    // The union of the node boxes; false, with out untouched, for an empty set.
    bool GetBounds(TBox3d& out) const;

    double Volume() const;
    // Sum over the nodes of the size along i times the size along j.
    double SumProjectedArea(int i, int j) const;

    bool TouchesBox(const TBox3d& b, double t) const;
    bool TouchesSet(const TBoxSet& other, double t) const;
    bool OverlapsBox(const TBox3d& b, double t) const;
    bool OverlapsSet(const TBoxSet& other, double t) const;

    // Every node is replaced by its pieces outside b.
    void SubtractBox(const TBox3d& b, double t);
    void SubtractSet(const TBoxSet& other, double t);
    // The same with a flat cutter: nodes are split at its plane.
    void SubtractBoxFlat(const TBox3d& b, double t);
    void SubtractSetFlat(const TBoxSet& other, double t);

    // Rebuilds the visible edges: every edge of every node whose bit is set, less the edges of
    // flat boxes counted twice; coincident stretches of two edges cancel each other.
    void BuildEdgeList();
    const TEdgeSegmentArray& GetEdgeList() const { return m_edges; }
    void ClearEdgeList() { m_edges.RemoveAll(); }
    int32_t GetEdgeCount() const { return m_edges.GetCount(); }

private:
    using BoxTest = bool (*)(const TBox3d&, const TBox3d&, double);
    // The test passes on the bounds and on some node (for a set: on some node of the other set).
    bool AnyNodePasses(BoxTest test, const TBox3d& b, double t) const;
    bool AnyNodePasses(BoxTest test, const TBoxSet& other, double t) const;
    template <class Split>
    void ReplaceNodes(Split split);
    // Every node has all bits and passes the test on its box.
    template <class Spares>
    bool KeepsEveryNode(Spares spares) const;
    // Unless the gate fails on the two bounds: subtracts every node of other in turn,
    // recomputing the bounds after each.
    void SubtractEachNode(const TBoxSet& other, double t, BoxTest gate,
                          void (TBoxSet::*subtract)(const TBox3d&, double));
    void RecomputeBounds();
    // The edge list of a set of one plain box, which most sets are; false for any other set.
    bool BuildEdgeListOfOneBox();

    TBox3d m_bounds;
    TBoxList m_nodes;
    TEdgeSegmentArray m_edges;
};
