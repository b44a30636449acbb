// The exact surface of each sloped, curved, faceted or self-rendering object: one surface element
// with its triangles (outward unit normals, grid coordinates) and, for some shapes, its outline.
// Imported objects also get the volume blocks of their voxels.
#include "grid/ElementBuilders.h"

#include "grid/ApproxContainer.h"
#include "grid/GridLayoutServices.h"
#include "grid/GridNode.h"
#include "grid/SolvElemsContainer.h"
#include "grid/GridGenSettings.h"
#include "grid/SolverGrid.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ModelProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The surface belongs to the whole object: the node's own properties, unplaced and unshared.
std::unique_ptr<CSolvElemSurface> MakeSurface(const TElementSite& site)
{
    return std::make_unique<CSolvElemSurface>(&site.fragment, &site.props, site.nodes);
}

// The shapes that call this are convex, so the mean of their corners lies strictly inside and
// serves as the reference point that tells each face which way is outward. The list must not be
// empty, because its size is the divisor.
TPoint3d Centroid(std::initializer_list<TPoint3d> points)
{
    TPoint3d sum;
    for (const TPoint3d& p : points)
        sum = sum + p;
    return sum * (1.0 / static_cast<double>(points.size()));
}

// A point of the (A, B) plane at height c along C.
TPoint3d At(const TElementSite& site, double a, double b, double c)
{
    TPoint3d p;
    // g holds the grid axis of each local axis, so the three writes fill the whole point whatever
    // way the object is turned.
    p[site.g[0]] = a;
    p[site.g[1]] = b;
    p[site.g[2]] = c;
    return p;
}

// The ellipse inscribed in the fragment's (g[0], g[1]) rectangle.
struct TEllipse
{
    // Centre and half axes: a rectangle from 2 to 6 along A gives ca = 4 and ra = 2. The two half
    // axes may differ.
    double ca, cb, ra, rb;
    explicit TEllipse(const TElementSite& site)
    {
        const int A = site.g[0], B = site.g[1];
        ca = (site.FirstCoord(A) + site.LastCoord(A)) / 2;
        cb = (site.FirstCoord(B) + site.LastCoord(B)) / 2;
        ra = (site.LastCoord(A) - site.FirstCoord(A)) / 2;
        rb = (site.LastCoord(B) - site.FirstCoord(B)) / 2;
    }
};

// Tied to the step in Azimuth (16 steps of pi / 8 make a full turn) and to the i + 8 used below
// for the opposite point, so the three must change together.
constexpr int kRingPoints = 16;

// Index 4 gives a quarter turn. Callers reduce the index modulo kRingPoints first, so that the
// last facet ends on exactly the same coordinates as the first one begins and the seam has no
// rounding gap.
double Azimuth(int i)
{
    return i * std::numbers::pi / 8;
}

} // namespace

void BuildBaffleSurface(TElementSite& site)
{
    auto surface = MakeSurface(site);
    // The baffle is the diagonal rectangle of its box, from the edge y = 0, z = 0 to the edge y =
    // 1, z = 1. The two reference corners used below lie on opposite sides of that plane.
    const TPoint3d c0 = site.LocalCorner(0, 0, 0), c1 = site.LocalCorner(1, 0, 0);
    const TPoint3d c2 = site.LocalCorner(1, 1, 1), c3 = site.LocalCorner(0, 1, 1);
    // Both orientations: the baffle is seen from either side.
    for (const TPoint3d& reference : {site.LocalCorner(0, 1, 0), site.LocalCorner(0, 0, 1)}) {
        AddSurfaceTriangle(reference, c0, c1, c3, surface.get());
        AddSurfaceTriangle(reference, c1, c2, c3, surface.get());
    }
    const TPoint3d outline[4] = {c0, c1, c2, c3};
    // The modulo joins the fourth corner back to the first, which closes the outline.
    for (int i = 0; i < 4; ++i)
        surface->GetSegments().Add({{outline[i], outline[(i + 1) % 4]}, 0});
    site.container.AddElement(std::move(surface));
}

