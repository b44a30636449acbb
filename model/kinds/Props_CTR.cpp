#include "model/kinds/Props_CTR.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/BoxGeometry.h"
#include "model/services/DocFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "platform/Archive.h"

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

bool IsPositive(double value)
{
    return value > 0.0;
}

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

CModelProps* CProps_CTR::Clone() const
{
    return new CProps_CTR(*this);
}

void CProps_CTR::CopyFrom(const CModelProps& other)
{
    const auto* src = dynamic_cast<const CProps_CTR*>(&other);
    if (!src)
        return;
    m_nContactModel = src->m_nContactModel;
    m_dThickness = src->m_dThickness;
    m_dLeadConductivity = src->m_dLeadConductivity;
    m_dInterfaceConductivity = src->m_dInterfaceConductivity;
    m_dLeadArea = src->m_dLeadArea;
    m_dResistivity = src->m_dResistivity;
}

void CProps_CTR::SetDefaults(int32_t)
{
    const double conductivity = GetAppFacade().GetDefaultValues().conductivity;
    m_nContactModel = kContactLeads;
    m_dThickness = 0.001;
    m_dLeadConductivity = conductivity;
    m_dInterfaceConductivity = conductivity;
    m_dLeadArea = 0.0001;
    m_dResistivity = 0.026;
}

int32_t CProps_CTR::GetKindIndex() const
{
    return kKindCTR;
}

bool CProps_CTR::GetThicknessProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutScalar(handle, m_dThickness);
}

bool CProps_CTR::GetThicknessPropConst(fx::RefPtr<IScalarPropConst>& handle) const
{
    return fx::HandOutScalar(handle, m_dThickness);
}

bool CProps_CTR::GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool)
{
    switch (m_nContactModel) {
    case kContactLeads:
        return fx::HandOutScalar(handle, m_dLeadConductivity);
    case kContactInterface:
        return fx::HandOutScalar(handle, m_dInterfaceConductivity);
    default:
        return fx::HandOutNone(handle);
    }
}

bool CProps_CTR::IsNonConducting() const
{
    return (m_nContactModel == kContactLeads && m_dLeadConductivity == 0.0) ||
           (m_nContactModel == kContactInterface && m_dInterfaceConductivity == 0.0);
}

bool CProps_CTR::HasEditableProps() const
{
    return true;
}

bool CProps_CTR::EditModalAtPage(CNodeObj* component, CDocFacade* doc, int32_t, int32_t& lastPage, QWidget* parent)
{
    lastPage = 0;
    return EditModal(component, doc, parent);
}

bool CProps_CTR::IsEqual(const CModelProps& other) const
{
    if (!CModelProps::IsEqual(other))
        return false;
    const auto* b = dynamic_cast<const CProps_CTR*>(&other);
    return b && m_dLeadArea == b->m_dLeadArea && m_dResistivity == b->m_dResistivity &&
           m_dInterfaceConductivity == b->m_dInterfaceConductivity &&
           m_dLeadConductivity == b->m_dLeadConductivity && m_nContactModel == b->m_nContactModel &&
           m_dThickness == b->m_dThickness;
}

bool CProps_CTR::HasParam(int32_t type) const
{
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
    return StoreIf(IsPositive(value), m_dResistivity, value);
}

double CProps_CTR::GetEffectiveConductivity(const CDocFacade* doc, const TBox3d& elementBox, int32_t planeAxis) const
{
    const std::optional<TDocGlobalValues> globals = doc ? doc->GetGlobalValues() : std::nullopt;
    const double fluid = globals ? globals->fluidConductivity : TDocGlobalValues().fluidConductivity;
    switch (m_nContactModel) {
    case kContactLeads: {
        // The two axes in the layer's plane: x gives (y, z), y gives (z, x), z gives (x, y).
        const int32_t normal = planeAxis < 0 || planeAxis > 2 ? 2 : planeAxis;
        const double area = elementBox.Size((normal + 1) % 3) * elementBox.Size((normal + 2) % 3);
        // Leads that cover the element (or an element without area) conduct alone.
        if (m_dLeadArea >= area || !(area > 0.0))
            return m_dLeadConductivity;
        return (m_dLeadConductivity - fluid) * m_dLeadArea / area + fluid;
    }
    case kContactInterface:
        return m_dInterfaceConductivity;
    case kContactResistivity:
        return m_dThickness / m_dResistivity;
    case kContactAirGap:
        return fluid;
    default:
        return 0.0;
    }
}

void CProps_CTR::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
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

CModelProps* CProps_CUT::Clone() const
{
    return new CProps_CUT(*this);
}

int32_t CProps_CUT::GetKindIndex() const
{
    return kKindCUT;
}

void CProps_CUT::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        return;
    }
    ReadModelPropsBaseFrom(ar, *this, CheckArchiveSchema(ar, kSchema), 1);
}

// ---- Heat pipe --------------------------------------------------------------------------------

CProps_HPP::CProps_HPP()
{
    SetDefaults(0);
}

CProps_HPP::~CProps_HPP() = default;

CModelProps* CProps_HPP::Clone() const
{
    return new CProps_HPP(*this);
}

void CProps_HPP::CopyFrom(const CModelProps& other)
{
    if (const auto* src = dynamic_cast<const CProps_HPP*>(&other)) {
        m_dThermalResistance = src->m_dThermalResistance;
        m_nPipeMaterial = src->m_nPipeMaterial;
    }
}

