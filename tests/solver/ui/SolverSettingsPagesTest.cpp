// The pages' own rules: the linked solver choices, cores, Reset, the number of steps that follows
// the interval and the step, the output-time list and its distributions, the listing planes, the
// plot variables and reference temperature, and the restart file's automatic values.
#include "SolverSheetTestSupport.h"

#include "dialogs/UpDownArrows.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "foundation/UnitsTable.h"
#include "solver/ui/SSAMGPage.h"
#include "solver/ui/SSOutputPages.h"
#include "solver/ui/SSSolMethodPage.h"
#include "solver/ui/SSSteadyPage.h"
#include "solver/ui/SSSteadyPanel.h"
#include "solver/ui/SSTransientPanel.h"
#include "solver/ui/SolverSettingsDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// A missing control, or one that is not a button, reads as unchecked, so a false result does not
// show that the control exists.
bool IsChecked(const CDialogBase& page, int id)
{
    const auto* box = page.GetDlgItemAs<QAbstractButton>(id);
    return box && box->isChecked();
}

// A missing control reads as disabled. Qt also reports a control as disabled when a parent of it
// is disabled.
bool IsEnabled(const CDialogBase& page, int id)
{
    const QWidget* control = page.GetDlgItem(id);
    return control && control->isEnabled();
}

// Reads column 0 of each row, including the empty last row where a new time is typed. Expected
// lists for the output times therefore end in an empty string.
QStringList ListTexts(const CGridCtrl& grid)
{
    QStringList texts;
    for (int row = 0; row < grid.GetRows(); ++row)
        texts << grid.GetTextMatrix(row, 0);
    return texts;
}

// Tests set up Settings() first, work the pages inside the RunSheet callback and check what was
// stored after it returns. MakeTransient changes the run kind alone and is called before the sheet
// opens.
class SolverPages : public SolverSheetFixture
{
protected:
    // A transient project, so the transient panel and the curve box are in use.
    void MakeTransient() { Settings().m_nRunKind = CSolverSettings::kRunTransient; }
};

} // namespace

// ---- Solver Selection and AMG --------------------------------------------------------------------

TEST_F(SolverPages, FastAndUseAmgFollowEachOtherBothWays)
{
    RunSheet([&](CSolverSettingsDlg& sheet) {
        // Both tests that open an AMG page press this key before showing it.
        PressAmgKey(sheet);
        CDialogBase& method = ShowPage(sheet, kSolMethodPage);
        Click(method, CSSSolMethodPage::kPressureFast);
        auto& pressure = static_cast<CSSAMGPage&>(ShowPage(sheet, kPAmgPage));
        EXPECT_TRUE(pressure.IsUseAmgChecked());
        EXPECT_TRUE(IsEnabled(pressure, CSSAMGPage::kTolerance));
        EXPECT_TRUE(IsEnabled(pressure, CSSAMGPage::kReset));
        // The two equations are independent: choosing Fast for pressure must leave the temperature
        // page off, with its fields and its Reset button disabled.
        auto& temperature = static_cast<CSSAMGPage&>(ShowPage(sheet, kTAmgPage));
        EXPECT_FALSE(temperature.IsUseAmgChecked());
        EXPECT_FALSE(IsEnabled(temperature, CSSAMGPage::kUsePreconditioner));
        EXPECT_FALSE(IsEnabled(temperature, CSSAMGPage::kReset));
        // Now the other direction: checking the box on the AMG page must select Fast on the method
        // page. Index 1 is temperature, as it is in m_amg.
        Click(temperature, CSSAMGPage::kUseAmg);
        EXPECT_TRUE(IsEnabled(temperature, CSSAMGPage::kCoarsenType));
        EXPECT_TRUE(static_cast<CSSSolMethodPage&>(ShowPage(sheet, kSolMethodPage)).IsFastChosen(1));
        // The method page was shown again just above, so the reference from the start of the
        // callback is used once more. Economy must clear the box on the pressure page and disable
        // its fields.
        Click(method, CSSSolMethodPage::kPressureEconomy);
        EXPECT_FALSE(pressure.IsUseAmgChecked());
        EXPECT_FALSE(IsEnabled(pressure, CSSAMGPage::kTolerance));
        ClickOk(sheet);
    });
    // Pressure ends on Economy and temperature on Fast, so the two entries must differ. Had one
    // choice been written to both, one of these checks would fail.
    EXPECT_EQ(Settings().m_amg[0].useAmg, 0);
    EXPECT_EQ(Settings().m_amg[1].useAmg, 1);
}

