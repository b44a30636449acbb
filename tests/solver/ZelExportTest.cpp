// The model-tree export: its exact bytes, the numbering of the components, what a submodel leaves
// out, the round trip through ReadZelFile and a table of damaged exports.
#include "solver/SolverFilesSupport.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "document/BoundaryDataFixture.h"
#include "solver/ObjectNumbers.h"
#include "solver/ZelExport.h"
#include "standins/zeldata/ZelData.h"

#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/looks/VisualProps.h"
#include "model/tree/PackageObj.h"

using namespace fxtest;

namespace {

// A group holding one component, built through the library's calls.
fx::RefPtr<CZelData> SmallExport()
{
    // CreateNew hands back a raw pointer that carries one reference. Adopt takes that reference
    // over without adding another, so the returned RefPtr is the one that ends it.
    CZelData* data = nullptr;
    CZelData::CreateNew(&data);
    auto result = fx::RefPtr<CZelData>::Adopt(data);
    data->SetProjectInfo(0x10000000, 0, QStringLiteral("/p/B.hqd"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    CZelNodeGroup* group = nullptr;
    CZelNodeGroup::CreateNew(&group);
    // The name, an empty comment text, type code 19, the next integer and the hidden mark go out
    // in this order. SmallExportBytes spells out the same values, so a change here needs the same
    // change there.
    group->SetNodeInfo(QStringLiteral("G"), QString(), 19, 1, false);
    CZelNodeComponent* comp = nullptr;
    CZelNodeComponent::CreateNew(&comp);
    comp->SetNodeInfo(QStringLiteral("C"), QStringLiteral("t"), 3, 2, true);
    comp->SetLinkId(1);
    comp->SetMaxTemperature(350.0);
    comp->SetPower(1, 2.5);
    // A quarter turn is used because its matrix differs from its own transpose. Writing rows as
    // columns would move the -1 from index 3 to index 1 and change both the bytes and the value
    // read back.
    comp->SetRotation({0, 1, 0, -1, 0, 0, 0, 0, 1});
    group->AppendNode(comp);
    // The tree still reaches the component through the group after this call, so what is dropped
    // is the reference from CreateNew. The same holds for the group once it is the data's root.
    comp->Release();
    data->SetRootObject(group);
    group->Release();
    return result;
}

// The expected bytes of SmallExport, written out by hand and not through the exporter, so the two
// can disagree. The damage table also uses them as its undamaged input, and its offsets depend on
// this exact layout.
QByteArray SmallExportBytes()
{
    // Each text is a length byte followed by its characters: 8 before "/p/B.hqd", 19 before the
    // time. A node starts with its kind byte, 1 for the group and 2 for the component, and the
    // group's child count comes last, directly before the child.
    Bytes b;
    b.raw("FXZELDAT").u16(1).u32(0x10000000).i32(0).u8(8).raw("/p/B.hqd").u8(19).raw("2026-01-02T03:04:05").u8(1);
    b.u8(1).u8(1).raw("G").u8(0).i32(19).i32(1).u8(0).u8(0).f64(0.0).i32(1);
    b.u8(2).u8(1).raw("C").u8(1).raw("t").i32(3).i32(2).u8(1).u8(1).f64(350.0);
    b.u16(1).u8(1).i32(1).f64(2.5).u16(0);
    for (const double v : {0.0, 1.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.0, 1.0})
        b.f64(v);
    return b;
}

// Searches depth first, testing a node before its children, and returns the first match. With
// duplicate names the earlier one in tree order wins. A null node gives null, so a tree without a
// root can be passed in.
const CZelNode* FindByName(const CZelNode* node, const QString& name)
{
    if (!node)
        return nullptr;
    if (node->GetName() == name)
        return node;
    // The kind is what permits the static_cast below. A component has no children, so the search
    // ends there.
    if (node->GetKind() == CZelNode::kGroup) {
        const auto* group = static_cast<const CZelNodeGroup*>(node);
        for (int32_t i = 0; i < group->GetNodeCount(); ++i)
            if (const CZelNode* found = FindByName(group->GetNode(i), name))
                return found;
    }
    return nullptr;
}

// Appends the link ids in tree order, children in the order their group holds them, which is what
// lets a test compare them with 1, 2, 3 and so on. The node must not be null, and whatever is not
// a component is treated as a group.
void CollectLinkIds(const CZelNode* node, std::vector<int32_t>& ids)
{
    if (node->GetKind() == CZelNode::kComponent) {
        ids.push_back(static_cast<const CZelNodeComponent*>(node)->GetLinkId());
        return;
    }
    const auto* group = static_cast<const CZelNodeGroup*>(node);
    for (int32_t i = 0; i < group->GetNodeCount(); ++i)
        CollectLinkIds(group->GetNode(i), ids);
}

// Each test gets a fresh document, a temporary directory and an empty number map. Build fills the
// document, then WriteAndRead exports it, fills m_numbers and returns the tree as read back from
// disk.
class ZelExportTest : public ::testing::Test
{
protected:
    // The components, added after a submodel's boundary data, which prunes what lies outside it.
    void Build()
    {
        // The order of creation is the order the numbering tests rely on: Block, then Source
        // inside Group, then Opening.
        CGroupObj* interior = m_doc.Interior();
        m_block = AddComp(interior, kKindSBL, "Block", {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1});
        CGroupObj* group = AddGroup(interior, "Group");
        m_source = AddComp(group, kKindHS3, "Source", {0.3, 0.3, 0.3}, {0.1, 0.1, 0.1});
        m_off = AddComp(group, kKindSBL, "Off", {0.5, 0.5, 0.5}, {0.1, 0.1, 0.1});
        m_off->ModifyFlags(kNodeInactive, 0);
        // This group's single component is inactive, so the export has nothing to put in it and
        // the group itself is expected to be absent.
        CGroupObj* empty = AddGroup(interior, "Empty");
        m_offAlone = AddComp(empty, kKindSBL, "OffAlone", {0.6, 0.6, 0.6}, {0.1, 0.1, 0.1});
        m_offAlone->ModifyFlags(kNodeInactive, 0);
        // The last three have no extent in x and sit at x = 0. A full model exports the opening
        // and both walls, while a submodel keeps just Wall-A.
        m_opening = AddComp(interior, kKindEOP, "Opening", {0.0, 0.2, 0.2}, {0, 0.1, 0.1});
        m_defaultWall = AddComp(interior, kKindEWP, "[Room Wall Patch]", {0.0, 0.5, 0.5}, {0, 0.1, 0.1});
        m_namedWall = AddComp(interior, kKindEWP, "Wall-A", {0.0, 0.7, 0.7}, {0, 0.1, 0.1});
        m_doc.Changed();
    }
    QString ZelPath() const { return m_dir.filePath(QStringLiteral("zel.dat")); }
    // Writes with m_numbers, which holds the numbers of the latest write afterwards, and reads the
    // same path back. The checks here do not stop the test, so a failed read reaches the caller as
    // a null pointer.
    fx::RefPtr<CZelData> WriteAndRead()
    {
        QString error;
        EXPECT_TRUE(WriteZelFile(m_doc, ZelPath(), m_numbers, &error)) << error.toStdString();
        fx::RefPtr<CZelData> read = ReadZelFile(ZelPath(), &error);
        EXPECT_TRUE(read) << error.toStdString();
        return read;
    }

    // Members are built in this order: the fixed clock stands before the application and the
    // document, and m_doc needs m_app already constructed. The export's time is later compared
    // with FixedRunTime.
    CFixedSolverClock m_clock;
    CGridTestApp m_app;
    CSolverDoc m_doc{m_app};
    QTemporaryDir m_dir;
    CObjectNumberMap m_numbers;
    // These are set by Build and belong to the document's tree. They have no value before Build
    // has run.
    CCompObj* m_block;
    CCompObj* m_source;
    CCompObj* m_off;
    CCompObj* m_offAlone;
    CCompObj* m_opening;
    CCompObj* m_defaultWall;
    CCompObj* m_namedWall;
};

} // namespace

// Checks both directions separately: the writer against the handwritten bytes, then the reader on
// those stored bytes. A mistake made alike in writing and reading would survive a plain round trip
// but not the first comparison.
TEST(ZelFormat, ASmallExportHasExactBytesAndReadsBack)
{
    const fx::RefPtr<CZelData> data = SmallExport();
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { data->WriteObject(ar); });
    EXPECT_EQ(Hex(bytes), Hex(SmallExportBytes()));

    CZelData* read = nullptr;
    CZelData::CreateNew(&read);
    const auto held = fx::RefPtr<CZelData>::Adopt(read);
    LoadBytes(bytes, [&](CArchive& ar) { read->ReadObject(ar); });
    EXPECT_EQ(read->GetProjectPath(), QStringLiteral("/p/B.hqd"));
    EXPECT_EQ(read->GetLocalTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    // The cast may come before the null check because a static_cast of a null pointer stays null.
    const auto* comp = static_cast<const CZelNodeComponent*>(FindByName(read->GetRootObject(), QStringLiteral("C")));
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->GetLinkId(), 1);
    EXPECT_TRUE(comp->IsHidden());
    EXPECT_EQ(comp->GetPower(), 2.5);
    EXPECT_EQ(comp->GetMaxTemperature(), 350.0);
    EXPECT_EQ(comp->GetRotation()[3], -1.0);
}

// Damages one place at a time and expects a particular exception cause for each, then cuts the
// export at each length from 8 up, and last goes through ReadZelFile, which reports by null and a
// message instead of an exception.
TEST(ZelFormat, DamagedExportsGiveClearErrors)
{
    const QByteArray good = SmallExportBytes();
    // Offsets in the small export: the root's kind byte, its hidden mark, its child count, the
    // component's kind byte.
    const qsizetype rootKind = 8 + 2 + 4 + 4 + 9 + 20 + 1;
    // With the root's kind byte at 48, the hidden mark is at 60: the kind byte, two bytes for "G",
    // one for the empty text and two integers. The child count follows at 70 and the component's
    // kind byte at 74.
    const qsizetype rootHidden = rootKind + 1 + 2 + 1 + 4 + 4;
    const qsizetype childCount = rootHidden + 1 + 1 + 8;
    const qsizetype compKind = childCount + 4;
    // Overwrites as many bytes as the replacement has, on a copy, so the length and the later
    // offsets stay valid and the good bytes serve the next row unchanged.
    auto with = [&](qsizetype at, QByteArray replacement) { return QByteArray(good).replace(at, replacement.size(), replacement); };
    // Each group announces one child and the next group is that child, so the last one's child
    // never comes. The expected cause is genericException and not endOfFile, which means the depth
    // must be refused before the bytes run out.
    Bytes deep;
    deep.raw("FXZELDAT").u16(1).u32(0).i32(0).u8(0).u8(0).u8(1);
    for (int i = 0; i < 300; ++i)
        deep.u8(1).u8(0).u8(0).i32(18).i32(1).u8(0).u8(0).f64(0).i32(1);
    // A component read as a group takes its child count from the bytes 01 00 01 01, which is
    // 16842753 children with 85 bytes left, hence endOfFile. Versions 0 and 2 enclose the one
    // version written, 1.
    const TDamagedInput inputs[] = {
        {"empty", QByteArray(), CArchiveException::genericException},
        {"wrong magic", with(0, "FXZELDAX"), CArchiveException::genericException},
        {"newer version", with(8, QByteArray("\x02\x00", 2)), CArchiveException::badSchema},
        {"version 0", with(8, QByteArray("\x00\x00", 2)), CArchiveException::badSchema},
        {"unknown node kind", with(rootKind, QByteArray("\x07", 1)), CArchiveException::genericException},
        {"hidden mark 2", with(rootHidden, QByteArray("\x02", 1)), CArchiveException::genericException},
        {"negative child count", with(childCount, QByteArray("\xff\xff\xff\xff", 4)), CArchiveException::genericException},
        {"huge child count", with(childCount, QByteArray("\xff\xff\xff\x7f", 4)), CArchiveException::endOfFile},
        {"component read as group", with(compKind, QByteArray("\x01", 1)), CArchiveException::endOfFile},
        {"byte after the tree", good + QByteArray(1, '\0'), CArchiveException::genericException},
        {"300 nested groups", deep.bytes(), CArchiveException::genericException},
    };
    // Each input gets a new object. The RefPtr takes it before ReadObject runs, so it is released
    // when the read throws as well.
    auto read = [](CArchive& ar) {
        CZelData* data = nullptr;
        CZelData::CreateNew(&data);
        const auto held = fx::RefPtr<CZelData>::Adopt(data);
        data->ReadObject(ar);
    };
    for (const TDamagedInput& input : inputs) {
        const int cause = LoadCause(input.bytes, read);
        // An empty file cannot even hold the magic: a short exact read.
        EXPECT_EQ(cause, input.cause) << input.what;
    }
    // Every cut of the export ends early, never in a crash or a success.
    for (qsizetype n = 8; n < good.size(); ++n) {
        // LoadCause gives -1 when nothing was thrown. The cuts start at 8, where the magic is
        // whole, and end one byte short of the full 186.
        EXPECT_NE(LoadCause(good.left(n), read), -1) << "cut at " << n;
    }

    // Through the file reader: null and a message naming the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.zel"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(with(rootKind, QByteArray("\x07", 1)));
    // Closing writes out the buffered bytes, so ReadZelFile finds the whole file when it opens the
    // path itself.
    file.close();
    QString error;
    EXPECT_FALSE(ReadZelFile(path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("bad.zel"))) << error.toStdString();
    EXPECT_FALSE(ReadZelFile(dir.filePath(QStringLiteral("none.zel")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.zel"))) << error.toStdString();
}

TEST_F(ZelExportTest, ComponentsAreNumberedFromOneDepthFirstAndInactiveOnesAreAbsent)
{
    Build();
    const fx::RefPtr<CZelData> read = WriteAndRead();
    // Stops the test here when there is no tree, because CollectLinkIds uses its node without a
    // null check.
    ASSERT_TRUE(read && read->GetRootObject());
    std::vector<int32_t> ids;
    CollectLinkIds(read->GetRootObject(), ids);
    ASSERT_FALSE(ids.empty());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i], static_cast<int32_t>(i) + 1);
    }
    // The map, the tree and CountExportedComponents must agree, so the count has to apply the same
    // rules for leaving things out as the writer does.
    EXPECT_EQ(m_numbers.GetCount(), static_cast<int32_t>(ids.size()));
    EXPECT_EQ(CountExportedComponents(m_doc), static_cast<int32_t>(ids.size()));
    EXPECT_LT(m_numbers.Get(m_block), m_numbers.Get(m_source));
    EXPECT_LT(m_numbers.Get(m_source), m_numbers.Get(m_opening));
    EXPECT_EQ(m_numbers.Get(m_off), kObjectNotNumbered);
    EXPECT_EQ(m_numbers.Get(m_offAlone), kObjectNotNumbered);
    EXPECT_EQ(FindByName(read->GetRootObject(), QStringLiteral("Off")), nullptr);
    EXPECT_EQ(FindByName(read->GetRootObject(), QStringLiteral("Empty")), nullptr);
    // Without boundary data the wall with the default name is exported like the others. The
    // submodel test expects the opposite.
    EXPECT_NE(m_numbers.Get(m_defaultWall), kObjectNotNumbered);

    // The values the calls pass come back.
    EXPECT_EQ(read->GetProgramVersion(), 0x10000000u);
    EXPECT_EQ(read->GetProjectPath(), m_doc.GetPathName());
    EXPECT_EQ(read->GetLocalTime(), FixedRunTime());
    const auto* block = static_cast<const CZelNodeComponent*>(FindByName(read->GetRootObject(), QStringLiteral("Block")));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetLinkId(), m_numbers.Get(m_block));
    EXPECT_EQ(block->GetTypeCode(), 1);
    EXPECT_TRUE(block->HasMaxTemperature());
    ASSERT_NE(block->GetVisualProps(), nullptr);
    // The look read back is another object than the document's, so the runtime classes are
    // compared and not the pointers.
    EXPECT_EQ(block->GetVisualProps()->GetRuntimeClass(), m_block->GetVisualProps()->GetRuntimeClass());
    // A component that was never rotated is exported with the identity matrix.
    EXPECT_EQ(block->GetRotation(), (TZelRotation{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    const auto* source = static_cast<const CZelNodeComponent*>(FindByName(read->GetRootObject(), QStringLiteral("Source")));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetTypeCode(), 3);
    EXPECT_TRUE(source->HasPower());
    const CZelNode* group = FindByName(read->GetRootObject(), QStringLiteral("Group"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetTypeCode(), 18);
    EXPECT_EQ(read->GetRootObject()->GetTypeCode(), 19);

    // A second write numbers the same way.
    CObjectNumberMap first = m_numbers;
    WriteAndRead();
    EXPECT_EQ(m_numbers.Get(m_namedWall), first.Get(m_namedWall));
}

TEST_F(ZelExportTest, ASubmodelLeavesOutRoomSidesAndDefaultNamedWalls)
{
    // This call is the difference from the test above, so the absence of the opening and the
    // default wall comes from the boundary data. It has to precede Build.
    m_doc.GetPackage()->SetBoundaryData(BoundaryData().Get());
    Build();
    const fx::RefPtr<CZelData> read = WriteAndRead();
    EXPECT_EQ(m_numbers.Get(m_opening), kObjectNotNumbered);
    EXPECT_EQ(m_numbers.Get(m_defaultWall), kObjectNotNumbered);
    // The named wall has the same kind and size as the default one and also lies at x = 0, so its
    // name is what keeps it in.
    EXPECT_NE(m_numbers.Get(m_namedWall), kObjectNotNumbered);
    EXPECT_EQ(FindByName(read->GetRootObject(), QStringLiteral("Opening")), nullptr);
    EXPECT_NE(FindByName(read->GetRootObject(), QStringLiteral("Wall-A")), nullptr);
    EXPECT_EQ(CountExportedComponents(m_doc), m_numbers.GetCount());
}

TEST(ZelTypeCodes, GroupsByExactClassAndComponentsByKindAndShape)
{
    EXPECT_EQ(ZelGroupTypeCode("CRack"), 48);
    EXPECT_EQ(ZelGroupTypeCode("CNewPcbObj"), 27);
    EXPECT_EQ(ZelGroupTypeCode("CPcbObj"), 27);
    // One letter more than CRack falls back to the plain group's 18, so a class name has to match
    // as a whole and not by its beginning.
    EXPECT_EQ(ZelGroupTypeCode("CRackX"), 18);
    EXPECT_EQ(ZelGroupTypeCode("CGroupObj"), 18);
    const struct
    {
        // The shape matters for kinds 0 and 3, which appear with three shapes and three codes
        // each. Code 0 is what kinds without a code of their own get, -1 among them.
        int32_t kind, shape, code;
    } rows[] = {{0, 3, 17}, {0, 12, 52}, {0, 1, 1}, {3, 2, 16}, {3, 10, 40}, {3, 1, 4},
                {15, 1, 32}, {17, 1, 50}, {25, 1, 0}, {27, 1, 56}, {28, 1, 0}, {-1, 1, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(ZelComponentTypeCode(row.kind, row.shape), row.code) << row.kind << "/" << row.shape;
    }
}
