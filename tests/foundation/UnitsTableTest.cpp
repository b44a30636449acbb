/*
 * Checks the units table: its built-in rows, conversion to and from SI, editing of unit lists, and
 * its archive forms. A table holds quantities by index, and each quantity holds units and a
 * current index. A shown value becomes SI as value * factor + offset, without the offset for a
 * difference. Serialize stores the whole table, SerializeCurrentUnits only the chosen unit of each
 * quantity. Expected bytes are put together by hand, and damaged input has to end in a
 * CArchiveException with the right cause.
 */
#include "foundation/UnitsTable.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include "common/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// A short 8-bit archive string: the length byte, then the CP1252 bytes.
QByteArray Text(const QByteArray& cp1252)
{
    // One length byte serves only texts shorter than 255 bytes; longer ones use another form, so
    // keep the names passed here short.
    return QByteArray(1, static_cast<char>(cp1252.size())) + cp1252;
}

// A stored unit with an empty second text.
QByteArray UnitRecord(const QByteArray& name, double factor, double offset)
{
    return Bytes().raw(Text(name)).raw(Text("")).f64(factor).f64(offset);
}

QString Degree(const char* rest)
{
    // The degree sign is built from its code point, so the result does not depend on the encoding
    // of this source.
    return QString(QChar(0xB0)) + QLatin1String(rest);
}

CUnitsTable& Defaults()
{
    // Shared by the tests and filled on the first call. A test that changes units needs a table of
    // its own, or the change would show up in the tests run after it.
    static CUnitsTable table;
    if (table.GetQuantityCount() == 0)
        table.LoadDefaults();
    return table;
}

// ---- The built-in table, as the product documents it -----------------------------------

struct ListedUnit
{
    const char* name; // Latin-1
    double factor;    // to 12 significant digits
    // The SI value of the unit's zero point, such as 273.15 for degrees Celsius.
    double offset;
};

struct ListedQuantity
{
    const char* name;
    std::vector<ListedUnit> units;
};

// The position of a row is the quantity's index and the position in its list is the unit's index:
// Length is row 9 and "in" its unit 4. Stored tables rely on both, so the order matters as much as
// the values. "\xB0" is kept apart from a following "C" or "F" because those are hex digits and
// would be read as part of the escape.
const std::vector<ListedQuantity> kListed = {
    {"Acceleration", {{"m/sec^2", 1, 0}, {"ft/sec^2", 0.3048, 0}}},
    {"Angle", {{"deg", 0.0174532925199, 0}, {"rad", 1, 0}, {"grad", 0.0157079632679, 0}}},
    {"Angular Velocity", {{"rpm", 0.10471975512, 0}, {"rad/sec", 1, 0}}},
    {"Area", {{"m^2", 1, 0}, {"mm^2", 1e-06, 0}, {"cm^2", 0.0001, 0}, {"in^2", 0.00064516, 0},
              {"ft^2", 0.09290304, 0}, {"yd^2", 0.83612736, 0}}},
    {"Density", {{"kg/m^3", 1, 0}, {"lb/ft^3", 16.018463374, 0}}},
    {"Heat Capacity", {{"J/kg*K", 1, 0}, {"BTU/lb*F", 4186.8, 0}}},
    {"Heat Flux", {{"W/m^2", 1, 0}, {"BTU/sec*m^2", 1055.05585262, 0}, {"BTU/sec*in^2", 1635339.84224, 0}}},
    {"Heat Transfer Coefficient", {{"W/m^2*K", 1, 0}, {"BTU/ft^2*hr*F", 5.67826334111, 0}}},
    {"Inertial Resistance Factor", {{"1/m", 1, 0}, {"1/in", 39.3700787402, 0}, {"1/ft", 3.28083989501, 0}}},
    {"Length", {{"mm", 0.001, 0}, {"cm", 0.01, 0}, {"m", 1, 0}, {"km", 1000, 0}, {"in", 0.0254, 0},
                {"ft", 0.3048, 0}, {"yd", 0.9144, 0}, {"mi", 1609.344, 0}, {"thou", 2.54e-05, 0},
                {"U", 0.04445, 0}, {"mil", 2.54e-05, 0}}},
    {"Mass", {{"kg", 1, 0}, {"lb", 0.45359237, 0}}},
    {"Mass Flow Rate", {{"kg/sec", 1, 0}, {"kg/min", 0.0166666666667, 0}, {"lb/sec", 0.45359237, 0},
                        {"lb/min", 0.00755987283333, 0}}},
    {"Molecular Mass", {{"g/mole", 1, 0}, {"lb/mole", 0.45359237, 0}}},
    {"Permeability Coefficient", {{"m^2", 1, 0}, {"ft^2", 0.09290304, 0}}},
    {"Power", {{"kW", 1000, 0}, {"Ton", 3516.85284207, 0}, {"W", 1, 0}, {"BTU/sec", 1055.05585262, 0},
               {"BTU/min", 17.5842642103, 0}}},
    {"Pressure", {{"Pa", 1, 0}, {"lbf/ft^2", 47.8802695361, 0}, {"lbf/in^2", 6894.7588132, 0},
                  {"mm Hg", 133.32, 0}, {"in Hg", 3386.328, 0}, {"mm H2O", 9.80665, 0},
                  {"atm", 101325, 0}, {"in H2O", 249.08891, 0}}},
    {"Pressure Gradient", {{"Pa/m", 1, 0}, {"lbf/ft^3", 157.087498478, 0}, {"lbf/in^3", 271447.19737, 0}}},
    {"Resistivity", {{"K*m^2/W", 1, 0}, {"K*mm^2/W", 1e-06, 0}}},
    {"Surface Roughness", {{"mm", 0.001, 0}, {"m", 1, 0}, {"in", 0.0254, 0}, {"ft", 0.3048, 0}}},
    {"Temperature", {{"\xB0K", 1, 0}, {"\xB0" "C", 1, 273.15}, {"\xB0" "F", 0.555555555556, 255.372222222}}},
    {"Thermal Conductivity", {{"W/m*K", 1, 0}, {"BTU/hr*ft*F", 1.73073466637, 0}}},
    {"Thermal Expansion Coefficient", {{"1/K", 1, 0}, {"1/F", 1.8, 0}}},
    {"Thermal Resistance", {{"\xB0" "C/W", 1, 0}}},
    {"Time", {{"sec", 1, 0}, {"msec", 0.001, 0}, {"min", 60, 0}, {"hour", 3600, 0}}},
    {"Turbulence Kinetic Energy", {{"m^2/s^2", 1, 0}}},
    {"Velocity", {{"m/sec", 1, 0}, {"ft/min", 0.00508, 0}, {"ft/sec", 0.3048, 0}}},
    {"Viscosity Dynamic", {{"Pa*sec", 1, 0}, {"lbf*sec/ft^2", 47.8802695361, 0}}},
    {"Viscosity Kinematic", {{"m^2/sec", 1, 0}, {"ft^2/hr", 2.58064e-05, 0}}},
    {"Volumetric Flow Rate", {{"m^3/sec", 1, 0}, {"ft^3/sec", 0.028316846592, 0},
                              {"ft^3/min", 0.0004719474432, 0}, {"L/min", 1.66666666667e-05, 0},
                              {"Gal/min", 6.30901973333e-05, 0}}},
    {"Electrical Resistivity", {{"Ohm*m", 1, 0}}},
    {"Seebeck Coefficient", {{"Volt/K", 1, 0}}},
    {"Current", {{"Amps", 1, 0}}},
    {"Voltage", {{"Volt", 1, 0}}},
    {"Volume", {{"cm^3", 1e-06, 0}, {"m^3", 1, 0}, {"mm^3", 1e-09, 0}, {"in^3", 1.6387064e-05, 0},
                {"ft^3", 0.028316846592, 0}, {"yd^3", 0.764554857984, 0}}},
};

