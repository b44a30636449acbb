// The components and objects arrays: their lattices of elements and copies, the parameters they
// accept, the in-place resize against a fresh build, the old arrays a file marks invalid, and
// their archive forms against exact bytes.
#include "parametric/CompArrayObj.h"
#include "parametric/ObjArrayObj.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "parametric/HollowBoxObj.h"
#include "parametric/PartBoxes.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A captureless lambda converts to the plain function pointer, so callers can edit the layout
// inline. The reset lays out the default lattice first; the edit then writes straight into the
// layout, past the checks SetParam makes, and leaves the children stale. The Rebuild after it
// brings the two back into step.
fx::RefPtr<CCompArrayObj> MakeCompArray(void (*edit)(CCompArrayLayout&) = nullptr)
{
    auto array = fx::MakeRef<CCompArrayObj>();
    array->ResetToDefaults(nullptr);
    if (edit) {
        edit(*array->LayoutForWriteAs<CCompArrayLayout>());
        array->Rebuild();
    }
    return array;
}

// The default edge of 0.1 is below the lattice's default pitch of 0.12, so copies of this block
// stand 0.02 apart and a smaller pitch down to 0.1 is still accepted.
fx::RefPtr<CCompObj> MakeBlock(TPoint3d size = {0.1, 0.1, 0.1})
{
    fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
    block->SetName("Block");
    block->SetSize(size.x, size.y, size.z);
    return block;
}

// The source goes in through the constructor because the reset that follows already lays out its
// copies; no separate Rebuild is needed.
fx::RefPtr<CObjArrayObj> MakeObjArray(CNodeObj* source)
{
    auto array = fx::MakeRef<CObjArrayObj>(source);
    array->ResetToDefaults(nullptr);
    return array;
}

// Comparing the whole list checks the number and the order of the children along with their names.
std::vector<std::string> Names(const CGroupObj& group)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < group.GetChildCount(); ++i)
        names.push_back(group.GetChildAt(i)->GetName().toStdString());
    return names;
}

} // namespace

TEST(ComponentsArray, DefaultsLayFourBoxesOutZMajorNamedByTheirPlace)
{
    auto array = MakeCompArray();
    EXPECT_EQ(Names(*array), (std::vector<std::string>{"z1-y1-x1", "z1-y1-x2", "z1-y2-x1", "z1-y2-x2"}));
    // The default pitch is 0.12 along x and y, and x runs fastest: child 1 is one step along x,
    // child 2 one step along y.
    const TPoint3d at[] = {{0, 0, 0}, {0.12, 0, 0}, {0, 0.12, 0}, {0.12, 0.12, 0}};
    for (int32_t i = 0; i < 4; ++i) {
        const CCompObj* element = array->GetChildAt(i)->AsCompObj();
        EXPECT_EQ(element->GetFrame().translation, at[i]);
        EXPECT_EQ(element->GetShapeIndex(), kShapeBox);
        EXPECT_EQ(element->GetSize(), (TPoint3d{0.1, 0.1, 0.1}));
        EXPECT_NE(element->GetProps(), array->GetArrayLayout()->props.Get()); // each its own copy
        EXPECT_EQ(element->GetKindIndex(), kKindSBL);
    }
    // The extent reaches from the first element's near side to the last one's far side: one pitch
    // of 0.12 plus an element of 0.1.
    EXPECT_NEAR(array->GetSize().x, 0.22, 1e-12);
    EXPECT_EQ(array->GetKindNameId(), 667);
    EXPECT_EQ(array->GetIconIndex(), 20);
    EXPECT_TRUE(array->HasLiveLayout());
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(array->GetLayout()->GetMinimumSizes(x, y, z));
    // The minimum is the size at which the elements touch: two of 0.1 along x give 0.2, the single
    // one along z gives 0.1.
    EXPECT_NEAR(x, 0.2, 1e-15);
    EXPECT_NEAR(z, 0.1, 1e-15);
    EXPECT_TRUE(array->GetLayout()->IsSizeEditable(0));
    EXPECT_FALSE(array->GetLayout()->IsSizeEditable(2)); // one row along z

    // A 2 x 1 x 3 lattice: child k + (j + i ny) nx.
    auto tall = MakeCompArray([](CCompArrayLayout& l) { l.lattice.count[1] = 1, l.lattice.count[2] = 3; });
    // With nx = 2 and ny = 1, index 5 splits into k = 1, j = 0, i = 2, since 1 + (0 + 2 * 1) * 2 =
    // 5. Names count from one, hence z3-y1-x2, and the offset is 1 * 0.12 along x and 2 * 0.12
    // along z.
    EXPECT_EQ(tall->GetChildAt(5)->GetName(), "z3-y1-x2");
    EXPECT_EQ(tall->GetChildAt(5)->GetFrame().translation, (TPoint3d{0.12, 0, 0.24}));
}

