/*
 * Checks material records of five classes (base, solid, liquid, gas, surface) through the base
 * interface, then through the archive. Small builders fill a record with known numbers; the tests
 * read it back by property index, overwrite it, clone it and measure its distance to another
 * record. The recurring rule is the unset state: -DBL_MAX for a double and 0x80000000 for the flag
 * of a gas, which reads as an empty variant and makes two records incomparable. The archive tests
 * spell out the expected bytes by hand and use them both to check writing and as input for
 * reading.
 */
#include "model/materials/MaterialObj.h"

#include "foundation/UnitsTable.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <memory>

namespace {

// Shared by the builders; the archive tests expect its five letters in the stored bytes, so the
// text here and there must change together.
const QString kName = QStringLiteral("Probe");

// The category has a default because it takes part neither in Distance nor in the archived bytes;
// only the clone test looks at it.
std::unique_ptr<CMaterialSolid> Solid(double kx, double ky, double kz, double density, double cp,
                                      int32_t category = kCategoryOthers)
{
    auto m = std::make_unique<CMaterialSolid>();
    m->Init(&kName, kx, ky, kz, density, cp, category);
    return m;
}

std::unique_ptr<CMaterialLiquid> Liquid(double k, double density, double cp, double mu, double beta)
{
    auto m = std::make_unique<CMaterialLiquid>();
    m->Init(&kName, k, density, cp, mu, beta);
    return m;
}

// The flag goes in as the raw 32-bit word, not as a bool, so that tests can store words such as
// 0x10000 or the unset pattern 0x80000000.
std::unique_ptr<CMaterialGas> Gas(double mass, double cp, int32_t monatomic, double sigma, double energy)
{
    auto m = std::make_unique<CMaterialGas>();
    m->Init(&kName, mass, cp, monatomic, sigma, energy);
    return m;
}

std::unique_ptr<CMaterialSurface> Surface(double emissivity, double absorptivity)
{
    auto m = std::make_unique<CMaterialSurface>();
    m->Init(&kName, emissivity, absorptivity);
    return m;
}

// The indices each class answers, with the value its test record holds there.
struct TIndexCase
{
    const char* what;
    // A function rather than a finished record, because the test overwrites the property it has
    // just read and so needs a fresh record for each row.
    std::unique_ptr<CMaterialObj> (*make)();
    int32_t index;
    bool held;
    // Compared only when held is true; the rows of unanswered indices carry a 0 that is not looked
    // at.
    double value;
};

// The five arguments differ from one another, so the value read at an index tells which property
// was picked. The liquid builder does the same.
std::unique_ptr<CMaterialObj> MakeSolid()
{
    return Solid(1, 2, 3, 4, 5);
}
std::unique_ptr<CMaterialObj> MakeLiquid()
{
    return Liquid(1, 2, 3, 4, 5);
}
std::unique_ptr<CMaterialObj> MakeGas()
{
    return Gas(1, 2, 1, 4, 5);
}
std::unique_ptr<CMaterialObj> MakeSurface()
{
    return Surface(0.25, 0.75);
}
// The base class has a name but no property values, which makes it the record that answers no
// index at all.
std::unique_ptr<CMaterialObj> MakeBase()
{
    auto m = std::make_unique<CMaterialObj>();
    m->SetName(kName);
    return m;
}

// Index order is not the order of the Init arguments: Solid(1, 2, 3, 4, 5) gives 5, the heat
// capacity, at index 5 and 4, the density, at index 6. A solid refuses index 1 and keeps three
// conductivities at 2 to 4, while a liquid answers 1 to 4 with its single one. The last rows step
// outside the valid range on both sides.
const TIndexCase kIndexCases[] = {
    {"solid 1", MakeSolid, 1, false, 0},    {"solid 2", MakeSolid, 2, true, 1},
    {"solid 3", MakeSolid, 3, true, 2},     {"solid 4", MakeSolid, 4, true, 3},
    {"solid 5", MakeSolid, 5, true, 5},     {"solid 6", MakeSolid, 6, true, 4},
    {"solid 7", MakeSolid, 7, false, 0},    {"solid 13", MakeSolid, 13, false, 0},
    {"liquid 1", MakeLiquid, 1, true, 1},   {"liquid 2", MakeLiquid, 2, true, 1},
    {"liquid 3", MakeLiquid, 3, true, 1},   {"liquid 4", MakeLiquid, 4, true, 1},
    {"liquid 5", MakeLiquid, 5, true, 3},   {"liquid 6", MakeLiquid, 6, true, 2},
    {"liquid 11", MakeLiquid, 11, true, 4}, {"liquid 12", MakeLiquid, 12, true, 5},
    {"liquid 10", MakeLiquid, 10, false, 0}, {"gas 5", MakeGas, 5, true, 2},
    {"gas 7", MakeGas, 7, true, 4},         {"gas 8", MakeGas, 8, true, 5},
    {"gas 10", MakeGas, 10, true, 1},       {"gas 2", MakeGas, 2, false, 0},
    {"gas 6", MakeGas, 6, false, 0},        {"surface 13", MakeSurface, 13, true, 0.25},
    {"surface 14", MakeSurface, 14, true, 0.75}, {"surface 5", MakeSurface, 5, false, 0},
    {"base 2", MakeBase, 2, false, 0},      {"base 13", MakeBase, 13, false, 0},
    {"any 0", MakeSolid, 0, false, 0},      {"any 15", MakeLiquid, 15, false, 0},
    {"any -1", MakeGas, -1, false, 0},
};

} // namespace

