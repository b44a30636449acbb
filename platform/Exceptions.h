// The exceptions of files and archives, with the causes that callers and messages test.
#pragma once

#include <QtCore/QString>

#include <exception>

class CException : public std::exception
{
public:
    // A sentence for the user: what went wrong, and where.
    virtual QString GetErrorMessage() const = 0;
    const char* what() const noexcept override;

private:
    mutable QByteArray m_what;
};

class CArchiveException : public CException
{
public:
    enum Cause : int {
        none = 0,
        genericException = 1, // damaged data: a negative count, an impossible value, a short exact read
        readOnly = 2,         // writing to a loading archive
        endOfFile = 3,        // the data ends early, or a count or length runs past the end
        writeOnly = 4,        // reading from a storing archive
        badIndex = 5,         // an object or class reference that names nothing loaded
        badClass = 6,         // an unknown class, or one not derived from the class asked for
        badSchema = 7,        // data of a newer program, or a wrong schema of a non-versionable class
        bufferFull = 8,
    };

    explicit CArchiveException(int cause, QString fileName = {}, QString detail = {});

    int m_cause;
    QString m_strFileName;
    QString m_strDetail; // the class name behind bad class or bad schema (when known); else what was wrong

    QString GetErrorMessage() const override;
};

class CFileException : public CException
{
public:
    enum Cause : int {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException(int cause, int osError, QString fileName);
    // The cause that matches an errno value.
    static int CauseFromErrno(int err);
    [[noreturn]] static void ThrowErrno(int err, const QString& fileName);

    int m_cause;
    int m_lOsError; // errno, or 0
    QString m_strFileName;

    QString GetErrorMessage() const override;
};

class CMemoryException : public CException
{
public:
    QString GetErrorMessage() const override;
};

// Thrown after the user was already told; callers stop quietly.
class CUserException : public CException
{
public:
    QString GetErrorMessage() const override;
};

[[noreturn]] void AfxThrowArchiveException(int cause, const QString& fileName = {},
                                           const QString& detail = {});
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
