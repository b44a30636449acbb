/*
 * Converts an imported triangle solid into a layout: facets in metres, their edges, a volume, and
 * an approximation by axis-aligned boxes on grid lines. SetStlGeometry fills the facets and
 * settings. Build then refreshes the approximation if it is out of date and passes size, colour,
 * properties and volume to a single generated part. A refresh goes from feature lines to refined
 * lines to boxes, after which lines that no box face touches are dropped. The "used" settings
 * record what the present boxes were made with, so they may be updated only after the boxes.
 * Serialize writes the newest schema and reads older ones field by field.
 */
#include "parametric/ImportObjLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomRound.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/ImportedEdges.h"
#include "parametric/ParametricObj.h"
#include "parametric/SurfaceArrays.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CImportObjLayout, CObjLayout, VERSIONABLE_SCHEMA | CImportObjLayout::kSchema)

namespace {

// Normal components at most this small count as zero when a facet gives a feature line.
constexpr double kAxisTolerance = 1e-5;
// Feature lines closer than this share of the extent are one.
constexpr double kMergeShare = 0.002;
constexpr int64_t kLineBytes = 8;
// Four bytes for the tag and six doubles, 52 in all. ReadBoxes hands this to the count check, so
// it must change together with the fields that WriteBoxes writes.
constexpr int64_t kBoxBytes = 4 + 6 * 8;

bool IsFinite(const TPoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The lay-flat turn that brings the thinnest axis to z: (x, y, z) -> (y, z, x) for x,
// (z, x, y) for y, none for z.
TPoint3d TurnFlat(const TPoint3d& p, int thinnest)
{
    // Both turns are cyclic shifts, so they keep handedness and a facet's winding still agrees
    // with its normal; swapping two axes would mirror the solid. Extents (1, 5, 3) with x thinnest
    // become (5, 3, 1).
    switch (thinnest) {
    case 0:
        return {p.y, p.z, p.x};
    case 1:
        return {p.z, p.x, p.y};
    default:
        return p;
    }
}

TBox3d TrianglesBox(const TTriangleArray& triangles)
{
    TBox3d box;
    for (const TPolygonRecord& facet : triangles)
        for (int k = 0; k < 3; ++k)
            box.IncludePoint(facet.vertices[k]);
    return box;
}

// Walking down from the second-last line, a line nearer than the threshold to the line kept above
// it goes; the highest line always stays.
void MergeNearLines(std::vector<double>& lines)
{
    if (lines.size() < 2)
        return;
    // The lines must arrive sorted, since the first and last are taken as the extent. For 0, 0.5,
    // 0.501, 1 the threshold is 0.002: 0.5 goes because it is 0.001 below 0.501, leaving 0, 0.501,
    // 1. On a flat axis the threshold is 0 and nothing is below it, so equal lines all stay.
    const double threshold = (lines.back() - lines.front()) * kMergeShare;
    std::vector<double> kept{lines.back()};
    for (size_t i = lines.size() - 1; i-- > 0;) {
        // The distance is taken from the last line kept, not from the direct neighbour, so a long
        // chain of close lines thins out instead of collapsing into one.
        if (kept.back() - lines[i] < threshold)
            continue;
        kept.push_back(lines[i]);
    }
    std::reverse(kept.begin(), kept.end());
    lines = std::move(kept);
}

// Between consecutive feature lines, equally spaced inner lines no farther apart than the step.
// A step that is not a positive number adds none (a flat axis has step 0).
std::vector<double> RefineLines(const std::vector<double>& features, double step)
{
    std::vector<double> lines;
    if (features.empty())
        return lines;
    for (size_t j = 0; j + 1 < features.size(); ++j) {
        const double a = features[j], b = features[j + 1];
        lines.push_back(a);
        // With a gap of 1 and step 0.3 the quotient is 3.33, so three inner lines go in at a
        // spacing of 1/4 = 0.25. Dividing by one more than the whole quotient is what keeps the
        // spacing from exceeding the step.
        const double gaps = step > 0 ? std::floor((b - a) / step) : 0.0;
        // Written as a negation so that a NaN quotient is also skipped; an infinite one must not
        // reach the integer cast below.
        if (!(gaps >= 1) || !std::isfinite(gaps))
            continue;
        const auto m = static_cast<int64_t>(gaps);
        const double d = (b - a) / static_cast<double>(m + 1);
        // Each line is computed from the lower feature line rather than from its predecessor, so
        // rounding errors do not add up.
        for (int64_t k = 1; k <= m; ++k)
            lines.push_back(a + static_cast<double>(k) * d);
    }
    // The loop adds just the lower line of each pair, so the topmost one is still due. A single
    // feature line comes back alone.
    lines.push_back(features.back());
    return lines;
}

// Only the lines that some box face lies on (the first unmarked line within half the smallest
// gap of each face) stay.
void PruneLines(std::vector<double>& lines, const std::vector<TVoxelBox>& boxes, int axis)
{
    double gap = DBL_MAX;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        gap = std::min(gap, lines[i + 1] - lines[i]);
    std::vector<bool> marked(lines.size(), false);
    const auto mark = [&](double x) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (!marked[i] && std::fabs(lines[i] - x) <= gap / 2) {
                marked[i] = true;
                return;
            }
    };
    // Without boxes nothing is marked and the list ends up empty.
    for (const TVoxelBox& box : boxes) {
        mark(box.box.Min(axis));
        mark(box.box.Max(axis));
    }
    std::vector<double> kept;
    for (size_t i = 0; i < lines.size(); ++i)
        if (marked[i])
            kept.push_back(lines[i]);
    lines = std::move(kept);
}

void WriteLines(CArchive& ar, const std::vector<double>& lines)
{
    ar << static_cast<int32_t>(lines.size());
    for (const double x : lines)
        ar << x;
}

// A count read and checked against the bytes left, then the records; the vector is replaced only
// when all of them arrived.
template <class Record, class ReadRecord>
void ReadCounted(CArchive& ar, std::vector<Record>& records, int64_t recordBytes, ReadRecord readRecord)
{
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, recordBytes);
    std::vector<Record> read;
    // The stored count reserves no more than the cap up front; a longer list grows as its records
    // really arrive.
    read.reserve(static_cast<size_t>(std::min(count, CArchive::kReserveCap)));
    for (int32_t i = 0; i < count; ++i) {
        Record record{};
        readRecord(record);
        read.push_back(record);
    }
    records = std::move(read);
}

