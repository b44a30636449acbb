// The inclined block: its pieces from the defaults, the flat and the too-long slopes, the
// dimensions a file may hold that give no pieces, the resize, and its archive form.
#include "parametric/InclinedObj.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "parametric/PartBoxes.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

fx::RefPtr<CInclinedObj> MakeInclined(void (*edit)(CInclinedObjLayout&) = nullptr)
{
    // The defaults come first because the edit changes only some fields. An edited layout needs
    // the Rebuild to turn it into pieces; the defaults have theirs straight after ResetToDefaults.
    auto block = fx::MakeRef<CInclinedObj>();
    block->ResetToDefaults(nullptr);
    if (edit) {
        edit(*block->LayoutForWriteAs<CInclinedObjLayout>());
        block->Rebuild();
    }
    return block;
}

// The solid the pieces fill: prisms are half their box.
double PiecesVolume(const CInclinedObj& block)
{
    double volume = 0;
    for (int32_t i = 0; i < block.GetChildCount(); ++i) {
        const CCompObj* piece = block.GetChildAt(i)->AsCompObj();
        const TPoint3d s = piece->GetSize();
        volume += s.x * s.y * s.z * (piece->GetShapeIndex() == kShapePrism ? 0.5 : 1.0);
    }
    return volume;
}

TBox3d PiecesBox(const CInclinedObj& block)
{
    TBox3d box;
    // With the identity frame the box comes out in the block's own coordinates and can be held
    // against the layout's size.
    block.GetBox(box, NodeFrame::Identity());
    return box;
}

} // namespace

TEST(InclinedBlock, DefaultsGiveEighteenPrismsFillingTheSlab)
{
    auto block = MakeInclined();
    ASSERT_EQ(block->GetChildCount(), 18);
    for (int32_t i = 0; i < 18; ++i) {
        EXPECT_EQ(block->GetChildAt(i)->GetName(), QString::asprintf("Segment-%02d", i + 1));
        EXPECT_EQ(block->GetChildAt(i)->AsCompObj()->GetShapeIndex(), kShapePrism) << i;
    }
    // The slab is 0.01 thick and rises from there to 0.1, so it climbs 0.09, or nine thicknesses,
    // over a run of 0.1. One thickness of climb takes 0.1 / 9 = 0.01 / 0.9 of run, and each such
    // step is two prisms, hence 18.
    const double v = 0.01 / 0.9;
    EXPECT_NEAR(block->GetChildAt(0)->GetSize().y, v, 1e-12);
    // Children 2 and 3 form the second step, which begins one step along the run.
    EXPECT_NEAR(block->GetChildAt(2)->GetFrame().translation.y, v, 1e-12);
    EXPECT_NEAR(block->GetChildAt(3)->GetFrame().translation.z, 0.02, 1e-12);
    // Slanting the slab keeps its volume, so the height plays no part: width times run times
    // thickness.
    EXPECT_NEAR(PiecesVolume(*block), 0.1 * 0.1 * 0.01, 1e-9);
    ExpectPartBox(PiecesBox(*block), {0, 0, 0, 0.1, 0.1, 0.1}, "defaults");
    EXPECT_EQ(block->GetKindNameId(), 1522);
    EXPECT_EQ(block->GetIconIndex(), 21);
    EXPECT_FALSE(block->HasParam(49));
    EXPECT_TRUE(block->HasParam(0));
}

