/*
 * Models a flow resistance inside the room that can also give off heat. It keeps the values of
 * every resistance type side by side, with m_nResistanceType choosing the set in use, and leaves
 * power to a heat source object of its own. Power queries, power parameters and part of the table
 * count are forwarded to that object, so it must exist before SetDefaults, CopyValues or Serialize
 * runs. Free area and resistance are worked out on request from the stored geometry. Serialize
 * reads older layouts too, in which the power was stored inline.
 */
#include "model/Props_PPR.h"

#include "foundation/ArchiveHelpers.h"
#include "model/DocFacade.h"
#include "model/FilterLibrary.h"
#include "model/NodeObj.h"
#include "model/ParamTypes.h"
#include "model/Props_HSx.h"
#include "model/ResistanceCorrelations.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CProps_PPR, CModelProps, VERSIONABLE_SCHEMA | CProps_PPR::kSchema)

namespace {

constexpr double kDefaultThickness = 0.001;   // m
constexpr double kDefaultConductivity = 0.26; // W/(m K)
constexpr double kDefaultEmissivity = 0.9;
constexpr double kDefaultSolarAbsorptivity = 0.9;
constexpr double kDefaultOpenRatio = 0.5;
constexpr double kDefaultInertialResistance = 1500.0; // 1/m
constexpr double kNoViscousResistance = 1e20;         // m²
constexpr double kDefaultApproachVelocity = 2.0;      // m/s
constexpr double kDefaultHoleDiameter = 0.001;        // m
constexpr double kDefaultFilterFlowRate = 0.02;       // m³/s
constexpr double kDefaultPressureDrop = 1.0;          // Pa
constexpr double kDefaultSlatThickness = 0.002;       // m
constexpr double kDefaultSlatPitch = 0.01;            // m

} // namespace

// The heat source is created in the initializer list because SetDefaults already calls into it.
CProps_PPR::CProps_PPR() : m_pHeatSource(fx::MakeRef<CProps_HS2>())
{
    CProps_PPR::SetDefaults(0);
}

// The copy starts with a fresh heat source, which CopyValues then fills. Without it CopyValues
// would dereference a null pointer.
CProps_PPR::CProps_PPR(const CProps_PPR& other) : CModelProps(other), m_pHeatSource(fx::MakeRef<CProps_HS2>())
{
    CopyValues(other);
}

CProps_PPR::~CProps_PPR() = default;

void CProps_PPR::CopyValues(const CProps_PPR& other)
{
    m_nResistanceType = other.m_nResistanceType;
    m_dThickness = other.m_dThickness;
    m_dConductivity = other.m_dConductivity;
    m_dEmissivity = other.m_dEmissivity;
    m_nEmissivityEnabled = other.m_nEmissivityEnabled;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
    m_nAirFilter = other.m_nAirFilter;
    m_dLegacyOpenRatio = other.m_dLegacyOpenRatio;
    m_dInertialResistance = other.m_dInertialResistance;
    m_dPermeability = other.m_dPermeability;
    m_dCustomOpenRatio = other.m_dCustomOpenRatio;
    m_dPlateApproachVelocity = other.m_dPlateApproachVelocity;
    m_dHoleDiameter = other.m_dHoleDiameter;
    m_dPlateOpenRatio = other.m_dPlateOpenRatio;
    m_dRatedVelocity = other.m_dRatedVelocity;
    m_dRatedPressureDrop = other.m_dRatedPressureDrop;
    m_dLibraryOpenRatio = other.m_dLibraryOpenRatio;
    m_nLibraryFilterIndex = other.m_nLibraryFilterIndex;
    m_nCustomFilterMode = other.m_nCustomFilterMode;
    m_flowRate.Assign(other.m_flowRate);
    m_dApproachVelocity = other.m_dApproachVelocity;
    m_dPressureDrop = other.m_dPressureDrop;
    m_dCustomFilterOpenRatio = other.m_dCustomFilterOpenRatio;
    m_dGrilleApproachVelocity = other.m_dGrilleApproachVelocity;
    m_dSlatThickness = other.m_dSlatThickness;
    m_dSlatPitch = other.m_dSlatPitch;
    m_dSlatAngle = other.m_dSlatAngle;
    // Copies the heat source's values, not the pointer. Sharing the object would make a power
    // change in one resistance show up in its copies.
    m_pHeatSource->CopyFrom(*other.m_pHeatSource);
}

CModelProps* CProps_PPR::Clone() const
{
    return new CProps_PPR(*this);
}

