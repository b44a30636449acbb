/*
 * Keeps the values of two compact package models, a resistor model and a network of resistors
 * between numbered nodes, and takes them through defaults, archives, copying and comparison. The
 * resistor model leaves its power to a separate heat-source part that must exist before defaults,
 * copying or loading touch it, while the network holds its power itself. Loading branches on the
 * archive's schema, because each field has to be read at the place where that schema stored it,
 * and absent fields get a substitute. A new stored field therefore needs a higher kSchema and
 * matching changes in both branches of Serialize, in CopyValues and in EqualValues.
 */
#include "model/kinds/Props_RES.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/services/DocFacade.h"
#include "model/tree/ObjRefArchive.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/Props_HSx.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CProps_RES, CModelProps, VERSIONABLE_SCHEMA | CProps_RES::kSchema)
FX_IMPLEMENT_SERIAL(CProps_RNT, CModelProps, VERSIONABLE_SCHEMA | CProps_RNT::kSchema)

namespace {

constexpr double kDefaultBodyConductivity = 1.0; // W/(m K)
constexpr double kDefaultResistance = 5.0;       // K/W, junction-case and junction-board
constexpr double kDefaultTemperature = 293.15;   // K
constexpr double kDefaultDensity = 1300.0;       // kg/m^3
constexpr double kDefaultSpecificHeat = 1400.0;  // J/(kg K)
constexpr double kDefaultMaxTemperature = 573.15; // K
// Files that predate the emissivity and the solar absorptivity took these.
constexpr double kLegacyEmissivity = 0.9;
constexpr double kLegacySolarAbsorptivity = 0.9;

// Stored size of one link: two 4-byte node numbers and an 8-byte resistance, 4 + 4 + 8 = 16. It
// has to follow the link layout that CProps_RNT::Serialize writes.
constexpr int64_t kLinkBytes = 16;

} // namespace

// ---- CProps_RES ------------------------------------------------------------------------------

CProps_RES::CProps_RES() : m_pHeatSource(fx::MakeRef<CProps_HS3>())
{
    // The initializer list has already made the heat-source part, which SetDefaults needs because
    // it passes the variant on to it.
    CProps_RES::SetDefaults(0);
}

// The new object gets its own heat-source part first, since CopyValues writes through the pointer
// and does not create a part.
CProps_RES::CProps_RES(const CProps_RES& other) : KindBase(other), m_pHeatSource(fx::MakeRef<CProps_HS3>())
{
    CopyValues(other);
}

CProps_RES::~CProps_RES() = default;

void CProps_RES::SetDefaults(int32_t variant)
{
    const TAppDefaultValues& app = GetAppFacade().GetDefaultValues();
    m_nGeneration = kCurrentGeneration;
    m_nComponentType = kType3Resistor;
    m_dBodyConductivity = kDefaultBodyConductivity;
    m_dJunctionCase = kDefaultResistance;
    m_dJunctionBoard = kDefaultResistance;
    m_dJunctionSide = 0.0;
    m_dEmissivity = app.emissivity;
    m_dInitialTemperature = kDefaultTemperature;
    m_dDensity = kDefaultDensity;
    m_dSpecificHeat = kDefaultSpecificHeat;
    m_dSolarAbsorptivity = app.solarAbsorptivity;
    m_dMaxTemperature = kDefaultMaxTemperature;
    m_pHeatSource->SetDefaults(variant);
}