// Starts from 4 cores. Checking the box replaces the number with All and locks the field; clearing
// it gives 1 and not the earlier 4. The last click checks it again, so OK stores 0, the value for
// all cores.
TEST_F(SolverPages, TheAllCoresBoxShowsAllAndStoresZeroAndClearedShowsOne)
{
    Settings().m_nCpuCores = 4;
    RunSheet([&](CSolverSettingsDlg& sheet) {
        CDialogBase& page = ShowPage(sheet, kSolMethodPage);
        EXPECT_FALSE(IsChecked(page, CSSSolMethodPage::kAllCores));
        EXPECT_EQ(page.GetDlgItemText(CSSSolMethodPage::kCores), "4");
        Click(page, CSSSolMethodPage::kAllCores);
        EXPECT_EQ(page.GetDlgItemText(CSSSolMethodPage::kCores), "All");
        EXPECT_FALSE(IsEnabled(page, CSSSolMethodPage::kCores));
        Click(page, CSSSolMethodPage::kAllCores);
        EXPECT_EQ(page.GetDlgItemText(CSSSolMethodPage::kCores), "1");
        EXPECT_TRUE(IsEnabled(page, CSSSolMethodPage::kCores));
        Click(page, CSSSolMethodPage::kAllCores);
        ClickOk(sheet);
    });
    EXPECT_EQ(Settings().m_nCpuCores, 0);
}

TEST_F(SolverPages, ResetOnTheTemperaturePagePutsItsDefaultsBackAndKeepsUseAmg)
{
    // Use AMG is set on because Reset must keep it. The fields after it get values that differ
    // from the ones expected after Reset, so a field that Reset skipped would show up below.
    Settings().m_amg[1].useAmg = 1;
    Settings().m_amg[1].usePreconditioner = 1;
    Settings().m_amg[1].maxRowSum = 0.1;
    Settings().m_amg[1].coarsenType = 2;
    Settings().m_amg[1].interpolationType = 1;
    Settings().m_amg[1].aggressiveLevels = 7;
    RunSheet([&](CSolverSettingsDlg& sheet) {
        PressAmgKey(sheet);
        CDialogBase& page = ShowPage(sheet, kTAmgPage);
        Click(page, CSSAMGPage::kReset);
        EXPECT_TRUE(IsChecked(page, CSSAMGPage::kUseAmg));
        EXPECT_FALSE(IsChecked(page, CSSAMGPage::kUsePreconditioner));
        EXPECT_EQ(page.GetDlgItemText(CSSAMGPage::kMaxRowSum), "0.45");
        auto* coarsen = page.GetDlgItemAs<QComboBox>(CSSAMGPage::kCoarsenType);
        // For this list the index and the text agree, both being 8. In the interpolation list
        // below, index 10 shows 13, so an index must not be taken for the stored value there.
        EXPECT_EQ(coarsen->currentIndex(), 8);
        EXPECT_EQ(coarsen->currentText(), "8");
        auto* interp = page.GetDlgItemAs<QComboBox>(CSSAMGPage::kInterpType);
        EXPECT_EQ(interp->currentIndex(), 10);
        EXPECT_EQ(interp->currentText(), "13");
        EXPECT_EQ(page.GetDlgItemText(CSSAMGPage::kAggLevels), "1");
        ClickOk(sheet);
    });
    // Compares the whole set, which also covers members that the page checks above do not look at.
    // Use AMG is the one member set apart from the defaults, since Reset leaves it alone.
    TAmgSettings expected = DefaultAmgSet(CSolverSettings::kAmgTemperature);
    expected.useAmg = 1;
    EXPECT_EQ(Settings().m_amg[1], expected);
}

// ---- Steady/Transient --------------------------------------------------------------------------------

TEST_F(SolverPages, TheAutomaticCourantBoxShowsTheGridsNumberAndStoresMinusOne)
{
    RunSheet([&](CSolverSettingsDlg& sheet) {
        CSSPage_Steady& panel = sheet.GetSteadyPage().GetSteadyPanel();
        // The expected text comes from the document's own number and the shared formatter, so the
        // test does not depend on the size of the grid.
        const QString automatic = FormatFieldNumber(doc.GetAutoCourantNumber());
        EXPECT_TRUE(IsChecked(panel, CSSPage_Steady::kAutoCourant));
        EXPECT_EQ(panel.GetDlgItemText(CSSPage_Steady::kCourant), automatic);
        EXPECT_FALSE(IsEnabled(panel, CSSPage_Steady::kCourant));
        // isVisibleTo asks whether the control would show if the panel did, so the answer holds
        // even when the panel itself is not on the screen.
        EXPECT_FALSE(panel.GetDlgItem(CSSPage_Steady::kDisplayResiduals)->isVisibleTo(&panel));
        Click(panel, CSSPage_Steady::kAutoCourant);
        // The 9 typed while the box is clear must not survive checking it again: the field returns
        // to the automatic number, and OK stores -1 instead of either number.
        TypeText(panel, CSSPage_Steady::kCourant, "9");
        Click(panel, CSSPage_Steady::kAutoCourant);
        EXPECT_EQ(panel.GetDlgItemText(CSSPage_Steady::kCourant), automatic);
        ClickOk(sheet);
    });
    EXPECT_EQ(Settings().m_dCourantNumber, -1.0);
}

