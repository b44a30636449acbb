// The hollow box: its walls for volumetric and planar kinds, the power split by face area, the
// parameters, the resize without a rebuild, and its archive forms against exact bytes.
#include "parametric/HollowBoxObj.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/kinds/ModelProps.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fills the layout before Rebuild because the walls are made from it: writing the fields alone
// changes no wall. The sides value is a bit mask with two bits per axis, x lowest, so 63 asks for
// all six walls, 0x03 for the x pair and 0x30 for the z pair.
fx::RefPtr<CHollowBoxObj> MakeBox(int32_t sides = 63, TPoint3d size = {0.1, 0.1, 0.1})
{
    auto box = fx::MakeRef<CHollowBoxObj>();
    box->ResetToDefaults(nullptr);
    CHollowBoxLayout* layout = box->LayoutForWriteAs<CHollowBoxLayout>();
    layout->sides = sides;
    layout->size = size;
    box->Rebuild();
    return box;
}

// Passes the child's own frame to GetBox so that the result is in the hollow box's coordinates,
// where a far wall starts away from 0.
TBox3d ChildBox(const CNodeObj& child)
{
    TBox3d box;
    child.GetBox(box, child.GetFrame());
    return box;
}

// Compares with a tolerance because far edges come from subtractions such as 0.1 - 0.001, which
// are not exact in binary. EXPECT rather than ASSERT lets one failure report all the axes that are
// off.
void ExpectBox(const TBox3d& box, const TBox3d& expected, const char* what)
{
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.Min(axis), expected.Min(axis), 1e-12) << what << " axis " << axis;
        EXPECT_NEAR(box.Max(axis), expected.Max(axis), 1e-12) << what << " axis " << axis;
    }
}

// The node must be a CCompObj whose properties have a power, as neither the cast nor the getter's
// result is checked here.
double PowerOf(const CNodeObj* node)
{
    fx::RefPtr<IDependentPropConst> power;
    static_cast<const CCompObj*>(node)->GetProps()->GetPowerPropConst(power);
    return power->GetValue();
}

} // namespace

// The thickness grows inwards from the outer size: x-max runs from 0.1 - 0.001 = 0.099 to 0.1.
// Each wall spans the full size on its other two axes, so neighbouring walls overlap along the
// edges.
TEST(HollowBox, DefaultsMakeSixVolumetricWallsInsideTheOuterSize)
{
    auto box = MakeBox(63, {0.1, 0.2, 0.3});
    const double d = 0.001;
    const struct
    {
        const char* name;
        TBox3d box;
    } walls[] = {
        {"x-min", {0, 0, 0, d, 0.2, 0.3}},       {"x-max", {0.1 - d, 0, 0, 0.1, 0.2, 0.3}},
        {"y-min", {0, 0, 0, 0.1, d, 0.3}},       {"y-max", {0, 0.2 - d, 0, 0.1, 0.2, 0.3}},
        {"z-min", {0, 0, 0, 0.1, 0.2, d}},       {"z-max", {0, 0, 0.3 - d, 0.1, 0.2, 0.3}},
    };
    // This must stop the test on a mismatch, since the loop below indexes six children.
    ASSERT_EQ(box->GetChildCount(), 6);
    EXPECT_EQ(box->GetGeneratedCount(), 6);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(box->GetChildAt(i)->GetName(), walls[i].name);
        ExpectBox(ChildBox(*box->GetChildAt(i)), walls[i].box, walls[i].name);
        // Shape index 1 is what a volumetric kind gets here; the planar test expects 0.
        EXPECT_EQ(static_cast<CCompObj*>(box->GetChildAt(i))->GetShapeIndex(), 1);
        // Each wall owns its properties; the layout's stay its own.
        EXPECT_NE(static_cast<CCompObj*>(box->GetChildAt(i))->GetProps(), box->GetHollowBoxLayout()->props.Get());
    }
    EXPECT_NEAR(box->GetSize().z, 0.3, 1e-12);
    EXPECT_TRUE(box->HasLiveLayout());
    EXPECT_EQ(box->GetKindNameId(), 672);
    EXPECT_EQ(box->GetEditKey(), 672u);
}

// Children are packed without gaps for the walls left out: z-min is child 0 here, though it is
// child 4 in a full box.
TEST(HollowBox, TopAndBottomOnlyGiveTwoSlabs)
{
    auto box = MakeBox(0x30, {0.1, 0.2, 0.3});
    ASSERT_EQ(box->GetChildCount(), 2);
    ExpectBox(ChildBox(*box->GetChildAt(0)), {0, 0, 0, 0.1, 0.2, 0.001}, "z-min");
    ExpectBox(ChildBox(*box->GetChildAt(1)), {0, 0, 0.299, 0.1, 0.2, 0.3}, "z-max");
}

