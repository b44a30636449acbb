/*
 * Describes a wall patch whose thermal condition is one of four: a given temperature, heat flux,
 * power, or a heat transfer coefficient with an ambient temperature. The values of all four are
 * stored, and m_nPatchType decides which are offered as parameters and handed out. The ambient
 * temperature can follow the active document, in which case it is refreshed just before it is
 * handed out. Serialize writes one layout and converts older ones, whose values come in a
 * different order.
 */
#include "model/kinds/Props_EWP.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/services/DocFacade.h"
#include "model/kinds/ParamTypes.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CProps_EWP, CModelProps, VERSIONABLE_SCHEMA | CProps_EWP::kSchema)

namespace {

constexpr double kDefaultSpecifiedTemperature = 293.15;  // K
constexpr double kDefaultHeatTransferCoefficient = 4.0; // W/(m² K)
constexpr double kDefaultEmissivity = 0.9;
constexpr double kDefaultSolarAbsorptivity = 0.9;

} // namespace

CProps_EWP::CProps_EWP()
{
    CProps_EWP::SetDefaults(0);
}

CProps_EWP::CProps_EWP(const CProps_EWP& other) : KindBase(other)
{
    CopyValues(other);
}

CProps_EWP::~CProps_EWP() = default;

void CProps_EWP::CopyValues(const CProps_EWP& other)
{
    m_nPatchType = other.m_nPatchType;
    m_specifiedTemperature.Assign(other.m_specifiedTemperature);
    m_heatFlux.Assign(other.m_heatFlux);
    m_power.Assign(other.m_power);
    m_ambientTemperature.Assign(other.m_ambientTemperature);
    m_nFollowsAmbient = other.m_nFollowsAmbient;
    m_dHeatTransferCoefficient = other.m_dHeatTransferCoefficient;
    m_dEmissivity = other.m_dEmissivity;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
}

void CProps_EWP::SetDefaults(int32_t variant)
{
    // The variant-only form has no document to ask, so the ambient temperature comes from the
    // application's defaults.
    SetDefaults(variant, nullptr);
}

void CProps_EWP::SetDefaults(int32_t, const CDocFacade* doc)
{
    // A missing document and a document without settings are treated alike: both leave this empty
    // and lead to the application default below.
    const std::optional<TDocGlobalValues> settings = doc ? doc->GetGlobalValues() : std::nullopt;
    m_nPatchType = kHeatTransferCoefficient;
    m_specifiedTemperature.SetValue(kDefaultSpecifiedTemperature);
    m_heatFlux.SetValue(0.0);
    m_power.SetValue(0.0);
    m_ambientTemperature.SetValue(settings ? settings->ambientTemperature
                                           : GetAppFacade().GetDefaultValues().ambientTemperature);
    m_nFollowsAmbient = 1;
    m_dHeatTransferCoefficient = kDefaultHeatTransferCoefficient;
    m_dEmissivity = kDefaultEmissivity;
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
}

bool CProps_EWP::GetInflowTemperatureProp(fx::RefPtr<IDependentProp>& handle)
{
    if (m_nPatchType == kHeatTransferCoefficient) {
        // Refreshing must come before the hand-out, or the caller could receive an ambient
        // temperature from before the document's settings changed. It also means this getter can
        // modify the patch.
        ApplyAmbientTemperature();
        return fx::HandOutDependent(handle, m_ambientTemperature);
    }
    if (m_nPatchType == kSpecifiedTemperature)
        return fx::HandOutDependent(handle, m_specifiedTemperature);
    // Heat flux and power patches prescribe heat, not a temperature, so there is nothing to hand
    // out.
    return fx::HandOutNone(handle);
}

bool CProps_EWP::GetSolarAbsorptivityProp(fx::RefPtr<IScalarProp>& handle)
{
    // A prescribed temperature holds whatever heat the surface absorbs, so no absorptivity is
    // given for that type.
    if (m_nPatchType == kSpecifiedTemperature)
        return fx::HandOutNone(handle);
    return fx::HandOutScalar(handle, m_dSolarAbsorptivity);
}

bool CProps_EWP::CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle)
{
    // Only a nonzero power with a factor other than 1 needs scaling here; the remaining cases go
    // to the base class.
    if (m_nPatchType != kSpecifiedPower || m_power.IsZero() || factor == 1.0)
        return CModelProps::CloneForFrame(frame, factor, handle);
    const auto clone = fx::MakeRef<CProps_EWP>(*this);
    // The copy takes over all other values, then its power is replaced by this patch's power
    // scaled by the factor. The patch itself keeps its full power.
    clone->m_power.AssignScaled(m_power, factor, 1.0);
    handle = clone;
    return true;
}

int32_t CProps_EWP::GetTablePointCount() const
{
    // All four curves count whichever type is selected: 0, 0, 30 and 6 points give 30.
    return std::max({GetDependentPropPointCount(m_specifiedTemperature), GetDependentPropPointCount(m_heatFlux),
                     GetDependentPropPointCount(m_power), GetDependentPropPointCount(m_ambientTemperature)});
}

