/*
 * Checks how an object library is created, saved and loaded, mostly through files in a temporary
 * directory. A library file is treated as header bytes followed by the archived root container, so
 * the tests can build expected, older, damaged or cut files by joining the two parts. Valid input
 * has to survive a round trip, and refused input has to leave the library without a root. A save
 * that fails has to leave the previous file, the root name and the modified flag alone.
 */
#include "document/ObjLib.h"

#include "LibraryFileSupport.h"
#include "TreeBuilders.h"
#include "common/DamagedInputs.h"
#include "common/RandomDamage.h"
#include "common/TestAppFacade.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

using namespace fxtest;

namespace {

class ObjLibTest : public ::testing::Test
{
protected:
    QString PathOf(const char* name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }

    CTestAppFacade m_app;
    // Removed with its contents when the test ends, so tests can reuse file names without meeting
    // each other's files.
    QTemporaryDir m_dir;
};

// Parent keeps the new node alive through the RefPtr; the returned pointer doesn't own it. The
// random id gives a round trip something to compare.
CNodeObj* AddNode(CGroupObj* parent, const char* name)
{
    auto* node = new CNodeObj;
    node->SetName(QString::fromLatin1(name));
    node->SetNodeId(TNodeId::CreateRandom());
    parent->AddChild(fx::RefPtr<CNodeObj>(node));
    return node;
}

// Bytes of the archived root alone, without the file header, so offsets into the result count from
// the start of the root object.
QByteArray RootBytes(const CContainerObj& root)
{
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&root); });
}

} // namespace

TEST_F(ObjLibTest, NewLibraryHasAnEmptyRootNamedWithEmptyBrackets)
{
    CObjLib lib;
    EXPECT_EQ(lib.GetRoot(), nullptr);
    ASSERT_TRUE(lib.NewLibrary());
    ASSERT_NE(lib.GetRoot(), nullptr);
    EXPECT_EQ(lib.GetRoot()->GetName(), QStringLiteral("Library Objects - []"));
    EXPECT_EQ(lib.GetName(), lib.GetRoot()->GetName());
    EXPECT_EQ(lib.GetRoot()->GetChildCount(), 0);
    EXPECT_TRUE(lib.IsUntitled());
}

TEST_F(ObjLibTest, TheFileHoldsEmptyBracketsAndTheRootShowsTheFileRead)
{
    CObjLib lib;
    lib.NewLibrary();
    CGroupObj* shelf = AddGroup(lib.GetRoot(), "Shelf");
    AddNode(shelf, "Fan");
    const QString path = PathOf("Objects.hdb");
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    ASSERT_TRUE(lib.Save(path)) << lib.GetLastError().toStdString();
    EXPECT_EQ(lib.GetRoot()->GetName(), QStringLiteral("Library Objects - [%1]").arg(fullPath));
    EXPECT_EQ(lib.GetName(), lib.GetRoot()->GetName());

    // The saved root shows the path in its brackets, but the file must hold empty ones. A renamed
    // copy gives the expected bytes without changing the library under test.
    CContainerObj expectedRoot(*lib.GetRoot());
    expectedRoot.SetName(QStringLiteral("Library Objects - []"));
    EXPECT_EQ(Hex(ReadFileBytes(path)), Hex(LibraryHeaderBytes() + RootBytes(expectedRoot)));

    CObjLib back;
    ASSERT_TRUE(back.Load(path)) << back.GetLastError().toStdString();
    EXPECT_EQ(back.GetRoot()->GetName(), QStringLiteral("Library Objects - [%1]").arg(fullPath));
    EXPECT_EQ(back.GetName(), back.GetRoot()->GetName());
    EXPECT_FALSE(back.IsModified());
    ASSERT_NE(FindNodeByPath(back.GetRoot(), QStringLiteral("/Shelf/Fan")), nullptr);
    EXPECT_EQ(FindNodeByPath(back.GetRoot(), QStringLiteral("/Shelf/Fan"))->GetNodeId(),
              FindNodeByPath(lib.GetRoot(), QStringLiteral("/Shelf/Fan"))->GetNodeId());
}

