/*
 * Answers what the drawing and the solver input need to know of an element: its extent, its kind
 * and the codes of its shape. An element only points at six grid nodes and reads coordinates and
 * indices from them when asked, so its answers follow any change in the nodes. A drawing record is
 * filled from the base class outward: the common checks decide whether the element is drawn, then
 * the subclass adds its shape. The cut shapes derive an axis and sign bits from their orientation
 * vector, and the solver gets the same bits plus one. The functions at the end turn corner points
 * into triangles facing away from a solid.
 */
#include "grid/SolvElem.h"

#include "grid/ApproxContainer.h"
#include "grid/GridNode.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"

#include <cmath>

// Each line must name the direct base the header gives the class. The zone element derives from
// CObject, so a runtime check for CSolvElem does not match it.
FX_IMPLEMENT_DYNAMIC(CSolvElem, CObject)
FX_IMPLEMENT_DYNAMIC(CSolvElemBox, CSolvElem)
FX_IMPLEMENT_DYNAMIC(CSolvElemPlate, CSolvElem)
FX_IMPLEMENT_DYNAMIC(CSolvElemNonRect, CSolvElem)
FX_IMPLEMENT_DYNAMIC(CSolvElemPrism, CSolvElemNonRect)
FX_IMPLEMENT_DYNAMIC(CSolvElemTetrahedron, CSolvElemNonRect)
FX_IMPLEMENT_DYNAMIC(CSolvElemPyramid, CSolvElemNonRect)
FX_IMPLEMENT_DYNAMIC(CSolvElemHeptahedron, CSolvElemNonRect)
FX_IMPLEMENT_DYNAMIC(CSolvElemBaffle, CSolvElemNonRect)
FX_IMPLEMENT_DYNAMIC(CSolvElemSurface, CSolvElem)
FX_IMPLEMENT_DYNAMIC(CSolvElemZone, CObject)

namespace {

int32_t NodeIndex(const CGridNode* node)
{
    return node ? node->m_nIndex : -1;
}

// Zero counts as not negative, so an axis without a cut gives bit 0.
int Negative(double v)
{
    return v < 0 ? 1 : 0;
}

} // namespace

// ---- CSolvElem --------------------------------------------------------------------------------

CSolvElem::CSolvElem(CApproxFragmentObj* fragment, CModelProps* props, CGridNode* const nodes[6])
    : m_pFragment(fragment), m_pProps(props)
{
    // Only the pointers are copied; the nodes belong to the grid and must outlive the element.
    for (int i = 0; i < 6; ++i)
        m_nodes[i] = nodes[i];
}

// Defined here because the header only forward-declares CModelProps, and releasing the reference
// needs the complete type.
CSolvElem::~CSolvElem() = default;

void CSolvElem::SetProps(CModelProps* props)
{
    // The kind is not cached, so the answers that depend on it change at once with the new
    // properties.
    m_pProps.Store(props);
}

int32_t CSolvElem::GetKindIndex() const
{
    return m_pProps ? m_pProps->GetKindIndex() : -1;
}

bool CSolvElem::IsFlowBlocking() const
{
    const int32_t kind = GetKindIndex();
    // The range check keeps -1, an element without properties, out of the kind lookup and makes
    // the answer false.
    return kind >= 0 && kind < kKindCount && IsKindFlowBlocking(kind);
}

bool CSolvElem::IsBoundaryType() const
{
    const int32_t kind = GetKindIndex();
    return kind >= 0 && kind < kKindCount && IsKindOnRoomSide(kind);
}

bool CSolvElem::HasEmissivity() const
{
    return m_pProps && m_pProps->HasEmissivity();
}

CPreprocObj* CSolvElem::GetObject() const
{
    return m_pFragment ? m_pFragment->GetObject() : nullptr;
}

CNodeObj* CSolvElem::GetModelNode() const
{
    const CPreprocObj* object = GetObject();
    return object ? object->m_pComp : nullptr;
}

// Overrides call this first and go on only when it answers 1. The wireframe and sunlit marks are
// set here but not cleared, so the caller must pass a fresh record.
int CSolvElem::FillGeometryRecord(CSolvElem3DDraw& record) const
{
    if (m_bCellElement)
        return 0;
    const CPreprocObj* object = GetObject();
    const CCompObj* node = object ? object->m_pComp : nullptr;
    // These are the component's properties, which may differ from those the element carries; the
    // kind test below compares the two.
    const CModelProps* own = node ? node->GetProps() : nullptr;
    if (!own)
        return 0;
    // Heat-source boxes and equivalents are not drawn, except those of resistors and empty objects.
    const int32_t kind = own->GetKindIndex();
    if (kind != kKindRES && kind != kKindNUL && kind != GetKindIndex())
        return 0;
    if (node->GetFlags() & kNodeHidden)
        return 0;
    if (node->GetFlags() & kNodeWireframe)
        record.wireframe = 1;
    if (object->m_bSunlit)
        record.sunlit = 1;
    for (int i = 0; i < 6; ++i)
        record.coords[i] = m_nodes[i] ? m_nodes[i]->m_dCoord : 0.0;
    return 1;
}

