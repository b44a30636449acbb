/*
 * Exercises a texture library from its file bytes up to its textures: opening, editing, saving,
 * compacting and refusing damaged files. Most tests start from a hand-built library of 263 bytes,
 * an archive of 135 bytes followed by two BMP pictures, and patch or cut it at known offsets. The
 * fixture writes such bytes to a scratch folder and opens them through a shared container, whose
 * working files go to a second folder. Tests that reopen a saved file for writing first destroy
 * the library that holds it, because a writable library keeps its file locked.
 */
#include "model/looks/TexturesLib.h"

#include "common/RandomDamage.h"
#include "common/TestPrompt.h"
#include "common/DamagedInputs.h"
#include "model/looks/StoredPicture.h"
#include "model/looks/Texture.h"
#include "model/looks/TextureTestSupport.h"
#include "model/looks/TexturesLibsContainer.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <array>
#include <csignal>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>
#include <memory>

#include <sys/file.h>
#include <sys/resource.h>

namespace {

// A 24-bit BMP file image, rows bottom-up and padded to 4 bytes.
QByteArray Bmp(int width, int height, const std::vector<std::array<uint8_t, 3>>& bgrBottomUp)
{
    // Rounds a row of 3 bytes a pixel up to a multiple of 4: width 1 gives 4, width 2 gives 8, and
    // width 100 stays at 300.
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x)
            for (uint8_t c : bgrBottomUp[static_cast<size_t>(y * width + x)])
                row.append(static_cast<char>(c));
        // The padding is only 0 to 3 bytes, but the picture sizes of 58 and 70 bytes, and so the
        // offsets in the small library, count on it.
        row.append(QByteArray(stride - row.size(), '\0'));
        pixels += row;
    }
    // The pixels start at 54, after a file header of 14 bytes and an info header of 40. The total
    // size is therefore 54 + 16 = 70 for a 2 x 2 picture and 54 + 4 = 58 for a 1 x 1 one.
    return Bytes()
        .raw("BM")
        .u32(54 + pixels.size())
        .u16(0)
        .u16(0)
        .u32(54)
        .u32(40)
        .i32(width)
        .i32(height)
        .u16(1)
        .u16(24)
        .u32(0)
        .u32(pixels.size())
        .i32(2835)
        .i32(2835)
        .u32(0)
        .u32(0)
        .raw(pixels);
}

