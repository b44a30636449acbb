/*
 * Implements the stored values of a resistance that fills a volume: a porous medium, a library or
 * custom filter, and the numbers of a heat-sink model with pins. Thermal data, flow-resistance
 * data and pin data lie side by side, and the thermal model and resistance type decide which of
 * them the getters use. The owned heat-source part carries the power and is copied, scaled and
 * stored through its own methods. CopyOwnValues, EqualValues, SetDefaults and the two halves of
 * Serialize each run through the same set of fields, so a new one has to be added to all of them.
 * The effective density is the exception: it is derived on request and neither copied nor stored.
 */
#include "model/kinds/Props_PVR.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/services/DocFacade.h"
#include "model/kinds/FilterLibrary.h"
#include "model/tree/ObjRefArchive.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/ResistanceCorrelations.h"
#include "model/kinds/ResistanceValues.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CProps_PVR, CModelProps, VERSIONABLE_SCHEMA | CProps_PVR::kSchema)

namespace {

constexpr double kDefaultTemperature = 293.15; // K
constexpr double kDefaultConductivity = 0.26;  // W/(m K)
constexpr double kDefaultOpenRatio = 0.5;
constexpr double kDefaultInertialResistance = 10.0; // 1/m
constexpr double kNoViscousResistance = 1e20;       // m²
// For records before schema 6, which have no solar absorptivity; new volumes use the application's
// default instead.
constexpr double kLegacySolarAbsorptivity = 0.9;
// What a library filter medium is made of.
constexpr double kFilterMediaDensity = 70.0;        // kg/m³
// This and the density above belong to the filter medium as such: SelectLibraryFilter sets them
// for any row, while the conductivity comes from the row.
constexpr double kFilterMediaSpecificHeat = 1045.0; // J/(kg K)

// Accepts 0, 1 and 2, so -1 or 3 cannot be stored through the flow-direction setters.
bool IsAxis(int32_t axis)
{
    return axis >= 0 && axis <= 2;
}

} // namespace

CProps_PVR::CProps_PVR() : m_pHeatSource(fx::MakeRef<CProps_HS3>())
{
    // Needs the heat source made in the initializer list, since SetDefaults ends by setting that
    // part's defaults too.
    CProps_PVR::SetDefaults(0);
}

// Delegates with an empty heat source and then fills it. CloneForFrame uses the same private
// constructor but hands over a finished part, which saves a copy it would throw away.
CProps_PVR::CProps_PVR(const CProps_PVR& other) : CProps_PVR(other, fx::MakeRef<CProps_HS3>())
{
    m_pHeatSource->CopyFrom(*other.m_pHeatSource);
}

// Takes over the given part without copying other's. It must not be null, because the other
// methods dereference it untested.
CProps_PVR::CProps_PVR(const CProps_PVR& other, fx::RefPtr<CProps_HSx> heatSource)
    : KindBase(other), m_pHeatSource(std::move(heatSource))
{
    CopyOwnValues(other);
}

CProps_PVR::~CProps_PVR() = default;

// Both objects keep their own heat source: only its contents are copied.
void CProps_PVR::CopyValues(const CProps_PVR& other)
{
    CopyOwnValues(other);
    m_pHeatSource->CopyFrom(*other.m_pHeatSource);
}

