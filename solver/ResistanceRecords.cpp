// The records of the flow resistances: room vents and planar porous resistances share the
// resistance lines of their five types, porous volumes add conduction, their law's direction and
// the pins of the heat sink they stand for.
#include "solver/PropsRecordContext.h"
#include "solver/SolverTables.h"

#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/Props_PVR.h"
#include "model/services/PropsWriters.h"

#include <functional>

namespace {

// The velocity table of a resistance: a measured point is written as stored; a curve of flow rate
// over pressure drop becomes velocities over the area the flow passes.
void WriteVelocityTable(CPropsRecord& r, std::string_view prefix, const CDependentPropImpl* curve, double area,
                        double pressureDrop, double velocity)
{
    // The column names are fixed, so a curve and a single point reach the solver under the same
    // table name with the same two columns.
    CSolverTableWriterImpl table = CSolverTableWriterImpl::Named(r.lines, prefix, "dP", "V");
    if (curve) {
        // The scale turns flow rate into velocity: a flow rate of 0.02 through an area of 0.01
        // becomes 2. Only this branch uses the area, and it must not be zero here.
        table.SetScale(1.0 / area);
        WriteDependentPropTable(*curve, table, false);
        return;
    }
    // Without a curve the table still gets one point, unscaled because it already holds a
    // velocity. Resistances described by coefficients alone pass 0 and 0, which keeps the table in
    // the record.
    table.BeginPoints(1);
    table.WritePoint(0, pressureDrop, velocity);
}

// The custom filter's characteristic: its measured point, or its curve when it has one and the
// mode asks for it.
void WriteCharacteristic(CPropsRecord& r, std::string_view prefix, const CCustomFilterValues& filter, double area)
{
    // Velocity mode takes the measured point even if a curve is stored. Flow rate mode falls back
    // to that point when the flow rate has no curve.
    const bool point = filter.GetMode() == CCustomFilterValues::kVelocity ||
                       (filter.GetMode() == CCustomFilterValues::kFlowRate && !IsCurve(filter.GetFlowRate()));
    WriteVelocityTable(r, prefix, point ? nullptr : &filter.GetFlowRate(), area, filter.GetPressureDrop(),
                       filter.GetApproachVelocity());
}

// What the five planar resistance types read of a vent or a planar porous resistance.
struct TPlanarResistance
{
    // Selects which of the members below are read: 0 library filter, 1 custom filter, 2 perforated
    // plate, 3 grille, 4 coefficients entered directly.
    int32_t type = 0;
    // These four pointers are borrowed from the properties object, which must outlive this struct.
    // The one belonging to the type is dereferenced without a null check, so a caller that leaves
    // the type open has to set them all.
    const CLibraryFilterValues* library = nullptr;
    const CCustomFilterValues* custom = nullptr;
    const CPlateValues* plate = nullptr;
    const CGrilleValues* grille = nullptr;
    // This and the next two values are read only for type 4.
    double customOpenRatio = 0.0;
    double inertialResistance = 0.0;
    double permeability = 0.0;
    // The coefficients are callbacks, not values, so that a correlation runs only when its own
    // type is written. Grille values outside their range therefore cannot fail the record of a
    // plate. A callback returns false when it has no result.
    std::function<bool(double&)> plateCoefficient;
    std::function<bool(double&)> grilleCoefficient;
};

// kappa (only for the five types), the type, the filter coefficients and the velocity table.
void WritePlanarResistance(CPropsRecord& r, const char* kind, const TPlanarResistance& v)
{
    // The kind names both the kappa line and the table, giving kappa_VENT and VENT.Velocity for a
    // vent. The two coefficient lines keep their PERF names for either kind.
    const std::string kappa = std::string("kappa_") + kind;
    if (v.type < 0 || v.type > 4)
        r.lines.Fail(QStringLiteral("the resistance type %1 is not one the solver reads (0 to 4) (\"type\"); choose the "
                                    "resistance's type again and write again.")
                         .arg(v.type));
    // The flow passes through the component's own x-y plane, so the thickness plays no part in the
    // area.
    const TPoint3d size = r.OwnSize();
    const double area = size.x * size.y;
    const std::string table = std::string(kind) + ".Velocity";
    // Runs the callback of the type being written and reports a failure through the record's
    // lines; the second argument only names the coefficient in that message.
    auto coefficient = [&](const std::function<bool(double&)>& compute, const char* what) {
        double value = 0.0;
        if (!compute(value))
            r.lines.Fail(QStringLiteral("the %1 cannot be computed from the resistance's values (\"cFlt_PERF\"); "
                                        "bring them inside the correlation's range and write again.")
                             .arg(QLatin1String(what)));
        return value;
    };
    // Each branch writes its lines in the same order: kappa, type, the two coefficients, then the
    // velocity table. Keep that order when adding to a branch.
    switch (v.type) {
    // For both filter types the coefficients are 0 and the resistance is carried by the velocity
    // table: the rated point here, the characteristic for type 1.
    case 0:
        r.lines.Real(v.library->GetOpenRatio(), kappa);
        r.lines.Int(0, "type");
        r.lines.Real(0.0, "cFlt_PERF");
        r.lines.Real(0.0, "kFlt_PERF");
        WriteVelocityTable(r, table, nullptr, area, v.library->GetRatedPressureDrop(), v.library->GetRatedVelocity());
        break;
    case 1:
        r.lines.Real(v.custom->GetOpenRatio(), kappa);
        r.lines.Int(1, "type");
        r.lines.Real(0.0, "cFlt_PERF");
        r.lines.Real(0.0, "kFlt_PERF");
        WriteCharacteristic(r, table, *v.custom, area);
        break;
    case 2:
        r.lines.Real(v.plate->GetOpenRatio(), kappa);
        r.lines.Int(2, "type");
        r.lines.Real(coefficient(v.plateCoefficient, "perforated plate's resistance coefficient"), "cFlt_PERF");
        // This is the line that type 4 fills with the permeability. Plates and grilles put a
        // fixed, very large number there and carry their own resistance in the coefficient above.
        r.lines.Real(1e+20, "kFlt_PERF");
        WriteVelocityTable(r, table, nullptr, area, 0.0, 0.0);
        break;
    case 3:
        r.lines.Real(v.grille->GetFreeAreaRatio(), kappa);
        r.lines.Int(3, "type");
        r.lines.Real(coefficient(v.grilleCoefficient, "grille's resistance coefficient"), "cFlt_PERF");
        r.lines.Real(1e+20, "kFlt_PERF");
        WriteVelocityTable(r, table, nullptr, area, 0.0, 0.0);
        break;
    // Stands for type 4, since other values were already reported as failures above. Both
    // coefficients go out as entered, with no correlation.
    default:
        r.lines.Real(v.customOpenRatio, kappa);
        r.lines.Int(4, "type");
        r.lines.Real(v.inertialResistance, "cFlt_PERF");
        r.lines.Real(v.permeability, "kFlt_PERF");
        WriteVelocityTable(r, table, nullptr, area, 0.0, 0.0);
        break;
    }
}

// Writes a vent's record by filling a TPlanarResistance from its getters and handing it to
// WritePlanarResistance between the vent's own lines. Thickness and conductivity come before the
// resistance, and emissivity, turbulence and the ambient tables after it.
void WriteVent(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& vent = static_cast<const CProps_EVT&>(props);
    CPropsRecord r(args);
    r.lines.Real(vent.GetThickness(), "h_VENT");
    r.lines.Real(vent.GetConductivity(), "lam_VENT");
    TPlanarResistance v;
    v.type = vent.GetVentType();
    v.library = &vent.GetLibraryFilter();
    v.custom = &vent.GetCustomFilter();
    v.plate = &vent.GetPlate();
    v.grille = &vent.GetGrille();
    v.customOpenRatio = vent.GetCustomFreeAreaRatio();
    v.inertialResistance = vent.GetCustomInertialResistance();
    v.permeability = vent.GetCustomPermeability();
    // Both callbacks hold references to the vent and to the local record. They are valid only
    // during this function, so the struct must not be kept beyond it.
    v.plateCoefficient = [&](double& c) { return vent.GetPerforatedPlateResistance(r.doc, c); };
    v.grilleCoefficient = [&](double& c) { return vent.GetGrilleResistance(r.doc, c, r.ModelNode()); };
    WritePlanarResistance(r, "VENT", v);
    r.lines.Real(vent.GetEmissivity(), "emiss_VENT");
    // The record has a single turbulence line, so intensity and viscosity are first combined into
    // one value.
    r.lines.Real(r.Turbulence(vent.GetTurbulenceIntensity(), vent.GetTurbulenceViscosity()), "turb_VENT");
    r.TimeTable(vent.GetGaugePressure(), "EVT.GaugePressure", "P", 0.0);
    r.TimeTable(vent.GetAmbientTemperature(), "EVT.AmbTemperature", "T", 0.0);
}

// Takes the same path as WriteVent, but with the kind PERF. It ends with the air filter flag and
// has no turbulence line or time tables.
void WritePlanarPorous(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& ppr = static_cast<const CProps_PPR&>(props);
    CPropsRecord r(args);
    r.lines.Real(ppr.GetThickness(), "h_PERF");
    r.lines.Real(ppr.GetConductivity(), "lam_PERF");
    TPlanarResistance v;
    v.type = ppr.GetResistanceType();
    v.library = &ppr.GetLibraryFilter();
    v.custom = &ppr.GetCustomFilter();
    v.plate = &ppr.GetPlate();
    v.grille = &ppr.GetGrille();
    v.customOpenRatio = ppr.GetCustomOpenRatio();
    v.inertialResistance = ppr.GetInertialResistance();
    v.permeability = ppr.GetPermeability();
    v.plateCoefficient = [&](double& c) { return ppr.GetPlateResistance(r.doc, c); };
    v.grilleCoefficient = [&](double& c) { return ppr.GetGrilleResistance(r.doc, c, r.ModelNode()); };
    WritePlanarResistance(r, "PERF", v);
    r.lines.Real(ppr.GetEmissivity(), "emiss_PERF");
    r.lines.Flag(ppr.IsAirFilter(), "filtr_PERF");
}

// The package axis, from 1, of the component's own axis along which a porous law lets the flow
// pass; an axis that maps onto none would leave the solver without a direction.
int32_t FlowDirection(CPropsRecord& r, int32_t ownAxis)
{
    // The mapping counts axes from 0 and gives a negative number when there is none. The solver's
    // line counts from 1, so package axis 2 is written as 3.
    const int axis = r.PackageAxis(ownAxis);
    if (axis < 0)
        r.lines.Fail(QStringLiteral("the flow direction %1 names no axis of the component (0 x, 1 y, 2 z) "
                                    "(\"direction\"); choose the main flow direction again and write again.")
                         .arg(ownAxis));
    return axis + 1;
}

// Writes a porous volume's record: both model choices are checked first, then come the conduction
// lines, the lines of the resistance law, the temperature table and the pins. Each law writes the
// same line names in the same order, and only the sources of the values differ.
void WritePorousVolume(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& pvr = static_cast<const CProps_PVR&>(props);
    CPropsRecord r(args);
    const int32_t thermal = pvr.GetThermalModel();
    const int32_t law = pvr.GetResistanceType();
    // A heat sink model is exempt because its type_POROUS does not depend on the thermal model.
    if (!pvr.IsHeatSinkModel() && (thermal < 0 || thermal > 1))
        r.lines.Fail(QStringLiteral("the thermal model %1 is not one a porous volume writes (0 or 1) (\"type_POROUS\"); "
                                    "choose the thermal model again and write again.")
                         .arg(thermal));
    if (law < 0 || law > 2)
        r.lines.Fail(QStringLiteral("the resistance type %1 is not one the solver reads (0 to 2) (\"type\"); choose "
                                    "the resistance's type again and write again.")
                         .arg(law));
    const CCustomFilterValues& filter = pvr.GetCustomFilter();
    const int32_t customAxis = pvr.GetCustomFilterFlowDirection();
    // Only a custom filter's curve is spread over the section across its flow.
    if (law == CProps_PVR::kCustomFilter)
        FlowDirection(r, customAxis);
    const TPoint3d size = r.OwnSize();
    // The section is the product of the two sizes across the flow. For a 2 by 3 by 4 volume it is
    // 12 along x, 8 along y and 6 along z. Only a custom filter's curve is divided by it.
    const double section = customAxis == 0 ? size.z * size.y : customAxis == 1 ? size.z * size.x : size.y * size.x;

    // Thermal models 0 and 1 become 1 and 2; a heat sink is 3 with fins and 4 otherwise.
    r.lines.Int(pvr.IsHeatSinkModel() ? (pvr.IsFinKind() ? 3 : 4) : thermal + 1, "type_POROUS");
    r.lines.Real(1.0, "muc_POROUS");
    r.lines.Real(pvr.GetConductivity()[0], "lam_POROUS_X");
    r.lines.Real(pvr.GetConductivity()[1], "lam_POROUS_Y");
    r.lines.Real(pvr.GetConductivity()[2], "lam_POROUS_Z");
    // The flag says whether the temperature curve applies. The curve's table is written in either
    // case, as are the three constant conductivities above.
    r.lines.Flag(UsesTable(pvr.GetTemperatureConductivity()), "POROUS.useTable");
    r.Curve(pvr.GetTemperatureConductivity(), "POROUS.lam", "Temperature", "Value");
    r.lines.Real(pvr.GetDensity(), "rho_POROUS");
    r.lines.Real(pvr.GetSpecificHeat(), "C_POROUS");
    const std::string velocity = "POROUS.Velocity";
    if (law == CProps_PVR::kLibraryFilter) {
        r.lines.Real(pvr.GetLibraryFilter().GetOpenRatio(), "kappa_POROUS");
        r.lines.Int(law, "type");
        // The library filter has its own flow direction, separate from the custom filter's, and it
        // is checked only here.
        r.lines.Int(FlowDirection(r, pvr.GetLibraryFlowDirection()), "direction");
        r.lines.Real(0.0, "cFlt_POROUS");
        r.lines.Real(0.0, "kFlt_POROUS");
        WriteVelocityTable(r, velocity, nullptr, section, pvr.GetLibraryFilter().GetRatedPressureDrop(),
                           pvr.GetLibraryFilter().GetRatedVelocity());
    } else if (law == CProps_PVR::kCustomFilter) {
        r.lines.Real(filter.GetOpenRatio(), "kappa_POROUS");
        r.lines.Int(law, "type");
        r.lines.Int(FlowDirection(r, customAxis), "direction");
        r.lines.Real(0.0, "cFlt_POROUS");
        r.lines.Real(0.0, "kFlt_POROUS");
        WriteCharacteristic(r, velocity, filter, section);
    } else {
        r.lines.Real(pvr.GetCustomOpenRatio(), "kappa_POROUS");
        r.lines.Int(law, "type");
        // This law reads no direction from the properties and writes a constant 1, so the line is
        // present for each law.
        r.lines.Int(1, "direction");
        r.lines.Real(pvr.GetInertialResistance(), "cFlt_POROUS");
        r.lines.Real(pvr.GetPermeability(), "kFlt_POROUS");
        WriteVelocityTable(r, velocity, nullptr, section, 0.0, 0.0);
    }
    r.lines.Real(pvr.GetEmissivity(), "emiss_POROUS");
    // The table is written for every thermal model. Only the specified temperature model lets it
    // vary in time; the others write the constant value under the same name.
    if (thermal == kThermalSpecifiedTemperature)
        r.TimeTable(pvr.GetSpecifiedTemperature(), "PVR.Temperature", "T", r.tLevel);
    else
        r.ConstantTable(pvr.GetSpecifiedTemperature().GetValue(), "PVR.Temperature", "Time", "T", r.tLevel);
    // The pin lines are written for every porous volume, whether or not it models a heat sink.
    r.lines.Int(pvr.GetPinsAcross(), "numPinsW_POROUS");
    r.lines.Int(pvr.GetPinsAlong(), "numPinsL_POROUS");
    r.lines.Real(pvr.GetPinSizeAcross(), "sizePinsW_POROUS");
    r.lines.Real(pvr.GetPinSizeAlong(), "sizePinsL_POROUS");
    r.lines.Real(pvr.GetPinOffsetAcross(), "offPinsW_POROUS");
    r.lines.Real(pvr.GetPinOffsetAlong(), "offPinsL_POROUS");
    // The pins stand on the base at the component's own -z side and run along its own y.
    r.lines.Int(-r.SignedPackageAxis(2), "baseSide_POROUS");
    r.lines.Int(r.PackageAxis(1) + 1, "lwDir_POROUS");
}

} // namespace

// Ties each properties class to its writer. The writers use static_cast without a runtime check,
// so a class paired with the wrong writer would be read as a type it is not.
void RegisterResistanceRecordWriters()
{
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_EVT), &WriteVent);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_PPR), &WritePlanarPorous);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_PVR), &WritePorousVolume);
}
