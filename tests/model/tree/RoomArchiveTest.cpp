// Exact archive bytes of the room classes at their current schemas and every older one, a whole
// room through the archive, and the refusal of damaged rooms.
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "model/tree/SmBoundaryData.h"

#include "common/DamagedInputs.h"
#include "model/tree/NodeTestSupport.h"
#include "model/tree/RoomTestSupport.h"
#include "common/ArchiveBytes.h"
#include "common/ObjectBytes.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace fxtest;

namespace {

// Both sides are compared as hex text, so a failure prints readable bytes. As a macro it reports
// the line of the calling test.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

class RoomArchive : public testing::Test
{
protected:
    void SetUp() override { RegisterTestObjectGrid(); }
    // As a fixture member the scope begins before SetUp and ends only after the test body, so it
    // covers every read and write in between.
    CSideKindsScope m_kinds;
};

// A node part of schema 3 after its tag: the name, the flags, the identity frame, no notes, a
// zero id, no description.
Bytes& NodeFields(Bytes& b, const char* name, uint32_t flags)
{
    // The length is a single byte, so this suits short names only: "R" becomes 1 followed by the
    // character.
    b.u8(static_cast<unsigned>(std::strlen(name))).raw(name).u32(flags);
    return b.f64(0).f64(0).f64(0).u16(0x0012).u16(0).u32(0).u32(0).u32(0).u32(0).u8(0);
}

// The current group part: the CGroupObj and CNodeObj tags (both new), the node, children count.
Bytes& GroupHead(Bytes& b, const char* name, uint32_t flags, int32_t children)
{
    // Both tags introduce their class by name, which an archive does only at a class's first
    // appearance. Use this once per archive; a later node part has to refer back by index, as the
    // older side's component does below.
    b.newClass(2, "CGroupObj").newClass(3, "CNodeObj");
    return NodeFields(b, name, flags).i32(children);
}

// The untagged group part of schema 0: a node of schema 0 (name, flags, frame) and the count.
Bytes& GroupPartZero(Bytes& b, const char* name, uint32_t flags, int32_t children)
{
    // With no class tags of its own, this part can be repeated within one archive, as the schema-1
    // package does for its enclosure and interior.
    b.u8(static_cast<unsigned>(std::strlen(name))).raw(name).u32(flags);
    return b.f64(0).f64(0).f64(0).u16(0x0012).i32(children);
}

// The group part of schema 1: CGroupObj tag of schema 1, node of schema 2 (no description).
Bytes& GroupPartOne(Bytes& b, const char* name, uint32_t flags, int32_t children)
{
    // Introduces both classes by name, so like GroupHead it can appear once per archive.
    b.newClass(1, "CGroupObj").newClass(2, "CNodeObj");
    b.u8(static_cast<unsigned>(std::strlen(name))).raw(name).u32(flags);
    return b.f64(0).f64(0).f64(0).u16(0x0012).u16(0).u32(0).u32(0).u32(0).u32(0).i32(children);
}

// Kept sets first .. first + count - 1 as new objects, with values 1, 2, 3 ...
Bytes& KeptSets(Bytes& b, int first, int count)
{
    // The value follows the set's index, not its place in the call: first 1 and count 4 writes the
    // values 2, 3, 4 and 5. Each set brings in its own class, so an index must not be repeated in
    // one archive.
    for (int i = first; i < first + count; ++i)
        b.newClass(0, CSideKindsScope::kNames[i]).f64(i + 1);
    return b;
}

Bytes& BoundaryDataFields(Bytes& b)
{
    b.u32(CSmBoundaryData::kMagic).u32(2);
    // Each axis is a count followed by that many 32-bit floats. The lowest and highest values give
    // the box 0, 0, 0 to 4, 3, 2.5, which matches the size in CurrentEnclosureBytes.
    b.i32(2).u32(0).u32(0x40800000);  // x 0, 4
    b.i32(2).u32(0).u32(0x40400000);  // y 0, 3
    b.i32(2).u32(0).u32(0x40200000);  // z 0, 2.5
    return b.i32(3).u8(1).u8(2).u8(3);
}

QByteArray CurrentSideBytes()
{
    Bytes b;
    b.newClass(2, "CESideObj");
    // The u16(0) is a null object in the place where a package stores its CObjectGrid; the older
    // group parts have no such entry. The count of sets follows it.
    GroupHead(b, "S", 0x77E0, 0).u16(0).i32(6);
    return KeptSets(b, 0, 6);
}

QByteArray CurrentEnclosureBytes(bool withData)
{
    Bytes b;
    // The boundary data is the last entry, either a new object or a null reference, so the reader
    // always finds something after the size.
    b.newClass(1, "CEnclosureObj");
    GroupHead(b, "E", 0x7FC0, 0).u16(0).f64(4).f64(3).f64(2.5);
    if (withData)
        BoundaryDataFields(b.newClass(0, "CSmBoundaryData"));
    else
        b.u16(0);
    return b;
}

// A schema-1 package holding a schema-0 enclosure (no sides) and a schema-0 interior.
QByteArray PackageSchemaOneBytes()
{
    Bytes b;
    b.newClass(1, "CPackageObj");
    GroupPartOne(b, "R", 0x7FC0, 2);
    // The two children follow the package's children count directly. Their own counts are 0, so
    // the enclosure has no sides, and its size comes right after its group part.
    GroupPartZero(b.newClass(0, "CEnclosureObj"), "E", 0x7FC0, 0).f64(4).f64(3).f64(2.5);
    GroupPartZero(b.newClass(0, "CInteriorObj"), "I", 0x77E0, 0);
    return b;
}

double ValueOf(const CModelProps* props)
{
    // The cast is unchecked, so it may be used only on sets of the test kinds, which are
    // CSideKindProps.
    return static_cast<const CSideKindProps*>(props)->value;
}

void ReadNode(CArchive& ar)
{
    // Reading as CNodeObj lets one function serve all the room classes. The pointer releases the
    // result at once, since the damage tests care only about the exception.
    const fx::RefPtr<CNodeObj> node(ReadObjectOf<CNodeObj>(ar));
}

// ---- Current schemas --------------------------------------------------------------------------

TEST_F(RoomArchive, ContainerAndInteriorStoreOnlyTheirGroupPart)
{
    for (const char* cls : {"CContainerObj", "CInteriorObj"}) {
        SCOPED_TRACE(cls);
        Bytes b;
        b.newClass(1, cls);
        GroupHead(b, "P", 0x37E0, 0).u16(0);
        const fx::RefPtr<CNodeObj> read = ReadAll<CNodeObj>(b);
        EXPECT_STREQ(read->GetRuntimeClass()->m_lpszClassName, cls);
        EXPECT_EQ(read->GetName(), "P");
        EXPECT_BYTES(WriteAll(read.Get()), b);

        Bytes old;
        GroupPartZero(old.newClass(0, cls), "P", 0x37E0, 0);
        const fx::RefPtr<CNodeObj> readOld = ReadAll<CNodeObj>(old);
        EXPECT_EQ(readOld->GetFlags(), 0x37E0u);
        // An object read from schema 0 is written in the current form, so the expected bytes are
        // those of b and not of old.
        EXPECT_BYTES(WriteAll(readOld.Get()), b);
    }
}

TEST_F(RoomArchive, SideStoresSixSetsAfterItsGroupPart)
{
    const fx::RefPtr<CESideObj> side = ReadAll<CESideObj>(CurrentSideBytes());
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(side->GetKeptSet(i), nullptr);
        EXPECT_EQ(side->GetKeptSet(i)->GetKindIndex(), CESideObj::kKeptKinds[i]);
        EXPECT_EQ(ValueOf(side->GetKeptSet(i)), i + 1);
    }
    EXPECT_EQ(side->GetBoundaryComponent(), nullptr);
    // The place for the component counts as fixed even though this side was stored without one.
    EXPECT_EQ(side->GetFixedChildren(), 1);
    EXPECT_BYTES(WriteAll(side.Get()), CurrentSideBytes());
}

