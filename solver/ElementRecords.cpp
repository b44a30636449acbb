/*
 * Turns one solver element into the text lines of its record in three calls: the kind line, the
 * index lines, then the properties. They are made in that order, with one TElementWriteContext
 * shared by a whole grid block. The index writers turn grid line numbers into the file's numbering
 * and move them up by one where a widened block has an outer line below. Surface elements take
 * their own path: their triangles are split against a limit taken from the cell size, and their
 * edges are stored back in the element.
 */
#include "solver/ElementRecords.h"

#include "solver/GridFile.h"
#include "solver/SolverLines.h"

#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "document/SolverSettings.h"
#include "grid/SolvElem.h"
#include "grid/SolverGrid.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/PropsWriters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

// Labels by axis.
constexpr const char* kRangeLabels[3] = {"iBeg, iEnd", "jBeg, jEnd", "kBeg, kEnd"};
constexpr const char* kNormalLabels[3] = {"nNorm, iCell", "nNorm, jCell", "nNorm, kCell"};

bool HasOuterBelow(const TElementWriteContext& context, int axis)
{
    // A context without a grid counts as having no outer line below.
    return context.grid && HasOuterLine(*context.grid, axis, 0);
}

int32_t LineCount(const TElementWriteContext& context, int axis)
{
    return context.grid ? context.grid->GetAxis(axis).GetCount() : 0;
}

bool IsHeatSourceElement(const CSolvElem& element)
{
    return IsHeatSource(element.GetProps());
}

void WriteBaseIndexLines(CSolverLines& lines, const CSolvElem& element, const TElementWriteContext& context)
{
    int32_t range[6];
    element.GetIndexRange(range);
    const CPreprocObj* object = element.GetObject();
    // Elements of kind kKindSBL keep the normal range even when a zone splits their object.
    const bool extended = object && object->m_bSplitByZone && element.GetKindIndex() != kKindSBL;
    for (int axis = 0; axis < 3; ++axis) {
        const int32_t f = range[2 * axis];
        const int32_t l = range[2 * axis + 1];
        if (context.plainIndexing || !HasOuterBelow(context, axis)) {
            lines.IndexPair(f + 1, l, kRangeLabels[axis]);
        } else if (!extended) {
            lines.IndexPair(f + 2, l + 1, kRangeLabels[axis]);
        } else {
            // An object cut at the zone boundary reaches into the widened lines.
            const int32_t n = LineCount(context, axis);
            // With 11 lines, a range of 0 to 10 becomes 1 to 12 and takes in the outer cell at
            // each end, where the normal shift would give 2 to 11. An end inside the block gets
            // just the normal shift.
            lines.IndexPair(f == 0 ? 1 : f + 2, n > 0 && l == n - 1 ? l + 2 : l + 1, kRangeLabels[axis]);
        }
    }
}

void WriteHeatSourceIndexLines(CSolverLines& lines, const CSolvElem& element, const TElementWriteContext& context,
                               bool shiftEveryAxis)
{
    int32_t range[6];
    element.GetIndexRange(range);
    for (int axis = 0; axis < 3; ++axis) {
        int32_t s = 0;
        if (!context.plainIndexing)
            s = shiftEveryAxis || HasOuterBelow(context, axis) ? 1 : 0;
        lines.IndexPair(range[2 * axis] + s, range[2 * axis + 1] + s, kRangeLabels[axis]);
    }
}

// The first line gives the normal axis, counted from 1, and the plane. The other two give cell
// ranges along the remaining axes in cyclic order, so a plate normal to y writes z before x. Heat
// sources and an axis outside 0 to 2 go to the other index writers.
void WritePlateIndexLines(CSolverLines& lines, const CSolvElem& element, const TElementWriteContext& context)
{
    if (IsHeatSourceElement(element)) {
        WriteHeatSourceIndexLines(lines, element, context, true);
        return;
    }
    const int n = element.GetPlateAxis();
    if (n < 0 || n > 2) {
        WriteBaseIndexLines(lines, element, context);
        return;
    }
    int32_t range[6];
    element.GetIndexRange(range);
    const int32_t sn = !context.plainIndexing && HasOuterBelow(context, n) ? 1 : 0;
    lines.IndexPair(n + 1, range[2 * n] + sn, kNormalLabels[n]);
    TBox3d box;
    element.GetBox(box);
    const CPreprocObj* object = element.GetObject();
    const bool gauge = object && object->m_nKind == kKindGAU;
    const double tolerance = context.grid ? context.grid->GetMergeTolerance() : 0.0;
    for (const int t : {(n + 1) % 3, (n + 2) % 3}) {
        const int32_t f = range[2 * t];
        const int32_t l = range[2 * t + 1];
        if (context.plainIndexing) {
            lines.IndexPair(f + 1, l, kRangeLabels[t]);
            continue;
        }
        const int32_t lineCount = LineCount(context, t);
        // How far the element stops short of its object at each end. More than the merge tolerance
        // means it was cut. Without an object both are 0 and no range is widened.
        const double shortBelow = object ? box.Min(t) - object->m_box.Min(t) : 0.0;
        const double shortAbove = object ? object->m_box.Max(t) - box.Max(t) : 0.0;
        int32_t b = f + 1;
        int32_t e = l;
        if (HasOuterBelow(context, t)) {
            b = f + 2;
            e = l + 1;
            // A plate cut short by the zone reaches into the widened line on that side.
            if (!gauge && shortBelow > tolerance && b == 2)
                b = 1;
            if (!gauge && shortAbove > tolerance && e == lineCount)
                e = lineCount + 1;
        } else if (!gauge && shortAbove > tolerance) {
            e = l + 1;
        }
        lines.IndexPair(b, e, kRangeLabels[t]);
    }
}

