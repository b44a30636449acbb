// Numbers shown in and read from value fields, the same way everywhere: one program-wide
// precision, conversion to the display unit, strict reading, and range warnings that state the
// limit in the display unit. Numbers never depend on the user's locale.
#pragma once

// The messages these helpers show are named in the generated string ids.
#include "platform/StringIds.h"

#include "platform/StringIds.h"

#include <QtCore/QString>

#include <cstdint>

class CUnitsTable;

// A dialog that can put the focus on one of its controls; the dialog framework implements it.
class IControlFocus
{
public:
    // Focuses the control and, for an edit field, selects its whole text; false when the dialog
    // has no such control.
    virtual bool FocusControl(int controlId, bool selectAll) = 0;

protected:
    ~IControlFocus() = default;
};

// ---- Precision and formatting -------------------------------------------------------------

// Significant digits of every number shown (6 at start). Answers the previous precision.
int SetNumberPrecision(int digits);
int GetNumberPrecision();

// "%.*g" with the program-wide precision. False, writing nothing, when length < precision + 9.
bool FormatNumber(double value, char* buffer, int length);
QString FormatNumber(double value);

// A value field holds at most 63 characters.
inline constexpr int kFieldTextLength = 64;

// The text a value field shows: "%.*g", or empty when precision + 9 exceeds the field buffer.
QString FormatFieldNumber(double value);
// An SI value shown in the current unit of quantity q (absolute, not a difference); without a
// table the value is shown as it is.
QString FormatFieldUnitValue(double si, const CUnitsTable* table, int q);
// The same in a given unit of q (an index at or beyond the unit count: the current unit).
QString FormatFieldUnitValueInUnit(double si, const CUnitsTable* table, int q, int unit);

// ---- Reading ------------------------------------------------------------------------------

// Blanks and tabs around one number in strtod's form, and nothing else. On failure *out is
// left unchanged.
bool ParseNumber(const char* text, double* out);
bool ParseNumber(const QString& text, double* out);

// The text of a value field read as a field reads it: a formula when allowExpression is set,
// else a plain number. A text over 63 characters and a value that is not finite (after the unit
// conversion, for the unit forms) are refused. No message; *out unchanged on failure.
bool ParseFieldNumber(const QString& fieldText, bool allowExpression, double* out);
// As ParseFieldNumber, taken in the current unit of q and stored in SI.
bool ParseFieldUnitValue(const QString& fieldText, const CUnitsTable* table, int q,
                         bool allowExpression, double* si);
bool ParseFieldUnitValueInUnit(const QString& fieldText, const CUnitsTable* table, int q, int unit,
                               bool allowExpression, double* si);

// The message a field shows for input it refuses: 1218 with expressions allowed, else 515.
uint32_t NumberEntryMessageId(bool allowExpression);
// Shows that message in a box with an OK button.
void ShowNumberEntryError(bool allowExpression);

// ---- Range checks -------------------------------------------------------------------------

// Value and limit in SI. True when the value is in range; otherwise a range warning (441, 443,
// 445 or 447) with the limit in the display unit of q, and false.
bool ValidateGreaterOrEqual(double value, double limit, const CUnitsTable* table, int q,
                            IControlFocus* dialog, int controlId);
bool ValidateGreater(double value, double limit, const CUnitsTable* table, int q,
                     IControlFocus* dialog, int controlId);
bool ValidateLessOrEqual(double value, double limit, const CUnitsTable* table, int q,
                         IControlFocus* dialog, int controlId);
bool ValidateLess(double value, double limit, const CUnitsTable* table, int q,
                  IControlFocus* dialog, int controlId);

// minimum <= value <= maximum; otherwise 441 (below, tested first) or 445 (above) with the
// limit in the display unit of q (qDimensionless: shown as it is), and false.
bool CheckValueInRange(double value, double minimum, double maximum, const CUnitsTable* table, int q,
                       IControlFocus* dialog, int controlId);
// minimum <= value < maximum; otherwise 441 or 447.
bool CheckValueInHalfOpenRange(double value, double minimum, double maximum, const CUnitsTable* table, int q,
                               IControlFocus* dialog, int controlId);
// minimum < value < maximum; otherwise 443 or 447.
bool CheckValueBetween(double value, double minimum, double maximum, const CUnitsTable* table, int q,
                       IControlFocus* dialog, int controlId);

// The point check of tables whose arguments are temperatures and whose values are positive
// quantities: IDP_TABLE_ARGUMENT_NOT_NEGATIVE for an argument below 0, else
// IDP_TABLE_VALUE_POSITIVE for a value not above 0, else 0.
uint32_t CheckPositiveTablePoint(double argument, double value);

// The message's "%g" filled with the limit (converted from SI to the current unit of q when a
// table is given), shown with the warning icon; then the control gets the focus, its text
// selected.
void ShowRangeWarning(double limit, const CUnitsTable* table, int q, IControlFocus* dialog,
                      int controlId, uint32_t messageId);

namespace fx {

// printf-style "%g" and "%%" of a message text, filled without the locale.
QString FormatMessageG(const QString& text, double value);

// Restores the precision when a scope that changed it ends.
class NumberPrecisionScope
{
public:
    explicit NumberPrecisionScope(int digits) : m_previous(SetNumberPrecision(digits)) {}
    ~NumberPrecisionScope() { SetNumberPrecision(m_previous); }
    NumberPrecisionScope(const NumberPrecisionScope&) = delete;
    NumberPrecisionScope& operator=(const NumberPrecisionScope&) = delete;

private:
    int m_previous;
};

} // namespace fx
