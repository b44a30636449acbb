/*
 * Keeps one replaceable clock function for the whole program and writes a time as C-locale text by
 * way of a C tm and strftime_l.
 */
#include "solver/SolverRunClock.h"

#include <clocale>
#include <ctime>
#include <locale.h>

namespace {

std::function<QDateTime()>& Clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime SolverNow()
{
    return Clock() ? Clock()() : QDateTime::currentDateTime();
}

QString FormatRunTime(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    std::tm parts{};
    parts.tm_year = date.year() - 1900;
    parts.tm_mon = date.month() - 1;
    parts.tm_mday = date.day();
    parts.tm_hour = clock.hour();
    parts.tm_min = clock.minute();
    parts.tm_sec = clock.second();
    // Qt numbers Monday 1 to Sunday 7, tm counts from Sunday as 0: 7 % 7 gives 0, Wednesday stays
    // 3.
    parts.tm_wday = date.dayOfWeek() % 7;
    parts.tm_yday = date.dayOfYear() - 1;
    char text[64] = {};
    // A locale object of its own leaves the process's locale alone. If it cannot be made, the text
    // stays empty.
    if (locale_t c = newlocale(LC_ALL_MASK, "C", nullptr)) {
        strftime_l(text, sizeof text, "%c", &parts, c);
        freelocale(c);
    }
    return QString::fromLatin1(text);
}

std::function<QDateTime()> SetSolverClock(std::function<QDateTime()> clock)
{
    std::function<QDateTime()> previous = std::move(Clock());
    Clock() = std::move(clock);
    return previous;
}
