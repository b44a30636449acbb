// Starting a child program without a shell: an argument list, an explicit environment, redirected
// standard streams, a working folder, and a pidfd to wait on (with poll() beside other descriptors).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fx {

struct SpawnOptions
{
    std::string program;                  // path of the executable; never looked up on PATH
    std::vector<std::string> arguments;   // argv, argv[0] included
    std::vector<std::string> environment; // the child's complete envp, "NAME=value" each
    std::string workingFolder;            // empty: the parent's current folder
    int stdinFd = -1;                     // -1: /dev/null
    int stdoutFd = -1;                    // -1: /dev/null
    int stderrFd = -1;                    // -1: /dev/null
    // Passed to this child only, as its descriptors 3, 4, … in this order; the child gets no
    // other descriptor of the parent, whatever its close-on-exec flag.
    std::vector<int> inheritFds;
    bool newSession = true;               // its own session, so terminal signals of the parent miss it
    bool idlePriority = false;            // starts under SCHED_IDLE, so it only takes idle time
};

struct ExitStatus
{
    bool exited = false; // ended by exit(); otherwise by the signal below
    int exitCode = 0;
    int signal = 0;
};

// A started child. The owner waits for it (Wait or a successful TryWait) before letting go, so
// no zombie is left behind; destroying an unwaited process only closes its pidfd.
class Process
{
public:
    // Starts the child; on failure answers nothing and sets error to the errno value.
    static std::optional<Process> Spawn(const SpawnOptions& options, int& error);

    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    int Pid() const { return m_pid; }
    int PidFd() const { return m_pidFd; } // readable once the child has ended

    // Blocks until the child ends, and reaps it.
    ExitStatus Wait();
    // Waits at most timeoutMs (-1: no limit); reaps and answers the status when the child ended.
    std::optional<ExitStatus> WaitFor(int timeoutMs);
    bool HasEnded() const { return m_status.has_value(); }

private:
    Process(int pid, int pidFd) : m_pid(pid), m_pidFd(pidFd) {}
    ExitStatus Reap();

    int m_pid = -1;
    int m_pidFd = -1;
    std::optional<ExitStatus> m_status;
};

// A copy of this process's environment, for a child's envp.
std::vector<std::string> CurrentEnvironment();

// This process's environment with one variable set (or added), for a child's envp; the parent's
// own environment is left as it is.
std::vector<std::string> EnvironmentWith(const std::string& name, const std::string& value);

} // namespace fx
