/*
 * Keeps a texture library in two places: the file the user knows, and a private data file that
 * holds the pictures while the library is edited. Open reads the archive, checks the picture
 * ranges against the file and, for a writable library, copies the whole file into the data file;
 * additions append there and removals may compact it. Texture offsets address the device
 * PictureSource returns, so the ranges, m_imageStart and that device have to change together. Save
 * and SaveAs go through SaveTo and WriteTo, which shift the offsets for the target only, and then
 * reopen the saved path with AttachLibraryFile.
 */
#include "model/looks/TexturesLib.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/looks/StoredPicture.h"
#include "model/looks/Texture.h"
#include "model/looks/TexturesLibsContainer.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/SafeSave.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <cerrno>
#include <sys/file.h>

FX_IMPLEMENT_SERIAL(CTexturesLib, CTexturesFolder, CTexturesLib::kSchema | VERSIONABLE_SCHEMA)

namespace {

// Also the size of the stack buffer in CopyRange, so a caller's larger chunk is cut down to it.
constexpr int kCopyChunk = 4096;
constexpr int kExtractChunk = 1024;
constexpr qint64 kMaxFileSize = std::numeric_limits<int32_t>::max(); // offsets are 32-bit

// Set while Read expects the one library object of a file; a library anywhere else is refused.
thread_local bool t_expectLibrary = false;

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The library's name: the file name without folder and extension.
QString LibraryName(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

// Another writer holds the file: the lock is advisory, shared by every copy of the program.
bool LockForWriting(QFile& file, bool* heldElsewhere)
{
    *heldElsewhere = false;
    // LOCK_NB makes the call return at once instead of waiting for the other holder. Only
    // EWOULDBLOCK means that somebody holds the lock; other errors leave heldElsewhere false, and
    // callers treat the two cases differently. The lock lasts as long as the handle stays open,
    // which is why a writable library keeps m_libraryFile although its pictures come from the data
    // file.
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) == 0)
        return true;
    *heldElsewhere = errno == EWOULDBLOCK;
    return false;
}

QString DeviceName(const QIODevice& device)
{
    // Only file devices have a name to put into an exception; a memory buffer gives an empty one.
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file ? file->fileName() : QString();
}

// Copies bytes [start, end) of one device to the current position of another, in pieces. A short
// read is the end of file of the source; a short write a disk error of the target.
void CopyRange(QIODevice& from, qint64 start, qint64 end, QIODevice& to, int chunk = kCopyChunk)
{
    if (!from.seek(start))
        throw CFileException(CFileException::badSeek, 0, DeviceName(from));
    char buffer[kCopyChunk];
    chunk = std::min(chunk, kCopyChunk);
    // With the default chunk, 10000 bytes go over as 4096, 4096 and 1808. An empty range copies
    // nothing. The target is never positioned here, so the caller must have it where the bytes
    // belong.
    for (qint64 left = end - start; left > 0;) {
        const qint64 got = from.read(buffer, std::min<qint64>(left, chunk));
        if (got <= 0)
            throw CFileException(CFileException::endOfFile, 0, DeviceName(from));
        if (to.write(buffer, got) != got)
            throw CFileException(CFileException::diskFull, 0, DeviceName(to));
        left -= got;
    }
}

void ShowSaveFailure(const QString& reason)
{
    QString text = LoadString(IDP_TEXTURES_CANNOT_SAVE_LIBRARY);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    AfxMessageBox(text, MB_OK | MB_ICONERROR, IDP_TEXTURES_CANNOT_SAVE_LIBRARY);
}

// The texture name of an added picture: the file name without its extension. Both separators
// end a folder, so a name never holds one; a double quote, which names may not hold, becomes "_".
QString PictureName(const QString& path)
{
    // "C:\pics\old.oak.jpg" gives "old.oak", as only the last dot counts. ".jpg" gives an empty
    // name, which AddTexture refuses.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    name.replace(QLatin1Char('"'), QLatin1Char('_'));
    return name;
}

// The larger side becomes 400, the other its size * 400 / larger side (at least one pixel).
QSize StoredPictureSize(QSize size)
{
    const int larger = std::max(size.width(), size.height());
    if (larger <= CTexturesLib::kMaxPictureSide)
        return size;
    // 1600 x 1200 becomes 400 x 300. For 4000 x 5 the short side works out as 5 * 400 / 4000 = 0,
    // which the lower bound raises to 1 so that the picture keeps a row. The product is taken in
    // 64 bits so that a huge side cannot overflow it.
    const auto side = [larger](int s) {
        return std::max(1, static_cast<int>(int64_t{s} * CTexturesLib::kMaxPictureSide / larger));
    };
    return {side(size.width()), side(size.height())};
}

} // namespace