void CProps_RES::Serialize(CArchive& ar)
{
    CProps_HSx& part = *m_pHeatSource;
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_nGeneration;
        // The order is that of the loading branch, not of the members: the side resistance comes
        // after the solar absorptivity, as it was added in a later schema. Moving one value here
        // would shift everything read after it.
        ar << m_dBodyConductivity << m_dJunctionCase << m_dJunctionBoard << m_dEmissivity << m_dInitialTemperature
           << m_dDensity << m_dSpecificHeat << m_dSolarAbsorptivity << m_dJunctionSide;
        ar << m_nComponentType;
        ar << m_dMaxTemperature;
        fx::WriteObjRef(ar, m_pHeatSource);
        return;
    }

    const uint32_t s = CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    ar >> m_nGeneration >> m_dBodyConductivity;
    // Up to schema 8 the heat source's power was stored inline.
    if (s < 9)
        ReadDependentProp(ar, part.GetPower());
    ar >> m_dJunctionCase >> m_dJunctionBoard;
    if (s == 0)
        m_dEmissivity = kLegacyEmissivity;
    else
        ar >> m_dEmissivity;
    if (s < 2)
        m_dInitialTemperature = kDefaultTemperature;
    else
        ar >> m_dInitialTemperature;
    if (s < 3) {
        m_dDensity = kDefaultDensity;
        m_dSpecificHeat = kDefaultSpecificHeat;
    } else {
        ar >> m_dDensity >> m_dSpecificHeat;
    }
    if (s < 4)
        m_dSolarAbsorptivity = kLegacySolarAbsorptivity;
    else
        ar >> m_dSolarAbsorptivity;
    if (s < 5)
        m_dJunctionSide = 0.0;
    else
        ar >> m_dJunctionSide;
    // Before schema 6 the generation also served as the component type: generation 2 gives type 2,
    // which ConvertGeneration below then turns into kType3Resistor.
    if (s < 6)
        m_nComponentType = m_nGeneration;
    else
        ar >> m_nComponentType;
    // Up to schema 8 this data lies between the component type and the maximum temperature, so it
    // cannot be read together with the inline power above.
    if (s < 9)
        fx::ReadInlineHeatSourceMode(ar, part, s == 7 || s == 8);
    if (s < 8)
        m_dMaxTemperature = kDefaultMaxTemperature;
    else
        ar >> m_dMaxTemperature;
    // Has to wait until the generation, component type and resistances are loaded, because a later
    // read would overwrite what it sets.
    ConvertGeneration();
    // Older schemas have already filled the existing part in place. Here the pointer itself is
    // passed, and the reference taken at the top is not used afterwards.
    if (s == 9)
        fx::ReadHeatSourcePart(ar, m_pHeatSource);
}

// Generation 1 loses its case resistance (0) and its side path (1e10 K/W). Generation 2 keeps its
// side resistance only for kType14R, and its type only for kType2RPlus and kType14R. For example,
// generation 2 with type 3 stays kType2RPlus but gets 1e10 at the side. Generations 0 and 3 pass
// through unchanged.
void CProps_RES::ConvertGeneration()
{
    if (m_nGeneration == 1) {
        m_nGeneration = kCurrentGeneration;
        m_dJunctionCase = 0.0;
        m_dJunctionSide = kNoPathResistance;
        m_nComponentType = kType3Resistor;
    } else if (m_nGeneration == 2) {
        m_nGeneration = kCurrentGeneration;
        if (m_nComponentType != kType14R)
            m_dJunctionSide = kNoPathResistance;
        if (m_nComponentType != kType2RPlus && m_nComponentType != kType14R)
            m_nComponentType = kType3Resistor;
    }
}

void CProps_RES::CopyValues(const CProps_RES& other)
{
    m_nGeneration = other.m_nGeneration;
    m_nComponentType = other.m_nComponentType;
    m_dBodyConductivity = other.m_dBodyConductivity;
    m_dJunctionCase = other.m_dJunctionCase;
    m_dJunctionBoard = other.m_dJunctionBoard;
    m_dJunctionSide = other.m_dJunctionSide;
    m_dEmissivity = other.m_dEmissivity;
    m_dInitialTemperature = other.m_dInitialTemperature;
    m_dDensity = other.m_dDensity;
    m_dSpecificHeat = other.m_dSpecificHeat;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
    m_dMaxTemperature = other.m_dMaxTemperature;
    // Copies into the part this object already owns; assigning the pointer would make both
    // resistors share one power.
    m_pHeatSource->CopyFrom(*other.m_pHeatSource);
}

// Without a document or its global values, the initial temperature stays as it was.
void CProps_RES::ApplyAmbient(CDocFacade* doc)
{
    if (!doc)
        return;
    if (const auto values = doc->GetGlobalValues())
        m_dInitialTemperature = values->ambientTemperature;
}

bool CProps_RES::GetHeatSourcePart(fx::RefPtr<CModelProps>& handle)
{
    return fx::HandOutPart(handle, *m_pHeatSource, true);
}

void CProps_RES::WriteSolverInput(const TSolverInputArgs&) const {}

// Doubles are compared exactly, without a tolerance, and the heat-source parts come last, so they
// are compared only when all else matches.
bool CProps_RES::EqualValues(const CProps_RES& other) const
{
    return m_dJunctionBoard == other.m_dJunctionBoard && m_dJunctionCase == other.m_dJunctionCase &&
           m_dBodyConductivity == other.m_dBodyConductivity && m_nGeneration == other.m_nGeneration &&
           m_nComponentType == other.m_nComponentType && m_dJunctionSide == other.m_dJunctionSide &&
           m_dSolarAbsorptivity == other.m_dSolarAbsorptivity && m_dDensity == other.m_dDensity &&
           m_dEmissivity == other.m_dEmissivity && m_dSpecificHeat == other.m_dSpecificHeat &&
           m_dInitialTemperature == other.m_dInitialTemperature && m_dMaxTemperature == other.m_dMaxTemperature &&
           m_pHeatSource->IsEqual(*other.m_pHeatSource);
}