void ReadLines(CArchive& ar, std::vector<double>& lines)
{
    ReadCounted(ar, lines, kLineBytes, [&](double& x) { ar >> x; });
}

void WriteBoxes(CArchive& ar, const std::vector<TVoxelBox>& boxes)
{
    ar << static_cast<int32_t>(boxes.size());
    for (const TVoxelBox& box : boxes)
        ar << box.tag << box.box.xmin << box.box.ymin << box.box.zmin << box.box.xmax << box.box.ymax << box.box.zmax;
}

void ReadBoxes(CArchive& ar, std::vector<TVoxelBox>& boxes)
{
    ReadCounted(ar, boxes, kBoxBytes, [&](TVoxelBox& box) {
        ar >> box.tag >> box.box.xmin >> box.box.ymin >> box.box.zmin >> box.box.xmax >> box.box.ymax >> box.box.zmax;
    });
}

// A look counts as textured when it is a textured look itself or when at least one of the six
// faces of a per-face look is.
bool HasTexture(const CVisualProps& look)
{
    if (look.AsTextured())
        return true;
    if (const CVisualPropsFaced* faced = look.AsPerFace())
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side)
                if (faced->IsFaceTextured(axis, side))
                    return true;
    return false;
}

} // namespace

// SetStlGeometry and Serialize both filter their facets through this test. The normal matters too:
// a NaN component fails the tolerance comparison in CollectFeatureLines and would pass there for
// zero.
bool IsUsableFacet(const TPolygonRecord& facet)
{
    return IsFinite(facet.normal) && IsFinite(facet.vertices[0]) && IsFinite(facet.vertices[1]) &&
           IsFinite(facet.vertices[2]);
}

CImportObjLayout::CImportObjLayout()
{
    solidProps.Store(CreateModelProps(kKindSBL));
}

