// The round component shapes, whose cross-section is the ellipse inscribed in [0, x] x [0, y]
// (cylinder, cap, disk), and the arbitrary shape that stands for imported geometry by its extent
// and a stored volume.
#pragma once

#include "model/shapes/GeomSized.h"

// The elliptic cylinder along z over that ellipse, from z = 0 to z.
class CGeom_Cylinder : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_Cylinder)

public:
    static constexpr uint32_t kSchema = 1;

    CGeom_Cylinder() : CSizedGeom(ESizeParams::xyz, false) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Cylinder>(*this); }
    int32_t GetShapeIndex() const override { return kShapeCylinder; }
    // The side from the root-mean-square perimeter of the ellipse, plus both ends.
    double GetSurfaceArea() const override;
    double GetVolume() const override;
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override; // 16 segments
    bool IsSizeValid(const TPoint3d& size) const override;
    int32_t GetPointCount() const override { return 10; }

protected:
    TPoint3d PointAt(int32_t i) const override;
};

// The half-ellipsoid over that ellipse at z = 0, rising to the apex (x/2, y/2, z).
class CGeom_Cap : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_Cap)

public:
    static constexpr uint32_t kSchema = 0;

    CGeom_Cap() : CSizedGeom(ESizeParams::xyz, true) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Cap>(*this); }
    int32_t GetShapeIndex() const override { return kShapeCap; }
    double GetSurfaceArea() const override;
    double GetVolume() const override;
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override; // 5 rings of 20 and the apex
    bool IsSizeValid(const TPoint3d& size) const override;
    int32_t GetPointCount() const override { return 6; }

protected:
    TPoint3d PointAt(int32_t i) const override;
};

// That ellipse in the plane z = 0 ("Planar Disk").
class CGeom_Disk : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_Disk)

public:
    static constexpr uint32_t kSchema = 0;

    CGeom_Disk() : CSizedGeom(ESizeParams::xy, false) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Disk>(*this); }
    int32_t GetShapeIndex() const override { return kShapeDisk; }
    bool IsPlanar() const override { return true; }
    double GetSurfaceArea() const override; // both sides
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override;
    bool IsSizeValid(const TPoint3d& size) const override;
    void SetSize(const TPoint3d& size) override; // z is ignored
    int32_t GetPointCount() const override { return 5; }

protected:
    TPoint3d PointAt(int32_t i) const override;
};

// Geometry held elsewhere (the imported-object layout writes its volume after building the
// component): the extent [0, x] x [0, y] x [0, z] and the stored volume.
class CGeom_Arbitrary : public fx::CSizedGeom
{
    FX_DECLARE_SERIAL(CGeom_Arbitrary)

public:
    static constexpr uint32_t kSchema = 1;

    CGeom_Arbitrary() : CSizedGeom(ESizeParams::none, false) {}
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CCompGeom> Clone() const override { return fx::MakeRef<CGeom_Arbitrary>(*this); }
    int32_t GetShapeIndex() const override { return kShapeArbitrary; }
    bool IsPlanar() const override { return m_size.z == 0; }
    double GetSurfaceArea() const override; // of the extent
    double GetVolume() const override { return m_volume; }
    // The mesh of the elliptic cylinder inscribed in the extent.
    bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const override;
    bool IsSizeValid(const TPoint3d& size) const override;
    int32_t GetPointCount() const override { return 8; }

    void SetVolume(double volume) { m_volume = volume; }

protected:
    TPoint3d PointAt(int32_t i) const override;

private:
    double m_volume = 0;
};

// The surface of the ellipsoid with semi-axes a, b, c (Legendre's formula with the elliptic
// integrals by the midpoint rule over 1000 steps); 0 for a degenerate one.
double EllipsoidSurfaceArea(double a, double b, double c);
