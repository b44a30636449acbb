/*
 * Turns the blower's dimensions into a housing mesh and into the child parts of the object.
 * IsConsistent guards both steps, and ScrollContour gives the outline that GenerateHousingMesh
 * triangulates and raises to the thickness T. Build adds the body first, then the inlet gauges,
 * the box walls and last the fan, which uses the layout's fan properties. The mesh is derived
 * data: it is left out of the archive and generated again on loading.
 */
#include "parametric/BlowerObjLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/ParametricObj.h"
#include "parametric/PlanarTriangulation.h"
#include "platform/Archive.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <numbers>

FX_IMPLEMENT_SERIAL(CBlowerObjLayout, CObjLayout, VERSIONABLE_SCHEMA | CBlowerObjLayout::kSchema)

namespace {

// An absolute tolerance per component, used for mesh points and for unit normals alike.
constexpr double kMeshTolerance = 1e-6;

TPoint3d At(const TPoint2d& p, double z)
{
    return {p.x, p.y, z};
}

// The normal is (p2 - p1) x (p3 - p1), so the corners must run counter-clockwise as seen from the
// side the facet faces.
void AppendFacet(TTriangleArray& facets, const TPoint3d& p1, const TPoint3d& p2, const TPoint3d& p3)
{
    TPolygonRecord facet;
    facet.vertices[0] = p1;
    facet.vertices[1] = p2;
    facet.vertices[2] = p3;
    const TPoint3d u = p2 - p1;
    const TPoint3d v = p3 - p1;
    TPoint3d n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Corners on one line give no direction; the raw product is kept rather than divided by zero.
    if (length > DBL_MIN)
        n = {n.x / length, n.y / length, n.z / length};
    facet.normal = n;
    facets.Add(facet);
}

// Two facets a side of the closed list between the heights; outward faces away from the area a
// counter-clockwise list encloses.
void AppendWallFacets(TTriangleArray& facets, const std::vector<TPoint2d>& points, double z0, double z1, bool outward)
{
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const TPoint2d& pi = points[i];
        const TPoint2d& pj = points[(i + 1) % n];
        // For pi = (1, 0), pj = (0, 1) and heights 0 and 1, the first facet's cross product is (1,
        // 1, 0), away from the origin. The other branch swaps two corners and so turns the normal
        // round.
        if (outward) {
            AppendFacet(facets, At(pj, z0), At(pi, z1), At(pi, z0));
            AppendFacet(facets, At(pj, z0), At(pj, z1), At(pi, z1));
        } else {
            AppendFacet(facets, At(pj, z0), At(pi, z0), At(pi, z1));
            AppendFacet(facets, At(pj, z0), At(pi, z1), At(pj, z1));
        }
    }
}

// A fan of triangles around the centre. The points must run counter-clockwise for facingUp to give
// a normal along +z.
void AppendDiskFacets(TTriangleArray& facets, const std::vector<TPoint2d>& points, const TPoint2d& centre, double z,
                      bool facingUp)
{
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const TPoint2d& pi = points[i];
        const TPoint2d& pj = points[(i + 1) % n];
        if (facingUp)
            AppendFacet(facets, At(pi, z), At(pj, z), At(centre, z));
        else
            AppendFacet(facets, At(pi, z), At(centre, z), At(pj, z));
    }
}

void AppendRingSegments(TSegmentArray& segments, const std::vector<TPoint2d>& points, std::initializer_list<double> zs)
{
    const size_t n = points.size();
    for (const double z : zs)
        for (size_t i = 0; i < n; ++i)
            segments.Add(TSegmentRecord{{At(points[i], z), At(points[(i + 1) % n], z)}, 0});
}

bool NearlyEqual(const TPoint3d& a, const TPoint3d& b)
{
    return std::fabs(a.x - b.x) <= kMeshTolerance && std::fabs(a.y - b.y) <= kMeshTolerance &&
           std::fabs(a.z - b.z) <= kMeshTolerance;
}

bool FacetsEqual(const TPolygonRecord& a, const TPolygonRecord& b)
{
    if (a.lastVertex != b.lastVertex || !NearlyEqual(a.normal, b.normal))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!NearlyEqual(a.vertices[i], b.vertices[i]))
            return false;
    return true;
}

