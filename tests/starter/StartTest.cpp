// Starting the solver: its arguments, redirections, folder and thread count, the end of the run,
// and the starts that are refused.
#include "starter/StarterFixture.h"

#include "starter/client/StarterResult.h"

#include "common/ScopedEnvironment.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fx::test {
namespace {

namespace fs = std::filesystem;

// Counts the CPUs the calling thread may run on, not those the machine has, so under taskset or a
// restricted cpuset the number is smaller. ThreadCountIsBoundedByTheCores expects the server to
// arrive at the same number.
int Cores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return CPU_COUNT(&set);
}

// Runs batch.dat to its end; the solver's report is in output.dat.
void RunToEnd(IKestrun& starter, int numThreads, SolverRunState& state)
{
    // An ASSERT would only return from this helper and not from the test, so both steps use EXPECT
    // and the caller checks the state.
    EXPECT_EQ(starter.Start("Solver.exe", "batch.dat", "output.dat", numThreads, nullptr), S_OK);
    EXPECT_EQ(starter.WaitForExit(10000, state), S_OK);
}

TEST_F(StarterTest, StartRunsTheSolverWithItsRedirectionsAndReportsTheEnd)
{
    auto starter = Connect();
    ASSERT_EQ(starter->StarterLock(), S_OK);
    // The task file steers the test solver and is its standard input too, which is why its first
    // line comes back below as the report's "stdin" entry.
    WriteTask("batch.dat", "sleep_ms=300\nexit=7\nexpect_omp=1\n");
    // Callers name "solver.exe"; the allowed names match without regard to case.
    ASSERT_EQ(starter->Start("solver.exe", "batch.dat", "output.dat", 1, nullptr), S_OK);
    EXPECT_EQ(std::getenv("OMP_NUM_THREADS"), nullptr); // only the child's environment has it

    SolverRunState state;
    ASSERT_EQ(starter->WaitForExit(10000, state), S_OK);
    EXPECT_TRUE(state.started);
    EXPECT_TRUE(state.ended);
    EXPECT_EQ(state.exitCode, 7);
    // A normal exit leaves the signal at 0, so exit code 7 is the program's own.
    EXPECT_EQ(state.signal, 0);
    EXPECT_GE(state.elapsedMs, 300);

    const auto report = ParseReport(ReadText(WorkFile("output.dat")));
    EXPECT_EQ(report.at("argc"), "2");
    // The program sees the name as the caller spelled it, in lower case here.
    EXPECT_EQ(report.at("argv0"), "solver.exe");
    // The argument carries this test's own process id, as the server runs inside the test process.
    EXPECT_EQ(report.at("argv1"), "-p" + std::to_string(::getpid()));
    // Both sides are resolved first, since a temporary folder may be reached through a symbolic
    // link and the plain texts could then differ.
    EXPECT_EQ(fs::canonical(report.at("cwd")), fs::canonical(config.workingFolder));
    EXPECT_EQ(report.at("omp"), "1");
    EXPECT_EQ(report.at("stdin"), "sleep_ms=300");
    EXPECT_EQ(report.at("stderr"), "reached"); // standard error goes to the output file too
    // The entry must be absent, so it is counted; at() would throw on a missing key.
    EXPECT_EQ(report.count("mismatch"), 0u);
}

TEST_F(StarterTest, ThreadCountIsBoundedByTheCores)
{
    struct Case
    {
        int numThreads;
        int expected;
    };
    const int cores = Cores();
    // Zero asks for all cores and anything above them is cut down: with 8 cores, 0 gives 8 and 13
    // gives 8.
    const Case cases[] = {{0, cores}, {1, 1}, {cores, cores}, {cores + 5, cores}};
    auto starter = Connect();
    for (const auto& c : cases) {
        // The expected count travels in the task and the solver compares it with what it was
        // given, so the exit code carries the verdict and the report is printed only on failure.
        WriteTask("batch.dat", "expect_omp=" + std::to_string(c.expected) + "\n");
        SolverRunState state;
        RunToEnd(*starter, c.numThreads, state);
        EXPECT_EQ(state.exitCode, 0) << "numThreads " << c.numThreads << ": "
                                      << ReadText(WorkFile("output.dat"));
    }
    // A negative count is refused and not treated like 0.
    EXPECT_EQ(starter->Start("Solver.exe", "batch.dat", "output.dat", -1, nullptr), E_INVALIDARG);
}