TEST(HollowBox, NoSidesGenerateNothingAndTheUsersChildrenStay)
{
    auto box = MakeBox(63);
    // The added node joins the six generated walls. The rebuild with no sides must remove those
    // six and leave this one, so the child count ends at 1 and the generated count at 0.
    box->AddChild(fx::MakeRef<CNodeObj>());
    box->LayoutForWriteAs<CHollowBoxLayout>()->sides = 0;
    box->Rebuild();
    EXPECT_EQ(box->GetChildCount(), 1);
    EXPECT_EQ(box->GetGeneratedCount(), 0);
}

TEST(HollowBox, APlanarKindGivesPlatesOnTheFacesWithTheWallThickness)
{
    auto box = fx::MakeRef<CHollowBoxObj>();
    box->ResetToDefaults(nullptr);
    CHollowBoxLayout* layout = box->LayoutForWriteAs<CHollowBoxLayout>();
    // The kind has to be replaced before Rebuild, which picks plates or solid walls from the
    // layout's properties.
    layout->props.Store(CreateModelProps(3));
    layout->thickness = 0.002;
    layout->size = {0.1, 0.2, 0.3};
    box->Rebuild();
    ASSERT_EQ(box->GetChildCount(), 6);
    fx::RefPtr<IScalarPropConst> thickness;
    // The test sets only the layout's thickness field, so finding 0.002 in the properties shows
    // that Rebuild carried it over.
    ASSERT_TRUE(layout->props->GetThicknessPropConst(thickness));
    EXPECT_EQ(thickness->GetValue(), 0.002);
    // Plates have no extent along their normal and lie on the outer face itself: x-max sits at
    // 0.1, not moved in by the 0.002 thickness.
    const TBox3d faces[] = {{0, 0, 0, 0, 0.2, 0.3},   {0.1, 0, 0, 0.1, 0.2, 0.3}, {0, 0, 0, 0.1, 0, 0.3},
                            {0, 0.2, 0, 0.1, 0.2, 0.3}, {0, 0, 0, 0.1, 0.2, 0},   {0, 0, 0.3, 0.1, 0.2, 0.3}};
    for (int32_t i = 0; i < 6; ++i) {
        auto* wall = static_cast<CCompObj*>(box->GetChildAt(i));
        EXPECT_EQ(wall->GetShapeIndex(), 0);
        ExpectBox(ChildBox(*wall), faces[i], "plate");
        ASSERT_TRUE(wall->GetProps()->GetThicknessPropConst(thickness));
        EXPECT_EQ(thickness->GetValue(), 0.002);
    }
}

TEST(HollowBox, PowerIsSharedByFaceAreaOverTheWallsThatExist)
{
    // 0.1 x 0.2 x 0.3: x walls 0.06 m^2, y walls 0.03, z walls 0.02.
    struct Case
    {
        int32_t sides;
        double x, y, z; // the power of one wall of each axis
    };
    // Each share is the power times the wall's area over the area of the walls present. With all
    // six the sum is 2 * (0.06 + 0.03 + 0.02) = 0.22, so an x wall gets about 2.727; mask 0x15 has
    // one wall per axis, halving the sum to 0.11. A 0 marks an axis without walls and is never
    // compared.
    const Case cases[] = {
        {63, 10 * 0.06 / 0.22, 10 * 0.03 / 0.22, 10 * 0.02 / 0.22},
        {0x03, 5, 0, 0},
        {0x30, 0, 0, 5},
        {0x15, 10 * 0.06 / 0.11, 10 * 0.03 / 0.11, 10 * 0.02 / 0.11},
    };
    for (const Case& c : cases) {
        auto box = fx::MakeRef<CHollowBoxObj>();
        box->ResetToDefaults(nullptr);
        CHollowBoxLayout* layout = box->LayoutForWriteAs<CHollowBoxLayout>();
        fx::RefPtr<IDependentProp> power;
        ASSERT_TRUE(layout->props->GetPowerProp(power));
        // The whole power goes on the layout's properties before Rebuild, which gives each wall
        // its share.
        power->SetConstant(10);
        layout->sides = c.sides;
        layout->size = {0.1, 0.2, 0.3};
        box->Rebuild();
        double total = 0;
        for (int32_t i = 0; i < box->GetChildCount(); ++i) {
            const CNodeObj* wall = box->GetChildAt(i);
            // The first letter of a wall's name gives its axis, which works for any mask, while
            // the child index shifts when walls are left out.
            const QChar axis = wall->GetName()[0];
            const double expected = axis == 'x' ? c.x : (axis == 'y' ? c.y : c.z);
            EXPECT_NEAR(PowerOf(wall), expected, 1e-12) << c.sides << " " << wall->GetName().toStdString();
            total += PowerOf(wall);
        }
        EXPECT_NEAR(total, 10, 1e-12) << c.sides;
        EXPECT_EQ(power->GetValue(), 10); // the layout keeps the whole power
    }
}

