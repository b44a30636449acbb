/*
 * Drives colour buttons, the multi-type FooButton and a progress bar adaptor with simulated input
 * and checks what their owners get to see. Modal pickers and menus are answered by a scripted
 * runner, so a script must be queued before the click or call that opens one. The colour tests
 * share a fixture with two buttons in one live dialog, whose command handler counts the clicks
 * that reach it. The other tests build their objects on the stack, after the application object
 * that widgets need.
 */
#include "DialogTestSupport.h"

#include "dialogs/ColorButton.h"
#include "dialogs/FooButton.h"
#include "dialogs/ProgressBarAdaptor.h"
#include "foundation/ColorRef.h"
#include "foundation/ui/ColorDlg.h"
#include "foundation/ui/DlgBuilder.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

constexpr int kColorId = 100;
constexpr int kOtherColorId = 101;

// A dialog with two colour buttons that counts the clicks it receives from each.
class CColorsDlg : public CDialogBase
{
public:
    CColorsDlg() : CDialogBase(700) {}
    void BuildTemplate(CDlgBuilder& b) override
    {
        first = b.Add(kColorId, new CColorButton);
        second = b.Add(kOtherColorId, new CColorButton);
        // The fixed size gives the swatch test known places to sample: x 10 for the swatch and x
        // 30 to 59 for the dots.
        first->setFixedSize(60, 22);
    }
    bool OnCmdMsg(int id, int code) override
    {
        // Any id but the first button's counts in slot 1. The command still goes on to the base
        // class, so counting does not swallow it.
        if (code == BN_CLICKED)
            ++clicks[id == kColorId ? 0 : 1];
        return CDialogBase::OnCmdMsg(id, code);
    }
    // Null until BuildTemplate has run, which the fixture brings about by creating the window.
    CColorButton* first = nullptr;
    CColorButton* second = nullptr;
    int clicks[2] = {0, 0};
};

// Counts the paint events a widget receives.
class CPaintCounter : public QObject
{
public:
    explicit CPaintCounter(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // False lets the paint go on to the widget, so counting does not change what is drawn.
        return false;
    }
    int paints = 0;
};

CScriptedModalRunner::DialogScript PickColor(uint32_t color, int result)
{
    // The values are captured by copy because the script runs later, when PickColor has long
    // returned.
    return [color, result](CDialogBase& d) {
        auto& picker = dynamic_cast<CColorDlg&>(d);
        picker.SetColor(color);
        picker.EndDialog(result);
    };
}

// The order of the members matters: the application must exist before the dialog's widgets and
// outlive them, and members are destroyed in reverse order.
class Buttons : public ::testing::Test
{
protected:
    Buttons() { EXPECT_TRUE(dialog.CreateWindowModeless()); }
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CColorsDlg dialog;
};

} // namespace

TEST_F(Buttons, AColourPickReachesTheDialogOnlyWhenConfirmed)
{
    dialog.first->SetColor(0x0000FF);
    runner.QueueDialog(PickColor(0x00FF00, IDCANCEL));
    QTest::mouseClick(dialog.first, Qt::LeftButton);
    EXPECT_EQ(dialog.first->GetColor(), 0x0000FFu);
    // A cancelled pick must be silent as well as without effect: no click may reach the dialog.
    EXPECT_EQ(dialog.clicks[0], 0);

    runner.QueueDialog(PickColor(0x00FF00, IDOK));
    QTest::mouseClick(dialog.first, Qt::LeftButton);
    EXPECT_EQ(dialog.first->GetColor(), 0x00FF00u);
    EXPECT_EQ(dialog.clicks[0], 1);

    // OK with the same colour is still a click the dialog hears.
    runner.QueueDialog(PickColor(0x00FF00, IDOK));
    QTest::mouseClick(dialog.first, Qt::LeftButton);
    EXPECT_EQ(dialog.clicks[0], 2);
    EXPECT_EQ(runner.DialogsRun(), 3);
}

