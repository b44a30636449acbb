/*
 * Checks the legacy readers against bytes built by the fixture, from the header through single
 * items and settings up to whole bodies. Each success test loads the bytes through an archive,
 * then compares the decoded fields and usually the number of bytes left, since a wrong record size
 * shows up there even when the fields look right. The failure tests damage or cut a good body and
 * compare the archive exception's cause. Several of them patch counts at offsets computed from
 * TwoAssemblyBody, so that body and the offset sums have to change together.
 */
#include "document/LegacyFixture.h"
#include "document/LegacyRecords.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Reads a body without a header, so v must match the format the bytes were built in. The optional
// left receives the unread byte count once the model is complete; 0 means the reader consumed the
// body exactly.
TLegacyModel ReadBody(const QByteArray& bytes, int32_t v, int64_t* left = nullptr)
{
    TLegacyModel model;
    LoadBytes(bytes, [&](CArchive& ar) {
        ReadLegacyModel(ar, v, model);
        if (left)
            *left = ar.BytesLeft();
    });
    return model;
}

TEST(LegacyHeader, EachVersionTextGivesItsVersionWhateverTheOtherBytes)
{
    for (int32_t index = 0; index < 8; ++index) {
        // The filler occupies bytes 18 to 79, after the terminator. Changing it must not affect
        // the version, even when it is 'J', the first letter of the version text.
        for (char filler : {'\0', '\xFF', 'J'}) {
            uint32_t version = 0;
            bool ok = false;
            int64_t left = -1;
            LoadBytes(LegacyHeaderBytes(index, filler) + "rest", [&](CArchive& ar) {
                ok = ReadLegacyHeaderVersion(ar, version);
                left = ar.BytesLeft();
            });
            EXPECT_TRUE(ok) << index;
            EXPECT_EQ(version, 0x02000000u + uint32_t(index));
            EXPECT_EQ(left, 4) << "the header is 80 bytes";
        }
    }
}

TEST(LegacyHeader, OtherTextsAreNotLegacyHeaders)
{
    struct Case
    {
        const char* what;
        QByteArray header;
    };
    // Each header differs from a valid one in a single place: byte 17 holds the terminator, byte
    // 16 the last digit, byte 0 the first letter.
    QByteArray noTerminator = LegacyHeaderBytes(7);
    noTerminator[17] = ' ';
    QByteArray newer = LegacyHeaderBytes(7);
    newer[16] = '8';
    QByteArray lower = LegacyHeaderBytes(3);
    lower[0] = 'j';
    const Case cases[] = {
        {"eighteenth byte not zero", noTerminator},
        {"1.008", newer},
        {"lower case", lower},
        {"current header", QByteArray("Fernix Project File ").leftJustified(80, '\0')},
    };
    for (const Case& c : cases) {
        // A nonzero start value shows that a rejected header leaves the caller's version
        // untouched.
        uint32_t version = 123;
        bool ok = true;
        LoadBytes(c.header, [&](CArchive& ar) { ok = ReadLegacyHeaderVersion(ar, version); });
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(version, 123u) << c.what;
    }
}

// A full 80-byte header with the wrong text returns false, but one that is a byte short raises an
// archive exception instead.
TEST(LegacyHeader, ShortHeaderIsAGenericError)
{
    uint32_t version = 0;
    EXPECT_EQ(LoadCause(LegacyHeaderBytes(7).left(79), [&](CArchive& ar) { ReadLegacyHeaderVersion(ar, version); }),
              CArchiveException::genericException);
}