TEST(ComponentsArray, EmptyAndNegativeLatticesAndPlatesOfTheElementThickness)
{
    auto empty = MakeCompArray([](CCompArrayLayout& l) { l.lattice.count[0] = 0; });
    EXPECT_EQ(empty->GetChildCount(), 0);
    // More elements than the tree holds (only a file can say so) build nothing either.
    auto huge = MakeCompArray([](CCompArrayLayout& l) { l.lattice.count[0] = l.lattice.count[1] = 70000; });
    // The product 70000 * 70000 is 4.9e9, more than the int32_t child index can hold, so the
    // number of elements has to be checked before any of them is made.
    EXPECT_EQ(huge->GetChildCount(), 0);

    auto negative = MakeCompArray([](CCompArrayLayout& l) { l.lattice.pitch[0] = -0.12; });
    // A negative pitch lays the row out towards -x from the first element, which stays at the
    // origin.
    EXPECT_EQ(negative->GetChildAt(1)->GetFrame().translation, (TPoint3d{-0.12, 0, 0}));
    EXPECT_FALSE(negative->GetLayout()->IsSizeEditable(0));
    negative->SetSize(0.5, 0.5, 0.5); // ends at x: y is not handled either
    EXPECT_EQ(negative->GetArrayLayout()->lattice.pitch[0], -0.12);
    // Two rows along y would otherwise have spread to a pitch of 0.5 - 0.1 = 0.4; the unchanged
    // 0.12 shows that the axes after the refused one were left alone.
    EXPECT_EQ(negative->GetArrayLayout()->lattice.pitch[1], 0.12);

    // Kind, shape and element size are changed together, so the one Rebuild after the edit sees a
    // complete plate element.
    auto plates = MakeCompArray([](CCompArrayLayout& l) {
        l.props.Store(CreateModelProps(kKindPLT));
        l.shape = kShapeRect;
        l.elementSize = {0.1, 0.1, 0.002};
    });
    ASSERT_EQ(plates->GetChildCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        fx::RefPtr<IScalarPropConst> thickness;
        // The z size of the element has to arrive in the thickness property of each plate. The
        // assertion stops the test before a missing property would be dereferenced.
        ASSERT_TRUE(plates->GetChildAt(i)->AsCompObj()->GetProps()->GetThicknessPropConst(thickness));
        EXPECT_EQ(thickness->GetValue(), 0.002);
    }
}