void CProps_HPP::SetDefaults(int32_t)
{
    m_dThermalResistance = 0.5;
    m_nPipeMaterial = kPipeCopper;
}

int32_t CProps_HPP::GetKindIndex() const
{
    return kKindHPP;
}

bool CProps_HPP::HasEditableProps() const
{
    return true;
}

bool CProps_HPP::EditModalAtPage(CNodeObj* component, CDocFacade* doc, int32_t, int32_t& lastPage, QWidget* parent)
{
    lastPage = 0;
    return EditModal(component, doc, parent);
}

bool CProps_HPP::IsEqual(const CModelProps& other) const
{
    if (!CModelProps::IsEqual(other))
        return false;
    const auto* b = dynamic_cast<const CProps_HPP*>(&other);
    return b && m_dThermalResistance == b->m_dThermalResistance && m_nPipeMaterial == b->m_nPipeMaterial;
}

void CProps_HPP::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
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

CModelProps* CProps_CPL::Clone() const
{
    return new CProps_CPL(*this);
}

void CProps_CPL::CopyFrom(const CModelProps& other)
{
    const auto* src = dynamic_cast<const CProps_CPL*>(&other);
    if (!src)
        return;
    m_dThermalResistivity = src->m_dThermalResistivity;
    m_dDensity = src->m_dDensity;
    m_dHeatCapacity = src->m_dHeatCapacity;
    m_dFlowRate = src->m_dFlowRate;
    m_dInletTemperature = src->m_dInletTemperature;
    m_nCoolant = src->m_nCoolant;
}

void CProps_CPL::SetDefaults(int32_t)
{
    m_dThermalResistivity = 9.6774e-05;
    m_dDensity = 1000.0;
    m_dHeatCapacity = 4200.0;
    m_dFlowRate = 3.1545e-05;
    m_dInletTemperature = 293.15;
    m_nCoolant = kCoolantWater;
}

int32_t CProps_CPL::GetKindIndex() const
{
    return kKindCPL;
}

bool CProps_CPL::HasEditableProps() const
{
    return true;
}

bool CProps_CPL::EditModalAtPage(CNodeObj* component, CDocFacade* doc, int32_t, int32_t& lastPage, QWidget* parent)
{
    lastPage = 0;
    return EditModal(component, doc, parent);
}

bool CProps_CPL::IsEqual(const CModelProps& other) const
{
    if (!CModelProps::IsEqual(other))
        return false;
    const auto* b = dynamic_cast<const CProps_CPL*>(&other);
    return b && m_dThermalResistivity == b->m_dThermalResistivity && m_dDensity == b->m_dDensity &&
           m_dHeatCapacity == b->m_dHeatCapacity && m_dFlowRate == b->m_dFlowRate &&
           m_dInletTemperature == b->m_dInletTemperature && m_nCoolant == b->m_nCoolant;
}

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

CModelProps* CProps_CLP::Clone() const
{
    return new CProps_CLP(*this);
}

void CProps_CLP::CopyFrom(const CModelProps& other)
{
    const auto* src = dynamic_cast<const CProps_CLP*>(&other);
    if (!src)
        return;
    m_dDensity = src->m_dDensity;
    m_dHeatCapacity = src->m_dHeatCapacity;
    m_dConductivity = src->m_dConductivity;
    m_dFlowRate = src->m_dFlowRate;
    m_dInletTemperature = src->m_dInletTemperature;
    m_dOutletTemperature = src->m_dOutletTemperature;
    m_nInletGiven = src->m_nInletGiven;
    m_nOutletGiven = src->m_nOutletGiven;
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
    m_nInletGiven = 1;
    m_nOutletGiven = 1;
}

int32_t CProps_CLP::GetKindIndex() const
{
    return kKindCLP;
}

bool CProps_CLP::GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool)
{
    return fx::HandOutScalar(handle, m_dConductivity);
}

bool CProps_CLP::GetDensityProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutScalar(handle, m_dDensity);
}

bool CProps_CLP::GetSpecificHeatProp(fx::RefPtr<IScalarProp>& handle)
{
    return fx::HandOutScalar(handle, m_dHeatCapacity);
}

bool CProps_CLP::HasEditableProps() const
{
    return true;
}

bool CProps_CLP::EditModalAtPage(CNodeObj* component, CDocFacade* doc, int32_t, int32_t& lastPage, QWidget* parent)
{
    lastPage = 0;
    return EditModal(component, doc, parent);
}

bool CProps_CLP::IsEqual(const CModelProps& other) const
{
    if (!CModelProps::IsEqual(other))
        return false;
    const auto* b = dynamic_cast<const CProps_CLP*>(&other);
    return b && m_nInletGiven == b->m_nInletGiven && m_nOutletGiven == b->m_nOutletGiven &&
           m_dFlowRate == b->m_dFlowRate && m_dInletTemperature == b->m_dInletTemperature &&
           m_dOutletTemperature == b->m_dOutletTemperature && m_dDensity == b->m_dDensity &&
           m_dHeatCapacity == b->m_dHeatCapacity && m_dConductivity == b->m_dConductivity;
}

bool CProps_CLP::GetParam(int32_t type, double& value) const
{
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
    ReadModelPropsBaseFrom(ar, *this, CheckArchiveSchema(ar, kSchema), 1);
    ar >> m_dDensity >> m_dHeatCapacity >> m_dConductivity >> m_dFlowRate >> m_dInletTemperature >>
        m_dOutletTemperature >> m_nInletGiven >> m_nOutletGiven;
}
