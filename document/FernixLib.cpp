/*
 * Reads and writes library files for the classes derived from CFernixLib. Both directions run the
 * same sequence: the virtual Serialize handles the header and whatever a subclass adds, then
 * FinishLibraryArchive handles the notes and closes the archive. Errors met while reading are
 * thrown as exceptions, which Load turns into a false result and a stored message. The modified
 * and untitled flags change only after the whole file has gone through.
 */
#include "document/FernixLib.h"

#include "foundation/AppFacade.h"
#include "foundation/FileHeader.h"
#include "model/tree/NodeNotesBlock.h"
#include "platform/Archive.h"
#include "platform/ArchiveFile.h"
#include "platform/Exceptions.h"
#include "platform/SafeSave.h"

#include <QtCore/QFile>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>

#include <exception>

FX_IMPLEMENT_DYNAMIC(CFernixLib, CObject)

void CFernixLib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const CAppFacade& app = GetAppFacade(); // a library belongs to the program, not to a document
        WriteFileHeader(ar, kLibraryFileSignature, app.GetProgramVersionText(), app.GetComponentPaths());
        return;
    }
    uint32_t version = 0;
    if (!ReadFileHeader(ar, kLibraryFileSignature, &version))
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("not a library file"));
    // Reached only when the signature was accepted, so a refused file doesn't overwrite the
    // version known before.
    m_nFileVersion = version;
}

bool CFernixLib::NewLibrary()
{
    m_bModified = 0;
    // Marks the library as having no file, which makes the manager's Save ask for a name.
    m_bUntitled = 1;
    m_nFileVersion = 0;
    CreateContents();
    return true;
}

bool CFernixLib::Load(const QString& path)
{
    QFile file(path);
    if (!fx::OpenArchiveFile(file)) {
        m_strLastError = QStringLiteral("The file %1 could not be opened: %2").arg(path, file.errorString());
        return false;
    }
    try {
        CWaitCursor wait;
        CArchive ar(&file, CArchive::load, fx::kArchiveFileBuffer, QFileInfo(path).absoluteFilePath());
        ar.m_pDocument = this;
        // The old contents go only once the file is open, so a wrong path costs nothing. From here
        // on a failure leaves the library empty, since both handlers delete whatever was read in
        // part.
        DeleteContents();
        Serialize(ar);
        FinishLibraryArchive(ar);
    } catch (const CException& e) {
        m_strLastError = e.GetErrorMessage();
        DeleteContents();
        return false;
    } catch (const std::exception& e) {
        m_strLastError = QString::fromLocal8Bit(e.what());
        DeleteContents();
        return false;
    }
    m_bModified = 0;
    m_bUntitled = 0;
    m_strLastError.clear();
    return true;
}

bool CFernixLib::Save(const QString& path)
{
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    QString error;
    CWaitCursor wait;
    // The callback only fills the file it is given. The flags below depend on the result of the
    // whole save, so after a failure the library still counts as modified.
    const bool saved = fx::SafeSave(
        fullPath,
        [&](QFileDevice& file) {
            CArchive ar(&file, CArchive::store, kArchiveBuffer, fullPath);
            ar.m_pDocument = this;
            Serialize(ar);
            FinishLibraryArchive(ar);
        },
        &error);
    if (!saved) {
        m_strLastError = error;
        return false;
    }
    m_bModified = 0;
    m_bUntitled = 0;
    m_strLastError.clear();
    return true;
}

void CFernixLib::FinishLibraryArchive(CArchive& ar)
{
    // The notes' texts, which their objects don't store, follow the contents.
    if (ar.IsStoring())
        fx::WriteNodeNotesBlock(ar);
    else
        fx::ReadNodeNotesBlock(ar);
    // Must come after the notes block, the last thing in the archive. In Load this runs inside the
    // try block, so an exception from closing counts as a failed load.
    ar.Close();
}

CObject* CFernixLib::ReadContents(CArchive& ar, const CRuntimeClass* cls)
{
    // Without its class the contents can't be read, and "any class" would take whatever the file names.
    if (!cls)
        AfxThrowArchiveException(CArchiveException::badClass, ar.GetFileName(), QStringLiteral("library contents"));
    CObject* contents = ar.ReadObject(cls);
    // A library without contents would leave its manager nothing to show or edit.
    if (!contents)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("the library holds no contents"));
    return contents;
}
