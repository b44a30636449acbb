// The common part of the shapes kept as extents along their local axes: the size, its box in a
// frame, the size design parameters, characteristic points and meshes built from listed faces.
#pragma once

#include "model/shapes/CompGeom.h"

#include <initializer_list>

namespace fx {

class CSizedGeom : public CCompGeom
{
public:
    TPoint3d GetSize() const override { return m_size; }
    // Takes all three values; planar shapes override it to keep z at 0.
    void SetSize(const TPoint3d& size) override;
    // Spanned by the frame origin and the far corner (x, y, z) mapped into the parent.
    void GetBox(TBox3d& box, const NodeFrame& frame) const override;
    bool GetPoint(int32_t index, TCompGeomPoint& record) const override;

    // The size parameters 3-5 (3 and 4 only for planar shapes, none for some).
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

protected:
    enum class ESizeParams { none, xy, xyz };
    // clampParams: a parameter value below the length tolerance is raised to it.
    CSizedGeom(ESizeParams params, bool clampParams) : m_params(params), m_clampParams(clampParams) {}
    CSizedGeom(const CSizedGeom&) = default;

    // Characteristic point i, 0 <= i < GetPointCount().
    virtual TPoint3d PointAt(int32_t i) const = 0;

    // The mesh whose vertices are the characteristic points, with the faces listed (vertex
    // indices, normals outwards), moved into the frame's parent.
    bool BuildFromPoints(TFacetMesh& mesh, const NodeFrame& frame,
                         std::initializer_list<std::initializer_list<int32_t>> faces) const;

    // Storing: the CCompGeom tag, the empty base part, then the first n of x, y, z.
    // Loading reads the base part (tagged or not, as the stored schema says) and the n values.
    void StoreBaseAndSize(CArchive& ar, int n);
    void LoadBaseAndSize(CArchive& ar, bool tagged, int n);
    // The whole form of the shapes whose every schema carries the base tag.
    void SerializeTaggedSize(CArchive& ar, uint32_t highestSchema, int n);

    TPoint3d m_size;

private:
    ESizeParams m_params;
    bool m_clampParams;
};

// Corner i (0-7; x fastest, then y, then z) of the box [0, size].
TPoint3d BoxCorner(const TPoint3d& size, int32_t i);
double BoxSurfaceArea(const TPoint3d& size);
// No extent is zero (negative ones count by their length).
bool HasNonZeroExtents(const TPoint3d& size);

// Adds the listed faces to a mesh and moves it into the frame's parent.
void AddFacesAndMove(TFacetMesh& mesh, const NodeFrame& frame,
                     std::initializer_list<std::initializer_list<int32_t>> faces);

} // namespace fx
