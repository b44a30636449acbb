/*
 * Keeps the values of a solid block and of an empty component, and moves them between defaults,
 * archives, copies and parameter access. A block owns a separate heat-source part, so its
 * defaults, copying, comparison and power parameter each handle the block's own values and then
 * pass on to that part. The part has to exist before those methods run; only the constructor for
 * loading leaves it out, and Serialize then supplies it. Current files are read in one short path,
 * while older schemas go through a ladder of version tests. The empty component stores just a
 * power beyond its base values.
 */
#include "model/kinds/Props_SBL.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/materials/BuiltInMaterials.h"
#include "model/services/DocFacade.h"
#include "model/tree/NodeObj.h"
#include "model/tree/ObjRefArchive.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/Props_HSx.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL_FOR_LOADING(CProps_SBL, CModelProps, VERSIONABLE_SCHEMA | CProps_SBL::kSchema)
FX_IMPLEMENT_SERIAL(CProps_NUL, CModelProps, VERSIONABLE_SCHEMA | CProps_NUL::kSchema)

namespace {

// These four constants serve new blocks and also stand in for values that older files lack, so
// changing one changes how those files load.
constexpr double kDefaultTemperature = 293.15;     // K
constexpr double kDefaultThermalResistance = 0.05; // K/W
constexpr double kDefaultLiquidFlowRate = 0.0001;  // m^3/s
constexpr double kDefaultMaxTemperature = 573.15;  // K
// Files that predate the solar absorptivity took this one.
constexpr double kLegacySolarAbsorptivity = 0.9;

} // namespace

// ---- CProps_SBL ------------------------------------------------------------------------------

CProps_SBL::CProps_SBL() : m_pHeatSource(fx::MakeRef<CProps_HS3>())
{
    // The heat-source part is created in the initializer list because SetDefaults dereferences it.
    // The qualified name makes plain that this class's own version runs during construction.
    CProps_SBL::SetDefaults(0);
}

// Every schema reads or sets each value but the initial temperature, which the oldest two never
// stored (and read as the default temperature): nothing else is worth setting first.
CProps_SBL::CProps_SBL(fx::TForLoading) : m_dInitialTemperature(kDefaultTemperature) {}

// The copy gets a part of its own, whose values are then filled in. Sharing the pointer would let
// an edit of one block's heat source change the other block.
CProps_SBL::CProps_SBL(const CProps_SBL& other) : CProps_SBL(other, fx::MakeRef<CProps_HS3>())
{
    m_pHeatSource->CopyFrom(*other.m_pHeatSource);
}

// Takes over the given part as it is, without copying the other block's heat source into it. The
// caller fills the part before the call, as CloneForFrame does, or afterwards, as the public copy
// constructor does.
CProps_SBL::CProps_SBL(const CProps_SBL& other, fx::RefPtr<CProps_HSx> heatSource)
    : KindBase(other), m_pHeatSource(std::move(heatSource))
{
    CopyOwnValues(other);
}

CProps_SBL::~CProps_SBL() = default;

void CProps_SBL::SetDefaults(int32_t variant)
{
    SetOwnDefaults();
    m_pHeatSource->SetDefaults(variant);
}

void CProps_SBL::SetOwnDefaults()
{
    const TAppDefaultValues& app = GetAppFacade().GetDefaultValues();
    m_nThermalModel = kThermalConjugate;
    m_specifiedTemperature.SetValue(kDefaultTemperature);
    // One application value goes to all three axes, so a new block conducts equally in each
    // direction; the constant of the temperature curve starts at the same number.
    SetConductivity(app.conductivity, app.conductivity, app.conductivity);
    m_temperatureConductivity.SetValue(app.conductivity);
    // Reads back the value set a few lines above, so this line has to stay after it.
    m_dInitialTemperature = m_specifiedTemperature.GetValue();
    m_dDensity = app.density;
    m_dSpecificHeat = app.heatCapacity;
    m_dInletTemperature = kDefaultTemperature;
    m_dThermalResistance = kDefaultThermalResistance;
    m_dLiquidFlowRate = kDefaultLiquidFlowRate;
    m_dEmissivity = app.emissivity;
    m_nEmissivityEnabled = 1;
    m_nResistorType = -1;
    m_nResistorOrientation = 0;
    m_dJunctionBoardResistance = 0.0;
    m_dJunctionCaseResistance = 0.0;
    m_dThirdJunctionResistance = 0.0;
    m_dSolarAbsorptivity = app.solarAbsorptivity;
    m_dMaxTemperature = kDefaultMaxTemperature;
}

