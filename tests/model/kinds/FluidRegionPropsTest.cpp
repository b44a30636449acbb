// The fluid region with its liquid and gas values, and the submodel with its bare file name:
// defaults, copies and comparison, unique names among a document's submodels, names read from
// files that held paths, and every stored schema.
#include "model/kinds/Props_RGN.h"

#include "model/shapes/CompObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/tree/SubmodelFileNameChecker.h"

#include "model/kinds/KindPropsHelpers.h"
#include "model/kinds/KindTestSupport.h"

#include "common/ArchiveBytes.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// Each setter here uses a value that differs from the region's default, so a field dropped by a
// copy, a comparison or the archive shows up in the tests that use this object. A new stored field
// needs a non-default value here too.
fx::RefPtr<CProps_RGN> MakeFullRegion()
{
    auto rgn = fx::MakeRef<CProps_RGN>();
    rgn->SetFluidType(CProps_RGN::kFluidGas);
    rgn->SetLiquidConductivity(0.5);
    rgn->SetLiquidSpecificHeat(4000.0);
    // Only the viscosity gets a curve. Its constant is never set and stays at the default, and its
    // three points are the table count that the defaults test expects.
    rgn->GetViscosity().SetFunction(new CPieceLinearFunc({{280, 0.0013}, {300, 0.0009}, {320, 0.0006}}));
    rgn->GetDensity().SetValue(990.0);
    rgn->SetMolecularMass(4.0);
    rgn->SetGasHeatCapacity(5193.0);
    rgn->SetCharacteristicEnergy(10.22);
    rgn->SetCollisionDiameter(2.551);
    rgn->SetMonatomicGas(true);
    rgn->SetRelativeHumidity(0.4);
    rgn->SetInitialTemperature(300.0);
    return rgn;
}

// The fields of every schema: viscosity 0.001, liquid conductivity 0.5, density 990, specific heat 4000.
Bytes RegionHead(unsigned schema)
{
    Bytes b;
    // The derived class's tag carries the schema under test; the base's tag follows and stays at
    // schema 0 throughout.
    b.newClass(schema, "CProps_RGN").newClass(0, "CModelProps");
    // The order is that of the record, not that of the setters: viscosity, conductivity, density,
    // specific heat.
    AppendDependent(b, 0.001);
    b.f64(0.5);
    AppendDependent(b, 990.0);
    b.f64(4000.0);
    return b;
}

// Appends the block that schema 2 introduced, in stored order: molecular mass, heat capacity,
// characteristic energy, collision diameter, the monatomic flag as a 32-bit integer, humidity. The
// fluid type must already be in b, and the initial temperature of schema 3 goes after the result.
// Taking b by value lets callers pass temporaries and leaves their own bytes unchanged.
Bytes GasFields(Bytes b)
{
    return b.f64(4.0).f64(5193.0).f64(10.22).f64(2.551).i32(1).f64(0.4);
}

Bytes& AppendText(Bytes& b, const char* text)
{
    // A one-byte length comes first and no terminator is written, so an empty text is a single
    // zero byte. The length counts bytes rather than characters and has to fit in one byte.
    return b.u8(static_cast<unsigned>(qstrlen(text))).raw(text);
}

} // namespace