void CProps_PPR::CopyFrom(const CModelProps& other)
{
    if (const auto* ppr = dynamic_cast<const CProps_PPR*>(&other); ppr && ppr != this)
        CopyValues(*ppr);
}

// The variant matters only to the heat source, which gets it at the end; the resistance's own
// defaults are the same for each variant.
void CProps_PPR::SetDefaults(int32_t variant)
{
    m_nResistanceType = kLibraryFilter;
    m_dThickness = kDefaultThickness;
    m_dConductivity = kDefaultConductivity;
    m_dEmissivity = kDefaultEmissivity;
    m_nEmissivityEnabled = 1;
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    m_nAirFilter = 0;
    m_dLegacyOpenRatio = kDefaultOpenRatio;
    m_dInertialResistance = kDefaultInertialResistance;
    m_dPermeability = kNoViscousResistance;
    m_dCustomOpenRatio = kDefaultOpenRatio;
    m_dPlateApproachVelocity = kDefaultApproachVelocity;
    m_dHoleDiameter = kDefaultHoleDiameter;
    m_dPlateOpenRatio = kDefaultOpenRatio;
    // The library values of row 0, without its thickness and conductivity.
    const TLibraryFilter& row0 = *GetLibraryFilter(0);
    // Set field by field because SelectLibraryFilter(0) would also replace the thickness and
    // conductivity assigned above. Row 0 must exist, as the lookup result is dereferenced
    // directly.
    m_nLibraryFilterIndex = 0;
    m_dRatedVelocity = row0.velocity;
    m_dRatedPressureDrop = row0.pressureDrop;
    m_dLibraryOpenRatio = row0.freeAreaRatio;
    m_nCustomFilterMode = kFilterFlowRate;
    m_flowRate.SetValue(kDefaultFilterFlowRate);
    m_dApproachVelocity = kDefaultApproachVelocity;
    m_dPressureDrop = kDefaultPressureDrop;
    m_dCustomFilterOpenRatio = kDefaultOpenRatio;
    m_dGrilleApproachVelocity = kDefaultApproachVelocity;
    m_dSlatThickness = kDefaultSlatThickness;
    m_dSlatPitch = kDefaultSlatPitch;
    m_dSlatAngle = 0.0;
    m_pHeatSource->SetDefaults(variant);
}

int32_t CProps_PPR::GetKindIndex() const
{
    return 4;
}

bool CProps_PPR::GetPowerProp(fx::RefPtr<IDependentProp>& handle)
{
    return m_pHeatSource->GetPowerProp(handle);
}

bool CProps_PPR::GetPowerPropConst(fx::RefPtr<IDependentPropConst>& handle) const
{
    return m_pHeatSource->GetPowerPropConst(handle);
}

bool CProps_PPR::GetThicknessProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutScalar(handle, m_dThickness);
}

bool CProps_PPR::GetThicknessPropConst(fx::RefPtr<IScalarPropConst>& handle) const
{
    return fx::HandOutScalar(handle, m_dThickness);
}

bool CProps_PPR::GetEmissivityProp(fx::RefPtr<ISurfaceProp>& handle)
{
    // With radiation disabled the caller gets the result of HandOutNone, although the emissivity
    // number itself is still stored.
    if (m_nEmissivityEnabled == 0)
        return fx::HandOutNone(handle);
    return fx::HandOutSurface(handle, m_dEmissivity, m_dEmissivity);
}

bool CProps_PPR::GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool)
{
    return fx::HandOutScalar(handle, m_dConductivity);
}

bool CProps_PPR::SupportsRadiation() const
{
    // Says that this kind can radiate, not that it does so now: the answer stays true after
    // DisableRadiation.
    return true;
}

// Clears only the flag, so the emissivity value survives. SetDefaults sets the flag again, and
// copying or loading takes it from the source. Solar absorptivity does not depend on it.
void CProps_PPR::DisableRadiation()
{
    m_nEmissivityEnabled = 0;
}

bool CProps_PPR::GetSolarAbsorptivityProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutScalar(handle, m_dSolarAbsorptivity);
}