TEST_F(Buttons, SettingTheSameColourDoesNotRepaint)
{
    dialog.first->SetColor(0x123456);
    // Lets the paint caused by the first colour happen before the counter is attached; otherwise
    // it would be counted as a repaint.
    QApplication::processEvents();
    CPaintCounter counter(dialog.first);
    dialog.first->SetColor(0x123456);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    dialog.first->SetColor(0x654321);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(Buttons, ButtonsWithTheBuiltInTableShareTheirCustomColours)
{
    uint32_t* table = CColorButton::GetBuiltInCustomColors();
    EXPECT_EQ(table[0], 0x606060u);
    EXPECT_EQ(table[15], 0xE0F0F0u);
    // The built-in table is static and outlives the test, so the entry changed below is saved here
    // and put back at the end.
    const uint32_t saved = table[3];
    runner.QueueDialog([](CDialogBase& d) {
        // When the picker opens, Qt's custom colours must already hold the button's table. A
        // change made there goes back into the table when the picker closes.
        EXPECT_EQ(ColorRefFromQColor(QColorDialog::customColor(3)), 0xC0A070u);
        QColorDialog::setCustomColor(3, QColorFromColorRef(0x010203));
        d.EndDialog(IDOK);
    });
    QTest::mouseClick(dialog.first, Qt::LeftButton);
    EXPECT_EQ(table[3], 0x010203u);
    runner.QueueDialog([](CDialogBase& d) {
        // The second button was not touched before, so it can see the new entry only through the
        // shared table.
        EXPECT_EQ(ColorRefFromQColor(QColorDialog::customColor(3)), 0x010203u);
        d.EndDialog(IDCANCEL);
    });
    QTest::mouseClick(dialog.second, Qt::LeftButton);

    // A button with its own table reads and writes that one only.
    uint32_t own[16] = {};
    // The button writes the edited entry back into this array, so the array has to exist for as
    // long as picks are made with it.
    dialog.second->SetCustomColors(own);
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_EQ(ColorRefFromQColor(QColorDialog::customColor(3)), 0u);
        QColorDialog::setCustomColor(3, QColorFromColorRef(0x0A0B0C));
        // The picker is cancelled, yet own[3] must change: custom colours are kept whatever
        // becomes of the pick itself.
        d.EndDialog(IDCANCEL);
    });
    QTest::mouseClick(dialog.second, Qt::LeftButton);
    EXPECT_EQ(own[3], 0x0A0B0Cu);
    EXPECT_EQ(table[3], 0x010203u);
    table[3] = saved;
}

TEST_F(Buttons, ADisabledColourButtonShowsNoSwatchAndGreyDots)
{
    CColorButton& button = *dialog.first;
    button.SetColor(0x0000FF); // red
    const QColor red(255, 0, 0);
    const QPoint swatch(10, button.height() / 2);
    EXPECT_EQ(button.grab().toImage().pixelColor(swatch), red);
    QImage enabled = button.grab().toImage();
    button.setEnabled(false);
    const QImage disabled = button.grab().toImage();
    EXPECT_NE(disabled.pixelColor(swatch), red);
    // The dots keep their place but lose the button-text colour.
    const QColor text = button.palette().color(QPalette::Active, QPalette::ButtonText);
    // Counts the pixels in the right half that match the text colour exactly. The active palette
    // group is named above so that the reference stays the enabled colour even though the button
    // is disabled by then.
    int enabledInk = 0;
    int disabledInk = 0;
    for (int y = 0; y < enabled.height(); ++y)
        for (int x = button.width() / 2; x < enabled.width(); ++x) {
            enabledInk += enabled.pixelColor(x, y) == text;
            disabledInk += disabled.pixelColor(x, y) == text;
        }
    EXPECT_GT(enabledInk, 0);
    EXPECT_EQ(disabledInk, 0);
}

TEST(FooButtons, ToggleCheckAndRadioTypesFollowReleasesInsideTheButton)
{
    CDialogTestApp app;
    struct Case
    {
        int type;
        // The expected check after the first and the second click. A toggle goes on and off again,
        // a radio stays on, and a push button never holds a check.
        bool afterOne;
        bool afterTwo;
    };
    for (const Case c : {Case{FooButton::kToggle, true, false}, Case{FooButton::kHotToggle, true, false},
                         Case{FooButton::kCheckBox, true, false}, Case{FooButton::kRadio, true, true},
                         Case{FooButton::kPush, false, false}}) {
        SCOPED_TRACE(c.type);
        FooButton button;
        button.resize(40, 20);
        button.SetButtonType(c.type);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(button.GetCheck(), c.afterOne);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(button.GetCheck(), c.afterTwo);
        // A press inside released outside changes nothing.
        const bool before = button.GetCheck();
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        // The button is 40 wide, so x 80 lies outside it. The press alone must not change the
        // check; the place of the release decides.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(80, 5));
        EXPECT_EQ(button.GetCheck(), before);
    }
}