// Null properties, or properties of another class than these two, write no lines at all.
void WriteConductivityLines(CSolverLines& lines, const CModelProps* props)
{
    const fx::TConductivity* k = nullptr;
    if (const auto* block = dynamic_cast<const CProps_SBL*>(props))
        k = &block->GetConductivity();
    else if (const auto* plate = dynamic_cast<const CProps_PLT*>(props))
        k = &plate->GetConductivity();
    if (!k)
        return;
    lines.Real((*k)[0], "lam_SOLID_X");
    lines.Real((*k)[1], "lam_SOLID_Y");
    lines.Real((*k)[2], "lam_SOLID_Z");
}

void WriteTricellRecord(CSolverLines& lines, const CSolvElem& element, const TTricellShape& shape)
{
    lines.Int(shape.code, shape.keyword);
    lines.Int(shape.orientation1, "Orientation_1");
    lines.Int(shape.orientation2, "Orientation_2");
    // The conductivity lines depend on the shape, so the length of a TRICELL record varies.
    if (shape.conductivity && element.GetProps())
        WriteConductivityLines(lines, element.GetProps());
}

// Ten times the mean cell size, taken over the three axes together. An element of 1 by 2 by 3 with
// 10, 20 and 30 cells has an extent of 6 over 60 cells, which gives a limit of 1.0.
double SubdivisionLimit(const CSolvElem& element, const TElementWriteContext& context)
{
    double extent = 0.0;
    int32_t cells = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const CGridNode* first = element.GetNode(2 * axis);
        const CGridNode* last = element.GetNode(2 * axis + 1);
        if (first && last)
            extent += last->m_dCoord - first->m_dCoord;
        cells += element.GetLastIndex(axis) - element.GetFirstIndex(axis);
    }
    (void)context;
    // Without cells the size is not a number and nothing is split.
    return cells > 0 ? 10.0 * extent / cells : std::numeric_limits<double>::quiet_NaN();
}

// Splitting is on when there is no document or it has no settings; with settings, only the value 1
// turns it on.
bool SubdivisionOn(const TElementWriteContext& context)
{
    const CSolverSettings* settings = context.doc ? context.doc->GetSolverSettings() : nullptr;
    return !settings || settings->m_bRefineImported == 1;
}

// The triangles are gathered before anything is written because their number goes out ahead of
// them. The edges come from the unsplit polygons, so splitting adds triangles but no edges.
void WriteSurfaceRecord(CSolverLines& lines, CSolvElemSurface& element, const TElementWriteContext& context,
                        int32_t propertiesId)
{
    const TTriangleArray& polygons = element.GetPolygons();
    TTriangleArray work;
    const double limit = SubdivisionLimit(element, context);
    bool split = SubdivisionOn(context);
    for (const TPolygonRecord& polygon : polygons) {
        if (split) {
            try {
                TTriangleArray pieces;
                // The pieces go to a local array first, so a polygon that runs out of memory while
                // being halved leaves none of them in work.
                SubdivideTriangle(polygon, limit, pieces);
                for (const TPolygonRecord& piece : pieces)
                    work.Add(piece);
                continue;
            } catch (const std::bad_alloc&) {
                // Out of memory: this and the remaining polygons go out unsplit.
                split = false;
            }
        }
        work.Add(polygon);
    }
    lines.Int(propertiesId, "Properties ID");
    lines.Flag(element.IsBlower(), "CutFieldCP");
    lines.Int(work.GetCount(), "NumTriangles");
    static const char* const kCoords[3][3] = {{"CoordX1", "CoordY1", "CoordZ1"},
                                              {"CoordX2", "CoordY2", "CoordZ2"},
                                              {"CoordX3", "CoordY3", "CoordZ3"}};
    for (const TPolygonRecord& polygon : work) {
        lines.Real(polygon.normal.x, "NormalX");
        lines.Real(polygon.normal.y, "NormalY");
        lines.Real(polygon.normal.z, "NormalZ");
        for (int v = 0; v < 3; ++v)
            for (int axis = 0; axis < 3; ++axis)
                lines.Real(polygon.vertices[v][axis], kCoords[v][axis]);
    }
    TSegmentArray& segments = element.GetSegments();
    if (segments.GetCount() == 0) {
        // Kept in the element: a second write gives the same edges.
        for (const TPolygonRecord& polygon : polygons) {
            if (polygon.lastVertex != 2)
                continue;
            for (int i = 0; i < 3; ++i) {
                TSegmentRecord segment;
                segment.ends[0] = polygon.vertices[i];
                segment.ends[1] = polygon.vertices[(i + 1) % 3];
                segments.Add(segment);
            }
        }
    }
    lines.Int(segments.GetCount(), "NumEdges");
    for (const TSegmentRecord& segment : segments)
        for (int end = 0; end < 2; ++end)
            for (int axis = 0; axis < 3; ++axis)
                lines.Real(segment.ends[end][axis], kCoords[end][axis]);
}