// Leaves out the heat source, which each caller handles in its own way, and m_dEffectiveDensity,
// which GetDensityProp works out anew on each call.
void CProps_PVR::CopyOwnValues(const CProps_PVR& other)
{
    m_nThermalModel = other.m_nThermalModel;
    m_nResistanceType = other.m_nResistanceType;
    m_specifiedTemperature.Assign(other.m_specifiedTemperature);
    std::copy(std::begin(other.m_k), std::end(other.m_k), std::begin(m_k));
    m_temperatureConductivity.Assign(other.m_temperatureConductivity);
    m_dInitialTemperature = other.m_dInitialTemperature;
    m_dDensity = other.m_dDensity;
    m_dSpecificHeat = other.m_dSpecificHeat;
    m_dEmissivity = other.m_dEmissivity;
    m_nEmissivityEnabled = other.m_nEmissivityEnabled;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
    m_dLegacyOpenRatio = other.m_dLegacyOpenRatio;
    m_dInertialResistance = other.m_dInertialResistance;
    m_dPermeability = other.m_dPermeability;
    m_dCustomOpenRatio = other.m_dCustomOpenRatio;
    m_libraryFilter = other.m_libraryFilter;
    m_nLibraryFlowDirection = other.m_nLibraryFlowDirection;
    m_customFilter = other.m_customFilter;
    m_nCustomFilterFlowDirection = other.m_nCustomFilterFlowDirection;
    m_nHeatSinkModel = other.m_nHeatSinkModel;
    m_nFinKind = other.m_nFinKind;
    m_nPinsAcross = other.m_nPinsAcross;
    m_nPinsAlong = other.m_nPinsAlong;
    m_dPinSizeAcross = other.m_dPinSizeAcross;
    m_dPinSizeAlong = other.m_dPinSizeAlong;
    m_dPinOffsetAcross = other.m_dPinOffsetAcross;
    m_dPinOffsetAlong = other.m_dPinOffsetAlong;
}

void CProps_PVR::SetDefaults(int32_t variant)
{
    const TAppDefaultValues& app = GetAppFacade().GetDefaultValues();
    m_nThermalModel = kThermalConjugate;
    m_nResistanceType = kCustom;
    m_specifiedTemperature.SetValue(kDefaultTemperature);
    SetConductivity(kDefaultConductivity, kDefaultConductivity, kDefaultConductivity);
    // Held apart from the three components of m_k; both start at 0.26 W/(m K), but SetConductivity
    // changes only m_k.
    m_temperatureConductivity.SetValue(kDefaultConductivity);
    // Has to follow the setting of the specified temperature above, from which it takes its 293.15
    // K.
    m_dInitialTemperature = m_specifiedTemperature.GetValue();
    m_dDensity = app.density;
    m_dSpecificHeat = app.heatCapacity;
    m_dEmissivity = app.emissivity;
    m_nEmissivityEnabled = 1;
    m_dSolarAbsorptivity = app.solarAbsorptivity;
    m_dLegacyOpenRatio = kDefaultOpenRatio;
    m_dInertialResistance = kDefaultInertialResistance;
    m_dPermeability = kNoViscousResistance;
    m_dCustomOpenRatio = kDefaultOpenRatio;
    // The rated values of row 0, without its conductivity and media values.
    m_libraryFilter = CLibraryFilterValues();
    m_nLibraryFlowDirection = 0;
    m_customFilter = CCustomFilterValues();
    m_nCustomFilterFlowDirection = 0;
    m_nHeatSinkModel = 0;
    m_nFinKind = 0;
    // No pins: all counts, sizes and offsets are zero, the same state that records before schema 5
    // are given.
    SetPins(0, 0, 0.0, 0.0, 0.0, 0.0);
    m_pHeatSource->SetDefaults(variant);
}

// Replaces the initial temperature with the document's ambient temperature. Without a document or
// its settings the present value stays. SetDefaults overwrites the result, so this has to be
// called after it.
void CProps_PVR::ApplyAmbient(CDocFacade* doc)
{
    const std::optional<TDocGlobalValues> settings = doc ? doc->GetGlobalValues() : std::nullopt;
    if (settings)
        m_dInitialTemperature = settings->ambientTemperature;
}

// All three components must be exactly zero, unlike the plate, where z alone decides: (0, 0, 200)
// and (200, 200, 0) both conduct here. The temperature-dependent conductivity is not consulted.
bool CProps_PVR::IsNonConducting() const
{
    return m_k[0] == 0.0 && m_k[1] == 0.0 && m_k[2] == 0.0;
}

bool CProps_PVR::SupportsRadiation() const
{
    return true;
}

void CProps_PVR::DisableRadiation()
{
    m_nEmissivityEnabled = 0;
}

