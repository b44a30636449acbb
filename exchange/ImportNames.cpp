/*
 * Replaces separators before stripping brackets, so "[[a/b" becomes "a_b", "[/a" becomes "_a" and
 * "[[" alone falls back to "Object".
 */
#include "exchange/ImportNames.h"

QString MakeValidNodeName(const QString& name)
{
    QString valid = name;
    valid.replace(QLatin1Char('/'), QLatin1Char('_'));
    valid.replace(QLatin1Char('\\'), QLatin1Char('_'));
    qsizetype first = 0;
    while (first < valid.size() && valid[first] == QLatin1Char('['))
        ++first;
    valid.remove(0, first);
    if (valid.isEmpty())
        return QStringLiteral("Object");
    return valid;
}
