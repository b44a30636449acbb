/*
 * Keeps the settings of a thermoelectric module: how it is driven, its couples, three material
 * curves over temperature and its surface values. A new object is filled by SetDefaults from the
 * tables below and from the application's default values; later changes come through the setters
 * or through SetParam, which moves a value and the operating mode together. CopyValues,
 * EqualValues and Serialize list the stored fields one by one, so a new field has to be added to
 * all three as well as to SetDefaults.
 */
#include "model/kinds/Props_TEC.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/PieceLinearFunc.h"
#include "platform/Archive.h"

#include <algorithm>

// Raise kSchema whenever the layout written by Serialize changes, since its reading half decides
// by this number which fields a record contains.
FX_IMPLEMENT_SERIAL(CProps_TEC, CModelProps, VERSIONABLE_SCHEMA | CProps_TEC::kSchema)

namespace {

// The default material: values at the same eleven temperatures (K).
constexpr int32_t kDefaultPoints = 11;
// Entry i belongs to entry i of the three value arrays below. SetDefaultCurve pairs them by
// position, so a point has to be added or removed in all four arrays and in kDefaultPoints
// together.
constexpr double kDefaultTemperatures[kDefaultPoints] = {225, 250, 273, 300, 325, 350, 375, 400, 425, 450, 475};
constexpr double kDefaultResistivity[kDefaultPoints] = {6.89e-6, 8.04e-6, 9.2e-6,  1.01e-5, 1.15e-5, 1.28e-5,
                                                       1.37e-5, 1.48e-5, 1.58e-5, 1.68e-5, 1.76e-5};
constexpr double kDefaultSeebeck[kDefaultPoints] = {0.00017,  0.000184, 0.000194, 0.000202, 0.000207, 0.00021,
                                                    0.0002,   0.000196, 0.00019,  0.000185, 0.000179};
constexpr double kDefaultConductivity[kDefaultPoints] = {1.87, 1.77, 1.61, 1.51, 1.53, 1.55,
                                                         1.58, 1.63, 1.73, 1.88, 2.09};

// A new default curve in function mode; the constant is the value at room temperature.
void SetDefaultCurve(CDependentPropImpl& value, double constant, const double (&values)[kDefaultPoints])
{
    TPoint2d points[kDefaultPoints];
    for (int32_t i = 0; i < kDefaultPoints; ++i)
        points[i] = {kDefaultTemperatures[i], values[i]};
    // The callers pass the table's entry at 300 K, index 3: 1.01e-5, 0.000202 and 1.51.
    // IsNonConducting and GetConductivityProp work from this constant and not from the curve.
    value.SetValue(constant);
    // Each call makes its own curve object, so the three properties do not start out sharing one.
    value.SetFunction(fx::MakeRef<CPieceLinearFunc>(points, kDefaultPoints).Get());
}

} // namespace

CProps_TEC::CProps_TEC()
{
    // A virtual call in a constructor stops at this class, so an override further down would not
    // run here. SetDefaults asks the application facade for its default values, which must be
    // available by then.
    SetDefaults(0);
}

CProps_TEC::~CProps_TEC() = default;

// m_dConductivityCopy is left out on purpose of its role: GetConductivityProp rewrites it before
// each use, so it carries no state of its own.
void CProps_TEC::CopyValues(const CProps_TEC& other)
{
    m_nMode = other.m_nMode;
    m_nCouples = other.m_nCouples;
    m_dMaxCurrent = other.m_dMaxCurrent;
    m_dGFactor = other.m_dGFactor;
    m_resistivity = other.m_resistivity;
    m_seebeck = other.m_seebeck;
    m_conductivity = other.m_conductivity;
    m_dDensity = other.m_dDensity;
    m_dSpecificHeat = other.m_dSpecificHeat;
    m_dColdSideTemperature = other.m_dColdSideTemperature;
    m_dCurrent = other.m_dCurrent;
    m_dVoltage = other.m_dVoltage;
    m_dEmissivity = other.m_dEmissivity;
    m_dEmissivityEnabled = other.m_dEmissivityEnabled;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
}

void CProps_TEC::SetDefaults(int32_t)
{
    const TAppDefaultValues& defaults = GetAppFacade().GetDefaultValues();
    m_nMode = kModeColdSideTemperature;
    m_nCouples = 127;
    m_dMaxCurrent = 6.0;
    m_dGFactor = 0.00118;
    SetDefaultCurve(m_resistivity, 1.01e-5, kDefaultResistivity);
    SetDefaultCurve(m_seebeck, 0.000202, kDefaultSeebeck);
    SetDefaultCurve(m_conductivity, 1.51, kDefaultConductivity);
    m_dDensity = 7530.0;
    m_dSpecificHeat = 544.0;
    m_dColdSideTemperature = 273.15;
    m_dCurrent = 1.0;
    m_dVoltage = 12.0;
    m_dEmissivity = defaults.emissivity;
    m_dEmissivityEnabled = 1.0;
    m_dSolarAbsorptivity = defaults.solarAbsorptivity;
}

