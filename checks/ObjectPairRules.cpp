/*
 * Decides whether two components, a component and a grid zone, or two zones may lie as they do;
 * true means compatible throughout. A pair of components first meets two tests that bypass the
 * kind table, then the table's relation sends it to acceptance, a special rule or the shape test.
 * A component against a zone is judged by its shape first and, for boxes, by its kind. The
 * functions keep no state and work on the records' boxes and box sets, with the caller's tolerance
 * as slack.
 */
#include "checks/ObjectPairRules.h"

#include "checks/PreprocObjProps.h"
#include "document/PreprocModelData.h"
#include "foundation/BoxPredicates.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_PVR.h"
#include "model/services/ObjectGridBase.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"

#include <cmath>

namespace {

// The values GetKindRelation is compared with; the two middle ones are handed on to
// CheckShapePair, which tests by shape.
enum ERelation : int32_t { kCompatible = 0, kNoOverlap = 1, kNoFlatTouch = 2, kSpecialRule = 3 };

bool Is(const CPreprocObj& object, int32_t kind)
{
    return object.m_nKind == kind;
}

// The box collapsed onto one of its faces on an axis (side 0 low, 1 high).
TBox3d FaceOf(const TBox3d& box, int axis, int side)
{
    TBox3d face = box;
    const double at = side ? box.Max(axis) : box.Min(axis);
    face.Min(axis) = at;
    face.Max(axis) = at;
    return face;
}

// The parent axis along which the record's local axis lies.
int ParentAxis(const CPreprocObj& object, int localAxis)
{
    return object.m_frame.GetLocalAxis(localAxis);
}

// ---- Plate on a wall ------------------------------------------------------------------------

bool LiesOnWall(const TBox3d& box, const TPairContext& context)
{
    const double t = context.tolerance;
    for (int axis = 0; axis < 3; ++axis) {
        // Only a box of exactly zero thickness on this axis can be a plate here; the comparison
        // has no tolerance.
        if (box.Min(axis) != box.Max(axis))
            continue;
        const double size = context.packageSize[axis];
        // The two walls on an axis are at 0 and at the package size, since the package's box
        // starts at the origin.
        if (std::fabs(box.Min(axis)) > t && std::fabs(box.Min(axis) - size) > t)
            continue;
        bool inside = true;
        for (int other = 0; other < 3; ++other) {
            if (other == axis)
                continue;
            const double otherSize = context.packageSize[other];
            // The plate must stay clear of the wall's edges by more than the tolerance. In a
            // package 0.1 wide, a plate from 0.02 to 0.05 counts, while one starting at 0 does
            // not.
            inside = inside && box.Min(other) > t && box.Max(other) < otherSize - t;
        }
        if (inside)
            return true;
    }
    return false;
}

bool PlateOnWallPasses(const CPreprocObj& a, const CPreprocObj& b, const TPairContext& context)
{
    // When both are plates, the first argument is taken as the plate and the other one is not
    // tried.
    const CPreprocObj* plate = Is(a, kKindPLT) ? &a : Is(b, kKindPLT) ? &b : nullptr;
    if (!plate)
        return true;
    const CPreprocObj& other = plate == &a ? b : a;
    if (!LiesOnWall(plate->m_box, context))
        return true;
    // A plate on a wall may not touch the other object's box on a face.
    return !BoxesTouchOnFace(plate->m_box, other.m_box, context.tolerance);
}

// ---- Special rules ---------------------------------------------------------------------------

bool SolidBlockRule(const CPreprocObj& a, const CPreprocObj& b, double t)
{
    return !a.m_boxSet.TouchesSet(b.m_boxSet, t);
}

// The ends of a cooling pipe along its own axis 2 whose temperature is given: the inlet at the
// high face, the outlet at the low one.
int PipeEndFaces(const CPreprocObj& pipe, TBox3d faces[2])
{
    const auto* props = PropsOf<CProps_CLP>(pipe);
    const int axis = ParentAxis(pipe, 2);
    // Only the first count entries of faces are filled. With just the outlet given, faces[0] is
    // the low face and the result is 1, so callers must not read a fixed meaning into an index.
    int count = 0;
    if (!props || axis < 0)
        return 0;
    if (props->IsInletGiven())
        faces[count++] = FaceOf(pipe.m_box, axis, 1);
    if (props->IsOutletGiven())
        faces[count++] = FaceOf(pipe.m_box, axis, 0);
    return count;
}

bool CoolingPipeRule(const CPreprocObj& pipe, const CPreprocObj& other, double t)
{
    TBox3d ends[2];
    const int endCount = PipeEndFaces(pipe, ends);
    switch (other.m_nKind) {
    case kKindSBL:
    case kKindPVR:
        return SolidBlockRule(pipe, other, t);
    case kKindPLT:
    case kKindPPR:
    case kKindEWP:
    case kKindESW:
        // The given ends are tested before the body; a pipe with neither end given gets the body
        // test alone.
        for (int i = 0; i < endCount; ++i)
            if (BoxesTouchOnFace(ends[i], other.m_box, t))
                return false;
        return SolidBlockRule(pipe, other, t);
    case kKindFAN:
    case kKindEVT:
    case kKindEFN:
    case kKindEOP:
        // These kinds are tested with OverlapsSet, not with the TouchesSet that SolidBlockRule
        // uses.
        return !pipe.m_boxSet.OverlapsSet(other.m_boxSet, t);
    case kKindCLP: {
        TBox3d otherEnds[2];
        const int otherCount = PipeEndFaces(other, otherEnds);
        // At most four pairs of ends are compared, and one touching pair is enough to reject.
        for (int i = 0; i < endCount; ++i)
            for (int j = 0; j < otherCount; ++j)
                if (BoxesTouchOnFace(ends[i], otherEnds[j], t))
                    return false;
        return SolidBlockRule(pipe, other, t);
    }
    default:
        return true;
    }
}

bool SubmodelRule(const CPreprocObj& submodel, const CPreprocObj& other, double t)
{
    const bool porous = Is(other, kKindPVR);
    for (const TBoxNode& node : other.m_boxSet.GetNodes()) {
        // A box that does not overlap the submodel is no conflict, so only overlapping boxes have
        // to be inside. One box sticking out rejects the whole object.
        if (!BoxesOverlapInside(node.box, submodel.m_box, t))
            continue;
        // A porous volume goes through the containment test with a margin, other kinds through the
        // plain one.
        const bool inside = porous ? BoxInsideWithMargin(submodel.m_box, node.box, t)
                                   : BoxWithinBox(submodel.m_box, node.box, t);
        if (!inside)
            return false;
    }
    return true;
}

bool FluidRegionRule(const CPreprocObj& region, const CPreprocObj& other, double t)
{
    switch (other.m_nKind) {
    case kKindSBL:
    case kKindPLT:
    case kKindEWP:
    case kKindFSR:
    case kKindCTR:
        return true;
    default:
        break;
    }
    // Each box of the object must be either clear of the region or within it; one that crosses the
    // border rejects the pair.
    for (const TBoxNode& node : other.m_boxSet.GetNodes())
        if (BoxesOverlapInside(node.box, region.m_box, t) && !BoxWithinBox(region.m_box, node.box, t))
            return false;
    // What follows concerns flat shapes only: they may not lie on a face of the region.
    if (other.m_nShape != kShapeRect && other.m_nShape != kShapeDisk)
        return true;
    int flatAxis = -1;
    for (int axis = 0; axis < 3; ++axis)
        if (other.m_box.Max(axis) - other.m_box.Min(axis) <= t)
            flatAxis = axis;
    // A rectangle or disk thicker than the tolerance on all three axes has no plane to compare.
    if (flatAxis < 0)
        return true;
    for (int side = 0; side < 2; ++side) {
        const TBox3d face = FaceOf(region.m_box, flatAxis, side);
        // For a region from 0 to 0.02 on the flat axis, a disk at 0.02 that touches the face is
        // rejected, while one at 0.01 passes.
        if (std::fabs(other.m_box.Min(flatAxis) - face.Min(flatAxis)) <= t && BoxesTouchOnFace(other.m_box, face, t))
            return false;
    }
    return true;
}

int Sign(double value)
{
    return value > 0.0 ? 1 : value < 0.0 ? -1 : 0;
}

bool FlowSourceRule(const CPreprocObj& source, const CPreprocObj& other, double t)
{
    const int normal = ParentAxis(source, 2);
    const auto* props = PropsOf<CProps_FSR>(source);
    if (normal < 0 || !props)
        return true;
    // The flow's direction along the parent axis, as +1, -1 or 0: the local z sign, turned round
    // when the frame maps that axis with a negative sign.
    const int d = source.m_frame.map.sign[normal] * Sign(props->GetFlowDirection().z);
    const int a0 = (normal + 1) % 3;
    const int a1 = (normal + 2) % 3;
    const TBox3d& plane = source.m_box;
    for (const TBoxNode& node : other.m_boxSet.GetNodes()) {
        const TBox3d& box = node.box;
        // A box that does not overlap the source across both in-plane axes cannot block it,
        // wherever it lies along the normal.
        if (!AxisOverlapAtLeast(box, plane, t, a0) || !AxisOverlapAtLeast(box, plane, t, a1))
            continue;
        // Low and high code where the box starts and ends relative to the source plane: 2 beyond
        // it, -2 before it, and 1 or -1 when on it. A box starting on the plane and reaching
        // upwards gives 1 and 2, one ending on it gives -2 and -1, and one passing through gives
        // -2 and 2.
        const int low = box.Min(normal) > plane.Max(normal) + t ? 2 : box.Min(normal) < plane.Max(normal) - t ? -2 : 1;
        const int high = box.Max(normal) > plane.Min(normal) + t ? 2 : box.Max(normal) < plane.Min(normal) - t ? -2 : -1;
        bool blocked = false;
        if (Is(other, kKindSBL))
            blocked = low <= d && high >= d;
        else if (Is(other, kKindPVR))
            blocked = low <= -d && high >= -d;
        else
            blocked = low <= 1 && high >= -1;
        if (blocked)
            return false;
    }
    return true;
}

bool CoolerRule(const CPreprocObj& cooler, const CPreprocObj& other, double t)
{
    if (other.m_nSide < 0 || !cooler.m_boxSet.OverlapsSet(other.m_boxSet, t))
        return true;
    // Sides are numbered in pairs per axis, so 0 and 1 give axis 0, 2 and 3 axis 1, 4 and 5 axis
    // 2. The pair fails when the cooler's local axis 1 lies along that axis.
    return ParentAxis(cooler, 1) != other.m_nSide / 2;
}

// The rule of the first kind that has one, the earlier object tried first.
bool SpecialRule(const CPreprocObj& later, const CPreprocObj& earlier, double t)
{
    using TRule = bool (*)(const CPreprocObj&, const CPreprocObj&, double);
    // The row order is the priority: a region paired with a submodel gets SubmodelRule, whichever
    // came first. A rule expects the object of its own kind as the first argument, which is why
    // the calls below swap the two.
    const std::pair<int32_t, TRule> rules[] = {
        {kKindCLP, CoolingPipeRule}, {kKindSMO, SubmodelRule}, {kKindRGN, FluidRegionRule},
        {kKindFSR, FlowSourceRule},  {kKindTEC, CoolerRule},
    };
    for (const auto& [kind, rule] : rules) {
        if (Is(earlier, kind))
            return rule(earlier, later, t);
        if (Is(later, kind))
            return rule(later, earlier, t);
    }
    return true;
}

bool IsOnSide(const CPreprocObj& object)
{
    return object.m_nSide != -1;
}

} // namespace

