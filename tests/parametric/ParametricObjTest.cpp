// The parametric protocol on a small test layout: generated children in front of the user's, looks
// and display styles kept by name across a rebuild, the generated flags, shared layouts and their
// holders, and the archive forms of every stored schema against exact bytes.
#include "parametric/TestLayout.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "parametric/SurfaceArrays.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// The new object has no parts until Rebuild makes them from the layout, so a caller gets count
// generated children named P-1, P-2 and so on, each test starting from a layout of size 0.01. A
// count of 0 gives an object with a layout and no children.
fx::RefPtr<CTestPartsObj> MakeObject(int32_t count)
{
    auto object = fx::MakeRef<CTestPartsObj>(new CTestPartsLayout(count, 0.01));
    object->SetName("T");
    object->Rebuild();
    return object;
}

// The child goes behind the children already there and is not counted as generated. The object
// owns it through the reference handed over; the returned plain pointer is good only as long as
// the child stays in the tree.
CNodeObj* AddUserChild(CParametricObj& object, const char* name)
{
    auto* child = new CNodeObj;
    child->SetName(name);
    object.AddChild(fx::RefPtr<CNodeObj>(child));
    return child;
}

// The node part of a CNodeObj-tagged base: name, flags, identity frame, no notes, zero id, no text.
Bytes& NodePart(Bytes& b, const char* name, uint32_t flags)
{
    // The name is one length byte and its characters without a closing zero, so names used here
    // have to fit a one-byte length.
    b.u8(static_cast<unsigned>(strlen(name))).raw(name).u32(flags);
    // Three zero doubles of translation and the word 0x0012 make the frame. The older untagged
    // records in the tests below end their node part right here, while this form goes on with
    // notes, id and text.
    b.f64(0).f64(0).f64(0).u16(0x0012).u16(0);
    return b.u32(0).u32(0).u32(0).u32(0).u8(0);
}

// The test object "T" under its own tag with schema s, holding two plain nodes "U1" and "U2".
Bytes TaggedGroupPart(unsigned objectSchema, unsigned parametricSchema)
{
    Bytes b;
    // Each new class and each object takes the next index in the archive, which is why the order
    // of these tags matters: a class added before CNodeObj would move it from 5 to 6, and the back
    // references 0x8005 below would then name another class.
    b.newClass(objectSchema, "CTestPartsObj").newClass(parametricSchema, "CParametricObj");
    b.newClass(2, "CGroupObj").newClass(3, "CNodeObj");
    // 0x11 contains bit 0, the inactive bit, which the tests of the older schemas look for in the
    // children. The 2 after the node part is the number of children that follow.
    NodePart(b, "T", 0x11).i32(2);
    b.u16(0x8005); // the CNodeObj class again: the object 2, then the base classes 3 to 5
    NodePart(b, "U1", 0);
    b.u16(0x8005);
    NodePart(b, "U2", 0);
    return b.u16(0); // no object grid
}

// Count 4 and size 0.5 behind the base class's tag, which has no fields of its own here. Both tags
// introduce new classes, so this record fits only where neither class has occurred in the stream
// before.
Bytes LayoutRecord()
{
    return Bytes().newClass(1, "CTestPartsLayout").newClass(0, "CObjLayout").i32(4).f64(0.5);
}

} // namespace

