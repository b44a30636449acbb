/*
 * Tests the settings record that is saved to a profile store and loaded again, the version gates
 * that decide whether stored records are read at all, and the recent-file list. The AppProfileTest
 * cases save a CAppProfile into a fresh store, compare or tamper with the stored bytes, then load
 * a second object. Others work on one object in memory without a store. The VersionGateTest cases
 * go through the facade, whose profile has to be seeded before LoadProfile runs.
 */
#include "foundation/AppProfile.h"

#include "foundation/AppFacade.h"
#include "foundation/RecentFileList.h"
#include "foundation/Versions.h"
#include "foundation/WindowLayout.h"

#include "common/ArchiveBytes.h"
#include "common/TestAppFacade.h"
#include "platform/Profile.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kSettings = QStringLiteral("Settings");

// Fetches the raw bytes without going through CAppProfile, so a test can check or alter them
// independently of Load. The suffix brings its own hyphen: "-Colors-View" gives the entry
// Settings-Colors-View in the section Settings.
QByteArray Stored(const CProfile& store, const char* suffix)
{
    QByteArray bytes;
    store.GetProfileBinary(kSettings, kSettings + QLatin1String(suffix), bytes);
    return bytes;
}

// A store of its own in a fresh folder, so each test starts from an empty profile.
class AppProfileTest : public ::testing::Test
{
protected:
    // Declared before the store because members are built in this order and the store's path comes
    // from the folder.
    QTemporaryDir dir;
    CProfile store{dir.filePath(QStringLiteral("profile.ini"))};
};

template <class T>
std::vector<T> Items(const TGrowArray<T>& a)
{
    return std::vector<T>(a.begin(), a.end());
}

} // namespace

