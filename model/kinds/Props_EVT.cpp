/*
 * Keeps the values of a room vent for all its resistance types at once, with m_nVentType choosing
 * which of them the queries use. The ratio and resistance queries test that type first and then
 * pass the work to the matching value object, adding the shared thickness where a correlation
 * needs it. Copying, comparing and saving cover the inactive types as well, so their input
 * survives a change of type. Serialize writes one layout and upgrades older files while reading,
 * which makes the stream order part of the file format.
 */
#include "model/kinds/Props_EVT.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/BoundaryAmbient.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/ResistanceCorrelations.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CProps_EVT, CModelProps, VERSIONABLE_SCHEMA | CProps_EVT::kSchema)

namespace {

constexpr double kDefaultThickness = 0.001;   // m
constexpr double kDefaultConductivity = 0.26; // W/(m K)
constexpr double kDefaultTurbulenceViscosity = 0.00015; // m²/s
constexpr double kDefaultTurbulenceIntensity = 0.01;
constexpr double kDefaultFreeAreaRatio = 0.5;
constexpr double kDefaultEmissivity = 0.9;
constexpr double kDefaultSolarAbsorptivity = 0.9;
constexpr double kDefaultInertialResistance = 1500.0; // 1/m
// Darcy's law divides by the permeability, so a value this large makes the viscous term vanish.
constexpr double kNoViscousResistance = 1e20;         // m²

} // namespace

CProps_EVT::CProps_EVT()
{
    CProps_EVT::SetDefaults(0);
}

CProps_EVT::CProps_EVT(const CProps_EVT& other) : KindBase(other)
{
    CopyValues(other);
}

CProps_EVT::~CProps_EVT() = default;

void CProps_EVT::CopyValues(const CProps_EVT& other)
{
    // The value objects of all types are copied, not just the selected one's, so a copied vent can
    // still be switched to another type with its input intact.
    m_nVentType = other.m_nVentType;
    m_dThickness = other.m_dThickness;
    m_dConductivity = other.m_dConductivity;
    m_gaugePressure.Assign(other.m_gaugePressure);
    m_ambientTemperature.Assign(other.m_ambientTemperature);
    m_dTurbulenceViscosity = other.m_dTurbulenceViscosity;
    m_dTurbulenceIntensity = other.m_dTurbulenceIntensity;
    m_dLegacyFreeAreaRatio = other.m_dLegacyFreeAreaRatio;
    m_dEmissivity = other.m_dEmissivity;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
    m_dCustomInertialResistance = other.m_dCustomInertialResistance;
    m_dCustomPermeability = other.m_dCustomPermeability;
    m_dCustomFreeAreaRatio = other.m_dCustomFreeAreaRatio;
    m_plate = other.m_plate;
    m_libraryFilter = other.m_libraryFilter;
    m_customFilter = other.m_customFilter;
    m_grille = other.m_grille;
}

void CProps_EVT::SetDefaults(int32_t)
{
    m_nVentType = kGrille;
    m_dThickness = kDefaultThickness;
    m_dConductivity = kDefaultConductivity;
    m_gaugePressure.SetValue(fx::DefaultGaugePressure());
    m_ambientTemperature.SetValue(fx::DefaultInflowTemperature());
    m_nReserved = 0;
    m_dTurbulenceViscosity = kDefaultTurbulenceViscosity;
    m_dTurbulenceIntensity = kDefaultTurbulenceIntensity;
    m_dLegacyFreeAreaRatio = kDefaultFreeAreaRatio;
    m_dEmissivity = kDefaultEmissivity;
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    m_dCustomInertialResistance = kDefaultInertialResistance;
    m_dCustomPermeability = kNoViscousResistance;
    m_dCustomFreeAreaRatio = kDefaultFreeAreaRatio;
    // Assigning fresh objects discards whatever was entered for any type, so a reset does not
    // leave old input behind an inactive type.
    m_plate = CPlateValues();
    m_libraryFilter = CLibraryFilterValues();
    m_customFilter = CCustomFilterValues();
    m_grille = CGrilleValues();
}