// Spinning OpenMP threads on a busy machine keep the cores from the thread they wait for: the
// solver's threads sleep at their barriers unless the user's environment names a wait policy.
TEST_F(StarterTest, TheSolverWaitsPassivelyUnlessTheUsersEnvironmentNamesAWaitPolicy)
{
    struct Case
    {
        const char* ours; // nullptr: not set
        const char* childs;
    };
    const Case cases[] = {{nullptr, "PASSIVE"}, {"", "PASSIVE"}, {"ACTIVE", "ACTIVE"}, {"PASSIVE", "PASSIVE"}};
    auto starter = Connect();
    for (const auto& c : cases) {
        // Made anew in each pass, before the variable is set, so that one case's value does not
        // reach the next. The nullptr case sets nothing and relies on the variable being unset
        // here.
        const CScopedEnvironment scope("OMP_WAIT_POLICY");
        // The client connected before the loop, so the cases pass only if the environment is
        // looked at when a run starts, not when a client connects.
        if (c.ours)
            qputenv("OMP_WAIT_POLICY", c.ours);
        WriteTask("batch.dat", "exit=0\n");
        SolverRunState state;
        RunToEnd(*starter, 1, state);
        const auto report = ParseReport(ReadText(WorkFile("output.dat")));
        EXPECT_EQ(report.at("wait"), c.childs) << "ours " << (c.ours ? c.ours : "(unset)");
    }
}

TEST_F(StarterTest, RefusedStartsStartNothing)
{
    struct Case
    {
        const char* exe;
        const char* input;
        const char* output;
        HRESULT expected;
    };
    // The E_INVALIDARG rows fail on the name alone. The last three have well-formed names and fail
    // on the files: a missing input, one file as both input and output, and a folder as input.
    const Case cases[] = {
        {"..", "batch.dat", "output.dat", E_INVALIDARG},
        {"../Solver.exe", "batch.dat", "output.dat", E_INVALIDARG},
        {"Solver.exe", "a/b", "output.dat", E_INVALIDARG},
        {"Solver.exe", "batch.dat", "x:y", E_INVALIDARG},
        {"Solver.exe", "..", "output.dat", E_INVALIDARG},
        {"Solver.exe", "batch.dat", ".", E_INVALIDARG},
        {"Solver.exe", "a\\b", "output.dat", E_INVALIDARG},
        {"Solver.exe", "", "output.dat", E_INVALIDARG},
        {"sh", "batch.dat", "output.dat", E_INVALIDARG},          // off the allow-list
        {"Solver9.exe", "batch.dat", "output.dat", E_INVALIDARG},
        {"Solver.exe", "missing.dat", "output.dat", HResultFromWin32(ERROR_FILE_NOT_FOUND)},
        {"Solver.exe", "batch.dat", "batch.dat", HResultFromWin32(ERROR_SHARING_VIOLATION)},
        {"Solver.exe", "sub", "output.dat", HResultFromWin32(ERROR_ACCESS_DENIED)},
    };
    // The input and the folder must exist, or rows meant to fail for another reason would report a
    // missing file instead.
    WriteTask("batch.dat", "exit=0\n");
    fs::create_directory(WorkFile("sub"));
    auto starter = Connect();
    for (const auto& c : cases) {
        EXPECT_EQ(starter->Start(c.exe, c.input, c.output, 1, nullptr), c.expected)
            << c.exe << " " << c.input << " " << c.output;
        SolverRunState state;
        // One client goes through all the rows, so each refusal must also leave the session
        // without a run, or the next row would see it.
        EXPECT_EQ(starter->WaitForExit(1000, state), S_FALSE);
        EXPECT_FALSE(state.started);
    }
    EXPECT_FALSE(fs::exists(WorkFile("output.dat"))); // nothing was opened for writing
    // Guards the row that names batch.dat twice: opening it for output would have emptied the
    // task.
    EXPECT_EQ(ReadText(WorkFile("batch.dat")), "exit=0\n");
}

