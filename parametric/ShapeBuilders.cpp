/*
 * Fills a group with simple parts (boxes, right prisms, flat plates, cutting slabs) that together
 * approximate round and inclined bodies. Each builder first empties the group, then adds its parts
 * and, where they carry properties, splits the power among them last, because every part starts
 * with a full copy. The block with a hole and the cylinder sector share one walk along the half
 * ellipse; AddHoleSegments only appends, so the sector can call it for its inner region and go on
 * numbering from the count it returns.
 */
#include "parametric/ShapeBuilders.h"

#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"
#include "parametric/ObjLayout.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double kPi = std::numbers::pi;

struct TXY
{
    double x = 0;
    double y = 0;
};

QString SegmentName(int32_t number)
{
    // Loaded at the first call and kept for the rest of the run.
    static const QByteArray format = LoadString(IDS_INCLINED_BLOCK_SEGMENT).toUtf8();
    return QString::asprintf(format.constData(), number);
}

// Every part in the group with its own clone of the properties.
void AddShapePart(CGroupObj& group, const CModelProps* props, int32_t shape, const QString& name, const TPoint3d& size,
             const NodeFrame& frame)
{
    const fx::RefPtr<CModelProps> own = CloneLayoutProps(props);
    const fx::RefPtr<CCompObj> part = CreateCompObjFromProps(own.Get(), shape, false);
    part->SetName(name);
    part->SetSize(size.x, size.y, size.z);
    part->SetFrame(frame);
    group.AddChild(part);
}

// lo must not exceed hi on any axis, as the size is their difference; callers drop flat boxes
// beforehand.
void AddBox(CGroupObj& group, const CModelProps* props, const QString& name, const TPoint3d& lo, const TPoint3d& hi)
{
    NodeFrame frame;
    frame.translation = lo;
    AddShapePart(group, props, kShapeBox, name, hi - lo, frame);
}

// The quarter-turn frame whose prism (right angle at local (0, 0, z), legs along local z and y,
// extruded along local x) stands on the right triangle with the right angle at corner and the
// other corners p and q, extruded by length along the parent axis that the three points share.
// The triangle's legs lie along parent axes, so exactly one orientation fits.
std::optional<std::pair<NodeFrame, TPoint3d>> PrismOn(const TPoint3d& corner, const TPoint3d& p, const TPoint3d& q,
                                                      int extrusionAxis, double length)
{
    const double scale = std::max({std::fabs(p.x - corner.x), std::fabs(p.y - corner.y), std::fabs(p.z - corner.z),
                                   std::fabs(q.x - corner.x), std::fabs(q.y - corner.y), std::fabs(q.z - corner.z)});
    // Relative to the longest leg, so the fit tests work alike for small and large triangles.
    const double tol = scale * 1e-9;
    // The 64 combinations of quarter turns cover all 24 axis-aligned orientations, some of them
    // repeatedly; the first that fits is taken.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) {
                NodeFrame frame;
                frame.RotateQuarterTurns(2, k);
                frame.RotateQuarterTurns(1, j);
                frame.RotateQuarterTurns(0, i);
                // The exact comparison with 1 below relies on quarter turns mapping axes onto axes
                // without rounding.
                const TPoint3d along = frame.map.MapToParent({1, 0, 0});
                if (std::fabs(along[extrusionAxis]) != 1)
                    continue;
                // The local origin is the far end of the z leg, which may be p or q depending on
                // how the triangle is handed, so both are tried.
                for (const auto& [origin, far] : {std::pair(p, q), std::pair(q, p)}) {
                    frame.translation = origin;
                    if (along[extrusionAxis] < 0)
                        frame.translation[extrusionAxis] += length;
                    const TPoint3d c = frame.ParentToLocal(corner);
                    const TPoint3d f = frame.ParentToLocal(far);
                    // The right angle must land straight above the origin along z, and the other
                    // corner beside it along positive y. The distances found there are the prism's
                    // y and z sizes.
                    if (std::fabs(c.x) <= tol && std::fabs(c.y) <= tol && c.z > tol && std::fabs(f.x) <= tol &&
                        f.y > tol && std::fabs(f.z - c.z) <= tol)
                        return std::pair(frame, TPoint3d{length, f.y, c.z});
                }
            }
    // Reached when a leg has no length or does not follow an axis; the callers then add no part.
    return std::nullopt;
}