// The user's child starts at index 3 behind three parts. With the count written straight into the
// layout nothing changes until Rebuild, which swaps the three old parts for two new ones and
// leaves the same user child at index 2.
TEST(ParametricObj, RebuildPutsGeneratedChildrenFirstAndKeepsTheUsers)
{
    auto object = MakeObject(3);
    CNodeObj* user = AddUserChild(*object, "mine");
    ASSERT_EQ(object->GetGeneratedCount(), 3);
    object->GetLayoutForWrite();
    static_cast<CTestPartsLayout*>(object->GetLayoutForWrite())->count = 2;
    object->Rebuild();
    ASSERT_EQ(object->GetChildCount(), 3);
    EXPECT_EQ(object->GetGeneratedCount(), 2);
    EXPECT_EQ(object->GetChildAt(0)->GetName(), "P-1");
    EXPECT_EQ(object->GetChildAt(1)->GetName(), "P-2");
    EXPECT_EQ(object->GetChildAt(2), user);
    // 0xCDE0 are the flags that generated children carry; a rebuild must not spread them to the
    // user's child.
    EXPECT_FALSE(user->HasFlags(0xCDE0));

    // A layout that generates nothing leaves the user's child alone.
    EXPECT_TRUE(object->SetCount(0));
    ASSERT_EQ(object->GetChildCount(), 1);
    EXPECT_EQ(object->GetChildAt(0), user);
    EXPECT_EQ(object->GetGeneratedCount(), 0);
}

TEST(ParametricObj, GeneratedChildrenCarryTheRestrictionsAndTheParentsInactiveBit)
{
    struct Case
    {
        uint32_t parentFlags, childFlags;
    };
    for (const Case c : {Case{0, 0xCDE0}, Case{kNodeInactive, 0xCDE1}}) {
        auto object = MakeObject(0);
        // The object is still empty here, so the parent's flag is in place before the first part
        // is made.
        object->ModifyFlags(c.parentFlags, 0);
        EXPECT_TRUE(object->SetCount(2));
        for (int32_t i = 0; i < 2; ++i) {
            // Only the low 16 bits are compared. An inactive parent adds bit 0 to the
            // restrictions: 0xCDE0 becomes 0xCDE1.
            EXPECT_EQ(object->GetChildAt(i)->GetFlags() & 0xFFFF, c.childFlags) << c.parentFlags;
        }
    }
    // A rebuild of an active object does not make an inactive child active again.
    auto object = MakeObject(1);
    object->GetChildAt(0)->ModifyFlags(kNodeInactive, 0);
    object->ReapplyChildFlags(false);
    EXPECT_TRUE(object->GetChildAt(0)->HasFlags(kNodeInactive));
}

// P-1 exists before and after the rebuild and gets its look and wireframe flag back, although it
// may be a new node. P-2 has no predecessor of that name, so nothing may be carried over to it
// from its neighbour.
TEST(ParametricObj, ALookAndDisplayStyleComeBackByNameAndNewNamesKeepTheLayoutsLook)
{
    auto object = MakeObject(1);
    auto* painted = new CVisualProps(0x123456);
    static_cast<CCompObj*>(object->GetChildAt(0))->SetVisualProps(painted);
    object->GetChildAt(0)->ModifyFlags(kNodeWireframe, 0);

    // A rebuild of the same layout with one more part (a parameter write would drop the children
    // before the build and so their looks).
    object->LayoutForWriteAs<CTestPartsLayout>()->count = 2;
    object->Rebuild();
    auto* first = static_cast<CCompObj*>(object->GetChildAt(0));
    auto* second = static_cast<CCompObj*>(object->GetChildAt(1));
    EXPECT_EQ(first->GetVisualProps(), painted); // the kept look itself
    EXPECT_TRUE(first->HasFlags(kNodeWireframe));
    EXPECT_NE(second->GetVisualProps(), painted);
    EXPECT_FALSE(second->HasFlags(kNodeWireframe));
}

// The object has the one reference to its layout. If SetLayout released the old layout before
// taking the new one, it would destroy the very layout it was given. Both counts staying at 1 also
// shows that the same holder is not entered twice.
TEST(ParametricObj, SetLayoutWithTheHeldLayoutKeepsItAlive)
{
    auto object = MakeObject(1);
    CObjLayout* layout = object->GetLayoutForWrite();
    EXPECT_EQ(layout->GetRefCount(), 1);
    object->SetLayout(layout);
    EXPECT_EQ(object->GetLayout(), layout);
    EXPECT_EQ(layout->GetRefCount(), 1);
    EXPECT_EQ(layout->GetHolderCount(), 1);
}

