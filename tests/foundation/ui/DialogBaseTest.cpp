/*
 * Checks the life of a dialog: building its controls, passing their notifications on, running
 * modally or modeless, and ending. For a modal run a script is queued in the runner first; DoModal
 * then carries it out on the open dialog, and the script has to close the dialog with EndDialog, a
 * button or a key. The sample dialog counts the calls it receives, and the tests compare those
 * counts. OK reads the fields back before closing, Cancel does not.
 */
#include "dialogs/DialogTestSupport.h"

#include "common/TestPrompt.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <vector>

using namespace fxtest;

namespace {

class CSampleDlg : public CDialogBase
{
public:
    CSampleDlg() : CDialogBase(500)
    {
        MapCommand(10, [this] { ++pressed; });
        // Also fires when the dialog itself fills the edit, not only when a user types, so a test
        // resets the count before it types.
        MapNotify(20, EN_CHANGE, [this] { ++changed; });
    }
    void BuildTemplate(CDlgBuilder& b) override
    {
        b.BeginRow();
        b.Label(11, QStringLiteral("&Length"));
        b.Edit(20);
        b.EndRow();
        b.Button(10, QStringLiteral("&Press"));
        b.Label(12, QStringLiteral("&Lonely"));
        b.Button(13, QStringLiteral("Other"));
        b.StandardButtons(false);
    }
    bool OnInitDialog() override
    {
        // Counted before the outcome is decided, so a failed initialisation is counted too.
        ++initialised;
        // With initOk false the base class is not called at all, and the false result makes the
        // dialog give up.
        return initOk && CDialogBase::OnInitDialog();
    }
    void DoDataExchange(CDataExchange& dx) override { DDX_Number(dx, 20, value); }
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t) override
    {
        // Keeps only the message and its first parameter; the second one is ignored.
        messages.push_back({message, wParam});
        return true;
    }

    double value = 1.5;
    int pressed = 0;
    int changed = 0;
    int initialised = 0;
    bool initOk = true;
    std::vector<std::pair<uint32_t, intptr_t>> messages;
};

} // namespace

