// The convergence monitor's status line during and after a run through the Start command: what
// the run's solver says it computes and leaves out, so a user watching the curves knows they come
// from the stand-in solver.
#include "solver/SolverRunsSupport.h"

#include "MonitorTestSupport.h"

#include "solver/ui/MonitorWnd.h"

#include <QtWidgets/QLabel>

using namespace fxtest;

namespace {

class MonitorSolverLineTest : public SolverRunsTest
{
};

} // namespace

TEST_F(MonitorSolverLineTest, TheStatusBarSaysTheRunIsTheStandInSolversAndWhatItLeavesOut)
{
    CMonitorTestFonts fonts;
    CMonitorWnd window(&fonts);
    EXPECT_TRUE(window.GetSolverPhysicsLabel()->text().isEmpty()) << "no run, no solver to speak of";
    // With every kind's checks registered, the model check warns first; No runs on regardless.
    m_prompt.QueueAnswer(IDNO);
    m_prompt.QueueAnswer(IDNO); // the results question
    RunToEnd();
    ASSERT_EQ(m_prompt.Shown().size(), 2u);
    EXPECT_EQ(m_prompt.Shown()[0].promptId, 1020u);
    window.OnDataChanged();
    const QString shown = window.GetSolverPhysicsLabel()->text();
    EXPECT_TRUE(shown.startsWith(QLatin1String("Physics: computed heat conduction"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("left out: air flow"))) << shown.toStdString();
    EXPECT_TRUE(window.GetSolverPhysicsLabel()->isVisibleTo(&window));
    // The same line as the solver's output, and once in the session log.
    EXPECT_TRUE(QString::fromUtf8(Output()).contains(shown + QLatin1Char('\n')));
    EXPECT_EQ(std::count(m_app.log.begin(), m_app.log.end(), shown), 1);
}
