/*
 * Derives the area, volume, mesh and points of each shape here from m_size on every call, so
 * nothing needs refreshing after a resize; only the arbitrary shape keeps a further value, its
 * volume. The mesh builders clear the mesh, add vertices in the shape's own frame, add faces that
 * name them by index, and apply the frame last. With positive extents the faces run
 * counter-clockwise seen from outside, so index order decides the normals.
 */
#include "model/shapes/GeomRound.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/FacetMesh.h"
#include "model/tree/NodeFrame.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

FX_IMPLEMENT_SERIAL(CGeom_Cylinder, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Cylinder::kSchema)
FX_IMPLEMENT_SERIAL(CGeom_Cap, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Cap::kSchema)
FX_IMPLEMENT_SERIAL(CGeom_Disk, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Disk::kSchema)
FX_IMPLEMENT_SERIAL(CGeom_Arbitrary, CCompGeom, VERSIONABLE_SCHEMA | CGeom_Arbitrary::kSchema)

namespace {

constexpr double kPi = std::numbers::pi;
// Fixes the index layout, 0-15 for the first ring and 16-31 for the second. The angle step of pi /
// 8 below closes the circle only with 16 segments, so the two must change together.
constexpr int32_t kRingSegments = 16;

// The ring of 16 points on the ellipse inscribed in [0, x] x [0, y], at height z.
void AddEllipseRing(TFacetMesh& mesh, const TPoint3d& size, double z)
{
    for (int32_t k = 0; k < kRingSegments; ++k) {
        const double theta = k * kPi / 8;
        // Adding 1 shifts the ellipse into the positive extent: with x = y = 2, k = 0 gives (2, 1)
        // and k = 4 gives (1, 2).
        mesh.vertices.Add({(std::cos(theta) + 1) * size.x / 2, (std::sin(theta) + 1) * size.y / 2, z});
    }
}

// The bottom ring walked backwards (normal -z) and the top ring forwards (normal +z).
void AddRingFaces(TFacetMesh& mesh)
{
    int32_t bottom[kRingSegments], top[kRingSegments];
    for (int32_t k = 0; k < kRingSegments; ++k) {
        bottom[k] = kRingSegments - 1 - k;
        top[k] = kRingSegments + k;
    }
    mesh.AddFace(bottom, kRingSegments);
    mesh.AddFace(top, kRingSegments);
}

void BuildEllipticCylinder(TFacetMesh& mesh, const TPoint3d& size, const NodeFrame& frame)
{
    mesh.Clear();
    mesh.vertices.Reserve(2 * kRingSegments);
    AddEllipseRing(mesh, size, 0);
    AddEllipseRing(mesh, size, size.z);
    AddRingFaces(mesh);
    for (int32_t k = 0; k < kRingSegments; ++k) {
        // The segment before k, wrapping at 0 so that the wall closes: k = 0 gives the side 15, 0,
        // 16, 31.
        const int32_t p = k == 0 ? kRingSegments - 1 : k - 1;
        const int32_t side[4] = {p, k, k + kRingSegments, p + kRingSegments};
        mesh.AddFace(side, 4);
    }
    mesh.Transform(frame);
}

// The centre of the ellipse (point 0) and its four extreme points (1-4) at height z.
TPoint3d EllipsePoint(const TPoint3d& size, int32_t i, double z)
{
    const double cx = size.x / 2, cy = size.y / 2;
    switch (i) {
    case 1:
        return {cx, 0, z};
    case 2:
        return {0, cy, z};
    case 3:
        return {size.x, cy, z};
    case 4:
        return {cx, size.y, z};
    default:
        return {cx, cy, z};
    }
}

// The integral of f over [0, phi] by the midpoint rule over 1000 equal steps; 0 when phi <= 0.
double MidpointIntegral(double phi, const std::function<double(double)>& f)
{
    constexpr int kSteps = 1000;
    if (!(phi > 0))
        return 0;
    const double step = phi / kSteps;
    double sum = 0;
    for (int i = 0; i < kSteps; ++i)
        sum += f((i + 0.5) * step);
    return sum * step;
}

} // namespace

