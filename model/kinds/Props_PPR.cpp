/*
 * Implements the stored values of a thin flow resistance and answers the questions asked about its
 * resistance. The type code selects which group of values counts, but the groups of all types are
 * kept, copied and stored side by side. The query methods therefore test the type first and then
 * pass the shared thickness to the correlation of that group. Power belongs to an owned
 * heat-source part, to which defaults, copies, parameters and table counts are forwarded.
 * Serialize reads older records by schema and fills in what they lack.
 */
#include "model/kinds/Props_PPR.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/FilterLibrary.h"
#include "model/kinds/ParamTypes.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/ResistanceCorrelations.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CProps_PPR, CModelProps, VERSIONABLE_SCHEMA | CProps_PPR::kSchema)

namespace {

constexpr double kDefaultThickness = 0.001;   // m
constexpr double kDefaultConductivity = 0.26; // W/(m K)
constexpr double kDefaultEmissivity = 0.9;
// Also given to records before schema 5, which hold no solar absorptivity, so a new default here
// would alter old models as well.
constexpr double kDefaultSolarAbsorptivity = 0.9;
constexpr double kDefaultOpenRatio = 0.5;
constexpr double kDefaultInertialResistance = 1500.0; // 1/m
// The viscous pressure loss falls with the inverse of the permeability, so a value this large
// makes it vanish.
constexpr double kNoViscousResistance = 1e20;         // m²

} // namespace

CProps_PPR::CProps_PPR() : m_pHeatSource(fx::MakeRef<CProps_HS2>())
{
    CProps_PPR::SetDefaults(0);
}

// The fresh heat source has to be made in the initializer list, because CopyValues copies into an
// existing part and does not create one.
CProps_PPR::CProps_PPR(const CProps_PPR& other) : KindBase(other), m_pHeatSource(fx::MakeRef<CProps_HS2>())
{
    CopyValues(other);
}

CProps_PPR::~CProps_PPR() = default;

void CProps_PPR::CopyValues(const CProps_PPR& other)
{
    m_nResistanceType = other.m_nResistanceType;
    m_dThickness = other.m_dThickness;
    m_dConductivity = other.m_dConductivity;
    m_dEmissivity = other.m_dEmissivity;
    m_nEmissivityEnabled = other.m_nEmissivityEnabled;
    m_dSolarAbsorptivity = other.m_dSolarAbsorptivity;
    m_nAirFilter = other.m_nAirFilter;
    m_dLegacyOpenRatio = other.m_dLegacyOpenRatio;
    m_dInertialResistance = other.m_dInertialResistance;
    m_dPermeability = other.m_dPermeability;
    m_dCustomOpenRatio = other.m_dCustomOpenRatio;
    m_plate = other.m_plate;
    m_libraryFilter = other.m_libraryFilter;
    m_customFilter = other.m_customFilter;
    m_grille = other.m_grille;
    // Copies the contents and not the pointer, so a later change of one resistance's power leaves
    // the other alone.
    m_pHeatSource->CopyFrom(*other.m_pHeatSource);
}

void CProps_PPR::SetDefaults(int32_t variant)
{
    m_nResistanceType = kLibraryFilter;
    m_dThickness = kDefaultThickness;
    m_dConductivity = kDefaultConductivity;
    m_dEmissivity = kDefaultEmissivity;
    m_nEmissivityEnabled = 1;
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    // A library filter is an air filter: the flag its dialog writes for that type.
    m_nAirFilter = 1;
    m_dLegacyOpenRatio = kDefaultOpenRatio;
    m_dInertialResistance = kDefaultInertialResistance;
    m_dPermeability = kNoViscousResistance;
    m_dCustomOpenRatio = kDefaultOpenRatio;
    // Fresh value objects bring the defaults of their own constructors, which wipes the input of
    // every resistance type and not just the selected one.
    m_plate = CPlateValues();
    m_libraryFilter = CLibraryFilterValues();
    m_customFilter = CCustomFilterValues();
    m_grille = CGrilleValues();
    m_pHeatSource->SetDefaults(variant);
}

bool CProps_PPR::SupportsRadiation() const
{
    return true;
}

void CProps_PPR::DisableRadiation()
{
    m_nEmissivityEnabled = 0;
}

