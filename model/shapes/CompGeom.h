// CCompGeom, the shape of a component: a few dimensions measured from the origin of the
// component's frame along its positive local axes. The base answers for a shape with no extent;
// the thirteen shape indices name the concrete classes everywhere else in the system.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/ObjBase.h"
#include "model/kinds/ParamProperty.h"
#include "model/kinds/ParamTypes.h" // kParamSizeX, Y and Z, the parameters that shapes serve

#include <QtCore/QString>

#include <cstdint>

class CArchive;
class TFacetMesh;
struct NodeFrame;

// Shape indices (kind-shape combinations, icons, looks, layouts and exports key on them).
enum ECompShape : int32_t {
    kShapeNone = -1, // the base shape
    kShapeRect = 0,
    kShapeBox = 1,
    kShapeBaffle = 2,
    kShapeCylinder = 3,
    kShapeBoxOrEmpty = 4, // a box that also accepts a zero dimension (cylinder-cutout cutouts)
    kShapePrism = 5,
    kShapeTetrahedron = 6,
    kShapePyramid = 7,
    kShapeCap = 8,
    kShapePoint = 9,
    kShapeDisk = 10,
    kShapeIBlock = 11,
    kShapeArbitrary = 12,
};
inline constexpr int32_t kShapeCount = 13;

// A characteristic point of a shape, in the shape's own coordinates, as the exporters and the
// plan drawing read them. The shape fills point and index; aux stays the caller's.
struct TCompGeomPoint
{
    TPoint3d point;
    TPoint3d aux;
    int32_t index = -1;
};

class CCompGeom : public CObjBase, public IParamProperty
{
    FX_DECLARE_SERIAL(CCompGeom)

public:
    static constexpr uint32_t kSchema = 1;

    CCompGeom() = default;
    CCompGeom(const CCompGeom&) = default;
    CCompGeom& operator=(const CCompGeom&) = delete;

    // The base part is empty; loading checks its stored schema.
    void Serialize(CArchive& ar) override;

    // A copy of every field with a new object id, whose one owner is the returned pointer.
    virtual fx::RefPtr<CCompGeom> Clone() const;
    virtual int32_t GetShapeIndex() const { return kShapeNone; }
    virtual bool IsPlanar() const { return false; }
    virtual double GetSurfaceArea() const { return 0.0; } // m^2
    virtual double GetVolume() const { return 0.0; }      // m^3
    // The exact axis-aligned box of the shape in the frame's parent; the base leaves box alone.
    virtual void GetBox(TBox3d& box, const NodeFrame& frame) const;
    // Fills mesh (emptied first) with the shape's convex mesh in the frame's parent; false, and
    // the mesh untouched, for shapes without one.
    virtual bool BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const;
    // Whether the candidate size suits the shape; the shape is not changed.
    virtual bool IsSizeValid(const TPoint3d& size) const;
    // Not validated: callers ask IsSizeValid first.
    virtual void SetSize(const TPoint3d& size);
    virtual TPoint3d GetSize() const { return {}; }
    virtual int32_t GetPointCount() const { return 0; }
    // For an index below the point count: fills point and index and answers true; otherwise
    // false with the record untouched.
    virtual bool GetPoint(int32_t index, TCompGeomPoint& record) const;
};

// A new shape of the index (count 0, every dimension 0, the box variant set to the index), or
// null for an index outside 0-12.
CCompGeom* CreateCompGeom(int32_t shapeIndex);
// The display name of a shape index (0-12) from the string table; empty for any other index.
QString GetShapeName(int32_t shapeIndex);
// The active document's minimum object size; 1e-6 m without a document or project settings.
double GetLengthTolerance();

// The base part behind the class tag of exactly CCompGeom (bad class, 6, for any other tag), read
// under the schema stored with the tag; the previous object schema is restored, also on failure.
void ReadCompGeomBase(CArchive& ar, CCompGeom& shape);
void WriteCompGeomBase(CArchive& ar, CCompGeom& shape);
