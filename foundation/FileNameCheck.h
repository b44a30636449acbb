// Names that become paths (submodel files, case names, library entries, names read from imported
// files) are checked, so that a name can only ever name an entry of its own folder.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

// Whether the name is a bare file name: not empty, not "." or "..", no "/" or "\", no NUL, and at
// most 255 bytes in the file system's encoding.
bool IsSafeFileName(QStringView name);

// folder + "/" + name when the name is a safe file name; false, and `path` empty, otherwise.
bool BuildChildPath(QStringView folder, QStringView name, QString& path);
