// The local time that solver input files record, and its "%c" text in the C locale. Tests set
// the clock so that written files can be compared byte for byte.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

QDateTime SolverNow();
// "%c" in the C locale: "Wed Dec 16 10:45:50 2026".
QString FormatRunTime(const QDateTime& time);
// Replaces the clock (empty: the system's); answers the previous one.
std::function<QDateTime()> SetSolverClock(std::function<QDateTime()> clock);
