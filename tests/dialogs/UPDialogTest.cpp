/*
 * Runs progress dialogs modally around small worker functions and checks how each run ends, which
 * texts and position it shows, and what Cancel does to it. Most tests wrap a lambda in a
 * CWatchedDialog, set its options, call DoModal and then compare the result code with what the
 * dialog recorded. The lambda runs on the worker's thread while recording and clicking happen in
 * the dialog's own message loop. Options have to be set before DoModal, because the timers are
 * armed when the init message arrives.
 */
#include "DialogTestSupport.h"

#include "dialogs/UPDialog.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DlgItems.h"
#include "model/services/ProgressServices.h"
#include "model/services/ServiceSlot.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QProgressBar>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace fxtest;
using namespace std::chrono_literals;

namespace {

// A progress dialog that records every status text it shows and can press its own Cancel once
// the worker is under way.
class CWatchedDialog : public CUPDialog
{
public:
    using CUPDialog::CUPDialog;

    // Takes a sample after each message as well as on the timer, so a text that a message brings
    // is recorded even if it is replaced before the next 5 ms poll.
    intptr_t OnMessage(uint32_t message, intptr_t, intptr_t, bool) override
    {
        if (message == kMsgInitDialog) {
            // Polls the visible state while the loop runs.
            auto* timer = new QTimer(this);
            // The timer is a child of the dialog and nothing stops it, so it polls for as long as
            // the dialog lives. Another init message would add a second one, which does no harm
            // because Record drops repeats.
            connect(timer, &QTimer::timeout, this, [this] { Record(); });
            timer->start(5);
            // A negative value means that no click is planned, which is the default.
            if (cancelAfterMs >= 0)
                QTimer::singleShot(cancelAfterMs, this, [this] { ClickCancel(); });
        }
        // Releases a worker thread that is held back in OnWorkerThreadStarting.
        if (message == kMsgStop)
            stopSeen = true;
        Record();
        return 0;
    }
    // On a loaded machine the worker's thread may start long after the timer: the click waits
    // for it unless the test wants the stop to come first.
    void ClickCancel()
    {
        // The planned click may come due when the dialog is no longer shown. Returning here also
        // ends the chain of 1 ms retries below.
        if (!isVisible())
            return;
        if (cancelOnlyOnceWorking && !IsWorkerAlive()) {
            QTimer::singleShot(1, this, [this] { ClickCancel(); });
            return;
        }
        Click(*this, kCancelButton);
    }
    void Record()
    {
        // Only a change against the last entry is stored, so the list is the sequence of texts and
        // not a set: A, A, B, A gives A, B, A.
        const QString text = GetDlgItemText(kStatusText);
        if (texts.isEmpty() || texts.back() != text)
            texts << text;
        // Once seen enabled, this stays true, even if the button is disabled again before the test
        // looks.
        cancelEnabledSeen |= IsDlgItemEnabled(this, kCancelButton);
    }
    int Position() const { return GetDlgItemAs<QProgressBar>(kProgressBar)->value(); }

    int cancelAfterMs = -1;
    // False lets the click go through although no worker is alive yet.
    bool cancelOnlyOnceWorking = true;
    QStringList texts;
    bool cancelEnabledSeen = false;
    // Atomic because the dialog sets it while the worker's thread polls it. It is not cleared
    // between runs, so a test that runs the dialog twice resets it.
    std::atomic<bool> stopSeen{false};
    // When set, the worker's thread holds back until the dialog has begun a stop.
    bool startAfterTheStop = false;

protected:
    void OnWorkerThreadStarting() override
    {
        const auto start = std::chrono::steady_clock::now();
        // The limit of 10 seconds turns a stop that never comes into failed expectations instead
        // of a hanging test.
        while (startAfterTheStop && !stopSeen && std::chrono::steady_clock::now() - start < 10s)
            std::this_thread::sleep_for(1ms);
    }
};

// Reports a failed thread start, so the path to kResultNoThread can be tested without running the
// system out of threads.
class CNoThreadDialog : public CUPDialog
{
public:
    using CUPDialog::CUPDialog;

protected:
    bool StartWorkerThread() override { return false; }
};

class UPDialog : public ::testing::Test
{
protected:
    // Built before the test body and destroyed after the dialogs local to it.
    CDialogTestApp app;
};

} // namespace