bool CProps_PVR::GetDensityProp(fx::RefPtr<IScalarProp>& handle)
{
    // The two filter types and the custom porous medium count as porous; for any other resistance
    // type the density is handed out unreduced.
    const bool porous = m_nResistanceType == kLibraryFilter || m_nResistanceType == kCustomFilter ||
                        m_nResistanceType == kCustom;
    // A density of 1200 kg/m³ with an open ratio of 0.5 gives 600, and 1200 for a type that is not
    // porous. The result is worked out at the time of the call, so a later change of density,
    // ratio or type shows only after another call.
    m_dEffectiveDensity = m_dDensity * (porous ? m_dCustomOpenRatio : 1.0);
    return fx::HandOutScalar(handle, m_dEffectiveDensity);
}

bool CProps_PVR::CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle)
{
    // The heat-source part is placed once, not copied first and then replaced.
    fx::RefPtr<CProps_HSx> part;
    fx::PlacePart(part, *m_pHeatSource, frame, factor);
    // The constructor that accepts a ready part is private, so the clone is made with new inside
    // the class.
    const fx::RefPtr<CProps_PVR> clone(new CProps_PVR(*this, std::move(part)));
    // Changes the clone's components only; this volume keeps its own axes and can be cloned again
    // for another frame.
    fx::MapConductivityToParent(frame, clone->m_k);
    handle = clone;
    return true;
}

// Passes on whether the thermal model is conjugate, the one in which the heat source's power
// applies.
bool CProps_PVR::GetHeatSourcePart(fx::RefPtr<CModelProps>& handle)
{
    return fx::HandOutPart(handle, *m_pHeatSource, m_nThermalModel == kThermalConjugate);
}

// The largest of the table sizes, so one buffer of that length holds any of these tables.
// Conductivity and specified temperature count whatever the thermal model, the flow rate only
// while a custom filter is selected: with 3, 8 and 6 points for the first three and 10 for the
// flow rate, the result is 10 for a custom filter and 8 otherwise.
int32_t CProps_PVR::GetTablePointCount() const
{
    int32_t count = std::max({m_pHeatSource->GetTablePointCount(), GetDependentPropPointCount(m_temperatureConductivity),
                              GetDependentPropPointCount(m_specifiedTemperature)});
    if (m_nResistanceType == kCustomFilter)
        count = std::max(count, GetDependentPropPointCount(m_customFilter.GetFlowRate()));
    return count;
}

// Densities of 1000 and 500 with open ratios of 0.5 and 1 have the same effective value of 500 but
// are unequal here. Numbers are compared exactly, without a tolerance, so a tiny rounding
// difference makes two volumes differ.
bool CProps_PVR::EqualValues(const CProps_PVR& o) const
{
    // Every stored value, the library flow direction included; the density itself rather than
    // its effective value, which two different volumes may share.
    return m_nResistanceType == o.m_nResistanceType && m_nHeatSinkModel == o.m_nHeatSinkModel &&
           m_nFinKind == o.m_nFinKind && m_libraryFilter == o.m_libraryFilter &&
           m_nLibraryFlowDirection == o.m_nLibraryFlowDirection && m_customFilter.IsEqual(o.m_customFilter) &&
           m_nCustomFilterFlowDirection == o.m_nCustomFilterFlowDirection && m_nThermalModel == o.m_nThermalModel &&
           m_nPinsAcross == o.m_nPinsAcross && m_nPinsAlong == o.m_nPinsAlong &&
           m_dPinOffsetAcross == o.m_dPinOffsetAcross && m_dPinOffsetAlong == o.m_dPinOffsetAlong &&
           m_dPinSizeAcross == o.m_dPinSizeAcross && m_dPinSizeAlong == o.m_dPinSizeAlong &&
           m_specifiedTemperature.Compare(o.m_specifiedTemperature) &&
           m_temperatureConductivity.Compare(o.m_temperatureConductivity) && m_k[0] == o.m_k[0] &&
           m_k[1] == o.m_k[1] && m_k[2] == o.m_k[2] && m_dInitialTemperature == o.m_dInitialTemperature &&
           m_dDensity == o.m_dDensity && m_dSpecificHeat == o.m_dSpecificHeat &&
           m_dInertialResistance == o.m_dInertialResistance && m_dPermeability == o.m_dPermeability &&
           m_dLegacyOpenRatio == o.m_dLegacyOpenRatio && m_dCustomOpenRatio == o.m_dCustomOpenRatio &&
           m_nEmissivityEnabled == o.m_nEmissivityEnabled && m_dEmissivity == o.m_dEmissivity &&
           m_dSolarAbsorptivity == o.m_dSolarAbsorptivity && m_pHeatSource->IsEqual(*o.m_pHeatSource);
}

