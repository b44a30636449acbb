/*
 * Runs the model check over the preprocessed objects and grid zones and fills the document's
 * findings store. RunChecks clears the store, lets the checks add their findings and passes the
 * counts to the window; CheckModel then adds the zonal radiation test. Component conflicts are
 * sought in stages: objects against each other, then against the room box and, with more than two
 * zones, zones against objects and against other zones. The stages share one tolerance and record
 * a conflict as two sides with path, type name and shape, the shape being -1 for a room or zone.
 */
#include "checks/CheckedModelData.h"

#include "checks/ModelErrorSettings.h"
#include "checks/ModelErrors.h"
#include "checks/ModelErrorsCSpcFixes.h"
#include "checks/ObjectPairRules.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/GridPipeline.h"
#include "document/PreprocNeighbours.h"
#include "foundation/ModelServices.h"
#include "foundation/BoxPredicates.h"
#include "foundation/UserQuestions.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "model/services/ObjectGridBase.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>

namespace {

// The touching pairs the pair check holds at once (8 bytes each).
constexpr size_t kPairsAtOnce = size_t(1) << 22;

// The grid's close-spacing findings as warnings of the store (source 1).
class CGridFindingsOfStore final : public IGridFindings
{
public:
    explicit CGridFindingsOfStore(CModelErrorSettings& store) : m_store(store) {}

    void RemoveFindings(uint32_t categoryMask) override { m_store.DeleteErrors(categoryMask); }
    void AddCloseSpacingWarning(const QString& zonePath, const QString& zoneName, int32_t axis, double line1,
                                double line2) override
    {
        auto* warning = new CCloseSpcWarning;
        warning->zonePath = zonePath;
        warning->zoneName = zoneName;
        warning->axis = axis;
        warning->line1 = line1;
        warning->line2 = line2;
        warning->source = 1;
        m_store.AddError(warning);
    }

private:
    CModelErrorSettings& m_store;
};

// The raised floor and the drop ceiling are left out of the object pair check only; the room and
// zone checks still test them.
bool IsSkippedRoomLevel(const CPreprocModelData& data, int32_t index)
{
    return index == data.GetRaisedFloorIndex() || index == data.GetDropCeilingIndex();
}

// A cheap first filter for a pair: all three masks must share at least one bit. Masks 0110 and
// 0100 meet, 0110 and 1001 do not, and one such miss rules the pair out.
bool MasksMeet(const CPreprocObj& a, const CPreprocObj& b)
{
    return (a.m_binMasks[0] & b.m_binMasks[0]) && (a.m_binMasks[1] & b.m_binMasks[1]) &&
           (a.m_binMasks[2] & b.m_binMasks[2]);
}

// A component without properties has no kind to name.
QString TypeName(const CPreprocObj& object)
{
    return object.m_nKind < 0 ? QString() : GetNodeTypeText(object.m_nKind, object.m_nShape, object.m_pComp);
}

} // namespace

CCheckedModelData::CCheckedModelData(CFernixDoc& document) : CPreprocModelData(document) {}

std::unique_ptr<IPreprocModelData> CreateCheckedModelData(CFernixDoc& document)
{
    return std::make_unique<CCheckedModelData>(document);
}

CModelErrorSettings* CCheckedModelData::GetStore() const
{
    return GetModelErrorSettings(&GetDocument());
}

int32_t CCheckedModelData::CountErrors(uint32_t mask) const
{
    const CModelErrorSettings* store = GetStore();
    return store ? store->CountErrors(mask) : 0;
}

int32_t CCheckedModelData::CountAskingWarnings() const
{
    const CModelErrorSettings* store = GetStore();
    return store ? store->CountAskingWarnings() : 0;
}

void CCheckedModelData::AutoFixCloseSpacedLines()
{
    CModelErrorsCSpcFixes(GetDocument()).AutoFixAll();
}

QString CCheckedModelData::NodePath(const CNodeObj* node) const
{
    return GetNodePath(node, GetPathRoot(), true);
}

QString CCheckedModelData::ObjectPath(const CPreprocObj& object) const
{
    return NodePath(object.m_pComp);
}

// The optional tells "not made yet" from a path that came out empty, so an empty path is not built
// again. Both references and the returned one are valid only while the model data, the object and
// this helper live.
const QString& CObjectPathOnDemand::operator()() const
{
    if (!m_path)
        m_path = m_data.ObjectPath(m_object);
    return *m_path;
}

