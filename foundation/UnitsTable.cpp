/*
 * Holds the built-in unit rows and converts values between SI and the units shown. A table owns
 * its quantities and each quantity owns its units; a conversion finds the quantity, picks the
 * given or current unit, and lets that unit compute. Entry 0 of the table is the dimensionless
 * quantity, so physical quantity q sits at entry q + 1 throughout. Whole tables and bare current
 * units are stored in separate forms, and both rely on position to tell which quantity is meant.
 */
#include "foundation/UnitsTable.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CUnitsTable, CObject, 0)

namespace {

struct BuiltInUnit
{
    const char* name; // Latin-1, which agrees with CP1252 for the degree sign
    double factor;
    double offset;
};

struct BuiltInQuantity
{
    const char* name;
    std::vector<BuiltInUnit> units;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kInch = 0.0254;
constexpr double kFoot = 12 * kInch;
constexpr double kPound = 0.45359237;
constexpr double kBtu = 1055.05585262;
// One Fahrenheit degree is 5/9 of a kelvin; units "per F" therefore divide by this.
constexpr double kFahrenheit = 5.0 / 9.0;
constexpr double kSquareFoot = 0.09290304;
constexpr double kCubicFoot = 0.028316846592;
// The program's pound-force is its own; these factors are kept as they always were.
constexpr double kLbfPerSquareFoot = 47.8802695361;
constexpr double kLbfPerSquareInch = 6894.7588132;

// The order of the rows must match the Quantity enum, because a row's position becomes its
// quantity index. The first unit of a row is the one shown at the start, since a new quantity has
// the current index 0.
const std::vector<BuiltInQuantity>& BuiltInTable()
{
    // The degree literals are split because C and F would otherwise be read as further hex digits
    // of the escape. The Fahrenheit offset is 273.15 - 17.78 = 255.37, so 50 °F gives 27.78 +
    // 255.37 = 283.15 K.
    static const std::vector<BuiltInQuantity> table = {
        {"Acceleration", {{"m/sec^2", 1, 0}, {"ft/sec^2", kFoot, 0}}},
        {"Angle", {{"deg", kPi / 180, 0}, {"rad", 1, 0}, {"grad", kPi / 200, 0}}},
        {"Angular Velocity", {{"rpm", 2 * kPi / 60, 0}, {"rad/sec", 1, 0}}},
        {"Area",
         {{"m^2", 1, 0}, {"mm^2", 1e-06, 0}, {"cm^2", 0.0001, 0}, {"in^2", 0.00064516, 0},
          {"ft^2", kSquareFoot, 0}, {"yd^2", 0.83612736, 0}}},
        {"Density", {{"kg/m^3", 1, 0}, {"lb/ft^3", kPound / kCubicFoot, 0}}},
        {"Heat Capacity", {{"J/kg*K", 1, 0}, {"BTU/lb*F", 4186.8, 0}}},
        {"Heat Flux",
         {{"W/m^2", 1, 0}, {"BTU/sec*m^2", kBtu, 0}, {"BTU/sec*in^2", kBtu / 0.00064516, 0}}},
        {"Heat Transfer Coefficient",
         {{"W/m^2*K", 1, 0}, {"BTU/ft^2*hr*F", kBtu / (kSquareFoot * 3600 * kFahrenheit), 0}}},
        {"Inertial Resistance Factor", {{"1/m", 1, 0}, {"1/in", 1 / kInch, 0}, {"1/ft", 1 / kFoot, 0}}},
        {"Length",
         {{"mm", 0.001, 0}, {"cm", 0.01, 0}, {"m", 1, 0}, {"km", 1000, 0}, {"in", kInch, 0},
          {"ft", kFoot, 0}, {"yd", 3 * kFoot, 0}, {"mi", 63360 * kInch, 0},
          {"thou", kInch / 1000, 0}, {"U", 1.75 * kInch, 0}, {"mil", kInch / 1000, 0}}},
        {"Mass", {{"kg", 1, 0}, {"lb", kPound, 0}}},
        {"Mass Flow Rate",
         {{"kg/sec", 1, 0}, {"kg/min", 1.0 / 60, 0}, {"lb/sec", kPound, 0}, {"lb/min", kPound / 60, 0}}},
        {"Molecular Mass", {{"g/mole", 1, 0}, {"lb/mole", kPound, 0}}},
        {"Permeability Coefficient", {{"m^2", 1, 0}, {"ft^2", kSquareFoot, 0}}},
        {"Power",
         {{"kW", 1000, 0}, {"Ton", 12000 * kBtu / 3600, 0}, {"W", 1, 0}, {"BTU/sec", kBtu, 0},
          {"BTU/min", kBtu / 60, 0}}},
        {"Pressure",
         {{"Pa", 1, 0}, {"lbf/ft^2", kLbfPerSquareFoot, 0}, {"lbf/in^2", kLbfPerSquareInch, 0},
          {"mm Hg", 133.32, 0}, {"in Hg", 3386.328, 0}, {"mm H2O", 9.80665, 0},
          {"atm", 101325, 0}, {"in H2O", 249.08891, 0}}},
        {"Pressure Gradient",
         {{"Pa/m", 1, 0}, {"lbf/ft^3", kLbfPerSquareFoot / kFoot, 0},
          {"lbf/in^3", kLbfPerSquareInch / kInch, 0}}},
        {"Resistivity", {{"K*m^2/W", 1, 0}, {"K*mm^2/W", 1e-06, 0}}},
        {"Surface Roughness", {{"mm", 0.001, 0}, {"m", 1, 0}, {"in", kInch, 0}, {"ft", kFoot, 0}}},
        {"Temperature",
         {{"\xB0K", 1, 0}, {"\xB0" "C", 1, 273.15}, {"\xB0" "F", kFahrenheit, 273.15 - 32 * kFahrenheit}}},
        {"Thermal Conductivity",
         {{"W/m*K", 1, 0}, {"BTU/hr*ft*F", kBtu / (3600 * kFoot * kFahrenheit), 0}}},
        {"Thermal Expansion Coefficient", {{"1/K", 1, 0}, {"1/F", 1.8, 0}}},
        {"Thermal Resistance", {{"\xB0" "C/W", 1, 0}}},
        {"Time", {{"sec", 1, 0}, {"msec", 0.001, 0}, {"min", 60, 0}, {"hour", 3600, 0}}},
        {"Turbulence Kinetic Energy", {{"m^2/s^2", 1, 0}}},
        {"Velocity", {{"m/sec", 1, 0}, {"ft/min", kFoot / 60, 0}, {"ft/sec", kFoot, 0}}},
        {"Viscosity Dynamic", {{"Pa*sec", 1, 0}, {"lbf*sec/ft^2", kLbfPerSquareFoot, 0}}},
        {"Viscosity Kinematic", {{"m^2/sec", 1, 0}, {"ft^2/hr", kSquareFoot / 3600, 0}}},
        {"Volumetric Flow Rate",
         {{"m^3/sec", 1, 0}, {"ft^3/sec", kCubicFoot, 0}, {"ft^3/min", kCubicFoot / 60, 0},
          {"L/min", 0.001 / 60, 0}, {"Gal/min", 6.30901973333e-05, 0}}},
        {"Electrical Resistivity", {{"Ohm*m", 1, 0}}},
        {"Seebeck Coefficient", {{"Volt/K", 1, 0}}},
        {"Current", {{"Amps", 1, 0}}},
        {"Voltage", {{"Volt", 1, 0}}},
        {"Volume",
         {{"cm^3", 1e-06, 0}, {"m^3", 1, 0}, {"mm^3", 1e-09, 0}, {"in^3", 1.6387064e-05, 0},
          {"ft^3", kCubicFoot, 0}, {"yd^3", 0.764554857984, 0}}},
    };
    return table;
}

// Smallest stored forms, for checking counts against the bytes left before allocating.
constexpr int64_t kMinUnitBytes = 1 + 1 + 8 + 8;
// An empty name, the current index, the unit count and at least one unit: 1 + 4 + 4 + 18 = 27
// bytes.
constexpr int64_t kMinQuantityBytes = 1 + 4 + 4 + kMinUnitBytes;

[[noreturn]] void ThrowDamaged(const CArchive& ar, const QString& what)
{
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(), what);
}

// Reads a count and has it checked before the caller reserves or loops on it. minBytes is the
// smallest stored size of one item, so 100 units stand for at least 1800 bytes.
int32_t ReadCountOf(CArchive& ar, int64_t minBytes)
{
    int32_t n = 0;
    ar >> n;
    ar.CheckCount(n, minBytes);
    return n;
}

} // namespace