double EllipsoidSurfaceArea(double a, double b, double c)
{
    // Keeps a zero semi-axis from the divisions below. The limit is on the product, so three
    // semi-axes of 1e-6 also give 0.
    if (std::fabs(a * b * c) < 1e-15)
        return 0;
    // Sorted lengths A >= B >= C; a negative extent is taken by its length.
    double axes[3] = {std::fabs(a), std::fabs(b), std::fabs(c)};
    std::sort(axes, axes + 3, std::greater<>());
    const double A = axes[0], B = axes[1], C = axes[2];
    // With the lengths sorted, equal ends mean a sphere; f would be 0 there, and the last line
    // divides by it.
    if (A == C)
        return 4 * kPi * A * A;
    const double f = std::sqrt(A * A - C * C);
    const double phi = std::asin(f / A);
    // Runs from 0 when B equals C to 1 when A equals B. As C is not 0, phi stays below pi / 2 and
    // the roots below keep a positive argument in exact arithmetic.
    const double k2 = A * A * (B * B - C * C) / (B * B * f * f);
    const double E = MidpointIntegral(phi, [&](double t) { return std::sqrt(1 - k2 * std::sin(t) * std::sin(t)); });
    const double F = MidpointIntegral(phi, [&](double t) { return 1 / std::sqrt(1 - k2 * std::sin(t) * std::sin(t)); });
    return 2 * kPi * (C * C + B * (E * f + F * C * C / f));
}

// ---- Cylinder -----------------------------------------------------------------------------

void CGeom_Cylinder::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreBaseAndSize(ar, 3);
        return;
    }
    // Schema 0 holds the base part untagged; from schema 1 on it is tagged, as StoreBaseAndSize
    // writes it.
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    LoadBaseAndSize(ar, schema >= 1, 3);
}

double CGeom_Cylinder::GetSurfaceArea() const
{
    const double x = m_size.x, y = m_size.y;
    // With x = y = 2 and z = 3 the side is 6 pi and the ends 2 pi together. The side is exact for
    // a circle, approximate for other ellipses.
    return kPi * std::sqrt((x * x + y * y) / 2) * m_size.z + kPi * x * y / 2;
}

double CGeom_Cylinder::GetVolume() const
{
    return kPi * m_size.x * m_size.y * m_size.z / 4;
}

bool CGeom_Cylinder::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    BuildEllipticCylinder(mesh, m_size, frame);
    return true;
}

bool CGeom_Cylinder::IsSizeValid(const TPoint3d& size) const
{
    return fx::HasNonZeroExtents(size);
}

TPoint3d CGeom_Cylinder::PointAt(int32_t i) const
{
    // The centres of the two ends, then the extreme points of the bottom and of the top ellipse.
    if (i < 2)
        return EllipsePoint(m_size, 0, i == 0 ? 0 : m_size.z);
    // Indexes 2-5 become 1-4 on the bottom ellipse, and 6-9 become 1-4 on the top one.
    return i < 6 ? EllipsePoint(m_size, i - 1, 0) : EllipsePoint(m_size, i - 5, m_size.z);
}

// ---- Cap ----------------------------------------------------------------------------------

void CGeom_Cap::Serialize(CArchive& ar)
{
    SerializeTaggedSize(ar, kSchema, 3);
}

double CGeom_Cap::GetSurfaceArea() const
{
    const double x = m_size.x, y = m_size.y;
    // Half the ellipsoid plus the flat base: x = y = 2 and z = 1 make a unit hemisphere, so 2 pi +
    // pi = 3 pi.
    return EllipsoidSurfaceArea(x / 2, y / 2, m_size.z) / 2 + kPi * x * y / 4;
}

double CGeom_Cap::GetVolume() const
{
    // Half of 4/3 pi (x/2)(y/2) z: the height is a whole semi-axis, while x and y are full widths.
    return kPi * m_size.x * m_size.y * m_size.z / 6;
}