// Equal to the 12 significant digits the listing gives.
bool SameTo12Digits(double actual, double listed)
{
    // A relative bound around zero would have no width, so a zero offset has to match exactly.
    if (listed == 0)
        return actual == 0;
    // Rounding to 12 significant digits is off by at most 5e-12 of the value, the worst case being
    // a listed number that starts with 1. The bound of 6e-12 leaves a little room for double
    // arithmetic.
    return std::fabs(actual - listed) <= 6e-12 * std::fabs(listed);
}

TEST(UnitsTable, DefaultsHoldTheBuiltInQuantitiesAndUnits)
{
    const CUnitsTable& t = Defaults();
    EXPECT_TRUE(t.IsCurrentVersion());
    EXPECT_EQ(t.GetVersion(), 5);
    EXPECT_EQ(t.GetDateStamp(), 0x20070724);
    // An assertion that ends the test, because the loop uses the table's count to index kListed.
    ASSERT_EQ(t.GetQuantityCount(), static_cast<int>(kListed.size()));
    for (int q = 0; q < t.GetQuantityCount(); ++q) {
        const ListedQuantity& want = kListed[static_cast<size_t>(q)];
        const CUnitsQuantity* got = t.GetQuantity(q);
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got->GetName(), QLatin1String(want.name));
        // A fresh table has the first unit of each quantity current, so the first place in a list
        // is also the default choice.
        EXPECT_EQ(got->GetCurrentIndex(), 0);
        ASSERT_EQ(got->GetUnitCount(), static_cast<int>(want.units.size()));
        for (int u = 0; u < got->GetUnitCount(); ++u) {
            const ListedUnit& w = want.units[static_cast<size_t>(u)];
            const CUnitsUnit* g = got->GetUnit(u);
            EXPECT_EQ(g->m_name, QString::fromLatin1(w.name));
            EXPECT_TRUE(g->m_text2.isEmpty());
            EXPECT_TRUE(SameTo12Digits(g->m_factor, w.factor)) << w.name << " " << g->m_factor;
            EXPECT_TRUE(SameTo12Digits(g->m_offset, w.offset)) << w.name << " " << g->m_offset;
        }
    }
    // The quantity indices callers use name the right rows.
    EXPECT_EQ(t.GetQuantity(CUnitsTable::qLength)->GetName(), "Length");
    EXPECT_EQ(t.GetQuantity(CUnitsTable::qTemperature)->GetName(), "Temperature");
    EXPECT_EQ(t.GetQuantity(CUnitsTable::qVolume)->GetName(), "Volume");
}