TEST_F(StarterTest, StartInAMissingWorkingFolderGivesPathNotFound)
{
    auto starter = Connect();
    // Removed only after connecting, so that Start is the call that meets the missing folder. The
    // code differs from the file-not-found one given for a missing input in an existing folder.
    fs::remove_all(config.workingFolder);
    EXPECT_EQ(starter->Start("Solver.exe", "batch.dat", "output.dat", 1, nullptr),
              HResultFromWin32(ERROR_PATH_NOT_FOUND));
}

TEST_F(StarterTest, DisabledOrUnstartableProgramsAreRefused)
{
    const std::string notExecutable = dir.path().toStdString() + "/plain.txt";
    WriteText(notExecutable, "not a program");
    config.solvers["Solver8.exe"] = "";
    config.solvers["Solver-x64.exe"] = notExecutable;
    // The server is started after the table is changed, so that it runs with the two added
    // entries.
    StartServer();
    WriteTask("batch.dat", "exit=0\n");
    auto starter = Connect();
    EXPECT_EQ(starter->Start("Solver8.exe", "batch.dat", "output.dat", 1, nullptr), E_INVALIDARG);
    // S_FALSE sets a program that was accepted but could not be started apart from a name that is
    // refused with E_INVALIDARG. Neither leaves a run behind, as the wait below shows.
    EXPECT_EQ(starter->Start("Solver-x64.exe", "batch.dat", "output.dat", 1, nullptr), S_FALSE);
    SolverRunState state;
    EXPECT_EQ(starter->WaitForExit(1000, state), S_FALSE);
    EXPECT_FALSE(state.started);
}

TEST_F(StarterTest, SecondStartWhileRunningIsBusyAndKeepsTheFirstRun)
{
    auto starter = Connect();
    // The 600 ms keep the first run going while the second start is tried.
    WriteTask("batch.dat", "sleep_ms=600\nexit=3\n");
    WriteTask("other.dat", "exit=4\n");
    ASSERT_EQ(starter->Start("Solver.exe", "batch.dat", "output.dat", 1, nullptr), S_OK);
    EXPECT_EQ(starter->Start("Solver.exe", "other.dat", "output2.dat", 1, nullptr), HResultFromWin32(ERROR_BUSY));
    SolverRunState state;
    ASSERT_EQ(starter->WaitForExit(10000, state), S_OK);
    EXPECT_EQ(state.exitCode, 3);
    // The busy refusal comes before the output file is created, so a rejected start leaves no
    // trace in the folder.
    EXPECT_FALSE(fs::exists(WorkFile("output2.dat")));
    // Once the run has ended the session may start the next one.
    EXPECT_EQ(starter->Start("Solver.exe", "other.dat", "output2.dat", 1, nullptr), S_OK);
    // The same state object is filled again, so exit code 4 shows that the second run's end
    // replaced the first one's.
    ASSERT_EQ(starter->WaitForExit(10000, state), S_OK);
    EXPECT_EQ(state.exitCode, 4);
}

TEST_F(StarterTest, SolverInheritsTheLockDescriptorOnlyWhenStartedUnderTheLock)
{
    auto starter = Connect();
    WriteTask("batch.dat", "exit=0\n");
    SolverRunState state;
    // The first run is made before the lock is taken, so that one session shows both cases.
    RunToEnd(*starter, 1, state);
    EXPECT_EQ(ParseReport(ReadText(WorkFile("output.dat"))).at("fds"), ""); // no server descriptor leaks

    ASSERT_EQ(starter->StarterLock(), S_OK);
    WriteTask("batch.dat", "exit=0\n");
    RunToEnd(*starter, 1, state);
    const std::string fds = ParseReport(ReadText(WorkFile("output.dat"))).at("fds");
    EXPECT_FALSE(fds.empty());
    // The report separates descriptors with commas, so a list without one has a single entry: "5"
    // would pass and "5,7" would not.
    EXPECT_EQ(fds.find(','), std::string::npos) << fds; // the lock file alone
}