// Payload sizes by type and format, and the values older formats did not store.
TEST(LegacyItem, OlderPayloadsAreReadAtTheirSizeAndCompleted)
{
    struct Case
    {
        int32_t type;
        int32_t v;
        int32_t storedSize;
        std::vector<std::pair<int32_t, float>> expected;
    };
    // storedSize is what the file holds, while the payload in memory has the full size for its
    // type. The input has 2.5 at offset 0 and, for type 6, 3.0 at 424, so 2.5 at a later offset
    // must have been filled in from the first field. Type 1 in format 3 stores 36 bytes and gets
    // 2.5 at 36, 40 and 44; format 4 stores those fields, and their zeros must survive. For type
    // 6, format 1 scales the stored 3.0 by 30 / pi to about 28.65, format 2 keeps 3.0, and format
    // 0 does not store the field.
    const Case cases[] = {
        {0, 7, 0, {}},
        {1, 3, 36, {{36, 2.5f}, {40, 2.5f}, {44, 2.5f}}},
        {1, 4, 48, {{36, 0.0f}, {44, 0.0f}}},
        {2, 0, 24, {{24, 0.0f}, {28, 293.0f}, {32, 2.5f}, {36, 2.5f}, {40, 2.5f}}},
        {2, 1, 32, {{24, 0.0f}, {28, 0.0f}, {32, 2.5f}, {40, 2.5f}}},
        {2, 3, 32, {{32, 2.5f}}},
        {2, 4, 44, {{32, 0.0f}}},
        {3, 0, 24, {{0, 2.5f}}},
        {4, 0, 60, {{0, 2.5f}}},
        {5, 4, 28, {{28, 0.00015f}, {32, 0.01f}}},
        {5, 5, 36, {{28, 0.0f}, {32, 0.0f}}},
        {6, 0, 424, {{424, 0.0f}}},
        {6, 1, 428, {{424, static_cast<float>(3.0f * (30.0 / std::numbers::pi))}}},
        {6, 2, 428, {{424, 3.0f}}},
        {7, 0, 16, {{0, 2.5f}}},
        {8, 0, 48, {{0, 2.5f}}},
        {9, 7, 0, {}},
        {-1, 7, 0, {}},
    };
    for (const Case& c : cases) {
        LegacyItemSpec spec{.type = c.type};
        spec.floats = {{0, 2.5f}};
        if (c.type == 6)
            spec.floats.push_back({424, 3.0f});
        const QByteArray bytes = LegacyItemBytes(spec, c.v);
        // An assertion, because the reads below mean nothing if the fixture built an item of
        // another size. 200 is the fixed part.
        ASSERT_EQ(bytes.size(), 200 + c.storedSize) << c.type << " v" << c.v;
        TLegacyItem item;
        int64_t left = -1;
        // The four extra bytes must remain unread, which catches a reader that takes the full
        // payload size instead of the stored one.
        LoadBytes(bytes + "tail", [&](CArchive& ar) {
            ReadLegacyItem(ar, c.v, item);
            left = ar.BytesLeft();
        });
        EXPECT_EQ(left, 4) << c.type << " v" << c.v;
        EXPECT_EQ(item.payload.GetSize(), GetLegacyPayloadSize(c.type));
        for (const auto& [off, value] : c.expected) {
            EXPECT_FLOAT_EQ(item.payload.GetFloat(off), value) << c.type << " v" << c.v << " @" << off;
        }
    }
}

TEST(LegacyItem, FixedPartFieldsAndTheNameWithinItsField)
{
    LegacyItemSpec spec{.type = 3, .position = {1, 2, 3}, .size = {4, 5, 6}, .thickness = 0.5f};
    spec.name = QByteArray(120, 'N'); // longer than its field: the field holds 100 of them
    const QByteArray bytes = LegacyItemBytes(spec, 7);
    TLegacyItem item;
    LoadBytes(bytes, [&](CArchive& ar) { ReadLegacyItem(ar, 7, item); });
    EXPECT_EQ(item.GetName(), QString(100, 'N'));
    EXPECT_EQ(item.GetType(), 3);
    EXPECT_FLOAT_EQ(item.GetPosition(2), 3.0f);
    EXPECT_FLOAT_EQ(item.GetSize(0), 4.0f);

    item.fixed.SetInt(188, 0); // the selector picks the alternative position
    EXPECT_FLOAT_EQ(item.GetPosition(0), -99.0f);

    TLegacyItem named;
    LoadBytes(LegacyItemBytes(LegacyItemSpec{.name = "Chip \xE9"}, 7), [&](CArchive& ar) { ReadLegacyItem(ar, 7, named); });
    EXPECT_EQ(named.GetName(), QString::fromUtf8("Chip \xC3\xA9")) << "CP1252 text";
}

