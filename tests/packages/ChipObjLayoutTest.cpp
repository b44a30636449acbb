// The package layout base: its archive schemas against exact bytes and damaged inputs, the
// material table, the type names, and the part-making step the builds share.
#include "packages/ChipObjLayout.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "parametric/ParametricObj.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

namespace {

// The base part after its tag: name, length, width, thickness, model, [type], convection, heat sink, [result].
Bytes BaseFields(unsigned schema)
{
    // The tag of the package layout encloses the tag of its own base, so both come before the
    // first field. Only the outer tag carries the schema under test; the inner one stays at 0.
    Bytes b;
    b.newClass(schema, "CChipObjLayout").newClass(0, "CObjLayout");
    // The 3 is the length byte of the name. The doubles then follow as length 0.02, width 0.03 and
    // thickness 0.004, and the last integer is the model.
    b.u8(3).raw("U17").f64(0.02).f64(0.03).f64(0.004).i32(1);
    if (schema >= 2)
        b.i32(2);
    b.i32(1).i32(1);
    // The byte marks a result as present, and the two doubles are the arguments SampleLayout gives
    // to SetResult, in the same order.
    if (schema >= 1)
        b.u8(1).f64(7.5).f64(2.5);
    return b;
}

// The in-memory twin of BaseFields(2): a value changed in one must be changed in the other. Length
// and width differ so that swapping them shows up, and the compact model type is 2 because the
// constructor's 1 could not be told from a field that was never read.
CChipObjLayout SampleLayout()
{
    CChipObjLayout layout;
    layout.name = QStringLiteral("U17");
    layout.width = 0.03;
    layout.length = 0.02;
    layout.thickness = 0.004;
    layout.model = 1;
    layout.compactModelType = 2;
    layout.convection = 1;
    layout.heatSink = 1;
    layout.compactModel.SetResult(7.5, 2.5);
    return layout;
}

} // namespace

// Checks writing against hand-made bytes first and only then reads those bytes back, so an error
// made the same way in both directions cannot cancel out.
TEST(ChipObjLayoutArchive, SchemasAgainstExactBytes)
{
    const CChipObjLayout layout = SampleLayout();
    const QByteArray current = BaseFields(2);
    EXPECT_EQ(Hex(WriteAll(&layout)), Hex(current)) << "the sizes go length first";
    auto read = ReadAll<CChipObjLayout>(current);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));
    // Writing the object once more also covers anything in the record that IsEqual would not
    // compare.
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(current));

    // Schema 1 keeps the compact model type of the constructor, schema 0 the whole compact model.
    auto one = ReadAll<CChipObjLayout>(BaseFields(1));
    ASSERT_TRUE(one);
    // The sample has type 2, but these bytes have no field for it, so the 1 can only come from the
    // constructor.
    EXPECT_EQ(one->compactModelType, 1);
    EXPECT_TRUE(one->compactModel.IsSolved());
    EXPECT_EQ(one->compactModel.GetJunctionBoard(), 7.5);
    auto zero = ReadAll<CChipObjLayout>(BaseFields(0));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->compactModelType, 1);
    EXPECT_FALSE(zero->compactModel.IsSolved());
    // An unsolved compact model still answers, with 1.0 instead of a stored result.
    EXPECT_EQ(zero->compactModel.GetJunctionCase(), 1.0);
    EXPECT_EQ(zero->width, 0.03);
    EXPECT_EQ(zero->length, 0.02);
    // The heat sink is the last field of a schema 0 record. Reading it as 1 shows that the absent
    // type did not shift the fields around it.
    EXPECT_EQ(zero->heatSink, 1);

    // Both inputs stop right after the offending tag. The expected cause is therefore reached only
    // if the tag is judged before any field is read; otherwise the load would fail for running out
    // of bytes.
    const TDamagedInput inputs[] = {
        {"schema 3", Bytes().newClass(3, "CChipObjLayout"), CArchiveException::badSchema},
        {"base part of another class", Bytes().newClass(2, "CChipObjLayout").newClass(0, "CParametricObj"),
         CArchiveException::badClass},
    };
    // The object is read through the layout base class, as an owner of any layout would do, and
    // the reference pointer releases it at the end of the call.
    const auto readLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, readLayout);
    ExpectEveryCutEndsEarly(current, readLayout);
}

