/*
 * Tests the functions that put values, arrays and objects into an archive, a memory block or a
 * profile entry and read them back. The usual path is to write through StoreBytes, compare with an
 * image built by Bytes, then read through LoadBytes; damaged input is a hand-made image. Small
 * serializable classes serve as payload, and a shared count of live objects shows whether a failed
 * read frees what it had begun to build.
 */
#include "foundation/ArchiveHelpers.h"

#include "common/ArchiveBytes.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Profile.h"
#include "platform/RuntimeClass.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Counts the living CHelperItem and CHelperOther objects. Where a local object exists, a test
// saves the starting value and compares with that instead of 0.
int g_live = 0;

// Versionable, highest schema 2: a value from schema 0 and a double from schema 1 on.
class CHelperItem : public CObject
{
    FX_DECLARE_SERIAL(CHelperItem)
public:
    CHelperItem() { ++g_live; }
    ~CHelperItem() override { --g_live; }
    // Storing writes no schema here, since the number travels in the class tag. Loading calls
    // CheckArchiveSchema before it takes a byte of the object. With schema 0 the double isn't in
    // the data, so m_extra keeps its 0.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_value << m_extra;
            return;
        }
        m_schema = CheckArchiveSchema(ar, 2);
        ar >> m_value;
        if (m_schema >= 1)
            ar >> m_extra;
    }
    int32_t m_value = 0;
    double m_extra = 0;
    uint32_t m_schema = 0;
};

// Unrelated to CHelperItem.
class CHelperOther : public CObject
{
    FX_DECLARE_SERIAL(CHelperOther)
public:
    CHelperOther() { ++g_live; }
    ~CHelperOther() override { --g_live; }
};

// Fails to write itself.
class CHelperFailing : public CObject
{
    FX_DECLARE_SERIAL(CHelperFailing)
public:
    // Loading reads nothing and succeeds; the throw on storing lets the tests see how a caller
    // handles a failed write.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(), "test failure");
    }
};

// The number beside the flag goes into the class tag, 2 for CHelperItem. VERSIONABLE_SCHEMA lets
// data with another number reach Serialize, which then decides whether it can read it.
FX_IMPLEMENT_SERIAL(CHelperItem, CObject, VERSIONABLE_SCHEMA | 2)
FX_IMPLEMENT_SERIAL(CHelperOther, CObject, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL(CHelperFailing, CObject, VERSIONABLE_SCHEMA | 0)

template <class T>
std::vector<T> Elements(const TGrowArray<T>& a)
{
    return std::vector<T>(a.begin(), a.end());
}

// Turns the outcome of a step into a number that a table can hold: 0 if it ran to the end,
// otherwise the cause of the archive exception. Exceptions of other types pass through.
int CauseOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return 0;
}

} // namespace

// Sits outside the unnamed namespace so that other sources can call it, as they can't name the
// classes themselves. It has to run before objects are read, because a class tag carries a name
// that must be found among the registered classes.
void RegisterArchiveHelperTestClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CHelperItem));
    CRuntimeClass::Register(RUNTIME_CLASS(CHelperOther));
    CRuntimeClass::Register(RUNTIME_CLASS(CHelperFailing));
}

namespace {

// The tag is followed by 4 + 8 = 12 bytes. Schema 0 takes the integer and leaves 8, schemas 1 and
// 2 take both values, and schema 3 must fail with all 12 bytes still unread.
TEST(ArchiveHelpers, SchemaCheckRefusesNewerDataBeforeReadingAnyOfIt)
{
    struct Case
    {
        unsigned stored;
        int cause;
        int64_t left; // bytes left after the attempt
    };
    for (const Case& c : {Case{0, 0, 8}, Case{1, 0, 0}, Case{2, 0, 0}, Case{3, CArchiveException::badSchema, 12}}) {
        QBuffer buffer;
        buffer.setData(Bytes().newClass(c.stored, "CHelperItem").i32(7).f64(0.5));
        buffer.open(QIODevice::ReadOnly);
        {
            CArchive ar(&buffer, CArchive::load, 4096, "test.bin");
            std::unique_ptr<CObject> object;
            try {
                object.reset(ar.ReadObject(RUNTIME_CLASS(CHelperItem)));
                EXPECT_EQ(c.cause, 0);
                auto* item = static_cast<CHelperItem*>(object.get());
                EXPECT_EQ(item->m_schema, c.stored);
                EXPECT_EQ(item->m_value, 7);
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, c.cause) << c.stored;
                EXPECT_EQ(e.m_strFileName, "test.bin");
            }
            EXPECT_EQ(ar.BytesLeft(), c.left) << c.stored;
        }
    }
    // For schema 3 the object existed before its Serialize threw but was not handed to the caller,
    // so ReadObject itself must have freed it.
    EXPECT_EQ(g_live, 0);
    // Outside an object read no schema is known, and nothing passes as one.
    LoadBytes({}, [](CArchive& ar) {
        EXPECT_EQ(CauseOf([&] { CheckArchiveSchema(ar, 100); }), CArchiveException::badSchema);
    });
}