void CProps_SBL::SetConductivity(double kx, double ky, double kz)
{
    m_k[0] = kx;
    m_k[1] = ky;
    m_k[2] = kz;
}

void CProps_SBL::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The writing order is the file format of schema 12, and the branch for the current schema
        // below has to mirror it value by value.
        WriteModelPropsBase(ar, *this);
        ar << m_nThermalModel;
        WriteDependentProp(ar, m_specifiedTemperature);
        ar << m_k[0] << m_k[1] << m_k[2];
        ar << m_dInitialTemperature << m_dDensity << m_dSpecificHeat << m_dInletTemperature << m_dThermalResistance
           << m_dLiquidFlowRate << m_dEmissivity;
        ar << m_nEmissivityEnabled;
        WriteDependentProp(ar, m_temperatureConductivity);
        ar << m_nResistorType << m_nResistorOrientation;
        // The solar absorptivity comes before the third resistance, as the files have it.
        ar << m_dJunctionBoardResistance << m_dJunctionCaseResistance << m_dSolarAbsorptivity
           << m_dThirdJunctionResistance << m_dMaxTemperature;
        // Since schema 12 the heat source is stored as an object of its own at the end, instead of
        // as inline values.
        fx::WriteObjRef(ar, m_pHeatSource);
        return;
    }

    const uint32_t s = CheckArchiveSchema(ar, kSchema);
    // The ladder further down expects an inline heat source, which schema 12 does not have. If
    // kSchema is raised, files of schema 12 must still be read in this way and not fall through to
    // the ladder.
    if (s == kSchema) {
        // The values of this schema lie in two runs around the conductivity curve.
        ReadModelPropsBase(ar, *this);
        ar >> m_nThermalModel;
        ReadDependentProp(ar, m_specifiedTemperature);
        ar.ReadValues(m_k[0], m_k[1], m_k[2], m_dInitialTemperature, m_dDensity, m_dSpecificHeat, m_dInletTemperature,
                      m_dThermalResistance, m_dLiquidFlowRate, m_dEmissivity, m_nEmissivityEnabled);
        ReadDependentProp(ar, m_temperatureConductivity);
        ar.ReadValues(m_nResistorType, m_nResistorOrientation, m_dJunctionBoardResistance, m_dJunctionCaseResistance,
                      m_dSolarAbsorptivity, m_dThirdJunctionResistance, m_dMaxTemperature);
        // A block made by the constructor for loading still has no part at this point and receives
        // it here.
        fx::ReadHeatSourcePart(ar, m_pHeatSource);
        return;
    }
    // Older schemas, each with what it stored; they keep the heat source's values inline, read
    // into the default part.
    if (!m_pHeatSource) {
        // Needed after the constructor for loading, since the part is dereferenced below. Its
        // defaults are set because an old file supplies only some of the part's values.
        m_pHeatSource = fx::MakeRef<CProps_HS3>();
        m_pHeatSource->SetDefaults(0);
    }
    if (s >= 2)
        ReadModelPropsBase(ar, *this);
    else
        ReadModelPropsBaseUntagged(ar, *this);
    // From here on the tests follow the position of values in the stream, not the order of
    // versions: the test for schema 8 comes before those for 1 and 4. Sorting them by version
    // would read values from the wrong place.
    ar >> m_nThermalModel;
    // Before schema 2 this property was stored as a plain constant, with no curve to read.
    if (s >= 2)
        ReadDependentProp(ar, m_specifiedTemperature);
    else
        ReadDependentPropAsConstant(ar, m_specifiedTemperature);
    ar.ReadValues(m_k[0], m_k[1], m_k[2]);
    CProps_HSx* part = m_pHeatSource.Get();
    // Up to schema 11 the heat source's power was stored inline.
    if (s < 2) {
        ReadDependentPropAsConstant(ar, part->GetPower());
    } else {
        ReadDependentProp(ar, part->GetPower());
        // Stored between the power and the density from schema 2 on. For older files nothing is
        // read, and the member keeps what it had.
        ar >> m_dInitialTemperature;
    }
    ar >> m_dDensity >> m_dSpecificHeat;
    if (s < 3) {
        m_dInletTemperature = kDefaultTemperature;
        m_dThermalResistance = kDefaultThermalResistance;
    } else {
        ar >> m_dInletTemperature >> m_dThermalResistance;
    }
    if (s < 8)
        m_dLiquidFlowRate = kDefaultLiquidFlowRate;
    else
        ar >> m_dLiquidFlowRate;
    ar >> m_dEmissivity;
    if (s == 0)
        m_nEmissivityEnabled = 1;
    else
        ar >> m_nEmissivityEnabled;
    if (s < 4) {
        m_temperatureConductivity.ReplaceFunction(nullptr);
        // Older files have no conductivity curve, so the x component just read becomes the
        // constant: components 15, 15 and 0.3 give 15. This relies on the components having been
        // read first.
        m_temperatureConductivity.SetValue(m_k[0]);
    } else {
        ReadDependentProp(ar, m_temperatureConductivity);
    }
    if (s < 5) {
        m_nResistorType = -1;
        m_nResistorOrientation = 0;
    } else {
        ar >> m_nResistorType >> m_nResistorOrientation;
    }
    if (s < 6) {
        m_dJunctionBoardResistance = 0.0;
        m_dJunctionCaseResistance = 0.0;
    } else {
        ar >> m_dJunctionBoardResistance >> m_dJunctionCaseResistance;
    }
    // Files before schema 7 get 0.9, not the application's present default, so that a change of
    // that default does not alter them.
    if (s < 7)
        m_dSolarAbsorptivity = kLegacySolarAbsorptivity;
    else
        ar >> m_dSolarAbsorptivity;
    if (s < 9)
        m_dThirdJunctionResistance = 0.0;
    else
        ar >> m_dThirdJunctionResistance;
    // The heat source's mode lies between the third resistance and the maximum temperature, and
    // the last argument is true for schemas 10 and 11 only. A schema 9 file thus passes false here
    // and then takes 573.15 K as its maximum temperature without reading it.
    fx::ReadInlineHeatSourceMode(ar, *part, s == 10 || s == 11);
    if (s < 11)
        m_dMaxTemperature = kDefaultMaxTemperature;
    else
        ar >> m_dMaxTemperature;
}

