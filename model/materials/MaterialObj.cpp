/*
 * Holds, compares, copies and archives material records, and lets callers read or write their
 * values by property index. Each concrete class maps an index to one of its doubles in
 * DoubleField, and the base's get and set both work through that one lookup; the gas intercepts
 * its boolean index before falling back to them. Distance pairs the values of two records of one
 * class and leaves the sum to a shared helper. An unset value reads as absent and makes an
 * unmasked comparison fail. Loading must read fields in the order storing wrote them, with the
 * name ahead of the values.
 */
#include "model/materials/MaterialObj.h"

#include "foundation/ArchiveHelpers.h"
#include "foundation/UnitsTable.h"
#include "platform/Archive.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

FX_IMPLEMENT_SERIAL(CMaterialObj, CObject, CMaterialObj::kSchema)
FX_IMPLEMENT_SERIAL(CMaterialSolid, CMaterialObj, CMaterialSolid::kSchema | VERSIONABLE_SCHEMA)
FX_IMPLEMENT_SERIAL(CMaterialLiquid, CMaterialObj, CMaterialLiquid::kSchema | VERSIONABLE_SCHEMA)
FX_IMPLEMENT_SERIAL(CMaterialGas, CMaterialObj, CMaterialGas::kSchema | VERSIONABLE_SCHEMA)
FX_IMPLEMENT_SERIAL(CMaterialSurface, CMaterialObj, CMaterialSurface::kSchema | VERSIONABLE_SCHEMA)

namespace {

// One compared value of two records and the mask bit that skips it.
struct TCompared
{
    uint32_t bit;
    double a;
    double b;
};

// Adds the squared differences without scaling them, so large quantities dominate: conductivities
// 400 and 390 with densities 8900 and 8960 give 100 + 3600 = 3700. With every value masked out the
// sum stays 0, a perfect match.
double SquaredDistance(std::initializer_list<TCompared> values, uint32_t ignoreMask)
{
    double sum = 0.0;
    for (const TCompared& v : values) {
        // The mask is tested before the unset check, so a record that lacks a value can still be
        // compared once that value is ignored.
        if ((ignoreMask & v.bit) != 0)
            continue;
        // Without this test two unset values would differ by 0 and pass as equal, and one unset
        // value would swamp the sum.
        if (v.a == kMaterialUnset || v.b == kMaterialUnset)
            return DBL_MAX;
        const double d = v.a - v.b;
        sum += d * d;
    }
    // A sum that overflowed is as far as "not comparable": it is never the nearest.
    return std::min(sum, DBL_MAX);
}

// The name first, then the values; an untagged base part is read with schema 0.
void SerializeName(CArchive& ar, CMaterialObj& material)
{
    // The qualified calls bypass virtual dispatch; a plain Serialize call would enter the derived
    // class again and recurse without end.
    if (ar.IsStoring())
        material.CMaterialObj::Serialize(ar);
    else
        ar.ReadUntaggedBasePart([&] { material.CMaterialObj::Serialize(ar); });
}

} // namespace

// ---- CMaterialObj ------------------------------------------------------------------------------

std::unique_ptr<CMaterialObj> CMaterialObj::Clone() const
{
    // Plain new is used because the copy constructor is protected, which make_unique cannot reach.
    return std::unique_ptr<CMaterialObj>(new CMaterialObj(*this));
}

// False covers both an index the class lacks and a value that is unset; out is Empty in either
// case, so a caller cannot tell them apart here.
bool CMaterialObj::GetPropValue(int32_t index, TMaterialVariant& out) const
{
    out.Clear();
    const double* field = DoubleField(index);
    if (!field || *field == kMaterialUnset)
        return false;
    out = TMaterialVariant::FromDouble(*field);
    return true;
}

bool CMaterialObj::SetPropValue(int32_t index, const TMaterialVariant& in)
{
    // DoubleField is const so that get and set can share it. Casting the const away is valid
    // because this method is non-const and the pointer leads to a member of this same record.
    double* field = const_cast<double*>(DoubleField(index));
    // Only an unknown index fails. Passing an Empty variant clears the value and still returns
    // true, so true does not mean that a value is now set.
    if (!field)
        return false;
    *field = in.vt == TMaterialVariant::Double ? in.dblVal : kMaterialUnset;
    return true;
}

// With no doubles to name, the base answers null, which makes both GetPropValue and SetPropValue
// return false for any index.
const double* CMaterialObj::DoubleField(int32_t) const
{
    return nullptr;
}

double CMaterialObj::Distance(const CMaterialObj*, uint32_t) const
{
    return 0.0;
}

void CMaterialObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name;
    } else {
        CheckArchiveSchema(ar, kSchema);
        ar >> m_name;
    }
}

// ---- CMaterialSolid ----------------------------------------------------------------------------

void CMaterialSolid::Init(const QString* name, double kx, double ky, double kz, double density,
                          double heatCapacity, int32_t category)
{
    if (name)
        SetName(*name);
    m_conductivity[0] = kx;
    m_conductivity[1] = ky;
    m_conductivity[2] = kz;
    m_density = density;
    m_heatCapacity = heatCapacity;
    m_category = category;
}

std::unique_ptr<CMaterialObj> CMaterialSolid::Clone() const
{
    // Building the concrete type keeps the runtime class, which Distance requires to be equal;
    // each concrete class therefore needs its own Clone.
    auto copy = std::make_unique<CMaterialSolid>(*this);
    copy->m_category = kCategoryOthers; // categories belong to the built-in list only
    return copy;
}

const double* CMaterialSolid::DoubleField(int32_t index) const
{
    switch (index) {
    case kMatPropConductivityX:
    case kMatPropConductivityY:
    case kMatPropConductivityZ:
        // Relies on the three axis indices being consecutive and in array order: Y is 3, so 3 - 2
        // selects element 1. The single conductivity index 1 is not held by a solid and falls to
        // the default.
        return &m_conductivity[index - kMatPropConductivityX];
    case kMatPropHeatCapacity:
        return &m_heatCapacity;
    case kMatPropDensity:
        return &m_density;
    default:
        return nullptr;
    }
}

double CMaterialSolid::Distance(const CMaterialObj* other, uint32_t ignoreMask) const
{
    // The runtime classes must be identical, which is what makes the static_cast below valid.
    if (!other || other->GetRuntimeClass() != GetRuntimeClass())
        return DBL_MAX;
    const auto& o = static_cast<const CMaterialSolid&>(*other);
    // Name and category take no part. A mask of 0x18 drops density and heat capacity and compares
    // the three conductivities alone.
    return SquaredDistance({{kMaskConductivityX, m_conductivity[0], o.m_conductivity[0]},
                            {kMaskConductivityY, m_conductivity[1], o.m_conductivity[1]},
                            {kMaskConductivityZ, m_conductivity[2], o.m_conductivity[2]},
                            {kMaskDensity, m_density, o.m_density},
                            {kMaskHeatCapacity, m_heatCapacity, o.m_heatCapacity}},
                           ignoreMask);
}

void CMaterialSolid::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        CheckArchiveSchema(ar, kSchema);
    SerializeName(ar, *this);
    if (ar.IsStoring())
        ar << m_conductivity[0] << m_conductivity[1] << m_conductivity[2] << m_density << m_heatCapacity;
    else
        ar >> m_conductivity[0] >> m_conductivity[1] >> m_conductivity[2] >> m_density >> m_heatCapacity;
}

// ---- CMaterialLiquid ---------------------------------------------------------------------------

void CMaterialLiquid::Init(const QString* name, double conductivity, double density, double heatCapacity,
                           double viscosity, double beta)
{
    if (name)
        SetName(*name);
    m_conductivity = conductivity;
    m_density = density;
    m_heatCapacity = heatCapacity;
    m_viscosity = viscosity;
    m_beta = beta;
}

std::unique_ptr<CMaterialObj> CMaterialLiquid::Clone() const
{
    return std::make_unique<CMaterialLiquid>(*this);
}

const double* CMaterialLiquid::DoubleField(int32_t index) const
{
    // Four indices share one field, so setting any of them changes what the other three read: 0.6
    // written through index 3 also comes back from 1, 2 and 4.
    switch (index) {
    case kMatPropConductivity:
    case kMatPropConductivityX:
    case kMatPropConductivityY:
    case kMatPropConductivityZ:
        return &m_conductivity;
    case kMatPropHeatCapacity:
        return &m_heatCapacity;
    case kMatPropDensity:
        return &m_density;
    case kMatPropViscosity:
        return &m_viscosity;
    case kMatPropBeta:
        return &m_beta;
    default:
        return nullptr;
    }
}

double CMaterialLiquid::Distance(const CMaterialObj* other, uint32_t ignoreMask) const
{
    if (!other || other->GetRuntimeClass() != GetRuntimeClass())
        return DBL_MAX;
    const auto& o = static_cast<const CMaterialLiquid&>(*other);
    // The bits are numbered per class: 0x2 means density here but the Y conductivity in a solid,
    // so a mask must be built for the class of the probe.
    return SquaredDistance({{kMaskConductivity, m_conductivity, o.m_conductivity},
                            {kMaskDensity, m_density, o.m_density},
                            {kMaskHeatCapacity, m_heatCapacity, o.m_heatCapacity},
                            {kMaskViscosity, m_viscosity, o.m_viscosity},
                            {kMaskBeta, m_beta, o.m_beta}},
                           ignoreMask);
}

