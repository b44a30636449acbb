#include "platform/SafeSave.h"

#include "platform/Exceptions.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString Quoted(const QString& path)
{
    return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path));
}

// Says what failed and that nothing was lost, so the user knows that saving again is safe.
QString NotSaved(const QString& path, const QString& reason)
{
    QString text = QStringLiteral("%1 could not be saved: %2").arg(Quoted(path), reason.trimmed());
    if (!text.endsWith(u'.'))
        text += u'.';
    return text + QStringLiteral(" The file on disk was left as it was; free some space or check the folder's "
                                 "permissions, then save again.");
}

QString ErrnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// A free name beside `path` for the link that then replaces the backup in one rename.
QString ReserveSiblingName(const QString& path)
{
    QTemporaryFile reserve(path + QStringLiteral(".XXXXXX"));
    if (!reserve.open())
        return {};
    const QString name = reserve.fileName();
    reserve.close();
    reserve.remove(); // link() wants the name free; a race only makes the link fail
    return name;
}

} // namespace

namespace fx {

bool MakeBackupCopy(const QString& from, const QString& to, QString* error)
{
    if (!QFileInfo::exists(from))
        return true;
    const QString link = ReserveSiblingName(to);
    // A link is followed, so the backup holds the old bytes and not a name that the save replaces.
    if (!link.isEmpty()
        && ::linkat(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(link).constData(),
                    AT_SYMLINK_FOLLOW) == 0) {
        if (::rename(QFile::encodeName(link).constData(), QFile::encodeName(to).constData()) == 0)
            return true;
        const int err = errno;
        QFile::remove(link);
        SetError(error, NotSaved(to, ErrnoText(err)));
        return false;
    }
    // Links are refused across volumes and on some file systems: copy the bytes instead.
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        SetError(error, NotSaved(to, QStringLiteral("%1 could not be read (%2)").arg(Quoted(from), source.errorString())));
        return false;
    }
    return SafeSave(
        to,
        [&](QFileDevice& target) {
            char buffer[65536];
            for (;;) {
                const qint64 got = source.read(buffer, sizeof buffer);
                if (got < 0)
                    throw CFileException(CFileException::hardIO, 0, from);
                if (got == 0)
                    break;
                if (target.write(buffer, got) != got)
                    throw CFileException(CFileException::hardIO, 0, to);
            }
        },
        error);
}

bool SafeSave(const QString& path, const std::function<void(QFileDevice& file)>& write, QString* error,
              const TSafeSaveOptions& options)
{
    QSaveFile file(path);
    // Never write in place: a save that can't make its temporary file fails instead.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(error, NotSaved(path, file.errorString()));
        return false;
    }
    try {
        write(file);
    } catch (const CException& e) {
        file.cancelWriting();
        SetError(error, NotSaved(path, e.GetErrorMessage()));
        return false;
    } catch (const std::exception& e) {
        file.cancelWriting();
        SetError(error, NotSaved(path, QString::fromLocal8Bit(e.what())));
        return false;
    }
    // A full disk or a file-size limit shows up here, not as an exception of the writer.
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        SetError(error, NotSaved(path, reason));
        return false;
    }
    // The disk starts on the bytes now; the sync of the commit then has less left to wait for.
    ::sync_file_range(file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    if (!options.backupPath.isEmpty()) {
        QString reason;
        if (!MakeBackupCopy(path, options.backupPath, &reason)) {
            file.cancelWriting();
            SetError(error, QStringLiteral("The backup copy was not made, so the file was not saved. ") + reason);
            return false;
        }
    }
    if (!file.commit()) {
        SetError(error, NotSaved(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace fx
