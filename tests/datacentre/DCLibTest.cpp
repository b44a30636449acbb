// The data-centre library tree and its ".dcl" file: node rules, exact bytes, the round trip, and
// damaged files that must each be refused whole, with nothing left open.
#include "datacentre/DCManager.h"

#include "common/ArchiveBytes.h"
#include "common/LibraryFileBytes.h"
#include "common/RandomDamage.h"
#include "common/TestAppFacade.h"
#include "datacentre/CRAC.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "model/kinds/Props_SBL.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>

using namespace fxtest;

namespace {

// The round-trip test checks this file and rewrites it when FX_REGENERATE_GOLDEN is 1. The two
// damage tests derive their inputs from it by offset, so a change to its layout or to the root's
// name also moves the offsets they use.
const QString kGoldenPath = QStringLiteral(FX_TEST_DATA_DIR "/datacentre/UserLibrary1.dcl");

// Hands back the pointer it was given, so that a new object can be named inside the call that
// passes it on to a folder.
CCoolMdl* Named(CCoolMdl* object, const char* name)
{
    object->SetName(QString::fromLatin1(name));
    return object;
}

// "name/" and "[...]" around a folder's contents, "!" after a read-only node.
QString Tree(const CDCLibDir& folder)
{
    // Walks the children in index order and recurses into folders, so two equal strings mean the
    // same names, nesting, order and read-only marks. The mark comes before the bracket: a
    // read-only folder A holding a writable B gives "A!/[B]".
    QStringList parts;
    for (int32_t i = 0; i < folder.GetChildCount(); ++i) {
        const CDCLibNode* child = folder.GetChildAt(i);
        QString text = child->GetDisplayName() + (child->IsReadOnly() ? QStringLiteral("!") : QString());
        // IsFolder() must be asked first: the static_cast has no check of its own and would
        // misread an item as a folder.
        if (child->IsFolder())
            text += QStringLiteral("/[") + Tree(static_cast<const CDCLibDir&>(*child)) + QStringLiteral("]");
        parts << text;
    }
    return parts.join(u' ');
}

// "User Library 1": folder "APC" with one CRAC.
std::unique_ptr<CDCLib> SmallLibrary()
{
    // AddSubDir() returns the new folder, which is what lets AddItem() follow in the same
    // expression. The root name is 14 characters long, and the offsets in the damage test count on
    // that length.
    auto library = std::make_unique<CDCLib>(QStringLiteral("User Library 1"));
    library->AddSubDir(QStringLiteral("APC"))->AddItem(Named(new CCRAC, "Unit A"));
    return library;
}

// An item whose object may be any counted object, or none: what a foreign file could hold.
class CAnyObjectItem : public CDCLibItem
{
public:
    // Writes the payload directly and so goes past AddItem(). That lets the normal save code
    // produce files whose item holds a CProps_SBL, a bare CCoolMdl or nothing.
    explicit CAnyObjectItem(CObjBase* object) { m_payload.Store(object); }
};

// Gives the same answer however often the Open dialog is asked for and does not look at the
// filter, unlike the queue-based facade in tests/common.
class COneFileFacade : public CTestAppFacade
{
public:
    // Empty until a test sets it, which counts as Cancel.
    QString chosen;
    QString PromptOpenFileName(const QString&, const QString&) override { return chosen; }
};

// Every file a test writes goes into m_dir, which is deleted with the fixture. m_app is installed
// as the application facade for the whole test, so a CDCManager made in a test body is gone before
// the facade is.
class DCLibFileTest : public ::testing::Test
{
protected:
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Applies one change to the small library, saves it and returns the file's bytes. A test thus
    // gets a file that is well formed as an archive but holds content the loader must refuse. All
    // calls write the same path, so the bytes are read into memory before the next call replaces
    // them.
    QByteArray SavedWith(const std::function<void(CDCLib&)>& change)
    {
        auto library = SmallLibrary();
        change(*library);
        const QString path = PathOf("changed.dcl");
        // EXPECT and not ASSERT, because ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(library->SaveToFile(&path)) << library->GetLastError().toStdString();
        return ReadFile(path);
    }