// Settings always end up 360 bytes long, whatever the format stored. Below format 7 the fields at
// 348, 352 and 356 get fixed values even where the file has bytes for them: format 6 stores 356
// bytes, so 7.0 is present at 348 and 352, yet 1.0 and -1 are expected.
TEST(LegacySettings, SizesAndOverwrittenFieldsByVersion)
{
    struct Case
    {
        int32_t v;
        int32_t storedSize;
    };
    const Case cases[] = {{0, 332}, {1, 348}, {2, 348}, {3, 352}, {5, 352}, {6, 356}, {7, 360}};
    for (const Case& c : cases) {
        TLegacyRecord stored(c.storedSize);
        stored.SetFloat(24, 50.0f);
        // Marks each stored field from 332 on, so a kept value reads 7.0 and a replaced one does
        // not. Format 0 stores exactly 332 bytes and the loop does not run.
        for (int32_t off = 332; off + 4 <= c.storedSize; off += 4)
            stored.SetFloat(off, 7.0f);
        TLegacyRecord s;
        int64_t left = -1;
        LoadBytes(stored.GetBytes() + "xy", [&](CArchive& ar) {
            ReadLegacySettings(ar, c.v, s);
            left = ar.BytesLeft();
        });
        EXPECT_EQ(left, 2) << "v" << c.v;
        EXPECT_EQ(GetLegacySettingsStoredSize(c.v), c.storedSize);
        ASSERT_EQ(s.GetSize(), 360);
        if (c.v < 7) {
            EXPECT_FLOAT_EQ(s.GetFloat(348), 1.0f) << "v" << c.v;
            EXPECT_EQ(s.GetInt(352), -1);
            EXPECT_FLOAT_EQ(s.GetFloat(356), 5.0f);
        } else {
            EXPECT_FLOAT_EQ(s.GetFloat(348), 7.0f);
            EXPECT_FLOAT_EQ(s.GetFloat(352), 7.0f);
            EXPECT_FLOAT_EQ(s.GetFloat(356), 7.0f);
        }
        // Format 0 ends before 332, so these four fields are defaults. From format 1 on they come
        // from the file.
        if (c.v == 0) {
            EXPECT_EQ(s.GetInt(332), 0);
            EXPECT_EQ(s.GetInt(336), 0);
            EXPECT_FLOAT_EQ(s.GetFloat(340), 1000.0f);
            EXPECT_FLOAT_EQ(s.GetFloat(344), 300000000.0f);
        } else {
            EXPECT_FLOAT_EQ(s.GetFloat(340), 7.0f) << "v" << c.v;
        }
    }
}

// The shared sample body. It mixes filled and empty lists, leaving the middle solver, skipped and
// grid lists empty, and its second assembly name fills the whole 64-byte field. The damage offsets
// below count on these exact list sizes and on the first assembly coming first, so a change here
// shifts them.
LegacyBodySpec TwoAssemblyBody()
{
    LegacyBodySpec body;
    body.sides[0].type = 1;
    body.sides[5] = {.type = 2, .floats = {{48, 0.9f}}};
    body.settingsFloats = {{104, 101325.0f}};
    body.settingsInts = {{328, 3}};
    body.assemblies.push_back({.name = "Board", .position = {1, 2, 3}, .items = {LegacyItemSpec{.type = 2, .name = "Plate"}, LegacyItemSpec{.type = 1}}, .inPackage = 1});
    body.assemblies.push_back({.name = QByteArray(64, 'A'), .items = {LegacyItemSpec{.type = 6, .variant = 1}}, .inPackage = 1, .onSide = 1});
    body.solverLists[0] = {5, 6};
    body.solverLists[2] = {9};
    body.skippedCounts[0] = 1;
    body.skippedCounts[2] = 2;
    body.gridLines[0] = {{0.25f, 0}, {0.5f, 1}};
    body.gridLines[2] = {{0.75f, 2}};
    return body;
}

