// Submodel boundary data: its box, the exact bytes of the solver's file, the class tag that
// closes the submodel stub archive, and damaged data.
#include "model/tree/SmBoundaryData.h"

#include "common/DamagedInputs.h"
#include "common/ArchiveBytes.h"
#include "foundation/ArchiveHelpers.h"
#include "model/tree/GroupObj.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <bit>
#include <vector>

namespace {

// Writes one coordinate array the way the file holds it: an i32 count, then four bytes a value.
// The values arrive as bit patterns, not floats, so a NaN's payload reaches the bytes unchanged.
// Returning the builder lets calls be chained.
Bytes& Floats(Bytes& b, std::initializer_list<uint32_t> bits)
{
    b.i32(static_cast<int32_t>(bits.size()));
    for (uint32_t v : bits)
        b.u32(v);
    return b;
}

// Gives the exact pattern to put in the bytes, with no rounding or conversion: 1.0f becomes
// 0x3F800000.
uint32_t Bits(float f)
{
    return std::bit_cast<uint32_t>(f);
}

// x 0, 0.50000006, 1; y 0, 2; z 0, a NaN with a payload, 0.25; data 01 02 FF.
QByteArray SampleFields(uint32_t version = 2)
{
    // The record is 59 bytes: 4 of magic, 4 of version, arrays of 16, 12 and 16 bytes, then a
    // count and three data bytes. 0x3F000001 is the float next above 0.5, so any rounding on the
    // way would show.
    Bytes b;
    b.raw("SBDB").u32(version);
    Floats(b, {Bits(0.0f), 0x3F000001u, Bits(1.0f)});
    Floats(b, {Bits(0.0f), Bits(2.0f)});
    Floats(b, {Bits(0.0f), 0x7FC00123u, Bits(0.25f)});
    return b.i32(3).u8(1).u8(2).u8(0xFF);
}

// The fields alone, as the solver's file holds them (no class tag).
fx::RefPtr<CSmBoundaryData> ReadFields(const QByteArray& bytes)
{
    auto data = fx::MakeRef<CSmBoundaryData>();
    LoadBytes(bytes, [&](CArchive& ar) {
        // With no class tag in front of the fields, nothing in the bytes gives Serialize a schema,
        // so the scope sets 0 for it.
        const CArchive::SchemaScope schema(ar, 0);
        data->Serialize(ar);
        // A reader that skipped a trailing field would still fill the object; the leftover bytes
        // give it away.
        EXPECT_EQ(ar.BytesLeft(), 0);
    });
    return data;
}

// A file that cannot be opened reads as empty, which then differs from the sample bytes the tests
// expect.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares floats by their patterns, because a NaN is unequal even to itself and a plain
// comparison of the z axis would fail.
std::vector<uint32_t> CoordBits(const CSmBoundaryData& data, int axis)
{
    std::vector<uint32_t> bits;
    for (float f : data.GetCoordinates(axis))
        bits.push_back(std::bit_cast<uint32_t>(f));
    return bits;
}

} // namespace

TEST(SmBoundaryData, FileKeepsEveryFloatAndByteExactly)
{
    const fx::RefPtr<CSmBoundaryData> data = ReadFields(SampleFields());
    // The NaN sits between 0 and 0.25 on z and must not reach the box, which still ends at 0.25.
    EXPECT_EQ(data->GetBox(), TBox3d({0, 0, 0, 1, 2, 0.25}));
    EXPECT_EQ(CoordBits(*data, 0), std::vector<uint32_t>({Bits(0.0f), 0x3F000001u, Bits(1.0f)}));
    EXPECT_EQ(CoordBits(*data, 2)[1], 0x7FC00123u);
    EXPECT_EQ(std::vector<uint8_t>(data->GetData().begin(), data->GetData().end()), std::vector<uint8_t>({1, 2, 0xFF}));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sbdblock.dat"));
    ASSERT_TRUE(WriteBoundaryDataFile(*data, path));
    // The whole file is compared, magic and version included, so what was read as version 2 is
    // also written as version 2.
    EXPECT_EQ(Hex(FileBytes(path)), Hex(SampleFields()));
    // Writing again replaces the file.
    ASSERT_TRUE(data->WriteFile(path));
    // An append would leave 118 bytes here, not 59.
    EXPECT_EQ(Hex(FileBytes(path)), Hex(SampleFields()));
}

TEST(SmBoundaryData, WritingTheFileReportsFailureByItsAnswer)
{
    const fx::RefPtr<CSmBoundaryData> data = ReadFields(SampleFields());
    // An empty path counts as success, unlike a path that cannot be written, so a caller may pass
    // it when no file is wanted.
    EXPECT_TRUE(WriteBoundaryDataFile(*data, QString())) << "no path: nothing to write";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missingFolder = dir.filePath(QStringLiteral("missing/sbdblock.dat"));
    // The writer does not create the folder; it answers false and leaves nothing behind.
    EXPECT_FALSE(WriteBoundaryDataFile(*data, missingFolder));
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(SmBoundaryData, OlderVersionsReadAlikeAndNewerAreRefusedWithThePath)
{
    // The three records differ only in the version number, so the field layout is the same for
    // each.
    for (uint32_t version : {0u, 1u, 2u}) {
        EXPECT_EQ(ReadFields(SampleFields(version))->GetBox(), TBox3d({0, 0, 0, 1, 2, 0.25})) << version;
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sbdblock.dat"));
    // One input has a good magic and a version one too high, the other a good version and a wrong
    // last letter in the magic. Both must give the same cause.
    for (const QByteArray& bytes : {SampleFields(3), QByteArray("SBDA") + SampleFields().mid(4)}) {
        QFile file(path);
        // Both rounds use one path, so the old content is dropped first. Closing before the file
        // is reopened for reading gets the buffered bytes onto the disk.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The path handed to the archive is where the exception takes its file name from, and the
        // check below depends on it.
        CArchive ar(&file, CArchive::load, 4096, path);
        const CArchive::SchemaScope schema(ar, 0);
        CSmBoundaryData data;
        try {
            data.Serialize(ar);
            ADD_FAILURE() << "accepted " << Hex(bytes.left(8)).toStdString();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
            EXPECT_EQ(e.m_strFileName, path);
        }
    }
}

TEST(SmBoundaryData, ObjectFormCarriesItsClassTag)
{
    const fx::RefPtr<CSmBoundaryData> data = ReadFields(SampleFields());
    Bytes b;
    // In object form the same 59 bytes follow a class tag of schema 0, so the fields are identical
    // in both forms.
    b.newClass(0, "CSmBoundaryData").raw(SampleFields());
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { ar.WriteObject(data.Get()); })), Hex(b));
    fx::RefPtr<CSmBoundaryData> read;
    LoadBytes(b, [&](CArchive& ar) { read.Store(ReadObjectOf<CSmBoundaryData>(ar)); });
    EXPECT_EQ(read->GetBox(), data->GetBox());
}