bool HasCompactFins(const CPreprocObj& object)
{
    const auto* props = PropsOf<CProps_PVR>(object);
    return props && props->IsHeatSinkModel();
}

bool CheckObjectPair(const CPreprocObj& later, const CPreprocObj& earlier, const TPairContext& context)
{
    const double t = context.tolerance;
    const bool earlierArbitrary = earlier.m_nShape == kShapeArbitrary;
    const bool laterArbitrary = later.m_nShape == kShapeArbitrary;
    // Stands ahead of the table, so an arbitrary shape beside an object on a side is settled by
    // touching alone, whatever their kinds.
    if ((earlierArbitrary && IsOnSide(later)) || (!earlierArbitrary && laterArbitrary && IsOnSide(earlier)))
        return !earlier.m_boxSet.TouchesSet(later.m_boxSet, t);
    // Also ahead of the table. The whole boxes are compared here, not the box sets.
    if (Is(earlier, kKindPVR) && HasCompactFins(earlier) && !Is(later, kKindGAU) && !Is(later, kKindSMO) &&
        !Is(later, kKindMPO))
        return !BoxesOverlapInside(earlier.m_box, later.m_box, t);
    const int32_t rule = GetKindRelation(earlier.m_nKind, later.m_nKind);
    if (rule == kCompatible)
        return true;
    // An extra condition, not a replacement: a pair that passes still has to meet the rule below.
    if (HasPlateOnWallTest(earlier.m_nKind, later.m_nKind) && !PlateOnWallPasses(later, earlier, context))
        return false;
    if (rule == kSpecialRule)
        return SpecialRule(later, earlier, t);
    return CheckShapePair(later, earlier, rule, t);
}