QString CCheckedModelData::ZonePath(const CPreprocGrid* zone) const
{
    return NodePath(zone && zone->m_pGrid ? zone->m_pGrid->GetOwnerGroup() : nullptr);
}

// ---- The run ------------------------------------------------------------------------------------

void CCheckedModelData::RunChecks(bool)
{
    CModelErrorSettings* store = GetStore();
    if (!store)
        return;
    // Declared before the store is cleared and alive until the function returns, so the clearing,
    // every check and the early return below all fall within the run scope.
    CModelCheckRunScope running(*store);
    store->ClearErrors();
    const int32_t misc = CheckMiscellaneous(*store);
    const int32_t fan = CheckFanVelocity(*store);
    const int32_t tc = CheckConductivity(*store);
    const int32_t conflicts = CheckComponentConflicts(*store);
    const int32_t props = CheckPropertyConflicts(*store);
    IWindowActions& windows = GetDocument().Services().Windows();
    // Sent before the early return so that a run stopped by conflicts still shows its counts:
    // conflicts and property findings first, the fan, conductivity and miscellaneous findings
    // second. Property findings alone do not stop the run.
    windows.SetModelCheckResult(conflicts + props, fan + tc + misc);
    if (conflicts > 0)
        return;
    const int32_t close = CheckCloseLines(*store);
    CFernixDoc& doc = GetDocument();
    if (doc.IsReady()) {
        CGridFindingsOfStore findings(*store);
        doc.GetGridPipeline().CheckCloseSpacing(findings);
    }
    windows.SetModelCheckResult(conflicts + props, fan + tc + misc + close);
}

bool CCheckedModelData::IsZonalRadiationAllowed() const
{
    // Up to two zones pass whatever the radiation settings are. Beyond that, with radiation on and
    // a model other than Advanced, every zone above those two must be in the second count: with 5
    // zones it has to be exactly 3.
    const int32_t zones = CountGridZones(false);
    if (zones <= 2)
        return true;
    const CGlobalSettings* global = GetDocument().GetGlobalSettings();
    if (!global || !global->m_bRadiation || global->m_nRadiationModel == CGlobalSettings::kRadiationAdvanced)
        return true;
    return CountGridZones(true) == zones - 2;
}

bool CCheckedModelData::CheckZonalRadiation(bool quiet)
{
    if (IsZonalRadiationAllowed())
        return true;
    CFernixDoc& doc = GetDocument();
    // In quiet mode the refusal is left in the document as a result code and the settings stay as
    // they are; without it the user's OK changes the radiation model.
    if (quiet) {
        doc.SetSolveCheckResult(CFernixDoc::kSolveCheckZonalRadiation);
        return false;
    }
    if (AskUser(LoadString(IDP_ZONAL_GRID_NEEDS_ADVANCED_RADIATION), MB_OK, IDP_ZONAL_GRID_NEEDS_ADVANCED_RADIATION) == IDOK) {
        // A stored setting changed: closing must ask to save it.
        doc.GetGlobalSettings()->m_nRadiationModel = CGlobalSettings::kRadiationAdvanced;
        doc.SetModifiedFlag();
    }
    // True even when the box was closed without OK: the model then keeps its radiation setting and
    // the caller is not held back.
    return true;
}

bool CCheckedModelData::CheckModel(bool quiet)
{
    // The store's findings do not influence the return value, nor does a refused zonal test: a
    // caller learns of them from the error counts and the document's solve check result.
    RunChecks(quiet);
    // An unattended batch or study cannot answer message 960.
    CheckZonalRadiation(GetDocument().Services().RunState().IsUnattendedRun());
    return true;
}

// ---- Component conflicts ------------------------------------------------------------------------

namespace {

void AddConflict(CModelErrorSettings& store, QString path1, QString type1, int32_t shape1, QString path2,
                 QString type2, int32_t shape2)
{
    auto* conflict = new CComponentConflict;
    conflict->path1 = std::move(path1);
    conflict->typeName1 = std::move(type1);
    conflict->shape1 = shape1;
    conflict->path2 = std::move(path2);
    conflict->typeName2 = std::move(type2);
    conflict->shape2 = shape2;
    store.AddError(conflict);
}

} // namespace

