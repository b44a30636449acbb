/*
 * Implements three kinds of properties: a source of flow with its air state and a list of inlet
 * nodes, a monitor probe with the line style in which it is drawn, and a gauge that stores nothing
 * beyond the common base. The flow source has the longest file history, and its loader fills in
 * missing values and marks old volumetric sources for later conversion. A probe gets its style by
 * searching the document's node tree for the first combination not yet taken.
 */
#include "model/kinds/Props_FSR.h"

#include "foundation/ArchiveHelpers.h"
#include "model/shapes/CompObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeTraversal.h"
#include "model/kinds/ObjKinds.h"
#include "platform/Archive.h"

#include <algorithm>
#include <chrono>
#include <random>

FX_IMPLEMENT_SERIAL_FOR_LOADING(CProps_FSR, CModelProps, VERSIONABLE_SCHEMA | CProps_FSR::kSchema)
FX_IMPLEMENT_SERIAL(CProps_MPO, CModelProps, VERSIONABLE_SCHEMA | CProps_MPO::kSchema)
FX_IMPLEMENT_SERIAL(CProps_GAU, CModelProps, VERSIONABLE_SCHEMA | CProps_GAU::kSchema)

// ---- Flow source ------------------------------------------------------------------------------

CProps_FSR::CProps_FSR()
{
    SetDefaults(0);
}

CProps_FSR::~CProps_FSR() = default;

// The conversion mark is copied too, so a copy made before the conversion is still recognisable as
// awaiting it.
void CProps_FSR::CopyValues(const CProps_FSR& other)
{
    m_nFlowSpec = other.m_nFlowSpec;
    m_dMassFlowRate = other.m_dMassFlowRate;
    m_dVolumeFlowRate = other.m_dVolumeFlowRate;
    m_direction = other.m_direction;
    m_temperature = other.m_temperature;
    m_dTurbulenceViscosity = other.m_dTurbulenceViscosity;
    m_dTurbulenceIntensity = other.m_dTurbulenceIntensity;
    m_dEmissivity = other.m_dEmissivity;
    m_nRadiationOn = other.m_nRadiationOn;
    m_nConvertedToMass = other.m_nConvertedToMass;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
    m_inlets = other.m_inlets;
    m_dReturnAirTemperature = other.m_dReturnAirTemperature;
    m_dSupplyAirTemperature = other.m_dSupplyAirTemperature;
    m_dSlope = other.m_dSlope;
    m_dThermostaticTemperature = other.m_dThermostaticTemperature;
}

void CProps_FSR::SetDefaults(int32_t)
{
    m_nFlowSpec = kFlowMass;
    m_dMassFlowRate = 0.0;
    m_dVolumeFlowRate = 0.0;
    m_direction = {0.0, 0.0, 1.0};
    // Any temperature curve is dropped before the constant of 293.15 K (20 °C) is set, so defaults
    // also work on an object that had a curve.
    m_temperature.ReplaceFunction(nullptr);
    m_temperature.SetValue(293.15);
    m_dTurbulenceViscosity = 0.0005;
    m_dTurbulenceIntensity = 0.03;
    m_dEmissivity = 0.9;
    m_nRadiationOn = 1;
    m_nConvertedToMass = 0;
    m_dSolarAbsorptivity = 0.9;
    m_inlets.clear();
    m_dReturnAirTemperature = 293.15;
    m_dSupplyAirTemperature = 293.15;
    m_dSlope = 1.0;
    m_dThermostaticTemperature = 0.0;
}

bool CProps_FSR::IsSourceOfFlow() const
{
    return true;
}

bool CProps_FSR::SupportsRadiation() const
{
    return true;
}

void CProps_FSR::DisableRadiation()
{
    m_nRadiationOn = 0;
}

// Only the direction and the two flow rates change: a factor of 0.5 turns a rate of 0.2 into 0.1,
// while the temperature stays. A clone is made even for a factor of 1.
bool CProps_FSR::CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle)
{
    auto* clone = new CProps_FSR(*this);
    clone->m_direction = frame.map.MapToParent(m_direction);
    clone->m_dVolumeFlowRate *= factor;
    clone->m_dMassFlowRate *= factor;
    // The clone is complete before the handle lets go of its old object, and nothing of this
    // object is read afterwards.
    handle.Reset();
    handle.Store(clone);
    return true;
}

// The inlet list counts as a table as well: 3 inlets and a temperature curve of 10 points give 10.
int32_t CProps_FSR::GetTablePointCount() const
{
    return std::max(static_cast<int32_t>(m_inlets.size()), GetDependentPropPointCount(m_temperature));
}