// A prism over z from 0 to Z on a right triangle of the xy plane.
void AddUprightPrism(CGroupObj& group, const CModelProps* props, const QString& name, TXY corner, TXY p, TXY q,
                     double Z)
{
    if (const auto placed = PrismOn({corner.x, corner.y, 0}, {p.x, p.y, 0}, {q.x, q.y, 0}, 2, Z))
        AddShapePart(group, props, kShapePrism, name, placed->second, placed->first);
}

// The right triangle between the chord p0-p1 and the level line through the end that bounds
// its box (p0 when firstBounds), as a prism over z; none for a level chord.
void AddChordPrism(CGroupObj& group, const CModelProps* props, const QString& name, TXY p0, TXY p1, bool firstBounds,
                   double Z, double tol)
{
    // Under a level chord a box alone fills the segment.
    if (std::fabs(p1.y - p0.y) <= tol)
        return;
    const TXY& bounding = firstBounds ? p0 : p1;
    const TXY& other = firstBounds ? p1 : p0;
    // The corner takes its height from one end and its x from the other. For the chord (5, 0) to
    // (4, 3), bounding by the first end gives (4, 0), inside the ellipse as the sector needs;
    // bounding by the second gives (5, 3), outside it as the hole needs.
    AddUprightPrism(group, props, name, TXY{other.x, bounding.y}, p0, p1, Z);
}

// The ellipse walk the block and the sector share: the upper half in n steps, each segment
// given to add with its quadrant's mirror after it (lower half: y negated).
template <class Add>
int32_t WalkHalfEllipse(double a, double b, int32_t segments, const TQuadrants& quadrants, double tol, int32_t counter,
                        Add add)
{
    const int32_t n = segments / 2;
    // Also keeps the division below from a zero count; the caller's number comes back unchanged.
    if (n <= 0)
        return counter;
    const double dphi = kPi / n;
    TXY p0{a, 0};
    for (int32_t k = 1; k <= n; ++k) {
        const TXY p1{a * std::cos(k * dphi), b * std::sin(k * dphi)};
        // The midpoint decides the side, and the tolerance puts a chord centred on x = 0 on the
        // right. The quadrant indices run 0 upper right, 1 upper left, 2 lower left, 3 lower
        // right.
        const bool right = (p0.x + p1.x) / 2 >= -tol;
        const int upper = right ? 0 : 1;
        const int lower = right ? 3 : 2;
        // The number advances just for segments that are added, so names stay consecutive when
        // quadrants are left out.
        if (quadrants[upper])
            add(p0, p1, true, ++counter);
        if (quadrants[lower])
            add(TXY{p0.x, -p0.y}, TXY{p1.x, -p1.y}, false, ++counter);
        p0 = p1;
    }
    return counter;
}

} // namespace

int32_t SectorSegmentCount(int32_t index)
{
    // Gives 8, 12, 16, 20 or 24. Multiples of four put a vertex at the quarter turn, so no chord
    // spans two quadrants. An index out of range gives 0, for which the ellipse walk adds nothing.
    return index >= 0 && index <= 4 ? 8 + 4 * index : 0;
}

int32_t CutoutSegmentCount(int32_t index)
{
    // Gives the odd numbers from 3 to 21; an odd count of slabs has a middle one as wide as the
    // ellipse itself.
    return index >= 0 && index <= 9 ? 3 + 2 * index : 0;
}