// The factor concerns the heat source alone: it makes its own clone for the frame, and the
// resistance values are copied unchanged. An exact factor of 1.0 needs none of this and goes to
// the base class.
bool CProps_PPR::CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle)
{
    if (factor == 1.0)
        return CModelProps::CloneForFrame(frame, factor, handle);
    fx::RefPtr<CModelProps> part;
    m_pHeatSource->CloneForFrame(frame, factor, part);
    const auto clone = fx::MakeRef<CProps_PPR>(*this);
    // Replaces the heat source that the copy constructor just made. If the part is null or of
    // another class, the clone keeps that plain copy.
    if (auto* scaled = dynamic_cast<CProps_HSx*>(part.Get()))
        clone->m_pHeatSource = fx::RefPtr<CProps_HSx>(scaled);
    handle = clone;
    return true;
}

bool CProps_PPR::GetHeatSourcePart(fx::RefPtr<CModelProps>& handle)
{
    // Hands out the live heat source, not a copy, so changes made through the handle alter this
    // resistance.
    handle = fx::RefPtr<CModelProps>(m_pHeatSource.Get());
    return true;
}

int32_t CProps_PPR::GetTablePointCount() const
{
    // Starts from the heat source's own count and raises it only for a custom filter. With 6 power
    // points and 10 flow rate points the result is 10 for a custom filter and 6 otherwise.
    int32_t count = m_pHeatSource->GetTablePointCount();
    if (m_nResistanceType == kCustomFilter)
        count = std::max(count, GetDependentPropPointCount(m_flowRate));
    return count;
}

bool CProps_PPR::HasEditableProps() const
{
    return true;
}

bool CProps_PPR::EditModalAtPage(CNodeObj* component, CDocFacade* doc, int32_t, int32_t& lastPage, QWidget* parent)
{
    // The page asked for is not used; the last page is reported as 0.
    lastPage = 0;
    return EditModal(component, doc, parent);
}

// Comparison is exact and includes the values of unselected resistance types. The heat sources are
// compared by content, since each object has its own and their pointers would differ even between
// a resistance and its clone.
bool CProps_PPR::IsEqual(const CModelProps& other) const
{
    const auto* ppr = dynamic_cast<const CProps_PPR*>(&other);
    if (!ppr || !CModelProps::IsEqual(other))
        return false;
    const CProps_PPR& o = *ppr;
    return m_nResistanceType == o.m_nResistanceType && m_nAirFilter == o.m_nAirFilter &&
           m_nCustomFilterMode == o.m_nCustomFilterMode && m_flowRate.Compare(o.m_flowRate) &&
           m_dApproachVelocity == o.m_dApproachVelocity && m_dGrilleApproachVelocity == o.m_dGrilleApproachVelocity &&
           m_dRatedVelocity == o.m_dRatedVelocity && m_dPlateApproachVelocity == o.m_dPlateApproachVelocity &&
           m_dHoleDiameter == o.m_dHoleDiameter && m_nLibraryFilterIndex == o.m_nLibraryFilterIndex &&
           m_dInertialResistance == o.m_dInertialResistance && m_dPermeability == o.m_dPermeability &&
           m_dLegacyOpenRatio == o.m_dLegacyOpenRatio && m_dCustomFilterOpenRatio == o.m_dCustomFilterOpenRatio &&
           m_dCustomOpenRatio == o.m_dCustomOpenRatio && m_dLibraryOpenRatio == o.m_dLibraryOpenRatio &&
           m_dPlateOpenRatio == o.m_dPlateOpenRatio && m_dPressureDrop == o.m_dPressureDrop &&
           m_dRatedPressureDrop == o.m_dRatedPressureDrop && m_dSlatPitch == o.m_dSlatPitch &&
           m_dSlatThickness == o.m_dSlatThickness && m_dSlatAngle == o.m_dSlatAngle &&
           m_nEmissivityEnabled == o.m_nEmissivityEnabled && m_dEmissivity == o.m_dEmissivity &&
           m_pHeatSource->IsEqual(*o.m_pHeatSource);
}

// Both tests are needed: the first hides any other parameter the heat source may know, and the
// second lets it decline power.
bool CProps_PPR::HasParam(int32_t type) const
{
    return type == kParamPower && m_pHeatSource->HasParam(type);
}

bool CProps_PPR::SetParam(int32_t type, double value)
{
    return type == kParamPower && m_pHeatSource->SetParam(type, value);
}

// Conductivity can be read here although HasParam and SetParam turn it down; they deal with power
// only.
bool CProps_PPR::GetParam(int32_t type, double& value) const
{
    switch (type) {
    case kParamPower:
        return m_pHeatSource->GetParam(type, value);
    case kParamConductivityX:
    case kParamConductivityY:
    case kParamConductivityZ:
        value = m_dConductivity;
        return true;
    default:
        return false;
    }
}