// Comparison is exact, and the inlets must agree in order as well as in content.
bool CProps_FSR::EqualValues(const CProps_FSR& other) const
{
    // Radiation, the emissivity behind a switched-off radiation and the inlets are stored too.
    return m_nConvertedToMass == other.m_nConvertedToMass && m_dVolumeFlowRate == other.m_dVolumeFlowRate &&
           m_dMassFlowRate == other.m_dMassFlowRate && m_dTurbulenceViscosity == other.m_dTurbulenceViscosity &&
           m_dTurbulenceIntensity == other.m_dTurbulenceIntensity && m_nFlowSpec == other.m_nFlowSpec &&
           m_direction.x == other.m_direction.x && m_direction.y == other.m_direction.y &&
           m_direction.z == other.m_direction.z && m_dReturnAirTemperature == other.m_dReturnAirTemperature &&
           m_dSupplyAirTemperature == other.m_dSupplyAirTemperature && m_dSlope == other.m_dSlope &&
           m_dThermostaticTemperature == other.m_dThermostaticTemperature && m_nRadiationOn == other.m_nRadiationOn &&
           m_dEmissivity == other.m_dEmissivity && m_dSolarAbsorptivity == other.m_dSolarAbsorptivity &&
           m_temperature.Compare(other.m_temperature) && m_inlets == other.m_inlets;
}

// The conversion mark is not written; it is worked out again from the schema on each load.
void CProps_FSR::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_dVolumeFlowRate;
        WritePoint3d(ar, m_direction);
        WriteDependentProp(ar, m_temperature);
        ar << m_dTurbulenceViscosity << m_dTurbulenceIntensity << m_dEmissivity << m_nRadiationOn << m_nFlowSpec
           << m_dMassFlowRate << m_dSolarAbsorptivity;
        ar << m_dReturnAirTemperature << m_dSupplyAirTemperature << m_dSlope << m_dThermostaticTemperature;
        // The count has to precede the ids, since the loader uses it to know how many to read.
        ar << static_cast<int32_t>(m_inlets.size());
        for (const TNodeId& id : m_inlets)
            WriteNodeId(ar, id);
        return;
    }

    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    ar.ReadValues(m_dVolumeFlowRate, m_direction.x, m_direction.y, m_direction.z);
    ReadDependentProp(ar, m_temperature);
    ar.ReadValues(m_dTurbulenceViscosity, m_dTurbulenceIntensity, m_dEmissivity, m_nRadiationOn);
    m_nConvertedToMass = 0;
    if (schema >= 1) {
        ar.ReadValues(m_nFlowSpec, m_dMassFlowRate);
    } else {
        // Schema 0 has neither a flow mode nor a mass flow: every source in it is volumetric.
        m_nFlowSpec = kFlowVolumetric;
        m_dMassFlowRate = 0.0;
    }
    // Older files gave volumetric sources; the updater turns them into mass flows after loading.
    if (schema <= 1 && m_nFlowSpec == kFlowVolumetric) {
        m_nFlowSpec = kFlowMass;
        m_nConvertedToMass = 1;
    }
    if (schema >= 3)
        ar >> m_dSolarAbsorptivity;
    else
        m_dSolarAbsorptivity = 0.9;
    // Cleared before the early return below, so that an object loaded from an older file does not
    // keep inlets it had before.
    m_inlets.clear();
    if (schema < 4) {
        m_dReturnAirTemperature = 293.15;
        m_dSupplyAirTemperature = 293.15;
        m_dSlope = 1.0;
        m_dThermostaticTemperature = 0.0;
        return;
    }
    int32_t count = 0;
    ar.ReadValues(m_dReturnAirTemperature, m_dSupplyAirTemperature, m_dSlope, m_dThermostaticTemperature, count);
    // Checked before the cast below, where a negative count would become a huge size.
    ar.CheckCount(count, 16);
    m_inlets.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        TNodeId id;
        ReadNodeId(ar, id);
        m_inlets.push_back(id);
    }
}

// ---- Monitor probe ----------------------------------------------------------------------------

