// Solver elements: what the solver is told about one grid. A box or plate places a property record
// on a block of cells; a non-rectangular element cuts one cell along its orientation vector; a
// surface carries the exact triangles of a sloped or curved object; a zone element stands for a
// nested grid. Elements are made by the element container's builders and owned by it; the solver
// input writers read them through the accessors below.
#pragma once

#include "grid/SurfaceRecords.h"

#include "model/tree/ObjBase.h"
#include "platform/RuntimeClass.h"

#include <cstdint>
#include <optional>

class CApproxFragmentObj;
class CApproxFragmentZone;
class CGridNode;
class CModelProps;
class CNodeObj;
class CPreprocObj;
class CSolvElemNonRect;
class CSolvElemPlate;
class CSolvElemSurface;

// The drawing record of one element, which the 3-D element drawing keeps.
struct CSolvElem3DDraw
{
    int32_t shape = -1;     // 0 box, 1 plate, 2 tetrahedron, 3 pyramid, 4 heptahedron, 5 prism, 6 baffle
    double coords[6] = {};  // x first, x last, y first, y last, z first, z last
    int32_t planar = 0;
    int32_t axis = 0;       // plate normal, pyramid main axis or prism and baffle extrusion axis
    int32_t orientation = 0;
    int32_t kind = 0;
    int32_t wireframe = 0;
    int32_t sunlit = 0;
};

// Node order everywhere: x first, x last, y first, y last, z first, z last.
using TElementNodes = CGridNode* [6];

class CSolvElem : public CObject
{
    FX_DECLARE_DYNAMIC(CSolvElem)

public:
    // Takes a reference on the properties (when given); all four marks start cleared.
    CSolvElem(CApproxFragmentObj* fragment, CModelProps* props, CGridNode* const nodes[6]);
    ~CSolvElem() override;
    CSolvElem(const CSolvElem&) = delete;
    CSolvElem& operator=(const CSolvElem&) = delete;

    // -1 but for plates.
    virtual int GetPlateAxis() const { return -1; }
    // The kind's flow-blocking flag; the non-rectangular shapes answer for themselves.
    virtual bool IsFlowBlocking() const;
    // The properties' kind is placed on a room side.
    virtual bool IsBoundaryType() const;
    virtual bool HasEmissivity() const;
    // 1 with the record filled when the element is drawn, 0 when it is not.
    virtual int FillGeometryRecord(CSolvElem3DDraw& record) const;

    virtual CSolvElemPlate* AsPlate() { return nullptr; }
    virtual CSolvElemNonRect* AsNonRect() { return nullptr; }
    virtual CSolvElemSurface* AsSurface() { return nullptr; }
    const CSolvElemPlate* AsPlate() const { return const_cast<CSolvElem*>(this)->AsPlate(); }
    const CSolvElemNonRect* AsNonRect() const { return const_cast<CSolvElem*>(this)->AsNonRect(); }
    const CSolvElemSurface* AsSurface() const { return const_cast<CSolvElem*>(this)->AsSurface(); }
    // Neither a non-rectangular nor a surface element: a box or a plate.
    bool IsRectangular() const { return !AsNonRect() && !AsSurface(); }

    // (x first, y first, z first, x last, y last, z last) of the node coordinates.
    void GetBox(TBox3d& box) const;
    // x first, x last, y first, y last, z first, z last node indices (-1 for a missing node).
    void GetIndexRange(int32_t out[6]) const;
    int32_t GetFirstIndex(int axis) const;
    int32_t GetLastIndex(int axis) const;

    CApproxFragmentObj* GetFragment() const { return m_pFragment; }
    // The fragment's preprocessed object and its component; null without them.
    CPreprocObj* GetObject() const;
    CNodeObj* GetModelNode() const;
    CModelProps* GetProps() const { return m_pProps.Get(); }
    // Takes a reference on the new properties and lets go of the old ones.
    void SetProps(CModelProps* props);
    // The properties' kind index; -1 without properties.
    int32_t GetKindIndex() const;
    CGridNode* GetNode(int i) const { return m_nodes[i]; }
    void SetNode(int i, CGridNode* node) { m_nodes[i] = node; }

