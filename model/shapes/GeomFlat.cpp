/*
 * Implements the shapes bounded by flat faces, and the point. Each flat shape numbers its corners
 * in PointAt, and BuildFacets lists its faces as loops of those numbers, so the two must change
 * together. Dimensions run from the local origin along the axes, and the area and volume formulas
 * rest on the same corner positions. Loading follows the stored schema, and fields beyond the size
 * come after it in the archive.
 */
#include "model/shapes/GeomFlat.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/FacetMesh.h"
#include "model/tree/NodeFrame.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

FX_IMPLEMENT_SERIAL(CGeom_Rect, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Rect::kSchema)
FX_IMPLEMENT_SERIAL(CGeom_Box, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Box::kSchema)
FX_IMPLEMENT_SERIAL(CGeom_Baffle, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Baffle::kSchema)
FX_IMPLEMENT_SERIAL(CGeom_Prism, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Prism::kSchema)
FX_IMPLEMENT_SERIAL(CGeom_Tetrahedron, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Tetrahedron::kSchema)
FX_IMPLEMENT_SERIAL(CGeom_Pyramid, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Pyramid::kSchema)
FX_IMPLEMENT_SERIAL(CGeom_IBlock, CCompGeom, VERSIONABLE_SCHEMA | CGeom_IBlock::kSchema)
FX_IMPLEMENT_SERIAL(CGeom_Point, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Point::kSchema)

namespace {

double Min3(const TPoint3d& p)
{
    return std::min({p.x, p.y, p.z});
}

// The rule of the sloped solids: a length along x, and nothing negative across it.
bool IsSlopedSizeValid(const TPoint3d& size)
{
    // The limit on x is strict: at a tolerance of 1e-6 an x of 1e-6 fails, while {0.1, 0, 0.2}
    // passes.
    return size.x > GetLengthTolerance() && size.y >= 0 && size.z >= 0;
}

} // namespace

// ---- Rectangle ----------------------------------------------------------------------------

void CGeom_Rect::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Only x and y are stored, since a rectangle's z is 0.
        StoreBaseAndSize(ar, 2);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    LoadBaseAndSize(ar, schema >= 2, 2);
    // The oldest layout has one more integer after the size. It must be read though its value is
    // not used, or the next object would start at the wrong place.
    if (schema == 0) {
        int32_t dropped = 0;
        ar >> dropped;
    }
}

double CGeom_Rect::GetSurfaceArea() const
{
    // Both sides count: 0.2 x 0.3 gives 0.12.
    return 2 * m_size.x * m_size.y;
}

bool CGeom_Rect::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    // The same four corners in opposite orders, which gives the sheet a face toward either side.
    return BuildFromPoints(mesh, frame, {{0, 1, 3, 2}, {0, 2, 3, 1}});
}

bool CGeom_Rect::IsSizeValid(const TPoint3d& size) const
{
    // A side equal to the tolerance is still accepted, and z is not examined.
    return std::min(size.x, size.y) >= GetLengthTolerance();
}

void CGeom_Rect::SetSize(const TPoint3d& size)
{
    // Drops z whatever the caller passes; PointAt relies on it being 0.
    m_size = {size.x, size.y, 0};
}

TPoint3d CGeom_Rect::PointAt(int32_t i) const
{
    return fx::BoxCorner(m_size, i); // z is 0
}

// ---- Box ----------------------------------------------------------------------------------

void CGeom_Box::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreBaseAndSize(ar, 3);
        ar << m_variant;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    LoadBaseAndSize(ar, schema >= 2, 3);
    int32_t value = 0;
    ar >> value;
    if (schema == 0) {
        // The oldest files kept a flag: set for the ordinary box.
        m_variant = value != 0 ? kShapeBox : kShapeBoxOrEmpty;
    } else {
        // Any other number is refused before it reaches m_variant, which IsSizeValid uses to
        // choose its limit.
        if (value != kShapeBox && value != kShapeBoxOrEmpty)
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("a box shape of unknown variant %1").arg(value));
        m_variant = value;
    }
}

double CGeom_Box::GetSurfaceArea() const
{
    return fx::BoxSurfaceArea(m_size);
}

double CGeom_Box::GetVolume() const
{
    return m_size.x * m_size.y * m_size.z;
}

bool CGeom_Box::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    // The first three faces meet at corner 0 and the last three at the opposite corner 7.
    return BuildFromPoints(mesh, frame,
                           {{0, 2, 3, 1}, {0, 4, 6, 2}, {0, 1, 5, 4}, {7, 6, 4, 5}, {7, 5, 1, 3}, {7, 3, 2, 6}});
}

bool CGeom_Box::IsSizeValid(const TPoint3d& size) const
{
    // {0.1, 0, 0.2} is valid for kShapeBoxOrEmpty but not for the ordinary box; a negative
    // dimension fails for both.
    return Min3(size) >= (m_variant == kShapeBoxOrEmpty ? 0.0 : GetLengthTolerance());
}

TPoint3d CGeom_Box::PointAt(int32_t i) const
{
    return fx::BoxCorner(m_size, i);
}