// Interval, step and count are tied together, and the field edited decides which of the others is
// worked out again. A new count or interval changes the step, while a new step changes the count.
// The cases run on from one another, so their order matters.
TEST_F(SolverPages, TheNumberOfStepsFollowsIntervalAndStepAndIsEmptyWhenItCannotBeCounted)
{
    MakeTransient();
    Settings().m_dTimeInterval = 100.0;
    RunSheet([&](CSolverSettingsDlg& sheet) {
        CSSPage_Transient& panel = sheet.GetSteadyPage().GetTransientPanel();
        using T = CSSPage_Transient;
        EXPECT_EQ(panel.GetDlgItemText(T::kSteps), "10000"); // 100 s by the default 0.01 s
        // 100 s in 8 steps gives a step of 12.5 s.
        TypeText(panel, T::kSteps, "8");
        EXPECT_EQ(panel.GetDlgItemText(T::kStep), "12.5");
        // 100 / 30 is 3.33, and the count is rounded up to 4 so that the steps cover the whole
        // interval.
        TypeText(panel, T::kStep, "30");
        EXPECT_EQ(panel.GetDlgItemText(T::kSteps), "4");
        // The interval keeps the count of 4 and changes the step, 200 / 4 = 50, so the 30 s typed
        // before is replaced.
        TypeText(panel, T::kInterval, "200");
        EXPECT_EQ(panel.GetDlgItemText(T::kStep), "50");
        // 200 s by 1e-12 s passes the int32 range: no count rather than a wrapped one.
        TypeText(panel, T::kStep, "1e-12");
        EXPECT_EQ(panel.GetDlgItemText(T::kSteps), "");
        // A negative step gives no count either. The field recovers as soon as a usable step is
        // typed: 200 / 40 = 5.
        TypeText(panel, T::kStep, "-5");
        EXPECT_EQ(panel.GetDlgItemText(T::kSteps), "");
        TypeText(panel, T::kStep, "40");
        EXPECT_EQ(panel.GetDlgItemText(T::kSteps), "5");
        ClickOk(sheet);
    });
    EXPECT_EQ(Settings().m_dTimeInterval, 200.0);
    EXPECT_EQ(Settings().m_timeStep.GetValue(), 40.0);
}

// Runs the sheet once for each run kind. Both passes end in Cancel, so the curve attached in the
// transient pass is not stored through OK before the steady one starts.
TEST_F(SolverPages, TheCurveBoxEmptiesTheStepsInATransientProjectAndIsOffInASteadyOne)
{
    for (const bool transient : {true, false}) {
        SCOPED_TRACE(transient);
        Settings().m_nRunKind = transient ? 1 : 0;
        RunSheet([&](CSolverSettingsDlg& sheet) {
            CSSPage_Transient& panel = sheet.GetSteadyPage().GetTransientPanel();
            EXPECT_EQ(IsEnabled(panel, CSSPage_Transient::kCurve), transient);
            if (transient) {
                // A curve kept from before comes back when the box is turned on, without the editor.
                fx::RefPtr<CPieceLinearFunc> curve(new CPieceLinearFunc({{0.0, 0.5}, {10.0, 1.0}}));
                // Attaches the curve and then switches it off, which leaves the step a constant
                // with a curve in reserve. That is the state in which checking the box has
                // something to bring back.
                panel.GetTimeStepEdit().GetPlainValue().SetFunction(curve.Get());
                panel.GetTimeStepEdit().GetPlainValue().UseFunction(false);
                Click(panel, CSSPage_Transient::kCurve);
                // Lets posted events run before the fields are checked, in case the panel finishes
                // its update after the click has returned.
                QCoreApplication::processEvents();
                EXPECT_TRUE(IsChecked(panel, CSSPage_Transient::kCurve));
                EXPECT_FALSE(IsEnabled(panel, CSSPage_Transient::kSteps));
                // With a curve the step varies over the run, so a single count has no meaning and
                // the field is emptied as well as disabled. Clearing the box brings back the count
                // for the constant step, 100.
                EXPECT_EQ(panel.GetDlgItemText(CSSPage_Transient::kSteps), "");
                Click(panel, CSSPage_Transient::kCurve);
                QCoreApplication::processEvents();
                EXPECT_TRUE(IsEnabled(panel, CSSPage_Transient::kSteps));
                EXPECT_EQ(panel.GetDlgItemText(CSSPage_Transient::kSteps), "100");
            }
            ClickCancel(sheet);
        });
    }
}

namespace {

// Types into the list as the user does: a key on the grid opens the cell editor with it.
void TypeTime(CSSPage_Transient& panel, const QString& text, Qt::Key end = Qt::Key_Return,
              Qt::KeyboardModifiers modifiers = {})
{
    CGridCtrl* grid = panel.GetGrid();
    // For the text 20, the 2 goes to the grid and opens the editor, and the 0 goes to the editor
    // itself. The end key then closes or refuses the edit.
    QTest::keyClicks(grid, text.left(1));
    CInPlaceTextBox* box = panel.GetCellEditor();
    // A failed ASSERT leaves this helper but not the test that called it, so callers go on and
    // check the result themselves.
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, text.mid(1));
    QTest::keyClick(box, end, modifiers);
}

} // namespace