// Constructor and destructor are defined here because the header only declares QFile and
// QTemporaryFile, and the unique_ptr members need the complete types to delete them.
CTexturesLib::CTexturesLib() = default;

CTexturesLib::~CTexturesLib() = default;

bool CTexturesLib::MakeDataFile(std::unique_ptr<QTemporaryFile>& file)
{
    // The container must be set before this is called, as it supplies the folder. Create sets it
    // itself, and for Open it is done by Read.
    CTexturesLibsContainer* container = GetContainer();
    const QString folder = container ? container->GetTempFolder() : QString();
    if (folder.isEmpty()) {
        Fail(QStringLiteral("There is no temporary folder for the working copy of the library."));
        return false;
    }
    // QTemporaryFile replaces the X's with characters that make the name unique, and removes the
    // file when the object is destroyed, so the working copy lives exactly as long as its owner.
    file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("~texlibXXXXXX.tmp")));
    if (!file->open()) {
        Fail(QStringLiteral("The working copy of the library could not be made in %1: %2")
                 .arg(Native(folder), file->errorString()));
        file.reset();
        return false;
    }
    return true;
}

CTexturesLib* CTexturesLib::Create(CTexturesLibsContainer* container, const QString& name)
{
    auto library = std::make_unique<CTexturesLib>();
    library->SetName(name);
    library->SetContainer(container);
    if (!library->MakeDataFile(library->m_dataFile))
        return nullptr;
    library->m_imageStart = 0;
    library->m_modified = true;
    return library.release();
}

CTexturesLib* CTexturesLib::Read(CArchive& ar, CTexturesLibsContainer* container)
{
    // The container is mapped before anything is read, so that the back-reference at the start of
    // the library's fields resolves to this very object. WriteTo maps it in the same place; the
    // two must agree or the object numbers no longer match.
    ar.MapObject(static_cast<const CObject*>(container));
    // Serialize clears the flag when it meets the library. The earlier value is put back on both
    // the normal and the throwing path, so a failed read leaves no permission behind for a later
    // one.
    const bool saved = std::exchange(t_expectLibrary, true);
    CTexturesLib* library = nullptr;
    try {
        library = ReadObjectOf<CTexturesLib>(ar);
    } catch (...) {
        t_expectLibrary = saved;
        throw;
    }
    t_expectLibrary = saved;
    if (!library)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("the file holds no texture library"));
    // The container is attached only after loading, so Serialize cannot count on GetContainer
    // while it reads. The caller owns the returned library.
    library->SetContainer(container);
    return library;
}