// Only the heat-source part depends on the factor here. The conductivity is a single isotropic
// number and needs no mapping to the parent's axes.
bool CProps_PPR::CloneForFrame(const NodeFrame& frame, double factor, fx::RefPtr<CModelProps>& handle)
{
    if (factor == 1.0)
        return CModelProps::CloneForFrame(frame, factor, handle);
    fx::RefPtr<CModelProps> part;
    m_pHeatSource->CloneForFrame(frame, factor, part);
    const auto clone = fx::MakeRef<CProps_PPR>(*this);
    // The clone already owns a plain copy of the heat source from the copy constructor. It is
    // replaced only if the call above delivered a part of the right type; a null part fails the
    // cast and leaves the copy in place.
    if (auto* scaled = dynamic_cast<CProps_HSx*>(part.Get()))
        clone->m_pHeatSource = fx::RefPtr<CProps_HSx>(scaled);
    handle = clone;
    return true;
}

bool CProps_PPR::GetHeatSourcePart(fx::RefPtr<CModelProps>& handle)
{
    // The handle refers to the resistance's own part and not to a copy, so changes made through it
    // reach this object.
    handle = fx::RefPtr<CModelProps>(m_pHeatSource.Get());
    return true;
}

int32_t CProps_PPR::GetTablePointCount() const
{
    int32_t count = m_pHeatSource->GetTablePointCount();
    // The flow-rate table is kept after a switch to another type, so it counts only while the
    // custom filter is selected. With 4 power points and 9 flow-rate points the result is 9 for a
    // custom filter and 4 for a grille.
    if (m_nResistanceType == kCustomFilter)
        count = std::max(count, GetDependentPropPointCount(m_customFilter.GetFlowRate()));
    return count;
}

bool CProps_PPR::EqualValues(const CProps_PPR& o) const
{
    return m_nResistanceType == o.m_nResistanceType && m_nAirFilter == o.m_nAirFilter &&
           m_customFilter.IsEqual(o.m_customFilter) && m_grille == o.m_grille &&
           m_libraryFilter == o.m_libraryFilter && m_plate == o.m_plate &&
           m_dInertialResistance == o.m_dInertialResistance && m_dPermeability == o.m_dPermeability &&
           m_dLegacyOpenRatio == o.m_dLegacyOpenRatio && m_dCustomOpenRatio == o.m_dCustomOpenRatio &&
           m_nEmissivityEnabled == o.m_nEmissivityEnabled && m_dEmissivity == o.m_dEmissivity &&
           m_pHeatSource->IsEqual(*o.m_pHeatSource);
}

bool CProps_PPR::HasParam(int32_t type) const
{
    return type == kParamPower && m_pHeatSource->HasParam(type);
}

// The conductivity codes that GetParam answers fail the first test here, so they return false and
// change nothing.
bool CProps_PPR::SetParam(int32_t type, double value)
{
    return type == kParamPower && m_pHeatSource->SetParam(type, value);
}

bool CProps_PPR::GetParam(int32_t type, double& value) const
{
    switch (type) {
    case kParamPower:
        return m_pHeatSource->GetParam(type, value);
    // One conductivity serves all directions, so the three codes return the same number.
    case kParamConductivityX:
    case kParamConductivityY:
    case kParamConductivityZ:
        value = m_dConductivity;
        return true;
    default:
        return false;
    }
}

// The document is only tested for presence, since the ratio comes from the grille's geometry
// alone. On false, ratio is left as the caller set it.
bool CProps_PPR::GetFreeAreaRatio(const CDocFacade* doc, double& ratio) const
{
    if (m_nResistanceType != kGrille || !doc)
        return false;
    ratio = m_grille.GetFreeAreaRatio();
    return true;
}

// The tests run from left to right, so the correlation is reached only for a grille with a
// document, and coefficient is not touched before that.
bool CProps_PPR::GetGrilleResistance(const CDocFacade* doc, double& coefficient, const CNodeObj* component) const
{
    return m_nResistanceType == kGrille && doc && m_grille.GetResistance(m_dThickness, component, coefficient);
}

bool CProps_PPR::GetPlateResistance(const CDocFacade* doc, double& coefficient) const
{
    return m_nResistanceType == kPerforatedPlate && m_plate.GetResistance(doc, m_dThickness, coefficient);
}