TEST(UnitsTable, FreshTableShowsTheFirstUnits)
{
    const CUnitsTable& t = Defaults();
    EXPECT_EQ(t.GetCurrentUnitName(CUnitsTable::qLength), "mm");
    EXPECT_EQ(t.GetCurrentUnitName(CUnitsTable::qPower), "kW");
    EXPECT_EQ(t.GetCurrentUnitName(CUnitsTable::qTemperature), Degree("K"));
    EXPECT_EQ(t.GetCurrentUnitName(CUnitsTable::qVolume), "cm^3");
    EXPECT_EQ(t.GetCurrentUnitName(CUnitsTable::qThermalResistance), Degree("C/W"));
}

TEST(UnitsTable, EmptyTableHoldsOnlyDimensionless)
{
    CUnitsTable t;
    EXPECT_EQ(t.GetQuantityCount(), 0);
    EXPECT_EQ(t.GetVersion(), 0);
    EXPECT_FALSE(t.IsCurrentVersion());
    // Index -1 is reserved for the "Dimensionless" quantity. It is there even in an empty table,
    // is not part of the quantity count, and has one unit without a name. Index 0 is an ordinary
    // row and gives null until rows are loaded.
    const CUnitsQuantity* d = t.GetQuantity(-1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetName(), "Dimensionless");
    ASSERT_EQ(d->GetUnitCount(), 1);
    EXPECT_TRUE(d->GetUnit(0)->m_name.isEmpty());
    EXPECT_EQ(t.GetQuantity(0), nullptr);
}

struct ConversionCase
{
    int q;
    int unit;
    double shown;
    double si;
    // True when the value is a difference between two levels, for which the offset must be left
    // out.
    bool difference;
};

// One or more per quantity; the SI side is worked out by hand from the unit's definition.
const ConversionCase kConversions[] = {
    {CUnitsTable::qAcceleration, 1, 10, 3.048, false},
    {CUnitsTable::qAngle, 0, 180, 3.141592653589793, false},
    {CUnitsTable::qAngle, 2, 200, 3.141592653589793, false},
    {CUnitsTable::qAngularVelocity, 0, 60, 2 * 3.141592653589793, false},
    {CUnitsTable::qArea, 4, 1, 0.09290304, false},
    {CUnitsTable::qDensity, 1, 1, 16.01846337396014, false},
    {CUnitsTable::qHeatCapacity, 1, 2, 8373.6, false},
    {CUnitsTable::qHeatFlux, 2, 1, 1635339.8422406844, false},
    {CUnitsTable::qHeatTransferCoefficient, 1, 1, 5.678263341113487, false},
    {CUnitsTable::qInertialResistanceFactor, 1, 1, 39.37007874015748, false},
    {CUnitsTable::qLength, 0, 12.5, 0.0125, false},
    {CUnitsTable::qLength, 7, 1, 1609.344, false},
    {CUnitsTable::qLength, 9, 2, 0.0889, false},
    {CUnitsTable::qMass, 1, 2, 0.90718474, false},
    {CUnitsTable::qMassFlowRate, 1, 60, 1, false},
    {CUnitsTable::qMolecularMass, 1, 1, 0.45359237, false},
    {CUnitsTable::qPermeabilityCoefficient, 1, 1, 0.09290304, false},
    {CUnitsTable::qPower, 0, 1.5, 1500, false},
    {CUnitsTable::qPower, 1, 1, 3516.8528420666667, false},
    {CUnitsTable::qPressure, 6, 1, 101325, false},
    {CUnitsTable::qPressureGradient, 2, 1, 271447.19737007876, false},
    {CUnitsTable::qResistivity, 1, 1e6, 1, false},
    {CUnitsTable::qSurfaceRoughness, 2, 1, 0.0254, false},
    {CUnitsTable::qTemperature, 1, 20, 293.15, false},
    {CUnitsTable::qTemperature, 2, 68, 293.15, false},
    {CUnitsTable::qTemperature, 2, -40, 233.15, false},
    {CUnitsTable::qTemperature, 1, 10, 10, true},
    {CUnitsTable::qTemperature, 2, 10, 50.0 / 9.0, true},
    {CUnitsTable::qThermalConductivity, 1, 1, 1.730734666371391, false},
    {CUnitsTable::qThermalExpansionCoefficient, 1, 1, 1.8, false},
    {CUnitsTable::qThermalResistance, 0, 3, 3, false},
    {CUnitsTable::qTime, 3, 2, 7200, false},
    {CUnitsTable::qTurbulenceKineticEnergy, 0, 4, 4, false},
    {CUnitsTable::qVelocity, 1, 100, 0.508, false},
    {CUnitsTable::qViscosityDynamic, 1, 1, 47.8802695361, false},
    {CUnitsTable::qViscosityKinematic, 1, 1, 2.58064e-05, false},
    {CUnitsTable::qVolumetricFlowRate, 3, 60, 0.001, false},
    {CUnitsTable::qElectricalResistivity, 0, 2, 2, false},
    {CUnitsTable::qSeebeckCoefficient, 0, 2, 2, false},
    {CUnitsTable::qCurrent, 0, 2, 2, false},
    {CUnitsTable::qVoltage, 0, 2, 2, false},
    {CUnitsTable::qVolume, 0, 1000, 0.001, false},
    {CUnitsTable::qVolume, 5, 1, 0.764554857984, false},
};