CTexturesLib* CTexturesLib::Open(CTexturesLibsContainer* container, const QString& path, bool readOnly,
                                 bool standard, bool prompt, QString* error)
{
    const auto fail = [&](const QString& reason) -> CTexturesLib* {
        if (error)
            *error = reason;
        return nullptr;
    };
    const QString name = LibraryName(path);
    if (name.isEmpty())
        return fail(QStringLiteral("The path %1 names no library file.").arg(Native(path)));

    auto file = std::make_unique<QFile>(path);
    if (!readOnly) {
        // ExistingOnly keeps a mistyped path from creating an empty file, which opening for
        // reading and writing would otherwise do.
        if (!file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            return fail(QStringLiteral("%1: %2").arg(Native(path), file->errorString()));
        bool heldElsewhere = false;
        if (!LockForWriting(*file, &heldElsewhere)) {
            // The file has to be closed here because the read-only path below opens the same QFile
            // again, and opening an already open one fails.
            file->close();
            if (!heldElsewhere)
                return fail(QStringLiteral("%1 could not be locked for writing.").arg(Native(path)));
            if (!prompt || AfxMessageBox(LoadString(IDP_TEXTURES_OPEN_READ_ONLY).replace(QLatin1String("%s"), Native(path)), MB_YESNO,
                                         IDP_TEXTURES_OPEN_READ_ONLY) != IDYES)
                return fail(QStringLiteral("%1 is open for modification in another program.").arg(Native(path)));
            readOnly = true;
        }
    }
    if (readOnly && !file->open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(Native(path), file->errorString()));
    // Checked before any position is narrowed to 32 bits; the cast of file->pos() to m_imageStart
    // relies on it.
    const qint64 size = file->size();
    if (size > kMaxFileSize)
        return fail(QStringLiteral("%1 is larger than a texture library can be.").arg(Native(path)));

    std::unique_ptr<CTexturesLib> library;
    try {
        CArchive ar(file.get(), CArchive::load, 4096, path);
        library.reset(Read(ar, container));
        ar.Flush(); // back over the bytes read ahead: the pictures start here
        ar.Close();
    } catch (const CException& e) {
        return fail(e.GetErrorMessage());
    }
    library->m_imageStart = static_cast<int32_t>(file->pos());
    // The name comes from the path because the archive stores none for a library root: Serialize
    // writes the container and the contents only. Renaming the file therefore renames the library.
    library->SetName(name); // before the checks, whose messages name textures by their full names

    // Every picture must lie in the image block, so a damaged file can't send reads elsewhere, and
    // its header may claim no more than its bytes and the cap allow, so none is decoded giant.
    std::vector<CTexture*> textures;
    library->CollectTextures(textures);
    for (const CTexture* texture : textures) {
        const auto damaged = [&](const QString& what) {
            return fail(QStringLiteral("%1 is damaged: the picture of texture \"%2\" %3.")
                            .arg(Native(path), texture->GetFullName(), what));
        };
        const int64_t start = texture->GetImageStart();
        const int64_t end = texture->GetImageEnd();
        // The end is exclusive, so a picture may start exactly at m_imageStart and end exactly at
        // the file size. With an archive of 1000 bytes in a file of 5000, the range 1000 to 5000
        // passes, while 999 to 2000 or 4000 to 5001 is refused.
        if (start < library->m_imageStart || end < start || end > size)
            return damaged(QStringLiteral("lies at bytes %1 to %2, outside the pictures of the file (bytes %3 to %4)")
                               .arg(start)
                               .arg(end)
                               .arg(library->m_imageStart)
                               .arg(size));
        QByteArray head;
        if (file->seek(start))
            head = file->read(std::min<int64_t>(end - start, fx::kStoredPictureHeadSize));
        if (const QString lie = fx::CheckStoredPicture(head, end - start); !lie.isEmpty())
            return damaged(lie);
    }

    if (!readOnly) {
        if (!library->MakeDataFile(library->m_dataFile))
            return fail(library->m_lastError);
        try {
            // The copy starts at byte 0 and includes the old archive, not just the pictures. Every
            // texture offset and m_imageStart thus hold for the data file unchanged; the archive
            // bytes in front are simply never used again.
            CopyRange(*file, 0, size, *library->m_dataFile);
            if (!library->m_dataFile->flush())
                throw CFileException(CFileException::diskFull, 0, library->m_dataFile->fileName());
        } catch (const CException& e) {
            return fail(e.GetErrorMessage());
        }
    }
    // The open file moves into the library only now, when nothing can fail any more. On the
    // earlier returns the local pointers close the file, which also drops its lock, and destroy
    // the half-built library.
    library->m_filePath = path;
    library->m_libraryFile = std::move(file);
    library->m_readOnly = readOnly;
    library->m_standard = standard;
    library->m_modified = false;
    return library.release();
}

bool CTexturesLib::GetFilePath(QString& path) const
{
    path = m_filePath;
    return !m_filePath.isEmpty();
}

QIODevice* CTexturesLib::PictureSource() const
{
    // Texture ranges are valid for this device only. SaveAs switches a library from one to the
    // other, which works because its data file is a byte-for-byte copy.
    return m_readOnly ? static_cast<QIODevice*>(m_libraryFile.get()) : m_dataFile.get();
}

CTexture* CTexturesLib::AddTexture(CTexturesFolder* folder, const QString& picturePath)
{
    // A folder of another tree is refused because the picture goes into this library's data file,
    // where the other library's textures could not find it. This case returns null without setting
    // a reason.
    if (m_readOnly || !m_dataFile || !folder || folder->GetLibrary() != this)
        return nullptr;
    const QString base = PictureName(picturePath);
    if (base.isEmpty()) {
        Fail(QStringLiteral("%1 gives no texture name.").arg(Native(picturePath)));
        return nullptr;
    }
    QString name = base;
    // If "wood" is taken, "wood2" is tried next, up to "wood98". IsNameFree looks at subfolders as
    // well as textures, so a folder named "wood" also pushes the texture to "wood2".
    for (int i = 2; !folder->IsNameFree(name); ++i) {
        if (i > 98) {
            Fail(QStringLiteral("The folder already holds textures %1 to %198.").arg(base));
            return nullptr;
        }
        name = base + QString::number(i);
    }

    QImageReader reader(picturePath);
    // The format is taken from the file's content, so a picture with the wrong extension still
    // loads.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) {
        Fail(QStringLiteral("%1: %2").arg(Native(picturePath), reader.errorString()));
        return nullptr;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    const QSize stored = StoredPictureSize(image.size());
    if (stored != image.size())
        image = image.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "BMP")) {
            Fail(QStringLiteral("The picture of %1 could not be stored.").arg(Native(picturePath)));
            return nullptr;
        }
    }

    // New pictures go to the end, so no existing range moves.
    const qint64 start = m_dataFile->size();
    if (start + bmp.size() > kMaxFileSize) {
        Fail(QStringLiteral("The library has no room for another picture."));
        return nullptr;
    }
    if (!m_dataFile->seek(start) || m_dataFile->write(bmp) != bmp.size() || !m_dataFile->flush()) {
        Fail(QStringLiteral("The picture could not be written to %1: %2")
                 .arg(Native(m_dataFile->fileName()), m_dataFile->errorString()));
        // Cuts off whatever part of the picture was written, so a failed addition leaves no dead
        // bytes in the image block.
        m_dataFile->resize(start);
        return nullptr;
    }
    auto* texture = new CTexture(name);
    texture->SetImageRange(static_cast<int32_t>(start), static_cast<int32_t>(m_dataFile->pos()));
    texture->AddRef(); // the folder's
    folder->AppendTexture(texture);
    m_modified = true;
    return texture;
}