// Covers the pair of functions that handle the package part inside a larger record. Unlike
// ReadAll, the reading function fills an object that already exists.
TEST(ChipObjLayoutArchive, ThePackageBaseOfADerivedLayoutMustBeTaggedAsThePackageBase)
{
    const CChipObjLayout layout = SampleLayout();
    CChipObjLayout read;
    const QByteArray tagged = StoreBytes([&](CArchive& ar) { WriteChipObjLayoutBase(ar, layout); });
    LoadBytes(tagged, [&](CArchive& ar) {
        // The 9 plays the schema of an enclosing derived record. Reading the base tag brings in a
        // schema of its own, so without restoring the 9 the derived class would go on to read its
        // fields by the wrong schema.
        ar.SetObjectSchema(9);
        ReadChipObjLayoutBase(ar, read);
        EXPECT_EQ(ar.GetObjectSchema(), 9u) << "the caller's schema comes back";
    });
    EXPECT_TRUE(read.IsEqual(layout));
    // CObjLayout is a genuine base of the package layout, but one level too deep: the tag of
    // CChipObjLayout has to come first.
    const QByteArray wrong = Bytes().newClass(0, "CObjLayout");
    EXPECT_EQ(LoadCause(wrong, [&](CArchive& ar) { ReadChipObjLayoutBase(ar, read); }), CArchiveException::badClass);
}