TEST(InclinedBlock, TheSlopeDecidesThePiecesAndDimensionsOutsideASlabGiveNone)
{
    struct Case
    {
        const char* what;
        void (*edit)(CInclinedObjLayout&);
        int32_t pieces;
    };
    // A height equal to the thickness leaves no climb, hence one box. With a thickness of 0.0001
    // the climb is 999 thicknesses, over the limit. The NaN case matters because every ordered
    // comparison with NaN is false, so a test of the form "too small, refuse" would let it
    // through; infinity likewise passes a test for being positive.
    const Case cases[] = {
        {"flat", [](CInclinedObjLayout& l) { l.size.z = l.thickness; }, 1},
        {"a shorter last piece", [](CInclinedObjLayout& l) { l.size.z = 0.105; }, 21},
        {"longer than 250 thicknesses", [](CInclinedObjLayout& l) { l.thickness = 0.0001; }, 0},
        {"falling", [](CInclinedObjLayout& l) { l.size.z = 0.005; }, 0},
        {"no thickness", [](CInclinedObjLayout& l) { l.thickness = 0; }, 0},
        {"negative width", [](CInclinedObjLayout& l) { l.size.x = -0.1; }, 0},
        {"no run", [](CInclinedObjLayout& l) { l.size.y = 0; }, 0},
        {"height not a number", [](CInclinedObjLayout& l) { l.size.z = std::nan(""); }, 0},
        {"infinite run", [](CInclinedObjLayout& l) { l.size.y = std::numeric_limits<double>::infinity(); }, 0},
    };
    for (const Case& c : cases) {
        auto block = MakeInclined(c.edit);
        EXPECT_EQ(block->GetChildCount(), c.pieces) << c.what;
        // Without pieces there is no solid to measure, and some of these layouts hold NaN or
        // infinity, which no tolerance would accept.
        if (c.pieces > 0) {
            const CInclinedObjLayout& l = *block->GetInclinedLayout();
            EXPECT_NEAR(PiecesVolume(*block), l.size.x * l.size.y * l.thickness, 1e-9) << c.what;
            ExpectPartBox(PiecesBox(*block), {0, 0, 0, l.size.x, l.size.y, l.size.z}, c.what);
        }
    }
    auto flat = MakeInclined([](CInclinedObjLayout& l) { l.size.z = l.thickness; });
    const CCompObj* box = flat->GetChildAt(0)->AsCompObj();
    EXPECT_EQ(box->GetName(), "Segment-01");
    EXPECT_EQ(box->GetShapeIndex(), kShapeBox);
    // The piece holds the thickness along its own x, while the block's box, checked in the loop
    // above, has it along z. The piece's frame therefore has to turn it.
    EXPECT_EQ(box->GetSize(), (TPoint3d{0.01, 0.1, 0.1}));
    // 9.5 thicknesses of rise: nine whole pieces, then two prisms and a box.
    auto shorter = MakeInclined([](CInclinedObjLayout& l) { l.size.z = 0.105; });
    EXPECT_EQ(shorter->GetChildAt(20)->AsCompObj()->GetShapeIndex(), kShapeBox);
}

TEST(InclinedBlock, AResizeTakesOnlyTheAxesAtOrAboveTheirMinimum)
{
    auto block = MakeInclined();
    // Only the width is taken: 0.0005 and 0.005 fall below the minimum of their axes, so run and
    // height stay at 0.1. The width has no part in the slope, so the piece count stays 18.
    block->SetSize(0.2, 0.0005, 0.005);
    EXPECT_EQ(block->GetInclinedLayout()->size, (TPoint3d{0.2, 0.1, 0.1}));
    EXPECT_EQ(block->GetChildCount(), 18);
    EXPECT_NEAR(block->GetSize().x, 0.2, 1e-12);
    // Masking first lets a piece carry other flags as well, as long as all of these are set.
    EXPECT_EQ(block->GetChildAt(0)->GetFlags() & CParametricObj::kGeneratedChildFlags,
              CParametricObj::kGeneratedChildFlags);
    // A height equal to its minimum is still accepted, and being equal to the thickness it makes
    // the block flat.
    block->SetSize(0.2, 0.2, 0.01);
    EXPECT_EQ(block->GetChildCount(), 1);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(block->GetLayout()->GetMinimumSizes(x, y, z));
    EXPECT_EQ(z, 0.01);
}

TEST(InclinedBlockArchive, LayoutAgainstExactBytesAndARoundTrip)
{
    CInclinedObjLayout layout;
    layout.size = {0.1, 0.2, 0.3};
    layout.thickness = 0.01;
    // The thickness comes before the size. The four values differ from one another, so fields
    // written in the wrong order would show.
    const Bytes bytes = Bytes()
                            .newClass(0, "CInclinedObjLayout")
                            .newClass(0, "CObjLayout")
                            .u16(0)
                            .f64(0.01)
                            .f64(0.1).f64(0.2).f64(0.3);
    EXPECT_EQ(Hex(WriteAll(&layout)), Hex(bytes));
    auto read = ReadAll<CInclinedObjLayout>(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));
    // The input ends after the class tag, so the schema has to be refused before a field is read;
    // otherwise the cause would be an early end.
    const TDamagedInput inputs[] = {
        {"schema 1", Bytes().newClass(1, "CInclinedObjLayout"), CArchiveException::badSchema},
    };
    // Reading through the base type makes the class named in the archive decide what is created,
    // as when a block loads its layout.
    const auto readLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, readLayout);
    ExpectEveryCutEndsEarly(bytes, readLayout);

    auto block = MakeInclined();
    const QByteArray first = WriteAll(block.Get());
    auto again = ReadAll<CInclinedObj>(first);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetLayout()->IsEqual(*block->GetLayout()));
    EXPECT_TRUE(NodeTreesEqual(again.Get(), block.Get()));
    // Writing the loaded block again must give the same bytes, which also catches state that the
    // tree comparison does not look at.
    EXPECT_EQ(Hex(WriteAll(again.Get())), Hex(first));
}