// The pictures of the small library: "red" 2 x 2 (blue, green / red, white) and "grid" 1 x 1 grey.
QByteArray RedBmp()
{
    // Each triple is blue, green, red, so {255, 0, 0} is blue. The first two triples form the
    // bottom row, since the rows run upwards.
    return Bmp(2, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
}
QByteArray GridBmp()
{
    return Bmp(1, 1, {{128, 128, 128}});
}

// The small library "Small": folder "Bricks" with the stretched texture "red", and the tiled
// texture "grid" (scale 2.5) in the root. The archive is 135 bytes; the pictures follow it.
QByteArray SmallLibraryBytes()
{
    // The archive's length has to be known before it is built, because the offsets inside it count
    // from the start of the file: "red" lies at 135 to 205 and "grid" at 205 to 263. A change in
    // the length of a name or field moves this number, and with it the patch offsets used by the
    // damage tests.
    const int32_t L = 135;
    return Bytes()
        .newClass(0, "CTexturesLib") // class 2, the library object 3
        .u16(1)                      // the container, mapped first as object 1
        .i32(1)                      // one subfolder
        .newClass(0, "CTexturesFolder") // class 4, folder 5
        .u16(3)                         // parent: the library
        .u8(6)
        .raw("Bricks")
        .i32(0) // no subfolders
        .i32(1) // one texture
        .newClass(0, "CTexture") // class 6, texture 7
        .u16(5)                  // its folder
        .u8(3)
        .raw("red")
        .i32(1)
        .f64(1.0)
        .i32(L)
        .i32(L + 70)
        .i32(1)       // one texture in the root
        .u16(0x8006)  // CTexture again, texture 8
        .u16(3)       // its folder: the library
        .u8(4)
        .raw("grid")
        .i32(0)
        .f64(2.5)
        .i32(L + 70)
        .i32(L + 128)
        .raw(RedBmp())
        .raw(GridBmp());
}

QString FixturePath()
{
    // The macro must expand to a string literal, as it is joined to the rest of the path at
    // compile time.
    return QStringLiteral(FX_TEST_DATA_DIR "/textures/Small.txl");
}

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened reads as empty, so in the byte comparisons a missing file shows
    // up as a mismatch rather than as an error of its own.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    // Truncating matters because tests write different contents to the same name; without it the
    // tail of a longer earlier file would stay behind. A short write counts as a failure.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// Gives each test its own scratch folder for library and picture files, and a container whose
// working files go to a separate folder, so that what the libraries leave there can be checked
// alone. The helpers return libraries in a unique_ptr because Open and Create hand the caller a
// bare pointer to own. Those pointers are locals of the tests, so the libraries are gone before
// the container they refer to is destroyed.
class TexturesLibTest : public ::testing::Test
{
protected:
    QString Copy(const QByteArray& bytes, const QString& name = QStringLiteral("Small.txl"))
    {
        // The default name is the same for each call, so a second copy overwrites the first. Tests
        // that need two files at once pass a name.
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(WriteAll(path, bytes));
        return path;
    }
    std::unique_ptr<CTexturesLib> Open(const QString& path, bool readOnly = false, QString* error = nullptr)
    {
        // The last flag allows the question about a file that another writer holds. A null result
        // means the open failed or was declined, and the reason goes to the error string if one is
        // given.
        return std::unique_ptr<CTexturesLib>(CTexturesLib::Open(&m_container, path, readOnly, false, true, error));
    }
    std::unique_ptr<CTexturesLib> Create(const QString& name = QStringLiteral("Lib"))
    {
        return std::unique_ptr<CTexturesLib>(CTexturesLib::Create(&m_container, name));
    }
    // A picture file of the size in the test folder.
    QString PictureFile(const QString& name, int width, int height, QRgb color = qRgb(10, 200, 30))
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(WritePicture(path, SolidImage(width, height, color)));
        return path;
    }
    // The bytes of the library read from memory, the way a file is read.
    int ReadCause(const QByteArray& bytes)
    {
        // Read reports damage by throwing, and LoadCause turns that into the cause number, or -1
        // when nothing was thrown. The object is deleted at once since only the outcome counts.
        return LoadCause(bytes, [this](CArchive& ar) { delete CTexturesLib::Read(ar, &m_container); });
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_temp;
    CTestPrompt m_prompt;
    // Declared after the temporary folder because its initializer uses that folder's path. Members
    // are destroyed in reverse, so the container also goes before the folder is removed.
    CTexturesLibsContainer m_container{nullptr, nullptr, m_temp.path()};
};

TEST_F(TexturesLibTest, TheSmallLibraryFixtureHasTheDocumentedBytes)
{
    // Compares the file on disk with the bytes built in code, so that the offsets used in the
    // other tests hold for the stored fixture too. Hex text makes a difference readable in the
    // failure message.
    EXPECT_EQ(Hex(ReadAll(FixturePath())), Hex(SmallLibraryBytes()));
}

TEST_F(TexturesLibTest, OpensTheSmallLibrary)
{
    QString error;
    auto library = Open(Copy(SmallLibraryBytes()), false, &error);
    ASSERT_TRUE(library) << error.toStdString();
    EXPECT_EQ(library->GetName(), "Small");
    EXPECT_EQ(library->GetImageStart(), 135);
    EXPECT_FALSE(library->IsModified());
    EXPECT_FALSE(library->IsLibraryReadOnly());
    EXPECT_EQ(library->GetContainer(), &m_container);
    ASSERT_EQ(library->GetSubfolders().size(), 1u);
    const CTexturesFolder* bricks = library->GetSubfolders()[0];
    EXPECT_EQ(bricks->GetPath(), "Small/Bricks");
    ASSERT_EQ(bricks->GetTextures().size(), 1u);
    CTexture* red = bricks->GetTextures()[0];
    EXPECT_EQ(red->GetFullName(), "Small/Bricks/red");
    EXPECT_EQ(red->GetRefCount(), 1); // the folder's
    EXPECT_TRUE(red->IsStretch());
    EXPECT_EQ(red->GetLibrary(), library.get());
    ASSERT_EQ(library->GetTextures().size(), 1u);
    CTexture* grid = library->GetTextures()[0];
    EXPECT_EQ(grid->GetFullName(), "Small/grid");
    EXPECT_FALSE(grid->IsStretch());
    EXPECT_EQ(grid->GetScale(), 2.5);

    // The pictures come from the file.
    EXPECT_EQ(red->GetImageWidth(), 2);
    EXPECT_EQ(red->GetImageHeight(), 2);
    // GetPicture alone does not load anything; the width query above has already read the picture
    // from the file. Its row 0 is the bottom row of the image, which is why blue is expected at
    // (0, 0) and red one row further.
    const QImage& picture = red->GetPicture();
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 255));   // bottom left: blue
    EXPECT_EQ(picture.pixel(0, 1), qRgb(255, 0, 0));   // top left: red
    EXPECT_EQ(grid->GetImageWidth(), 1);
    EXPECT_EQ(grid->GetPicture().pixel(0, 0), qRgb(128, 128, 128));
}

TEST_F(TexturesLibTest, SavingAndReopeningGivesTheSameBytes)
{
    // Both ways of opening must save the same bytes. The flag is formatted as a number, giving
    // Copy0.txl and Copy1.txl.
    for (const bool readOnly : {false, true}) {
        auto library = Open(Copy(SmallLibraryBytes()), readOnly);
        ASSERT_TRUE(library);
        const QString copy = m_dir.filePath(QStringLiteral("Copy%1.txl").arg(readOnly));
        ASSERT_TRUE(library->SaveAs(copy)) << library->GetLastError().toStdString();
        EXPECT_EQ(Hex(ReadAll(copy)), Hex(SmallLibraryBytes())) << readOnly;
        // After SaveAs the library stands for the new file: its name and path follow the copy, and
        // it is writable even if it was opened read-only.
        EXPECT_EQ(library->GetName(), QStringLiteral("Copy%1").arg(readOnly));
        EXPECT_FALSE(library->IsLibraryReadOnly()); // a saved copy is the user's to change
        QString path;
        EXPECT_TRUE(library->GetFilePath(path));
        EXPECT_EQ(path, copy);
        // The library now holds the copy for writing, so it must let go before the same file can
        // be opened for writing again.
        library.reset();

        auto reopened = Open(copy);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->GetSubfolders()[0]->GetTextures()[0]->GetImageWidth(), 2);
    }
}