TEST_F(RoomArchive, EnclosureStoresItsSizeAndBoundaryData)
{
    for (bool withData : {false, true}) {
        SCOPED_TRACE(withData);
        const fx::RefPtr<CEnclosureObj> enclosure = ReadAll<CEnclosureObj>(CurrentEnclosureBytes(withData));
        EXPECT_EQ(enclosure->GetSize(), TPoint3d({4, 3, 2.5}));
        // Must be fatal, because the checks below dereference the data when it is expected.
        ASSERT_EQ(enclosure->GetBoundaryData() != nullptr, withData);
        if (withData) {
            EXPECT_EQ(enclosure->GetBoundaryData()->GetBox(), (TBox3d{0, 0, 0, 4, 3, 2.5}));
            // The enclosure is the only owner, so reading left no extra reference behind.
            EXPECT_EQ(enclosure->GetBoundaryData()->GetRefCount(), 1);
        }
        EXPECT_BYTES(WriteAll(enclosure.Get()), CurrentEnclosureBytes(withData));
    }
}

TEST_F(RoomArchive, PackageStoresItsGroupPartWithTheMainGrid)
{
    Bytes b;
    b.newClass(2, "CPackageObj");
    GroupHead(b, "R", 0x7FC0, 0).newClass(0, "CObjectGrid").i32(1).f64(1).f64(2).f64(3);
    const fx::RefPtr<CPackageObj> package = ReadAll<CPackageObj>(b);
    // Loading marks the package's size as fixed; its own grid is kept, not replaced.
    EXPECT_EQ(package->GetFlags(), 0x7FE0u);
    ASSERT_NE(package->GetObjectGrid(), nullptr);
    // Kind 1 comes from the file. A grid that loading creates itself has kind 0, as the older
    // packages show.
    EXPECT_EQ(static_cast<CObjectGrid*>(package->GetObjectGrid())->m_kind, 1);
    // The output differs from the input in one place: loading turned the flags 0x7FC0 into 0x7FE0
    // by setting bit 0x20, so a second expectation is built.
    Bytes again;
    again.newClass(2, "CPackageObj");
    GroupHead(again, "R", 0x7FE0, 0).newClass(0, "CObjectGrid").i32(1).f64(1).f64(2).f64(3);
    EXPECT_BYTES(WriteAll(package.Get()), again);
}

