// Sloped and curved volumes on the rectilinear grid: whole cells become boxes, cut cells at the
// boundary single-cell non-rectangular elements, and a baffle a staircase of plates.
#include "grid/ElementBuilders.h"

#include "grid/ApproxContainer.h"
#include "grid/GridNode.h"
#include "grid/SolvElemsContainer.h"
#include "grid/GridGenSettings.h"
#include "grid/SolverGrid.h"

#include "foundation/GridIndex.h"
#include "model/kinds/ModelProps.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomFlat.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// The span only views the list's memory, so the list must outlive it and keep its size while the
// span is in use.
std::span<const double> Span(const TDoubleArray& list)
{
    return {list.GetData(), static_cast<size_t>(list.GetCount())};
}

// Node arrays from index ranges per grid axis.
void RangeNodes(const TElementSite& site, const int32_t first[3], const int32_t last[3], CGridNode* out[6])
{
    // Node arrays hold the low and high node of each axis in turn: entries 0 and 1 for axis 0, 2
    // and 3 for axis 1, 4 and 5 for axis 2.
    for (int axis = 0; axis < 3; ++axis) {
        out[2 * axis] = site.Node(axis, first[axis]);
        out[2 * axis + 1] = site.Node(axis, last[axis]);
    }
}

// A range can reach a place without a node. CSurfaceVolumeBuilder checks this before it measures a
// box or makes an element.
bool AllNodes(CGridNode* const nodes[6])
{
    return std::all_of(nodes, nodes + 6, [](const CGridNode* node) { return node != nullptr; });
}

// Every node must be present, and each low node must lie before its high node for a positive
// result.
double BoxVolume(CGridNode* const nodes[6])
{
    double volume = 1.0;
    for (int axis = 0; axis < 3; ++axis)
        volume *= nodes[2 * axis + 1]->m_dCoord - nodes[2 * axis]->m_dCoord;
    return volume;
}

// The fragment's full range on every axis, with one axis narrowed to [first, last].
struct TRanges
{
    int32_t first[3];
    int32_t last[3];

    explicit TRanges(const TElementSite& site)
    {
        for (int axis = 0; axis < 3; ++axis) {
            first[axis] = site.First(axis);
            last[axis] = site.Last(axis);
        }
    }
    TRanges& On(int axis, int32_t a, int32_t b)
    {
        first[axis] = std::min(a, b);
        last[axis] = std::max(a, b);
        return *this;
    }
};

// ---- Baffle staircase ---------------------------------------------------------------------------

// How an end of the staircase meets the elements already there: 0 its first move runs along Z,
// 1 along Y, -1 free (also when both kinds of contact are found).
int StaircaseEndState(const TElementSite& site, int32_t zc, int32_t yc, int zSign, int ySign)
{
    // The answer depends on the elements already in the container, so it changes with the order in
    // which objects are built.
    const int X = site.g[0], Y = site.g[1], Z = site.g[2];
    const int32_t x0 = site.First(X), x1 = site.Last(X);
    // The range is half open in the direction of travel, so the next step still runs beside the
    // element. For an element from 3 to 6 and a positive direction, 3, 4 and 5 count, but from 6
    // the step would lead past it.
    const auto inRange = [](int32_t c, int32_t first, int32_t last, int sign) {
        return sign >= 0 ? (first <= c && c < last) : (first < c && c <= last);
    };
    int state = -1;
    for (const auto& element : site.container.GetElements()) {
        // Elements that merely touch the staircase's X range end to end do not count.
        if (!(element->GetFirstIndex(X) < x1 && x0 < element->GetLastIndex(X)))
            continue;
        // The face that looks in the direction of travel. If the end point lies on it, the element
        // is behind, and a first move along Y would lay a plate flat on that face, so the move
        // goes along Z.
        const int32_t zEdge = zSign >= 0 ? element->GetLastIndex(Z) : element->GetFirstIndex(Z);
        if (zc == zEdge && inRange(yc, element->GetFirstIndex(Y), element->GetLastIndex(Y), ySign)) {
            if (state == 1)
                return -1;
            state = 0;
        }
        const int32_t yEdge = ySign >= 0 ? element->GetLastIndex(Y) : element->GetFirstIndex(Y);
        // The same test with the axes exchanged: a contact on a Y face asks for a first move along
        // Y.
        if (yc == yEdge && inRange(zc, element->GetFirstIndex(Z), element->GetLastIndex(Z), zSign)) {
            if (state == 0)
                return -1;
            state = 1;
        }
    }
    return state;
}

} // namespace