int32_t CProps_EVT::GetTablePointCount() const
{
    int32_t count =
        std::max(GetDependentPropPointCount(m_gaugePressure), GetDependentPropPointCount(m_ambientTemperature));
    // The custom filter's flow-rate curve counts only while that type is selected. With air curves
    // of 5 and 8 points and a flow curve of 20, the result is 20 for a custom filter and 8 for a
    // grille.
    if (m_nVentType == kCustomFilter)
        count = std::max(count, GetDependentPropPointCount(m_customFilter.GetFlowRate()));
    return count;
}

bool CProps_EVT::EqualValues(const CProps_EVT& o) const
{
    // Inactive types take part: two grilles that differ only in their stored plate values compare
    // as unequal.
    return m_nVentType == o.m_nVentType && m_customFilter.IsEqual(o.m_customFilter) && m_grille == o.m_grille &&
           m_libraryFilter == o.m_libraryFilter && m_plate == o.m_plate &&
           m_dCustomInertialResistance == o.m_dCustomInertialResistance &&
           m_dCustomPermeability == o.m_dCustomPermeability &&
           m_dLegacyFreeAreaRatio == o.m_dLegacyFreeAreaRatio && m_dCustomFreeAreaRatio == o.m_dCustomFreeAreaRatio &&
           m_dTurbulenceViscosity == o.m_dTurbulenceViscosity &&
           m_dTurbulenceIntensity == o.m_dTurbulenceIntensity && m_gaugePressure.Compare(o.m_gaugePressure);
}

bool CProps_EVT::HasParam(int32_t type) const
{
    return type == kParamAmbientTemperature;
}

bool CProps_EVT::SetParam(int32_t type, double value)
{
    if (type != kParamAmbientTemperature)
        return false;
    // This is the one parameter that can be set; other codes are refused above and leave the vent
    // unchanged.
    m_ambientTemperature.SetValue(value);
    return true;
}

bool CProps_EVT::GetParam(int32_t type, double& value) const
{
    switch (type) {
    case kParamAmbientTemperature:
        value = m_ambientTemperature.GetValue();
        return true;
    // One conductivity serves all three directions, so the X, Y and Z codes give the same number.
    case kParamConductivityX:
    case kParamConductivityY:
    case kParamConductivityZ:
        value = m_dConductivity;
        return true;
    case kParamAmbientPressure:
        return fx::GetAbsolutePressure(m_gaugePressure, value);
    default:
        return false;
    }
}

bool CProps_EVT::GetFreeAreaRatio(const CDocFacade* doc, double& ratio) const
{
    // The document is only tested for presence; the ratio comes from the slats alone. On failure
    // the caller's ratio is left untouched.
    if (m_nVentType != kGrille || !doc)
        return false;
    ratio = m_grille.GetFreeAreaRatio();
    return true;
}

bool CProps_EVT::GetTypeFreeAreaRatio(const CDocFacade* doc, double& ratio) const
{
    if (!doc)
        return false;
    switch (m_nVentType) {
    case kLibraryFilter:
        ratio = m_libraryFilter.GetOpenRatio();
        return true;
    case kCustomFilter:
        ratio = m_customFilter.GetOpenRatio();
        return true;
    case kPerforatedPlate:
        ratio = m_plate.GetOpenRatio();
        return true;
    case kGrille:
        ratio = m_grille.GetFreeAreaRatio();
        return true;
    // Besides kCustom this catches codes outside the enumeration, which SetVentType and the
    // archive can both bring in; such a vent uses the custom ratio.
    default:
        ratio = m_dCustomFreeAreaRatio;
        return true;
    }
}

bool CProps_EVT::GetPerforatedPlateResistance(const CDocFacade* doc, double& factor) const
{
    // The type test comes first, so the plate is not asked for other types. The document goes on
    // to the plate unchecked here, unlike in the grille query below.
    return m_nVentType == kPerforatedPlate && m_plate.GetResistance(doc, m_dThickness, factor);
}