TEST(FooButtons, TypesAndStylesOutOfRangeOnlyClearTheirFlags)
{
    CDialogTestApp app;
    FooButton button;
    EXPECT_EQ(button.GetButtonType(), FooButton::kPush);
    EXPECT_EQ(button.GetStyle(), FooButton::kTextCentred);
    button.SetButtonType(FooButton::kToggle);
    button.SetCheck(true);
    button.SetButtonType(FooButton::kHotToggle);
    EXPECT_TRUE(button.GetCheck()); // survives between the toggle types
    // The check belongs to the toggling types, so changing to a drop arrow drops it.
    button.SetButtonType(FooButton::kDropArrow);
    EXPECT_FALSE(button.GetCheck());
    // 12 is no valid type: the button keeps the drop arrow it had. The same goes for style 7,
    // which leaves the text centred.
    button.SetButtonType(12);
    EXPECT_EQ(button.GetButtonType(), FooButton::kDropArrow);
    button.SetStyle(7);
    EXPECT_EQ(button.GetStyle(), FooButton::kTextCentred);

    // A split button knows a press on its arrow part, the right 18 pixels.
    button.SetButtonType(FooButton::kSplitArrow);
    // At a width of 60 the arrow part begins at 60 - 18 = 42, so a press at 45 is on the arrow and
    // one at 40 is not.
    button.resize(60, 20);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(45, 10));
    EXPECT_TRUE(button.IsPressedOnArrow());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(45, 10));
    EXPECT_FALSE(button.IsPressedOnArrow());
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_FALSE(button.IsPressedOnArrow());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 10));
}

TEST(FooButtons, TrackMenuAnswersTheChosenCommandOrZero)
{
    CDialogTestApp app;
    CScriptedModalRunner runner;
    FooButton button;
    QMenu menu;
    // The number stored as the action's data is the command that TrackMenu returns when the action
    // is chosen.
    menu.addAction(QStringLiteral("Total Power"))->setData(32801);
    menu.addAction(QStringLiteral("Power Density"))->setData(32802);
    // Without a menu the answer is zero and nothing is run, which is why the runner counts two
    // menus below and not three.
    EXPECT_EQ(button.TrackMenu(nullptr), 0);
    runner.QueueMenuChoice(QStringLiteral("Power Density"));
    EXPECT_EQ(button.TrackMenu(&menu), 32802);
    runner.QueueMenuClose();
    EXPECT_EQ(button.TrackMenu(&menu), 0);
    EXPECT_EQ(runner.MenusRun(), 2);

    EnableAndRedraw(&button, false);
    EXPECT_FALSE(button.isEnabled());
    EnableAndRedraw(nullptr, true); // no window: nothing
}

namespace {

class CYieldOwner : public IYieldControlListener
{
public:
    bool OnYield() override
    {
        ++yields;
        // The answer tells the caller whether to go on; the test turns it to false to ask for a
        // stop.
        return goOn;
    }
    int yields = 0;
    bool goOn = true;
};

} // namespace

TEST(ProgressBarAdaptor, EachPhaseFillsItsBandAndTheOwnerDecidesWhetherToGoOn)
{
    CDialogTestApp app;
    QProgressBar bar;
    bar.setRange(0, 100);
    CYieldOwner owner;
    CProgressBarAdaptor adaptor(&bar, &owner);
    // The bar shows (offset + scale * fraction) of its range: 0.5 + 0.25 * 1.0 gives 75, and a
    // fraction of 0.5 gives 62.5.
    adaptor.m_fBandOffset = 0.5f;
    adaptor.m_fBandScale = 0.25f;
    EXPECT_EQ(adaptor.OnProgress(1.0f), S_OK);
    EXPECT_EQ(bar.value(), 75);
    EXPECT_EQ(owner.yields, 1);
    adaptor.OnProgress(0.5f);
    EXPECT_EQ(bar.value(), 63); // 62.5 rounded
    // A stray fraction keeps the bar in its range.
    adaptor.OnProgress(std::nanf(""));
    EXPECT_EQ(bar.value(), 0);
    adaptor.OnProgress(9.0f);
    EXPECT_EQ(bar.value(), 100);

    EXPECT_TRUE(adaptor.ContinueWork());
    owner.goOn = false;
    EXPECT_FALSE(adaptor.ContinueWork());
    // With no owner there is nobody to ask for a stop, so the work goes on.
    CProgressBarAdaptor alone(&bar, nullptr);
    EXPECT_TRUE(alone.ContinueWork());
}

TEST(ProgressBarAdaptor, AnswersItsInterfacesAndIsNeverFreedByRelease)
{
    CProgressBarAdaptor adaptor(nullptr, nullptr);
    // Starts out non-null so that the refused query can be seen to clear it.
    void* object = &adaptor;
    const TInterfaceId other = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(adaptor.QueryInterface(other, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(adaptor.QueryInterface(IID_IProgressListener, &object), S_OK);
    EXPECT_EQ(object, static_cast<IProgressListener*>(&adaptor));
    EXPECT_EQ(adaptor.QueryInterface(IID_IUnknown, &object), S_OK);
    EXPECT_EQ(adaptor.AddRef(), 3u);
    // The adaptor lives on the stack, so a Release that deleted it would be fatal. It must still
    // answer OnProgress after both calls return 0.
    EXPECT_EQ(adaptor.Release(), 0u);
    EXPECT_EQ(adaptor.Release(), 0u);
    EXPECT_EQ(adaptor.OnProgress(0.5f), S_OK); // no bar, no owner
}