void BuildBaffleStaircase(TElementSite& site)
{
    const int Y = site.g[1], Z = site.g[2];
    // The path starts at the object's local origin edge and ends at the far edge, so on a reversed
    // axis it runs from the last index to the first.
    const int32_t zs = site.s[2] >= 0 ? site.First(Z) : site.Last(Z);
    const int32_t ze = site.s[2] >= 0 ? site.Last(Z) : site.First(Z);
    const int32_t ys = site.s[1] >= 0 ? site.First(Y) : site.Last(Y);
    const int32_t ye = site.s[1] >= 0 ? site.Last(Y) : site.First(Y);
    // Together the plates cover the full Z extent and the full Y extent, so this is the length of
    // the whole path. With 3 along Z and 1 along Y, a run of 1.5 takes 0.375 of the object's
    // amounts.
    const double total = (site.LastCoord(Z) - site.FirstCoord(Z)) + (site.LastCoord(Y) - site.FirstCoord(Y));
    if (!(total > 0))
        return;
    const int zSign = site.s[2] >= 0 ? 1 : -1, ySign = site.s[1] >= 0 ? 1 : -1;
    int startState = StaircaseEndState(site, zs, ys, zSign, ySign);
    // The far end is examined as if the path were walked backwards, hence both directions are
    // negated.
    const int endState = StaircaseEndState(site, ze, ye, -zSign, -ySign);
    // With no contact at either end, the start is fixed to a first move along Z.
    if (startState < 0 && endState < 0)
        startState = 0;

    TDoubleArray zLines, yLines;
    // Collecting from index 0 lets the loop below use grid indices directly as subscripts of the
    // lists.
    site.grid.GetAxis(Z).CollectCoordinatesRange(zLines, 0, std::max(zs, ze));
    site.grid.GetAxis(Y).CollectCoordinatesRange(yLines, 0, std::max(ys, ye));
    int axis = -1;
    TIntArray runs;
    BuildStaircasePath(zs, ze, ys, ye, endState, startState, Span(zLines), Span(yLines), axis, runs);
    // The axis stays -1 when no path was produced.
    if (axis < 0)
        return;

    // Plates normal to Z take the site's frame as it is. Those normal to Y take this one, turned
    // by a quarter, so that their properties are placed to suit the other direction.
    NodeFrame turned = site.frame;
    turned.RotateQuarterTurns(0, 1);
    int32_t z = zs, y = ys;
    // Runs are signed counts of grid cells. From z = 2, y = 5 with axis 0 first, runs 3, -1, 2
    // give a plate over Z 2 to 5 at y = 5, one over Y 4 to 5 at z = 5, and one over Z 5 to 7 at y
    // = 4.
    for (const int32_t run : runs) {
        TRanges ranges(site);
        double extent;
        int normal;
        const NodeFrame* frame;
        if (axis == 0) { // along Z: a plate normal to Y
            ranges.On(Z, z, z + run).On(Y, y, y);
            extent = std::fabs(zLines[z + run] - zLines[z]);
            normal = Y;
            frame = &turned;
            // The position moves on after the range and the extent have been taken from the old
            // one.
            z += run;
        } else { // along Y: a plate normal to Z
            ranges.On(Y, y, y + run).On(Z, z, z);
            extent = std::fabs(yLines[y + run] - yLines[y]);
            normal = Z;
            frame = &site.frame;
            y += run;
        }
        // Runs alternate between the two axes, so this must happen once for every run.
        axis = 1 - axis;
        CGridNode* nodes[6];
        RangeNodes(site, ranges.first, ranges.last, nodes);
        const fx::RefPtr<CModelProps> placed = PlaceProps(site, extent / total, *frame);
        site.container.AddElement(std::make_unique<CSolvElemPlate>(&site.fragment, placed.Get(), nodes, normal));
        AddHeatSourceBox(site, placed.Get(), nodes);
    }
}

// ---- Inclined block ---------------------------------------------------------------------------

