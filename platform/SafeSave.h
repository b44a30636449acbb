// The one way files are saved: the bytes go to a temporary file in the target's folder, the
// stream status is checked, an optional backup of the old file is made, and only then does the
// new file replace the target in one rename. A failed save leaves the old file as it was.
#pragma once

#include <QtCore/QString>

#include <functional>

class QFileDevice;

namespace fx {

struct TSafeSaveOptions
{
    // When set and the target exists, the old file is hard-linked (or else copied) to this path
    // just before the new one replaces it; a backup that cannot be made fails the save.
    QString backupPath;
};

// Writes `path` through `write`, which fills the open device (a CArchive over it is closed by the
// writer) and may throw a CException or a std::exception to give up. Write errors the writer did
// not notice (a full disk, a file-size limit) are found here. True when the new file is in place;
// otherwise false, the old file is untouched and *error (when given) says why.
bool SafeSave(const QString& path, const std::function<void(QFileDevice& file)>& write, QString* error = nullptr,
              const TSafeSaveOptions& options = {});

// Hard-links `from` to `to` (replacing `to` in one rename), or copies it through SafeSave where
// links are refused. A link `from` is followed. True, doing nothing, when `from` does not exist.
bool MakeBackupCopy(const QString& from, const QString& to, QString* error = nullptr);

} // namespace fx