bool CProps_EVT::GetGrilleResistance(const CDocFacade* doc, double& factor, const CNodeObj* component) const
{
    // The document is required but not passed on; the grille works from the thickness and the
    // component.
    return m_nVentType == kGrille && doc && m_grille.GetResistance(m_dThickness, component, factor);
}

bool CProps_EVT::SetThickness(double value)
{
    return fx::SetPositive(m_dThickness, value);
}

bool CProps_EVT::SetCustomFreeAreaRatio(double value)
{
    return fx::SetOpenRatio(m_dCustomFreeAreaRatio, value);
}

void CProps_EVT::Serialize(CArchive& ar)
{
    // The parts of the filters and the grille are written in separate pieces, such as the library
    // index before the slats and the rated values after them. The reading branch follows the same
    // sequence, so a new value belongs at the end, behind a higher schema number.
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_dThickness << m_dConductivity;
        WriteDependentProp(ar, m_gaugePressure);
        WriteDependentProp(ar, m_ambientTemperature);
        ar << m_dTurbulenceViscosity << m_dTurbulenceIntensity << m_dCustomInertialResistance
           << m_dCustomPermeability << m_dLegacyFreeAreaRatio << m_dEmissivity;
        ar << m_nVentType << m_dCustomFreeAreaRatio;
        m_plate.Write(ar);
        m_customFilter.WriteModeAndFlowRate(ar);
        m_customFilter.WritePoint(ar);
        m_libraryFilter.WriteIndex(ar);
        m_grille.WriteSlats(ar);
        m_libraryFilter.WriteRated(ar);
        ar << m_dSolarAbsorptivity << m_nReserved << m_grille.GetSlatAngle();
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // Both branches read the same values in the same order; schema 0 differs in its untagged base
    // part and in air values read as constants.
    if (schema >= 1) {
        ReadModelPropsBase(ar, *this);
        ar >> m_dThickness >> m_dConductivity;
        ReadDependentProp(ar, m_gaugePressure);
        ReadDependentProp(ar, m_ambientTemperature);
    } else {
        ReadModelPropsBaseUntagged(ar, *this);
        ar >> m_dThickness >> m_dConductivity;
        ReadDependentPropAsConstant(ar, m_gaugePressure);
        ReadDependentPropAsConstant(ar, m_ambientTemperature);
    }
    ar >> m_dTurbulenceViscosity >> m_dTurbulenceIntensity >> m_dCustomInertialResistance >>
        m_dCustomPermeability >> m_dLegacyFreeAreaRatio >> m_dEmissivity;
    // A schema 1 file with an open fraction of 0.35 becomes type 4 with a custom ratio of 0.35.
    // The plate, filter and grille readers are skipped because such a file has no data for them.
    if (schema < 2) {
        // Before the vent types every vent was a porous medium of this open fraction.
        m_nVentType = kCustom;
        m_dCustomFreeAreaRatio = m_dLegacyFreeAreaRatio;
    } else {
        ar >> m_nVentType >> m_dCustomFreeAreaRatio;
        m_plate.Read(ar);
        // Schemas 2 and 3 have no mode or flow rate in the stream, so reading them here would
        // consume the filter point that follows.
        if (schema >= 4)
            m_customFilter.ReadModeAndFlowRate(ar);
        else
            m_customFilter.SetModeOfOlderFiles();
        m_customFilter.ReadPoint(ar);
        m_libraryFilter.ReadIndex(ar);
        m_grille.ReadSlats(ar);
        m_libraryFilter.ReadRated(ar);
    }
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    if (schema >= 3)
        ar >> m_dSolarAbsorptivity;
    if (schema >= 5)
        ar >> m_nReserved;
    // The angle passes through a local because the grille takes it by setter. The setter runs for
    // every schema, so a file before schema 6 gets 0 instead of keeping an angle already in the
    // object.
    double slatAngle = 0.0;
    if (schema >= 6)
        ar >> slatAngle;
    m_grille.SetSlatAngle(slatAngle);
}