// The class tag takes an index and the placeholder the next one, so the object after them is 3.
TEST(ArchiveHelpers, WriteClassMappedAdvancesTheNumberingByOne)
{
    CHelperItem item;
    item.m_value = 5;
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        WriteClassMapped(ar, RUNTIME_CLASS(CHelperItem)); // class 1, placeholder 2
        ar.WriteObject(&item);                            // object 3
        WriteClassMapped(ar, RUNTIME_CLASS(CHelperItem)); // placeholder 4
        ar.WriteObject(&item);
        ar.WriteClass(RUNTIME_CLASS(CHelperOther)); // class 5
    });
    // Later tags refer back by index. 0x8001 is the class flag 0x8000 with index 1, and the second
    // write of the same item is just its index 3. If the placeholder took no number, that would be
    // 2.
    EXPECT_EQ(Hex(bytes), Hex(Bytes()
                                  .newClass(2, "CHelperItem")
                                  .u16(0x8001)
                                  .i32(5)
                                  .f64(0)
                                  .u16(0x8001)
                                  .u16(0x0003)
                                  .newClass(0, "CHelperOther")));

    // A reader that meets the closing tag starts an object, runs out of bytes and frees it.
    const QByteArray closing = StoreBytes([](CArchive& ar) { WriteClassMapped(ar, RUNTIME_CLASS(CHelperItem)); });
    const int live = g_live;
    LoadBytes(closing, [](CArchive& ar) {
        // The delete matters just for a read that returns after all. Normally ReadObject throws
        // when the integer is missing, and the live count must then be back at its starting value.
        EXPECT_EQ(CauseOf([&] { delete ar.ReadObject(nullptr); }), CArchiveException::endOfFile);
    });
    EXPECT_EQ(g_live, live);
}

// The counter lives outside the archives: step makes a new one per call and the count still goes
// on. After 65535 it restarts at 1, skipping 0. It is set to 0 first because other tests that call
// WriteClassMapped move it too.
TEST(ArchiveHelpers, WriteClassMappedCounterWrapsAfter65535)
{
    fx::SetClassMappedCounter(0);
    const auto step = [] {
        StoreBytes([](CArchive& ar) { WriteClassMapped(ar, RUNTIME_CLASS(CHelperItem)); });
        return fx::GetClassMappedCounter();
    };
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(step(), 2);
    fx::SetClassMappedCounter(65533);
    EXPECT_EQ(step(), 65534);
    EXPECT_EQ(step(), 65535);
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(step(), 2);
}

