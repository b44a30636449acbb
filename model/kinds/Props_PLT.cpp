/*
 * Implements the stored values of a thin conducting plate: defaults, deep copies, versioned
 * reading and writing, comparison, parameter access and clones in a parent's axes. The plate owns
 * a heat-source part that the constructors put in place first, so the methods dereference it
 * without a test. CopyOwnValues handles the plate's own fields and leaves the heat source to its
 * caller, which lets a clone receive a part that is already scaled. A new field has to go into
 * SetDefaults, CopyOwnValues, EqualValues and both halves of Serialize, under a higher schema
 * number.
 */
#include "model/kinds/Props_PLT.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/ObjRefArchive.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/Props_HSx.h"
#include "platform/Archive.h"

#include <algorithm>
#include <utility>

FX_IMPLEMENT_SERIAL(CProps_PLT, CModelProps, VERSIONABLE_SCHEMA | CProps_PLT::kSchema)

namespace {

constexpr double kDefaultThickness = 0.001;         // m
// Also the inlet temperature of records before schema 3, as the thermal resistance below is for
// them and the flow rate for records before schema 5. Changing one of these changes what old
// records load as.
constexpr double kDefaultTemperature = 293.15;      // K
constexpr double kDefaultThermalResistance = 0.05;  // K/W
constexpr double kDefaultLiquidFlowRate = 0.000005; // m^3/s: a plate's channel, not a block's
constexpr double kDefaultRoughness = 0.001;         // m
// Records before schema 4 carry no solar absorptivity and get this fixed value, while new plates
// take theirs from the application defaults.
constexpr double kLegacySolarAbsorptivity = 0.9;

} // namespace

CProps_PLT::CProps_PLT() : m_pHeatSource(fx::MakeRef<CProps_HS2>())
{
    // The heat source must exist by now, because SetDefaults passes the variant on to it.
    CProps_PLT::SetDefaults(0);
}

// The delegated constructor copies the plate's own fields next to a fresh heat source, which the
// body then fills, so the two plates do not share a part.
CProps_PLT::CProps_PLT(const CProps_PLT& other) : CProps_PLT(other, fx::MakeRef<CProps_HS2>())
{
    m_pHeatSource->CopyFrom(*other.m_pHeatSource);
}

// heatSource must not be null: it becomes the plate's part as it is, and later calls dereference
// it untested.
CProps_PLT::CProps_PLT(const CProps_PLT& other, fx::RefPtr<CProps_HSx> heatSource)
    : KindBase(other), m_pHeatSource(std::move(heatSource))
{
    CopyOwnValues(other);
}

CProps_PLT::~CProps_PLT() = default;

void CProps_PLT::SetDefaults(int32_t variant)
{
    const TAppDefaultValues& app = GetAppFacade().GetDefaultValues();
    m_nThermalModel = kThermalConjugate;
    m_dThickness = kDefaultThickness;
    m_specifiedTemperature.SetValue(kDefaultTemperature);
    SetConductivity(app.conductivity, app.conductivity, app.conductivity);
    m_dInletTemperature = kDefaultTemperature;
    m_dThermalResistance = kDefaultThermalResistance;
    m_dLiquidFlowRate = kDefaultLiquidFlowRate;
    m_dRoughnessPlus = kDefaultRoughness;
    m_dRoughnessMinus = kDefaultRoughness;
    m_dEmissivityPlus = app.emissivity;
    m_dEmissivityMinus = app.emissivity;
    m_nEmissivityEnabled = 1;
    m_dSolarAbsorptivity = app.solarAbsorptivity;
    m_pHeatSource->SetDefaults(variant);
}

void CProps_PLT::SetConductivity(double kx, double ky, double kz)
{
    m_k[0] = kx;
    m_k[1] = ky;
    m_k[2] = kz;
}