    // A board block split into one element per cell: its kind line is a variable one and the cell
    // elements carry the properties.
    bool IsVariable() const { return m_bVariable; }
    void SetVariable(bool on) { m_bVariable = on; }
    // Made by the program for one cell (board cells, board heat sources): never drawn.
    bool IsCellElement() const { return m_bCellElement; }
    void SetCellElement(bool on) { m_bCellElement = on; }
    bool IsBoardCellDone() const { return m_bBoardCellDone; }
    void SetBoardCellDone(bool on) { m_bBoardCellDone = on; }
    // Added by a solar-load pass and removed by the next pre-solve processing.
    bool IsTemporary() const { return m_bTemporary; }
    void SetTemporary(bool on) { m_bTemporary = on; }

private:
    CApproxFragmentObj* m_pFragment;
    fx::RefPtr<CModelProps> m_pProps;
    CGridNode* m_nodes[6];
    bool m_bVariable = false;
    bool m_bCellElement = false;
    bool m_bBoardCellDone = false;
    bool m_bTemporary = false;
};

class CSolvElemBox : public CSolvElem
{
    FX_DECLARE_DYNAMIC(CSolvElemBox)

public:
    using CSolvElem::CSolvElem;
    int FillGeometryRecord(CSolvElem3DDraw& record) const override;
};

class CSolvElemPlate : public CSolvElem
{
    FX_DECLARE_DYNAMIC(CSolvElemPlate)

public:
    // axis: the normal, 0 x, 1 y, 2 z (-1 when the object is not planar).
    CSolvElemPlate(CApproxFragmentObj* fragment, CModelProps* props, CGridNode* const nodes[6], int axis);
    int GetPlateAxis() const override { return m_nAxis; }
    int FillGeometryRecord(CSolvElem3DDraw& record) const override;
    CSolvElemPlate* AsPlate() override { return this; }

private:
    int m_nAxis;
};

// How a cut cell's shape reaches the solver: the TRICELL type code with its keyword, the two
// orientation numbers, and whether the cell's conductivity follows.
struct TTricellShape
{
    int32_t code = 0;
    const char* keyword = "";
    int32_t orientation1 = 0; // the main or extrusion axis + 1; 0 where the shape has none
    int32_t orientation2 = 0;
    bool conductivity = true;
};

// One grid cell cut along the orientation vector: per grid axis a small signed number (0, +-1,
// +-2) that says on which side of the cell its solid part lies; 0 means no cut along that axis.
class CSolvElemNonRect : public CSolvElem
{
    FX_DECLARE_DYNAMIC(CSolvElemNonRect)

public:
    CSolvElemNonRect(CApproxFragmentObj* fragment, CModelProps* props, CGridNode* const nodes[6],
                     const TPoint3d& orientation);
    bool IsFlowBlocking() const override { return false; }
    bool HasEmissivity() const override { return false; }
    int FillGeometryRecord(CSolvElem3DDraw& record) const override;
    CSolvElemNonRect* AsNonRect() override { return this; }
    // Whether the element still covers a single cell (builders replace the others).
    virtual bool FitsSingleCell() const { return true; }
    // The shape the solver is told of; none for a plain cut cell, which its properties describe.
    virtual std::optional<TTricellShape> GetTricellShape() const { return std::nullopt; }

    const TPoint3d& GetOrientation() const { return m_orientation; }
    // Last minus first node index on the axis.
    int32_t GetSpan(int axis) const { return GetLastIndex(axis) - GetFirstIndex(axis); }
    // The pyramid's main axis: y when |vy| is the strictly largest, else z when |vz| >= |vy| and
    // |vz| > |vx|, else x.
    static int MainAxis(const TPoint3d& v);
    // The extrusion axis of a prism or baffle: y when |vy| is the strictly smallest, else z when
    // |vz| <= |vy| and |vz| < |vx|, else x.
    static int ExtrusionAxis(const TPoint3d& v);

protected:
    // Span 1 on every axis whose orientation component is not 0.
    bool FitsAlongCutAxes() const;
    // Span 1 on all three axes.
    bool FitsOneCellEverywhere() const;
    // The prism's and baffle's bits: 2 for v[e + 2] < 0, plus 1 for v[e + 1] < 0.
    int ExtrusionBits(int e) const;

private:
    TPoint3d m_orientation;
};

class CSolvElemPrism : public CSolvElemNonRect
{
    FX_DECLARE_DYNAMIC(CSolvElemPrism)

public:
    using CSolvElemNonRect::CSolvElemNonRect;
    std::optional<TTricellShape> GetTricellShape() const override;
    bool IsFlowBlocking() const override { return true; }
    int FillGeometryRecord(CSolvElem3DDraw& record) const override;
    bool FitsSingleCell() const override { return m_bHalfCell || FitsAlongCutAxes(); }
    // A prism with the mark counts as one cell whatever its range.
    bool IsHalfCell() const { return m_bHalfCell; }
    void SetHalfCell(bool on) { m_bHalfCell = on; }

private:
    bool m_bHalfCell = false;
};

