/*
 * Turns numbers into field text and field text back into checked numbers, and warns when a value
 * is out of range. Output goes through one shared precision. Input is parsed as a plain number or
 * an expression, must be finite, and is then converted to SI through the units table; without a
 * table the number is taken as it stands. The parsers show nothing themselves, so a caller reports
 * their failure with ShowNumberEntryError. The range checks do show their own warning and move the
 * focus.
 */
#include "foundation/NumberEntry.h"

#include "foundation/AppFacade.h"
#include "foundation/CLocaleNumbers.h"
#include "foundation/ExprEval.h"
#include "foundation/UnitsTable.h"
#include "platform/StringTable.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// One setting for the whole program, in significant digits; every FormatNumber and field text
// follows it.
int g_precision = 6;

bool IsSpaceOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// Shared end of the four Validate functions: a failed comparison shows the warning before false
// goes back, a passed one has no effect.
bool CheckRange(bool ok, double limit, const CUnitsTable* table, int q, IControlFocus* dialog,
                int controlId, uint32_t messageId)
{
    if (!ok)
        ShowRangeWarning(limit, table, q, dialog, controlId, messageId);
    return ok;
}

} // namespace

// The previous value is returned so that a caller can change the precision for a while and then
// restore it.
int SetNumberPrecision(int digits)
{
    const int previous = g_precision;
    g_precision = digits;
    return previous;
}

int GetNumberPrecision()
{
    return g_precision;
}