CTexturesFolder* CTexturesLib::AddUniqueFolder(CTexturesFolder* parent, const QString& baseName)
{
    if (m_readOnly || !parent || parent->GetLibrary() != this)
        return nullptr;
    QString name = baseName;
    for (int i = 2; !parent->IsNameFree(name); ++i) {
        if (i > 98)
            return nullptr;
        name = baseName + QString::number(i);
    }
    auto* folder = new CTexturesFolder(name);
    // The parent owns the folder from here on; the returned pointer is only for the caller's use.
    parent->AddSubfolder(folder);
    m_modified = true;
    return folder;
}

bool CTexturesLib::RemoveTexture(CTexturesFolder* folder, CTexture* texture)
{
    if (m_readOnly || !folder || !folder->RemoveTexture(texture))
        return false;
    m_modified = true;
    // The texture must already be out of the tree, since Compact counts the pictures of listed
    // textures only. Its result is ignored: if the space cannot be reclaimed, the removal still
    // stands.
    Compact();
    return true;
}

bool CTexturesLib::RemoveFolder(CTexturesFolder* parent, CTexturesFolder* folder)
{
    if (m_readOnly || !parent || !parent->RemoveSubfolder(folder))
        return false;
    m_modified = true;
    Compact();
    return true;
}

bool CTexturesLib::SetTextureMode(CTexture* texture, bool stretch, double scale)
{
    if (m_readOnly || !texture || !texture->SetMode(stretch, scale))
        return false;
    m_modified = true;
    return true;
}

bool CTexturesLib::ReadImage(int64_t start, int64_t end, QByteArray& bytes)
{
    bytes.clear();
    QIODevice* source = PictureSource();
    // An empty range inside the file is valid and yields no bytes with a true result. The check
    // against the size comes first because the offsets are the caller's.
    if (!source || start < 0 || end < start || end > source->size())
        return false;
    if (!source->seek(start))
        return false;
    bytes = source->read(end - start);
    return bytes.size() == end - start;
}

bool CTexturesLib::ExtractImage(int64_t start, int64_t end, QString& outPath)
{
    outPath.clear();
    CTexturesLibsContainer* container = GetContainer();
    const QString folder = container ? container->GetTempFolder() : QString();
    QIODevice* source = PictureSource();
    if (folder.isEmpty() || !source || start < 0 || end < start || end > source->size())
        return false;
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("bmpXXXXXX.tmp")));
    if (!file.open())
        return false;
    try {
        CopyRange(*source, start, end, file, kExtractChunk);
        if (!file.flush())
            throw CFileException(CFileException::diskFull, 0, file.fileName());
    } catch (const CException&) {
        return false;
    }
    // Until this point the temporary file deletes itself, so a failed copy leaves nothing on disk.
    // From here on the file outlives this object.
    file.setAutoRemove(false);
    outPath = file.fileName();
    return true;
}