int32_t CCheckedModelData::CheckComponentConflicts(CModelErrorSettings& store)
{
    if (!GetPathRoot())
        return 0;
    CheckObjectPairs(store);
    CheckRoomBoundaries(store);
    // The zone stages need more than two zones, the same limit that the zonal radiation test uses.
    if (GetZoneCount() > 2) {
        CheckZonesAndObjects(store);
        CheckZonesAgainstZones(store);
    }
    // Counts the whole store rather than what the stages added, which gives the right number
    // because RunChecks empties the store first.
    return store.CountErrors(kErrConflict);
}

void CCheckedModelData::CheckObjectPairs(CModelErrorSettings& store)
{
    // Must come before the pair walk, since MasksMeet reads the masks of both objects.
    EnsureBinMasks();
    const CNodeObj* package = GetDocument().GetPackageRoot();
    const TPairContext context{GetTolerance(), package ? package->GetSize() : TPoint3d()};
    const int32_t count = GetObjectCount();
    const auto test = [&](const CPreprocObj& later, const CPreprocObj& earlier) {
        // CheckObjectPair answers true for a pair that keeps the rules, so only a false one is
        // recorded. The later object goes first both in that call and in the finding.
        if (!MasksMeet(later, earlier) || CheckObjectPair(later, earlier, context))
            return;
        AddConflict(store, ObjectPath(later), TypeName(later), later.m_nShape, ObjectPath(earlier), TypeName(earlier),
                    earlier.m_nShape);
    };
    // Only objects whose boxes come within the tolerance can break a pair rule: the lattice
    // names those, each pair once, in the order of a walk over every pair (by the earlier object,
    // then the later one), so the findings come in that order.
    std::vector<char> tried(size_t(count), 0);
    // A flag of 1 marks an object to be tested. The flags are read again for each later neighbour
    // below, so that a skipped level is left out on either side of a pair.
    for (int32_t i = 0; i < count; ++i)
        tried[size_t(i)] = !IsSkippedRoomLevel(*this, i);
    CPreprocNeighbours(GetObjectRecords(), GetTolerance())
        .ForEachWantedWithLater(tried, kPairsAtOnce, [&](int32_t i, std::span<const int32_t> later) {
            const CPreprocObj& object = *GetObjectRecord(i);
            for (const int32_t other : later)
                if (tried[size_t(other)])
                    test(*GetObjectRecord(other), object);
        });
}

void CCheckedModelData::CheckRoomBoundaries(CModelErrorSettings& store)
{
    CPackageObj* package = GetDocument().GetPackage();
    if (!package)
        return;
    const double t = GetTolerance();
    const TPoint3d size = package->GetSize();
    const TBox3d room{0.0, 0.0, 0.0, size.x, size.y, size.z};
    const QString roomPath = NodePath(package->GetEnclosure());
    const QString roomName = LoadString(IDS_ROOM_BOUNDARIES);
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        const CPreprocObj& object = *GetObjectRecord(i);
        const TBox3d& box = object.m_box;
        // An object whose interior lies within the room, give or take the tolerance, is done here;
        // the tests below see only those that reach beyond it or lie outside.
        if (BoxInteriorInside(box, room, t, true))
            continue;
        bool conflict = BoxesWithoutCommonPlane(box, room, t);
        if (!conflict) {
            const bool planar = (object.m_pComp && object.m_pComp->IsPlanar()) || object.m_nKind == kKindMPO;
            if (!planar) {
                // The body shares a plane with the room, so what remains is one that touches a
                // wall from outside. With size.x = 10, a body from x = 10 to 12 has its xmin on
                // the far wall and is reported; an xmax near 0 catches one before the near wall.
                conflict = std::abs(box.xmin - size.x) <= t || std::abs(box.ymin - size.y) <= t ||
                           std::abs(box.zmin - size.z) <= t || std::abs(box.xmax) <= t || std::abs(box.ymax) <= t ||
                           std::abs(box.zmax) <= t;
            } else if (object.m_nSide != -1) {
                // The first axis with an extent within the tolerance is taken as the thin one, and
                // the object must fit the room along the other two. With size.y = 2 and t = 0.001,
                // a plate thin in x conflicts if it ends at y = 2.5 but not at 2.0005. Without a
                // thin axis no conflict is raised.
                for (int axis = 0; axis < 3; ++axis) {
                    if (box.Size(axis) > t)
                        continue;
                    for (const int other : {(axis + 1) % 3, (axis + 2) % 3})
                        conflict = conflict || box.Min(other) < -t || box.Max(other) > size[other] + t;
                    break;
                }
            }
        }
        if (conflict)
            AddConflict(store, roomPath, roomName, -1, ObjectPath(object), TypeName(object), object.m_nShape);
    }
}

