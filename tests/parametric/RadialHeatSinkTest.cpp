// The radial heat sink: the default stack part by part, the power shared by volume, one fin, a
// height too small, the resize of the generated parts, the parameters and the layout's archive.
#include "parametric/RadialHeatSinkObj.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Tests the radial heat sink object against numbers worked out by hand. Tests that need a sink get
// one from a helper that builds the defaults and, when given an edit, changes the writable layout
// and then rebuilds, since layout changes reach the child parts only through a rebuild or a
// resize. The parts are then read back as direct children in build order, so indices matter as
// much as names. Other tests check power sharing, layouts that cannot be built, resizing in place,
// numbered parameters, and the exact bytes of the layout with its older schema.
fx::RefPtr<CRadialHeatSinkObj> MakeRadial(const std::function<void(CRadialHeatSinkLayout&)>& edit = {})
{
    auto sink = fx::MakeRef<CRadialHeatSinkObj>();
    sink->ResetToDefaults(nullptr);
    if (edit) {
        edit(*sink->LayoutForWriteAs<CRadialHeatSinkLayout>());
        sink->Rebuild();
    }
    return sink;
}

// Passing the part's own frame gives the box in its parent's coordinates, so boxes of sibling
// parts can be compared directly. That suffices here because the generated parts are direct
// children of the sink.
TBox3d PartBox(const CNodeObj& part)
{
    TBox3d box;
    part.GetBox(box, part.GetFrame());
    return box;
}

// The node must be a component whose properties have a power; the pointer and the returned
// property are used without a check.
double RadialPartPower(const CNodeObj* node)
{
    fx::RefPtr<IDependentPropConst> power;
    node->AsCompObj()->GetProps()->GetPowerPropConst(power);
    return power->GetValue();
}

} // namespace

TEST(RadialHeatSink, DefaultsStackSixFinsOnAContactPostWithPostsBetweenThem)
{
    auto sink = MakeRadial();
    const CRadialHeatSinkLayout& layout = *sink->GetRadialLayout();
    // The gap is what the height leaves after the post and the fins, split over the intervals
    // between fins: (0.1 - 0.01 - 6 * 0.006) / 5 = 0.0108.
    EXPECT_NEAR(layout.GetFinGap(), 0.0108, 1e-15);
    // One contact post, six fins and five centre posts.
    ASSERT_EQ(sink->GetChildCount(), 12);
    EXPECT_EQ(sink->GetGeneratedCount(), 12);
    const CNodeObj* post = sink->GetChildAt(0);
    EXPECT_EQ(post->GetName(), "ContactPost");
    const TBox3d postBox = PartBox(*post);
    EXPECT_NEAR(postBox.xmin, 0.03, 1e-12);
    EXPECT_NEAR(postBox.xmax, 0.09, 1e-12);
    EXPECT_NEAR(postBox.zmax, 0.01, 1e-12);
    for (int32_t k = 0; k < 6; ++k) {
        // Fins and centre posts alternate after the contact post: fin k sits at index 1 + 2k and
        // the post above it at 2 + 2k. The pitch is thickness plus gap, 0.006 + 0.0108 = 0.0168,
        // so fin k = 2 is child 5 and starts at 0.0436.
        const CNodeObj* fin = sink->GetChildAt(1 + 2 * k);
        EXPECT_EQ(fin->GetName(), QString("Pin - %1").arg(k + 1));
        EXPECT_EQ(fin->AsCompObj()->GetShapeIndex(), 3);
        const TBox3d box = PartBox(*fin);
        EXPECT_NEAR(box.zmin, 0.01 + k * 0.0168, 1e-12);
        EXPECT_NEAR(box.Size(0), 0.12, 1e-12);
        EXPECT_NEAR(box.Size(2), 0.006, 1e-12);
        if (k < 5) {
            const CNodeObj* centre = sink->GetChildAt(2 + 2 * k);
            EXPECT_EQ(centre->GetName(), QString("CenterPost - %1").arg(k + 1));
            const TBox3d c = PartBox(*centre);
            // Posts are centred under the 0.12 fin: (0.12 - 0.03) / 2 = 0.045.
            EXPECT_NEAR(c.xmin, 0.045, 1e-12);
            EXPECT_NEAR(c.Size(0), 0.03, 1e-12);
            EXPECT_NEAR(c.zmin, box.zmax, 1e-12);
            EXPECT_NEAR(c.Size(2), 0.0108, 1e-12);
        }
    }
    EXPECT_NEAR(sink->GetSize().z, 0.1, 1e-12);
    EXPECT_TRUE(layout.IsSizeEditable(2));
    EXPECT_FALSE(layout.IsSizeEditable(0));
    EXPECT_EQ(sink->GetKindNameId(), 1320);
}