TEST(ComponentsArray, ResizingSpreadsTheElementsInPlaceByChangingThePitch)
{
    auto row = MakeCompArray([](CCompArrayLayout& l) { l.lattice.count[0] = 3, l.lattice.count[1] = 1; });
    // The new pitch is (size - element) / (count - 1), here (0.5 - 0.1) / 2 = 0.2. It grows by
    // 0.08, so child 1 moves by 0.08 and child 2 by 0.16.
    row->SetSize(0.5, 0.1, 0.1);
    EXPECT_NEAR(row->GetArrayLayout()->lattice.pitch[0], 0.2, 1e-15);
    EXPECT_NEAR(row->GetChildAt(1)->GetFrame().translation.x, 0.12 + 0.08, 1e-15);
    EXPECT_NEAR(row->GetChildAt(2)->GetFrame().translation.x, 0.24 + 0.16, 1e-15);
    EXPECT_EQ(row->GetArrayLayout()->lattice.pitch[1], 0.12); // one element along y

    struct Case
    {
        const char* what;
        TPoint3d size;
        TPoint3d pitch;
    };
    // Two elements per axis make the pitch simply size - 0.1: a width of 0.4 gives 0.3 and a depth
    // of 0.3 gives 0.2. A width of 0.2 is exactly the minimum, so it is accepted and the elements
    // touch at 0.1. A width of 0.15 is below it and changes nothing. The z pitch stays 0.12
    // throughout because one row has nothing to spread.
    const Case cases[] = {
        {"wider and deeper", {0.4, 0.3, 0.1}, {0.3, 0.2, 0.12}},
        {"narrower", {0.2, 0.22, 0.1}, {0.1, 0.12, 0.12}},
        {"below the minimum stays", {0.15, 0.22, 0.1}, {0.12, 0.12, 0.12}},
    };
    for (const Case& c : cases) {
        auto array = MakeCompArray();
        array->SetSize(c.size.x, c.size.y, c.size.z);
        const TArrayLattice& lattice = array->GetArrayLayout()->lattice;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lattice.pitch[axis], c.pitch[axis], 1e-15) << c.what << " " << axis;
        }
        // The resize moves existing children, so they could drift from what the new layout would
        // generate. Comparing with a second array catches a child whose position no longer follows
        // from the stored pitch.
        CCompArrayObj fresh;
        ExpectLikeAFreshBuild(*array, fresh, c.what);
    }
}

