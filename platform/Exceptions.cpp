/*
 * Turns error causes into sentences for the user and throws the exceptions that carry them.
 * Archive and file exceptions keep a cause code and a file name, and compose the text only when
 * GetErrorMessage is called. File errors start from errno, which is reduced to a coarser cause but
 * also kept, so that the system's own text can follow the sentence.
 */
#include "platform/Exceptions.h"

#include <cerrno>
#include <cstring>

namespace {

// "the file "x"" when the source has a name, else a neutral phrase for memory data.
QString Source(const QString& fileName)
{
    return fileName.isEmpty() ? QStringLiteral("the data") : QStringLiteral("the file \"%1\"").arg(fileName);
}

// Needed where a sentence opens with the source or a file name. The empty check guards the access
// to the first character; a text that opens with a quotation mark comes back unchanged.
QString Capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Appends ": detail" to a sentence that ends without a full stop, then the full stop.
QString WithDetail(const QString& sentence, const QString& detail)
{
    return detail.isEmpty() ? sentence + u'.' : sentence + QStringLiteral(": ") + detail + u'.';
}

} // namespace

// Builds the text anew on each call and keeps the bytes in the member, because the returned
// pointer must outlive the call. It holds until the next what() or the end of the exception.
const char* CException::what() const noexcept
{
    // Composing the message allocates and may throw, which would end the program in a noexcept
    // function; a literal serves instead.
    try {
        m_what = GetErrorMessage().toUtf8();
    } catch (...) {
        return "exception";
    }
    return m_what.constData();
}

CArchiveException::CArchiveException(int cause, QString fileName, QString detail)
    : m_cause(cause), m_strFileName(std::move(fileName)), m_strDetail(std::move(detail))
{
}

// The detail is a class name for badClass and badSchema, and for the other causes a text added
// after a colon. An unnamed source that hits endOfFile with no detail gives: The data ends before
// all of its contents were read; it is truncated or damaged.
QString CArchiveException::GetErrorMessage() const
{
    const QString source = Source(m_strFileName);
    switch (m_cause) {
    case none:
        return WithDetail(QStringLiteral("No error occurred while reading or writing %1").arg(source), m_strDetail);
    case genericException:
        // Capitalised has to come after arg: before it the first character is the percent sign,
        // and the inserted source would keep its small letter.
        return WithDetail(Capitalised(QStringLiteral("%1 is damaged and cannot be read").arg(source)),
                          m_strDetail);
    case readOnly:
        return WithDetail(QStringLiteral("Internal error: %1 was written to while it was being read").arg(source),
                          m_strDetail);
    case endOfFile:
        return WithDetail(Capitalised(QStringLiteral("%1 ends before all of its contents were read; "
                                                     "it is truncated or damaged")
                                          .arg(source)),
                          m_strDetail);
    case writeOnly:
        return WithDetail(QStringLiteral("Internal error: %1 was read from while it was being written").arg(source),
                          m_strDetail);
    case badIndex:
        return WithDetail(Capitalised(QStringLiteral("%1 refers to an object that it does not contain; "
                                                     "it is damaged")
                                          .arg(source)),
                          m_strDetail);
    case badClass:
        // These sentences carry their own full stop, so they bypass WithDetail. Without a class
        // name a wording that needs none is used.
        if (m_strDetail.isEmpty())
            return Capitalised(QStringLiteral("%1 holds an object of a kind that this version of FernixDC "
                                              "cannot read.")
                                   .arg(source));
        // Both values go in with one arg call, so a %2 inside the file name is not taken for the
        // place of the class name.
        return Capitalised(QStringLiteral("%1 names the class %2, which this version of FernixDC cannot read "
                                          "at that place. The file may be damaged, or it may come from a "
                                          "newer version.")
                               .arg(source, m_strDetail));
    case badSchema:
        if (m_strDetail.isEmpty())
            return Capitalised(QStringLiteral("%1 was written by a newer version of FernixDC and cannot be "
                                              "read by this one.")
                                   .arg(source));
        return Capitalised(QStringLiteral("%1 holds data of the class %2 in a form that this version of "
                                          "FernixDC cannot read. It may come from a newer version.")
                               .arg(source, m_strDetail));
    case bufferFull:
        return WithDetail(Capitalised(QStringLiteral("%1 holds more objects than an archive can number")
                                          .arg(source)),
                          m_strDetail);
    default:
        // The number goes in first, since digits cannot contain a place marker; a file name
        // inserted before it could.
        return WithDetail(QStringLiteral("An unknown error (%1) occurred while reading or writing %2")
                              .arg(m_cause)
                              .arg(source),
                          m_strDetail);
    }
}

