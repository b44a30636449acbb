// The shape rules of a generation: lines that sloped and curved shapes, thin heat sources, TECs
// and imported objects need beyond their anchors, and the limit on the ratio of neighbouring cells.
#include "grid/SolverGrid.h"

#include "grid/ApproxContainer.h"
#include "grid/GridGenParams.h"
#include "grid/GridLayoutServices.h"
#include "grid/ObjectGrid.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomFlat.h"

#include <algorithm>
#include <cmath>

namespace {

// A cell inside a baffle is split when it is wider than this share of the grid's extent on the
// axis: with an extent of 100 the limit is 2.
constexpr double kBaffleSplitShare = 1.0 / 50;
// The same kind of limit for tetrahedra, pyramids and caps, slightly coarser: 2.5 on an extent of
// 100.
constexpr double kRefinementSplitShare = 1.0 / 40;
// A plate whose largest and smallest power both stay under this magnitude gets no extra lines.
constexpr double kPlatePowerFloor = 1e-6;

// Both arrays are indexed by local axis, so sign[k] belongs to model axis local[k] and not to
// model axis k.
struct TFragmentAxes
{
    int local[3]; // model axis of each local axis
    int sign[3];  // the frame's sign for that model axis
};

TFragmentAxes AxesOf(const CPreprocObj& object)
{
    TFragmentAxes axes{};
    for (int k = 0; k < 3; ++k) {
        // A negative answer is clamped to 0 so that the result can index m_axes directly.
        // ApplyImportedObjectRule asks the frame itself, because it skips such an axis instead.
        axes.local[k] = std::max(object.m_frame.GetLocalAxis(k), 0);
        axes.sign[k] = object.m_frame.map.sign[axes.local[k]];
    }
    return axes;
}

// The index box holds a low and high pair per axis: entries 0 and 1, then 2 and 3, then 4 and 5.
// An unnumbered high edge is caught too, since a valid low index is never below a negative one.
bool HasEmptyRange(const int32_t box[6])
{
    for (int axis = 0; axis < 3; ++axis)
        if (box[2 * axis] < 0 || box[2 * axis] >= box[2 * axis + 1])
            return true;
    return false;
}

// Weaker than HasEmptyRange: equal low and high indices pass, only negative ones fail.
bool IsNumbered(const int32_t box[6])
{
    for (int i = 0; i < 6; ++i)
        if (box[i] < 0)
            return false;
    return true;
}

// Steps candidates low + k * step below high into the axis. After each candidate the next one
// lies past the tolerance band of the line that took or refused it: the same lines as every k
// in turn, with a bounded number of candidates.
void StepLines(CGridNodesArray& array, double low, double high, double step, double tolerance)
{
    // The comparisons are negated so that NaN is rejected as well. Callers rely on this and pass
    // steps that may come out zero, negative or infinite.
    if (!(step > 0) || !std::isfinite(step) || !(high > low))
        return;
    double k = 1;
    while (true) {
        const double x = low + k * step;
        if (!(x < high))
            break;
        // The inserted line may be missing because another one is already near, and that line then
        // decides where to resume.
        int32_t index = array.InsertEditable(x, tolerance);
        if (index < 0)
            index = array.FindNodeNear(x, tolerance, kGridNodeAllKinds);
        const double line = index >= 0 ? array.GetCoord(index) : x;
        // With low 0, step 1 and tolerance 2.5, a line at 1 gives floor(3.5) + 1 = 4, so
        // candidates 2 and 3 are skipped. The k + 1 lower bound guarantees progress even when the
        // line found lies below the candidate.
        k = std::max(k + 1, std::floor((line + tolerance - low) / step) + 1);
    }
    array.Renumber();
}

} // namespace

