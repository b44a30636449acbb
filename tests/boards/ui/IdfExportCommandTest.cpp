// File > Export > IDF File... as the user runs it: the folder prompt, the question about files
// already there before anything is written, and the message of a model without boards.
#include "boards/NewPcbObj.h"
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/DocCommandSlots.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// One id serves both to find the command's slot and as the argument its run function gets.
constexpr uint32_t kCmdExportIdf = 33015;

// Answers the folder prompt from a field and records each title, so a test can tell that the
// prompt came up and how often. The suggested folder is ignored.
class CFolderApp : public CDialogTestApp
{
public:
    // Empty until a test sets it, and an empty answer counts as a cancelled prompt.
    QString answer;
    QStringList titles;
    QString PromptFolder(const QString& title, const QString&) override
    {
        titles << title;
        return answer;
    }
};

class IdfExportCommand : public ::testing::Test
{
protected:
    IdfExportCommand()
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
    }
    ~IdfExportCommand() override { CDocFacade::SetActive(nullptr); }

    // The board needs a component on it, because a model without one is refused with a message and
    // no files are written.
    void AddBoard()
    {
        fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        board->SetName(QStringLiteral("Main Board"));
        fx::RefPtr<CCompObj> part = CreateCompObj(kKindRES, kShapeBox);
        part->SetName(QStringLiteral("U1"));
        board->AddChild(part);
        static_cast<CPackageObj*>(doc.GetPackageRoot())->GetInterior()->AddChild(board);
        // The board was put into the tree directly, so the data gathered from the model is marked
        // stale by hand before an export uses it.
        doc.GetModelData().Invalidate();
    }
    // Runs the command through its slot, as the menu would. A missing slot ends this helper but
    // not the calling test.
    void Export()
    {
        const TDocCommandSlot* slot = CDocCommandSlots::Find(kCmdExportIdf);
        ASSERT_TRUE(slot);
        slot->run(doc, kCmdExportIdf);
    }
    // A missing file reads as empty, so the checks on a file's beginning or content also fail when
    // it was not written.
    QByteArray Read(const char* name) const
    {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CFolderApp app;
    CScriptedModalRunner runner;
    CFernixDoc doc;
    QTemporaryDir folder;
};

// The steps share one folder: a cancelled prompt, a first export into the empty folder, then a No
// and a Yes with the files already there.
TEST_F(IdfExportCommand, ExistingFilesAreAskedAboutBeforeAnyWrite)
{
    AddBoard();
    Export(); // cancelled folder prompt
    EXPECT_EQ(app.titles, QStringList{QStringLiteral(
                              "Please select a directory where IDF board and components files will be placed.")});
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    app.answer = folder.path();
    // No answer is queued here, since a first export has nothing to ask about. Both files take
    // their name from the board.
    Export();
    EXPECT_TRUE(Read("Main Board.brd").startsWith(".HEADER\nBOARD_FILE 3.0"));
    EXPECT_TRUE(Read("Main Board.lib").contains("COMPONENT0 COMPONENT0 MM"));

    QFile old(folder.filePath(QStringLiteral("Main Board.brd")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing writes the buffered text to disk, so the next export and Read see the changed file.
    old.close();
    // One question covers both files, with the board file listed first and the paths in the
    // platform's own notation.
    const QString question = QStringLiteral("These files exist already:\n%1\n%2\n\nReplace them?")
                                 .arg(QDir::toNativeSeparators(folder.filePath(QStringLiteral("Main Board.brd"))),
                                      QDir::toNativeSeparators(folder.filePath(QStringLiteral("Main Board.lib"))));
    {
        // Each prompt lives for a single export, so an answer can't carry over to the next one.
        CTestPrompt prompt;
        prompt.QueueAnswer(IDNO, question);
        Export();
    }
    // The marker text survives, so No stops the export before the first write.
    EXPECT_EQ(Read("Main Board.brd"), "old");
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDYES, question);
        Export();
    }
    EXPECT_TRUE(Read("Main Board.brd").startsWith(".HEADER"));
}

TEST_F(IdfExportCommand, AModelWithoutBoardsIsTold)
{
    // A valid folder is given, so an empty folder at the end is due to the model and not to a
    // cancelled prompt.
    app.answer = folder.path();
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK,
                       QStringLiteral("The model has no layered board with a component on it: no IDF files were written."));
    Export();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
