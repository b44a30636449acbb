// The name rules of named parameters: the form a parameter's name may take, and its uniqueness
// in the library (exact comparison). The formula language's reserved words and the characters
// that end a name in a formula live here too, since both rules and formulas use them.
#pragma once

#include "foundation/UniqueName.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

class CCmdParameter;
class CCmdParametersLib;

// The characters around a parameter's name in a formula (a blank is not one of them).
inline constexpr char16_t kFormulaDelimiters[] = u"+-*/^(),;:?![]{}!~%&|<>=.";

bool IsFormulaDelimiter(QChar c);
// One of the formula language's 13 reserved words (functions and constants), letter case ignored.
bool IsReservedFormulaWord(QStringView name);

class CCmdParameterNameChecker : public INameChecker
{
public:
    // The library may be null; the edited parameter (null for a new one) does not count as taken.
    CCmdParameterNameChecker(const CCmdParametersLib* library, const CCmdParameter* edited)
        : m_library(library), m_edited(edited)
    {
    }

    // Not empty; no blank, backslash or delimiter; not a reserved word; no leading digit.
    bool IsNameValid(const QString& name) const override;
    // No other parameter of the library bears exactly this name.
    bool IsNameAcceptable(const QString& name) const override;

private:
    const CCmdParametersLib* m_library;
    const CCmdParameter* m_edited;
};