TEST_F(UPDialog, TheWorkersAnswerEndsTheDialogEvenBeforeItPaints)
{
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "true" : "false");
        // The arguments after the parent are the worker, its user data, the caption and whether
        // Cancel is allowed from the start. This worker returns at once, so its answer can arrive
        // before the dialog is first painted.
        CWatchedDialog dlg(nullptr, [answer](const CUPDialog::WorkerData&) { return answer; }, nullptr,
                           QStringLiteral("Please Wait.."), true);
        EXPECT_EQ(dlg.DoModal(), answer ? CUPDialog::kResultSucceeded : CUPDialog::kResultFailed);
        EXPECT_EQ(dlg.windowTitle(), "Please Wait..");
        EXPECT_FALSE(dlg.IsWorkerAlive());
    }
}

TEST_F(UPDialog, ReportsReachTheDialogCoalescedAndTheLastOneStays)
{
    // Only compared and never dereferenced, so the address need not be valid.
    int* user = reinterpret_cast<int*>(0x1234);
    CWatchedDialog dlg(
        nullptr,
        [user](const CUPDialog::WorkerData& data) {
            EXPECT_EQ(data.GetUserData(), user);
            // Sends 2001 reports without a pause; i / 20 takes the position from 0 to 100.
            for (int i = 0; i <= 2000; ++i) {
                data.SetProgressText(QStringLiteral("Step %1").arg(i));
                data.SetProgressPos(i / 20);
            }
            // The last report is shown even when the worker ends right after it.
            data.SetProgressText(QStringLiteral("Done."));
            data.SetProgressPos(100);
            return true;
        },
        user, QString(300, u'c'), false);
    EXPECT_EQ(dlg.DoModal(), CUPDialog::kResultSucceeded);
    // The caption passed in has 300 characters, of which the dialog keeps 255.
    EXPECT_EQ(dlg.GetCaption().size(), 255);
    EXPECT_EQ(dlg.GetDlgItemText(CUPDialog::kStatusText), "Done.");
    EXPECT_EQ(dlg.Position(), 100);
    EXPECT_LT(dlg.texts.size(), 100); // far fewer updates than reports
}

TEST_F(UPDialog, CancelStopsWithItsTextsOnThePartsScheduleAndIgnoresLaterReports)
{
    std::atomic<bool> ended{false};
    CWatchedDialog dlg(
        nullptr,
        [&](const CUPDialog::WorkerData& data) {
            data.SetProgressText(QStringLiteral("Working"));
            // Ignores the stop request for two seconds and keeps reporting.
            const auto start = std::chrono::steady_clock::now();
            // The click comes after about 100 ms, so most of these reports are sent after the stop
            // and must not reach the dialog.
            while (std::chrono::steady_clock::now() - start < 2s) {
                data.SetProgressText(QStringLiteral("late"));
                data.SetProgressPos(50);
                std::this_thread::sleep_for(1ms);
            }
            ended = true;
            return true;
        },
        nullptr, QStringLiteral("Please Wait.."), true);
    dlg.cancelAfterMs = 100;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(dlg.DoModal(), CUPDialog::kResultStopped);
    EXPECT_TRUE(IsProgressStopped(CUPDialog::kResultStopped));
    // DoModal came back only after the worker ended.
    EXPECT_TRUE(ended);
    // Allows 100 ms of tolerance below the two seconds for which the worker runs.
    EXPECT_GE(clock.elapsed(), 1900);
    const qsizetype stop = dlg.texts.indexOf(QStringLiteral("Termination Initiated.."));
    ASSERT_GE(stop, 0);
    // Compares everything recorded from the stop onwards, so a single "late" shown between or
    // after the two texts would fail here.
    EXPECT_EQ(dlg.texts.mid(stop), (QStringList{QStringLiteral("Termination Initiated.."),
                                                QStringLiteral("Termination Complete ..Shutting Down !!")}));
    EXPECT_FALSE(IsDlgItemEnabled(&dlg, CUPDialog::kCancelButton)); // no second request
}

