/*
 * Turns termination signals into ordinary calls from the event loop. The constructor opens a
 * process-wide pipe, watches its read end and installs OnSignal, which writes the signal number;
 * OnReadable reads it back and calls the given function. The destructor undoes this in reverse,
 * and a second bridge made meanwhile stays inactive.
 */
#include "app/SignalBridge.h"

#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_previous[3];

void OnSignal(int signal)
{
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (g_pipe[1] >= 0)
        (void)!write(g_pipe[1], &byte, 1); // a full pipe already holds a pending request
    errno = saved;
}

} // namespace

CSignalBridge::CSignalBridge(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), m_onSignal(std::move(onSignal))
{
    if (g_pipe[0] >= 0 || pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // one bridge a process
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &action, &g_previous[i]);
}

CSignalBridge::~CSignalBridge()
{
    if (!m_notifier)
        return;
    // The handlers go back first, so that no signal writes to a closed pipe.
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void CSignalBridge::OnReadable()
{
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop ends once the pipe is empty.
    while (read(g_pipe[0], &byte, 1) == 1)
        if (m_onSignal)
            m_onSignal(byte);
}
