/*
 * Decides whether a text has the form of a parameter name and whether another parameter already
 * bears it. The form test needs no library, while the clash test walks the library's list.
 */
#include "studies/CmdParameterNameChecker.h"

#include "studies/CmdParametersLib.h"

#include <iterator>

bool IsFormulaDelimiter(QChar c)
{
    // The array comes from a string literal, so its last element is the terminating zero, which
    // must not count as a delimiter.
    for (const char16_t d : kFormulaDelimiters)
        if (d != 0 && c == QChar(d))
            return true;
    return false;
}

bool IsReservedFormulaWord(QStringView name)
{
    static constexpr const char* kWords[] = {"sin", "cos", "tg", "arcsin", "arccos", "arctg", "lg",
                                             "ln",  "sqrt", "mod", "pi", "e", "deg"};
    for (const char* word : kWords)
        if (name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool CCmdParameterNameChecker::IsNameValid(const QString& name) const
{
    if (name.isEmpty() || IsReservedFormulaWord(name))
        return false;
    if (name.front() >= u'0' && name.front() <= u'9')
        return false;
    for (const QChar c : name)
        if (c == u'\\' || c == u' ' || IsFormulaDelimiter(c))
            return false;
    return true;
}

bool CCmdParameterNameChecker::IsNameAcceptable(const QString& name) const
{
    if (!m_library)
        return true;
    for (int32_t i = 0; i < m_library->GetCount(); ++i) {
        const CCmdParameter* other = m_library->GetAt(i);
        // The edited parameter is recognised by address, so it may keep its own name. With w
        // taken, W is still free.
        if (other != m_edited && other->GetParamName() == name)
            return false;
    }
    return true;
}