// With every area 0, a split by area would be 0 / 0, so the split falls back to the number of
// walls: 6 / 6 = 1 each.
TEST(HollowBox, WallsOfNoAreaShareThePowerEqually)
{
    auto box = fx::MakeRef<CHollowBoxObj>();
    box->ResetToDefaults(nullptr);
    CHollowBoxLayout* layout = box->LayoutForWriteAs<CHollowBoxLayout>();
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(layout->props->GetPowerProp(power));
    power->SetConstant(6);
    // Written straight into the layout because SetParam refuses a size of 0.
    layout->size = {0, 0, 0};
    box->Rebuild();
    ASSERT_EQ(box->GetChildCount(), 6);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(PowerOf(box->GetChildAt(i)), 1.0);
    }
}

// With no properties to build from, Rebuild must leave the earlier walls and their generated count
// as they were instead of clearing them.
TEST(HollowBox, ALayoutWithoutPropertiesKeepsTheStoredWalls)
{
    auto box = MakeBox(63);
    box->LayoutForWriteAs<CHollowBoxLayout>()->props.Reset();
    box->Rebuild();
    EXPECT_EQ(box->GetChildCount(), 6);
    EXPECT_EQ(box->GetGeneratedCount(), 6);
}

TEST(HollowBox, ParametersAreTheSizesAndTheThicknessAndRefuseNonPositiveValues)
{
    auto box = MakeBox(63);
    struct Case
    {
        int32_t type;
        double value;
        bool taken;
    };
    // Types 49, 50 and 51 are the x, y and z sizes and 52 is the thickness. The cases share one
    // box, so a refused value must leave what an earlier case stored: 49 stays 0.2 after the 0.
    // NaN has its own case because a plain "value <= 0" check is false for it.
    const Case cases[] = {{49, 0.2, true}, {50, 0.3, true}, {51, 0.4, true}, {52, 0.005, true},
                          {49, 0, false},  {52, -1, false}, {51, std::nan(""), false}};
    for (const Case& c : cases) {
        EXPECT_TRUE(box->HasParam(c.type));
        double before = 0;
        ASSERT_TRUE(box->GetParam(c.type, before));
        EXPECT_EQ(box->SetParam(c.type, c.value), c.taken) << c.type << " " << c.value;
        double after = 0;
        box->GetParam(c.type, after);
        EXPECT_EQ(after, c.taken ? c.value : before) << c.type;
    }
    EXPECT_NEAR(box->GetSize().x, 0.2, 1e-12);
    // The test never calls Rebuild after SetParam, so this shows that the walls follow accepted
    // values: x-max now starts at 0.195.
    ExpectBox(ChildBox(*box->GetChildAt(1)), {0.2 - 0.005, 0, 0, 0.2, 0.3, 0.4}, "x-max");
    EXPECT_FALSE(box->HasParam(53));
    CHollowBoxObj empty;
    // With no layout there is nothing to store into, so even a valid value is refused.
    empty.SetLayout(nullptr);
    EXPECT_FALSE(empty.SetParam(49, 1));
}

TEST(HollowBox, SetSizeMovesTheFarWallsAndStretchesTheOthersKeepingTheirLooks)
{
    auto box = MakeBox(63, {0.1, 0.2, 0.3});
    // The look serves as a marker: finding the same pointer after the resize shows that the wall
    // was kept and not made anew.
    auto* look = new CVisualProps(0xABCDEF);
    static_cast<CCompObj*>(box->GetChildAt(2))->SetVisualProps(look);
    box->SetSize(0.15, 0.25, 0.35);
    EXPECT_EQ(static_cast<CCompObj*>(box->GetChildAt(2))->GetVisualProps(), look); // no rebuild
    // A box built fresh at the new size is the reference, so resizing in place and rebuilding must
    // agree on every wall.
    auto rebuilt = MakeBox(63, {0.15, 0.25, 0.35});
    for (int32_t i = 0; i < 6; ++i)
        ExpectBox(ChildBox(*box->GetChildAt(i)), ChildBox(*rebuilt->GetChildAt(i)),
                  box->GetChildAt(i)->GetName().toLatin1().constData());
    EXPECT_EQ(box->GetHollowBoxLayout()->size.y, 0.25);

    // An x below the minimum stays; y and z still follow.
    box->SetSize(0.0005, 0.2, 0.3);
    EXPECT_EQ(box->GetHollowBoxLayout()->size.x, 0.15);
    EXPECT_EQ(box->GetHollowBoxLayout()->size.y, 0.2);
    EXPECT_NEAR(box->GetSize().z, 0.3, 1e-12);

    // A missing far wall stops the resize at its axis; the axes before it stay done.
    box->RemoveChild(box->FindChildByName("y-max"));
    box->SetSize(0.1, 0.3, 0.4);
    EXPECT_EQ(box->GetHollowBoxLayout()->size.x, 0.1);
    EXPECT_EQ(box->GetHollowBoxLayout()->size.y, 0.2);
    EXPECT_EQ(box->GetHollowBoxLayout()->size.z, 0.3);
}

