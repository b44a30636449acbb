/*
 * Models a vent between the room and outside air, with gauge pressure, ambient temperature,
 * surface values and a flow resistance. The values of all the vent types are kept side by side,
 * and m_nVentType picks the set that the free-area and resistance queries use; a query for another
 * type returns false. Construction runs SetDefaults, while copying and cloning go through
 * CopyValues. Validating setters and SelectLibraryFilter change the fields, and the resistance
 * methods pack them into geometry structs for the shared correlations. Serialize writes the
 * current record layout and reads older ones, filling in what they lack.
 */
#include "model/Props_EVT.h"

#include "foundation/ArchiveHelpers.h"
#include "model/BoundaryAmbient.h"
#include "model/DocFacade.h"
#include "model/FilterLibrary.h"
#include "model/NodeObj.h"
#include "model/ParamTypes.h"
#include "model/ResistanceCorrelations.h"
#include "platform/Archive.h"

#include <algorithm>

// kSchema is also the number that Serialize hands to CheckArchiveSchema. A field added to the
// record needs a higher kSchema and a matching schema test in the reading half.
FX_IMPLEMENT_SERIAL(CProps_EVT, CModelProps, VERSIONABLE_SCHEMA | CProps_EVT::kSchema)

namespace {

constexpr double kDefaultThickness = 0.001;   // m
constexpr double kDefaultConductivity = 0.26; // W/(m K)
constexpr double kDefaultTurbulenceViscosity = 0.00015; // m²/s
constexpr double kDefaultTurbulenceIntensity = 0.01;
constexpr double kDefaultFreeAreaRatio = 0.5;
constexpr double kDefaultEmissivity = 0.9;
constexpr double kDefaultSolarAbsorptivity = 0.9;
constexpr double kDefaultInertialResistance = 1500.0; // 1/m
// A permeability this large makes the Darcy term, viscosity times velocity over permeability,
// vanish: for air at 2 m/s it is about 4e-25 Pa/m. By default only the inertial term therefore
// counts.
constexpr double kNoViscousResistance = 1e20;         // m²
constexpr double kDefaultApproachVelocity = 2.0;      // m/s
constexpr double kDefaultHoleDiameter = 0.001;        // m
constexpr double kDefaultFilterFlowRate = 0.02;       // m³/s
constexpr double kDefaultFilterPressureDrop = 1.0;    // Pa
constexpr double kDefaultSlatThickness = 0.002;       // m
constexpr double kDefaultSlatPitch = 0.01;            // m

// The kinematic viscosity of the document's fluid, when it has global settings.
bool GetKinematicViscosity(const CDocFacade* doc, double& nu)
{
    // A null document and a document without settings end the same way: false, with nu left as it
    // was.
    const std::optional<TDocGlobalValues> settings = doc ? doc->GetGlobalValues() : std::nullopt;
    if (!settings)
        return false;
    nu = settings->kinematicViscosity;
    return true;
}

} // namespace

CProps_EVT::CProps_EVT()
{
    // The class name spells out that this class's own version runs, since virtual dispatch does
    // not reach a derived class during construction.
    CProps_EVT::SetDefaults(0);
}

CProps_EVT::CProps_EVT(const CProps_EVT& other) : CModelProps(other)
{
    CopyValues(other);
}

CProps_EVT::~CProps_EVT() = default;