// The progress, busy and done members are left out of the list, so a copy made during a rebuild
// starts idle. A new member has to be added here as well, or Clone gives it its default value.
CImportObjLayout::CImportObjLayout(const CImportObjLayout& other)
    : CObjLayout(other), size(other.size), color(other.color), solidProps(CloneLayoutProps(other.solidProps.Get())),
      approximationMode(other.approximationMode), unit(other.unit), keepAllSpacings(other.keepAllSpacings),
      minimumSpacing(other.minimumSpacing), facets(other.facets), edges(other.edges), accuracy(other.accuracy),
      defaultAccuracy(other.defaultAccuracy), volume(other.volume), layFlat(other.layFlat),
      gridTolerance(other.gridTolerance), gridLines{other.gridLines[0], other.gridLines[1], other.gridLines[2]},
      boxes(other.boxes), hybrid(other.hybrid), mergeDirection(other.mergeDirection),
      accuracyUsed(other.accuracyUsed), minimumSpacingUsed(other.minimumSpacingUsed),
      keepAllSpacingsUsed(other.keepAllSpacingsUsed), relativeVolumeError(other.relativeVolumeError),
      showProgress(other.showProgress)
{
}

void CImportObjLayout::SetStlGeometry(const TStlSolid* solid, double originX, double originY, double originZ,
                                      const CUnitsTable& units, int32_t unitIndex, bool flat)
{
    if (!solid)
        return;
    approximationMode = solid->approximationMode;
    keepAllSpacings = solid->keepAllSpacings;
    accuracy = solid->accuracy;
    minimumSpacing = solid->minimumSpacing;
    color = solid->color;
    unit = unitIndex;
    // An accuracy within about 0.1 of 1 is treated as the default: 1.05 sets the flag, and
    // RecomputeApproximation later replaces it with exactly 1.0.
    defaultAccuracy = std::fabs(1.0 - accuracy) <= 0.1 ? 1 : 0;
    // A solid without properties leaves the solid-block properties the object has: its part
    // must not lose them.
    if (solid->props)
        solidProps = CloneLayoutProps(solid->props.Get());

    const TBox3d bounds = solid->bounds.IsEmpty() ? TrianglesBox(solid->triangles) : solid->bounds;
    // The bounds serve only to find the thinnest axis; 2 makes TurnFlat leave the points as they
    // are.
    const int thinnest = flat ? bounds.GetSize().MinorAxis() : 2;
    layFlat = flat;
    const TPoint3d origin{originX, originY, originZ};
    const auto toMetres = [&](const TPoint3d& p) {
        const TPoint3d si{units.ToSIInUnit(kLengthQuantity, unitIndex, p.x),
                          units.ToSIInUnit(kLengthQuantity, unitIndex, p.y),
                          units.ToSIInUnit(kLengthQuantity, unitIndex, p.z)};
        // The origin is in metres and on the unturned axes, so it is subtracted after the
        // conversion and before the turn.
        return TurnFlat(si - origin, thinnest);
    };
    for (const TPolygonRecord& triangle : solid->triangles) {
        TPolygonRecord facet;
        facet.lastVertex = kFacetTag;
        for (int k = 0; k < 3; ++k)
            facet.vertices[k] = toMetres(triangle.vertices[k]);
        // A direction depends on neither the unit nor the origin, so the normal is turned and
        // nothing else.
        facet.normal = TurnFlat(triangle.normal, thinnest);
        // A facet with a coordinate that is not finite would give the grid an infinite extent.
        if (IsUsableFacet(facet))
            facets.Add(facet);
    }
    // Must come last, because the size and the edges are derived from the finished facets.
    BuildEdges();
}

void CImportObjLayout::BuildEdges()
{
    // The size is the largest coordinate counted from zero, not maximum minus minimum: facets from
    // 0.2 to 1.0 along x give 1.0. It equals the extent only when the solid starts at the origin.
    size = {};
    for (const TPolygonRecord& facet : facets)
        for (int k = 0; k < 3; ++k)
            for (int axis = 0; axis < 3; ++axis)
                size[axis] = std::max(size[axis], facet.vertices[k][axis]);
    BuildImportedEdges(facets, edges);
}

double CImportObjLayout::AccuracyScale() const
{
    // A stored accuracy that is no number is taken as the default.
    const double used = std::isfinite(accuracy) ? accuracy : 1.0;
    // The lower limit keeps the step in RecomputeApproximation positive for a zero or negative
    // accuracy. At 0.1 the step is a thousandth of the extent, so refinement adds at most about
    // 1000 inner lines per axis.
    return std::max(used, 0.1);
}