void BuildInclinedBlockSurface(TElementSite& site)
{
    // The section comes from the same function that BuildInclinedBlockCells uses, so the exact
    // surface and the grid cells describe one shape.
    TPoint2d section[4];
    GetInclinedBlockSection(site, section);
    const int X = site.g[0], Y = site.g[1], Z = site.g[2];
    // The section's corners as a 2 x 2 pattern (bit 1 along the sloped sides, bit 2 across).
    const TPoint2d* pattern[4] = {&section[0], &section[1], &section[3], &section[2]};
    TPoint3d corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of i picks the X end and the upper bits pick the section corner: i = 5 is
        // section[3] at the last X. The section runs round its outline, which is why the pattern
        // swaps its corners 2 and 3.
        const TPoint2d& zy = *pattern[i >> 1];
        corners[i][X] = (i & 1) ? site.LastCoord(X) : site.FirstCoord(X);
        // In a section point x holds the Z coordinate and y the Y coordinate.
        corners[i][Z] = zy.x;
        corners[i][Y] = zy.y;
    }
    auto surface = MakeSurface(site);
    AddBoxSurface(corners, surface.get());
    site.container.AddElement(std::move(surface));
}

// The cross-section is the triangle (0, 0), (0, 1), (1, 1) in local (y, z), extended along x. The
// two end faces take one triangle each, the three rectangular sides two each.
void BuildPrismSurface(TElementSite& site)
{
    const auto p = [&](int x, int y, int z) { return site.LocalCorner(x, y, z); };
    // In local units this is (1/2, 1/3, 2/3). Since y < z there, it is off the sloped plane y = z
    // and on the solid's side of it.
    const TPoint3d inside = Centroid({p(0, 0, 0), p(1, 0, 0), p(0, 0, 1), p(1, 0, 1), p(0, 1, 1), p(1, 1, 1)});
    auto surface = MakeSurface(site);
    CSolvElemSurface* s = surface.get();
    AddSurfaceTriangle(inside, p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), s); // y = 0
    AddSurfaceTriangle(inside, p(0, 0, 0), p(1, 0, 1), p(0, 0, 1), s);
    AddSurfaceTriangle(inside, p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), s); // z = 1
    AddSurfaceTriangle(inside, p(0, 0, 1), p(1, 1, 1), p(0, 1, 1), s);
    AddSurfaceTriangle(inside, p(0, 0, 0), p(0, 0, 1), p(0, 1, 1), s); // x = 0
    AddSurfaceTriangle(inside, p(1, 0, 0), p(1, 0, 1), p(1, 1, 1), s); // x = 1
    AddSurfaceTriangle(inside, p(0, 0, 0), p(1, 0, 0), p(1, 1, 1), s); // the slope
    AddSurfaceTriangle(inside, p(0, 0, 0), p(1, 1, 1), p(0, 1, 1), s);
    site.container.AddElement(std::move(surface));
}

void BuildPyramidSurface(TElementSite& site)
{
    const auto p = [&](int x, int y, int z) { return site.LocalCorner(x, y, z); };
    // The apex stands over the origin corner, not over the middle of the base, so the faces x = 0
    // and y = 0 are upright.
    const TPoint3d apex = p(0, 0, 1);
    // The apex can orient the base but not the other four faces, because it lies in their planes.
    // They use this point, (0.4, 0.4, 0.2) in local units.
    const TPoint3d inside = Centroid({p(0, 0, 0), p(1, 0, 0), p(0, 1, 0), p(1, 1, 0), apex});
    auto surface = MakeSurface(site);
    CSolvElemSurface* s = surface.get();
    AddSurfaceTriangle(apex, p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), s); // the base
    AddSurfaceTriangle(apex, p(0, 0, 0), p(1, 1, 0), p(0, 1, 0), s);
    AddSurfaceTriangle(inside, p(0, 0, 0), p(0, 1, 0), apex, s); // x = 0
    AddSurfaceTriangle(inside, p(0, 0, 0), p(1, 0, 0), apex, s); // y = 0
    AddSurfaceTriangle(inside, p(1, 0, 0), p(1, 1, 0), apex, s); // through the edge x = 1
    AddSurfaceTriangle(inside, p(0, 1, 0), p(1, 1, 0), apex, s); // through the edge y = 1
    site.container.AddElement(std::move(surface));
}

