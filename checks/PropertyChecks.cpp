// The miscellaneous, fan velocity and thermal conductivity checks.
#include "checks/CheckedModelData.h"

#include "checks/CheckMessages.h"
#include "checks/MinObjectSize.h"
#include "checks/ModelCheckServices.h"
#include "checks/ModelErrorSettings.h"
#include "checks/ModelErrors.h"
#include "checks/PreprocObjProps.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/ProjectSettings.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PPR.h"
#include "model/services/ObjectGridBase.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "grid/GridGenSettings.h"
#include "grid/ObjectGrid.h"
#include "platform/StringIds.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

using Q = CUnitsTable::Quantity;

// The limit is 100 nm, the size that the warning text's id names.
constexpr double kMinSizeLimit = 1e-7;            // m
// Constant gauge pressures up to this magnitude count as zero.
constexpr double kGaugePressureLimit = 5e-8;      // Pa
// A fraction, not a percentage: 0.1 is the 10 percent named by the warning's id.
constexpr double kMinFreeAreaRatio = 0.1;
constexpr double kRackHeatLoadLimit = 20000.0;    // W
constexpr double kRackFlowRateLimit = 1.5;        // m^3/s
constexpr double kMassBalanceLimit = 1e-6;        // kg/s
constexpr double kRecommendedThreshold = 0.002;
constexpr double kLowConductivity = 0.001;        // W/(m K)

// An object without a component counts as visible.
bool IsHiddenInPaths(const CPreprocObj& object)
{
    return object.m_pComp && object.m_pComp->HasFlags(kNodeGenerated1);
}

// The count rises only when the store accepts the warning, so the totals returned by the checks
// can be lower than the number of calls. The record is not touched again after it is handed over.
void AddMisc(CModelErrorSettings& store, const QString& message, const QString& path, int32_t& count)
{
    auto* warning = new CPropsMiscWarning;
    warning->message = message;
    warning->objectPath = path;
    if (store.AddError(warning))
        ++count;
}

// The open fraction that the check reads by the resistance type: 1, 2 and 4 stored, 3 computed.
template <class Props>
bool FreeAreaRatio(const Props& props, int32_t type, double customRatio, const CDocFacade* doc, double& ratio)
{
    // False means that there is no ratio to judge, either because of the type or because the
    // computation for type 3 failed. The custom ratio is passed in because the two property
    // classes name its getter differently.
    switch (type) {
    case 1:
        ratio = props.GetCustomFilter().GetOpenRatio();
        return true;
    case 2:
        ratio = props.GetPlate().GetOpenRatio();
        return true;
    case 3:
        return props.GetFreeAreaRatio(doc, ratio);
    case 4:
        ratio = customRatio;
        return true;
    default:
        return false;
    }
}

// Vents and PPR properties are covered; any other object returns false and leaves ratio as the
// caller set it.
bool GetFreeAreaRatio(const CPreprocObj& object, const CDocFacade* doc, double& ratio)
{
    if (const auto* vent = PropsOf<CProps_EVT>(object))
        return FreeAreaRatio(*vent, vent->GetVentType(), vent->GetCustomFreeAreaRatio(), doc, ratio);
    if (const auto* ppr = PropsOf<CProps_PPR>(object))
        return FreeAreaRatio(*ppr, ppr->GetResistanceType(), ppr->GetCustomOpenRatio(), doc, ratio);
    return false;
}

// The fan's velocity through half its surface (its face) from a constant flow, or its velocity.
double FanVelocityEstimate(const CProps_FANx& fan, const CPreprocObj& object)
{
    // The sign only tells the direction, so the magnitude is taken; the result is compared with
    // other fans for the largest value.
    if (fan.GetFlowSpec() == CProps_FANx::kVelocity)
        return std::fabs(fan.GetVelocity());
    // A thin plate shows its face twice in its surface: 0.1 m by 0.1 m has about 0.02 m^2, hence a
    // face of 0.01 m^2, and 0.05 m^3/s gives 5 m/s. Without a face the estimate is 0, which cannot
    // raise the maximum.
    const double area = 0.5 * (object.m_pComp && object.m_pComp->GetShape() ? object.m_pComp->GetShape()->GetSurfaceArea() : 0.0);
    return area > 0.0 ? std::fabs(fan.GetFlowRate().GetMaxValue()) / area : 0.0;
}

