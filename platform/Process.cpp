/*
 * Spawn turns the options into descriptor actions and attributes for posix_spawn, with rc holding
 * the first error so that later steps are skipped. The resulting Process keeps the pid and, where
 * the kernel gives one, a pidfd. Wait and WaitFor both end in Reap, which collects the child and
 * stores its status in m_status, from which later calls answer. The two environment functions
 * build lists to put into SpawnOptions beforehand.
 */
#include "platform/Process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fx {

namespace {

// Closes the descriptors it was given when it goes out of scope.
struct FdGuard
{
    std::vector<int> fds;
    ~FdGuard()
    {
        for (int fd : fds)
            ::close(fd);
    }
};

// Every descriptor handed to the child is first copied above the numbers it will get there, so
// no redirection overwrites a descriptor that a later one still reads. The copies are
// close-on-exec; only the redirections reach the child.
int Lift(int fd, int above, FdGuard& guard)
{
    // A negative number passes through: for a standard stream it means /dev/null, for an inherited
    // descriptor Spawn turns it into EBADF.
    if (fd < 0)
        return fd;
    const int lifted = ::fcntl(fd, F_DUPFD_CLOEXEC, above);
    if (lifted >= 0)
        guard.fds.push_back(lifted);
    return lifted;
}

// The pointers borrow from the strings, which must outlive them unchanged; the closing null marks
// the end of the list for exec.
std::vector<char*> PointersOf(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const auto& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::optional<Process> Process::Spawn(const SpawnOptions& options, int& error)
{
    error = 0;
    if (options.program.empty() || options.arguments.empty()) {
        error = EINVAL;
        return std::nullopt;
    }
    // With two inherited descriptors the child's numbers end at 4 and firstFree is 5. For
    // inheritFds {4, 3}, copying 4 onto 3 directly would destroy the second source; the copies at
    // 5 and above avoid that.
    const int firstFree = 3 + static_cast<int>(options.inheritFds.size());
    FdGuard lifted;
    const int given[3] = {options.stdinFd, options.stdoutFd, options.stderrFd};
    int streams[3];
    for (int i = 0; i < 3; ++i) {
        streams[i] = Lift(given[i], firstFree, lifted);
        if (given[i] >= 0 && streams[i] < 0) {
            error = errno;
            return std::nullopt;
        }
    }
    std::vector<int> inherited;
    for (int fd : options.inheritFds) {
        inherited.push_back(Lift(fd, firstFree, lifted));
        if (inherited.back() < 0) {
            error = fd < 0 ? EBADF : errno;
            return std::nullopt;
        }
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);

    int rc = 0;
    for (int target = 0; target < 3 && rc == 0; ++target) {
        if (streams[target] >= 0)
            rc = posix_spawn_file_actions_adddup2(&actions, streams[target], target);
        else
            rc = posix_spawn_file_actions_addopen(&actions, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    for (std::size_t i = 0; i < inherited.size() && rc == 0; ++i)
        rc = posix_spawn_file_actions_adddup2(&actions, inherited[i], 3 + static_cast<int>(i));
    // Must follow the redirections, since the lifted copies they read from lie at firstFree and
    // above and are closed here.
    if (rc == 0)
        rc = posix_spawn_file_actions_addclosefrom_np(&actions, firstFree);
    if (rc == 0 && !options.workingFolder.empty())
        rc = posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());

    // The child starts with default signal handling and nothing blocked, whatever this process set.
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.newSession)
        flags |= POSIX_SPAWN_SETSID;
    if (rc == 0)
        rc = posix_spawnattr_setsigmask(&attributes, &none);
    if (rc == 0)
        rc = posix_spawnattr_setsigdefault(&attributes, &all);
    if (rc == 0)
        rc = posix_spawnattr_setflags(&attributes, flags);

    pid_t pid = -1;
    if (rc == 0) {
        auto argv = PointersOf(options.arguments);
        auto envp = PointersOf(options.environment);
        const auto spawn = [&] {
            rc = posix_spawn(&pid, options.program.c_str(), &actions, &attributes, argv.data(), envp.data());
        };
        if (options.idlePriority) {
            // posix_spawn takes no SCHED_IDLE, but a child inherits the policy of the thread that
            // starts it: a short-lived thread goes idle and starts it, and this one stays as it is.
            std::thread starter([&] {
                sched_param none{};
                rc = sched_setscheduler(0, SCHED_IDLE, &none) == 0 ? 0 : errno;
                if (rc == 0)
                    spawn();
            });
            // The thread writes rc and pid by reference, so it must be joined before they are
            // read. If SCHED_IDLE is refused, rc holds that error and no child is started.
            starter.join();
        } else {
            spawn();
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        error = rc;
        return std::nullopt;
    }
    // The child is not reaped before Wait, so its pid cannot be reused while we open the pidfd.
    const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidFd >= 0)
        ::fcntl(pidFd, F_SETFD, FD_CLOEXEC);
    // A pidFd of -1 is not an error here; WaitFor then watches the pid instead.
    return Process(pid, pidFd);
}

Process::Process(Process&& other) noexcept
    : m_pid(other.m_pid), m_pidFd(other.m_pidFd), m_status(other.m_status)
{
    other.m_pid = -1;
    other.m_pidFd = -1;
}

Process& Process::operator=(Process&& other) noexcept
{
    if (this != &other) {
        // Only the old pidfd is released; a child held here before must have been waited for
        // already, or it stays unreaped.
        if (m_pidFd >= 0)
            ::close(m_pidFd);
        m_pid = other.m_pid;
        m_pidFd = other.m_pidFd;
        m_status = other.m_status;
        other.m_pid = -1;
        other.m_pidFd = -1;
    }
    return *this;
}

Process::~Process()
{
    if (m_pidFd >= 0)
        ::close(m_pidFd);
}

// A child can be collected once, after which its pid may be reused, so the result is stored for
// later calls. Exit code 3 gives exited true and exitCode 3, a kill by SIGKILL gives signal 9, and
// a failed waitpid leaves exited false and signal 0.
ExitStatus Process::Reap()
{
    int status = 0;
    pid_t rc;
    do {
        rc = ::waitpid(m_pid, &status, 0);
    } while (rc < 0 && errno == EINTR);
    ExitStatus result;
    if (rc == m_pid) {
        if (WIFEXITED(status)) {
            result.exited = true;
            result.exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            result.signal = WTERMSIG(status);
        }
    }
    m_status = result;
    return result;
}

ExitStatus Process::Wait()
{
    if (m_status)
        return *m_status;
    return Reap();
}

std::optional<ExitStatus> Process::WaitFor(int timeoutMs)
{
    if (m_status)
        return m_status;
    if (m_pid < 0)
        return std::nullopt;
    if (m_pidFd >= 0) {
        pollfd p{m_pidFd, POLLIN, 0};
        int rc;
        do {
            rc = ::poll(&p, 1, timeoutMs);
        } while (rc < 0 && errno == EINTR);
        // 0 is a timeout and a negative value an error; in both cases the child stays unreaped and
        // can be waited for again.
        if (rc <= 0)
            return std::nullopt;
        return Reap();
    }
    // Without a pidfd (an old kernel) fall back to polling the child's state.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Zeroed so that si_pid stays 0 when WNOHANG finds the child still running. WNOWAIT leaves
        // an ended child for Reap to collect.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == m_pid)
            return Reap();
        // Tested after the look at the child, so a timeout of 0 still checks once; a negative
        // timeout ignores the deadline.
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// environ itself may be null, for instance after clearenv, which gives an empty list.
std::vector<std::string> CurrentEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        env.emplace_back(*e);
    return env;
}

std::vector<std::string> EnvironmentWith(const std::string& name, const std::string& value)
{
    std::vector<std::string> env;
    const std::string prefix = name + "=";
    for (char** e = environ; e && *e; ++e) {
        // The '=' in the prefix keeps longer names apart: setting LANG drops "LANG=C" but keeps
        // "LANGUAGE=de". Repeated entries go too, so the name occurs once in the result.
        if (std::string_view(*e).substr(0, prefix.size()) != prefix)
            env.emplace_back(*e);
    }
    env.push_back(prefix + value);
    return env;
}

} // namespace fx