TEST(UnitsTable, ConvertsEachQuantityBothWays)
{
    // A table of its own, because the loop switches current units.
    CUnitsTable t;
    t.LoadDefaults();
    for (const ConversionCase& c : kConversions) {
        // For example, unit 2 of Temperature turns 68 into 68 * 5/9 + 255.3722 = 293.15, while as
        // a difference 10 becomes 10 * 5/9 = 5.5556 with no offset.
        SCOPED_TRACE(testing::Message() << "q " << c.q << " unit " << c.unit << " value " << c.shown);
        // The unit is named in these calls, and they come before the current unit is switched
        // below. A unit seen for the first time therefore cannot pass by way of the current one.
        EXPECT_NEAR(t.ToSIInUnit(c.q, c.unit, c.shown, c.difference), c.si, 1e-12 * std::fabs(c.si));
        EXPECT_NEAR(t.FromSIInUnit(c.q, c.unit, c.si, c.difference), c.shown,
                    1e-12 * std::fabs(c.shown));
        // The same through the current unit.
        t.GetQuantity(c.q)->SetCurrentIndex(c.unit);
        EXPECT_NEAR(t.ToSI(c.q, c.shown, c.difference), c.si, 1e-12 * std::fabs(c.si));
        EXPECT_NEAR(t.FromSI(c.q, c.si, c.difference), c.shown, 1e-12 * std::fabs(c.shown));
    }
}

TEST(UnitsTable, TemperatureLevelsAndDifferences)
{
    CUnitsTable t;
    t.LoadDefaults();
    const int T = CUnitsTable::qTemperature;
    t.GetQuantity(T)->SetCurrentIndex(1); // °C
    EXPECT_DOUBLE_EQ(t.ToSI(T, 20), 293.15);
    EXPECT_DOUBLE_EQ(t.ToSI(T, 10, true), 10);
    // The offset is taken off before dividing by the factor: (0 - 273.15) / 1.
    EXPECT_DOUBLE_EQ(t.FromSI(T, 0), -273.15);
    t.GetQuantity(T)->SetCurrentIndex(2); // °F
    EXPECT_NEAR(t.FromSI(T, 293.15), 68, 1e-9);
    EXPECT_NEAR(t.ToSI(T, 10, true), 5.5556, 1e-4);
    // Going back, a difference is only divided by the factor: 5 / (5/9) = 9.
    EXPECT_NEAR(t.FromSI(T, 5, true), 9, 1e-12);
    // A difference is the difference of two levels.
    EXPECT_NEAR(t.ToSI(T, 80) - t.ToSI(T, 70), t.ToSI(T, 10, true), 1e-12);
}

TEST(UnitsTable, DimensionlessAndUnknownQuantitiesConvertNothing)
{
    const CUnitsTable& t = Defaults();
    // The built-in rows are 0 to 33, so 34 is the first index past the end. The value must come
    // back exactly as given, also when a unit index such as 3 is passed, so the comparison has no
    // tolerance.
    for (int q : {-1, -2, 34, 1000}) {
        EXPECT_EQ(t.FromSI(q, 42.5), 42.5);
        EXPECT_EQ(t.ToSI(q, 42.5, true), 42.5);
        EXPECT_EQ(t.FromSIInUnit(q, 3, 42.5), 42.5);
        EXPECT_TRUE(t.GetCurrentUnitName(q).isEmpty());
    }
    // Unlike -1, other negative indices have no quantity behind them, although conversion accepts
    // them.
    EXPECT_EQ(t.GetQuantity(-2), nullptr);
    // A unit index beyond the units means the current unit.
    EXPECT_DOUBLE_EQ(t.FromSIInUnit(CUnitsTable::qLength, 11, 0.5), 500);
    // Length has units 0 to 10, so both 11 above and -1 here fall back to the current "mm": 0.5 m
    // is 500 mm.
    EXPECT_DOUBLE_EQ(t.ToSIInUnit(CUnitsTable::qLength, -1, 500), 0.5);
}