// A layout has two counts: references keep it alive, holders are the objects built from it. Only
// the holder count decides whether a write has to clone first, because a write in place would
// change the layout under another object's children.
TEST(ParametricObj, CopyPropsFromSharesTheLayoutAndAWriteInPlaceFirstClonesIt)
{
    auto a = MakeObject(2);
    auto b = MakeObject(5);
    b->CopyPropsFrom(a.Get());
    const CObjLayout* shared = a->GetLayout();
    ASSERT_EQ(b->GetLayout(), shared);
    EXPECT_EQ(shared->GetRefCount(), 2);
    EXPECT_EQ(shared->GetHolderCount(), 2);
    // The five parts of b became two, so taking over the layout also rebuilds the children.
    EXPECT_EQ(b->GetChildCount(), 2);

    // A reference that is not a holder (a dialog's) does not make the layout shared.
    const fx::RefPtr<CObjLayout> dialogRef = a->HoldLayout();
    EXPECT_TRUE(b->SetCount(3));
    EXPECT_NE(b->GetLayout(), shared);
    EXPECT_EQ(a->Layout()->count, 2); // the other object's children still match its layout
    EXPECT_EQ(a->GetChildCount(), 2);
    EXPECT_EQ(shared->GetHolderCount(), 1);
    // The clone has b as its single holder, so the next write needs no second clone and the
    // pointer has to stay the same.
    const CObjLayout* own = b->GetLayout();
    EXPECT_TRUE(b->SetCount(4));
    EXPECT_EQ(b->GetLayout(), own); // no longer shared: written in place

    // After the clone the shared layout has a as holder and two references, from a and the dialog.
    // With both objects gone the holders drop to 0, but the dialog's reference still keeps the
    // layout alive.
    b.Reset();
    a.Reset();
    EXPECT_EQ(dialogRef->GetHolderCount(), 0);
    EXPECT_EQ(dialogRef->GetRefCount(), 1);
}

// Both objects are of the same class and differ only in their layout's class, so comparing the
// objects' classes would not be enough. A refused or null source leaves layout and children as
// they were.
TEST(ParametricObj, CopyPropsFromRefusesALayoutOfAnotherClass)
{
    auto object = MakeObject(2);
    auto other = fx::MakeRef<CTestPartsObj>(new CTestOtherLayout);
    CObjLayout* own = object->GetLayoutForWrite();
    object->CopyPropsFrom(other.Get());
    EXPECT_EQ(object->GetLayout(), own);
    EXPECT_EQ(object->GetChildCount(), 2);
    object->CopyPropsFrom(nullptr);
    EXPECT_EQ(object->GetLayout(), own);
}

// The layout is null from the constructor on. Each call has to return without reaching for it and
// must not take the user's child for a generated one; a parameter write reports false.
TEST(ParametricObj, AnObjectWithoutLayoutIgnoresRebuildResetAndChildNotices)
{
    CTestPartsObj object(nullptr);
    AddUserChild(object, "U");
    object.Rebuild();
    object.ResetToDefaults(nullptr);
    object.NotifyLayoutChildVisual(*object.GetChildAt(0));
    EXPECT_EQ(object.GetChildCount(), 1);
    EXPECT_EQ(object.GetGeneratedCount(), 0);
    EXPECT_FALSE(object.SetCount(3));
}

TEST(ParametricObj, OnlyPositionAndActiveStateAreParameters)
{
    auto object = MakeObject(1);
    for (int32_t type : {0, 1, 2, 6}) {
        EXPECT_TRUE(object->HasParam(type)) << type;
    }
    for (int32_t type : {3, 4, 5, 7, 49}) {
        EXPECT_FALSE(object->HasParam(type)) << type;
        // The value starts at 1 so that the 0.0 below proves that GetParam clears its output even
        // when it returns false.
        double value = 1;
        EXPECT_FALSE(object->GetParam(type, value));
        EXPECT_EQ(value, 0.0);
        EXPECT_FALSE(object->SetParam(type, 1.0));
    }
}