void CProps_PLT::Serialize(CArchive& ar)
{
    CProps_HSx& part = *m_pHeatSource;
    // The order written here is the record format, and the reading half must follow it field by
    // field; the emissivities, for instance, come before the roughnesses.
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_dThickness << m_nThermalModel;
        WriteDependentProp(ar, m_specifiedTemperature);
        ar << m_k[0] << m_k[1] << m_k[2];
        ar << m_dInletTemperature << m_dThermalResistance << m_dLiquidFlowRate;
        ar << m_dEmissivityPlus << m_dEmissivityMinus << m_dRoughnessPlus << m_dRoughnessMinus;
        ar << m_nEmissivityEnabled;
        ar << m_dSolarAbsorptivity;
        fx::WriteObjRef(ar, m_pHeatSource);
        return;
    }

    // The schema tells which fields the record holds. The emissivity switch came with 1, inlet
    // temperature and thermal resistance with 3, solar absorptivity with 4, the flow rate with 5
    // and the heat source as an object with 7.
    const uint32_t s = CheckArchiveSchema(ar, kSchema);
    if (s >= 2)
        ReadModelPropsBase(ar, *this);
    else
        ReadModelPropsBaseUntagged(ar, *this);
    ar >> m_dThickness >> m_nThermalModel;
    if (s >= 2)
        ReadDependentProp(ar, m_specifiedTemperature);
    else
        ReadDependentPropAsConstant(ar, m_specifiedTemperature);
    ar >> m_k[0] >> m_k[1] >> m_k[2];
    // Up to schema 6 the heat source's power was stored inline.
    if (s < 2)
        ReadDependentPropAsConstant(ar, part.GetPower());
    else if (s < 7)
        ReadDependentProp(ar, part.GetPower());
    // A schema 2 record has no bytes for these two, so nothing is read and they become 293.15 K
    // and 0.05 K/W.
    if (s < 3) {
        m_dInletTemperature = kDefaultTemperature;
        m_dThermalResistance = kDefaultThermalResistance;
    } else {
        ar >> m_dInletTemperature >> m_dThermalResistance;
    }
    if (s < 5)
        m_dLiquidFlowRate = kDefaultLiquidFlowRate;
    else
        ar >> m_dLiquidFlowRate;
    ar >> m_dEmissivityPlus >> m_dEmissivityMinus >> m_dRoughnessPlus >> m_dRoughnessMinus;
    if (s == 0)
        m_nEmissivityEnabled = 1;
    else
        ar >> m_nEmissivityEnabled;
    if (s < 4)
        m_dSolarAbsorptivity = kLegacySolarAbsorptivity;
    else
        ar >> m_dSolarAbsorptivity;
    // The last argument is true for schema 6 alone. From schema 7 on, the pointer itself is passed
    // instead of the reference taken at the top.
    if (s < 7)
        fx::ReadInlineHeatSourceMode(ar, part, s == 6);
    else
        fx::ReadHeatSourcePart(ar, m_pHeatSource);
}

void CProps_PLT::CopyValues(const CProps_PLT& other)
{
    CopyOwnValues(other);
    m_pHeatSource->CopyFrom(*other.m_pHeatSource);
}

void CProps_PLT::CopyOwnValues(const CProps_PLT& other)
{
    m_nThermalModel = other.m_nThermalModel;
    m_dThickness = other.m_dThickness;
    m_specifiedTemperature.Assign(other.m_specifiedTemperature);
    std::copy(std::begin(other.m_k), std::end(other.m_k), std::begin(m_k));
    m_dInletTemperature = other.m_dInletTemperature;
    m_dThermalResistance = other.m_dThermalResistance;
    m_dLiquidFlowRate = other.m_dLiquidFlowRate;
    m_dRoughnessPlus = other.m_dRoughnessPlus;
    m_dRoughnessMinus = other.m_dRoughnessMinus;
    m_dEmissivityPlus = other.m_dEmissivityPlus;
    m_dEmissivityMinus = other.m_dEmissivityMinus;
    m_nEmissivityEnabled = other.m_nEmissivityEnabled;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
}

