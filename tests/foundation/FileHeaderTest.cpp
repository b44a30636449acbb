/*
 * Pins down the header that opens project and library files: a 20-byte signature, a 12-byte
 * version field and, in newer versions, a component text in parentheses. Store runs a writer over
 * an archive in memory; Read runs ReadFileHeader over given bytes and reports success, the version
 * and where the reader stopped. That position matters as much as the result, because the body of
 * the file begins there. The tests also cover odd version texts, cut-off input and a component
 * text that does not end.
 */
#include "foundation/AppFacade.h"
#include "foundation/FileHeader.h"
#include "foundation/Versions.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include "common/TestAppFacade.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The callback writes while the archive is open. Close comes before the bytes are taken, so
// nothing that was written is missing from them.
QByteArray Store(const std::function<void(CArchive&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    write(ar);
    ar.Close();
    return buffer.data();
}

struct ReadResult
{
    bool ok = false;
    // A marker that no test expects as a parsed version, so finding it afterwards shows that
    // ReadFileHeader left the output alone.
    uint32_t version = 0xDEADBEEF;
    int64_t position = -1; // where the reader was left
};

// The position is recorded after a failed read too, so tests can check how far the reader went
// before it gave up.
ReadResult Read(const QByteArray& bytes, const char* signature = kProjectFileSignature)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    ReadResult result;
    result.ok = ReadFileHeader(ar, signature, &result.version);
    result.position = ar.GetPosition();
    return result;
}

// Builds the version field: the text, a 0x1A byte, then NULs up to 12 bytes. "16.00.0000" has 10
// characters and gets one NUL; "123.00.0000" has 11 and gets none. A longer text would outgrow the
// field.
QByteArray Field(const char* text)
{
    QByteArray field(text);
    field.append('\x1A');
    field.append(12 - field.size(), '\0');
    return field;
}

// Expected when no companion yields a version: the first entry shows zeros, the other two keep a
// blank where the version would be. The text is 38 characters long.
const QByteArray kComponents = "(Drvint 0.00.0000, Quandrel , Solver )";

} // namespace

class FileHeaderTest : public ::testing::Test
{
protected:
    CTestAppFacade facade; // its program folder is empty unless a test puts companions in it
    TComponentPaths companions() const { return facade.GetComponentPaths(); }
};

TEST_F(FileHeaderTest, WritesTheExactBytes)
{
    const QByteArray bytes = Store([&](CArchive& ar) {
        EXPECT_TRUE(WriteFileHeader(ar, kProjectFileSignature, FormatVersionNumber(kProgramVersion), companions()));
    });
    // The signature with its trailing blank is 20 bytes, the version text 10, and 1A 00 completes
    // the 32. The component text follows directly, with no length in front and no terminator
    // behind.
    const QByteArray expected = QByteArray("Fernix Project File ") + "16.00.0000" + QByteArray("\x1A\x00", 2) + kComponents;
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
    EXPECT_EQ(bytes.size(), 32 + kComponents.size());

    const QByteArray library = Store([&](CArchive& ar) {
        WriteFileHeader(ar, kLibraryFileSignature, QStringLiteral("16.00.0000"), companions());
    });
    EXPECT_EQ(library.left(20), "Fernix Library File ");
    // Past the signature, both kinds of file carry the same bytes.
    EXPECT_EQ(library.mid(20), expected.mid(20));
}