// A wall's size and its translation in the object, gathered in a list first so that the walls can
// be numbered in one run.
struct TWallBox
{
    TPoint3d size;
    TPoint3d position;
};

} // namespace

CBlowerObjLayout::CBlowerObjLayout()
{
    fanProps.Store(dynamic_cast<CProps_FAN*>(CreateModelProps(kKindFAN)));
}

CBlowerObjLayout::CBlowerObjLayout(const CBlowerObjLayout& other)
    : CObjLayout(other), L(other.L), W(other.W), d(other.d), H(other.H), T(other.T), inletZMin(other.inletZMin),
      inletZMax(other.inletZMax)
{
    // Cloned rather than shared, because Build rewrites the gauge names inside the properties.
    if (other.fanProps)
        fanProps = fx::StaticRefCast<CProps_FAN>(other.fanProps->Clone());
    facets.Copy(other.facets);
    segments.Copy(other.segments);
}

bool CBlowerObjLayout::IsConsistent() const
{
    for (const double value : {L, W, d, H, T})
        if (!std::isfinite(value))
            return false;
    // The bounds keep Build's sizes positive with walls of 0.1 T: H > 0.1 T leaves the fan a
    // height, W > 0.2 T leaves room between the side walls, and d < W keeps the inlet inside the
    // scroll. For T = 0.05, H must exceed 0.005 and W must exceed 0.01.
    return T > 0 && d > 0 && d < W && H > 0.1 * T && H <= W && W > 0.2 * T && W <= L;
}

// The outline runs counter-clockwise, as the wall facets need: from the top (c, W) round the left
// and the bottom, then along the outlet to (L, W).
std::vector<TPoint2d> CBlowerObjLayout::ScrollContour() const
{
    const double c = 0.5 * W;
    std::vector<TPoint2d> contour;
    double sweep = 1.5 * std::numbers::pi;
    // Shortens the arc so that it ends at the outlet's lower edge, y = W - H. With W = 0.1 and H =
    // 0.075 the asin is 30 degrees, the sweep 240, and the arc ends at 330 degrees, where y = 0.05
    // - 0.025 = 0.025.
    if (H >= c)
        sweep = 1.5 * std::numbers::pi - std::asin(H / c - 1.0);
    const double step = sweep / 59.0;
    for (int k = 0; k < 60; ++k) {
        const double a = 0.5 * std::numbers::pi + k * step;
        contour.push_back({c + c * std::cos(a), c + c * std::sin(a)});
    }
    // For a low outlet the arc ends at (W, c), below the outlet edge, and this point takes the
    // outline straight up to it. When L equals W it would coincide with the next point, so it is
    // left out.
    if (c > H && std::fabs(W - L) > 1e-6)
        contour.push_back({W, W - H});
    contour.push_back({L, W - H});
    contour.push_back({L, W});
    return contour;
}

void CBlowerObjLayout::GenerateHousingMesh()
{
    // Emptied before the check, so inconsistent dimensions leave no stale mesh.
    facets.RemoveAll();
    segments.RemoveAll();
    if (!IsConsistent())
        return;
    const double c = 0.5 * W;
    const double r = 0.5 * d;
    const TPoint2d centre{c, c};
    std::vector<TPoint2d> circle;
    for (int k = 0; k < kInletPoints; ++k) {
        const double a = k * (2.0 * std::numbers::pi / kInletPoints);
        circle.push_back({c + r * std::cos(a), c + r * std::sin(a)});
    }
    const std::vector<TPoint2d> contour = ScrollContour();

    // The circle is a hole in both end faces. The lower face swaps two corners to face the
    // opposite way.
    for (const TPlanarTriangle& t : TriangulatePlanarRegion(contour, {circle})) {
        AppendFacet(facets, At(t.corners[0], T), At(t.corners[1], T), At(t.corners[2], T));
        AppendFacet(facets, At(t.corners[0], 0), At(t.corners[2], 0), At(t.corners[1], 0));
    }
    AppendWallFacets(facets, contour, 0, T, true);
    // An open inlet is a recess 0.3 T deep; its wall faces the axis, hence outward is false.
    if (inletZMin) {
        AppendWallFacets(facets, circle, 0, 0.3 * T, false);
        AppendRingSegments(segments, circle, {0.0, 0.3 * T});
    }
    if (inletZMax) {
        AppendWallFacets(facets, circle, 0.7 * T, T, false);
        AppendRingSegments(segments, circle, {0.7 * T, T});
    }
    // The disks close the hole at the bottom of the recess, or flush with the end face when that
    // inlet is closed. With T = 0.05 and both inlets open they lie at 0.015 and 0.035.
    AppendDiskFacets(facets, circle, centre, inletZMin ? 0.3 * T : 0.0, false);
    AppendDiskFacets(facets, circle, centre, inletZMax ? 0.7 * T : T, true);
    AppendRingSegments(segments, contour, {0.0, T});
    // Upright edges are drawn only at the last three points, the outlet's corners and the point
    // before them, so the arc shows no line per step.
    for (size_t i = contour.size() - 3; i < contour.size(); ++i)
        segments.Add(TSegmentRecord{{At(contour[i], 0), At(contour[i], T)}, 0});
}

