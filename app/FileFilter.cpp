/*
 * Turns the program's filter text into Qt's entries and picks a default suffix from one such
 * entry.
 */
#include "app/FileFilter.h"

#include <QtCore/QRegularExpression>

QStringList QtFileFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts go in pairs. The text's closing "|" leaves a last empty part without a partner, which
    // the bound skips.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts.at(i).trimmed();
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        if (label.isEmpty() || patterns.isEmpty())
            continue;
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        // The label's own "(...)" list is replaced by the patterns, which Qt reads from the last
        // parentheses.
        label.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
        filters.append(QStringLiteral("%1 (%2)").arg(label, patterns.join(u' ')));
    }
    return filters;
}

QString DefaultSuffixOf(const QString& qtFilter)
{
    // Takes the first pattern only: "Name (*.a *.b)" gives "a". "All files (*)" has no "*." and
    // gives none.
    static const QRegularExpression first(QStringLiteral("\\(\\*\\.([^ )*?]+)[ )]"));
    const QRegularExpressionMatch m = first.match(qtFilter);
    return m.hasMatch() ? m.captured(1) : QString();
}