TEST(FluidRegion, DefaultsAreWaterAndAir)
{
    // The same index must come back from GetKindIndex below, which ties the factory's number to
    // the class.
    const fx::RefPtr<CModelProps> made(CreateModelProps(23));
    const auto* rgn = dynamic_cast<const CProps_RGN*>(made.Get());
    ASSERT_TRUE(rgn);
    EXPECT_EQ(rgn->GetKindIndex(), 23);
    ExpectDialogAtItsFirstPage(*made);
    ExpectPlacedCopyIsItself(*made);
    ExpectNoParameters(*made);
    EXPECT_EQ(rgn->GetFluidType(), CProps_RGN::kFluidLiquid);
    EXPECT_EQ(rgn->GetLiquidConductivity(), 0.606);
    EXPECT_EQ(rgn->GetLiquidSpecificHeat(), 4181.0);
    EXPECT_EQ(rgn->GetViscosity().GetValue(), 0.000959);
    EXPECT_FALSE(rgn->GetViscosity().IsFunction());
    EXPECT_EQ(rgn->GetDensity().GetValue(), 1000.0);
    // The gas values are filled in although the default fluid is a liquid, so a switch to gas
    // starts from air and not from zeros.
    EXPECT_EQ(rgn->GetMolecularMass(), 28.96);
    EXPECT_EQ(rgn->GetGasHeatCapacity(), 1007.0);
    EXPECT_EQ(rgn->GetCharacteristicEnergy(), 78.6);
    EXPECT_EQ(rgn->GetCollisionDiameter(), 3.711);
    EXPECT_FALSE(rgn->IsMonatomicGas());
    EXPECT_EQ(rgn->GetRelativeHumidity(), 0.0);
    EXPECT_EQ(rgn->GetInitialTemperature(), 293.15);
    // With no curve in use the count is 1, not 0.
    EXPECT_EQ(rgn->GetTablePointCount(), 1);
    // The initial temperature is reached only through the dialog and the solver input.
    fx::RefPtr<IScalarProp> handle;
    EXPECT_FALSE(made->GetInitialTemperatureProp(handle));

    const auto full = MakeFullRegion();
    EXPECT_EQ(full->GetTablePointCount(), 3); // the viscosity's three points
    // Four density points against three of the viscosity: the expected 4 shows that the count is
    // the larger of the two and not their sum of 7.
    full->GetDensity().SetFunction(new CPieceLinearFunc({{280, 1000}, {290, 999}, {300, 997}, {310, 993}}));
    EXPECT_EQ(full->GetTablePointCount(), 4);
    // Both properties have curves at this point, so equality with the fresh region also requires
    // SetDefaults to switch them back to constants.
    full->SetDefaults(0);
    EXPECT_TRUE(full->IsEqual(*rgn));
}

TEST(FluidRegion, CloneCopyAndCompare)
{
    // Each change listed below moves one field off the value MakeFullRegion gave it, such as a
    // specific heat of 4000 to 4001. A field left out of IsEqual is noticed only if it has an
    // entry in that list.
    const auto full = MakeFullRegion();
    ExpectCopiesEqual(*full, CProps_SMO());
    // A gas region still stores and compares its liquid values.
    ExpectChangesUnequal<CProps_RGN>(*full, {
        {"fluid type", [](CProps_RGN& p) { p.SetFluidType(CProps_RGN::kFluidWater); }},
        {"liquid conductivity", [](CProps_RGN& p) { p.SetLiquidConductivity(0.51); }},
        {"liquid specific heat", [](CProps_RGN& p) { p.SetLiquidSpecificHeat(4001.0); }},
        {"viscosity curve", [](CProps_RGN& p) { p.GetViscosity().UseFunction(false); }},
        {"density", [](CProps_RGN& p) { p.GetDensity().SetValue(991.0); }},
        {"molecular mass", [](CProps_RGN& p) { p.SetMolecularMass(4.1); }},
        {"gas heat capacity", [](CProps_RGN& p) { p.SetGasHeatCapacity(5000.0); }},
        {"characteristic energy", [](CProps_RGN& p) { p.SetCharacteristicEnergy(10.0); }},
        {"collision diameter", [](CProps_RGN& p) { p.SetCollisionDiameter(2.5); }},
        {"monatomic", [](CProps_RGN& p) { p.SetMonatomicGas(false); }},
        {"humidity", [](CProps_RGN& p) { p.SetRelativeHumidity(0.5); }},
        {"initial temperature", [](CProps_RGN& p) { p.SetInitialTemperature(301.0); }},
    });
    // A copy owns its own curve.
    const fx::RefPtr<CModelProps> clone(full->Clone());
    // The pointers are compared because equal points would not tell a copy from a shared curve,
    // where an edit of one region would alter the other.
    EXPECT_NE(static_cast<CProps_RGN&>(*clone).GetViscosity().GetCurve(), full->GetViscosity().GetCurve());
}

TEST(FluidRegion, StoresItsCurrentSchema)
{
    // The region is built by hand instead of with MakeFullRegion because RegionHead writes the
    // viscosity as the plain constant 0.001, so a curve would not match the expected bytes.
    CProps_RGN rgn;
    rgn.SetFluidType(CProps_RGN::kFluidGas);
    rgn.GetViscosity().SetValue(0.001);
    rgn.SetLiquidConductivity(0.5);
    rgn.GetDensity().SetValue(990.0);
    rgn.SetLiquidSpecificHeat(4000.0);
    rgn.SetMolecularMass(4.0);
    rgn.SetGasHeatCapacity(5193.0);
    rgn.SetCharacteristicEnergy(10.22);
    rgn.SetCollisionDiameter(2.551);
    rgn.SetMonatomicGas(true);
    rgn.SetRelativeHumidity(0.4);
    rgn.SetInitialTemperature(300.0);
    // The record is the common head, the fluid type (2 for gas), the gas block, then the initial
    // temperature as the last double.
    EXPECT_BYTES(StoreProps(rgn), GasFields(RegionHead(3).i32(2)).f64(300.0));
    ExpectRoundTrip(rgn);
    // This round trip adds the stored viscosity curve, which the byte comparison above does not
    // cover.
    ExpectRoundTrip(*MakeFullRegion());
}