TEST_F(FileHeaderTest, CompanionsWithoutVersionsLeaveTheirPlacesEmpty)
{
    // The companions exist here but are empty files without version data, and the text must be the
    // same as when they are absent.
    for (const char* name : {"libDravint.so", "Quandrel", "Solver"}) {
        QFile file(QDir(facade.GetProgramFolder()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ComponentVersionsText(companions()), QString::fromLatin1(kComponents));
}

TEST_F(FileHeaderTest, NeverWritesAVersionBelowTheProgramsOwn)
{
    // Older, empty, unreadable and zero versions are all raised to the program's own, 16.00.0000.
    // 15.99.9999 is the closest case from below.
    for (const char* text : {"7.00.0035", " 2.35.0167", "15.99.9999", "", "garbage", " 0.00.0000"}) {
        const QByteArray bytes = Store([&](CArchive& ar) {
            WriteFileHeader(ar, kProjectFileSignature, QLatin1String(text), companions());
        });
        EXPECT_EQ(bytes.mid(20, 12), Field("16.00.0000")) << text;
        const ReadResult read = Read(bytes);
        EXPECT_TRUE(read.ok) << text;
        EXPECT_EQ(read.version, kProgramVersion) << text;
    }
    // A version above the program's own is kept as given.
    const QByteArray newer = Store([&](CArchive& ar) {
        WriteFileHeader(ar, kProjectFileSignature, QStringLiteral("17.01.0002"), companions());
    });
    EXPECT_EQ(newer.mid(20, 12), Field("17.01.0002"));
}

TEST_F(FileHeaderTest, ReadsBackAndStopsRightAfterTheHeader)
{
    const QByteArray bytes = Store([&](CArchive& ar) {
        WriteFileHeader(ar, kProjectFileSignature, QStringLiteral("16.00.0000"), companions());
        // One byte of body, so that a reader that goes a byte too far is noticed: it must stop at
        // the size minus 1.
        ar << uint8_t{0x5A};
    });
    const ReadResult read = Read(bytes);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.version, 0x10000000u);
    EXPECT_EQ(read.position, bytes.size() - 1);
}

TEST_F(FileHeaderTest, TheWrongKindOfFileFailsTheSignatureAfterTwentyBytes)
{
    const QByteArray library = Store([&](CArchive& ar) {
        WriteFileHeader(ar, kLibraryFileSignature, QStringLiteral("16.00.0000"), companions());
    });
    const QByteArray project = Store([&](CArchive& ar) {
        WriteFileHeader(ar, kProjectFileSignature, QStringLiteral("16.00.0000"), companions());
    });
    // The signature is checked before the version field is read, so a mismatch stops at byte 20
    // and leaves the version output untouched.
    ReadResult read = Read(library, kProjectFileSignature);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.position, 20);
    EXPECT_EQ(read.version, 0xDEADBEEF);
    read = Read(project, kLibraryFileSignature);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.position, 20);
    EXPECT_TRUE(Read(library, kLibraryFileSignature).ok);
}

TEST_F(FileHeaderTest, TheComponentTextFollowsOnlyAfterVersion7_00_0035)
{
    const QByteArray sig = "Fernix Project File ";
    // 7.00.0035 and older: the body starts right after the 12-byte field, even with a ")" later.
    ReadResult read = Read(sig + Field(" 7.00.0035") + "body)");
    // The version alone decides whether a component text is expected. 7.00.0035 packs to
    // 0x07000023, the last value without one, so the reader stops at 20 + 12 = 32 and the later
    // ")" stays in the body.
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.version, 0x07000023u);
    EXPECT_EQ(read.position, 32);
    // 7.00.0036: the component text up to the first ")" is skipped.
    read = Read(sig + Field(" 7.00.0036") + "(Drvint 1.00.0000, Quandrel , Solver ))body");
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.version, 0x07000024u);
    // The text up to and including its first ")" has 38 characters; the second ")" already belongs
    // to the body.
    EXPECT_EQ(read.position, 32 + 38);
}