TEST_F(RoomArchive, WholeRoomComesBackWithItsPartsAndSharedSets)
{
    auto room = fx::MakeRef<CPackageObj>();
    room->CreateRoom({4, 3, 2.5});
    // Side (1, 1) is child 1 * 2 + 1 = 3 of the enclosure, the one index for which the loop below
    // expects kind 10.
    room->GetEnclosure()->GetSide(1, 1)->SetBoundaryKind(10);
    // Kept set 0 is not the active one on this side after the change to kind 10. A value placed
    // there shows that inactive sets are stored too.
    static_cast<CSideKindProps*>(room->GetEnclosure()->GetSide(1, 1)->GetKeptSet(0))->value = 3.5;
    // The side already holds its component as child 0, so the box becomes child 1, where it is
    // looked up after reading.
    room->GetEnclosure()->GetSide(2, 0)->AddChild(fx::MakeRef<CBoxNode>("on the floor"));
    room->GetInterior()->AddChild(fx::MakeRef<CBoxNode>("inside"));

    const QByteArray bytes = WriteAll(room.Get());
    const fx::RefPtr<CPackageObj> read = ReadAll<CPackageObj>(bytes);
    EXPECT_TRUE(NodeTreesEqual(read.Get(), room.Get()));
    EXPECT_BYTES(WriteAll(read.Get()), bytes);

    // The package must find its parts again among the children it read: the enclosure first, the
    // interior second.
    ASSERT_EQ(read->GetEnclosure(), read->GetChildAt(0));
    ASSERT_EQ(read->GetInterior(), read->GetChildAt(1));
    EXPECT_EQ(read->GetFixedChildren(), 2);
    EXPECT_EQ(read->GetEnclosure()->GetFixedChildren(), 6);
    for (int i = 0; i < 6; ++i) {
        // Maps a child index to a side: 0 gives (0, 0), 3 gives (1, 1) and 5 gives (2, 1).
        const CESideObj* side = read->GetEnclosure()->GetSide(i / 2, i % 2);
        ASSERT_EQ(side, read->GetEnclosure()->GetChildAt(i));
        EXPECT_EQ(side->GetFixedChildren(), 1);
        EXPECT_EQ(side->GetFrame(), room->GetEnclosure()->GetSide(i / 2, i % 2)->GetFrame());
        // The active set and the component's properties were written once and read as one.
        const int32_t kind = side->GetBoundaryKind();
        EXPECT_EQ(kind, i == 3 ? 10 : 7);
        // Compares addresses, not values: a second copy of the properties would let the component
        // and the side drift apart after an edit.
        EXPECT_EQ(side->GetBoundaryComponent()->GetProps(), side->FindStoredProps(kind));
    }
    EXPECT_EQ(ValueOf(read->GetEnclosure()->GetSide(1, 1)->GetKeptSet(0)), 3.5);
    EXPECT_EQ(read->GetEnclosure()->GetSide(2, 0)->GetChildAt(1)->GetName(), "on the floor");
}

