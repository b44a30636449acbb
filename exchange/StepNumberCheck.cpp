/*
 * Scans the bytes once, deciding at each position whether a line end, string, comment,
 * enumeration, word or number starts there. Strings, comments and enumerations are jumped over, so
 * their text is not taken for a number, while line ends inside strings and comments still count.
 * The first non-finite word or number ends the scan.
 */
#include "exchange/StepNumberCheck.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool IsWordStart(char c)
{
    // The cast is needed because a plain char may be negative, which isalpha does not accept.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsWordPart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNonFiniteWord(std::string word)
{
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word == "inf" || word == "nan" || word == "infinity";
}

} // namespace

std::optional<int> FindNonFiniteStepNumber(const QByteArray& bytes)
{
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();
    int line = 1;
    qsizetype i = 0;
    while (i < n) {
        const char c = d[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '\'') {
            // A string: '' is a quote inside it.
            for (++i; i < n; ++i) {
                if (d[i] == '\n')
                    ++line;
                if (d[i] == '\'') {
                    if (i + 1 < n && d[i + 1] == '\'')
                        ++i;
                    else
                        break;
                }
            }
            ++i;
        } else if (c == '/' && i + 1 < n && d[i + 1] == '*') {
            for (i += 2; i < n && !(d[i] == '*' && i + 1 < n && d[i + 1] == '/'); ++i)
                if (d[i] == '\n')
                    ++line;
            i += 2;
        } else if (c == '.' && i + 1 < n && IsWordStart(d[i + 1])) {
            // An enumeration such as .T. or .UNSPECIFIED.: a name, never a number.
            for (++i; i < n && d[i] != '.' && d[i] != '\n'; ++i) {
            }
            if (i < n && d[i] == '.')
                ++i;
        } else if (IsWordStart(c)) {
            // The word is taken whole, so INFLUENCE does not match inf. A sign before it was
            // already passed over as a single character.
            const qsizetype start = i;
            while (i < n && IsWordPart(d[i]))
                ++i;
            if (IsNonFiniteWord(std::string(d + start, static_cast<size_t>(i - start))))
                return line;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   ((c == '.' || c == '+' || c == '-') && i + 1 < n && std::isdigit(static_cast<unsigned char>(d[i + 1])))) {
            const qsizetype start = i;
            ++i;
            // A sign belongs to the number just after an exponent letter: 1.E+999 is read whole
            // and overflows to infinity.
            while (i < n && (std::isdigit(static_cast<unsigned char>(d[i])) || d[i] == '.' || d[i] == 'E' || d[i] == 'e' ||
                             ((d[i] == '+' || d[i] == '-') && (d[i - 1] == 'E' || d[i - 1] == 'e'))))
                ++i;
            const std::string number(d + start, static_cast<size_t>(i - start));
            if (!std::isfinite(std::strtod(number.c_str(), nullptr)))
                return line;
        } else {
            ++i;
        }
    }
    return std::nullopt;
}