bool CProps_PVR::HasParam(int32_t type) const
{
    return type == kParamPower && m_pHeatSource->HasParam(type);
}

bool CProps_PVR::SetParam(int32_t type, double value)
{
    return type == kParamPower && m_pHeatSource->SetParam(type, value);
}

// Reading covers more than writing: the conductivity components can be asked for by code, but
// SetParam takes the power alone and returns false for them.
bool CProps_PVR::GetParam(int32_t type, double& value) const
{
    if (type == kParamPower)
        return m_pHeatSource->GetParam(type, value);
    return fx::GetConductivityParam(m_k, type, value);
}

void CProps_PVR::SetConductivity(double kx, double ky, double kz)
{
    m_k[0] = kx;
    m_k[1] = ky;
    m_k[2] = kz;
}

bool CProps_PVR::SetCustomOpenRatio(double value)
{
    return fx::SetOpenRatio(m_dCustomOpenRatio, value);
}

bool CProps_PVR::SelectLibraryFilter(int32_t row)
{
    // Nothing is changed for a row that is refused. After this test the row is known to be in the
    // table, which is why the pointer below is used without a null check.
    if (!m_libraryFilter.Select(row))
        return false;
    const TLibraryFilter* filter = ::GetLibraryFilter(row);
    // The table has one conductivity per row, so the medium becomes isotropic and any separate x,
    // y and z values are overwritten.
    SetConductivity(filter->conductivity, filter->conductivity, filter->conductivity);
    m_dDensity = kFilterMediaDensity;
    m_dSpecificHeat = kFilterMediaSpecificHeat;
    return true;
}

// Returns false and keeps the old direction if the axis is not 0, 1 or 2. Serialize reads the
// stored number directly and does not pass through this test.
bool CProps_PVR::SetLibraryFlowDirection(int32_t axis)
{
    if (!IsAxis(axis))
        return false;
    m_nLibraryFlowDirection = axis;
    return true;
}

bool CProps_PVR::SetCustomFilterFlowDirection(int32_t axis)
{
    if (!IsAxis(axis))
        return false;
    m_nCustomFilterFlowDirection = axis;
    return true;
}

// Stores the six numbers as given, without checking them against each other or against the size of
// the volume.
void CProps_PVR::SetPins(int32_t across, int32_t along, double sizeAcross, double sizeAlong, double offsetAcross,
                         double offsetAlong)
{
    m_nPinsAcross = across;
    m_nPinsAlong = along;
    m_dPinSizeAcross = sizeAcross;
    m_dPinSizeAlong = sizeAlong;
    m_dPinOffsetAcross = offsetAcross;
    m_dPinOffsetAlong = offsetAlong;
}