// One list is carried through the whole test, so each step starts from the rows the step before it
// left. Rows are counted from 0, and the last one is the empty row for new times.
TEST_F(SolverPages, TimesTypedIntoTheListGoInOrderAndTheSelectionMovesByTheKeyThatEndedTheEdit)
{
    MakeTransient();
    Settings().m_outputTimes = {10.0, 30.0};
    RunSheet([&](CSolverSettingsDlg& sheet) {
        CSSPage_Transient& panel = sheet.GetSteadyPage().GetTransientPanel();
        CGridCtrl* grid = panel.GetGrid();
        EXPECT_EQ(ListTexts(*grid), (QStringList{"10", "30", ""}));
        // Row 2 is the empty row. The 20 typed there is sorted into row 1, and Enter moves down
        // from that place to row 2, not from the row where the typing began.
        grid->SetRow(2);
        TypeTime(panel, "20"); // Enter: one row down from the new row
        EXPECT_EQ(ListTexts(*grid), (QStringList{"10", "20", "30", ""}));
        EXPECT_EQ(grid->GetRow(), 2);
        EXPECT_EQ(panel.GetCellEditor(), nullptr);
        // Replacing a row: F2 edits its text.
        grid->SetRow(0);
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_NE(panel.GetCellEditor(), nullptr);
        EXPECT_EQ(panel.GetCellEditor()->text(), "10");
        // The typed 40 replaces the 10 that F2 put in the editor instead of being added to it. The
        // time then sorts into row 2, and Up moves from there to row 1.
        QTest::keyClicks(panel.GetCellEditor(), "40");
        QTest::keyClick(panel.GetCellEditor(), Qt::Key_Up);
        EXPECT_EQ(ListTexts(*grid), (QStringList{"20", "30", "40", ""}));
        EXPECT_EQ(grid->GetRow(), 1);
        // Shift+Up and Ctrl+Tab end the edit without moving.
        grid->SetRow(3);
        // The 50 is the largest time, so it stays in row 3 where it was typed, and a selection
        // that does not move is still on row 3.
        TypeTime(panel, "50", Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(grid->GetRow(), 3);
        // Escape discards; Delete removes the selected time.
        grid->SetRow(4);
        TypeTime(panel, "60", Qt::Key_Escape);
        EXPECT_EQ(ListTexts(*grid), (QStringList{"20", "30", "40", "50", ""}));
        grid->SetRow(0);
        // Row 0 holds 20 by now, since the 10 was replaced earlier.
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(ListTexts(*grid), (QStringList{"30", "40", "50", ""}));
        ClickOk(sheet);
    });
    // The stored list has the times in order and leaves out the grid's empty row.
    EXPECT_EQ(Items(Settings().m_outputTimes), (std::vector<double>{30.0, 40.0, 50.0}));
}

// Covers three refusals: text that is no number, a time so close to one on the list that it counts
// as the same, and 1e400, which is beyond the range of a double.
TEST_F(SolverPages, ABadOrRepeatedTimeIsRefusedAndTheEditorStaysOpenAndEmpty)
{
    MakeTransient();
    Settings().m_outputTimes = {5.0};
    RunSheet([&](CSolverSettingsDlg& sheet) {
        CSSPage_Transient& panel = sheet.GetSteadyPage().GetTransientPanel();
        CGridCtrl* grid = panel.GetGrid();
        grid->SetRow(1);
        const struct
        {
            const char* typed;
            const char* message;
        } refused[] = {{"abc", "Please enter a valid number."},
                       {"5.00000001", "The specified time is already on the list."},
                       {"1e400", "Please enter a valid number."}};
        for (const auto& r : refused) {
            SCOPED_TRACE(r.typed);
            // The answer has to be queued before the typing, because the message comes up while
            // TypeTime is still sending its end key.
            prompt.QueueAnswer(IDOK, QString::fromLatin1(r.message));
            TypeTime(panel, QString::fromLatin1(r.typed));
            ASSERT_NE(panel.GetCellEditor(), nullptr);
            EXPECT_EQ(panel.GetCellEditor()->text(), "");
            // Escape closes the editor that the refusal left open, so the next case can open a new
            // one by typing on the grid.
            QTest::keyClick(panel.GetCellEditor(), Qt::Key_Escape);
            EXPECT_EQ(panel.GetCellEditor(), nullptr);
        }
        EXPECT_EQ(ListTexts(*grid), (QStringList{"5", ""}));
        // A row may keep its own time when retyped.
        grid->SetRow(0);
        QTest::keyClick(grid, Qt::Key_F2);
        // The row's own 5 must not count as a repeat of itself. No answer is queued here, as no
        // message is expected.
        QTest::keyClick(panel.GetCellEditor(), Qt::Key_Return);
        EXPECT_EQ(ListTexts(*grid), (QStringList{"5", ""}));
        ClickCancel(sheet);
    });
}

TEST_F(SolverPages, RemoveAllEmptiesTheList)
{
    MakeTransient();
    Settings().m_outputTimes = {1.0, 2.0};
    RunSheet([&](CSolverSettingsDlg& sheet) {
        CSSPage_Transient& panel = sheet.GetSteadyPage().GetTransientPanel();
        Click(panel, CSSPage_Transient::kRemoveAll);
        // The empty row stays in the grid so that a time can still be typed, while the stored list
        // ends up with no entries.
        EXPECT_EQ(ListTexts(*panel.GetGrid()), (QStringList{""}));
        ClickOk(sheet);
    });
    EXPECT_TRUE(Settings().m_outputTimes.IsEmpty());
}

TEST_F(SolverPages, DistributionsAddEvenlySpacedTimesWithoutRepeatsAndRefuseBadSettings)
{
    using T = CSSPage_Transient;
    // A count is a number of steps, so 3 steps of 5 from 10 give four times, 10 to 25. In that
    // mode Max is ignored, which is why its 1 below Min does no harm. The smallest step allowed
    // comes from the limit of 100000 steps: a range of 1000 gives 1000 / 100000 = 0.01. A focus of
    // 0 means that the focus is not checked.
    const struct
    {
        const char* name;
        int mode; // 0 Min/Max/Step Size, 1 # of Steps
        const char* min;
        const char* max;
        const char* step;
        const char* count;
        QStringList expected;  // the list after (the empty row left out)
        const char* message;   // or the refusal
        int focus;
    } cases[] = {
        {"max and step", 0, "0", "1", "0.25", "10", {"0", "0.25", "0.5", "0.75", "1"}, nullptr, 0},
        {"count", 1, "10", "1", "5", "3", {"10", "15", "20", "25"}, nullptr, 0},
        // 3 x 0.1 lies above 0.3 in doubles: within the list's closeness it counts as Max.
        {"rounding at max", 0, "0", "0.3", "0.1", "10", {"0", "0.1", "0.2", "0.3"}, nullptr, 0},
        {"min not below max", 0, "2", "2", "0.5", "10", {}, "Please specify Min < Max", 0},
        {"step size zero", 0, "0", "1", "0", "10", {}, "Please specify Step Size greater than 0.", 0},
        {"no steps", 1, "0", "1", "0.5", "0", {}, "Please specify Number of Steps greater than 0. ", 0},
        {"too many steps", 1, "0", "1", "0.5", "100001", {},
         "Please enter a number less than or equal to 100000.", T::kCount},
        {"step too small", 0, "0", "1000", "0.001", "10", {},
         "Please enter a number greater than or equal to 0.01.", T::kStepSize},
    };
    MakeTransient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunSheet([&](CSolverSettingsDlg& sheet) {
            CSSPage_Transient& panel = sheet.GetSteadyPage().GetTransientPanel();
            // The mode must be chosen first, because it decides which of Max and the count is
            // enabled. The typing below fills in the enabled one alone.
            Click(panel, c.mode == 0 ? T::kMaxMode : T::kCountMode);
            EXPECT_EQ(IsEnabled(panel, T::kMax), c.mode == 0);
            EXPECT_EQ(IsEnabled(panel, T::kCount), c.mode == 1);
            TypeText(panel, T::kMin, c.min);
            if (c.mode == 0)
                TypeText(panel, T::kMax, c.max);
            TypeText(panel, T::kStepSize, c.step);
            if (c.mode == 1)
                TypeText(panel, T::kCount, c.count);
            if (c.message)
                prompt.QueueAnswer(IDOK, QString::fromLatin1(c.message));
            Click(panel, T::kAddDistribution);
            // A refused distribution has no expected times, so the list must still be just the
            // empty row: nothing may be added before the settings are checked.
            QStringList expected = c.expected;
            expected << "";
            EXPECT_EQ(ListTexts(*panel.GetGrid()), expected);
            if (c.focus) {
                // For a value outside its limits, the focus must be on the field that has to be
                // corrected.
                EXPECT_EQ(FocusedId(panel), c.focus);
            }
            // Cancel discards the added times, so the next case starts from an empty list again.
            ClickCancel(sheet);
        });
    }
}