TEST(ArchiveHelpers, PointsRectanglesBoxesAndByteFlags)
{
    TBox3d box;
    box.xmin = 1;
    box.ymin = 2;
    box.zmin = 3;
    box.xmax = 4;
    box.ymax = 5;
    box.zmax = 6;
    // The box goes out as its minimum x, y, z and then its maximum, here 1 to 6. WritePoint2dPair
    // puts out the rectangle as four doubles, the form that ReadRect2d takes back.
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        WritePoint3d(ar, TPoint3d{1.5, -2, 3});
        WritePoint2dPair(ar, TRect2d{1, 2, 3, 4});
        WriteBox3d(ar, box);
        WriteByte(ar, -1);
        WriteByte(ar, 1);
        WriteByte(ar, 0);
    });
    EXPECT_EQ(Hex(bytes), Hex(Bytes()
                                  .f64(1.5)
                                  .f64(-2)
                                  .f64(3)
                                  .f64(1)
                                  .f64(2)
                                  .f64(3)
                                  .f64(4)
                                  .f64(1)
                                  .f64(2)
                                  .f64(3)
                                  .f64(4)
                                  .f64(5)
                                  .f64(6)
                                  .u8(0xFF)
                                  .u8(0x01)
                                  .u8(0x00)));
    LoadBytes(bytes, [&](CArchive& ar) {
        TPoint3d p;
        TRect2d r;
        TBox3d b;
        ReadPoint3d(ar, p);
        ReadRect2d(ar, r);
        ReadBox3d(ar, b);
        EXPECT_EQ(p, (TPoint3d{1.5, -2, 3}));
        EXPECT_EQ(r, (TRect2d{1, 2, 3, 4}));
        EXPECT_EQ(b.xmin, 1);
        EXPECT_EQ(b.zmax, 6);
        // The byte is read as signed: 0xFF gives -1, and 0x80 in the image below gives -128, not
        // 128.
        EXPECT_EQ(ReadByteAsInt(ar), -1);
        EXPECT_EQ(ReadByteAsInt(ar), 1);
        EXPECT_EQ(ReadByteAsInt(ar), 0);
    });
    LoadBytes(Bytes().f64(7).f64(8).u8(0x7F).u8(0x80), [](CArchive& ar) {
        TPoint2d p;
        ReadPoint2d(ar, p);
        EXPECT_EQ(p, (TPoint2d{7, 8}));
        EXPECT_EQ(ReadByteAsInt(ar), 127);
        EXPECT_EQ(ReadByteAsInt(ar), -128);
    });
}

TEST(ArchiveHelpers, ArrayFormsAndEmptyArrays)
{
    TIntArray ints{1, -2};
    TDoubleArray doubles{0.5};
    // The empty string becomes a lone length byte 0. The euro sign takes one byte, 0x80, its
    // Windows-1252 code, and not the three bytes of UTF-8.
    TStringArray strings{QStringLiteral("ab"), QString(), QString::fromUtf8("\u20AC")};
    TByteArray bytesArray{0x00, 0xFF, 0x7F};
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        WriteIntArray(ar, ints);
        WriteDoubleArray(ar, doubles);
        WriteStringArray(ar, strings);
        WriteByteArray(ar, bytesArray);
        WriteIntArray(ar, TIntArray());
        WriteStringArray(ar, TStringArray());
    });
    EXPECT_EQ(Hex(bytes), Hex(Bytes()
                                  .i32(2)
                                  .i32(1)
                                  .i32(-2)
                                  .i32(1)
                                  .f64(0.5)
                                  .i32(3)
                                  .u8(2)
                                  .raw("ab")
                                  .u8(0)
                                  .u8(1)
                                  .u8(0x80)
                                  .i32(3)
                                  .u8(0x00)
                                  .u8(0xFF)
                                  .u8(0x7F)
                                  .i32(0)
                                  .i32(0)));
    LoadBytes(bytes, [&](CArchive& ar) {
        TIntArray i;
        TDoubleArray d;
        TStringArray s;
        TByteArray b;
        TIntArray emptyInts;
        TStringArray emptyStrings;
        ReadIntArray(ar, i);
        ReadDoubleArray(ar, d);
        ReadStringArray(ar, s);
        ReadByteArray(ar, b);
        ReadIntArray(ar, emptyInts);
        ReadStringArray(ar, emptyStrings);
        EXPECT_EQ(i.GetCount(), 2);
        EXPECT_EQ(i[1], -2);
        EXPECT_EQ(d[0], 0.5);
        ASSERT_EQ(s.GetCount(), 3);
        EXPECT_EQ(s[2], QString::fromUtf8("\u20AC"));
        ASSERT_EQ(b.GetCount(), 3);
        EXPECT_EQ(b[1], 0xFF);
        EXPECT_TRUE(emptyInts.IsEmpty());
        EXPECT_EQ(emptyInts.GetCapacity(), 0);
        EXPECT_TRUE(emptyStrings.IsEmpty());
    });
}