TEST_F(TexturesLibTest, ChangesAreSavedIntoTheLibraryFileAndReadBack)
{
    const QString path = Copy(SmallLibraryBytes());
    auto library = Open(path);
    ASSERT_TRUE(library);
    // Save returns false when there is nothing to write, so a false result need not mean an error.
    EXPECT_FALSE(library->Save()); // nothing changed
    CTexture* grid = library->GetTextures()[0];
    ASSERT_TRUE(library->SetTextureMode(grid, true, 4.0));
    EXPECT_TRUE(library->IsModified());
    // The new picture is appended to existing ones, and the saved file then mixes pictures that
    // came with the library and one that was added. The checks after reopening read both kinds
    // back.
    CTexture* added = library->AddTexture(library->GetSubfolders()[0], PictureFile("wood.png", 30, 20));
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(library->Save());
    EXPECT_FALSE(library->IsModified());
    library.reset();

    auto reopened = Open(path);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->GetTextures()[0]->IsStretch());
    EXPECT_EQ(reopened->GetTextures()[0]->GetScale(), 4.0);
    const CTexturesFolder* bricks = reopened->GetSubfolders()[0];
    ASSERT_EQ(bricks->GetTextures().size(), 2u);
    CTexture* wood = bricks->GetTextures()[1];
    EXPECT_EQ(wood->GetName(), "wood");
    EXPECT_EQ(wood->GetImageWidth(), 30);
    EXPECT_EQ(wood->GetPicture().pixel(5, 5), qRgb(10, 200, 30));
    // The old picture must still be found after the save, although the longer archive has moved
    // its place in the file.
    EXPECT_EQ(bricks->GetTextures()[0]->GetImageWidth(), 2);
}

TEST_F(TexturesLibTest, WrittenOffsetsAddressThePicturesInTheNewFile)
{
    auto library = Create();
    ASSERT_TRUE(library);
    CTexturesFolder* folder = library->AddUniqueFolder(library.get(), "Stone");
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(library->AddTexture(folder, PictureFile("a.png", 7, 3)), nullptr);
    ASSERT_NE(library->AddTexture(library.get(), PictureFile("b.png", 4, 9)), nullptr);
    // In the data file the first picture starts at 0; in the library file after the archive.
    EXPECT_EQ(folder->GetTextures()[0]->GetImageStart(), 0);

    const QString path = m_dir.filePath("Stones.txl");
    ASSERT_TRUE(library->SaveAs(path));
    const QByteArray file = ReadAll(path);
    auto reopened = Open(path, true);
    ASSERT_TRUE(reopened);
    std::vector<CTexture*> textures;
    // The order of the collected textures is not relied on: one sits in a folder and the other in
    // the root, so they are sorted by where their pictures start.
    reopened->CollectTextures(textures);
    ASSERT_EQ(textures.size(), 2u);
    // The pictures follow the archive in the order they were added.
    std::sort(textures.begin(), textures.end(),
              [](const CTexture* a, const CTexture* b) { return a->GetImageStart() < b->GetImageStart(); });
    EXPECT_EQ(textures[0]->GetName(), "a");
    // Walks the pictures as a chain. The first must start right where the archive ends, each
    // further one where the one before it ended, and the last end must be the file size, so there
    // are no gaps, overlaps or spare bytes.
    int32_t expectedStart = reopened->GetImageStart();
    for (const CTexture* texture : textures) {
        EXPECT_EQ(texture->GetImageStart(), expectedStart);
        EXPECT_EQ(file.mid(texture->GetImageStart(), 2), "BM");
        const QImage image = QImage::fromData(file.mid(texture->GetImageStart(),
                                                       texture->GetImageEnd() - texture->GetImageStart()),
                                              "BMP");
        EXPECT_FALSE(image.isNull());
        expectedStart = texture->GetImageEnd();
    }
    EXPECT_EQ(expectedStart, file.size());
}

TEST_F(TexturesLibTest, AddedPicturesAreResizedToAtMost400PixelsASide)
{
    auto library = Create();
    ASSERT_TRUE(library);
    struct TCase
    {
        int width, height, storedWidth, storedHeight;
    };
    // The longer side becomes 400 and the other keeps the proportion: 999 x 333 gives 333 * 400 /
    // 999 = 133.3, so 133. For 2000 x 3 the short side would be 0.6 and must come out as 1, never
    // 0. Pictures of 400 or less a side are not enlarged.
    const TCase cases[] = {
        {1000, 500, 400, 200}, {500, 1000, 200, 400}, {400, 400, 400, 400}, {300, 100, 300, 100},
        {401, 401, 400, 400},  {999, 333, 400, 133},  {2000, 3, 400, 1},    {1, 1, 1, 1},
    };
    int n = 0;
    for (const TCase& c : cases) {
        CTexture* texture =
            library->AddTexture(library.get(), PictureFile(QStringLiteral("p%1.png").arg(n++), c.width, c.height));
        ASSERT_NE(texture, nullptr) << c.width << " x " << c.height;
        // The stored bytes are a BMP file image of the resized picture.
        QByteArray bytes;
        // Reads through the texture's own offsets, so this checks the stored bytes and not merely
        // the image kept in memory.
        ASSERT_TRUE(library->ReadImage(texture->GetImageStart(), texture->GetImageEnd(), bytes));
        EXPECT_EQ(bytes.left(2), "BM");
        const QImage stored = QImage::fromData(bytes, "BMP");
        EXPECT_EQ(stored.size(), QSize(c.storedWidth, c.storedHeight)) << c.width << " x " << c.height;
        EXPECT_EQ(texture->GetImageWidth(), c.storedWidth);
        // A newly added texture starts out stretched with scale 1.0, whatever the size of its
        // picture.
        EXPECT_TRUE(texture->IsStretch());
        EXPECT_EQ(texture->GetScale(), 1.0);
    }
    EXPECT_TRUE(library->IsModified());
}