void CProps_PVR::Serialize(CArchive& ar)
{
    // The order here is the record format. The library filter's rated values come before its
    // index, the reverse of the planar resistance, so the two Serialize methods cannot share this
    // sequence.
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_nThermalModel;
        WriteDependentProp(ar, m_specifiedTemperature);
        ar << m_k[0] << m_k[1] << m_k[2] << m_dInitialTemperature << m_dDensity << m_dSpecificHeat << m_dEmissivity
           << m_dInertialResistance << m_dPermeability << m_dLegacyOpenRatio;
        ar << m_nEmissivityEnabled << m_nResistanceType;
        ar << m_dCustomOpenRatio;
        m_libraryFilter.WriteRated(ar);
        m_libraryFilter.WriteIndex(ar);
        ar << m_nLibraryFlowDirection;
        m_customFilter.WriteModeAndFlowRate(ar);
        m_customFilter.WritePoint(ar);
        ar << m_nCustomFilterFlowDirection;
        WriteDependentProp(ar, m_temperatureConductivity);
        ar << m_nHeatSinkModel << m_nFinKind << m_nPinsAcross << m_nPinsAlong;
        ar << m_dPinSizeAcross << m_dPinSizeAlong << m_dPinOffsetAcross << m_dPinOffsetAlong;
        ar << m_dSolarAbsorptivity;
        fx::WriteObjRef(ar, m_pHeatSource);
        return;
    }
    // The steps by schema: 1 adds the emissivity switch, 2 the initial temperature, 3 the
    // resistance types, 4 the temperature-dependent conductivity, 5 the heat-sink and pin values,
    // 6 the solar absorptivity, 7 the custom filter's mode and flow rate, and 9 the heat source as
    // an object.
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    CProps_HSx& part = *m_pHeatSource;
    if (schema >= 2)
        ReadModelPropsBase(ar, *this);
    else
        ReadModelPropsBaseUntagged(ar, *this);
    ar >> m_nThermalModel;
    if (schema >= 2)
        ReadDependentProp(ar, m_specifiedTemperature);
    else
        ReadDependentPropAsConstant(ar, m_specifiedTemperature);
    ar >> m_k[0] >> m_k[1] >> m_k[2];
    // Older records keep the heat source's power inline; the oldest have no initial temperature.
    if (schema < 2) {
        ReadDependentPropAsConstant(ar, part.GetPower());
    } else {
        // From schema 2 to 8 the power stands directly before the initial temperature, and from 9
        // on it is part of the heat-source object at the end of the record.
        if (schema < 9)
            ReadDependentProp(ar, part.GetPower());
        ar >> m_dInitialTemperature;
    }
    ar >> m_dDensity >> m_dSpecificHeat >> m_dEmissivity >> m_dInertialResistance >> m_dPermeability >>
        m_dLegacyOpenRatio;
    m_nEmissivityEnabled = 1;
    if (schema >= 1)
        ar >> m_nEmissivityEnabled;
    if (schema < 3) {
        // Before the resistance types every volume was porous medium of this open ratio.
        m_nResistanceType = kCustom;
        m_dCustomOpenRatio = m_dLegacyOpenRatio;
    } else {
        ar >> m_nResistanceType;
        ar >> m_dCustomOpenRatio;
        m_libraryFilter.ReadRated(ar);
        m_libraryFilter.ReadIndex(ar);
        ar >> m_nLibraryFlowDirection;
        // Schemas 3 to 6 store the filter's point but no mode or flow rate, so the mode is set
        // without reading.
        if (schema >= 7)
            m_customFilter.ReadModeAndFlowRate(ar);
        else
            m_customFilter.SetModeOfOlderFiles();
        m_customFilter.ReadPoint(ar);
        ar >> m_nCustomFilterFlowDirection;
    }
    if (schema >= 4) {
        ReadDependentProp(ar, m_temperatureConductivity);
    } else {
        // Removes a function the property may still hold, so that the constant set next is what
        // counts. The constant is the x component read earlier: (0.3, 0.2, 0.1) gives 0.3.
        m_temperatureConductivity.ReplaceFunction(nullptr);
        m_temperatureConductivity.SetValue(m_k[0]);
    }
    if (schema >= 5) {
        ar >> m_nHeatSinkModel >> m_nFinKind >> m_nPinsAcross >> m_nPinsAlong;
        ar >> m_dPinSizeAcross >> m_dPinSizeAlong >> m_dPinOffsetAcross >> m_dPinOffsetAlong;
    } else {
        m_nHeatSinkModel = 0;
        m_nFinKind = 0;
        SetPins(0, 0, 0.0, 0.0, 0.0, 0.0);
    }
    // Set first and overwritten by the read below when the record has the field, so an old record
    // cannot keep the value the object had before loading.
    m_dSolarAbsorptivity = kLegacySolarAbsorptivity;
    if (schema >= 6)
        ar >> m_dSolarAbsorptivity;
    // The heat source comes last in both forms. The flag is true for schema 8 alone, and newer
    // records restore the part through the pointer itself.
    if (schema < 9)
        fx::ReadInlineHeatSourceMode(ar, part, schema == 8);
    else
        fx::ReadHeatSourcePart(ar, m_pHeatSource);
}