// ---- Older schemas ----------------------------------------------------------------------------

TEST_F(RoomArchive, OlderSidesWithFiveSetsGainTheCyclicSet)
{
    Bytes one;
    one.newClass(1, "CESideObj");
    // The older group part ends at the children count, with no grid entry, so the number of sets
    // comes next. Five sets fill the indices 0 to 4.
    GroupPartOne(one, "S", 0x77E0, 0).i32(5);
    Bytes zero;
    GroupPartZero(zero.newClass(0, "CESideObj"), "S", 0x77E0, 0).i32(5);
    for (const QByteArray& bytes : {QByteArray(KeptSets(one, 0, 5)), QByteArray(KeptSets(zero, 0, 5))}) {
        const fx::RefPtr<CESideObj> side = ReadAll<CESideObj>(bytes);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ValueOf(side->GetKeptSet(i)), i + 1);
        }
        // The file supplies nothing for index 5, so loading has to create that set: kind 19 with
        // the value 0.
        ASSERT_NE(side->GetKeptSet(5), nullptr);
        EXPECT_EQ(side->GetKeptSet(5)->GetKindIndex(), 19);
        EXPECT_EQ(ValueOf(side->GetKeptSet(5)), 0);
        EXPECT_EQ(side->GetName(), "S");
    }
}

TEST_F(RoomArchive, OlderSideReadsItsActiveSetAsTheComponentsProperties)
{
    // Indices: CESideObj 1, the side 2, CGroupObj 3, CNodeObj 4 (schema 2 for every node part of
    // this archive), CCompObj 5, the component 6, the wall class 7 and its object 8.
    Bytes b;
    b.newClass(1, "CESideObj");
    // The children count is 1, and that child is the component written next.
    GroupPartOne(b, "S", 0x77E0, 1);
    // 0x8004 is the class bit 0x8000 with index 4, a reference to the CNodeObj tag that the side's
    // group part introduced. The component's node part therefore has schema 2 and no description.
    b.newClass(5, "CCompObj").u16(0x8004).u8(1).raw("W").u32(0x255E0);
    b.f64(0).f64(0).f64(0).u16(0x0012).u16(0).u32(0).u32(0).u32(0).u32(0);
    b.u16(0).newClass(0, "CTestSide07").f64(7.5).u16(0); // no shape, the wall set, no look
    // The first of the five sets is a reference to object 8, the wall set already read with the
    // component. The other four follow as new objects, for the indices 1 to 4.
    b.i32(5).u16(8);
    KeptSets(b, 1, 4);
    const fx::RefPtr<CESideObj> side = ReadAll<CESideObj>(b);
    ASSERT_NE(side->GetBoundaryComponent(), nullptr);
    EXPECT_EQ(side->GetBoundaryComponent(), side->GetChildAt(0));
    // Both must be the same object, because the file stored the set once and referred back to it.
    EXPECT_EQ(side->GetBoundaryComponent()->GetProps(), side->GetKeptSet(0));
    EXPECT_EQ(side->GetBoundaryKind(), 7);
    EXPECT_EQ(ValueOf(side->GetKeptSet(0)), 7.5);
    EXPECT_EQ(side->GetKeptSet(5)->GetKindIndex(), 19);
}

