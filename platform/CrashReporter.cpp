/*
 * Reports a fatal signal from within its handler, using a buffer on the stack and direct writes to
 * descriptors. SetupCrashReporter does beforehand what the handler cannot: it loads the unwinder,
 * provides a signal stack and notes the local time offset. The handler then composes one line,
 * takes a backtrace, writes both to the log and the standard error, and raises the signal again.
 * The log descriptor and the offset are the state it shares with normal code, so both are atomics.
 */
#include "platform/CrashReporter.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::atomic<int> g_logFd{-1};
std::atomic<long> g_utcOffset{0};

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

const char* SignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "signal";
    }
}

// Everything below runs inside the signal handler: no allocation, no locks, no stdio.
struct LineBuffer
{
    // Not zero-terminated: size is the length, and text that does not fit is cut off.
    char data[160];
    int size = 0;

    void Append(const char* text)
    {
        while (*text && size < static_cast<int>(sizeof data))
            data[size++] = *text++;
    }
    // Collects the digits from the last to the first and copies them out in reverse. Zeros pad up
    // to width, so 7 with width 2 gives 07; a minus sign is not counted in the width.
    void AppendNumber(long value, int width)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        // Negated as unsigned, because the lowest long has no positive counterpart and negating it
        // would overflow.
        unsigned long v = negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0 && n < static_cast<int>(sizeof digits));
        while (n < width && n < static_cast<int>(sizeof digits))
            digits[n++] = '0';
        if (negative && size < static_cast<int>(sizeof data))
            data[size++] = '-';
        while (n > 0 && size < static_cast<int>(sizeof data))
            data[size++] = digits[--n];
    }
};

// The civil date of a day count since 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(long days, long& year, unsigned& month, unsigned& day)
{
    // Counts from 1 March of year 0, so that a leap day is the last day of its year. Day 0 becomes
    // 719468: era 4, day 135080 of the era, year 369 of it, day 306 of that year. That makes mp
    // 10, which is January, day 1, and the year 369 + 1600 + 1 = 1970.
    days += 719468;
    // Division truncates towards zero; the shift makes days before the start round down to the era
    // they belong to.
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, and any five in a row from March or August have 153 days.
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the year that began in March, so they belong to the next civil
    // year.
    year = static_cast<long>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
}

void AppendLocalTime(LineBuffer& line)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long local = static_cast<long>(now.tv_sec) + g_utcOffset.load(std::memory_order_relaxed);
    long days = local / 86400;
    long secs = local % 86400;
    // A negative time leaves a negative remainder: -1 becomes second 86399 of the day before.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    long year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    line.AppendNumber(year, 4);
    line.Append("-");
    line.AppendNumber(month, 2);
    line.Append("-");
    line.AppendNumber(day, 2);
    line.Append(" ");
    line.AppendNumber(secs / 3600, 2);
    line.Append(":");
    line.AppendNumber(secs / 60 % 60, 2);
    line.Append(":");
    line.AppendNumber(secs % 60, 2);
}

void WriteAll(int fd, const char* data, int size)
{
    // write may take only part of the data, so the rest is sent again; an error ends the attempt.
    while (size > 0) {
        const ssize_t n = write(fd, data, static_cast<size_t>(size));
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<int>(n);
    }
}

void OnFatalSignal(int sig, siginfo_t*, void*)
{
    LineBuffer line;
    AppendLocalTime(line);
    line.Append("\tFatal signal ");
    line.AppendNumber(sig, 1);
    line.Append(" (");
    line.Append(SignalName(sig));
    line.Append("), backtrace:\n");

    void* frames[64];
    const int count = backtrace(frames, 64);
    const int fds[] = {g_logFd.load(), STDERR_FILENO};
    for (const int fd : fds) {
        if (fd < 0)
            continue;
        WriteAll(fd, line.data, line.size);
        // Writes straight to the descriptor, whereas backtrace_symbols would allocate its result.
        backtrace_symbols_fd(frames, count, fd);
    }
    // The handler was reset on entry: the re-raised signal ends the process with its default
    // action (and core dump) once this handler returns.
    raise(sig);
}

} // namespace

void SetupCrashReporter()
{
    // The first backtrace loads the unwinder, which allocates: do it now, not in the handler.
    void* warmUp[2];
    backtrace(warmUp, 2);

    // An own stack, so a stack overflow can still be reported.
    static void* altStack = nullptr;
    constexpr size_t kAltStackSize = 64 * 1024;
    // The mapping is kept for the life of the process, and a repeated call does not make another.
    // sigaltstack applies to the calling thread only.
    if (!altStack) {
        void* mem = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem != MAP_FAILED) {
            stack_t ss{};
            ss.ss_sp = mem;
            ss.ss_size = kAltStackSize;
            if (sigaltstack(&ss, nullptr) == 0)
                altStack = mem;
            else
                munmap(mem, kAltStackSize);
        }
    }

    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    // SA_RESETHAND restores the default action on entry, which the raise in the handler relies on;
    // SA_ONSTACK selects the stack set up above.
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // Blocks the whole set while the handler runs, so that a different fatal signal does not start
    // a second report inside the first.
    for (const int sig : kFatalSignals)
        sigaddset(&action.sa_mask, sig);
    for (const int sig : kFatalSignals)
        sigaction(sig, &action, nullptr);

    // The offset is fixed here until NoteLocalTimeOffset is called again, for instance after a
    // change to summer time.
    tm local{};
    const time_t now = time(nullptr);
    if (localtime_r(&now, &local))
        fx::NoteLocalTimeOffset(local.tm_gmtoff);
}

namespace fx {

void SetCrashLogDescriptor(int fd)
{
    g_logFd.store(fd);
}

void ClearCrashLogDescriptor(int fd)
{
    // Compare and store are one atomic step, so a descriptor registered by another thread in the
    // meantime is kept.
    g_logFd.compare_exchange_strong(fd, -1);
}

void NoteLocalTimeOffset(long secondsEastOfUtc)
{
    // Relaxed order is enough: the offset stands alone and no other data is published with it.
    g_utcOffset.store(secondsEastOfUtc, std::memory_order_relaxed);
}

} // namespace fx