// A missing node reads as 0.0, which cannot be told from a real coordinate of 0; GetIndexRange
// marks the same case with -1.
void CSolvElem::GetBox(TBox3d& box) const
{
    for (int axis = 0; axis < 3; ++axis) {
        const CGridNode* first = m_nodes[2 * axis];
        const CGridNode* last = m_nodes[2 * axis + 1];
        box.Min(axis) = first ? first->m_dCoord : 0.0;
        box.Max(axis) = last ? last->m_dCoord : 0.0;
    }
}

void CSolvElem::GetIndexRange(int32_t out[6]) const
{
    for (int i = 0; i < 6; ++i)
        out[i] = NodeIndex(m_nodes[i]);
}

int32_t CSolvElem::GetFirstIndex(int axis) const
{
    return NodeIndex(m_nodes[2 * axis]);
}

int32_t CSolvElem::GetLastIndex(int axis) const
{
    return NodeIndex(m_nodes[2 * axis + 1]);
}

// ---- Boxes and plates -------------------------------------------------------------------------

int CSolvElemBox::FillGeometryRecord(CSolvElem3DDraw& record) const
{
    if (!CSolvElem::FillGeometryRecord(record))
        return 0;
    record.shape = 0;
    record.planar = 0;
    record.axis = 0;
    record.orientation = 0;
    // This is the element's kind, not the component's; the two can differ for resistors and empty
    // objects.
    record.kind = GetKindIndex();
    return 1;
}

CSolvElemPlate::CSolvElemPlate(CApproxFragmentObj* fragment, CModelProps* props, CGridNode* const nodes[6], int axis)
    : CSolvElem(fragment, props, nodes), m_nAxis(axis)
{
}

int CSolvElemPlate::FillGeometryRecord(CSolvElem3DDraw& record) const
{
    if (!CSolvElem::FillGeometryRecord(record))
        return 0;
    record.shape = 1;
    record.planar = 1;
    // Passed on unchanged, including the -1 of an object that is not planar.
    record.axis = m_nAxis;
    record.orientation = 0;
    record.kind = GetKindIndex();
    return 1;
}

// ---- Non-rectangular elements -----------------------------------------------------------------

CSolvElemNonRect::CSolvElemNonRect(CApproxFragmentObj* fragment, CModelProps* props, CGridNode* const nodes[6],
                                   const TPoint3d& orientation)
    : CSolvElem(fragment, props, nodes), m_orientation(orientation)
{
}

int CSolvElemNonRect::FillGeometryRecord(CSolvElem3DDraw& record) const
{
    if (!CSolvElem::FillGeometryRecord(record))
        return 0;
    // The shape stays at its default of -1 here; the derived cut shapes set it after this call.
    record.kind = GetKindIndex();
    return 1;
}

// Ties go to z over y and to x over z: (1, 2, 2) gives 2, while (2, 1, 2) and (1, 1, 1) give 0.
int CSolvElemNonRect::MainAxis(const TPoint3d& v)
{
    const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    if (ay > az && ay > ax)
        return 1;
    if (az >= ay && az > ax)
        return 2;
    return 0;
}

// For a vector with one zero component this finds the uncut axis: (1, -1, 0) gives 2 and (0, 1,
// -1) gives 0. Drawing and solver codes both rest on this choice, so a change in the tie order
// alters both.
int CSolvElemNonRect::ExtrusionAxis(const TPoint3d& v)
{
    const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    if (ay < az && ay < ax)
        return 1;
    if (az <= ay && az < ax)
        return 2;
    return 0;
}

// An axis without a cut may span many cells: with (1, -1, 0) the element must be one cell wide in
// x and y but can be any length in z.
bool CSolvElemNonRect::FitsAlongCutAxes() const
{
    for (int axis = 0; axis < 3; ++axis)
        if (m_orientation[axis] != 0 && GetSpan(axis) != 1)
            return false;
    return true;
}

bool CSolvElemNonRect::FitsOneCellEverywhere() const
{
    return GetSpan(0) == 1 && GetSpan(1) == 1 && GetSpan(2) == 1;
}