TEST_F(TexturesLibTest, AddedTexturesAreNamedAfterTheirFileAndKeptUnique)
{
    auto library = Create();
    ASSERT_TRUE(library);
    // Only the last extension is dropped, so "wood.old.bmp" gives "wood.old". Adding the same file
    // again is allowed and numbers the name from 2.
    const QString wood = PictureFile("wood.old.bmp", 3, 3);
    EXPECT_EQ(library->AddTexture(library.get(), wood)->GetName(), "wood.old");
    EXPECT_EQ(library->AddTexture(library.get(), wood)->GetName(), "wood.old2");
    EXPECT_EQ(library->AddTexture(library.get(), wood)->GetName(), "wood.old3");
    library->AddUniqueFolder(library.get(), "quote");
    // A double quote is not kept in a texture name; an underscore takes its place.
    EXPECT_EQ(library->AddTexture(library.get(), PictureFile("a\"b.png", 2, 2))->GetName(), "a_b");
    // The backslash is an ordinary character in a file name on this system, yet it counts as a
    // path separator when the name is derived, so only the part after it is left.
    EXPECT_EQ(library->AddTexture(library.get(), PictureFile("back\\slash.png", 2, 2))->GetName(), "slash");

    // Taken up to 98: nothing more of that name.
    auto full = Create("Full");
    // Folders and textures share one set of names within a parent. The folders "t" and "t2" to
    // "t98" therefore use up the numbering for a texture made from t.png as well as for another
    // folder.
    full->AddUniqueFolder(full.get(), "t");
    for (int i = 2; i <= 98; ++i)
        full->AddUniqueFolder(full.get(), QStringLiteral("t%1").arg(i));
    EXPECT_EQ(full->AddTexture(full.get(), PictureFile("t.png", 2, 2)), nullptr);
    EXPECT_EQ(full->AddUniqueFolder(full.get(), "t"), nullptr);

    // Files that are no pictures, or no files at all.
    const QString text = m_dir.filePath("notes.png");
    // The extension promises a PNG but the content is text, so the refusal has to come from
    // reading the file and not from its name.
    ASSERT_TRUE(WriteAll(text, "not a picture"));
    EXPECT_EQ(library->AddTexture(library.get(), text), nullptr);
    EXPECT_EQ(library->AddTexture(library.get(), m_dir.filePath("missing.png")), nullptr);
    EXPECT_FALSE(library->GetLastError().isEmpty());
}

TEST_F(TexturesLibTest, AReadOnlyLibraryRefusesEveryChange)
{
    auto library = Open(Copy(SmallLibraryBytes()), true);
    ASSERT_TRUE(library);
    // Being read-only passes down from the library to its folders and textures, so code that holds
    // only a texture can ask the texture itself.
    EXPECT_TRUE(library->IsReadOnly());
    EXPECT_TRUE(library->GetSubfolders()[0]->IsReadOnly());
    CTexture* grid = library->GetTextures()[0];
    EXPECT_TRUE(grid->IsReadOnly());
    EXPECT_EQ(library->AddTexture(library.get(), PictureFile("x.png", 2, 2)), nullptr);
    EXPECT_EQ(library->AddUniqueFolder(library.get(), "F"), nullptr);
    EXPECT_FALSE(library->SetTextureMode(grid, true, 1.0));
    EXPECT_FALSE(library->RemoveTexture(library.get(), grid));
    EXPECT_FALSE(library->RemoveFolder(library.get(), library->GetSubfolders()[0]));
    // The refused calls above must leave no trace: there is nothing to save and the library does
    // not count as modified.
    EXPECT_FALSE(library->Save());
    EXPECT_FALSE(library->IsModified());
    // Its pictures come straight from the library file.
    EXPECT_EQ(grid->GetImageWidth(), 1);
}

TEST_F(TexturesLibTest, RandomlyDamagedLibrariesOpenOrFailCleanly)
{
    const QByteArray good = SmallLibraryBytes();
    CRandomDamage damage(3);
    for (int round = 0; round < 300; ++round) {
        // Damage may fall on a name or a pixel and leave a library that still opens, so both
        // outcomes are accepted. What is required is that a failed open gives a reason and that no
        // round crashes.
        const QString path = Copy(damage.Damage(good), QStringLiteral("Damaged.txl"));
        QString error;
        auto library = Open(path, true, &error);
        if (!library) {
            EXPECT_FALSE(error.isEmpty()) << "round " << round;
        }
    }
}