// Unlike CopyPropsFrom, a clone gets its own equal layout with one holder, so later writes to
// either object need no further copy. The generated count comes along too: two of the three
// children are parts, the third is the user's.
TEST(ParametricObj, CloneCopiesChildrenAndClonesTheLayout)
{
    auto object = MakeObject(2);
    AddUserChild(*object, "U");
    fx::RefPtr<CNodeObj> copy(object->Clone());
    auto* clone = static_cast<CTestPartsObj*>(copy.Get());
    EXPECT_NE(clone->GetLayout(), object->GetLayout());
    EXPECT_TRUE(clone->GetLayout()->IsEqual(*object->GetLayout()));
    EXPECT_EQ(clone->GetLayout()->GetHolderCount(), 1);
    EXPECT_EQ(clone->GetGeneratedCount(), 2);
    EXPECT_TRUE(NodeTreesEqual(clone, object.Get()));
}

// ---- Archive ----------------------------------------------------------------------------------

TEST(ParametricArchive, CurrentSchemaStoresTheGroupTheCountAndTheLayout)
{
    // No Rebuild here: the layout says 4 parts, but the children are just the two plain nodes.
    // SetFixedChildren(1) then declares the first of them generated, which keeps the expected
    // bytes short and makes the stored count differ from both the layout's count and the number of
    // children.
    CTestPartsObj object(new CTestPartsLayout(4, 0.5));
    object.SetName("T");
    object.SetFlags(0x11);
    AddUserChild(object, "U1");
    AddUserChild(object, "U2");
    object.SetFixedChildren(1);
    const Bytes expected = Bytes(TaggedGroupPart(3, 5)).i32(1).raw(LayoutRecord());
    EXPECT_EQ(Hex(WriteAll(&object)), Hex(expected));

    auto read = ReadAll<CTestPartsObj>(expected);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetGeneratedCount(), 1);
    EXPECT_TRUE(read->GetLayout()->IsEqual(*object.GetLayout()));
    EXPECT_EQ(read->GetLayout()->GetHolderCount(), 1);
    EXPECT_EQ(read->GetChildAt(1)->GetFlags(), 0u); // schema 5 leaves the flags as stored
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(expected));
}

TEST(ParametricArchive, SchemasUpToFourMarkEveryChildAsGenerated)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // Schema 3 and 4: tagged, with the count (ignored); schema 2: the group part untagged, as
    // group schema 0 (node part without notes, id, text), with the count; schema 1: no count.
    Bytes untaggedGroup;
    untaggedGroup.u8(1).raw("T").u32(0x11).f64(0).f64(0).f64(0).u16(0x0012).i32(2);
    untaggedGroup.newClass(3, "CNodeObj");
    NodePart(untaggedGroup, "U1", 0);
    // Without base class tags the indices are lower: the object's class is 1, the object 2 and
    // CNodeObj 3, hence 0x8003 where the tagged form has 0x8005.
    untaggedGroup.u16(0x8003);
    NodePart(untaggedGroup, "U2", 0);
    // The stored counts 0 and 1 differ from the two children on purpose. A reader that used them
    // would fail the check for 2, which has to come from the number of children.
    const Case cases[] = {
        {"schema 4", Bytes(TaggedGroupPart(3, 4)).i32(0).raw(LayoutRecord())},
        {"schema 3", Bytes(TaggedGroupPart(3, 3)).i32(1).raw(LayoutRecord())},
        {"schema 2", Bytes().newClass(2, "CTestPartsObj").raw(untaggedGroup).i32(1).raw(LayoutRecord())},
        {"schema 1", Bytes().newClass(1, "CTestPartsObj").raw(untaggedGroup).raw(LayoutRecord())},
    };
    for (const Case& c : cases) {
        auto read = ReadAll<CTestPartsObj>(c.bytes);
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->GetGeneratedCount(), 2) << c.what;
        // The parent is inactive (0x11 holds bit 0): so are the children.
        EXPECT_EQ(read->GetChildAt(0)->GetFlags(), 0xCDE1u) << c.what;
        EXPECT_EQ(read->GetChildAt(1)->GetFlags(), 0xCDE1u) << c.what;
        ASSERT_TRUE(read->Layout()) << c.what;
        EXPECT_EQ(read->Layout()->count, 4) << c.what;
    }
}

