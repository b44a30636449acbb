// The one way files are saved: the bytes go to a temporary file in the target's folder, the
// stream status is checked, an optional backup of the old file is made, and only then does the
// new file replace the target in one rename. A failed save leaves the old file as it was.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class QFileDevice;
class QSaveFile;

namespace fx {

class CSafeSaveBatch;

struct TSafeSaveOptions
{
    // When set and the target exists, the old file is hard-linked (or else copied) to this path
    // just before the new one replaces it; a backup that cannot be made fails the save.
    QString backupPath;
    // When given, the new file is written and checked now, and the batch's Commit brings it to
    // the disk and puts it in place.
    CSafeSaveBatch* batch = nullptr;
};

// The options of a save into the batch; a null batch is a save of its own.
inline TSafeSaveOptions InBatch(CSafeSaveBatch* batch)
{
    TSafeSaveOptions options;
    options.batch = batch;
    return options;
}

// Saves of several files that reach the disk together: each file is written and checked as
// SafeSave does, then Commit syncs them all before renaming each over its target in the order
// they were saved. The disk then commits its journal about once for all of them instead of once
// a file. No file replaces its old one before it is on the disk.
class CSafeSaveBatch
{
public:
    CSafeSaveBatch();
    // Files not committed are discarded; their old files stay.
    ~CSafeSaveBatch();
    CSafeSaveBatch(const CSafeSaveBatch&) = delete;
    CSafeSaveBatch& operator=(const CSafeSaveBatch&) = delete;

    // As SafeSave, except that the file replaces its target only at Commit.
    bool Save(const QString& path, const std::function<void(QFileDevice& file)>& write, QString* error = nullptr,
              const QString& backupPath = {});
    // False at the first file that cannot reach the disk or its place, with *error saying why:
    // that file and the ones saved after it are discarded (their old files stay), the ones
    // before it are in place, as if each had been saved on its own.
    bool Commit(QString* error = nullptr);

private:
    struct TPending;
    std::vector<TPending> m_pending;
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
