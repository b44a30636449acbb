// The geometric tests of rules 1 and 2, chosen by the pair of shapes: box sets, baffles, cylinders
// and disks, prisms, and the convex facet meshes of the other shapes.
#include "checks/ObjectPairRules.h"

#include "document/PreprocModelData.h"
#include "foundation/BoxPredicates.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomFlat.h"
#include "model/tree/FacetMesh.h"

#include <array>
#include <cmath>

namespace {

using TObj = CPreprocObj;

enum EHandler : int8_t { kNone, kBoxSets, kBaffleBox, kBaffleBaffle, kCylinderBox, kRoundRound, kPrismBox, kFacets };

bool IsBoxLike(int shape)
{
    return shape == kShapeRect || shape == kShapeBox || shape == kShapeBoxOrEmpty;
}

// The handler of the entry (first shape Y, second shape X): it takes the object of shape X first.
using THandlerTable = std::array<std::array<EHandler, kShapeCount>, kShapeCount>;

THandlerTable MakeHandlerTable()
{
    // Value-initialised to kNone, so a pair that is not set below has no test.
    THandlerTable table{};
    const auto set = [&](int y, int x, EHandler h) { table[static_cast<size_t>(y)][static_cast<size_t>(x)] = h; };
    // Two box-like shapes are entered in both orders. A pair such as baffle and box is entered in
    // one order only, and CheckShapePair finds it by also looking it up the other way round.
    for (int y = 0; y < kShapeCount; ++y)
        for (int x = 0; x < kShapeCount; ++x)
            if (IsBoxLike(y) && IsBoxLike(x))
                set(y, x, kBoxSets);
    set(kShapeCylinder, kShapeBaffle, kBoxSets);
    // The box is the column here, which makes the box object the first argument of CheckBaffleBox,
    // CheckCylinderBox and CheckPrismBox. Swapping row and column would hand those tests their
    // objects the wrong way round.
    for (const int x : {kShapeRect, kShapeBox, kShapeBoxOrEmpty}) {
        set(kShapeBaffle, x, kBaffleBox);
        set(kShapeCylinder, x, kCylinderBox);
        set(kShapePrism, x, kPrismBox);
    }
    set(kShapeBaffle, kShapeBaffle, kBaffleBaffle);
    set(kShapeCylinder, kShapeCylinder, kRoundRound);
    set(kShapeDisk, kShapeCylinder, kRoundRound);
    set(kShapeDisk, kShapeDisk, kRoundRound);
    for (const int x : {kShapeBaffle, kShapeCylinder, kShapePrism})
        set(kShapePrism, x, kFacets);
    // This range and the ones below follow the numeric order of the shape enumerators, so a shape
    // added or moved among them changes which pairs get the facet test.
    for (int x = kShapeRect; x <= kShapeTetrahedron; ++x)
        set(kShapeTetrahedron, x, kFacets);
    for (int x = kShapeRect; x <= kShapePyramid; ++x)
        set(kShapePyramid, x, kFacets);
    for (int x = kShapeRect; x <= kShapeCap; ++x)
        set(kShapeCap, x, kFacets);
    for (const int x : {kShapeRect, kShapeBox, kShapeBaffle, kShapeBoxOrEmpty, kShapePrism, kShapeTetrahedron,
                        kShapePyramid, kShapeCap})
        set(kShapeDisk, x, kFacets);
    for (int x = kShapeRect; x <= kShapeCap; ++x)
        set(kShapeIBlock, x, kFacets);
    set(kShapeIBlock, kShapeDisk, kFacets);
    set(kShapeIBlock, kShapeIBlock, kFacets);
    return table;
}

EHandler HandlerOf(int first, int second)
{
    // Built on the first call and shared by all later ones.
    static const THandlerTable table = MakeHandlerTable();
    // A shape number outside the table has no test, so its pair ends up as no conflict.
    if (first < 0 || first >= kShapeCount || second < 0 || second >= kShapeCount)
        return kNone;
    return table[static_cast<size_t>(first)][static_cast<size_t>(second)];
}

bool IsVentOrOpening(const TObj& object)
{
    return object.m_nKind == kKindEVT || object.m_nKind == kKindEOP;
}

// A vent or opening counts when it meets within the tolerance, every other kind when it overlaps
// by more.
bool BoxCounts(const TObj& boxObject, const TBox3d& box, const TBox3d& other, double t)
{
    return IsVentOrOpening(boxObject) ? BoxesIntersectWithin(box, other, t) : BoxesOverlapInside(box, other, t);
}

// The sign tells the side of the plane, positive where the normal points. The value is a distance
// only if the normal has unit length.
double Evaluate(const TPlane& plane, const TPoint3d& p)
{
    return plane.normal.x * p.x + plane.normal.y * p.y + plane.normal.z * p.z + plane.d;
}

// The baffle whose strip has the object's size: a prism's sloped face lies in its plane.
TPlane SlopedPlane(const TObj& object)
{
    // A baffle gives its own plane. Another shape lends its size to a temporary baffle in the
    // object's frame, and an object without a shape leaves that baffle at its default size.
    const CCompGeom* shape = object.m_pComp ? object.m_pComp->GetShape() : nullptr;
    if (const auto* baffle = dynamic_cast<const CGeom_Baffle*>(shape))
        return baffle->GetPlane(object.m_frame);
    CGeom_Baffle strip;
    if (shape)
        strip.SetSize(shape->GetSize());
    return strip.GetPlane(object.m_frame);
}

// In this and the other Check functions true means no conflict. Rule 2 asks whether the box sets
// overlap, any other rule whether they touch; the remaining tests do not receive the rule.
bool CheckBoxSetPair(const TObj& a, const TObj& b, int32_t rule, double t)
{
    return rule == 2 ? !a.m_boxSet.OverlapsSet(b.m_boxSet, t) : !a.m_boxSet.TouchesSet(b.m_boxSet, t);
}

bool CheckBaffleBox(const TObj& boxObject, const TObj& baffle, double t)
{
    // Comparing the bounding boxes first saves the walk through the nodes for objects that are
    // well apart.
    if (!BoxesOverlapInside(boxObject.m_box, baffle.m_box, t))
        return true;
    const TPlane plane = SlopedPlane(baffle);
    for (const TBoxNode& node : boxObject.m_boxSet.GetNodes()) {
        // The plane has no edges, so a node far from the baffle could still be cut by it; only
        // nodes that overlap the baffle's box may go on.
        if (!BoxesOverlapInside(node.box, baffle.m_box, t))
            continue;
        bool positive = false;
        bool negative = false;
        for (int k = 0; k < 8; ++k) {
            const double value = Evaluate(plane, BoxCorner(node.box, k));
            positive = positive || value > 0.0;
            negative = negative || value < 0.0;
        }
        // Corners at -0.2 and 0.3 mean the plane cuts the node. Corners at 0 and 0.3 only touch
        // it, which is allowed. No sign at all means that every corner lies in the plane, which
        // counts as a conflict.
        if ((positive && negative) || (!positive && !negative))
            return false;
    }
    return true;
}

bool CheckBaffleBaffle(const TObj& a, const TObj& b, double t)
{
    if (!BoxesOverlapInside(a.m_box, b.m_box, t))
        return true;
    const auto* shapeA = dynamic_cast<const CGeom_Baffle*>(a.m_pComp ? a.m_pComp->GetShape() : nullptr);
    if (!shapeA)
        return true;
    TPoint3d corners[4];
    shapeA->GetCorners(a.m_frame, corners);
    const TPlane plane = SlopedPlane(b);
    // The four sides of the strip by corner index, without the diagonals 0-3 and 1-2. This depends
    // on the order in which GetCorners fills the array.
    const int edges[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
    for (const auto& edge : edges) {
        const TPoint3d p0 = corners[edge[0]];
        const TPoint3d direction = corners[edge[1]] - p0;
        const double at = Evaluate(plane, p0);
        // The change of the plane's value from one end of the edge to the other.
        const double along = Evaluate(plane, p0 + direction) - at;
        // The edge runs parallel to the plane, so there is no single crossing point and the
        // division below would be by zero.
        if (along == 0.0) {
            if (at == 0.0)
                return false; // the edge lies in the other baffle's plane
            continue;
        }
        // The parameter at which the value reaches zero, 0 being p0 and 1 the other corner. With 2
        // at p0 and a change of -4 it is 0.5, the middle of the edge.
        const double s = -at / along;
        if (PointInsideWithMargin(b.m_box, p0 + direction * s, t))
            return false;
    }
    return true;
}

// The cross-section of a cylinder or disk in the plane of its local axes 0 and 1.
struct TEllipse
{
    // The axes must stay declared first: members are initialised in declaration order, and the
    // centres and half sizes are computed from them.
    int axis0;
    int axis1;
    double centre0;
    double centre1;
    double half0;
    double half1;

    explicit TEllipse(const TObj& round)
        : axis0(round.m_frame.GetLocalAxis(0)), axis1(round.m_frame.GetLocalAxis(1)),
          centre0(0.5 * (round.m_box.Min(axis0) + round.m_box.Max(axis0))),
          centre1(0.5 * (round.m_box.Min(axis1) + round.m_box.Max(axis1))),
          half0(0.5 * round.m_box.Size(axis0)), half1(0.5 * round.m_box.Size(axis1))
    {
    }
    // (p0 - c0)^2 b^2 + (p1 - c1)^2 a^2 - a^2 b^2: negative inside.
    double Value(double p0, double p1) const
    {
        // Multiplied out to avoid dividing by a half size, so only the sign has a meaning, not the
        // amount. With half sizes 2 and 1 about the origin, (1, 0) gives 1 - 4 = -3, inside; (2,
        // 0) gives 0, on the curve; (2, 1) gives 4 + 4 - 4 = 4, outside.
        const double d0 = p0 - centre0;
        const double d1 = p1 - centre1;
        return d0 * d0 * half1 * half1 + d1 * d1 * half0 * half0 - half0 * half0 * half1 * half1;
    }
};

bool CheckCylinderBox(const TObj& boxObject, const TObj& cylinder, double t)
{
    if (!BoxesIntersectWithin(boxObject.m_box, cylinder.m_box, t))
        return true;
    const TEllipse e(cylinder);
    if (e.axis0 < 0 || e.axis1 < 0)
        return true;
    // The points where the ellipse reaches furthest along each axis. They find a node that covers
    // a side of the ellipse while its own corners stay outside: for a unit circle about the
    // origin, the rectangle 0.5 to 3 by -2 to 2 contains (1, 0).
    const double ends[4][2] = {{e.centre0 - e.half0, e.centre1},
                               {e.centre0 + e.half0, e.centre1},
                               {e.centre0, e.centre1 - e.half1},
                               {e.centre0, e.centre1 + e.half1}};
    for (const TBoxNode& node : boxObject.m_boxSet.GetNodes()) {
        const TBox3d& box = node.box;
        // This also settles the extent along the cylinder's axis, since the tests below look only
        // at the two axes across it.
        if (!BoxCounts(boxObject, box, cylinder.m_box, t))
            continue;
        const double lo0 = box.Min(e.axis0), hi0 = box.Max(e.axis0);
        const double lo1 = box.Min(e.axis1), hi1 = box.Max(e.axis1);
        for (const auto& end : ends)
            if (end[0] >= lo0 && end[0] <= hi0 && end[1] >= lo1 && end[1] <= hi1)
                return false;
        // The opposite case, a node small enough to fit between the end points, shows by a corner
        // inside the ellipse. A corner exactly on the curve does not count.
        for (const double c0 : {lo0, hi0})
            for (const double c1 : {lo1, hi1})
                if (e.Value(c0, c1) < 0.0)
                    return false;
    }
    return true;
}

bool CheckRoundRound(const TObj& a, const TObj& b, double t)
{
    // With different axes the two have no common cross-section, so the first object is represented
    // by its box set and only the second by its ellipse.
    if (a.m_frame.GetLocalAxis(2) != b.m_frame.GetLocalAxis(2))
        return CheckCylinderBox(a, b, t);
    // A pair with a disk goes on when the boxes meet within the tolerance, while two cylinders
    // must overlap by more than that.
    const bool disk = a.m_nShape == kShapeDisk || b.m_nShape == kShapeDisk;
    const bool meet = disk ? BoxesIntersectWithin(a.m_box, b.m_box, t) : BoxesOverlapInside(a.m_box, b.m_box, t);
    if (!meet)
        return true;
    // Both directions are needed when one lies inside the other. For circles of radius 1 and 3
    // about one centre, the large one's point (3, 0) gives 9 - 1 = 8 in the small one, outside,
    // but the small one's point (1, 0) gives 9 - 81 = -72 in the large one, inside.
    for (const auto& [first, second] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        const TEllipse e(*first);
        const TEllipse s(*second);
        if (s.axis0 < 0 || s.axis1 < 0)
            continue;
        const double points[4][2] = {{s.centre0, second->m_box.Min(s.axis1)},
                                     {s.centre0, second->m_box.Max(s.axis1)},
                                     {second->m_box.Min(s.axis0), s.centre1},
                                     {second->m_box.Max(s.axis0), s.centre1}};
        for (const auto& p : points)
            if (e.Value(p[0], p[1]) < t)
                return false;
    }
    return true;
}

// 0 when the corners lie on both sides (or, unless ignoreNear, one lies within the tolerance);
// else the side of the non-zero values, 0 when every value is 0.
int BoxSideOfPlane(const TBox3d& box, const TPlane& plane, bool ignoreNear, double t)
{
    bool positive = false;
    bool negative = false;
    for (int k = 0; k < 8; ++k) {
        const double value = Evaluate(plane, BoxCorner(box, k));
        if (!ignoreNear && std::abs(value) <= t)
            return 0;
        positive = positive || value > 0.0;
        negative = negative || value < 0.0;
    }
    if (positive && negative)
        return 0;
    // With ignoreNear set, corners at 0 and 2 give 1 and corners at -2 and 0 give -1.
    return positive ? 1 : negative ? -1 : 0;
}

bool TouchesFromOutside(const TBox3d& box, const TBox3d& prism, double t)
{
    for (int axis = 0; axis < 3; ++axis) {
        // Along an axis where the box is no thicker than the tolerance, both its faces are in
        // nearly the same place and cannot show from which side it touches.
        if (box.Size(axis) <= t)
            continue;
        // A box from 0 to 1 touches a prism from 1 to 3 here, its upper face against the prism's
        // lower one.
        if (std::abs(box.Max(axis) - prism.Min(axis)) <= t || std::abs(box.Min(axis) - prism.Max(axis)) <= t)
            return true;
    }
    return false;
}

bool CheckPrismBox(const TObj& boxObject, const TObj& prism, double t)
{
    if (!BoxesIntersectWithin(boxObject.m_box, prism.m_box, t))
        return true;
    const TPlane plane = SlopedPlane(prism);
    const bool opening = IsVentOrOpening(boxObject);
    for (const TBoxNode& node : boxObject.m_boxSet.GetNodes()) {
        // A node wholly on the side the normal points to is clear of the prism, although it lies
        // within the prism's bounding box. For a vent or opening, a corner within the tolerance of
        // the sloped face already makes the side 0, so the node is not passed over.
        if (!BoxCounts(boxObject, node.box, prism.m_box, t) || BoxSideOfPlane(node.box, plane, !opening, t) >= 1)
            continue;
        return opening && TouchesFromOutside(node.box, prism.m_box, t);
    }
    return true;
}

bool CheckFacets(const TObj& a, const TObj& b, double t)
{
    // Building two facet meshes is the costly part, so pairs that are apart leave before it.
    if (!BoxesIntersectWithin(a.m_box, b.m_box, t))
        return true;
    const CCompGeom* shapeA = a.m_pComp ? a.m_pComp->GetShape() : nullptr;
    const CCompGeom* shapeB = b.m_pComp ? b.m_pComp->GetShape() : nullptr;
    TFacetMesh meshA;
    TFacetMesh meshB;
    // An object without a shape, or one whose shape yields no facets, has nothing to intersect and
    // counts as no conflict.
    if (!shapeA || !shapeB || !shapeA->BuildFacets(meshA, a.m_frame) || !shapeB->BuildFacets(meshB, b.m_frame))
        return true;
    // Vents and openings on a wall also conflict with what only touches them.
    const bool ignoreTouching = !IsVentOrOpening(a) && !IsVentOrOpening(b);
    return !meshA.Intersects(meshB, t, ignoreTouching);
}

bool RunHandler(EHandler handler, const TObj& first, const TObj& second, int32_t rule, double t)
{
    switch (handler) {
    case kBoxSets:
        return CheckBoxSetPair(first, second, rule, t);
    case kBaffleBox:
        return CheckBaffleBox(first, second, t);
    case kBaffleBaffle:
        return CheckBaffleBaffle(first, second, t);
    case kCylinderBox:
        return CheckCylinderBox(first, second, t);
    case kRoundRound:
        return CheckRoundRound(first, second, t);
    case kPrismBox:
        return CheckPrismBox(first, second, t);
    case kFacets:
        return CheckFacets(first, second, t);
    default:
        return true;
    }
}

} // namespace

bool CheckShapePair(const CPreprocObj& later, const CPreprocObj& earlier, int32_t rule, double tolerance)
{
    // The earlier object is looked up as the row, so when both orders are in the table the later
    // object becomes the first argument.
    if (const EHandler handler = HandlerOf(earlier.m_nShape, later.m_nShape); handler != kNone)
        return RunHandler(handler, later, earlier, rule, tolerance);
    // With a box placed before a baffle, the lookup above finds nothing for box and baffle, and
    // this one finds kBaffleBox with the box passed first, as that test expects.
    if (const EHandler handler = HandlerOf(later.m_nShape, earlier.m_nShape); handler != kNone)
        return RunHandler(handler, earlier, later, rule, tolerance);
    // Shapes without a test in either order are accepted.
    return true;
}