// Edge i runs from vertex i to vertex (i + 1) % 3. Edges of length 0 never exceed the starting
// value, so longest stays -1 and SubdivideTriangle knows there is nothing to halve.
double LongestEdge(const TPolygonRecord& polygon, int& longest)
{
    // The first strictly longest edge, measured by its largest coordinate difference.
    double length = std::numeric_limits<double>::min();
    longest = -1;
    for (int i = 0; i < 3; ++i) {
        const TPoint3d& a = polygon.vertices[i];
        const TPoint3d& b = polygon.vertices[(i + 1) % 3];
        const double d = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(b.z - a.z)});
        if (d > length) {
            length = d;
            longest = i;
        }
    }
    return length;
}

} // namespace

// The axis must be 0 to 2, as it indexes the table without a test; the same holds for NormalLabel.
const char* RangeLabel(int axis)
{
    return kRangeLabels[axis];
}

const char* NormalLabel(int axis)
{
    return kNormalLabels[axis];
}

// Goes depth first, one half completely before the other. With limit 2, the triangle (0,0,0),
// (4,0,0), (0,1,0) is cut at (2,0,0); the first half still has an edge of 4 and is cut again, the
// second has none above 2, so three pieces come out.
void SubdivideTriangle(const TPolygonRecord& polygon, double limit, TTriangleArray& out)
{
    int edge = -1;
    const double length = LongestEdge(polygon, edge);
    // The negated test also catches NaN, which SubdivisionLimit returns when there are no cells. A
    // limit of 0 or less would keep the halving going far past any useful size.
    if (!(limit > 0.0) || !std::isfinite(limit) || edge < 0 || length <= limit) {
        out.Add(polygon);
        return;
    }
    const int a = edge;
    const int b = (edge + 1) % 3;
    TPoint3d middle;
    for (int axis = 0; axis < 3; ++axis)
        middle[axis] = (polygon.vertices[a][axis] + polygon.vertices[b][axis]) / 2.0;
    // Each half is a copy with one end of the cut edge moved to the middle, so the normal and the
    // order of the vertices are kept.
    TPolygonRecord first = polygon;
    first.vertices[a] = middle;
    TPolygonRecord second = polygon;
    second.vertices[b] = middle;
    SubdivideTriangle(first, limit, out);
    SubdivideTriangle(second, limit, out);
}

// Surface and cut elements get fixed keywords before the properties are looked at, so they may
// have none.
void WriteElementKindLine(CSolverLines& lines, const CSolvElem& element)
{
    if (element.AsSurface()) {
        lines.Raw("SURFACE\n");
        return;
    }
    if (element.AsNonRect()) {
        lines.Raw("TRICELL\n");
        return;
    }
    const char* keyword = GetSolverKeyword(element.GetProps());
    // Fail has to leave the function, because the keyword is used below without another test.
    if (!keyword)
        lines.Fail(QStringLiteral("the element has no properties the solver knows; check the object's kind."));
    lines.Text(std::string(element.IsVariable() ? "V" : "") + keyword);
}

// Plates are tested first, so a heat source on a plate is shifted on every axis of a widened
// block, while a heat source box is shifted only on axes with an outer line below. Each branch
// writes three lines.
void WriteElementIndexLines(CSolverLines& lines, const CSolvElem& element, const TElementWriteContext& context)
{
    // The cheap tests first: every element passes here.
    if (element.AsPlate())
        WritePlateIndexLines(lines, element, context);
    else if (IsHeatSourceElement(element) && dynamic_cast<const CSolvElemBox*>(&element))
        WriteHeatSourceIndexLines(lines, element, context, false);
    else
        WriteBaseIndexLines(lines, element, context);
}

// A surface record is complete without properties. A cut element that gives no shape falls through
// to its properties, and an element without those adds nothing.
void WriteElementProperties(CSolverLines& lines, CSolvElem& element, const TElementWriteContext& context)
{
    if (CSolvElemSurface* surface = element.AsSurface()) {
        WriteSurfaceRecord(lines, *surface, context, context.propertiesId ? context.propertiesId(element) : 0);
        return;
    }
    if (const CSolvElemNonRect* cut = element.AsNonRect())
        if (const std::optional<TTricellShape> shape = cut->GetTricellShape()) {
            WriteTricellRecord(lines, element, *shape);
            return;
        }
    if (const CModelProps* props = element.GetProps()) {
        TSolverInputArgs args;
        args.file = &lines.GetDevice();
        args.element = &element;
        args.doc = context.doc;
        args.grid = context.grid;
        args.settings = context.doc;
        CPropsWriters::WriteSolverInput(*props, args);
    }
}
