/*
 * Keeps the flow values of a fan, copies, compares, stores and reloads them, and turns them into a
 * copy fit for the place where the fan stands. The shared base class holds the flow, direction and
 * swirl; the two derived kinds add either a power or the outside air's pressure and temperature. A
 * placed copy is made by cloning, turning the clone into the parent's axes and rescaling the flow
 * curve, for which the base asks the derived kind for its density ratio through a virtual call.
 * Archives nest the base part inside the derived record, and each level carries its own schema
 * number, so both histories must be kept readable.
 */
#include "model/kinds/Props_FANx.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/BoundaryAmbient.h"
#include "model/services/DocFacade.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/Props_HSx.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CProps_FANx, CModelProps, VERSIONABLE_SCHEMA | CProps_FANx::kSchema)
FX_IMPLEMENT_SERIAL(CProps_FAN, CProps_FANx, VERSIONABLE_SCHEMA | CProps_FAN::kSchema)
FX_IMPLEMENT_SERIAL(CProps_EFN, CProps_FANx, VERSIONABLE_SCHEMA | CProps_EFN::kSchema)

namespace {

constexpr TPoint3d kDefaultFlowDirection{0, 0, 1};
constexpr double kDefaultTurbulenceViscosity = 0.0005; // m²/s
constexpr double kDefaultTurbulenceIntensity = 0.03;
constexpr double kDefaultSlipFactor = 5.0;        // percent
constexpr double kLegacySlipFactor = 100.0;       // files before the slip factor: no slip
constexpr double kDefaultSolarAbsorptivity = 0.9;
constexpr double kDirectionTolerance = 1e-5;

// Standard air, for which a density-corrected fan curve is stated.
constexpr double kStandardPressure = 101325.0;   // Pa
constexpr double kStandardTemperature = 293.15;  // K

// Empty both without an active document and when that document has no global values, so callers
// test one result for both cases.
std::optional<TDocGlobalValues> ActiveSettings()
{
    const CDocFacade* doc = CDocFacade::GetActive();
    return doc ? doc->GetGlobalValues() : std::nullopt;
}

// 1 for an air temperature that is not above absolute zero, which no correction can use.
double DensityRatio(double pressure, double temperature)
{
    // Written as a negated comparison so that a temperature that is not a number is caught too, as
    // well as 0 and negative values.
    if (!(temperature > 0.0))
        return 1.0;
    // Denser air gives a ratio above 1: at 101325 Pa and 283.15 K it is 293.15 / 283.15, about
    // 1.035; at 303.15 K it is about 0.967.
    return (pressure / kStandardPressure) * (kStandardTemperature / temperature);
}

// Order counts: the same names in another sequence are not equal.
bool SameNames(const TStringArray& a, const TStringArray& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

// ---- CProps_FANx -----------------------------------------------------------------------------

CProps_FANx::CProps_FANx()
{
    // Named with its class because virtual dispatch in a constructor does not reach a derived
    // override; each derived constructor therefore runs its own defaults afterwards.
    CProps_FANx::SetDefaults(0);
}

CProps_FANx::CProps_FANx(const CProps_FANx& other) : KindBase(other)
{
    CopyValues(other);
}

CProps_FANx::~CProps_FANx() = default;

// A field added to the class has to be added here, in SetDefaults, in EqualValues and in Serialize
// as well, or copies, comparisons and files will disagree about it.
void CProps_FANx::CopyValues(const CProps_FANx& other)
{
    m_dSwirl = other.m_dSwirl;
    m_flowDirection = other.m_flowDirection;
    m_flowRate.Assign(other.m_flowRate);
    m_dTurbulenceViscosity = other.m_dTurbulenceViscosity;
    m_dTurbulenceIntensity = other.m_dTurbulenceIntensity;
    m_nFailed = other.m_nFailed;
    m_dVelocity = other.m_dVelocity;
    m_nFlowSpec = other.m_nFlowSpec;
    m_nDensityCorrected = other.m_nDensityCorrected;
    m_dSlipFactor = other.m_dSlipFactor;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
    m_gaugeNames = other.m_gaugeNames;
}

void CProps_FANx::SetDefaults(int32_t)
{
    m_dSwirl = 0.0;
    m_flowDirection = kDefaultFlowDirection;
    m_flowRate.SetValue(0.0);
    m_dTurbulenceViscosity = kDefaultTurbulenceViscosity;
    m_dTurbulenceIntensity = kDefaultTurbulenceIntensity;
    m_nFailed = 0;
    m_dVelocity = 0.0;
    m_nFlowSpec = kFlowRate;
    m_nDensityCorrected = 0;
    m_dSlipFactor = kDefaultSlipFactor;
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    m_gaugeNames.RemoveAll();
}

int32_t CProps_FANx::GetTablePointCount() const
{
    return GetDependentPropPointCount(m_flowRate);
}

// Numbers are compared exactly, without a tolerance, so a value changed only by rounding counts as
// different.
bool CProps_FANx::EqualValues(const CProps_FANx& o) const
{
    return SameNames(m_gaugeNames, o.m_gaugeNames) && m_nDensityCorrected == o.m_nDensityCorrected &&
           m_nFailed == o.m_nFailed && m_flowRate.Compare(o.m_flowRate) && m_nFlowSpec == o.m_nFlowSpec &&
           m_dVelocity == o.m_dVelocity && m_dSwirl == o.m_dSwirl && m_dSlipFactor == o.m_dSlipFactor &&
           m_dTurbulenceViscosity == o.m_dTurbulenceViscosity &&
           m_dTurbulenceIntensity == o.m_dTurbulenceIntensity && m_flowDirection.x == o.m_flowDirection.x &&
           m_flowDirection.y == o.m_flowDirection.y && m_flowDirection.z == o.m_flowDirection.z &&
           m_dSolarAbsorptivity == o.m_dSolarAbsorptivity;
}

// Leaves the curve's pressures unchanged even with the density correction on; the derived kinds
// override it with the ratio for their own air.
double CProps_FANx::GetDensityRatio() const
{
    return 1.0;
}

bool CProps_FANx::HasFanParam(int32_t type) const
{
    return type == kParamFlowRate || type == kParamSwirl || type == kParamVelocity;
}

bool CProps_FANx::SetFanParam(int32_t type, double value)
{
    switch (type) {
    case kParamFlowRate:
        m_flowRate.SetValue(value);
        return true;
    case kParamSwirl:
        m_dSwirl = value;
        return true;
    // The velocity also picks the flow mode: 2.5 switches to kVelocity, 0 switches back to
    // kFlowRate. Setting the flow rate above does not touch the mode.
    case kParamVelocity:
        m_dVelocity = value;
        m_nFlowSpec = value != 0.0 ? kVelocity : kFlowRate;
        return true;
    default:
        return false;
    }
}

bool CProps_FANx::GetFanParam(int32_t type, double& value) const
{
    switch (type) {
    case kParamFlowRate:
        value = m_flowRate.GetValue();
        return true;
    case kParamSwirl:
        value = m_dSwirl;
        return true;
    case kParamVelocity:
        value = m_dVelocity;
        return true;
    // An unknown type leaves the caller's value as it was.
    default:
        return false;
    }
}

// Changes the object in place, so it belongs on a fresh clone and must run once: a second call
// would turn the direction again and could flip the swirl back.
void CProps_FANx::OrientForFrame(const NodeFrame& frame)
{
    // The parent axis that the fan's own z axis lies along decides the sense of the swirl.
    const int parentAxis = frame.GetLocalAxis(2);
    // A negative axis index cannot be used as an array index, so the swirl then keeps its sign.
    // Otherwise a sign of -1 turns a swirl of 10 rad/s into -10.
    if (parentAxis >= 0)
        m_dSwirl *= frame.map.sign[parentAxis];
    m_flowDirection = frame.map.MapToParent(m_flowDirection);
}

// GetDensityRatio is virtual, so the ratio is that of the actual fan kind; it is not asked for
// while the correction is off.
double CProps_FANx::CurvePressureFactor() const
{
    return m_nDensityCorrected != 0 ? GetDensityRatio() : 1.0;
}

void CProps_FANx::Serialize(CArchive& ar)
{
    // The order written here must match the order read below for the newest schema. Later
    // additions stand at the end, in the order in which the schemas introduced them.
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_dSwirl << m_dTurbulenceViscosity << m_dTurbulenceIntensity;
        WriteDependentProp(ar, m_flowRate);
        WritePoint3d(ar, m_flowDirection);
        ar << m_nFailed << m_nFlowSpec << m_dVelocity << m_nDensityCorrected << m_dSlipFactor
           << m_dSolarAbsorptivity;
        WriteStringArray(ar, m_gaugeNames);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    if (schema >= 1)
        ReadModelPropsBase(ar, *this);
    else
        ReadModelPropsBaseUntagged(ar, *this);
    // These three values come at the same place in every schema, ahead of the first difference in
    // layout.
    ar >> m_dSwirl >> m_dTurbulenceViscosity >> m_dTurbulenceIntensity;
    if (schema >= 1) {
        ReadDependentProp(ar, m_flowRate);
        ReadPoint3d(ar, m_flowDirection);
        // A direction that is not a unit vector (or not a number) cannot be trusted.
        if (!(std::abs(m_flowDirection.Length() - 1.0) <= kDirectionTolerance))
            m_flowDirection = kDefaultFlowDirection;
    } else {
        // Schema 0 has the flow rate in an older curve form and no direction at all, so the
        // default direction is filled in.
        ReadLegacyCurveProp(ar, m_flowRate);
        m_flowDirection = kDefaultFlowDirection;
    }
    // From here on each field first gets the value meant for files that lack it, then is read if
    // the schema has it. A schema 4 file thus supplies the failed state, flow mode, velocity and
    // density flag, while the slip factor becomes 100, the solar absorptivity 0.9 and the gauge
    // list empty.
    m_nFailed = 0;
    if (schema >= 2)
        ar >> m_nFailed;
    m_nFlowSpec = kFlowRate;
    m_dVelocity = 0.0;
    if (schema >= 3)
        ar >> m_nFlowSpec >> m_dVelocity;
    m_nDensityCorrected = 0;
    if (schema >= 4)
        ar >> m_nDensityCorrected;
    m_dSlipFactor = kLegacySlipFactor;
    if (schema >= 5)
        ar >> m_dSlipFactor;
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    if (schema >= 6)
        ar >> m_dSolarAbsorptivity;
    m_gaugeNames.RemoveAll();
    if (schema >= 7)
        ReadStringArray(ar, m_gaugeNames);
}

// ---- CProps_FAN ------------------------------------------------------------------------------

CProps_FAN::CProps_FAN()
{
    CProps_FAN::SetDefaults(0);
}

CProps_FAN::CProps_FAN(const CProps_FAN& other) : KindBase(other)
{
    CopyValues(other);
}

CProps_FAN::~CProps_FAN() = default;

void CProps_FAN::CopyValues(const CProps_FAN& other)
{
    m_power.Assign(other.m_power);
}

void CProps_FAN::SetDefaults(int32_t variant)
{
    CProps_FANx::SetDefaults(variant);
    m_power.SetValue(0.0);
}

// The factor scales amounts, not the time axis: with 2, a power of 50 W becomes 100 W and a flow
// of 0.1 m³/s becomes 0.2. A flow given as a velocity is not scaled.
bool CProps_FAN::CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle)
{
    const auto clone = fx::MakeRef<CProps_FAN>(*this);
    clone->OrientForFrame(frame);
    clone->m_power.AssignScaled(m_power, factor, 1.0);
    // Both the source curve and the pressure factor are taken from this object, not from the
    // clone, so the scaling starts from the unscaled values.
    clone->GetFlowRate().AssignScaled(GetFlowRate(), factor, CurvePressureFactor());
    handle = clone;
    return true;
}

bool CProps_FAN::GetHeatSourcePart(fx::RefPtr<CModelProps>& handle)
{
    if (m_power.IsZero())
        return fx::HandOutNone(handle);
    handle = fx::MakeRef<CProps_HS2>(m_power, 1.0);
    return true;
}

// The larger of the two curves decides: 12 points of fan curve and 30 of power over time give 30.
int32_t CProps_FAN::GetTablePointCount() const
{
    return std::max(CProps_FANx::GetTablePointCount(), GetDependentPropPointCount(m_power));
}

// A free-standing fan moves the room's air, so both pressure and temperature come from the
// document's settings.
double CProps_FAN::GetDensityRatio() const
{
    const std::optional<TDocGlobalValues> settings = ActiveSettings();
    return settings ? DensityRatio(settings->ambientPressure, settings->ambientTemperature) : 1.0;
}

bool CProps_FAN::HasParam(int32_t type) const
{
    return type == kParamPower || HasFanParam(type);
}

bool CProps_FAN::SetParam(int32_t type, double value)
{
    if (type == kParamPower) {
        m_power.SetValue(value);
        return true;
    }
    return SetFanParam(type, value);
}

bool CProps_FAN::GetParam(int32_t type, double& value) const
{
    if (type == kParamPower) {
        value = m_power.GetValue();
        return true;
    }
    return GetFanParam(type, value);
}

void CProps_FAN::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The base part goes first and writes its own values through the nested call; loading has
        // to open it in the same way before reading the power.
        ar.WriteBasePart(RUNTIME_CLASS(CProps_FANx), [&] { CProps_FANx::Serialize(ar); });
        WriteDependentProp(ar, m_power);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    if (schema >= 1)
        ar.ReadBasePart(RUNTIME_CLASS(CProps_FANx), [&] { CProps_FANx::Serialize(ar); });
    else
        ar.ReadUntaggedBasePart([&] { CProps_FANx::Serialize(ar); });
    // The power exists from schema 2. For older files the function is dropped before the constant
    // is set, so that no curve held earlier by this object outlives the load.
    if (schema >= 2) {
        ReadDependentProp(ar, m_power);
    } else {
        m_power.ReplaceFunction(nullptr);
        m_power.SetValue(0.0);
    }
}