TEST(ComponentsArray, ParametersTakeWhatTheArrayCanBuild)
{
    struct Case
    {
        const char* what;
        int32_t type;
        double value;
        bool taken;
        double stored;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Counts are cut to whole numbers before the check: 3.7 is stored as 3, while 0.9 becomes 0
    // and is refused. Sizes and pitches bound each other, but not alike: a size must stay strictly
    // below the pitch (0.12 is refused), whereas a pitch may equal the size (0.1 is taken). A
    // pitch is judged by its magnitude, so -0.2 passes for an element of 0.1.
    const Case cases[] = {
        {"count", 53, 3.7, true, 3},
        {"count 0", 54, 0.9, false, 2},
        {"count not a number", 55, std::nan(""), false, 1},
        {"counts beyond the tree", 55, 1e9, false, 1},
        {"size below the pitch", 56, 0.11, true, 0.11},
        {"size at the pitch", 57, 0.12, false, 0.1},
        {"size 0", 58, 0, false, 0.1},
        {"pitch at the size", 59, 0.1, true, 0.1},
        {"negative pitch", 60, -0.2, true, -0.2},
        {"pitch below the size", 61, 0.05, false, 0.12},
        {"infinite pitch", 59, inf, false, 0.12},
    };
    for (const Case& c : cases) {
        auto array = MakeCompArray();
        EXPECT_TRUE(array->HasParam(c.type));
        EXPECT_EQ(array->SetParam(c.type, c.value), c.taken) << c.what;
        double value = 0;
        // Reading the value back after a refusal matters as much as the return value: a refused
        // parameter must leave the earlier one in place, such as the count of 2 or the pitch of
        // 0.12.
        ASSERT_TRUE(array->GetParam(c.type, value));
        EXPECT_EQ(value, c.stored) << c.what;
    }
    EXPECT_FALSE(MakeCompArray()->HasParam(62));

    // A cutout's element may be flat, as may a planar element without a thickness.
    auto cutouts = MakeCompArray([](CCompArrayLayout& l) { l.props.Store(CreateModelProps(kKindCUT)); });
    EXPECT_TRUE(cutouts->SetParam(56, 0));
    // The two checks below make sense just for a planar kind, so this premise is asserted first.
    ASSERT_TRUE(IsKindPlanar(kKindFAN));
    auto fans = MakeCompArray([](CCompArrayLayout& l) { l.props.Store(CreateModelProps(kKindFAN)); });
    // Being planar excuses a zero size along z, not across the element's face: x is refused and z
    // is taken.
    EXPECT_FALSE(fans->SetParam(56, 0));
    EXPECT_TRUE(fans->SetParam(58, 0));
    auto plates = MakeCompArray([](CCompArrayLayout& l) { l.props.Store(CreateModelProps(kKindPLT)); });
    EXPECT_FALSE(plates->SetParam(58, 0)); // a plate has a thickness
}

TEST(ComponentsArrayArchive, LayoutSchemasAgainstExactBytesAndTheInvalidFlagOfOldArrays)
{
    // The byte builder is taken by value, so each call extends its own copy of the header. The
    // leading u16(0) is the null reference written for the layout's unset properties; the shape
    // follows the element size, and schema 0 has none.
    const auto fields = [](Bytes b, bool withShape) {
        b.u16(0).f64(0.1).f64(0.2).f64(0.3);
        if (withShape)
            b.i32(1);
        return b.i32(2).i32(3).i32(1).f64(0.12).f64(0.25).f64(-0.3);
    };
    const auto tagged = [](unsigned schema) { return Bytes().newClass(schema, "CCompArrayLayout").newClass(0, "CObjLayout"); };
    const Bytes current = fields(tagged(4), true).i32(0);
    CCompArrayLayout layout;
    layout.elementSize = {0.1, 0.2, 0.3};
    layout.shape = kShapeBox;
    layout.lattice.count[0] = 2, layout.lattice.count[1] = 3, layout.lattice.count[2] = 1;
    layout.lattice.pitch[0] = 0.12, layout.lattice.pitch[1] = 0.25, layout.lattice.pitch[2] = -0.3;
    EXPECT_EQ(Hex(WriteAll(&layout)), Hex(current));

    // The five inputs must all load into the same layout. Schemas 2 to 4 carry a second class
    // record for the base layout, 1 and 0 do not. Schema 4 ends in an empty list, 3 in a list of
    // two entries that have to be consumed, and 2 has no list.
    const QByteArray readable[] = {
        current,
        fields(tagged(3), true).i32(2).i32(7).i32(8), // the old list is dropped
        fields(tagged(2), true),
        fields(Bytes().newClass(1, "CCompArrayLayout"), true),
        fields(Bytes().newClass(0, "CCompArrayLayout"), false), // a volumetric kind's box
    };
    for (const QByteArray& bytes : readable) {
        auto read = ReadAll<CCompArrayLayout>(bytes);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsEqual(layout)) << Hex(bytes).toStdString();
    }
    // The list count is read from the file and cannot be taken at its word: 1000 entries that are
    // not there end as endOfFile, and a negative count has its own cause.
    const TDamagedInput inputs[] = {
        {"schema 5", Bytes().newClass(5, "CCompArrayLayout"), CArchiveException::badSchema},
        {"a list longer than the file", fields(tagged(4), true).i32(1000), CArchiveException::endOfFile},
        {"a negative list", fields(tagged(4), true).i32(-1), CArchiveException::genericException},
    };
    // Reading through the base type leaves the choice of class to the stream, and the reference
    // pointer releases the object once it is loaded.
    const auto read = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, read);
    ExpectEveryCutEndsEarly(current, read);

    // Arrays of cooling pipes or 2-D heat sources from schema 3 or before are marked invalid
    // (schema 3 stores the dropped list as the current one does).
    struct Case
    {
        int32_t kind;
        unsigned schema;
        int32_t invalid;
    };
    for (const Case c : {Case{kKindCLP, 3, 1}, Case{kKindHS2, 3, 1}, Case{kKindCLP, 4, 0}, Case{kKindSBL, 3, 0}}) {
        CCompArrayLayout old(layout);
        old.props.Store(CreateModelProps(c.kind));
        // The layout is written in the current form and then relabelled. The schema follows the
        // two-byte new-class tag, so its low byte is bytes[2]; changing 4 to 3 gives a readable
        // old file because both forms hold the same fields.
        QByteArray bytes = WriteAll(&old);
        bytes[2] = char(c.schema);
        auto read = ReadAll<CCompArrayLayout>(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->invalid, c.invalid) << c.kind << " " << c.schema;
        EXPECT_EQ(CCompArrayLayout(*read).invalid, c.invalid); // copies keep the flag
    }
}

