/*
 * Judges a name by its text alone, never by looking at the disk, and joins only accepted names to
 * a folder.
 */
#include "foundation/FileNameCheck.h"

#include <QtCore/QFile>

namespace {

constexpr qsizetype kMaxNameBytes = 255; // NAME_MAX of Linux file systems

} // namespace

bool IsSafeFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == QChar(0))
            return false;
    }
    // The limit counts encoded bytes, not characters: 128 letters of two bytes each make 256 and
    // are refused.
    return QFile::encodeName(name.toString()).size() <= kMaxNameBytes;
}

bool BuildChildPath(QStringView folder, QStringView name, QString& path)
{
    path.clear();
    if (!IsSafeFileName(name))
        return false;
    path = folder.toString();
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    path += name;
    return true;
}
