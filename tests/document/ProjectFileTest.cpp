/*
 * Exercises the reading and writing of a project file's leading parts, the version check on its
 * body, and the name given to its backup. Expected streams are spelled out byte by byte with Bytes
 * and passed through a CArchive by StoreBytes or LoadBytes, so the file layout can be read from
 * the tests themselves. Where a read has to stop at an exact place, a marker value follows the
 * data and is read next. Damaged input is judged by the cause of the CArchiveException it raises,
 * and for headers by the message text too.
 */
#include "document/ProjectFile.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"
#include "foundation/FileHeader.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

// The header this program writes: signature, " 16.00.0000", 0x1A, 0x00 and the companions' text.
Bytes ProjectHeader(const char* signature = kProjectFileSignature)
{
    Bytes b;
    // The closing text has no length before it and no terminator after it, so nothing but the text
    // itself marks where the header stops. The header tests cut this sequence at fixed byte
    // offsets, so a change of length here moves the places where those cuts fall.
    b.raw(signature).raw("16.00.0000").u8(0x1A).u8(0).raw("(Drvint 0.00.0000, Quandrel , Solver )");
    return b;
}

TEST(ProjectPreview, PictureBytesThenTheFourTextsAndThePictureFileIsRemoved)
{
    CTestAppFacade app;
    QTemporaryDir dir;
    const QString picture = dir.filePath(QString::fromLatin1(fx::kThumbnailFileName));
    {
        // The inner block closes the file before the picture is stored. With it still open, the
        // four bytes could remain in QFile's buffer and the picture would be read short.
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x0A\x05\x01\x08", 4);
    }
    const fx::TPreviewTexts texts{QStringLiteral("Ann"), QStringLiteral("Kelb"), QStringLiteral("Rack"), QStringLiteral("T")};
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { fx::StorePreviewBlock(ar, picture, texts); });
    // A 4-byte count comes before the picture and a 1-byte length before each text, so this block
    // takes 4 + 4 + 4 + 5 + 5 + 2 = 24 bytes.
    EXPECT_EQ(Hex(bytes), Hex(Bytes().u32(4).raw(QByteArray("\x0A\x05\x01\x08", 4)).u8(3).raw("Ann").u8(4).raw("Kelb")
                                  .u8(4).raw("Rack").u8(1).raw("T")));
    EXPECT_FALSE(QFile::exists(picture));

    // No picture (the view wrote none, or it cannot be read): a zero count, then the texts.
    const QByteArray none = StoreBytes([&](CArchive& ar) { fx::StorePreviewBlock(ar, picture, {}); });
    // The same path was passed again, so this case depends on the first store having removed the
    // picture.
    EXPECT_EQ(Hex(none), Hex(Bytes().u32(0).u8(0).u8(0).u8(0).u8(0)));

    // The marker starts at byte 24, right behind the block. A skip that is one byte short or long
    // would not yield 0xBEEF.
    LoadBytes(Bytes().raw(bytes).u16(0xBEEF), [](CArchive& ar) {
        fx::SkipPreviewBlock(ar);
        uint16_t next = 0;
        ar >> next;
        EXPECT_EQ(next, 0xBEEF);
    });
}

