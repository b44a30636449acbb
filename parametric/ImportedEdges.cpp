#include "parametric/ImportedEdges.h"

#include "model/services/ProgressServices.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

constexpr double kPointTolerance = 1e-6;
// Cells four tolerances wide: the points within the tolerance of a point mostly share its cell,
// so a search looks in one to eight cells rather than in the 27 around it.
constexpr double kCellSize = 4 * kPointTolerance;
// sin 20 degrees.
const double kHiddenSine = std::sin(0.3490658503988659);

// The cell of a coordinate, clamped far inside int64 so that coordinates of any size (and
// neighbouring cells) stay representable.
int64_t CellOf(double value)
{
    constexpr double kLimit = 1e15;
    const double cell = std::floor(value / kCellSize);
    return static_cast<int64_t>(std::clamp(cell, -kLimit, kLimit));
}

struct TCell
{
    int64_t x, y, z;
    friend bool operator==(const TCell&, const TCell&) = default;
};

struct TCellHash
{
    size_t operator()(const TCell& c) const
    {
        uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(c.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(c.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

TCell CellOf(const TPoint3d& p)
{
    return {CellOf(p.x), CellOf(p.y), CellOf(p.z)};
}

bool Near(const TPoint3d& a, const TPoint3d& b)
{
    return std::fabs(a.x - b.x) <= kPointTolerance && std::fabs(a.y - b.y) <= kPointTolerance &&
           std::fabs(a.z - b.z) <= kPointTolerance;
}

bool SameEnds(const TSegmentRecord& a, const TSegmentRecord& b)
{
    return (Near(a.ends[0], b.ends[0]) && Near(a.ends[1], b.ends[1])) ||
           (Near(a.ends[0], b.ends[1]) && Near(a.ends[1], b.ends[0]));
}

// Whether the angle between the two normals is below 20 degrees.
bool NearlyParallel(const TPoint3d& n, const TPoint3d& m)
{
    const TPoint3d c{n.y * m.z - n.z * m.y, n.z * m.x - n.x * m.z, n.x * m.y - n.y * m.x};
    const double lengths = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) * std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
    return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z) / lengths < kHiddenSine;
}

QString ProgressText(int percent)
{
    return QString::asprintf(LoadString(IDS_PROCESSING_TRIANGLES).toUtf8().constData(), percent);
}

} // namespace

bool MatchImportedEdges(TSegmentArray& edges, const std::vector<TPoint3d>& normals,
                        std::vector<int32_t>& duplicates, IProgressSink& sink)
{
    const int32_t count = edges.GetCount();
    sink.SetText(ProgressText(0));
    sink.SetPosition(0);
    // Every edge under the cell of each end point.
    std::unordered_map<TCell, std::vector<int32_t>, TCellHash> byCell;
    byCell.reserve(static_cast<size_t>(count) * 2);
    for (int32_t i = 0; i < count; ++i) {
        byCell[CellOf(edges[i].ends[0])].push_back(i);
        const TCell other = CellOf(edges[i].ends[1]);
        if (!(other == CellOf(edges[i].ends[0])))
            byCell[other].push_back(i);
    }
    std::vector<int32_t> candidates;
    int lastPercent = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (sink.IsCancelled())
            return false;
        // A matching edge has an end point within the tolerance of edge i's first: in one of the
        // cells that the tolerance box around it touches.
        candidates.clear();
        const TPoint3d& p = edges[i].ends[0];
        const TCell lo = CellOf({p.x - kPointTolerance, p.y - kPointTolerance, p.z - kPointTolerance});
        const TCell hi = CellOf({p.x + kPointTolerance, p.y + kPointTolerance, p.z + kPointTolerance});
        for (int64_t x = lo.x; x <= hi.x; ++x)
            for (int64_t y = lo.y; y <= hi.y; ++y)
                for (int64_t z = lo.z; z <= hi.z; ++z) {
                    const auto found = byCell.find({x, y, z});
                    if (found == byCell.end())
                        continue;
                    for (const int32_t j : found->second)
                        if (j > i)
                            candidates.push_back(j);
                }
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        for (const int32_t j : candidates) {
            if (!SameEnds(edges[i], edges[j]))
                continue;
            duplicates.push_back(j);
            if (NearlyParallel(normals[i], normals[j])) {
                edges[i].flag = 1;
                break;
            }
        }
        // In 64 bits: 100 x (i + 1) passes int32 beyond 2.1 x 10^7 edges.
        const int percent = static_cast<int>(int64_t(100) * (i + 1) / count);
        if (percent > lastPercent) {
            lastPercent = percent;
            sink.SetText(ProgressText(percent));
            sink.SetPosition(percent);
        }
    }
    return true;
}

bool BuildImportedEdges(const TTriangleArray& facets, TSegmentArray& edges)
{
    TSegmentArray built;
    std::vector<TPoint3d> normals;
    normals.reserve(static_cast<size_t>(facets.GetCount()) * 3);
    for (const TPolygonRecord& facet : facets)
        for (int k = 0; k < 3; ++k) {
            built.Add(TSegmentRecord{{facet.vertices[k], facet.vertices[(k + 1) % 3]}, 0});
            normals.push_back(facet.normal);
        }
    std::vector<int32_t> duplicates;
    const int result = RunWithProgress(QStringLiteral("Please Wait.."), true, [&](IProgressSink& sink) {
        return MatchImportedEdges(built, normals, duplicates, sink);
    });
    // A stopped pass keeps the marks and removes the duplicates it found so far. An edge listed
    // twice goes once; one pass keeps the rest in order.
    std::vector<bool> duplicate(static_cast<size_t>(built.GetCount()), false);
    for (const int32_t j : duplicates)
        duplicate[static_cast<size_t>(j)] = true;
    TSegmentArray kept;
    for (int32_t i = 0; i < built.GetCount(); ++i)
        if (!duplicate[static_cast<size_t>(i)])
            kept.Add(built[i]);
    edges = std::move(kept);
    return result == kProgressSucceeded;
}
