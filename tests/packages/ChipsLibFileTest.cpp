// The ".kcl" file: exact bytes of a small library, the round trip, and damaged files that must
// each be refused whole, with nothing left open.
#include "packages/ChipsManager.h"

#include "common/ArchiveBytes.h"
#include "common/LibraryFileBytes.h"
#include "common/RandomDamage.h"
#include "common/TestAppFacade.h"
#include "model/kinds/Props_SBL.h"
#include "packages/ChipObjLayout_DEL.h"
#include "packages/ChipObjLayout_TO2.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>

using namespace fxtest;

namespace {

const QString kGoldenPath = QStringLiteral(FX_TEST_DATA_DIR "/packages/UserLibrary1.kcl");

// The folders and packages below the folder, in order, "name/" for folders and "[name]" around a
// folder's contents.
QString Tree(const CChipsBrowserNode_Dir& folder)
{
    QStringList parts;
    for (int32_t i = 0; i < folder.GetChildCount(); ++i) {
        const CChipsBrowserNode* child = folder.GetChildAt(i);
        if (child->IsFolder())
            parts << child->GetName() + QStringLiteral("/[") + Tree(static_cast<const CChipsBrowserNode_Dir&>(*child)) +
                         QStringLiteral("]");
        else
            parts << child->GetName();
    }
    return parts.join(u' ');
}

// "User Library 1": folder "IC Packages 1" with a TO package, and a network package in the root.
std::unique_ptr<CChipsLib> SmallLibrary()
{
    auto library = std::make_unique<CChipsLib>(QStringLiteral("User Library 1"));
    CChipsBrowserNode_Dir* folder = library->AddFolder(QStringLiteral("IC Packages 1"));
    CChipObjLayout* to = NewPackageLayout(kPackageTo);
    to->name = QStringLiteral("TO-220 3 pins");
    folder->AddChip(to);
    auto* network = static_cast<CChipObjLayout_DEL*>(NewPackageLayout(kPackageDelphi));
    network->name = QStringLiteral("ff323_xc5vlx20t");
    network->links = {{1, 2, 13.2}, {4, 6, 1.31}};
    library->AddChip(network);
    return library;
}

// A package whose object may be any counted object: what a foreign file could hold.
class CAnyPayloadChip : public CChipsBrowserNode_Chip
{
public:
    explicit CAnyPayloadChip(CObjBase* payload) { m_payload.Store(payload); }
};

// A node of the plain base class, as no library writes it.
class CPlainNode : public CChipsBrowserNode
{
public:
    std::unique_ptr<CLibTreeNode> Clone() const override { return std::make_unique<CPlainNode>(); }
};

// The Open dialog chooses the one file the test names.
class COneFileFacade : public CTestAppFacade
{
public:
    QString chosen;
    QString PromptOpenFileName(const QString&, const QString&) override { return chosen; }
};

class ChipsLibFileTest : public ::testing::Test
{
protected:
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // The bytes of the small library with a change made to it before it is written.
    QByteArray SavedWith(const std::function<void(CChipsLib&)>& change)
    {
        auto library = SmallLibrary();
        change(*library);
        const QString path = PathOf("changed.kcl");
        EXPECT_TRUE(library->SaveToFile(&path)) << library->GetLastError().toStdString();
        // What the change put in twice, or foreign, is the test's: taken out before the library goes.
        if (m_cleanup)
            m_cleanup(*library);
        m_cleanup = {};
        return ReadFile(path);
    }

