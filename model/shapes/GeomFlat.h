// The component shapes with flat faces: rectangle, box, baffle, prism, tetrahedron, pyramid,
// inclined block and point. Coordinates are in the shape's own frame, from its origin along the
// positive local axes.
#pragma once

#include "model/shapes/GeomSized.h"

struct TPlane;

// The rectangle [0, x] x [0, y] in the plane z = 0.
class CGeom_Rect : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_Rect)

public:
    static constexpr uint32_t kSchema = 2;

    CGeom_Rect() : CSizedGeom(ESizeParams::xy, true) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Rect>(*this); }
    int32_t GetShapeIndex() const override { return kShapeRect; }
    bool IsPlanar() const override { return true; }
    double GetSurfaceArea() const override; // both sides
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override;
    bool IsSizeValid(const TPoint3d& size) const override;
    void SetSize(const TPoint3d& size) override; // z is ignored
    int32_t GetPointCount() const override { return 4; }

protected:
    TPoint3d PointAt(int32_t i) const override;
};

// The box [0, x] x [0, y] x [0, z]. Its variant is the shape index it answers: 1 the ordinary
// box, 4 the same box that also accepts a zero dimension.
class CGeom_Box : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_Box)

public:
    static constexpr uint32_t kSchema = 2;

    explicit CGeom_Box(int32_t variant = kShapeBox) : CSizedGeom(ESizeParams::xyz, true), m_variant(variant) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Box>(*this); }
    int32_t GetShapeIndex() const override { return m_variant; }
    double GetSurfaceArea() const override;
    double GetVolume() const override;
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override;
    bool IsSizeValid(const TPoint3d& size) const override;
    int32_t GetPointCount() const override { return 8; }

protected:
    TPoint3d PointAt(int32_t i) const override;

private:
    int32_t m_variant;
};

// The plane strip from the edge (y = 0, z = 0) to the edge (y, z), along x from 0 to x.
class CGeom_Baffle : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_Baffle)

public:
    static constexpr uint32_t kSchema = 1;

    CGeom_Baffle() : CSizedGeom(ESizeParams::xyz, true) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Baffle>(*this); }
    int32_t GetShapeIndex() const override { return kShapeBaffle; }
    bool IsPlanar() const override; // while z is below the double epsilon
    double GetSurfaceArea() const override; // both sides
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override;
    bool IsSizeValid(const TPoint3d& size) const override;
    int32_t GetPointCount() const override { return 4; }

    // The corners (0,0,0), (x,0,0), (0,y,z), (x,y,z) in the frame's parent.
    void GetCorners(const NodeFrame& frame, TPoint3d corners[4]) const;
    // The plane of the strip in the frame's parent; its normal (0, z, -y) mapped, not normalised.
    TPlane GetPlane(const NodeFrame& frame) const;

protected:
    TPoint3d PointAt(int32_t i) const override;
};

// The right prism along x over the triangle (y=0, z=0), (y=0, z), (y, z): right angle at (0, z).
class CGeom_Prism : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_Prism)

public:
    static constexpr uint32_t kSchema = 0;

    CGeom_Prism() : CSizedGeom(ESizeParams::xyz, true) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Prism>(*this); }
    int32_t GetShapeIndex() const override { return kShapePrism; }
    double GetSurfaceArea() const override;
    double GetVolume() const override;
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override;
    bool IsSizeValid(const TPoint3d& size) const override;
    int32_t GetPointCount() const override { return 6; }

protected:
    TPoint3d PointAt(int32_t i) const override;
};

// The corner tetrahedron (0,0,0), (x,0,0), (0,y,0), (0,0,z).
class CGeom_Tetrahedron : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_Tetrahedron)

public:
    static constexpr uint32_t kSchema = 0;

    CGeom_Tetrahedron() : CSizedGeom(ESizeParams::xyz, true) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Tetrahedron>(*this); }
    int32_t GetShapeIndex() const override { return kShapeTetrahedron; }
    double GetSurfaceArea() const override;
    double GetVolume() const override;
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override;
    bool IsSizeValid(const TPoint3d& size) const override;
    int32_t GetPointCount() const override { return 4; }

protected:
    TPoint3d PointAt(int32_t i) const override;
};

// The base [0, x] x [0, y] at z = 0 with the apex (0, 0, z) over the corner at the origin.
class CGeom_Pyramid : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_Pyramid)

public:
    static constexpr uint32_t kSchema = 0;

    CGeom_Pyramid() : CSizedGeom(ESizeParams::xyz, true) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Pyramid>(*this); }
    int32_t GetShapeIndex() const override { return kShapePyramid; }
    double GetSurfaceArea() const override;
    double GetVolume() const override;
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override;
    bool IsSizeValid(const TPoint3d& size) const override;
    int32_t GetPointCount() const override { return 5; }

protected:
    TPoint3d PointAt(int32_t i) const override;
};

// A slab of vertical thickness h rising along y: the bottom from (y=0, z=0) to (y, z - h), the
// top from (y=0, h) to (y, z); ends at x = 0 and x, front y = 0, back y.
class CGeom_IBlock : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_IBlock)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr double kDefaultIncline = 0.04; // m

    CGeom_IBlock() : CSizedGeom(ESizeParams::xyz, true) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_IBlock>(*this); }
    int32_t GetShapeIndex() const override { return kShapeIBlock; }
    double GetSurfaceArea() const override;
    double GetVolume() const override;
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override;
    bool IsSizeValid(const TPoint3d& size) const override;
    int32_t GetPointCount() const override { return 8; }

    double GetIncline() const { return m_incline; }
    // The thickness, at most the height z.
    void SetIncline(double value);
    // The corners of the bottom face, (0,0,0), (x,0,0), (0,y,z-h), (x,y,z-h), in the frame's parent.
    void GetCorners(const NodeFrame& frame, TPoint3d corners[4]) const;

protected:
    TPoint3d PointAt(int32_t i) const override;

private:
    double m_incline = kDefaultIncline;
};

// A single point at the origin. Its stored vector only spans its box; nothing but the archive and
// copying sets it.
class CGeom_Point : public CCompGeom
{
    FX_DECLARE_SERIAL(CGeom_Point)

public:
    static constexpr uint32_t kSchema = 0;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Point>(*this); }
    int32_t GetShapeIndex() const override { return kShapePoint; }
    void GetBox(TBox3d& box, const NodeFrame& frame) const override;
    int32_t GetPointCount() const override { return 1; }
    bool GetPoint(int32_t index, TCompGeomPoint& record) const override;
    const TPoint3d& GetVector() const { return m_vector; }

private:
    TPoint3d m_vector;
};