class CSolvElemTetrahedron : public CSolvElemNonRect
{
    FX_DECLARE_DYNAMIC(CSolvElemTetrahedron)

public:
    using CSolvElemNonRect::CSolvElemNonRect;
    std::optional<TTricellShape> GetTricellShape() const override;
    int FillGeometryRecord(CSolvElem3DDraw& record) const override;
    bool FitsSingleCell() const override { return FitsOneCellEverywhere(); }
};

class CSolvElemPyramid : public CSolvElemNonRect
{
    FX_DECLARE_DYNAMIC(CSolvElemPyramid)

public:
    using CSolvElemNonRect::CSolvElemNonRect;
    std::optional<TTricellShape> GetTricellShape() const override;
    int FillGeometryRecord(CSolvElem3DDraw& record) const override;
    bool FitsSingleCell() const override { return FitsOneCellEverywhere(); }
};

// A cell with the tetrahedron of one corner taken away.
class CSolvElemHeptahedron : public CSolvElemNonRect
{
    FX_DECLARE_DYNAMIC(CSolvElemHeptahedron)

public:
    using CSolvElemNonRect::CSolvElemNonRect;
    std::optional<TTricellShape> GetTricellShape() const override;
    bool IsFlowBlocking() const override { return true; }
    int FillGeometryRecord(CSolvElem3DDraw& record) const override;
    bool FitsSingleCell() const override { return FitsOneCellEverywhere(); }
};

class CSolvElemBaffle : public CSolvElemNonRect
{
    FX_DECLARE_DYNAMIC(CSolvElemBaffle)

public:
    using CSolvElemNonRect::CSolvElemNonRect;
    std::optional<TTricellShape> GetTricellShape() const override;
    bool IsFlowBlocking() const override { return true; }
    int FillGeometryRecord(CSolvElem3DDraw& record) const override;
    bool FitsSingleCell() const override { return FitsAlongCutAxes(); }
};

// The exact surface of one object: triangles with outward unit normals in grid coordinates and,
// for some shapes, outline segments. Never drawn as an element.
class CSolvElemSurface : public CSolvElem
{
    FX_DECLARE_DYNAMIC(CSolvElemSurface)

public:
    using CSolvElem::CSolvElem;
    bool HasEmissivity() const override { return false; }
    int FillGeometryRecord(CSolvElem3DDraw&) const override { return 0; }
    CSolvElemSurface* AsSurface() override { return this; }

    TTriangleArray& GetPolygons() { return m_polygons; }
    const TTriangleArray& GetPolygons() const { return m_polygons; }
    // The writer fills them from the triangles when none were made.
    TSegmentArray& GetSegments() { return m_segments; }
    const TSegmentArray& GetSegments() const { return m_segments; }
    // Made from the facets of a blower.
    bool IsBlower() const { return m_bBlower; }
    void SetBlower(bool on) { m_bBlower = on; }

private:
    TTriangleArray m_polygons;
    TSegmentArray m_segments;
    bool m_bBlower = false;
};

// A nested grid inside the grid of its container: the zone fragment and its six face lines in
// the container's grid, and the number the pipeline gives it.
class CSolvElemZone : public CObject
{
    FX_DECLARE_DYNAMIC(CSolvElemZone)

public:
    CSolvElemZone(CApproxFragmentZone* zone, CGridNode* const nodes[6]);
    virtual int GetPlateAxis() const { return 0; }

    void GetIndexRange(int32_t out[6]) const;
    CApproxFragmentZone* GetZone() const { return m_pZone; }
    CGridNode* GetNode(int i) const { return m_nodes[i]; }
    void SetNode(int i, CGridNode* node) { m_nodes[i] = node; }
    int32_t GetIndex() const { return m_nIndex; }
    void SetIndex(int32_t index) { m_nIndex = index; }

private:
    CApproxFragmentZone* m_pZone;
    CGridNode* m_nodes[6];
    int32_t m_nIndex = -1;
};

// Appends the triangle to the surface (when one is given) with its normal pointing away from the
// reference point; answers false, adding nothing, when the normal has no finite direction. The
// vertices are kept, and the normal computed, in single precision.
bool AddSurfaceTriangle(const TPoint3d& reference, TPoint3d p0, TPoint3d p1, TPoint3d p2, CSolvElemSurface* surface);
// The twelve outward triangles of a hexahedron. corners[i] is the corner on the high side of
// axis a when bit a of i is set.
void AddBoxSurface(const TPoint3d corners[8], CSolvElemSurface* surface);