TEST(RadialHeatSink, PowerIsSharedByVolumeAndStaysWholeAcrossRebuilds)
{
    auto sink = MakeRadial([](CRadialHeatSinkLayout& l) {
        fx::RefPtr<IDependentProp> power;
        ASSERT_TRUE(l.material->GetPowerProp(power));
        power->SetConstant(12);
    });
    // The helper has already rebuilt once, so this is a second build from the same layout. If
    // sharing wrote a part's share back into the layout's material, the total would shrink here.
    sink->Rebuild();
    double total = 0;
    for (int32_t i = 0; i < sink->GetChildCount(); ++i)
        total += RadialPartPower(sink->GetChildAt(i));
    EXPECT_NEAR(total, 12, 1e-12);
    const double volume = sink->GetRadialLayout()->GetTotalVolume();
    // A fin is a disc of radius 0.06 and thickness 0.006, so its volume is pi * 0.0036 * 0.006 and
    // its share is that fraction of the 12.
    EXPECT_NEAR(RadialPartPower(sink->GetChildAt(1)), 12 * M_PI * 0.0036 * 0.006 / volume, 1e-12);
    fx::RefPtr<IDependentPropConst> whole;
    sink->GetRadialLayout()->material->GetPowerPropConst(whole);
    EXPECT_EQ(whole->GetValue(), 12);
}

TEST(RadialHeatSink, OneFinTouchingFinsAndAHeightTooSmall)
{
    struct Case
    {
        const char* what;
        std::function<void(CRadialHeatSinkLayout&)> edit;
        int32_t children;
    };
    // The three limits of the gap: exactly 0 at height 0.046 leaves the contact post and six fins,
    // a negative one, (0.03 - 0.01 - 0.036) / 5 = -0.0032, builds nothing, and a single fin has no
    // interval at all. An unbuildable layout ends with no children rather than the default twelve.
    const Case cases[] = {
        {"one fin on the post", [](CRadialHeatSinkLayout& l) { l.numberOfFins = 1; }, 2},
        {"fins touching: no centre posts", [](CRadialHeatSinkLayout& l) { l.height = 0.01 + 6 * 0.006; }, 7},
        {"a negative gap", [](CRadialHeatSinkLayout& l) { l.height = 0.03; }, 0},
        {"no fins", [](CRadialHeatSinkLayout& l) { l.numberOfFins = 0; }, 0},
    };
    for (const Case& c : cases) {
        auto sink = MakeRadial(c.edit);
        EXPECT_EQ(sink->GetChildCount(), c.children) << c.what;
    }
    auto one = MakeRadial(cases[0].edit);
    // With one fin there are no intervals to divide the spare height by, so the gap is exactly 0
    // and the fin rests on the contact post.
    EXPECT_EQ(one->GetRadialLayout()->GetFinGap(), 0.0);
    EXPECT_NEAR(PartBox(*one->GetChildAt(1)).zmin, 0.01, 1e-12);
    // A layout without material keeps what it had.
    auto bare = MakeRadial();
    bare->LayoutForWriteAs<CRadialHeatSinkLayout>()->material.Reset();
    bare->Rebuild();
    EXPECT_EQ(bare->GetChildCount(), 12);
}

TEST(RadialHeatSink, SetSizeSpreadsTheGeneratedFinsAndStretchesThePosts)
{
    auto sink = MakeRadial();
    auto* user = new CNodeObj;
    sink->AddChild(fx::RefPtr<CNodeObj>(user));
    // Only the height is editable, so the 1 given for x and y is not taken as a diameter. The new
    // gap is (0.15 - 0.01 - 0.036) / 5 = 0.0208, which moves the second fin from 0.0268 to 0.0368.
    sink->SetSize(1, 1, 0.15);
    EXPECT_EQ(sink->GetRadialLayout()->height, 0.15);
    auto rebuilt = MakeRadial([](CRadialHeatSinkLayout& l) { l.height = 0.15; });
    // The bound is the generated count, not the child count: the resized sink also holds the
    // user's child, the rebuilt one does not.
    for (int32_t i = 0; i < 12; ++i) {
        const TBox3d a = PartBox(*sink->GetChildAt(i)), b = PartBox(*rebuilt->GetChildAt(i));
        EXPECT_NEAR(a.zmin, b.zmin, 1e-12) << i;
        EXPECT_NEAR(a.zmax, b.zmax, 1e-12) << i;
    }
    EXPECT_EQ(user->GetFrame().translation, TPoint3d{}); // the user's child stays
    // Unchanged or too small a height changes nothing.
    const QByteArray bytes = WriteAll(sink.Get());
    sink->SetSize(1, 1, 0.15);
    // 0.02 is below the 0.046 that the post and six fins need, so the resize is refused as a whole
    // and the bytes stay equal.
    sink->SetSize(1, 1, 0.02);
    EXPECT_EQ(Hex(WriteAll(sink.Get())), Hex(bytes));
}