// An exact test of the z component: (200, 200, 0) is non-conducting, (0, 0, 200) is not, and a
// tiny value such as 1e-12 still conducts.
bool CProps_PLT::IsNonConducting() const
{
    return m_k[2] == 0.0;
}

bool CProps_PLT::SupportsRadiation() const
{
    return true;
}

void CProps_PLT::DisableRadiation()
{
    m_nEmissivityEnabled = 0;
}

bool CProps_PLT::CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle)
{
    // The heat-source part is placed once, not copied first and then replaced.
    fx::RefPtr<CProps_HSx> part;
    fx::PlacePart(part, *m_pHeatSource, frame, factor);
    const fx::RefPtr<CProps_PLT> clone(new CProps_PLT(*this, std::move(part)));
    // Works on the clone's array in place, so this plate keeps its conductivity in its own axes.
    fx::MapConductivityToParent(frame, clone->m_k);
    const int32_t along = frame.GetLocalAxis(2);
    // The index is checked before it is used as a subscript. With a negative sign, emissivities of
    // 0.9 on the plus side and 0.2 on the minus side become 0.2 and 0.9 in the clone.
    if (along >= 0 && frame.map.sign[along] < 0) {
        std::swap(clone->m_dRoughnessPlus, clone->m_dRoughnessMinus);
        std::swap(clone->m_dEmissivityPlus, clone->m_dEmissivityMinus);
    }
    handle = clone;
    return true;
}

bool CProps_PLT::GetHeatSourcePart(fx::RefPtr<CModelProps>& handle)
{
    return fx::HandOutPart(handle, *m_pHeatSource, m_nThermalModel == kThermalConjugate);
}

// The larger count wins: 5 power points and 12 temperature points give 12. The specified
// temperature counts under either thermal model.
int32_t CProps_PLT::GetTablePointCount() const
{
    return std::max(m_pHeatSource->GetTablePointCount(), GetDependentPropPointCount(m_specifiedTemperature));
}

bool CProps_PLT::EqualValues(const CProps_PLT& other) const
{
    // Every stored value: also the specified temperature, the emissivities and their switch
    // whichever way it is set, which the accessors alone would not show.
    return m_nThermalModel == other.m_nThermalModel && m_dThickness == other.m_dThickness &&
           m_specifiedTemperature.Compare(other.m_specifiedTemperature) && m_k[0] == other.m_k[0] &&
           m_k[1] == other.m_k[1] && m_k[2] == other.m_k[2] && m_dInletTemperature == other.m_dInletTemperature &&
           m_dThermalResistance == other.m_dThermalResistance && m_dLiquidFlowRate == other.m_dLiquidFlowRate &&
           m_dRoughnessPlus == other.m_dRoughnessPlus && m_dRoughnessMinus == other.m_dRoughnessMinus &&
           m_dEmissivityPlus == other.m_dEmissivityPlus && m_dEmissivityMinus == other.m_dEmissivityMinus &&
           m_nEmissivityEnabled == other.m_nEmissivityEnabled && m_dSolarAbsorptivity == other.m_dSolarAbsorptivity &&
           m_pHeatSource->IsEqual(*other.m_pHeatSource);
}

bool CProps_PLT::HasParam(int32_t type) const
{
    return type == kParamPower || fx::HasConductivityParam(m_k, type);
}

// Power goes to the heat source and every other code to the conductivity helper, whose result
// tells the caller whether the code was accepted.
bool CProps_PLT::SetParam(int32_t type, double value)
{
    if (type == kParamPower)
        return m_pHeatSource->SetParam(type, value);
    return fx::SetConductivityParam(m_k, type, value);
}

bool CProps_PLT::GetParam(int32_t type, double& value) const
{
    if (type == kParamPower)
        return m_pHeatSource->GetParam(type, value);
    return fx::GetConductivityParam(m_k, type, value);
}
