/*
 * Checks three controls that are laid over a cell for editing: a text box, a combo box and a
 * button that runs a dialog. Each is made by CreateInPlace and ends by passing a reason number to
 * a completion listener, whose answer decides whether the control goes. An accepted end leaves the
 * deletion to the event loop, so the tests hold the controls in QPointer and call Flush to see
 * them vanish. The fixture supplies an active owner window and a second field that can take the
 * focus away.
 */
#include "DialogTestSupport.h"

#include "dialogs/InPlaceEditors.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <deque>

using namespace fxtest;

namespace {

// Records every end it hears and answers from a queue (accepting when the queue is empty).
class CRecordingListener : public CInPlaceTextBox::ICompletionListener,
                           public CInPlaceComboBox::ICompletionListener,
                           public CDialogCallButton::ICompletionListener
{
public:
    bool OnTextEditDone(int reason, CInPlaceTextBox* box) override
    {
        // The values are copied out during the call, because the control is deleted soon after an
        // accepted end.
        lastKey = box->GetLastKey();
        return Record(reason);
    }
    bool OnComboEditDone(int reason, CInPlaceComboBox* combo) override
    {
        selection = combo->GetSelection();
        return Record(reason);
    }
    bool OnDialogCallDone(int reason, CDialogCallButton* button) override
    {
        dialogResult = button->GetDialogResult();
        return Record(reason);
    }
    // The reason is logged before the answer is chosen. With answers = {false}, the first end is
    // refused and the next, finding the queue empty, is accepted.
    bool Record(int reason)
    {
        reasons.push_back(reason);
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<int> reasons;
    std::deque<bool> answers;
    int lastKey = 0;
    // -2 differs from -1, the selection an empty combo box reports, so a callback that never came
    // shows up.
    int selection = -2;
    int dialogResult = -1;
};

class InPlaceEditors : public ::testing::Test
{
protected:
    InPlaceEditors()
    {
        owner.resize(300, 200);
        elsewhere = new QLineEdit(&owner);
        elsewhere->setGeometry(0, 150, 100, 20);
        owner.show();
        QApplication::setActiveWindow(&owner);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
    }
    // Lets the ended controls go.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    CDialogTestApp app;
    QWidget owner;
    QLineEdit* elsewhere;
    CRecordingListener listener;
    const QRect cell{10, 10, 80, 20};
};

} // namespace

TEST_F(InPlaceEditors, TheTextBoxEndsWithTheReasonOfEachKey)
{
    struct Case
    {
        Qt::Key key;
        int reason;
    };
    for (const Case c : {Case{Qt::Key_Escape, 1}, Case{Qt::Key_Return, 2}, Case{Qt::Key_Enter, 2},
                         Case{Qt::Key_Tab, 3}, Case{Qt::Key_Up, 3}, Case{Qt::Key_Down, 3}}) {
        SCOPED_TRACE(c.key);
        listener.reasons.clear();
        QPointer<CInPlaceTextBox> box = CInPlaceTextBox::CreateInPlace(&owner, cell, &listener, 42);
        EXPECT_EQ(box->objectName(), "42");
        EXPECT_EQ(box->geometry(), cell);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A); // an ordinary key just edits
        QTest::keyClick(box, c.key);
        EXPECT_EQ(listener.reasons, std::vector<int>{c.reason});
        EXPECT_EQ(listener.lastKey, c.key); // Tab, Up and Down told apart
        // The box is hidden at once but still exists until Flush delivers its deferred delete.
        EXPECT_FALSE(box->isVisible());
        Flush();
        EXPECT_TRUE(box.isNull());
    }
}