TEST(UnitsQuantity, SelectUnitFindsByExactNameOrAppendsACopy)
{
    CUnitsTable t;
    t.LoadDefaults();
    CUnitsQuantity* length = t.GetQuantity(CUnitsTable::qLength);
    // The factor of 99 is wrong on purpose. The name alone is the key, so the existing unit is
    // selected and the passed factor is dropped.
    length->SelectUnit(CUnitsUnit("in", 99.0));
    EXPECT_EQ(length->GetCurrentIndex(), 4);
    EXPECT_EQ(length->GetUnit(4)->m_factor, 0.0254); // found by name, factor untouched
    CUnitsUnit dm("dm", 0.1, 0.5);
    dm.m_text2 = "x";
    // No unit has this name, so a copy joins the 11 built-in ones at index 11 and becomes current.
    // The copy has to take the second text and the offset along.
    length->SelectUnit(dm);
    ASSERT_EQ(length->GetUnitCount(), 12);
    EXPECT_EQ(length->GetCurrentIndex(), 11);
    EXPECT_EQ(length->GetUnit(11)->m_name, "dm");
    EXPECT_EQ(length->GetUnit(11)->m_text2, "x");
    EXPECT_EQ(length->GetUnit(11)->m_offset, 0.5);
    // "MM" does not match "mm" and is appended as the thirteenth unit.
    length->SelectUnit(CUnitsUnit("MM", 0.001)); // names compare case-sensitively
    EXPECT_EQ(length->GetUnitCount(), 13);
}

TEST(UnitsQuantity, RemoveUnitKeepsTheIndexInRange)
{
    CUnitsTable t;
    t.LoadDefaults();
    CUnitsQuantity* time = t.GetQuantity(CUnitsTable::qTime); // sec msec min hour
    time->SetCurrentIndex(3);
    // The current unit is itself the one removed, and it was the last.
    time->RemoveUnit(3);
    EXPECT_EQ(time->GetUnitCount(), 3);
    EXPECT_EQ(time->GetCurrentIndex(), 2); // the new last unit
    // Three units become two, so index 2 has to drop to 1 or GetCurrentUnit would look past the
    // end.
    time->RemoveUnit(0);
    EXPECT_EQ(time->GetCurrentIndex(), 1); // lowered to the last unit
    EXPECT_EQ(time->GetCurrentUnit()->m_name, "min");
    time->SetCurrentIndex(0);
    time->RemoveUnit(1);
    EXPECT_EQ(time->GetCurrentIndex(), 0); // not moved while in range
    time->AddUnit(new CUnitsUnit("hour", 3600));
    // Two units are left, so 7 and -1 name nothing and the count has to stay the same.
    time->RemoveUnit(7);  // invalid: nothing
    time->RemoveUnit(-1);
    EXPECT_EQ(time->GetUnitCount(), 2);
    time->SetCurrentIndex(5); // out of range: ignored
    EXPECT_EQ(time->GetCurrentIndex(), 0);
}

TEST(UnitsQuantity, CopyFromIsDeep)
{
    CUnitsTable t;
    t.LoadDefaults();
    CUnitsQuantity copy;
    copy.CopyFrom(*t.GetQuantity(CUnitsTable::qPressure));
    // The source is changed after the copy was made; a copy that shared its units would show the
    // factor 2.
    t.GetQuantity(CUnitsTable::qPressure)->GetUnit(1)->m_factor = 2;
    EXPECT_EQ(copy.GetName(), "Pressure");
    EXPECT_EQ(copy.GetUnitCount(), 8);
    EXPECT_EQ(copy.GetUnit(1)->m_factor, 47.8802695361);
}

TEST(UnitsTable, ResetToFirstUnitsAndLoadDefaultsFrom)
{
    CUnitsTable t;
    t.LoadDefaults();
    t.GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(2);
    t.GetQuantity(CUnitsTable::qPower)->SetCurrentIndex(2);
    t.ResetToFirstUnits();
    EXPECT_EQ(t.GetCurrentUnitName(CUnitsTable::qLength), "mm");
    EXPECT_EQ(t.GetCurrentUnitName(CUnitsTable::qPower), "kW");

    t.Clear();
    // Clear drops the rows together with the version, so a cleared table no longer counts as
    // current.
    EXPECT_EQ(t.GetQuantityCount(), 0);
    EXPECT_EQ(t.GetVersion(), 0);
    // Appends the built-in rows from 30 on, that is 30 to 33, at the end of the table. In an empty
    // table row 30 lands at index 0, so rows match the table's quantity constants only when the
    // first 30 are already there.
    t.LoadDefaultsFrom(30);
    ASSERT_EQ(t.GetQuantityCount(), 4);
    EXPECT_EQ(t.GetQuantity(0)->GetName(), "Seebeck Coefficient");
    EXPECT_EQ(t.GetQuantity(3)->GetName(), "Volume");
    // There is no row 34, so a table that is complete already gains nothing.
    t.LoadDefaultsFrom(34);
    EXPECT_EQ(t.GetQuantityCount(), 4);
}

// ---- Archive forms ------------------------------------------------------------------------