bool CGeom_Cap::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    constexpr int32_t kRings = 5, kPerRing = 20;
    const double x = m_size.x, y = m_size.y, z = m_size.z;
    mesh.Clear();
    mesh.vertices.Reserve(1 + kRings * kPerRing);
    // The apex takes index 0, so ring c starts at 1 + 20 c; the literal offsets in the faces below
    // rest on this.
    mesh.vertices.Add({x / 2, y / 2, z});
    for (int32_t c = 0; c < kRings; ++c) {
        const double alpha = c * kPi / 10;
        for (int32_t k = 0; k < kPerRing; ++k) {
            const double phi = k * kPi / 10;
            mesh.vertices.Add({x * (std::cos(phi) * std::cos(alpha) / 2 + 0.5),
                               y * (std::sin(phi) * std::cos(alpha) / 2 + 0.5), z * std::sin(alpha)});
        }
    }
    int32_t bottom[kPerRing];
    for (int32_t k = 0; k < kPerRing; ++k)
        bottom[k] = kPerRing - k;
    mesh.AddFace(bottom, kPerRing);
    for (int32_t b = 0; b < kRings - 1; ++b) {
        for (int32_t k = 0; k < kPerRing; ++k) {
            const int32_t p = k == 0 ? kPerRing - 1 : k - 1;
            const int32_t band[4] = {p + 20 * b + 1, k + 20 * b + 1, k + 20 * b + 21, p + 20 * b + 21};
            mesh.AddFace(band, 4);
        }
    }
    for (int32_t k = 0; k < kPerRing; ++k) {
        const int32_t p = k == 0 ? kPerRing - 1 : k - 1;
        // The fifth ring starts at 81 = 1 + 4 * 20; k = 0 gives 0, 100, 81.
        const int32_t top[3] = {0, p + 81, k + 81};
        mesh.AddFace(top, 3);
    }
    mesh.Transform(frame);
    return true;
}

bool CGeom_Cap::IsSizeValid(const TPoint3d& size) const
{
    return size.x > GetLengthTolerance() && size.y >= 0 && size.z >= 0;
}

TPoint3d CGeom_Cap::PointAt(int32_t i) const
{
    // The centre of the base, the apex, then the extreme points of the base ellipse.
    if (i == 1)
        return EllipsePoint(m_size, 0, m_size.z);
    return EllipsePoint(m_size, i == 0 ? 0 : i - 1, 0);
}

// ---- Disk ---------------------------------------------------------------------------------

void CGeom_Disk::Serialize(CArchive& ar)
{
    SerializeTaggedSize(ar, kSchema, 2);
}

double CGeom_Disk::GetSurfaceArea() const
{
    return kPi * m_size.x * m_size.y / 2;
}

bool CGeom_Disk::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    mesh.Clear();
    mesh.vertices.Reserve(2 * kRingSegments);
    AddEllipseRing(mesh, m_size, 0);
    // A second ring on the same spot gives the two opposed faces vertices of their own, in the
    // layout AddRingFaces expects.
    AddEllipseRing(mesh, m_size, 0);
    AddRingFaces(mesh);
    mesh.Transform(frame);
    return true;
}

bool CGeom_Disk::IsSizeValid(const TPoint3d& size) const
{
    return std::min(size.x, size.y) >= GetLengthTolerance();
}

void CGeom_Disk::SetSize(const TPoint3d& size)
{
    // Dropping z keeps the disk in its plane; SetParam refuses z for this shape, and the archive
    // holds only x and y.
    m_size = {size.x, size.y, 0};
}

TPoint3d CGeom_Disk::PointAt(int32_t i) const
{
    return EllipsePoint(m_size, i, 0);
}

// ---- Arbitrary ----------------------------------------------------------------------------

void CGeom_Arbitrary::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreBaseAndSize(ar, 3);
        ar << m_volume;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    LoadBaseAndSize(ar, true, 3);
    // Cleared first because schema 0 has no volume, and an object loaded again must not keep its
    // earlier one.
    m_volume = 0;
    if (schema >= 1)
        ar >> m_volume;
}

double CGeom_Arbitrary::GetSurfaceArea() const
{
    return fx::BoxSurfaceArea(m_size);
}

bool CGeom_Arbitrary::BuildFacets(TFacetMesh& mesh, const NodeFrame& frame) const
{
    BuildEllipticCylinder(mesh, m_size, frame);
    return true;
}

bool CGeom_Arbitrary::IsSizeValid(const TPoint3d& size) const
{
    return fx::HasNonZeroExtents(size);
}

TPoint3d CGeom_Arbitrary::PointAt(int32_t i) const
{
    // These are the corners of the extent, not vertices of the cylinder mesh that BuildFacets
    // makes.
    return fx::BoxCorner(m_size, i);
}
