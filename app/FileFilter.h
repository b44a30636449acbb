// The program's file filters are kept in the form "Name (*.a,*.b)|*.a;*.b|All files (*.*)|*.*|";
// file dialogs take them in Qt's form "Name (*.a *.b);;All files (*)". One converter for both.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Qt's filter list: each description with its patterns, "*.*" read as every file. An entry
// without a pattern part is dropped.
QStringList QtFileFilters(const QString& filter);
// The suffix (without the point) that a name gets under the filter, empty for "every file".
QString DefaultSuffixOf(const QString& qtFilter);