// Readers append, reserve to the stored count up to the cap, and grow by the growth rule.
TEST(ArchiveHelpers, ReadersAppendAndGrowByTheRule)
{
    struct Case
    {
        int32_t held;     // elements already in the array (capacity 16 when any)
        int32_t stored;   // elements in the file
        int32_t capacity; // after reading
    };
    // With 10 held and 20 stored, the array has room for 16 and is reserved to 20, the stored
    // count and not the sum. It is full after ten additions and doubles to 40. One element over
    // the cap works alike: the reserve stops at kReserveCap and the last element doubles it.
    for (const Case& c : {Case{0, 20, 20}, Case{10, 20, 40}, Case{0, CArchive::kReserveCap, CArchive::kReserveCap},
                          Case{0, CArchive::kReserveCap + 1, 2 * CArchive::kReserveCap}}) {
        TIntArray stored;
        for (int32_t i = 0; i < c.stored; ++i)
            stored.Add(i);
        TIntArray a;
        for (int32_t i = 0; i < c.held; ++i)
            a.Add(-1);
        LoadBytes(StoreBytes([&](CArchive& ar) { WriteIntArray(ar, stored); }), [&](CArchive& ar) { ReadIntArray(ar, a); });
        EXPECT_EQ(a.GetCount(), c.held + c.stored);
        EXPECT_EQ(a.GetCapacity(), c.capacity) << c.held << " + " << c.stored;
        // The last value shows that the stored elements went behind the -1 entries.
        EXPECT_EQ(a.Last(), c.stored - 1);
    }
}

// Lets one table mix rows for different array types; ReadDamaged turns the kind into the type and
// its reader.
enum class ArrayKind { ints, doubles, strings, bytes };

struct ArrayOutcome
{
    int cause = 0;
    int32_t count = 0;
    int32_t capacity = 0;
};

// The array is declared outside the guarded step, so its count and capacity can still be examined
// after the reader has thrown.
template <class Array, class Reader>
ArrayOutcome ReadInto(CArchive& ar, Reader reader)
{
    Array a;
    ArrayOutcome outcome;
    outcome.cause = CauseOf([&] { reader(ar, a); });
    outcome.count = a.GetCount();
    outcome.capacity = a.GetCapacity();
    return outcome;
}

ArrayOutcome ReadDamaged(ArrayKind kind, const QByteArray& bytes)
{
    ArrayOutcome outcome;
    LoadBytes(bytes, [&](CArchive& ar) {
        switch (kind) {
        case ArrayKind::ints:
            outcome = ReadInto<TIntArray>(ar, ReadIntArray);
            break;
        case ArrayKind::doubles:
            outcome = ReadInto<TDoubleArray>(ar, ReadDoubleArray);
            break;
        case ArrayKind::strings:
            outcome = ReadInto<TStringArray>(ar, ReadStringArray);
            break;
        case ArrayKind::bytes:
            outcome = ReadInto<TByteArray>(ar, ReadByteArray);
            break;
        }
    });
    return outcome;
}