void CMaterialLiquid::Serialize(CArchive& ar)
{
    // The schema is kept in a local before the name is read, because the base part is read under
    // its own schema and the choice below needs the liquid's.
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeName(ar, *this);
    if (ar.IsStoring()) {
        ar << m_conductivity << m_density << m_heatCapacity << m_viscosity << m_beta;
        return;
    }
    ar >> m_conductivity >> m_density >> m_heatCapacity;
    // A schema 0 record ends after three doubles; reading two more would consume bytes that belong
    // to whatever follows it.
    if (schema >= 1) {
        ar >> m_viscosity >> m_beta;
    } else {
        // Set explicitly so that values the object held before loading do not survive as if they
        // came from the file.
        m_viscosity = kMaterialUnset;
        m_beta = kMaterialUnset;
    }
}

// ---- CMaterialGas ------------------------------------------------------------------------------

void CMaterialGas::Init(const QString* name, double molecularMass, double heatCapacity, int32_t monatomic,
                        double collisionDiameter, double characteristicEnergy)
{
    if (name)
        SetName(*name);
    m_molecularMass = molecularMass;
    m_heatCapacity = heatCapacity;
    m_monatomic = monatomic;
    m_collisionDiameter = collisionDiameter;
    m_characteristicEnergy = characteristicEnergy;
}

std::unique_ptr<CMaterialObj> CMaterialGas::Clone() const
{
    return std::make_unique<CMaterialGas>(*this);
}

// The monatomic index is absent because that flag is an integer, not a double; GetPropValue and
// SetPropValue handle it before this lookup is reached.
const double* CMaterialGas::DoubleField(int32_t index) const
{
    switch (index) {
    case kMatPropHeatCapacity:
        return &m_heatCapacity;
    case kMatPropCollisionDiameter:
        return &m_collisionDiameter;
    case kMatPropCharacteristicEnergy:
        return &m_characteristicEnergy;
    case kMatPropMolecularMass:
        return &m_molecularMass;
    default:
        return nullptr;
    }
}

bool CMaterialGas::GetPropValue(int32_t index, TMaterialVariant& out) const
{
    if (index != kMatPropMonatomic)
        return CMaterialObj::GetPropValue(index, out);
    out.Clear();
    // Must come before the masking below: the unset flag 0x80000000 has zero low 16 bits and would
    // otherwise be reported as a set "no".
    if (!IsMonatomicSet())
        return false;
    // Keeps the low 16 bits, in agreement with IsMonatomic: 1 gives true, while 0x10000 gives 0
    // and so false.
    out = TMaterialVariant::FromBool(static_cast<int16_t>(m_monatomic & 0xFFFF));
    return true;
}

bool CMaterialGas::SetPropValue(int32_t index, const TMaterialVariant& in)
{
    if (index != kMatPropMonatomic)
        return CMaterialObj::SetPropValue(index, in);
    // Any nonzero boolean is normalised to 1, so -1 is stored as 1. A variant of another type
    // clears the flag and still counts as success.
    m_monatomic = in.vt == TMaterialVariant::Bool ? (in.boolVal != 0 ? 1 : 0) : kMaterialUnsetFlag;
    return true;
}

double CMaterialGas::Distance(const CMaterialObj* other, uint32_t ignoreMask) const
{
    if (!other || other->GetRuntimeClass() != GetRuntimeClass())
        return DBL_MAX;
    const auto& o = static_cast<const CMaterialGas&>(*other);
    // The flag acts as a gate and adds nothing to the sum: records that disagree are not
    // comparable at all, and two unset flags do not count as agreement. Masking the bit skips the
    // whole test.
    if ((ignoreMask & kMaskMonatomic) == 0) {
        if (!IsMonatomicSet() || !o.IsMonatomicSet() || IsMonatomic() != o.IsMonatomic())
            return DBL_MAX;
    }
    return SquaredDistance({{kMaskMolecularMass, m_molecularMass, o.m_molecularMass},
                            {kMaskHeatCapacity, m_heatCapacity, o.m_heatCapacity},
                            {kMaskCollisionDiameter, m_collisionDiameter, o.m_collisionDiameter},
                            {kMaskCharacteristicEnergy, m_characteristicEnergy, o.m_characteristicEnergy}},
                           ignoreMask);
}