// Fills the X by Y block, centred on the z axis, around an ellipse that touches its sides. With X
// = Y = 2 and 8 segments the first chord runs from (1, 0) to (0.707, 0.707): a prism fills it out
// to the corner (1, 0.707) and a box covers y from 0.707 to 1. The second chord ends at (0, 1), on
// the edge, and gets a prism alone.
int32_t AddHoleSegments(CGroupObj& group, double X, double Y, double Z, const CModelProps* props, int32_t segments,
                        const TQuadrants& quadrants, int32_t counter)
{
    const double tol = std::max(X, Y) * 1e-10;
    const double edge = Y / 2;
    return WalkHalfEllipse(X / 2, Y / 2, segments, quadrants, tol, counter, [&](TXY p0, TXY p1, bool upper, int32_t c) {
        const QString name = SegmentName(c);
        // The chord end nearer the block's edge bounds the box; the prism fills up to it.
        AddChordPrism(group, props, name, p0, p1, std::fabs(p0.y) > std::fabs(p1.y), Z, tol);
        // The walk goes from right to left, so x1 is the lower bound and x0 the upper.
        const double x1 = std::min(p0.x, p1.x);
        const double x0 = std::max(p0.x, p1.x);
        const double from = std::max(std::fabs(p0.y), std::fabs(p1.y));
        if (edge - from > tol) {
            if (upper)
                AddBox(group, props, name + QLatin1Char('b'), {x1, from, 0}, {x0, edge, Z});
            else
                AddBox(group, props, name + QLatin1Char('b'), {x1, -edge, 0}, {x0, -from, Z});
        }
    });
}

void BuildBlockWithHole(CGroupObj& group, double X, double Y, double Z, const CModelProps* props, int32_t segments,
                        const TQuadrants& quadrants)
{
    group.RemoveAllChildren();
    AddHoleSegments(group, X, Y, Z, props, segments, quadrants, 0);
    // Must follow the last part, as the split goes over the group's children.
    group.SplitPowerByVolume();
}

double SectorInteriorLimit(double X, double Y, int32_t segments)
{
    const double r = std::min(X, Y) / 2;
    const double t = 2 * kPi / segments;
    double largest = 0;
    for (int32_t i = 1; i <= std::max(segments / 4 - 1, 1); ++i)
        largest = std::max(largest, std::min(std::fabs(r * std::cos(i * t)), std::fabs(r * std::sin(i * t))));
    return 2 * largest;
}