// Cuts the slope into equal stairs: the incline is the step on local axis 2, and the matching rise
// is the step on local axis 1. The index box is read anew for each fragment, because lines added
// for an earlier one shift the indices.
void CSolverGrid::ApplyInclinedBlockRule()
{
    for (CApproxFragmentObj* fragment : GetObjectFragments()) {
        const CPreprocObj& object = *fragment->GetObject();
        if (object.m_nShape != kShapeIBlock || !object.m_pComp)
            continue;
        int32_t box[6];
        fragment->GetIndexBox(box);
        if (HasEmptyRange(box))
            continue;
        const auto* shape = dynamic_cast<const CGeom_IBlock*>(object.m_pComp->GetShape());
        if (!shape)
            continue;
        const TFragmentAxes axes = AxesOf(object);
        const int p = axes.local[1];
        const int q = axes.local[2];
        CGridNodesArray& along = m_axes[q];
        CGridNodesArray& across = m_axes[p];
        // All four limits are taken before StepLines runs, since its insertions would make the
        // indices in box stale.
        const double e = across.GetCoord(box[2 * p]);
        const double f = across.GetCoord(box[2 * p + 1]);
        const double o = along.GetCoord(box[2 * q]);
        const double t = along.GetCoord(box[2 * q + 1]);
        const double u = shape->GetIncline();
        // With a length of 10, an incline of 2 and a height of 4 this is 4 / 8 * 2 = 1, so steps
        // of 2 along match steps of 1 across. An incline equal to the length gives an infinite
        // step and a longer one a negative step, both of which StepLines rejects.
        const double stepP = (f - e) / ((t - o) - u) * u;
        if (axes.sign[2] * ((t - o) - u) >= 0)
            StepLines(along, o, t, u, 2 * m_threshold[q]);
        if (axes.sign[1] * (f - e) >= 0)
            StepLines(across, e, f, stepP, 2 * m_threshold[p]);
    }
}

// Refines only local axes 2 and 1 of a baffle. Local axis 0 gets no lines from this rule.
void CSolverGrid::ApplyBaffleRule()
{
    for (CApproxFragmentObj* fragment : GetObjectFragments()) {
        const CPreprocObj& object = *fragment->GetObject();
        if (object.m_nShape != kShapeBaffle)
            continue;
        int32_t box[6];
        fragment->GetIndexBox(box);
        if (HasEmptyRange(box))
            continue;
        const TFragmentAxes axes = AxesOf(object);
        for (const int k : {2, 1}) {
            const int axis = axes.local[k];
            CGridNodesArray& array = m_axes[axis];
            const double width = (m_max[axis] - m_min[axis]) * kBaffleSplitShare;
            array.SplitCellsWiderThan(fragment->GetEdge(axis, 0).GetIndex(), fragment->GetEdge(axis, 1).GetIndex(),
                                      width, m_threshold[axis]);
            // Covers the baffle too narrow for the width limit, which would otherwise keep a
            // single cell. The edge indices are asked for again, because the split above can move
            // the upper edge.
            array.EnsureInteriorNodes(fragment->GetEdge(axis, 0).GetIndex(), fragment->GetEdge(axis, 1).GetIndex(), 1,
                                      m_threshold[axis]);
        }
    }
}

// A manual grid skips the splitting by width but still gets two interior lines on each axis.
// Unlike the baffle rule, an empty or unnumbered range drops just that axis and not the whole
// fragment.
void CSolverGrid::ApplyRefinementRule(bool manual)
{
    for (CApproxFragmentObj* fragment : GetObjectFragments()) {
        const int32_t shape = fragment->GetObject()->m_nShape;
        if (shape != kShapeTetrahedron && shape != kShapePyramid && shape != kShapeCap)
            continue;
        for (int axis = 0; axis < 3; ++axis) {
            // Low can be kept across both calls, because lines added inside the range come after
            // it. The upper edge moves and is read each time.
            const int32_t low = fragment->GetEdge(axis, 0).GetIndex();
            if (low < 0 || fragment->GetEdge(axis, 1).GetIndex() <= low)
                continue;
            CGridNodesArray& array = m_axes[axis];
            if (!manual)
                array.SplitCellsWiderThan(low, fragment->GetEdge(axis, 1).GetIndex(),
                                          (m_max[axis] - m_min[axis]) * kRefinementSplitShare, m_threshold[axis]);
            array.EnsureInteriorNodes(low, fragment->GetEdge(axis, 1).GetIndex(), 2, m_threshold[axis]);
        }
    }
}