    QTemporaryDir m_dir;
    COneFileFacade m_app;
    std::function<void(CChipsLib&)> m_cleanup;
};

TEST_F(ChipsLibFileTest, ASmallLibraryHasExactBytes)
{
    auto library = SmallLibrary();
    const QString path = PathOf("User Library 1.kcl");
    ASSERT_TRUE(library->SaveToFile(&path)) << library->GetLastError().toStdString();
    const QByteArray bytes = ReadFile(path);
    if (qEnvironmentVariableIntValue("FX_REGENERATE_GOLDEN") == 1) {
        QDir().mkpath(QStringLiteral(FX_TEST_DATA_DIR "/packages"));
        WriteFile(kGoldenPath, bytes);
    }
    EXPECT_EQ(Hex(bytes), Hex(ReadFile(kGoldenPath))) << "regenerate with FX_REGENERATE_GOLDEN=1";

    // No header of its own: the root's base-class tag, its two children (the folder, whose base
    // tag is a reference to class 1, then its package), ... and the root's folder count and name.
    const QByteArray head = Bytes()
                                .newClass(0, "CChipsBrowserNode")
                                .i32(2)
                                .newClass(0, "CChipsBrowserNode_Dir")
                                .u16(0x8001)
                                .i32(1)
                                .newClass(0, "CChipsBrowserNode_Chip")
                                .u16(0x8001)
                                .newClass(2, "CChipObjLayout_TO2");
    EXPECT_EQ(Hex(bytes.left(head.size())), Hex(head));
    const QByteArray tail = Bytes().i32(1).u8(14).raw("User Library 1");
    EXPECT_EQ(Hex(bytes.right(tail.size())), Hex(tail));
    EXPECT_EQ(library->GetPath(), path);
    EXPECT_FALSE(library->IsUntitled());
    EXPECT_FALSE(library->IsModified());
}

TEST_F(ChipsLibFileTest, LoadThenSaveGivesTheSameBytesAndTheSameTree)
{
    const QByteArray golden = ReadFile(kGoldenPath);
    ASSERT_FALSE(golden.isEmpty());
    const QString path = PathOf("copy.kcl");
    WriteFile(path, golden);

    CChipsLib library(path);
    ASSERT_TRUE(library.LoadFromFile(path)) << library.GetLastError().toStdString();
    EXPECT_EQ(library.GetPath(), path);
    EXPECT_FALSE(library.IsUntitled());
    EXPECT_FALSE(library.IsModified());
    EXPECT_EQ(Tree(library), QStringLiteral("IC Packages 1/[TO-220 3 pins] ff323_xc5vlx20t"));
    EXPECT_EQ(library.GetFolder(0)->GetChip(0)->GetPackageType(), kPackageTo);
    auto* network = static_cast<CChipObjLayout_DEL*>(library.GetChip(0)->GetLayout());
    EXPECT_EQ(network->links, (std::vector<TResistorLink>{{1, 2, 13.2}, {4, 6, 1.31}}));
    // Nothing read is read-only; the root keeps the folder name it was written with.
    EXPECT_FALSE(library.GetFolder(0)->IsReadOnly());
    EXPECT_EQ(library.CChipsBrowserNode_Dir::GetName(), QStringLiteral("User Library 1"));

    const QString again = PathOf("again.kcl");
    ASSERT_TRUE(library.SaveToFile(&again));
    EXPECT_EQ(Hex(ReadFile(again)), Hex(golden));
    CChipsLib reopened(again);
    ASSERT_TRUE(reopened.LoadFromFile(again));
    EXPECT_EQ(Tree(reopened), Tree(library));
}

TEST_F(ChipsLibFileTest, SaveWithoutAPathNeedsAFile)
{
    CChipsLib library(QStringLiteral("User Library 1"));
    EXPECT_FALSE(library.SaveToFile());
    EXPECT_TRUE(library.IsModified());
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    const QString path = PathOf("lib.kcl");
    ASSERT_TRUE(library.SaveToFile(&path));
    library.SetModified();
    EXPECT_TRUE(library.SaveToFile());
    EXPECT_FALSE(library.IsModified());
}

// The whole standard library, many reads of the file long: every package reads back to one that
// writes the same bytes again, in the same tree.
TEST_F(ChipsLibFileTest, TheStandardLibraryReadsBackWhole)
{
    const std::unique_ptr<CChipsManager> manager = CreateChipsManager();
    CChipsLib library(QStringLiteral("Copy"));
    std::unique_ptr<CChipsBrowserNode_Dir> standard =
        CloneLibNodeAs<CChipsBrowserNode_Dir>(*manager->GetStandardLibrary());
    ASSERT_TRUE(library.InsertChild(standard.get(), &library));
    standard.release(); // the library owns it now
    const QString path = PathOf("standard.kcl");
    ASSERT_TRUE(library.SaveToFile(&path)) << library.GetLastError().toStdString();
    const QByteArray bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 256 * 1024);

    CChipsLib back(path);
    ASSERT_TRUE(back.LoadFromFile(path)) << back.GetLastError().toStdString();
    EXPECT_EQ(Tree(back), Tree(library));
    const QString again = PathOf("again.kcl");
    ASSERT_TRUE(back.SaveToFile(&again));
    EXPECT_TRUE(ReadFile(again) == bytes) << "the packages read back write other bytes";
}