// Damaged arrays: counts refused before anything is allocated; a truncated run keeps what arrived.
TEST(ArchiveHelpers, DamagedArrays)
{
    struct Case
    {
        const char* name;
        ArrayKind kind;
        QByteArray bytes;
        int cause;
        int32_t count; // elements appended before the failure
    };
    const int kGeneric = CArchiveException::genericException;
    const int kEnd = CArchiveException::endOfFile;
    // A count is weighed against the bytes left. IntsOneShort claims 3 * 4 = 12 bytes and has 10,
    // so not even its two whole integers are taken. StringsSecondCut passes that test, with 4
    // bytes for two strings of at least one byte each; it fails inside the second and keeps the
    // first. A negative count is a generic error, while one that is too large is reported as end
    // of file.
    const Case cases[] = {
        {"IntsNegative", ArrayKind::ints, Bytes().i32(-1).i32(1), kGeneric, 0},
        {"IntsMostNegative", ArrayKind::ints, Bytes().i32(INT32_MIN), kGeneric, 0},
        {"IntsHuge", ArrayKind::ints, Bytes().i32(0x7FFFFFFF).i32(1), kEnd, 0},
        {"IntsOneShort", ArrayKind::ints, Bytes().i32(3).i32(1).i32(2).u16(3), kEnd, 0},
        {"IntsCountCut", ArrayKind::ints, Bytes().u16(1), kEnd, 0},
        {"DoublesPastEnd", ArrayKind::doubles, Bytes().i32(2).f64(1).i32(0), kEnd, 0},
        {"DoublesNegative", ArrayKind::doubles, Bytes().i32(-5), kGeneric, 0},
        {"StringsHuge", ArrayKind::strings, Bytes().i32(0x40000000).u8(0), kEnd, 0},
        {"StringsSecondCut", ArrayKind::strings, Bytes().i32(2).u8(1).raw("a").u8(3).raw("b"), kEnd, 1},
        {"StringsNegative", ArrayKind::strings, Bytes().i32(-1), kGeneric, 0},
        {"BytesPastEnd", ArrayKind::bytes, Bytes().i32(5).u8(1).u8(2), kEnd, 0},
        {"BytesNegative", ArrayKind::bytes, Bytes().i32(-100), kGeneric, 0},
    };
    for (const Case& c : cases) {
        const ArrayOutcome outcome = ReadDamaged(c.kind, c.bytes);
        EXPECT_EQ(outcome.cause, c.cause) << c.name;
        EXPECT_EQ(outcome.count, c.count) << c.name;
        // Nothing was reserved for a count that the data could not hold.
        if (c.count == 0) {
            EXPECT_EQ(outcome.capacity, 0) << c.name;
        }
    }
}

TEST(ArchiveHelpers, ObjectMemoryBlocks)
{
    CHelperItem item;
    item.m_value = 9;
    item.m_extra = 2.5;
    const QByteArray block = ObjectToMemory(&item);
    EXPECT_EQ(Hex(block), Hex(Bytes().newClass(2, "CHelperItem").i32(9).f64(2.5)));

    CObject* read = nullptr;
    ASSERT_TRUE(ObjectFromMemory(block, read));
    std::unique_ptr<CObject> owned(read);
    ASSERT_TRUE(read && read->IsKindOf(RUNTIME_CLASS(CHelperItem)));
    EXPECT_EQ(static_cast<CHelperItem*>(read)->m_extra, 2.5);
    // Freed here so that the live count taken below covers just the local item.
    owned.reset();

    const QByteArray nullBlock = ObjectToMemory(nullptr);
    EXPECT_EQ(Hex(nullBlock), Hex(Bytes().u16(0)));
    // Points at a local object to show that the old pointer is overwritten and not deleted. It
    // must end up null for a stored null and also after a failed read.
    read = &item;
    EXPECT_TRUE(ObjectFromMemory(nullBlock, read));
    EXPECT_EQ(read, nullptr);

    // Writing that fails gives an empty block; reading a damaged block gives false.
    CHelperFailing failing;
    EXPECT_TRUE(ObjectToMemory(&failing).isEmpty());
    const int live = g_live;
    // In turn: no data, the last byte cut off, an unregistered class name, and schema 3 where 2 is
    // the highest. The explicit QByteArray conversions give the braced list a single element type,
    // without which the loop wouldn't compile.
    for (const QByteArray& damaged : {QByteArray(), block.left(block.size() - 1), QByteArray(Bytes().newClass(1, "CNone")),
                                      QByteArray(Bytes().newClass(3, "CHelperItem").i32(1).f64(1))}) {
        read = &item;
        EXPECT_FALSE(ObjectFromMemory(damaged, read)) << Hex(damaged).toStdString();
        EXPECT_EQ(read, nullptr);
        EXPECT_EQ(g_live, live);
    }
}