void CSolverGrid::ApplyCapRule(bool manual)
{
    // The refinement again (it holds already for every shape but may have moved nothing), then
    // a fixed line through the middle of each cap.
    ApplyRefinementRule(manual);
    for (CApproxFragmentObj* fragment : GetObjectFragments()) {
        if (fragment->GetObject()->m_nShape != kShapeCap)
            continue;
        // The node box stores three low coordinates followed by three high ones, unlike the
        // interleaved index box. A cap from 2 to 6 gets its line at 4.
        double nodes[6];
        fragment->GetNodeBox(nodes);
        for (int axis = 0; axis < 3; ++axis) {
            m_axes[axis].InsertNode(std::make_unique<CFixedGridNode>((nodes[axis] + nodes[axis + 3]) / 2),
                                    2 * m_threshold[axis], false);
            m_axes[axis].Renumber();
        }
    }
}

// Projects the lines of local axis 2 through the slope onto local axis 1, then the enlarged set
// back again, so that the lines of the two axes meet on the sloped face.
void CSolverGrid::ApplyPrismRule(bool manual)
{
    for (CApproxFragmentObj* fragment : GetObjectFragments()) {
        const CPreprocObj& object = *fragment->GetObject();
        if (object.m_nShape != kShapePrism)
            continue;
        int32_t box[6];
        fragment->GetIndexBox(box);
        if (!IsNumbered(box))
            continue;
        const TFragmentAxes axes = AxesOf(object);
        const int b = axes.local[1];
        const int c = axes.local[2];
        CGridNodesArray& arrayB = m_axes[b];
        CGridNodesArray& arrayC = m_axes[c];
        const bool oneCellOnB = box[2 * b + 1] - box[2 * b] == 1;
        const bool oneCellOnC = box[2 * c + 1] - box[2 * c] == 1;
        // The staircase is left out for a manual grid, and also when axis b has one cell while
        // axis c has several. The interior lines at the end are requested in every case.
        if (!manual && !(oneCellOnB && !oneCellOnC)) {
            const double l = arrayB.GetCoord(box[2 * b]);
            const double t = arrayB.GetCoord(box[2 * b + 1]);
            const double w = arrayC.GetCoord(box[2 * c]);
            const double a = arrayC.GetCoord(box[2 * c + 1]);
            // The signed spans run from the start corner, which is the low end for a positive sign
            // and the high end for a negative one.
            const double db = axes.sign[1] * (t - l);
            const double dc = axes.sign[2] * (a - w);
            const double startB = db >= 0 ? l : t;
            const double startC = dc >= 0 ? w : a;
            // The sloped face as a staircase whose steps lie on both axes' lines.
            std::vector<double> onB;
            // For b from 0 to 4 and c from 0 to 8, the line at c = 2 maps to 2 * 4 / 8 = 1. With
            // the sign of b reversed, db is -4 and startB is 4, which gives 3.
            for (int32_t i = fragment->GetEdge(c, 0).GetIndex() + 1; i < fragment->GetEdge(c, 1).GetIndex(); ++i)
                onB.push_back((arrayC.GetCoord(i) - startC) * db / dc + startB);
            for (const double x : onB)
                arrayB.InsertEditable(x, 2 * m_threshold[b]);
            // Must come before the loop over b below: its bounds are edge indices, and they have
            // to span the lines just added.
            arrayB.Renumber();
            std::vector<double> onC;
            // Lines of b that came from c map back to where they started, so the new positions
            // come from the lines b already had.
            for (int32_t i = fragment->GetEdge(b, 0).GetIndex() + 1; i < fragment->GetEdge(b, 1).GetIndex(); ++i)
                onC.push_back((arrayB.GetCoord(i) - startB) * dc / db + startC);
            for (const double y : onC)
                arrayC.InsertEditable(y, 2 * m_threshold[c]);
            arrayC.Renumber();
        }
        arrayC.EnsureInteriorNodes(fragment->GetEdge(c, 0).GetIndex(), fragment->GetEdge(c, 1).GetIndex(), 2,
                                   m_threshold[c]);
        arrayB.EnsureInteriorNodes(fragment->GetEdge(b, 0).GetIndex(), fragment->GetEdge(b, 1).GetIndex(), 2,
                                   m_threshold[b]);
    }
}