    QTemporaryDir m_dir;
    COneFileFacade m_app;
};

TEST(DCLibNodes, NamesTypesClonesAndCounts)
{
    CDCLib library(QStringLiteral("User Library 1"));
    // A CDCLib reports the run-time class of a plain folder, so only GetNodeType() tells the root
    // from the folders below it.
    EXPECT_EQ(library.GetRuntimeClass(), RUNTIME_CLASS(CDCLibDir));
    EXPECT_EQ(library.GetNodeType(), CLibTreeNode::kNodeLibrary);
    EXPECT_EQ(CDCLibNode().GetNodeType(), CLibTreeNode::kNodePlain);

    CDCLibDir* outer = library.AddSubDir(QStringLiteral("Outer"));
    CDCLibDir* inner = outer->AddSubDir(QStringLiteral("Inner"));
    CDCLibItem* crac = outer->AddItem(Named(new CCRAC, "C1"));
    inner->AddItem(Named(new CCRAC, "C2"));
    inner->AddItem(Named(new CRack, "R1"));
    library.AddItem(Named(new CTile, "T1"));
    EXPECT_EQ(crac->GetModelType(), CCoolMdlLayout::kCRAC);
    const struct
    {
        // inLibrary counts the whole tree, inInner only the subtree of "Inner". The CRACs are C1
        // in "Outer" and C2 in "Inner", hence 2 and 1; the tile sits directly under the root,
        // hence 1 and 0.
        int32_t type, inLibrary, inInner;
    } kCounts[] = {{CCoolMdlLayout::kCRAC, 2, 1},
                   {CCoolMdlLayout::kCoolDevice, 0, 0},
                   {CCoolMdlLayout::kRack, 1, 1},
                   {CCoolMdlLayout::kTile, 1, 0}};
    for (const auto& c : kCounts) {
        EXPECT_EQ(library.CountItemsOfType(c.type), c.inLibrary) << c.type;
        EXPECT_EQ(inner->CountItemsOfType(c.type), c.inInner) << c.type;
    }
    // Folders and items are indexed separately: T1 is item 0 although "Outer" was added before it.
    // An index past the end gives null.
    EXPECT_EQ(library.GetSubDir(1), nullptr);
    EXPECT_EQ(library.GetItem(0)->GetDisplayName(), QStringLiteral("T1"));
    EXPECT_EQ(library.GetItem(1), nullptr);

    // An item's name is its object's.
    crac->SetDisplayName(QStringLiteral("Renamed"));
    EXPECT_EQ(crac->GetObject()->GetName(), QStringLiteral("Renamed"));

    // A read-only item keeps its name; its clone is writable and holds a copy.
    crac->SetReadOnly(true);
    crac->SetDisplayName(QStringLiteral("Other"));
    EXPECT_EQ(crac->GetDisplayName(), QStringLiteral("Renamed"));
    const std::unique_ptr<CDCLibItem> copy = CloneLibNodeAs<CDCLibItem>(*crac);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsReadOnly());
    ASSERT_NE(copy->GetObject(), nullptr);
    // Two separate objects. If the clone shared its object, the rename below would change the
    // original's name too, since an item's name is its object's.
    EXPECT_NE(copy->GetObject(), crac->GetObject());
    copy->SetDisplayName(QStringLiteral("Copy"));
    EXPECT_EQ(copy->GetDisplayName(), QStringLiteral("Copy"));
    EXPECT_EQ(crac->GetDisplayName(), QStringLiteral("Renamed"));
    EXPECT_EQ(copy->GetModelType(), CCoolMdlLayout::kCRAC);

    // A folder's clone is deep and writable.
    outer->SetReadOnly(true);
    const std::unique_ptr<CDCLibDir> folderCopy = CloneLibNodeAs<CDCLibDir>(*outer);
    ASSERT_NE(folderCopy, nullptr);
    EXPECT_FALSE(folderCopy->IsReadOnly());
    // Both "Outer" and the item "Renamed" were read-only when cloned. No "!" in this text shows
    // that the clone clears the flag on the nodes below the top as well.
    EXPECT_EQ(Tree(*folderCopy), QStringLiteral("Inner/[C2 R1] Renamed"));
    EXPECT_EQ(folderCopy->CountItemsOfType(CCoolMdlLayout::kCRAC), 2);
    EXPECT_EQ(outer->AddItem(new CCRAC), nullptr) << "a read-only folder takes no item";
}

TEST_F(DCLibFileTest, AnEmptyLibraryIsExactlyItsRecord)
{
    CDCLib library(QStringLiteral("User Library 1"));
    const QString path = PathOf("empty.dcl");
    ASSERT_TRUE(library.SaveToFile(&path)) << library.GetLastError().toStdString();
    // The root's class tag takes 16 bytes: a 2-byte marker, 2 for the schema, 2 for the name
    // length and 10 for the name. The child count and the folder count add 4 each, and the library
    // name adds a length byte and 14 characters: 16 + 8 + 15 = 39.
    const QByteArray expected = Bytes().newClass(0, "CDCLibNode").i32(0).i32(0).u8(14).raw("User Library 1");
    EXPECT_EQ(expected.size(), 39);
    EXPECT_EQ(Hex(ReadFile(path)), Hex(expected));
}