// A hollow sector is made of two regions: a square of side q with a round hole, from
// AddHoleSegments, and the space between that square and the outer ellipse, from the walk below. A
// solid one uses the walk alone, filling down to the axis.
void BuildCylinderSector(CGroupObj& group, double X, double Y, double Z, const CModelProps* props, int32_t segments,
                         const TQuadrants& quadrants, bool hollow, double D)
{
    group.RemoveAllChildren();
    const double a = X / 2;
    const double b = Y / 2;
    const int32_t n = segments / 2;
    const double tol = std::max(X, Y) * 1e-10;
    int32_t counter = 0;
    double q = 0;
    if (hollow && n > 0) {
        // The interior snaps to an outer polygon coordinate within 1 mm, the last match winning.
        const double dphi = kPi / n;
        q = D;
        for (int32_t i = 1; i <= n / 2; ++i) {
            // With a = 0.05, 8 segments and D = 0.07, the 45 degree vertex lies at 0.0354, within
            // 0.001 of 0.035, so q becomes 0.0707 and the square's side falls on a chord end.
            if (std::fabs(D / 2 - a * std::cos(i * dphi)) <= 0.001)
                q = 2 * a * std::cos(i * dphi);
            if (std::fabs(D / 2 - b * std::sin(i * dphi)) <= 0.001)
                q = 2 * b * std::sin(i * dphi);
        }
        // An interior that vanishes, be it given as zero or snapped to the vertex at x = 0, is
        // built as a solid.
        if (std::fabs(q) <= tol)
            hollow = false;
        else
            counter = AddHoleSegments(group, q, q, Z, props, segments, quadrants, 0);
    }
    const double g = q / 2;
    WalkHalfEllipse(a, b, segments, quadrants, tol, counter, [&](TXY p0, TXY p1, bool upper, int32_t c) {
        const QString name = SegmentName(c);
        // The chord end nearer the axis bounds the box; the prism fills the rest up to the chord.
        AddChordPrism(group, props, name, p0, p1, std::fabs(p0.y) < std::fabs(p1.y), Z, tol);
        const double x1 = std::min(p0.x, p1.x);
        const double x0 = std::max(p0.x, p1.x);
        // The lower of the two chord ends: boxes reach up to here and the prism takes the rest.
        const double h = std::min(std::fabs(p0.y), std::fabs(p1.y));
        // A box over x from, to and |y| from lo to hi, on this segment's side of the axis; one
        // without height would be a degenerate component.
        const auto box = [&](const QString& suffix, double from, double to, double lo, double hi) {
            if (hi - lo <= tol || to - from <= tol)
                return;
            if (upper)
                AddBox(group, props, name + suffix, {from, lo, 0}, {to, hi, Z});
            else
                AddBox(group, props, name + suffix, {from, -hi, 0}, {to, -lo, Z});
        };
        const QString b1 = QStringLiteral("b");
        const QString c1 = QStringLiteral("c");
        if (!hollow) {
            box(b1, x1, x0, 0, h);
        } else if ((x1 >= 0 && x1 >= g - tol) || (x0 <= 0 && x0 <= -g + tol)) {
            // The chord lies wholly beside the square, so its box goes down to the axis.
            box(b1, x1, x0, 0, h);
        } else if (x1 >= 0 && x1 < g - tol && x0 > g + tol) {
            // The chord passes over the square's side at g: one box stands beside the square up to
            // its top, the other lies above that level across the whole chord.
            box(b1, g, x0, 0, g);
            box(c1, x1, x0, g, h);
        } else if (x1 <= 0 && x0 > -g + tol && x1 < -g - tol) {
            // The same on the left, with the square's side at -g.
            box(b1, x1, -g, 0, g);
            box(c1, x1, x0, g, h);
        } else if (x1 >= -g - tol && x1 <= g + tol) {
            // The chord lies above the square, whose parts already fill everything below g.
            if (std::fabs(h - g) > 1e-5)
                box(b1, x1, x0, g, h);
        }
    });
    group.SplitPowerByVolume();
}

// Approximates an ellipse with semi-axes a and b by boxes of the CUT kind laid side by side along
// its longer axis. The slab ends sit at equal angle steps and each width is taken at the middle
// angle. With a = b = 1 and three slabs, the first spans 0.5 to 1 with half width 0.5, and the
// second -0.5 to 0.5 with half width 1. No properties come in, so there is no power to split, and
// the names count from 0.
void BuildCylinderCutout(CGroupObj& group, double a, double b, double Z, int32_t slabs)
{
    group.RemoveAllChildren();
    if (slabs <= 0)
        return;
    const double d = kPi / slabs;
    const bool acrossX = a >= b;
    const double along = acrossX ? a : b;
    const double across = acrossX ? b : a;
    for (int32_t e = 0; e < slabs; ++e) {
        const double from = along * std::cos((e + 1) * d);
        const double to = along * std::cos(e * d);
        const double half = across * std::sin((e + 0.5) * d);
        const fx::RefPtr<CCompObj> slab = CreateCompObj(kKindCUT, kShapeBoxOrEmpty);
        slab->SetName(SegmentName(e));
        if (acrossX) {
            slab->SetSize(to - from, 2 * half, Z);
            slab->GetFrame().TranslateLocal({from, -half, 0});
        } else {
            slab->SetSize(2 * half, to - from, Z);
            slab->GetFrame().TranslateLocal({-half, from, 0});
        }
        group.AddChild(slab);
    }
}