TEST_F(SolverPages, ASecondDistributionMergesWithTheListDroppingTimesWithinTheListsCloseness)
{
    MakeTransient();
    // 5.00000001 is near enough to the distribution's 5 to count as the same time, and 12 lies
    // outside its range and must be kept.
    Settings().m_outputTimes = {5.00000001, 12.0};
    RunSheet([&](CSolverSettingsDlg& sheet) {
        using T = CSSPage_Transient;
        CSSPage_Transient& panel = sheet.GetSteadyPage().GetTransientPanel();
        Click(panel, T::kCountMode);
        TypeText(panel, T::kMin, "0");
        TypeText(panel, T::kStepSize, "5");
        TypeText(panel, T::kCount, "2");
        Click(panel, T::kAddDistribution);
        // The distribution gives 0, 5 and 10. Two times near 5 would show as two rows, so the
        // single 5 proves that one was dropped; the text does not tell which of them stayed.
        EXPECT_EQ(ListTexts(*panel.GetGrid()), (QStringList{"0", "5", "10", "12", ""}));
        ClickCancel(sheet);
    });
}

// The limits belong to the arrows. A typed count may go higher, as the distribution cases accept
// up to 100000. At 1 and at 1000 a further click leaves the number as it is, and the last click
// shows that the arrows still work after meeting a limit.
TEST_F(SolverPages, TheStepsSpinStepsWithinOneToAThousand)
{
    MakeTransient();
    RunSheet([&](CSolverSettingsDlg& sheet) {
        using T = CSSPage_Transient;
        CSSPage_Transient& panel = sheet.GetSteadyPage().GetTransientPanel();
        Click(panel, T::kCountMode);
        auto* spin = panel.GetDlgItemAs<CUpDownArrows>(T::kCountSpin);
        ASSERT_NE(spin, nullptr);
        TypeText(panel, T::kCount, "1");
        spin->Decrement()->click();
        EXPECT_EQ(panel.GetDlgItemText(T::kCount), "1");
        TypeText(panel, T::kCount, "1000");
        spin->Increment()->click();
        EXPECT_EQ(panel.GetDlgItemText(T::kCount), "1000");
        spin->Decrement()->click();
        EXPECT_EQ(panel.GetDlgItemText(T::kCount), "999");
        ClickCancel(sheet);
    });
}