// A probe reference of a temperature-dependent heat source that the solver cannot follow.
bool IsBadProbe(const CPreprocModelData& data, const CDependentPropObjImpl& power, int32_t index)
{
    const QString path = power.GetNodeRefPath(index);
    // A reference that was never filled in is as bad as one that points nowhere.
    if (path.isEmpty())
        return true;
    CNodeObj* node = FindNodeByPath(data.GetPathRoot(), path);
    const CCompObj* comp = node ? node->AsCompObj() : nullptr;
    // The probe has to exist, be an active component and be of kind MPO; failing any one of these
    // makes it bad.
    return !comp || !comp->IsActive() || comp->GetKindIndex() != kKindMPO;
}

bool HasBadProbeReference(const CPreprocModelData& data, const CProps_HSx& source)
{
    // Sources in another power mode use no probes here and pass at once, as does a temperature
    // power that is not a function.
    if (source.GetPowerMode() != CProps_HSx::kPowerTemperatureDependent)
        return false;
    const CDependentPropObjImpl& power = source.GetTemperaturePower();
    if (!power.IsFunction())
        return false;
    switch (power.GetMode()) {
    case CProps_HSx::kT2Constant: // one probe
        return IsBadProbe(data, power, 0);
    // This mode reads two probes, and one bad probe is enough for the warning.
    case CProps_HSx::kT2SecondProbe:
        return IsBadProbe(data, power, 0) || IsBadProbe(data, power, 1);
    default:
        return false;
    }
}

// The surface of every component below the group, each once.
double SumGroupSurfaceArea(const CNodeObj* group)
{
    double area = 0.0;
    if (!group)
        return area;
    // The traversal takes a non-const node, hence the cast; the visitor only reads shapes.
    // Components without a shape add nothing.
    TraverseNodes(const_cast<CNodeObj*>(group), false, [&](const TNodeVisit& visit) {
        if (const CCompObj* comp = visit.node->AsCompObj())
            if (const CCompGeom* shape = comp->GetShape())
                area += shape->GetSurfaceArea();
        return true;
    });
    return area;
}

// A component made by a parametric object belongs to that object, so the search goes one level
// higher, to the group around it. The result is null when there is no such parent, and
// SumGroupSurfaceArea then gives 0.
const CNodeObj* HeatDissipatingAssembly(const CCompObj& comp)
{
    const CGroupObj* parent = comp.GetParent();
    if (parent && const_cast<CGroupObj*>(parent)->AsParametricObj())
        return parent->GetParent();
    return parent;
}