// Copies only the fields of this class; the copy constructor has the base class copy its own part
// first. Clone and CopyFrom both depend on this list, so a new field that should survive them
// needs a line here.
void CProps_EVT::CopyValues(const CProps_EVT& other)
{
    m_nVentType = other.m_nVentType;
    m_dThickness = other.m_dThickness;
    m_dConductivity = other.m_dConductivity;
    m_gaugePressure.Assign(other.m_gaugePressure);
    m_ambientTemperature.Assign(other.m_ambientTemperature);
    m_dTurbulenceViscosity = other.m_dTurbulenceViscosity;
    m_dTurbulenceIntensity = other.m_dTurbulenceIntensity;
    m_dLegacyFreeAreaRatio = other.m_dLegacyFreeAreaRatio;
    m_dEmissivity = other.m_dEmissivity;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
    m_dCustomInertialResistance = other.m_dCustomInertialResistance;
    m_dCustomPermeability = other.m_dCustomPermeability;
    m_dCustomFreeAreaRatio = other.m_dCustomFreeAreaRatio;
    m_dPlateApproachVelocity = other.m_dPlateApproachVelocity;
    m_dPlateHoleDiameter = other.m_dPlateHoleDiameter;
    m_dPlateFreeAreaRatio = other.m_dPlateFreeAreaRatio;
    m_dFilterRatedVelocity = other.m_dFilterRatedVelocity;
    m_dFilterRatedPressureDrop = other.m_dFilterRatedPressureDrop;
    m_dFilterFreeAreaRatio = other.m_dFilterFreeAreaRatio;
    m_nFilterIndex = other.m_nFilterIndex;
    m_nCustomFilterSpec = other.m_nCustomFilterSpec;
    m_customFilterCurve.Assign(other.m_customFilterCurve);
    m_dCustomFilterVelocity = other.m_dCustomFilterVelocity;
    m_dCustomFilterPressureDrop = other.m_dCustomFilterPressureDrop;
    m_dCustomFilterFreeAreaRatio = other.m_dCustomFilterFreeAreaRatio;
    m_dGrilleApproachVelocity = other.m_dGrilleApproachVelocity;
    m_dSlatThickness = other.m_dSlatThickness;
    m_dSlatPitch = other.m_dSlatPitch;
    m_dSlatAngle = other.m_dSlatAngle;
}

CModelProps* CProps_EVT::Clone() const
{
    return new CProps_EVT(*this);
}

void CProps_EVT::CopyFrom(const CModelProps& other)
{
    // An object of another kind is ignored without a report, and copying onto itself is skipped.
    if (const auto* vent = dynamic_cast<const CProps_EVT*>(&other); vent && vent != this)
        CopyValues(*vent);
}

// The variant argument is ignored: a vent has one set of defaults. The object is left as a grille,
// but the values of the other types are filled too, so switching type later finds usable numbers.
void CProps_EVT::SetDefaults(int32_t)
{
    m_nVentType = kGrille;
    m_dThickness = kDefaultThickness;
    m_dConductivity = kDefaultConductivity;
    // Pressure and temperature come from the application profile at this moment and are then
    // stored, so a later change of the profile does not reach existing vents.
    m_gaugePressure.SetValue(fx::DefaultGaugePressure());
    m_ambientTemperature.SetValue(fx::DefaultInflowTemperature());
    m_nReserved = 0;
    m_dTurbulenceViscosity = kDefaultTurbulenceViscosity;
    m_dTurbulenceIntensity = kDefaultTurbulenceIntensity;
    m_dLegacyFreeAreaRatio = kDefaultFreeAreaRatio;
    m_dEmissivity = kDefaultEmissivity;
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    m_dCustomInertialResistance = kDefaultInertialResistance;
    m_dCustomPermeability = kNoViscousResistance;
    m_dCustomFreeAreaRatio = kDefaultFreeAreaRatio;
    m_dPlateApproachVelocity = kDefaultApproachVelocity;
    m_dPlateHoleDiameter = kDefaultHoleDiameter;
    m_dPlateFreeAreaRatio = kDefaultFreeAreaRatio;
    // Takes index, rated velocity, pressure drop and open ratio from row 0 in one step, so that
    // they agree. The result is not checked, which relies on the library having that row.
    SelectLibraryFilter(0);
    m_nCustomFilterSpec = kFilterCurve;
    m_customFilterCurve.SetValue(kDefaultFilterFlowRate);
    m_dCustomFilterVelocity = kDefaultApproachVelocity;
    m_dCustomFilterPressureDrop = kDefaultFilterPressureDrop;
    m_dCustomFilterFreeAreaRatio = kDefaultFreeAreaRatio;
    m_dGrilleApproachVelocity = kDefaultApproachVelocity;
    m_dSlatThickness = kDefaultSlatThickness;
    m_dSlatPitch = kDefaultSlatPitch;
    m_dSlatAngle = 0.0;
}