TEST(SmBoundaryData, StubArchiveEndsWithTheClassTagAndShiftsTheIndices)
{
    // The body: a group (class 1, object 2, its node part's class 3). The tail: the class (4) and
    // a placeholder (5); an object written after it takes index 6.
    CGroupObj body;
    const QByteArray bodyBytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&body); });
    const QByteArray stub = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&body);
        WriteClassMapped(ar, RUNTIME_CLASS(CSmBoundaryData));
    });
    // WriteClassMapped adds the class tag alone: no magic, version or other field follows it.
    EXPECT_EQ(Hex(stub), Hex(Bytes().raw(bodyBytes).newClass(0, "CSmBoundaryData")));

    CGroupObj after;
    const QByteArray shifted = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&body);
        WriteClassMapped(ar, RUNTIME_CLASS(CSmBoundaryData));
        // The second write of the same object stores just a two-byte reference to its index, so
        // the last two bytes tell which index the first write took. The group's class is already
        // known as 1, so the object itself takes 6; without the placeholder it would be 5.
        ar.WriteObject(&after);
        ar.WriteObject(&after);
    });
    EXPECT_EQ(Hex(shifted.right(2)), Hex(Bytes().u16(0x0006)));

    // A second stub tag after the class is known is a class reference.
    const QByteArray twice = StoreBytes([&](CArchive& ar) {
        WriteClassMapped(ar, RUNTIME_CLASS(CSmBoundaryData));
        WriteClassMapped(ar, RUNTIME_CLASS(CSmBoundaryData));
    });
    // The high bit 0x8000 marks a reference to a class, and the rest is its index, here 1.
    EXPECT_EQ(Hex(twice), Hex(Bytes().newClass(0, "CSmBoundaryData").u16(0x8001)));

    // A reader that meets the tail starts the object and runs out of data.
    EXPECT_EQ(LoadCause(stub, [](CArchive& ar) {
                  // The group has to be read first to bring the archive to the tail. ReadObjectOf
                  // leaves the object to its caller, hence the delete.
                  delete ReadObjectOf<CGroupObj>(ar);
                  fx::RefPtr<CSmBoundaryData> tail(ReadObjectOf<CSmBoundaryData>(ar));
              }),
              CArchiveException::endOfFile);
}

TEST(SmBoundaryData, DamagedInputsGiveClearErrors)
{
    // Builds a record from its counts alone, with at most four values after each, so a huge count
    // does not need a huge input. For 1, 1, 1, 100 the last count is followed by 16 bytes where
    // 100 are promised; a negative count is followed by none.
    auto fields = [](std::initializer_list<int32_t> counts) {
        Bytes b;
        b.raw("SBDB").u32(2);
        for (int32_t count : counts) {
            b.i32(count);
            for (int32_t i = 0; i < count && i < 4; ++i)
                b.u32(Bits(float(i)));
        }
        return QByteArray(b);
    };
    const QByteArray sample = SampleFields();
    // The causes fall into three groups: a wrong magic or version is badSchema, a count that
    // cannot be right is genericException, and a believable count or field with too few bytes
    // behind it is endOfFile.
    const TDamagedInput inputs[] = {
        {"wrong magic", QByteArray("SBDX") + sample.mid(4), CArchiveException::badSchema},
        {"version 3", SampleFields(3), CArchiveException::badSchema},
        {"version -1", SampleFields(0xFFFFFFFFu), CArchiveException::badSchema},
        {"no x coordinates", fields({0, 1, 1, 0}), CArchiveException::genericException},
        {"no z coordinates", fields({1, 1, 0, 0}), CArchiveException::genericException},
        {"negative y count", fields({1, -1}), CArchiveException::genericException},
        {"x count past the end", fields({0x10000000}), CArchiveException::endOfFile},
        {"negative data count", fields({1, 1, 1, -3}), CArchiveException::genericException},
        {"data count past the end", fields({1, 1, 1, 100}), CArchiveException::endOfFile},
        {"truncated in the data", sample.chopped(1), CArchiveException::endOfFile},
        {"truncated in the magic", sample.left(3), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) {
        const CArchive::SchemaScope schema(ar, 0);
        CSmBoundaryData data;
        data.Serialize(ar);
    });
    // The fields behind this tag are valid, so the refusal can come only from the tag's schema 1,
    // where the class writes 0.
    Bytes newer;
    newer.newClass(1, "CSmBoundaryData").raw(sample);
    EXPECT_EQ(LoadCause(newer, [](CArchive& ar) { delete ReadObjectOf<CSmBoundaryData>(ar); }),
              CArchiveException::badSchema);
}