void CImportObjLayout::CollectFeatureLines(std::vector<double> lines[3]) const
{
    for (int axis = 0; axis < 3; ++axis)
        lines[axis].clear();
    if (facets.IsEmpty())
        return;
    const TBox3d box = TrianglesBox(facets);
    // Hybrid cells get just the two bounding box lines per axis; the facets add none.
    if (!hybrid) {
        for (const TPolygonRecord& facet : facets) {
            if (facet.normal.IsZero())
                continue;
            int only = -1, nonZero = 0;
            for (int axis = 0; axis < 3; ++axis)
                if (std::fabs(facet.normal[axis]) > kAxisTolerance) {
                    only = axis;
                    ++nonZero;
                }
            // A normal with a single non-zero component means the facet lies across that axis, so
            // one vertex gives the coordinate of all three. Normal (0, 0, -1) with vertices at z =
            // 0.3 adds 0.3 to the z lines; (0.7, 0.7, 0) adds nothing.
            if (nonZero == 1)
                lines[only].push_back(facet.vertices[0][only]);
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        lines[axis].insert(lines[axis].begin(), box.Min(axis));
        lines[axis].push_back(box.Max(axis));
        // The box lines and facet lines come in no useful order, and MergeNearLines relies on a
        // sorted list.
        std::sort(lines[axis].begin(), lines[axis].end());
        MergeNearLines(lines[axis]);
    }
}

void CImportObjLayout::RecomputeApproximation()
{
    // ComputeBoxes reads the new lines from the member itself, so the old ones are copied first to
    // be restorable if it fails.
    const std::vector<double> previousLines[3] = {gridLines[0], gridLines[1], gridLines[2]};
    const int32_t previousMerge = mergeDirection;
    mergeDirection = -1;
    // Must precede the scale below, which is derived from the accuracy.
    if (defaultAccuracy)
        accuracy = 1.0;
    const double scale = AccuracyScale();
    std::vector<double> features[3];
    CollectFeatureLines(features);
    // The volume comes from the facets in every mode: the single box and the hybrid cells need
    // the solid's volume as much as the voxels do.
    volume = ImportedSolidVolume(facets);
    if (hybrid) {
        // Hybrid cells cut the exact surface: boxes of an earlier approximation go.
        boxes.clear();
        for (int axis = 0; axis < 3; ++axis)
            gridLines[axis] = features[axis];
    } else {
        for (int axis = 0; axis < 3; ++axis) {
            const std::vector<double>& l = features[axis];
            const double extent = l.empty() ? 0.0 : l.back() - l.front();
            // The accuracy acts as a percentage of the extent, so larger values give a coarser
            // grid: for an extent of 2, accuracy 1 gives a step of 0.02 and accuracy 3 a step of
            // 0.06.
            gridLines[axis] = RefineLines(l, extent * scale * 0.01);
        }
        std::vector<TVoxelBox> scratch;
        // The scratch copy is not needed, since ComputeBoxes also updates the member. A failure
        // with no boxes at all falls through and records the settings; Build still tries again
        // next time because the boxes are empty.
        if (!ComputeBoxes(scratch) && !boxes.empty()) {
            // A rebuild whose voxelisation gave up keeps the approximation it had, with its
            // lines, and the next rebuild tries the new settings again.
            for (int axis = 0; axis < 3; ++axis)
                gridLines[axis] = previousLines[axis];
            mergeDirection = previousMerge;
            return;
        }
    }
    // Set only now because ComputeBoxes compares this value with the accuracy; set earlier, it
    // would make old boxes look up to date.
    accuracyUsed = accuracy;
    minimumSpacingUsed = minimumSpacing;
    keepAllSpacingsUsed = keepAllSpacings;
}

bool CImportObjLayout::ComputeBoxes(std::vector<TVoxelBox>& out)
{
    out.clear();
    if (hybrid)
        return true;
    // The comparison is exact. Serialize makes both values equal after loading, so stored boxes
    // are reused without running the voxeliser.
    if (accuracyUsed == accuracy && !boxes.empty()) {
        out = boxes;
        return true;
    }
    // Modes other than 0 and 1 use one box from the first to the last line of each axis. Pruning
    // then removes the lines between: 0, 0.25, 0.5, 1 becomes 0, 1.
    if (approximationMode != 0 && approximationMode != 1) {
        boxes.clear();
        if (!gridLines[0].empty() && !gridLines[1].empty() && !gridLines[2].empty()) {
            TVoxelBox whole;
            whole.box = {gridLines[0].front(), gridLines[1].front(), gridLines[2].front(),
                         gridLines[0].back(),  gridLines[1].back(),  gridLines[2].back()};
            boxes.push_back(whole);
        }
    } else {
        TVoxelResult result;
        IStlVoxeliser* voxeliser = TStlVoxeliserSlot::Get();
        const uint32_t flags =
            (showProgress ? IStlVoxeliser::kShowProgress : 0) | IStlVoxeliser::kOwnGridWhenRefused;
        // A solid without facets has no boxes. Without a voxeliser, or when it fails or is
        // cancelled, the object keeps the boxes it had (a new one has none) and tries again at
        // the next rebuild.
        if (facets.IsEmpty()) {
            boxes.clear();
            return false;
        }
        if (!voxeliser ||
            !voxeliser->Voxelise(facets, unit, gridLines, approximationMode, AccuracyScale(), flags,
                                 busy ? &progress : nullptr, result)) {
            out = boxes;
            return false;
        }
        // The members change only after the voxeliser has succeeded, which is what leaves the
        // earlier boxes intact on failure.
        boxes = std::move(result.boxes);
        relativeVolumeError = result.relativeVolumeError;
        mergeDirection = result.mergeDirection;
        // Boxes on a grid of the solid's own lie on its lines, not on the object's.
        if (!result.lines[0].empty())
            for (int axis = 0; axis < 3; ++axis)
                gridLines[axis] = std::move(result.lines[axis]);
    }
    out = boxes;
    // Pruning has to follow any replacement of the grid lines above, since the faces are matched
    // against the lines the boxes were made on.
    for (int axis = 0; axis < 3; ++axis)
        PruneLines(gridLines[axis], boxes, axis);
    return true;
}

void CImportObjLayout::CutVoxelBoxes(const std::vector<double> lines[3], std::vector<TBox3d>& cut) const
{
    cut.clear();
    if (hybrid)
        return;
    // The single box does not depend on the lines passed in; the stored one is handed out, so it
    // must have been computed or read beforehand.
    if (approximationMode != 0 && approximationMode != 1) {
        for (const TVoxelBox& box : boxes)
            cut.push_back(box.box);
        return;
    }
    IStlVoxeliser* voxeliser = TStlVoxeliserSlot::Get();
    TVoxelResult result;
    // Unlike ComputeBoxes, this does not allow the voxeliser a grid of its own, because the caller
    // wants boxes on the lines it gave. If the call fails, the list stays empty and the object's
    // own boxes are untouched.
    const uint32_t flags = showProgress ? IStlVoxeliser::kShowProgress : 0;
    if (!voxeliser || facets.IsEmpty() ||
        !voxeliser->Voxelise(facets, unit, lines, approximationMode, AccuracyScale(), flags, busy ? &progress : nullptr,
                             result))
        return;
    for (const TVoxelBox& box : result.boxes)
        cut.push_back(box.box);
}

void CImportObjLayout::Build(CParametricObj& object)
{
    // Changes up to 0.01 are ignored, so going from 1.0 to 1.005 keeps the boxes. In hybrid mode
    // there are no boxes, so each Build recomputes. This comes first because the volume passed to
    // the part below is computed here.
    if (boxes.empty() || std::fabs(accuracy - accuracyUsed) > 0.01 ||
        std::fabs(minimumSpacing - minimumSpacingUsed) > 0.01 || keepAllSpacingsUsed != keepAllSpacings)
        RecomputeApproximation();
    // Only the first build creates the part; later builds update the same one.
    if (object.GetChildCount() == 0) {
        const fx::RefPtr<CCompObj> part = CreateCompObj(kKindSBL, kShapeArbitrary);
        object.AddGeneratedChild(part.Get());
        object.ModifyFlags(kNodeNoDisassemble, 0);
    }
    if (object.GetChildCount() != 1)
        return;
    CCompObj* part = object.GetChildAt(0)->AsCompObj();
    if (!part)
        return;
    // A layout read without properties leaves the part its own.
    if (solidProps)
        part->SetProps(solidProps.Get());
    part->SetSize(size.x, size.y, size.z);
    part->SetName(object.GetName());
    part->SetDescription(object.GetDescription());
    if (CVisualProps* look = part->GetVisualProps())
        look->SetColor(color);
    part->ModifyFlags(kNodeCustomLook | kNodeGenerated2, 0);
    // The volume comes from the facets and cannot be derived from the three sizes, so it is set
    // explicitly on an arbitrary shape.
    if (auto* shape = dynamic_cast<CGeom_Arbitrary*>(part->GetShape()))
        shape->SetVolume(volume);
}

void CImportObjLayout::OnChildVisualChanged(CNodeObj& child)
{
    const CCompObj* part = child.AsCompObj();
    const CVisualProps* look = part ? part->GetVisualProps() : nullptr;
    if (!look || HasTexture(*look))
        return;
    // Taking the colour back into the layout keeps the next Build from overwriting a change made
    // on the part. A textured look leaves the stored colour alone.
    color = look->GetColor();
}

bool CImportObjLayout::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CImportObjLayout*>(&other);
    if (!o)
        return false;
    // Numbers are compared exactly, and boxes and grid lines take no part. The counts must be
    // checked here because the std::equal calls below read the other arrays for as many elements
    // as this object has.
    if (!(o->size == size && o->color == color && LayoutPropsEqual(o->solidProps.Get(), solidProps.Get()) &&
          o->accuracy == accuracy && o->gridTolerance == gridTolerance && o->defaultAccuracy == defaultAccuracy &&
          o->layFlat == layFlat && o->hybrid == hybrid && o->volume == volume &&
          o->facets.GetCount() == facets.GetCount() && o->edges.GetCount() == edges.GetCount()))
        return false;
    return std::equal(facets.begin(), facets.end(), o->facets.begin()) &&
           std::equal(edges.begin(), edges.end(), o->edges.begin());
}