TEST(ArchiveHelpers, ArrayMemoryBlocks)
{
    const TIntArray ints{3, 4, 5};
    const QByteArray intBlock = IntArrayToMemory(ints);
    EXPECT_EQ(Hex(intBlock), Hex(Bytes().i32(3).i32(3).i32(4).i32(5)));
    // Starts with one element to show that reading appends: the 1 stays in front of 3, 4, 5. A
    // caller that wants to replace its array has to pass an empty one.
    TIntArray intsBack{1};
    EXPECT_TRUE(IntArrayFromMemory(intBlock, intsBack));
    EXPECT_EQ(Elements(intsBack), (std::vector<int32_t>{1, 3, 4, 5}));

    const TStringArray strings{QStringLiteral("x"), QString::fromUtf8("\u03A9")};
    const QByteArray stringBlock = StringArrayToMemory(strings);
    // Omega has no Windows-1252 code, so its string is marked by 0xFF and 0xFFFE and stored in
    // 16-bit units. The length counts units, here 1, not bytes.
    EXPECT_EQ(Hex(stringBlock), Hex(Bytes().i32(2).u8(1).raw("x").u8(0xFF).u16(0xFFFE).u8(1).u16(0x03A9)));
    TStringArray stringsBack;
    EXPECT_TRUE(StringArrayFromMemory(stringBlock, stringsBack));
    EXPECT_EQ(Elements(stringsBack), Elements(strings));

    // A count that the block can't hold is refused before anything is appended; a partly read
    // array keeps what was appended.
    TIntArray cut;
    // Ten bytes hold the count 3 and six bytes of data where 12 are needed. The first integer is
    // complete, yet it is not taken.
    EXPECT_FALSE(IntArrayFromMemory(intBlock.left(10), cut));
    EXPECT_TRUE(cut.IsEmpty());
    TStringArray partial;
    EXPECT_FALSE(StringArrayFromMemory(Bytes().i32(2).u8(1).raw("x").u8(5).raw("ab"), partial));
    EXPECT_EQ(Elements(partial), (std::vector<QString>{"x"}));
    TStringArray refused;
    EXPECT_FALSE(StringArrayFromMemory(Bytes().i32(-1), refused));
    EXPECT_TRUE(refused.IsEmpty());
}

class ArchiveHelpersProfile : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    CProfile m_profile{m_dir.filePath("profile.ini")};
};

TEST_F(ArchiveHelpersProfile, BinaryValues)
{
    const QByteArray value("\x01\x02\x03\x04", 4);
    ASSERT_TRUE(m_profile.WriteProfileBinary("Sec", "Blob", value));
    QByteArray block;
    EXPECT_TRUE(GetProfileBytes(m_profile, "Sec", "Blob", block));
    EXPECT_EQ(block, value);
    EXPECT_FALSE(GetProfileBytes(m_profile, "Sec", "Missing", block));

    char exact[4] = {};
    EXPECT_TRUE(GetProfileBinaryInto(m_profile, "Sec", "Blob", exact, sizeof exact));
    EXPECT_EQ(QByteArray(exact, 4), value);
    // The size must equal the stored 4 bytes. With 3 or 5 the target keeps its filler, so a
    // caller's preset values survive a refusal.
    for (const size_t size : {size_t{3}, size_t{5}}) {
        char target[5] = {'k', 'k', 'k', 'k', 'k'};
        EXPECT_FALSE(GetProfileBinaryInto(m_profile, "Sec", "Blob", target, size)) << size;
        EXPECT_EQ(QByteArray(target, 5), QByteArray("kkkkk")) << size;
    }
    char untouched = 'k';
    EXPECT_FALSE(GetProfileBinaryInto(m_profile, "Sec", "Missing", &untouched, 1));
    EXPECT_EQ(untouched, 'k');
}

