// The application's three library managers in its command route and the objects library it
// answers from them.
#include "app/AppLibraries.h"
#include "app/AppObj.h"
#include "app/AppTestSupport.h"
#include "datacentre/DCManager.h"
#include "common/TestPrompt.h"
#include "document/FernixLibUi.h"
#include "document/ObjLib.h"
#include "packages/ChipsManager.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>

using namespace fxtest;

namespace {

// Drives one application object through its command route and its close query, with each expected
// question answered in advance by a scripted prompt. The first three tests use the application as
// constructed; the two about IC packages and data centres first write a library file and name it
// in the profile, then run InitInstance and finish with ExitInstance. Marking a library modified
// is what makes closing it, or the case, ask. Cancel must leave everything open, and No must let
// the close go on.
class LibraryManagers : public ::testing::Test
{
protected:
    // The question about a modified library, asked before any case closes and not only at exit:
    // Cancel keeps the case, No lets it close.
    void ExpectAskedBeforeTheCaseCloses(const QString& question)
    {
        {
            // The block ends this prompt's life before the second one is made, so the two answers
            // to the same question cannot mix.
            CTestPrompt prompt;
            prompt.QueueAnswer(IDCANCEL, question);
            EXPECT_FALSE(m_app.QueryCloseCase(false));
        }
        CTestPrompt prompt;
        prompt.QueueAnswer(IDNO, question);
        EXPECT_TRUE(m_app.QueryCloseCase(true));
    }

    // Declared before m_app because m_app's initialiser reads its path. Members are destroyed in
    // reverse order, so the folder also outlives the application.
    CProgramFolder m_folder;
    CAppObj m_app{QStringLiteral("FernixDC"), m_folder.Path()};
};

} // namespace

TEST_F(LibraryManagers, EachManagerAnswersItsLibraryCommandsLastOnTheRoute)
{
    CCommandRouter& router = m_app.GetRouter();
    const struct
    {
        CAppObj::ELibrary library;
        CCommandRouter::ESlot slot;
        // The rows below fill these in the order new, save, close, which is not numeric order: for
        // the objects library 32851, 32853 and then 32850.
        uint32_t newLibrary, save, close;
    } kCases[] = {
        {CAppObj::kObjectsLibrary, CCommandRouter::kSlotObjectsLibrary, 32851, 32853, 32850},
        {CAppObj::kPcbLibrary, CCommandRouter::kSlotPcbLibrary, 33301, 33303, 33302},
        {CAppObj::kMaterialsLibrary, CCommandRouter::kSlotMaterialsLibrary, 33501, 33503, 33500},
    };
    for (const auto& c : kCases) {
        CFernixLibUi& manager = m_app.GetLibraryManagers().Get(c.library);
        EXPECT_EQ(router.GetTarget(c.slot), &manager);
        // Checked before the new-library command, while nothing is open, so that the same check
        // after it shows the change came from opening a library.
        EXPECT_FALSE(router.GetState(c.close).enabled);
        ASSERT_TRUE(router.OnCommand(c.newLibrary));
        ASSERT_NE(manager.GetLibrary(), nullptr);
        EXPECT_TRUE(router.GetState(c.close).enabled);
        EXPECT_FALSE(router.GetState(c.save).enabled); // nothing changed yet
        // The flag alone turns the save command on. It stays set after the loop, which is why
        // closing the objects library further down asks a question.
        manager.GetLibrary()->SetModified(true);
        EXPECT_TRUE(router.GetState(c.save).enabled);
    }
    // The objects library of the model side is the one its manager holds.
    EXPECT_EQ(m_app.GetObjectsLibrary(), m_app.GetLibraryManagers().Get(CAppObj::kObjectsLibrary).GetLibrary());
    EXPECT_NE(GetOpenObjLib(), nullptr);
    CTestPrompt prompt;
    // Message 703 is the question for the objects library. Only that library is closed here; the
    // other two are still open when the fixture ends.
    prompt.QueueAnswer(IDNO, LoadString(703));
    router.OnCommand(32850);
    EXPECT_EQ(m_app.GetObjectsLibrary(), nullptr);
}

TEST_F(LibraryManagers, ClosingTheCaseAsksForEachModifiedLibraryAndCancelKeepsItOpen)
{
    CFernixLibUi& objects = m_app.GetLibraryManagers().Get(CAppObj::kObjectsLibrary);
    ASSERT_TRUE(m_app.GetRouter().OnCommand(32851));
    objects.GetLibrary()->SetModified(true);
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDCANCEL, LoadString(703));
        EXPECT_FALSE(m_app.QueryCloseCase(true));
    }
    // Cancel must stop the case from closing and must also leave the library loaded.
    EXPECT_NE(objects.GetLibrary(), nullptr);
    CTestPrompt prompt;
    prompt.QueueAnswer(IDNO, LoadString(703));
    EXPECT_TRUE(m_app.QueryCloseCase(false));
    // Letting the case close with No does not unload the library by itself, so the close command
    // that follows puts the same question again and needs an answer of its own.
    prompt.QueueAnswer(IDNO, LoadString(703));
    m_app.GetRouter().OnCommand(32850);
    EXPECT_EQ(objects.GetLibrary(), nullptr);
}