// An osError of 0 means that there is no system error to quote in the message.
CFileException::CFileException(int cause, int osError, QString fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName))
{
}

// Several errors share a cause when the user would be told the same: ENOSPC, EDQUOT and EFBIG all
// become diskFull. directoryFull and endOfFile never come from here, so code that wants them must
// pass them to the constructor.
int CFileException::CauseFromErrno(int err)
{
    switch (err) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // An existing file that blocks creation is reported as denied access; the appended system text
    // tells the two apart.
    case EEXIST:
        return accessDenied;
    case EBADF:
    case EISDIR:
        return invalidFile;
    case ENOTEMPTY:
        return removeCurrentDir;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    // EWOULDBLOCK is the same number as EAGAIN on Linux, so a case of its own would be a
    // duplicate.
    case EAGAIN:
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

// Takes the error as an argument because later calls, even those that build fileName, may change
// errno. It throws for 0 as well, with the cause none.
void CFileException::ThrowErrno(int err, const QString& fileName)
{
    throw CFileException(CauseFromErrno(err), err, fileName);
}

// Picks the sentence by cause, then adds the system's text. ENOENT on a.txt gives: "a.txt" was not
// found. Check the name and the folder. (No such file or directory)
QString CFileException::GetErrorMessage() const
{
    const QString name = m_strFileName.isEmpty() ? QStringLiteral("an unnamed file")
                                                 : QStringLiteral("\"%1\"").arg(m_strFileName);
    QString text;
    switch (m_cause) {
    case none:
        text = QStringLiteral("No error occurred while accessing %1.").arg(name);
        break;
    case fileNotFound:
        text = QStringLiteral("%1 was not found. Check the name and the folder.").arg(name);
        break;
    case badPath:
        text = QStringLiteral("The path of %1 is not valid. Check the name and the folder.").arg(name);
        break;
    case tooManyOpenFiles:
        text = QStringLiteral("%1 could not be opened because too many files are open. Close some "
                              "programs and try again.")
                   .arg(name);
        break;
    case accessDenied:
        text = QStringLiteral("Access to %1 was denied. Check its permissions.").arg(name);
        break;
    case invalidFile:
        text = QStringLiteral("%1 is not a file that can be read or written.").arg(name);
        break;
    case removeCurrentDir:
        text = QStringLiteral("%1 could not be removed because it is in use or not empty.").arg(name);
        break;
    case directoryFull:
        text = QStringLiteral("%1 could not be created because its folder is full.").arg(name);
        break;
    case badSeek:
        text = QStringLiteral("The position could not be set in %1.").arg(name);
        break;
    case hardIO:
        text = QStringLiteral("A device error occurred while accessing %1.").arg(name);
        break;
    case sharingViolation:
        text = QStringLiteral("%1 is in use by another program. Close it there and try again.").arg(name);
        break;
    case lockViolation:
        text = QStringLiteral("%1 is locked by another program. Close it there and try again.").arg(name);
        break;
    case diskFull:
        text = QStringLiteral("There is not enough disk space to write %1. Free some space and try again.")
                   .arg(name);
        break;
    case endOfFile:
        text = QStringLiteral("%1 was read past its end; it is truncated or damaged.").arg(name);
        break;
    // Takes genericException too, where the system text below is the only hint at what happened.
    default:
        text = QStringLiteral("An unexpected error occurred while accessing %1.").arg(name);
        break;
    }
    // strerror answers in the encoding of the locale, hence fromLocal8Bit.
    if (m_lOsError != 0)
        text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(m_lOsError)));
    // Changes only the unnamed case, to "An unnamed file"; a quoted name keeps its spelling.
    return Capitalised(text);
}

QString CMemoryException::GetErrorMessage() const
{
    // The literal's characters are static data, so returning it needs no memory at a moment when
    // there may be none.
    return QStringLiteral("Out of memory. Close other programs or save your work and restart.");
}

// Code that shows messages has to expect this empty text and stay silent.
QString CUserException::GetErrorMessage() const
{
    // The user has already been told what went wrong.
    return {};
}

// Throws by value, as the two functions below do: a handler catches by reference and has nothing
// to delete.
void AfxThrowArchiveException(int cause, const QString& fileName, const QString& detail)
{
    throw CArchiveException(cause, fileName, detail);
}

void AfxThrowMemoryException()
{
    throw CMemoryException();
}

// Abandons an operation whose failure has already been shown, by unwinding to whoever catches it.
void AfxThrowUserException()
{
    throw CUserException();
}