// Pins the stored format byte by byte. The images are built by hand from literal values, so a
// reordered field, a changed default or new padding fails here even if Save and Load still agree
// with each other.
TEST_F(AppProfileTest, EveryBlockIsWrittenAsItsExactLittleEndianImage)
{
    const CAppProfile defaults;
    ASSERT_TRUE(defaults.Save(store, kSettings, kSettings));

    // Ten 32-bit words, a double and fourteen more words: 40 + 8 + 56 = 104 bytes. The double
    // starts at offset 40, a multiple of 8, so there is no gap before it.
    const QByteArray misc = Bytes()
                                .i32(1).i32(1).i32(1).i32(600).i32(1).i32(100).i32(0).i32(1).i32(1).i32(0)
                                .f64(2.0)
                                .i32(0).i32(1).i32(1).i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1).i32(1)
                                .i32(0).i32(0).i32(0);
    const QByteArray view = Bytes()
                                .u32(0xFFFFFF).u32(0).u32(0).u32(0x0000FF).u32(0xFF0000).u32(0x00FFFF).u32(0)
                                .u32(0x808080).u32(0xFF00FF).u32(0x808080).u32(0xC0C0C0).u32(0xFF4040)
                                .u32(0xC0C0C0).u32(0x0000FF).u32(0);
    const QByteArray monitor = Bytes().u32(0xF0F0F0).u32(0).u32(0);
    const QByteArray custom = Bytes()
                                  .u32(0x606060).u32(0x606000).u32(0x80A0A0).u32(0xC0A070).u32(0xE9C227)
                                  .u32(0xE46DBE).u32(0xA2DB09).u32(0x45AF55).u32(0x486FC8).u32(0x2EC1E7)
                                  .u32(0xC7F8F7).u32(0xF2AECE).u32(0x82915B).u32(0x6AFBC1).u32(0xFBF0DB)
                                  .u32(0xE0F0F0);
    const QByteArray enclosure = Bytes().f64(9.144).f64(3.048).f64(9.144);
    // Four doubles, four words and seven doubles: 32 + 16 + 56 = 104 bytes. The miscellaneous
    // block has the same length, so a length check can't tell the two apart; the entry name has
    // to.
    const QByteArray init = Bytes()
                                .f64(293.15).f64(101325.0).f64(293.15).f64(101325.0)
                                .i32(2).i32(1).i32(0).i32(0)
                                .f64(0.1).f64(0.05).f64(2702.31).f64(879.265).f64(0.9).f64(0.9).f64(0.0);
    // One command number per drop-down slot, in slot order 0 to 11. ValidateDropDownCommands falls
    // back to these, for instance to 32828 for slot 3.
    const QByteArray menus = Bytes()
                                 .i32(33004).i32(32949).i32(32949).i32(32828).i32(32845).i32(33008)
                                 .i32(32835).i32(33022).i32(33032).i32(33031).i32(33033).i32(32944);
    // An empty array is still written, as a bare count of zero, so a later load can tell an
    // emptied list from one that was not stored.
    const QByteArray emptyArray = Bytes().i32(0);

    const struct
    {
        const char* suffix;
        QByteArray bytes;
        // Stated apart from the bytes so that the expected image is checked too: one i32 call lost
        // from misc would give 100, not 104.
        int length;
    } blocks[] = {
        {"-Miscellaneous", misc, 104},      {"-Colors-View", view, 60},      {"-Colors-Monitor", monitor, 12},
        {"-Colors-Custom", custom, 64},     {"-LastEnclosureSize", enclosure, 24},
        {"-InitDefaults", init, 104},       {"-ShortcutMenus", menus, 48},
        {"-LastImportedIdfFiles", emptyArray, 4}, {"-LastPaintingTextures", emptyArray, 4},
        {"-LastPaintingColors", emptyArray, 4},   {"-TexturesLibraries", emptyArray, 4},
        {"-TexturesLibrariesReadOnly", emptyArray, 4}, {"-ICPackagesLibraries", emptyArray, 4},
        {"-DCLibraries", emptyArray, 4},    {"-Network-DomainExcluded", emptyArray, 4},
        {"-Network-ExternalIncluded", emptyArray, 4},
    };
    for (const auto& b : blocks) {
        EXPECT_EQ(b.bytes.size(), b.length) << b.suffix;
        EXPECT_EQ(Hex(Stored(store, b.suffix)), Hex(b.bytes)) << b.suffix;
    }
    // Paths are stored as strings, not blocks. HasEntry shows that an empty path still creates its
    // entry, and "?" would come back if the entry were taken as absent.
    for (const char* suffix : {"-ObjectsLibrary", "-PcbComponentsLibrary", "-MaterialsLibrary",
                               "-LastStlImportFile", "-LastDxfImportFile"}) {
        EXPECT_TRUE(store.HasEntry(kSettings, kSettings + QLatin1String(suffix))) << suffix;
        EXPECT_EQ(store.GetProfileString(kSettings, kSettings + QLatin1String(suffix), QStringLiteral("?")), "")
            << suffix;
    }
}