void CMaterialGas::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        CheckArchiveSchema(ar, kSchema);
    SerializeName(ar, *this);
    if (ar.IsStoring()) {
        // Writes only 1, 0 or the unset marker, whatever upper bits Init was given: 0x30001 is
        // stored as 1. Loading takes the stored integer as it is.
        const int32_t flag = IsMonatomicSet() ? (IsMonatomic() ? 1 : 0) : kMaterialUnsetFlag;
        ar << m_molecularMass << m_heatCapacity << flag << m_collisionDiameter << m_characteristicEnergy;
    } else {
        ar >> m_molecularMass >> m_heatCapacity >> m_monatomic >> m_collisionDiameter >> m_characteristicEnergy;
    }
}

// ---- CMaterialSurface --------------------------------------------------------------------------

void CMaterialSurface::Init(const QString* name, double emissivity, double absorptivity)
{
    if (name)
        SetName(*name);
    m_emissivity = emissivity;
    m_absorptivity = absorptivity;
}

std::unique_ptr<CMaterialObj> CMaterialSurface::Clone() const
{
    return std::make_unique<CMaterialSurface>(*this);
}

const double* CMaterialSurface::DoubleField(int32_t index) const
{
    switch (index) {
    case kMatPropEmissivity:
        return &m_emissivity;
    case kMatPropAbsorptivity:
        return &m_absorptivity;
    default:
        return nullptr;
    }
}

double CMaterialSurface::Distance(const CMaterialObj* other, uint32_t ignoreMask) const
{
    if (!other || other->GetRuntimeClass() != GetRuntimeClass())
        return DBL_MAX;
    const auto& o = static_cast<const CMaterialSurface&>(*other);
    // Emissivities 0.8 and 0.5 with absorptivities 0.6 and 0.4 give 0.09 + 0.04 = 0.13.
    return SquaredDistance({{kMaskEmissivity, m_emissivity, o.m_emissivity},
                            {kMaskAbsorptivity, m_absorptivity, o.m_absorptivity}},
                           ignoreMask);
}

void CMaterialSurface::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        CheckArchiveSchema(ar, kSchema);
    SerializeName(ar, *this);
    if (ar.IsStoring())
        ar << m_emissivity << m_absorptivity;
    else
        ar >> m_emissivity >> m_absorptivity;
}

// ---- Free functions ----------------------------------------------------------------------------

int GetMaterialPropUnit(int32_t index)
{
    switch (index) {
    case kMatPropConductivity:
    case kMatPropConductivityX:
    case kMatPropConductivityY:
    case kMatPropConductivityZ:
        return CUnitsTable::qThermalConductivity;
    case kMatPropHeatCapacity:
        return CUnitsTable::qHeatCapacity;
    case kMatPropDensity:
        return CUnitsTable::qDensity;
    case kMatPropMolecularMass:
        return CUnitsTable::qMolecularMass;
    case kMatPropViscosity:
        return CUnitsTable::qViscosityDynamic;
    // Properties without a case here, such as beta or collision diameter, share the dimensionless
    // quantity, as does an unknown index.
    default:
        return CUnitsTable::qDimensionless;
    }
}

bool GetMaterialPropDouble(const CMaterialObj* material, int32_t index, double& value, const CUnitsTable* units)
{
    TMaterialVariant v;
    // The type test rejects the gas's monatomic index, which GetPropValue answers successfully but
    // as a boolean.
    if (!material || !material->GetPropValue(index, v) || v.vt != TMaterialVariant::Double)
        return false;
    // The stored number is passed on unchanged when no units table is given.
    value = units ? units->FromSI(GetMaterialPropUnit(index), v.dblVal) : v.dblVal;
    return true;
}

bool GetMaterialPropBool(const CMaterialObj* material, int32_t index, bool& value)
{
    TMaterialVariant v;
    if (!material || !material->GetPropValue(index, v) || v.vt != TMaterialVariant::Bool)
        return false;
    value = v.boolVal != 0;
    return true;
}

QString GetMaterialCategoryName(int32_t category)
{
    // The order must follow EMaterialCategory, since the category is used directly as the
    // subscript: kCategorySolders is 2 and picks "Solders".
    static const char* const kNames[] = {"Alloys",    "Leadframes", "Solders", "Ceramics",       "Laminates",
                                         "Metals",    "Resins",     "Semiconductors", "Others"};
    if (category < 0 || category >= static_cast<int32_t>(std::size(kNames)))
        return QStringLiteral("Invalid");
    return QString::fromLatin1(kNames[category]);
}
