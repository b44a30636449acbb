// The resistor-model layout: one box sharing the layout's resistor properties, named as the
// package, its library row, equality and its archive.
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_RES.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/kinds/Props_HSx.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

namespace {

// The name is set before the reset because the reset also builds the box: the tests find a child
// called "R7" without calling Rebuild after this.
fx::RefPtr<CChipObj> ResetResistorPackage()
{
    auto chip = fx::MakeRef<CChipObj>(kPackageResistorModel);
    chip->SetName(QStringLiteral("R7"));
    chip->ResetToDefaults(nullptr);
    return chip;
}

} // namespace

TEST(ResLayout, AResetPackageIsOneBoxOfTheDefaultSizeNamedAsThePackage)
{
    auto chip = fx::MakeRef<CChipObj>(kPackageResistorModel);
    // The cast is unchecked, and the assertion after it rules out only null. It relies on
    // kPackageResistorModel giving the package a CChipObjLayout_RES.
    const auto* layout = static_cast<const CChipObjLayout_RES*>(chip->GetLayout());
    ASSERT_TRUE(layout);
    EXPECT_FALSE(layout->resistor) << "the archive's creation makes no properties";
    EXPECT_EQ(layout->width, 0.0);
    // Rebuilding with a null resistor has to end with no child, not with a box that lacks
    // properties.
    chip->Rebuild();
    EXPECT_EQ(chip->GetChildCount(), 0) << "nothing to build from";

    chip = ResetResistorPackage();
    // The layout is fetched again because assigning chip releases the first package, and the old
    // pointer belonged to that package.
    layout = static_cast<const CChipObjLayout_RES*>(chip->GetLayout());
    ASSERT_TRUE(layout->resistor);
    EXPECT_EQ(layout->GetResistorProps(), layout->resistor.Get());
    EXPECT_EQ(layout->resistor->GetModelGeneration(), CProps_RES::kCurrentGeneration);
    EXPECT_EQ(layout->resistor->GetComponentType(), CProps_RES::kType3Resistor);
    EXPECT_EQ(layout->resistor->GetJunctionCaseResistance(), 5.0);
    EXPECT_EQ(layout->resistor->GetJunctionSideResistance(), 0.0);
    ASSERT_EQ(chip->GetChildCount(), 1);
    const CCompObj* box = chip->GetChildAt(0)->AsCompObj();
    EXPECT_EQ(box->GetName(), "R7");
    EXPECT_EQ(box->GetShapeIndex(), kShapeBox);
    // Sizes are in metres, so the default box is 40 x 40 x 3 mm.
    EXPECT_EQ(box->GetSize(), (TPoint3d{0.04, 0.04, 0.003}));
    EXPECT_EQ(box->GetFrame().translation, (TPoint3d{0, 0, 0}));
    // The same properties: an edit of the layout's shows in the box without a rebuild.
    EXPECT_EQ(box->GetProps(), layout->resistor.Get());

    // No Rebuild is called in this step. The parameter change alone has to refresh the box, and
    // the new name then shows along with the 10 mm width. The child is fetched again, since a
    // rebuild need not keep the one that box points to.
    chip->SetName(QStringLiteral("R8"));
    ASSERT_TRUE(chip->SetParam(CChipObj::kParamWidth, 0.01));
    ASSERT_EQ(chip->GetChildCount(), 1);
    EXPECT_EQ(chip->GetChildAt(0)->GetName(), "R8");
    EXPECT_EQ(chip->GetChildAt(0)->GetSize().x, 0.01);
}

TEST(ResLayout, TheLibraryRowMakesACurrentThreeResistorModel)
{
    CChipObjLayout_RES layout;
    // After the name come length, width and thickness in metres, the power, the junction
    // resistances to case, board and side, and the body conductivity. The three resistances differ
    // (90, 120, 300), so a swapped pair would show.
    layout.SetFromLibraryRow(QStringLiteral("SOT-23"), 0.003, 0.0014, 0.001, 0.25, 90, 120, 300, 2.5);
    EXPECT_EQ(layout.name, "SOT-23");
    EXPECT_EQ(layout.length, 0.003);
    EXPECT_EQ(layout.width, 0.0014);
    EXPECT_EQ(layout.thickness, 0.001);
    ASSERT_TRUE(layout.resistor);
    const CProps_RES& r = *layout.resistor;
    EXPECT_EQ(r.GetHeatSource().GetPower().GetValue(), 0.25);
    EXPECT_EQ(r.GetHeatSource().GetPowerMode(), CProps_HSx::kPowerConstant);
    EXPECT_EQ(r.GetJunctionCaseResistance(), 90);
    EXPECT_EQ(r.GetJunctionBoardResistance(), 120);
    EXPECT_EQ(r.GetJunctionSideResistance(), 300);
    EXPECT_EQ(r.GetBodyConductivity(), 2.5);
    EXPECT_EQ(r.GetModelGeneration(), CProps_RES::kCurrentGeneration);
    EXPECT_EQ(r.GetComponentType(), CProps_RES::kType3Resistor);
    // A second row keeps the properties object.
    const CProps_RES* kept = layout.resistor.Get();
    // A box that is already built points at the layout's properties object, so a row has to be
    // written into that object. A new one would leave the box with the old values.
    layout.SetFromLibraryRow(QStringLiteral("SOT-223"), 0.0065, 0.0035, 0.0016, 1, 15, 20, 1e10, 1);
    EXPECT_EQ(layout.resistor.Get(), kept);
}