bool CProps_RES::HasParam(int32_t type) const
{
    return type == kParamPower || type == kParamResistanceJB || type == kParamResistanceJC;
}

// The test is written as !(value > 0.0) so that NaN is refused along with 0 and negative values; a
// refused value leaves the resistances unchanged. Power goes to the heat-source part before this
// test and is not limited by it.
bool CProps_RES::SetParam(int32_t type, double value)
{
    if (type == kParamPower)
        return m_pHeatSource->SetParam(type, value);
    // A resistance of 0 or less would divide by zero in the package's network.
    if ((type != kParamResistanceJB && type != kParamResistanceJC) || !(value > 0.0))
        return false;
    (type == kParamResistanceJB ? m_dJunctionBoard : m_dJunctionCase) = value;
    return true;
}

// For a type other than the three in HasParam, the caller's value is left untouched.
bool CProps_RES::GetParam(int32_t type, double& value) const
{
    if (type == kParamPower)
        return m_pHeatSource->GetParam(type, value);
    if (type == kParamResistanceJB)
        value = m_dJunctionBoard;
    else if (type == kParamResistanceJC)
        value = m_dJunctionCase;
    else
        return false;
    return true;
}

// ---- CProps_RNT ------------------------------------------------------------------------------

CProps_RNT::CProps_RNT() = default;

CProps_RNT::CProps_RNT(const CProps_RNT& other) : KindBase(other)
{
    CopyValues(other);
}

CProps_RNT::~CProps_RNT() = default;

void CProps_RNT::SetDefaults(int32_t)
{
    m_power.SetValue(0.0);
    m_temperaturePower = CDependentPropObjImpl(0.0);
    m_bPowerFlag = false;
    m_links.clear();
}

void CProps_RNT::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        WriteDependentProp(ar, m_power);
        ar << static_cast<int32_t>(m_links.size());
        for (const TResistorLink& link : m_links)
            ar << link.nodeA << link.nodeB << link.resistance;
        WriteDependentPropObj(ar, m_temperaturePower);
        ar << static_cast<uint8_t>(m_bPowerFlag ? 1 : 0);
        return;
    }

    const uint32_t s = CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    // Schema 0 has no power in the archive, so m_power keeps what it held before loading.
    if (s >= 1)
        ReadDependentProp(ar, m_power);
    int32_t count = 0;
    ar >> count;
    std::vector<TResistorLink> links;
    // A negative count has always meant a network without links.
    if (count > 0) {
        // Checked before reserve, so that a damaged count is tested before it can ask for a huge
        // allocation.
        ar.CheckCount(count, kLinkBytes);
        links.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            TResistorLink link;
            ar >> link.nodeA >> link.nodeB >> link.resistance;
            links.push_back(link);
        }
    }
    // Replaced only after every link has been read, so an exception part-way leaves the old links
    // in place. A count of 0 or less clears them.
    m_links = std::move(links);
    // Older files have no separate temperature-dependent power: it starts as a constant equal to
    // the plain power's value, and the flag is set if that power was a function. This needs
    // m_power to be loaded already.
    if (s < 2) {
        m_temperaturePower = CDependentPropObjImpl(m_power.GetValue());
        m_bPowerFlag = m_power.IsFunction();
    } else {
        ReadDependentPropObj(ar, m_temperaturePower);
        uint8_t flag = 0;
        ar >> flag;
        m_bPowerFlag = flag != 0;
    }
}

void CProps_RNT::CopyValues(const CProps_RNT& other)
{
    m_power.Assign(other.m_power);
    m_temperaturePower.Assign(other.m_temperaturePower);
    m_bPowerFlag = other.m_bPowerFlag;
    m_links = other.m_links;
}

bool CProps_RNT::EditModalAtPage(CNodeObj*, CDocFacade*, int32_t, int32_t&, QWidget*)
{
    return false;
}

// Links are compared in order and by direction: a link from 1 to 2 differs from one from 2 to 1
// with the same resistance.
bool CProps_RNT::EqualValues(const CProps_RNT& other) const
{
    return m_power.Compare(other.m_power) && m_temperaturePower.Compare(other.m_temperaturePower) &&
           m_bPowerFlag == other.m_bPowerFlag && m_links == other.m_links;
}

