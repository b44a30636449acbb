// The projection-view protocol: the drag threshold, refused and restarted drags, the rubber band
// off the label strip, Space and the middle button, the scroll arithmetic and the printed header.
#include "views/RecordingView.h"
#include "views/ViewTestSupport.h"

#include "document/DocViewState.h"
#include "foundation/AppFacade.h"
#include "foundation/MouseKeyFlags.h"
#include "views/ScrollInfo.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Drives a CRecordingView with synthetic presses, held moves, releases and keys, then compares the
// lists its overrides filled with the calls the base class should have made. The mouse mode lives
// in the document's view state, not in the view, so tests change it through `state` and watch the
// view react. Members are built in order, since the document needs the application and the view
// needs the document, and they are destroyed in reverse. Tests needing empty lists or no document
// build a second view of their own.
class ProjViewTest : public ::testing::Test
{
protected:
    CViewsTestApp app;
    CViewTestDoc doc{app};
    CRecordingView view{&doc};
    CDocViewState& state = doc.GetViewState();
};

TEST_F(ProjViewTest, DragBeginsOnlyPastTwoPixels)
{
    struct TCase
    {
        QPoint move;
        bool begins;
    };
    // The limit applies to each axis separately: (102, 102) is about 2.8 pixels away diagonally,
    // yet neither axis exceeds two, so no drag begins. Three pixels on one axis are enough, in
    // either direction.
    const TCase cases[] = {
        {{102, 102}, false}, {{98, 98}, false}, {{102, 100}, false}, {{103, 100}, true},
        {{100, 97}, true},   {{97, 103}, true},
    };
    for (const TCase& c : cases)
    {
        // A new view for each case starts with empty lists, so the counts below belong to this
        // case alone.
        CRecordingView v(&doc);
        Press(v, {100, 100});
        MoveHeld(v, c.move);
        Release(v, c.move);
        EXPECT_EQ(v.begins.size(), c.begins ? 1u : 0u) << c.move.x() << "," << c.move.y();
        if (c.begins)
        {
            EXPECT_EQ(v.begins[0], QPoint(100, 100)); // the drag starts from the press point
            ASSERT_EQ(v.drags.size(), 2u); // the move, then the release point
            EXPECT_EQ(v.drags[0], c.move);
            EXPECT_EQ(v.ends, std::vector<bool>{true});
        }
    }
}

TEST_F(ProjViewTest, RefusedDragStopsTrackingAndLaterMovesDoNothing)
{
    view.acceptDrag = false;
    Press(view, {100, 100});
    MoveHeld(view, {110, 100});
    EXPECT_EQ(view.begins.size(), 1u);
    // Refusal ends the tracking, so the next move, though far past the threshold, does not ask
    // BeginDrag again. With no drag begun there is also none to end.
    EXPECT_FALSE(view.IsTracking());
    MoveHeld(view, {130, 120});
    Release(view, {130, 120});
    EXPECT_EQ(view.begins.size(), 1u);
    EXPECT_TRUE(view.drags.empty());
    EXPECT_TRUE(view.ends.empty());
}

TEST_F(ProjViewTest, AcceptedDragStartsTheAutoScrollTimerAndEscapeCancels)
{
    Press(view, {100, 100});
    MoveHeld(view, {120, 100});
    EXPECT_TRUE(view.IsDragging());
    EXPECT_TRUE(view.IsAutoScrollTimerActive());
    SendKey(view, Qt::Key_Escape, true);
    // False marks a cancelled drag; a normal end reports true.
    EXPECT_EQ(view.ends, std::vector<bool>{false});
    EXPECT_FALSE(view.IsDragging());
    EXPECT_FALSE(view.IsAutoScrollTimerActive());
    EXPECT_NE(doc.GetCurrentNode(), nullptr); // Escape went to the drag, not to the document
}