TEST_F(TexturesLibTest, DamagedLibraryArchivesGiveClearCauses)
{
    const QByteArray good = SmallLibraryBytes();
    // The pictures are left off, so a read that runs past the archive meets the end of the data
    // instead of picture bytes.
    const QByteArray archive = good.left(135);
    // Replaces bytes at an offset.
    const auto patched = [&](int at, const QByteArray& bytes) {
        QByteArray copy = archive;
        // Replaces as many bytes as it inserts, so the length stays at 135 and later fields keep
        // their places.
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // Offsets used below: 2 library schema, 6 its class name, 18 container, 20 subfolder count, 24
    // first subfolder, 45 its parent, 58 its texture count, 62 class of "red", 76 folder of "red",
    // 102 root texture count, 106 root texture. Classes and objects share one numbering, so 3 is
    // the library, 5 the folder and 7 "red". A count of 1001 is refused outright, while 5 is
    // accepted and then runs out of bytes.
    const TDamagedInput inputs[] = {
        {"empty", QByteArray(), CArchiveException::endOfFile},
        {"cut in the class name", archive.left(10), CArchiveException::endOfFile},
        {"cut before the subfolder count", archive.left(20), CArchiveException::endOfFile},
        {"cut inside a folder name", archive.left(50), CArchiveException::endOfFile},
        {"cut inside a texture's scale", archive.left(90), CArchiveException::endOfFile},
        {"cut before the root's textures", archive.left(102), CArchiveException::endOfFile},
        {"cut before the last offset", archive.left(131), CArchiveException::endOfFile},
        {"a huge subfolder count", patched(20, Bytes().i32(0x7FFFFFFF)), CArchiveException::genericException},
        {"a negative subfolder count", patched(20, Bytes().i32(-1)), CArchiveException::genericException},
        {"1001 subfolders", patched(20, Bytes().i32(1001)), CArchiveException::genericException},
        {"1001 textures in a folder", patched(58, Bytes().i32(1001)), CArchiveException::genericException},
        {"a huge root texture count", patched(102, Bytes().i32(0x40000000)), CArchiveException::genericException},
        {"more textures than the file holds", patched(102, Bytes().i32(5)), CArchiveException::endOfFile},
        {"an unknown class", patched(6, "CTexturesLiX"), CArchiveException::badClass},
        {"a folder where the library should be",
         Bytes().newClass(0, "CTexturesFolder").u16(3).u8(0).i32(0).i32(0), CArchiveException::badClass},
        {"a newer library schema", patched(2, Bytes().u16(1)), CArchiveException::badSchema},
        {"a newer texture schema", patched(62, Bytes().u16(0xFFFF).u16(1)), CArchiveException::badSchema},
        {"no container", patched(18, Bytes().u16(0)), CArchiveException::genericException},
        {"the library where the container should be", patched(18, Bytes().u16(3)), CArchiveException::badClass},
        {"a texture naming another folder", patched(76, Bytes().u16(3)), CArchiveException::genericException},
        {"a folder naming another parent", patched(45, Bytes().u16(5)), CArchiveException::genericException},
        {"the root texture is the folder's again", patched(106, Bytes().u16(7)), CArchiveException::genericException},
        {"a null texture", patched(106, Bytes().u16(0)), CArchiveException::genericException},
        {"a reference past the objects read", patched(106, Bytes().u16(40)), CArchiveException::badIndex},
        {"a folder listing the library", patched(24, Bytes().u16(3)), CArchiveException::genericException},
    };
    ExpectLoadCauses(inputs, [this](CArchive& ar) { delete CTexturesLib::Read(ar, &m_container); });
    // The undamaged bytes must read without an exception. Otherwise the causes above could come
    // from the test data itself.
    EXPECT_EQ(ReadCause(good), -1);
}

TEST_F(TexturesLibTest, ImageOffsetsOutsideThePicturesAreRefused)
{
    const QByteArray good = SmallLibraryBytes();
    const auto withOffsets = [&](int32_t start, int32_t end) {
        QByteArray copy = good;
        // The start offset is at 127 and the end offset at 131, the last 8 bytes of the archive.
        // The valid pair is 205 and 263.
        copy.replace(127, 8, Bytes().i32(start).i32(end).bytes()); // "grid"
        return copy;
    };
    struct TCase
    {
        const char* what;
        QByteArray bytes;
    };
    // Each case breaks one rule on its own where possible: 264 is a single byte past the file's
    // 263, and 100 to 158 has the right length of 58 but begins inside the archive. In the last
    // case the offsets are right and the file is too short for them.
    const TCase cases[] = {
        {"end past the end of the file", withOffsets(205, 264)},
        {"start past the end of the file", withOffsets(300, 310)},
        {"end before start", withOffsets(205, 200)},
        {"start inside the archive", withOffsets(100, 158)},
        {"negative offsets", withOffsets(-20, -2)},
        {"pictures cut off the file", good.left(200)},
    };
    for (const TCase& c : cases) {
        QString error;
        EXPECT_FALSE(Open(Copy(c.bytes), false, &error)) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String("damaged")) && error.contains(QLatin1String("grid")))
            << c.what << ": " << error.toStdString();
        // Read-only opening makes the same checks, and it must also cope without an error string
        // to fill.
        EXPECT_FALSE(Open(Copy(c.bytes), true)) << c.what;
    }
    QString error;
    // Here the cut falls inside the folder's texture count, at 58 to 62, so the archive itself
    // cannot be read and no texture can be named. The message only has to be there.
    EXPECT_FALSE(Open(Copy(good.left(60)), false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Open(m_dir.filePath("missing.txl"), false, &error));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("missing.txl"))); // opening never creates a file
}

// The small library with another picture for "grid", whose end offset follows it.
QByteArray WithGridPicture(const QByteArray& bmp)
{
    // Keeps the archive and "red", which together take 205 bytes, and puts the given picture after
    // them. The start of "grid" stays right; only its end must follow the new size.
    QByteArray bytes = SmallLibraryBytes().left(135 + 70) + bmp;
    bytes.replace(131, 4, Bytes().i32(135 + 70 + int32_t(bmp.size())).bytes());
    return bytes;
}

