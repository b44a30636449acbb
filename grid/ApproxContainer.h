// The approximation of the model for meshing: every box of every object of a physical kind is a
// fragment, cut at the grid zones it straddles and sorted into the zone that holds it. The six
// faces of each fragment and zone later receive the grid's anchor lines, so that a fragment reads
// back as a range of grid indices.
#pragma once

#include "foundation/BoxGeometry.h"
#include "grid/GridNode.h"
#include "model/tree/ObjBase.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class CApproxFragment;
class CApproxFragmentObj;
class CApproxFragmentZone;
class CGridAndElements;
class CPreprocGrid;
class CPreprocModelData;
class CPreprocObj;
class CSolverGrid;
struct TApproxGroup;

// One face of a fragment or zone.
class CApproxEdge
{
public:
    CApproxEdge(CApproxFragment* owner, double coord) : m_pFragment(owner), m_dCoord(coord) {}
    virtual ~CApproxEdge() = default;
    CApproxEdge(const CApproxEdge&) = delete;
    CApproxEdge& operator=(const CApproxEdge&) = delete;

    // A zone face that the zone's own grid has taken as its boundary line.
    virtual bool IsMarkedZoneFace() const { return false; }
    // The line goes: the face no longer points to it.
    virtual void ForgetNode(const CAnchorGridNode* node)
    {
        if (m_pNode == node)
            m_pNode = nullptr;
    }
    // The grid index of the face's line in the grid where it is an inner face; -1 without one.
    int32_t GetIndex() const { return m_pNode ? m_pNode->m_nIndex : -1; }

    CApproxFragment* m_pFragment;
    double m_dCoord;
    // Another face counts as the same plane within the band; empty until set.
    double m_dBandLow = std::numeric_limits<double>::infinity();
    double m_dBandHigh = -std::numeric_limits<double>::infinity();
    CAnchorGridNode* m_pNode = nullptr; // the anchor of the grid in which the face is inner
};

// A face of a grid zone, which is also a boundary line of the zone's own grid.
class CApproxEdgeZone : public CApproxEdge
{
public:
    using CApproxEdge::CApproxEdge;
    bool IsMarkedZoneFace() const override { return m_nMark != 0; }
    void ForgetNode(const CAnchorGridNode* node) override
    {
        CApproxEdge::ForgetNode(node);
        if (m_pOwnNode == node) {
            m_pOwnNode = nullptr;
            m_nMark = 0;
        }
    }

    int32_t m_nMark = 0;
    CAnchorGridNode* m_pOwnNode = nullptr; // the line of the zone's own grid
};

class CApproxFragment
{
public:
    CApproxFragment() = default;
    // A copy would point at the other fragment's faces.
    CApproxFragment(const CApproxFragment&) = delete;
    CApproxFragment& operator=(const CApproxFragment&) = delete;
    virtual ~CApproxFragment() = default;
    // axis 0-2, side 0 low or 1 high.
    CApproxEdge& GetEdge(int axis, int side) { return *m_faces[2 * axis + side]; }
    const CApproxEdge& GetEdge(int axis, int side) const { return *m_faces[2 * axis + side]; }
    // The grid indices of the low and high faces on the first other axis of a (y, z, x for x, y,
    // z), then on the second (z, x, y).
    void GetFaceIndexRange(int a, int32_t out[4]) const;
    // x low, x high, y low, y high, z low, z high.
    void GetIndexBox(int32_t out[6]) const;
    // The preprocessed object; null for a zone.
    virtual CPreprocObj* GetObject() const = 0;
    // The face coordinates as a box.
    TBox3d GetBox() const;
    // The face ranges normal to the axis overlap strictly on both other axes.
    bool FacesOverlap(const CApproxFragment& other, int axis) const;

protected:
    // The derived fragment's own six faces, reached without a virtual call: the grid passes read
    // them millions of times.
    template <class TEdge>
    void PointAtFaces(std::array<TEdge, 6>& faces)
    {
        for (size_t i = 0; i < faces.size(); ++i)
            m_faces[i] = &faces[i];
    }

private:
    CApproxEdge* m_faces[6] = {};
};