// A default-constructed record must be distinguishable from one holding zeros, so every index has
// to report "not held" until Init or SetPropValue supplies a value.
TEST(MaterialObj, NewRecordsHaveAnEmptyNameAndNoValues)
{
    const std::unique_ptr<CMaterialObj> records[] = {std::make_unique<CMaterialObj>(),
                                                     std::make_unique<CMaterialSolid>(),
                                                     std::make_unique<CMaterialLiquid>(),
                                                     std::make_unique<CMaterialGas>(),
                                                     std::make_unique<CMaterialSurface>()};
    for (const auto& m : records) {
        SCOPED_TRACE(m->GetRuntimeClass()->m_lpszClassName);
        EXPECT_TRUE(m->GetName().isEmpty());
        for (int32_t index = 0; index <= 15; ++index) {
            // Starts out as a double so that the check for Empty below proves the failed read
            // cleared the variant instead of leaving it alone.
            TMaterialVariant v = TMaterialVariant::FromDouble(7.0);
            EXPECT_FALSE(m->GetPropValue(index, v)) << index;
            EXPECT_EQ(v.vt, TMaterialVariant::Empty) << index;
        }
    }
    // The getters return the raw markers for unset, unlike GetPropValue, which turns them into a
    // failed read. A caller of the getters has to test for the marker before calculating with the
    // result.
    EXPECT_EQ(CMaterialSolid().GetDensity(), -DBL_MAX);
    EXPECT_EQ(CMaterialGas().GetMonatomicFlag(), static_cast<int32_t>(0x80000000u));
}

// Runs the table through reading, writing and reading again, so that the three calls must agree on
// which indices a class has.
TEST(MaterialObj, EachClassAnswersTheIndicesOfItsPhase)
{
    for (const TIndexCase& c : kIndexCases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CMaterialObj> m = c.make();
        // A Bool is neither of the two types expected below, so a call that forgets to write the
        // variant is caught on both branches.
        TMaterialVariant v = TMaterialVariant::FromBool(1);
        EXPECT_EQ(m->GetPropValue(c.index, v), c.held);
        if (c.held) {
            EXPECT_EQ(v.vt, TMaterialVariant::Double);
            EXPECT_EQ(v.dblVal, c.value);
        } else {
            EXPECT_EQ(v.vt, TMaterialVariant::Empty);
        }
        // Setting answers the same indices, and a set value reads back.
        EXPECT_EQ(m->SetPropValue(c.index, TMaterialVariant::FromDouble(42.0)), c.held);
        // After a refused write the typed read must fail too; after an accepted one it must give
        // 42, which no row has as its initial value.
        double read = 0;
        EXPECT_EQ(GetMaterialPropDouble(m.get(), c.index, read), c.held);
        if (c.held) {
            EXPECT_EQ(read, 42.0);
        }
    }
}