bool CProps_TEC::GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool)
{
    // The module has one conductivity for all directions, so the flag for the smallest one is
    // ignored. The copy is a single member: a later call also refreshes the value that an earlier
    // handle points at.
    m_dConductivityCopy = m_conductivity.GetValue();
    return fx::HandOutScalar(handle, m_dConductivityCopy);
}

bool CProps_TEC::IsNonConducting() const
{
    return m_conductivity.GetValue() == 0.0;
}

bool CProps_TEC::CloneForFrame(const NodeFrame&, double, fx::RefPtr<CModelProps>& handle)
{
    handle = Clone();
    return true;
}

int32_t CProps_TEC::GetTablePointCount() const
{
    // The curves may differ in length and the longest decides: 11, 4 and 6 points give 11.
    return std::max({GetDependentPropPointCount(m_resistivity), GetDependentPropPointCount(m_seebeck),
                     GetDependentPropPointCount(m_conductivity)});
}

bool CProps_TEC::EqualValues(const CProps_TEC& other) const
{
    // The emissivity behind a switched-off radiation and the switch itself are stored too.
    return m_dColdSideTemperature == other.m_dColdSideTemperature && m_resistivity.Compare(other.m_resistivity) &&
           m_seebeck.Compare(other.m_seebeck) && m_conductivity.Compare(other.m_conductivity) &&
           m_dCurrent == other.m_dCurrent && m_dDensity == other.m_dDensity && m_dGFactor == other.m_dGFactor &&
           m_dSpecificHeat == other.m_dSpecificHeat && m_dMaxCurrent == other.m_dMaxCurrent &&
           m_dVoltage == other.m_dVoltage && m_nCouples == other.m_nCouples && m_nMode == other.m_nMode &&
           m_dEmissivity == other.m_dEmissivity && m_dEmissivityEnabled == other.m_dEmissivityEnabled &&
           m_dSolarAbsorptivity == other.m_dSolarAbsorptivity;
}

bool CProps_TEC::HasParam(int32_t type) const
{
    return type == kParamColdSideTemperature || type == kParamCurrent;
}

// An unknown type changes nothing and gives false. Setting the current while the module is in
// voltage mode switches it to current mode; the voltage stays stored, and SetOperatingMode can
// select it again.
bool CProps_TEC::SetParam(int32_t type, double value)
{
    if (type == kParamColdSideTemperature) {
        m_dColdSideTemperature = value;
        m_nMode = kModeColdSideTemperature;
        return true;
    }
    if (type == kParamCurrent) {
        m_dCurrent = value;
        m_nMode = kModeCurrent;
        return true;
    }
    return false;
}

// Reports the stored value whatever the operating mode, so true does not mean that this quantity
// drives the module. On false the caller's value is left as it was.
bool CProps_TEC::GetParam(int32_t type, double& value) const
{
    if (type == kParamColdSideTemperature) {
        value = m_dColdSideTemperature;
        return true;
    }
    if (type == kParamCurrent) {
        value = m_dCurrent;
        return true;
    }
    return false;
}

bool CProps_TEC::HasObjFunc(int32_t type) const
{
    return type == kObjFuncColdSide || type == kObjFuncHotSide;
}

// The archive holds bare values without names, so both halves must go through the fields in the
// same order.
void CProps_TEC::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_nMode << m_nCouples << m_dGFactor;
        WriteDependentProp(ar, m_resistivity);
        WriteDependentProp(ar, m_seebeck);
        WriteDependentProp(ar, m_conductivity);
        ar << m_dDensity << m_dSpecificHeat << m_dColdSideTemperature << m_dCurrent << m_dEmissivity
           << m_dEmissivityEnabled << m_dMaxCurrent << m_dVoltage << m_dSolarAbsorptivity;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    ar >> m_nMode >> m_nCouples >> m_dGFactor;
    ReadDependentProp(ar, m_resistivity);
    ReadDependentProp(ar, m_seebeck);
    ReadDependentProp(ar, m_conductivity);
    ar >> m_dDensity >> m_dSpecificHeat >> m_dColdSideTemperature >> m_dCurrent >> m_dEmissivity >>
        m_dEmissivityEnabled >> m_dMaxCurrent;
    // Schema 0 ends with the maximum current, schema 1 adds the voltage and schema 2 the solar
    // absorptivity. A schema 1 record therefore reads its voltage and gets 0.9 below. The
    // fallbacks are assigned explicitly because the constructor has already put other values
    // there, such as 12.0 V.
    if (schema >= 1)
        ar >> m_dVoltage;
    else
        m_dVoltage = 0.0;
    if (schema >= 2)
        ar >> m_dSolarAbsorptivity;
    else
        m_dSolarAbsorptivity = 0.9;
}