void GetInclinedBlockSection(const TElementSite& site, TPoint2d corners[4])
{
    const auto* shape = dynamic_cast<const CGeom_IBlock*>(site.node.GetShape());
    // A shape of another type counts as having no incline. The corners then coincide in pairs and
    // the section shrinks to the diagonal of the rectangle.
    const double h = shape ? shape->GetIncline() : 0.0;
    const int Y = site.g[1], Z = site.g[2];
    const double z0 = site.FirstCoord(Z), z1 = site.LastCoord(Z);
    const double y0 = site.FirstCoord(Y), y1 = site.LastCoord(Y);
    // Y rises with Z when both local directions have the same sign, otherwise the section is
    // mirrored in Y. For Z 0 to 5, Y 0 to 2 and h = 1 the corners are (0, 0), (1, 0), (5, 2), (4,
    // 2), or mirrored (0, 2), (1, 2), (5, 0), (4, 0).
    const bool sameSense = (site.s[1] > 0) == (site.s[2] > 0);
    const double ya = sameSense ? y0 : y1, yb = sameSense ? y1 : y0;
    // The corners go round the outline, so the sloped sides are 1 to 2 and 3 to 0. Both the
    // surface and the cell builder rely on this order.
    corners[0] = {z0, ya};
    corners[1] = {z0 + h, ya};
    corners[2] = {z1, yb};
    corners[3] = {z1 - h, yb};
}

namespace {

// Even-odd crossing test.
bool PointInPolygon(const TPoint2d& p, const TPoint2d* ring, int n)
{
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const TPoint2d& a = ring[i];
        const TPoint2d& b = ring[j];
        // An edge counts when exactly one of its ends is above the point. A horizontal edge fails
        // that test first, so the division by b.y - a.y cannot be by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Distance to a segment; a segment of zero length is far from everything.
double SegmentDistance(const TPoint2d& p, const TPoint2d& a, const TPoint2d& b)
{
    const TPoint2d d = b - a;
    const double length2 = d.x * d.x + d.y * d.y;
    if (!(length2 > 0))
        return 1e10;
    // Clamping turns the distance to the line into the distance to the segment. For a = (0, 0), b
    // = (2, 0) and p = (5, 4), t is 2.5, becomes 1, and the result is 5, measured from b.
    const double t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2, 0.0, 1.0);
    const TPoint2d q = a + d * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}

} // namespace

void BuildInclinedBlockCells(TElementSite& site)
{
    TPoint2d section[4];
    GetInclinedBlockSection(site, section);
    const int X = site.g[0], Y = site.g[1], Z = site.g[2];
    const CGridNodesArray& zAxis = site.grid.GetAxis(Z);
    const CGridNodesArray& yAxis = site.grid.GetAxis(Y);
    const double length = site.LastCoord(X) - site.FirstCoord(X);
    struct TCell
    {
        int32_t z, y;
        double volume;
    };
    // Cells are collected first because each share needs the total volume of the cells taken.
    std::vector<TCell> taken;
    double total = 0.0;
    for (int32_t i = site.First(Z); i < site.Last(Z); ++i)
        for (int32_t j = site.First(Y); j < site.Last(Y); ++j) {
            const double dz = zAxis.GetCoord(i + 1) - zAxis.GetCoord(i);
            const double dy = yAxis.GetCoord(j + 1) - yAxis.GetCoord(j);
            const TPoint2d centre{(zAxis.GetCoord(i) + zAxis.GetCoord(i + 1)) / 2,
                                  (yAxis.GetCoord(j) + yAxis.GetCoord(j + 1)) / 2};
            // Half the longer side of the cell. A cell whose centre is outside is still taken if a
            // sloped side passes closer than this: a 1 by 2 cell reaches 1, so a side 0.8 away is
            // enough. This keeps a section thinner than the cells from vanishing.
            const double half = 0.5 * std::max(dy, dz);
            const double near = std::min(SegmentDistance(centre, section[1], section[2]),
                                         SegmentDistance(centre, section[3], section[0]));
            if (PointInPolygon(centre, section, 4) || half > near) {
                // A taken cell counts with its full volume even if the section covers just part of
                // it, so the shares add up to 1.
                taken.push_back({i, j, dy * dz * length});
                total += dy * dz * length;
            }
        }
    if (!(total > 0))
        return;
    for (const TCell& cell : taken) {
        TRanges ranges(site);
        // Each cell extends over the object's whole X range, as the section is the same all along
        // it.
        ranges.On(Z, cell.z, cell.z + 1).On(Y, cell.y, cell.y + 1);
        CGridNode* nodes[6];
        RangeNodes(site, ranges.first, ranges.last, nodes);
        const fx::RefPtr<CModelProps> placed = PlaceProps(site, cell.volume / total);
        site.container.AddElement(std::make_unique<CSolvElemBox>(&site.fragment, placed.Get(), nodes));
        AddHeatSourceBox(site, placed.Get(), nodes);
    }
}