int32_t CProps_EVT::GetKindIndex() const
{
    return 8;
}

bool CProps_EVT::GetThicknessProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutScalar(handle, m_dThickness);
}

bool CProps_EVT::GetThicknessPropConst(fx::RefPtr<IScalarPropConst>& handle) const
{
    return fx::HandOutScalar(handle, m_dThickness);
}

bool CProps_EVT::GetEmissivityProp(fx::RefPtr<ISurfaceProp>& handle)
{
    // A single stored emissivity is passed for both values of the surface handle.
    return fx::HandOutSurface(handle, m_dEmissivity, m_dEmissivity);
}

bool CProps_EVT::GetInflowTemperatureProp(fx::RefPtr<IDependentProp>& handle)
{
    return fx::HandOutDependent(handle, m_ambientTemperature);
}

// The flag is ignored; the same conductivity is handed out either way.
bool CProps_EVT::GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool)
{
    return fx::HandOutScalar(handle, m_dConductivity);
}

bool CProps_EVT::GetSolarAbsorptivityProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutScalar(handle, m_dSolarAbsorptivity);
}

int32_t CProps_EVT::GetTablePointCount() const
{
    // The result is the largest table, not the sum. With 5 pressure points, 8 temperature points
    // and 12 filter curve points it is 12 for a custom filter and 8 for any other type, as the
    // curve is then not in use.
    int32_t count =
        std::max(GetDependentPropPointCount(m_gaugePressure), GetDependentPropPointCount(m_ambientTemperature));
    if (m_nVentType == kCustomFilter)
        count = std::max(count, GetDependentPropPointCount(m_customFilterCurve));
    return count;
}

bool CProps_EVT::HasEditableProps() const
{
    return true;
}

bool CProps_EVT::EditModalAtPage(CNodeObj* component, CDocFacade* doc, int32_t, int32_t& lastPage, QWidget* parent)
{
    // The requested page is ignored and page 0 is always reported back.
    lastPage = 0;
    return EditModal(component, doc, parent);
}

// Doubles are compared exactly, so a rounding difference already makes two vents unequal. Values
// of unselected types count as well: two grilles that differ only in plate hole diameter are not
// equal.
bool CProps_EVT::IsEqual(const CModelProps& other) const
{
    const auto* vent = dynamic_cast<const CProps_EVT*>(&other);
    if (!vent || !CModelProps::IsEqual(other))
        return false;
    const CProps_EVT& o = *vent;
    return m_nVentType == o.m_nVentType && m_nCustomFilterSpec == o.m_nCustomFilterSpec &&
           m_customFilterCurve.Compare(o.m_customFilterCurve) &&
           m_dCustomFilterVelocity == o.m_dCustomFilterVelocity &&
           m_dGrilleApproachVelocity == o.m_dGrilleApproachVelocity &&
           m_dFilterRatedVelocity == o.m_dFilterRatedVelocity &&
           m_dPlateApproachVelocity == o.m_dPlateApproachVelocity &&
           m_dPlateHoleDiameter == o.m_dPlateHoleDiameter && m_nFilterIndex == o.m_nFilterIndex &&
           m_dCustomInertialResistance == o.m_dCustomInertialResistance &&
           m_dCustomPermeability == o.m_dCustomPermeability &&
           m_dLegacyFreeAreaRatio == o.m_dLegacyFreeAreaRatio &&
           m_dCustomFilterFreeAreaRatio == o.m_dCustomFilterFreeAreaRatio &&
           m_dCustomFreeAreaRatio == o.m_dCustomFreeAreaRatio && m_dFilterFreeAreaRatio == o.m_dFilterFreeAreaRatio &&
           m_dPlateFreeAreaRatio == o.m_dPlateFreeAreaRatio &&
           m_dCustomFilterPressureDrop == o.m_dCustomFilterPressureDrop &&
           m_dFilterRatedPressureDrop == o.m_dFilterRatedPressureDrop && m_dSlatPitch == o.m_dSlatPitch &&
           m_dSlatThickness == o.m_dSlatThickness && m_dTurbulenceViscosity == o.m_dTurbulenceViscosity &&
           m_dTurbulenceIntensity == o.m_dTurbulenceIntensity && m_dSlatAngle == o.m_dSlatAngle &&
           m_gaugePressure.Compare(o.m_gaugePressure);
}

