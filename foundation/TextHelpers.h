// Small text helpers of reports and the profile: dates and times in the user's locale, lists of
// integers, the report's own marker escape, and the exact-size string array reserve.
#pragma once

#include "foundation/Arrays.h"

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <initializer_list>

class QDate;
class QTime;

// The date in the locale's long date form.
QString FormatLongDate(const QDate& date, const QLocale& locale = QLocale());
// The time in the locale's default time form (hours, minutes and seconds, no time zone).
QString FormatTimeOfDay(const QTime& time, const QLocale& locale = QLocale());

// "3 -1 7": the values with one blank between them; empty for n <= 0.
QString FormatIntList(const int* values, int n);
// Reads up to n integers as "%d%n" would, stopping at the end of the text or at the first text
// that is no integer (one that does not fit 32 bits included). Answers the number stored; slots
// after the last one read keep their values.
int ParseIntList(const char* text, int* values, int n);

// A string-table text with its "%s" and "%d" filled, in order, by the values (already formatted)
// and "%%" made "%"; a placeholder without a value stays as it is.
QString FillTextPattern(const QString& pattern, std::initializer_list<QString> values);

// Each of & < > ! @ # $ [ ] becomes "&" + its code in decimal + ";" ("&38;", "&60;"): the report
// writer's own escape for names inside its component markers, not an HTML character reference.
QString EscapeHtml(const QString& text);

// Grows the array to a capacity of exactly n when it holds fewer slots; the texts are kept.
inline void ReserveStringArray(TStringArray& array, int32_t n)
{
    array.Reserve(n);
}
