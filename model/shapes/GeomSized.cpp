/*
 * Gives the sized shapes their common behaviour around one extent, m_size: the box, the size
 * parameters, the archive form and the point list. A shape supplies PointAt and GetPointCount,
 * which GetPoint and BuildFromPoints call back. Neither SetSize nor SetParam consults IsSizeValid,
 * so that check is left to the caller.
 */
#include "model/shapes/GeomSized.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/FacetMesh.h"
#include "model/tree/NodeFrame.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>

namespace fx {

void CSizedGeom::SetSize(const TPoint3d& size)
{
    m_size = size;
}

void CSizedGeom::GetBox(TBox3d& box, const NodeFrame& frame) const
{
    // Spanned by two opposite corners of the extent: the local origin, which lands on the frame's
    // translation, and the far corner.
    box = TBox3d::FromPoints(frame.translation, frame.LocalToParent(GetSize()));
}

bool CSizedGeom::GetPoint(int32_t index, TCompGeomPoint& record) const
{
    if (index < 0 || index >= GetPointCount())
        return false;
    record.point = PointAt(index);
    record.index = index;
    return true;
}

bool CSizedGeom::HasParam(int32_t type) const
{
    switch (m_params) {
    case ESizeParams::none:
        return false;
    case ESizeParams::xy:
        return type == kParamSizeX || type == kParamSizeY;
    case ESizeParams::xyz:
        return type >= kParamSizeX && type <= kParamSizeZ;
    }
    return false;
}

bool CSizedGeom::SetParam(int32_t type, double value)
{
    if (!HasParam(type))
        return false;
    // Shapes built with the clamp flag raise small or negative values to the length tolerance; the
    // others store the value as given.
    if (m_clampParams)
        value = std::max(value, GetLengthTolerance());
    // HasParam has already limited type to the size parameters, which keeps this index within 0-2.
    m_size[type - kParamSizeX] = value;
    return true;
}

bool CSizedGeom::GetParam(int32_t type, double& value) const
{
    if (!HasParam(type))
        return false;
    value = m_size[type - kParamSizeX];
    return true;
}

bool CSizedGeom::BuildFromPoints(TFacetMesh& mesh, const NodeFrame& frame,
                                 std::initializer_list<std::initializer_list<int32_t>> faces) const
{
    mesh.Clear();
    const int32_t n = GetPointCount();
    mesh.vertices.Reserve(n);
    for (int32_t i = 0; i < n; ++i)
        mesh.vertices.Add(PointAt(i));
    AddFacesAndMove(mesh, frame, faces);
    return true;
}

void CSizedGeom::StoreBaseAndSize(CArchive& ar, int n)
{
    WriteCompGeomBase(ar, *this);
    for (int i = 0; i < n; ++i)
        ar << m_size[i];
}

// The count n and the tagged flag must match what was written; StoreBaseAndSize writes the tagged
// form. With n = 2 the z extent is left as it was.
void CSizedGeom::LoadBaseAndSize(CArchive& ar, bool tagged, int n)
{
    if (tagged)
        ReadCompGeomBase(ar, *this);
    else
        ar.ReadUntaggedBasePart([&] { CCompGeom::Serialize(ar); });
    // The two- and three-value sizes that shapes store are read as one run.
    if (n == 3) {
        ar.ReadValues(m_size.x, m_size.y, m_size.z);
    } else if (n == 2) {
        ar.ReadValues(m_size.x, m_size.y);
    } else {
        for (int i = 0; i < n; ++i)
            ar >> m_size[i];
    }
}

void CSizedGeom::SerializeTaggedSize(CArchive& ar, uint32_t highestSchema, int n)
{
    if (ar.IsStoring()) {
        StoreBaseAndSize(ar, n);
        return;
    }
    CheckArchiveSchema(ar, highestSchema);
    LoadBaseAndSize(ar, true, n);
}

TPoint3d BoxCorner(const TPoint3d& size, int32_t i)
{
    // Bits 0, 1 and 2 of i pick x, y and z: i = 5 gives (x, 0, z).
    return {i & 1 ? size.x : 0, i & 2 ? size.y : 0, i & 4 ? size.z : 0};
}

double BoxSurfaceArea(const TPoint3d& s)
{
    return 2 * (s.x * s.y + s.y * s.z + s.x * s.z);
}

bool HasNonZeroExtents(const TPoint3d& size)
{
    // Signs do not matter and there is no tolerance: (-1, 2, 3) passes, and one exact zero fails.
    return std::min({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}) > 0;
}

void AddFacesAndMove(TFacetMesh& mesh, const NodeFrame& frame,
                     std::initializer_list<std::initializer_list<int32_t>> faces)
{
    for (const auto& face : faces)
        mesh.AddFace(face.begin(), static_cast<int32_t>(face.size()));
    // Comes last, since the vertices are still in the shape's own frame until here.
    mesh.Transform(frame);
}

} // namespace fx