// Names the one parameter that SetParam accepts. GetParam answers for more, so false here does not
// mean that a parameter cannot be read.
bool CProps_EVT::HasParam(int32_t type) const
{
    return type == kParamAmbientTemperature;
}

bool CProps_EVT::SetParam(int32_t type, double value)
{
    if (type != kParamAmbientTemperature)
        return false;
    m_ambientTemperature.SetValue(value);
    return true;
}

bool CProps_EVT::GetParam(int32_t type, double& value) const
{
    switch (type) {
    case kParamAmbientTemperature:
        value = m_ambientTemperature.GetValue();
        return true;
    // The material has one conductivity, so the three axes give the same value.
    case kParamConductivityX:
    case kParamConductivityY:
    case kParamConductivityZ:
        value = m_dConductivity;
        return true;
    // The stored pressure is relative to ambient, which is added from the active document: 50 Pa
    // gauge at 101325 Pa ambient gives 101375 Pa. Without an active document this fails and leaves
    // value alone.
    case kParamAmbientPressure:
        return fx::GetAbsolutePressure(m_gaugePressure, value);
    default:
        return false;
    }
}

// Open share of a grille, from its slats alone. The default 0.002 m slats at 0.01 m pitch give
// (0.01 - 0.002) / 0.01 = 0.8. The slat angle plays no part, and doc is only tested for null. The
// pitch must not be zero, which is why SetSlats checks the values before storing them.
bool CProps_EVT::GetFreeAreaRatio(const CDocFacade* doc, double& ratio) const
{
    if (m_nVentType != kGrille || !doc)
        return false;
    ratio = (m_dSlatPitch - m_dSlatThickness) / m_dSlatPitch;
    return true;
}

// Covers every vent type, where GetFreeAreaRatio answers for grilles only. The other types return
// a stored ratio, while the grille's is computed on each call and so follows its slats.
bool CProps_EVT::GetTypeFreeAreaRatio(const CDocFacade* doc, double& ratio) const
{
    if (!doc)
        return false;
    switch (m_nVentType) {
    case kLibraryFilter:
        ratio = m_dFilterFreeAreaRatio;
        return true;
    case kCustomFilter:
        ratio = m_dCustomFilterFreeAreaRatio;
        return true;
    case kPerforatedPlate:
        ratio = m_dPlateFreeAreaRatio;
        return true;
    case kGrille:
        return GetFreeAreaRatio(doc, ratio);
    // Besides kCustom, an unknown type value, such as one read from an archive, also lands here
    // and gets the custom ratio.
    default:
        ratio = m_dCustomFreeAreaRatio;
        return true;
    }
}

bool CProps_EVT::GetPerforatedPlateResistance(const CDocFacade* doc, double& factor) const
{
    fx::TPlateGeometry plate;
    // The type is tested first, so the document is asked for its viscosity only for a perforated
    // plate. The viscosity goes straight into the struct; on failure factor is untouched.
    if (m_nVentType != kPerforatedPlate || !GetKinematicViscosity(doc, plate.kinematicViscosity))
        return false;
    plate.openRatio = m_dPlateFreeAreaRatio;
    plate.approachVelocity = m_dPlateApproachVelocity;
    plate.holeDiameter = m_dPlateHoleDiameter;
    plate.thickness = m_dThickness;
    return fx::PerforatedPlateResistance(plate, factor);
}