void CImportObjLayout::BeginRegenerate(int32_t count, int32_t index, IProgressSink& sink, const QString& text)
{
    // Only the address of the sink is kept, so the sink must live until EndRegenerate, which drops
    // it.
    progress = TImportProgress{count, index, &sink, text};
    busy = true;
    done = false;
}

void CImportObjLayout::EndRegenerate()
{
    busy = false;
    done = true;
    progress = TImportProgress();
}

// The writing and reading halves must keep the same field order. Writing uses the current layout
// only; a new field needs a higher kSchema and a schema test in the reading half, with a default
// for older data.
void CImportObjLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        ar << size.x << size.y << size.z << static_cast<int32_t>(color);
        fx::WriteObjRef(ar, solidProps);
        ar << approximationMode << unit << keepAllSpacings << minimumSpacing;
        WriteTriangleArray(ar, facets);
        WriteSegmentArray(ar, edges);
        ar << accuracy << defaultAccuracy << volume << static_cast<uint8_t>(layFlat ? 1 : 0) << gridTolerance;
        for (const std::vector<double>& lines : gridLines)
            WriteLines(ar, lines);
        WriteBoxes(ar, boxes);
        ar << hybrid;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBase(ar, *this);
    int32_t storedColor = 0;
    ar >> size.x >> size.y >> size.z >> storedColor;
    color = static_cast<uint32_t>(storedColor);
    fx::ReadObjRef(ar, solidProps);
    ar >> approximationMode >> unit >> keepAllSpacings >> minimumSpacing;
    ReadTriangleArray(ar, facets);
    ReadSegmentArray(ar, edges);
    ar >> accuracy >> defaultAccuracy;
    if (defaultAccuracy)
        accuracy = 1.0;
    accuracyUsed = accuracy;
    // Older schemas hold an extra integer here; it is read and discarded so that the following
    // fields line up.
    if (schema < 3) {
        int32_t dropped = 0;
        ar >> dropped;
    }
    // Facets the grid cannot use (a normal or vertex that is no finite number) are left out.
    TTriangleArray usable;
    for (const TPolygonRecord& facet : facets)
        if (IsUsableFacet(facet))
            usable.Add(facet);
    if (usable.GetCount() != facets.GetCount())
        facets = std::move(usable);
    // Schema 0 stored no volume. It is computed after the filtering above, since one NaN vertex
    // would spoil the whole sum.
    if (schema == 0)
        volume = ImportedSolidVolume(facets);
    else
        ar >> volume;
    uint8_t flat = 0;
    if (schema >= 2)
        ar >> flat;
    layFlat = flat != 0;
    gridTolerance = 1e-4;
    if (schema >= 3)
        ar >> gridTolerance;
    // Schemas below 4 store neither lines nor boxes, so leftovers in a reused object must go; the
    // empty boxes then make Build compute new ones.
    boxes.clear();
    for (std::vector<double>& lines : gridLines)
        lines.clear();
    if (schema >= 4) {
        for (std::vector<double>& lines : gridLines)
            ReadLines(ar, lines);
        ReadBoxes(ar, boxes);
    }
    hybrid = 0;
    if (schema >= 5)
        ar >> hybrid;
    // The stored value was read above only to move past it; a loaded layout continues with 1.
    keepAllSpacings = 1;
}