TEST(ComponentsArrayArchive, ObjectSchemasAndAStoreLoadStoreRoundTrip)
{
    auto array = MakeCompArray();
    // The flag is set by hand so that the round trip has something to lose that the layout does
    // not hold.
    array->ModifyFlags(kNodeSizeFixed, 0);
    QByteArray bytes = WriteAll(array.Get());
    // This pins the object's schema to bytes 2 and 3, low byte first. The patch of bytes[2] below
    // relies on it.
    ASSERT_EQ(bytes.mid(2, 2), QByteArray("\x04\x00", 2));
    auto read = ReadAll<CCompArrayObj>(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->HasFlags(kNodeSizeFixed));
    EXPECT_TRUE(read->GetLayout()->IsEqual(*array->GetLayout()));
    EXPECT_TRUE(NodeTreesEqual(read.Get(), array.Get()));
    // Storing the loaded array again must give identical bytes, which also catches state that the
    // equality checks above do not look at.
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(bytes));
    bytes[2] = 3; // an older array takes the live size
    EXPECT_FALSE(ReadAll<CCompArrayObj>(bytes)->HasFlags(kNodeSizeFixed));
}

TEST(ObjectsArray, ABlockGivesTwoByTwoCopiesWithTheRestrictionFlags)
{
    fx::RefPtr<CCompObj> block = MakeBlock();
    // The source gets both an offset and a turn, so the checks can tell which part of its frame
    // the copies take over. Being a cube, it needs the same pitch turned or not.
    block->GetFrame().translation = {0.5, 0.5, 0.5};
    block->GetFrame().map = QuarterTurnMap(2, 1);
    auto array = MakeObjArray(block.Get());
    EXPECT_EQ(array->GetSource(), block.Get());
    EXPECT_EQ(Names(*array), (std::vector<std::string>{"z1-y1-x1", "z1-y1-x2", "z1-y2-x1", "z1-y2-x2"}));
    const TPoint3d at[] = {{0, 0, 0}, {0.12, 0, 0}, {0, 0.12, 0}, {0.12, 0.12, 0}};
    for (int32_t i = 0; i < 4; ++i) {
        const CNodeObj* copy = array->GetChildAt(i);
        EXPECT_NE(copy, block.Get());
        EXPECT_EQ(copy->GetFrame().translation, at[i]); // not the source's position
        EXPECT_EQ(copy->GetFrame().map, block->GetFrame().map); // but its orientation
        // Masking and comparing with the full mask requires all the flags to be set; a plain
        // non-zero test would pass with one of them.
        EXPECT_EQ(copy->GetFlags() & CObjArrayLayout::kCopyFlags, CObjArrayLayout::kCopyFlags);
    }
    EXPECT_EQ(array->GetKindNameId(), 1310);
    EXPECT_EQ(array->GetIconIndex(), 38);

    // The copies of a group carry the flags down to its parts.
    auto box = fx::MakeRef<CHollowBoxObj>();
    box->ResetToDefaults(nullptr);
    auto boxes = MakeObjArray(box.Get());
    const CNodeObj* wall = boxes->GetChildAt(3)->AsGroupObj()->GetChildAt(2);
    EXPECT_EQ(wall->GetFlags() & CObjArrayLayout::kCopyFlags, CObjArrayLayout::kCopyFlags);

    auto none = MakeObjArray(block.Get());
    ASSERT_TRUE(none->SetParam(55, 1));
    // SetParam refuses a count of zero, so it is written straight into the layout, as a loaded
    // file could bring it. The old copies stay until the Rebuild removes them.
    none->LayoutForWriteAs<CObjArrayLayout>()->lattice.count[2] = 0;
    none->Rebuild();
    EXPECT_EQ(none->GetChildCount(), 0);
}

