// Local solver runs end to end with the stand-in solver: the Start command through the checks to
// the task folder, the solver's command line and threads, the records handed to the monitor data
// once each, the end's message and question, the result files beside the project and the support
// archive; then every way a run can end, Stop, Output Plot File and Yield.
#include "solver/SolverRunsSupport.h"

#include "common/ScopedEnvironment.h"

#include "document/ProjectSettings.h"
#include "model/kinds/Props_HSx.h"
#include "platform/CommandIds.h"
#include "solver/IterationLog.h"
#include "solver/SolverPriority.h"
#include "solver/SolverRunFiles.h"
#include "solver/SupportArchive.h"

#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <csignal>
#include <sched.h>
#include <unistd.h>

using namespace fxtest;

namespace {

// The iterations the monitor data holds for the last run.
std::vector<int32_t> RecordedIterations(CMonitorData& data)
{
    std::vector<int32_t> iterations;
    // The newest run sits at the last index, so with three runs this asks for index 2. The loop
    // tests the pointer on each pass, so a null run gives an empty list instead of a crash.
    CIterationLogBase* run = data.GetRun(-1 + data.GetRunCount());
    for (int32_t i = 0; run && i < run->GetCount(); ++i)
        iterations.push_back(run->GetRecord(i)->iteration);
    return iterations;
}

// Counts the output lines that stand for one iteration each. A line that holds both markers still
// counts once, so the total can be compared directly with the number of records the monitor took.
int CountIterationLines(const QByteArray& output)
{
    int lines = 0;
    for (const QByteArray& line : output.split('\n'))
        if (line.contains("residual ") || line.contains(" time "))
            ++lines;
    return lines;
}


} // namespace

// A support archive that does not open is moved aside, and the addition goes to a new one; an
// archive that opens is added to as it is.
TEST(SupportArchive, OneThatDoesNotOpenIsMovedAsideAndANewOneTakesTheAddition)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Fan.log"));
    {
        // The inner scope closes the file, which flushes it to disk, before the archive code reads
        // it by path.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("iteration 1\n");
    }
    const QString zip = QDir(dir.path()).filePath(QStringLiteral("Fan-support.zip"));
    struct TCase
    {
        const char* what;
        QByteArray bytes;
    };
    // The third case passes its length, 6, because its last byte is a zero: without the length
    // QByteArray would stop there and keep only 5 bytes, and the comparison with the file moved
    // aside would not cover the zero.
    const TCase cases[] = {
        {"empty", QByteArray()},
        {"not a zip", QByteArray("this is no archive at all, just text")},
        {"a zip header cut short", QByteArray("PK\x03\x04\x14\x00", 6)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRunTestApp app;
        // Clears what the case before left, so the file read back below can only be the one moved
        // aside in this pass.
        QFile::remove(zip + QStringLiteral(".bad"));
        {
            QFile out(zip);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(c.bytes);
        }
        QString error;
        ASSERT_TRUE(AddToSupportArchive(zip, file, false, app, &error)) << error.toStdString();
        EXPECT_EQ(ReadSupportArchiveEntry(zip, QStringLiteral("Fan.log")), QByteArray("iteration 1\n"));
        QFile aside(zip + QStringLiteral(".bad"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), c.bytes);
        // The app is made anew for each case, so exactly one line here means that this case alone
        // reported one move.
        ASSERT_EQ(app.log.size(), 1u);
        EXPECT_TRUE(app.log[0].contains(QStringLiteral("moved to"))) << app.log[0].toStdString();
        // The new archive takes later additions and is not moved again.
        ASSERT_TRUE(AddToSupportArchive(zip, file, true, app, &error)) << error.toStdString();
        // The second addition passes true and carries the same file name, so it is stored under a
        // numbered name, Fan-2.log, next to the first Fan.log.
        EXPECT_FALSE(ReadSupportArchiveEntry(zip, QStringLiteral("Fan-2.log")).isEmpty());
        // Still one line after two additions: the second one found an archive that opens and moved
        // nothing.
        EXPECT_EQ(app.log.size(), 1u);
        QFile::remove(zip);
    }
}