// The flow regime the fans and the heat load suggest: 1 turbulent, 0 laminar, -1 no estimate.
int32_t EstimateFlowRegime(const CGlobalSettings& global, const TPoint3d& package, double fanVelocity, double power,
                           double area)
{
    // The two estimates are independent: forced flow needs a fan velocity, natural convection
    // needs power, surface and gravity. Each stays at -1 when its input is missing.
    const double nu = global.GetKinematicViscosity();
    int32_t forced = -1;
    int32_t natural = -1;
    if (fanVelocity > 0.0) {
        const double length = std::min({package.x, package.y, package.z});
        // This is a Reynolds number on the package's smallest side. With nu = 1.5e-5 m^2/s, 1 m/s
        // across 0.05 m gives about 3333 and counts as turbulent; across 0.02 m it gives about
        // 1333 and counts as laminar.
        forced = fanVelocity * length / nu > 2300.0 ? 1 : 0;
    }
    const TPoint3d& g = global.m_gravity;
    const double gravity = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
    if (power > 0.0 && area > 0.0 && gravity > 0.0) {
        // The height is measured along the axis in which gravity is strongest, so a tilted gravity
        // vector still picks one side of the package.
        const double height = package[g.DominantAxis()];
        const double rho = global.GetFluidDensity();
        const double k = global.GetFluidConductivity();
        // This value stays in force for a medium that is neither gas nor liquid.
        double cp = 4200.0;
        if (global.m_nMediumKind == CGlobalSettings::kMediumGas)
            cp = global.m_dGasHeatCapacity;
        else if (global.m_nMediumKind == CGlobalSettings::kMediumLiquid)
            cp = global.m_dLiquidHeatCapacity;
        const double t = global.m_dRefTemperature;
        // The Prandtl number is cp * mu / k, with the dynamic viscosity formed as nu * rho.
        const double prandtl = cp * nu * rho / k;
        // The temperature rise is not known before a solution, so it is estimated from the heat
        // flux, power over area.
        const double dT = std::pow(power / area / k / 0.135, 0.75) * std::pow(nu * nu * t / gravity / prandtl, 0.25);
        // A Grashof number with 1/t as the expansion coefficient. For nu = 1.5e-5, t = 300 and a
        // rise of 20, a height of 0.1 m gives about 2.9e6, laminar, and 0.5 m about 3.6e8,
        // turbulent, as the height enters cubed.
        natural = gravity * height * height * height * dT / (nu * nu * t) > 1e8 ? 1 : 0;
    }
    // With both estimates at hand, one turbulent result decides; otherwise the one that exists is
    // returned, or -1 if neither does.
    if (forced >= 0 && natural >= 0)
        return forced == 1 || natural == 1 ? 1 : 0;
    return forced >= 0 ? forced : natural;
}

} // namespace

