// The data-centre library manager: the file prompts and questions with the data-centre texts, the
// list of paths kept for the next start, and the Standard Library that none of it touches.
#include "datacentre/DCManager.h"

#include "common/LibraryManagerPaths.h"
#include "common/ScriptedFileDialogs.h"
#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"
#include "datacentre/CRAC.h"
#include "foundation/AppProfile.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace {

// The text and pattern that each Open and Save dialog must be given; the scripted facade compares
// it on every call and fails the test on a difference.
const QString kFilter = QStringLiteral("Fernix DC Library (*.dcl)|*.dcl||");

// The order of the members matters. The facade and the prompt are installed before the manager is
// built and outlive it. Their destructors then fail the test if a scripted dialog or message box
// answer was never used.
class DCManagerTest : public ::testing::Test
{
protected:
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A library with one CRAC, saved at the path and left open, unmodified.
    CDCLib* SavedLibrary(const QString& path, const char* unit = "Unit")
    {
        // A new library starts with the given text as its path. Saving it to that path then makes
        // it a titled, unmodified library. The manager keeps it, so the returned pointer is good
        // only until the library is closed.
        CDCLib* library = m_manager.NewLibrary(path);
        AddUnit(*library, unit);
        EXPECT_TRUE(library->SaveToFile(&path));
        return library;
    }
    static void AddUnit(CDCLib& library, const char* name)
    {
        auto* crac = new CCRAC;
        crac->SetName(QString::fromLatin1(name));
        library.AddItem(crac);
        // Set here explicitly, so that a titled library raises the close question after this call.
        library.SetModified();
    }
    // In the manager's order and without the Standard Library, which GetLibraryCount() does count.
    QStringList OpenPaths() const { return OpenLibraryPaths(m_manager); }
    QStringList RememberedPaths() const { return ProfilePaths(m_app.GetAppProfile().dcLibraries); }

    QTemporaryDir m_dir;
    // Has no answers at first, so a dialog that a test did not expect fails it.
    TScriptedFileDialogs<CTestAppFacade> m_app{kFilter};
    CTestPrompt m_prompt;
    CDCManager m_manager;
};

TEST_F(DCManagerTest, AnOpenPathIsRefusedAndTheDialogComesAgain)
{
    const QString path = PathOf("Room.dcl");
    // Differs from the first path only in the case of one letter and must count as another file.
    const QString otherCase = PathOf("room.dcl");
    SavedLibrary(path);
    // QFile::copy() refuses to overwrite, so on a file system that ignores case the test stops
    // here.
    ASSERT_TRUE(QFile::copy(path, otherCase));

    // The first answer is already open, so message 5352 is shown and the dialog comes a second
    // time; the second answer is accepted. Both answers are used up by the one OpenLibrary() call.
    m_app.openAnswers = {path, otherCase};
    m_prompt.QueueAnswer(IDOK, PromptText(5352, path));
    CDCLib* opened = m_manager.OpenLibrary();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPath(), otherCase);
    EXPECT_EQ(opened->GetItem(0)->GetDisplayName(), QStringLiteral("Unit"));
    EXPECT_EQ(OpenPaths(), (QStringList{path, otherCase}));
    // PromptText() takes its text from the same string table, so only this line pins the wording
    // itself.
    EXPECT_EQ(LoadString(5352), QStringLiteral("You can not make this action now,\n becouse library with name %s is open."));
}

TEST_F(DCManagerTest, SavingAnUntitledLibraryAsksForAPathThatNoOtherLibraryHas)
{
    const QString taken = PathOf("Taken.dcl");
    const QString free = PathOf("Free.dcl");
    SavedLibrary(taken);
    CDCLib* library = m_manager.NewLibrary(QStringLiteral("User Library 1"));
    AddUnit(*library, "New");

    // The path of another open library is turned down with message 5352, and the dialog is shown
    // again until the answer is free.
    m_app.saveAnswers = {taken, free};
    m_prompt.QueueAnswer(IDOK, PromptText(5352, taken));
    // An untitled library has no file yet and is found by its given name.
    EXPECT_TRUE(m_manager.SaveLibrary(QStringLiteral("User Library 1")));
    EXPECT_EQ(library->GetPath(), free);
    EXPECT_FALSE(library->IsUntitled());
    // The file keeps the name the library was made with; a titled one saves without a dialog.
    EXPECT_EQ(library->CDCLibDir::GetName(), QStringLiteral("User Library 1"));
    AddUnit(*library, "Another");
    // It is addressed by its file path from now on. No save answer is queued, so a dialog at this
    // point would fail the test.
    EXPECT_TRUE(m_manager.SaveLibrary(free));
    EXPECT_FALSE(library->IsModified());
}