TEST(ObjectsArray, ParametersAndResizeFollowTheSourcesExtent)
{
    fx::RefPtr<CCompObj> block = MakeBlock({0.1, 0.05, 0.02});
    auto array = MakeObjArray(block.Get());
    // The block's own extent is the lower bound of the pitch: 0.09 is under its 0.1 along x, 0.1
    // just lets the copies touch, and -0.05 matches its 0.05 along y in magnitude.
    EXPECT_FALSE(array->SetParam(59, 0.09));
    EXPECT_TRUE(array->SetParam(59, 0.1));
    EXPECT_TRUE(array->SetParam(60, -0.05));
    EXPECT_FALSE(array->SetParam(53, 0));
    EXPECT_TRUE(array->SetParam(53, 3));
    EXPECT_FALSE(array->HasParam(56)); // no element size of its own
    double x = 0, y = 0, z = 0;
    // The call returns false here but still fills in the sizes: 3 * 0.1 along x after the count
    // was raised, 2 * 0.05 along y and 1 * 0.02 along z.
    EXPECT_FALSE(array->GetLayout()->GetMinimumSizes(x, y, z));
    EXPECT_NEAR(x, 0.3, 1e-15);
    EXPECT_NEAR(y, 0.1, 1e-15);
    EXPECT_NEAR(z, 0.02, 1e-15);

    // A turned source's copies move along the array's axes, as a fresh build places them.
    fx::RefPtr<CCompObj> turned = MakeBlock({0.1, 0.05, 0.02});
    turned->GetFrame().map = QuarterTurnMap(2, 1);
    auto spread = MakeObjArray(turned.Get());
    EXPECT_TRUE(spread->SetParam(59, 0.06)); // turned, the block is 0.05 along x
    // The same 0.06 that x accepts is refused along y, where the turned block now measures 0.1.
    // The bounds follow the extent in the array's axes, not the block's own size.
    EXPECT_FALSE(spread->SetParam(60, 0.06));
    ASSERT_TRUE(spread->SetParam(59, 0.12));
    spread->SetSize(0.5, 0.4, 0.02);
    // Two copies leave one step, so the pitch is the new width less the turned extent of 0.05,
    // which is 0.45. Using the untouched size of 0.1 would give 0.4.
    EXPECT_NEAR(spread->GetArrayLayout()->lattice.pitch[0], 0.5 - 0.05, 1e-12);
    CObjArrayObj fresh;
    ExpectLikeAFreshBuild(*spread, fresh, "turned source");
}

TEST(ObjectsArray, WithoutASourceItMakesNothingAndEqualsOnlyAnotherWithout)
{
    CObjArrayObj empty;
    empty.ResetToDefaults(nullptr);
    EXPECT_EQ(empty.GetChildCount(), 0);
    EXPECT_EQ(empty.GetSource(), nullptr);
    // Starting from 1 makes the zero sum below prove that the call writes its outputs even with no
    // source to measure.
    double x = 1, y = 1, z = 1;
    empty.GetLayout()->GetMinimumSizes(x, y, z);
    EXPECT_EQ(x + y + z, 0);
    empty.SetSize(1, 1, 1);
    // Without a source there is no extent to derive a pitch from, so the resize has to leave the
    // default.
    EXPECT_EQ(empty.GetArrayLayout()->lattice.pitch[0], 0.12);
    CObjArrayLayout other;
    other.lattice.SetDefaults();
    EXPECT_TRUE(empty.GetLayout()->IsEqual(other));
    other.source = MakeBlock();
    // Both directions are checked because the missing source is on the left in one call and on the
    // right in the other; neither may follow the null reference.
    EXPECT_FALSE(empty.GetLayout()->IsEqual(other));
    EXPECT_FALSE(other.IsEqual(*empty.GetLayout()));
}