TEST(ProjectPreview, DamagedPreviewBlocksEndEarly)
{
    // Each input breaks one length: 0xFFFFFFFF or 8 picture bytes promised with 4 left, a complete
    // picture with no text lengths after it, and a text of 40 with 3 characters.
    const TDamagedInput inputs[] = {
        {"picture count beyond the file", Bytes().u32(0xFFFFFFFF).u32(0), CArchiveException::endOfFile},
        {"picture shorter than its count", Bytes().u32(8).u32(0), CArchiveException::endOfFile},
        {"texts missing", Bytes().u32(1).u8(7), CArchiveException::endOfFile},
        {"text longer than the file", Bytes().u32(0).u8(40).raw("abc"), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { fx::SkipPreviewBlock(ar); });
}

TEST(ProjectHeader, ReadsTheVersionAndStopsAfterTheComponentText)
{
    LoadBytes(ProjectHeader().u8(0x42), [](CArchive& ar) {
        // The version is packed as major in the top byte, minor in the next and the last field in
        // the low 16 bits: 16.00.0000 gives 0x10000000. A recognised header needs no legacy
        // reader, so an empty one will do.
        EXPECT_EQ(fx::ReadProjectHeader(ar, {}), 0x10000000u);
        uint8_t next = 0;
        ar >> next;
        EXPECT_EQ(next, 0x42);
    });
}

TEST(ProjectHeader, FallsBackToTheLegacyHeaderFromTheStart)
{
    const QByteArray legacy = Bytes().raw("LEGACY-HEADER-BYTES-AND-MORE-THAN-THIRTY-TWO-OF-THEM");
    int calls = 0;
    LoadBytes(legacy, [&](CArchive& ar) {
        // The callback must find the archive back at its first byte, although the signature check
        // has already looked at the data. The version it puts in v becomes the result.
        const uint32_t version = fx::ReadProjectHeader(ar, [&](CArchive& in, uint32_t& v) {
            ++calls;
            char first[6];
            in.ReadExactBytes(first, 6);
            EXPECT_EQ(QByteArray(first, 6), "LEGACY");
            v = 0x02000003;
            return true;
        });
        EXPECT_EQ(version, 0x02000003u);
    });
    EXPECT_EQ(calls, 1);
}

TEST(ProjectHeader, FilesWithoutAProjectHeaderGiveClearErrors)
{
    const auto legacyRefuses = [](CArchive&, uint32_t&) { return false; };
    // Asks for 80 bytes where the input has 12. The expected cause is still "not a project file",
    // so running out inside the fallback must not surface as an end of file.
    const auto legacyRunsOut = [](CArchive& ar, uint32_t&) {
        char header[80];
        ar.ReadExactBytes(header, 80);
        return true;
    };
    struct TCase
    {
        const char* what;
        QByteArray bytes;
        fx::TLegacyHeaderReader legacy;
        int cause;
        const char* detail;
    };
    const TCase cases[] = {
        {"empty file", QByteArray(), legacyRefuses, CArchiveException::endOfFile, "empty"},
        {"library file", ProjectHeader(kLibraryFileSignature), legacyRefuses, CArchiveException::genericException,
         "not a project file"},
        {"cut in the signature", ProjectHeader().bytes().left(12), legacyRunsOut, CArchiveException::genericException,
         "not a project file"},
        {"cut in the version", ProjectHeader().bytes().left(25), {}, CArchiveException::genericException,
         "not a project file"},
        {"cut in the component text", ProjectHeader().bytes().left(50), {}, CArchiveException::genericException,
         "not a project file"},
        {"version field unreadable", Bytes().raw(kProjectFileSignature).raw("xx.yy.zzzz").u8(0x1A).u8(0),
         legacyRefuses, CArchiveException::genericException, "not a project file"},
    };
    // ADD_FAILURE does not end the test, so the remaining cases still run after one that was
    // wrongly accepted.
    for (const TCase& c : cases) {
        try {
            LoadBytes(c.bytes, [&](CArchive& ar) { fx::ReadProjectHeader(ar, c.legacy); });
            ADD_FAILURE() << c.what << ": read as a project";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
            EXPECT_TRUE(e.GetErrorMessage().contains(QLatin1StringView(c.detail))) << c.what << ": "
                                                                                  << e.GetErrorMessage().toStdString();
        }
    }
}

TEST(ProjectBodyVersion, NewerBodyIsRefusedWithMessage573ShowingTheHeaderVersion)
{
    CTestAppFacade app;
    EXPECT_EQ(fx::FormatNewerBodyMessage(0x10010002),
              QStringLiteral("The project file was created with newer Pre-processor version 16.01.0002.\n"
                             "Please upgrade your product installation and retry."));
    // The fields are binary and printed in decimal: 0x46 is 70, so 0x05460003 reads 5.70.0003,
    // with the major number left unpadded.
    EXPECT_EQ(fx::FormatNewerBodyMessage(0x05460003).section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("The project file was created with newer Pre-processor version 5.70.0003."));

    {
        CTestPrompt prompt;
        fx::CheckProjectBodyVersion(0x10000000, 0x10000000, app); // this program's own: no message
        // The body version, the first argument, is newer by one in its lowest field, and that is
        // enough to refuse it. The scripted text is built from the second argument, so the message
        // must show 17.00.0007 and not 16.00.0001.
        prompt.QueueAnswer(IDOK, fx::FormatNewerBodyMessage(0x11000007));
        EXPECT_THROW(fx::CheckProjectBodyVersion(0x10000001, 0x11000007, app), CUserException);
    }
    {
        CTestPrompt prompt; // nothing scripted: a batch run shows nothing
        app.SetBatchRun(true);
        EXPECT_THROW(fx::CheckProjectBodyVersion(0x20000000, 0x20000000, app), CUserException);
        app.SetBatchRun(false);
    }
}

TEST(ProjectBackupName, BackupGoesBeforeTheExtension)
{
    // The last dot of the file name decides, so "rack.v2.hqd" keeps ".v2" before the insertion. A
    // dot in a directory name does not count: "/data.d/noext" gets its suffix at the end.
    const struct
    {
        const char* path;
        const char* backup;
    } cases[] = {
        {"/data/box.hqd", "/data/box.Backup.hqd"},
        {"/data/rack.v2.hqd", "/data/rack.v2.Backup.hqd"},
        {"/data/noext", "/data/noext.Backup"},
        {"/data.d/noext", "/data.d/noext.Backup"},
        {"box.hqd", "box.Backup.hqd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fx::GetBackupPathName(QString::fromLatin1(c.path)), QString::fromLatin1(c.backup)) << c.path;
    }
}

} // namespace
