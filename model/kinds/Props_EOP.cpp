/*
 * Stores what an open side needs: outside air pressure and temperature, which may carry curves,
 * and plain numbers for turbulence and radiation. Construction runs SetDefaults, while copying
 * bypasses it and relies on CopyValues. Serialize writes one layout but reads older ones by schema
 * number, so the order of its stream operations is the file format and must not be rearranged.
 */
#include "model/kinds/Props_EOP.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/BoundaryAmbient.h"
#include "model/kinds/ParamTypes.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CProps_EOP, CModelProps, VERSIONABLE_SCHEMA | CProps_EOP::kSchema)

namespace {

constexpr double kDefaultTurbulenceViscosity = 0.00015; // m²/s
constexpr double kDefaultTurbulenceIntensity = 0.01;
constexpr double kDefaultOpeningEmissivity = 0.9;
constexpr double kDefaultSkyTemperature = 258.15; // K

} // namespace

CProps_EOP::CProps_EOP()
{
    CProps_EOP::SetDefaults(0);
}

CProps_EOP::CProps_EOP(const CProps_EOP& other) : KindBase(other)
{
    // The base copies its own part; a member added to this class must be added to CopyValues too,
    // or copies keep its initial value.
    CopyValues(other);
}

CProps_EOP::~CProps_EOP() = default;

void CProps_EOP::CopyValues(const CProps_EOP& other)
{
    m_gaugePressure.Assign(other.m_gaugePressure);
    m_ambientTemperature.Assign(other.m_ambientTemperature);
    m_dTurbulenceViscosity = other.m_dTurbulenceViscosity;
    m_dTurbulenceIntensity = other.m_dTurbulenceIntensity;
    m_dOpeningEmissivity = other.m_dOpeningEmissivity;
    m_dSkyTemperature = other.m_dSkyTemperature;
    m_nIgnoreSky = other.m_nIgnoreSky;
}

void CProps_EOP::SetDefaults(int32_t)
{
    m_gaugePressure.SetValue(fx::DefaultGaugePressure());
    m_ambientTemperature.SetValue(fx::DefaultInflowTemperature());
    m_nReserved = 0;
    m_dTurbulenceViscosity = kDefaultTurbulenceViscosity;
    m_dTurbulenceIntensity = kDefaultTurbulenceIntensity;
    m_dOpeningEmissivity = kDefaultOpeningEmissivity;
    m_dSkyTemperature = kDefaultSkyTemperature;
    m_nIgnoreSky = 1;
}

int32_t CProps_EOP::GetTablePointCount() const
{
    // The larger count wins, not the sum: curves of 5 and 12 points give 12.
    return std::max(GetDependentPropPointCount(m_gaugePressure), GetDependentPropPointCount(m_ambientTemperature));
}

bool CProps_EOP::EqualValues(const CProps_EOP& o) const
{
    // Numbers are compared exactly, without a tolerance, and the first difference ends the
    // comparison.
    return m_nIgnoreSky == o.m_nIgnoreSky && m_dSkyTemperature == o.m_dSkyTemperature &&
           m_dTurbulenceViscosity == o.m_dTurbulenceViscosity &&
           m_dTurbulenceIntensity == o.m_dTurbulenceIntensity && m_dOpeningEmissivity == o.m_dOpeningEmissivity &&
           m_gaugePressure.Compare(o.m_gaugePressure);
}

bool CProps_EOP::HasParam(int32_t type) const
{
    return type == kParamAmbientTemperature;
}

bool CProps_EOP::SetParam(int32_t type, double value)
{
    if (type != kParamAmbientTemperature)
        return false;
    m_ambientTemperature.SetValue(value);
    return true;
}

bool CProps_EOP::GetParam(int32_t type, double& value) const
{
    if (type == kParamAmbientTemperature) {
        value = m_ambientTemperature.GetValue();
        return true;
    }
    // The object stores gauge pressure, so the absolute value is worked out on request and the
    // helper's success or failure is passed on.
    if (type == kParamAmbientPressure)
        return fx::GetAbsolutePressure(m_gaugePressure, value);
    return false;
}

void CProps_EOP::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        WriteDependentProp(ar, m_gaugePressure);
        WriteDependentProp(ar, m_ambientTemperature);
        ar << m_dTurbulenceViscosity << m_dTurbulenceIntensity << m_dOpeningEmissivity << m_dSkyTemperature;
        ar << m_nIgnoreSky << m_nReserved;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // Schema 0 has an untagged base part and reads both air values as constants, so it needs its
    // own readers.
    if (schema >= 1) {
        ReadModelPropsBase(ar, *this);
        ReadDependentProp(ar, m_gaugePressure);
        ReadDependentProp(ar, m_ambientTemperature);
    } else {
        ReadModelPropsBaseUntagged(ar, *this);
        ReadDependentPropAsConstant(ar, m_gaugePressure);
        ReadDependentPropAsConstant(ar, m_ambientTemperature);
    }
    ar >> m_dTurbulenceViscosity >> m_dTurbulenceIntensity >> m_dOpeningEmissivity;
    // The default goes in first because older files lack the value: schema 1 ends with 258.15 K
    // and an ignored sky, schema 2 reads the temperature but still ignores the sky.
    m_dSkyTemperature = kDefaultSkyTemperature;
    if (schema >= 2)
        ar >> m_dSkyTemperature;
    m_nIgnoreSky = 1;
    if (schema >= 3)
        ar >> m_nIgnoreSky;
    if (schema >= 4)
        ar >> m_nReserved;
}