bool CTexturesLib::WriteTo(QIODevice& source, QIODevice& target)
{
    const CObject* container = GetContainer();
    // The shift applies to this write only.
    struct TShiftScope
    {
        int64_t& base;
        // Runs on every way out, exceptions included. A base left standing would shift the offsets
        // in the measuring pass of the next write.
        ~TShiftScope() { base = 0; }
    } shiftScope{m_writeShiftBase};
    try {
        const qint64 sourceSize = source.size();
        if (m_imageStart > sourceSize)
            throw CFileException(CFileException::endOfFile, 0, DeviceName(source));
        // The archive's length is the shift that makes the offsets address the new file.
        QBuffer memory;
        memory.open(QIODevice::WriteOnly);
        {
            // This pass only measures; its bytes are dropped. The archive has to come out equally
            // long in both passes, or the offsets written in the second would miss the pictures
            // behind it.
            CArchive ar(&memory, CArchive::store);
            ar.MapObject(container);
            ar.WriteObject(this);
            ar.Close();
        }
        const qint64 length = memory.size();
        // Checked before the target receives a byte, because the shifted offsets must still fit in
        // 32 bits.
        if (length + (sourceSize - m_imageStart) > kMaxFileSize) {
            Fail(QStringLiteral("The library is larger than a texture library file can be."));
            return false;
        }
        // GetWriteShift now returns length - m_imageStart. If the pictures start at 1000 in the
        // source and the new archive takes 1100 bytes, the shift is 100: a texture at 1500 is
        // written as 1600, and the copy below puts its bytes there. The textures' own ranges stay
        // as they are and keep addressing the source. The target must be at its beginning when
        // WriteTo is called.
        m_writeShiftBase = length;
        {
            CArchive ar(&target, CArchive::store, 4096, DeviceName(target));
            ar.MapObject(container);
            ar.WriteObject(this);
            ar.Close();
        }
        CopyRange(source, m_imageStart, sourceSize, target);
    } catch (const CException& e) {
        Fail(e.GetErrorMessage());
        return false;
    }
    return true;
}

bool CTexturesLib::SaveTo(const QString& path, QIODevice& source)
{
    QString error;
    const bool saved = fx::SafeSave(
        path,
        [&](QFileDevice& file) {
            // WriteTo reports failure by its result, so the callback turns that into an exception
            // to keep a half-written file from passing as a finished one.
            if (!WriteTo(source, file))
                throw std::runtime_error(m_lastError.toStdString());
        },
        &error);
    if (!saved)
        Fail(error);
    return saved;
}

bool CTexturesLib::AttachLibraryFile(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    bool heldElsewhere = false;
    ISessionLog* log = GetContainer() ? GetContainer()->GetLog() : nullptr;
    if (!LockForWriting(*file, &heldElsewhere) && log)
        log->AppendLogLine(QStringLiteral("The texture library %1 could not be locked again after saving.").arg(Native(path)));
    // Replacing the pointer closes the previous handle and gives up its lock. A lock that cannot
    // be taken is only logged and the new handle is kept, since the save itself has succeeded;
    // false means the path could not be opened, and then m_libraryFile is unchanged.
    m_libraryFile = std::move(file);
    return true;
}

bool CTexturesLib::Save()
{
    if (m_readOnly || !m_modified || m_filePath.isEmpty() || !m_dataFile)
        return false;
    // On failure m_modified stays set, so the user can try again. After a success the data file
    // and its offsets remain in use as before; nothing is read back from the saved file.
    if (!SaveTo(m_filePath, *m_dataFile)) {
        ShowSaveFailure(m_lastError);
        return false;
    }
    AttachLibraryFile(m_filePath);
    m_modified = false;
    return true;
}