TEST(DialogBase, ControlsAreFoundByTheirIdsInTemplateOrderAndLabelsTakeTheNextEditAsBuddy)
{
    CSampleDlg dlg;
    CScriptedModalRunner runner;
    runner.QueueDialog([](CDialogBase& d) {
        auto* edit = d.GetDlgItemAs<QLineEdit>(20);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->objectName(), "20");
        EXPECT_EQ(GetDlgCtrlID(edit), 20);
        EXPECT_EQ(GetDlgItem(&d, 20), edit); // the free helper finds it through the map
        // The label's mnemonic focuses its edit; a label without one shows its text plainly.
        auto* label = d.GetDlgItemAs<QLabel>(11);
        // The pairing follows the template order: label 11 stands right before edit 20, while
        // label 12 is followed by a button and gets no buddy.
        EXPECT_EQ(label->buddy(), edit);
        EXPECT_EQ(label->text(), "&Length");
        auto* lonely = d.GetDlgItemAs<QLabel>(12);
        EXPECT_EQ(lonely->buddy(), nullptr);
        EXPECT_EQ(lonely->text(), "Lonely");
        // The dialog returns the text as the template gave it, with the ampersand, although the
        // label shows it without.
        EXPECT_EQ(d.GetDlgItemText(12), "&Lonely");
        std::vector<int> ids;
        for (QWidget* control : d.GetControls())
            ids.push_back(GetDlgCtrlID(control));
        // The OK and Cancel buttons come last because BuildTemplate adds them at its end.
        EXPECT_EQ(ids, (std::vector<int>{11, 20, 10, 12, 13, IDC_OK, IDC_CANCEL}));
        EXPECT_EQ(d.GetDlgItem(99), nullptr);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST(DialogBase, ControlsReportTheirNotificationsToTheDialogsOwnHandlers)
{
    CSampleDlg dlg;
    CScriptedModalRunner runner;
    runner.QueueDialog([&](CDialogBase& d) {
        dlg.changed = 0; // showing the value typed it once
        Click(d, 10);
        TypeText(d, 20, QStringLiteral("7"));
        EXPECT_EQ(dlg.pressed, 1);
        EXPECT_GE(dlg.changed, 1);
        // Button 13 exists, but no command is mapped to it, and false tells the caller so.
        EXPECT_FALSE(d.OnCmdMsg(13, BN_CLICKED)); // no handler
        // Escape is the Cancel command.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.value, 1.5); // Cancel reads nothing back
}

TEST(DialogBase, OkReadsTheFieldsBackAndARefusedFieldKeepsTheDialogOpenWithTheFocusOnIt)
{
    CTestPrompt prompt;
    CSampleDlg dlg;
    CScriptedModalRunner runner;
    runner.QueueDialog([&](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(20), "1.5");
        // Starts with the focus on a button, so that the refusal has to bring it to the edit.
        d.GetDlgItem(10)->setFocus();
        TypeText(d, 20, QStringLiteral("2x"));
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number"));
        Click(d, IDC_OK);
        // A refused field stops OK before it closes the dialog, so the script can go on in the
        // same run, correct the text and press OK again.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.GetDlgItem(20));
        EXPECT_EQ(d.GetDlgItemAs<QLineEdit>(20)->selectedText(), "2x");
        EXPECT_EQ(dlg.value, 1.5);
        TypeText(d, 20, QStringLiteral("2.25"));
        Click(d, IDC_OK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.value, 2.25);
}

TEST(DialogBase, AFailedInitialisationEndsDoModalWithMinusOneWithoutAModalLoop)
{
    CSampleDlg dlg;
    dlg.initOk = false;
    CScriptedModalRunner runner; // no script: a loop would fail the test
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(runner.DialogsRun(), 0);
    // Each run initialises again; the controls are built once.
    dlg.initOk = true;
    QWidget* edit = nullptr;
    runner.QueueDialog([&](CDialogBase& d) {
        edit = d.GetDlgItem(20);
        // EndDialog is not limited to the standard ids; its argument becomes the result of
        // DoModal.
        d.EndDialog(7);
    });
    EXPECT_EQ(dlg.DoModal(), 7);
    runner.QueueDialog([&](CDialogBase& d) {
        // The same pointer as in the previous run shows that BuildTemplate's controls are kept
        // between runs.
        EXPECT_EQ(d.GetDlgItem(20), edit);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // One failed run and two completed ones.
    EXPECT_EQ(dlg.initialised, 3);
}

TEST(DialogBase, PostedMessagesArriveAfterTheCurrentHandlerAndAreDroppedWhenTheDialogGoesFirst)
{
    // Created on the heap so that the test can destroy it while a message is still waiting.
    auto* dlg = new CSampleDlg;
    dlg->PostDlgMessage(2139, 5, 0);
    dlg->PostDlgMessage(2143, 1, 0);
    EXPECT_TRUE(dlg->messages.empty());
    QCoreApplication::processEvents();
    // Both arrive in the order in which they were posted, but only once the event loop runs.
    EXPECT_EQ(dlg->messages, (std::vector<std::pair<uint32_t, intptr_t>>{{2139, 5}, {2143, 1}}));
    dlg->PostDlgMessage(2139, 6, 0);
    delete dlg;
    QCoreApplication::processEvents(); // nothing reaches the deleted dialog
}

TEST(DialogBase, AModelessDialogShowsAndItsDestructionRunsPostNcDestroyOnce)
{
    class CModeless : public CSampleDlg
    {
    public:
        // Only counts. The dialogs of this test live on the stack, so this handler must not delete
        // them.
        void PostNcDestroy() override { ++destroyed; }
        int destroyed = 0;
    };
    CModeless dlg;
    ASSERT_TRUE(dlg.CreateWindowModeless());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.IsModelessWindow());
    EXPECT_EQ(dlg.GetDlgItemText(20), "1.5");
    dlg.DestroyWindow();
    // A second call on a destroyed window does nothing, so the count stays at 1.
    dlg.DestroyWindow();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.destroyed, 1);
    // A failed initialisation leaves it hidden.
    CModeless failing;
    failing.initOk = false;
    EXPECT_FALSE(failing.CreateWindowModeless());
    EXPECT_FALSE(failing.isVisible());
}

TEST(DialogBase, ReplacingAControlKeepsItsPlaceIdAndGroupFlag)
{
    CSampleDlg dlg;
    ASSERT_TRUE(dlg.CreateWindowModeless());
    auto* label = new QLabel(QStringLiteral("new"));
    dlg.ReplaceControl(11, label);
    EXPECT_EQ(dlg.GetDlgItem(11), label);
    EXPECT_EQ(dlg.GetControls().front(), label);
    // The new label was made without a parent; replacing puts it into the same parent as its
    // neighbour, the edit of that row.
    EXPECT_EQ(label->parentWidget(), dlg.GetDlgItem(20)->parentWidget());
    EXPECT_FALSE(label->property(kGroupStartProperty).toBool());
    // A control that goes before the dialog leaves the map.
    delete dlg.GetDlgItem(13);
    EXPECT_EQ(dlg.GetDlgItem(13), nullptr);
    // Seven controls were built. The replacement took the place of one and the deletion removed
    // another, which leaves six.
    EXPECT_EQ(dlg.GetControls().size(), 6u);
}
