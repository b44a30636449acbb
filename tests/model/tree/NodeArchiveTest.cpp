// Exact archive bytes of nodes and groups, for the current schema and every older one, and the
// refusal of damaged data.
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"

#include "model/tree/NodeTestSupport.h"
#include "common/ArchiveBytes.h"
#include "common/ObjectBytes.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

namespace {

// Gives a fixed id whose sixteen bytes are all non-zero, so it differs from a default TNodeId.
// SampleIdBytes spells out the same value by hand, and the two must change together.
TNodeId SampleId()
{
    TNodeId id;
    id.data1 = 0x11223344;
    id.data2 = 0x5566;
    id.data3 = 0x4788;
    for (int i = 0; i < 8; ++i)
        id.data4[i] = static_cast<uint8_t>(0x99 + i);
    return id;
}

Bytes& SampleIdBytes(Bytes& b)
{
    // The eight single bytes are the data4 loop of SampleId written out: 0x99 + 0 up to 0x99 + 7 =
    // 0xA0.
    return b.u32(0x11223344).u16(0x5566).u16(0x4788).u8(0x99).u8(0x9A).u8(0x9B).u8(0x9C).u8(0x9D).u8(0x9E).u8(0x9F).u8(0xA0);
}

Bytes& IdentityFrame(Bytes& b)
{
    // The frame takes 26 bytes: three zero doubles of translation, then the map word. In 0x0012
    // the digits 0, 1, 2 are the axes, each in its own place with no sign bit set.
    return b.f64(0).f64(0).f64(0).u16(0x0012);
}

Bytes& ZeroId(Bytes& b)
{
    return b.u32(0).u32(0).u32(0).u32(0);
}

// Loads the bytes as a node or any class derived from it and reports how that ended: the m_cause
// of the archive exception, or -1 when the load succeeded. An exception of another type is not
// caught here and fails the calling test.
int ReadCause(const QByteArray& bytes)
{
    try {
        ReadAll<CNodeObj>(bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

// The node written by the current schema: name N, flags 0x40005, translation (1.5, 0, -2), map
// {1,-1, 0,+1, 2,+1}, notes, the sample id, description D.
QByteArray CurrentNodeBytes()
{
    Bytes b;
    // Strings are a length byte followed by their characters. The map word 0x0502 is 0x400 for the
    // minus sign of entry 0, 0x100 for its axis 1, nothing for axis 0 in entry 1, and 2 for axis 2
    // in entry 2.
    b.newClass(3, "CNodeObj").u8(1).raw("N").u32(0x40005).f64(1.5).f64(0).f64(-2).u16(0x0502);
    // The notes are a class header and nothing more, as their text is not archived.
    b.newClass(0, "CNodeNotes");
    SampleIdBytes(b);
    b.u8(1).raw("D");
    return b;
}

} // namespace

TEST(NodeArchive, CurrentSchemaWritesExactBytesAndRoundTrips)
{
    CNodeObj node;
    node.SetName("N");
    node.SetFlags(0x40005);
    NodeFrame frame;
    frame.translation = {1.5, 0, -2};
    // Only three values are set because a default map is the identity: entry 2 already holds axis
    // 2 and the signs of entries 1 and 2 are already +1.
    frame.map.axis[0] = 1;
    frame.map.sign[0] = -1;
    frame.map.axis[1] = 0;
    node.SetFrame(frame);
    // The temporary reference ends with this statement, so the node must hold its own reference
    // for the notes to be there when it is written.
    node.SetNotes(fx::MakeRef<CNodeNotes>(QStringLiteral("not stored")).Get());
    node.SetNodeId(SampleId());
    node.SetDescription("D");
    EXPECT_EQ(Hex(WriteAll(&node)), Hex(CurrentNodeBytes()));

    // Reading starts from the hand-written bytes, not from the writer's output, so a matching
    // mistake in writer and reader cannot cancel out.
    fx::RefPtr<CNodeObj> read = ReadAll<CNodeObj>(CurrentNodeBytes());
    EXPECT_EQ(read->GetName(), "N");
    EXPECT_EQ(read->GetFlags(), 0x40005u);
    EXPECT_EQ(read->GetFrame(), frame);
    ASSERT_NE(read->GetNotes(), nullptr);
    EXPECT_TRUE(read->GetNotes()->GetText().isEmpty()); // notes keep their text in memory only
    // A count of 1 means the node is the sole owner: loading must leave no extra reference behind.
    EXPECT_EQ(read->GetNotes()->GetRefCount(), 1);
    EXPECT_EQ(read->GetNodeId(), SampleId());
    EXPECT_EQ(read->GetDescription(), "D");
    EXPECT_EQ(read->GetParent(), nullptr);
}

// Each schema step appends one field to the node: notes in 1, the id in 2, the description in 3. A
// schema 2 node therefore ends after its id, and its description must come out empty without the
// reader asking for more bytes.
TEST(NodeArchive, OlderSchemasLoadWithTheirDefaults)
{
    struct Case
    {
        unsigned schema;
        bool notes;
        bool id;
        bool description;
    } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true}};
    for (const Case& c : cases) {
        Bytes b;
        b.newClass(c.schema, "CNodeObj").u8(2).raw("Nd").u32(0x2);
        IdentityFrame(b);
        if (c.schema >= 1)
            b.newClass(0, "CNodeNotes");
        if (c.schema >= 2)
            SampleIdBytes(b);
        if (c.schema >= 3)
            b.u8(4).raw("desc");
        fx::RefPtr<CNodeObj> node = ReadAll<CNodeObj>(b);
        EXPECT_EQ(node->GetName(), "Nd") << c.schema;
        EXPECT_EQ(node->GetFlags(), 0x2u) << c.schema;
        EXPECT_EQ(node->GetNotes() != nullptr, c.notes) << c.schema;
        EXPECT_EQ(node->GetNodeId(), c.id ? SampleId() : TNodeId()) << c.schema;
        EXPECT_EQ(node->GetDescription(), c.description ? "desc" : "") << c.schema;
    }
}

// The clone points at the same notes as its source, so the archive has to store the object once
// and refer back to it. After reading, both children must share one pointer, and its count of 2
// stands for exactly those two owners.
TEST(NodeArchive, ShareNotesComeBackAsOneObject)
{
    fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    auto* a = new CNodeObj;
    a->SetNotes(fx::MakeRef<CNodeNotes>(QStringLiteral("x")).Get());
    group->AddChild(fx::RefPtr<CNodeObj>(a));
    group->AddChild(a->Clone());
    fx::RefPtr<CGroupObj> read = ReadAll<CGroupObj>(WriteAll(group.Get()));
    ASSERT_EQ(read->GetChildCount(), 2);
    ASSERT_NE(read->GetChildAt(0)->GetNotes(), nullptr);
    EXPECT_EQ(read->GetChildAt(0)->GetNotes(), read->GetChildAt(1)->GetNotes());
    EXPECT_EQ(read->GetChildAt(0)->GetNotes()->GetRefCount(), 2);
}

TEST(GroupArchive, CurrentSchemaTagsTheNodePartAndShiftsTheIndices)
{
    // Root G holds an inner group I (itself holding nothing) and a node C. Indices: CGroupObj 1,
    // G 2, the CNodeObj tag 3, I 4 (known class 1, its tag a known class 3), C 5 (known class 3).
    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    root->SetName("G");
    auto* inner = new CGroupObj;
    inner->SetName("I");
    root->AddChild(fx::RefPtr<CNodeObj>(inner));
    auto* c = new CNodeObj;
    c->SetName("C");
    c->SetNodeId(SampleId());
    root->AddChild(fx::RefPtr<CNodeObj>(c));

    Bytes b;
    // The group's own class header is followed by a second one for its node part, which lets that
    // part carry its own schema number, here 3 inside a group of schema 2.
    b.newClass(2, "CGroupObj").newClass(3, "CNodeObj").u8(1).raw("G").u32(0x30);
    IdentityFrame(b).u16(0);
    // After the zero id and the empty description the group's node part ends, and the 32-bit child
    // count follows.
    ZeroId(b).u8(0).i32(2);
    // A class already met is written as 0x8000 plus its index, so 0x8001 is CGroupObj and 0x8003
    // is CNodeObj. Anything that adds or removes an earlier object shifts these numbers.
    b.u16(0x8001).u16(0x8003).u8(1).raw("I").u32(0x30);
    IdentityFrame(b).u16(0);
    // The inner group closes with a child count of 0 and a null grid.
    ZeroId(b).u8(0).i32(0).u16(0);
    b.u16(0x8003).u8(1).raw("C").u32(0);
    IdentityFrame(b).u16(0);
    SampleIdBytes(b).u8(0);
    b.u16(0); // no object grid
    EXPECT_EQ(Hex(WriteAll(root.Get())), Hex(b));

    fx::RefPtr<CGroupObj> read = ReadAll<CGroupObj>(b);
    EXPECT_TRUE(NodeTreesEqual(read.Get(), root.Get()));
    ASSERT_EQ(read->GetChildCount(), 2);
    // The parent is not among the bytes above, so loading has to set it again. The count of 1
    // below shows that this back link owns nothing and leaves the child list as the only holder.
    EXPECT_EQ(read->GetChildAt(0)->GetParent(), read.Get());
    EXPECT_EQ(read->GetChildAt(0)->GetRefCount(), 1);
    EXPECT_EQ(read->GetChildAt(1)->GetNodeId(), SampleId());
}

TEST(GroupArchive, ObjectGridIsStoredByItsClass)
{
    // The grid class has to be registered first, as both CreateObjectGrid and the later read
    // depend on a grid that can be created.
    RegisterTestObjectGrid();
    CGroupObj zone;
    ASSERT_TRUE(zone.CreateObjectGrid(1));
    zone.SetSize(4, 5, 6);
    Bytes b;
    b.newClass(2, "CGroupObj").newClass(3, "CNodeObj").u8(0).u32(0x30);
    IdentityFrame(b).u16(0);
    ZeroId(b).u8(0).i32(0);
    b.newClass(0, "CObjectGrid").i32(1).f64(4).f64(5).f64(6);
    EXPECT_EQ(Hex(WriteAll(&zone)), Hex(b));

    fx::RefPtr<CGroupObj> read = ReadAll<CGroupObj>(b);
    ASSERT_NE(read->GetObjectGrid(), nullptr);
    // The grid's bytes hold a number and three sizes but no owner, so the link back to the group
    // must be restored while loading.
    EXPECT_EQ(read->GetObjectGrid()->GetOwnerGroup(), read.Get());
    EXPECT_EQ(read->GetSize(), TPoint3d({4, 5, 6}));
    EXPECT_EQ(read->GetIconIndex(), 45);
}

TEST(GroupArchive, SchemaOneTagsANodePartOfSchemaTwoAndHasNoGrid)
{
    // The CNodeObj tag carries schema 2: both the group's node part and the child (a known class
    // reference) read without a description.
    Bytes b;
    b.newClass(1, "CGroupObj").newClass(2, "CNodeObj").u8(1).raw("G").u32(0x831);
    IdentityFrame(b).u16(0);
    // Node schema 2 has no description, so the child count comes directly after the id.
    SampleIdBytes(b).i32(1);
    b.u16(0x8003).u8(1).raw("C").u32(0x1);
    // The bytes stop after the child's id: a group of schema 1 has no grid entry, and a reader
    // that looked for one would run out of data.
    IdentityFrame(b).newClass(0, "CNodeNotes");
    ZeroId(b);
    fx::RefPtr<CGroupObj> read = ReadAll<CGroupObj>(b);
    EXPECT_EQ(read->GetName(), "G");
    EXPECT_EQ(read->GetFlags(), 0x831u);
    EXPECT_EQ(read->GetNodeId(), SampleId());
    EXPECT_EQ(read->GetObjectGrid(), nullptr);
    ASSERT_EQ(read->GetChildCount(), 1);
    const CNodeObj* child = read->GetChildAt(0);
    EXPECT_EQ(child->GetName(), "C");
    EXPECT_NE(child->GetNotes(), nullptr);
    EXPECT_TRUE(child->GetDescription().isEmpty());
}

TEST(GroupArchive, SchemaZeroReadsAnUntaggedNodePart)
{
    Bytes b;
    // The name follows the group header directly, with no CNodeObj header between. The node part
    // is read without notes or id, so the child count comes right after the frame.
    b.newClass(0, "CGroupObj").u8(1).raw("G").u32(0x30);
    IdentityFrame(b).i32(2);
    // CNodeObj first appears here as the class of a child. It still gets index 3, after CGroupObj
    // 1 and G 2, which is why the second child names it as 0x8003.
    b.newClass(0, "CNodeObj").u8(1).raw("A").u32(0);
    b.f64(1).f64(2).f64(3).u16(0x0012);
    b.u16(0x8003).u8(1).raw("B").u32(0);
    IdentityFrame(b);
    fx::RefPtr<CGroupObj> read = ReadAll<CGroupObj>(b);
    EXPECT_EQ(read->GetName(), "G");
    EXPECT_EQ(read->GetNotes(), nullptr);
    EXPECT_TRUE(read->GetNodeId().IsNull());
    ASSERT_EQ(read->GetChildCount(), 2);
    EXPECT_EQ(read->GetChildAt(0)->GetFrame().translation, TPoint3d({1, 2, 3}));
    EXPECT_EQ(read->GetChildAt(1)->GetName(), "B");
}

TEST(GroupArchive, DamagedDataGivesAClearErrorAndFreesWhatWasRead)
{
    // A valid schema-2 group "G" with one child node, then the variants.
    const auto head = [](unsigned groupSchema, unsigned nodeSchema) {
        // The bytes stop just before the child count, so that each variant can supply its own.
        Bytes b;
        b.newClass(groupSchema, "CGroupObj").newClass(nodeSchema, "CNodeObj").u8(1).raw("G").u32(0x30);
        IdentityFrame(b).u16(0);
        return ZeroId(b).u8(0);
    };
    // The bytes are taken by value, so a variant extends its own copy.
    const auto child = [](Bytes b) {
        b.u16(0x8003).u8(1).raw("C").u32(0);
        IdentityFrame(b).u16(0);
        return ZeroId(b).u8(0);
    };
    const QByteArray valid = child(Bytes(head(2, 3)).i32(1)).u16(0);
    // The undamaged bytes must load first; otherwise the failures below could come from the shared
    // parts and not from the damage.
    ASSERT_EQ(ReadCause(valid), -1);

    // The back references count as follows: CGroupObj 1, G 2, CNodeObj 3, C 4. So the word 2 names
    // the group itself, 4 names the first child again, and 0x8003 in the grid's place names the
    // node class. The huge count is followed only by a zero word, which is a null child in another
    // case, so endOfFile there means that the lack of data is reported first.
    const struct
    {
        const char* name;
        QByteArray bytes;
        int cause;
    } cases[] = {
        {"newer group schema", child(Bytes(head(3, 3)).i32(1)).u16(0), CArchiveException::badSchema},
        {"newer node schema", child(Bytes(head(2, 4)).i32(1)).u16(0), CArchiveException::badSchema},
        {"negative count", Bytes(head(2, 3)).i32(-1).u16(0), CArchiveException::genericException},
        {"count past the end", Bytes(head(2, 3)).i32(0x7FFFFFFF).u16(0), CArchiveException::endOfFile},
        {"truncated child", valid.left(valid.size() - 10), CArchiveException::endOfFile},
        {"missing grid", valid.left(valid.size() - 2), CArchiveException::endOfFile},
        {"null child", Bytes(head(2, 3)).i32(1).u16(0).u16(0), CArchiveException::genericException},
        {"the group as its own child", Bytes(head(2, 3)).i32(1).u16(2).u16(0), CArchiveException::genericException},
        {"one child twice", child(Bytes(head(2, 3)).i32(2)).u16(4).u16(0), CArchiveException::genericException},
        {"a child that is no node", Bytes(head(2, 3)).i32(1).newClass(0, "CNodeNotes").u16(0),
         CArchiveException::badClass},
        {"a base tag that is not the node", [] {
             Bytes b;
             // 0x8001 refers to CGroupObj, where the header of the node part must name CNodeObj.
             b.newClass(2, "CGroupObj").u16(0x8001);
             return QByteArray(b);
         }(), CArchiveException::badClass},
        {"notes of the wrong class", [] {
             Bytes b;
             b.newClass(3, "CNodeObj").u8(0).u32(0);
             // In this stream index 1 is CNodeObj itself, so the notes entry names a known class
             // that is not a notes class.
             IdentityFrame(b).u16(0x8001);
             return QByteArray(b);
         }(), CArchiveException::badClass},
        {"a frame axis of 3", [] {
             Bytes b;
             b.newClass(3, "CNodeObj").u8(0).u32(0).f64(0).f64(0).f64(0).u16(0x0013);
             return QByteArray(b);
         }(), CArchiveException::genericException},
        {"a grid of a class that is not a grid", child(Bytes(head(2, 3)).i32(1)).u16(0x8003),
         CArchiveException::badClass},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadCause(c.bytes), c.cause) << c.name;
    }
}

TEST(GroupArchive, DeeplyNestedGroupsAreRefusedNotOverflowingTheStack)
{
    Bytes b;
    b.newClass(2, "CGroupObj").newClass(3, "CNodeObj");
    const auto nodePart = [](Bytes& bytes) {
        bytes.u8(0).u32(0x30);
        IdentityFrame(bytes).u16(0);
        ZeroId(bytes).u8(0);
    };
    nodePart(b);
    b.i32(1);
    // Each round opens one more group that announces a single child, so the nesting grows by one
    // level for every 58 bytes.
    for (int depth = 0; depth < 100000; ++depth) {
        b.u16(0x8001).u16(0x8003);
        nodePart(b);
        b.i32(1);
    }
    // The data ends where the innermost child should begin. A reader without a depth limit would
    // overflow the stack or report endOfFile, so genericException shows that the nesting itself
    // was refused.
    EXPECT_EQ(ReadCause(b), CArchiveException::genericException);
}