TEST_F(UPDialog, AWorkerThatStopsAtOnceEndsTheDialogAfterTheFirstGraceDelay)
{
    CWatchedDialog dlg(
        nullptr,
        [](const CUPDialog::WorkerData& data) {
            while (!data.ShouldTerminate())
                std::this_thread::sleep_for(1ms);
            data.SetProgressText(QStringLiteral("after the stop"));
            return false;
        },
        nullptr, QStringLiteral("Please Wait.."), true);
    dlg.cancelAfterMs = 50;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(dlg.DoModal(), CUPDialog::kResultStopped); // not 2: the stop decides
    // The stop is asked for after about 50 ms and the worker obeys within a millisecond or so;
    // what remains is the dialog's own delay.
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_FALSE(dlg.texts.contains(QStringLiteral("after the stop")));
    // This text appears for a worker that outlasts the stop, as in the test above, and not for one
    // that ends promptly.
    EXPECT_FALSE(dlg.texts.contains(QStringLiteral("Termination Complete ..Shutting Down !!")));
}

TEST_F(UPDialog, WithoutCancellingTheButtonIsOffUntilTheWorkerEnablesIt)
{
    std::atomic<bool> enabled{false};
    CWatchedDialog dlg(
        nullptr,
        [&](const CUPDialog::WorkerData& data) {
            std::this_thread::sleep_for(100ms);
            data.EnableCancel();
            enabled = true;
            // Gives the 5 ms polling time to see the enabled button before the dialog ends.
            std::this_thread::sleep_for(100ms);
            return true;
        },
        nullptr, QStringLiteral("Please Wait.."), false);
    EXPECT_FALSE(IsDlgItemEnabled(&dlg, CUPDialog::kCancelButton) && dlg.isVisible());
    EXPECT_EQ(dlg.DoModal(), CUPDialog::kResultSucceeded);
    EXPECT_TRUE(dlg.cancelEnabledSeen);
    // Before the worker enabled it, Escape asks nothing.
    CWatchedDialog locked(
        nullptr,
        [](const CUPDialog::WorkerData& data) {
            // Outlasts the attempt to cancel at 20 ms, so a stop that got through would be seen by
            // ShouldTerminate and turn the answer into false.
            std::this_thread::sleep_for(300ms);
            return !data.ShouldTerminate();
        },
        nullptr, QStringLiteral("Please Wait.."), false);
    locked.cancelAfterMs = 20;
    EXPECT_EQ(locked.DoModal(), CUPDialog::kResultSucceeded);
    EXPECT_FALSE(locked.cancelEnabledSeen);
}