void CProps_SBL::CopyValues(const CProps_SBL& other)
{
    CopyOwnValues(other);
    // Values are copied into the part this block already owns; the pointer is not replaced, so
    // references obtained from GetHeatSource stay valid.
    m_pHeatSource->CopyFrom(*other.m_pHeatSource);
}

void CProps_SBL::CopyOwnValues(const CProps_SBL& other)
{
    // Used by both copy constructors and by CopyValues. A new member belongs here as well as in
    // EqualValues, SetOwnDefaults and both reading paths of Serialize.
    m_nThermalModel = other.m_nThermalModel;
    m_specifiedTemperature.Assign(other.m_specifiedTemperature);
    std::copy(std::begin(other.m_k), std::end(other.m_k), std::begin(m_k));
    m_temperatureConductivity.Assign(other.m_temperatureConductivity);
    m_dInitialTemperature = other.m_dInitialTemperature;
    m_dDensity = other.m_dDensity;
    m_dSpecificHeat = other.m_dSpecificHeat;
    m_dInletTemperature = other.m_dInletTemperature;
    m_dThermalResistance = other.m_dThermalResistance;
    m_dLiquidFlowRate = other.m_dLiquidFlowRate;
    m_dEmissivity = other.m_dEmissivity;
    m_nEmissivityEnabled = other.m_nEmissivityEnabled;
    m_nResistorType = other.m_nResistorType;
    m_nResistorOrientation = other.m_nResistorOrientation;
    m_dJunctionBoardResistance = other.m_dJunctionBoardResistance;
    m_dJunctionCaseResistance = other.m_dJunctionCaseResistance;
    m_dThirdJunctionResistance = other.m_dThirdJunctionResistance;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
    m_dMaxTemperature = other.m_dMaxTemperature;
}