bool FormatNumber(double value, char* buffer, int length)
{
    // With precision 6 the buffer needs at least 15 characters. The sum is made in 64 bits so that
    // a huge precision cannot overflow it. On false the buffer is not written.
    if (!buffer || static_cast<int64_t>(length) < static_cast<int64_t>(g_precision) + 9)
        return false;
    const std::string text = fx::FormatDoubleG(value, g_precision);
    // "%.*g" needs at most precision + 8 characters and the NUL, so this never cuts.
    const size_t n = std::min(text.size(), static_cast<size_t>(length - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return true;
}

QString FormatNumber(double value)
{
    return QString::fromStdString(fx::FormatDoubleG(value, g_precision));
}

QString FormatFieldNumber(double value)
{
    char buffer[kFieldTextLength];
    // Fails, giving an empty field, once the precision exceeds kFieldTextLength - 9.
    if (!FormatNumber(value, buffer, kFieldTextLength))
        return {};
    return QString::fromLatin1(buffer);
}

QString FormatFieldUnitValue(double si, const CUnitsTable* table, int q)
{
    return FormatFieldNumber(table ? table->FromSI(q, si, false) : si);
}

QString FormatFieldUnitValueInUnit(double si, const CUnitsTable* table, int q, int unit)
{
    return FormatFieldNumber(table ? table->FromSIInUnit(q, unit, si, false) : si);
}

// Spaces and tabs may surround the number, but nothing else may follow it: " 2.5 " gives 2.5,
// while "2.5 m" fails at the m. On failure *out keeps its value, and a null out only tests the
// text.
bool ParseNumber(const char* text, double* out)
{
    if (!text)
        return false;
    while (IsSpaceOrTab(*text))
        ++text;
    if (*text == '\0')
        return false;
    char* end = nullptr;
    const double value = fx::StrToDoubleC(text, &end);
    // No character was used, so the text does not start with a number.
    if (end == text)
        return false;
    while (IsSpaceOrTab(*end))
        ++end;
    if (*end != '\0')
        return false;
    if (out)
        *out = value;
    return true;
}

bool ParseNumber(const QString& text, double* out)
{
    return ParseNumber(text.toUtf8().constData(), out);
}

bool ParseFieldNumber(const QString& fieldText, bool allowExpression, double* out)
{
    // A longer text would be cut into another number, and a NaN or an infinity would travel on
    // into the model and the solver's files.
    if (fieldText.size() > kFieldTextLength - 1)
        return false;
    const QByteArray bytes = fieldText.toUtf8();
    double value = 0;
    const bool ok = allowExpression ? EvaluateExpression(bytes.constData(), &value)
                                    : ParseNumber(bytes.constData(), &value);
    if (!ok || !std::isfinite(value))
        return false;
    if (out)
        *out = value;
    return true;
}

bool ParseFieldUnitValue(const QString& fieldText, const CUnitsTable* table, int q,
                         bool allowExpression, double* si)
{
    // Passes -1 in place of a unit, so that both forms share the same checks.
    return ParseFieldUnitValueInUnit(fieldText, table, q, -1, allowExpression, si);
}

bool ParseFieldUnitValueInUnit(const QString& fieldText, const CUnitsTable* table, int q, int unit,
                               bool allowExpression, double* si)
{
    double shown = 0;
    if (!ParseFieldNumber(fieldText, allowExpression, &shown))
        return false;
    // A finite entry can still overflow here: 1e308 times 1000 is beyond the largest double, about
    // 1.8e308, and becomes infinite.
    const double value = table ? table->ToSIInUnit(q, unit, shown, false) : shown;
    if (!std::isfinite(value))
        return false; // 1e308 km is no length
    if (si)
        *si = value;
    return true;
}

// Pass the same flag as to the parser, so that the message fits what the field accepts.
uint32_t NumberEntryMessageId(bool allowExpression)
{
    return allowExpression ? IDP_ENTER_VALID_EXPRESSION : IDP_ENTER_NUMBER;
}

void ShowNumberEntryError(bool allowExpression)
{
    const uint32_t id = NumberEntryMessageId(allowExpression);
    AfxMessageBox(LoadString(id), MB_OK, id);
}

// Value and limit are both in SI; the table serves only to show the limit. A NaN fails this
// comparison and those of the three functions below, so it is refused as well.
bool ValidateGreaterOrEqual(double value, double limit, const CUnitsTable* table, int q,
                            IControlFocus* dialog, int controlId)
{
    return CheckRange(value >= limit, limit, table, q, dialog, controlId,
                      IDP_ENTER_NUMBER_GREATER_OR_EQUAL);
}

bool ValidateGreater(double value, double limit, const CUnitsTable* table, int q,
                     IControlFocus* dialog, int controlId)
{
    return CheckRange(value > limit, limit, table, q, dialog, controlId, IDP_ENTER_NUMBER_GREATER);
}

bool ValidateLessOrEqual(double value, double limit, const CUnitsTable* table, int q,
                         IControlFocus* dialog, int controlId)
{
    return CheckRange(value <= limit, limit, table, q, dialog, controlId,
                      IDP_ENTER_NUMBER_LESS_OR_EQUAL);
}

bool ValidateLess(double value, double limit, const CUnitsTable* table, int q,
                  IControlFocus* dialog, int controlId)
{
    return CheckRange(value < limit, limit, table, q, dialog, controlId, IDP_ENTER_NUMBER_LESS);
}

// Both ends belong to the range. The second test runs only after the first has passed, so one bad
// value brings one warning: 5 in a range of 0 to 3 passes the minimum and is warned about with 3.
bool CheckValueInRange(double value, double minimum, double maximum, const CUnitsTable* table, int q,
                       IControlFocus* dialog, int controlId)
{
    // A negative q means a value without a quantity, whose limits are shown unconverted.
    const CUnitsTable* units = q < 0 ? nullptr : table;
    return ValidateGreaterOrEqual(value, minimum, units, q, dialog, controlId) &&
           ValidateLessOrEqual(value, maximum, units, q, dialog, controlId);
}

// The minimum belongs to the range and the maximum does not: from 0 to 360, 0 passes and 360 is
// refused.
bool CheckValueInHalfOpenRange(double value, double minimum, double maximum, const CUnitsTable* table, int q,
                               IControlFocus* dialog, int controlId)
{
    const CUnitsTable* units = q < 0 ? nullptr : table;
    return ValidateGreaterOrEqual(value, minimum, units, q, dialog, controlId) &&
           ValidateLess(value, maximum, units, q, dialog, controlId);
}

// Neither end belongs to the range, so a value equal to a limit is refused.
bool CheckValueBetween(double value, double minimum, double maximum, const CUnitsTable* table, int q,
                       IControlFocus* dialog, int controlId)
{
    const CUnitsTable* units = q < 0 ? nullptr : table;
    return ValidateGreater(value, minimum, units, q, dialog, controlId) &&
           ValidateLess(value, maximum, units, q, dialog, controlId);
}

// Shows nothing itself: the answer is the id of the message to show, or 0 for a good point. An
// argument of 0 is allowed, a value of 0 is not. The argument is tested first, so a point wrong in
// both is reported for its argument.
uint32_t CheckPositiveTablePoint(double argument, double value)
{
    if (argument < 0.0)
        return IDP_TABLE_ARGUMENT_NOT_NEGATIVE;
    // Written as a negation so that a NaN is refused too; value <= 0.0 would let it through.
    if (!(value > 0.0))
        return IDP_TABLE_VALUE_POSITIVE;
    return 0;
}

void ShowRangeWarning(double limit, const CUnitsTable* table, int q, IControlFocus* dialog,
                      int controlId, uint32_t messageId)
{
    // The limit arrives in SI and is converted so that the user reads it in the unit of the field.
    const double shown = table ? table->FromSI(q, limit, false) : limit;
    AfxMessageBox(fx::FormatMessageG(LoadString(messageId), shown), MB_OK | MB_ICONWARNING, messageId);
    // The focus moves after the message box has closed; without a dialog only the warning appears.
    if (dialog)
        dialog->FocusControl(controlId, true);
}

namespace fx {

// Fills the first %g and turns %% into a single percent sign, in one pass, so inserted text is not
// scanned again. "Over %g %%" with 2.5 becomes "Over 2.5 %".
QString FormatMessageG(const QString& text, double value)
{
    QString out;
    out.reserve(text.size() + 16);
    bool filled = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size()) {
            if (text[i + 1] == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (text[i + 1] == u'g' && !filled) {
                // Always 6 digits here, whatever SetNumberPrecision has set.
                out += QString::fromStdString(FormatDoubleG(value, 6));
                filled = true;
                ++i;
                continue;
            }
        }
        // Everything else is copied unchanged, including a second %g, a sequence such as %s and a
        // percent sign at the very end.
        out += text[i];
    }
    return out;
}

} // namespace fx
