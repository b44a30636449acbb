/*
 * Collects drawable records from a tree of solver elements and draws them as solids with outlines
 * in OpenGL or as flat shapes in a plan. Each record is a box, or a part of one described by
 * corner and normal codes that GetCellShape looks up and CellCorner and CellNormal turn into
 * coordinates. Draw3D leaves hiding to the depth buffer and takes the records as stored. Draw2D
 * has no depth buffer, so it paints from far to near using index lists that Sort prepares for each
 * model axis.
 */
#include "views/SolvElem3DDrawContainer.h"

#include "foundation/AppFacade.h"
#include "grid/SolvElemsContainer.h"
#include "model/kinds/ObjKinds.h"
#include "views/GLPrimitives.h"
#include "views/WorldDC.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// These values are compared with the record's shape number, so their order is fixed; kBaffle has
// to stay last because DrawCell treats anything above it as a box.
enum EType { kBox = 0, kPlate, kTetrahedron, kPyramid, kHeptahedron, kPrism, kBaffle };

// Rows are indexed by orientation + 4 * axis, and each digit is a corner code for CellCorner.
// Orientation 1 on axis 2 is row 9, "0347", whose normal code is 2.
const char* const kBaffleCorners[12] = {"4253", "0617", "6071", "2435", "1436", "0527",
                                        "5072", "4163", "2165", "0347", "3074", "1256"};
const int kBaffleNormals[12] = {12, 6, -6, -12, 10, -8, 8, -10, 4, 2, -2, -4};
// The first three digits are one end and the last three the other, in matching order. The normals
// are the three sides, then the first end and the second.
const char* const kPrismCorners[12] = {"042153", "206317", "460571", "624735", "014236", "405627",
                                       "150372", "541763", "021465", "103547", "230674", "312756"};
const int kPrismNormals[12][5] = {{-3, 12, -9, -1, 1}, {-9, 6, 3, -1, 1},  {9, -6, -3, -1, 1},  {3, -12, 9, -1, 1},
                                  {-9, 10, -1, -3, 3}, {-1, -8, 9, -3, 3}, {1, 8, -9, -3, 3},   {9, -10, 1, -3, 3},
                                  {-1, 4, -3, -9, 9},  {-3, 2, 1, -9, 9},  {3, -2, -1, -9, 9},  {1, -4, 3, -9, 9}};
// Four base corners, then the apex; the normals are the four sides, then the base. Rows are
// indexed by orientation + 8 * axis.
const char* const kPyramidCorners[24] = {"04621", "04623", "04625", "04627", "13750", "13752", "13754", "13756",
                                         "01542", "01546", "01543", "01547", "26730", "26734", "26731", "26735",
                                         "02314", "02315", "02316", "02317", "45760", "45761", "45762", "45763"};
const int kPyramidNormals[24][5] = {
    {-3, 10, 4, -9, -1},  {-2, 10, 3, -9, -1}, {-3, 9, 4, -8, -1},   {-2, 9, 3, -8, -1},  {-9, 2, 8, -3, 1},
    {-9, 3, 8, -4, 1},    {-10, 2, 9, -3, 1},  {-10, 3, 9, -4, 1},   {-9, 4, 12, -1, -3}, {-6, 4, 9, -1, -3},
    {-9, 1, 12, 2, -3},   {-6, 1, 9, 2, -3},   {-1, 6, -2, -9, 3},   {-1, 9, -2, -12, 3}, {-4, 6, 1, -9, 3},
    {-4, 9, 1, -12, 3},   {-1, 12, 10, -3, -9}, {8, 12, 1, -3, -9},  {-1, 3, 10, 6, -9},  {8, 3, 1, 6, -9},
    {-3, -8, -6, -1, 9},  {-3, 1, -6, -10, 9}, {-12, -8, 3, -1, 9},  {-12, 1, 3, -10, 9}};
// Three base corners, then the apex, with the base normal last.
const char* const kTetraCorners[8] = {"0214", "0315", "0236", "1237", "0546", "1547", "2467", "3675"};
const int kTetraNormals[8][4] = {{-1, 13, -3, -9}, {11, 1, -3, -9}, {-1, 3, 7, -9}, {5, 3, 1, -9},
                                 {-5, 9, -1, -3},  {1, 9, -7, -3},  {-11, 9, 3, -1}, {-13, 9, 1, 3}};
// A box with one corner cut off: row v leaves out corner v and starts with the opposite corner, 7
// - v. The last normal belongs to the cut and points towards the missing corner.
const char* const kHeptaCorners[8] = {"7315462", "6237540", "5104673", "4026751",
                                      "3157620", "2013764", "1045732", "0132645"};
