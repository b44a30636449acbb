// The property conflict check: values the solver cannot run with, each a conflict that stops a run.
#include "checks/CheckedModelData.h"

#include "checks/CheckMessages.h"
#include "checks/ElementPower.h"
#include "checks/MinObjectSize.h"
#include "checks/ModelCheckServices.h"
#include "checks/ModelErrorSettings.h"
#include "checks/ModelErrors.h"
#include "checks/PreprocObjProps.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "document/GridPipeline.h"
#include "foundation/UnitsTable.h"
#include "grid/SolvElemsContainer.h"
#include "model/kinds/DependentPropObj.h"
#include "model/kinds/FilterLibrary.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PVR.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "packages/ChipObj.h"
#include "platform/StringIds.h"

#include <cmath>
#include <set>

namespace {

using Q = CUnitsTable::Quantity;

// Stands in the object path of a conflict that belongs to the document's settings, where there is
// no object whose path could be given.
constexpr const char* kMarkerGlobalSettings = "MRKR_GLOBALSETTINGS";
constexpr const char* kMarkerSolverSettings = "MRKR_SOLVERSETTINGS";

// Codes of the property conflicts.
enum EPropsConflictCode : int32_t {
    // The values are written out and have gaps, so a new entry must take its own number and leave
    // the others as they are.
    kCodeBoardThinnerThanLayers = 0,
    kCodeFilterThickness = 2,
    kCodeCompactHeatSinkWithoutFlow = 3,
    kCodeSolarSettings = 4,
    kCodeMinObjectSize = 7,
    kCodeProbeOutsidePackage = 9,
    kCodeTemperatureBelowMinimum = 12,
    kCodeFanCurveInTransient = 13,
    kCodePowerLostOnGrid = 16,
    kCodeCyclicWithFastSolver = 17,
    kCodeColdPlate = 18,
};

// The model's power and the solver elements' may differ by rounding of the fragments' shares.
constexpr double kPowerTolerance = 1e-5; // W

// The size of a library filter and the filter's own thickness may differ only by rounding.
constexpr double kThicknessTolerance = 1e-9; // m

// The search starts at the parent, so the node itself is not returned even if it matches. The
// closest match wins, and a null node or no match gives null.
const CNodeObj* NearestAncestor(const CNodeObj* node, bool (*matches)(CNodeObj&))
{
    for (CGroupObj* group = node ? node->GetParent() : nullptr; group; group = group->GetParent())
        if (matches(*group))
            return group;
    return nullptr;
}

bool IsParametric(CNodeObj& node)
{
    return node.AsParametricObj() != nullptr;
}

bool IsLayeredBoard(CNodeObj& node)
{
    return node.AsNewPcbObj() != nullptr;
}

// A package in its compact model whose resistances were never computed (or whose last run
// failed) would run on the values it had before, 1 K/W at first.
bool IsUnsolvedCompactPackage(const CNodeObj& node)
{
    // The argument may be any parametric object, not just a package. The cast then gives null, and
    // the chain of tests ends in false.
    const auto* chip = dynamic_cast<const CChipObj*>(&node);
    const CChipObjLayout* layout = chip ? chip->GetChipLayout() : nullptr;
    return layout && layout->model == CChipObjLayout::kCompactModel && !layout->compactModel.IsSolved();
}

} // namespace

// Solar heating needs a direction to come from, so a zero vector is a conflict, but only while
// both heat transfer and solar are switched on. Without global settings nothing is reported.
bool CCheckedModelData::CheckSolarSettings() const
{
    const CGlobalSettings* global = GetDocument().GetGlobalSettings();
    return global && global->m_bHeatTransfer && global->m_bSolar && global->GetSolarDirection().IsZero();
}

