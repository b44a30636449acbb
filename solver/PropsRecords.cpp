/*
 * Turns each kind's stored properties into the labelled lines and tables of its solver record.
 * Registration ties a writer to the runtime class of its properties; that pairing is what makes
 * the static_cast opening each writer valid. Each writer then builds a fresh CPropsRecord from the
 * arguments and sends its output through that record's lines and tables. Stored enum values are
 * mostly recoded on the way, and several temperatures are given relative to the run's reference
 * level.
 */
#include "solver/PropsRecords.h"

#include "solver/PropsRecordContext.h"
#include "solver/SolverLines.h"
#include "solver/SolverTables.h"

#include "document/DocSettingsAccess.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/PathParts.h"
#include "grid/SolvElem.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_RGN.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "document/PreprocModelData.h"
#include "model/services/DocFacade.h"
#include "model/services/PropsWriters.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"

#include <QtCore/QIODevice>

namespace {

// The uncoded type is kept beside the written code because it also decides how the temperature
// table is made.
void WriteSolidBlock(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& sbl = static_cast<const CProps_SBL&>(props);
    CPropsRecord r(args);
    const int32_t type = sbl.GetThermalModel();
    r.lines.Int(TypeCode(type), "type_SOLID");
    r.lines.Real(sbl.GetConductivity()[0], "lam_SOLID_X");
    r.lines.Real(sbl.GetConductivity()[1], "lam_SOLID_Y");
    r.lines.Real(sbl.GetConductivity()[2], "lam_SOLID_Z");
    // The flag needs a curve with at least one point, but the table after it is written either
    // way.
    r.lines.Flag(UsesTable(sbl.GetTemperatureConductivity()), "SBL.useTable");
    r.Curve(sbl.GetTemperatureConductivity(), "SBL.lam", "Temperature", "Value");
    r.lines.Real(sbl.GetDensity(), "rho_SOLID");
    r.lines.Real(sbl.GetSpecificHeat(), "C_SOLID");
    r.lines.Real(sbl.GetEmissivity(), "emiss_SOLID");
    r.lines.Real(sbl.GetThermalResistance(), "hRes_SOLID");
    // Relative to the reference level: an inlet at 300 with tLevel 293 is written as 7.
    r.lines.Real(sbl.GetInletTemperature() - r.tLevel, "thLiq_SOLID");
    r.lines.Real(sbl.GetLiquidFlowRate(), "flowRate_SOLID");
    // Only a block of specified temperature may follow a time curve. Other models still get the
    // table under the same name, with the single stored value, so a curve left in the property has
    // no effect on them.
    if (type == kThermalSpecifiedTemperature)
        r.TimeTable(sbl.GetSpecifiedTemperature(), "SBL.Temperature", "T", r.tLevel);
    else
        r.ConstantTable(sbl.GetSpecifiedTemperature().GetValue(), "SBL.Temperature", "Time", "T", r.tLevel);
    // Resistor type and orientation go out as stored, without TypeCode's shift by one.
    r.lines.Int(sbl.GetResistorType(), "type_RESISTOR");
    r.lines.Int(sbl.GetResistorOrientation(), "orient_RESISTOR");
    r.lines.Real(sbl.GetJunctionBoardResistance(), "rjb_RESISTOR");
    r.lines.Real(sbl.GetJunctionCaseResistance(), "rjc_RESISTOR");
    r.lines.Real(sbl.GetThirdJunctionResistance(), "rjs_RESISTOR");
}

void WritePlate(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& plt = static_cast<const CProps_PLT&>(props);
    CPropsRecord r(args);
    const CPreprocObj* object = r.element ? r.element->GetObject() : nullptr;
    r.lines.Int(TypeCode(plt.GetThermalModel()), "type_PLATE");
    // Without an element or its preprocessed object the plate counts as not a disk.
    r.lines.Flag(object && object->m_nShape == kShapeDisk, "disk_PLATE");
    r.lines.Real(plt.GetThickness(), "h_PLATE");
    // Conductivity is stored by axis but written by role: with n = 0 the plain label takes the X
    // value, and the tangents follow as lam_PLATE_Y and lam_PLATE_Z.
    r.lines.Real(plt.GetConductivity()[r.n], "lam_PLATE");
    r.lines.Real(plt.GetConductivity()[r.t1], CPropsRecord::AxisKeyword("lam_PLATE_", r.t1));
    r.lines.Real(plt.GetConductivity()[r.t2], CPropsRecord::AxisKeyword("lam_PLATE_", r.t2));
    // The argument picks the plate's side: -1 supplies the values labelled 1, and 1 those labelled
    // 2.
    r.lines.Real(plt.GetRoughness(-1), "rgh1_PLATE");
    r.lines.Real(plt.GetRoughness(1), "rgh2_PLATE");
    r.lines.Real(plt.GetEmissivity(-1), "emiss1_PLATE");
    r.lines.Real(plt.GetEmissivity(1), "emiss2_PLATE");
    r.lines.Real(plt.GetThermalResistance(), "hRes_PLATE");
    r.TimeTable(plt.GetSpecifiedTemperature(), "PLT.Temperature", "T", r.tLevel);
}

// Writes a contact resistance as a plate, with the same labels in the same order as WritePlate. A
// change to the plate record's layout therefore has to be made in both.
void WriteContactResistance(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& ctr = static_cast<const CProps_CTR&>(props);
    CPropsRecord r(args);
    TBox3d box;
    if (r.element)
        r.element->GetBox(box);
    // One effective conductivity, taken for the normal n, serves all three directions. Without an
    // element the box passed in keeps its initial state.
    const double lambda = ctr.GetEffectiveConductivity(r.doc, box, r.n);
    // Code 2 is what TypeCode gives for stored type 1; here it is fixed, as are the surface values
    // and the temperature below.
    r.lines.Int(2, "type_PLATE");
    r.lines.Flag(false, "disk_PLATE");
    r.lines.Real(ctr.GetThickness(), "h_PLATE");
    r.lines.Real(lambda, "lam_PLATE");
    r.lines.Real(lambda, CPropsRecord::AxisKeyword("lam_PLATE_", r.t1));
    r.lines.Real(lambda, CPropsRecord::AxisKeyword("lam_PLATE_", r.t2));
    r.lines.Real(0.001, "rgh1_PLATE");
    r.lines.Real(0.001, "rgh2_PLATE");
    r.lines.Real(0.9, "emiss1_PLATE");
    r.lines.Real(0.9, "emiss2_PLATE");
    r.lines.Real(0.05, "hRes_PLATE");
    r.ConstantTable(293.15, "PLT.Temperature", "Time", "T", r.tLevel);
}

void WriteOpenSide(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& eop = static_cast<const CProps_EOP&>(props);
    CPropsRecord r(args);
    // One label carries either quantity: the intensity under the differential turbulence model,
    // otherwise the viscosity.
    r.lines.Real(r.Turbulence(eop.GetTurbulenceIntensity(), eop.GetTurbulenceViscosity()), "turbOut_OPEN");
    r.lines.Real(eop.GetOpeningEmissivity(), "emissivity_OPEN");
    r.lines.Real(eop.GetSkyTemperature(), "skyT_OPEN");
    // The stored property says "ignore", the solver's flag says "use", hence the negation.
    r.lines.Flag(!eop.IsSkyIgnored(), "Use_skyT");
    // Both tables take offset 0, so the ambient temperature is not shifted by tLevel as wall
    // temperatures are.
    r.TimeTable(eop.GetGaugePressure(), "EOP.GaugePressure", "P", 0.0);
    r.TimeTable(eop.GetAmbientTemperature(), "EOP.AmbTemperature", "T", 0.0);
}

void WriteWallPatch(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& ewp = static_cast<const CProps_EWP&>(props);
    CPropsRecord r(args);
    const int32_t type = ewp.GetPatchType();
    static const int32_t kCodes[4] = {1, 2, 3, 2};
    // Stored types 1 and 3 share code 2, and a type outside 0 to 3 becomes 0.
    r.lines.Int(type >= 0 && type <= 3 ? kCodes[type] : 0, "type_WALL");
    r.lines.Real(ewp.GetHeatTransferCoefficient(), "alfa_WALL");
    r.lines.Real(ewp.GetEmissivity(), "emiss_WALL");
    // Does what TimeTable does, constant only in a steady run, but adds a scale, which the flux
    // and power cases need.
    auto table = [&](const CDependentPropImpl& prop, const char* prefix, const char* y, double offset, double scale) {
        CSolverTableWriterImpl writer = CSolverTableWriterImpl::Named(r.lines, prefix, "Time", y, offset, scale);
        WriteDependentPropTable(prop, writer, !r.transient);
    };
    if (type == CProps_EWP::kSpecifiedTemperature) {
        table(ewp.GetSpecifiedTemperature(), "EWP.Temperature", "T", r.tLevel, 1.0);
    } else if (type == CProps_EWP::kSpecifiedHeatFlux) {
        // The scale of -1 reverses the sign: a stored flux of 100 is written as -100.
        table(ewp.GetHeatFlux(), "EWP.HeatFlux", "q", 0.0, -1.0);
    } else if (type == CProps_EWP::kHeatTransferCoefficient) {
        table(ewp.GetAmbientTemperature(), "EWP.AmbTemperature", "T", r.tLevel, 1.0);
    } else if (type == CProps_EWP::kSpecifiedPower) {
        // The power spreads over the element's area: the product of its non-zero extents.
        double area = 1.0;
        // Without an element the area stays 1, so the power is written as if it were a flux, sign
        // reversed.
        if (r.element) {
            TBox3d box;
            r.element->GetBox(box);
            // A flat element has a zero extent along its normal; skipping it keeps the area, and
            // the division below, from going to zero. Extents 0.2, 0.5 and 0 give 0.1, so a power
            // of 10 becomes a flux of -100.
            for (int axis = 0; axis < 3; ++axis)
                if (const double extent = box.Max(axis) - box.Min(axis); extent != 0.0)
                    area *= extent;
        }
        // Uses the heat flux label, so power and flux patches give the same kind of table.
        table(ewp.GetPower(), "EWP.HeatFlux", "q", 0.0, -1.0 / area);
    }
}

void WriteFlowSource(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& fsr = static_cast<const CProps_FSR&>(props);
    CPropsRecord r(args);
    const TPoint3d& direction = fsr.GetFlowDirection();
    r.lines.Real(fsr.GetMassFlowRate(), "MSRC.MassFlowRate");
    // The direction is split by the plate's axes: for n = 1 the Y component is the normal one,
    // then Z and X follow.
    r.lines.Real(direction[r.n], "MSRC.FlowDir.Norm");
    r.lines.Real(direction[r.t1], CPropsRecord::AxisKeyword("MSRC.FlowDir.", r.t1));
    r.lines.Real(direction[r.t2], CPropsRecord::AxisKeyword("MSRC.FlowDir.", r.t2));
    r.lines.Real(r.Turbulence(fsr.GetTurbulenceIntensity(), fsr.GetTurbulenceViscosity()), "MSRC.Turbulence");
    // The sign is taken from the rate that the flow specification selects, and a rate of 0 counts
    // as blowing in. Any other specification does not.
    const bool blowsIn = (fsr.GetFlowSpec() == CProps_FSR::kFlowVolumetric && fsr.GetVolumeFlowRate() >= 0.0) ||
                         (fsr.GetFlowSpec() == CProps_FSR::kFlowMass && fsr.GetMassFlowRate() >= 0.0);
    // A source that does not blow in still gets its temperature table, holding the single value 0
    // in place of the stored temperature.
    if (blowsIn)
        r.TimeTable(fsr.GetTemperature(), "MSRC.AmbTemperature", "T", 0.0);
    else
        r.ConstantTable(0.0, "MSRC.AmbTemperature", "Time", "T", 0.0);
    const std::vector<TNodeId>& inlets = fsr.GetInlets();
    r.lines.Int(static_cast<int32_t>(inlets.size()), "MSRC.NumberInlet");
    // Lookup by identifier needs the concrete document; with another facade, or none, all inlet
    // lines come out empty.
    auto* document = dynamic_cast<CFernixDoc*>(r.doc);
    for (const TNodeId& id : inlets) {
        // Every counted reference has its line, so the count and the lines agree; one that
        // names nothing (the all-zero one included) gives an empty line.
        const CNodeObj* node = id.IsNull() || !document ? nullptr : document->FindNodeByGuid(id);
        r.lines.Text(node ? r.PathOf(node) : QString(), "inlet path");
    }
    r.lines.Real(fsr.GetReturnAirTemperature(), "MSRC.ReturnAirTemperature");
    r.lines.Real(fsr.GetSupplyAirTemperature(), "MSRC.SupplyAirTemperature");
    r.lines.Real(fsr.GetSlope(), "MSRC.Slope");
    r.lines.Real(fsr.GetThermostaticTemperature(), "MSRC.ThermControlT");
}

void WriteFluidRegion(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& rgn = static_cast<const CProps_RGN&>(props);
    CPropsRecord r(args);
    // The codes are rotated, not shifted, so TypeCode cannot serve here: stored 0, 1, 2 become 2,
    // 3, 1, and anything else -1.
    static const int32_t kCodes[3] = {2, 3, 1};
    const int32_t type = rgn.GetFluidType();
    r.lines.Int(type >= 0 && type <= 2 ? kCodes[type] : -1, "type_REGION");
    // Density and viscosity depend on temperature, not time, so their curves are kept in steady
    // runs as well.
    r.Curve(rgn.GetDensity(), "rho_REGION", "Temperature", "Value");
    r.lines.Real(rgn.GetLiquidSpecificHeat(), "C_REGION");
    r.Curve(rgn.GetViscosity(), "mu_REGION", "Temperature", "Value");
    r.lines.Real(rgn.GetLiquidConductivity(), "lam_REGION");
    // Gas and liquid properties are both written whatever the fluid type.
    r.lines.Real(rgn.GetMolecularMass(), "Mm_GAS_REGION");
    // Negated: a monatomic gas writes false.
    r.lines.Flag(!rgn.IsMonatomicGas(), "Euken_GAS_REGION");
    r.lines.Real(rgn.GetCollisionDiameter(), "Sigma_GAS_REGION");
    r.lines.Real(rgn.GetCharacteristicEnergy(), "EpsilonK_GAS_REGION");
    r.lines.Real(rgn.GetRelativeHumidity(), "RelHum_GAS_REGION");
    r.lines.Real(rgn.GetGasHeatCapacity(), "HeatCapacity_REGION");
    r.lines.Real(rgn.GetInitialTemperature(), "InitT_REGION");
}

void WriteSubmodel(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& smo = static_cast<const CProps_SMO&>(props);
    CPropsRecord r(args);
    const auto* document = dynamic_cast<const CFernixDoc*>(r.doc);
    // The submodel's file name is resolved against the document's folder, which is empty when the
    // document is not a CFernixDoc.
    const QString folder = document ? document->GetFolder() : QString();
    r.lines.Text(MakeAbsolutePath(smo.GetFileName(), folder), "submodel path");
}

} // namespace

// Must run before records of these kinds are written. A new writer needs the runtime class that
// its own cast expects; a mismatched pair would compile and then read the wrong type.
void RegisterSolverInputWriters()
{
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_SBL), &WriteSolidBlock);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_PLT), &WritePlate);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_CTR), &WriteContactResistance);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_EOP), &WriteOpenSide);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_EWP), &WriteWallPatch);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_FSR), &WriteFlowSource);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_RGN), &WriteFluidRegion);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_SMO), &WriteSubmodel);
    // The remaining kinds are registered by their own groups, so this one call covers them too.
    RegisterResistanceRecordWriters();
    RegisterSourceRecordWriters();
}