// One box of one object.
class CApproxFragmentObj : public CApproxFragment
{
public:
    CApproxFragmentObj(CPreprocObj* object, const TBox3d& box);
    // The same object and faces, zero-width bands (a sharing zone's copy).
    CApproxFragmentObj(const CApproxFragmentObj& other);

    CPreprocObj* GetObject() const override { return m_pObject.Get(); }

    // The six face lines: x low, x high, y low, y high, z low, z high.
    void GetBoundaryNodes(CAnchorGridNode* out[6]) const;
    // Their coordinates: x low, y low, z low, x high, y high, z high.
    void GetNodeBox(double out[6]) const;
    // The fragment's share of its object's volume; 1 alone, 0 when the group's total is not positive.
    double GetVolumeShare() const;
    // The axis the node of a planar object faces along; -1 for others.
    int GetPlateNormalAxis() const;
    // The low face's line is not the grid's first.
    bool StartsPastFirstLine(int axis) const;

    fx::RefPtr<CPreprocObj> m_pObject;
    TApproxGroup* m_pGroup = nullptr;
    double m_dVolume = 0.0;
    // The faces live in the fragment: made and freed with it, not one by one.
    std::array<CApproxEdge, 6> m_edges;
    int32_t m_nCopy = 0;      // 1: a copy a sharing zone left for the outer zones
    int32_t m_nCollapsed = 0; // no extent in the grid
    int32_t m_nSerial = 0;    // from a counter that only grows
};

// One grid zone with the fragments it holds and the zones nested in it.
class CApproxFragmentZone : public CApproxFragment
{
public:
    CApproxFragmentZone(CPreprocGrid* zone, CApproxFragmentZone* parent);
    ~CApproxFragmentZone() override;

    CApproxEdgeZone& GetZoneEdge(int axis, int side) { return m_edges[2 * axis + side]; }
    CPreprocObj* GetObject() const override { return nullptr; }

    // The fragments and child zones; reading the fragments records the grid that reads them.
    const std::vector<std::unique_ptr<CApproxFragmentObj>>& GetFragments(CSolverGrid* grid);
    const std::vector<std::unique_ptr<CApproxFragmentObj>>& GetFragments() const { return m_fragments; }
    const std::vector<std::unique_ptr<CApproxFragmentZone>>& GetChildZones() const { return m_children; }
    // The i-th fragment, then the child zones; false past both.
    bool GetMember(int32_t i, CApproxFragment*& out) const;
    // The lines of the zone's own grid at its faces: x low, x high, y low, ... z high.
    void GetBoundaryNodes(CAnchorGridNode* out[6]) const;

    CPreprocGrid* m_pZone;
    std::vector<std::unique_ptr<CApproxFragmentObj>> m_fragments;
    std::vector<std::unique_ptr<CApproxFragmentZone>> m_children;
    std::array<CApproxEdgeZone, 6> m_edges;
    CApproxFragmentZone* m_pParent;
    CSolverGrid* m_pGrid = nullptr;
};

// The fragments made from one object that gave more than one.
struct TApproxGroup
{
    double totalVolume = 0.0;
    CPreprocObj* object = nullptr;
    std::vector<CApproxFragmentObj*> fragments; // the zones own them
    // The outermost face lines over all fragments: x low, x high, y low, y high, z low, z high.
    void GetOuterNodes(CAnchorGridNode* out[6]) const;
};

class CApproxContainer : public CObjBase
{
public:
    explicit CApproxContainer(CGridAndElements* owner = nullptr) : m_pOwner(owner) {}
    ~CApproxContainer() override;

    // Fragments, zone cuts and sorting from the model's records; extent scales the face bands.
    void Build(CPreprocModelData& model);
    void Clear();
    // After the grids placed their anchors: the fragments' volumes in the grid, the groups' totals.
    void Measure();

    CApproxFragmentZone* GetRoot() const { return m_pRoot.get(); }
    const std::vector<std::unique_ptr<TApproxGroup>>& GetGroups() const { return m_groups; }

private:
    CGridAndElements* m_pOwner;
    std::vector<std::unique_ptr<TApproxGroup>> m_groups;
    std::unique_ptr<CApproxFragmentZone> m_pRoot;
};