void CProps_SBL::ApplyAmbient(CDocFacade* doc)
{
    if (!doc)
        return;
    // Without global values the initial temperature is left as it was.
    if (const auto values = doc->GetGlobalValues())
        m_dInitialTemperature = values->ambientTemperature;
}

bool CProps_SBL::IsNonConducting() const
{
    // Each component must be exactly zero: 0, 0 and 5 still count as conducting. The temperature
    // curve is not consulted.
    return m_k[0] == 0.0 && m_k[1] == 0.0 && m_k[2] == 0.0;
}

bool CProps_SBL::SupportsRadiation() const
{
    return true;
}

void CProps_SBL::DisableRadiation()
{
    // Only the switch changes. The emissivity number stays, so turning radiation on again brings
    // back the earlier value.
    m_nEmissivityEnabled = 0;
}

bool CProps_SBL::CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle)
{
    // The heat-source part is placed once, not copied first and then replaced.
    fx::RefPtr<CProps_HSx> part;
    fx::PlacePart(part, *m_pHeatSource, frame, factor);
    // The placed part is moved into the clone, which becomes its owner, while the other values
    // come from this block.
    const fx::RefPtr<CProps_SBL> clone(new CProps_SBL(*this, std::move(part)));
    // Works on the clone's own components, so this block keeps its conductivity in its own axes.
    fx::MapConductivityToParent(frame, clone->m_k);
    handle = clone;
    return true;
}

bool CProps_SBL::GetHeatSourcePart(fx::RefPtr<CModelProps>& handle)
{
    // The thermal model is tested at each call. Switching to another model and back therefore
    // loses nothing, as the part itself remains in the block.
    return fx::HandOutPart(handle, *m_pHeatSource, m_nThermalModel == kThermalConjugate);
}

int32_t CProps_SBL::GetTablePointCount() const
{
    // The heat source is counted whatever the thermal model is. Counts of 0, 4 and 7 give 7, the
    // longest single table.
    return std::max({m_pHeatSource->GetTablePointCount(), GetDependentPropPointCount(m_temperatureConductivity),
                     GetDependentPropPointCount(m_specifiedTemperature)});
}

