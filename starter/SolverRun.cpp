/*
 * Follows started solver processes to their end. The watcher's thread polls the pidfds of its runs
 * together with an eventfd, through which Watch and the destructor interrupt the wait. When a
 * process ends, the thread calls Finish, which reaps it, runs the callback and wakes the callers
 * of WaitEnd. Each run's mutex guards its recorded end, while the watcher's mutex guards the run
 * list and the stop flag.
 */
#include "starter/SolverRun.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace fx {

// m_pid reads the member m_process, not the moved-from parameter; this relies on m_process being
// declared first.
SolverRun::SolverRun(Process process, bool underLock, std::chrono::steady_clock::time_point started)
    : m_process(std::move(process)), m_pid(m_process.Pid()), m_underLock(underLock), m_started(started)
{
}

bool SolverRun::HasEnded() const
{
    std::lock_guard lock(m_mutex);
    return m_end.has_value();
}

std::optional<SolverRunEnd> SolverRun::WaitEnd(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // The predicate covers spurious wakeups and a run that ended earlier. On a timeout the answer
    // is empty.
    m_ended.wait_for(lock, timeout, [&] { return m_end.has_value(); });
    return m_end;
}

void SolverRun::Finish(const std::function<void(const SolverRun&)>& onEnd)
{
    const ExitStatus status = m_process.Wait();
    const auto elapsed = std::chrono::steady_clock::now() - m_started;
    // The server's books are settled before anyone waiting hears of the end.
    if (onEnd)
        onEnd(*this);
    {
        std::lock_guard lock(m_mutex);
        m_end = SolverRunEnd{status, std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()};
    }
    m_ended.notify_all();
}

RunWatcher::RunWatcher(std::function<void(const SolverRun&)> onEnd) : m_onEnd(std::move(onEnd))
{
    // Must exist before the thread starts, since Loop polls it at once.
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_thread = std::thread([this] { Loop(); });
}

RunWatcher::~RunWatcher()
{
    {
        std::lock_guard lock(m_mutex);
        // Set before Wake, so the woken thread is sure to see it.
        m_stop = true;
    }
    Wake();
    m_thread.join();
    ::close(m_wakeFd);
}

void RunWatcher::Watch(std::shared_ptr<SolverRun> run)
{
    {
        std::lock_guard lock(m_mutex);
        m_runs.push_back(std::move(run));
    }
    Wake();
}

void RunWatcher::Wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);
}

void RunWatcher::Loop()
{
    for (;;) {
        std::vector<std::shared_ptr<SolverRun>> runs;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
            // Polling works on a copy so that Watch is not blocked meanwhile; the shared pointers
            // keep the runs and their pidfds alive.
            runs = m_runs;
        }
        // The wake descriptor takes index 0, so runs[i] belongs to fds[i + 1].
        std::vector<pollfd> fds{{m_wakeFd, POLLIN, 0}};
        for (const auto& run : runs)
            fds.push_back({run->m_process.PidFd(), POLLIN, 0});
        // Without a pidfd (an old kernel) a run is looked at every 50 ms instead.
        const bool polling = std::any_of(runs.begin(), runs.end(), [](const auto& r) { return r->m_process.PidFd() < 0; });
        const int rc = ::poll(fds.data(), fds.size(), polling ? 50 : -1);
        if (rc < 0 && errno != EINTR)
            return;
        if (fds[0].revents & POLLIN) {
            std::uint64_t count = 0;
            // Reading resets the counter; otherwise the next poll would return at once. Several
            // wakes may merge into one, as the list is copied afresh each round.
            [[maybe_unused]] const auto got = ::read(m_wakeFd, &count, sizeof count);
        }
        std::vector<std::shared_ptr<SolverRun>> ended;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const bool done = runs[i]->m_process.PidFd() >= 0 ? (fds[i + 1].revents & (POLLIN | POLLHUP)) != 0
                                                               : runs[i]->m_process.WaitFor(0).has_value();
            if (done)
                ended.push_back(runs[i]);
        }
        for (const auto& run : ended) {
            // Called without the watcher's mutex, so the callback may itself call Watch.
            run->Finish(m_onEnd);
            std::lock_guard lock(m_mutex);
            std::erase(m_runs, run);
        }
    }
}

} // namespace fx