TEST_F(ProjViewTest, ReleasingCtrlEndsTheDragAndTheNextMoveStartsAFreshOne)
{
    Press(view, {100, 100}, Qt::LeftButton, Qt::ControlModifier);
    MoveHeld(view, {120, 100}, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(view.IsDragging());
    // A key event carries no mouse point, so the cursor is placed first. The checks use the press
    // point read back from the view instead of (150, 150), and so hold wherever the cursor really
    // landed.
    QCursor::setPos(view.GetCanvas()->mapToGlobal(QPoint(150, 150)));
    SendKey(view, Qt::Key_Control, false);
    EXPECT_EQ(view.ends, std::vector<bool>{true});
    EXPECT_TRUE(view.IsTracking());
    EXPECT_FALSE(view.IsDragging());
    const QPoint fresh = view.GetPressPoint();
    EXPECT_EQ(view.GetDragPoint(), fresh);
    // Ten pixels from the new press point passes the threshold again. This move is sent without
    // Ctrl, so the second BeginDrag must not see the flag of the first.
    MoveHeld(view, fresh + QPoint(10, 0));
    ASSERT_EQ(view.begins.size(), 2u);
    EXPECT_EQ(view.begins[1], fresh);
    EXPECT_EQ(view.beginFlags[1] & MK_CONTROL, 0u);
}

TEST_F(ProjViewTest, ASecondPressEndsTheRunningDragNormally)
{
    Press(view, {100, 100});
    MoveHeld(view, {120, 100});
    ASSERT_TRUE(view.IsDragging());
    // No release came before this press. The old drag still ends as finished, and the new press is
    // tracked but needs its own move past the threshold to become a drag.
    Press(view, {200, 200});
    EXPECT_EQ(view.ends, std::vector<bool>{true});
    EXPECT_TRUE(view.IsTracking());
    EXPECT_FALSE(view.IsDragging());
    EXPECT_EQ(view.GetPressPoint(), QPoint(200, 200));
}

TEST_F(ProjViewTest, ViewStateChangeCancelsADrag)
{
    Press(view, {100, 100});
    MoveHeld(view, {120, 100});
    // A mode change cancels with false and stops tracking as well, whereas releasing Ctrl ends
    // with true and keeps tracking.
    state.SetMouseMode(CDocViewState::kZoom);
    EXPECT_EQ(view.ends, std::vector<bool>{false});
    EXPECT_FALSE(view.IsTracking());
}

TEST_F(ProjViewTest, RubberBandStaysOffTheLabelStripAndSelectsOnRelease)
{
    // Refusing the drag leaves the held moves to the rubber band.
    view.acceptDrag = false;
    Press(view, {200, 200});
    MoveHeld(view, {5, -30});
    // Each coordinate is raised to at least 21 on its own: (5, -30) gives (21, 21), and in (20,
    // 21) only x changes. At the far side x stops at the last canvas column, while y = 22 passes
    // unchanged.
    EXPECT_EQ(view.GetRubberBandCorner(), QPoint(21, 21));
    MoveHeld(view, {20, 21});
    EXPECT_EQ(view.GetRubberBandCorner(), QPoint(21, 21));
    MoveHeld(view, {5000, 22});
    EXPECT_EQ(view.GetRubberBandCorner(), QPoint(view.GetCanvas()->width() - 1, 22));
    MoveHeld(view, {50, 60});
    Release(view, {50, 60});
    ASSERT_EQ(view.bands.size(), 1u);
    // The band was pulled up and left from (200, 200), so its top left is the release point, not
    // the press point.
    EXPECT_EQ(view.bands[0].topLeft(), QPoint(50, 60));
    EXPECT_FALSE(view.HasRubberBand());
}

TEST_F(ProjViewTest, RubberBandSelectsOnlyWithoutADragInSelectMode)
{
    Press(view, {200, 200});
    MoveHeld(view, {100, 100}); // the drag is accepted
    Release(view, {100, 100});
    EXPECT_TRUE(view.bands.empty());

    view.acceptDrag = false;
    // With the drag refused, the mode is the one thing left that can prevent the selection.
    state.SetMouseMode(CDocViewState::kZoom);
    Press(view, {200, 200});
    MoveHeld(view, {100, 100});
    Release(view, {100, 100});
    EXPECT_TRUE(view.bands.empty());

    // A view without a document has no mode to consult, and still selects by band.
    CRecordingView standalone(nullptr, true);
    standalone.acceptDrag = false;
    Press(standalone, {200, 200});
    MoveHeld(standalone, {100, 100});
    Release(standalone, {100, 100});
    EXPECT_EQ(standalone.bands.size(), 1u);
}

TEST_F(ProjViewTest, SpaceSwitchesTemporarilyAndACommandReplacesTheSavedMode)
{
    SendKey(view, Qt::Key_Space, true);
    EXPECT_EQ(state.GetMouseMode(), CDocViewState::kPanRotate);
    // Taken as a new press, the repeat would find kPanRotate in force and move on to kZoom, as the
    // next block shows for a real press in that mode.
    SendKey(view, Qt::Key_Space, true, Qt::NoModifier, true); // auto-repeat changes nothing
    EXPECT_EQ(state.GetMouseMode(), CDocViewState::kPanRotate);
    SendKey(view, Qt::Key_Space, false);
    EXPECT_EQ(state.GetMouseMode(), CDocViewState::kSelect);

    state.SetMouseMode(CDocViewState::kPanRotate);
    SendKey(view, Qt::Key_Space, true);
    EXPECT_EQ(state.GetMouseMode(), CDocViewState::kZoom);
    SendKey(view, Qt::Key_Space, false);
    EXPECT_EQ(state.GetMouseMode(), CDocViewState::kPanRotate);

    SendKey(view, Qt::Key_Space, true);
    // Set while Space is held, this mode takes the place of the saved kPanRotate, so the release
    // leaves kPaint in force.
    state.SetMouseMode(CDocViewState::kPaint);
    SendKey(view, Qt::Key_Space, false);
    EXPECT_EQ(state.GetMouseMode(), CDocViewState::kPaint);
}

TEST_F(ProjViewTest, MiddleButtonPansInAnyModeAndRestores)
{
    state.SetMouseMode(CDocViewState::kZoom);
    Press(view, {100, 100}, Qt::MiddleButton);
    EXPECT_EQ(state.GetMouseMode(), CDocViewState::kPanRotate);
    EXPECT_TRUE(view.buttonDowns.empty());
    MoveHeld(view, {120, 100}, Qt::MiddleButton);
    EXPECT_EQ(view.begins.size(), 1u);
    Release(view, {120, 100}, Qt::MiddleButton);
    // Exactly one true: putting kZoom back on release is also a mode change, but it must not add a
    // cancelled end.
    EXPECT_EQ(view.ends, std::vector<bool>{true});
    EXPECT_EQ(state.GetMouseMode(), CDocViewState::kZoom);
    EXPECT_FALSE(view.HasRubberBand());
}

TEST_F(ProjViewTest, FocusMakesTheViewActive)
{
    view.show();
    view.GetCanvas()->setFocus();
    QApplication::processEvents();
    if (!view.GetCanvas()->hasFocus())
        GTEST_SKIP() << "no focus under this platform";
    EXPECT_EQ(state.GetActiveView(), &view);
    EXPECT_TRUE(view.IsActiveView());
}

TEST(ScrollInfo, BarRecordsAndCodes)
{
    // A page fraction of 1 is 5000000 units, so 0.5 is 2500000. A zero page is raised to 1, and
    // the last position is kMax less the page.
    const TScrollInfo whole = MakeScrollInfo(0, 1);
    EXPECT_EQ(whole.page, 5000000);
    EXPECT_EQ(whole.pos, 2500000);
    EXPECT_EQ(MakeScrollInfo(0, 0).page, 1);
    EXPECT_EQ(MakeScrollInfo(-1, 0.5).pos, 0);
    EXPECT_EQ(MakeScrollInfo(1, 0.5).pos, TScrollInfo::kMax - 2500000);

    const TScrollInfo info = MakeScrollInfo(0.3, 0.4);
    EXPECT_EQ(NormalisedScrollPosition(info, ScrolledBarPosition(info, SB_TOP)), -1.0);
    EXPECT_EQ(NormalisedScrollPosition(info, ScrolledBarPosition(info, SB_BOTTOM)), 1.0);
    // For a page of 0.4 this is half of 2000000, that is 1000000. A page step moves by that much
    // and a line step by a twentieth of it, 50000.
    const int32_t half = info.page / 2;
    EXPECT_EQ(ScrolledBarPosition(info, SB_PAGEDOWN), info.pos + half);
    EXPECT_EQ(ScrolledBarPosition(info, SB_LINEUP), info.pos - half / 20);
    EXPECT_EQ(ScrolledBarPosition(info, SB_ENDSCROLL), info.pos);
}

TEST_F(ProjViewTest, ScrollCodesSetThePositionAndKeysPushHistory)
{
    view.ScrollByCode(0, SB_TOP, view.GetScrollInfo(0));
    EXPECT_EQ(view.GetScrollPosition(0), -1.0);
    view.ScrollByCode(0, SB_BOTTOM, view.GetScrollInfo(0));
    EXPECT_EQ(view.GetScrollPosition(0), 1.0);
    view.ScrollByCode(1, SB_TOP, view.GetScrollInfo(1));
    EXPECT_EQ(view.GetScrollPosition(1), 1.0); // the vertical bar runs downwards
    ASSERT_EQ(view.projections.size(), 3u);
    EXPECT_EQ(view.projections[2], std::make_pair(1, 1.0));

    // Without the reset the horizontal position would still be 1.0 and the check after Key_Right
    // would pass with no scrolling at all.
    view.ResetScrollState(false);
    EXPECT_TRUE(view.HandleScrollKey(Qt::Key_Right, false));
    EXPECT_GT(view.GetScrollPosition(0), 0);
    EXPECT_EQ(view.GetViewUndoQueue().GetCurrent(), 0);
    EXPECT_TRUE(view.HandleScrollKey(Qt::Key_Down, true));
    EXPECT_LT(view.GetScrollPosition(1), 0);
    EXPECT_FALSE(view.HandleScrollKey(Qt::Key_A, false));
    // The index was 0 after the first handled key and is 1 after the second; the refused Key_A
    // adds no entry.
    EXPECT_EQ(view.GetViewUndoQueue().GetCurrent(), 1);
}

TEST_F(ProjViewTest, HiddenBarsKeepTheStateAndKeyboardScrollingWorks)
{
    view.SetScrollPosition(0.25, -0.5, false);
    view.SetScrollPage(0.5, 0.5, false);
    GetAppFacade().GetAppProfile().misc.scrollBars = 0;
    view.RefreshFrame();
    // The view is never shown here, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the bar itself was hidden.
    EXPECT_FALSE(view.GetScrollBar(0)->isVisibleTo(&view));
    EXPECT_EQ(view.GetScrollPosition(0), 0.25);
    EXPECT_EQ(view.GetCanvas()->width(), view.width());
    // A hidden bar holds no range; the step must still be one line of the visible fraction.
    EXPECT_TRUE(view.HandleScrollKey(Qt::Key_Right, false));
    // The expected step is worked out from the state, not the bar: page 2500000, half of it
    // 1250000, a twentieth of that 62500 units.
    const TScrollInfo before = MakeScrollInfo(0.25, 0.5);
    EXPECT_DOUBLE_EQ(view.GetScrollPosition(0), NormalisedScrollPosition(before, before.pos + before.page / 2 / 20));
    GetAppFacade().GetAppProfile().misc.scrollBars = 1;
    view.RefreshFrame();
    EXPECT_TRUE(view.GetScrollBar(0)->isVisibleTo(&view));
    EXPECT_EQ(view.GetScrollBar(0)->pageStep(), 2500000);
}

TEST_F(ProjViewTest, BarActionsScrollAndPushHistory)
{
    QScrollBar* bar = view.GetScrollBar(0);
    // triggerAction takes the path of a user's action on the bar, so unlike the direct
    // ScrollByCode calls it must leave a history entry.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(view.GetScrollPosition(0), -1.0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(view.GetViewUndoQueue().GetCurrent(), 0);
}

TEST_F(ProjViewTest, PrintHeaderNamesProjectionAndTitle)
{
    EXPECT_EQ(view.GetPrintHeader(), QStringLiteral("[XY - Front] ") + doc.GetTitle());
    QImage page(800, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    view.PrintPage(painter, page.rect(), 300, 300);
    painter.end();
    // The header is drawn from the page's top-left corner: the printable area, not beyond it.
    bool ink = false;
    // The page was filled with opaque white, so one differing pixel in this corner proves that
    // something was drawn there.
    for (int y = 0; y < 47 && !ink; ++y)
        for (int x = 0; x < 200 && !ink; ++x)
            ink = page.pixel(x, y) != 0xFFFFFFFFu;
    EXPECT_TRUE(ink);
}

TEST_F(ProjViewTest, CaptionMenuIsTheApplicationsPopupWithTheViewsChecks)
{
    EXPECT_EQ(view.GetCaptionMenu(), nullptr); // no application popup, no menu
    // The popup's items carry their commands' ids, as the application's do; all checked before.
    QMenu popup;
    // Starting with all four checked shows that the view clears marks too: 32902 and 32893 must
    // lose theirs.
    for (uint32_t id : {32902u, 32888u, 32893u, 32778u}) {
        QAction* action = popup.addAction(QString::number(id));
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(true);
    }
    app.shortcutPopups[CProjView::kViewCaptionPopup] = &popup;
    ASSERT_EQ(view.GetCaptionMenu(), &popup);
    QStringList checked;
    for (const QAction* action : popup.actions())
        if (action->isChecked())
            checked.append(action->text());
    // The front view's projection; not maximised outside a panel area; "More..." left alone.
    EXPECT_EQ(checked, QStringList({"32888", "32778"}));
    CRecordingView standalone(nullptr, true);
    EXPECT_EQ(standalone.GetCaptionMenu(), nullptr);
    // The application holds a plain pointer to the local popup and outlives it, so the entry goes
    // before the popup does.
    app.shortcutPopups.clear();
}

TEST_F(ProjViewTest, TabAndEscapeGoToTheDocument)
{
    ASSERT_NE(doc.GetCurrentNode(), nullptr);
    // No drag is running, so Escape reaches the document and clears the current node.
    SendKey(view, Qt::Key_Escape, true);
    EXPECT_EQ(doc.GetCurrentNode(), nullptr);
}

} // namespace