// The round trip uses two separate objects, so a value can't pass by staying in memory. The values
// differ from the defaults, or a field that Load skips would still compare equal.
TEST_F(AppProfileTest, EveryValueSurvivesASaveAndALoad)
{
    CAppProfile written;
    written.misc.undoDepth = 7;
    written.misc.lastWord = 0x12345678;
    written.misc.option10 = -3.5;
    written.viewColors.labels = 0x123456;
    written.monitorColors.rulers = 0xABCDEF;
    written.customColors[15] = 0x010203;
    written.objectsLibrary = QStringLiteral("/libs/Objects.hdb");
    written.materialsLibrary = QStringLiteral("/libs/Mat\u00e9riaux.jml");
    written.lastDxfImportFile = QStringLiteral("/x/plan.dxf");
    written.lastImportedIdfFiles = {QStringLiteral("board.emn"), QStringLiteral("board.emp")};
    written.lastEnclosureSize = {1.5, 2.5, 3.5};
    written.lastPaintingTextures = {QString(), QStringLiteral("Std/Bricks")};
    written.lastPaintingColors = {0xFF, 0};
    written.icPackagesLibraries = {QStringLiteral("/p/a.kcl")};
    written.initDefaults.density = 8900.0;
    written.initDefaults.unsetWord = -4;
    written.networkExternalIncluded = {QStringLiteral("node7")};
    written.SetDropDownCommand(9, 33030);
    ASSERT_TRUE(written.Save(store, kSettings, kSettings));

    CAppProfile read;
    read.Load(store, kSettings, kSettings);
    EXPECT_EQ(read.misc, written.misc);
    EXPECT_EQ(read.viewColors, written.viewColors);
    EXPECT_EQ(read.monitorColors, written.monitorColors);
    EXPECT_EQ(read.customColors, written.customColors);
    EXPECT_EQ(read.objectsLibrary, written.objectsLibrary);
    EXPECT_EQ(read.materialsLibrary, written.materialsLibrary);
    EXPECT_EQ(read.lastDxfImportFile, written.lastDxfImportFile);
    EXPECT_EQ(Items(read.lastImportedIdfFiles), Items(written.lastImportedIdfFiles));
    EXPECT_EQ(read.lastEnclosureSize.y, 2.5);
    EXPECT_EQ(Items(read.lastPaintingTextures), Items(written.lastPaintingTextures));
    EXPECT_EQ(Items(read.lastPaintingColors), Items(written.lastPaintingColors));
    EXPECT_EQ(Items(read.icPackagesLibraries), Items(written.icPackagesLibraries));
    EXPECT_EQ(read.initDefaults, written.initDefaults);
    EXPECT_EQ(Items(read.networkExternalIncluded), Items(written.networkExternalIncluded));
    EXPECT_EQ(read.GetDropDownCommand(9), 33030);
}

TEST_F(AppProfileTest, ABlockOfTheWrongLengthOrAMissingValueLeavesTheFields)
{
    CAppProfile changed;
    changed.misc.undoDepth = 3;
    changed.viewColors.background = 0x111111;
    changed.Save(store, kSettings, kSettings);
    // A 100-byte miscellaneous block (an older layout) and a 13-byte colour block are ignored.
    store.WriteProfileBinary(kSettings, QStringLiteral("Settings-Miscellaneous"), Stored(store, "-Miscellaneous").left(100));
    // One byte too many is refused as well: the 60-byte block becomes 61. Reading its first 60
    // bytes anyway would bring in the background 0x111111 and fail the check below.
    store.WriteProfileBinary(kSettings, QStringLiteral("Settings-Colors-View"), Stored(store, "-Colors-View") + '\0');
    store.RemoveSection(QStringLiteral("Unrelated"));

    CAppProfile read;
    read.Load(store, kSettings, kSettings);
    EXPECT_EQ(read.misc, TMiscOptions{});
    EXPECT_EQ(read.viewColors, TViewColors{});

    // A string value where a block belongs reads as no block.
    store.WriteProfileString(kSettings, QStringLiteral("Settings-LastEnclosureSize"), QStringLiteral("1 2 3"));
    // These differ from both the default and the text, so a reset or a parsed "1 2 3" would be
    // noticed.
    read.lastEnclosureSize = {4, 5, 6};
    read.Load(store, kSettings, kSettings);
    EXPECT_EQ(read.lastEnclosureSize.x, 4.0);
}

