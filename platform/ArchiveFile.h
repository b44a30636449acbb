// Reading a whole archive file straight from the file into the archive's buffer, as projects, node
// libraries and object libraries are read.
#pragma once

class CObject;
class QFile;

namespace fx {

// Large enough that a file takes few system calls, small enough to stay in the cache while the
// objects are read out of it.
inline constexpr int kArchiveFileBuffer = 64 * 1024;

// Opens `file` for ReadArchiveFile: unbuffered, since a buffer of the file's own would only copy
// every byte once more. False when it does not open (file.error() says why).
bool OpenArchiveFile(QFile& file);

// Reads `document` from the opened file through an archive of kArchiveFileBuffer bytes, closed at
// the end; what the read throws reaches the caller.
void ReadArchiveFile(QFile& file, CObject& document);

} // namespace fx