// A table of one quantity with two units, as stored.
Bytes SmallTableBytes()
{
    Bytes b;
    // Version, date stamp and the number of quantities.
    b.i32(5).i32(0x20070724).i32(1);
    // A quantity is stored as its name, its current index and its unit count, followed by the
    // units.
    b.raw(Text("Temperature")).i32(1).i32(2);
    b.raw(UnitRecord("\xB0K", 1, 0)).raw(UnitRecord("\xB0" "C", 1, 273.15));
    return b;
}

// Builds in memory what SmallTableBytes spells out in bytes, so the two must be changed together.
// Units go to their quantity and the quantity to the table; the caller frees only the table.
CUnitsTable* MakeSmallTable()
{
    auto* t = new CUnitsTable;
    // A new table has version 0, so the header fields must be set by hand to match the expected
    // bytes.
    t->SetVersion(5, 0x20070724);
    auto* q = new CUnitsQuantity("Temperature");
    q->AddUnit(new CUnitsUnit(Degree("K"), 1));
    q->AddUnit(new CUnitsUnit(Degree("C"), 1, 273.15));
    // Has to come after the units are added, since an index out of range is ignored.
    q->SetCurrentIndex(1);
    t->AddQuantity(q);
    return t;
}

TEST(UnitsTableArchive, StoresTheDocumentedBytes)
{
    std::unique_ptr<CUnitsTable> t(MakeSmallTable());
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { t->Serialize(ar); });
    EXPECT_EQ(Hex(bytes), Hex(SmallTableBytes().bytes()));

    // As an object (the profile form): the new-class record, then the fields.
    const QByteArray object = StoreBytes([&](CArchive& ar) { ar.WriteObject(t.get()); });
    Bytes expected;
    // The class record ends with the length of the name, 0b 00 in little-endian order, for the 11
    // letters of "CUnitsTable". The fields after it are the same as without the record.
    expected.raw(QByteArray::fromHex("ffff 0000 0b00")).raw("CUnitsTable").raw(SmallTableBytes().bytes());
    EXPECT_EQ(Hex(object), Hex(expected.bytes()));
}

TEST(UnitsTableArchive, ShortStoreIsCompletedFromTheBuiltInRows)
{
    const QByteArray bytes = SmallTableBytes().bytes();
    CUnitsTable t;
    LoadBytes(bytes, [&](CArchive& ar) { t.Serialize(ar); });
    EXPECT_TRUE(t.IsCurrentVersion());
    // One stored quantity plus the built-in rows 1 to 33.
    ASSERT_EQ(t.GetQuantityCount(), 34);
    // Position 0 stands for built-in row 0, whatever its stored name.
    EXPECT_EQ(t.GetQuantity(0)->GetName(), "Temperature");
    EXPECT_EQ(t.GetCurrentUnitName(0), Degree("C"));
    // Completion goes on from the stored count and does not look at names: "Angle" is built-in row
    // 1, and "Acceleration", row 0, is not brought back.
    EXPECT_EQ(t.GetQuantity(1)->GetName(), "Angle");
    EXPECT_EQ(t.GetQuantity(33)->GetName(), "Volume");
}

TEST(UnitsTableArchive, FullTableRoundTrips)
{
    CUnitsTable t;
    t.LoadDefaults();
    t.GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(4);
    t.GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1);
    // A fifth unit, at index 4, with a second text of its own. Neither is in the built-in table,
    // so both can only come back from the stored bytes.
    t.GetQuantity(CUnitsTable::qTime)->AddUnit(new CUnitsUnit("day", 86400));
    t.GetQuantity(CUnitsTable::qTime)->GetUnit(4)->m_text2 = "user";
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { t.Serialize(ar); });

    CUnitsTable back;
    LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    // Storing the loaded table again compares all stored fields at once; the checks after it name
    // the ones that matter most to a user.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { back.Serialize(ar); }), bytes);
    EXPECT_EQ(back.GetCurrentUnitName(CUnitsTable::qLength), "in");
    EXPECT_EQ(back.GetQuantity(CUnitsTable::qTime)->GetUnit(4)->m_text2, "user");
    // The degree sign is the single CP1252 byte 0xB0.
    EXPECT_TRUE(bytes.contains(QByteArray("\x02\xB0" "C", 3)));

    // Thirty quantities stored come back as thirty-four.
    CUnitsTable shorter;
    shorter.LoadDefaults();
    QByteArray thirty = StoreBytes([&](CArchive& ar) {
        // The table holds 34 rows, but the count written is 30 and only 30 rows follow, as a table
        // with fewer quantities would be stored.
        ar << int32_t(5) << int32_t(0x20070724) << int32_t(30);
        for (int q = 0; q < 30; ++q)
            shorter.GetQuantity(q)->Serialize(ar);
    });
    CUnitsTable completed;
    LoadBytes(thirty, [&](CArchive& ar) { completed.Serialize(ar); });
    ASSERT_EQ(completed.GetQuantityCount(), 34);
    for (int q = 30; q < 34; ++q) {
        EXPECT_EQ(completed.GetQuantity(q)->GetName(), Defaults().GetQuantity(q)->GetName());
        // Completed rows start at their first unit, as in a fresh table.
        EXPECT_EQ(completed.GetQuantity(q)->GetCurrentIndex(), 0);
    }
}