// Follows one run from the Start command to what it leaves on disk. The answer is queued before
// the run because the question comes up inside RunToEnd, while it waits for the end to be taken.
TEST_F(SolverRunsTest, AConvergedRunAsksToShowTheResultsAndLeavesResultsHistoryAndArchiveBesideTheProject)
{
    m_prompt.QueueAnswer(IDYES);
    RunToEnd();

    ASSERT_EQ(m_prompt.Shown().size(), 1u);
    const TMessageBoxRequest& end = m_prompt.Shown().back();
    EXPECT_EQ(end.promptId, 1424u);
    EXPECT_EQ(end.text, LoadString(1424) + LoadString(1435));
    EXPECT_EQ(end.type, MB_YESNO | MB_ICONINFORMATION | MB_SETFOREGROUND);
    // The Yes queued above is what leads to this call; the other tests answer No to the same
    // question.
    ASSERT_EQ(m_app.opened.size(), 1u);
    EXPECT_EQ(m_app.opened[0], Beside("Fan.plt"));
    EXPECT_EQ(m_app.beeps, 1);

    // The solver was told its parent and its threads.
    const QByteArray output = Output();
    // The solver gets this process's id after -p. The semicolon belongs to the match, so an id of
    // 123 is not found in an argument of 1234.
    EXPECT_TRUE(output.contains("arguments: -p" + QByteArray::number(::getpid()) + ";")) << output.toStdString();
    EXPECT_TRUE(output.trimmed().endsWith(">>>>>  Case converged")) << output.toStdString();

    // Each record once, in order.
    const std::vector<int32_t> iterations = RecordedIterations(m_doc.Monitor());
    EXPECT_EQ(static_cast<int>(iterations.size()), CountIterationLines(output));
    // Iterations count from 1 and the vector from 0, so index 0 must hold iteration 1 and index 4
    // iteration 5. A record lost, doubled or out of order breaks the sequence at its place.
    for (size_t i = 0; i < iterations.size(); ++i) {
        EXPECT_EQ(iterations[i], static_cast<int32_t>(i + 1));
    }
    EXPECT_FALSE(m_runs->IsSolverRunning());
    EXPECT_GT(iterations.size(), 5u) << "heat from the 350 K block takes sweeps to spread";
    // The probe in the air between the block and the 293.15 K wall lies between the two.
    float probe = 0;
    ASSERT_TRUE(m_doc.Monitor().GetProbeValue(m_doc.Monitor().GetProbes()[0], 0, probe));
    // The bounds lie just inside the two held temperatures, 293.15 and 350, so a probe that only
    // shows the wall's or the block's own value fails.
    EXPECT_GT(probe, 293.2f);
    EXPECT_LT(probe, 349.9f);

    // Results in place, the solver copy gone into the archive with its history.
    EXPECT_TRUE(QFileInfo::exists(Beside("Fan.fld")));
    EXPECT_TRUE(QFileInfo::exists(Beside("Fan.plt")));
    EXPECT_FALSE(QFileInfo::exists(Beside("Fan.Solver.hqd")));
    EXPECT_FALSE(QFileInfo::exists(Beside("Fan.log")));
    const QString zip = Beside("Fan-support.zip");
    EXPECT_FALSE(ReadSupportArchiveEntry(zip, QStringLiteral("Fan.log")).isEmpty());
    // The output was read from the task folder after the run ended, so this compares the archived
    // bytes with the final file and not with a part of it.
    EXPECT_EQ(ReadSupportArchiveEntry(zip, QStringLiteral("output.dat")), output);
    const QByteArray copy = ReadSupportArchiveEntry(zip, QStringLiteral("Fan.Solver.hqd"));
    ASSERT_FALSE(copy.isEmpty());
    // LoadFromFile takes a path, so the archived copy is first written out as a file; the scope
    // closes it before it is loaded.
    const QString extracted = Beside("extracted.hqd");
    {
        QFile file(extracted);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(copy);
    }
    CFernixDoc stored;
    ASSERT_TRUE(stored.LoadFromFile(extracted));
    auto* history = dynamic_cast<CMonitorData*>(stored.GetMonitorData());
    ASSERT_NE(history, nullptr);
    // The stored copy must hold the same iterations as the open document, which shows that the
    // history was written into it after the last record had arrived.
    EXPECT_EQ(RecordedIterations(*history), iterations);
}

