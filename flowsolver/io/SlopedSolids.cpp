#include "flowsolver/io/SlopedSolids.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

double CutCellShare(int shapeCode)
{
    switch (shapeCode) {
    case 1:
    case 7: return 0.5;       // triangular prism: the cell cut along a diagonal plane
    case 2: return 1.0 / 6.0; // tetrahedron: one corner of the cell
    case 3: return 1.0 / 3.0; // pyramid: a face of the cell as base, a corner opposite as apex
    case 4: return 5.0 / 6.0; // heptahedron: the cell less one corner's tetrahedron
    case 6: return 0.0;       // baffle: a sheet through the cell
    default: return -1.0;
    }
}

namespace {

// Sample lines along x per cell, on each of y and z. Along each line the share is exact; across
// the lines it is measured to about 1/16 of the cell along y and along z, so only a cell the
// surface cuts close to its half may come out on either side.
constexpr int kLinesPerCell = 8;

// The cells along the axis that [low, high] touches.
std::pair<int, int> CellRange(const std::vector<double>& lines, double low, double high)
{
    const int cells = static_cast<int>(lines.size()) - 1;
    const int first = static_cast<int>(std::upper_bound(lines.begin(), lines.end(), low) - lines.begin()) - 1;
    const int last = static_cast<int>(std::lower_bound(lines.begin(), lines.end(), high) - lines.begin()) - 1;
    return {std::clamp(first, 0, cells - 1), std::clamp(last, 0, cells - 1)};
}

// Where the line along x through (y, z) pierces the triangle, and whether it enters the solid
// there (+1) or leaves it (-1); 0 when it misses or runs along the triangle's plane.
int Crossing(const TSurfaceTriangle& t, double y, double z, double& x)
{
    const auto& [a, b, c] = t.corners;
    const double d = (b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]);
    if (std::fabs(d) < 1e-300)
        return 0;
    const double l1 = ((y - a[1]) * (c[2] - a[2]) - (z - a[2]) * (c[1] - a[1])) / d;
    const double l2 = ((b[1] - a[1]) * (z - a[2]) - (b[2] - a[2]) * (y - a[1])) / d;
    const double l0 = 1.0 - l1 - l2;
    if (l0 < 0.0 || l1 < 0.0 || l2 < 0.0)
        return 0;
    x = l0 * a[0] + l1 * b[0] + l2 * c[0];
    // The outward normal as written; the corners' turn where none is.
    double nx = t.normal[0];
    if (t.normal == std::array<double, 3>{0, 0, 0})
        nx = d;
    return nx < 0.0 ? +1 : nx > 0.0 ? -1 : 0;
}

} // namespace

std::vector<TCellBox> CellsInsideSurface(const std::array<std::vector<double>, 3>& lines,
                                         const std::vector<TSurfaceTriangle>& triangles)
{
    std::vector<TCellBox> boxes;
    if (triangles.empty() || lines[0].size() < 2 || lines[1].size() < 2 || lines[2].size() < 2)
        return boxes;
    std::array<double, 3> low{}, high{};
    for (int a = 0; a < 3; ++a) {
        low[a] = high[a] = triangles.front().corners[0][a];
        for (const TSurfaceTriangle& t : triangles)
            for (const auto& corner : t.corners) {
                low[a] = std::min(low[a], corner[a]);
                high[a] = std::max(high[a], corner[a]);
            }
    }
    std::array<std::pair<int, int>, 3> range;
    for (int a = 0; a < 3; ++a)
        range[a] = CellRange(lines[a], low[a], high[a]);
    const int ny = range[1].second - range[1].first + 1, nz = range[2].second - range[2].first + 1;
    // Each column of cells along x gets the triangles whose shadow on the y-z plane touches it.
    std::vector<std::vector<const TSurfaceTriangle*>> columns(static_cast<size_t>(ny) * nz);
    for (const TSurfaceTriangle& t : triangles) {
        std::array<std::pair<int, int>, 3> touched;
        for (int a : {1, 2}) {
            const auto [lo, hi] = std::minmax({t.corners[0][a], t.corners[1][a], t.corners[2][a]});
            touched[a] = CellRange(lines[a], lo, hi);
        }
        for (int k = std::max(touched[2].first, range[2].first); k <= std::min(touched[2].second, range[2].second); ++k)
            for (int j = std::max(touched[1].first, range[1].first); j <= std::min(touched[1].second, range[1].second);
                 ++j)
                columns[static_cast<size_t>(k - range[2].first) * ny + (j - range[1].first)].push_back(&t);
    }
    const int nx = range[0].second - range[0].first + 1;
    std::vector<double> share(static_cast<size_t>(nx));
    std::vector<std::pair<double, int>> crossings;
    for (int k = range[2].first; k <= range[2].second; ++k)
        for (int j = range[1].first; j <= range[1].second; ++j) {
            const auto& column = columns[static_cast<size_t>(k - range[2].first) * ny + (j - range[1].first)];
            std::fill(share.begin(), share.end(), 0.0);
            for (int sz = 0; sz < kLinesPerCell; ++sz)
                for (int sy = 0; sy < kLinesPerCell; ++sy) {
                    // Off the cell's thirds and halves, where the edges of shapes built on the
                    // grid tend to lie.
                    const double y = lines[1][j] + (lines[1][j + 1] - lines[1][j]) * (sy + 0.5123) / kLinesPerCell;
                    const double z = lines[2][k] + (lines[2][k + 1] - lines[2][k]) * (sz + 0.4871) / kLinesPerCell;
                    crossings.clear();
                    for (const TSurfaceTriangle* t : column) {
                        double x = 0.0;
                        if (const int sense = Crossing(*t, y, z, x))
                            crossings.emplace_back(x, sense);
                    }
                    std::sort(crossings.begin(), crossings.end());
                    int winding = 0;
                    for (size_t c = 0; c + 1 < crossings.size(); ++c) {
                        winding += crossings[c].second;
                        if (winding <= 0)
                            continue;
                        const double x0 = crossings[c].first, x1 = crossings[c + 1].first;
                        for (int i = std::max(CellRange(lines[0], x0, x0).first, range[0].first);
                             i <= range[0].second && lines[0][i] < x1; ++i) {
                            const double inside = std::min(x1, lines[0][i + 1]) - std::max(x0, lines[0][i]);
                            if (inside > 0.0)
                                share[i - range[0].first] += inside / (lines[0][i + 1] - lines[0][i]);
                        }
                    }
                }
            // Runs of cells more than half inside.
            constexpr double kSamples = kLinesPerCell * kLinesPerCell;
            for (int i = 0; i < nx; ++i) {
                if (share[i] <= 0.5 * kSamples)
                    continue;
                const int first = i;
                while (i + 1 < nx && share[i + 1] > 0.5 * kSamples)
                    ++i;
                TCellBox box;
                box.first = {range[0].first + first + 1, j + 1, k + 1};
                box.last = {range[0].first + i + 1, j + 1, k + 1};
                boxes.push_back(box);
            }
        }
    return boxes;
}

} // namespace flowsolver