// SetPropValue returns true as long as the class has the index, even when the type does not fit.
// The result says that the index is known, not that a value is now held.
TEST(MaterialObj, AValueOfAnotherTypeMakesThePropertyUnset)
{
    auto solid = Solid(1, 2, 3, 4, 5);
    const TMaterialVariant others[] = {TMaterialVariant{}, TMaterialVariant::FromBool(1)};
    for (const TMaterialVariant& other : others) {
        // Restores all five values before the next wrong type is tried, since the previous round
        // left the density unset. The null name is part of the test and is checked after the loop.
        solid->Init(nullptr, 1, 2, 3, 4, 5, kCategoryMetals);
        EXPECT_TRUE(solid->SetPropValue(kMatPropDensity, other));
        TMaterialVariant v;
        EXPECT_FALSE(solid->GetPropValue(kMatPropDensity, v));
        EXPECT_EQ(v.vt, TMaterialVariant::Empty);
        EXPECT_EQ(solid->GetHeatCapacity(), 5.0); // only that property
    }
    EXPECT_EQ(solid->GetName(), kName); // a null name keeps the name
}

// The four indices share one stored number in a liquid, so a write through one of them must show
// through the other three. In a solid, indices 2 to 4 are separate values.
TEST(MaterialObj, WritingAnyConductivityIndexOfALiquidSetsItsOneConductivity)
{
    for (int32_t index : {1, 2, 3, 4}) {
        // A new liquid with conductivity 1 per round, so the 9 read below can only come from the
        // write through this round's index.
        auto liquid = Liquid(1, 2, 3, 4, 5);
        ASSERT_TRUE(liquid->SetPropValue(index, TMaterialVariant::FromDouble(9.0)));
        EXPECT_EQ(liquid->GetConductivity(), 9.0) << index;
        for (int32_t read : {1, 2, 3, 4}) {
            double value = 0;
            ASSERT_TRUE(GetMaterialPropDouble(liquid.get(), read, value));
            EXPECT_EQ(value, 9.0);
        }
    }
}

// The stored word has 32 bits but the variant's boolean has 16. Reading cuts the word to its low
// half, and truth is that half being non-zero.
TEST(MaterialObj, TheMonatomicFlagIsABooleanCarryingTheStoredLowWord)
{
    struct Case
    {
        int32_t stored;
        bool held;
        int16_t boolVal;
        bool truth;
    };
    // 0x10002 has the low half 2 and is true, while 0x10000 has the low half 0 and is false
    // although the word itself is not zero. The unset pattern also has a low half of 0, so it must
    // be recognised from the whole word first or it would pass for a "no".
    const Case cases[] = {
        {1, true, 1, true},
        {0, true, 0, false},
        {0x10000, true, 0, false}, // only the low 16 bits count
        {0x10002, true, 2, true},
        {-1, true, -1, true},
        {static_cast<int32_t>(0x80000000u), false, 0, false}, // unset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto gas = Gas(4, 5194, c.stored, 2.551, 10.22);
        TMaterialVariant v;
        ASSERT_EQ(gas->GetPropValue(kMatPropMonatomic, v), c.held);
        // Starts as the opposite of the expected answer, so a successful call that does not write
        // its result fails the comparison.
        bool truth = !c.truth;
        EXPECT_EQ(GetMaterialPropBool(gas.get(), kMatPropMonatomic, truth), c.held);
        if (c.held) {
            EXPECT_EQ(v.vt, TMaterialVariant::Bool);
            EXPECT_EQ(v.boolVal, c.boolVal);
            EXPECT_EQ(truth, c.truth);
        }
        // The flag is no double, and a double is no flag.
        double d = 0;
        EXPECT_FALSE(GetMaterialPropDouble(gas.get(), kMatPropMonatomic, d));
        EXPECT_FALSE(GetMaterialPropBool(gas.get(), kMatPropHeatCapacity, truth));
    }

    auto gas = Gas(4, 5194, 0, 2.551, 10.22);
    // Writing normalises, unlike Init: any true boolean, here -1, is stored as 1, whereas a word
    // given to Init is kept as it is.
    ASSERT_TRUE(gas->SetPropValue(kMatPropMonatomic, TMaterialVariant::FromBool(-1)));
    EXPECT_EQ(gas->GetMonatomicFlag(), 1);
    ASSERT_TRUE(gas->SetPropValue(kMatPropMonatomic, TMaterialVariant::FromBool(0)));
    EXPECT_EQ(gas->GetMonatomicFlag(), 0);
    // The index is known, so the call succeeds, but a double is not taken as a flag even when it
    // is 1.0; the flag becomes unset.
    ASSERT_TRUE(gas->SetPropValue(kMatPropMonatomic, TMaterialVariant::FromDouble(1.0)));
    EXPECT_FALSE(gas->IsMonatomicSet());
}