bool CTexturesLib::SaveAs(const QString& path)
{
    const QString name = LibraryName(path);
    const auto failed = [this](const QString& reason) {
        Fail(reason);
        ShowSaveFailure(reason);
        return false;
    };
    if (name.isEmpty())
        return failed(QStringLiteral("The path %1 names no library file.").arg(Native(path)));
    // Another writer's file is not ours to replace.
    if (QFileInfo(path).absoluteFilePath() != QFileInfo(m_filePath).absoluteFilePath() && QFileInfo::exists(path)) {
        QFile other(path);
        bool heldElsewhere = false;
        // The library's own path is left out of this test because flock treats a second open of
        // the same file as a separate holder, so our own lock would look like another program's.
        // The lock taken here is a probe and ends with the block.
        if (other.open(QIODevice::ReadOnly) && !LockForWriting(other, &heldElsewhere) && heldElsewhere)
            return failed(QStringLiteral("%1 is open for modification in another program.").arg(Native(path)));
    }
    std::unique_ptr<QTemporaryFile> copy;
    QIODevice* source = m_dataFile.get();
    if (m_readOnly) {
        // A read-only library gets a working copy, which it keeps once it is saved.
        if (!m_libraryFile || !MakeDataFile(copy))
            return failed(m_lastError);
        try {
            CopyRange(*m_libraryFile, 0, m_libraryFile->size(), *copy);
            if (!copy->flush())
                throw CFileException(CFileException::diskFull, 0, copy->fileName());
        } catch (const CException& e) {
            return failed(e.GetErrorMessage());
        }
        source = copy.get();
    }
    // Up to here the library's path, name and flags are untouched, so a failed save leaves it as
    // it was and drops the working copy.
    if (!source || !SaveTo(path, *source))
        return failed(m_lastError);
    if (!AttachLibraryFile(path))
        m_libraryFile.reset();
    m_filePath = path;
    if (m_readOnly) {
        // The copy holds the same bytes at the same places as the old library file, so ranges and
        // m_imageStart need no change. It must be in place when m_readOnly is cleared, as
        // PictureSource then turns to the data file.
        m_dataFile = std::move(copy);
        m_readOnly = false;
    }
    // Saved under a name of its own, it is one of the user's libraries from now on.
    m_standard = false;
    SetName(name);
    m_modified = false;
    return true;
}

bool CTexturesLib::Compact()
{
    if (m_readOnly || !m_dataFile)
        return false;
    std::vector<CTexture*> textures;
    CollectTextures(textures);
    int64_t used = 0;
    for (const CTexture* texture : textures)
        used += int64_t{texture->GetImageEnd()} - texture->GetImageStart();
    const int64_t block = m_dataFile->size() - m_imageStart;
    // With a block of 1000 bytes, 799 in use are compacted and 800 are not. An empty block returns
    // first, which also avoids dividing by zero. When no texture is left, used is 0 and the new
    // data file is empty.
    if (block <= 0 || static_cast<double>(used) / static_cast<double>(block) >= kCompactBelow)
        return false;

    // The loop below overwrites the ranges one by one, so the old ones are kept to restore all of
    // them if a later copy fails.
    std::vector<std::pair<int32_t, int32_t>> old;
    for (const CTexture* texture : textures)
        old.emplace_back(texture->GetImageStart(), texture->GetImageEnd());
    std::unique_ptr<QTemporaryFile> fresh;
    if (!MakeDataFile(fresh))
        return false;
    try {
        for (CTexture* texture : textures) {
            const qint64 start = fresh->pos();
            CopyRange(*m_dataFile, texture->GetImageStart(), texture->GetImageEnd(), *fresh);
            texture->SetImageRange(static_cast<int32_t>(start), static_cast<int32_t>(fresh->pos()));
        }
        if (!fresh->flush())
            throw CFileException(CFileException::diskFull, 0, fresh->fileName());
    } catch (const CException& e) {
        // The old data file stays, and with it every texture's old range.
        for (size_t i = 0; i < textures.size(); ++i)
            textures[i]->SetImageRange(old[i].first, old[i].second);
        Fail(e.GetErrorMessage());
        return false;
    }
    // Assigning the new file deletes the old one. It holds pictures only, without an archive in
    // front, so the image block starts at 0.
    m_dataFile = std::move(fresh);
    m_imageStart = 0;
    return true;
}

void CTexturesLib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(GetContainer());
        SerializeContents(ar);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    // Taking the flag and clearing it before the contents are read means that a second library
    // further down in the same file finds it false and is refused.
    if (!std::exchange(t_expectLibrary, false))
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("a texture library stands inside another one"));
    // Only the container mapped before the library can be named here.
    if (!ar.ReadObject(RUNTIME_CLASS(CTexturesLibsContainer)))
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("the library does not name the texture container"));
    SerializeContents(ar);
}
