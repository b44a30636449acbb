/*
 * Holds the values of five kinds of properties object: their defaults, copying, comparison,
 * parameter access and archive format. Each constructor with values to fill runs SetDefaults,
 * which replaces the zeros from the member declarations. The contact resistance does the most: its
 * contact model selects which stored value is handed out as the conductivity and how the effective
 * conductivity is worked out. A member added to a kind has to be added to its SetDefaults,
 * CopyValues, EqualValues and both branches of Serialize, since each lists the members by hand.
 */
#include "model/kinds/Props_CTR.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/BoxGeometry.h"
#include "model/services/DocFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "platform/Archive.h"

// Each class registers with the same kSchema that its Serialize passes to CheckArchiveSchema, so a
// format change raises the number in one place.
FX_IMPLEMENT_SERIAL(CProps_CTR, CModelProps, VERSIONABLE_SCHEMA | CProps_CTR::kSchema)
FX_IMPLEMENT_SERIAL(CProps_CUT, CModelProps, VERSIONABLE_SCHEMA | CProps_CUT::kSchema)
FX_IMPLEMENT_SERIAL(CProps_HPP, CModelProps, VERSIONABLE_SCHEMA | CProps_HPP::kSchema)
FX_IMPLEMENT_SERIAL(CProps_CPL, CModelProps, VERSIONABLE_SCHEMA | CProps_CPL::kSchema)
FX_IMPLEMENT_SERIAL(CProps_CLP, CModelProps, VERSIONABLE_SCHEMA | CProps_CLP::kSchema)

namespace {

bool IsNotNegative(double value)
{
    return value >= 0.0; // NaN is refused too
}

// Zero, negative values and NaN all fail this comparison.
bool IsPositive(double value)
{
    return value > 0.0;
}

// Shared tail of the checked setters: a refused value leaves the member as it was, and the caller
// gets the verdict back.
bool StoreIf(bool accepted, double& member, double value)
{
    if (accepted)
        member = value;
    return accepted;
}

} // namespace

// ---- Contact resistance -----------------------------------------------------------------------

CProps_CTR::CProps_CTR()
{
    SetDefaults(0);
}

CProps_CTR::~CProps_CTR() = default;

void CProps_CTR::CopyValues(const CProps_CTR& other)
{
    // The values of all four contact models are copied, not just those of the active one, so
    // switching the model on the copy finds the same numbers.
    m_nContactModel = other.m_nContactModel;
    m_dThickness = other.m_dThickness;
    m_dLeadConductivity = other.m_dLeadConductivity;
    m_dInterfaceConductivity = other.m_dInterfaceConductivity;
    m_dLeadArea = other.m_dLeadArea;
    m_dResistivity = other.m_dResistivity;
}

void CProps_CTR::SetDefaults(int32_t)
{
    // Read from the application's defaults on each call, so a later change there affects only
    // objects that are reset or created afterwards.
    const double conductivity = GetAppFacade().GetDefaultValues().conductivity;
    m_nContactModel = kContactLeads;
    m_dThickness = 0.001;
    m_dLeadConductivity = conductivity;
    m_dInterfaceConductivity = conductivity;
    m_dLeadArea = 0.0001;
    m_dResistivity = 0.026;
}

bool CProps_CTR::GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool)
{
    switch (m_nContactModel) {
    case kContactLeads:
        return fx::HandOutScalar(handle, m_dLeadConductivity);
    case kContactInterface:
        return fx::HandOutScalar(handle, m_dInterfaceConductivity);
    default:
        // The resistivity and air gap models have no conductivity member of their own to point a
        // handle at, so the caller's variable ends up cleared.
        return fx::HandOutNone(handle);
    }
}

bool CProps_CTR::IsNonConducting() const
{
    // Only the conductivity of the active model counts: a zero interface conductivity is
    // irrelevant while the model is leads. The other two models never report non-conducting.
    return (m_nContactModel == kContactLeads && m_dLeadConductivity == 0.0) ||
           (m_nContactModel == kContactInterface && m_dInterfaceConductivity == 0.0);
}