namespace {

constexpr uint32_t kProbeColours[7] = {0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Rows 0 to 6 are solid and the following ones dotted, with the colours repeating: row 9 is dotted
// with colour 9 % 7 = 2.
constexpr CProps_MPO::TProbeStyle MakeProbeStyle(int32_t row)
{
    return {row < 7 ? CProps_MPO::kLineSolid : CProps_MPO::kLineDotted, kProbeColours[row % 7]};
}

// The rows are listed by hand, so a change of kProbeStyleCount needs a matching change here;
// entries left out would be zero-filled without a compile error.
constexpr CProps_MPO::TProbeStyle kProbeStyles[CProps_MPO::kProbeStyleCount] = {
    MakeProbeStyle(0),  MakeProbeStyle(1),  MakeProbeStyle(2),  MakeProbeStyle(3),  MakeProbeStyle(4),
    MakeProbeStyle(5),  MakeProbeStyle(6),  MakeProbeStyle(7),  MakeProbeStyle(8),  MakeProbeStyle(9),
    MakeProbeStyle(10), MakeProbeStyle(11), MakeProbeStyle(12), MakeProbeStyle(13),
};

// Whether a probe below root draws its line with the style.
bool IsProbeStyleUsed(CNodeObj* root, const CProps_MPO::TProbeStyle& style)
{
    bool used = false;
    TraverseNodes(root, false, [&](const TNodeVisit& visit) {
        const CCompObj* comp = visit.node->AsCompObj();
        const auto* probe = comp ? dynamic_cast<const CProps_MPO*>(comp->GetProps()) : nullptr;
        // Overwritten at each visit, so the walk has to stop at the first match; otherwise the
        // next node would reset the result.
        used = probe && probe->GetLineColour() == style.colour && probe->GetLineStyle() == style.style;
        return !used;
    });
    return used;
}

} // namespace

// A row outside the table, such as -1 or 14, gives row 0 and not an error.
const CProps_MPO::TProbeStyle& CProps_MPO::GetProbeStyle(int32_t row)
{
    return kProbeStyles[row < 0 || row >= kProbeStyleCount ? 0 : row];
}

CProps_MPO::CProps_MPO()
{
    SetDefaults(0);
}

CProps_MPO::CProps_MPO(const CProps_MPO& other)
    : KindBase(other), m_nLineColour(other.m_nLineColour), m_nLineStyle(other.m_nLineStyle),
      m_nMonitored(other.m_nMonitored)
{
}

CProps_MPO::~CProps_MPO() = default;

void CProps_MPO::CopyValues(const CProps_MPO& other)
{
    m_nLineColour = other.m_nLineColour;
    m_nLineStyle = other.m_nLineStyle;
    m_nMonitored = other.m_nMonitored;
}

// Colour 0 is not among the probe colours, so a probe still at its defaults does not make any
// table row count as used.
void CProps_MPO::SetDefaults(int32_t)
{
    m_nLineColour = 0;
    m_nLineStyle = kLineSolid;
    m_nMonitored = kMonitorAll;
    // The run slot is state of the object, not a stored value: copying, comparing and Serialize
    // leave it out.
    m_nRunSlot = -1;
}

// Takes the lowest free row: with rows 0, 1 and 3 in use it picks 2. Without a document or a root
// the search ends at once with row 0.
void CProps_MPO::ApplyAmbient(CDocFacade* doc)
{
    CNodeObj* root = doc ? doc->GetPackageRoot() : nullptr;
    int32_t row = 0;
    // The bound is tested before the row is used as an index, and the root before the tree is
    // walked.
    while (row < kProbeStyleCount && root && IsProbeStyleUsed(root, kProbeStyles[row]))
        ++row;
    // With every row taken, row is one past the end of the table; a random row is drawn instead
    // and styles start to repeat.
    if (row == kProbeStyleCount) {
        std::mt19937 random(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        row = static_cast<int32_t>(random() % kProbeStyleCount);
    }
    m_nLineStyle = kProbeStyles[row].style;
    m_nLineColour = static_cast<int32_t>(kProbeStyles[row].colour);
}

bool CProps_MPO::EqualValues(const CProps_MPO& other) const
{
    return m_nLineColour == other.m_nLineColour && m_nLineStyle == other.m_nLineStyle &&
           m_nMonitored == other.m_nMonitored;
}

void CProps_MPO::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_nLineColour << m_nLineStyle << m_nMonitored;
        return;
    }
    // The returned schema is not needed, as the three values are read in the same way for every
    // schema.
    CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    ar >> m_nLineColour >> m_nLineStyle >> m_nMonitored;
}

// ---- Gauge ------------------------------------------------------------------------------------

CProps_GAU::~CProps_GAU() = default;

void CProps_GAU::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        return;
    }
    // Without values of its own, the gauge hands its schema to the base reader, which does the
    // rest of the loading.
    ReadModelPropsBaseFrom(ar, *this, CheckArchiveSchema(ar, kSchema), 1);
}
