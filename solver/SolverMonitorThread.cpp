/*
 * Follows a solver run from one background thread, which waits in poll() on the solver's pidfd, an
 * eventfd used for stopping and, where available, an inotify descriptor on the task folder. A
 * wake-up that is neither a stop nor an exit leads to one read of the progress file, and new
 * records or a problem go to the records sink. The destructor signals the eventfd and joins the
 * thread before closing that descriptor.
 */
#include "solver/SolverMonitorThread.h"

#include <QtCore/QFile>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_forcePolling{false};
constexpr int kPollingMs = 500;

} // namespace

void CSolverMonitorThread::SetForcePolling(bool on)
{
    g_forcePolling = on;
}

CSolverMonitorThread::CSolverMonitorThread(QString taskFolder, QString progressPath, int pidFd, RecordsSink records,
                                           EndSink end)
    : m_folder(std::move(taskFolder)), m_progressPath(std::move(progressPath)), m_pidFd(pidFd),
      m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_records(std::move(records)), m_end(std::move(end))
{
    // Started in the body, when all members exist, since Run uses the descriptors, sinks and
    // reader at once.
    m_thread = std::thread([this] { Run(); });
}

CSolverMonitorThread::~CSolverMonitorThread()
{
    // Run never reads the eventfd, so it stays readable and a stop asked for before poll() is
    // entered is still seen.
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void CSolverMonitorThread::ReadOnce()
{
    QString problem;
    std::vector<TProgressRecord> records = m_reader.ReadNew(m_progressPath, &problem);
    if (!records.empty() || !problem.isEmpty())
        m_records(std::move(records), problem);
}

void CSolverMonitorThread::Run()
{
    int watch = -1;
    const int notify = g_forcePolling ? -1 : ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (notify >= 0)
        watch = ::inotify_add_watch(notify, QFile::encodeName(m_folder).constData(),
                                    IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO | IN_DELETE);
    const bool watching = watch >= 0;
    // Watching first, then reading: a record written in between still raises an event.
    ReadOnce();
    bool ended = false;
    for (;;) {
        pollfd fds[3] = {{m_pidFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}, {watching ? notify : -1, POLLIN, 0}};
        const int ready = ::poll(fds, watching ? 3 : 2, watching ? -1 : kPollingMs);
        if (ready < 0 && errno != EINTR)
            break;
        // Tested before the pidfd: when both are ready, the stop wins and the end sink is not
        // called.
        if (fds[1].revents & POLLIN)
            break; // asked to stop
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ended = true;
            break;
        }
        if (watching && (fds[2].revents & POLLIN)) {
            // The events' content is not used; the queue is drained so that the next poll() does
            // not return at once for the same changes.
            alignas(inotify_event) char events[4096];
            while (::read(notify, events, sizeof events) > 0) {
            }
        }
        ReadOnce();
    }
    if (notify >= 0)
        ::close(notify);
    if (ended) {
        ReadOnce(); // what the solver wrote just before it ended
        m_end();
    }
}