// ---- Zones ------------------------------------------------------------------------------------

namespace {

bool IsHtcZone(const CPreprocGrid& zone)
{
    return zone.m_pGrid && zone.m_pGrid->IsHtcZone();
}

bool OneInsideOther(const TBox3d& a, const TBox3d& b, double t)
{
    return BoxInteriorInside(a, b, t, true);
}

bool ApartOrOneInside(const TBox3d& a, const TBox3d& b, double t)
{
    return BoxesSeparated(a, b, t) || OneInsideOther(a, b, t);
}

// Neither apart from the zone (touching within the tolerance counts as apart) nor inside it.
bool BoxCrossesZone(const TBox3d& box, const TBox3d& zone, double t)
{
    return BoxesOverlapInside(box, zone, t) && !BoxWithinBoxClosed(zone, box, t);
}

bool SharesFacePlane(const TBox3d& a, const TBox3d& b, double t)
{
    return !BoxesWithoutCommonPlane(a, b, t);
}

bool CheckBoxInZone(const CPreprocObj& object, const TBox3d& zone, double t)
{
    const TBox3d& box = object.m_box;
    switch (object.m_nKind) {
    case kKindSBL:
        return true;
    case kKindRES:
    case kKindTHV:
    case kKindRNT:
        return !BoxCrossesZone(box, zone, t);
    default:
        break;
    }
    // Tested before the shared plane, so compact fins may have a face in line with the zone's.
    if (Is(object, kKindPVR) && HasCompactFins(object))
        return ApartOrOneInside(box, zone, t);
    // From here on a common face plane rejects the object, even if it is otherwise inside or
    // apart.
    if (SharesFacePlane(box, zone, t))
        return false;
    if (Is(object, kKindSMO))
        return ApartOrOneInside(box, zone, t);
    if (Is(object, kKindRGN))
        return BoxInteriorInside(box, zone, t, false) || BoxesSeparated(box, zone, t);
    return true;
}

} // namespace