namespace {

// A plate standing on the line q0-q1 over z from 0 to Z: a rectangle when the line follows an
// axis, else a sloped baffle.
void AddWallPlate(CGroupObj& group, const CModelProps* props, const QString& name, TXY q0, TXY q1, double Z, double tol)
{
    const TPoint3d d{q1.x - q0.x, q1.y - q0.y, 0};
    const bool sloped = std::fabs(d.x) > tol && std::fabs(d.y) > tol;
    for (int turns = 0; turns < 4; ++turns) {
        NodeFrame frame;
        frame.RotateQuarterTurns(2, turns);
        // Stands the plate up, so that its local x runs along the cylinder's axis and takes the
        // size Z.
        frame.RotateQuarterTurns(1, 3);
        frame.translation = {q0.x, q0.y, 0};
        const TPoint3d local = frame.map.MapToLocal(d);
        // Sizes must be positive, so the turn is chosen that makes the line run towards positive
        // local y, and positive local z if sloped. A line shorter than the tolerance fits no turn
        // and gets no plate.
        if (sloped ? (local.y > 0 && local.z > 0) : (local.y > tol && std::fabs(local.z) <= tol)) {
            AddShapePart(group, props, sloped ? kShapeBaffle : kShapeRect, name,
                    {Z, local.y, sloped ? local.z : 0.0}, frame);
            return;
        }
    }
}

} // namespace

// Builds the wall from flat plates on a polygon drawn around the ellipse with semi-axes a and b,
// keeping the part between the angles start and end, in radians. Sides wholly inside the arc
// become one plate; the others are cut where the arc ends.
void BuildHollowCylinder(CGroupObj& group, double a, double b, double Z, double start, double end,
                         const CModelProps* props, double t, int32_t sides)
{
    group.RemoveAllChildren();
    if (sides <= 0)
        return;
    // Every plate has the wall's thickness.
    const fx::RefPtr<CModelProps> plate = CloneLayoutProps(props);
    // The thickness is set on the clone, which leaves the caller's properties as they were.
    if (plate) {
        fx::RefPtr<IScalarProp> thickness;
        if (plate->GetThicknessProp(thickness))
            thickness->SetValue(t);
    }
    const double tol = std::max(a, b) * 1e-10;
    const double dt = 2 * kPi / sides;
    // Widened so that the middle of a side, not its ends, touches the ellipse: four sides with a =
    // 1 give A = 1.414, and the first side stands at x = 1.
    const double A = a / std::cos(dt / 2);
    const double B = b / std::cos(dt / 2);
    // The base angle of the triangle between the centre and one side, used to cut sides at a ray.
    const double p = (kPi - dt) / 2;
    struct TWindow { double lo, hi; };
    TWindow wa, wb;
    // The sides' angles begin at -dt / 2, so the arc is kept twice, one turn apart, to catch the
    // first side below zero. An arc from 270 to 90 degrees passes through zero and becomes -90 to
    // 90 and 270 to 450.
    if (start > end) {
        wa = {start - 2 * kPi, end};
        wb = {start, end + 2 * kPi};
    } else if (start <= end - 2 * kPi) {
        wa = wb = {start - 2 * kPi, end};
    } else {
        wa = {start - 2 * kPi, end - 2 * kPi};
        wb = {start, end};
    }
    int32_t counter = 0;
    const auto vertex = [&](double f) { return TXY{A * std::cos(f), B * std::sin(f)}; };
    for (int32_t i = 0; i < sides; ++i) {
        const double f0 = i * dt - dt / 2;
        const double f1 = i * dt + dt / 2;
        const auto inside = [&](const TWindow& w) { return f0 >= w.lo && f1 <= w.hi; };
        if (inside(wa) || inside(wb)) {
            AddWallPlate(group, plate.Get(), SegmentName(++counter), vertex(f0), vertex(f1), Z, tol);
            continue;
        }
        // Where a ray at the angle u meets the side.
        const auto onSide = [&](double u) {
            // The law of sines gives the ray's length as a fraction of the vertex distance: 1 at
            // the side's start, cos(dt / 2) at its middle.
            const double r = std::sin(p) / std::sin(kPi - p - (u - f0));
            return TXY{A * std::cos(u) * r, B * std::sin(u) * r};
        };
        // A gap in the arc that falls within one side leaves a piece in each window, hence two
        // plates.
        for (const TWindow& w : {wa, wb}) {
            const double lo = std::max(w.lo, f0);
            const double hi = std::min(w.hi, f1);
            // Pieces narrower than one degree are dropped.
            if (hi - lo >= 0.017453292519943295)
                AddWallPlate(group, plate.Get(), SegmentName(++counter), onSide(lo), onSide(hi), Z, tol);
        }
    }
    // The wall is made of plates, so area takes the place of volume as the measure.
    group.SplitPowerByArea();
}