// ---- CUnitsUnit ---------------------------------------------------------------------------

void CUnitsUnit::Set(const QString& name, const QString* text2, double factor, double offset)
{
    m_name = name;
    if (text2)
        m_text2 = *text2;
    m_factor = factor;
    m_offset = offset;
}

// FromSI divides by the factor, so 0 is refused; a negative factor passes.
bool CUnitsUnit::IsValidConversion(double factor, double offset)
{
    return std::isfinite(factor) && factor != 0 && std::isfinite(offset);
}

// Fields are stored as name, second text, factor, offset, and must be read in that order. Loading
// goes through locals, so a unit that is refused keeps its old values.
void CUnitsUnit::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << m_text2 << m_factor << m_offset;
        return;
    }
    QString name, text2;
    double factor = 0, offset = 0;
    ar >> name >> text2 >> factor >> offset;
    if (!IsValidConversion(factor, offset))
        ThrowDamaged(ar, QStringLiteral("the unit \"%1\" has the factor %2 and the offset %3")
                             .arg(name).arg(factor).arg(offset));
    m_name = std::move(name);
    m_text2 = std::move(text2);
    m_factor = factor;
    m_offset = offset;
}

// ---- CUnitsQuantity -----------------------------------------------------------------------

void CUnitsQuantity::AddUnit(CUnitsUnit* unit)
{
    // The unit must come from new, and the caller must not delete it. The current index stays, so
    // the first unit added to a new quantity is its current one.
    m_units.emplace_back(unit);
}