TEST_F(SolverRunsTest, ThreadsComeFromTheCoresSettingElseFromTheProcessorsAndNeverFromOurEnvironment)
{
    // Expects the number of processors this process may run on, not the number in the machine:
    // pinned to 4 of 16 cores, the run with the setting at 0 must report 4 threads.
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    const std::pair<int32_t, int> cases[] = {{0, CPU_COUNT(&set)}, {2, 2}, {1, 1}};
    for (const auto& [cores, threads] : cases) {
        m_doc.GetSolverSettings()->m_nCpuCores = cores;
        m_prompt.QueueAnswer(IDNO);
        RunToEnd();
        // The newline ends the match, so an expected 2 is not satisfied by a run with 20 threads.
        EXPECT_TRUE(Output().contains("threads: " + QByteArray::number(threads) + "\n")) << "cores " << cores;
        // Launching the solver must not leave the thread count behind in this process's own
        // environment, where later runs would inherit it.
        EXPECT_TRUE(qgetenv("OMP_NUM_THREADS").isEmpty());
    }
}

// On a busy machine spinning OpenMP threads keep the cores from the thread they wait for: the
// launched solver's runtime (which reads its settings when it loads, and shows them in the output
// when asked) sleeps at barriers, spinning 0 times, unless the user's environment names a policy.
TEST_F(SolverRunsTest, TheSolversThreadsSleepAtTheirBarriersUnlessTheUserNamesAWaitPolicy)
{
    struct Case
    {
        const char* ours; // nullptr: not set
        const char* policy;
        const char* spins;
    };
    const Case cases[] = {{nullptr, "PASSIVE", "0"}, {"ACTIVE", "ACTIVE", "30000000000"}};
    // VERBOSE makes the OpenMP runtime print its own GOMP settings besides the standard ones; the
    // spin count checked below is among the former.
    const CScopedEnvironment display("OMP_DISPLAY_ENV", "VERBOSE");
    for (const auto& c : cases) {
        const CScopedEnvironment scope("OMP_WAIT_POLICY");
        if (c.ours)
            qputenv("OMP_WAIT_POLICY", c.ours);
        m_prompt.QueueAnswer(IDNO);
        RunToEnd();
        const QByteArray output = Output();
        // The closing quote makes the match exact: an expected policy or count cannot be found as
        // the mere beginning of a longer value.
        EXPECT_TRUE(output.contains(QByteArray("OMP_WAIT_POLICY = '") + c.policy + "'")) << output.left(2000).toStdString();
        EXPECT_TRUE(output.contains(QByteArray("GOMP_SPINCOUNT = '") + c.spins + "'")) << output.left(2000).toStdString();
    }
}

// The warning must be the very first text of the output, ahead of the solver's own lines. The
// second run goes through the same document with 0.001, the value that brings no warning, and
// shows that the heading does not linger from the run before.
TEST_F(SolverRunsTest, ANonDefaultMinimumObjectSizeHeadsTheOutputBeforeTheSolversOwnLines)
{
    m_doc.GetProjectSettings()->SetMinObjectSize(0.0005);
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    EXPECT_TRUE(Output().startsWith(" >>> Warning! Minimum Allowed Object Size has non-default value (0.0005).\n\n"
                                    "Solver arguments"))
        << Output().left(200).toStdString();
    m_doc.GetProjectSettings()->SetMinObjectSize(0.001);
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    EXPECT_TRUE(Output().startsWith("Solver arguments"));
}