// The picture with header fields (offset, value) replaced.
QByteArray WithFields(QByteArray bmp, std::initializer_list<std::pair<int, QByteArray>> fields)
{
    // Each value overwrites as many bytes as it has, so the picture keeps its length and only what
    // the header claims changes.
    for (const auto& [at, value] : fields)
        bmp.replace(at, value.size(), value);
    return bmp;
}

TEST_F(TexturesLibTest, APictureWhoseHeaderLiesAboutItsSizeIsRefusedBeforeItIsDecoded)
{
    // BMP header fields: width at 18, height at 22, bits a pixel at 28, compression at 30.
    const QByteArray runLength = Bytes().u16(8).u32(1);
    // An older header of 12 bytes with 16-bit sizes. With the 14 bytes of file header the pixels
    // start at 26, and 32 more bytes make up the 58 that the header states.
    const QByteArray oldStyle = Bytes().raw("BM").u32(58).u32(0).u32(26).u32(12).u16(65535).u16(65535).u16(1)
                                    .u16(24).raw(QByteArray(32, '\x7f'));
    struct TCase
    {
        const char* what;
        QByteArray picture;
        const char* says;
    };
    // Uncompressed pictures are measured against their bytes: 100 rows of one pixel need 54 + 99 *
    // 4 + 3 = 453 bytes, the last row counting without padding. Run-length data has no fixed size,
    // so limits apply instead: 5000 is over 4096 a side, and 3000 x 3000 is 9000000 pixels, over
    // 8388608, though each side is allowed. A height of -2^31 has no positive counterpart in 32
    // bits, so its size has to be worked out in a wider type.
    const TCase lies[] = {
        {"a width of 16776960 pixels", WithFields(GridBmp(), {{18, Bytes().i32(16776960)}}), "16776960 x 1 pixels"},
        {"more rows than the bytes hold", WithFields(GridBmp(), {{22, Bytes().i32(100)}}), "need 453 bytes, but 58"},
        {"a top-down height of -2^31", WithFields(GridBmp(), {{22, Bytes().i32(INT32_MIN)}}), "1 x 2147483648"},
        {"32 bits a pixel over 24-bit rows", WithFields(Bmp(100, 1, std::vector<std::array<uint8_t, 3>>(100)),
                                                        {{28, Bytes().u16(32)}}),
         "of 32 bits"},
        {"a run-length picture 5000 pixels wide",
         WithFields(GridBmp(), {{18, Bytes().i32(5000)}, {28, runLength}}), "more than 4096 a side"},
        {"a run-length picture of 3000 x 3000",
         WithFields(GridBmp(), {{18, Bytes().i32(3000)}, {22, Bytes().i32(3000)}, {28, runLength}}),
         "more than 8388608 in all"},
        {"an old-style header of 65535 x 65535", oldStyle, "65535 x 65535"},
    };
    for (const TCase& c : lies) {
        for (const bool readOnly : {false, true}) {
            QString error;
            EXPECT_FALSE(Open(Copy(WithGridPicture(c.picture)), readOnly, &error)) << c.what;
            // The message must name the texture with its full path and give the figures, so that a
            // user can tell which picture is at fault.
            EXPECT_TRUE(error.contains(QLatin1String("damaged")) && error.contains(QLatin1String("\"Small/grid\""))
                        && error.contains(QLatin1String(c.says)))
                << c.what << ": " << error.toStdString();
        }
        // The decoder refuses the same pictures when called directly, so the protection does not
        // depend on the check made while opening.
        EXPECT_TRUE(fx::DecodeStoredPicture(c.picture).isNull()) << c.what;
    }

    // Libraries of older versions may hold pictures above 400 pixels a side; top-down rows and a
    // last row without its padding are within what the bytes hold.
    const struct
    {
        const char* what;
        QByteArray picture;
        int width;
    } truths[] = {
        {"1000 x 3 pixels", Bmp(1000, 3, std::vector<std::array<uint8_t, 3>>(3000, {9, 99, 199})), 1000},
        {"rows top-down", WithFields(GridBmp(), {{22, Bytes().i32(-1)}}), 1},
        {"no padding after the last row", GridBmp().left(57), -1},
    };
    // These must open, which keeps the size check from being too strict. A width of -1 stands for
    // no check of the width; 57 bytes are just the 54 of the headers and one pixel of 3 bytes.
    for (const auto& t : truths) {
        QString error;
        auto library = Open(Copy(WithGridPicture(t.picture)), true, &error);
        ASSERT_TRUE(library) << t.what << ": " << error.toStdString();
        if (t.width > 0) {
            ASSERT_EQ(library->GetTextures().size(), 1u);
            EXPECT_EQ(library->GetTextures()[0]->GetImageWidth(), t.width) << t.what;
        }
    }
}

