// The camera history: pushes, walking back and forth, the full queue and states of another kind.
#include "views/RecordingView.h"
#include "views/ViewTestSupport.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Each push records the camera the view has at that moment, and the number can be read back as the
// state's scale. Calling it with 1 and 3 pushes three states and leaves the camera at 3.
void PushCameras(CRecordingView& view, int first, int last)
{
    for (int c = first; c <= last; ++c)
    {
        view.camera = c;
        view.GetViewUndoQueue().Push();
    }
}

TEST(ViewHistory, FreshQueueAndOnePushCannotWalk)
{
    CRecordingView view(nullptr, true);
    CViewUndoQueue& history = view.GetViewUndoQueue();
    EXPECT_EQ(history.GetCapacity(), 100);
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());
    // On an empty queue both steps must do nothing; restores counts the states handed back to the
    // view.
    history.GoBack();
    history.GoForward();
    EXPECT_EQ(view.restores, 0);

    PushCameras(view, 1, 1);
    EXPECT_EQ(history.GetCurrent(), 0);
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());
}

TEST(ViewHistory, PushAfterGoingBackDropsTheUndoneStates)
{
    CRecordingView view(nullptr, true);
    CViewUndoQueue& history = view.GetViewUndoQueue();
    PushCameras(view, 1, 2);
    history.GoBack();
    EXPECT_EQ(view.camera, 1);
    EXPECT_TRUE(history.CanGoForward());
    // The queue holds 1 and 2 with the index on 1, so the push drops 2 and puts 7 in its place at
    // index 1.
    PushCameras(view, 7, 7);
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_EQ(history.GetCurrent(), 1);
    EXPECT_EQ(history.GetLast(), 1);
    EXPECT_EQ(history.GetState(1)->scale, 7);
    EXPECT_EQ(history.GetState(2), nullptr);
    history.GoBack();
    EXPECT_EQ(view.camera, 1);
    history.GoForward();
    EXPECT_EQ(view.camera, 7);
}

TEST(ViewHistory, AFullQueueForgetsItsOldestState)
{
    CRecordingView view(nullptr, true);
    CViewUndoQueue& history = view.GetViewUndoQueue();
    // One push more than the capacity of 100: state 1 falls out and the others move down, so index
    // 0 holds 2 and index 99 holds 101.
    PushCameras(view, 1, 101);
    EXPECT_EQ(history.GetCurrent(), 99);
    EXPECT_EQ(history.GetLast(), 99);
    EXPECT_EQ(history.GetState(0)->scale, 2);
    EXPECT_EQ(history.GetState(99)->scale, 101);
    int steps = 0;
    while (history.CanGoBack())
    {
        history.GoBack();
        ++steps;
    }
    EXPECT_EQ(steps, 99);
    EXPECT_EQ(view.camera, 2);
}

TEST(ViewHistory, AStateOfAnotherKindLeavesTheCameraButMovesTheIndex)
{
    CRecordingView view(nullptr, true);
    CViewUndoQueue& history = view.GetViewUndoQueue();
    PushCameras(view, 1, 2);
    // The stored state is changed in place through the const pointer, so the view meets a kind
    // that is not its own.
    const_cast<CViewUndoState*>(history.GetState(0))->kind = CViewUndoState::k3D;
    history.GoBack();
    // The view is asked once and keeps camera 2, yet the index has moved on to 0.
    EXPECT_EQ(view.restores, 1);
    EXPECT_EQ(view.camera, 2);
    EXPECT_EQ(history.GetCurrent(), 0);
}

TEST(ViewHistory, ClearLeavesNothingUntilTwoStatesArePushed)
{
    CRecordingView view(nullptr, true);
    CViewUndoQueue& history = view.GetViewUndoQueue();
    PushCameras(view, 1, 3);
    history.Clear();
    EXPECT_EQ(history.GetCurrent(), -1);
    EXPECT_EQ(history.GetLast(), -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(history.GetState(i), nullptr);
    }
    // One state sits at index 0 with nothing before it; only after the second push can the queue
    // step back to 5.
    PushCameras(view, 5, 5);
    history.GoBack();
    EXPECT_EQ(view.restores, 0);
    PushCameras(view, 6, 6);
    history.GoBack();
    EXPECT_EQ(view.camera, 5);
}

} // namespace