TEST(LegacyBody, EveryPartIsReadInFileOrder)
{
    const LegacyBodySpec spec = TwoAssemblyBody();
    int64_t left = -1;
    const TLegacyModel model = ReadBody(LegacyBodyBytes(spec), 7, &left);
    // Nothing may be left over, so the trailing 44 bytes have to be consumed as well.
    EXPECT_EQ(left, 0);
    EXPECT_EQ(model.version, 7);
    EXPECT_EQ(model.enclosure.GetName(), QStringLiteral("Enclosure"));
    EXPECT_EQ(model.sides[0].GetInt(12), 1);
    EXPECT_EQ(model.sides[5].GetInt(12), 2);
    EXPECT_FLOAT_EQ(model.sides[5].GetFloat(48), 0.9f);
    EXPECT_FLOAT_EQ(model.settings.GetFloat(104), 101325.0f);
    EXPECT_EQ(model.settings.GetInt(328), 3);
    ASSERT_EQ(model.assemblies.size(), 2u);
    const TLegacyAssembly& board = model.assemblies[0];
    EXPECT_EQ(board.name, QStringLiteral("Board"));
    EXPECT_FLOAT_EQ(board.position[2], 3.0f);
    ASSERT_EQ(board.items.size(), 2u);
    EXPECT_EQ(board.items[0].GetName(), QStringLiteral("Plate"));
    EXPECT_EQ(board.items[1].GetType(), 1);
    EXPECT_EQ(board.inPackage, 1);
    EXPECT_EQ(board.onSide, 0);
    EXPECT_EQ(model.assemblies[1].name, QString(64, 'A')) << "a full name field has no terminator";
    EXPECT_TRUE(model.assemblies[1].items[0].GetVariantFlag());
    EXPECT_EQ(model.assemblies[1].onSide, 1);
    EXPECT_EQ(model.solverLists[0], (std::vector<int32_t>{5, 6}));
    EXPECT_TRUE(model.solverLists[1].empty());
    EXPECT_EQ(model.solverLists[2], (std::vector<int32_t>{9}));
    ASSERT_EQ(model.gridLines[0].size(), 2u);
    EXPECT_FLOAT_EQ(model.gridLines[0][1].position, 0.5f);
    EXPECT_EQ(model.gridLines[0][1].flags, 1);
    EXPECT_TRUE(model.gridLines[1].empty());
    EXPECT_EQ(model.gridLines[2][0].flags, 2);
}

TEST(LegacyBody, OlderFormatsReadTheirOwnRecordSizes)
{
    // The same content is built and read in formats 0 to 7. The last grid list sits near the end
    // of the body, so a size error in an earlier record would misplace it.
    for (int32_t v = 0; v < 8; ++v) {
        LegacyBodySpec spec = TwoAssemblyBody();
        spec.version = v;
        int64_t left = -1;
        const TLegacyModel model = ReadBody(LegacyBodyBytes(spec), v, &left);
        EXPECT_EQ(left, 0) << "v" << v;
        EXPECT_EQ(model.assemblies.size(), 2u) << "v" << v;
        EXPECT_EQ(model.gridLines[2].size(), 1u) << "v" << v;
    }
}

// Offsets into the two-assembly body, for the damaged counts.
constexpr int kAssemblyCountAt = 200 + 6 * 52 + 28 + 360;
// Steps over the assembly count, the 64-byte name and six floats. The count is at 200 + 312 + 28 +
// 360 = 900, which puts the first item count at 992.
constexpr int kFirstItemCountAt = kAssemblyCountAt + 4 + 64 + 24;

// Takes the array by value, and data() detaches it from the shared copy, so the caller's good body
// stays intact for the next case.
QByteArray WithInt(QByteArray bytes, int at, int32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
}