TEST_F(StarterTest, EndOfRunSinkHearsExitOnce)
{
    struct Sink : ISolverEvents
    {
        std::promise<std::pair<std::int64_t, int>> ended;
        // Atomic because Exit is called on the client's waiter thread while the test reads the
        // count on its own.
        std::atomic<int> calls{0};
        void Exit(std::int64_t elapsed, const SolverRunState& state) override
        {
            // A promise takes only one value and throws on a second, so later calls are just
            // counted and show up in the check at the end.
            if (++calls == 1)
                ended.set_value({elapsed, state.exitCode});
        }
    };
    auto sink = std::make_shared<Sink>();
    auto future = sink->ended.get_future();
    auto starter = Connect();
    WriteTask("batch.dat", "sleep_ms=250\nexit=5\n");
    ASSERT_EQ(starter->Start("Solver.exe", "batch.dat", "output.dat", 1, sink), S_OK);
    // The wait is bounded, so an Exit that never comes fails the test instead of hanging it.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto [elapsed, exitCode] = future.get();
    EXPECT_GE(elapsed, 250);
    EXPECT_EQ(exitCode, 5);
    starter.reset(); // joins the waiter
    // Read only after the reset has joined the waiter; before that, a second call could still
    // arrive unnoticed.
    EXPECT_EQ(sink->calls.load(), 1);
}

TEST_F(StarterTest, RunsWithoutALockAndLeftEarlyGoOn)
{
    // A client that lets go during the run stops neither the run nor the server.
    WriteTask("batch.dat", "sleep_ms=300\nexit=0\n");
    {
        auto starter = Connect();
        ASSERT_EQ(starter->Start("Solver.exe", "batch.dat", "output.dat", 1, nullptr), S_OK);
    }
    // The client that started the run is gone, so the test cannot wait for its end and sleeps
    // instead, 200 ms longer than the run.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ParseReport(ReadText(WorkFile("output.dat"))).at("stderr"), "reached");
    auto next = Connect();
    EXPECT_EQ(next->IsStarterLocked(), S_FALSE);
}

TEST_F(StarterTest, YieldMovesTheSolverToIdleAndBack)
{
    auto starter = Connect();
    EXPECT_EQ(starter->SetLowPriority(), S_OK); // nothing runs: nothing to change
    WriteTask("batch.dat", "sleep_ms=3000\n");
    ASSERT_EQ(starter->Start("Solver.exe", "batch.dat", "output.dat", 1, nullptr), S_OK);
    // Reads the file afresh on each call, because the solver is still writing it while the test
    // looks.
    const auto report = [&] { return ParseReport(ReadText(WorkFile("output.dat"))); };
    // Start may return before the solver has written its process id, so this polls for at most 250
    // times 20 ms, or 5 s.
    for (int i = 0; i < 250 && !report().count("pid"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(report().count("pid"), 1u);
    const int pid = std::stoi(report().at("pid"));
    ASSERT_EQ(starter->SetLowPriority(), S_OK);
    // Asks the kernel for the policy of the solver process itself, so the change is proved and not
    // just reported by the call.
    EXPECT_EQ(sched_getscheduler(pid), SCHED_IDLE);
    const HRESULT back = starter->SetHighPriority();
    rlimit nice{};
    getrlimit(RLIMIT_NICE, &nice);
    // RLIMIT_NICE allows nice values down to 20 minus the limit, so a limit of 20 just permits
    // nice 0, which an ordinary process needs to leave SCHED_IDLE. Root is normally exempt. Which
    // branch runs depends on the machine, and both are valid outcomes.
    if (geteuid() == 0 || nice.rlim_cur >= 20) {
        EXPECT_EQ(back, S_OK);
        EXPECT_EQ(sched_getscheduler(pid), SCHED_OTHER);
    } else {
        // Without LimitNICE the way back is refused, and the refusal is reported.
        EXPECT_EQ(back, HResultFromWin32(ERROR_ACCESS_DENIED));
    }
    SolverRunState state;
    // The run must reach its end in both branches, even if the solver stays at idle priority.
    EXPECT_EQ(starter->WaitForExit(10000, state), S_OK);
}

TEST_F(StarterTest, ComputerNameIsTheHostName)
{
    char name[256] = {};
    // The array is zeroed and its last byte is held back, so the name stays terminated even if
    // gethostname cuts it short.
    gethostname(name, sizeof name - 1);
    auto starter = Connect();
    QString computerName;
    ASSERT_EQ(starter->GetComputerName(computerName), S_OK);
    EXPECT_EQ(computerName.toStdString(), std::string(name));
}

} // namespace
} // namespace fx::test