// An array is replaced whole or not at all. The good image gives exactly a and b, with "default"
// gone, while the image with its second string cut keeps "default" and drops the readable a.
// StringArrayFromMemory appends and keeps partial results, so handing it the live array would fail
// both cases.
TEST_F(AppProfileTest, ADamagedArrayImageKeepsTheArrayAsItWas)
{
    const QString entry = QStringLiteral("Settings-DCLibraries");
    const struct
    {
        const char* what;
        QByteArray image;
        TStringArray expected;
    } cases[] = {
        {"whole", Bytes().i32(2).u8(1).raw("a").u8(1).raw("b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"empty list", Bytes().i32(0), {}},
        {"count beyond the bytes", Bytes().i32(3).u8(1).raw("a"), {QStringLiteral("default")}},
        {"huge count", Bytes().i32(0x7FFFFFFF).u8(1).raw("a"), {QStringLiteral("default")}},
        {"negative count", Bytes().i32(-1), {QStringLiteral("default")}},
        {"second element cut", Bytes().i32(2).u8(1).raw("a").u8(5).raw("bc"), {QStringLiteral("default")}},
        {"count cut", Bytes().u8(1).u8(0), {QStringLiteral("default")}},
        {"no bytes", QByteArray(), {QStringLiteral("default")}},
    };
    for (const auto& c : cases) {
        store.WriteProfileBinary(kSettings, entry, c.image);
        CAppProfile read;
        read.dcLibraries = {QStringLiteral("default")};
        read.Load(store, kSettings, kSettings);
        EXPECT_EQ(Items(read.dcLibraries), Items(c.expected)) << c.what;
    }
    // Integer arrays follow the same rule.
    store.WriteProfileBinary(kSettings, QStringLiteral("Settings-LastPaintingColors"), Bytes().i32(2).i32(5));
    CAppProfile read;
    read.lastPaintingColors = {9};
    read.Load(store, kSettings, kSettings);
    EXPECT_EQ(Items(read.lastPaintingColors), std::vector<int32_t>{9});
}

// Acceptance is judged per slot: 32828 is kept in slot 3, but in slot 1 it is replaced by that
// slot's default, 32949. Slot 2 keeps even 12345. One object can serve the whole table because a
// row sets its slot before validating.
TEST(AppProfile, DropDownSlotsAcceptOnlyTheirOwnCommandsOnLoad)
{
    CAppProfile p;
    const struct
    {
        int slot;
        int32_t stored;
        int32_t loaded;
    } cases[] = {
        {0, 33005, 33005}, {0, 33006, 33004}, {1, 32951, 32951}, {1, 32828, 32949}, {2, 12345, 12345},
        {3, 33065, 33065}, {3, 32830, 32828}, {4, 33016, 33016}, {4, 32844, 32845}, {5, 33009, 33008},
        {6, 33011, 33011}, {7, 33025, 33025}, {7, 33026, 33022}, {8, 33028, 33028}, {9, 33030, 33030},
        {9, 33029, 33031}, {10, 33034, 33034}, {11, 32799, 32799}, {11, 0, 32944},
    };
    for (const auto& c : cases) {
        p.SetDropDownCommand(c.slot, c.stored);
        EXPECT_EQ(p.GetDropDownCommand(c.slot), c.stored) << c.slot; // set stores without a test
        p.ValidateDropDownCommands();
        EXPECT_EQ(p.GetDropDownCommand(c.slot), c.loaded) << c.slot << " " << c.stored;
    }
    // The twelve slots are numbered 0 to 11, so 12 is the first index past the end.
    for (int slot : {-1, 12, 1000}) {
        p.SetDropDownCommand(slot, 1); // ignored
        EXPECT_EQ(p.GetDropDownCommand(slot), -1) << slot;
    }
}

// A reset is not the same as assigning a fresh CAppProfile: the materials path, misc.lastWord and
// initDefaults.unsetWord outlive it. A plain assignment would lose these three.
TEST(AppProfile, ResetKeepsTheMaterialsLibraryAndTheWordsWithoutDefaults)
{
    CAppProfile p;
    p.misc.undoDepth = 1;
    p.misc.lastWord = 77;
    p.initDefaults.unsetWord = 88;
    p.initDefaults.ambientTemperature = 1.0;
    p.objectsLibrary = QStringLiteral("o");
    p.pcbComponentsLibrary = QStringLiteral("p");
    p.materialsLibrary = QStringLiteral("m");
    p.lastStlImportFile = QStringLiteral("s");
    p.texturesLibraries = {QStringLiteral("t")};
    p.texturesLibrariesReadOnly = {1};
    p.SetDropDownCommand(3, 32829);
    p.ResetToDefaults();
    EXPECT_EQ(p.misc.undoDepth, 100);
    EXPECT_EQ(p.misc.lastWord, 77);
    EXPECT_EQ(p.initDefaults.unsetWord, 88);
    EXPECT_EQ(p.initDefaults.ambientTemperature, 293.15);
    EXPECT_TRUE(p.objectsLibrary.isEmpty());
    EXPECT_TRUE(p.pcbComponentsLibrary.isEmpty());
    EXPECT_EQ(p.materialsLibrary, "m");
    EXPECT_TRUE(p.lastStlImportFile.isEmpty());
    EXPECT_TRUE(p.texturesLibraries.IsEmpty());
    EXPECT_TRUE(p.texturesLibrariesReadOnly.IsEmpty());
    EXPECT_EQ(p.GetDropDownCommand(3), 32828);
}

// The pairs are kept as two parallel arrays, where element i of one belongs to element i of the
// other. Loading replaces the caller's list, so "left over" has to disappear.
TEST(AppProfile, TheTextureLibraryListPairsPathsWithFlags)
{
    CAppProfile p;
    const TTextureLibraryList list = {{"/home/u/Bricks.txl", false}, {"/srv/Shared.txl", true}};
    p.SaveLibraryList(list);
    EXPECT_EQ(Items(p.texturesLibraries),
              (std::vector<QString>{QStringLiteral("/home/u/Bricks.txl"), QStringLiteral("/srv/Shared.txl")}));
    EXPECT_EQ(Items(p.texturesLibrariesReadOnly), (std::vector<int32_t>{0, 1}));
    TTextureLibraryList read = {{"left over", true}};
    p.LoadLibraryList(read);
    EXPECT_EQ(read, list);

    // Arrays of different lengths give as many pairs as the shorter holds.
    p.texturesLibrariesReadOnly = {5};
    p.LoadLibraryList(read);
    EXPECT_EQ(read, (TTextureLibraryList{{"/home/u/Bricks.txl", true}}));
}

// ---- The version gates of the facade's profile loading -------------------------------------

namespace {

// Seeds records that can be told from the defaults: undo depth 5 against 100, panel layout 1
// against 3. The version section is removed and not rewritten, so a test starts without a stored
// version.
class VersionGateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.GetProfile().RemoveSection(QStringLiteral("CurrentVersion"));
        app.GetProfile().RemoveSection(QStringLiteral("Layout"));
        app.GetProfile().RemoveSection(kSettings);
        // A stored record that differs from the defaults in both parts.
        CAppProfile settings;
        settings.misc.undoDepth = 5;
        settings.Save(app.GetProfile(), kSettings, kSettings);
        CWindowLayout layout;
        layout.panelLayout = 1;
        layout.Save(app.GetProfile(), QStringLiteral("Layout"), QStringLiteral("Layout"), app.GetScreenSize());
    }
    void TearDown() override { SetUp(); }

    CTestAppFacade app;
};

} // namespace