// How a run ended, as the user and the batch queue learn it.
TEST_F(SolverRunsTest, EveryEndingHasItsMessageIconQuestionAndBatchResult)
{
    // One row is one way to end a run. The knob reaches the solver through the inherited
    // environment, while kill and dropOutput are done by the test itself once the solver has
    // delivered a record.
    struct Case
    {
        const char* what;
        const char* knob;      // environment of the solver
        const char* value;
        uint32_t message;      // the end's string id
        uint32_t icon;
        bool question;
        bool kill = false;     // SIGKILL once the solver iterates
        bool dropOutput = false;
    };
    // Four rows share message 580: no status line, crash, killed and no output file. A run without
    // residuals still ends as converged, with 1424. The two rows in which the test steps in set
    // the pace to 50 so that the solver is still at work when it does.
    const Case cases[] = {
        {"converged", nullptr, nullptr, 1424, MB_ICONINFORMATION, true},
        {"diverged", "FX_SOLVER_DIVERGE_AT", "3", 1425, MB_ICONERROR, false},
        {"iteration limit", "FX_SOLVER_PACE_MS", "0", 1736, MB_ICONWARNING, true},
        {"no status line", "FX_SOLVER_NO_STATUS", "1", 580, MB_ICONINFORMATION, false},
        {"crash", "FX_SOLVER_CRASH_AT", "2", 580, MB_ICONINFORMATION, false},
        {"killed", "FX_SOLVER_PACE_MS", "50", 580, MB_ICONINFORMATION, false, true},
        {"no residuals", "FX_SOLVER_NO_RESIDUALS", "1", 1424, MB_ICONINFORMATION, true},
        {"no output file", "FX_SOLVER_PACE_MS", "50", 580, MB_ICONINFORMATION, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Held by pointer because not every row sets a variable. It lives to the end of the pass,
        // so the variable is there when the solver starts and is removed before the next row.
        std::unique_ptr<CEnvScope> env;
        if (c.knob)
            env = std::make_unique<CEnvScope>(c.knob, c.value);
        CSolverSettings* settings = m_doc.GetSolverSettings();
        // Both settings are written in every pass because all rows share one document. A precision
        // of 1e-30 is out of reach, so the limit of 2 iterations must end that run. The name is
        // wrapped in std::string to compare its text and not its address.
        settings->m_nMaxIterations = std::string(c.what) == "iteration limit" ? 2 : 500;
        settings->m_dConvergencePrecision = std::string(c.what) == "iteration limit" ? 1e-30 : 1e-3;
        // The end shows either a Yes/No question or a plain OK box, so the queued answer has to be
        // one that box offers.
        m_prompt.QueueAnswer(c.question ? IDNO : IDOK);
        ASSERT_TRUE(m_doc.OnCommand(33031));
        if (c.kill || c.dropOutput) {
            // WaitUntil processes events between its checks, which lets the records reach the
            // monitor. Once one is there, the solver is known to be iterating.
            ASSERT_TRUE(WaitUntil([&] { return !RecordedIterations(m_doc.Monitor()).empty(); }));
            if (c.kill)
                ::kill(m_runs->GetSolverPid(), SIGKILL);
            else
                QFile::remove(QDir(m_runs->GetTaskFolder()).filePath(QStringLiteral("output.dat")));
            // RequestStop ends the run without asking for confirmation, unlike the Stop command,
            // so the single answer queued above is enough.
            if (c.dropOutput)
                m_runs->RequestStop();
        }
        ASSERT_TRUE(m_runs->WaitForRunEnd(60000));
        // The prompt keeps the boxes of all rows so far; the last one belongs to this run.
        const TMessageBoxRequest& end = m_prompt.Shown().back();
        EXPECT_EQ(end.promptId, c.message);
        EXPECT_EQ(end.Icon(), c.icon);
        EXPECT_EQ(end.Buttons(), c.question ? MB_YESNO : MB_OK);
        EXPECT_EQ(end.text.endsWith(LoadString(1435)), c.question);
        if (c.message == 1425) {
            EXPECT_TRUE(end.text.contains(QLatin1String("Fan-support.zip")) && end.text.contains(QLatin1String("support@example.com")));
        }
        if (c.kill) {
            // SIGKILL is signal 9 on Linux; the box for this row is the general 580, so the cause
            // is looked up in the log.
            EXPECT_TRUE(m_app.Logged("signal 9"));
        }
        if (c.dropOutput) {
            EXPECT_TRUE(end.text.contains(QLatin1String("output.dat"))) << end.text.toStdString();
        }
        if (std::string(c.what) == "no residuals") {
            EXPECT_TRUE(RecordedIterations(m_doc.Monitor()).empty());
        }
        // The limit names what was still above the precision and how to go on.
        const bool limit = c.message == 1736;
        // Compared with limit and not just expected, so each of the other rows also checks that
        // this advice stays out of its message.
        EXPECT_EQ(end.text.contains(QLatin1String("At iteration 2 these residuals were still above the convergence "
                                                  "precision 1e-30: temperature ")),
                  limit)
            << end.text.toStdString();
        EXPECT_EQ(end.text.contains(QLatin1String("restart from the fields file (Solve|Restart)")), limit);
    }
}

// The warm block's laminar buoyant plume in the 1 m room sways and never settles: the message of
// its iteration limit says the residuals stopped falling and that more iterations will not settle
// it, not to raise the limit and restart.
TEST_F(SolverRunsTest, AnIterationLimitWhoseResidualStoppedFallingSaysSoInsteadOfAskingForMore)
{
    // The fixture's project has its flow switched off so that its runs settle; this test needs one
    // that does not, so it turns the flow on and leaves turbulence off.
    m_doc.GetGlobalSettings()->m_bFlow = 1;
    m_doc.GetGlobalSettings()->m_bTurbulent = 0;
    CSolverSettings* settings = m_doc.GetSolverSettings();
    // The message judges the last 100 iterations, so the run needs clearly more than that; 400
    // also leaves the early fall of the residuals outside that window.
    settings->m_nMaxIterations = 400;
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    const TMessageBoxRequest& end = m_prompt.Shown().back();
    ASSERT_EQ(end.promptId, 1736u);
    const std::string text = end.text.toStdString();
    EXPECT_NE(text.find("\n\nThe residuals of temperature"), std::string::npos) << text;
    EXPECT_NE(text.find(" fell by less than a tenth over the last 100 iterations: more iterations alone are unlikely to "
                        "settle this run."),
              std::string::npos)
        << text << "\n" << Output().right(600).toStdString();
    // This text appears in the message for a limit that more iterations may overcome; here it
    // would contradict the sentence checked above.
    EXPECT_EQ(text.find("Solve|Restart"), std::string::npos) << text;
    EXPECT_NE(text.find("'Fan-support.zip'"), std::string::npos) << text;
}

// The monitor draws the progress file's five residuals; a k-epsilon run that meets its limit
// also names the k and epsilon residuals that held it, from the solver's output, and says where
// they are; the precision is the one the run started with, not one set while it ran.
TEST_F(SolverRunsTest, AnIterationLimitNamesTheTurbulenceResidualsTheMonitorDoesNotDraw)
{
    CGlobalSettings* global = m_doc.GetGlobalSettings();
    global->m_bFlow = 1;
    global->m_bTurbulent = 1;
    global->m_nTurbulenceModel = CGlobalSettings::kTurbEddyWallFunctions;
    CSolverSettings* settings = m_doc.GetSolverSettings();
    settings->m_nMaxIterations = 2;
    settings->m_dConvergencePrecision = 1e-9;
    m_prompt.QueueAnswer(IDNO);
    ASSERT_TRUE(m_doc.OnCommand(33031));
    // Changed after the launch: the message must still quote 1e-09. Taking the 0.5 set here would
    // give a different number and, with it, a different list of residuals.
    settings->m_dConvergencePrecision = 0.5;
    ASSERT_TRUE(m_runs->WaitForRunEnd(60000));
    const TMessageBoxRequest& end = m_prompt.Shown().back();
    ASSERT_EQ(end.promptId, 1736u);
    const QString text = end.text;
    EXPECT_TRUE(text.startsWith(LoadString(1736) + QLatin1String("\n\nAt iteration 2 these residuals were still above "
                                                                  "the convergence precision 1e-09: ")))
        << text.toStdString();
    // Each name is matched with the space that separates it from its value.
    for (const char* name : {"temperature ", "pressure ", "Y velocity ", "k ", "epsilon "})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name << " in " << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String(" The Convergence Monitor draws no curves of k and epsilon; its status "
                                            "line shows their last values.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("output.dat in the support archive 'Fan-support.zip'")));
    EXPECT_TRUE(text.endsWith(LoadString(1435)));
}

TEST_F(SolverRunsTest, StopEndsTheRunAsTerminatedByUserAndOutputPlotFileWritesThePlotFileWhileItRuns)
{
    CEnvScope pace("FX_SOLVER_PACE_MS", "40");
    // A precision the run cannot reach keeps it from converging before the test has asked for the
    // plot file and the stop.
    m_doc.GetSolverSettings()->m_dConvergencePrecision = 1e-30;
    ASSERT_TRUE(m_doc.OnCommand(33031));
    ASSERT_TRUE(WaitUntil([&] { return RecordedIterations(m_doc.Monitor()).size() >= 2; }));
    // Removes any plot file already there, so the one awaited below must have been written on
    // request.
    QFile::remove(Beside("Fan.plt"));
    m_runs->OutputPlotFile();
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(Beside("Fan.plt")); })) << "the plot file came while running";
    EXPECT_TRUE(m_runs->IsSolverRunning());
    // The order matters: the Stop command takes the first answer, and the end of the run takes the
    // second. A No to the first would leave the solver running.
    m_prompt.QueueAnswer(IDYES); // "Terminate Solver on next iteration?"
    m_prompt.QueueAnswer(IDNO);  // the results question
    EXPECT_TRUE(m_runs->OnCommand(ID_SOLVE_STOP));
    ASSERT_TRUE(m_runs->WaitForRunEnd(30000));
    EXPECT_EQ(m_prompt.Shown()[0].promptId, 706u);
    EXPECT_EQ(m_prompt.Shown().back().promptId, 1426u);
    EXPECT_EQ(m_prompt.Shown().back().Icon(), MB_ICONWARNING);
}