void BuildTetrahedronSurface(TElementSite& site)
{
    const auto p = [&](int x, int y, int z) { return site.LocalCorner(x, y, z); };
    // At (1/4, 1/4, 1/4) in local units the coordinates add up to 3/4, below the 1 of the sloped
    // face, so the point is inside all four faces.
    const TPoint3d inside = Centroid({p(0, 0, 0), p(1, 0, 0), p(0, 1, 0), p(0, 0, 1)});
    auto surface = MakeSurface(site);
    CSolvElemSurface* s = surface.get();
    AddSurfaceTriangle(inside, p(0, 0, 0), p(1, 0, 0), p(0, 0, 1), s); // y = 0
    AddSurfaceTriangle(inside, p(0, 0, 0), p(0, 1, 0), p(0, 0, 1), s); // x = 0
    AddSurfaceTriangle(inside, p(0, 0, 0), p(1, 0, 0), p(0, 1, 0), s); // z = 0
    AddSurfaceTriangle(inside, p(1, 0, 0), p(0, 1, 0), p(0, 0, 1), s); // the slope
    site.container.AddElement(std::move(surface));
}

void BuildCylinderSurface(TElementSite& site)
{
    const TEllipse e(site);
    const int C = site.g[2];
    const double c0 = site.FirstCoord(C), c1 = site.LastCoord(C);
    // One row of side facets per grid cell along C. The rows divide the height evenly, so they
    // match the grid lines in number but not necessarily in position.
    const int32_t n = site.Last(C) - site.First(C);
    // Without a cell along C there is nothing to draw, and ring would divide by zero.
    if (n <= 0)
        return;
    const auto ring = [&](int32_t k, int i) {
        const double angle = Azimuth(i % kRingPoints);
        return At(site, e.ca + e.ra * std::cos(angle), e.cb + e.rb * std::sin(angle), c0 + k * (c1 - c0) / n);
    };
    const TPoint3d bottom = At(site, e.ca, e.cb, c0), top = At(site, e.ca, e.cb, c1);
    auto surface = MakeSurface(site);
    CSolvElemSurface* s = surface.get();
    for (int32_t k = 0; k < n; ++k)
        for (int i = 0; i < kRingPoints; ++i) {
            // Half a turn round the same ring lies across the axis, hence on the inner side of
            // both triangles of this side facet.
            const TPoint3d reference = ring(k, i + 8);
            AddSurfaceTriangle(reference, ring(k, i), ring(k, i + 1), ring(k + 1, i), s);
            AddSurfaceTriangle(reference, ring(k + 1, i), ring(k, i + 1), ring(k + 1, i + 1), s);
            // The end discs are fans round their centres, each oriented by the centre of the other
            // end. With n = 1 the same pass makes both.
            if (k == 0)
                AddSurfaceTriangle(top, bottom, ring(0, i), ring(0, i + 1), s);
            if (k == n - 1)
                AddSurfaceTriangle(bottom, top, ring(n, i), ring(n, i + 1), s);
        }
    site.container.AddElement(std::move(surface));
}