TEST_F(VersionGateTest, TheStoredVersionDecidesWhetherLayoutAndSettingsAreRead)
{
    const struct
    {
        const char* what;
        bool present;
        uint32_t version;
        bool layoutRead;
        bool settingsRead;
    } cases[] = {
        {"absent", false, 0, false, false},
        {"4.0.100", true, PackVersion(4, 0, 100), false, false},
        {"4.0.101", true, PackVersion(4, 0, 101), true, false},
        {"5.55.499", true, PackVersion(5, 55, 499), true, false},
        {"5.55.500", true, PackVersion(5, 55, 500), true, true},
        {"16.00.0000", true, PackVersion(16, 0, 0), true, true},
        {"16.00.0001", true, PackVersion(16, 0, 1), false, false},
        {"255.0.0", true, PackVersion(255, 0, 0), false, false},
    };
    for (const auto& c : cases) {
        if (c.present)
            app.GetProfile().WriteProfileInt(QStringLiteral("CurrentVersion"), QStringLiteral("VersionNumber"),
                                             static_cast<int>(c.version));
        else
            app.GetProfile().RemoveSection(QStringLiteral("CurrentVersion"));
        // These values are neither stored nor default, so a closed gate must do more than skip the
        // read: LoadProfile has to replace 4 and 99 by 3 and 100.
        app.GetWindowLayout().panelLayout = 4;
        app.GetAppProfile().misc.undoDepth = 99;
        app.LoadProfile();
        EXPECT_EQ(app.GetWindowLayout().panelLayout, c.layoutRead ? 1 : 3) << c.what;
        EXPECT_EQ(app.GetUndoDepth(), c.settingsRead ? 5 : 100) << c.what;
    }
}