TEST(ObjectsArray, EqualityComparesComponentSourcesByPropertiesAndParametricOnesByLayout)
{
    // The layout holds a reference to the source, not a copy of it, so a later change to the
    // source shows in any layout made from it.
    const auto layoutOf = [](fx::RefPtr<CNodeObj> source) {
        CObjArrayLayout layout;
        layout.lattice.SetDefaults();
        layout.source = std::move(source);
        return layout;
    };
    CObjArrayLayout blocks = layoutOf(MakeBlock());
    CObjArrayLayout moved = layoutOf(MakeBlock({0.3, 0.3, 0.3})); // sizes are not compared
    EXPECT_TRUE(blocks.IsEqual(moved));
    fx::RefPtr<CCompObj> plate = CreateCompObj(kKindPLT, kShapeRect);
    EXPECT_FALSE(blocks.IsEqual(layoutOf(plate)));
    // The default lattice has one row along z, so this pitch moves no copy, yet it still counts as
    // a difference.
    moved.lattice.pitch[2] = 0.2;
    EXPECT_FALSE(blocks.IsEqual(moved));

    auto box = fx::MakeRef<CHollowBoxObj>();
    box->ResetToDefaults(nullptr);
    auto thicker = fx::MakeRef<CHollowBoxObj>();
    thicker->ResetToDefaults(nullptr);
    CObjArrayLayout boxes = layoutOf(box);
    EXPECT_TRUE(boxes.IsEqual(layoutOf(thicker)));
    // The write goes into the box's layout without a Rebuild. That is enough, because the
    // comparison looks at the source's layout and not at its generated walls.
    thicker->LayoutForWriteAs<CHollowBoxLayout>()->thickness = 0.01;
    EXPECT_FALSE(boxes.IsEqual(layoutOf(thicker)));
    EXPECT_FALSE(boxes.IsEqual(blocks));
}

TEST(ObjectsArrayArchive, LayoutAgainstExactBytesAndARoundTripWithItsSource)
{
    CObjArrayLayout layout;
    layout.lattice.count[0] = 3, layout.lattice.count[1] = 1, layout.lattice.count[2] = 2;
    layout.lattice.pitch[0] = 0.2, layout.lattice.pitch[1] = 0, layout.lattice.pitch[2] = -0.1;
    // The u16(0) after the two class records is the null source, followed by the three counts and
    // then the three pitches. A zero and a negative pitch are included to show that both are
    // stored and read unchanged.
    const Bytes bytes = Bytes()
                            .newClass(0, "CObjArrayLayout")
                            .newClass(0, "CObjLayout")
                            .u16(0)
                            .i32(3).i32(1).i32(2)
                            .f64(0.2).f64(0).f64(-0.1);
    EXPECT_EQ(Hex(WriteAll(&layout)), Hex(bytes));
    auto read = ReadAll<CObjArrayLayout>(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));
    // A layout record in the place of the source is well formed but of a class that is no node, so
    // the cause is badClass and not a failure further along the stream.
    const TDamagedInput inputs[] = {
        {"schema 1", Bytes().newClass(1, "CObjArrayLayout"), CArchiveException::badSchema},
        {"a layout for the source", Bytes().newClass(0, "CObjArrayLayout").newClass(0, "CObjLayout")
                                        .newClass(0, "CObjLayout"), CArchiveException::badClass},
    };
    const auto readLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, readLayout);
    ExpectEveryCutEndsEarly(bytes, readLayout);

    fx::RefPtr<CCompObj> block = MakeBlock();
    auto array = MakeObjArray(block.Get());
    // With a real source the archive also has to bring back the block itself. Equal layouts, equal
    // trees and equal bytes on a second store together show that nothing of it was lost.
    const QByteArray first = WriteAll(array.Get());
    auto again = ReadAll<CObjArrayObj>(first);
    ASSERT_TRUE(again && again->GetSource());
    EXPECT_TRUE(again->GetLayout()->IsEqual(*array->GetLayout()));
    EXPECT_TRUE(NodeTreesEqual(again.Get(), array.Get()));
    EXPECT_EQ(Hex(WriteAll(again.Get())), Hex(first));
}