TEST(HollowBoxArchive, LayoutSchemasAgainstExactBytes)
{
    // Schema 2 with six reserved ints, schema 1 without, schema 0 with an untagged base.
    const auto fields = [](Bytes b) { return b.u16(0).f64(0.001).f64(0.1).f64(0.2).f64(0.3).i32(0x15); };
    // The base is stored as a tagged object, so its class record comes between the layout's own
    // record and the fields.
    Bytes current = fields(Bytes().newClass(2, "CHollowBoxLayout").newClass(0, "CObjLayout"));
    for (int i = 0; i < 6; ++i)
        current.i32(0);
    CHollowBoxLayout layout;
    layout.thickness = 0.001;
    layout.size = {0.1, 0.2, 0.3};
    layout.sides = 0x15;
    EXPECT_EQ(Hex(WriteAll(&layout)), Hex(current));

    Bytes schema2 = fields(Bytes().newClass(2, "CHollowBoxLayout").newClass(0, "CObjLayout"));
    for (int i = 0; i < 6; ++i)
        schema2.i32(i + 1); // reserved words are read and ignored
    // All four forms must load to the same layout, so an older schema may differ in framing but
    // not in the values read.
    const QByteArray readable[] = {
        current, schema2,
        fields(Bytes().newClass(1, "CHollowBoxLayout").newClass(0, "CObjLayout")),
        fields(Bytes().newClass(0, "CHollowBoxLayout")),
    };
    for (const QByteArray& bytes : readable) {
        auto read = ReadAll<CHollowBoxLayout>(bytes);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsEqual(layout)) << Hex(bytes).toStdString();
    }
    // Both inputs end right after a class record, so the stated cause has to be raised at that
    // record, before any field is read.
    const TDamagedInput inputs[] = {
        {"schema 3", Bytes().newClass(3, "CHollowBoxLayout"), CArchiveException::badSchema},
        {"a node for the base", Bytes().newClass(2, "CHollowBoxLayout").newClass(3, "CNodeObj"),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); });
    // The cuts use the newest form, whose tail is the reserved ints, so a file ending within them
    // must fail too even though their values are ignored.
    ExpectEveryCutEndsEarly(current, [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); });
}

TEST(HollowBoxArchive, ObjectSchemaThreeClearsTheSizeFixedFlagAndFourKeepsIt)
{
    auto box = MakeBox(0x30);
    box->ModifyFlags(kNodeSizeFixed, 0);
    QByteArray bytes = WriteAll(box.Get());
    // The object's class record holds schema 4 right after the new-class mark.
    ASSERT_EQ(bytes.mid(2, 2), QByteArray("\x04\x00", 2));
    EXPECT_TRUE(ReadAll<CHollowBoxObj>(bytes)->HasFlags(kNodeSizeFixed));
    // The low byte comes first, so this turns schema 4 into 3 and leaves all other bytes alone;
    // any difference in the loaded flag then comes from the schema.
    bytes[2] = 3;
    auto read = ReadAll<CHollowBoxObj>(bytes);
    EXPECT_FALSE(read->HasFlags(kNodeSizeFixed));
    EXPECT_EQ(read->GetChildCount(), 2);
}

TEST(HollowBoxArchive, StoreLoadStoreGivesTheSameBoxAndBytes)
{
    // 0x2B is binary 101011: both x walls, one y and one z. The uneven mask would show a mix-up of
    // sides that a full box hides.
    auto box = MakeBox(0x2B, {0.1, 0.2, 0.3});
    const QByteArray first = WriteAll(box.Get());
    auto read = ReadAll<CHollowBoxObj>(first);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetLayout()->IsEqual(*box->GetLayout()));
    EXPECT_TRUE(NodeTreesEqual(read.Get(), box.Get()));
    // Storing again and comparing bytes also catches differences that the two equality checks
    // might not look at.
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(first));
}