TEST_F(VersionGateTest, ExitWritesVersionFolderAndRecordsThatTheNextStartReads)
{
    app.GetAppProfile().misc.undoDepth = 12;
    app.SetDefaultRoomSize({4.0, 2.0, 6.0});
    app.GetWindowLayout().controlBarVisible = 0;
    app.AddToRecentFileList(QStringLiteral("/data/a.hqd"));
    app.AddToRecentFileList(QStringLiteral("/data/b.hqd"));
    app.SaveProfile();
    // The saved version must pass the gates on the next start. This number holds 16 in its top
    // byte, the highest version they let through.
    EXPECT_EQ(app.GetProfile().GetProfileInt(QStringLiteral("CurrentVersion"), QStringLiteral("VersionNumber"), 0),
              0x10000000);
    // The stored path is the program folder plus a slash, less the last five characters. A folder
    // of 20 characters is stored as 20 + 1 - 5 = 16.
    const QString folder = app.GetProgramFolder() + u'/';
    EXPECT_EQ(app.GetProfile().GetProfileString(QStringLiteral("CurrentVersion"), QStringLiteral("InstallationPath")),
              folder.left(folder.size() - 5));

    CTestAppFacade next(app.GetProgramFolder());
    next.LoadProfile();
    EXPECT_EQ(next.GetUndoDepth(), 12);
    EXPECT_EQ(next.GetDefaultRoomSize().z, 6.0);
    EXPECT_EQ(next.GetWindowLayout().controlBarVisible, 0);
    ASSERT_EQ(next.GetRecentFiles().GetCount(), 2);
    EXPECT_EQ(next.GetRecentFiles().GetAt(0), "/data/b.hqd");
    // SetUp and TearDown don't cover this section, so the test clears it itself.
    app.GetProfile().RemoveSection(QStringLiteral("Recent File List"));
}

// After files 0 to 9 the cap of eight leaves 9 down to 2. Adding 5 again moves it to the front
// instead of storing it twice, giving 5, 9, 8, 7, 6, 4, 3, 2. The empty name is ignored.
TEST(RecentFileList, KeepsEightDistinctFilesNewestFirst)
{
    QTemporaryDir dir;
    CProfile store(dir.filePath(QStringLiteral("p.ini")));
    CRecentFileList list;
    for (int i = 0; i < 10; ++i)
        list.Add(QStringLiteral("/p/%1.hqd").arg(i));
    list.Add(QStringLiteral("/p/5.hqd"));
    list.Add(QString());
    ASSERT_EQ(list.GetCount(), 8);
    EXPECT_EQ(list.GetAt(0), "/p/5.hqd");
    EXPECT_EQ(list.GetAt(1), "/p/9.hqd");
    EXPECT_EQ(list.GetAt(7), "/p/2.hqd");
    EXPECT_EQ(list.GetAt(8), "");

    ASSERT_TRUE(list.WriteList(store));
    // Without index 0 the list is 9, 8, 7, 6, 4, 3, 2, so index 3 is then file 6 and six files
    // remain.
    list.Remove(0);
    list.Remove(3);
    // The first write stored eight entries and this one has six, so WriteList must also get rid of
    // the old surplus, or ReadList would bring it back.
    list.WriteList(store);
    CRecentFileList read;
    read.ReadList(store);
    ASSERT_EQ(read.GetCount(), 6); // removed entries do not come back
    EXPECT_EQ(read.GetAt(0), "/p/9.hqd");
    EXPECT_EQ(store.GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")), "/p/9.hqd");
}