void CBlowerObjLayout::Build(CParametricObj& object)
{
    // The housing body keeps its look and display style across a rebuild; the other parts take
    // the defaults of their kinds.
    fx::RefPtr<CVisualProps> keptLook;
    uint32_t keptFlags = 0;
    // Child 0 is the body, since it is added first below. Its look is read and held by a reference
    // before the children are removed.
    if (object.GetChildCount() > 0) {
        if (const CCompObj* first = object.GetChildAt(0)->AsCompObj()) {
            keptLook = fx::RefPtr<CVisualProps>(first->GetVisualProps());
            keptFlags = first->GetFlags();
        }
    }
    object.RemoveGeneratedChildren();
    GenerateHousingMesh();
    // Inconsistent dimensions or missing fan properties leave the object without generated parts.
    if (!IsConsistent() || !fanProps)
        return;

    const fx::RefPtr<CCompObj> body = CreateCompObj(kKindSBL, kShapeArbitrary);
    body->SetName(object.GetName());
    if (keptLook) {
        body->SetVisualProps(keptLook.Get());
        // Both bits of the mask are carried over: those that were on are set, those that were off
        // are cleared.
        body->ModifyFlags(keptFlags & 0x60000, ~keptFlags & 0x60000);
    } else {
        if (CVisualProps* look = body->GetVisualProps())
            look->SetColor(kHousingColor);
        body->ModifyFlags(kNodeCustomLook, 0);
    }
    body->SetSize(L, W, T);
    body->ModifyFlags(kNodeGenerated2, 0);
    object.AddGeneratedChild(body.Get());
    object.ModifyFlags(kNodeNoDisassemble, 0);

    // t is the wall thickness, f the side of a square with the inlet circle's area, O the margin
    // beside that square and N the height of the wall below the outlet. T = 0.05, W = 0.1, H =
    // 0.04 and d = 0.06 give t = 0.005, f about 0.0532, O about 0.0234 and N = 0.055.
    const double t = 0.1 * T;
    const double f = std::sqrt(std::numbers::pi * d * d * 0.25);
    const double O = (W - f) / 2;
    const double N = W - 2 * t - (H - t);
    std::vector<TWallBox> boxes = {
        {{L, t, T - 2 * t}, {0, 0, t}},
        {{L, t, T - 2 * t}, {0, W - t, t}},
        {{t, W - 2 * t, T - 2 * t}, {0, t, t}},
    };
    // From H = W - t upwards the outlet leaves no wall below it.
    if (N > 0)
        boxes.push_back({{t, N, T - 2 * t}, {L - t, t, t}});

    // The names are collected again on each build; without this they would pile up.
    fanProps->GetGaugeNames().RemoveAll();
    const auto face = [&](bool inlet, double z, const char* gaugeName) {
        if (!inlet) {
            boxes.push_back({{L, W, t}, {0, 0, z}});
            return;
        }
        // Four plates leave a square opening of side f; their widths O, f and L - f - O add up to
        // L.
        boxes.push_back({{O, W, t}, {0, 0, z}});
        boxes.push_back({{f, O, t}, {O, 0, z}});
        boxes.push_back({{f, O, t}, {O, W - O, z}});
        boxes.push_back({{L - f - O, W, t}, {O + f, 0, z}});
        const fx::RefPtr<CCompObj> gauge = CreateCompObj(kKindGAU, kShapeRect);
        gauge->SetName(QString::fromLatin1(gaugeName));
        gauge->SetSize(f, f, 0);
        // The gauge covers the opening on the plate's inner face: z = t for the lower plate, T - t
        // for the upper.
        gauge->GetFrame().translation = {O, O, z == 0 ? t : T - t};
        gauge->ModifyFlags(kNodeGenerated1, 0);
        object.AddGeneratedChild(gauge.Get());
        fanProps->GetGaugeNames().Add(QString::fromLatin1(gaugeName));
    };
    face(inletZMin, 0, "pGaugeMin");
    face(inletZMax, T - t, "pGaugeMax");

    for (size_t i = 0; i < boxes.size(); ++i) {
        const fx::RefPtr<CCompObj> wall = CreateCompObj(kKindSBL, kShapeBox);
        // Numbered in list order: with N > 0 and both inlets open there are 4 + 4 + 4 walls, C000
        // to C011.
        wall->SetName(QString::asprintf("C%03d", static_cast<int>(i)));
        wall->SetSize(boxes[i].size.x, boxes[i].size.y, boxes[i].size.z);
        wall->GetFrame().translation = boxes[i].position;
        wall->ModifyFlags(kNodeGenerated1, 0);
        object.AddGeneratedChild(wall.Get());
    }

    // The fan plane stands in x = L - t across the outlet, its normal along +x.
    const fx::RefPtr<CCompObj> fan = CreateCompObj(kKindFAN, kShapeRect);
    fan->SetName(QStringLiteral("Fan"));
    fan->SetSize(T - 2 * t, H - t, 0);
    fan->GetFrame().RotateQuarterTurns(1, 1);
    // After the turn the side T - 2t runs down from z = T - t to t, and the side H - t runs along
    // y from W - H to the top wall at W - t.
    fan->GetFrame().translation = {L - t, W - H, T - t};
    fan->SetProps(fanProps.Get());
    fan->ModifyFlags(kNodeGenerated1, 0);
    object.AddGeneratedChild(fan.Get());
}