TEST(RadialHeatSink, ParametersTakeFinCountsThatFitAndGridCountsFromZero)
{
    struct Case
    {
        int32_t type;
        double value;
        bool taken;
        double readBack;
    };
    // Fractions are cut off, so 4.9 gives 4 and 0.5 gives 0, which is no valid fin count. Twenty
    // fins need 0.12 of height where 0.09 is free. Grid counts may be 0 but not negative, and 1e12
    // does not fit a 32-bit count. A refused value leaves the default, which the last column
    // shows.
    const Case cases[] = {
        {46, 4.9, true, 4},  {46, 0.5, false, 6}, {46, 20, false, 6}, {46, std::nan(""), false, 6},
        {47, 3, true, 3},    {47, 0, true, 0},    {47, -1, false, 2}, {48, 12, true, 12},
        {48, 0, true, 0},    {48, 1e12, false, 8},
    };
    for (const Case& c : cases) {
        auto sink = MakeRadial();
        EXPECT_TRUE(sink->HasParam(c.type));
        EXPECT_EQ(sink->SetParam(c.type, c.value), c.taken) << c.type << " " << c.value;
        double read = -1;
        EXPECT_TRUE(sink->GetParam(c.type, read));
        EXPECT_EQ(read, c.readBack) << c.type << " " << c.value;
    }
    // A study sets a grid count to 0 and back: the model is as found.
    auto sink = MakeRadial();
    const fx::RefPtr<CObjLayout> before = CloneLayoutRef(sink->GetLayout());
    EXPECT_TRUE(sink->SetParam(48, 0));
    EXPECT_TRUE(sink->SetParam(48, 8));
    EXPECT_TRUE(sink->GetLayout()->IsEqual(*before));
    EXPECT_FALSE(sink->HasParam(49));
}

TEST(RadialHeatSinkArchive, LayoutSchemasAgainstExactBytes)
{
    CRadialHeatSinkLayout layout;
    layout.numberOfFins = 3;
    layout.finDiameter = 0.1, layout.finThickness = 0.002, layout.centrePostDiameter = 0.02;
    layout.contactPost = 0;
    layout.postHeight = 0.005, layout.postDiameter = 0.04, layout.height = 0.05;
    layout.cellsBetweenFins = 3, layout.cellsAlongDiameter = 9;
    // The fields common to both schemas, in archive order. Taking the bytes by value lets the same
    // list follow either class header.
    const auto fields = [](Bytes b) {
        return b.u16(0).i32(3).f64(0.1).f64(0.002).f64(0.02).i32(0).f64(0.005).f64(0.04).f64(0.05);
    };
    const Bytes current = fields(Bytes().newClass(1, "CRadialHeatSinkLayout").newClass(0, "CObjLayout")).i32(3).i32(9);
    EXPECT_EQ(Hex(WriteAll(&layout)), Hex(current));
    EXPECT_TRUE(ReadAll<CRadialHeatSinkLayout>(current)->IsEqual(layout));
    // Schema 0 ends before the two grid counts, so the reader must supply the defaults 2 and 8
    // instead of reading on.
    auto old = ReadAll<CRadialHeatSinkLayout>(fields(Bytes().newClass(0, "CRadialHeatSinkLayout").newClass(0, "CObjLayout")));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->cellsBetweenFins, 2);
    EXPECT_EQ(old->cellsAlongDiameter, 8);
    const TDamagedInput inputs[] = {
        {"schema 2", Bytes().newClass(2, "CRadialHeatSinkLayout"), CArchiveException::badSchema},
        {"a node for the base", Bytes().newClass(1, "CRadialHeatSinkLayout").newClass(3, "CNodeObj"),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); });
    // Cutting the current bytes short at any point must be reported, not filled with defaults;
    // only the schema number may excuse the absent grid counts.
    ExpectEveryCutEndsEarly(current, [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); });

    auto sink = MakeRadial();
    const QByteArray first = WriteAll(sink.Get());
    auto read = ReadAll<CRadialHeatSinkObj>(first);
    EXPECT_TRUE(NodeTreesEqual(read.Get(), sink.Get()));
    // Writing the read object again also catches state that the tree comparison might not look at.
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(first));
}