struct DamagedCase
{
    const char* what;
    QByteArray bytes;
    // The expected m_cause: genericException for a value that was read but cannot be right,
    // endOfFile when the data ends before what it announces.
    int cause;
};

QByteArray OneQuantity(int32_t current, int32_t count, double factor, double offset)
{
    Bytes b;
    b.i32(5).i32(0x20070724).i32(1).raw(Text("Length")).i32(current).i32(count);
    // At most four units are written, so a count like 0x7FFFFFFF announces far more than the bytes
    // hold, and building the case stays cheap. A negative count writes none.
    for (int32_t i = 0; i < count && i < 4; ++i)
        b.raw(UnitRecord("mm", factor, offset));
    // Trailing bytes, so the counts are not refused for running past the end.
    return b.raw(QByteArray(64, '\0')).bytes();
}

TEST(UnitsTableArchive, DamagedTablesAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // With two units the valid indices are 0 and 1, so 2 is already past the end. A zero factor of
    // either sign is refused because converting from SI divides by it; NaN and infinity would
    // spoil each value converted. Huge counts must end as endOfFile, which keeps a damaged count
    // from being taken as a size to prepare for.
    const std::vector<DamagedCase> cases = {
        {"current unit past the end", OneQuantity(2, 2, 0.001, 0), CArchiveException::genericException},
        {"current unit negative", OneQuantity(-1, 2, 0.001, 0), CArchiveException::genericException},
        {"no units", OneQuantity(0, 0, 0.001, 0), CArchiveException::genericException},
        {"negative unit count", OneQuantity(0, -3, 0.001, 0), CArchiveException::genericException},
        {"huge unit count", OneQuantity(0, 0x7FFFFFFF, 0.001, 0), CArchiveException::endOfFile},
        {"factor zero", OneQuantity(0, 1, 0.0, 0), CArchiveException::genericException},
        {"factor negative zero", OneQuantity(0, 1, -0.0, 0), CArchiveException::genericException},
        {"factor NaN", OneQuantity(0, 1, nan, 0), CArchiveException::genericException},
        {"factor infinite", OneQuantity(0, 1, inf, 0), CArchiveException::genericException},
        {"offset NaN", OneQuantity(0, 1, 1, nan), CArchiveException::genericException},
        {"offset infinite", OneQuantity(0, 1, 1, -inf), CArchiveException::genericException},
        {"negative quantity count", Bytes().i32(5).i32(0x20070724).i32(-1).bytes(),
         CArchiveException::genericException},
        {"huge quantity count", Bytes().i32(5).i32(0x20070724).i32(1000000).bytes(),
         CArchiveException::endOfFile},
        {"empty", QByteArray(), CArchiveException::endOfFile},
        {"string length past the end", Bytes().i32(5).i32(0x20070724).i32(1).raw("\xFF\x10\x00").bytes(),
         CArchiveException::endOfFile},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        CUnitsTable t;
        try {
            LoadBytes(c.bytes, [&](CArchive& ar) { t.Serialize(ar); });
            // Reached only when no exception came. It records the failure and lets the loop go on,
            // so one run reports all the cases that were wrongly accepted.
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        EXPECT_FALSE(t.IsCurrentVersion()); // a half-read table never passes as current
    }
}

TEST(UnitsTableArchive, EveryTruncationIsRefused)
{
    CUnitsTable full;
    full.LoadDefaults();
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { full.Serialize(ar); });
    // Runs over each proper prefix, from no bytes at all to one byte short of the whole table.
    for (int n = 0; n < bytes.size(); ++n) {
        CUnitsTable t;
        try {
            LoadBytes(bytes.left(n), [&](CArchive& ar) { t.Serialize(ar); });
            ADD_FAILURE() << "loaded " << n << " bytes";
        } catch (const CArchiveException& e) {
            // The cause must be endOfFile at each cut, never genericException: a number cut in
            // half has to be noticed as missing data before its value is judged.
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << n;
        }
    }
}

// ---- The current units of a project --------------------------------------------------------

TEST(UnitsTableArchive, CurrentUnitsStoreTheDocumentedBytes)
{
    std::unique_ptr<CUnitsTable> t(MakeSmallTable());
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { t->SerializeCurrentUnits(ar); });
    // After version, stamp and count there is one unit record for each quantity, the current one.
    // Neither the quantity's name nor the unit's index is stored, so a reader matches quantities
    // by position and units by name.
    const QByteArray expected =
        Bytes().i32(5).i32(0x20070724).i32(1).raw(UnitRecord("\xB0" "C", 1, 273.15)).bytes();
    EXPECT_EQ(Hex(bytes), Hex(expected));
}