void BuildCapSurface(TElementSite& site)
{
    const TEllipse e(site);
    const int C = site.g[2];
    const double extent = site.LastCoord(C) - site.FirstCoord(C);
    // The flat base sits at the low end for a positive direction and at the high end for a
    // negative one, and h carries the sign. A range of 2 to 5 gives c0 = 2, h = 3 or c0 = 5, h =
    // -3, with the apex at 5 or 2.
    const double c0 = site.s[2] > 0 ? site.FirstCoord(C) : site.LastCoord(C);
    const double h = site.s[2] > 0 ? extent : -extent;
    const auto point = [&](int j, int i) {
        // j counts elevation steps from the rim (0) towards the apex. Step 8 would be a quarter
        // turn, where the ring shrinks to a point, so the rings stop at 7.
        const double theta = Azimuth(i % kRingPoints), phi = j * std::numbers::pi / 16;
        return At(site, e.ca + e.ra * std::cos(phi) * std::cos(theta), e.cb + e.rb * std::cos(phi) * std::sin(theta),
                  c0 + h * std::sin(phi));
    };
    const TPoint3d centre = At(site, e.ca, e.cb, c0), apex = At(site, e.ca, e.cb, c0 + h);
    auto surface = MakeSurface(site);
    CSolvElemSurface* s = surface.get();
    for (int i = 0; i < kRingPoints; ++i) {
        AddSurfaceTriangle(apex, centre, point(0, i), point(0, i + 1), s);
        // Seven bands of two triangles each join rings 0 to 7.
        for (int j = 0; j < 7; ++j) {
            const TPoint3d reference = point(j, i + 8);
            AddSurfaceTriangle(reference, point(j + 1, i), point(j, i), point(j, i + 1), s);
            AddSurfaceTriangle(reference, point(j + 1, i), point(j + 1, i + 1), point(j, i + 1), s);
        }
        // The last band is a fan to the apex, since a pair of triangles there would include one of
        // zero area. The opposite rim point orients it.
        AddSurfaceTriangle(point(0, i + 8), point(7, i), point(7, i + 1), apex, s);
    }
    site.container.AddElement(std::move(surface));
}

// ---- Faceted objects ----------------------------------------------------------------------------