// With a limit of 3 the first run ends at iteration 3, the first restart at 6 and the second at 9,
// because a restart goes on counting from the fields file. The precision of 1e-30 makes sure that
// each run uses up its three iterations.
TEST_F(SolverRunsTest, RestartsContinueTheFieldAndKeepEachOutputInTheArchive)
{
    m_doc.GetSolverSettings()->m_nMaxIterations = 3;
    m_doc.GetSolverSettings()->m_dConvergencePrecision = 1e-30;
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    for (int restart = 0; restart < 2; ++restart) {
        const QString fields = Beside("Fan.fld");
        ASSERT_EQ(StartSolverRun(m_doc, 1, &fields), 1);
        // Queued after the start but in time: the end and its question are handled inside
        // WaitForRunEnd.
        m_prompt.QueueAnswer(IDNO);
        ASSERT_TRUE(m_runs->WaitForRunEnd(60000));
        EXPECT_TRUE(Output().contains("Restart from")) << Output().toStdString();
    }
    // The restarts went on from iteration 3 and 6.
    EXPECT_EQ(RecordedIterations(m_doc.Monitor()).back(), 9);
    const QString zip = Beside("Fan-support.zip");
    // The first run stored output.dat, and each restart added its output under the next number, so
    // nothing of the earlier runs is lost.
    for (const char* entry : {"output.dat", "output-2.dat", "output-3.dat"}) {
        EXPECT_FALSE(ReadSupportArchiveEntry(zip, QString::fromLatin1(entry)).isEmpty()) << entry;
    }
    // A fresh start replaces output.dat and adds no number.
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    EXPECT_TRUE(ReadSupportArchiveEntry(zip, QStringLiteral("output-4.dat")).isEmpty());
}