// Needs the component because the correlation also takes its size along x, which the vent does not
// store. The grille's approach velocity is not an input. On failure factor keeps its old value.
bool CProps_EVT::GetGrilleResistance(const CDocFacade* doc, double& factor, const CNodeObj* component) const
{
    if (m_nVentType != kGrille || !doc || !component)
        return false;
    // The struct is filled by position, so these values must stay in the order in which
    // TGrilleGeometry declares its members.
    const fx::TGrilleGeometry grille{m_dThickness, m_dSlatThickness, m_dSlatPitch, m_dSlatAngle,
                                     component->GetSize().x};
    fx::TGrilleResistance result;
    if (!fx::GrilleResistance(grille, result))
        return false;
    factor = result.coefficient;
    return true;
}

bool CProps_EVT::IsGrilleAngleFactorClamped() const
{
    bool clamped = false;
    // Only the clamped flag is wanted, so the returned factor is dropped. The vent type is not
    // tested: for a vent that is not a grille the answer describes its stored but unused slats.
    fx::GrilleAngleFactor((m_dSlatPitch - m_dSlatThickness) / m_dSlatPitch, m_dSlatAngle, &clamped);
    return clamped;
}

// The same thickness enters the plate and the grille correlation, so changing it shifts both
// results.
bool CProps_EVT::SetThickness(double value)
{
    return fx::SetPositive(m_dThickness, value);
}

bool CProps_EVT::SetCustomFreeAreaRatio(double value)
{
    return fx::SetOpenRatio(m_dCustomFreeAreaRatio, value);
}

bool CProps_EVT::SetPlateApproachVelocity(double value)
{
    return fx::SetPositive(m_dPlateApproachVelocity, value);
}

bool CProps_EVT::SetPlateHoleDiameter(double value)
{
    return fx::SetPositive(m_dPlateHoleDiameter, value);
}

bool CProps_EVT::SetPlateFreeAreaRatio(double value)
{
    return fx::SetOpenRatio(m_dPlateFreeAreaRatio, value);
}

// Copies the row's ratings into the vent, and Serialize stores them beside the index, so loading
// needs no library lookup. An unknown row changes nothing, which keeps index and ratings matched.
// Thickness and conductivity are left alone.
bool CProps_EVT::SelectLibraryFilter(int32_t row)
{
    const TLibraryFilter* filter = GetLibraryFilter(row);
    if (!filter)
        return false;
    m_nFilterIndex = row;
    m_dFilterRatedVelocity = filter->velocity;
    m_dFilterRatedPressureDrop = filter->pressureDrop;
    m_dFilterFreeAreaRatio = filter->freeAreaRatio;
    return true;
}

bool CProps_EVT::SetCustomFilterVelocity(double value)
{
    return fx::SetPositive(m_dCustomFilterVelocity, value);
}

bool CProps_EVT::SetCustomFilterFreeAreaRatio(double value)
{
    return fx::SetOpenRatio(m_dCustomFilterFreeAreaRatio, value);
}

bool CProps_EVT::SetGrilleApproachVelocity(double value)
{
    return fx::SetPositive(m_dGrilleApproachVelocity, value);
}

// Both values are checked and stored together because they are only meaningful as a pair. Going
// from 0.002/0.01 to 0.012/0.02 one value at a time would pass through 0.012/0.01, an open ratio
// of -0.2.
bool CProps_EVT::SetSlats(double thickness, double pitch)
{
    if (!fx::AreValidSlats(thickness, pitch))
        return false;
    m_dSlatThickness = thickness;
    m_dSlatPitch = pitch;
    return true;
}

