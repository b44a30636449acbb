// The lines of a rectilinear grid: one node per line of an axis, with its coordinate, its place
// in the axis after the last renumbering and a kind that says who made it and who may remove it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class CApproxEdge;
class CApproxFragment;

// Kind bits; a kind mask is their OR.
enum EGridNodeKind : int32_t {
    kGridNodeAnchor = 1,    // on an object or zone face; removed only when the axis is rebuilt
    kGridNodeEditable = 2,  // generated lines, or the user's lines of a manual grid
    kGridNodeFixed = 4,     // shape rules and zone interfaces; gone at every generation
    kGridNodeFixedZone = 8, // grid-zone boundary rules
    kGridNodeAllKinds = 15,
};

class CGridNode
{
public:
    explicit CGridNode(double coord) : m_dCoord(coord) {}
    virtual ~CGridNode() = default;
    CGridNode(const CGridNode&) = delete;
    CGridNode& operator=(const CGridNode&) = delete;

    virtual int32_t GetKind() const = 0;
    bool IsKind(int32_t mask) const { return (GetKind() & mask) != 0; }

    int32_t m_nIndex = -1; // position in the axis after the last renumbering; -1 before
    double m_dCoord;       // model coordinate along the axis
};

// A line on faces of objects and zones. It keeps the faces it stands for; each face points back.
class CAnchorGridNode : public CGridNode
{
public:
    explicit CAnchorGridNode(double coord) : CGridNode(coord) {}
    // The faces it stands for no longer point to it.
    ~CAnchorGridNode() override;
    int32_t GetKind() const override { return kGridNodeAnchor; }

    // Whether this node, which would disappear, may merge into the survivor on the axis.
    bool CanMergeWith(const CAnchorGridNode& survivor, int axis, bool doNotJoin) const;
    // The same by meeting every pair of faces, which CanMergeWith does for few faces only.
    bool CanMergeWithEveryPair(const CAnchorGridNode& survivor, int axis, bool doNotJoin) const;
    // Takes over the other node's faces; their inner links point here afterwards.
    void AdoptFaces(CAnchorGridNode& other);
    // Widens the allowed range to include a face's band.
    void WidenRange(double low, double high);

    // The fragments of its faces in address order, one entry a face: sorted at the first merge
    // question and kept in step by AdoptFaces, so that each merge try does not sort them again.
    const std::vector<const CApproxFragment*>& GetSortedFragments() const;
    // Which faces of their fragments on the axis it holds: bit 0 low faces, bit 1 high faces.
    // Found at the first question, and again once faces were attached since.
    uint32_t GetFaceSides(int axis) const;

    // The range the line may move within; empty (low above high) until faces are attached.
    double m_dRangeLow = std::numeric_limits<double>::infinity();
    double m_dRangeHigh = -std::numeric_limits<double>::infinity();
    std::vector<CApproxEdge*> m_faces; // in attaching order

private:
    // Valid while it holds one entry per face; faces attached since make it sort again.
    mutable std::vector<const CApproxFragment*> m_sortedFragments;
    mutable bool m_bSortedFragments = false;
    mutable uint32_t m_faceSides = 0;
    mutable int m_nFaceSidesAxis = -1; // -1: not found since faces were attached
    mutable std::size_t m_faceSidesCount = 0;
};

class CEditableGridNode : public CGridNode
{
public:
    using CGridNode::CGridNode;
    int32_t GetKind() const override { return kGridNodeEditable; }
};

class CFixedGridNode : public CGridNode
{
public:
    using CGridNode::CGridNode;
    int32_t GetKind() const override { return kGridNodeFixed; }
};

class CFixedZoneGridNode : public CGridNode
{
public:
    using CGridNode::CGridNode;
    int32_t GetKind() const override { return kGridNodeFixedZone; }
};