bool CheckZoneObject(const CPreprocGrid& zone, const CPreprocObj& object, double t)
{
    if (zone.IsPackageZone())
        return true;
    const TBox3d& box = object.m_box;
    switch (object.m_nShape) {
    case kShapeRect:
        if (Is(object, kKindECY) && IsOnSide(object))
            return !SharesFacePlane(box, zone.m_box, t);
        return true;
    case kShapeBox:
        return CheckBoxInZone(object, zone.m_box, t);
    case kShapeBoxOrEmpty:
        // A cutout skips the plane test entirely.
        return Is(object, kKindCUT) || !SharesFacePlane(box, zone.m_box, t);
    case kShapePoint:
    case kShapeDisk:
        return true;
    default:
        // The shape number must be in range; an unknown one is reported as incompatible.
        if (object.m_nShape < 0 || object.m_nShape >= kShapeCount)
            return false;
        return !SharesFacePlane(box, zone.m_box, t) &&
               (BoxInteriorInside(box, zone.m_box, t, false) || BoxesSeparated(box, zone.m_box, t));
    }
}

bool CheckZonePair(const CPreprocGrid& a, const CPreprocGrid& b, double t)
{
    if (a.IsPackageZone() || b.IsPackageZone())
        return true;
    // A zone nested in another normally passes, but if either is an HTC zone the two must be fully
    // apart.
    if (IsHtcZone(a) || IsHtcZone(b))
        return !OneInsideOther(a.m_box, b.m_box, t) && BoxesSeparated(a.m_box, b.m_box, t);
    return ApartOrOneInside(a.m_box, b.m_box, t);
}