TEST_F(InPlaceEditors, ARefusedEndKeepsTheTextBoxAndAFocusLossEndsItLater)
{
    QPointer<CInPlaceTextBox> box = CInPlaceTextBox::CreateInPlace(&owner, cell, &listener, 42);
    box->setFocus();
    listener.answers = {false};
    QTest::keyClick(box, Qt::Key_Return);
    // Delivering deferred deletes here proves that the refusal did not schedule one.
    Flush();
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());
    // Clicking elsewhere: focus lost, reason 0, and the box goes; nothing is heard after.
    elsewhere->setFocus();
    EXPECT_EQ(listener.reasons, (std::vector<int>{2, 0}));
    // The end was accepted but the box has not been deleted yet, so it can still be called. This
    // second end must not reach the listener.
    box->EndEdit(1);
    EXPECT_EQ(listener.reasons.size(), 2u);
    Flush();
    EXPECT_TRUE(box.isNull());
}

TEST_F(InPlaceEditors, WithoutAListenerEveryEndIsAccepted)
{
    QPointer<CInPlaceTextBox> box = CInPlaceTextBox::CreateInPlace(&owner, cell, nullptr, 1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    Flush();
    EXPECT_TRUE(box.isNull());
}

TEST_F(InPlaceEditors, AnOwnerThatGoesFirstHearsOneFocusLossWhileWhole)
{
    // Before an accepted end: reason 0 once, then no listener.
    listener.answers = {false};
    QPointer<CInPlaceTextBox> box = CInPlaceTextBox::CreateInPlace(&owner, cell, &listener, 7);
    box->setFocus();
    // The refusal queued above does not keep the listener attached. After this call the box
    // forgets it, so neither the focus loss nor EndEdit(2) is heard, and an owner being torn down
    // gets no later callback.
    box->EndForGoingOwner();
    EXPECT_EQ(listener.reasons, std::vector<int>{0});
    ASSERT_FALSE(box.isNull()); // refused: it dies with its parent, telling nobody
    elsewhere->setFocus();
    box->EndEdit(2);
    EXPECT_EQ(listener.reasons, std::vector<int>{0});
    delete box.data();

    // After an accepted end: nothing more.
    listener.reasons.clear();
    box = CInPlaceTextBox::CreateInPlace(&owner, cell, &listener, 7);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    // No Flush has run, so the box is still there to be called after its accepted end.
    box->EndForGoingOwner();
    EXPECT_EQ(listener.reasons, std::vector<int>{2});
}

TEST_F(InPlaceEditors, TheComboBoxEndsWithTheReasonOfEachKeyAndItsSelection)
{
    struct Case
    {
        Qt::Key key;
        int reason;
    };
    for (const Case c : {Case{Qt::Key_Escape, 1}, Case{Qt::Key_Return, 2}, Case{Qt::Key_Tab, 3}}) {
        SCOPED_TRACE(c.key);
        listener.reasons.clear();
        QPointer<CInPlaceComboBox> combo = CInPlaceComboBox::CreateInPlace(&owner, cell, &listener);
        EXPECT_EQ(combo->objectName(), "1");
        EXPECT_EQ(combo->GetSelection(), -1);
        combo->addItems({QStringLiteral("Linear"), QStringLiteral("Quadratic"), QStringLiteral("Cubic")});
        combo->setCurrentIndex(1);
        combo->setFocus();
        // Down moves from Quadratic, index 1, to Cubic, index 2, which is the selection reported
        // when the edit ends.
        QTest::keyClick(combo, Qt::Key_Down); // moves in the closed list, no end
        EXPECT_TRUE(listener.reasons.empty());
        QTest::keyClick(combo, c.key);
        EXPECT_EQ(listener.reasons, std::vector<int>{c.reason});
        EXPECT_EQ(listener.selection, 2);
        Flush();
        EXPECT_TRUE(combo.isNull());
    }
    QPointer<CInPlaceComboBox> combo = CInPlaceComboBox::CreateInPlace(&owner, cell, &listener);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    combo->setFocus();
    listener.reasons.clear();
    elsewhere->setFocus();
    EXPECT_EQ(listener.reasons, std::vector<int>{0});
    // Nothing was picked: adding items to an empty combo box makes the first one current, so index
    // 0 is reported.
    EXPECT_EQ(listener.selection, 0);
}

TEST_F(InPlaceEditors, PickingFromTheDroppedListEndsWithTwoAndClosingItElsewhereDoesNot)
{
    QPointer<CInPlaceComboBox> combo = CInPlaceComboBox::CreateInPlace(&owner, cell, &listener);
    combo->addItems({QStringLiteral("Linear"), QStringLiteral("Quadratic"), QStringLiteral("Cubic")});
    combo->setFocus();
    // Dropped and closed without a pick (a click elsewhere closes it): the edit goes on.
    combo->showPopup();
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_TRUE(listener.reasons.empty()); // the list taking the focus is no focus loss
    combo->hidePopup();
    // Gives work queued by closing the list a chance to run, so that a late end would show in the
    // next check.
    QApplication::processEvents();
    EXPECT_TRUE(listener.reasons.empty());
    ASSERT_FALSE(combo.isNull());
    // The later focus loss ends it.
    QApplication::setActiveWindow(&owner);
    combo->setFocus();
    elsewhere->setFocus();
    EXPECT_EQ(listener.reasons, std::vector<int>{0});
    listener.reasons.clear();
    combo = CInPlaceComboBox::CreateInPlace(&owner, cell, &listener);
    combo->addItems({QStringLiteral("Linear"), QStringLiteral("Quadratic"), QStringLiteral("Cubic")});
    combo->setFocus();

    // Dropped again, an item clicked.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QRect item = list->visualRect(list->model()->index(2, 0));
    // Item views take mouse input on their viewport, and visualRect uses the same coordinates. Row
    // 2 is Cubic.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(listener.reasons, std::vector<int>{2});
    EXPECT_EQ(listener.selection, 2);
}

TEST_F(InPlaceEditors, TheDialogButtonIgnoresFocusLossWhileItsDialogRuns)
{
    CScriptedModalRunner runner;
    CDialogBase picker(800);
    for (const int result : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(result);
        listener.reasons.clear();
        QPointer<CDialogCallButton> button = CDialogCallButton::CreateInPlace(&owner, cell, &listener, &picker);
        EXPECT_EQ(button->text(), "...");
        EXPECT_EQ(button->objectName(), QString::number(CDialogCallButton::kControlId));
        // The result is Cancel until a dialog has run, so a button that ends without one reads as
        // no choice.
        EXPECT_EQ(button->GetDialogResult(), IDCANCEL);
        button->setFocus();
        // The script is queued before the mouse press because the dialog runs inside it. It moves
        // the focus away while the dialog is running; if that counted as a focus loss, the log
        // would hold a 0 besides the final 1.
        runner.QueueDialog([&, result](CDialogBase& d) {
            EXPECT_TRUE(button->IsDialogRunning());
            elsewhere->setFocus(); // the dialog takes the focus
            d.EndDialog(result);
        });
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        // The reason is 1 for OK and for Cancel alike, so the listener has to read GetDialogResult
        // to tell them apart.
        EXPECT_EQ(listener.reasons, std::vector<int>{1});
        EXPECT_EQ(listener.dialogResult, result);
        Flush();
        EXPECT_TRUE(button.isNull());
    }
    // Tab and Escape end it as a focus loss does.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Escape}) {
        listener.reasons.clear();
        QPointer<CDialogCallButton> button = CDialogCallButton::CreateInPlace(&owner, cell, &listener, &picker);
        button->setFocus();
        QTest::keyClick(button, key);
        EXPECT_EQ(listener.reasons, std::vector<int>{0});
    }
    listener.reasons.clear();
    QPointer<CDialogCallButton> button = CDialogCallButton::CreateInPlace(&owner, cell, &listener, &picker);
    button->setFocus();
    elsewhere->setFocus();
    EXPECT_EQ(listener.reasons, std::vector<int>{0});
}