TEST(UnitsTableArchive, CurrentUnitsApplyOnlyForTheSameVersion)
{
    CUnitsTable saved;
    saved.LoadDefaults();
    saved.GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(4);      // in
    saved.GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1); // °C
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { saved.SerializeCurrentUnits(ar); });

    CUnitsTable t;
    t.LoadDefaults();
    LoadBytes(bytes, [&](CArchive& ar) { t.SerializeCurrentUnits(ar); });
    EXPECT_EQ(t.GetCurrentUnitName(CUnitsTable::qLength), "in");
    EXPECT_EQ(t.GetCurrentUnitName(CUnitsTable::qTemperature), Degree("C"));
    // "in" was found among the 11 built-in units, so it was selected and not added a second time.
    EXPECT_EQ(t.GetQuantity(CUnitsTable::qLength)->GetUnitCount(), 11);

    // Another stored version changes no current unit, and leaves the table's own version alone
    // so later projects still apply theirs and the profile keeps the user's table.
    QByteArray other = bytes;
    // The version is the first field and is stored with its low byte first, so this turns 5 into 4
    // and leaves the rest of the block intact.
    other[0] = 4;
    CUnitsTable u;
    u.LoadDefaults();
    EXPECT_FALSE(u.HasLoadedVersion());
    // The block is read without an exception although none of its units are applied.
    LoadBytes(other, [&](CArchive& ar) { u.SerializeCurrentUnits(ar); });
    EXPECT_EQ(u.GetCurrentUnitName(CUnitsTable::qLength), "mm");
    EXPECT_EQ(u.GetVersion(), 5);
    EXPECT_TRUE(u.IsCurrentVersion());
    // The block's version is kept for the readers after it until the load is over.
    EXPECT_TRUE(u.HasLoadedVersion());
    EXPECT_EQ(u.GetLoadedVersion(), 4);
    u.ForgetLoadedVersion();
    EXPECT_FALSE(u.HasLoadedVersion());
    // The intact block is applied after the refused one, which would fail if the refused block had
    // overwritten the table's own version with 4.
    LoadBytes(bytes, [&](CArchive& ar) { u.SerializeCurrentUnits(ar); });
    EXPECT_EQ(u.GetCurrentUnitName(CUnitsTable::qLength), "in");
    EXPECT_EQ(u.GetLoadedVersion(), 5);
}

TEST(UnitsTableArchive, UnknownProjectUnitIsAddedAndMadeCurrent)
{
    Bytes b;
    b.i32(5).i32(0).i32(36); // the stamp is not checked; more units than quantities are skipped
    for (int k = 0; k < 36; ++k) {
        // The block has no quantity names, so a unit belongs to the quantity at its position. Only
        // the one at Length is looked at below; the last two, 34 and 35, have no quantity to go
        // to.
        if (k == CUnitsTable::qLength)
            b.raw(UnitRecord("dm", 0.1, 0.0));
        else
            b.raw(UnitRecord("?", 1, 0));
    }
    CUnitsTable t;
    t.LoadDefaults();
    LoadBytes(b.bytes(), [&](CArchive& ar) { t.SerializeCurrentUnits(ar); });
    CUnitsQuantity* length = t.GetQuantity(CUnitsTable::qLength);
    // The 11 built-in units and "dm". The unit brings its own factor, so 3 dm converts to 0.3 m.
    ASSERT_EQ(length->GetUnitCount(), 12);
    EXPECT_EQ(length->GetCurrentUnit()->m_name, "dm");
    EXPECT_DOUBLE_EQ(t.ToSI(CUnitsTable::qLength, 3), 0.3);
    EXPECT_EQ(t.GetQuantityCount(), 34);
    // The stamp of 0 in the block does not replace the table's own.
    EXPECT_EQ(t.GetDateStamp(), 0x20070724);
}

TEST(UnitsTableArchive, DamagedCurrentUnitsChangeNothing)
{
    // In the first two cases the first unit, "in", is intact and the trouble comes after it. It
    // belongs to quantity 0, Acceleration, which has no such unit and would gain one if units were
    // applied as they are read.
    const std::vector<DamagedCase> cases = {
        {"factor zero in the last unit",
         Bytes().i32(5).i32(0).i32(2).raw(UnitRecord("in", 0.0254, 0)).raw(UnitRecord("x", 0, 0)).bytes(),
         CArchiveException::genericException},
        {"truncated", Bytes().i32(5).i32(0).i32(2).raw(UnitRecord("in", 0.0254, 0)).bytes(),
         CArchiveException::endOfFile},
        {"negative count", Bytes().i32(5).i32(0).i32(-2).bytes(), CArchiveException::genericException},
        {"huge count", Bytes().i32(5).i32(0).i32(0x40000000).bytes(), CArchiveException::endOfFile},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        CUnitsTable t;
        t.LoadDefaults();
        try {
            LoadBytes(c.bytes, [&](CArchive& ar) { t.SerializeCurrentUnits(ar); });
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        EXPECT_EQ(t.GetCurrentUnitName(CUnitsTable::qAcceleration), "m/sec^2");
        // Still two units and the old current one, so the whole block has to be read and checked
        // before any part of it is applied.
        EXPECT_EQ(t.GetQuantity(CUnitsTable::qAcceleration)->GetUnitCount(), 2);
    }
}

} // namespace
