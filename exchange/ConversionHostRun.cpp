/*
 * Runs the conversion host as a child process and turns its standard output into lines for the
 * caller, all on the calling thread. One loop waits on the pipe in short turns, asking about
 * cancellation and the deadline between them, until the output ends. Only then is the exit status
 * collected, and an answer counts only when a readable result line and a clean exit come together.
 * Each return after a successful start has first waited for the child, so no ended process is left
 * behind.
 */
#include "exchange/ConversionHostRun.h"

#include "exchange/ConversionHostProtocol.h"
#include "foundation/AppFacade.h"
#include "platform/Process.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The longest single wait in milliseconds, so a host that prints nothing still leaves room to
// notice a cancel or the deadline.
constexpr int kPollMs = 40;

// Closes whatever ends are still open on every way out; -1 marks an end not open or already
// closed.
struct TPipe
{
    int read = -1;
    int write = -1;
    ~TPipe()
    {
        for (int fd : {read, write})
            if (fd >= 0)
                ::close(fd);
    }
};

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// onReport must hold a function, since it is called untested; isCancelled may be empty.
THostOutcome RunConversionHost(const THostRun& run, const std::function<bool(const QByteArray& line)>& onReport,
                               const std::function<bool()>& isCancelled)
{
    THostOutcome outcome;
    const QString program = QDir(GetAppFacade().GetProgramFolder()).filePath(QLatin1String(ConversionHost::kProgramName));
    TPipe pipe;
    int fds[2];
    // Close-on-exec keeps stray copies of the pipe out of other child processes. A leaked write
    // end would hold back the end of output that the read loop waits for.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        outcome.detail = QStringLiteral("no pipe to %1 (%2)").arg(program, ErrnoText(errno));
        return outcome;
    }
    pipe.read = fds[0];
    pipe.write = fds[1];

    fx::SpawnOptions options;
    options.program = program.toStdString();
    // An argument list, never a command line: a blank or a quote in a path stays in it.
    // The paths whole, so the host's folder does not matter.
    options.arguments = {ConversionHost::kProgramName, run.mode, QFile::encodeName(run.library).toStdString(),
                         QFile::encodeName(QFileInfo(run.input).absoluteFilePath()).toStdString(),
                         QFile::encodeName(QFileInfo(run.stlPath).absoluteFilePath()).toStdString()};
    options.environment = fx::CurrentEnvironment();
    options.stdoutFd = pipe.write;
    int error = 0;
    // The parent's write end is closed right after this, started or not: read reports the end of
    // output only when no writer is left.
    std::optional<fx::Process> process = fx::Process::Spawn(options, error);
    ::close(std::exchange(pipe.write, -1));
    if (!process) {
        outcome.detail = QStringLiteral("%1 could not be started (%2)").arg(program, ErrnoText(error));
        return outcome;
    }

    // One deadline covers both the reading and the final wait for exit. The steady clock keeps it
    // unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + run.timeLimit;
    // Sets the end but not the detail, which callers fill in beforehand. The wait after the kill
    // collects the child's status.
    const auto endHost = [&](EHostEnd end) {
        ::kill(process->Pid(), SIGKILL);
        process->Wait();
        outcome.end = end;
        return outcome;
    };
    // Bytes after the last line end, kept for the next read: "solid 0\nsol" yields one line and
    // leaves "sol" here. Text still without a line end when the output closes is dropped, so a
    // half-written result never counts.
    QByteArray pending;
    bool answered = false;
    for (;;) {
        if (isCancelled && isCancelled())
            return endHost(EHostEnd::kCancelled);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.detail = QStringLiteral("%1 ran past its time limit of %2 s").arg(program).arg(run.timeLimit.count() / 1000.0);
            return endHost(EHostEnd::kTimedOut);
        }
        pollfd p{pipe.read, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), kPollMs)));
        if (ready < 0 && errno != EINTR)
            return endHost(EHostEnd::kStopped);
        // A timeout or an interrupting signal only starts another turn, which asks about cancel
        // and deadline again.
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(pipe.read, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            break; // the host closed its output: it is ending
        pending.append(buffer, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            const QByteArray result = QByteArray(ConversionHost::kResultLine) + ' ';
            if (line.startsWith(result)) {
                bool ok = false;
                // An unreadable number leaves the run unanswered. Reading goes on either way,
                // until the host closes its output.
                outcome.answer = line.mid(result.size()).toInt(&ok);
                answered = ok;
            } else if (!onReport(line)) {
                return endHost(EHostEnd::kCancelled);
            }
        }
    }
    // Past its output the host only exits; one that does not is ended at the time limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const std::optional<fx::ExitStatus> status = process->WaitFor(static_cast<int>(std::max<int64_t>(0, left.count())));
    if (!status) {
        outcome.detail = QStringLiteral("%1 ran past its time limit of %2 s").arg(program).arg(run.timeLimit.count() / 1000.0);
        return endHost(EHostEnd::kTimedOut);
    }
    // A host that reports a result and then crashes counts as stopped, even though the answer
    // field is already filled; callers must go by end.
    if (answered && status->exited && status->exitCode == 0) {
        outcome.end = EHostEnd::kAnswered;
        return outcome;
    }
    outcome.end = EHostEnd::kStopped;
    outcome.detail = status->exited ? QStringLiteral("%1 ended with exit status %2").arg(program).arg(status->exitCode)
                                    : QStringLiteral("%1 ended with signal %2").arg(program).arg(status->signal);
    return outcome;
}