// Runs in stages: one pass over the object records, then the checks that need the whole pass or
// the document's settings, and last the power balance, which depends on the count so far. Returns
// the number of conflicts the store accepted; warnings are stored too but are not part of that
// number.
int32_t CCheckedModelData::CheckPropertyConflicts(CModelErrorSettings& store)
{
    CFernixDoc& doc = GetDocument();
    const CGlobalSettings* global = doc.GetGlobalSettings();
    const CSolverSettings* solver = doc.GetSolverSettings();
    const IModelCheckServices* services = TServiceSlot<IModelCheckServices>::Get();
    const CNodeObj* package = doc.GetPackageRoot();
    const QString packageName = package ? package->GetName() : QString();
    int32_t count = 0;
    int32_t misc = 0;
    // The count rises only when the store accepts the conflict, so the result can be lower than
    // the number of problems met.
    const auto add = [&](int32_t code, const QString& path, const QString& name, const QString& text = QString()) {
        auto* conflict = new CCompPropsConflict;
        conflict->code = code;
        conflict->objectPath = path;
        conflict->objectName = name;
        conflict->text = text;
        if (store.AddError(conflict))
            ++count;
    };
    const auto nameOf = [](const CNodeObj* node) { return node ? node->GetName() : QString(); };
    // If the document gives no minimum size, 1e-6 is used, so the size check still has a limit.
    const double minSize = doc.GetMinObjectSize().value_or(1e-6);
    const CUnitsTable& units = GetDocument().Services().UnitsTable();
    const QString lengthUnit = DisplayUnitName(units, Q::qLength);
    bool cyclicSide = false;
    // Many records can share one owner. These sets let an owner be handled once, however many of
    // its parts turn up in the loop.
    std::set<const CNodeObj*> heatSinks;
    std::set<const CNodeObj*> boards;
    std::set<const CNodeObj*> packages;
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        const CPreprocObj& object = *GetObjectRecord(i);
        const CCompObj* comp = object.m_pComp;
        const CObjectPathOnDemand path(*this, object);
        const QString name = nameOf(comp);
        // A failed check fills this with the axis and the size, which the message then shows in
        // display units beside the minimum.
        TMinSizeFailure failure;
        if (!CheckMinObjectSize(minSize, object, failure))
            add(kCodeMinObjectSize, path(), name,
                FormatMessage(IDS_CONFLICT_BELOW_MIN_SIZE, name, failure.axis, ToDisplayUnit(units, Q::qLength, failure.size),
                              lengthUnit, ToDisplayUnit(units, Q::qLength, minSize), lengthUnit));
        // Only remembered here; the solver setting it clashes with is tested once after the loop.
        cyclicSide = cyclicSide || object.m_nKind == kKindECY;
        // A library filter has a fixed thickness, so the object must be as thick along its flow
        // axis. A 0.025 filter on an object 0.024 deep differs by 0.001, far above the tolerance,
        // and is a conflict.
        if (const auto* pvr = PropsOf<CProps_PVR>(object); pvr && pvr->GetResistanceType() == CProps_PVR::kLibraryFilter) {
            const TLibraryFilter* filter = GetLibraryFilter(pvr->GetLibraryFilter().GetIndex());
            const int32_t axis = pvr->GetLibraryFlowDirection();
            // The range test has to come before the size is indexed. An unknown filter or an axis
            // outside 0 to 2 skips the comparison.
            if (filter && axis >= 0 && axis < 3 && std::fabs(object.m_size[axis] - filter->thickness) > kThicknessTolerance)
                add(kCodeFilterThickness, path(), name);
        }
        if (const auto* plate = PropsOf<CProps_PLT>(object); plate && plate->GetThermalModel() == kThermalColdPlate)
            add(kCodeColdPlate, path(), name);
        // A flow rate given as a function conflicts with a transient run. Failed fans and fans set
        // by velocity are exempt.
        if (const auto* fan = PropsOf<CProps_FANx>(object);
            fan && doc.IsTransient() && !fan->IsFailed() && fan->GetFlowSpec() == CProps_FANx::kFlowRate &&
            fan->GetFlowRate().IsFunction()) {
            // A fan whose node has no property dialog is reported under its nearest parametric
            // ancestor, or under itself if it has none.
            const CNodeObj* owner = comp->HasFlags(kNodeNoPropsDialog) ? NearestAncestor(comp, IsParametric) : nullptr;
            add(kCodeFanCurveInTransient, owner ? NodePath(owner) : path(), owner ? owner->GetName() : name);
        }
        fx::RefPtr<IDependentPropConst> power;
        if (comp && comp->GetProps() && comp->GetProps()->GetPowerPropConst(power) && power) {
            // Node references are checked on this implementation class; a power property of
            // another class passes without a test.
            const auto* probed = dynamic_cast<const CDependentPropObjImpl*>(power.Get());
            if (probed && !probed->AreNodeRefsValid())
                add(kCodeProbeOutsidePackage, path(), name);
        }
        // Every parametric owner is collected, whatever it is. Whether it is a pin fin heat sink
        // is asked after the loop, once for each owner.
        if (const CNodeObj* owner = NearestAncestor(comp, IsParametric)) {
            heatSinks.insert(owner);
            // The insert is true only the first time, so a package made of many records gets a
            // single warning.
            if (IsUnsolvedCompactPackage(*owner) && packages.insert(owner).second) {
                auto* warning = new CPropsMiscWarning;
                warning->message = FormatMessage(IDP_PACKAGE_COMPACT_MODEL_NOT_COMPUTED, owner->GetName());
                warning->objectPath = NodePath(owner);
                // Warnings leave the conflict count alone, so they do not hold back the power
                // comparison at the end.
                if (store.AddError(warning))
                    ++misc;
            }
        }
        // Without the services no board is looked at. The insert stands last, so a board is
        // examined at its first record and skipped at later ones.
        if (const CNodeObj* board = NearestAncestor(comp, IsLayeredBoard); board && services && boards.insert(board).second) {
            const QString boardPath = NodePath(board);
            // A board that is not flat gets this warning alone; its thickness is compared with its
            // layers only once it passes as flat.
            if (!services->IsFlatBoard(*board)) {
                auto* warning = new CPropsMiscWarning;
                warning->message = FormatMessage(IDS_WARN_BOARD_THICKER_THAN_WIDE);
                warning->objectPath = boardPath;
                if (store.AddError(warning))
                    ++misc;
            } else if (!services->IsThickEnoughForLayers(*board)) {
                add(kCodeBoardThinnerThanLayers, boardPath, board->GetName());
            }
        }
    }
    // A compact pin fin heat sink is a conflict when flow is not solved. The test waits until the
    // loop has gathered all owners.
    if (global && !global->m_bFlow && services) {
        for (const CNodeObj* sink : heatSinks) {
            bool compact = false;
            if (services->IsPinFinHeatSink(*sink, compact) && compact)
                add(kCodeCompactHeatSinkWithoutFlow, NodePath(sink), sink->GetName());
        }
    }
    // This conflict belongs to no object, so its path and name stay empty.
    if (CheckSolarSettings())
        add(kCodeSolarSettings, QString(), QString());
    // Either AMG switch, pressure or temperature, is enough to conflict with a cyclic side.
    if (solver && cyclicSide &&
        (solver->m_amg[CSolverSettings::kAmgPressure].useAmg || solver->m_amg[CSolverSettings::kAmgTemperature].useAmg))
        add(kCodeCyclicWithFastSolver, QString::fromLatin1(kMarkerSolverSettings), packageName);
    // The comparison is strict: a minimum of 300 against a reference of 293 is a conflict, while
    // equal values pass.
    if (solver && global && solver->m_dMinTemperature > global->m_dRefTemperature)
        add(kCodeTemperatureBelowMinimum, QString::fromLatin1(kMarkerGlobalSettings), packageName);
    // The same limit applies to air entering through these kinds. The property's minimum is used,
    // so a varying temperature is judged by its lowest value.
    if (solver) {
        for (int32_t i = 0; i < GetObjectCount(); ++i) {
            const CPreprocObj& object = *GetObjectRecord(i);
            if (object.m_nKind != kKindEFN && object.m_nKind != kKindEOP && object.m_nKind != kKindEVT)
                continue;
            fx::RefPtr<IDependentProp> inflow;
            if (object.m_pComp->GetProps()->GetInflowTemperatureProp(inflow) && inflow &&
                inflow->GetMinValue() < solver->m_dMinTemperature)
                add(kCodeTemperatureBelowMinimum, ObjectPath(object), nameOf(object.m_pComp));
        }
    }
    // Another conflict may be why power went missing; it is reported first.
    if (count == 0) {
        // Compares the model's total power with the sum over the solver elements. With 10 W in the
        // model and 9.5 W on the elements, the 0.5 W gap exceeds the tolerance and is reported
        // under the package name. If no solver elements of this type are found, the comparison is
        // skipped.
        const auto* elements = dynamic_cast<const CSolvElemsContainer*>(doc.GetGridPipeline().GetSolverElements());
        if (elements) {
            TModelStatistics statistics;
            CollectStatistics(statistics, nullptr);
            if (std::fabs(statistics.totalPower - SumElementPower(*elements, doc.IsTransient())) > kPowerTolerance)
                add(kCodePowerLostOnGrid, packageName, packageName);
        }
    }
    return count;
}
