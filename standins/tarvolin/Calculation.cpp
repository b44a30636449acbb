/*
 * Compiles the formula to code and evaluates it, turning the exceptions of either step into a
 * message.
 */
#include "Calculation.h"

#include "foundation/ExprComp.h"
#include "foundation/ExprEval.h"

#include <cmath>

TCalculation Calculate(const QString& text)
{
    TCalculation result;
    // Latin-1 gives one byte per character, and the text is not trimmed, so the compiler's offset
    // also fits the text as typed.
    const QByteArray bytes = text.toLatin1();
    if (text.trimmed().isEmpty()) {
        result.message = QStringLiteral("Type a formula, for example 2*(3+4) or sin(pi/2)");
        return result;
    }
    try {
        TExprCode code;
        TExprComp compiler;
        compiler.Compile(bytes.constData(), &code);
        CSimpleFEval names;
        TExprEval eval;
        eval.SetCallback(&names);
        result.value = eval.Evaluate(code, 0, nullptr);
        // An infinite or NaN value counts as a failure, though nothing was thrown.
        result.ok = std::isfinite(result.value);
        if (!result.ok)
            result.message = QStringLiteral("the result is not a finite number");
    } catch (const TExprComp::Exception& error) {
        result.message = QString::fromLatin1(error.GetMessage());
        result.position = error.m_position;
    } catch (const TEEEBase& error) {
        result.message = QString::fromLatin1(error.GetMessage());
    }
    return result;
}

QString FormatCalculatorValue(double value)
{
    return QString::number(value, 'g', 12);
}