// ---- Baffle -------------------------------------------------------------------------------

void CGeom_Baffle::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreBaseAndSize(ar, 3);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    LoadBaseAndSize(ar, schema >= 1, 3);
}

bool CGeom_Baffle::IsPlanar() const
{
    // Planar means flat in the local xy plane. A baffle that rises along z is a flat sheet too,
    // but answers false here.
    return m_size.z < DBL_EPSILON;
}

double CGeom_Baffle::GetSurfaceArea() const
{
    // The sloping edge runs over y and up z, and both sides count: a size of {2, 3, 4} gives 2 * 2
    // * 5 = 20.
    return 2 * m_size.x * std::hypot(m_size.y, m_size.z);
}

bool CGeom_Baffle::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    return BuildFromPoints(mesh, frame, {{0, 2, 3, 1}, {0, 1, 3, 2}});
}

bool CGeom_Baffle::IsSizeValid(const TPoint3d& size) const
{
    return IsSlopedSizeValid(size);
}

void CGeom_Baffle::GetCorners(const NodeFrame& frame, TPoint3d corners[4]) const
{
    // Corners 0 and 1 lie on the edge at the origin, 2 and 3 on the far edge. A walk around the
    // outline is therefore 0, 1, 3, 2, not the array order.
    for (int32_t i = 0; i < 4; ++i)
        corners[i] = frame.LocalToParent(PointAt(i));
}

TPlane CGeom_Baffle::GetPlane(const NodeFrame& frame) const
{
    TPlane plane;
    // Perpendicular to the x edge and to the sloping edge (0, y, z), as y * z - z * y is 0. It is
    // not scaled to length 1: y 3 and z 4 give (0, 4, -3) of length 5, so a distance computed with
    // this plane must be divided by the normal's length.
    plane.normal = frame.map.MapToParent({0, m_size.z, -m_size.y});
    // Chosen so that the frame's origin, which is corner 0, lies on the plane.
    plane.d = -DotProduct(plane.normal, frame.translation);
    return plane;
}

TPoint3d CGeom_Baffle::PointAt(int32_t i) const
{
    const bool far = (i & 2) != 0;
    // Bit 1 moves y and z together, which makes the slope; bit 0 moves along x.
    return {i & 1 ? m_size.x : 0, far ? m_size.y : 0, far ? m_size.z : 0};
}

// ---- Prism --------------------------------------------------------------------------------

void CGeom_Prism::Serialize(CArchive& ar)
{
    SerializeTaggedSize(ar, kSchema, 3);
}

double CGeom_Prism::GetSurfaceArea() const
{
    const TPoint3d& s = m_size;
    // Top, two triangular ends of y * z / 2 each, the upright side at y = 0, and the slope. A size
    // of {2, 3, 4} gives 6 + 12 + 8 + 10 = 36.
    return s.x * s.y + s.y * s.z + s.x * s.z + s.x * std::hypot(s.y, s.z);
}

double CGeom_Prism::GetVolume() const
{
    return m_size.x * m_size.y * m_size.z / 2;
}

bool CGeom_Prism::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    // Each loop is ordered so that its normal points out of the solid; the first is the slope,
    // then come the two ends, the upright side and the top.
    return BuildFromPoints(mesh, frame, {{0, 4, 5, 1}, {0, 2, 4}, {1, 5, 3}, {0, 1, 3, 2}, {2, 3, 5, 4}});
}

bool CGeom_Prism::IsSizeValid(const TPoint3d& size) const
{
    return IsSlopedSizeValid(size);
}

TPoint3d CGeom_Prism::PointAt(int32_t i) const
{
    // (0,0,0), (x,0,0), (0,0,z), (x,0,z), (0,y,z), (x,y,z)
    const double x = i & 1 ? m_size.x : 0;
    if (i < 2)
        return {x, 0, 0};
    return {x, i >= 4 ? m_size.y : 0, m_size.z};
}

// ---- Tetrahedron --------------------------------------------------------------------------

void CGeom_Tetrahedron::Serialize(CArchive& ar)
{
    SerializeTaggedSize(ar, kSchema, 3);
}

double CGeom_Tetrahedron::GetSurfaceArea() const
{
    const double x = m_size.x, y = m_size.y, z = m_size.z;
    // Three right triangles meet at the origin, and the root is twice the area of the face
    // opposite it. With all sides 1 the result is (3 + 1.732) / 2, about 2.366.
    return (x * y + y * z + x * z + std::sqrt(x * x * y * y + y * y * z * z + x * x * z * z)) / 2;
}

double CGeom_Tetrahedron::GetVolume() const
{
    return m_size.x * m_size.y * m_size.z / 6;
}

bool CGeom_Tetrahedron::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    return BuildFromPoints(mesh, frame, {{0, 2, 1}, {0, 3, 2}, {0, 1, 3}, {1, 2, 3}});
}

bool CGeom_Tetrahedron::IsSizeValid(const TPoint3d& size) const
{
    return IsSlopedSizeValid(size);
}