// The result runs from 0 to 3. For (1, -1, 0) with e = 2, v[1] is negative and v[0] is not, which
// gives 2.
int CSolvElemNonRect::ExtrusionBits(int e) const
{
    return 2 * Negative(m_orientation[(e + 2) % 3]) + Negative(m_orientation[(e + 1) % 3]);
}

int CSolvElemPrism::FillGeometryRecord(CSolvElem3DDraw& record) const
{
    if (!CSolvElemNonRect::FillGeometryRecord(record))
        return 0;
    const int e = ExtrusionAxis(GetOrientation());
    record.shape = 5;
    record.planar = 0;
    record.axis = e;
    record.orientation = ExtrusionBits(e);
    return 1;
}

int CSolvElemBaffle::FillGeometryRecord(CSolvElem3DDraw& record) const
{
    if (!CSolvElemNonRect::FillGeometryRecord(record))
        return 0;
    const int e = ExtrusionAxis(GetOrientation());
    record.shape = 6;
    record.planar = 0;
    record.axis = e;
    record.orientation = ExtrusionBits(e);
    return 1;
}

int CSolvElemTetrahedron::FillGeometryRecord(CSolvElem3DDraw& record) const
{
    if (!CSolvElemNonRect::FillGeometryRecord(record))
        return 0;
    const TPoint3d& v = GetOrientation();
    record.shape = 2;
    record.planar = 0;
    record.axis = 0;
    // One bit per axis, x lowest: (1, -1, 1) gives 2, and GetTricellShape reports 3.
    record.orientation = 4 * Negative(v.z) + 2 * Negative(v.y) + Negative(v.x);
    return 1;
}

int CSolvElemHeptahedron::FillGeometryRecord(CSolvElem3DDraw& record) const
{
    if (!CSolvElemNonRect::FillGeometryRecord(record))
        return 0;
    // The bits run the other way from the tetrahedron's whose corner is taken away.
    const TPoint3d& v = GetOrientation();
    record.shape = 4;
    record.planar = 0;
    record.axis = 0;
    // Equals 7 minus the tetrahedron's value for the same vector: (1, -1, 1) gives 5. A zero
    // component sets its bit here.
    record.orientation = 4 * (1 - Negative(v.z)) + 2 * (1 - Negative(v.y)) + (1 - Negative(v.x));
    return 1;
}

int CSolvElemPyramid::FillGeometryRecord(CSolvElem3DDraw& record) const
{
    if (!CSolvElemNonRect::FillGeometryRecord(record))
        return 0;
    const TPoint3d& v = GetOrientation();
    const int a = MainAxis(v);
    record.shape = 3;
    record.planar = 0;
    record.axis = a;
    // The sign along the main axis takes the top bit, and the other two follow in cyclic order.
    // For (1, -1, -2) the axis is 2 and the bits are 4 + 2 + 0 = 6.
    record.orientation = 4 * Negative(v[a]) + 2 * Negative(v[(a + 2) % 3]) + Negative(v[(a + 1) % 3]);
    return 1;
}

// ---- The shapes the solver is told of ------------------------------------------------------

std::optional<TTricellShape> CSolvElemPrism::GetTricellShape() const
{
    const int e = ExtrusionAxis(GetOrientation());
    // The half-cell mark changes the type code and withholds the conductivity, but leaves axis and
    // orientation as they are.
    return TTricellShape{m_bHalfCell ? 7 : 1, "TriCell_Type [triangular prism]", e + 1, 1 + ExtrusionBits(e),
                         !m_bHalfCell};
}

std::optional<TTricellShape> CSolvElemBaffle::GetTricellShape() const
{
    const int e = ExtrusionAxis(GetOrientation());
    return TTricellShape{6, "TriCell_Type [baffle]", e + 1, 1 + ExtrusionBits(e), true};
}

std::optional<TTricellShape> CSolvElemPyramid::GetTricellShape() const
{
    const TPoint3d& v = GetOrientation();
    const int a = MainAxis(v);
    // The terms are ordered differently from those in FillGeometryRecord but carry the same
    // weights; keep the two in step.
    const int bits = 4 * Negative(v[a]) + Negative(v[(a + 1) % 3]) + 2 * Negative(v[(a + 2) % 3]);
    return TTricellShape{3, "TriCell_Type [pyramid]", a + 1, 1 + bits, true};
}

std::optional<TTricellShape> CSolvElemTetrahedron::GetTricellShape() const
{
    const TPoint3d& v = GetOrientation();
    return TTricellShape{2, "TriCell_Type [tetrahedron]", 0, 1 + Negative(v.x) + 2 * Negative(v.y) + 4 * Negative(v.z),
                         true};
}

