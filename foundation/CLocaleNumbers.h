// Numbers read and written the same way whatever the user's locale: files and formulas always
// use "." as the decimal point.
#pragma once

#include <cstddef>
#include <string>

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

} // namespace fx