bool CBlowerObjLayout::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CBlowerObjLayout*>(&other);
    // Dimensions must match exactly; only the mesh is compared within the tolerance.
    if (!o || o->L != L || o->W != W || o->d != d || o->H != H || o->T != T || o->inletZMin != inletZMin ||
        o->inletZMax != inletZMax || !LayoutPropsEqual(fanProps.Get(), o->fanProps.Get()))
        return false;
    if (o->facets.GetCount() != facets.GetCount() || o->segments.GetCount() != segments.GetCount())
        return false;
    for (int32_t i = 0; i < facets.GetCount(); ++i)
        if (!FacetsEqual(facets[i], o->facets[i]))
            return false;
    for (int32_t i = 0; i < segments.GetCount(); ++i)
        if (!NearlyEqual(segments[i].ends[0], o->segments[i].ends[0]) ||
            !NearlyEqual(segments[i].ends[1], o->segments[i].ends[1]))
            return false;
    return true;
}

void CBlowerObjLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        // The order and the one-byte flags must match the reading branch below.
        ar << L << W << d << H << T;
        ar << uint8_t(inletZMin ? 1 : 0) << uint8_t(inletZMax ? 1 : 0);
        fx::WriteObjRef(ar, fanProps);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBase(ar, *this);
    ar >> L >> W >> d >> H >> T;
    uint8_t zMin = 0;
    uint8_t zMax = 0;
    ar >> zMin >> zMax;
    inletZMin = zMin != 0;
    inletZMax = zMax != 0;
    // Build writes the gauge names into them: only fan properties will do.
    fx::ReadObjRef(ar, fanProps);
    // Only the mesh is renewed here; the child parts are made by Build.
    GenerateHousingMesh();
}