TEST(ResLayout, CopiesCloneTheResistorAndEqualityLooksAtThePower)
{
    auto chip = ResetResistorPackage();
    const auto& layout = *static_cast<const CChipObjLayout_RES*>(chip->GetLayout());
    CChipObjLayout_RES copy(layout);
    ASSERT_TRUE(copy.resistor);
    // Different pointers with equal content show a deep copy. If the copy shared the object,
    // setting its power to 3 would change both sides and the inequality expected below could not
    // appear.
    EXPECT_NE(copy.resistor.Get(), layout.resistor.Get());
    EXPECT_TRUE(copy.IsEqual(layout));
    copy.resistor->GetHeatSource().SetPower(3);
    EXPECT_FALSE(copy.IsEqual(layout));
    CChipObjLayout_RES empty;
    // Copying has to cope with a null resistor and keep it null. A layout without a resistor also
    // differs from one that has it.
    EXPECT_FALSE(CChipObjLayout_RES(empty).resistor);
    EXPECT_FALSE(empty.IsEqual(layout));
}

TEST(ResArchive, SchemaAgainstExactBytes)
{
    CChipObjLayout_RES bare;
    bare.width = 0.01;
    // The class records nest from the derived class to the base, each with its own schema. Of the
    // three doubles after the first byte, the middle one is the width, set to 0.01 so that it
    // stands out from the zero length and thickness.
    const Bytes head = Bytes()
                           .newClass(0, "CChipObjLayout_RES")
                           .newClass(2, "CChipObjLayout")
                           .newClass(0, "CObjLayout")
                           .u8(0).f64(0).f64(0.01).f64(0).i32(0).i32(1).i32(0).i32(0).u8(0).f64(1).f64(1);
    // Two zero bytes in the resistor's place stand for a null object. Bytes(head) works on a copy,
    // so head can be extended differently further down.
    const QByteArray noResistor = Bytes(head).u16(0);
    EXPECT_EQ(Hex(WriteAll(&bare)), Hex(noResistor));
    auto read = ReadAll<CChipObjLayout_RES>(noResistor);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(bare));

    auto chip = ResetResistorPackage();
    const QByteArray stored = WriteAll(chip->GetLayout());
    // The head's length still marks where the resistor starts although the reset layout has other
    // sizes, because a double takes eight bytes whatever its value.
    ASSERT_TRUE(stored.mid(head.bytes().size()).startsWith(Bytes().newClass(CProps_RES::kSchema, "CProps_RES").bytes()));
    auto again = ReadAll<CChipObjLayout_RES>(stored);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsEqual(*chip->GetLayout()));

    // Each input stops right after the class record that must be refused, so the cause has to come
    // from that record and not from running out of data.
    const TDamagedInput inputs[] = {
        {"schema 1", Bytes().newClass(1, "CChipObjLayout_RES"), CArchiveException::badSchema},
        {"base of another class", Bytes().newClass(0, "CChipObjLayout_RES").newClass(0, "CObjLayout"),
         CArchiveException::badClass},
        {"other properties for the resistor", Bytes(head).newClass(12, "CProps_SBL"), CArchiveException::badClass},
    };
    // The object is read through its base class and held by a RefPtr, which releases it if a read
    // succeeds.
    const auto readLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, readLayout);
    ExpectEveryCutEndsEarly(stored, readLayout);

    const QByteArray first = WriteAll(chip.Get());
    auto package = ReadAll<CChipObj>(first);
    ASSERT_TRUE(package);
    EXPECT_TRUE(NodeTreesEqual(package.Get(), chip.Get()));
    // Writing the copy again and comparing the bytes also catches stored state that the tree
    // comparison might not look at.
    EXPECT_EQ(Hex(WriteAll(package.Get())), Hex(first));
}
