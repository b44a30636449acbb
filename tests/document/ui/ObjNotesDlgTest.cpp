// The Notes dialog through the Notes command: Enter starts a new line, Ctrl+Enter is OK, Cancel
// changes nothing, and an emptied text leaves the object without notes.
#include "DocumentUiTestSupport.h"

#include "document/ui/ObjNotesDlg.h"
#include "model/shapes/CompObj.h"

#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdNotes = 32793;

class NotesTest : public DocUiTest
{
protected:
    // The block is selected here because the command works on the selection. It starts without
    // notes, which the undo in the first test relies on.
    NotesTest()
    {
        block = AddComp(Interior(), kKindSBL, "Block", {0, 0, 0}, {0.01, 0.01, 0.01});
        Select(block);
    }
    QString NotesText() const { return block->GetNotes() ? block->GetNotes()->GetText() : QStringLiteral("<none>"); }
    CCompObj* block;
};

QPlainTextEdit* TextOf(CDialogBase& dialog)
{
    return dialog.GetDlgItemAs<QPlainTextEdit>(CObjNotesDlg::kText);
}

} // namespace

TEST_F(NotesTest, EnterBreaksTheLineAndCtrlEnterKeepsTheText)
{
    runner.QueueDialog([&](CDialogBase& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Notes");
        EXPECT_EQ(TextOf(dialog)->toPlainText(), "");
        EXPECT_GE(dialog.minimumWidth(), 260);
        EXPECT_GE(dialog.minimumHeight(), 160);
        TextOf(dialog)->setFocus();
        QTest::keyClicks(TextOf(dialog), "first");
        QTest::keyClick(TextOf(dialog), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClicks(TextOf(dialog), "second");
        // Ctrl+Enter is the only thing in this script that ends the dialog; no button is clicked.
        QTest::keyClick(TextOf(dialog), Qt::Key_Return, Qt::ControlModifier);
    });
    // Counted before the command runs, so the whole edit must add up to a single undo step.
    // Undoing it takes the notes object away again instead of leaving a blank one.
    const int32_t steps = UndoSteps();
    EXPECT_TRUE(Run(kCmdNotes));
    EXPECT_EQ(NotesText(), "first\nsecond");
    EXPECT_EQ(UndoSteps(), steps + 1);
    doc.OnEditUndo();
    EXPECT_EQ(NotesText(), "<none>");
}

TEST_F(NotesTest, CancelChangesNothingAndAnEmptiedTextRemovesTheNotes)
{
    // The temporary reference ends with this statement, so the notes live on only through the
    // block.
    block->SetNotes(fx::MakeRef<CNodeNotes>(QStringLiteral("kept")).Get());
    runner.QueueDialog([&](CDialogBase& dialog) {
        EXPECT_EQ(TextOf(dialog)->toPlainText(), "kept");
        TextOf(dialog)->setPlainText("changed");
        Click(dialog, IDC_CANCEL);
    });
    Run(kCmdNotes);
    EXPECT_EQ(NotesText(), "kept");

    runner.QueueDialog([&](CDialogBase& dialog) {
        TextOf(dialog)->setPlainText("");
        Click(dialog, IDC_OK);
    });
    Run(kCmdNotes);
    EXPECT_EQ(NotesText(), "<none>");
}