TEST_F(ChipsLibFileTest, DamagedFilesAreRefusedWhole)
{
    const QByteArray golden = ReadFile(kGoldenPath);
    ASSERT_FALSE(golden.isEmpty());
    const qsizetype rootCount = 6 + 17;                         // after the root's tag
    const qsizetype folderTag = rootCount + 4 + 6 + 21;         // the child folder's base tag
    const qsizetype itemTag = folderTag + 2 + 4 + 6 + 22;       // the package's base tag
    const qsizetype rootFolders = golden.size() - 4 - 1 - 14;   // before the root's name
    ASSERT_EQ(golden.mid(folderTag, 2), QByteArray("\x01\x80", 2));
    ASSERT_EQ(golden.mid(itemTag, 2), QByteArray("\x01\x80", 2));

    struct TCase
    {
        QString what;
        QByteArray bytes;
    };
    std::vector<TCase> cases = {
        {QStringLiteral("empty"), QByteArray()},
        {QStringLiteral("a folder's tag names the folder class"), Patched(golden, folderTag, Bytes().u16(0x8002))},
        {QStringLiteral("a package's tag names the package class"), Patched(golden, itemTag, Bytes().u16(0x8004))},
        {QStringLiteral("a tag that names no class"), Patched(golden, itemTag, Bytes().u16(0x8040))},
        {QStringLiteral("folder count 5 of 2 children"), Patched(golden, rootFolders, Bytes().i32(5))},
        {QStringLiteral("folder count -1"), Patched(golden, rootFolders, Bytes().i32(-1))},
        {QStringLiteral("folder count 0 before a folder"), Patched(golden, rootFolders, Bytes().i32(0))},
        {QStringLiteral("folder count 2 over a package"), Patched(golden, rootFolders, Bytes().i32(2))},
        {QStringLiteral("a huge child count"), Patched(golden, rootCount, Bytes().i32(0x7FFFFFFF))},
        {QStringLiteral("a negative child count"), Patched(golden, rootCount, Bytes().i32(-2))},
        {QStringLiteral("10^4 nested folders"), NestedFolders(10000, "CChipsBrowserNode", "CChipsBrowserNode_Dir")},
        {QStringLiteral("a folder that holds itself"),
         Bytes().newClass(0, "CChipsBrowserNode").i32(1).newClass(0, "CChipsBrowserNode_Dir").u16(0x8001).i32(1)
             .u16(3).i32(1).u8(0).i32(1).u8(0)},
        {QStringLiteral("a bare layout"), SavedWith([](CChipsLib& l) {
             auto* bare = new CChipObjLayout;
             bare->name = QStringLiteral("bare");
             l.InsertChild(new CAnyPayloadChip(bare), &l);
         })},
        {QStringLiteral("solid-block properties as a layout"), SavedWith([](CChipsLib& l) {
             l.InsertChild(new CAnyPayloadChip(new CProps_SBL), &l);
         })},
        {QStringLiteral("a plain node"), SavedWith([](CChipsLib& l) { l.InsertChild(new CPlainNode, &l); })},
        {QStringLiteral("a library as a child"),
         SavedWith([](CChipsLib& l) { l.InsertChild(new CChipsLib(QStringLiteral("inner")), &l); })},
    };
    // A package in two folders, and a layout in two packages: one object each, stored once and
    // referred back to.
    {
        CChipsBrowserNode_Chip* shared = nullptr;
        m_cleanup = [&](CChipsLib& l) { l.RemoveChild(shared, true); };
        cases.push_back({QStringLiteral("a package in two folders"), SavedWith([&](CChipsLib& l) {
                             shared = l.GetChip(0);
                             l.GetFolder(0)->InsertChild(shared, l.GetFolder(0));
                         })});
    }
    cases.push_back({QStringLiteral("a layout in two packages"), SavedWith([](CChipsLib& l) {
                         l.AddChip(l.GetChip(0)->GetLayout());
                     })});
    for (qsizetype n = 0; n < golden.size(); n += 10)
        cases.push_back({QStringLiteral("cut at %1").arg(n), golden.left(n)});

    CChipsManager manager;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const QString path = PathOf("damaged.kcl");
        WriteFile(path, c.bytes);
        CChipsLib library(path);
        EXPECT_FALSE(library.LoadFromFile(path));
        EXPECT_FALSE(library.GetLastError().isEmpty());
        EXPECT_TRUE(library.IsUntitled());
        // Opened from the dialog, nothing of it stays open.
        m_app.chosen = path;
        EXPECT_EQ(manager.OpenLibrary(), nullptr);
        EXPECT_EQ(manager.GetLibraryCount(), 1);
    }
}

// Seeded random damage of the golden library: each copy loads, or is refused whole with a
// reason; never a crash or a leak (the sanitizer build runs this).
TEST_F(ChipsLibFileTest, RandomlyDamagedFilesLoadOrAreRefused)
{
    const QByteArray golden = ReadFile(kGoldenPath);
    ASSERT_FALSE(golden.isEmpty());
    CRandomDamage damage(76);
    const QString path = PathOf("damaged.kcl");
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        WriteFile(path, damage.Damage(golden));
        CChipsLib library(path);
        if (!library.LoadFromFile(path)) {
            EXPECT_FALSE(library.GetLastError().isEmpty());
        }
    }
}

} // namespace