// Compares the sloped length with d: for h = 1 at 60 degrees the length is 2, so d = 0.01 gives
// 200 and passes, while d = 0.007 gives about 286 and is refused.
bool InclinedBlockTooLong(double d, double h, double alpha)
{
    return alpha != 0 && (h / std::cos(alpha)) / d > 250;
}

// Builds a band that rises at alpha over y from 0 to h, d high along z and w wide along x. The
// height its lower face reaches at y = h comes in as o and must agree with h * tan(alpha). A
// refused block returns false with the group already emptied.
bool BuildInclinedBlock(CGroupObj& group, double d, double h, double w, double o, double alpha,
                        const CModelProps* props, int32_t endForm)
{
    group.RemoveAllChildren();
    int32_t counter = 0;
    // The cross-section corners (y, z); every part extruded over x from 0 to w.
    const auto prism = [&](TXY corner, TXY p, TXY q) {
        if (const auto placed = PrismOn({0, corner.x, corner.y}, {0, p.x, p.y}, {0, q.x, q.y}, 0, w))
            AddShapePart(group, props, kShapePrism, SegmentName(++counter), placed->second, placed->first);
    };
    if (alpha == 0) {
        AddBox(group, props, SegmentName(++counter), {0, 0, 0}, {w, h, d});
        group.SplitPowerByVolume();
        return true;
    }
    if (InclinedBlockTooLong(d, h, alpha))
        return false;
    // The distance in y over which the band climbs by its own height d.
    const double s = d / std::tan(alpha);
    const double top = h * std::tan(alpha);
    // Bit 1 extends the lower end past y = 0 to a level cut at z = 0, and bit 2 the upper end past
    // h to a level cut at top + d.
    if (endForm & 1)
        prism({0, 0}, {-s, 0}, {0, d});
    if (endForm & 2)
        prism({h, top + d}, {h, top}, {h + s, top + d});
    // Needs a positive s, as the loop ends only once D * s comes near h. With d = 1, h = 2.5 and
    // 45 degrees, two full steps cover y from 0 to 2 and the closing step the last 0.5.
    for (int32_t D = 1;; ++D) {
        const double y0 = (D - 1) * s;
        const double z0 = (D - 1) * d;
        if (D * s < 0.99 * h) {
            // A full step is two prisms: the first rests on the lower face, the second lies under
            // the upper face, and they meet at z0 + d.
            prism({y0, z0 + d}, {y0, z0}, {y0 + s, z0 + d});
            prism({y0 + s, z0 + d}, {y0, z0 + d}, {y0 + s, z0 + 2 * d});
            continue;
        }
        prism({y0, o}, {y0, z0}, {h, o});
        // When the last step is full to within one percent, o meets z0 + d and the box between the
        // prisms would have next to no height, so it is left out.
        if (std::fabs(D * s - h) <= 0.01 * h) {
            prism({h, o}, {y0, o}, {h, o + d});
        } else {
            prism({h, z0 + d}, {y0, z0 + d}, {h, o + d});
            // In the example above this box covers y from 2 to 2.5 and z from 2.5 to 3, between
            // the two closing prisms.
            AddBox(group, props, SegmentName(++counter), {0, y0, o}, {w, h, z0 + d});
        }
        break;
    }
    group.SplitPowerByVolume();
    return true;
}