// Covers the unit lookup for each index and the conversion applied when a units table is passed to
// GetMaterialPropDouble.
TEST(MaterialObj, PropertyUnitsAndDisplayConversion)
{
    // One entry per index from 0 to 15; -1 means that the index has no quantity to convert by.
    // Among those are indices a class does answer, such as 7 and 8 of a gas, 12 of a liquid and 13
    // and 14 of a surface.
    const int expected[] = {-1,
                            CUnitsTable::qThermalConductivity,
                            CUnitsTable::qThermalConductivity,
                            CUnitsTable::qThermalConductivity,
                            CUnitsTable::qThermalConductivity,
                            CUnitsTable::qHeatCapacity,
                            CUnitsTable::qDensity,
                            -1,
                            -1,
                            -1,
                            CUnitsTable::qMolecularMass,
                            CUnitsTable::qViscosityDynamic,
                            -1,
                            -1,
                            -1,
                            -1};
    for (int32_t index = 0; index < 16; ++index) {
        EXPECT_EQ(GetMaterialPropUnit(index), expected[index]) << index;
    }

    CUnitsTable units;
    units.LoadDefaults();
    CUnitsQuantity* density = units.GetQuantity(CUnitsTable::qDensity);
    ASSERT_EQ(density->GetUnit(1)->m_name, "lb/ft^3");
    // Makes lb/ft^3 the display unit of density. One such unit is 16.018463 kg/m^3, so 2700 is
    // shown as about 168.56.
    density->SetCurrentIndex(1);

    auto solid = Solid(1, 1, 1, 2700, 900);
    double value = 0;
    ASSERT_TRUE(GetMaterialPropDouble(solid.get(), kMatPropDensity, value, &units));
    EXPECT_NEAR(value, 2700 / 16.018463, 1e-4);
    // Without a units table the stored number comes back unconverted, whatever unit the table has
    // selected. Hence the exact comparison here and the tolerance above.
    ASSERT_TRUE(GetMaterialPropDouble(solid.get(), kMatPropDensity, value));
    EXPECT_EQ(value, 2700.0);

    // A failed read leaves the caller's number alone, both for a null record and for an index the
    // solid lacks. This differs from GetPropValue, which empties its variant on failure.
    value = 123;
    EXPECT_FALSE(GetMaterialPropDouble(nullptr, kMatPropDensity, value, &units));
    EXPECT_FALSE(GetMaterialPropDouble(solid.get(), kMatPropEmissivity, value, &units));
    EXPECT_EQ(value, 123.0);
}

// The order of the names is tied to the category numbers 0 to 8. One step beyond either end must
// give a text rather than an access outside the table.
TEST(MaterialObj, CategoryNames)
{
    const char* names[] = {"Alloys", "Leadframes", "Solders",        "Ceramics", "Laminates",
                           "Metals", "Resins",     "Semiconductors", "Others"};
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(GetMaterialCategoryName(i), names[i]);
    }
    EXPECT_EQ(GetMaterialCategoryName(9), "Invalid");
    EXPECT_EQ(GetMaterialCategoryName(-1), "Invalid");
}