// The heat sources are compared by their values and not by pointer, so a block and its copy can be
// equal although each owns a separate part. Doubles must match exactly.
bool CProps_SBL::EqualValues(const CProps_SBL& other) const
{
    // Beyond what the accessors hand out, every stored value counts: the specified temperature,
    // the conductivity components, and the emissivity and its switch whichever way it is set.
    return m_temperatureConductivity.Compare(other.m_temperatureConductivity) &&
           m_specifiedTemperature.Compare(other.m_specifiedTemperature) && m_k[0] == other.m_k[0] &&
           m_k[1] == other.m_k[1] && m_k[2] == other.m_k[2] && m_dInitialTemperature == other.m_dInitialTemperature &&
           m_dDensity == other.m_dDensity && m_dSpecificHeat == other.m_dSpecificHeat &&
           m_dInletTemperature == other.m_dInletTemperature && m_dThermalResistance == other.m_dThermalResistance &&
           m_dLiquidFlowRate == other.m_dLiquidFlowRate && m_dEmissivity == other.m_dEmissivity &&
           m_nEmissivityEnabled == other.m_nEmissivityEnabled && m_nThermalModel == other.m_nThermalModel &&
           m_nResistorType == other.m_nResistorType && m_nResistorOrientation == other.m_nResistorOrientation &&
           m_dJunctionBoardResistance == other.m_dJunctionBoardResistance &&
           m_dJunctionCaseResistance == other.m_dJunctionCaseResistance &&
           m_dSolarAbsorptivity == other.m_dSolarAbsorptivity &&
           m_dThirdJunctionResistance == other.m_dThirdJunctionResistance &&
           m_dMaxTemperature == other.m_dMaxTemperature && m_pHeatSource->IsEqual(*other.m_pHeatSource);
}

bool CProps_SBL::HasParam(int32_t type) const
{
    return type == kParamPower || fx::HasConductivityParam(m_k, type);
}

bool CProps_SBL::SetParam(int32_t type, double value)
{
    // The power belongs to the heat-source part and is set there even when the thermal model does
    // not use it. Other types go to the conductivity helper, whose result tells the caller whether
    // the type was taken.
    if (type == kParamPower)
        return m_pHeatSource->SetParam(type, value);
    return fx::SetConductivityParam(m_k, type, value);
}

bool CProps_SBL::GetParam(int32_t type, double& value) const
{
    if (type == kParamPower)
        return m_pHeatSource->GetParam(type, value);
    return fx::GetConductivityParam(m_k, type, value);
}

void CProps_SBL::SetBoardCylinderValues()
{
    // Only conductivity, density and specific heat are set; thermal model, emissivity and heat
    // source keep what they had.
    SetConductivity(2.0, 2.0, 2.0);
    m_dDensity = 1900.0;
    m_dSpecificHeat = 2500.0;
}

QString CProps_SBL::GetMaterialName(const CMaterialsContainer* openLibrary) const
{
    // A curve has no single conductivity to match against a material, so the search is skipped and
    // the name is empty.
    if (m_temperatureConductivity.IsFunction())
        return {};
    return FindMatchingMaterialName(m_nThermalModel, m_k[0], m_k[1], m_k[2], m_dDensity, m_dSpecificHeat,
                                    openLibrary);
}

// ---- CProps_NUL ------------------------------------------------------------------------------

CProps_NUL::CProps_NUL() = default;

// The legacy node is left out, so a copy holds none; it matters only to the object that was read
// from the archive.
CProps_NUL::CProps_NUL(const CProps_NUL& other) : KindBase(other), m_power(other.m_power) {}

CProps_NUL::~CProps_NUL() = default;

void CProps_NUL::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        // The legacy node is not written, so a schema 1 component is saved as schema 2 with its
        // power instead.
        WriteDependentProp(ar, m_power);
        return;
    }
    const uint32_t s = CheckArchiveSchema(ar, kSchema);
    // Tagged in every schema, 0 included.
    ReadModelPropsBase(ar, *this);
    // Schema 0 ends after the base values. Schema 1 has a node next, which must be consumed to
    // keep the stream in step, and schema 2 has the power. For 0 and 1 the power stays as it was
    // before loading.
    if (s == 1)
        fx::ReadObjRef(ar, m_pLegacyNode);
    else if (s == 2)
        ReadDependentProp(ar, m_power);
}

void CProps_NUL::CopyValues(const CProps_NUL& other)
{
    m_power.Assign(other.m_power);
}

void CProps_NUL::WriteReport(const TReportArgs&) const {}
void CProps_NUL::WriteSolverInput(const TSolverInputArgs&) const {}

void CProps_NUL::SetPower(double value)
{
    m_power.SetValue(value);
}