TEST_F(ObjLibTest, ALibraryManyReadsLongReadsBackWhole)
{
    constexpr int kNodes = 6000;
    CObjLib lib;
    lib.NewLibrary();
    CGroupObj* shelf = AddGroup(lib.GetRoot(), "Shelf");
    for (int i = 0; i < kNodes; ++i)
        AddNode(shelf, QStringLiteral("Node-%1").arg(i).toLatin1().constData());
    const QString path = PathOf("Many.hdb");
    ASSERT_TRUE(lib.Save(path)) << lib.GetLastError().toStdString();
    const QByteArray saved = ReadFileBytes(path);
    // Guards the premise of the test: 4 * 64 * 1024 is 262144 bytes, about 44 for each of the 6000
    // nodes. If the format became more compact, this would fail instead of letting the test pass
    // on a file too short for its purpose.
    ASSERT_GT(saved.size(), 4 * 64 * 1024);

    CObjLib back;
    ASSERT_TRUE(back.Load(path)) << back.GetLastError().toStdString();
    const CNodeObj* shelfNode = FindNodeByPath(back.GetRoot(), QStringLiteral("/Shelf"));
    ASSERT_NE(shelfNode, nullptr);
    const CGroupObj* shelfBack = shelfNode->AsGroupObj();
    ASSERT_NE(shelfBack, nullptr);
    ASSERT_EQ(shelfBack->GetChildCount(), kNodes);
    // Names carry the index, so a lost, repeated or swapped node shows at its position. ASSERT
    // stops at the first mismatch instead of reporting thousands.
    for (int i = 0; i < kNodes; ++i) {
        ASSERT_EQ(shelfBack->GetChildAt(i)->GetName(), QStringLiteral("Node-%1").arg(i)) << i;
    }
    const QString again = PathOf("Again.hdb");
    ASSERT_TRUE(back.Save(again)) << back.GetLastError().toStdString();
    EXPECT_EQ(ReadFileBytes(again).size(), saved.size());
}

TEST_F(ObjLibTest, FilesBeforeVersionSevenGetFreshNodeIdsAndAreModified)
{
    CContainerObj root;
    root.SetName(QStringLiteral("Library Objects - []"));
    // Node ids belong to components.
    fx::RefPtr<CCompObj> comp = CreateCompObjFromProps(nullptr, 1, true);
    comp->SetName(QStringLiteral("Old"));
    comp->SetNodeId(TNodeId::CreateRandom());
    root.AddChild(comp);
    const TNodeId stored = comp->GetNodeId();
    const struct
    {
        const char* version;
        bool renewed;
    } cases[] = {{"6.05.0010", true}, {"6.99.9999", true}, {"7.00.0000", false}};
    for (const auto& c : cases) {
        QByteArray bytes = OldLibraryHeaderBytes(c.version);
        if (!c.renewed)
            bytes = LibraryHeaderBytes(); // versions from 7.00.0035 on carry the component text
        const QString path = PathOf("Old.hdb");
        WriteFileBytes(path, bytes + RootBytes(root));
        CObjLib lib;
        ASSERT_TRUE(lib.Load(path)) << c.version << ": " << lib.GetLastError().toStdString();
        const CNodeObj* node = FindNodeByPath(lib.GetRoot(), QStringLiteral("/Old"));
        ASSERT_NE(node, nullptr);
        // One comparison covers both directions: a renewed id must differ from the stored one, and
        // an id that isn't renewed must equal it.
        EXPECT_EQ(node->GetNodeId() != stored, c.renewed) << c.version;
        // Fresh ids exist in memory but not in the file just read, so such a library has to count
        // as modified.
        EXPECT_EQ(lib.IsModified(), c.renewed) << c.version;
    }
}

