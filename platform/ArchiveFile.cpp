/*
 * Opens a file for unbuffered reading and loads a document from it through an archive on the
 * stack.
 */
#include "platform/ArchiveFile.h"

#include "platform/Archive.h"

#include <QtCore/QFile>

namespace fx {

bool OpenArchiveFile(QFile& file)
{
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void ReadArchiveFile(QFile& file, CObject& document)
{
    CArchive ar(&file, CArchive::load, kArchiveFileBuffer, file.fileName());
    // Set before Serialize, which is handed nothing but the archive.
    ar.m_pDocument = &document;
    document.Serialize(ar);
    ar.Close();
}

} // namespace fx