// ---- CProps_EFN ------------------------------------------------------------------------------

CProps_EFN::CProps_EFN()
{
    CProps_EFN::SetDefaults(0);
}

// The reserved integer is copied here and not in CopyValues, so copying values alone leaves the
// target's own integer in place.
CProps_EFN::CProps_EFN(const CProps_EFN& other) : KindBase(other), m_nReserved(other.m_nReserved)
{
    CopyValues(other);
}

CProps_EFN::~CProps_EFN() = default;

void CProps_EFN::CopyValues(const CProps_EFN& other)
{
    m_gaugePressure.Assign(other.m_gaugePressure);
    m_ambientTemperature.Assign(other.m_ambientTemperature);
}

// Runs the base defaults first, then adds the outside air, whose two values come from helper
// functions and not from constants in the code.
void CProps_EFN::SetDefaults(int32_t variant)
{
    CProps_FANx::SetDefaults(variant);
    m_nReserved = 0;
    m_gaugePressure.SetValue(fx::DefaultGaugePressure());
    m_ambientTemperature.SetValue(fx::DefaultInflowTemperature());
}

// The scale factor is left unnamed because it is not used: the flow keeps its size, and only the
// pressures of its curve may change.
bool CProps_EFN::CloneForFrame(const NodeFrame& frame, double, fx::RefPtr<CModelProps>& handle)
{
    const auto clone = fx::MakeRef<CProps_EFN>(*this);
    clone->OrientForFrame(frame);
    clone->GetFlowRate().AssignScaled(GetFlowRate(), 1.0, CurvePressureFactor());
    handle = clone;
    return true;
}

