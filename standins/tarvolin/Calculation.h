// One line of the calculator: a formula of the program's own formula language (the constants
// pi, e and deg and the functions of the number fields), its value or the language's message.
#pragma once

#include <QtCore/QString>

struct TCalculation
{
    bool ok = false;
    double value = 0.0;
    QString message; // the formula language's message when not ok
    int position = -1; // the offset the compiler reports, -1 for an error while evaluating
};

TCalculation Calculate(const QString& text);

// The value as the calculator shows it: up to 12 significant digits, never in the locale's form.
QString FormatCalculatorValue(double value);
