// The program's private temporary folder: "~fx-XXXXXX" with mode 0700 in the system's
// temporary folder, removed with everything in it when the object goes, links never followed.
#pragma once

#include <QtCore/QString>

#include <memory>

class QFile;
class QTemporaryDir;

class CPrivateTempDir
{
public:
    CPrivateTempDir();                                  // in UserTempFolder()
    explicit CPrivateTempDir(const QString& parentFolder);
    ~CPrivateTempDir();                                 // Remove()
    CPrivateTempDir(const CPrivateTempDir&) = delete;
    CPrivateTempDir& operator=(const CPrivateTempDir&) = delete;

    bool IsValid() const;
    QString ErrorString() const;
    QString Path() const;                               // without a trailing separator
    QString FilePath(const QString& name) const;

    // Creates the named file in the folder and opens it for writing. The creation is exclusive:
    // a file of that name left from before is removed first (a link is removed, not followed).
    // Refused for names that are not one plain file name. With readToo the file is opened for
    // reading as well.
    bool CreateTempFile(const QString& name, QFile& file, bool readToo = false) const;

    // Removes the folder and everything in it; false when something could not be removed.
    bool Remove();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// The user's temporary folder: TMPDIR as given, else /tmp. Unlike QDir::tempPath() a TMPDIR
// that does not exist is kept (the folder then fails there) instead of becoming "", which would
// put the private folder in the current folder.
QString UserTempFolder();

namespace fx {

// Removes a folder tree without following symbolic links: a link is removed, never what it
// points to. A path that is itself a link removes the link only. True when all is gone.
bool RemoveTreeNoFollow(const QString& path);

} // namespace fx