TEST_F(DCManagerTest, TheCloseQuestionAndItsAnswers)
{
    struct TCase
    {
        const char* what;
        bool untitled, modified;
        int answer;         // 0: no question
        const char* saveAs; // the Save As dialog's answer, "" for Cancel; null when none comes
        bool closes, saved;
    };
    const TCase cases[] = {
        {"untitled, Yes, saved as", true, true, IDYES, "Target.dcl", true, true},
        {"untitled, Yes, Save As cancelled", true, true, IDYES, "", false, false},
        {"untitled, No", true, true, IDNO, nullptr, true, false},
        {"untitled, Cancel", true, true, IDCANCEL, nullptr, false, false},
        {"titled, Yes", false, true, IDYES, nullptr, true, true},
        {"titled, No", false, true, IDNO, nullptr, true, false},
        {"titled, Cancel", false, true, IDCANCEL, nullptr, false, false},
        {"titled, unchanged", false, false, 0, nullptr, true, false},
    };
    // Each round starts with only the Standard Library open, which the end of the loop restores
    // when the library was kept.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = PathOf("Target.dcl");
        const QString titled = PathOf("Titled.dcl");
        // Files left by an earlier round would make a row that saves nothing look saved.
        QFile::remove(target);
        QFile::remove(titled);
        CDCLib* library = c.untitled ? m_manager.NewLibrary(QStringLiteral("User Library 1")) : SavedLibrary(titled);
        const QString path = library->GetPath();
        // Taken before the edit. For an untitled row the file does not exist and the size is 0, so
        // any written target counts as saved; for a titled row the file must grow by the added
        // unit.
        const qint64 before = QFileInfo(titled).size();
        if (c.modified)
            AddUnit(*library, "added");
        // With answer 0 nothing is queued, and a question would fail the test.
        if (c.answer)
            m_prompt.QueueAnswer(c.answer, PromptText(5353, path));
        // Null queues nothing, while "" queues an empty string, which the dialog returns as
        // Cancel.
        if (c.saveAs)
            m_app.saveAnswers = {*c.saveAs ? m_dir.filePath(QString::fromLatin1(c.saveAs)) : QString()};

        EXPECT_EQ(m_manager.QueryCloseLibrary(path), c.closes);
        // 1 is the Standard Library alone, 2 means the library was kept.
        EXPECT_EQ(m_manager.GetLibraryCount(), c.closes ? 1 : 2);
        const QFileInfo written(c.untitled ? target : titled);
        EXPECT_EQ(written.exists() && written.size() > before, c.saved);
        // Only a library that stayed open may still be used through the pointer. CloseLibrary()
        // then drops it without asking, changes and all.
        if (!c.closes) {
            EXPECT_TRUE(library->IsModified()) << "kept with its changes";
            m_manager.CloseLibrary(library->GetPath());
        }
    }
}

TEST_F(DCManagerTest, AFailedSaveAfterYesKeepsTheLibraryAndTheCase)
{
    const QString folder = PathOf("gone");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Kept.dcl");
    CDCLib* library = SavedLibrary(path);
    AddUnit(*library, "unsaved");
    // With its folder gone, the file cannot be written, so every save to this path fails.
    ASSERT_TRUE(QDir(folder).removeRecursively());

    // Each Yes reports 543 with the path; the library stays open with its edits, and the question
    // before the case closes answers false with the path left off the list.
    m_prompt.QueueAnswer(IDYES, PromptText(5353, path));
    // Queued without an expected text, because the message goes on after the path; its beginning
    // is checked further down.
    m_prompt.QueueAnswer(IDOK);
    m_prompt.QueueAnswer(IDYES, PromptText(5353, path));
    m_prompt.QueueAnswer(IDOK);
    EXPECT_FALSE(m_manager.QueryCloseLibrary(path));
    EXPECT_FALSE(m_manager.QueryCloseAll());
    // Entries 0 and 2 are the close questions, 1 and 3 the failure messages that follow them.
    const auto& shown = m_prompt.Shown();
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i : {size_t(1), size_t(3)}) {
        EXPECT_TRUE(shown[i].text.startsWith(LoadString(543) + QStringLiteral("\n") + path)) << shown[i].text.toStdString();
        EXPECT_EQ(shown[i].promptId, 543u);
    }
    EXPECT_EQ(m_manager.FindLibrary(path), library);
    EXPECT_TRUE(library->IsModified());
    // The saved "Unit" and the "unsaved" one.
    EXPECT_EQ(library->GetItemCount(), 2);
    EXPECT_TRUE(RememberedPaths().isEmpty());
}