// Without a solver copy the history goes into the project file. The archive then receives that
// file under its own name, Fan.hqd, and the original must remain in the folder, whereas a solver
// copy is removed after archiving.
TEST_F(SolverRunsTest, WithTheCopyOptionOffTheProjectItselfTakesTheHistoryAndStays)
{
    m_app.GetAppProfile().misc.noSolverCopyOnGo = 1;
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    EXPECT_TRUE(QFileInfo::exists(m_path));
    CFernixDoc stored;
    ASSERT_TRUE(stored.LoadFromFile(m_path));
    EXPECT_EQ(RecordedIterations(*dynamic_cast<CMonitorData*>(stored.GetMonitorData())),
              RecordedIterations(m_doc.Monitor()));
    EXPECT_FALSE(ReadSupportArchiveEntry(Beside("Fan-support.zip"), QStringLiteral("Fan.hqd")).isEmpty());
}

// Fan.log is gone from the project folder after each run, so the first run's start line can be
// found at the end only if the second run kept what the archive already held.
TEST_F(SolverRunsTest, TheLogInTheArchiveKeepsTheLinesOfEarlierRuns)
{
    for (int run = 0; run < 2; ++run) {
        m_prompt.QueueAnswer(IDNO);
        RunToEnd();
    }
    const QByteArray log = ReadSupportArchiveEntry(Beside("Fan-support.zip"), QStringLiteral("Fan.log"));
    EXPECT_EQ(log.count("Solver started:"), 2) << log.toStdString();
}

TEST_F(SolverRunsTest, AProjectNeverSavedRunsWithoutCopyArchiveOrLog)
{
    // The project's constructor always saves, so the document is first given a throwaway path;
    // clearing the path name and deleting the file then makes it one that was never saved.
    CRunProject untitled(m_app, Beside("tmp.hqd"));
    untitled.SetPathName(QString());
    // The host has to name the document that is being run, and the fixture had set it to Fan.
    m_host.open = &untitled;
    QFile::remove(Beside("tmp.hqd"));
    m_prompt.QueueAnswer(IDNO);
    ASSERT_EQ(m_runs->RunSolver(untitled), 1);
    ASSERT_TRUE(m_runs->WaitForRunEnd(60000));
    // Fan.hqd comes from the fixture. Anything else in the list, such as a log, an archive or a
    // result file, would have been left by this run.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Fan.hqd")});
}

