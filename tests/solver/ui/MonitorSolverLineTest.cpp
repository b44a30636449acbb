// The convergence monitor's status line during and after a run through the Start command: what
// the run's solver says it computes and leaves out, so a user watching the curves knows they come
// from the stand-in solver, and the turbulence residuals the curves do not draw.
#include "solver/SolverRunsSupport.h"

#include "MonitorTestSupport.h"

#include "foundation/ui/ElidedLabel.h"
#include "platform/CommandIds.h"
#include "solver/ui/MonitorWnd.h"

#include <QtTest/QTest>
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
    // In a window narrower than the line it is cut with an ellipsis, whole in its tooltip.
    window.resize(CMonitorWnd::kMinimumSize, CMonitorWnd::kMinimumSize);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLabel* label = window.GetSolverPhysicsLabel();
    EXPECT_LE(label->geometry().right(), window.width());
    const QString elided = label->fontMetrics().elidedText(shown, Qt::ElideRight, label->contentsRect().width());
    ASSERT_NE(elided, shown) << "the line fits the narrowest window: nothing to cut";
    QLabel plain;
    plain.setFont(label->font());
    plain.setText(elided);
    plain.resize(label->size());
    const auto picture = [](QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(picture(*label), picture(plain));
    EXPECT_EQ(label->toolTip(), shown);
    // The same line as the solver's output, and once in the session log.
    EXPECT_TRUE(QString::fromUtf8(Output()).contains(shown + QLatin1Char('\n')));
    EXPECT_EQ(std::count(m_app.log.begin(), m_app.log.end(), shown), 1);
    // Conduction has no residuals beside the drawn one.
    EXPECT_TRUE(window.GetUndrawnResidualsLabel()->text().isEmpty());
    EXPECT_FALSE(window.GetUndrawnResidualsLabel()->isVisibleTo(&window));
}

// A k-epsilon run waits for its k and epsilon residuals too, which the progress file does not
// carry: the status line shows them from the solver's output while the run goes and at its end.
TEST_F(MonitorSolverLineTest, TheKAndEpsilonResidualsThatTheCurvesDoNotDrawShowWhileTheRunGoesAndAtItsEnd)
{
    CGlobalSettings* global = m_doc.GetGlobalSettings();
    global->m_bFlow = 1;
    global->m_bTurbulent = 1;
    global->m_nTurbulenceModel = CGlobalSettings::kTurbEddyWallFunctions;
    m_doc.GetSolverSettings()->m_nMaxIterations = 400;
    m_doc.GetSolverSettings()->m_dConvergencePrecision = 1e-30;
    CMonitorTestFonts fonts;
    CMonitorWnd window(&fonts);
    QLabel* label = window.GetUndrawnResidualsLabel();
    const QString prefix = QStringLiteral("Not drawn: k ");
    CEnvScope pace("FX_SOLVER_PACE_MS", "20");
    m_prompt.QueueAnswer(IDNO);
    ASSERT_TRUE(m_doc.OnCommand(33031));
    ASSERT_TRUE(WaitUntil([&] {
        window.OnDataChanged();
        return label->text().startsWith(prefix);
    })) << "no k and epsilon while the run went";
    EXPECT_TRUE(m_runs->IsSolverRunning());
    EXPECT_TRUE(label->isVisibleTo(&window));
    m_prompt.QueueAnswer(IDYES); // "Terminate Solver on next iteration?"
    m_prompt.QueueAnswer(IDNO);  // the results question
    ASSERT_TRUE(m_runs->OnCommand(ID_SOLVE_STOP));
    ASSERT_TRUE(m_runs->WaitForRunEnd(60000));
    window.OnDataChanged();
    // The last iteration line of the output, in the legend's number format.
    QByteArray last;
    for (const QByteArray& line : Output().split('\n'))
        if (line.contains(" heat ") && line.contains(" eps "))
            last = line.simplified();
    const QList<QByteArray> t = last.split(' ');
    ASSERT_GE(t.size(), 15) << last.toStdString();
    ASSERT_EQ(t[11], "k");
    const auto shown = [](const QByteArray& value) { return QString::number(value.toDouble(), 'e', 2); };
    EXPECT_EQ(label->text(), prefix + shown(t[12]) + QStringLiteral(", epsilon ") + shown(t[14]));
}

// The line speaks for the last run only: a monitor of another project's history shows none.
TEST_F(MonitorSolverLineTest, AnotherProjectsHistoryShowsNoLineOfTheLastRun)
{
    CMonitorTestFonts fonts;
    CMonitorWnd window(&fonts);
    m_prompt.QueueAnswer(IDNO);
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    window.OnDataChanged();
    ASSERT_FALSE(window.GetSolverPhysicsLabel()->text().isEmpty());
    CRunProject other(m_app, Beside("Other.hqd")); // the active document now
    CMonitorWnd otherWindow(&fonts);
    EXPECT_TRUE(otherWindow.GetSolverPhysicsLabel()->text().isEmpty())
        << otherWindow.GetSolverPhysicsLabel()->text().toStdString();
}