// Acts only when the TEC is exactly one cell thick on local axis 1, so a second run finds two
// cells and adds nothing.
void CSolverGrid::ApplyTecRule()
{
    for (CApproxFragmentObj* fragment : GetObjectFragments()) {
        const CPreprocObj& object = *fragment->GetObject();
        if (object.m_nKind != kKindTEC)
            continue;
        const int axis = AxesOf(object).local[1];
        const int32_t low = fragment->GetEdge(axis, 0).GetIndex();
        const int32_t high = fragment->GetEdge(axis, 1).GetIndex();
        if (low < 0 || high != low + 1)
            continue;
        CGridNodesArray& array = m_axes[axis];
        // Position low + 1 is where the upper edge stood, which keeps the axis sorted: edges at 3
        // and 5 become 3, 4, 5.
        array.InsertNodeAt(low + 1, std::make_unique<CEditableGridNode>((array.GetCoord(low) + array.GetCoord(high)) / 2));
        array.Renumber();
    }
}

// Takes the planes of an imported shape in its local axes, carries them into model coordinates,
// and makes each a fixed line unless a line that is not editable already stands there. Without a
// layout service the rule does nothing.
void CSolverGrid::ApplyImportedObjectRule()
{
    const IGridLayoutServices* layouts = TServiceSlot<IGridLayoutServices>::Get();
    if (!layouts)
        return;
    const TGridGenParams params = m_pSettings ? TGridGenParams(*m_pSettings) : TGridGenParams();
    const TPoint3d zoneSize = m_pObjectGrid ? m_pObjectGrid->GetBox().GetSize() : TPoint3d{};
    for (CApproxFragmentObj* fragment : GetObjectFragments()) {
        const CPreprocObj& object = *fragment->GetObject();
        std::vector<double> planes[3];
        if (object.m_nShape != kShapeArbitrary || !object.m_pComp ||
            !layouts->GetImportedObjectPlanes(object.m_pComp, planes))
            continue;
        std::vector<double> model[3];
        for (int k = 0; k < 3; ++k) {
            const int axis = object.m_frame.GetLocalAxis(k);
            if (axis < 0)
                continue;
            // Mirrors and shifts the plane: v = 3 with sign -1 and translation 10 lands at 7.
            for (const double v : planes[k])
                model[axis].push_back(object.m_frame.map.sign[axis] * v + object.m_frame.translation[axis]);
        }
        for (int axis = 0; axis < 3; ++axis) {
            std::sort(model[axis].begin(), model[axis].end());
            // At least a thousandth of the zone's size: for a size of 200, an anchor tolerance of
            // 0.0005 is raised to 0.001 and gives 0.2. Without an object grid the size is zero,
            // and so is the tolerance.
            const double tolerance = std::max(params.anchorTolerance[axis], 0.001) * zoneSize[axis];
            CGridNodesArray& array = m_axes[axis];
            for (const double x : model[axis]) {
                if (array.FindNodeNear(x, tolerance, kGridNodeAllKinds) < 0) {
                    array.InsertNode(std::make_unique<CFixedGridNode>(x), tolerance, false);
                    continue;
                }
                // A plane on an editable line takes its place; on any other line it is dropped.
                const int32_t nearest = array.FindNearestNode(x, kGridNodeAllKinds);
                if (nearest >= 0 && array.GetNode(nearest)->IsKind(kGridNodeEditable) && std::isfinite(x)) {
                    // The replacement can reuse the index: x is closer to this line than to its
                    // neighbours, so it lies between them and the order holds.
                    array.RemoveAt(nearest);
                    array.InsertNodeAt(nearest, std::make_unique<CFixedGridNode>(x));
                }
            }
            array.Renumber();
        }
    }
}