TEST(ChipObjLayout, EqualityLooksAtEveryBaseFieldAndTheCaseOfTheName)
{
    const CChipObjLayout base = SampleLayout();
    // Each entry alters one field only. The name changes just in case, and the last entry keeps
    // the first result at 7.5 and moves only the second, from 2.5 to 2.75, so both halves of the
    // result must be compared.
    const std::function<void(CChipObjLayout&)> changes[] = {
        [](CChipObjLayout& l) { l.name = QStringLiteral("u17"); },
        [](CChipObjLayout& l) { l.width = 0.031; },
        [](CChipObjLayout& l) { l.length = 0.021; },
        [](CChipObjLayout& l) { l.thickness = 0.005; },
        [](CChipObjLayout& l) { l.model = 0; },
        [](CChipObjLayout& l) { l.compactModelType = 3; },
        [](CChipObjLayout& l) { l.convection = 0; },
        [](CChipObjLayout& l) { l.heatSink = 0; },
        [](CChipObjLayout& l) { l.compactModel.SetResult(7.5, 2.75); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // A fresh sample for each change keeps the changes from adding up; the equality check
        // before the change proves that the later difference comes from that one field.
        CChipObjLayout other = SampleLayout();
        EXPECT_TRUE(other.IsEqual(base));
        changes[i](other);
        EXPECT_FALSE(other.IsEqual(base)) << "change " << i;
        EXPECT_TRUE(other.IsDifferent(base));
    }
}

TEST(ChipObjLayout, DefaultsSizeChecksAndBaseValues)
{
    CChipObjLayout layout;
    EXPECT_EQ(layout.width, 0.0);
    EXPECT_EQ(layout.compactModelType, 1);
    // A new layout has width 0, below the minimum, so it is not valid until sizes are set.
    EXPECT_FALSE(layout.IsSizeXValid());
    // The arguments go width, length, thickness, the reverse of the first two in SetBaseValues
    // below.
    layout.SetDefaultsWithSize(nullptr, 0.01, 0.02, 0.03);
    EXPECT_EQ((TPoint3d{layout.width, layout.length, layout.thickness}), (TPoint3d{0.01, 0.02, 0.03}));
    // Plain defaults replace sizes that were already set; they do not just fill in zeros.
    layout.SetDefaults(nullptr);
    EXPECT_EQ((TPoint3d{layout.width, layout.length, layout.thickness}), (TPoint3d{0.04, 0.04, 0.003}));
    EXPECT_EQ(layout.GetPackageType(), -1);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(layout.GetMinimumSizes(x, y, z));
    EXPECT_EQ(x, GetLengthTolerance());
    // X is checked against the width and Y against the length, so halving the minimum for the
    // length alone fails only Y.
    layout.length = x / 2;
    EXPECT_TRUE(layout.IsSizeXValid());
    EXPECT_FALSE(layout.IsSizeYValid());
    EXPECT_TRUE(layout.IsSizeZValid());

    // These are set away from their defaults so that the reset made by SetBaseValues can be seen.
    layout.model = 1;
    layout.compactModelType = 3;
    layout.heatSink = layout.convection = 1;
    // Here the length comes before the width: 0.01 becomes the length and 0.02 the width.
    layout.SetBaseValues(QStringLiteral("R1"), 0.01, 0.02, 0.001);
    EXPECT_EQ(layout.name, "R1");
    EXPECT_EQ(layout.length, 0.01);
    EXPECT_EQ(layout.width, 0.02);
    EXPECT_EQ(layout.model, 0);
    EXPECT_EQ(layout.compactModelType, 1);
    EXPECT_EQ(layout.heatSink + layout.convection, 0);
}

TEST(ChipObjLayout, ACopyTakesTheCompactResultButNoCollectedBlocks)
{
    CChipObjLayout layout = SampleLayout();
    // The block is added after the result is set. The clone must drop the block yet still report
    // 7.5.
    layout.compactModel.AddIsotropicBlock({}, {1, 1, 1}, 1, 0, 1);
    fx::RefPtr<CObjLayout> clone(layout.Clone());
    auto* copy = static_cast<CChipObjLayout*>(clone.Get());
    EXPECT_TRUE(copy->compactModel.GetBlocks().empty());
    EXPECT_EQ(copy->compactModel.GetJunctionBoard(), 7.5);
    EXPECT_EQ(copy->name, "U17");
}

TEST(ChipObjLayout, TypeNamesAndMaterialTable)
{
    // Types outside 0 to 5 fall back to the name of type 0, as 6 and -1 show. CChipObj answers -1
    // for such types instead.
    const std::pair<int32_t, int32_t> names[] = {{0, 4922}, {1, 4907}, {2, 4914}, {3, 4915},
                                                 {4, 4921}, {5, 5046}, {6, 4922}, {-1, 4922}};
    for (const auto& [type, id] : names) {
        EXPECT_EQ(GetPackageTypeNameId(type), id) << type;
    }

    struct TRow
    {
        int32_t row;
        uint32_t nameId;
        double k, density, heat;
    };
    const TRow rows[] = {{0, 4940, 0.7, 1780, 870},    {2, 4943, 0.3, 1200, 880},
                         {5, 4949, 49.82, 8410, 149.89}, {7, 4950, 148.21, 2330, 707.57},
                         {11, 4958, 398.085, 9000.784, 385.0217}, {14, 5019, 0.026, 1.2, 1007}};
    for (const TRow& r : rows) {
        const TPackageMaterial& m = GetPackageMaterial(r.row);
        EXPECT_EQ(m.nameId, r.nameId) << r.row;
        EXPECT_EQ(m.conductivity, r.k) << r.row;
        EXPECT_EQ(m.density, r.density) << r.row;
        EXPECT_EQ(m.specificHeat, r.heat) << r.row;
    }
    // Addresses are compared, not values: a row past either end yields the very entry of row 14,
    // so callers get a usable material for any index.
    EXPECT_EQ(&GetPackageMaterial(15), &GetPackageMaterial(14));
    EXPECT_EQ(&GetPackageMaterial(-1), &GetPackageMaterial(14));
}

TEST(ChipObjLayout, PartMaterialsFillSolidBlocksAndPlates)
{
    fx::RefPtr<CModelProps> slot;
    double k = 0;
    // The slot starts empty. The call creates properties of the requested kind in it and hands the
    // conductivity of the row back through the last argument.
    CChipObjLayout::SetPartMaterial(nullptr, slot, kKindSBL, 7, k);
    EXPECT_EQ(k, 148.21);
    auto* block = dynamic_cast<CProps_SBL*>(slot.Get());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetTemperatureConductivity().GetValue(), 148.21);
    EXPECT_FALSE(block->GetTemperatureConductivity().IsFunction());
    EXPECT_EQ(block->GetConductivity()[2], 148.21);
    EXPECT_EQ(block->GetDensity(), 2330);
    EXPECT_EQ(block->GetSpecificHeat(), 707.57);
    EXPECT_EQ(CChipObjLayout::DieConductivity(block), 148.21);

    // Kept only to compare addresses. The next call puts other properties into the slot, so
    // neither this pointer nor block may be followed after it.
    const CModelProps* first = slot.Get();
    // A solid block cannot serve as a plate, so a change of kind has to replace the object in the
    // slot.
    CChipObjLayout::SetPartMaterial(nullptr, slot, kKindPLT, 9, k);
    EXPECT_NE(slot.Get(), first);
    auto* plate = dynamic_cast<CProps_PLT*>(slot.Get());
    ASSERT_TRUE(plate);
    EXPECT_EQ(k, 0.99);
    EXPECT_EQ(CChipObjLayout::PartConductivities(plate), (TPoint3d{0.99, 0.99, 0.99}));
    CChipObjLayout::SetPlateValues(plate, 5e-5, 0.3, 0.9);
    EXPECT_EQ(plate->GetThickness(), 5e-5);
    EXPECT_EQ(plate->GetConductivity()[0], 0.3);
    // Both sides of the plate, -1 and 1, receive the single emissivity passed in.
    EXPECT_EQ(plate->GetEmissivity(-1), 0.9);
    EXPECT_EQ(plate->GetEmissivity(1), 0.9);
}