// ---- Columns of the cylinder and the prism ------------------------------------------------------

namespace {

// One element group per column of A cells: a box between the column's B nodes over the whole C
// range, and prisms for the cut cells below and above it. Each column takes its area share.
void BuildColumnElements(TElementSite& site, int A, int B, const TColumnArray& columns, const TDoubleArray& aLines,
                         const TDoubleArray& bLines)
{
    // Column records and line lists count from the fragment's first line. These offsets turn them
    // into grid indices.
    const int32_t a0 = site.First(A), b0 = site.First(B);
    const int32_t bCount = bLines.GetCount();
    std::vector<double> weights(static_cast<size_t>(columns.GetCount()), 0.0);
    double sum = 0.0;
    for (int32_t k = 0; k < columns.GetCount(); ++k) {
        const TColumnRecord& column = columns[k];
        // A column without a valid box keeps weight 0, though it may still have cut cells.
        if (column.start < 0 || column.end >= bCount || column.start >= column.end)
            continue;
        weights[size_t(k)] = (bLines[column.end] - bLines[column.start]) * (aLines[k + 1] - aLines[k]);
        sum += weights[size_t(k)];
    }
    // The axis numbers 0, 1 and 2 add up to 3, so this is the remaining one.
    const int C = 3 - A - B;
    for (int32_t k = 0; k < columns.GetCount(); ++k) {
        const TColumnRecord& column = columns[k];
        // If no column has a box, each takes an equal part. The elements of one column share a
        // single set of placed properties.
        const double share = sum > 0 ? weights[size_t(k)] / sum : 1.0 / columns.GetCount();
        const fx::RefPtr<CModelProps> placed = PlaceProps(site, share);
        const auto addAt = [&](int32_t low, int32_t high, bool prism, double aCut, double bSide) {
            // A cut cell next to the first or last line would lie outside the fragment and is
            // dropped here.
            if (low < 0 || high >= bCount)
                return;
            TRanges ranges(site);
            ranges.On(A, a0 + k, a0 + k + 1).On(B, b0 + low, b0 + high);
            CGridNode* nodes[6];
            RangeNodes(site, ranges.first, ranges.last, nodes);
            if (!prism) {
                site.container.AddElement(std::make_unique<CSolvElemBox>(&site.fragment, placed.Get(), nodes));
                AddHeatSourceBox(site, placed.Get(), nodes);
                return;
            }
            // The vector describes the cut within the (A, B) plane. It has no part along C because
            // the prism extends over that whole range.
            TPoint3d v;
            v[A] = aCut;
            v[B] = bSide;
            v[C] = 0.0;
            site.container.AddElement(std::make_unique<CSolvElemPrism>(&site.fragment, placed.Get(), nodes, v));
        };
        if (column.start < column.end)
            addAt(column.start, column.end, false, 0, 0);
        // A zero step means that there is no cut cell at this end. Otherwise the cut cell is the
        // single one just before the box, and for endStep the one just after it.
        if (column.startStep != 0)
            addAt(column.start - 1, column.start, true, column.startStep, column.startSide);
        if (column.endStep != 0)
            addAt(column.end, column.end + 1, true, column.endStep, column.endSide);
    }
}

} // namespace

void BuildCylinderCells(TElementSite& site)
{
    const int A = site.g[0], B = site.g[1];
    TDoubleArray aLines, bLines;
    site.CollectLines(A, aLines);
    site.CollectLines(B, bLines);
    TColumnArray columns;
    // The ellipse is approximated in the cross-section alone. BuildColumnElements then extends
    // each column over the full range along the third axis.
    BuildEllipseColumns(Span(aLines), Span(bLines), columns);
    BuildColumnElements(site, A, B, columns, aLines, bLines);
}