TEST_F(UPDialog, TheSameObjectRunsItsWorkerAgainFromAFreshStart)
{
    // A stop that comes before the worker's thread runs is honoured too: that work never begins,
    // and the next run still starts afresh.
    for (bool startAfterTheStop : {false, true}) {
        SCOPED_TRACE(startAfterTheStop ? "the stop comes before the worker starts" : "the worker starts first");
        // Plain variables are enough here: the test touches them only while no worker runs, before
        // DoModal or after it has returned.
        bool firstRun = true;
        int runs = 0;
        CWatchedDialog dlg(
            nullptr,
            [&](const CUPDialog::WorkerData& data) {
                ++runs;
                if (firstRun) {
                    while (!data.ShouldTerminate())
                        std::this_thread::sleep_for(1ms);
                    return false;
                }
                return !data.ShouldTerminate();
            },
            nullptr, QStringLiteral("Please Wait.."), true);
        dlg.cancelAfterMs = 30;
        // When the worker is held until the stop, a click that waited for the worker would leave
        // each waiting for the other.
        dlg.cancelOnlyOnceWorking = !startAfterTheStop;
        dlg.startAfterTheStop = startAfterTheStop;
        EXPECT_EQ(dlg.DoModal(), CUPDialog::kResultStopped);
        // A worker held until the stop is not called at all, so the counts after the two runs are
        // 0 and 1 instead of 1 and 2.
        EXPECT_EQ(runs, startAfterTheStop ? 0 : 1);
        firstRun = false;
        // The object keeps its settings from the first run; without this the second run would be
        // cancelled as well.
        dlg.cancelAfterMs = -1;
        dlg.startAfterTheStop = false;
        dlg.stopSeen = false;
        EXPECT_EQ(dlg.DoModal(), CUPDialog::kResultSucceeded);
        EXPECT_EQ(runs, startAfterTheStop ? 1 : 2);
        EXPECT_FALSE(dlg.IsWorkerAlive());
    }
}

TEST_F(UPDialog, AThreadThatCannotStartEndsWithThree)
{
    bool ran = false;
    CNoThreadDialog dlg(nullptr, [&](const CUPDialog::WorkerData&) { return ran = true; }, nullptr,
                        QStringLiteral("Please Wait.."), true);
    EXPECT_EQ(dlg.DoModal(), CUPDialog::kResultNoThread);
    EXPECT_FALSE(ran);
    // A failed start must not leave idle work suspended.
    EXPECT_FALSE(app.IsIdleSuspended());
}

TEST_F(UPDialog, IdleWorkWaitsWhileTheWorkerRuns)
{
    std::atomic<bool> suspendedDuringWork{false};
    CWatchedDialog dlg(
        nullptr,
        [&](const CUPDialog::WorkerData&) {
            // Sampled inside the worker, because the suspension is already lifted when DoModal
            // returns.
            suspendedDuringWork = GetAppFacade().IsIdleSuspended();
            return true;
        },
        nullptr, QStringLiteral("Please Wait.."), true);
    EXPECT_EQ(dlg.DoModal(), CUPDialog::kResultSucceeded);
    EXPECT_TRUE(suspendedDuringWork);
    EXPECT_FALSE(app.IsIdleSuspended());
}

TEST_F(UPDialog, TheProgressRunnerOfTheInterfaceRunsModelWorkBehindTheDialog)
{
    IProgressRunner* runner = TServiceSlot<IProgressRunner>::Get();
    ASSERT_NE(runner, nullptr); // RegisterUiClasses installed it
    std::atomic<bool> onWorker{false};
    const std::thread::id ui = std::this_thread::get_id();
    const int result = RunWithProgress(QStringLiteral("Please Wait.."), true, [&](IProgressSink& sink) {
        // Comparing thread ids proves that the work left the calling thread.
        onWorker = std::this_thread::get_id() != ui;
        sink.SetText(QStringLiteral("Reading"));
        sink.SetPosition(40);
        sink.DisableCancel();
        sink.EnableCancel();
        return !sink.IsCancelled();
    });
    EXPECT_EQ(result, kProgressSucceeded);
    EXPECT_TRUE(onWorker);
    // Without a runner the work runs here, and is never stopped.
    TServiceScope<IProgressRunner> none(nullptr);
    bool here = false;
    EXPECT_EQ(RunWithProgress(QString(), true,
                              [&](IProgressSink& sink) {
                                  // Checks the opposite of the run above: the same thread as the
                                  // caller. The answer false must still come back as
                                  // kProgressFailed.
                                  here = std::this_thread::get_id() == ui && !sink.IsCancelled();
                                  return false;
                              }),
              kProgressFailed);
    EXPECT_TRUE(here);
}