bool CProps_CTR::EqualValues(const CProps_CTR& other) const
{
    // Comparison is exact and includes values the active model does not use, so two objects that
    // behave alike can still differ. A NaN member makes an object unequal even to its own copy.
    return m_dLeadArea == other.m_dLeadArea && m_dResistivity == other.m_dResistivity &&
           m_dInterfaceConductivity == other.m_dInterfaceConductivity &&
           m_dLeadConductivity == other.m_dLeadConductivity && m_nContactModel == other.m_nContactModel &&
           m_dThickness == other.m_dThickness;
}

bool CProps_CTR::HasParam(int32_t type) const
{
    // Relies on the four parameter codes being consecutive, 65 to 68. A new code needs a case in
    // SetParam and GetParam as well as a wider range here.
    return type >= kParamLeadsArea && type <= kParamInterfaceConductivity;
}

bool CProps_CTR::SetParam(int32_t type, double value)
{
    switch (type) {
    case kParamLeadsArea:
        return SetLeadArea(value);
    case kParamLeadsConductivity:
        return SetLeadConductivity(value);
    case kParamSpecifiedResistivity:
        return SetResistivity(value);
    case kParamInterfaceConductivity:
        return SetInterfaceConductivity(value);
    default:
        // An unknown type gives the same answer as a refused value, so callers that must tell them
        // apart ask HasParam first.
        return false;
    }
}

bool CProps_CTR::GetParam(int32_t type, double& value) const
{
    switch (type) {
    case kParamLeadsArea:
        value = m_dLeadArea;
        return true;
    case kParamLeadsConductivity:
        value = m_dLeadConductivity;
        return true;
    case kParamSpecifiedResistivity:
        value = m_dResistivity;
        return true;
    case kParamInterfaceConductivity:
        value = m_dInterfaceConductivity;
        return true;
    default:
        // The caller's variable is left untouched for an unknown type.
        return false;
    }
}

bool CProps_CTR::SetLeadConductivity(double value)
{
    return StoreIf(IsNotNegative(value), m_dLeadConductivity, value);
}

bool CProps_CTR::SetInterfaceConductivity(double value)
{
    return StoreIf(IsNotNegative(value), m_dInterfaceConductivity, value);
}

bool CProps_CTR::SetLeadArea(double area)
{
    return StoreIf(IsNotNegative(area), m_dLeadArea, area);
}

bool CProps_CTR::SetResistivity(double value)
{
    // Zero is refused here, unlike in the other setters, because GetEffectiveConductivity divides
    // the thickness by this value.
    return StoreIf(IsPositive(value), m_dResistivity, value);
}

double CProps_CTR::GetEffectiveConductivity(const CDocFacade* doc, const TBox3d& elementBox, int32_t planeAxis) const
{
    // Both a null document and a document without global values lead to the fluid conductivity of
    // a default-constructed TDocGlobalValues.
    const std::optional<TDocGlobalValues> globals = doc ? doc->GetGlobalValues() : std::nullopt;
    const double fluid = globals ? globals->fluidConductivity : TDocGlobalValues().fluidConductivity;
    switch (m_nContactModel) {
    case kContactLeads: {
        // The two axes in the layer's plane: x gives (y, z), y gives (z, x), z gives (x, y).
        const int32_t normal = planeAxis < 0 || planeAxis > 2 ? 2 : planeAxis;
        // The element's face area across the layer. With normal 1 the indices are 2 and 0, so a
        // box of 0.02 by 0.03 in z and x gives 0.0006. An axis outside 0-2 was taken as z above.
        const double area = elementBox.Size((normal + 1) % 3) * elementBox.Size((normal + 2) % 3);
        // Leads that cover the element (or an element without area) conduct alone.
        if (m_dLeadArea >= area || !(area > 0.0))
            return m_dLeadConductivity;
        // Parallel paths weighted by area. With leads of 100 on 0.0001, a face of 0.0004 and a
        // fluid of 0.02, the result is 99.98 * 0.25 + 0.02 = 25.015. Without lead area it is the
        // fluid's value alone.
        return (m_dLeadConductivity - fluid) * m_dLeadArea / area + fluid;
    }
    case kContactInterface:
        return m_dInterfaceConductivity;
    case kContactResistivity:
        // Metres divided by K m^2/W give W/(m K). The default values give 0.001 / 0.026, about
        // 0.0385.
        return m_dThickness / m_dResistivity;
    case kContactAirGap:
        return fluid;
    default:
        // The model is a plain integer stored as given, so a code outside the four ends here with
        // 0.
        return 0.0;
    }
}