const int kHeptaNormals[8][7] = {{1, 9, 3, -3, -1, -9, -13}, {3, 9, -1, 1, -3, -9, -11}, {-3, 9, 1, -1, 3, -9, -7},
                                 {-1, 9, -3, 3, 1, -9, -5},  {1, 3, -9, 9, -1, -3, 5},   {-9, 3, -1, 1, 9, -3, 7},
                                 {-3, 1, -9, 9, 3, -1, 11},  {-9, -1, -3, 3, 9, 1, 13}};

// Turns the digits into numbers, so "0347" gives the corner codes 0, 3, 4 and 7.
void Fill(TCellShape& s, const char* corners, const int* normals, int normalCount)
{
    s.cornerCount = static_cast<int>(std::strlen(corners));
    for (int i = 0; i < s.cornerCount; ++i)
        s.corners[i] = corners[i] - '0';
    s.normalCount = normalCount;
    std::copy(normals, normals + normalCount, s.normals);
}

// Red sits in the lowest byte: 0x0000FF is pure red.
void ColourRef(uint32_t c)
{
    glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF), static_cast<GLubyte>((c >> 16) & 0xFF));
}

void ToArray(const TPoint3d& p, double out[3])
{
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
}

void DrawCell(const CSolvElem3DDraw& r, bool wire)
{
    const double* c = r.coords;
    // An unknown shape number still shows as its bounding box. The coordinates are stored as
    // min/max pairs per axis, so they are regrouped into a low and a high corner.
    if (r.shape == kBox || r.shape == kPlate || r.shape < 0 || r.shape > kBaffle)
    {
        if (wire)
            GLDrawWireBox(c[0], c[2], c[4], c[1], c[3], c[5]);
        else
            GLDrawBox(c[0], c[2], c[4], c[1], c[3], c[5]);
        return;
    }
    const TCellShape s = GetCellShape(r);
    // A known shape with an orientation or axis outside its table has no corners, and nothing is
    // drawn for it.
    if (s.cornerCount == 0)
        return;
    double p[7][3];
    double n[7][3];
    for (int i = 0; i < s.cornerCount; ++i)
        ToArray(CellCorner(r, s.corners[i]), p[i]);
    for (int i = 0; i < s.normalCount; ++i)
        ToArray(CellNormal(r, s.normals[i]), n[i]);
    switch (r.shape)
    {
    case kBaffle:
        if (wire)
        {
            // The outline of a flat baffle is drawn as a prism whose ends have only two corners
            // each.
            const double bottom[2][3] = {{p[0][0], p[0][1], p[0][2]}, {p[1][0], p[1][1], p[1][2]}};
            const double top[2][3] = {{p[2][0], p[2][1], p[2][2]}, {p[3][0], p[3][1], p[3][2]}};
            GLDrawWirePrism(bottom, top, 2);
        }
        else
        {
            // A baffle has no thickness and can be seen from either side, so one normal has to
            // serve both faces.
            GLDrawTwoSidedQuad(p[0], p[1], p[2], p[3], n[0]);
        }
        break;
    case kPrism:
        if (wire)
            GLDrawWirePrism(p, p + 3, 3);
        else
            GLDrawPrism(p, p + 3, 3, n, n[3], n[4]);
        break;
    case kPyramid:
        if (wire)
            GLDrawWirePyramid(p[4], p, 4);
        else
            GLDrawPyramid(p[4], p, 4, n[4], n);
        break;
    case kTetrahedron:
        if (wire)
            GLDrawWirePyramid(p[3], p, 3);
        else
            GLDrawPyramid(p[3], p, 3, n[3], n);
        break;
    case kHeptahedron:
        if (wire)
            GLDrawWireHeptahedron(p[0], p + 1);
        else
            GLDrawHeptahedron(p[0], p + 1, n);
        break;
    default: break;
    }
}

} // namespace

// Checks orientation and axis before indexing, because the tables have no spare rows. Tetrahedra
// and heptahedra ignore the axis.
TCellShape GetCellShape(const CSolvElem3DDraw& r)
{
    TCellShape s;
    const int v = r.orientation;
    const int o = r.axis;
    switch (r.shape)
    {
    case kBaffle:
        if (v >= 0 && v < 4 && o >= 0 && o < 3)
            Fill(s, kBaffleCorners[v + 4 * o], &kBaffleNormals[v + 4 * o], 1);
        break;
    case kPrism:
        if (v >= 0 && v < 4 && o >= 0 && o < 3)
            Fill(s, kPrismCorners[v + 4 * o], kPrismNormals[v + 4 * o], 5);
        break;
    case kPyramid:
        if (v >= 0 && v < 8 && o >= 0 && o < 3)
            Fill(s, kPyramidCorners[v + 8 * o], kPyramidNormals[v + 8 * o], 5);
        break;
    case kTetrahedron:
        if (v >= 0 && v < 8)
            Fill(s, kTetraCorners[v], kTetraNormals[v], 4);
        break;
    case kHeptahedron:
        if (v >= 0 && v < 8)
            Fill(s, kHeptaCorners[v], kHeptaNormals[v], 7);
        break;
    default: break;
    }
    return s;
}