// Overlap zones and the root are left out of both zone stages; a null zone counts as unusable too,
// so callers may pass GetZone's answer directly.
bool CCheckedModelData::IsZoneUsable(const CPreprocGrid* zone) const
{
    return zone && !zone->IsRoot() && !zone->m_bOverlap;
}

void CCheckedModelData::CheckZonesAndObjects(CModelErrorSettings& store)
{
    const double t = GetTolerance();
    const QString gridZone = LoadString(IDS_GRID_ZONE);
    for (int32_t z = 0; z < GetZoneCount(); ++z) {
        const CPreprocGrid* zone = GetZone(z);
        if (!IsZoneUsable(zone))
            continue;
        // An HTC zone is tested against every object, any other zone only against objects whose
        // m_nSide is -1.
        const bool everyObject = zone->m_pGrid && zone->m_pGrid->IsHtcZone();
        for (int32_t i = 0; i < GetObjectCount(); ++i) {
            const CPreprocObj& object = *GetObjectRecord(i);
            if ((!everyObject && object.m_nSide != -1) || CheckZoneObject(*zone, object, t))
                continue;
            AddConflict(store, ZonePath(zone), gridZone, -1, ObjectPath(object), TypeName(object), object.m_nShape);
        }
    }
}

void CCheckedModelData::CheckZonesAgainstZones(CModelErrorSettings& store)
{
    const double t = GetTolerance();
    const QString gridZone = LoadString(IDS_GRID_ZONE);
    // Index triples already reported, in ascending order. Zones 1, 2 and 3 can be met as pair (1,
    // 2) with 3 and again as pair (1, 3) with 2; both sort to {1, 2, 3}, so the second is dropped.
    std::set<std::array<int32_t, 3>> reported;
    const int32_t count = GetZoneCount();
    for (int32_t a = 0; a < count; ++a) {
        const CPreprocGrid* zoneA = GetZone(a);
        if (!IsZoneUsable(zoneA))
            continue;
        for (int32_t b = a + 1; b < count; ++b) {
            const CPreprocGrid* zoneB = GetZone(b);
            // Only a pair that fails CheckZonePair goes on, and even that is no finding by itself:
            // a third usable zone has to be involved.
            if (!IsZoneUsable(zoneB) || CheckZonePair(*zoneA, *zoneB, t))
                continue;
            for (int32_t c = 0; c < count; ++c) {
                const CPreprocGrid* zoneC = GetZone(c);
                if (c == a || c == b || !IsZoneUsable(zoneC))
                    continue;
                // Against a package zone, the pair is also reported when cutting zoneA by zoneB
                // leaves exactly one inside box and that box shares a plane with the package zone.
                // The tolerance is 0 here. This finding is not entered in the triples, so the test
                // below may add another for the same three zones.
                if (zoneC->IsPackageZone()) {
                    TBoxList outside;
                    TBoxList inside;
                    SubtractBox(zoneA->m_box, kBoxAllBits, zoneB->m_box, outside, inside, 0.0, false);
                    if (inside.Count() == 1 && !BoxesWithoutCommonPlane(inside.GetHead()->box, zoneC->m_box, 0.0))
                        AddConflict(store, ZonePath(zoneA) + QStringLiteral(" and ") + ZonePath(zoneB), gridZone, -1,
                                    ZonePath(zoneC), gridZone, -1);
                }
                // The third zone is harmless only if it passes with both zones of the pair;
                // failing with either one makes the three a conflict.
                if (CheckZonePair(*zoneA, *zoneC, t) && CheckZonePair(*zoneB, *zoneC, t))
                    continue;
                std::array<int32_t, 3> triple{a, b, c};
                std::sort(triple.begin(), triple.end());
                if (!reported.insert(triple).second)
                    continue;
                AddConflict(store, ZonePath(zoneA) + QStringLiteral(" and ") + ZonePath(zoneC), gridZone, -1,
                            ZonePath(zoneB), gridZone, -1);
            }
        }
    }
}
