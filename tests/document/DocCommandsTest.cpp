#include "DocTestSupport.h"

#include "document/DocHints.h"
#include "foundation/RecentFileList.h"
#include "model/tree/GroupObj.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Answers the save dialog with a prepared path (empty: Cancel) and records what it was shown.
class CSavingApp : public CDocTestApp
{
public:
    QString PromptSaveFileName(const QString& filter, const QString& initialName) override
    {
        prompts.push_back({filter, initialName});
        return answer;
    }
    QString answer;
    std::vector<std::pair<QString, QString>> prompts;
};

class DocCommands : public ::testing::Test
{
protected:
    DocCommands() { doc.InitNewDocument(); }
    TCommandState State(uint32_t id)
    {
        TCommandState state{false, true};
        EXPECT_TRUE(doc.OnUpdateCommand(id, state)) << id;
        return state;
    }

    QTemporaryDir dir;
    CSavingApp app;
    CActiveFernixDoc doc;
};

} // namespace

TEST_F(DocCommands, SaveSaveAsUndoAndRedoAnswerFromTheDocumentsState)
{
    EXPECT_FALSE(State(57603).enabled); // nothing to save
    EXPECT_TRUE(State(57604).enabled);
    EXPECT_FALSE(State(57643).enabled);
    EXPECT_FALSE(State(57644).enabled);
    EXPECT_FALSE(State(57603).checked);

    doc.SetModifiedFlag(true);
    EXPECT_TRUE(State(57603).enabled);
    doc.SetEditInProgress(true); // a property dialog holds the document
    EXPECT_FALSE(State(57603).enabled);
    doc.SetEditInProgress(false);
    app.solverRunning = true; // a running solver keeps the project where it is
    EXPECT_FALSE(State(57604).enabled);
    app.solverRunning = false;

    TCommandState state;
    EXPECT_FALSE(doc.OnUpdateCommand(57600, state)); // New is the application's
    EXPECT_FALSE(doc.OnCommand(57600));
}

TEST_F(DocCommands, SavingAnUntitledProjectAsksForANameAndCancelKeepsItModified)
{
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.OnCommand(57603)); // handled, though the user cancels
    ASSERT_EQ(app.prompts.size(), 1u);
    EXPECT_EQ(app.prompts[0].first, "FernixDC project files (*.hqd)|*.hqd|All files (*.*)|*.*|");
    EXPECT_EQ(app.prompts[0].second, "Untitled.hqd");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetFolder().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("Untitled.hqd")))); // nothing written beside

    app.answer = dir.filePath(QStringLiteral("Room.hqd"));
    EXPECT_TRUE(doc.OnCommand(57603));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), app.answer);
    EXPECT_TRUE(QFile::exists(app.answer));
    EXPECT_EQ(app.GetRecentFiles().GetAt(0), app.answer); // a saved project is a recent file

    // Saving again writes to its own path without asking.
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_EQ(app.prompts.size(), 2u);
    EXPECT_FALSE(doc.IsModified());

    // Save As proposes the current path.
    app.answer.clear();
    EXPECT_FALSE(doc.OnFileSaveAs());
    EXPECT_EQ(app.prompts.back().second, dir.filePath(QStringLiteral("Room.hqd")));
}