bool CProps_EWP::EqualValues(const CProps_EWP& o) const
{
    return m_nPatchType == o.m_nPatchType && m_specifiedTemperature.Compare(o.m_specifiedTemperature) &&
           m_heatFlux.Compare(o.m_heatFlux) && m_power.Compare(o.m_power) &&
           m_ambientTemperature.Compare(o.m_ambientTemperature) && m_nFollowsAmbient == o.m_nFollowsAmbient &&
           m_dHeatTransferCoefficient == o.m_dHeatTransferCoefficient && m_dEmissivity == o.m_dEmissivity &&
           m_dSolarAbsorptivity == o.m_dSolarAbsorptivity;
}

// Shared lookup for SetParam and GetParam. The pointer refers to a member of this object, and null
// means the code has no such value. The heat transfer coefficient is a plain double, so both
// callers handle it before coming here.
CDependentPropImpl* CProps_EWP::ParamValue(int32_t type)
{
    switch (type) {
    case kParamSpecifiedTemperature:
        return &m_specifiedTemperature;
    case kParamSpecifiedHeatFlux:
        return &m_heatFlux;
    case kParamSpecifiedPower:
        return &m_power;
    case kParamAmbientTemperature:
        return &m_ambientTemperature;
    default:
        return nullptr;
    }
}

// What is offered depends on the patch type, whereas SetParam and GetParam accept the same codes
// under any type.
bool CProps_EWP::HasParam(int32_t type) const
{
    switch (type) {
    case kParamSpecifiedTemperature:
        return m_nPatchType == kSpecifiedTemperature;
    case kParamSpecifiedHeatFlux:
        return m_nPatchType == kSpecifiedHeatFlux;
    case kParamSpecifiedPower:
        return m_nPatchType == kSpecifiedPower;
    case kParamHeatTransferCoefficient:
        return m_nPatchType == kHeatTransferCoefficient;
    case kParamAmbientTemperature:
        // While the patch follows the document, a value set here would be overwritten by
        // ApplyAmbientTemperature, so it is offered only when following is off.
        return m_nPatchType == kHeatTransferCoefficient && m_nFollowsAmbient == 0;
    default:
        return false;
    }
}

bool CProps_EWP::SetParam(int32_t type, double value)
{
    if (type == kParamHeatTransferCoefficient) {
        m_dHeatTransferCoefficient = value;
        return true;
    }
    CDependentPropImpl* target = ParamValue(type);
    if (!target)
        return false;
    target->SetValue(value);
    return true;
}

bool CProps_EWP::GetParam(int32_t type, double& value) const
{
    if (type == kParamHeatTransferCoefficient) {
        value = m_dHeatTransferCoefficient;
        return true;
    }
    // The cast lets a const method reuse the lookup; the result is held as a pointer to const and
    // only read.
    const CDependentPropImpl* source = const_cast<CProps_EWP*>(this)->ParamValue(type);
    if (!source)
        return false;
    value = source->GetValue();
    return true;
}

void CProps_EWP::ApplyAmbientTemperature()
{
    // Patches of other types, and those with their own ambient temperature, are left alone.
    if (m_nPatchType != kHeatTransferCoefficient || m_nFollowsAmbient != 1)
        return;
    const CDocFacade* doc = CDocFacade::GetActive();
    const std::optional<TDocGlobalValues> settings = doc ? doc->GetGlobalValues() : std::nullopt;
    // Without an active document or its settings the last stored temperature stays in use.
    if (settings)
        m_ambientTemperature.SetValue(settings->ambientTemperature);
}

void CProps_EWP::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_nPatchType;
        WriteDependentProp(ar, m_specifiedTemperature);
        WriteDependentProp(ar, m_heatFlux);
        WriteDependentProp(ar, m_power);
        WriteDependentProp(ar, m_ambientTemperature);
        ar << m_dHeatTransferCoefficient << m_dEmissivity << m_dSolarAbsorptivity << m_nFollowsAmbient;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    if (schema >= 2)
        ReadModelPropsBase(ar, *this);
    else
        ReadModelPropsBaseUntagged(ar, *this);
    ar >> m_nPatchType;
    // The order changed with schema 2. Older files hold the coefficient between the heat flux and
    // the ambient temperature, and the power, if present, after that, so the two branches cannot
    // be merged.
    if (schema >= 2) {
        ReadDependentProp(ar, m_specifiedTemperature);
        ReadDependentProp(ar, m_heatFlux);
        ReadDependentProp(ar, m_power);
        ReadDependentProp(ar, m_ambientTemperature);
        ar >> m_dHeatTransferCoefficient;
    } else {
        ReadDependentPropAsConstant(ar, m_specifiedTemperature);
        ReadDependentPropAsConstant(ar, m_heatFlux);
        ar >> m_dHeatTransferCoefficient;
        ReadDependentPropAsConstant(ar, m_ambientTemperature);
        if (schema == 1) {
            ReadDependentPropAsConstant(ar, m_power);
        } else {
            // Schema 0 has no power. Clearing the function as well as the value keeps a curve
            // already in the object from outliving the load.
            m_power.ReplaceFunction(nullptr);
            m_power.SetValue(0.0);
        }
    }
    ar >> m_dEmissivity;
    // Files before schema 3 do not hold this value and end with 0.9.
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    if (schema >= 3)
        ar >> m_dSolarAbsorptivity;
    // Older patches keep their own ambient temperature.
    m_nFollowsAmbient = 0;
    // Loading falls back to 0 although new patches start with 1: a schema 3 patch saved at 300 K
    // stays at 300 K instead of taking the document's temperature.
    if (schema >= 4)
        ar >> m_nFollowsAmbient;
}
