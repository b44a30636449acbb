// A texture library: the root folder of its tree, kept in a ".txl" file (an archive of the tree
// followed by the pictures as BMP file images) and edited in a private working copy, the data
// file, into which added pictures are appended. Read-only libraries read the library file itself.
#pragma once

#include "model/looks/TexturesFolder.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class CArchive;
class QFile;
class QFileDevice;
class QIODevice;
class QTemporaryFile;

class CTexturesLib : public CTexturesFolder
{
    FX_DECLARE_SERIAL(CTexturesLib)

public:
    static constexpr uint32_t kSchema = 0;
    // Added pictures are resampled so that their larger side is at most this.
    static constexpr int kMaxPictureSide = 400;
    // Compaction runs when the pictures in use fill less than this share of the image block.
    static constexpr double kCompactBelow = 0.8;

    CTexturesLib();
    // Closes the library file and deletes the data file.
    ~CTexturesLib() override;

    // A new library without a file, with a fresh empty data file in the container's temporary
    // folder; modified. Null when the data file cannot be made.
    static CTexturesLib* Create(CTexturesLibsContainer* container, const QString& name);
    // Opens a library file. A writable library locks the file against other writers; when another
    // one holds it and prompt is set, the user may open it read-only instead. Null on failure,
    // with the reason in *error.
    static CTexturesLib* Open(CTexturesLibsContainer* container, const QString& path, bool readOnly, bool standard,
                              bool prompt, QString* error = nullptr);
    // The library object of a library archive, with the container mapped first as object 1.
    // Throws the archive's exceptions.
    static CTexturesLib* Read(CArchive& ar, CTexturesLibsContainer* container);

    bool IsLibraryReadOnly() const { return m_readOnly; }
    bool IsStandard() const { return m_standard; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }
    int32_t GetImageStart() const { return m_imageStart; }
    // What a texture adds to its offsets while the library is being written.
    int64_t GetWriteShift() const { return m_writeShiftBase - m_imageStart; }
    // The library file's path; false when the library has none.
    bool GetFilePath(QString& path) const;
    const QString& GetLastError() const { return m_lastError; }

    // Adds a picture file to a folder of this library as a new texture named after the file
    // (name2 ... name98 when taken), resampled to at most 400 pixels a side and stored as BMP.
    // The result holds the folder's reference; null on failure.
    CTexture* AddTexture(CTexturesFolder* folder, const QString& picturePath);
    // A new subfolder named base, base2 ... base98, the first free one; null when all are taken.
    CTexturesFolder* AddUniqueFolder(CTexturesFolder* parent, const QString& baseName);
    // Take the item out of its list (no release, no delete), then compact. False when absent or read-only.
    bool RemoveTexture(CTexturesFolder* folder, CTexture* texture);
    bool RemoveFolder(CTexturesFolder* parent, CTexturesFolder* folder);
    // CTexture::SetMode; marks the library modified when something changed.
    bool SetTextureMode(CTexture* texture, bool stretch, double scale);

    // The picture bytes [start, end) of the data file (of the library file when read-only). False
    // when the range does not lie in the file or cannot be read.
    bool ReadImage(int64_t start, int64_t end, QByteArray& bytes);
    // The same bytes in a new file of the private temporary folder ("bmp…"), created exclusively;
    // the caller removes it.
    bool ExtractImage(int64_t start, int64_t end, QString& outPath);

    // Writes the library file again; false, doing nothing, when read-only, not modified or without file.
    bool Save();
    // Writes the library to a new path, which becomes its file and gives it its name.
    bool SaveAs(const QString& path);
    // The archive, with the offsets shifted to address the pictures in the target, then the image
    // block of the source. False on any error (the reason in GetLastError()).
    bool WriteTo(QIODevice& source, QIODevice& target);
    // Copies the pictures in use into a new data file when they fill less than 80% of the image
    // block. True when it did.
    bool Compact();

    // The container back-reference, then the contents part.
    void Serialize(CArchive& ar) override;

protected:
    const CTexturesLib* AsLibrary() const override { return this; }

private:
    QIODevice* PictureSource() const;
    bool MakeDataFile(std::unique_ptr<QTemporaryFile>& file);
    bool SaveTo(const QString& path, QIODevice& source);
    bool AttachLibraryFile(const QString& path);
    void Fail(const QString& reason) { m_lastError = reason; }

    QString m_filePath;                        // empty: never saved
    std::unique_ptr<QFile> m_libraryFile;      // kept open while the library is open
    std::unique_ptr<QTemporaryFile> m_dataFile; // none when read-only
    bool m_readOnly = false;
    bool m_standard = false;
    bool m_modified = false;
    int32_t m_imageStart = 0;
    int64_t m_writeShiftBase = 0;
    QString m_lastError;
};
