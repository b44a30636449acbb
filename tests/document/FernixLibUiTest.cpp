/*
 * Drives CObjLibUiManager through opening, closing, saving and reopening an object library, with
 * the dialogs answered in advance. File names come from CLibraryApp::answers and message box
 * answers from the prompt's queue; both must be filled before the call that asks. The tests then
 * check that the manager's library, the path remembered in the application profile and the hints
 * heard by a listener agree with each other.
 */
#include "DocTestSupport.h"

#include "TreeBuilders.h"
#include "common/TestPrompt.h"
#include "document/DocHints.h"
#include "document/FernixLibUi.h"
#include "document/ObjLib.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Answers the file dialogs with prepared paths (empty: Cancel).
class CLibraryApp : public CDocTestApp
{
public:
    QString PromptOpenFileName(const QString&, const QString&) override { return Next(); }
    QString PromptSaveFileName(const QString&, const QString&) override { return Next(); }
    // Open and save dialogs draw from one queue, in the order they appear. The counter goes up
    // before the queue is looked at, so a cancelled dialog counts as well.
    QString Next()
    {
        ++prompts;
        if (answers.empty())
            return {};
        QString path = answers.front();
        answers.erase(answers.begin());
        return path;
    }
    std::vector<QString> answers;
    int prompts = 0;
};

class FernixLibUi : public ::testing::Test
{
protected:
    FernixLibUi()
    {
        doc.InitNewDocument();
        app.GetUpdateListeners().Add(&heard);
    }
    // The application is declared before the listener and outlives it, so it must not keep the
    // pointer.
    ~FernixLibUi() override { app.GetUpdateListeners().Remove(&heard); }
    QString Path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    int Heard(uint32_t hint) const
    {
        int n = 0;
        for (uint32_t low : heard.Lows())
            n += low == hint;
        return n;
    }
    // A new object library with one edit, saved at the path when given.
    void OpenModified(const char* savedAs = nullptr)
    {
        // A failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_TRUE(objects.OnNewLibrary());
        if (savedAs) {
            objects.GetLibrary()->SetModified(true);
            app.answers = {Path(savedAs)};
            ASSERT_TRUE(objects.OnSaveLibraryAs());
        }
        // Set again because the library has to end up modified on both paths, also after the save.
        objects.GetLibrary()->SetModified(true);
    }

    QTemporaryDir dir;
    CLibraryApp app;
    CTestPrompt prompt;
    CGridPipelineDoubleScope gridScope;
    CModelDataDoubleScope dataScope;
    CActiveFernixDoc doc;
    CRecordingListener heard;
    CObjLibUiManager objects{app};
};

} // namespace

TEST_F(FernixLibUi, AFailedOpenLeavesNoLibraryAfterTheOldOneClosed)
{
    OpenModified("kept.hdb");
    QFile bad(Path("bad.hdb"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a library");
    bad.close();
    // OpenModified has raised hints of its own; the count below must start from here.
    heard.heard.clear();
    app.answers = {Path("bad.hdb")};
    // The questions come in this order: No to saving the modified library, then OK to the report
    // of the failed open. By then the old library is closed, so nothing is left to return to.
    // OnCommand still answers true, although the open failed.
    prompt.QueueAnswer(IDNO, LoadString(703));
    prompt.QueueAnswer(IDOK, LoadString(542));
    EXPECT_TRUE(objects.OnCommand(32852));
    EXPECT_EQ(objects.GetLibrary(), nullptr);
    EXPECT_EQ(app.GetObjectsLibrary(), nullptr);
    EXPECT_EQ(Heard(0x80000), 2); // closed, then the failed open
    EXPECT_TRUE(app.GetAppProfile().objectsLibrary.isEmpty());
}

TEST_F(FernixLibUi, CloseWithoutALibraryOnlyForgetsThePathAndAnUnchangedSaveDoesNothing)
{
    app.GetAppProfile().objectsLibrary = Path("gone.hdb");
    EXPECT_TRUE(objects.OnCommand(32850));
    EXPECT_TRUE(app.GetAppProfile().objectsLibrary.isEmpty());
    EXPECT_TRUE(heard.heard.empty());
    ASSERT_TRUE(objects.OnNewLibrary());
    TCommandState state;
    // True means that the manager knows the command; whether it can be used is in the state.
    ASSERT_TRUE(objects.OnUpdateCommand(32853, state));
    EXPECT_FALSE(state.enabled);
    EXPECT_TRUE(objects.OnSaveLibrary()); // never saved, but nothing to save: no prompt
    EXPECT_EQ(app.prompts, 0);
}

TEST_F(FernixLibUi, UnsavedWorkStaysWhenItsSaveFailsOrIsCancelled)
{
    // Without a path the library is untitled, so saving has to ask for a name, and the empty
    // answer queue cancels that dialog.
    OpenModified();
    // Yes to saving, then Cancel in the file dialog: the library stays, modified.
    prompt.QueueAnswer(IDYES, LoadString(703));
    EXPECT_FALSE(objects.OnCloseLibrary());
    ASSERT_NE(objects.GetLibrary(), nullptr);
    EXPECT_TRUE(objects.GetLibrary()->IsModified());
    // A save that fails: reported, and New keeps the library too.
    app.answers = {Path("no-such-folder/lib.hdb")};
    prompt.QueueAnswer(IDYES, LoadString(703));
    prompt.QueueAnswer(IDOK, LoadString(543));
    EXPECT_FALSE(objects.OnNewLibrary());
    EXPECT_TRUE(objects.GetLibrary()->IsModified());
    // Leaving the program: Cancel keeps it running; a failed save answers false as well.
    prompt.QueueAnswer(IDCANCEL, LoadString(703));
    EXPECT_FALSE(objects.SaveModified());
    // No gives the changes up on purpose, so SaveModified answers true without a save.
    prompt.QueueAnswer(IDNO, LoadString(703));
    EXPECT_TRUE(objects.SaveModified());
}

TEST_F(FernixLibUi, SaveAsRemembersThePathAndReopenFindsIt)
{
    OpenModified("objects.hdb");
    EXPECT_EQ(app.GetAppProfile().objectsLibrary, Path("objects.hdb"));
    EXPECT_TRUE(QFile::exists(Path("objects.hdb")));
    // A second manager has no library of its own and can find the file just through the path in
    // the shared profile.
    CObjLibUiManager again(app);
    again.ReopenLastLibrary();
    EXPECT_NE(again.GetLibrary(), nullptr);
    app.GetAppProfile().objectsLibrary = Path("missing.hdb");
    CObjLibUiManager missing(app);
    prompt.QueueAnswer(IDOK, LoadString(542));
    missing.ReopenLastLibrary();
    EXPECT_EQ(missing.GetLibrary(), nullptr);
    EXPECT_TRUE(app.GetAppProfile().objectsLibrary.isEmpty());
    objects.GetLibrary()->SetModified(false);
}