TEST_F(SolverRunsTest, YieldPutsEveryThreadOfTheSolverAtIdlePriorityAndBack)
{
    CEnvScope pace("FX_SOLVER_PACE_MS", "30");
    // Three threads, so that the checks below cover the pool's workers and not the main thread
    // alone: on Linux the scheduling policy belongs to each thread.
    m_doc.GetSolverSettings()->m_nCpuCores = 3;
    m_doc.GetSolverSettings()->m_dConvergencePrecision = 1e-30;
    ASSERT_TRUE(m_doc.OnCommand(33031));
    const int pid = m_runs->GetSolverPid();
    // OpenMP's pool stands once the first sweep ran.
    ASSERT_TRUE(WaitUntil([&] { return ThreadPolicies(pid).size() >= 3; }));
    m_runs->ToggleYield();
    EXPECT_EQ(m_runs->GetPriorityState(), 1);
    for (int policy : ThreadPolicies(pid)) {
        // Linux may report the reset-on-fork flag combined with the policy, so it is masked out
        // before comparing.
        EXPECT_EQ(policy & ~SCHED_RESET_ON_FORK, SCHED_IDLE);
    }
    m_runs->ToggleYield();
    EXPECT_EQ(m_runs->GetPriorityState(), 0);
    for (int policy : ThreadPolicies(pid)) {
        EXPECT_EQ(policy & ~SCHED_RESET_ON_FORK, SCHED_OTHER);
    }
    m_runs->ToggleYield(); // a run started while yielding starts idle: checked with the next run
    m_runs->RequestStop();
    m_prompt.QueueAnswer(IDNO);
    ASSERT_TRUE(m_runs->WaitForRunEnd(30000));
    ASSERT_TRUE(m_doc.OnCommand(33031));
    const int next = m_runs->GetSolverPid();
    // No toggle happens between the launch and this check, so the idle policy must come from the
    // yielding state kept from the run before.
    for (int policy : ThreadPolicies(next)) {
        EXPECT_EQ(policy & ~SCHED_RESET_ON_FORK, SCHED_IDLE);
    }
    m_runs->RequestStop();
    m_prompt.QueueAnswer(IDNO);
    ASSERT_TRUE(m_runs->WaitForRunEnd(30000));
}

TEST(SolverYield, AClosedWayBackAsksFirstAndARefusedReturnStaysYieldingAndSaysSo)
{
    CTestPrompt prompt;
    CRunTestApp app;
    CRunTestHost host;
    bool wayBack = false;
    int refuse = 0;
    std::vector<bool> calls;
    // The lambdas hold references to the locals, so changing wayBack later in the test changes
    // what the run object is told, and no real priority is touched.
    TSolverPriorityControl control{[&] { return wayBack; },
                                   [&](int, bool idle) {
                                       calls.push_back(idle);
                                       return idle ? 0 : refuse;
                                   }};
    CSolverRuns runs(host, control);
    // No run: the state alone switches, after the question when the way back is closed.
    prompt.QueueAnswer(IDNO);
    runs.ToggleYield();
    EXPECT_EQ(runs.GetPriorityState(), 0) << "No keeps normal priority";
    prompt.QueueAnswer(IDYES);
    runs.ToggleYield();
    EXPECT_EQ(runs.GetPriorityState(), 1);
    EXPECT_EQ(prompt.Shown().back().promptId, 2903u);
    // Going back to normal asks nothing even though the way back is closed: no answer is queued
    // here, and the count of boxes below stays at two.
    runs.ToggleYield();
    EXPECT_EQ(runs.GetPriorityState(), 0);
    wayBack = true;
    runs.ToggleYield();
    EXPECT_EQ(prompt.Shown().size(), 2u) << "an open way back asks nothing";
    EXPECT_TRUE(calls.empty()) << "no process, no priority calls";
}

TEST_F(SolverRunsTest, TheExecutableFollowsTheFloatSizeAndTheRememberedDropDownCommand)
{
    struct Case
    {
        bool doubles;
        bool restart;
        int32_t startEntry, restartEntry;
        const char* program;
    };
    // The float size picks Solver or Solver8, and the remembered entry adds -x64: 33030 does so
    // for a start, 33034 for a restart. Most rows give the other command the opposite choice, so
    // reading the wrong entry picks the wrong program. The space after each name keeps Solver from
    // matching Solver8 or Solver-x64.
    const Case cases[] = {
        {false, false, 33031, 33033, "/Solver "},       {false, false, 33030, 33033, "/Solver-x64 "},
        {true, false, 33031, 33034, "/Solver8 "},       {true, false, 33030, 33033, "/Solver8-x64 "},
        {false, true, 33030, 33033, "/Solver "},        {false, true, 33031, 33034, "/Solver-x64 "},
        {true, true, 33031, 33034, "/Solver8-x64 "},
    };
    m_doc.GetSolverSettings()->m_nMaxIterations = 2;
    for (const Case& c : cases) {
        m_doc.GetSolverSettings()->m_b64Bit = c.doubles;
        m_app.GetAppProfile().SetDropDownCommand(9, c.startEntry);
        m_app.GetAppProfile().SetDropDownCommand(10, c.restartEntry);
        // Without this the line of an earlier row could satisfy the check for the program.
        m_app.log.clear();
        m_prompt.QueueAnswer(IDNO);
        if (c.restart) {
            const QString fields = Beside("Fan.fld");
            ASSERT_EQ(StartSolverRun(m_doc, 1, &fields), 1) << c.program;
        } else {
            ASSERT_EQ(StartSolverRun(m_doc, 0, nullptr), 1) << c.program;
        }
        ASSERT_TRUE(m_runs->WaitForRunEnd(60000));
        EXPECT_TRUE(m_app.Logged(c.program)) << c.program;
    }
}