TEST(LegacyBody, DamagedBodiesGiveClearErrors)
{
    const QByteArray good = LegacyBodyBytes(TwoAssemblyBody());
    // Counted back from the end: 44 trailing bytes, grid lists of 28, 4 and 16 bytes, three
    // skipped values, three solver values, then three skipped and three solver counts. That is 140
    // bytes, and the solver counts start there; the skipped counts follow 12 bytes later.
    const int listCountsAt = good.size() - 44 - (4 + 2 * 12) - 4 - (4 + 12) - 4 * 3 - 4 * 3 - 4 * 3 - 4 * 3;
    QByteArray negativeGrid = good;
    // The first grid list's 16-bit count starts 92 bytes before the end. Setting both of its bytes
    // to 0xFF makes it -1.
    negativeGrid[good.size() - 44 - (4 + 12) - 4 - (4 + 2 * 12)] = '\xFF';
    negativeGrid[good.size() - 44 - (4 + 12) - 4 - (4 + 2 * 12) + 1] = '\xFF';
    // Negative counts are expected to give genericException, and counts larger than the remaining
    // data endOfFile. In the combined case three counts of 0x7FFFFFFF add up to 6442450941, more
    // than 32 bits can hold, so the total has to be computed in a wider type.
    const TDamagedInput inputs[] = {
        {"empty", QByteArray(), CArchiveException::genericException},
        {"huge assembly count", WithInt(good, kAssemblyCountAt, 0x7FFFFFFF), CArchiveException::endOfFile},
        {"negative assembly count", WithInt(good, kAssemblyCountAt, -1), CArchiveException::genericException},
        {"huge item count", WithInt(good, kFirstItemCountAt, 20000000), CArchiveException::endOfFile},
        {"negative item count", WithInt(good, kFirstItemCountAt, -5), CArchiveException::genericException},
        {"huge solver list", WithInt(good, listCountsAt, 0x40000000), CArchiveException::endOfFile},
        {"negative solver list", WithInt(good, listCountsAt, -2), CArchiveException::genericException},
        {"huge skipped list", WithInt(good, listCountsAt + 12, 0x7FFFFFFF), CArchiveException::endOfFile},
        {"skipped lists that only overflow together",
         WithInt(WithInt(WithInt(good, listCountsAt + 12, 0x7FFFFFFF), listCountsAt + 16, 0x7FFFFFFF), listCountsAt + 20,
                 0x7FFFFFFF),
         CArchiveException::endOfFile},
        {"negative skipped list", WithInt(good, listCountsAt + 16, -1), CArchiveException::genericException},
        {"negative grid line count", negativeGrid, CArchiveException::genericException},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) {
        TLegacyModel model;
        ReadLegacyModel(ar, 7, model);
    });
}

TEST(LegacyBody, EveryCutOfTheBodyFailsCleanly)
{
    const QByteArray good = LegacyBodyBytes(TwoAssemblyBody());
    // Stops one byte short of the full body, which would load. Cuts inside the trailing 44 bytes
    // must fail too, although no checked field lies there.
    for (qsizetype n = 0; n < good.size(); ++n) {
        const int cause = LoadCause(good.left(n), [](CArchive& ar) {
            TLegacyModel model;
            ReadLegacyModel(ar, 7, model);
        });
        // Either cause is accepted, because a cut can surface as a short read or as a count too
        // large for what remains.
        EXPECT_TRUE(cause == CArchiveException::genericException || cause == CArchiveException::endOfFile)
            << "cut at " << n << " gave " << cause;
    }
}

// The bytes form a complete format 7 body, so the refusal comes from the number 8 and not from
// damaged data.
TEST(LegacyBody, UnknownFormatIsRefused)
{
    EXPECT_EQ(LoadCause(LegacyBodyBytes(TwoAssemblyBody()), [](CArchive& ar) {
                  TLegacyModel model;
                  ReadLegacyModel(ar, 8, model);
              }),
              CArchiveException::genericException);
}

} // namespace