bool CProps_PPR::SetThickness(double value)
{
    return fx::SetPositive(m_dThickness, value);
}

bool CProps_PPR::SetCustomOpenRatio(double value)
{
    return fx::SetOpenRatio(m_dCustomOpenRatio, value);
}

bool CProps_PPR::SelectLibraryFilter(int32_t row)
{
    // Select comes first because it refuses a row outside the table; the pointer fetched below is
    // used without a null test on the strength of that.
    if (!m_libraryFilter.Select(row))
        return false;
    // The leading :: is needed: inside the class the plain name finds the member GetLibraryFilter,
    // which takes no row.
    const TLibraryFilter* filter = ::GetLibraryFilter(row);
    m_dThickness = filter->thickness;
    m_dConductivity = filter->conductivity;
    return true;
}

void CProps_PPR::Serialize(CArchive& ar)
{
    // This order is the record format. The library filter is split, with its index before the
    // grille's slats and its rated values after them, and the reading half has to do the same.
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_dThickness << m_dConductivity << m_dEmissivity << m_dInertialResistance << m_dPermeability
           << m_dLegacyOpenRatio;
        ar << m_nEmissivityEnabled << m_nAirFilter << m_nResistanceType << m_dCustomOpenRatio;
        m_plate.Write(ar);
        m_customFilter.WriteModeAndFlowRate(ar);
        m_customFilter.WritePoint(ar);
        m_libraryFilter.WriteIndex(ar);
        m_grille.WriteSlats(ar);
        m_libraryFilter.WriteRated(ar);
        ar << m_dSolarAbsorptivity << m_grille.GetSlatAngle();
        ar.WriteObject(m_pHeatSource.Get());
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    CProps_HSx& part = *m_pHeatSource;
    if (schema >= 3)
        ReadModelPropsBase(ar, *this);
    else
        ReadModelPropsBaseUntagged(ar, *this);
    ar >> m_dThickness >> m_dConductivity;
    // Older records keep the heat source's power inline.
    if (schema < 3)
        ReadDependentPropAsConstant(ar, part.GetPower());
    else if (schema < 9)
        ReadDependentProp(ar, part.GetPower());
    ar >> m_dEmissivity >> m_dInertialResistance >> m_dPermeability >> m_dLegacyOpenRatio;
    m_nEmissivityEnabled = 1;
    // A schema 0 record has no switch, so radiation stays on. The air-filter flag below follows
    // the same pattern up to schema 1.
    if (schema >= 1)
        ar >> m_nEmissivityEnabled;
    m_nAirFilter = 1;
    if (schema >= 2)
        ar >> m_nAirFilter;
    if (schema < 4) {
        // Before the resistance types every resistance was porous medium of this open ratio.
        m_nResistanceType = kCustom;
        m_dCustomOpenRatio = m_dLegacyOpenRatio;
    } else {
        ar >> m_nResistanceType >> m_dCustomOpenRatio;
        m_plate.Read(ar);
        // Schemas 4 and 5 hold a custom filter without mode and flow rate. Its point is stored in
        // either case, so ReadPoint stays outside the branch.
        if (schema >= 6)
            m_customFilter.ReadModeAndFlowRate(ar);
        else
            m_customFilter.SetModeOfOlderFiles();
        m_customFilter.ReadPoint(ar);
        m_libraryFilter.ReadIndex(ar);
        m_grille.ReadSlats(ar);
        m_libraryFilter.ReadRated(ar);
    }
    m_dSolarAbsorptivity = kDefaultSolarAbsorptivity;
    if (schema >= 5)
        ar >> m_dSolarAbsorptivity;
    // The position matters: in a schema 8 record the inline mode lies between the solar
    // absorptivity and the slat angle.
    if (schema < 9)
        fx::ReadInlineHeatSourceMode(ar, part, schema == 7 || schema == 8);
    double slatAngle = 0.0;
    if (schema >= 8)
        ar >> slatAngle;
    // Set for every schema, so a record before 8 yields an angle of 0 instead of keeping what the
    // object held before.
    m_grille.SetSlatAngle(slatAngle);
    if (schema >= 9)
        fx::ReadHeatSourcePart(ar, m_pHeatSource);
}
