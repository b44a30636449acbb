/*
 * Reads and writes what surrounds a project's body: the header, the preview block, the body
 * version check and the backup name. These are free functions that share no state; the archive's
 * position links the ones that use it, so each must consume exactly the bytes its counterpart
 * wrote. Failures leave as exceptions, apart from a preview picture that can't be read, which is
 * stored as empty.
 */
#include "document/ProjectFile.h"

#include "foundation/FileHeader.h"
#include "foundation/ModelServices.h"
#include "foundation/Paths.h"
#include "foundation/UserQuestions.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFile>
#include <QtCore/QIODevice>

#include <algorithm>

namespace fx {

namespace {

// The whole picture file, or nothing when it cannot be opened or read in full.
QByteArray ReadPictureFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    QByteArray bytes = file.readAll();
    // A short read counts as failure, and so does a size over 32 bits, since the block stores the
    // count as uint32_t.
    if (bytes.size() != size || size > 0xFFFFFFFFll)
        return {};
    return bytes;
}

} // namespace

void StorePreviewBlock(CArchive& ar, const QString& pictureFile, const TPreviewTexts& texts)
{
    const QByteArray picture = ReadPictureFile(pictureFile);
    // Removed even when the read failed, and only after the bytes are in memory.
    if (!pictureFile.isEmpty())
        QFile::remove(pictureFile);
    ar << static_cast<uint32_t>(picture.size());
    ar.Write(picture.constData(), picture.size());
    ar << texts.author << texts.company << texts.subject << texts.title;
}

void SkipPreviewBlock(CArchive& ar)
{
    uint32_t count = 0;
    ar >> count;
    ar.CheckCount(count, 1);
    char scratch[4096];
    // Passes over the picture in pieces of at most 4096 bytes, so its size never decides how much
    // memory is used: 10000 bytes go as 4096, 4096 and 1808.
    for (int64_t left = count; left > 0;) {
        const int64_t take = std::min<int64_t>(left, sizeof scratch);
        ar.ReadExactBytes(scratch, take);
        left -= take;
    }
    QString text;
    for (int i = 0; i < 4; ++i)
        ar >> text;
}

uint32_t ReadProjectHeader(CArchive& ar, const TLegacyHeaderReader& readLegacyHeader)
{
    if (ar.BytesLeft() == 0)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFileName(), QStringLiteral("the file is empty"));
    const int64_t start = ar.GetPosition();
    uint32_t version = 0;
    if (ReadFileHeader(ar, kProjectFileSignature, &version))
        return version;
    // The seek moves the device beneath the archive, so Flush comes first to keep bytes buffered
    // ahead from being read afterwards.
    ar.Flush();
    if (!ar.GetDevice()->seek(start))
        throw CFileException(CFileException::badSeek, 0, ar.GetFileName());
    if (readLegacyHeader) {
        // Only archive exceptions mean "not a legacy file"; others, such as a file error, reach
        // the caller.
        try {
            if (readLegacyHeader(ar, version))
                return version;
        } catch (const CArchiveException&) {
            // A file too short for the legacy header is no legacy file either.
        }
    }
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                             QStringLiteral("it is not a project file: its header is missing or damaged"));
}

QString FormatNewerBodyMessage(uint32_t headerVersion)
{
    const QString format = LoadString(IDS_NEWER_PROJECT_FILE);
    // The text's printf fields %d.%02d.%04d, filled in order.
    QString text = format;
    // The major number is the top byte, the minor the next, the build the low 16 bits: 0x05460003
    // gives 5, 70 and 3, shown as 5.70.0003.
    const int numbers[3] = {static_cast<int>(headerVersion >> 24), static_cast<int>((headerVersion >> 16) & 0xFF),
                            static_cast<int>(headerVersion & 0xFFFF)};
    const QString fields[3] = {QStringLiteral("%d"), QStringLiteral("%02d"), QStringLiteral("%04d")};
    const int widths[3] = {0, 2, 4};
    qsizetype from = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = text.indexOf(fields[i], from);
        if (at < 0)
            break;
        const QString value = QStringLiteral("%1").arg(numbers[i], widths[i], 10, QLatin1Char('0'));
        text.replace(at, fields[i].size(), value);
        // Searching on behind the inserted value keeps the fields in order; a missing field ends
        // the loop and leaves the rest of the text as it is.
        from = at + value.size();
    }
    return text;
}

void CheckProjectBodyVersion(uint32_t bodyVersion, uint32_t headerVersion, const IRunState& runState)
{
    if (bodyVersion <= kProjectBodyVersion)
        return;
    // A batch run skips just the question; the load is abandoned by the exception either way.
    if (!runState.IsBatchRun())
        AskUser(FormatNewerBodyMessage(headerVersion), MB_OK, IDS_NEWER_PROJECT_FILE);
    AfxThrowUserException();
}

QString GetBackupPathName(const QString& path)
{
    const qsizetype dot = FindExtensionPart(path);
    return path.left(dot) + QStringLiteral(".Backup") + path.mid(dot);
}

} // namespace fx