// The whole Standard Library, many reads of the file long: every item reads back to one that
// writes the same bytes again, in the same tree.
TEST_F(DCLibFileTest, TheStandardLibraryReadsBackWhole)
{
    CDCManager manager;
    CDCLib library(QStringLiteral("Copy"));
    // The manager's own library stays untouched; the clone is a writable folder that can be put
    // under another root.
    std::unique_ptr<CDCLibDir> standard = CloneLibNodeAs<CDCLibDir>(*manager.GetStandardLibrary());
    // Ownership passes only once the insert has succeeded. Should the ASSERT return early, the
    // unique_ptr still frees the clone.
    ASSERT_TRUE(library.InsertChild(standard.get(), &library));
    standard.release(); // the library owns it now
    const QString path = PathOf("standard.dcl");
    ASSERT_TRUE(library.SaveToFile(&path)) << library.GetLastError().toStdString();
    const QByteArray bytes = ReadFile(path);
    // Guards the point of the test: a file of 262144 bytes or less could pass the rest without
    // showing that loading works across many reads.
    ASSERT_GT(bytes.size(), 256 * 1024);

    CDCLib back(path);
    ASSERT_TRUE(back.LoadFromFile(path)) << back.GetLastError().toStdString();
    EXPECT_EQ(Tree(back), Tree(library));
    const QString again = PathOf("again.dcl");
    ASSERT_TRUE(back.SaveToFile(&again));
    // Compared as a single bool, so a mismatch prints the message instead of two very large byte
    // strings.
    EXPECT_TRUE(ReadFile(again) == bytes) << "the items read back write other bytes";
}

TEST_F(DCLibFileTest, TheGoldenFileReadsAndWritesBackTheSameBytes)
{
    {
        auto library = SmallLibrary();
        const QString path = PathOf("User Library 1.dcl");
        ASSERT_TRUE(library->SaveToFile(&path));
        // With the variable set, the golden file is replaced before the comparison, which then has
        // to match. The hand-written head and tail further down are what still check the form in
        // that mode.
        if (qEnvironmentVariableIntValue("FX_REGENERATE_GOLDEN") == 1) {
            // The folder has to exist first, since opening a file for writing does not create it.
            QDir().mkpath(QStringLiteral(FX_TEST_DATA_DIR "/datacentre"));
            WriteFile(kGoldenPath, ReadFile(path));
        }
        EXPECT_EQ(Hex(ReadFile(path)), Hex(ReadFile(kGoldenPath))) << "regenerate with FX_REGENERATE_GOLDEN=1";
    }
    const QByteArray golden = ReadFile(kGoldenPath);
    ASSERT_FALSE(golden.isEmpty());
    // The start of the file, tag by tag: the root with one child, the folder "APC" with one child,
    // then its item. 0x8001 is the archive's short reference to a class already written: the bit
    // 0x8000 plus index 1, the first class in the file, which is CDCLibNode.
    const QByteArray head = Bytes()
                                .newClass(0, "CDCLibNode")
                                .i32(1)
                                .newClass(0, "CDCLibDir")
                                .u16(0x8001)
                                .i32(1)
                                .newClass(0, "CDCLibItem")
                                .u16(0x8001);
    EXPECT_EQ(Hex(golden.left(head.size())), Hex(head));
    // The last 19 bytes belong to the root, whose remaining fields follow its children: a 4-byte
    // folder count of 1, the length byte and 14 characters.
    EXPECT_EQ(Hex(golden.right(19)), Hex(Bytes().i32(1).u8(14).raw("User Library 1")));

    const QString path = PathOf("copy.dcl");
    WriteFile(path, golden);
    CDCLib library(path);
    ASSERT_TRUE(library.LoadFromFile(path)) << library.GetLastError().toStdString();
    // A loaded library counts as titled and unchanged, the state in which the manager closes it
    // without a question.
    EXPECT_FALSE(library.IsUntitled());
    EXPECT_FALSE(library.IsModified());
    EXPECT_EQ(Tree(library), QStringLiteral("APC/[Unit A]"));
    EXPECT_EQ(library.GetSubDir(0)->GetItem(0)->GetModelType(), CCoolMdlLayout::kCRAC);
    const QString again = PathOf("again.dcl");
    ASSERT_TRUE(library.SaveToFile(&again));
    EXPECT_EQ(Hex(ReadFile(again)), Hex(golden));
}