// Each schema only appends to the one before: 1 adds the fluid type, 2 the gas block, 3 the
// initial temperature. Whatever a record lacks must come out as the default, so a schema 1 record
// holding type 1 loads as water with the air values and 293.15.
TEST(FluidRegion, LoadsEveryOlderSchema)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        int32_t fluidType;
        bool gasStored; // else the air values
        double initialTemperature;
    };
    const Case cases[] = {
        {"schema 0", RegionHead(0), CProps_RGN::kFluidLiquid, false, 293.15},
        {"schema 1", RegionHead(1).i32(1), CProps_RGN::kFluidWater, false, 293.15},
        {"schema 2", GasFields(RegionHead(2).i32(2)), CProps_RGN::kFluidGas, true, 293.15},
        {"schema 3", GasFields(RegionHead(3).i32(2)).f64(300.0), CProps_RGN::kFluidGas, true, 300.0},
    };
    for (const Case& c : cases) {
        // The head's four values are the same in all the cases, so they are checked against fixed
        // numbers; only the fields added later depend on the case.
        const auto rgn = LoadPropsAs<CProps_RGN>(c.bytes);
        ASSERT_TRUE(rgn) << c.what;
        EXPECT_EQ(rgn->GetViscosity().GetValue(), 0.001) << c.what;
        EXPECT_EQ(rgn->GetLiquidConductivity(), 0.5) << c.what;
        EXPECT_EQ(rgn->GetDensity().GetValue(), 990.0) << c.what;
        EXPECT_EQ(rgn->GetLiquidSpecificHeat(), 4000.0) << c.what;
        EXPECT_EQ(rgn->GetFluidType(), c.fluidType) << c.what;
        EXPECT_EQ(rgn->GetMolecularMass(), c.gasStored ? 4.0 : 28.96) << c.what;
        EXPECT_EQ(rgn->GetGasHeatCapacity(), c.gasStored ? 5193.0 : 1007.0) << c.what;
        EXPECT_EQ(rgn->GetCharacteristicEnergy(), c.gasStored ? 10.22 : 78.6) << c.what;
        EXPECT_EQ(rgn->GetCollisionDiameter(), c.gasStored ? 2.551 : 3.711) << c.what;
        EXPECT_EQ(rgn->IsMonatomicGas(), c.gasStored) << c.what;
        EXPECT_EQ(rgn->GetRelativeHumidity(), c.gasStored ? 0.4 : 0.0) << c.what;
        EXPECT_EQ(rgn->GetInitialTemperature(), c.initialTemperature) << c.what;
    }

    // Schema 4 is one above the current 3 and has to be refused at the tag, so that record needs
    // no fields. The second record is valid until the viscosity's curve, where a reference to an
    // already known class stands in place of the curve's own.
    const TDamagedInput inputs[] = {
        {"newer schema", Bytes().newClass(4, "CProps_RGN").newClass(0, "CModelProps"), CArchiveException::badSchema},
        {"curve of another class", Bytes(Bytes().newClass(3, "CProps_RGN").newClass(0, "CModelProps"))
                                       .u8(1).f64(0.001).u16(0x8003), // the base's class
         CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    // The full region is used so that some of the cuts fall inside the curve.
    ExpectTruncationsFail(StoreProps(*MakeFullRegion()));
}

// ---- Submodel ---------------------------------------------------------------------------------

namespace {

// A document titled Case1 whose package root holds submodels of the given names.
class SubmodelDocument
{
public:
    explicit SubmodelDocument(std::initializer_list<const char*> names)
    {
        m_doc.SetTitle(QStringLiteral("Case1"));
        m_doc.SetPackageRoot(m_root.Get());
        // The submodels hang in a group below the root, not on the root itself, so a name search
        // that looks only at direct children would find none of them.
        m_root->AddChild(m_group);
        for (const char* name : names)
            Add(QString::fromUtf8(name));
    }
    // Also called in the middle of a test, to make a name just handed out count as taken.
    void Add(const QString& name)
    {
        auto props = fx::MakeRef<CProps_SMO>();
        // A refused name would leave the default name in place and the test would go on with the
        // wrong submodel, so the refusal is reported here.
        EXPECT_TRUE(props->SetFileName(name));
        auto comp = fx::MakeRef<CCompObj>();
        comp->SetProps(props.Get());
        m_group->AddChild(comp);
    }
    CDocFacade& doc() { return m_doc; }
    CGroupObj* root() { return m_root.Get(); }

private:
    CDocFacade m_doc;
    fx::RefPtr<CGroupObj> m_root = fx::MakeRef<CGroupObj>();
    fx::RefPtr<CGroupObj> m_group = fx::MakeRef<CGroupObj>();
};

} // namespace

TEST(Submodel, DefaultNameFollowsTheDocumentsTitle)
{
    const fx::RefPtr<CModelProps> made(CreateModelProps(15));
    const auto* smo = dynamic_cast<const CProps_SMO*>(made.Get());
    ASSERT_TRUE(smo);
    EXPECT_EQ(smo->GetKindIndex(), 15);
    ExpectDialogAtItsFirstPage(*made);
    ExpectPlacedCopyIsItself(*made);
    ExpectNoParameters(*made);
    EXPECT_EQ(smo->GetFileName(), QStringLiteral("submodel.hqd"));

    struct Case
    {
        const char* title;
        const char* expected;
    };
    const Case cases[] = {
        {"Case1", "Case1-submodel.hqd"},
        {"", "submodel.hqd"},
        // A title that cannot begin a bare file name gives the name without a title.
        {"a/b", "submodel.hqd"},
    };
    for (const Case& c : cases) {
        CDocFacade doc;
        doc.SetTitle(QString::fromUtf8(c.title));
        CProps_SMO props;
        // The title becomes a prefix joined by a hyphen: Case1 gives Case1-submodel.hqd, while an
        // empty title adds neither prefix nor hyphen.
        props.SetDefaultsForDocument(&doc);
        EXPECT_EQ(props.GetFileName(), QString::fromUtf8(c.expected)) << c.title;
        // Plain SetDefaults knows no document, so it must also remove a prefix set just before.
        props.SetDefaults(0);
        EXPECT_EQ(props.GetFileName(), QStringLiteral("submodel.hqd")) << c.title;
    }
}

TEST(Submodel, NameIsMadeUniqueAmongTheDocumentsSubmodels)
{
    SubmodelDocument model({"Case1-submodel.hqd", "other.hqd"});
    CProps_SMO fresh;
    // This step only builds the name from the title and does not look for clashes; that is left to
    // ApplyAmbient, so the two calls belong in this order.
    fresh.SetDefaultsForDocument(&model.doc());
    // Case1-submodel.hqd is taken, so a number goes in before the extension, starting at 1.
    fresh.ApplyAmbient(&model.doc());
    EXPECT_EQ(fresh.GetFileName(), QStringLiteral("Case1-submodel-1.hqd"));
    // Without this the name ending in -1 would still be free, and the next submodel would be given
    // it as well.
    model.Add(fresh.GetFileName());

    CProps_SMO next;
    next.SetDefaultsForDocument(&model.doc());
    next.ApplyAmbient(&model.doc());
    EXPECT_EQ(next.GetFileName(), QStringLiteral("Case1-submodel-2.hqd"));

    // A free name comes back unchanged; without a document nothing changes.
    CProps_SMO free;
    ASSERT_TRUE(free.SetFileName(QStringLiteral("Case1-submodel-9.hqd")));
    free.ApplyAmbient(&model.doc());
    EXPECT_EQ(free.GetFileName(), QStringLiteral("Case1-submodel-9.hqd"));
    CProps_SMO alone;
    alone.ApplyAmbient(nullptr);
    EXPECT_EQ(alone.GetFileName(), QStringLiteral("submodel.hqd"));

    // The checker compares case-sensitively.
    SubmodelDocument boxes({"box"});
    // The checker takes names as they are, with no extension needed, and works from the tree's
    // root rather than the document.
    const CSubmodelFileNameChecker checker(boxes.root());
    EXPECT_FALSE(checker.IsNameAcceptable(QStringLiteral("box")));
    EXPECT_TRUE(checker.IsNameAcceptable(QStringLiteral("Box")));
    // An empty name is valid to the checker although SetFileName refuses one; the rule about bare
    // names is kept by the properties, not here.
    EXPECT_TRUE(checker.IsNameValid(QString()));
    // With no tree there is nothing to clash with, so a name is accepted.
    EXPECT_TRUE(CSubmodelFileNameChecker(nullptr).IsNameAcceptable(QStringLiteral("box")));
}

TEST(Submodel, OnlyBareFileNamesAreTaken)
{
    struct Case
    {
        // A QString and not a C string, because the last case holds a null character, at which a C
        // string would end.
        QString name;
        bool accepted;
    };
    // Two dots are refused as a whole name or as part of a path, but not inside a name such as
    // a..b.hqd. Backslashes and drive prefixes are refused as well as forward slashes, whatever
    // the platform.
    const Case cases[] = {
        {QStringLiteral("run.hqd"), true},
        {QStringLiteral("two words.hqd"), true},
        {QStringLiteral("a..b.hqd"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("../run.hqd"), false},
        {QStringLiteral("models/run.hqd"), false},
        {QStringLiteral("C:\\models\\run.hqd"), false},
        {QStringLiteral("/etc/run.hqd"), false},
        {QString(QStringLiteral("run")) + QChar(0) + QStringLiteral(".hqd"), false},
    };
    for (const Case& c : cases) {
        CProps_SMO props;
        EXPECT_EQ(props.SetFileName(c.name), c.accepted) << c.name.toStdString();
        // A refused name must leave the earlier one, here the default, untouched.
        EXPECT_EQ(props.GetFileName(), c.accepted ? c.name : QStringLiteral("submodel.hqd")) << c.name.toStdString();
    }

    // The writer finds the file in the project folder, never elsewhere.
    CProps_SMO props;
    ASSERT_TRUE(props.SetFileName(QStringLiteral("run.hqd")));
    QString path = QStringLiteral("stale");
    EXPECT_TRUE(props.GetFilePath(QStringLiteral("/work/project"), path));
    EXPECT_EQ(path, QStringLiteral("/work/project/run.hqd"));
    // A folder that already ends in a slash must not give a doubled one.
    EXPECT_TRUE(props.GetFilePath(QStringLiteral("/work/project/"), path));
    EXPECT_EQ(path, QStringLiteral("/work/project/run.hqd"));
    // With no project folder the call fails and also clears the path, which still held the
    // previous result, so a caller cannot go on with the old file.
    EXPECT_FALSE(props.GetFilePath(QString(), path));
    EXPECT_TRUE(path.isEmpty());
}

TEST(Submodel, CompareCopyAndArchive)
{
    CProps_SMO a;
    ASSERT_TRUE(a.SetFileName(QStringLiteral("Case1-submodel.hqd")));
    ExpectCopiesEqual(a, CProps_RGN());
    // Every stored value is compared, the file name included.
    ExpectChangesUnequal<CProps_SMO>(a, {
        {"file name", [](CProps_SMO& p) { p.SetFileName(QStringLiteral("Case1-submodel-1.hqd")); }},
    });

    Bytes expected;
    expected.newClass(0, "CProps_SMO").newClass(0, "CModelProps");
    // The name is the only field after the two tags: a length byte of 18, then the 18 characters.
    AppendText(expected, "Case1-submodel.hqd");
    EXPECT_BYTES(StoreProps(a), expected);
    ExpectRoundTrip(a);
    ExpectTruncationsFail(expected);
    // The current schema is 0, so 1 already counts as newer.
    EXPECT_EQ(LoadPropsCause(Bytes().newClass(1, "CProps_SMO").newClass(0, "CModelProps")),
              CArchiveException::badSchema);
}

// Loading is more lenient than SetFileName: a stored path is cut down to its last part instead of
// being refused, so older files still open. If nothing usable remains, as with models/ or two
// dots, the default name is used.
TEST(Submodel, NamesReadFromFilesNeverLeaveTheProjectFolder)
{
    struct Case
    {
        const char* stored;
        const char* loaded;
    };
    const Case cases[] = {
        {"run.hqd", "run.hqd"},
        {"C:\\Models\\run.hqd", "run.hqd"},
        {"../../elsewhere/run.hqd", "run.hqd"},
        {"/abs/path/run.hqd", "run.hqd"},
        {"models/", "submodel.hqd"},
        {"..", "submodel.hqd"},
        {"", "submodel.hqd"},
    };
    for (const Case& c : cases) {
        Bytes bytes;
        bytes.newClass(0, "CProps_SMO").newClass(0, "CModelProps");
        // The text goes straight into the bytes because SetFileName would refuse most of these
        // names and they could never be stored through the properties.
        AppendText(bytes, c.stored);
        const auto smo = LoadPropsAs<CProps_SMO>(bytes);
        ASSERT_TRUE(smo) << c.stored;
        EXPECT_EQ(smo->GetFileName(), QString::fromUtf8(c.loaded)) << c.stored;
    }
}