void CProps_CTR::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        // The order is the file format and differs from the declaration order in the class. The
        // reading chain below must match it exactly, type by type.
        ar << m_nContactModel << m_dLeadArea << m_dResistivity << m_dLeadConductivity << m_dInterfaceConductivity
           << m_dThickness;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    ar >> m_nContactModel >> m_dLeadArea >> m_dResistivity >> m_dLeadConductivity >> m_dInterfaceConductivity >>
        m_dThickness;
}

// ---- Cutout -----------------------------------------------------------------------------------

CProps_CUT::~CProps_CUT() = default;

void CProps_CUT::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        return;
    }
    // Schema 0 files hold no base data, so the schema found is passed on together with 1, the
    // first schema that has it.
    ReadModelPropsBaseFrom(ar, *this, CheckArchiveSchema(ar, kSchema), 1);
}

// ---- Heat pipe --------------------------------------------------------------------------------

CProps_HPP::CProps_HPP()
{
    SetDefaults(0);
}

CProps_HPP::~CProps_HPP() = default;

void CProps_HPP::CopyValues(const CProps_HPP& other)
{
    m_dThermalResistance = other.m_dThermalResistance;
    m_nPipeMaterial = other.m_nPipeMaterial;
}

void CProps_HPP::SetDefaults(int32_t)
{
    // In K/W, as are all values stored here; both defaults are fixed numbers and do not depend on
    // the application's profile.
    m_dThermalResistance = 0.5;
    m_nPipeMaterial = kPipeCopper;
}

bool CProps_HPP::EqualValues(const CProps_HPP& other) const
{
    return m_dThermalResistance == other.m_dThermalResistance && m_nPipeMaterial == other.m_nPipeMaterial;
}

void CProps_HPP::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        // Resistance first, then the material as a 32-bit code; the reading branch follows the
        // same order.
        ar << m_dThermalResistance << m_nPipeMaterial;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    ar >> m_dThermalResistance >> m_nPipeMaterial;
}

// ---- Cold plate -------------------------------------------------------------------------------

CProps_CPL::CProps_CPL()
{
    SetDefaults(0);
}

CProps_CPL::~CProps_CPL() = default;

void CProps_CPL::CopyValues(const CProps_CPL& other)
{
    m_dThermalResistivity = other.m_dThermalResistivity;
    m_dDensity = other.m_dDensity;
    m_dHeatCapacity = other.m_dHeatCapacity;
    m_dFlowRate = other.m_dFlowRate;
    m_dInletTemperature = other.m_dInletTemperature;
    m_nCoolant = other.m_nCoolant;
}

void CProps_CPL::SetDefaults(int32_t)
{
    m_dThermalResistivity = 9.6774e-05;
    // Density and heat capacity repeat what GetCoolantProps gives for water, so they agree with
    // the coolant code set below. Change them together.
    m_dDensity = 1000.0;
    m_dHeatCapacity = 4200.0;
    m_dFlowRate = 3.1545e-05;
    m_dInletTemperature = 293.15;
    m_nCoolant = kCoolantWater;
}

bool CProps_CPL::EqualValues(const CProps_CPL& other) const
{
    return m_dThermalResistivity == other.m_dThermalResistivity && m_dDensity == other.m_dDensity &&
           m_dHeatCapacity == other.m_dHeatCapacity && m_dFlowRate == other.m_dFlowRate &&
           m_dInletTemperature == other.m_dInletTemperature && m_nCoolant == other.m_nCoolant;
}