TPoint3d CGeom_Tetrahedron::PointAt(int32_t i) const
{
    TPoint3d p;
    // Corner i lies on axis i - 1 at that dimension. Corner 0 is the origin and must skip the
    // assignment, which would otherwise use index -1.
    if (i > 0)
        p[i - 1] = m_size[i - 1];
    return p;
}

// ---- Pyramid ------------------------------------------------------------------------------

void CGeom_Pyramid::Serialize(CArchive& ar)
{
    SerializeTaggedSize(ar, kSchema, 3);
}

double CGeom_Pyramid::GetSurfaceArea() const
{
    const double x = m_size.x, y = m_size.y, z = m_size.z;
    // The apex stands above the corner at the origin, so two side faces are upright right
    // triangles and the other two lean. A size of {3, 3, 4} gives 9 + (12 + 12 + 15 + 15) / 2 =
    // 36.
    return x * y + (x * z + y * z + x * std::hypot(y, z) + y * std::hypot(x, z)) / 2;
}

double CGeom_Pyramid::GetVolume() const
{
    return m_size.x * m_size.y * m_size.z / 3;
}

bool CGeom_Pyramid::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    return BuildFromPoints(mesh, frame, {{0, 2, 3, 1}, {4, 2, 0}, {4, 0, 1}, {4, 3, 2}, {4, 1, 3}});
}

bool CGeom_Pyramid::IsSizeValid(const TPoint3d& size) const
{
    return IsSlopedSizeValid(size);
}

TPoint3d CGeom_Pyramid::PointAt(int32_t i) const
{
    // The apex; corners 0 to 3 are the base, with bit 0 for x and bit 1 for y.
    if (i == 4)
        return {0, 0, m_size.z};
    return {i & 1 ? m_size.x : 0, i & 2 ? m_size.y : 0, 0};
}

// ---- Inclined block -----------------------------------------------------------------------

void CGeom_IBlock::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreBaseAndSize(ar, 3);
        ar << m_incline;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    LoadBaseAndSize(ar, true, 3);
    ar >> m_incline;
}

double CGeom_IBlock::GetSurfaceArea() const
{
    const double x = m_size.x, y = m_size.y, h = m_incline;
    // Two sloping faces that rise by z - h, and four upright ones of height h. With x 2, y 3, z 5
    // and h 1 the rise is 4, so the area is 2 * 2 * 5 + 2 * 1 * 5 = 30.
    return 2 * x * std::hypot(y, m_size.z - h) + 2 * h * (x + y);
}

double CGeom_IBlock::GetVolume() const
{
    // The slope only shears the block, so its volume does not depend on z: the same numbers give 2
    // * 3 * 1 = 6.
    return m_size.x * m_size.y * m_incline;
}

bool CGeom_IBlock::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    return BuildFromPoints(mesh, frame,
                           {{0, 2, 3, 1}, {4, 5, 7, 6}, {4, 0, 1, 5}, {7, 3, 2, 6}, {4, 6, 2, 0}, {7, 5, 1, 3}});
}

bool CGeom_IBlock::IsSizeValid(const TPoint3d& size) const
{
    // A z below the incline would put the back edge of the bottom face under z = 0.
    return size.x > GetLengthTolerance() && size.y >= 0 && size.z >= m_incline;
}

void CGeom_IBlock::SetIncline(double value)
{
    // Limited by the present z, so the size has to be set first: on a new shape, whose z is 0, a
    // positive value becomes 0.
    m_incline = std::min(value, m_size.z);
}

void CGeom_IBlock::GetCorners(const NodeFrame& frame, TPoint3d corners[4]) const
{
    // Only the bottom face, corners 0 to 3, is given out.
    for (int32_t i = 0; i < 4; ++i)
        corners[i] = frame.LocalToParent(PointAt(i));
}

TPoint3d CGeom_IBlock::PointAt(int32_t i) const
{
    // Bottom face (0-3) from z = 0 at the front to z - h at the back; the top face (4-7) h above.
    const bool back = (i & 2) != 0;
    const bool top = i >= 4;
    // With z 5 and h 1, the front runs from 0 to 1 and the back from 4 to 5.
    const double z = back ? (top ? m_size.z : m_size.z - m_incline) : (top ? m_incline : 0);
    return {i & 1 ? m_size.x : 0, back ? m_size.y : 0, z};
}

// ---- Point --------------------------------------------------------------------------------

void CGeom_Point::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCompGeomBase(ar, *this);
        ar << m_vector.x << m_vector.y << m_vector.z;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadCompGeomBase(ar, *this);
    ar >> m_vector.x >> m_vector.y >> m_vector.z;
}

void CGeom_Point::GetBox(TBox3d& box, const NodeFrame& frame) const
{
    // Spans from the frame's origin to the tip of the vector; a zero vector gives a box without
    // extent.
    box = TBox3d::FromPoints(frame.translation, frame.LocalToParent(m_vector));
}

bool CGeom_Point::GetPoint(int32_t index, TCompGeomPoint& record) const
{
    if (index != 0)
        return false;
    // The one characteristic point is the origin itself, not the tip of the vector; aux is left to
    // the caller.
    record.point = {};
    record.index = 0;
    return true;
}