// One pass over the objects issues the warnings about single objects and gathers totals and flags;
// the checks of the model as a whole then judge those. The order matters: an opening found last
// still silences the duct and mass balance warnings.
int32_t CCheckedModelData::CheckMiscellaneous(CModelErrorSettings& store)
{
    CFernixDoc& doc = GetDocument();
    // The regime estimate works with the reference pressure to 7 significant digits; the user's
    // own pressure is read, never rewritten, so a copy carries the rounded one.
    std::optional<CGlobalSettings> global;
    // The optional stays empty when the document has no global settings, and that is tested again
    // after the object loop.
    if (const CGlobalSettings* stored = doc.GetGlobalSettings()) {
        global.emplace(*stored);
        global->m_dRefPressure = RoundToSignificant(stored->m_dRefPressure, 7);
    }
    if (!GetPathRoot())
        return 0;
    int32_t count = 0;
    bool openingPresent = false;
    bool fanPresent = false;
    bool activeDuct = false;
    double fanVelocity = 0.0;
    double massBalance = 0.0;
    double totalPower = 0.0;
    double totalArea = 0.0;
    std::set<const CNodeObj*> racks;
    const IModelCheckServices* services = TServiceSlot<IModelCheckServices>::Get();
    const CUnitsTable& units = GetDocument().Services().UnitsTable();
    const QString lengthUnit = DisplayUnitName(units, Q::qLength);
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        const CPreprocObj& object = *GetObjectRecord(i);
        const CObjectPathOnDemand path(*this, object);
        TMinSizeFailure failure;
        if (!CheckMinObjectSize(kMinSizeLimit, object, failure))
            AddMisc(store,
                    FormatMessage(IDS_WARN_BELOW_100NM, path(), failure.axis, ToDisplayUnit(units, Q::qLength, failure.size),
                                  lengthUnit, ToDisplayUnit(units, Q::qLength, kMinSizeLimit), lengthUnit),
                    path(), count);
        // Openings and vents are treated alike; for any other object the pointer stays null and
        // the pressure test is skipped.
        const IDependentPropConst* gauge = nullptr;
        if (const auto* opening = PropsOf<CProps_EOP>(object))
            gauge = &opening->GetGaugePressure();
        else if (const auto* vent = PropsOf<CProps_EVT>(object))
            gauge = &vent->GetGaugePressure();
        if (gauge) {
            openingPresent = true;
            // Only a constant pressure is tested; one given as a function is accepted as it is.
            if (!gauge->IsFunction() && std::fabs(gauge->GetValue()) > kGaugePressureLimit)
                AddMisc(store,
                        FormatMessage(IDS_WARN_GAUGE_PRESSURE_NOT_ZERO, path(), ToDisplayUnit(units, Q::qPressure, gauge->GetValue()),
                                      DisplayUnitName(units, Q::qPressure)),
                        path(), count);
        }
        double ratio = 1.0;
        // A ratio of exactly 0.1 passes. The short circuit keeps the preset 1.0 from being judged
        // when no ratio was found.
        if (GetFreeAreaRatio(object, &doc, ratio) && ratio < kMinFreeAreaRatio)
            AddMisc(store, FormatMessage(IDS_WARN_PERCENT_OPEN_BELOW_10, path()), path(), count);
        if (const auto* fan = PropsOf<CProps_FANx>(object)) {
            // Fan properties also occur on objects of other kinds. Those count as ducts while they
            // run, and as openings when failed, since air can then pass through them.
            if (object.m_nKind == kKindFAN) {
                fanPresent = true;
                fanVelocity = std::max(fanVelocity, FanVelocityEstimate(*fan, object));
            } else if (fan->IsFailed()) {
                openingPresent = true;
            } else {
                activeDuct = true;
                fanVelocity = std::max(fanVelocity, FanVelocityEstimate(*fan, object));
            }
        }
        // Only the z share of the flow direction counts: 0.01 kg/s with a z component of 0.5 adds
        // 0.005. Generated objects are left out of the balance.
        if (const auto* source = PropsOf<CProps_FSR>(object); source && !IsHiddenInPaths(object))
            massBalance += source->GetMassFlowRate() * std::fabs(source->GetFlowDirection().z);
        // Probe references are examined in steady runs only.
        if (const auto* heat = PropsOf<CProps_HS3>(object);
            heat && !doc.IsTransient() && HasBadProbeReference(*this, *heat))
            AddMisc(store, FormatMessage(IDS_WARN_CONSTANT_POWER_USED, path()), path(), count);
        fx::RefPtr<IDependentPropConst> power;
        if (object.m_pComp && object.m_pComp->GetProps() && object.m_pComp->GetProps()->GetPowerPropConst(power) &&
            power && power->GetMaxValue() != 0.0) {
            // Heat sinks have negative power; taking the magnitude keeps them from cancelling the
            // sources in the convection estimate.
            totalPower += std::fabs(power->GetMaxValue());
            totalArea += SumGroupSurfaceArea(HeatDissipatingAssembly(*object.m_pComp));
        }
        const CNodeObj* rack = object.m_pComp ? object.m_pComp->GetParent() : nullptr;
        std::vector<TRackServerRow> rows;
        // The servers of a rack share one parent, so the set ensures that a rack is examined once,
        // not once per server. Only parents that return rows are remembered.
        if (rack && services && !racks.count(rack) && services->GetRackServerRows(*rack, rows)) {
            racks.insert(rack);
            const QString rackPath = NodePath(rack);
            for (const TRackServerRow& row : rows) {
                // Rows of other types are not held to the limits.
                if (row.type != 0 && row.type != 3)
                    continue;
                // A row gives at most one warning, and heat goes first: 25 kW with 2 m^3/s reports
                // only the heat load. The message quotes the limit, not the row's own value.
                if (row.heatLoad > kRackHeatLoadLimit)
                    AddMisc(store,
                            FormatMessage(IDS_WARN_RACK_HEAT_LOAD, rackPath, ToDisplayUnit(units, Q::qPower, kRackHeatLoadLimit),
                                          DisplayUnitName(units, Q::qPower)),
                            rackPath, count);
                else if (row.flowRate > kRackFlowRateLimit)
                    AddMisc(store,
                            FormatMessage(IDS_WARN_RACK_FLOW_RATE, rackPath,
                                          ToDisplayUnit(units, Q::qVolumetricFlowRate, kRackFlowRateLimit),
                                          DisplayUnitName(units, Q::qVolumetricFlowRate)),
                            rackPath, count);
            }
        }
    }
    // Without global settings the check ends here with the object warnings counted so far.
    if (!global)
        return count;
    const bool flow = global->m_bFlow != 0;
    const CNodeObj* package = doc.GetPackageRoot();
    const TPoint3d packageSize = package ? package->GetSize() : TPoint3d();
    if (global->m_nMediumKind != CGlobalSettings::kMediumVacuum && flow) {
        const int32_t regime = EstimateFlowRegime(*global, packageSize, fanVelocity, totalPower, totalArea);
        // The stored flag is reduced to 0 or 1 to compare with the estimate; -1 means no estimate
        // and gives no warning.
        if (regime >= 0 && regime != (global->m_bTurbulent != 0 ? 1 : 0))
            AddMisc(store, FormatMessage(IDS_WARN_FLOW_REGIME, QString(regime ? "turbulent" : "laminar")), QString(), count);
    }
    // A failed duct, an opening or a vent anywhere in the model is enough to prevent this warning.
    if (activeDuct && !openingPresent)
        AddMisc(store, FormatMessage(IDS_WARN_DUCTS_WITHOUT_OPENINGS), QString(), count);
    if (!flow && !global->m_bHeatTransfer)
        AddMisc(store, FormatMessage(IDS_WARN_FLOW_AND_HEAT_OFF), QString(), count);
    // The two conditions are separate, so a model with fans, no flow and a vacuum gets both
    // warnings.
    if (activeDuct || fanPresent) {
        if (!flow)
            AddMisc(store, FormatMessage(IDS_WARN_FANS_WITHOUT_FLOW), QString(), count);
        if (global->m_nMediumKind == CGlobalSettings::kMediumVacuum)
            AddMisc(store, FormatMessage(IDS_WARN_FANS_IN_VACUUM), QString(), count);
    }
    // The sum is signed, so supply and extract cancel: 0.5 and -0.5 kg/s balance. An opening lets
    // any difference escape, which makes the balance irrelevant.
    if (!openingPresent && std::fabs(massBalance) > kMassBalanceLimit)
        AddMisc(store,
                FormatMessage(IDS_WARN_MASS_BALANCE, ToDisplayUnit(units, Q::qMassFlowRate, massBalance),
                              DisplayUnitName(units, Q::qMassFlowRate)),
                QString(), count);
    // The small tolerance absorbs rounding in the stored value: 0.002 passes, 0.0025 is reported.
    if (const CProjectSettings* project = doc.GetProjectSettings();
        project && std::fabs(project->m_dCloseSpacingThreshold - kRecommendedThreshold) > 1e-5)
        AddMisc(store, FormatMessage(IDS_WARN_CLOSE_SPACING_THRESHOLD, kRecommendedThreshold, project->m_dCloseSpacingThreshold),
                QString(), count);
    for (int32_t z = 0; z < GetZoneCount(); ++z) {
        const CPreprocGrid* zone = GetZone(z);
        // An overlap zone carries its sibling's grid: that grid is named once.
        const auto* grid = zone->m_bOverlap ? nullptr : dynamic_cast<const CObjectGrid*>(zone->m_pGrid);
        // Overlap zones and grids that are no CObjectGrid arrive here as null and are skipped.
        const CGridGenSettings* settings = grid ? grid->GetSettings() : nullptr;
        if (settings && !settings->m_bDoNotJoinComponents && grid->GetOwnerGroup())
            AddMisc(store, FormatMessage(IDS_WARN_DO_NOT_JOIN_UNCHECKED, grid->GetOwnerGroup()->GetName()), QString(), count);
    }
    // The components tree lies outside the room: what it holds is left out of the solution.
    if (const CGroupObj* components = doc.GetComponentsRoot())
        for (int32_t i = 0; i < components->GetChildCount(); ++i)
            AddMisc(store, FormatMessage(IDS_OUTSIDE_ROOM_CHECK, components->GetChildAt(i)->GetName()), QString(),
                    count);
    return count;
}