// ---- Listing, plot and restart ------------------------------------------------------------------------

namespace {

// Gives the planes listed for the axis chosen at the moment, in list order. If the list control is
// missing the result is empty.
QStringList Planes(const CDialogBase& page)
{
    QStringList texts;
    const auto* list = page.GetDlgItemAs<QListWidget>(CSSListingPage::kSelected);
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// Plane numbers start at 1 and end at the axis's cell count. Of 0, 5 and 1000000 only the 5 is a
// plane of the grid, so the other two are dropped when the page shows them, and OK stores the
// shortened list.
TEST_F(SolverPages, TheListingPageCountsTheGridsCellsAndPrunesItsOwnCopyOfThePlanes)
{
    Settings().m_bSaveListing = 1;
    Settings().m_listPlanes[0] = {0, 5, 1000000};
    Settings().m_listPlanes[1] = {1, 2};
    RunSheet([&](CSolverSettingsDlg& sheet) {
        auto& page = static_cast<CSSListingPage&>(ShowPage(sheet, kListingPage));
        for (int axis = 0; axis < 3; ++axis) {
            // Plane 5 has to exist for the checks below to mean anything, so a smaller grid stops
            // the test here.
            ASSERT_GE(page.GetCellCount(axis), 5) << axis;
        }
        EXPECT_EQ(page.GetDlgItemText(CSSListingPage::kAxisX),
                  QStringLiteral("&X - %1 Planes").arg(page.GetCellCount(0)));
        EXPECT_EQ(Planes(page), (QStringList{"5"}));
        EXPECT_EQ(page.GetDlgItemText(CSSListingPage::kPlane), "1");
        // Choosing another axis swaps the list for that axis's planes. Both of these are in range
        // and must come through unchanged.
        Click(page, CSSListingPage::kAxisY);
        EXPECT_EQ(Planes(page), (QStringList{"1", "2"}));
        ClickOk(sheet);
    });
    EXPECT_EQ(Items(Settings().m_listPlanes[0]), (std::vector<int32_t>{5}));
    EXPECT_EQ(Items(Settings().m_listPlanes[1]), (std::vector<int32_t>{1, 2}));
}

// One list is built up and taken down again, so the sizes and rows checked later depend on the
// planes added earlier. The cell count is read from the page, which keeps the limits right for
// whatever grid the document has.
TEST_F(SolverPages, AddingAPlaneInsertsItInOrderAndMovesTheFieldToTheNextFreeNumber)
{
    Settings().m_bSaveListing = 1;
    RunSheet([&](CSolverSettingsDlg& sheet) {
        auto& page = static_cast<CSSListingPage&>(ShowPage(sheet, kListingPage));
        const int cells = page.GetCellCount(0);
        using L = CSSListingPage;
        EXPECT_FALSE(IsEnabled(page, L::kRemove));
        for (const char* plane : {"1", "2", "4"}) {
            TypeText(page, L::kPlane, plane);
            Click(page, L::kAdd);
        }
        // 3 goes between 2 and 4. The next number, 4, is already listed, so the field moves on to
        // 5.
        TypeText(page, L::kPlane, "3");
        Click(page, L::kAdd);
        EXPECT_EQ(Planes(page), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(page.GetDlgItemText(L::kPlane), "5");
        // The last plane leaves the field where it is.
        TypeText(page, L::kPlane, QString::number(cells));
        Click(page, L::kAdd);
        EXPECT_EQ(page.GetDlgItemText(L::kPlane), QString::number(cells));
        // Out of range, and a repeat that is ignored.
        prompt.QueueAnswer(IDOK, "Please enter a number greater than or equal to 1.");
        TypeText(page, L::kPlane, "0");
        Click(page, L::kAdd);
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number less than or equal to %1.").arg(cells));
        TypeText(page, L::kPlane, QString::number(cells + 1));
        Click(page, L::kAdd);
        // No answer is queued for the repeated 2, as it is passed over without a message. The size
        // of 5 below is 1 to 4 and the last plane.
        TypeText(page, L::kPlane, "2");
        Click(page, L::kAdd);
        EXPECT_EQ(Planes(page).size(), 5);
        // Remove takes the selected one; the selection stays within the list.
        page.GetDlgItemAs<QListWidget>(L::kSelected)->setCurrentRow(4);
        Click(page, L::kRemove);
        EXPECT_EQ(Planes(page), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(page.GetDlgItemAs<QListWidget>(L::kSelected)->currentRow(), 3);
        Click(page, L::kAddAll);
        // Add All fills in the planes still absent without repeating the four already there, so
        // the size equals the cell count.
        EXPECT_EQ(Planes(page).size(), cells);
        EXPECT_FALSE(IsEnabled(page, L::kAdd)) << "every plane is listed";
        Click(page, L::kRemoveAll);
        EXPECT_TRUE(Planes(page).isEmpty());
        EXPECT_FALSE(IsEnabled(page, L::kRemoveAll));
        // Volume listings have no planes.
        Click(page, L::kVolume);
        EXPECT_FALSE(IsEnabled(page, L::kPlane));
        EXPECT_FALSE(IsEnabled(page, L::kAddAll));
        // Saving was on from the start, so this click turns it off, and the path and the units
        // must follow.
        Click(page, CSSFilePageBase::kSave);
        EXPECT_FALSE(IsEnabled(page, CSSFilePageBase::kPath));
        EXPECT_FALSE(IsEnabled(page, L::kUnitsSI));
        ClickCancel(sheet);
    });
}

TEST_F(SolverPages, UncheckingEveryPlotVariableClearsTheSaveBoxAndCheckingItAgainChecksP)
{
    RunSheet([&](CSolverSettingsDlg& sheet) {
        CDialogBase& page = ShowPage(sheet, kPlotPage);
        EXPECT_FALSE(IsEnabled(page, CSSPlotPage::kRefTemperature)) << "h is off";
        // A click toggles a box, so the ones that are already clear are skipped; clicking them
        // would switch them on.
        for (const int id : CSSPlotPage::kVariableIds)
            if (IsChecked(page, id))
                Click(page, id);
        EXPECT_FALSE(IsChecked(page, CSSFilePageBase::kSave));
        EXPECT_FALSE(IsEnabled(page, CSSFilePageBase::kPath));
        // Saving a plot needs at least one variable, so turning it back on checks the first one,
        // P.
        Click(page, CSSFilePageBase::kSave);
        EXPECT_TRUE(IsChecked(page, CSSPlotPage::kVariableIds[0]));
        // Entry 4 is h, the variable that uses the reference temperature. The field was disabled
        // while h was off and must open now.
        Click(page, CSSPlotPage::kVariableIds[4]);
        EXPECT_TRUE(IsEnabled(page, CSSPlotPage::kRefTemperature));
        // One file for all times applies to transient runs only, as chosen on the first page.
        EXPECT_FALSE(IsEnabled(page, CSSPlotPage::kSingleFile));
        // The click goes to the first page while the plot page is the one being shown, so the
        // change must reach a page that already exists.
        Click(sheet.GetSteadyPage(), CSSSteadyPage::kTransient);
        EXPECT_TRUE(IsEnabled(page, CSSPlotPage::kSingleFile));
        ClickCancel(sheet);
    });
}

// An automatic value is stored as -1 while the field shows the number in use. OK must therefore
// tell a number left as shown from one that was typed, and not store the shown number as a fixed
// choice.
TEST_F(SolverPages, AnAutomaticReferenceTemperatureStaysAutomaticUnlessTheNumberIsChanged)
{
    app.GetUnitsTable()->GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(1);
    // An automatic value that the field rounds when it shows it in degrees Celsius.
    doc.GetGlobalSettings()->m_dRefTemperature = 301.123456789;
    // h has to be plotted, or the reference temperature field would be disabled.
    Settings().m_plot[CSolverSettings::kPlotH] = 1;
    const struct
    {
        const char* typed; // nullptr: left as shown
        double stored;
    } cases[] = {{nullptr, -1.0}, {"40", 313.15}};
    for (const auto& c : cases) {
        // Set again for each case so that both start from automatic, whatever the case before has
        // stored.
        Settings().m_dHtcRefTemperature = -1.0;
        RunSheet([&](CSolverSettingsDlg& sheet) {
            CDialogBase& page = ShowPage(sheet, kPlotPage);
            EXPECT_EQ(page.GetDlgItemText(CSSPlotPage::kRefTemperature), "26.9735");
            if (c.typed)
                TypeText(page, CSSPlotPage::kRefTemperature, c.typed);
            ClickOk(sheet);
        });
        // The setting is kept in kelvin whatever unit is shown: a typed 40 degrees Celsius is
        // stored as 40 + 273.15 = 313.15.
        EXPECT_NEAR(Settings().m_dHtcRefTemperature, c.stored, 1e-9) << (c.typed ? c.typed : "as shown");
    }
    // Undoes the unit chosen at the top of the test, so later users of the table get the first
    // units again.
    app.GetUnitsTable()->ResetToFirstUnits();
}

TEST_F(SolverPages, ThePlotPathShownAsTheFirstPerTimeFileIsNotStoredBackWhenLeftAlone)
{
    QTemporaryDir dir;
    // The project path gives the plot file its folder and its base name, so it must be set before
    // the sheet opens.
    doc.SetPathName(QDir(dir.path()).filePath("proj.hqd"));
    MakeTransient();
    Settings().m_bSingleTransientFile = 0;
    // An empty file is enough, since the page needs to find its name and not read it. The
    // temporary folder is deleted with its contents when the test ends.
    QFile perTime(QDir(dir.path()).filePath("proj_0.5_sec.plt"));
    ASSERT_TRUE(perTime.open(QIODevice::WriteOnly));
    perTime.close();
    RunSheet([&](CSolverSettingsDlg& sheet) {
        CDialogBase& page = ShowPage(sheet, kPlotPage);
        EXPECT_EQ(page.GetDlgItemText(CSSFilePageBase::kPath), perTime.fileName());
        ClickOk(sheet);
    });
    // The page shows a full path that it found on disk, but the setting holds just an extension.
    // Leaving the field alone must keep that short form, or the project would be tied to the file
    // of one time.
    EXPECT_EQ(Settings().m_strPlotFile, ".plt");
}

TEST_F(SolverPages, BrowseOffersTheFileFilterAndTakesTheChosenPath)
{
    struct CBrowseApp : CDialogTestApp
    {
        // Records what the page asked for and returns the scripted answer. An empty answer stands
        // for a cancelled dialog.
        QString PromptSaveFileName(const QString& filter, const QString& initialName) override
        {
            filters << filter;
            initial << initialName;
            return answer;
        }
        QStringList filters, initial;
        QString answer;
    };
    // The fixture's facade is replaced for this test by one that scripts the file dialog.
    CBrowseApp browse;
    QTemporaryDir dir;
    doc.SetPathName(QDir(dir.path()).filePath("proj.hqd"));
    const QString chosen = QDir(dir.path()).filePath("chosen.fld");
    RunSheet([&](CSolverSettingsDlg& sheet) {
        // The order of the pages is also the order in which the filters are recorded and compared
        // below.
        for (const int page : {kListingPage, kPlotPage, kRestartPage}) {
            CDialogBase& p = ShowPage(sheet, page);
            if (page == kListingPage)
                Click(p, CSSFilePageBase::kSave);
            // Only the restart page gets a path. The other two are answered as cancelled, so their
            // settings must stay as they were.
            browse.answer = page == kRestartPage ? chosen : QString();
            Click(p, CSSFilePageBase::kBrowse);
        }
        EXPECT_EQ(ShowPage(sheet, kRestartPage).GetDlgItemText(CSSFilePageBase::kPath), chosen);
        ClickOk(sheet);
    });
    EXPECT_EQ(browse.filters, (QStringList{"Listing Files (*.lst)|*.lst|All Files (*.*)|*.*|",
                                           "Plot Binary Files (*.plt)|*.plt|All Files (*.*)|*.*|",
                                           "Restart Files (*.fld)|*.fld|All Files (*.*)|*.*|"}));
    // value(0) gives an empty string if nothing was recorded, so a missing call fails the check
    // instead of stopping the program.
    EXPECT_EQ(browse.initial.value(0), QDir(dir.path()).filePath("proj.lst"));
    // The chosen file lies in the project's folder, so it is stored by its name without the path.
    EXPECT_EQ(Settings().m_strFieldsFile, "chosen.fld");
    EXPECT_EQ(Settings().m_strListingFile, ".lst") << "a path left alone keeps its stored form";
}

// The automatic values are 10 and 3 for a transient run and 100 and 1 for a steady one. They must
// change as soon as the kind is switched on the first page, while the restart page is already
// open.
TEST_F(SolverPages, TheRestartPagesAutomaticValuesFollowTheRunKindChosenOnTheFirstPage)
{
    RunSheet([&](CSolverSettingsDlg& sheet) {
        Click(sheet.GetSteadyPage(), CSSSteadyPage::kTransient);
        CDialogBase& page = ShowPage(sheet, kRestartPage);
        EXPECT_EQ(page.GetDlgItemText(CSSRestartPage::kFrequency), "10");
        EXPECT_EQ(page.GetDlgItemText(CSSRestartPage::kFilesToKeep), "3");
        EXPECT_FALSE(IsEnabled(page, CSSRestartPage::kFrequency));
        Click(sheet.GetSteadyPage(), CSSSteadyPage::kSteady);
        EXPECT_EQ(page.GetDlgItemText(CSSRestartPage::kFrequency), "100");
        EXPECT_EQ(page.GetDlgItemText(CSSRestartPage::kFilesToKeep), "1");
        // Turning off the automatic number opens its field for typing. The frequency stays
        // automatic, so the two settings can be told apart at the end.
        Click(page, CSSRestartPage::kAutoFilesToKeep);
        EXPECT_TRUE(IsEnabled(page, CSSRestartPage::kFilesToKeep));
        // Saving off must disable the number just opened as well as the automatic boxes. The next
        // click on the same box turns saving on again.
        Click(page, CSSFilePageBase::kSave);
        EXPECT_FALSE(IsEnabled(page, CSSRestartPage::kFilesToKeep));
        EXPECT_FALSE(IsEnabled(page, CSSRestartPage::kAutoFrequency));
        Click(page, CSSFilePageBase::kSave);
        Click(sheet.GetSteadyPage(), CSSSteadyPage::kTransient);
        ClickOk(sheet);
    });
    EXPECT_EQ(Settings().m_nRunKind, 1);
    // The frequency was left automatic, so it is stored as the transient 10, after the last switch
    // of kind, and not as the 100 shown in between.
    EXPECT_EQ(Settings().m_nSaveFrequency, 10);
    EXPECT_EQ(Settings().m_bAutoFilesToKeep, 0);
}