TEST_F(DCLibFileTest, DamagedOrForeignFilesAreRefusedWhole)
{
    const QByteArray golden = ReadFile(kGoldenPath);
    ASSERT_FALSE(golden.isEmpty());
    // 2 + 2 + 2 bytes of marker, schema and name length, plus the 10 characters of "CDCLibNode".
    const qsizetype rootCount = 16;                      // after the root's tag
    // Counted from the end, because the children before it vary in length: 4 bytes for the count
    // itself and 15 for the name with its length byte.
    const qsizetype rootFolders = golden.size() - 4 - 15; // before the root's name
    struct TCase
    {
        QString what;
        QByteArray bytes;
    };
    // The entry at index 6 is patched after the table is built, so a row added before it must move
    // that index too. The wrong root tag is written at offset 6, where the class name starts, and
    // has the same length, so nothing else in the file shifts.
    std::vector<TCase> cases = {
        {QStringLiteral("empty"), QByteArray()},
        {QStringLiteral("a wrong root tag"), Patched(golden, 6, Bytes().raw("CDCLibNodX"))},
        {QStringLiteral("solid-block properties as the object"),
         SavedWith([](CDCLib& l) { l.InsertChild(new CAnyObjectItem(new CProps_SBL), &l); })},
        {QStringLiteral("a bare base object"),
         SavedWith([](CDCLib& l) { l.InsertChild(new CAnyObjectItem(new CCoolMdl), &l); })},
        {QStringLiteral("no object"), SavedWith([](CDCLib& l) { l.InsertChild(new CAnyObjectItem(nullptr), &l); })},
        {QStringLiteral("a plain node child"), SavedWith([](CDCLib& l) { l.InsertChild(new CDCLibNode, &l); })},
        {QStringLiteral("folder count 5 of 2 children"),
         SavedWith([](CDCLib& l) { l.AddItem(Named(new CRack, "R")); })},
        {QStringLiteral("folder count 0 before a folder"), Patched(golden, rootFolders, Bytes().i32(0))},
        {QStringLiteral("folder count -1"), Patched(golden, rootFolders, Bytes().i32(-1))},
        {QStringLiteral("a huge child count"), Patched(golden, rootCount, Bytes().i32(0x7FFFFFFF))},
        {QStringLiteral("10^4 nested folders"), NestedFolders(10000, "CDCLibNode", "CDCLibDir")},
    };
    // The two-children file with its root folder count set to 5.
    {
        QByteArray& twoChildren = cases[6].bytes;
        // Worked out again from this file's own size, since the added rack makes it longer than
        // the golden one.
        const qsizetype at = twoChildren.size() - 4 - 15;
        // Confirms that the offset really hits the folder count, 1 for "APC", before it is
        // overwritten. With 5 there, the count claims more folders than the root has children.
        ASSERT_EQ(twoChildren.mid(at, 4), Bytes().i32(1));
        twoChildren = Patched(twoChildren, at, Bytes().i32(5));
    }
    // Cuts at 0, 10, 20 and so on, and stops short of the full size, because the uncut file is
    // valid.
    for (qsizetype n = 0; n < golden.size(); n += 10)
        cases.push_back({QStringLiteral("cut at %1").arg(n), golden.left(n)});

    // One manager serves all the cases, so anything a refused file left behind would show up in
    // the count of a later case.
    CDCManager manager;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const QString path = PathOf("damaged.dcl");
        WriteFile(path, c.bytes);
        CDCLib library(path);
        // Each file is tried twice: loaded directly here, then through the manager's Open dialog,
        // which the facade answers with the same path.
        EXPECT_FALSE(library.LoadFromFile(path));
        EXPECT_FALSE(library.GetLastError().isEmpty());
        m_app.chosen = path;
        EXPECT_EQ(manager.OpenLibrary(), nullptr);
        // The one library left is the Standard Library; a refused file must not stay in the list.
        EXPECT_EQ(manager.GetLibraryCount(), 1);
    }
}

// Seeded random damage of the golden library: each copy loads, or is refused whole with a
// reason; never a crash or a leak (the sanitizer build runs this).
TEST_F(DCLibFileTest, RandomlyDamagedFilesLoadOrAreRefused)
{
    const QByteArray golden = ReadFile(kGoldenPath);
    ASSERT_FALSE(golden.isEmpty());
    // The seed is fixed, so every run makes the same 300 copies, and a failure can be repeated
    // from the index in the trace.
    CRandomDamage damage(76);
    const QString path = PathOf("damaged.dcl");
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        WriteFile(path, damage.Damage(golden));
        CDCLib library(path);
        // A successful load is accepted as it is, because a changed byte need not break the
        // format. Only a refusal has something to prove: that it gives a reason.
        if (!library.LoadFromFile(path)) {
            EXPECT_FALSE(library.GetLastError().isEmpty());
        }
    }
}

} // namespace
