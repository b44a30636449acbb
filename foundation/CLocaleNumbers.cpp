#include "foundation/CLocaleNumbers.h"

#include <charconv>
#include <cstdlib>
#include <locale.h>
#include <system_error>

namespace fx {

namespace {

locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

} // namespace

double StrToDoubleC(const char* text, char** end)
{
    return strtod_l(text, end, CLocale());
}

std::string FormatDoubleG(double value, int precision)
{
    if (precision < 0)
        precision = 6;
    // A double has at most 767 significant decimal digits; "%g" drops the zeros beyond them.
    if (precision > 800)
        precision = 800;
    // to_chars is specified as printf in the "C" locale; grow the buffer for huge precisions.
    std::string out(static_cast<size_t>(precision) + 32, '\0');
    for (;;) {
        const auto r = std::to_chars(out.data(), out.data() + out.size(), value,
                                     std::chars_format::general, precision);
        if (r.ec == std::errc()) {
            out.resize(static_cast<size_t>(r.ptr - out.data()));
            return out;
        }
        out.resize(out.size() * 2);
    }
}

} // namespace fx