// Without a tag the archive cannot create a layout, so the fields go into the one that a newly
// made CTestPartsObj already has. That layout must keep its one holder.
TEST(ParametricArchive, SchemaZeroReadsTheLayoutInPlaceWithoutATag)
{
    Bytes b;
    b.newClass(0, "CTestPartsObj").u8(1).raw("T").u32(0).f64(0).f64(0).f64(0).u16(0x0012).i32(0);
    b.i32(7).f64(0.25); // the layout's fields, its base part untagged
    auto read = ReadAll<CTestPartsObj>(b);
    ASSERT_TRUE(read && read->Layout());
    EXPECT_EQ(read->Layout()->count, 7);
    EXPECT_EQ(read->Layout()->size, 0.25);
    EXPECT_EQ(read->GetLayout()->GetHolderCount(), 1);
}

TEST(ParametricArchive, DamagedRecordsGiveTheirCauses)
{
    // The same schema 0 group part as above, but for the base class itself, which has no layout to
    // take the fields.
    Bytes noLayout;
    noLayout.newClass(0, "CParametricObj").u8(1).raw("T").u32(0).f64(0).f64(0).f64(0).u16(0x0012).i32(0);
    // Each record stops at the fault it is about. The counts 3 and -1 lie outside the range 0 to 2
    // that two children allow; 0x8005 is a valid reference to a class, CNodeObj, that is no
    // layout.
    const TDamagedInput inputs[] = {
        {"a newer parametric schema", Bytes().newClass(3, "CTestPartsObj").newClass(6, "CParametricObj"),
         CArchiveException::badSchema},
        {"a group tag where the parametric part belongs", Bytes().newClass(3, "CTestPartsObj").newClass(2, "CGroupObj"),
         CArchiveException::badClass},
        {"a generated count above the children", Bytes(TaggedGroupPart(3, 5)).i32(3), CArchiveException::genericException},
        {"a negative generated count", Bytes(TaggedGroupPart(3, 5)).i32(-1), CArchiveException::genericException},
        {"schema 0 with no layout to read into", noLayout, CArchiveException::genericException},
        {"a node where the layout belongs", Bytes(TaggedGroupPart(3, 5)).i32(0).u16(0x8005), CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { fx::RefPtr<CNodeObj>(ReadObjectOf<CNodeObj>(ar)); });
    ExpectEveryCutEndsEarly(Bytes(TaggedGroupPart(3, 5)).i32(1).raw(LayoutRecord()),
                            [](CArchive& ar) { fx::RefPtr<CNodeObj>(ReadObjectOf<CNodeObj>(ar)); });
}

TEST(ParametricArchive, ABadBaseTagFailsBeforeTheSchemaIsTouched)
{
    for (const char* base : {"CParametricObj", "CObjLayout"}) {
        LoadBytes(Bytes().newClass(2, "CGroupObj"), [&](CArchive& ar) {
            // 77 is a marker no real record has. Reading a base part sets the archive's schema to
            // that of the base, so a tag that fails its check must throw before this happens;
            // otherwise the caller would go on with a wrong schema.
            ar.SetObjectSchema(77);
            try {
                CTestPartsObj object;
                if (QByteArray(base) == "CObjLayout")
                    ReadObjLayoutBase(ar, *object.GetLayoutForWrite());
                else
                    ReadParametricObjBase(ar, object);
                ADD_FAILURE() << base;
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::badClass) << base;
            }
            EXPECT_EQ(ar.GetObjectSchema(), 77u) << base;
        });
    }
}