// Only the slats decide the ratio: 0.005 m slats at 0.02 m pitch leave 0.75 open. For the other
// types this returns false and ratio is untouched, even though they have stored open ratios.
bool CProps_PPR::GetFreeAreaRatio(const CDocFacade* doc, double& ratio) const
{
    if (m_nResistanceType != kGrille || !doc)
        return false;
    ratio = (m_dSlatPitch - m_dSlatThickness) / m_dSlatPitch;
    return true;
}

// Width along x comes from the component, the rest from the stored slats and the common thickness.
// All three conditions must hold before the correlation runs, and coefficient is written only on
// success.
bool CProps_PPR::GetGrilleResistance(const CDocFacade* doc, double& coefficient, const CNodeObj* component) const
{
    if (m_nResistanceType != kGrille || !doc || !component)
        return false;
    const fx::TGrilleGeometry grille{m_dThickness, m_dSlatThickness, m_dSlatPitch, m_dSlatAngle,
                                     component->GetSize().x};
    fx::TGrilleResistance result;
    if (!fx::GrilleResistance(grille, result))
        return false;
    coefficient = result.coefficient;
    return true;
}

bool CProps_PPR::GetPlateResistance(const CDocFacade* doc, double& coefficient) const
{
    // An empty optional stands for both a missing document and missing settings, so one test below
    // covers the two.
    const std::optional<TDocGlobalValues> settings = doc ? doc->GetGlobalValues() : std::nullopt;
    if (m_nResistanceType != kPerforatedPlate || !settings)
        return false;
    // Filled by position: open ratio, velocity, hole diameter, thickness, viscosity. All are
    // doubles, so swapping two would compile and give a wrong coefficient.
    const fx::TPlateGeometry plate{m_dPlateOpenRatio, m_dPlateApproachVelocity, m_dHoleDiameter, m_dThickness,
                                   settings->kinematicViscosity};
    return fx::PerforatedPlateResistance(plate, coefficient);
}

// Runs the angle factor for its flag and discards the number. It does not look at the resistance
// type, so the answer only means something while the type is a grille.
bool CProps_PPR::IsGrilleAngleFactorClamped() const
{
    bool clamped = false;
    fx::GrilleAngleFactor((m_dSlatPitch - m_dSlatThickness) / m_dSlatPitch, m_dSlatAngle, &clamped);
    return clamped;
}

bool CProps_PPR::SetThickness(double value)
{
    return fx::SetPositive(m_dThickness, value);
}

bool CProps_PPR::SetCustomOpenRatio(double value)
{
    return fx::SetOpenRatio(m_dCustomOpenRatio, value);
}

bool CProps_PPR::SetPlateApproachVelocity(double value)
{
    return fx::SetPositive(m_dPlateApproachVelocity, value);
}

bool CProps_PPR::SetHoleDiameter(double value)
{
    return fx::SetPositive(m_dHoleDiameter, value);
}

bool CProps_PPR::SetPlateOpenRatio(double value)
{
    return fx::SetOpenRatio(m_dPlateOpenRatio, value);
}

// Unlike the vent's method of the same name, this one also overwrites thickness and conductivity,
// so values set by hand are lost when a row is picked. An unknown row returns false before any
// field changes.
bool CProps_PPR::SelectLibraryFilter(int32_t row)
{
    const TLibraryFilter* filter = GetLibraryFilter(row);
    if (!filter)
        return false;
    m_nLibraryFilterIndex = row;
    m_dRatedVelocity = filter->velocity;
    m_dRatedPressureDrop = filter->pressureDrop;
    m_dLibraryOpenRatio = filter->freeAreaRatio;
    m_dThickness = filter->thickness;
    m_dConductivity = filter->conductivity;
    return true;
}

bool CProps_PPR::SetApproachVelocity(double value)
{
    return fx::SetPositive(m_dApproachVelocity, value);
}

bool CProps_PPR::SetCustomFilterOpenRatio(double value)
{
    return fx::SetOpenRatio(m_dCustomFilterOpenRatio, value);
}

bool CProps_PPR::SetGrilleApproachVelocity(double value)
{
    return fx::SetPositive(m_dGrilleApproachVelocity, value);
}

// Nothing is stored unless the pair as a whole passes, so the pitch that the open ratio divides by
// is never replaced by a rejected one.
bool CProps_PPR::SetSlats(double thickness, double pitch)
{
    if (!fx::AreValidSlats(thickness, pitch))
        return false;
    m_dSlatThickness = thickness;
    m_dSlatPitch = pitch;
    return true;
}