void BuildPrismCells(TElementSite& site)
{
    const int g1 = site.g[1], g2 = site.g[2];
    const auto meanSpacing = [&](int axis) {
        const int32_t cells = site.Last(axis) - site.First(axis);
        // An axis without cells reports 0 instead of dividing by zero.
        return cells > 0 ? (site.LastCoord(axis) - site.FirstCoord(axis)) / cells : 0.0;
    };
    // The columns stand on the axis with the coarser lines and are measured along the finer one:
    // mean spacings of 0.5 along Z and 0.2 along Y make A = Z. Equal spacings keep A = Y.
    const bool alongZ = meanSpacing(g2) > meanSpacing(g1);
    const int A = alongZ ? g2 : g1, B = alongZ ? g1 : g2;
    // Both signs point away from the right-angled edge at local y = 0, z = 1. From there y grows
    // with s[1] while z falls, hence the minus on s[2]. They must be exchanged together with A and
    // B.
    const int a = alongZ ? -site.s[2] : site.s[1];
    const int b = alongZ ? site.s[1] : -site.s[2];
    TDoubleArray aLines, bLines;
    site.CollectLines(A, aLines);
    site.CollectLines(B, bLines);
    TColumnArray columns;
    BuildLineColumns(a, b, Span(aLines), Span(bLines), columns);
    BuildColumnElements(site, A, B, columns, aLines, bLines);
}

// ---- Cap, pyramid and tetrahedron -------------------------------------------------------------