// Gives a heated plate a fixed line on each side where the adjoining cell is large compared with
// the plate itself.
void CSolverGrid::ApplyPlateRule()
{
    for (CApproxFragmentObj* fragment : GetObjectFragments()) {
        const CPreprocObj& object = *fragment->GetObject();
        if (object.m_nKind != kKindPLT || !object.m_pComp || !object.m_pComp->GetProps())
            continue;
        fx::RefPtr<IDependentPropConst> power;
        if (!object.m_pComp->GetProps()->GetPowerPropConst(power))
            continue;
        // Both extremes are tested by magnitude, so a power that is negative throughout counts as
        // well.
        if (!(std::fabs(power->GetMaxValue()) >= kPlatePowerFloor || std::fabs(power->GetMinValue()) >= kPlatePowerFloor))
            continue;
        const int n = AxesOf(object).local[2];
        CGridNodesArray& array = m_axes[n];
        const int32_t line = fragment->GetEdge(n, 0).GetIndex();
        // Only between the first and the last line: a plate on the grid's boundary has no cell
        // on its outer side.
        if (line <= 0 || line >= array.GetCount() - 1)
            continue;
        const int u = (n + 1) % 3;
        const int v = (n + 2) % 3;
        const TBox3d box = fragment->GetBox();
        // The shorter side of the plate, measured on the two axes other than n, sets the length
        // scale.
        const double s = std::min(box.Size(u), box.Size(v));
        // The coordinate and both cell sizes are read before any insertion, as a line added below
        // would shift the index.
        const double at = array.GetCoord(line);
        const double below = at - array.GetCoord(line - 1);
        const double above = array.GetCoord(line + 1) - at;
        if (below > 4 * s)
            array.InsertNode(std::make_unique<CFixedGridNode>(at - 2 * s), 2 * m_threshold[n], false);
        if (above > 4 * s)
            array.InsertNode(std::make_unique<CFixedGridNode>(at + 2 * s), 2 * m_threshold[n], false);
        array.Renumber();
    }
}

// Each sweep adds at most one line per interior line, and sweeps repeat through RepeatWhileGrowing
// because a new cell can itself be too small beside its neighbour.
bool CSolverGrid::LimitStretchRatio()
{
    const double r = m_pSettings ? TGridGenParams(*m_pSettings).stretchRatio : TGridGenParams().stretchRatio;
    return RepeatWhileGrowing([&] {
        for (int axis = 0; axis < 3; ++axis) {
            CGridNodesArray& array = m_axes[axis];
            // Positions are gathered first and inserted after the scan, so the indices and cell
            // sizes being compared stay those of one state of the axis.
            std::vector<double> noted;
            for (int32_t i = 1; i + 1 < array.GetCount(); ++i) {
                const double f = array.GetCoord(i);
                const double h = f - array.GetCoord(i - 1);
                const double g = array.GetCoord(i + 1) - f;
                // With r = 2 and cells 1 and 10, the line goes 1.9 into the wide cell; the next
                // sweep adds one 3.61 further, leaving 1, 1.9, 3.61 and 4.49. The factor 0.95
                // keeps the new ratio below the limit, and the half-cell cap keeps the line from
                // passing the middle.
                if (g > h && g / h > r)
                    noted.push_back(f + std::min(0.95 * r * h, 0.5 * g));
                else if (g < h && h / g > r)
                    noted.push_back(f - std::min(0.95 * r * g, 0.5 * h));
            }
            for (const double x : noted)
                array.InsertEditable(x, m_threshold[axis]);
            array.Renumber();
        }
    });
}
