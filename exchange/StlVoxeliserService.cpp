#include "exchange/StlVoxeliserService.h"

bool CStlVoxeliserService::Voxelise(const TTriangleArray& facets, int32_t unit, const std::vector<double> lines[3],
                                    int32_t /*mode*/, double accuracy, uint32_t flags, const TImportProgress* outer,
                                    TVoxelResult& result)
{
    TStlTriangleArray triangles;
    triangles.Reserve(facets.GetCount());
    for (const TPolygonRecord& facet : facets)
        triangles.Add(StlTriangleOf(facet));
    // Each call works on data of its own: nothing is shared between threads or calls.
    CStlImportData data;
    data.SetMemoryQuery(m_memoryQuery);
    data.SetTriangles(triangles, ImportedSolidVolume(facets));
    data.SetUnit(unit);
    data.SetAccuracy(accuracy);
    const bool given = lines[0].size() >= 2 && lines[1].size() >= 2 && lines[2].size() >= 2;
    // Lines refused leave the data without a grid, so the voxelisation builds the solid's own.
    const bool ownGrid = !given || !data.SetGridLines(lines[0], lines[1], lines[2]);
    if (given && ownGrid && !(flags & kOwnGridWhenRefused))
        return false;
    double error = DBL_MAX;
    int32_t axis = -1;
    if (!data.Voxelise(nullptr, &error, &axis, outer, (flags & kShowProgress) != 0))
        return false;
    result.boxes.clear();
    for (const TStlBox& box : data.GetBoxes())
        result.boxes.push_back({TBox3d::FromPoints(box.min, box.max), 0});
    result.relativeVolumeError = error;
    result.mergeDirection = axis;
    for (int a = 0; a < 3; ++a)
        result.lines[a] = given && ownGrid ? data.GetGridLines(a).GetCoordinates() : std::vector<double>();
    return true;
}