void CProps_PPR::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_dThickness << m_dConductivity << m_dEmissivity << m_dInertialResistance << m_dPermeability
           << m_dLegacyOpenRatio;
        // The order within the record is fixed by the reading half, where the flag arrives with
        // schema 1, the air filter with schema 2 and the type with schema 4.
        ar << m_nEmissivityEnabled << m_nAirFilter << m_nResistanceType;
        ar << m_dCustomOpenRatio << m_dPlateApproachVelocity << m_dHoleDiameter << m_dPlateOpenRatio;
        ar << m_nCustomFilterMode;
        WriteDependentProp(ar, m_flowRate);
        ar << m_dApproachVelocity << m_dPressureDrop << m_dCustomFilterOpenRatio;
        ar << m_nLibraryFilterIndex;
        ar << m_dGrilleApproachVelocity << m_dSlatThickness << m_dSlatPitch << m_dRatedVelocity
           << m_dRatedPressureDrop << m_dLibraryOpenRatio << m_dSolarAbsorptivity << m_dSlatAngle;
        // The heat source goes last, as an object of its own, and the reader expects it there from
        // schema 9.
        ar.WriteObject(m_pHeatSource.Get());
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // Refers to the heat source that exists now. It is used only for the inline layouts, before
    // ReadHeatSourcePart is given the pointer itself.
    CProps_HSx& part = *m_pHeatSource;
    if (schema >= 3)
        ReadModelPropsBase(ar, *this);
    else
        ReadModelPropsBaseUntagged(ar, *this);
    ar >> m_dThickness >> m_dConductivity;
    // Older records keep the heat source's power inline.
    if (schema < 3)
        ReadDependentPropAsConstant(ar, part.GetPower());
    else if (schema < 9)
        ReadDependentProp(ar, part.GetPower());
    ar >> m_dEmissivity >> m_dInertialResistance >> m_dPermeability >> m_dLegacyOpenRatio;
    // Assigned first so that a schema 0 record, which has no flag, loads with radiation on
    // whatever the object held before.
    m_nEmissivityEnabled = 1;
    if (schema >= 1)
        ar >> m_nEmissivityEnabled;
    // Records below schema 2 load with 1 here, whereas SetDefaults gives new objects 0. The two
    // values are not interchangeable.
    m_nAirFilter = 1;
    if (schema >= 2)
        ar >> m_nAirFilter;
    if (schema < 4) {
        // Before the resistance types every resistance was porous medium of this open ratio.
        m_nResistanceType = kCustom;
        // An old record with a ratio of 0.3 loads as a custom resistance of 0.3. Plate, filter and
        // grille values are absent from it and stay as they were.
        m_dCustomOpenRatio = m_dLegacyOpenRatio;
    } else {
        ar >> m_nResistanceType;
        ar >> m_dCustomOpenRatio >> m_dPlateApproachVelocity >> m_dHoleDiameter >> m_dPlateOpenRatio;
        if (schema >= 6) {
            ar >> m_nCustomFilterMode;
            ReadDependentProp(ar, m_flowRate);
        } else {
            // Schemas 4 and 5 hold a velocity but no flow rate, so the mode must point to the
            // velocity. The default mode would pick a flow rate that was never in the record.
            m_nCustomFilterMode = kFilterVelocity;
        }
        ar >> m_dApproachVelocity >> m_dPressureDrop >> m_dCustomFilterOpenRatio;
        ar >> m_nLibraryFilterIndex;
        ar >> m_dGrilleApproachVelocity >> m_dSlatThickness >> m_dSlatPitch >> m_dRatedVelocity >>
            m_dRatedPressureDrop >> m_dLibraryOpenRatio;
    }
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    if (schema >= 5)
        ar >> m_dSolarAbsorptivity;
    // The inline mode follows solar absorptivity and precedes the slat angle, so this call cannot
    // move. The flag is true for schemas 7 and 8 alone, whose inline form is read differently.
    if (schema < 9)
        fx::ReadInlineHeatSourceMode(ar, part, schema == 7 || schema == 8);
    // Below schema 8 there is no angle in the record and the slats load with 0.
    m_dSlatAngle = 0.0;
    if (schema >= 8)
        ar >> m_dSlatAngle;
    // Passes the owning pointer and not the object, unlike the inline reads above. A schema 9
    // record thus ends with angle, then heat source.
    if (schema >= 9)
        fx::ReadHeatSourcePart(ar, m_pHeatSource);
}