// A clone is a separate object of the same runtime class with the same compared values. The
// category of a solid is not carried over and falls back to kCategoryOthers.
TEST(MaterialObj, ClonesKeepClassNameAndValuesButASolidLosesItsCategory)
{
    const std::unique_ptr<CMaterialObj> originals[] = {Solid(225.94, 225.94, 225.94, 2698, 920.5, kCategoryMetals),
                                                       Liquid(0.613, 997, 4179, 0.000852, 0.0002529),
                                                       Gas(4, 5194, 1, 2.551, 10.22), Surface(0.9, 0.45), MakeBase()};
    for (const auto& original : originals) {
        SCOPED_TRACE(original->GetRuntimeClass()->m_lpszClassName);
        const std::unique_ptr<CMaterialObj> copy = original->Clone();
        ASSERT_NE(copy.get(), original.get());
        EXPECT_EQ(copy->GetRuntimeClass(), original->GetRuntimeClass());
        EXPECT_EQ(copy->GetName(), original->GetName());
        // Distance 0 with no mask bit set stands for all compared values being present and equal;
        // the category does not enter into it, so it needs the separate check below.
        EXPECT_EQ(copy->Distance(original.get(), 0), 0.0);
    }
    // Clone returns a base pointer, and only the solid has a category; the downcast relies on
    // entry 0 of the list being a solid.
    const std::unique_ptr<CMaterialObj> solidCopy = originals[0]->Clone();
    EXPECT_EQ(static_cast<const CMaterialSolid&>(*solidCopy).GetCategory(), kCategoryOthers);
    EXPECT_EQ(static_cast<const CMaterialSolid&>(*originals[0]).GetCategory(), kCategoryMetals);
}

