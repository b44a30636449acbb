// One started solver and the watcher that waits for every run's end: a single thread polls the
// runs' pidfds, so a run is reaped and its end recorded even after its session is gone.
#pragma once

#include "platform/Process.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace fx {

struct SolverRunEnd
{
    ExitStatus status;
    std::int64_t elapsedMs = 0; // from just before the spawn to the process's end
};

class SolverRun
{
public:
    // started: taken before the spawn, so the elapsed time is never shorter than the run was.
    SolverRun(Process process, bool underLock, std::chrono::steady_clock::time_point started);

    int Pid() const { return m_pid; }
    bool StartedUnderLock() const { return m_underLock; }
    bool HasEnded() const;
    // Waits at most timeout for the end; answers it when the run has ended.
    std::optional<SolverRunEnd> WaitEnd(std::chrono::milliseconds timeout) const;

private:
    friend class RunWatcher;
    // Reaps the process, runs onEnd, then records the end; the watcher calls it once the pidfd
    // turns readable.
    void Finish(const std::function<void(const SolverRun&)>& onEnd);

    Process m_process;
    const int m_pid;
    const bool m_underLock;
    const std::chrono::steady_clock::time_point m_started;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_ended;
    std::optional<SolverRunEnd> m_end;
};

class RunWatcher
{
public:
    // onEnd runs on the watcher's thread when a run has ended, before waiters hear of it.
    explicit RunWatcher(std::function<void(const SolverRun&)> onEnd);
    ~RunWatcher(); // stops watching; runs still going are left to run
    RunWatcher(const RunWatcher&) = delete;
    RunWatcher& operator=(const RunWatcher&) = delete;

    void Watch(std::shared_ptr<SolverRun> run);

private:
    void Loop();
    void Wake();

    std::function<void(const SolverRun&)> m_onEnd;
    int m_wakeFd = -1;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<SolverRun>> m_runs;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace fx