// Only fills the caller's variables and touches no object. SetCoolant changes just the code, so a
// caller switching to glycol also has to pass 1100 and 2400 to the density and heat capacity
// setters. Any code other than water or glycol leaves both variables alone, so they should hold
// usable values beforehand.
void CProps_CPL::GetCoolantProps(int32_t coolant, double& density, double& heatCapacity)
{
    if (coolant == kCoolantWater) {
        density = 1000.0;
        heatCapacity = 4200.0;
    } else if (coolant == kCoolantGlycol) {
        density = 1100.0;
        heatCapacity = 2400.0;
    }
}

void CProps_CPL::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_dThermalResistivity << m_dDensity << m_dHeatCapacity << m_dFlowRate << m_dInletTemperature
           << m_nCoolant;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    ar >> m_dThermalResistivity >> m_dDensity >> m_dHeatCapacity >> m_dFlowRate >> m_dInletTemperature >>
        m_nCoolant;
}

// ---- Cooling pipe -----------------------------------------------------------------------------

CProps_CLP::CProps_CLP()
{
    SetDefaults(0);
}

CProps_CLP::~CProps_CLP() = default;

void CProps_CLP::CopyValues(const CProps_CLP& other)
{
    m_dDensity = other.m_dDensity;
    m_dHeatCapacity = other.m_dHeatCapacity;
    m_dConductivity = other.m_dConductivity;
    m_dFlowRate = other.m_dFlowRate;
    m_dInletTemperature = other.m_dInletTemperature;
    m_dOutletTemperature = other.m_dOutletTemperature;
    m_nInletGiven = other.m_nInletGiven;
    m_nOutletGiven = other.m_nOutletGiven;
}

void CProps_CLP::SetDefaults(int32_t)
{
    const TAppDefaultValues& defaults = GetAppFacade().GetDefaultValues();
    m_dDensity = defaults.density;
    m_dHeatCapacity = defaults.heatCapacity;
    m_dConductivity = 0.074;
    m_dFlowRate = 1.0;
    m_dInletTemperature = 293.15;
    m_dOutletTemperature = 293.15;
    // Both ends start as given, at the same temperature, so a fresh pipe has no temperature
    // difference between inlet and outlet.
    m_nInletGiven = 1;
    m_nOutletGiven = 1;
}

bool CProps_CLP::EqualValues(const CProps_CLP& other) const
{
    // The flags are compared as stored integers, not as the booleans their getters return; the
    // setters write only 0 or 1, which keeps the two views in step.
    return m_nInletGiven == other.m_nInletGiven && m_nOutletGiven == other.m_nOutletGiven &&
           m_dFlowRate == other.m_dFlowRate && m_dInletTemperature == other.m_dInletTemperature &&
           m_dOutletTemperature == other.m_dOutletTemperature && m_dDensity == other.m_dDensity &&
           m_dHeatCapacity == other.m_dHeatCapacity && m_dConductivity == other.m_dConductivity;
}

bool CProps_CLP::GetParam(int32_t type, double& value) const
{
    // One conductivity serves all three directions, so x, y and z read the same member. The test
    // relies on the three codes being consecutive; outside them value is not touched.
    if (type < kParamConductivityX || type > kParamConductivityZ)
        return false;
    value = m_dConductivity;
    return true;
}

void CProps_CLP::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_dDensity << m_dHeatCapacity << m_dConductivity << m_dFlowRate << m_dInletTemperature
           << m_dOutletTemperature << m_nInletGiven << m_nOutletGiven;
        return;
    }
    // Only the base data is read according to the schema; the values that follow are read in the
    // same order for either one.
    ReadModelPropsBaseFrom(ar, *this, CheckArchiveSchema(ar, kSchema), 1);
    ar >> m_dDensity >> m_dHeatCapacity >> m_dConductivity >> m_dFlowRate >> m_dInletTemperature >>
        m_dOutletTemperature >> m_nInletGiven >> m_nOutletGiven;
}
