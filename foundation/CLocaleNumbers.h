// Numbers read and written the same way whatever the user's locale: files and formulas always
// use "." as the decimal point.
#pragma once

#include <string>

namespace fx {

// strtod in the "C" locale.
double StrToDoubleC(const char* text, char** end);

// printf's "%.*g" in the "C" locale; a negative precision means 6, as printf takes it.
std::string FormatDoubleG(double value, int precision);

} // namespace fx