int32_t CProps_EFN::GetTablePointCount() const
{
    return std::max({CProps_FANx::GetTablePointCount(), GetDependentPropPointCount(m_gaugePressure),
                     GetDependentPropPointCount(m_ambientTemperature)});
}

bool CProps_EFN::EqualValues(const CProps_EFN& other) const
{
    return m_gaugePressure.Compare(other.m_gaugePressure);
}

// Mixes two sources: the pressure is the document's, the temperature the duct's own current value.
// Without settings the ratio is 1 even if the duct has its own temperature.
double CProps_EFN::GetDensityRatio() const
{
    const std::optional<TDocGlobalValues> settings = ActiveSettings();
    return settings ? DensityRatio(settings->ambientPressure, m_ambientTemperature.GetValue()) : 1.0;
}

bool CProps_EFN::HasParam(int32_t type) const
{
    return type == kParamAmbientTemperature || HasFanParam(type);
}

bool CProps_EFN::SetParam(int32_t type, double value)
{
    if (type == kParamAmbientTemperature) {
        m_ambientTemperature.SetValue(value);
        return true;
    }
    return SetFanParam(type, value);
}

bool CProps_EFN::GetParam(int32_t type, double& value) const
{
    if (type == kParamAmbientTemperature) {
        value = m_ambientTemperature.GetValue();
        return true;
    }
    // Read only: HasParam does not offer this type and SetParam refuses it. The absolute pressure
    // is derived from the gauge pressure, and the helper's own success or failure is passed on.
    if (type == kParamAmbientPressure)
        return fx::GetAbsolutePressure(m_gaugePressure, value);
    return GetFanParam(type, value);
}

void CProps_EFN::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteBasePart(RUNTIME_CLASS(CProps_FANx), [&] { CProps_FANx::Serialize(ar); });
        WriteDependentProp(ar, m_gaugePressure);
        WriteDependentProp(ar, m_ambientTemperature);
        ar << m_nReserved;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // Schema 0 holds the two outside values in a form read as constants, after a base part without
    // a tag.
    if (schema >= 1) {
        ar.ReadBasePart(RUNTIME_CLASS(CProps_FANx), [&] { CProps_FANx::Serialize(ar); });
        ReadDependentProp(ar, m_gaugePressure);
        ReadDependentProp(ar, m_ambientTemperature);
    } else {
        ar.ReadUntaggedBasePart([&] { CProps_FANx::Serialize(ar); });
        ReadDependentPropAsConstant(ar, m_gaugePressure);
        ReadDependentPropAsConstant(ar, m_ambientTemperature);
    }
    // Files before schema 2 leave the integer at what the object already holds, which is 0 after
    // the constructor.
    if (schema >= 2)
        ar >> m_nReserved;
}