namespace {

// The parent's frame in the grid: the component's frame less its own placement in the parent.
NodeFrame ParentFrame(const TElementSite& site)
{
    // The site's frame is the parent's frame followed by the component's own placement, so
    // multiplying by the inverse of that placement on the right leaves the parent's.
    NodeFrame own = site.node.GetFrame();
    own.Invert();
    NodeFrame frame = site.frame;
    frame.Multiply(own);
    return frame;
}

// Blocks of the imported solid's voxels on the grid's lines inside the fragment, each with its
// volume's share of the node's amounts.
void AddVoxelBlocks(TElementSite& site, const IGridLayoutServices& layouts, const CNodeObj& imported,
                    const NodeFrame& frame)
{
    // The grid lines are carried into the solid's own axes, so that the voxels are cut where the
    // grid has lines and the pieces line up with its cells afterwards.
    std::vector<double> local[3];
    for (int axis = 0; axis < 3; ++axis) {
        TDoubleArray lines;
        site.CollectLines(axis, lines);
        // Grid axis and local axis can differ when the object is turned. A sign is its own
        // inverse, so multiplying by it undoes the mapping.
        const int own = frame.map.axis[axis];
        for (const double x : lines)
            local[own].push_back(frame.map.sign[axis] * (x - frame.translation[axis]));
        std::sort(local[own].begin(), local[own].end());
    }
    std::vector<TBox3d> voxels;
    layouts.CutVoxelBoxes(&imported, local, voxels);
    std::vector<TBox3d> placed;
    double total = 0.0;
    for (const TBox3d& voxel : voxels) {
        // An axis with a negative sign swaps the low and high ends, so the box is rebuilt from the
        // two mapped corners.
        const TBox3d box = TBox3d::FromPoints(frame.LocalToParent(voxel.GetMin()), frame.LocalToParent(voxel.GetMax()));
        placed.push_back(box);
        // The sum must be complete before any block is made, because each share is a fraction of
        // it. Hence the two passes.
        total += box.Size(0) * box.Size(1) * box.Size(2);
    }
    for (const TBox3d& box : placed) {
        TIndexBox indices;
        bool ok = true;
        for (int axis = 0; axis < 3 && ok; ++axis) {
            const CGridNodesArray& lines = site.grid.GetAxis(axis);
            int32_t low = lines.FindNearestNode(box.Min(axis), kGridNodeAllKinds);
            int32_t high = lines.FindNearestNode(box.Max(axis), kGridNodeAllKinds);
            // A negative index means that no line was found, and an axis with a single line has no
            // cell to give.
            ok = low >= 0 && high >= 0 && lines.GetCount() > 1;
            if (ok && low == high) {
                // At least one cell, never past either end of the axis.
                const bool lowFarther =
                    std::fabs(box.Min(axis) - lines.GetCoord(low)) > std::fabs(box.Max(axis) - lines.GetCoord(high));
                if (high == lines.GetCount() - 1 || (lowFarther && low > 0))
                    --low;
                else
                    ++high;
            }
            indices[2 * axis] = low;
            indices[2 * axis + 1] = high;
        }
        if (!ok)
            continue;
        CGridNode* nodes[6];
        site.grid.GetBoxNodes(indices, nodes);
        // The volume is that of the voxel before snapping, the same measure as in the total.
        // Volumes 2 and 6 give shares 0.25 and 0.75.
        const double volume = box.Size(0) * box.Size(1) * box.Size(2);
        // Flat voxels only: each block takes an equal part.
        const double share = total > 0 ? volume / total : 1.0 / static_cast<double>(placed.size());
        const fx::RefPtr<CModelProps> props = PlaceProps(site, share);
        site.container.AddElement(std::make_unique<CSolvElemBox>(&site.fragment, props.Get(), nodes));
        AddHeatSourceBox(site, props.Get(), nodes);
    }
}

TPolygonRecord ToGrid(const TPolygonRecord& facet, const NodeFrame& frame)
{
    TPolygonRecord out = facet;
    for (TPoint3d& vertex : out.vertices)
        vertex = frame.LocalToParent(vertex);
    // A normal is a direction, so it is turned with the axes but not shifted by the translation.
    out.normal = frame.map.MapToParent(facet.normal);
    return out;
}

} // namespace

void BuildArbitrarySurface(TElementSite& site)
{
    // The facets belong to the parent object and are numbered in its coordinates, while the site
    // stands for a component below it. Without the service, or when the parent does not render
    // itself, no element is added.
    const IGridLayoutServices* layouts = TServiceSlot<IGridLayoutServices>::Get();
    const CNodeObj* parent = site.node.GetParent();
    if (!layouts || !parent || !layouts->RendersItself(parent))
        return;
    const int32_t facets = layouts->GetFacetCount(parent);
    // This also ends the build for an imported object, so voxel blocks are made only alongside a
    // surface.
    if (facets <= 0)
        return;
    const NodeFrame frame = ParentFrame(site);
    auto surface = MakeSurface(site);
    for (int32_t i = 0; i < facets; ++i) {
        TPolygonRecord facet;
        if (layouts->GetFacet(parent, i, facet))
            surface->GetPolygons().Add(ToGrid(facet, frame));
    }
    const int32_t segments = layouts->GetSegmentCount(parent);
    for (int32_t i = 0; i < segments; ++i) {
        TSegmentRecord segment;
        // A segment that cannot be read or has a non-zero flag is left out, and the loop goes on
        // with the next one.
        if (!layouts->GetSegment(parent, i, segment) || segment.flag != 0)
            continue;
        for (TPoint3d& end : segment.ends)
            end = frame.LocalToParent(end);
        surface->GetSegments().Add(segment);
    }
    // This has to come before the move below, which hands the surface to the container.
    surface->SetBlower(layouts->IsBlower(parent));
    site.container.AddElement(std::move(surface));
    if (layouts->IsImportedObject(parent))
        AddVoxelBlocks(site, *layouts, *parent, frame);
}