TEST(ChipObjLayout, PartsShareTheirPropertiesAndGoToParametricOrPlainParents)
{
    CParametricObj object(new CChipObjLayout);
    fx::RefPtr<CModelProps> solid;
    fx::RefPtr<CModelProps> plate;
    double k = 0;
    CChipObjLayout::SetPartMaterial(nullptr, solid, kKindSBL, 0, k);
    CChipObjLayout::SetPartMaterial(nullptr, plate, kKindPLT, 0, k);

    CNodeObj* mold = CChipObjLayout::AddPart(object, solid.Get(), {0.001, 0.002, 0.003}, {0.01, 0.02, 0.03},
                                             QStringLiteral("Mold"), 0x4, -1, 0);
    // The mask has zero thickness and plate properties and must come out as a rectangle, while the
    // mold becomes a box.
    CNodeObj* mask = CChipObjLayout::AddPart(object, plate.Get(), {}, {0.01, 0.02, 0}, QStringLiteral("Mask"));
    fx::RefPtr<CGroupObj> balls = fx::MakeRef<CGroupObj>();
    CNodeObj* ball = CChipObjLayout::AddPart(*balls, solid.Get(), {0.005, 0, 0}, {0.001, 0.001, 0.0008},
                                             QStringLiteral("Ball 1"));
    // Only the mold and the mask count as generated parts of the object; the ball went into the
    // separate group.
    EXPECT_EQ(object.GetGeneratedCount(), 2);
    EXPECT_EQ(object.GetChildAt(0), mold);
    EXPECT_EQ(balls->GetChildCount(), 1);
    EXPECT_EQ(balls->GetChildAt(0), ball);

    EXPECT_EQ(mold->GetName(), "Mold");
    EXPECT_EQ(mold->AsCompObj()->GetShapeIndex(), kShapeBox);
    EXPECT_EQ(mask->AsCompObj()->GetShapeIndex(), kShapeRect);
    // The mold and the ball point at the same properties object, not at copies, so an edit to it
    // reaches both parts.
    EXPECT_EQ(mold->AsCompObj()->GetProps(), solid.Get());
    EXPECT_EQ(ball->AsCompObj()->GetProps(), solid.Get());
    EXPECT_EQ(mold->GetFrame().translation, (TPoint3d{0.001, 0.002, 0.003}));
    EXPECT_EQ(mold->GetSize(), (TPoint3d{0.01, 0.02, 0.03}));
    EXPECT_TRUE(mold->HasFlags(0x4));
}
