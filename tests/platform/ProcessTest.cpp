/*
 * Starts small system programs through Process::Spawn and checks what the child received and how
 * its end is reported. Most tests fill in a SpawnOptions and hand it to the fixture's Run, which
 * sends the output to a file and waits. The file is read back only after that, so it is complete.
 * Tests of waiting and of failed starts call Spawn directly, and one relies on Linux's /proc to
 * look at the child's descriptors.
 */
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace fx {
namespace {

// Gives each test a new temporary folder for the files its child processes read and write.
class ProcessTest : public ::testing::Test
{
protected:
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Truncation lets a test call Run twice and read only the second output. Close-on-exec keeps
    // this number itself from leaking into the child.
    int OpenOut(const char* name) const { return ::open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); }

    // A file that cannot be opened reads as an empty string, so a missing output shows up as a
    // failed comparison.
    std::string Read(const char* name) const
    {
        std::ifstream in(Path(name));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs argv to its end with its output in out.txt; answers the exit status.
    ExitStatus Run(SpawnOptions options)
    {
        // options is a copy, so the descriptors and environment set here do not reach the caller's
        // object, which can be reused.
        const int out = OpenOut("out.txt");
        options.stdoutFd = out;
        // Both streams share one open file and so one write position; error text follows the
        // output instead of overwriting it.
        options.stderrFd = out;
        // An environment left empty is filled with a plain PATH; a test that sets its own gets
        // exactly that.
        if (options.environment.empty())
            options.environment = {"PATH=/usr/bin:/bin"};
        int error = 0;
        auto process = Process::Spawn(options, error);
        ::close(out);
        // A failed start is recorded as a test failure and answered with a default status, so the
        // calling test continues without touching an empty result.
        EXPECT_TRUE(process) << options.program << ": " << error;
        return process ? process->Wait() : ExitStatus{};
    }

    QTemporaryDir dir;
};

TEST_F(ProcessTest, ChildGetsExactlyTheGivenEnvironment)
{
    SpawnOptions options;
    options.program = "/usr/bin/env";
    options.arguments = {"env"};
    options.environment = {"OMP_NUM_THREADS=3", "A=b c"};
    EXPECT_EQ(Run(options).exitCode, 0);
    EXPECT_EQ(Read("out.txt"), "OMP_NUM_THREADS=3\nA=b c\n");
}

TEST_F(ProcessTest, EnvironmentWithReplacesOneVariableForTheChildOnly)
{
    ::setenv("FX_PROCESS_TEST", "parent", 1);
    const auto env = EnvironmentWith("FX_PROCESS_TEST", "child");
    // Exactly one match means the entry was neither missed nor added twice; the setenv above makes
    // sure there is an old value to replace.
    EXPECT_EQ(std::count(env.begin(), env.end(), "FX_PROCESS_TEST=child"), 1);
    EXPECT_EQ(std::count(env.begin(), env.end(), "FX_PROCESS_TEST=parent"), 0);
    EXPECT_STREQ(::getenv("FX_PROCESS_TEST"), "parent");
    ::unsetenv("FX_PROCESS_TEST");
}

TEST_F(ProcessTest, ArgumentsReachTheChildUnsplitAndUninterpreted)
{
    SpawnOptions options;
    options.program = "/bin/echo";
    // The first element is the child's argv[0], given separately from the path in program. A shell
    // would have split "a b" and expanded $HOME and the star.
    options.arguments = {"echo", "a b", "$HOME", "*", ";", "-p1234"};
    EXPECT_EQ(Run(options).exitCode, 0);
    EXPECT_EQ(Read("out.txt"), "a b $HOME * ; -p1234\n");
}

TEST_F(ProcessTest, RunsInItsWorkingFolderWithItsInput)
{
    {
        // The block closes the stream, and so writes out its buffer, before the file is opened for
        // the child.
        std::ofstream in(Path("in.txt"));
        in << "line one\nline two\n";
    }
    const int input = ::open(Path("in.txt").c_str(), O_RDONLY | O_CLOEXEC);
    SpawnOptions options;
    options.program = "/bin/cat";
    options.arguments = {"cat"};
    options.stdinFd = input;
    EXPECT_EQ(Run(options).exitCode, 0);
    ::close(input);
    EXPECT_EQ(Read("out.txt"), "line one\nline two\n");

    // Starting afresh drops stdinFd, whose descriptor has just been closed.
    options = {};
    options.program = "/bin/pwd";
    // With -P the program prints the path with links resolved, hence the comparison with the
    // canonical path.
    options.arguments = {"pwd", "-P"};
    options.workingFolder = dir.path().toStdString();
    EXPECT_EQ(Run(options).exitCode, 0);
    EXPECT_EQ(Read("out.txt"), QDir(dir.path()).canonicalPath().toStdString() + "\n");
}

TEST_F(ProcessTest, OnlyTheNamedDescriptorsAreInherited)
{
    // The flags are the reverse of what the child should get: the wanted descriptor is
    // close-on-exec and the unwanted one is not. Inheritance must therefore follow inheritFds and
    // not the flags.
    const int keep = ::open(Path("kept").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    const int other = ::open(Path("other").c_str(), O_RDONLY | O_CREAT, 0600); // not even close-on-exec
    SpawnOptions options;
    options.program = "/usr/bin/readlink";
    // The one inherited descriptor is expected as number 3, right after the three standard ones,
    // whatever its number in the parent. Number 4 must then be free.
    options.arguments = {"readlink", "/proc/self/fd/3", "/proc/self/fd/4"};
    options.inheritFds = {keep};
    const ExitStatus status = Run(options);
    EXPECT_EQ(status.exitCode, 1); // fd 4 does not exist in the child
    EXPECT_EQ(Read("out.txt"), Path("kept") + "\n");
    EXPECT_NE(::fcntl(keep, F_GETFD) & FD_CLOEXEC, 0); // the parent's flag is untouched
    ::close(keep);
    ::close(other);
}

TEST_F(ProcessTest, ExitCodesSignalsAndWaiting)
{
    SpawnOptions options;
    options.program = "/bin/false";
    options.arguments = {"false"};
    const ExitStatus failed = Run(options);
    EXPECT_TRUE(failed.exited);
    EXPECT_EQ(failed.exitCode, 1);

    options.program = "/bin/sleep";
    options.arguments = {"sleep", "30"};
    options.environment = {};
    int error = 0;
    // Spawned directly because Run would block until the sleep is over.
    auto sleeper = Process::Spawn(options, error);
    ASSERT_TRUE(sleeper);
    EXPECT_GE(sleeper->PidFd(), 0);
    // Running out of time gives no value and leaves the child running, so the same object can be
    // waited on again.
    EXPECT_FALSE(sleeper->WaitFor(50).has_value());
    EXPECT_FALSE(sleeper->HasEnded());
    ::kill(sleeper->Pid(), SIGTERM);
    const auto ended = sleeper->WaitFor(5000);
    ASSERT_TRUE(ended.has_value());
    // A child ended by a signal has no exit code; exited is false and signal holds the number
    // instead.
    EXPECT_FALSE(ended->exited);
    EXPECT_EQ(ended->signal, SIGTERM);
    EXPECT_TRUE(sleeper->HasEnded());
}

TEST_F(ProcessTest, MissingProgramOrFolderIsAnError)
{
    struct Case
    {
        const char* program;
        const char* folder;
        int error;
    };
    // Both cases expect the same code for different reasons: in the second the program exists, so
    // the error can only come from the working folder.
    const Case cases[] = {{"/no/such/program", "", ENOENT}, {"/bin/true", "/no/such/folder", ENOENT}};
    for (const auto& c : cases) {
        SpawnOptions options;
        options.program = c.program;
        options.arguments = {"x"};
        options.workingFolder = c.folder;
        // Reset for each case so that the code of an earlier one cannot satisfy the check.
        int error = 0;
        EXPECT_FALSE(Process::Spawn(options, error).has_value()) << c.program;
        EXPECT_EQ(error, c.error) << c.program;
    }
}

} // namespace
} // namespace fx