// Bits 1, 2 and 4 choose the high side in x, y and z: code 5 is high x, low y, high z.
TPoint3d CellCorner(const CSolvElem3DDraw& r, int code)
{
    return {r.coords[(code & 1) ? 1 : 0], r.coords[(code & 2) ? 3 : 2], r.coords[(code & 4) ? 5 : 4]};
}

// Dividing by the extents keeps a normal perpendicular when the cell is not a cube. Code 2 is (-1,
// 1, 0); in a cell 2 by 4 it becomes (-0.5, 0.25, 0), at right angles to the diagonal (2, 4, 0).
// The result is not of unit length.
TPoint3d CellNormal(const CSolvElem3DDraw& r, int code)
{
    // code = dx + 3 dy + 9 dz with each in -1..1.
    int k = code;
    int d[3];
    for (int a = 0; a < 3; ++a)
    {
        // C++ remainders can be negative, so they are shifted to 0..2 and 2 is read as -1. Code -3
        // gives 0, -1, 0.
        int m = ((k % 3) + 3) % 3;
        d[a] = m == 2 ? -1 : m;
        k = (k - d[a]) / 3;
    }
    TPoint3d n;
    for (int a = 0; a < 3; ++a)
    {
        const double extent = r.coords[2 * a + 1] - r.coords[2 * a];
        // A cell that is flat along an axis gets 0 there instead of a division by zero.
        n[a] = extent != 0 ? d[a] / extent : 0;
    }
    return n;
}