// Only the name decides: a unit already here keeps its own factor and offset even when the given
// ones differ.
void CUnitsQuantity::SelectUnit(const CUnitsUnit& unit)
{
    for (size_t i = 0; i < m_units.size(); ++i) {
        if (m_units[i]->m_name == unit.m_name) {
            m_current = static_cast<int>(i);
            return;
        }
    }
    m_units.push_back(std::make_unique<CUnitsUnit>(unit));
    m_current = static_cast<int>(m_units.size()) - 1;
}

void CUnitsQuantity::RemoveUnit(int index)
{
    if (index < 0 || index >= GetUnitCount())
        return;
    m_units.erase(m_units.begin() + index);
    // With three units and the last one current, removing it lowers the index from 2 to 1. An
    // emptied quantity goes back to 0.
    if (m_current >= GetUnitCount())
        m_current = GetUnitCount() > 0 ? GetUnitCount() - 1 : 0;
}

void CUnitsQuantity::ClearUnits()
{
    // The current index is not touched, so GetCurrentUnit relies on its range check to answer null
    // afterwards.
    m_units.clear();
}

void CUnitsQuantity::CopyFrom(const CUnitsQuantity& other)
{
    if (&other == this)
        return;
    // The copies are complete before the old units are released, so a failed allocation leaves
    // this quantity as it was.
    std::vector<std::unique_ptr<CUnitsUnit>> copies;
    copies.reserve(other.m_units.size());
    for (const auto& u : other.m_units)
        copies.push_back(std::make_unique<CUnitsUnit>(*u));
    m_units = std::move(copies);
    m_name = other.m_name;
    m_current = other.m_current;
}

void CUnitsQuantity::InitDimensionless()
{
    m_name = QStringLiteral("Dimensionless");
    m_current = 0;
    m_units.clear();
    // Factor 1 and offset 0 return values unchanged, and the empty name leaves nothing to show
    // beside them.
    m_units.push_back(std::make_unique<CUnitsUnit>(QString(), 1.0, 0.0));
}

void CUnitsQuantity::SetCurrentIndex(int index)
{
    if (index >= 0 && index < GetUnitCount())
        m_current = index;
}

// The unit still belongs to the quantity; the pointer ends with the unit's removal or a reload.
const CUnitsUnit* CUnitsQuantity::GetCurrentUnit() const
{
    if (m_current < 0 || m_current >= GetUnitCount())
        return nullptr;
    return m_units[static_cast<size_t>(m_current)].get();
}