std::optional<TTricellShape> CSolvElemHeptahedron::GetTricellShape() const
{
    // The corner bits run the other way from the tetrahedron's that is taken away.
    const TPoint3d& v = GetOrientation();
    const int bits = (1 - Negative(v.x)) + 2 * (1 - Negative(v.y)) + 4 * (1 - Negative(v.z));
    return TTricellShape{4, "TriCell_Type [heptahedron]", 0, 1 + bits, true};
}

// ---- Zone elements ----------------------------------------------------------------------------

CSolvElemZone::CSolvElemZone(CApproxFragmentZone* zone, CGridNode* const nodes[6]) : m_pZone(zone)
{
    for (int i = 0; i < 6; ++i)
        m_nodes[i] = nodes[i];
}

void CSolvElemZone::GetIndexRange(int32_t out[6]) const
{
    for (int i = 0; i < 6; ++i)
        out[i] = NodeIndex(m_nodes[i]);
}

// ---- Surface triangles ------------------------------------------------------------------------

namespace {

// Rounding can merge close points: 1.0 and 1.00000001 become the same value, and a thin triangle
// may lose its area.
TPoint3d ToSingle(const TPoint3d& p)
{
    return {static_cast<double>(static_cast<float>(p.x)), static_cast<double>(static_cast<float>(p.y)),
            static_cast<double>(static_cast<float>(p.z))};
}

// Collinear or coincident points give length 0, and NaN or overflowing input fails one of the two
// tests. The zero vector returned then is no normal, so callers must look at valid first.
TPoint3d UnitNormal(const TPoint3d& p0, const TPoint3d& p1, const TPoint3d& p2, bool& valid)
{
    TPoint3d n = CrossProduct(p1 - p0, p2 - p0);
    const double length = n.Length();
    valid = length > 0 && std::isfinite(length);
    return valid ? n * (1.0 / length) : TPoint3d{};
}

} // namespace

bool AddSurfaceTriangle(const TPoint3d& reference, TPoint3d p0, TPoint3d p1, TPoint3d p2, CSolvElemSurface* surface)
{
    // Rounding comes before the normal is computed, so that the normal fits the vertices actually
    // stored and a triangle that collapses by rounding is caught.
    p0 = ToSingle(p0);
    p1 = ToSingle(p1);
    p2 = ToSingle(p2);
    bool valid = false;
    TPoint3d n = UnitNormal(p0, p1, p2, valid);
    // A triangle without a direction would put a NaN normal into the solver's file.
    if (!valid)
        return false;
    // A negative product means the normal points towards the reference. For (0,0,0), (1,0,0),
    // (0,1,0) and reference (0,0,1), n is (0,0,1) and the product -1, so swapping two vertices
    // turns n to (0,0,-1). The tolerance keeps the given order when the reference lies almost in
    // the plane.
    if (DotProduct(p0 - reference, n) < -1e-5) {
        std::swap(p1, p2);
        n = UnitNormal(p0, p1, p2, valid);
    }
    // Without a surface the call only tells whether the triangle is usable.
    if (surface) {
        TPolygonRecord record;
        // This is the index of the last vertex, not the number of vertices.
        record.lastVertex = 2;
        record.vertices[0] = p0;
        record.vertices[1] = p1;
        record.vertices[2] = p2;
        record.normal = n;
        surface->GetPolygons().Add(record);
    }
    return true;
}

void AddBoxSurface(const TPoint3d corners[8], CSolvElemSurface* surface)
{
    for (int axis = 0; axis < 3; ++axis) {
        // u and v are the corner bits of the two axes within the face. For axis 0 and side 1 the
        // quad is 1, 3, 7, 5, split along the diagonal from 1 to 7, with corner 0 as reference.
        const int u = 1 << ((axis + 1) % 3);
        const int v = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            const int base = side ? (1 << axis) : 0;
            const int q0 = base, q1 = base | u, q2 = base | u | v, q3 = base | v;
            // A corner of the opposite face lies off this face, on the solid's side.
            const TPoint3d& reference = corners[q0 ^ (1 << axis)];
            // The quads of both sides run the same way round, and AddSurfaceTriangle turns those
            // that face inwards. Its answer is ignored, so a face with merged corners simply adds
            // fewer triangles.
            AddSurfaceTriangle(reference, corners[q0], corners[q1], corners[q2], surface);
            AddSurfaceTriangle(reference, corners[q0], corners[q2], corners[q3], surface);
        }
    }
}