// Keeps the first occurrence of each point in its original order. The search is linear per point,
// which suits short lists.
std::vector<QPoint> DistinctPoints(const std::vector<QPoint>& points)
{
    std::vector<QPoint> out;
    for (const QPoint& p : points)
        if (std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    return out;
}

CSolvElem3DDrawContainer::CSolvElem3DDrawContainer()
{
    const uint32_t c = GetAppFacade().GetColor(1);
    m_outline[0] = (c & 0xFF) / 255.0f;
    m_outline[1] = ((c >> 8) & 0xFF) / 255.0f;
    m_outline[2] = ((c >> 16) & 0xFF) / 255.0f;
}

CSolvElem3DDrawContainer::~CSolvElem3DDrawContainer() = default;

// The sorted lists hold indices into the records, so both have to be emptied together.
void CSolvElem3DDrawContainer::Clear()
{
    m_records.clear();
    for (auto& s : m_sorted)
        s.clear();
}

// Goes depth first, children before the node's own elements; an element that declines to fill a
// record is left out.
void CSolvElem3DDrawContainer::Collect(const CSolvElemsContainer* node)
{
    if (!node)
        return;
    for (const auto& child : node->GetChildren())
        Collect(child.get());
    for (const auto& element : node->GetElements())
    {
        CSolvElem3DDraw record;
        if (element && element->FillGeometryRecord(record))
            m_records.push_back(record);
    }
}

// With clear false the records are only appended and the sorted lists stay as they were.
void CSolvElem3DDrawContainer::BuildFromTree(const CSolvElemsContainer* node, bool clear)
{
    if (clear)
        Clear();
    Collect(node);
    if (clear)
        Sort();
}

void CSolvElem3DDrawContainer::SetRecords(std::vector<CSolvElem3DDraw> records)
{
    m_records = std::move(records);
    Sort();
}

// Sorts indices, not records, by each cell's upper face, so one set of records can serve all three
// view directions.
void CSolvElem3DDrawContainer::Sort()
{
    for (int axis = 0; axis < 3; ++axis)
    {
        std::vector<int32_t>& order = m_sorted[static_cast<size_t>(axis)];
        order.resize(m_records.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int32_t>(i);
        // A strict order with ties kept as built; the three-way comparator of old never said equal.
        std::stable_sort(order.begin(), order.end(), [this, axis](int32_t a, int32_t b) {
            return m_records[static_cast<size_t>(a)].coords[2 * axis + 1] < m_records[static_cast<size_t>(b)].coords[2 * axis + 1];
        });
    }
}

std::vector<int32_t> CSolvElem3DDrawContainer::GetPaintOrder(const NodeFrame& viewFrame) const
{
    // The view's depth axis is the model axis map.axis[2], pointing to the viewer when sign > 0:
    // far cells (small view depth) come first.
    const int a = std::clamp(viewFrame.map.axis[2], 0, 2);
    const int s = viewFrame.map.sign[2];
    // A copy, so that reversing it leaves the stored order intact. Upper faces 1, 3, 2 give 0, 2,
    // 1, or 1, 2, 0 for a negative sign.
    std::vector<int32_t> order = m_sorted[static_cast<size_t>(a)];
    if (s < 0)
        std::reverse(order.begin(), order.end());
    return order;
}

// Needs a current OpenGL context. Solids come first, then the outlines of all cells, including the
// wireframe ones that the first pass skips.
void CSolvElem3DDrawContainer::Draw3D() const
{
    glDepthRange(0.003, 1);
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    // CellNormal's vectors are not of unit length, and lighting would come out wrong without this.
    glEnable(GL_NORMALIZE);
    for (const CSolvElem3DDraw& r : m_records)
    {
        if (r.wireframe)
            continue;
        if (r.sunlit)
            glColor3ub(250, 159, 69);
        else
            ColourRef(GetAppFacade().GetColor(GetKindTypeId(std::clamp(r.kind, 0, kKindCount - 1))));
        DrawCell(r, false);
    }
    // Moves the outlines 0.001 nearer than the solids, so that edges lying on a face win the depth
    // test.
    glDepthRange(0.002, 0.999);
    glDisable(GL_LIGHTING);
    glColor4fv(m_outline);
    glLineWidth(1);
    for (const CSolvElem3DDraw& r : m_records)
        DrawCell(r, true);
    glPopAttrib();
    // The depth range is not among the attribute groups pushed above, so it is reset by hand.
    glDepthRange(0, 1);
}

void CSolvElem3DDrawContainer::Draw2D(C2DWorldDC& dc, const std::array<QBrush, 28>& brushes,
                                      const std::array<QColor, 28>& pens, const QColor& outline, const QBrush& hollow,
                                      const NodeFrame& viewFrame) const
{
    for (int32_t index : GetPaintOrder(viewFrame))
    {
        const CSolvElem3DDraw& r = m_records[static_cast<size_t>(index)];
        const size_t kind = static_cast<size_t>(std::clamp(r.kind, 0, kKindCount - 1));
        // An unfilled cell is outlined in the colour of its kind, since no fill shows it; a filled
        // one gets the common outline.
        if (brushes[kind] == hollow || r.wireframe)
        {
            dc.SelectBrush(hollow);
            dc.SelectPen(C2DWorldDC::SolidPen(pens[kind]));
        }
        else
        {
            dc.SelectBrush(brushes[kind]);
            dc.SelectPen(C2DWorldDC::SolidPen(outline));
        }
        const TBox3d cell = TBox3d::FromPoints(CellCorner(r, 0), CellCorner(r, 7));
        // Two opposite corners are enough only while the view's axes run along the model's.
        const TBox3d viewCell =
            TBox3d::FromPoints(viewFrame.LocalToParent(cell.GetMin()), viewFrame.LocalToParent(cell.GetMax()));
        // A heptahedron also fills its whole rectangle: the missing corner projects onto its
        // neighbour along the line of sight.
        if (r.shape == kBox || r.shape == kPlate || r.shape == kHeptahedron)
        {
            dc.Rectangle(viewCell);
            continue;
        }
        const TCellShape s = GetCellShape(r);
        const int used = r.shape == kTetrahedron ? 4 : (r.shape == kPyramid ? 5 : (r.shape == kPrism ? 6 : 4));
        if (s.cornerCount < used)
            continue;
        std::vector<QPoint> device;
        std::vector<TPoint2d> world;
        for (int i = 0; i < used; ++i)
        {
            const TPoint3d v = viewFrame.LocalToParent(CellCorner(r, s.corners[i]));
            const QPoint d = dc.ToDevice(v.x, v.y);
            // Corners are compared as device pixels, so those lying behind one another merge and
            // the number left tells the silhouette.
            if (std::find(device.begin(), device.end(), d) == device.end())
            {
                device.push_back(d);
                world.push_back({v.x, v.y});
            }
        }
        const size_t n = device.size();
        // Prism "042153" seen along x leaves three points, a triangle; seen along y it leaves
        // four, the full rectangle. A baffle seen edge-on leaves two, a line. Cells too small to
        // keep enough distinct pixels are not drawn.
        const bool rectangle = (r.shape == kPyramid || r.shape == kPrism || r.shape == kBaffle) && n == 4;
        if (rectangle)
            dc.Rectangle(viewCell);
        else if ((r.shape != kBaffle && n == 3) || (r.shape == kBaffle && n == 2))
            dc.Polygon(static_cast<int>(n), world.data());
    }
}