// A velocity is reported with its sign but compared by magnitude, so reversed flow is held to the
// same limit.
int32_t CCheckedModelData::CheckFanVelocity(CModelErrorSettings& store)
{
    const double limit = store.maxFanVelocity;
    int32_t count = 0;
    const auto warn = [&](const CPreprocObj& object, double velocity) {
        auto* warning = new CPropsFanVWarning;
        warning->objectPath = ObjectPath(object);
        warning->velocity = velocity;
        if (store.AddError(warning))
            ++count;
    };
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        const CPreprocObj& object = *GetObjectRecord(i);
        const auto* fan = PropsOf<CProps_FANx>(object);
        // Generated objects and failed fans are passed over, the latter because they drive no
        // flow.
        if (!fan || IsHiddenInPaths(object) || fan->IsFailed())
            continue;
        const CCompGeom* shape = object.m_pComp->GetShape();
        const double area = 0.5 * (shape ? shape->GetSurfaceArea() : 0.0);
        // A fan without a face is already too small; its velocity has no meaning.
        if (!(area > 0.0))
            continue;
        const bool rateMode = fan->GetFlowSpec() == CProps_FANx::kFlowRate;
        fx::RefPtr<CPieceLinearFunc> curve;
        // A flow given as a curve is judged point by point, so one fan can produce several
        // warnings. With a face of 0.01 m^2 a point of 0.2 m^3/s means 20 m/s.
        if (rateMode && fan->GetFlowRate().IsFunction() && fan->GetFlowRate().GetFunction(curve) && curve) {
            for (int32_t p = 0; p < curve->GetCount(); ++p) {
                const double velocity = curve->GetPoint(p).y / area;
                if (std::fabs(velocity) >= limit)
                    warn(object, velocity);
            }
            // The curve has been dealt with; without this the fan would be judged again by its
            // constant value.
            continue;
        }
        const double velocity = rateMode ? fan->GetFlowRate().GetValue() / area : fan->GetVelocity();
        // A constant velocity of exactly zero is reported whatever the limit is; zero points of a
        // curve are not.
        if (std::fabs(velocity) >= limit || velocity == 0.0)
            warn(object, velocity);
    }
    return count;
}