// The stored order is name, current index, unit count, units. Everything is read into locals and
// moved into the members at the end, which is what keeps the quantity intact when a unit throws.
void CUnitsQuantity::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << static_cast<int32_t>(m_current) << static_cast<int32_t>(m_units.size());
        for (const auto& u : m_units)
            u->Serialize(ar);
        return;
    }
    QString name;
    int32_t current = 0;
    ar >> name >> current;
    const int32_t n = ReadCountOf(ar, kMinUnitBytes);
    if (n == 0)
        ThrowDamaged(ar, QStringLiteral("the quantity \"%1\" has no units").arg(name));
    std::vector<std::unique_ptr<CUnitsUnit>> units;
    // The count comes from the file, so the reservation is capped; a longer list still loads, as
    // the vector grows.
    units.reserve(static_cast<size_t>(std::min<int32_t>(n, CArchive::kReserveCap)));
    for (int32_t i = 0; i < n; ++i) {
        auto unit = std::make_unique<CUnitsUnit>();
        unit->Serialize(ar);
        units.push_back(std::move(unit));
    }
    // The index is stored before the count, so it can be checked only once both are known. With 3
    // units, 0 to 2 pass.
    if (current < 0 || current >= n)
        ThrowDamaged(ar, QStringLiteral("the quantity \"%1\" has %2 units and the current unit %3")
                             .arg(name).arg(n).arg(current));
    m_name = std::move(name);
    m_current = current;
    m_units = std::move(units);
}

// ---- CUnitsTable --------------------------------------------------------------------------

CUnitsTable::CUnitsTable()
{
    // This entry must come first and stay, because GetQuantity maps -1 to it and Clear keeps
    // exactly one entry.
    auto dimensionless = std::make_unique<CUnitsQuantity>();
    dimensionless->InitDimensionless();
    m_quantities.push_back(std::move(dimensionless));
}

CUnitsTable::~CUnitsTable() = default;

void CUnitsTable::Clear()
{
    // Destroys the physical quantities, so pointers obtained for them from GetQuantity become
    // invalid.
    m_quantities.resize(1);
    m_version = 0;
    m_dateStamp = 0;
}

void CUnitsTable::LoadDefaults()
{
    // Rows are appended, so without clearing first they would land behind the existing quantities
    // and get wrong indices.
    Clear();
    m_version = kCurrentVersion;
    m_dateStamp = kCurrentDateStamp;
    LoadDefaultsFrom(0);
}

// The table must already hold exactly the first rows for each new row to get its own index. With
// 30 quantities present, 30 adds rows 30 to 33; a value past the last row adds nothing.
void CUnitsTable::LoadDefaultsFrom(int first)
{
    const auto& table = BuiltInTable();
    for (size_t q = static_cast<size_t>(std::max(first, 0)); q < table.size(); ++q) {
        auto quantity = std::make_unique<CUnitsQuantity>(QString::fromLatin1(table[q].name));
        for (const BuiltInUnit& u : table[q].units)
            quantity->AddUnit(new CUnitsUnit(QString::fromLatin1(u.name), u.factor, u.offset));
        m_quantities.push_back(std::move(quantity));
    }
}

// The new quantity gets the index that GetQuantityCount returned before the call.
void CUnitsTable::AddQuantity(CUnitsQuantity* quantity)
{
    m_quantities.emplace_back(quantity);
}

void CUnitsTable::ResetToFirstUnits()
{
    for (const auto& q : m_quantities)
        q->SetCurrentIndex(0);
}

// Although the method is const, the quantity returned can be changed, and such a change affects
// the table itself.
CUnitsQuantity* CUnitsTable::GetQuantity(int q) const
{
    if (q < -1 || q >= GetQuantityCount())
        return nullptr;
    return m_quantities[static_cast<size_t>(q + 1)].get();
}

QString CUnitsTable::GetCurrentUnitName(int q) const
{
    // The unit index -1 is outside every quantity's range, which makes UnitOf fall back to the
    // current unit.
    const CUnitsUnit* unit = UnitOf(q, -1);
    return unit ? unit->m_name : QString();
}

// Null comes from an unknown quantity or from one without units; the conversions then return the
// value unchanged.
const CUnitsUnit* CUnitsTable::UnitOf(int q, int unit) const
{
    const CUnitsQuantity* quantity = GetQuantity(q);
    if (!quantity)
        return nullptr;
    if (unit >= 0 && unit < quantity->GetUnitCount())
        return quantity->GetUnit(unit);
    return quantity->GetCurrentUnit();
}