TEST_F(TexturesLibTest, ALibraryHeldByAnotherWriterMayBeOpenedReadOnly)
{
    const QString path = Copy(SmallLibraryBytes());
    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    // The lock belongs to the open file and not to the process, so this second handle acts as
    // another program would. LOCK_NB makes a conflict fail at once instead of blocking the test.
    ASSERT_EQ(::flock(other.handle(), LOCK_EX | LOCK_NB), 0);

    // The expected question is built from the string table with the path filled in, so the test
    // follows the wording of the resource.
    const QString question = LoadString(4705).replace("%s", QDir::toNativeSeparators(path));
    m_prompt.QueueAnswer(IDNO, question);
    // Answering no gives up the open. Answering yes to the same question gives a library that is
    // read-only although a writable one was asked for.
    EXPECT_FALSE(Open(path));
    m_prompt.QueueAnswer(IDYES, question);
    auto library = Open(path);
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->IsLibraryReadOnly());
    // Without asking, a held file simply fails.
    EXPECT_FALSE(CTexturesLib::Open(&m_container, path, false, false, false));

    // A writable library holds its file against other writers too.
    other.close();
    // The read-only library goes too, and closing the other handle has dropped its lock, so the
    // next open can take the file for writing without a question.
    library.reset();
    auto writer = Open(path);
    ASSERT_TRUE(writer);
    QFile second(path);
    ASSERT_TRUE(second.open(QIODevice::ReadWrite));
    EXPECT_NE(::flock(second.handle(), LOCK_EX | LOCK_NB), 0);
    auto reader = Open(path, true); // readers are welcome
    EXPECT_TRUE(reader);
}

TEST_F(TexturesLibTest, CompactionRunsWhenLessThan80PercentOfThePicturesAreInUse)
{
    auto library = Create();
    ASSERT_TRUE(library);
    std::vector<CTexture*> textures;
    for (int i = 0; i < 10; ++i)
        textures.push_back(library->AddTexture(library.get(), PictureFile(QStringLiteral("t%1.png").arg(i), 20, 20,
                                                                         qRgb(i * 20, 0, 0))));
    // The pictures have the same size and format, so one length serves for all ten and offsets can
    // be given as multiples of it.
    const int32_t size = textures[0]->GetImageEnd() - textures[0]->GetImageStart();
    const auto remove = [&](int i) {
        ASSERT_TRUE(library->RemoveTexture(library.get(), textures[static_cast<size_t>(i)]));
        // RemoveTexture takes the texture out of its folder but leaves the reference to the
        // caller, who has to release it. The entry is then cleared so that the loop below skips
        // it.
        textures[static_cast<size_t>(i)]->Release();
        textures[static_cast<size_t>(i)] = nullptr;
    };
    remove(0); // 90% in use
    EXPECT_EQ(textures[1]->GetImageStart(), size);
    // Eight of ten pictures are exactly 80%, which is not less than 80%, so nothing moves yet and
    // the third picture still starts at twice the size.
    remove(1); // 80%: still not below
    EXPECT_EQ(textures[2]->GetImageStart(), 2 * size);
    remove(5); // 70%: the pictures move together
    // After the third removal the rest are packed from 0 in their old order: picture 2 moves from
    // 2 * size to 0, and picture 6 from 6 * size to 3 * size.
    int32_t expected = 0;
    for (size_t i = 0; i < textures.size(); ++i) {
        if (!textures[i])
            continue;
        EXPECT_EQ(textures[i]->GetImageStart(), expected) << i;
        expected += size;
        EXPECT_EQ(textures[i]->GetImageEnd(), expected) << i;
        textures[i]->FreeImage(); // read again from the new data file
        EXPECT_EQ(textures[i]->GetImageWidth(), 20);
        // Each picture was made in its own shade of red, so a texture whose offsets point at a
        // neighbour's picture is caught here, which the equal sizes could not show.
        EXPECT_EQ(textures[i]->GetPicture().pixel(3, 3), qRgb(static_cast<int>(i) * 20, 0, 0)) << i;
    }
    EXPECT_EQ(library->GetImageStart(), 0);
    EXPECT_TRUE(library->IsModified());
}

TEST_F(TexturesLibTest, AnOpenedLibraryIsCompactedFromItsOwnImageStart)
{
    // Two pictures of 70 and 58 bytes: removing "red" leaves 58 of 128 bytes in use.
    auto library = Open(Copy(SmallLibraryBytes()));
    ASSERT_TRUE(library);
    CTexturesFolder* bricks = library->GetSubfolders()[0];
    CTexture* red = bricks->GetTextures()[0];
    // 58 of 128 bytes is about 45%, so this one removal is enough to compact. The pictures move to
    // a data file with no archive in front, hence an image start of 0 instead of 135.
    ASSERT_TRUE(library->RemoveTexture(bricks, red));
    red->Release();
    CTexture* grid = library->GetTextures()[0];
    EXPECT_EQ(library->GetImageStart(), 0);
    EXPECT_EQ(grid->GetImageStart(), 0);
    EXPECT_EQ(grid->GetImageEnd(), 58);
    EXPECT_EQ(grid->GetImageWidth(), 1);

    const QString path = m_dir.filePath("Compacted.txl");
    ASSERT_TRUE(library->SaveAs(path));
    library.reset();
    auto reopened = Open(path);
    ASSERT_TRUE(reopened);
    // Saving puts an archive in front again and shifts the offsets, so the end of the only picture
    // must equal the size of the file.
    EXPECT_EQ(reopened->GetTextures()[0]->GetImageEnd(), static_cast<int32_t>(ReadAll(path).size()));
    // Opening does not load pictures: the texture has none until its width is asked for in the
    // next check.
    EXPECT_EQ(reopened->GetTextures()[0]->GetPicture().isNull(), true);
    EXPECT_EQ(reopened->GetTextures()[0]->GetImageWidth(), 1);

    // Removing the folder that holds "red" compacts the same way; the folder is the caller's to delete.
    auto again = Open(Copy(SmallLibraryBytes(), "Again.txl"));
    ASSERT_TRUE(again);
    CTexturesFolder* removed = again->GetSubfolders()[0];
    ASSERT_TRUE(again->RemoveFolder(again.get(), removed));
    delete removed;
    EXPECT_TRUE(again->GetSubfolders().empty());
    EXPECT_EQ(again->GetImageStart(), 0);
    EXPECT_EQ(again->GetTextures()[0]->GetImageStart(), 0);
    EXPECT_EQ(again->GetTextures()[0]->GetImageEnd(), 58);
    EXPECT_EQ(again->GetTextures()[0]->GetImageWidth(), 1); // read from the new data file
    EXPECT_EQ(again->GetTextures()[0]->GetPicture().pixel(0, 0), qRgb(128, 128, 128));
}