// DBL_MAX is the answer for "not comparable": another class, a null record, a value missing on one
// side, or gas flags that are not both set with the same truth. A set mask bit leaves its value
// out, so a missing or differing value no longer matters.
TEST(MaterialObj, DistanceIsTheSquaredDifferenceOfTheComparedValues)
{
    const double U = kMaterialUnset;
    struct Case
    {
        const char* what;
        std::unique_ptr<CMaterialObj> a;
        const CMaterialObj* b; // null: use c
        std::unique_ptr<CMaterialObj> c;
        uint32_t mask;
        double expected;
    };
    // For solids bits 0x1, 0x2 and 0x4 skip the three conductivities, 0x8 the density and 0x10 the
    // heat capacity. Mask 0x5 thus drops 1 and 9 from 1 + 4 + 9 + 16 + 25 and leaves 45. Surfaces
    // use the higher bits from 0x20 on, so one mask can serve both without clashing. Skipping
    // everything still does not make a solid comparable with a liquid.
    Case cases[] = {
        {"solid to solid", Solid(1, 2, 3, 4, 5), nullptr, Solid(2, 4, 6, 8, 10), 0, 1 + 4 + 9 + 16 + 25},
        {"solid, x and z skipped", Solid(1, 2, 3, 4, 5), nullptr, Solid(2, 4, 6, 8, 10), 0x5, 4 + 16 + 25},
        {"solid, all skipped", Solid(1, 2, 3, 4, 5), nullptr, Solid(2, 4, 6, 8, 10), 0x1F, 0},
        {"solid, one lacks density", Solid(1, 2, 3, U, 5), nullptr, Solid(2, 4, 6, 8, 10), 0, DBL_MAX},
        {"solid, lacking density skipped", Solid(1, 2, 3, U, 5), nullptr, Solid(2, 4, 6, 8, 10), 0x8, 1 + 4 + 9 + 25},
        {"solid, surface bits ignored", Solid(1, 2, 3, 4, 5), nullptr, Solid(1, 2, 3, 4, 6), 0x60, 1},
        {"solid to liquid", Solid(1, 2, 3, 4, 5), nullptr, Liquid(1, 2, 3, 4, 5), 0x1F, DBL_MAX},
        {"liquid to solid", Liquid(1, 2, 3, 4, 5), nullptr, Solid(1, 2, 3, 4, 5), 0, DBL_MAX},
        {"solid to null", Solid(1, 2, 3, 4, 5), nullptr, nullptr, 0, DBL_MAX},
        {"liquid to liquid", Liquid(1, 2, 3, 4, 5), nullptr, Liquid(2, 2, 3, 4, 7), 0, 1 + 4},
        {"liquid, beta skipped", Liquid(1, 2, 3, 4, 5), nullptr, Liquid(2, 2, 3, 4, U), 0x10, 1},
        {"liquid, beta missing", Liquid(1, 2, 3, 4, 5), nullptr, Liquid(2, 2, 3, 4, U), 0, DBL_MAX},
        {"gas to gas", Gas(1, 2, 1, 4, 5), nullptr, Gas(2, 2, 1, 4, 8), 0, 1 + 9},
        {"gas, flags differ", Gas(1, 2, 1, 4, 5), nullptr, Gas(1, 2, 0, 4, 5), 0, DBL_MAX},
        {"gas, flags differ but skipped", Gas(1, 2, 1, 4, 5), nullptr, Gas(1, 2, 0, 4, 5), 0x4, 0},
        {"gas, same truth, other words", Gas(1, 2, 1, 4, 5), nullptr, Gas(1, 2, 0x20003, 4, 5), 0, 0},
        {"gas, a flag unset", Gas(1, 2, 1, 4, 5), nullptr, Gas(1, 2, static_cast<int32_t>(0x80000000u), 4, 5), 0,
         DBL_MAX},
        {"gas, mass skipped", Gas(1, 2, 0, 4, 5), nullptr, Gas(11, 2, 0, 4, 5), 0x1, 0},
        {"surface to surface", Surface(0.5, 0.25), nullptr, Surface(0.25, 0.5), 0, 0.0625 + 0.0625},
        {"surface, solid bits ignored", Surface(0.5, 0.25), nullptr, Surface(0.25, 0.5), 0x1F, 0.0625 + 0.0625},
        {"surface, emissivity skipped", Surface(0.5, 0.25), nullptr, Surface(0.25, 0.5), 0x20, 0.0625},
        {"base to base", MakeBase(), nullptr, MakeBase(), 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CMaterialObj* other = c.b ? c.b : c.c.get();
        // Exact equality holds because the inputs are small integers or fractions such as 0.25,
        // whose squares and sums a double represents without rounding.
        EXPECT_EQ(c.a->Distance(other, c.mask), c.expected);
    }
}

// ---- Archives --------------------------------------------------------------------------------

namespace {

// Strings are stored as a length byte followed by one byte per character. Callers pass the text
// already in code page 1252, so strlen gives the stored length.
Bytes Name(const char* cp1252)
{
    Bytes b;
    b.u8(static_cast<unsigned>(std::strlen(cp1252))).raw(cp1252);
    return b;
}

// ReadObjectOf hands over a raw pointer that the caller owns, so it goes straight into the
// unique_ptr. The callers check for null before using the result.
template <class T>
std::unique_ptr<T> LoadOne(const QByteArray& bytes)
{
    std::unique_ptr<T> object;
    LoadBytes(bytes, [&](CArchive& ar) { object.reset(ReadObjectOf<T>(ar)); });
    return object;
}

} // namespace

// The liquid is written with schema 1, the other classes with schema 0. The category of a solid
// does not appear in the bytes.
TEST(MaterialArchive, EachClassWritesItsNameThenItsValuesInFieldOrder)
{
    auto solid = Solid(1.5, 2.5, 3.5, 4.5, 5.5, kCategoryMetals);
    auto liquid = Liquid(0.613, 997, 4179, 0.000852, 0.0002529);
    auto gas = Gas(4, 5194, 1, 2.551, 10.22);
    auto unsetGas = std::make_unique<CMaterialGas>();
    auto surface = Surface(0.9, 0.45);
    auto base = MakeBase();
    // The degree sign takes two bytes in UTF-8 but is the single byte 0xB0 in the archive, so this
    // name shows that the text is converted and the length counted after conversion.
    const QString air = QString::fromUtf8("Air(20°C)");
    surface->SetName(air);

    struct Case
    {
        const CMaterialObj* object;
        QByteArray bytes;
    };
    // An unset flag is written as 0x80000000 and not reduced to 0, or it would come back as "no".
    // In the surface name the literal is split after \xB0 because the C that follows is a hex
    // digit and would be taken into the escape.
    const Case cases[] = {
        {solid.get(), Bytes()
                          .newClass(0, "CMaterialSolid")
                          .raw(Name("Probe"))
                          .f64(1.5).f64(2.5).f64(3.5).f64(4.5).f64(5.5)},
        {liquid.get(), Bytes()
                           .newClass(1, "CMaterialLiquid")
                           .raw(Name("Probe"))
                           .f64(0.613).f64(997).f64(4179).f64(0.000852).f64(0.0002529)},
        {gas.get(), Bytes().newClass(0, "CMaterialGas").raw(Name("Probe")).f64(4).f64(5194).i32(1).f64(2.551).f64(10.22)},
        {unsetGas.get(), Bytes()
                             .newClass(0, "CMaterialGas")
                             .u8(0)
                             .f64(-DBL_MAX).f64(-DBL_MAX).u32(0x80000000u).f64(-DBL_MAX).f64(-DBL_MAX)},
        {surface.get(), Bytes().newClass(0, "CMaterialSurface").raw(Name("Air(20\xB0" "C)")).f64(0.9).f64(0.45)},
        {base.get(), Bytes().newClass(0, "CMaterialObj").raw(Name("Probe"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->GetRuntimeClass()->m_lpszClassName);
        const QByteArray written = StoreBytes([&](CArchive& ar) { ar.WriteObject(c.object); });
        EXPECT_EQ(Hex(written), Hex(c.bytes));

        // Reads the hand-written bytes, not the ones just stored, so a mistake made alike in
        // writing and reading cannot cancel itself out.
        const std::unique_ptr<CMaterialObj> read = LoadOne<CMaterialObj>(c.bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetRuntimeClass(), c.object->GetRuntimeClass());
        EXPECT_EQ(read->GetName(), c.object->GetName());
        // Unset values compare as not comparable, so compare them value by value.
        for (int32_t index = 1; index <= 14; ++index) {
            TMaterialVariant a, b;
            EXPECT_EQ(read->GetPropValue(index, a), c.object->GetPropValue(index, b)) << index;
            EXPECT_EQ(a.vt, b.vt);
            EXPECT_EQ(a.dblVal, b.dblVal);
            EXPECT_EQ(a.boolVal, b.boolVal);
        }
    }
}

// The archive holds a plain 0 or 1 for a set flag, although memory and older bytes may hold other
// words. Loading and storing again therefore normalises the field.
TEST(MaterialArchive, TheFlagIsWrittenAsOneOrZeroAndReadByItsLowWord)
{
    auto gas = Gas(4, 5194, 0x30000, 2.551, 10.22); // low word 0: "no"
    const QByteArray written = StoreBytes([&](CArchive& ar) { ar.WriteObject(gas.get()); });
    // The flag is followed by two doubles, so its 4 bytes begin 4 + 8 + 8 = 20 bytes before the
    // end.
    EXPECT_EQ(Hex(written.mid(written.size() - 20, 4)), Hex(Bytes().i32(0)));

    // The low half of 0x00050002 is 2, so the flag reads as true, and storing the record again
    // writes 1 in its place.
    const QByteArray stored =
        Bytes().newClass(0, "CMaterialGas").raw(Name("X")).f64(4).f64(5194).u32(0x00050002).f64(2.551).f64(10.22);
    const std::unique_ptr<CMaterialGas> read = LoadOne<CMaterialGas>(stored);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsMonatomic());
    const QByteArray again = StoreBytes([&](CArchive& ar) { ar.WriteObject(read.get()); });
    EXPECT_EQ(Hex(again.mid(again.size() - 20, 4)), Hex(Bytes().i32(1)));
}

// Schema 0 ends after conductivity, density and heat capacity. The reader must go by the schema
// and leave the other two values unset instead of reading on into whatever follows the record.
TEST(MaterialArchive, ASchemaZeroLiquidReadsWithoutViscosityAndBeta)
{
    const QByteArray stored =
        Bytes().newClass(0, "CMaterialLiquid").raw(Name("Water (300K\xB0)")).f64(0.613).f64(997).f64(4179);
    const std::unique_ptr<CMaterialLiquid> liquid = LoadOne<CMaterialLiquid>(stored);
    ASSERT_TRUE(liquid);
    EXPECT_EQ(liquid->GetName(), QString::fromUtf8("Water (300K°)"));
    EXPECT_EQ(liquid->GetConductivity(), 0.613);
    EXPECT_EQ(liquid->GetDensity(), 997.0);
    EXPECT_EQ(liquid->GetHeatCapacity(), 4179.0);
    TMaterialVariant v;
    EXPECT_FALSE(liquid->GetPropValue(kMatPropViscosity, v));
    EXPECT_FALSE(liquid->GetPropValue(kMatPropBeta, v));

    // Written again, it takes the current schema and all five values.
    const QByteArray written = StoreBytes([&](CArchive& ar) { ar.WriteObject(liquid.get()); });
    // The upgrade happens on writing: the header now says schema 1, and the two values that were
    // never known are stored as -DBL_MAX, so they are still unset after another load.
    EXPECT_EQ(Hex(written), Hex(Bytes()
                                    .newClass(1, "CMaterialLiquid")
                                    .raw(Name("Water (300K\xB0)"))
                                    .f64(0.613).f64(997).f64(4179).f64(-DBL_MAX).f64(-DBL_MAX)));
}

// Each input has to fail with the listed cause, because callers tell a newer format, a truncated
// stream and an unknown class apart by it.
TEST(MaterialArchive, DamagedRecordsGiveAClearCause)
{
    const QByteArray solid = Bytes().newClass(0, "CMaterialSolid").raw(Name("S")).f64(1).f64(2).f64(3).f64(4).f64(5);
    // Most records with a wrong schema stop after the name, so they give badSchema only if the
    // schema is checked before the values are read; otherwise the stream would run out first. The
    // cut at 21 bytes keeps the class header and the length byte of the name but not its one
    // letter.
    const TDamagedInput inputs[] = {
        {"solid of a newer schema", Bytes().newClass(1, "CMaterialSolid").raw(Name("S")).f64(1).f64(2).f64(3).f64(4).f64(5),
         CArchiveException::badSchema},
        {"liquid of a newer schema", Bytes().newClass(2, "CMaterialLiquid").raw(Name("L")), CArchiveException::badSchema},
        {"gas of a newer schema", Bytes().newClass(1, "CMaterialGas").raw(Name("G")), CArchiveException::badSchema},
        {"surface of a newer schema", Bytes().newClass(1, "CMaterialSurface").raw(Name("F")),
         CArchiveException::badSchema},
        {"base of another schema", Bytes().newClass(1, "CMaterialObj").raw(Name("B")), CArchiveException::badSchema},
        {"solid cut in its values", solid.left(solid.size() - 3), CArchiveException::endOfFile},
        {"solid cut in its name", solid.left(21), CArchiveException::endOfFile},
        {"name longer than the data", Bytes().newClass(0, "CMaterialSurface").u8(200).raw("short"),
         CArchiveException::endOfFile},
        {"liquid schema 1 without its new values", Bytes().newClass(1, "CMaterialLiquid").raw(Name("L")).f64(1).f64(2).f64(3),
         CArchiveException::endOfFile},
        {"unknown material class", Bytes().newClass(0, "CMaterialPlasma").raw(Name("P")), CArchiveException::badClass},
    };
    // The delete matters only when a load succeeds against expectation; then the record is freed
    // and the helper can report the missing exception.
    ExpectLoadCauses(inputs, [](CArchive& ar) { delete ReadObjectOf<CMaterialObj>(ar); });
}