double CUnitsTable::FromSI(int q, double x, bool difference) const
{
    return FromSIInUnit(q, -1, x, difference);
}

// With Fahrenheit, 283.15 K as a level gives (283.15 - 255.37) / (5/9) = 50, while a difference of
// 10 K gives 18 because the offset is left out.
double CUnitsTable::FromSIInUnit(int q, int unit, double x, bool difference) const
{
    const CUnitsUnit* u = UnitOf(q, unit);
    return u ? u->FromSI(x, difference) : x;
}

double CUnitsTable::ToSI(int q, double x, bool difference) const
{
    return ToSIInUnit(q, -1, x, difference);
}

// The inverse of FromSIInUnit for the same unit and difference flag: 50 °F gives 283.15 K as a
// level, and a difference of 18 gives 10 K.
double CUnitsTable::ToSIInUnit(int q, int unit, double x, bool difference) const
{
    const CUnitsUnit* u = UnitOf(q, unit);
    return u ? u->ToSI(x, difference) : x;
}

// The dimensionless entry is neither counted nor written; the constructor has made it and Clear
// leaves it in place when loading.
void CUnitsTable::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_version << m_dateStamp << static_cast<int32_t>(GetQuantityCount());
        for (size_t i = 1; i < m_quantities.size(); ++i)
            m_quantities[i]->Serialize(ar);
        return;
    }
    // The old content goes before anything is read, so a failed load does not restore it: the
    // table keeps the quantities read so far, with version 0.
    Clear();
    int32_t version = 0, stamp = 0;
    ar >> version >> stamp;
    const int32_t n = ReadCountOf(ar, kMinQuantityBytes);
    for (int32_t i = 0; i < n; ++i) {
        auto quantity = std::make_unique<CUnitsQuantity>();
        quantity->Serialize(ar);
        m_quantities.push_back(std::move(quantity));
    }
    // A stored quantity k stands for built-in row k; a shorter store is completed.
    LoadDefaultsFrom(n);
    // Set last, so a table that failed half-way never passes as current.
    m_version = version;
    // The stored version and stamp are kept even when rows were added, so IsCurrentVersion still
    // tells whether the table came from another layout.
    m_dateStamp = stamp;
}

// The block has the same header as the full table, followed by one unit per quantity without
// quantity names. Units are therefore matched to quantities by position alone.
void CUnitsTable::SerializeCurrentUnits(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_version << m_dateStamp << static_cast<int32_t>(GetQuantityCount());
        for (size_t i = 1; i < m_quantities.size(); ++i) {
            // A quantity without units writes a default unit, which keeps the later units in
            // position and passes the check on loading.
            CUnitsUnit current;
            if (const CUnitsUnit* u = m_quantities[i]->GetCurrentUnit())
                current = *u;
            current.Serialize(ar);
        }
        return;
    }
    int32_t version = 0, stamp = 0;
    ar >> version >> stamp;
    const int32_t n = ReadCountOf(ar, kMinUnitBytes);
    // Read every unit before applying any, so a damaged block changes nothing.
    std::vector<CUnitsUnit> units;
    units.reserve(static_cast<size_t>(std::min<int32_t>(n, CArchive::kReserveCap)));
    for (int32_t k = 0; k < n; ++k) {
        CUnitsUnit unit;
        unit.Serialize(ar);
        units.push_back(std::move(unit));
    }
    // Recorded once the whole block is read, and even when its units are not applied below, since
    // later readers need the version most when it differs.
    m_hasLoadedVersion = true;
    m_loadedVersion = version;
    // Under another version, position k may mean another quantity. The date stamp is read but
    // plays no part in this decision.
    if (version != m_version)
        return;
    // The two counts may differ: surplus stored units are ignored, and quantities beyond the
    // stored ones keep their current unit.
    const int count = std::min(static_cast<int>(units.size()), GetQuantityCount());
    // The shift by one skips the dimensionless entry. A stored unit whose name the quantity lacks
    // is added to it, so the table can grow here.
    for (int k = 0; k < count; ++k)
        m_quantities[static_cast<size_t>(k + 1)]->SelectUnit(units[static_cast<size_t>(k)]);
}