TEST_F(RoomArchive, EnclosureOfSchemaZeroHasNoBoundaryData)
{
    Bytes b;
    GroupPartZero(b.newClass(0, "CEnclosureObj"), "E", 0x7FC0, 0).f64(4).f64(3).f64(2.5);
    const fx::RefPtr<CEnclosureObj> enclosure = ReadAll<CEnclosureObj>(b);
    EXPECT_EQ(enclosure->GetSize(), TPoint3d({4, 3, 2.5}));
    EXPECT_EQ(enclosure->GetBoundaryData(), nullptr);
    EXPECT_EQ(enclosure->GetName(), "E");
    // Without its sides it still takes a size.
    enclosure->SetSize(1, 2, 3);
    // A lookup on an enclosure without children answers null, and the SetSize call above had to
    // get by without any side.
    EXPECT_EQ(enclosure->GetSide(0, 1), nullptr);
    EXPECT_EQ(enclosure->GetSize(), TPoint3d({1, 2, 3}));
}

TEST_F(RoomArchive, OlderPackagesGetAMainGridAndAFixedSize)
{
    Bytes zero;
    GroupPartZero(zero.newClass(0, "CPackageObj"), "R", 0x7FC0, 0);
    const struct
    {
        const char* what;
        QByteArray bytes;
        bool parts;
    } cases[] = {
        {"schema 1 with enclosure and interior", PackageSchemaOneBytes(), true},
        {"schema 0, empty", zero, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fx::RefPtr<CPackageObj> package = ReadAll<CPackageObj>(c.bytes);
        // Bit 0x20 is set for both older schemas, just as it is for the current one.
        EXPECT_EQ(package->GetFlags(), 0x7FE0u);
        ASSERT_NE(package->GetObjectGrid(), nullptr);
        EXPECT_EQ(static_cast<CObjectGrid*>(package->GetObjectGrid())->m_kind, 0);
        EXPECT_EQ(package->GetEnclosure() != nullptr, c.parts);
        EXPECT_EQ(package->GetInterior() != nullptr, c.parts);
        // Only parts that were really read count as fixed, so an empty package has none and not 2.
        EXPECT_EQ(package->GetFixedChildren(), c.parts ? 2 : 0);
        if (c.parts) {
            // The package's size agrees with the 4, 3, 2.5 stored in its enclosure.
            EXPECT_EQ(package->GetSize(), TPoint3d({4, 3, 2.5}));
            continue;
        }
        // A package that a file left without its parts answers without them.
        double value = 1;
        EXPECT_EQ(package->GetSize(), TPoint3d());
        // Without an enclosure no size can be valid, not even a positive one, and both parameter
        // calls report failure through their result.
        EXPECT_FALSE(package->IsSizeValid(1, 1, 1));
        EXPECT_FALSE(package->GetParam(3, value));
        EXPECT_FALSE(package->SetParam(3, 2));
        package->MoveContents({1, 0, 0});
        TBox3d box;
        package->GetContentsBox(box);
        // The box starts out empty, and a package without contents must leave it so.
        EXPECT_TRUE(box.IsEmpty());
    }
}

// ---- Damaged rooms ----------------------------------------------------------------------------

TEST_F(RoomArchive, DamagedRoomsFailWithTheirCause)
{
    // Each schema passed here is one above the newest that the class reads: 2 for the container,
    // interior and enclosure, 3 for the side and package.
    const auto newer = [](const char* cls, unsigned schema) {
        Bytes b;
        b.newClass(schema, cls);
        return QByteArray(GroupHead(b, "X", 0, 0).u16(0));
    };
    // The stated count and the number of sets present are separate, so a file can claim more than
    // it holds. The claim of 0x7FFFFFFF with no sets has to fail at the first missing set, with
    // endOfFile rather than the cause given for seven sets.
    const auto sideWithCount = [](int32_t count, int sets) {
        Bytes b;
        b.newClass(2, "CESideObj");
        GroupHead(b, "S", 0x77E0, 0).u16(0).i32(count);
        // The index wraps, so the seventh set reuses the first class name.
        for (int i = 0; i < sets; ++i)
            b.newClass(0, CSideKindsScope::kNames[i % 6]).f64(0);
        return QByteArray(b);
    };
    // The callback writes whatever stands in the place of the boundary data, after a valid head
    // and size.
    const auto enclosureWithData = [](const std::function<void(Bytes&)>& data) {
        Bytes b;
        b.newClass(1, "CEnclosureObj");
        GroupHead(b, "E", 0x7FC0, 0).u16(0).f64(4).f64(3).f64(2.5);
        data(b);
        return QByteArray(b);
    };
    // Each entry pairs its bytes with the exact cause expected. In the last one, index 2 is the
    // enclosure itself, since its class took index 1: the reference resolves, but to an object of
    // the wrong class.
    const TDamagedInput inputs[] = {
        {"newer container", newer("CContainerObj", 2), CArchiveException::badSchema},
        {"newer interior", newer("CInteriorObj", 2), CArchiveException::badSchema},
        {"newer enclosure", newer("CEnclosureObj", 2), CArchiveException::badSchema},
        {"newer side", newer("CESideObj", 3), CArchiveException::badSchema},
        {"newer package", newer("CPackageObj", 3), CArchiveException::badSchema},
        {"seven kept sets", sideWithCount(7, 7), CArchiveException::genericException},
        {"negative set count", sideWithCount(-1, 0), CArchiveException::genericException},
        {"set count past the end", sideWithCount(0x7FFFFFFF, 0), CArchiveException::endOfFile},
        {"a kept set that is no properties", [] {
             Bytes b;
             b.newClass(2, "CESideObj");
             GroupHead(b, "S", 0x77E0, 0).u16(0).i32(1).newClass(0, "CNodeNotes");
             return QByteArray(b);
         }(), CArchiveException::badClass},
        {"boundary data with a wrong magic",
         enclosureWithData([](Bytes& b) { b.newClass(0, "CSmBoundaryData").u32(0x42444254).u32(2); }),
         CArchiveException::badSchema},
        {"boundary data without coordinates",
         enclosureWithData([](Bytes& b) { b.newClass(0, "CSmBoundaryData").u32(CSmBoundaryData::kMagic).u32(2).i32(0).i32(0).i32(0).i32(0); }),
         CArchiveException::genericException},
        {"boundary data naming the enclosure itself", enclosureWithData([](Bytes& b) { b.u16(2); }),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, ReadNode);

    // These inputs load when complete, as the tests above show, so a failure comes from the cut
    // alone. The package covers the older untagged parts and nested children.
    ExpectEveryCutEndsEarly(CurrentSideBytes(), ReadNode);
    ExpectEveryCutEndsEarly(CurrentEnclosureBytes(true), ReadNode);
    ExpectEveryCutEndsEarly(PackageSchemaOneBytes(), ReadNode);
}

} // namespace
