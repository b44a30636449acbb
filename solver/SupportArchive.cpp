/*
 * Keeps a project's support archive through libzip. An addition opens the archive, or moves an
 * unreadable one aside and starts afresh, then settles the entry name and the file to read, and
 * commits with zip_close. Libzip reads the added file only during that close, so the file must
 * stay in place until then. Each failure after the opening ends in zip_discard, which drops the
 * pending changes and frees the handle.
 */
#include "solver/SupportArchive.h"

#include "document/FernixDoc.h"
#include "document/SupportArchive.h"
#include "foundation/ModelServices.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <zip.h>

namespace {

// The text belongs to the archive handle, so it is copied here and must be asked for before
// zip_discard.
QString ZipError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

bool HasEntry(zip_t* archive, const QByteArray& name)
{
    // Flags 0 compare names exactly, upper and lower case included.
    return zip_name_locate(archive, name.constData(), 0) >= 0;
}

// "<folder>/<base>-<n>.<ext>", the number before the last '.' of the file name.
QString NumberedPath(const QString& path, int number)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // "run.tar.gz" with 2 becomes "run.tar-2.gz", and "listing" without a dot becomes "listing-2".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString numbered = dot < 0 ? QStringLiteral("%1-%2").arg(name).arg(number)
                                     : QStringLiteral("%1-%2%3").arg(name.left(dot)).arg(number).arg(name.mid(dot));
    return info.dir().filePath(numbered);
}

zip_t* OpenZip(const QString& zipPath, QString* error)
{
    int code = 0;
    // ZIP_CREATE accepts a missing file; the new archive reaches the disk only at zip_close.
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE, &code);
    if (!archive && error) {
        // A failed open leaves no handle to ask, so the text is made from the code and copied
        // before zip_error_fini releases it.
        zip_error_t why;
        zip_error_init_with_code(&why, code);
        *error = QStringLiteral("%1: %2").arg(zipPath, QString::fromLocal8Bit(zip_error_strerror(&why)));
        zip_error_fini(&why);
    }
    return archive;
}

// An archive that exists but does not open (empty or damaged) would refuse every later addition:
// it is moved aside as "<name>.bad", kept for whoever wants to look at it, and a new one begins.
zip_t* OpenForAdding(const QString& zipPath, ISessionLog& log, QString* error)
{
    QString why;
    if (zip_t* archive = OpenZip(zipPath, &why))
        return archive;
    const QString aside = zipPath + QStringLiteral(".bad");
    // Only an existing file is moved. When the open failed for another reason, such as a missing
    // folder, the first error is returned below.
    if (QFileInfo(zipPath).isFile()) {
        // QFile::rename does not overwrite, so an earlier ".bad" has to go first; only the latest
        // one is kept.
        QFile::remove(aside);
        if (QFile::rename(zipPath, aside)) {
            log.AppendLogLine(QStringLiteral("The support archive '%1' could not be opened (%2); it was "
                                             "moved to '%3' and a new one started.")
                                  .arg(QDir::toNativeSeparators(zipPath), why, QDir::toNativeSeparators(aside)));
            return OpenZip(zipPath, error);
        }
    }
    if (error)
        *error = why;
    return nullptr;
}

} // namespace

QString SupportArchivePath(const CFernixDoc& doc)
{
    return fx::SupportArchivePathOf(doc.GetPathName());
}

QString SupportLogPath(const CFernixDoc& doc)
{
    if (doc.GetPathName().isEmpty())
        return {};
    const QFileInfo info(doc.GetPathName());
    // Only the last extension is replaced: "board.v2.abc" gives "board.v2.log".
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".log"));
}

bool AddToSupportArchive(const QString& zipPath, const QString& filePath, bool rename, ISessionLog& log,
                         QString* error)
{
    zip_t* archive = OpenForAdding(zipPath, log, error);
    if (!archive)
        return false;
    QString source = filePath;
    QByteArray entry = QFile::encodeName(QFileInfo(filePath).fileName());
    if (rename) {
        // Counting on past 1000 keeps every run's file: a fixed last number would overwrite one.
        for (int number = 2; HasEntry(archive, entry); ++number) {
            // Each number is applied to the original path, so the names run "-2", "-3" and not
            // "-2-3".
            source = NumberedPath(filePath, number);
            entry = QFile::encodeName(QFileInfo(source).fileName());
        }
        if (source != filePath) {
            // QFile::copy refuses an existing target, and a file of that name may lie in the
            // folder without being in the archive.
            QFile::remove(source);
            if (!QFile::copy(filePath, source)) {
                zip_discard(archive);
                if (error)
                    *error = QStringLiteral("%1: cannot be copied to %2").arg(filePath, source);
                return false;
            }
        }
    } else {
        zip_int64_t index;
        // A deleted entry is no longer found, so the loop ends once no entry has the name. If a
        // deletion fails, the same index would come back forever, hence the break.
        while ((index = zip_name_locate(archive, entry.constData(), 0)) >= 0)
            if (zip_delete(archive, static_cast<zip_uint64_t>(index)) != 0)
                break;
    }
    zip_source_t* data = zip_source_file(archive, QFile::encodeName(source).constData(), 0, -1);
    if (!data || zip_file_add(archive, entry.constData(), data, ZIP_FL_ENC_UTF_8) < 0) {
        if (error)
            *error = QStringLiteral("%1: %2 cannot be added (%3)").arg(zipPath, source, ZipError(archive));
        // The archive owns the source only after a successful add; until then it must be freed
        // here.
        if (data)
            zip_source_free(data);
        zip_discard(archive);
        return false;
    }
    // The close does the actual writing. When it fails the handle stays open and has to be
    // discarded.
    if (zip_close(archive) != 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(zipPath, ZipError(archive));
        zip_discard(archive);
        return false;
    }
    fx::NoteSupportArchiveMade(zipPath);
    return true;
}

QByteArray ReadSupportArchiveEntry(const QString& zipPath, const QString& entryName)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return {};
    QByteArray bytes;
    zip_stat_t info;
    const QByteArray name = QFile::encodeName(entryName);
    // The size must be known and below 1 GiB, since it sets the buffer; a larger entry reads as
    // empty.
    if (zip_stat(archive, name.constData(), 0, &info) == 0 && (info.valid & ZIP_STAT_SIZE) &&
        info.size < (zip_uint64_t(1) << 30)) {
        if (zip_file_t* file = zip_fopen(archive, name.constData(), 0)) {
            bytes.resize(static_cast<qsizetype>(info.size));
            const zip_int64_t got = zip_fread(file, bytes.data(), info.size);
            // The buffer is cut to what was really read, and a read error gives an empty result.
            bytes.resize(got < 0 ? 0 : static_cast<qsizetype>(got));
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return bytes;
}