TEST(ParametricArchive, StoreLoadStoreGivesTheSameObjectAndBytes)
{
    auto object = MakeObject(3);
    AddUserChild(*object, "U");
    // A look set on P-2 alone is something a rebuild from the layout would not produce, so the
    // comparison shows that the stored children themselves come back.
    static_cast<CCompObj*>(object->GetChildAt(1))->SetVisualProps(new CVisualProps(0xFF00FF));
    const QByteArray first = WriteAll(object.Get());
    auto read = ReadAll<CTestPartsObj>(first);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetLayout()->IsEqual(*object->GetLayout()));
    EXPECT_TRUE(NodeTreesEqual(read.Get(), object.Get()));
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(first));
}

TEST(ParametricArchive, TwoObjectsSharingALayoutReadBackSharingItWithTwoHolders)
{
    auto a = MakeObject(1);
    auto b = MakeObject(1);
    b->CopyPropsFrom(a.Get());
    // Both objects go through one archive, since the second can refer back to the layout stored
    // with the first only within the same stream. On reading, each object has to enter itself as a
    // holder, or the first later write would change both.
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(a.Get());
        ar.WriteObject(b.Get());
    });
    fx::RefPtr<CTestPartsObj> ra, rb;
    LoadBytes(bytes, [&](CArchive& ar) {
        ra.Store(ReadObjectOf<CTestPartsObj>(ar));
        rb.Store(ReadObjectOf<CTestPartsObj>(ar));
    });
    ASSERT_EQ(ra->GetLayout(), rb->GetLayout());
    EXPECT_EQ(ra->GetLayout()->GetHolderCount(), 2);
}

TEST(SurfaceArrays, CountedFacetsAndSegmentsInTheirFixedForms)
{
    TTriangleArray facets;
    TPolygonRecord facet;
    facet.vertices[0] = {1, 2, 3};
    facet.normal = {0, 0, 1};
    facets.Add(facet);
    TSegmentArray segments;
    TSegmentRecord segment;
    segment.ends[1] = {4, 5, 6};
    segment.flag = 1;
    segments.Add(segment);
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        WriteTriangleArray(ar, facets);
        WriteSegmentArray(ar, segments);
    });
    Bytes expected;
    expected.i32(1).i32(2);
    // The facet is stored axis by axis: the normal's component, then that of all four vertices.
    // The normal (0, 0, 1) and first vertex (1, 2, 3) thus give z the row 1, 3, 0, 0, 0. The 2
    // before it is the facet's leading word.
    const double axes[3][5] = {{0, 1, 0, 0, 0}, {0, 2, 0, 0, 0}, {1, 3, 0, 0, 0}};
    for (const auto& axis : axes)
        for (double v : axis)
            expected.f64(v);
    // A segment has its flag first, as a single byte, then both ends point by point.
    expected.i32(1).u8(1).f64(0).f64(0).f64(0).f64(4).f64(5).f64(6);
    EXPECT_EQ(Hex(bytes), Hex(expected));

    TTriangleArray readFacets;
    TSegmentArray readSegments;
    LoadBytes(bytes, [&](CArchive& ar) {
        ReadTriangleArray(ar, readFacets);
        ReadSegmentArray(ar, readSegments);
    });
    ASSERT_EQ(readFacets.GetCount(), 1);
    EXPECT_EQ(readFacets[0], facet);
    ASSERT_EQ(readSegments.GetCount(), 1);
    EXPECT_EQ(readSegments[0], segment);

    const TDamagedInput inputs[] = {
        {"a negative count", Bytes().i32(-1), CArchiveException::genericException},
        {"more facets than bytes", Bytes().i32(1000000), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) {
        TTriangleArray kept;
        kept.Add(TPolygonRecord());
        try {
            ReadTriangleArray(ar, kept);
        } catch (...) {
            EXPECT_EQ(kept.GetCount(), 1); // nothing lost on a failed read
            // Passed on so that ExpectLoadCauses still sees the cause.
            throw;
        }
    });
}
