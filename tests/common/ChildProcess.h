// Runs a function in a forked child and reports how the child ended, for tests of behaviour
// across processes and of fatal signals. The parent never waits longer than the time-out.
#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct TChildResult
{
    bool finished = false; // false: it ran past the time-out and was killed
    int exitCode = -1;     // when it exited
    int signal = 0;        // when a signal ended it
};

// body runs in the child; its return value is the exit code. No core files are written.
inline TChildResult RunInChild(const std::function<int()>& body,
                               std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        _exit(body());
    }
    TChildResult result;
    if (pid < 0)
        return result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.finished = true;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}