TEST_F(ObjLibTest, DamagedObjectLibrariesAreRefused)
{
    const QByteArray header = LibraryHeaderBytes();
    CContainerObj root;
    AddNode(&root, "A");
    QByteArray newerSchema = RootBytes(root);
    // Patched before the header is put in front, because index 2 counts from the start of the root
    // object.
    newerSchema[2] = 2; // the container's schema word
    CGroupObj group;
    const TDamagedInput inputs[] = {
        {"a group instead of the container", header + StoreBytes([&](CArchive& ar) { ar.WriteObject(&group); }),
         CArchiveException::badClass},
        {"a container of a newer schema", header + newerSchema, CArchiveException::badSchema},
        {"null root", Bytes().raw(header).u16(0), CArchiveException::genericException},
    };
    for (const TDamagedInput& input : inputs) {
        CObjLib probe;
        // Serialize lets the archive exception out, so its cause can be checked here, while Load
        // below reports the same bytes as plain false.
        EXPECT_EQ(LoadCause(input.bytes, [&](CArchive& ar) { probe.Serialize(ar); }), input.cause) << input.what;
        const QString path = PathOf("Damaged.hdb");
        WriteFileBytes(path, input.bytes);
        CObjLib lib;
        // Gives lib a root beforehand, so a null root after Load shows that the failed load
        // dropped it.
        lib.NewLibrary();
        EXPECT_FALSE(lib.Load(path)) << input.what;
        EXPECT_EQ(lib.GetRoot(), nullptr) << input.what;
    }
    const QByteArray whole = header + RootBytes(root);
    const QString path = PathOf("Cut.hdb");
    // Tries each proper prefix, from the empty file at n = 0 to the file that lacks just its last
    // byte.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        WriteFileBytes(path, whole.left(n));
        CObjLib cut;
        EXPECT_FALSE(cut.Load(path)) << "cut at " << n;
        EXPECT_EQ(cut.GetRoot(), nullptr) << "cut at " << n;
    }
}

TEST_F(ObjLibTest, RandomlyDamagedLibrariesLoadOrFailCleanly)
{
    CObjLib lib;
    ASSERT_TRUE(lib.NewLibrary());
    CGroupObj* shelf = AddGroup(lib.GetRoot(), "Shelf");
    AddNode(shelf, "A");
    shelf->SetNotes(new CNodeNotes(QStringLiteral("kept dry")));
    const QString path = PathOf("Whole.hdb");
    ASSERT_TRUE(lib.Save(path));
    const QByteArray whole = ReadFileBytes(path);
    CRandomDamage damage(7);
    for (int round = 0; round < 300; ++round) {
        // Damage is applied to the intact bytes in each round, so it doesn't build up and a round
        // can be studied by itself.
        WriteFileBytes(path, damage.Damage(whole, LibraryHeaderBytes().size()));
        CObjLib damaged;
        // Changed bytes can still form a readable library, for instance when a letter of a name is
        // hit, so a successful load is accepted and just the failure path has conditions.
        if (!damaged.Load(path)) {
            EXPECT_EQ(damaged.GetRoot(), nullptr) << "round " << round;
            EXPECT_FALSE(damaged.GetLastError().isEmpty()) << "round " << round;
        }
    }
}

TEST_F(ObjLibTest, AFailedSaveKeepsTheRootName)
{
    CObjLib lib;
    lib.NewLibrary();
    const QString path = PathOf("Deep.hdb");
    ASSERT_TRUE(lib.Save(path));
    const QString savedName = lib.GetRoot()->GetName();
    const QByteArray before = ReadFileBytes(path);
    // Nesting deeper than archives accept makes the writer give up.
    CGroupObj* group = lib.GetRoot();
    // Runs kMaxObjectDepth + 1 times, so the deepest group is past the limit even if the root
    // isn't counted.
    for (int i = 0; i <= CArchive::kMaxObjectDepth; ++i)
        group = AddGroup(group, "Level");
    // Set by hand, so the check below can tell whether a failed save clears the flag.
    lib.SetModified(true);
    EXPECT_FALSE(lib.Save(path));
    EXPECT_TRUE(lib.IsModified());
    // The file gets the name with empty brackets while the root shows the path, so a save that
    // gives up midway must still end with the path in place.
    EXPECT_EQ(lib.GetRoot()->GetName(), savedName);
    EXPECT_EQ(Hex(ReadFileBytes(path)), Hex(before));
}