void CProps_EVT::Serialize(CArchive& ar)
{
    // Fields carry no names in the record, so the reading half must follow this order exactly. One
    // value too many or too few would shift all that follow.
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_dThickness << m_dConductivity;
        WriteDependentProp(ar, m_gaugePressure);
        WriteDependentProp(ar, m_ambientTemperature);
        ar << m_dTurbulenceViscosity << m_dTurbulenceIntensity << m_dCustomInertialResistance
           << m_dCustomPermeability << m_dLegacyFreeAreaRatio << m_dEmissivity;
        ar << m_nVentType;
        ar << m_dCustomFreeAreaRatio << m_dPlateApproachVelocity << m_dPlateHoleDiameter << m_dPlateFreeAreaRatio;
        ar << m_nCustomFilterSpec;
        WriteDependentProp(ar, m_customFilterCurve);
        ar << m_dCustomFilterVelocity << m_dCustomFilterPressureDrop << m_dCustomFilterFreeAreaRatio;
        ar << m_nFilterIndex;
        ar << m_dGrilleApproachVelocity << m_dSlatThickness << m_dSlatPitch << m_dFilterRatedVelocity
           << m_dFilterRatedPressureDrop << m_dFilterFreeAreaRatio << m_dSolarAbsorptivity;
        // m_nReserved keeps its place even though nothing here computes with it: readers of schema
        // 5 and up expect it before the angle.
        ar << m_nReserved << m_dSlatAngle;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // Schema 0 has an untagged base part and stores pressure and temperature as plain constants,
    // so both need their own readers.
    if (schema >= 1) {
        ReadModelPropsBase(ar, *this);
        ar >> m_dThickness >> m_dConductivity;
        ReadDependentProp(ar, m_gaugePressure);
        ReadDependentProp(ar, m_ambientTemperature);
    } else {
        ReadModelPropsBaseUntagged(ar, *this);
        ar >> m_dThickness >> m_dConductivity;
        ReadDependentPropAsConstant(ar, m_gaugePressure);
        ReadDependentPropAsConstant(ar, m_ambientTemperature);
    }
    ar >> m_dTurbulenceViscosity >> m_dTurbulenceIntensity >> m_dCustomInertialResistance >>
        m_dCustomPermeability >> m_dLegacyFreeAreaRatio >> m_dEmissivity;
    if (schema < 2) {
        // Before the vent types every vent was a porous medium of this open fraction.
        m_nVentType = kCustom;
        // An old record with a ratio of 0.4 becomes a custom vent with a ratio of 0.4. The plate,
        // filter and grille fields are not in such a record and keep the values they had.
        m_dCustomFreeAreaRatio = m_dLegacyFreeAreaRatio;
    } else {
        ar >> m_nVentType;
        ar >> m_dCustomFreeAreaRatio >> m_dPlateApproachVelocity >> m_dPlateHoleDiameter >> m_dPlateFreeAreaRatio;
        if (schema >= 4) {
            ar >> m_nCustomFilterSpec;
            ReadDependentProp(ar, m_customFilterCurve);
        } else {
            // Schemas 2 and 3 have no curve, only one velocity and pressure drop, so the filter
            // must be read as a point. The default, kFilterCurve, would use a curve that the
            // record never held.
            m_nCustomFilterSpec = kFilterPoint;
        }
        ar >> m_dCustomFilterVelocity >> m_dCustomFilterPressureDrop >> m_dCustomFilterFreeAreaRatio;
        ar >> m_nFilterIndex;
        ar >> m_dGrilleApproachVelocity >> m_dSlatThickness >> m_dSlatPitch >> m_dFilterRatedVelocity >>
            m_dFilterRatedPressureDrop >> m_dFilterFreeAreaRatio;
    }
    // Set before the test so that a record below schema 3 gets the default and not whatever the
    // object held before loading.
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    if (schema >= 3)
        ar >> m_dSolarAbsorptivity;
    if (schema >= 5)
        ar >> m_nReserved;
    // Slats in records below schema 6 have no angle and load as 0. A schema 5 record thus ends
    // after m_nReserved.
    m_dSlatAngle = 0.0;
    if (schema >= 6)
        ar >> m_dSlatAngle;
}
