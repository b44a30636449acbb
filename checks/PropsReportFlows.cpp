// The report records of the kinds that move air or bound the room: fans and ducts, openings,
// vents and planar resistances, wall patches, flow sources and submodels.
#include "checks/PropsReportRecord.h"

#include "document/DocSettingsAccess.h"
#include "document/GlobalSettings.h"
#include "model/kinds/FilterLibrary.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/Props_RGN.h"

namespace {

// What both fan kinds write first: failed state, flow and swirl. False when a brief record of a
// failed fan says no more.
bool WriteFanFlow(const CProps_FANx& props, CPropsReportRecord& r)
{
    // A full record states the failed flag either way; other records mention it only when it is
    // true.
    if (r.IsFull() || props.IsFailed())
        r.Bool(112, props.IsFailed());
    if (r.IsBrief() && props.IsFailed())
        return false;
    // The specification decides which of the two values is written. A flow rate goes out with the
    // inverse face area as its scale: a face of 0.2 by 0.2 has an area of 0.04 and gives 25, and a
    // missing component gives 0.
    if (props.GetFlowSpec() == CProps_FANx::kFlowRate)
        r.Dependent(115, 334, props.GetFlowRate(), InverseOrZero(r.FaceArea()));
    else
        r.Double(171, props.GetVelocity());
    r.Double(111, props.GetSwirl());
    r.Double(245, props.GetSlipFactor());
    return true;
}

void WriteFan(const CProps_FAN& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    // The call must stay on the left of the test. It writes the flow values, which brief records
    // need as well; the other order would leave them out.
    if (!WriteFanFlow(props, r) || r.IsBrief())
        return;
    r.Double(167, props.GetTurbulenceViscosity());
    r.SteadyDependent(149, 343, props.GetPower());
    r.Vector(220, props.GetFlowDirection());
}

void WriteDuct(const CProps_EFN& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    // As for fans, the shared flow part is written first, and brief records end after it.
    if (!WriteFanFlow(props, r) || r.IsBrief())
        return;
    r.Double(167, props.GetTurbulenceViscosity());
    r.Vector(220, props.GetFlowDirection());
    r.SteadyDependent(71, 342, props.GetAmbientTemperature());
    r.SteadyDependent(70, 340, props.GetGaugePressure());
}

// Missing settings access or missing global settings count as false, so the caller then depends on
// the record being full.
bool IsTurbulentWithoutAlgebraicModel(const CPropsReportRecord& r)
{
    const IDocSettingsAccess* access = GetDocSettingsAccess(r.Args().doc);
    const CGlobalSettings* global = access ? access->GetGlobalSettings() : nullptr;
    return global && global->m_bTurbulent != 0 && global->m_nTurbulenceModel != CGlobalSettings::kTurbAlgebraic;
}

void WriteOpening(const CProps_EOP& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    // The ambient temperature matters to heat, so records that are neither full nor about heat
    // leave it out, while the gauge pressure is always written.
    if (r.IsFullOrHeat())
        r.SteadyDependent(71, 342, props.GetAmbientTemperature());
    r.SteadyDependent(70, 340, props.GetGaugePressure());
    // Shorter records show the turbulence viscosity only if the document's turbulence model would
    // make it relevant.
    if (r.IsFull() || IsTurbulentWithoutAlgebraicModel(r))
        r.Double(167, props.GetTurbulenceViscosity());
    if (r.IsFull()) {
        r.Double(103, props.GetOpeningEmissivity());
        r.Double(247, props.GetSkyTemperature());
    }
}

// The resistance of a vent or a planar porous resistance, by its type (the type codes agree).
template <class Props>
void WriteResistanceType(const Props& props, int32_t type, int32_t curveTable, double customOpenRatio,
                         CPropsReportRecord& r)
{
    // Both property classes must offer the getters used below under the same names. The custom
    // open ratio comes in as an argument because its getter is named differently in each class.
    if (r.IsFull())
        r.Enum(216, type);
    // The labels come from the vent class but also serve the planar resistance. If a code changed
    // in one enumeration alone, the other kind would land in the wrong case.
    switch (type) {
    case CProps_EVT::kLibraryFilter:
        r.Text(215, GetLibraryFilterName(props.GetLibraryFilter().GetIndex()));
        r.Percent(147, props.GetLibraryFilter().GetOpenRatio());
        break;
    case CProps_EVT::kCustomFilter:
        r.Percent(147, props.GetCustomFilter().GetOpenRatio());
        // The scale uses the XY area of the component, not the face area that fans use.
        if (r.IsFull())
            WriteCustomFilterFlow(props.GetCustomFilter(), curveTable, InverseOrZero(r.AreaXY()), r);
        break;
    case CProps_EVT::kPerforatedPlate:
        r.Percent(147, props.GetPlate().GetOpenRatio());
        if (r.IsFull()) {
            r.Double(212, props.GetPlate().GetApproachVelocity());
            r.Double(217, props.GetPlate().GetHoleDiameter());
        }
        break;
    case CProps_EVT::kGrille: {
        double ratio = 0.0;
        // The ratio worked out for the document is preferred; if it cannot be had, the one stored
        // with the grille replaces it.
        if (!props.GetFreeAreaRatio(r.Args().doc, ratio))
            ratio = props.GetGrille().GetFreeAreaRatio();
        r.Percent(147, ratio);
        if (r.IsFull()) {
            r.Double(212, props.GetGrille().GetApproachVelocity());
            r.Double(218, props.GetGrille().GetSlatThickness());
            r.Double(219, props.GetGrille().GetSlatPitch());
        }
        break;
    }
    // Only the open ratio is written here. The callers add the inertial resistance and
    // permeability themselves, in full records.
    case CProps_EVT::kCustom:
        r.Percent(147, customOpenRatio);
        break;
    default:
        break;
    }
}

void WriteVent(const CProps_EVT& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    const int32_t type = props.GetVentType();
    // The shared part comes first. Table 333 is for a vent's filter curve; planar resistances pass
    // 332 instead.
    WriteResistanceType(props, type, 333, props.GetCustomFreeAreaRatio(), r);
    if (type == CProps_EVT::kCustom && r.IsFull()) {
        r.Double(133, props.GetCustomInertialResistance());
        r.Double(148, props.GetCustomPermeability());
    }
    // A library filter gets no conductivity line, since the value would not be one entered for
    // this vent.
    if (r.IsFull() && type != CProps_EVT::kLibraryFilter)
        r.Double(162, props.GetConductivity());
    if (r.IsFullOrHeat())
        r.SteadyDependent(71, 342, props.GetAmbientTemperature());
    r.SteadyDependent(70, 340, props.GetGaugePressure());
    if (r.IsFull()) {
        r.Double(167, props.GetTurbulenceViscosity());
        r.Double(103, props.GetEmissivity());
    }
}

void WritePlanarResistance(const CProps_PPR& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    const int32_t type = props.GetResistanceType();
    WriteResistanceType(props, type, 332, props.GetCustomOpenRatio(), r);
    if (type == CProps_PPR::kCustom && r.IsFull()) {
        r.Double(133, props.GetInertialResistance());
        r.Double(148, props.GetPermeability());
    }
    // Unlike a vent, a planar resistance shows its conductivity in heat records too, not just in
    // full ones.
    if (type != CProps_PPR::kLibraryFilter && r.IsFullOrHeat())
        r.Double(162, props.GetConductivity());
    // Brief records end with the resistance; power and emissivity follow for the others.
    if (r.IsBrief())
        return;
    r.SteadyDependent(149, 343, props.GetHeatSource().GetPower());
    if (type == CProps_PPR::kCustom)
        r.Bool(68, props.IsAirFilter());
    r.Bool(106, props.IsEmissivityEnabled());
    r.Double(103, props.GetEmissivity());
}

void WriteWallPatch(const CProps_EWP& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    r.Enum(172, props.GetPatchType());
    // The patch type is written in every record, but its thermal values only in full and heat
    // records.
    if (r.IsFullOrHeat()) {
        switch (props.GetPatchType()) {
        case CProps_EWP::kSpecifiedTemperature:
            r.SteadyDependent(160, 341, props.GetSpecifiedTemperature());
            break;
        case CProps_EWP::kSpecifiedHeatFlux:
            // Heat flux is scaled by the face area and power by its inverse. On a face of 0.5 the
            // factors are 0.5 here and 2 for a specified power.
            r.SteadyDependent(119, 345, props.GetHeatFlux(), r.FaceArea());
            break;
        case CProps_EWP::kHeatTransferCoefficient: {
            r.Double(120, props.GetHeatTransferCoefficient());
            // If the patch follows the ambient and the document has no global settings, the
            // ambient line is left out and this zero is not written.
            double ambient = 0.0;
            // A patch that follows the ambient shows the temperature of the document written.
            if (!props.FollowsAmbient())
                r.SteadyDependent(71, 342, props.GetAmbientTemperature());
            else if (r.GetReferenceTemperature(ambient))
                r.Double(71, ambient);
            break;
        }
        case CProps_EWP::kSpecifiedPower:
            r.SteadyDependent(149, 346, props.GetPower(), InverseOrZero(r.FaceArea()));
            break;
        default:
            break;
        }
    }
    if (r.IsFull())
        r.Double(103, props.GetEmissivity());
}

void WriteFlowSource(const CProps_FSR& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    // One flag picks both the value and its property id, so a mass flow cannot appear under the
    // volume flow's label.
    const bool mass = props.GetFlowSpec() == CProps_FSR::kFlowMass;
    const double flow = mass ? props.GetMassFlowRate() : props.GetVolumeFlowRate();
    r.Double(mass ? 271 : 115, flow);
    // A negative flow gets no temperature. Zero still counts as a supply and does.
    if (flow >= 0.0 && r.IsFullOrHeat())
        r.SteadyDependent(71, 342, props.GetTemperature());
}

void WriteSubmodel(const CProps_SMO& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    r.Text(113, props.GetFileName());
}

} // namespace

// Ties each property class to its writer. The writers are local to this source, so this call is
// the only way to reach them: it must run before such records are needed, and a new kind needs its
// own line here.
void RegisterFlowReportRecords()
{
    RegisterRecord<CProps_FAN>(WriteFan);
    RegisterRecord<CProps_EFN>(WriteDuct);
    RegisterRecord<CProps_EOP>(WriteOpening);
    RegisterRecord<CProps_EVT>(WriteVent);
    RegisterRecord<CProps_PPR>(WritePlanarResistance);
    RegisterRecord<CProps_EWP>(WriteWallPatch);
    RegisterRecord<CProps_FSR>(WriteFlowSource);
    RegisterRecord<CProps_SMO>(WriteSubmodel);
}