TEST_F(DCManagerTest, QueryCloseAllWalksBackwardsAndStopsAtCancel)
{
    const QString first = PathOf("First.dcl");
    const QString second = PathOf("Second.dcl");
    const QString third = PathOf("Third.dcl");
    SavedLibrary(first);
    AddUnit(*SavedLibrary(second), "changed");
    AddUnit(*m_manager.NewLibrary(QStringLiteral("User Library 1")), "new");
    // Gets no unit, yet is asked about below: being untitled is enough to raise the question.
    m_manager.NewLibrary(QStringLiteral("User Library 2"));
    // Must be gone afterwards, which shows that the list is built anew and not added to.
    m_app.GetAppProfile().dcLibraries.Add(QStringLiteral("stale"));

    // The answers follow the walk from the last library to the first. First.dcl is unchanged and
    // needs none.
    m_prompt.QueueAnswer(IDNO, PromptText(5353, QStringLiteral("User Library 2")));
    m_prompt.QueueAnswer(IDYES, PromptText(5353, QStringLiteral("User Library 1")));
    m_app.saveAnswers = {third};
    m_prompt.QueueAnswer(IDYES, PromptText(5353, second));
    EXPECT_TRUE(m_manager.QueryCloseAll());
    // Paths are stored in the order of the walk, so last opened comes first. "User Library 2" was
    // answered with No and has no file to reopen, so it is left out.
    EXPECT_EQ(RememberedPaths(), (QStringList{third, second, first}));
    // Nothing was closed. Third.dcl stands where "User Library 1" was, because saving gave that
    // library its path.
    EXPECT_EQ(OpenPaths(), (QStringList{first, second, third, QStringLiteral("User Library 2")}));

    AddUnit(*m_manager.FindLibrary(second), "again");
    m_prompt.QueueAnswer(IDNO, PromptText(5353, QStringLiteral("User Library 2")));
    m_prompt.QueueAnswer(IDCANCEL, PromptText(5353, second));
    EXPECT_FALSE(m_manager.QueryCloseAll());
    // Third.dcl was passed before the Cancel and is on the list; Second.dcl, where the walk
    // stopped, and First.dcl are not.
    EXPECT_EQ(RememberedPaths(), (QStringList{third}));
    EXPECT_EQ(m_manager.GetLibraryCount(), 5);
}

TEST_F(DCManagerTest, TheProfilesLibrariesReopenInTheirOrderAndAMissingOneIsTold)
{
    const QString a = PathOf("A.dcl");
    const QString b = PathOf("B.dcl");
    const QString missing = PathOf("Missing.dcl");
    SavedLibrary(a, "from A");
    SavedLibrary(b, "from B");
    // Closed again, so that only the profile can bring them back.
    m_manager.CloseLibrary(a);
    m_manager.CloseLibrary(b);
    // The list is read from its end, so a opens before b. As QueryCloseAll() stores paths last to
    // first, this restores the order the user had.
    m_app.GetAppProfile().dcLibraries = {missing, b, QString(), a};
    m_prompt.QueueAnswer(IDOK, PromptText(41401, missing));
    m_manager.OpenProfileLibraries();
    EXPECT_EQ(OpenPaths(), (QStringList{a, b}));
    EXPECT_EQ(m_manager.FindLibrary(b)->GetItem(0)->GetDisplayName(), QStringLiteral("from B"));
    // Just the message about the missing file; the empty entry is passed over silently.
    EXPECT_EQ(m_prompt.Shown().size(), 1u);
}

TEST_F(DCManagerTest, TheStandardLibraryIsNeverSavedClosedOrAskedAbout)
{
    CDCLib* standard = m_manager.GetStandardLibrary();
    const QString path = standard->GetPath();
    EXPECT_EQ(path, QStringLiteral("Standard Library"));
    EXPECT_TRUE(standard->IsReadOnly());
    // The flag is set, so the missing questions below come from its being the Standard Library and
    // not from its being unchanged.
    EXPECT_TRUE(standard->IsModified());
    EXPECT_TRUE(m_manager.QueryCloseLibrary(path));
    EXPECT_FALSE(m_manager.SaveLibrary(path));
    EXPECT_FALSE(m_manager.SaveLibraryAs(path));
    m_manager.CloseLibrary(path);
    // The name is taken by the Standard Library, so no second library can get it.
    EXPECT_EQ(m_manager.NewLibrary(path), nullptr);
    EXPECT_TRUE(m_manager.QueryCloseAll());
    EXPECT_TRUE(RememberedPaths().isEmpty());
    // Still the same object in first place, although CloseLibrary() was called on it.
    EXPECT_EQ(m_manager.GetLibrary(0), standard);
    EXPECT_TRUE(m_prompt.Shown().empty());
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
