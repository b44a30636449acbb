// Name checkers and the numbering that turns a taken name into a free one (Block -> Block-1,
// U7 -> U8).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

// Decides whether a name is well formed and whether it is free where the checker looks.
class INameChecker
{
public:
    virtual ~INameChecker() = default;
    // Well formed: the shared rule of IsValidObjectName unless a checker has a stricter one.
    virtual bool IsNameValid(const QString& name) const;
    // Free: no other object of the checker's scope bears the name.
    virtual bool IsNameAcceptable(const QString& name) const = 0;
};

// Not empty, not starting with "[", and without "/" or "\".
bool IsValidObjectName(QStringView name);

// The numbering formats in use.
inline constexpr char16_t kNumberingDash[] = u"-%d";  // objects, models, library entries
inline constexpr char16_t kNumberingPlain[] = u"%d";  // names such as U1

// The number that the format's text before "%" introduces, searched backwards from the end of the
// name: with "-%d", "Block-3x" gives 3 at position 5; with "%d" only the last digit is found, so
// "U19" gives 9 at position 2. False, number 0 and position = size when there is none, or when the
// digits there do not fit a 32-bit int.
bool FindNumberSuffix(QStringView name, QStringView format, int& number, qsizetype& position);

// True with out = name when the checker accepts the name. Otherwise the last tailLength characters
// (an extension, say) are kept aside when the name is longer than that, the number of the rest is
// found, and base + format(number + 1, + 2, ...) + tail is tried until the checker accepts; false.
// The checker must accept some numbered name; if none up to INT_MAX is free, out = name.
bool MakeUniqueName(const INameChecker& checker, const QString& name, QString& out,
                    QStringView format, int tailLength = 0);

// MakeUniqueName's names for many copies of one name: each Next answers as MakeUniqueName would,
// but goes on from where the previous answer was found. A scope that only gains names (each
// answer taken before the next is asked) thus gets the same names in one pass, instead of a
// rescan from the first number per copy.
class CUniqueNameSeries
{
public:
    CUniqueNameSeries(const QString& name, QStringView format, int tailLength = 0);
    // True with out = the name while the checker accepts it; else false with the next numbered
    // name the checker accepts (the name itself when none up to INT_MAX is free).
    bool Next(const INameChecker& checker, QString& out);

private:
    QString m_name;
    QString m_base;   // the name up to its number, then the format's text before "%d"
    QString m_suffix; // the format's text after "%d", then the tail
    int m_number = 0; // the last number tried
    bool m_nameTaken = false;
};