TEST_F(FileHeaderTest, VersionFieldsReadAsTheFormatAllows)
{
    struct Case
    {
        QByteArray field; // 12 bytes
        bool ok;
        uint32_t version;
    };
    // The major number fills the top byte, the minor the next and the build the low 16 bits:
    // 2.35.0167 gives 02, 23 and 00A7. Parsing follows scanf's rules: blanks and a sign may stand
    // before a number, but the point must follow its digits at once.
    const Case cases[] = {
        {Field("16.00.0000"), true, 0x10000000u},
        {Field(" 9.05.0012"), true, PackVersion(9, 5, 12)},
        {Field(" 2.35.0167"), true, 0x022300A7u},
        {Field("1.2.3"), true, PackVersion(1, 2, 3)},
        {Field(" 7. 0.  35"), true, 0x07000023u},
        {Field("\t7.\n0.\r35"), true, 0x07000023u},
        {Field("+9.+5.+012"), true, PackVersion(9, 5, 12)},
        {QByteArray("16.00.000099"), true, 0x10000000u},  // "%4d" stops after four digits
        {Field("16.00"), false, 0},
        {Field("16-00-0000"), false, 0},
        {Field("ab.00.0000"), false, 0},
        {Field("123.00.0000"), false, 0}, // "%2d" takes "12", then "3" is no point
        {Field("16..0000"), false, 0},
        {Field("16. .0000"), false, 0},
        {Field("16 .00.0000"), false, 0}, // no blank before a point
        {QByteArray("16\0.00.00000", 12), false, 0}, // the field ends at a NUL
        {QByteArray(12, '\0'), false, 0},
        {QByteArray(12, ' '), false, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.field.size(), 12);
        // "()" is the shortest component text, enough for versions after 7.00.0035. For older ones
        // it is simply the start of the body.
        const ReadResult read = Read("Fernix Project File " + c.field + "()");
        EXPECT_EQ(read.ok, c.ok) << c.field.toHex(' ').constData();
        // The version of a refused field is not compared; the 0 in those rows is a filler.
        if (c.ok) {
            EXPECT_EQ(read.version, c.version) << c.field.toHex(' ').constData();
        }
    }
}

TEST_F(FileHeaderTest, ATruncatedHeaderFailsAtEveryByte)
{
    const QByteArray current = Store([&](CArchive& ar) {
        WriteFileHeader(ar, kProjectFileSignature, QStringLiteral("16.00.0000"), companions());
    });
    // The legacy header is complete at 32 bytes, while the current one ends with its ")", 38 bytes
    // later.
    const QByteArray legacy = "Fernix Project File " + Field(" 7.00.0035");
    for (const QByteArray& header : {current, legacy}) {
        // Cuts run from 0 to one byte short of the whole, 0 to 69 for the current header. The
        // reader must fail each time and never report a position past the cut.
        for (qsizetype cut = 0; cut < header.size(); ++cut) {
            const ReadResult read = Read(header.left(cut));
            EXPECT_FALSE(read.ok) << "cut at " << cut;
            EXPECT_LE(read.position, cut);
        }
        EXPECT_TRUE(Read(header).ok);
    }
}

TEST_F(FileHeaderTest, TheSearchForTheClosingParenthesisIsBounded)
{
    const QByteArray start = "Fernix Project File " + Field("16.00.0000");
    // The limit counts both parentheses: "(", the limit minus 2 fillers and ")" fill it exactly
    // and pass. One filler more pushes the ")" past the limit and must fail.
    const QByteArray fits = start + "(" + QByteArray(kMaxComponentTextLength - 2, 'x') + ")";
    ReadResult read = Read(fits);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.position, fits.size());

    const QByteArray tooLong = start + "(" + QByteArray(kMaxComponentTextLength - 1, 'x') + ")";
    read = Read(tooLong);
    EXPECT_FALSE(read.ok);
    EXPECT_LE(read.position, 32 + kMaxComponentTextLength);

    // The position shows that the reader gave up at the limit instead of running through all
    // 100,000 bytes.
    read = Read(start + QByteArray(100000, 'x')); // no ")" at all
    EXPECT_FALSE(read.ok);
    EXPECT_LE(read.position, 32 + kMaxComponentTextLength);
}

TEST_F(FileHeaderTest, TheArchiveDirectionIsChecked)
{
    QBuffer buffer;
    // The buffer itself allows reading, so the exception has to come from the direction of the
    // archive.
    buffer.open(QIODevice::ReadWrite);
    CArchive storing(&buffer, CArchive::store);
    uint32_t version = 0;
    try {
        ReadFileHeader(storing, kProjectFileSignature, &version);
        ADD_FAILURE() << "reading a storing archive must throw";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    storing.Abort();
}
