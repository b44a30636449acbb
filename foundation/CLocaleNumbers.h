// Numbers read and written the same way whatever the user's locale: files and formulas always
// use "." as the decimal point.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fx {

// strtod in the "C" locale.
double StrToDoubleC(const char* text, char** end);

// printf's "%.*g" in the "C" locale; a negative precision means 6, as printf takes it.
std::string FormatDoubleG(double value, int precision);

// The room FormatDoubleE and FormatDoubleGTo need for a text.
inline constexpr size_t kDoubleTextSize = 32;
// printf's "%.<precision>e" ("%.<precision>E" with upperCase) and "%.<precision>g" in the "C"
// locale, for precisions 0-16, into out (kDoubleTextSize characters); the end of the text. For
// writers of millions of numbers: the digits come from exact integer arithmetic where it fits.
char* FormatDoubleE(double value, int precision, bool upperCase, char* out);
char* FormatDoubleGTo(double value, int precision, char* out);

// The texts of one form, "%.<precision>E" or "%.<precision>g", of numbers that come again and
// again, as the values of like objects in a file do: a few hundred recent ones are remembered.
class CDoubleTexts
{
public:
    enum class EForm { kScientificUpper, kGeneral };
    CDoubleTexts(EForm form, int precision) : m_form(form), m_precision(precision) {}

    // Valid until the next call; its data has kDoubleTextSize readable bytes, so callers may copy
    // a fixed size.
    std::string_view Text(double value);

private:
    struct TEntry
    {
        uint64_t bits = 0;
        uint8_t size = 0; // 0: empty
        char text[kDoubleTextSize];
    };

    EForm m_form;
    int m_precision;
    std::array<TEntry, 256> m_entries{};
};

} // namespace fx
