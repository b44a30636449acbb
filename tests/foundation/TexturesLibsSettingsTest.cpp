/*
 * Checks two duties of the application facade for texture libraries: turning the container's
 * events into update hints, and keeping the library list in the profile. On the way out
 * SaveLibraryList is followed by SaveProfile; on the way back LoadProfile must come before
 * LoadLibraryList. The list is split into two binary values, paths and read-only flags, matched by
 * position, so loading has to cope with the two disagreeing.
 */
#include "foundation/AppFacade.h"

#include "common/ArchiveBytes.h"
#include "common/TestAppFacade.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace {

class CRecordingListener : public IUpdateListener
{
public:
    // Kept in order of arrival, so the test checks the sequence as well as the values.
    std::vector<std::pair<uint32_t, uint32_t>> hints; // low, high
    void OnDocUpdate(const void*, uint32_t low, uint32_t high, CObject*) override { hints.emplace_back(low, high); }
};

class CRefreshingFacade : public CTestAppFacade
{
public:
    int refreshes = 0;
    void RefreshTexturesManager() override { ++refreshes; }
};

const QString kSection = QStringLiteral("Settings");
const QString kPaths = QStringLiteral("Settings-TexturesLibraries");
const QString kFlags = QStringLiteral("Settings-TexturesLibrariesReadOnly");

} // namespace

TEST(TexturesLibsSettings, TheListenerTurnsTheContainersChangesIntoHints)
{
    CRefreshingFacade app;
    CRecordingListener doc, other;
    app.SetDocumentListener(&doc);
    app.GetUpdateListeners().Add(&other);
    // The facade itself implements the container's listener interface, so the events are raised
    // through it.
    ITexturesLibsContainerListener& listener = app;
    listener.OnTexturesReset();
    listener.OnLibrariesChanged();
    listener.OnTextureEditedRedraw();
    listener.OnTextureEdited();
    // The last two events send the same hint; what tells them apart is the refresh counted below.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {0, 0x1}, {0x40000000, 0}, {0x80000000, 0}, {0x80000000, 0}};
    EXPECT_EQ(doc.hints, expected);
    EXPECT_EQ(other.hints, expected);
    EXPECT_EQ(app.refreshes, 1); // only the redraw refreshes the texture manager
}

TEST(TexturesLibsSettings, TheLibraryListIsKeptAsTwoArchiveImagesInTheProfile)
{
    CTestAppFacade app;
    const TTextureLibraryList list = {{"/home/u/Bricks.txl", false}, {"/srv/Shared.txl", true}};
    app.GetAppProfile().SaveLibraryList(list);
    app.SaveProfile();

    QByteArray paths, flags;
    ASSERT_TRUE(app.GetProfile().GetProfileBinary(kSection, kPaths, paths));
    ASSERT_TRUE(app.GetProfile().GetProfileBinary(kSection, kFlags, flags));
    // The path image is a 32-bit count, then a length byte and the characters for each path: 18
    // for the first, 15 for the second. The flag image is a count and one 32-bit number per
    // library.
    EXPECT_EQ(Hex(paths).toStdString(),
              Hex(Bytes().i32(2).u8(18).raw("/home/u/Bricks.txl").u8(15).raw("/srv/Shared.txl")).toStdString());
    EXPECT_EQ(Hex(flags).toStdString(), Hex(Bytes().i32(2).i32(0).i32(1)).toStdString());

    // A second facade on the same program folder plays the next run and shares nothing with the
    // first but the stored profile.
    CTestAppFacade next(app.GetProgramFolder());
    next.LoadProfile();
    TTextureLibraryList read;
    next.GetAppProfile().LoadLibraryList(read);
    EXPECT_EQ(read, list);
}

TEST(TexturesLibsSettings, StoredListsOfDifferentLengthsOrDamagedImagesGiveWhatBothHoldWhole)
{
    struct TCase
    {
        const char* what;
        QByteArray paths, flags;
        TTextureLibraryList expected;
    };
    // The shorter list decides: two paths and one flag give only "a". A damaged image counts as
    // empty, so the path that claims 5 characters but has one also loses the intact "a" before it.
    const TCase cases[] = {
        {"more paths than flags", Bytes().i32(2).u8(1).raw("a").u8(1).raw("b"), Bytes().i32(1).i32(1), {{"a", true}}},
        {"more flags than paths", Bytes().i32(1).u8(1).raw("a"), Bytes().i32(3).i32(0).i32(5).i32(0), {{"a", false}}},
        {"a path image cut short gives no paths", Bytes().i32(3).u8(1).raw("a").u8(5).raw("b"),
         Bytes().i32(3).i32(1).i32(1).i32(1), {}},
        {"a huge count", Bytes().i32(0x7FFFFFFF).u8(1).raw("a"), Bytes().i32(1).i32(0), {}},
        {"no flags at all", Bytes().i32(1).u8(1).raw("a"), QByteArray(), {}},
    };
    for (const TCase& c : cases) {
        CTestAppFacade app;
        app.GetProfile().RemoveSection(kSection);
        app.GetProfile().WriteProfileInt(QStringLiteral("CurrentVersion"), QStringLiteral("VersionNumber"),
                                         static_cast<int>(app.GetProgramVersion()));
        app.GetProfile().WriteProfileBinary(kSection, kPaths, c.paths);
        // An empty array means the flags entry is left out altogether, not stored empty.
        if (!c.flags.isEmpty())
            app.GetProfile().WriteProfileBinary(kSection, kFlags, c.flags);
        app.LoadProfile();
        // Starts with a stale library to show that loading replaces the list, even when the result
        // is empty.
        TTextureLibraryList read = {{"left over", true}};
        app.GetAppProfile().LoadLibraryList(read);
        EXPECT_EQ(read, c.expected) << c.what;
    }
}