TEST_F(LibraryManagers, ALibraryTheProfileNamesOpensAtStartUpAndAFailedOneIsForgotten)
{
    CFernixLibUi& materials = m_app.GetLibraryManagers().Get(CAppObj::kMaterialsLibrary);
    // No file is put at this path, so the load fails and message 544 is shown, answered here with
    // OK.
    m_app.GetAppProfile().materialsLibrary = m_folder.Path() + QStringLiteral("missing.jml");
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, LoadString(544));
    // Runs just the step that opens the library named in the profile; InitInstance is not called
    // in this test.
    m_app.GetLibraryManager(CAppObj::kMaterialsLibrary)->OpenProfileLibrary();
    EXPECT_EQ(materials.GetLibrary(), nullptr);
    EXPECT_TRUE(m_app.GetAppProfile().materialsLibrary.isEmpty());
}

TEST_F(LibraryManagers, TheIcPackagesManagerIsMadeAtStartUpAndAskedBeforeACaseCloses)
{
    CAppModalRunner runner;
    const QString path = QDir(m_folder.Path()).filePath(QStringLiteral("Mine.kcl"));
    {
        // The library object lives only inside this block, so the file is complete on disk before
        // the application opens it.
        CChipsLib library(path);
        library.AddFolder(QStringLiteral("Folder"));
        ASSERT_TRUE(library.SaveToFile(&path));
    }
    // Set and saved before InitInstance, so the library is already named in the profile when
    // start-up reopens the profile's libraries.
    m_app.GetAppProfile().icPackagesLibraries = {path};
    m_app.SaveProfile();
    ASSERT_TRUE(m_app.InitInstance({QStringLiteral("FernixDC")})) << m_app.GetStartupError().toStdString();

    // Made before the profile's libraries reopen, with the standard library first.
    CChipsManager* chips = GetChipsManager();
    ASSERT_NE(chips, nullptr);
    EXPECT_EQ(m_app.GetPackagesManager(), chips);
    // The standard library keeps its packages in folders, so the total is summed over them; 244 is
    // the count for all folders together.
    int32_t packages = 0;
    for (int32_t i = 0; i < chips->GetStandardLibrary()->GetSubDirCount(); ++i)
        packages += chips->GetStandardLibrary()->GetFolder(i)->GetChipCount();
    EXPECT_EQ(packages, 244);
    // The standard library plus the one named in the profile.
    ASSERT_EQ(chips->GetLibraryCount(), 2);
    CChipsLib* mine = chips->FindLibrary(path);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetFolder(0)->GetName(), QStringLiteral("Folder"));

    mine->SetModified();
    ExpectAskedBeforeTheCaseCloses(PromptText(4909, path));
    // Declined, it is not reopened at the next start.
    EXPECT_TRUE(m_app.GetAppProfile().icPackagesLibraries.IsEmpty());
    m_app.ExitInstance();
}

TEST_F(LibraryManagers, TheDataCentreManagerIsMadeAtStartUpAndAskedBeforeACaseCloses)
{
    CAppModalRunner runner;
    const QString path = QDir(m_folder.Path()).filePath(QStringLiteral("Room.dcl"));
    {
        CDCLib library(path);
        library.AddSubDir(QStringLiteral("Folder"));
        ASSERT_TRUE(library.SaveToFile(&path));
    }
    m_app.GetAppProfile().dcLibraries = {path};
    m_app.SaveProfile();
    ASSERT_TRUE(m_app.InitInstance({QStringLiteral("FernixDC")})) << m_app.GetStartupError().toStdString();

    CDCManager* manager = GetDCManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(m_app.GetDataCentreManager(), manager);
    // The standard library carries a fixed name in place of a file path, unlike the library found
    // by its path below.
    EXPECT_EQ(manager->GetStandardLibrary()->GetPath(), QStringLiteral("Standard Library"));
    ASSERT_EQ(manager->GetLibraryCount(), 2);
    CDCLib* room = manager->FindLibrary(path);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetSubDir(0)->GetDisplayName(), QStringLiteral("Folder"));

    room->SetModified();
    ExpectAskedBeforeTheCaseCloses(PromptText(5353, path));
    // Answering No while the case closes also drops the library's path from the profile, as with
    // the IC packages.
    EXPECT_TRUE(m_app.GetAppProfile().dcLibraries.IsEmpty());
    m_app.ExitInstance();
}