// Each component is tested against the store's upper limit, the fixed lower limit and, if it does
// not conduct, for power. The first two may both warn for the same object, as they query different
// values.
int32_t CCheckedModelData::CheckConductivity(CModelErrorSettings& store)
{
    const double limit = store.maxConductivity;
    int32_t count = 0;
    // Warnings about power without conduction are counted here, apart from the conductivity
    // warnings, and are not part of the returned number.
    int32_t misc = 0;
    const auto warn = [&](const QString& path, double value) {
        auto* warning = new CPropsTCWarning;
        warning->objectPath = path;
        warning->conductivity = value;
        if (store.AddError(warning))
            ++count;
    };
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        const CPreprocObj& object = *GetObjectRecord(i);
        CModelProps* props = object.m_pComp ? object.m_pComp->GetProps() : nullptr;
        if (!props)
            continue;
        const CObjectPathOnDemand path(*this, object);
        fx::RefPtr<IScalarProp> k;
        if (props->GetConductivityProp(k, false) && k && k->GetValue() >= limit)
            warn(path(), k->GetValue());
        // Released first, so that the value from the first query cannot be taken for the answer to
        // the second.
        k.Reset();
        // Zero is excluded and the limit itself is included: 0.0005 and 0.001 are reported, 0 is
        // not.
        if (props->GetConductivityProp(k, true) && k && k->GetValue() > 0.0 && k->GetValue() <= kLowConductivity)
            warn(path(), k->GetValue());
        fx::RefPtr<IDependentPropConst> power;
        // Only a constant, nonzero power is reported; power given as a function is left alone.
        if (props->IsNonConducting() && props->GetPowerPropConst(power) && power && !power->IsFunction() &&
            power->GetValue() != 0.0)
            AddMisc(store, FormatMessage(IDS_WARN_POWER_WITHOUT_CONDUCTION, path()), QString(), misc);
    }
    return count;
}