TEST_F(TexturesLibTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    const QString path = Copy(SmallLibraryBytes());
    auto library = Open(path);
    ASSERT_TRUE(library);
    // Added before the file size limit is set, because adding writes the picture to the working
    // file. At 300 x 300 it is far too large for a library file of 4096 bytes.
    ASSERT_NE(library->AddTexture(library.get(), PictureFile("big.png", 300, 300)), nullptr);
    // The failed save shows an error message, and this queued answer closes it.
    m_prompt.QueueAnswer(IDOK);
    bool saved = true;
    {
        // Writing past the limit raises SIGXFSZ, which would end the test program. With the signal
        // ignored the write simply fails, as it would on a full disk.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        // Only the soft limit is lowered, as a process may raise that again by itself. The limit
        // covers the whole process, so it is in force for the save alone.
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        saved = library->Save();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_FALSE(saved);
    // The old file must be intact byte for byte, so a save may not overwrite it before the new
    // contents are complete. The library stays modified, which is what lets the second attempt
    // write again.
    EXPECT_EQ(Hex(ReadAll(path)), Hex(SmallLibraryBytes()));
    EXPECT_TRUE(library->IsModified());
    ASSERT_EQ(m_prompt.Shown().size(), 1u);
    EXPECT_TRUE(m_prompt.Shown()[0].text.startsWith(LoadString(4712)));
    EXPECT_EQ(m_prompt.Shown()[0].Icon(), MB_ICONERROR);
    // The next try, without the limit, goes through.
    EXPECT_TRUE(library->Save());
}

TEST_F(TexturesLibTest, ExtractedPicturesAreFilesOfThePrivateTemporaryFolder)
{
    auto library = Open(Copy(SmallLibraryBytes()));
    ASSERT_TRUE(library);
    const CTexture* red = library->GetSubfolders()[0]->GetTextures()[0];
    QString path;
    // The offsets 135 and 205 count from the start of the library file, and the bytes between them
    // become a BMP file of their own. The file is left to the caller, so the test removes it.
    ASSERT_TRUE(library->ExtractImage(red->GetImageStart(), red->GetImageEnd(), path));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(m_temp.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("bmp"));
    EXPECT_EQ(ReadAll(path), RedBmp());
    QFile::remove(path);
    // The range ends past the 263 bytes of the file, and the next one begins before it. Both must
    // be refused rather than shortened to what is there.
    EXPECT_FALSE(library->ExtractImage(200, 400, path));
    EXPECT_FALSE(library->ExtractImage(-1, 10, path));
}

TEST_F(TexturesLibTest, WorkingCopiesLeaveNothingBehindAndNeverTouchTheLibraryFile)
{
    const QDir temp(m_temp.path());
    const QString path = Copy(SmallLibraryBytes());
    {
        auto library = Create();
        ASSERT_TRUE(library);
        auto opened = Open(path);
        ASSERT_TRUE(opened);
        ASSERT_NE(opened->AddTexture(opened.get(), PictureFile("new.png", 5, 5)), nullptr);
        auto readOnly = Open(Copy(SmallLibraryBytes(), "Other.txl"), true);
        EXPECT_EQ(Hex(ReadAll(path)), Hex(SmallLibraryBytes())); // edits go to the working copy
    }
    // Hidden entries are listed as well, since a leftover whose name begins with a dot would
    // otherwise go unnoticed.
    EXPECT_TRUE(temp.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // Without a temporary folder no library can be made.
    CTexturesLibsContainer homeless(nullptr, nullptr, QString());
    EXPECT_EQ(CTexturesLib::Create(&homeless, "Lib"), nullptr);
}

TEST_F(TexturesLibTest, ATextureStillInUseOutlivesItsLibrary)
{
    auto library = Open(Copy(SmallLibraryBytes()));
    ASSERT_TRUE(library);
    // Takes a second reference besides the folder's. When the library goes, only the folder's is
    // dropped, which leaves the count of 1 checked at the end.
    fx::RefPtr<CTexture> look(library->GetTextures()[0]);
    // Loads the picture while the library is still there to read it from; afterwards the texture
    // can only show what it already has.
    EXPECT_EQ(look->GetImageWidth(), 1);
    library.reset(); // as at exit, while a look still holds the texture
    // The texture must not keep pointers to the destroyed folder and library. Without them it
    // reports itself as read-only, and its full name shrinks from "Small/grid" to its own name.
    EXPECT_EQ(look->GetFolder(), nullptr);
    EXPECT_EQ(look->GetLibrary(), nullptr);
    EXPECT_TRUE(look->IsReadOnly());
    EXPECT_EQ(look->GetFullName(), "grid");
    EXPECT_EQ(look->GetImageWidth(), 1); // the picture it had stays
    EXPECT_EQ(look->GetRefCount(), 1);
}