TEST_F(SolverRunsTest, AReturnToNormalPriorityThatIsRefusedSaysSoAndStaysYielding)
{
    std::vector<bool> calls;
    // The installed pointer is taken back first, because the assignment below destroys the object
    // it points to; the new one is installed once it exists.
    SetSolverRuns(nullptr);
    m_runs = std::make_unique<CSolverRuns>(m_host, TSolverPriorityControl{[] { return true; },
                                                                          [&](int, bool idle) {
                                                                              calls.push_back(idle);
                                                                              return idle ? 0 : EPERM;
                                                                          }});
    SetSolverRuns(m_runs.get());
    CEnvScope pace("FX_SOLVER_PACE_MS", "30");
    m_doc.GetSolverSettings()->m_dConvergencePrecision = 1e-30;
    ASSERT_TRUE(m_doc.OnCommand(33031));
    m_runs->ToggleYield();
    // Answers the box that reports the refusal. The first toggle needs no answer, since this
    // control says that the way back is open.
    m_prompt.QueueAnswer(IDOK);
    m_runs->ToggleYield();
    EXPECT_EQ(m_prompt.Shown().back().promptId, 2904u);
    EXPECT_EQ(m_runs->GetPriorityState(), 1) << "Yield stays checked";
    TCommandState state;
    ASSERT_TRUE(m_runs->OnUpdateCommand(ID_SOLVE_YIELD, state));
    EXPECT_TRUE(state.checked);
    // One accepted call to idle and one refused call back: the refusal is neither retried nor
    // followed by another change.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    m_runs->RequestStop();
    m_prompt.QueueAnswer(IDNO);
    ASSERT_TRUE(m_runs->WaitForRunEnd(30000));
}

TEST_F(SolverRunsTest, AtSteadyStateTheHeatThroughTheWallsIsTheSourcesPower)
{
    // The block no longer holds a fixed temperature, which would feed or drain heat by itself.
    // That leaves the 5 W source as the only supply, and at steady state all of it must leave
    // through the walls.
    dynamic_cast<CProps_SBL*>(m_doc.block->GetProps())->SetThermalModel(kThermalConjugate);
    CCompObj* source = AddComp(m_doc.GetPackage()->GetInterior(), kKindHS3, "Source", {0.6, 0.2, 0.2}, {0.2, 0.2, 0.2});
    dynamic_cast<CProps_HSx*>(source->GetProps())->SetPower(5.0);
    m_doc.NotifyUpdate(nullptr, 0x200);
    // The balance is only as good as the convergence, so the precision is far tighter than in the
    // other runs and the limit high enough to let the run reach it.
    m_doc.GetSolverSettings()->m_dConvergencePrecision = 1e-7;
    m_doc.GetSolverSettings()->m_nMaxIterations = 20000;
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    const QByteArray output = Output();
    const qsizetype at = output.indexOf("Heat sources: ");
    // A failed search gives -1, which would put the scan below before the start of the buffer, so
    // the test ends here in that case.
    ASSERT_GE(at, 0) << output.toStdString();
    double power = 0, walls = 0;
    ASSERT_EQ(std::sscanf(output.constData() + at, "Heat sources: %lf W; heat through the walls: %lf W", &power, &walls), 2);
    EXPECT_DOUBLE_EQ(power, 5.0);
    // The tolerance of 0.05 W is one percent of the source's 5 W.
    EXPECT_NEAR(walls, 5.0, 0.05) << "energy balance of the conduction solution";
    EXPECT_TRUE(output.contains(">>>>>  Case converged"));
}