TEST_F(ArchiveHelpersProfile, ObjectsInTheProfile)
{
    CHelperItem item;
    item.m_value = 12;
    ASSERT_TRUE(WriteProfileObject(m_profile, "Units Table", "Data", &item));
    QByteArray block;
    ASSERT_TRUE(GetProfileBytes(m_profile, "Units Table", "Data", block));
    EXPECT_EQ(block, ObjectToMemory(&item));

    const int live = g_live;
    // The caller owns the returned object. The class argument is a check on what was stored;
    // passing null, as further down, accepts the item without naming its class.
    std::unique_ptr<CObject> read(ReadProfileObject(m_profile, "Units Table", "Data", RUNTIME_CLASS(CHelperItem)));
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<CHelperItem*>(read.get())->m_value, 12);
    read.reset(ReadProfileObject(m_profile, "Units Table", "Data", nullptr));
    EXPECT_TRUE(read);
    read.reset();

    // Another class, a missing value, a damaged value: null, and no object left behind.
    EXPECT_EQ(ReadProfileObject(m_profile, "Units Table", "Data", RUNTIME_CLASS(CHelperOther)), nullptr);
    EXPECT_EQ(ReadProfileObject(m_profile, "Units Table", "Missing", nullptr), nullptr);
    // Two bytes less cuts into the double at the end, so the read fails when the object already
    // exists and has to be freed.
    m_profile.WriteProfileBinary("Units Table", "Damaged", block.left(block.size() - 2));
    EXPECT_EQ(ReadProfileObject(m_profile, "Units Table", "Damaged", nullptr), nullptr);
    EXPECT_EQ(g_live, live);

    // An object that fails to write leaves the stored value as it was.
    CHelperFailing failing;
    // The object has to be turned into bytes in full before the profile is touched, or the failure
    // would cost the old value.
    EXPECT_FALSE(WriteProfileObject(m_profile, "Units Table", "Data", &failing));
    QByteArray after;
    ASSERT_TRUE(GetProfileBytes(m_profile, "Units Table", "Data", after));
    EXPECT_EQ(after, block);
}

TEST_F(ArchiveHelpersProfile, WindowPlacementText)
{
    struct Case
    {
        const char* text;
        bool ok;
        TWindowPlacement expected;
    };
    // The text must hold eleven 32-bit integers separated by white space. Leading blanks, a tab
    // and a plus sign are accepted, and a twelfth number is ignored. Commas, a letter or
    // 2147483648, one above the largest int32_t, spoil the whole record.
    const Case cases[] = {
        {"44 2 3 -1 -1 -32000 -32000 10 20 810 620", true, {44, 2, 3, -1, -1, -32000, -32000, 10, 20, 810, 620}},
        {"44 2 3 -1 -1 -32000 -32000 10 20 810 620 99", true, {44, 2, 3, -1, -1, -32000, -32000, 10, 20, 810, 620}},
        {"  0\t1 2 3 4 5 6 7 8 9 +10", true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"44 2 3 -1 -1 -32000 -32000 10 20 810", false, {}},
        {"44,2,3,-1,-1,-32000,-32000,10,20,810,620", false, {}},
        {"44 2 3 -1 -1 -32000 -32000 10 20 810 x620", false, {}},
        {"44 2 3 -1 -1 -32000 -32000 10 20 810 2147483648", false, {}},
        {"-2147483648 2 3 -1 -1 0 0 10 20 810 2147483647", true,
         {INT32_MIN, 2, 3, -1, -1, 0, 0, 10, 20, 810, INT32_MAX}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        m_profile.WriteProfileString("Frame", "Placement", c.text);
        // Preset to sevens because a failed read must give a zeroed record, neither left alone nor
        // filled as far as parsing got.
        TWindowPlacement placement{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
        EXPECT_EQ(ReadWindowPlacement(m_profile, "Frame", "Placement", placement), c.ok) << c.text;
        EXPECT_EQ(placement, c.expected) << c.text;
    }
    TWindowPlacement missing{1};
    EXPECT_FALSE(ReadWindowPlacement(m_profile, "Frame", "Missing", missing));
    EXPECT_EQ(missing, TWindowPlacement{});

    struct WriteCase
    {
        int32_t length;
        const char* text;
    };
    // On writing, a first field of 44 or 0 goes out unchanged, but 12 becomes 0. Reading has no
    // such rule and takes even -2147483648 there.
    for (const WriteCase& w : {WriteCase{44, "44 1 2 3 4 5 6 7 8 9 10"}, WriteCase{0, "0 1 2 3 4 5 6 7 8 9 10"},
                               WriteCase{12, "0 1 2 3 4 5 6 7 8 9 10"}}) {
        const TWindowPlacement placement{w.length, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        ASSERT_TRUE(WriteWindowPlacement(m_profile, "Frame", "Placement", placement));
        EXPECT_EQ(m_profile.GetProfileString("Frame", "Placement"), w.text);
    }
}

} // namespace
