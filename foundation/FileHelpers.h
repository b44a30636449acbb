// File and folder tests, free disk space, replacing a file and removing a folder tree. Every
// function reports failure by its answer (false, 0); none shows a message or throws.
#pragma once

#include <QtCore/QString>

#include <cstdint>

// The path exists and is a folder (a link to a folder counts).
bool IsDirectory(const QString& path);
// The path exists and is not a folder.
bool IsExistingFile(const QString& path);
// The path is a regular file that can be overwritten: it has a write permission bit and the
// caller may write it.
bool IsWritableFile(const QString& path);
// The size of a file, 0 for a folder or when it cannot be read.
int64_t GetFileSize64(const QString& path);

// The root of the volume that holds an absolute path: the mount point of its nearest existing
// folder, with a trailing "/". False for a relative path.
bool GetPathRoot(const QString& path, QString& root);
// Kilobytes free for the caller on the volume of the path's root (GetPathRoot); false when the
// path has no root or the system cannot tell.
bool GetDiskFreeKB(const QString& path, uint64_t& kilobytes);

// Removes the folder `path` with everything in it. The folder must lie inside `within`, checked
// after symbolic links in both texts are resolved; its own last element must not be a link.
// Symbolic links met inside are removed, never followed. The first failure ends the removal with
// false (what was removed until then stays removed). False without removing anything when `path`
// is not a folder, is a link, or lies outside `within`.
bool DeleteDirectoryTree(const QString& path, const QString& within);

// Moves `from` over `to`, replacing it in one step. True, and nothing done, when `from` does not
// exist; false when the move fails (for instance when `to` is a folder).
bool ReplaceFile(const QString& from, const QString& to);