namespace {

// The height of the shape's surface along g[2] over a point (u, v) of the (g[0], g[1]) plane.
class SurfaceFunction
{
public:
    virtual ~SurfaceFunction() = default;
    // Returns false where the shape has no surface over the point. The height may have been
    // written even then, so it counts only with a true result.
    virtual bool Evaluate(double u, double v, double& w) const = 0;
};

// The corners of the fragment's node box on the object's origin side (O) and the far side (E).
struct TShapeCorners
{
    // On a reversed axis the far coordinate is smaller than the origin one, so differences E - O
    // carry the direction.
    double ou, ov, ow, eu, ev, ew;
    explicit TShapeCorners(const TElementSite& site)
        : ou(site.LocalSideCoord(0, 0)), ov(site.LocalSideCoord(1, 0)), ow(site.LocalSideCoord(2, 0)),
          eu(site.LocalSideCoord(0, 1)), ev(site.LocalSideCoord(1, 1)), ew(site.LocalSideCoord(2, 1))
    {
    }
};

class EllipsoidFunction : public SurfaceFunction
{
public:
    explicit EllipsoidFunction(const TElementSite& site)
    {
        const TShapeCorners c(site);
        m_cu = (c.ou + c.eu) / 2;
        m_cv = (c.ov + c.ev) / 2;
        // Radii need the size alone, while m_h keeps its sign so that a hanging cap bulges
        // downwards.
        m_ru = std::fabs(c.eu - c.ou) / 2;
        m_rv = std::fabs(c.ev - c.ov) / 2;
        m_w0 = c.ow;
        m_h = c.ew - c.ow;
    }
    bool Evaluate(double u, double v, double& w) const override
    {
        const double du = (u - m_cu) / m_ru, dv = (v - m_cv) / m_rv;
        double t = 1 - du * du - dv * dv;
        // Grid points on the rim can come out slightly below 0 through rounding, and the tolerance
        // keeps them. The next step lifts them to 0 so that the square root is defined.
        if (!(t >= -1e-7))
            return false;
        t = std::max(t, 0.0);
        // At 0.6 of the radius along u, t is 0.64 and the surface stands at 0.8 of the full
        // height.
        w = m_w0 + m_h * std::sqrt(t);
        return true;
    }

private:
    double m_cu, m_cv, m_ru, m_rv, m_w0, m_h;
};

// The planes through the apex over the origin corner and the far base edges.
struct TApexPlanes
{
    // Members are initialised in this order, and cu and cv are computed from ku and kv, so the
    // slopes must stay ahead of them. With u from 0 to 4 and heights 0 to 2, ku = -0.5 and cu = 2,
    // which gives 2 at the apex and 0 at the far edge.
    double ku, cu, kv, cv, ow;
    explicit TApexPlanes(const TShapeCorners& c)
        : ku(-(c.ew - c.ow) / (c.eu - c.ou)), cu(c.ew - ku * c.ou), kv(-(c.ew - c.ow) / (c.ev - c.ov)),
          cv(c.ew - kv * c.ov), ow(c.ow)
    {
    }
};

class PyramidSurfaceFunction : public SurfaceFunction
{
public:
    explicit PyramidSurfaceFunction(const TElementSite& site) : m_planes(TShapeCorners(site)), m_sigma(site.s[2]) {}
    bool Evaluate(double u, double v, double& w) const override
    {
        const double a = m_planes.ku * u + m_planes.cu;
        const double b = m_planes.kv * v + m_planes.cv;
        // The plane nearer the base bounds the solid: the lower one if it stands, the higher one
        // if it hangs. Heights 1.5 and 0.5 give 0.5 for a positive sign and 1.5 for a negative
        // one.
        w = (a - b) * m_sigma <= 0 ? a : b;
        // The base fills the whole rectangle, so there is a surface over each of its points.
        return true;
    }

private:
    TApexPlanes m_planes;
    int m_sigma;
};

class TetrahedronSurfaceFunction : public SurfaceFunction
{
public:
    explicit TetrahedronSurfaceFunction(const TElementSite& site) : m_sigma(site.s[2])
    {
        const TShapeCorners c(site);
        const TApexPlanes planes(c);
        m_ku = planes.ku;
        m_kv = planes.kv;
        // One plane through the apex and the two far base corners: the constant makes the height
        // ew at the origin corner, and both slopes lower it from there.
        m_c = c.ew - m_ku * c.ou - m_kv * c.ov;
        m_ow = c.ow;
    }
    bool Evaluate(double u, double v, double& w) const override
    {
        w = m_ku * u + m_kv * v + m_c;
        // Beyond the base's diagonal the plane passes the base and the surface ends. On a 4 by 4
        // base of height 2, point (2, 2) gives 0 and is kept, while (3, 2) gives -0.5 and is not.
        // The tolerance holds points on the diagonal.
        return (w - m_ow) * m_sigma >= -1e-7;
    }

private:
    double m_ku, m_kv, m_c, m_ow;
    int m_sigma;
};

// The C line nearest a height: the first c >= 1 whose midpoint with line c - 1 is at least the
// height, minus 1; above the last midpoint the last line.
int32_t NearestLine(const TDoubleArray& lines, double height)
{
    for (int32_t c = 1; c < lines.GetCount(); ++c)
        if ((lines[c - 1] + lines[c]) / 2 >= height)
            return c - 1;
    return lines.GetCount() - 1;
}

// Directions from a cell corner into the cell on (A, B); corners 0 (A first, B first), 1 (A last),
// 2 (B last), 3 (both last).
constexpr int kCornerDir[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// For two corners that share a cell edge, gives the direction from that edge into the cell:
// corners 1 and 3 are both at the last A, so the result is (-1, 0). Diagonal pairs leave it at (0,
// 0).
void EdgeDirection(int p, int q, int out[2])
{
    const int lo = std::min(p, q), hi = std::max(p, q);
    out[0] = out[1] = 0;
    if (lo == 0 && hi == 1)
        out[1] = 1;
    else if (lo == 0 && hi == 2)
        out[0] = 1;
    else if (lo == 1 && hi == 3)
        out[0] = -1;
    else if (lo == 2 && hi == 3)
        out[1] = -1;
}

// Cells of a volume under (or over) a surface: per cell column the cut cells at the surface and a
// prism or box column down to the base. Heights are counted as depths from the base, so one rule
// serves shapes that stand on their base and shapes that hang from it.
class CSurfaceVolumeBuilder
{
public:
    CSurfaceVolumeBuilder(TElementSite& site, const SurfaceFunction& surface) : m_site(site)
    {
        m_up = site.s[2] > 0;
        site.CollectLines(site.g[0], m_aLines);
        site.CollectLines(site.g[1], m_bLines);
        site.CollectLines(site.g[2], m_cLines);
        // The line on which the base lies: the first for a standing shape, the last for a hanging
        // one.
        m_base = m_up ? 0 : m_cLines.GetCount() - 1;
        const int32_t na = m_aLines.GetCount(), nb = m_bLines.GetCount();
        // The value -1 marks points without a surface. It is below every real depth, so such
        // corners come first when BuildCell sorts.
        m_depth.assign(static_cast<size_t>(na * nb), -1);
        for (int32_t j = 0; j < na; ++j)
            for (int32_t i = 0; i < nb; ++i) {
                double w = 0.0;
                if (surface.Evaluate(m_aLines[j], m_bLines[i], w)) {
                    const int32_t height = NearestLine(m_cLines, w);
                    m_depth[size_t(j * nb + i)] = m_up ? height - m_base : m_base - height;
                }
            }
    }

    void Build()
    {
        // Needed before the first cell, since every element is created with these properties.
        m_whole = PlaceProps(m_site, 1.0);
        for (int32_t j = 0; j + 1 < m_aLines.GetCount(); ++j)
            for (int32_t i = 0; i + 1 < m_bLines.GetCount(); ++i)
                BuildCell(j, i);
        // Waits until all cells are built, because the boxes' shares need the complete volume.
        Flush();
    }

private:
    int32_t Depth(int32_t j, int32_t i) const { return m_depth[size_t(j * m_bLines.GetCount() + i)]; }

    void BuildCell(int32_t j, int32_t i)
    {
        // The order must match the corner numbers of kCornerDir.
        const int32_t depth[4] = {Depth(j, i), Depth(j + 1, i), Depth(j, i + 1), Depth(j + 1, i + 1)};
        int corner[4] = {0, 1, 2, 3};
        // Undefined corners first, then by depth; equal ones keep the corners' order.
        std::stable_sort(corner, corner + 4, [&](int p, int q) { return depth[p] < depth[q]; });
        int defined = 0;
        for (const int32_t d : depth)
            defined += d >= 0 ? 1 : 0;
        const int32_t h0 = depth[corner[0]], h1 = depth[corner[1]], h2 = depth[corner[2]], h3 = depth[corner[3]];
        // Two defined corners or fewer do not make a cell, nor does a surface that lies on the
        // base at every corner.
        if (defined < 3 || h3 <= 0)
            return;
        const int* dir0 = kCornerDir[corner[0]];
        const int* dir3 = kCornerDir[corner[3]];
        int edge[2];
        EdgeDirection(corner[2], corner[3], edge);
        int32_t top = h3;
        // The undefined corner has sorted to the front, so h0 is -1 and dir0 points away from it.
        // The column below is a triangular prism without that corner. Depths -1, 2, 3, 3 give a
        // pyramid in layer 2 to 3 and a prism from 0 to 2.
        if (defined == 3) {
            if (h1 < h3 && h2 == h3) {
                Add<CSolvElemPyramid>(j, i, h3 - 1, h3, edge[0] - dir0[0], edge[1] - dir0[1], 1);
                top = h3 - 1;
            } else if (h2 < h3) {
                // A single deepest corner leaves a tetrahedron in the top layer. If the three
                // defined depths are equal, neither branch applies and the prism takes the full
                // height.
                Add<CSolvElemTetrahedron>(j, i, h3 - 1, h3, dir3[0], dir3[1], 1);
                top = h3 - 1;
            }
            if (0 < top)
                Add<CSolvElemPrism>(j, i, 0, top, -dir0[0], -dir0[1], 0);
            return;
        }
        if (h0 < h3) {
            if (h1 == h3) {
                // One corner is lower than the other three, so the top layer is a cell with that
                // corner cut off: depths 2, 3, 3, 3 give a heptahedron from 2 to 3 on a box from 0
                // to 2.
                Add<CSolvElemHeptahedron>(j, i, h3 - 1, h3, -dir0[0], -dir0[1], 1);
                top = h3 - 1;
            } else if (h2 == h3) {
                Add<CSolvElemPrism>(j, i, h3 - 1, h3, edge[0], edge[1], 1);
                top = h3 - 1;
            } else if (h0 < h3 - 1) {
                // The surface drops two layers or more below a single peak, so the cut takes two
                // layers: depths 1, 2, 2, 3 give a tetrahedron from 2 to 3, a heptahedron from 1
                // to 2 and a box from 0 to 1. As h0 is at least 0 here, h3 - 2 cannot be negative.
                Add<CSolvElemTetrahedron>(j, i, h3 - 1, h3, dir3[0], dir3[1], 1);
                Add<CSolvElemHeptahedron>(j, i, h3 - 2, h3 - 1, dir3[0], dir3[1], 1);
                top = h3 - 2;
            } else {
                // The other three corners are exactly one layer lower, as in 2, 2, 2, 3, and one
                // pyramid closes the step.
                Add<CSolvElemPyramid>(j, i, h3 - 1, h3, dir3[0], dir3[1], 2);
                top = h3 - 1;
            }
        }
        // A cell cut right down to the base has no box under it.
        if (0 < top)
            AddBox(j, i, 0, top);
    }

    // The cell column's lines from depth d1 to depth d2.
    void Nodes(int32_t j, int32_t i, int32_t d1, int32_t d2, CGridNode* nodes[6]) const
    {
        const int A = m_site.g[0], B = m_site.g[1], C = m_site.g[2];
        const int32_t c1 = m_up ? m_base + d1 : m_base - d2;
        const int32_t c2 = m_up ? m_base + d2 : m_base - d1;
        TRanges ranges(m_site);
        ranges.On(A, m_site.First(A) + j, m_site.First(A) + j + 1)
            .On(B, m_site.First(B) + i, m_site.First(B) + i + 1)
            .On(C, m_site.First(C) + c1, m_site.First(C) + c2);
        RangeNodes(m_site, ranges.first, ranges.last, nodes);
    }

    // Elements wait in m_made and reach the container in Flush. A column with a missing node gives
    // no element.
    template <class Element>
    void Add(int32_t j, int32_t i, int32_t d1, int32_t d2, int va, int vb, int vc)
    {
        CGridNode* nodes[6];
        Nodes(j, i, d1, d2, nodes);
        if (!AllNodes(nodes))
            return;
        TPoint3d v;
        v[m_site.g[0]] = va;
        v[m_site.g[1]] = vb;
        // The third component is stated for a standing shape and changes sign for a hanging one.
        v[m_site.g[2]] = m_up ? vc : -vc;
        m_made.push_back(std::make_unique<Element>(&m_site.fragment, m_whole.Get(), nodes, v));
    }

    void AddBox(int32_t j, int32_t i, int32_t d1, int32_t d2)
    {
        CGridNode* nodes[6];
        Nodes(j, i, d1, d2, nodes);
        if (!AllNodes(nodes))
            return;
        // Just the boxes add to the volume, so their shares sum to 1 without the cut cells.
        m_volume += BoxVolume(nodes);
        m_made.push_back(std::make_unique<CSolvElemBox>(&m_site.fragment, m_whole.Get(), nodes));
    }

    // The boxes take their volume's share of the object's amounts; the cut cells keep the whole.
    void Flush()
    {
        for (auto& element : m_made) {
            // Without any box volume there is nothing to divide, and the elements go in as they
            // were made.
            if (!element->IsRectangular() || !(m_volume > 0)) {
                m_site.container.AddElement(std::move(element));
                continue;
            }
            // The nodes are copied out before the element is moved into the container, because the
            // heat source below still needs them.
            CGridNode* nodes[6];
            for (int k = 0; k < 6; ++k)
                nodes[k] = element->GetNode(k);
            const fx::RefPtr<CModelProps> share = PlaceProps(m_site, BoxVolume(nodes) / m_volume);
            // Replaces the whole properties given at creation. Boxes of volume 1 and 3 receive
            // 0.25 and 0.75 of the amounts.
            element->SetProps(share.Get());
            m_site.container.AddElement(std::move(element));
            AddHeatSourceBox(m_site, share.Get(), nodes);
        }
        // The moves left empty pointers behind, which are discarded here.
        m_made.clear();
    }

    TElementSite& m_site;
    bool m_up = true;
    int32_t m_base = 0;
    TDoubleArray m_aLines, m_bLines, m_cLines;
    std::vector<int32_t> m_depth; // per (A line, B line); -1 where the surface is not defined
    fx::RefPtr<CModelProps> m_whole;
    std::vector<std::unique_ptr<CSolvElem>> m_made;
    double m_volume = 0.0;
};

} // namespace

void BuildCapCells(TElementSite& site)
{
    // The builder samples the surface in its constructor and keeps no reference to it, so a local
    // object is enough. The pyramid and the tetrahedron take the same path with their own height
    // functions.
    const EllipsoidFunction surface(site);
    CSurfaceVolumeBuilder(site, surface).Build();
}

void BuildPyramidCells(TElementSite& site)
{
    const PyramidSurfaceFunction surface(site);
    CSurfaceVolumeBuilder(site, surface).Build();
}

void BuildTetrahedronCells(TElementSite& site)
{
    const TetrahedronSurfaceFunction surface(site);
    CSurfaceVolumeBuilder(site, surface).Build();
}
