// Damaged and hostile archives: each gives its exception cause, and nothing is leaked or left
// dangling.
#include "ArchiveTestClasses.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <optional>
#include <set>

namespace {

// Chooses the read call that ReadAll repeats. With exactBase the tag must name the requested class
// itself, so even a class derived from it is refused.
enum class What { objects, classes, exactBase, strings };

// Reads the bytes as a run of objects (or classes, or strings) until the data ends, and answers the
// exception that stopped it. Objects read are owned here, so a leak shows in LiveCount.
std::optional<CArchiveException> ReadAll(const QByteArray& bytes, What what, const CRuntimeClass* requested)
{
    // An object reference in the data can return a pointer that is already held. The set keeps it
    // once, so it is deleted once.
    std::set<CObject*> owned;
    std::optional<CArchiveException> failure;
    try {
        LoadBytes(bytes, [&](CArchive& ar) {
            // Empty input has no bytes left, so the first condition alone would skip the loop and
            // report no failure. The second forces one read, which must throw, since nothing else
            // would end the loop.
            while (ar.BytesLeft() > 0 || bytes.isEmpty()) {
                switch (what) {
                case What::objects:
                    // A null tag is a valid record that gives no object, so there is nothing to
                    // own and the run goes on.
                    if (CObject* object = ar.ReadObject(requested))
                        owned.insert(object);
                    break;
                case What::classes:
                    ar.ReadClass(requested);
                    break;
                case What::exactBase: {
                    uint32_t schema = 0;
                    ar.ReadClassExactly(requested, &schema);
                    break;
                }
                case What::strings: {
                    QString text;
                    ar >> text;
                    break;
                }
                }
            }
        });
    } catch (const CArchiveException& e) {
        failure = e;
    }
    // Runs whether or not a read threw, but frees only objects that ReadObject returned. One that
    // failed halfway never gets here, so the archive must have destroyed it, or LiveCount stays
    // above zero.
    for (CObject* object : owned)
        delete object;
    return failure;
}

struct DamagedCase
{
    // Becomes the test's name through the generator at the end of the table, so it must be unique
    // and hold nothing but letters, digits and underscores.
    const char* name;
    QByteArray bytes;
    What what;
    // Null accepts an object of whatever class the data names.
    const CRuntimeClass* requested;
    int cause;
    // Null also skips the check of the detail.
    const char* detail; // the class name, where the cause names one
};

// For depth 3 the tags are: new class, 0x8001, 0x8001, then 0 for the innermost child, then three
// more zeros. A node's reference follows its child, so the references are read from the innermost
// node outwards, once the whole chain is open.
QByteArray DeepChain(int depth)
{
    // depth nodes, each the child of the one before; every node's reference is null.
    Bytes bytes;
    bytes.newClass(1, "CArcNode");
    // newClass took index 1 for the class and 2 for the first node. 0x8001 is the class flag
    // 0x8000 with index 1: another object of that same class.
    for (int i = 1; i < depth; ++i)
        bytes.u16(0x8001);
    bytes.u16(0); // the innermost node's child
    for (int i = 0; i < depth; ++i)
        bytes.u16(0);
    return bytes;
}

class ArchiveDamaged : public ::testing::TestWithParam<DamagedCase>
{
};

TEST_P(ArchiveDamaged, GivesItsCauseAndLeavesNothingBehind)
{
    const DamagedCase& c = GetParam();
    const auto failure = ReadAll(c.bytes, c.what, c.requested);
    // Must be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(failure.has_value()) << "no exception for " << Hex(c.bytes).toStdString();
    EXPECT_EQ(failure->m_cause, c.cause) << failure->GetErrorMessage().toStdString();
    if (c.detail) {
        EXPECT_EQ(failure->m_strDetail, c.detail);
    }
    EXPECT_FALSE(failure->GetErrorMessage().isEmpty());
    // The count is shared by the tests of a run, so a leak here would also upset the ones that
    // follow.
    EXPECT_EQ(LiveCount::value, 0);
}

// Stands in the table for "no particular class asked for".
const CRuntimeClass* const kAny = nullptr;
// The bytes run out before the record does. A length far beyond the data belongs here too, so it
// has to be compared with what is left before memory is taken for it. In Utf16QwordLengthHuge the
// length is 0x4000000000000000 characters of two bytes, which is 2^63 bytes and more than a signed
// 64-bit number holds, so a plain multiplication would wrap.
constexpr int kEnd = CArchiveException::endOfFile;
// Values that no amount of further data could make valid: a negative count, a class name of no
// characters or of 64 and more, or nesting beyond the limit. The chain of 100000 nodes shows that
// the limit ends the recursion long before the depth the data asks for.
constexpr int kGeneric = CArchiveException::genericException;
// A reference to nothing, or to the wrong kind of entry. After newClass(2, "CArcItem") the class
// has index 1 and the item 2, so 0x0003 is past the end, 0x0001 names a class where an object is
// wanted, and 0x8002 names an object where a class is wanted.
constexpr int kIndex = CArchiveException::badIndex;
constexpr int kClass = CArchiveException::badClass;
// A class that isn't versionable takes no schema but its own. The rows offer CArcFixed 4, 2 and 0,
// and an older one is refused just as a newer one is.
constexpr int kSchema = CArchiveException::badSchema;

// The tags in these rows read as follows. 0xFFFF opens a new class: schema, name length, name. An
// index with 0x8000 set names a known class, a plain index an object, and 0 is null. 0x7FFF
// announces a 32-bit tag, whose top bit is then the class flag. String lengths start as a byte;
// 0xFF moves on to a word, 0xFFFF there to a dword, and 0xFFFFFFFF there to a qword. The word
// 0xFFFE marks UTF-16 text, and its length starts again from a byte.
INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveDamaged,
    ::testing::Values(
        // Truncated records.
        DamagedCase{"Empty", {}, What::objects, kAny, kEnd, nullptr},
        DamagedCase{"TagCutShort", Bytes().u8(0xFF), What::objects, kAny, kEnd, nullptr},
        DamagedCase{"BigTagCutShort", Bytes().u16(0x7FFF).u16(0), What::objects, kAny, kEnd, nullptr},
        DamagedCase{"SchemaCutShort", Bytes().u16(0xFFFF).u8(1), What::objects, kAny, kEnd, nullptr},
        DamagedCase{"NameCutShort", Bytes().u16(0xFFFF).u16(2).u16(8).raw("CArc"), What::objects, kAny, kEnd,
                    nullptr},
        DamagedCase{"FieldsCutShort", Bytes().newClass(2, "CArcItem").u16(1), What::objects, kAny, kEnd, nullptr},
        DamagedCase{"NestedFieldsCutShort", Bytes().newClass(1, "CArcNode").newClass(2, "CArcItem").u8(1),
                    What::objects, kAny, kEnd, nullptr},
        // Class records that name nothing readable.
        DamagedCase{"UnknownClass", Bytes().newClass(1, "CNoSuchClass"), What::objects, kAny, kClass,
                    "CNoSuchClass"},
        DamagedCase{"UnknownClassUnprintable", Bytes().u16(0xFFFF).u16(1).u16(3).u8('C').u8(0x01).u8(0xE9),
                    What::objects, kAny, kClass, "C??"},
        DamagedCase{"UnknownClassTagAlone", Bytes().newClass(1, "CNoSuchClass"), What::classes, kAny, kClass,
                    "CNoSuchClass"},
        DamagedCase{"EmptyClassName", Bytes().u16(0xFFFF).u16(1).u16(0), What::objects, kAny, kGeneric, nullptr},
        DamagedCase{"ClassNameOf64", Bytes().u16(0xFFFF).u16(1).u16(64).raw(QByteArray(64, 'C')), What::objects,
                    kAny, kGeneric, nullptr},
        DamagedCase{"ClassNameHuge", Bytes().u16(0xFFFF).u16(1).u16(0xFFFF), What::objects, kAny, kGeneric,
                    nullptr},
        DamagedCase{"ClassNotCreatable", Bytes().newClass(0, "CArcAbstract"), What::objects, kAny, kClass,
                    "CArcAbstract"},
        // Classes not derived from the one asked for.
        DamagedCase{"NewClassNotDerived", Bytes().newClass(0, "CArcOther"), What::objects, RUNTIME_CLASS(CArcItem),
                    kClass, "CArcOther"},
        DamagedCase{"ClassReferenceNotDerived",
                    Bytes().newClass(1, "CArcNode").newClass(0, "CArcOther").u16(0).u16(0x8003), What::objects,
                    RUNTIME_CLASS(CArcNode), kClass, "CArcOther"},
        DamagedCase{"BackReferenceNotDerived",
                    Bytes().newClass(1, "CArcNode").newClass(0, "CArcOther").u16(0).u16(0x0004), What::objects,
                    RUNTIME_CLASS(CArcNode), kClass, "CArcOther"},
        DamagedCase{"TagAloneNotDerived", Bytes().newClass(0, "CArcOther"), What::classes, RUNTIME_CLASS(CArcBase),
                    kClass, "CArcOther"},
        DamagedCase{"BaseTagIsTheDerivedClass", Bytes().newClass(2, "CArcDerived"), What::exactBase,
                    RUNTIME_CLASS(CArcBase), kClass, "CArcDerived"},
        DamagedCase{"BasePartWithAnotherClassTag", Bytes().newClass(2, "CArcDerived").newClass(0, "CArcOther"),
                    What::objects, kAny, kClass, "CArcOther"},
        // Schemas.
        DamagedCase{"NonVersionableNewerSchema", Bytes().newClass(4, "CArcFixed").u16(1), What::objects, kAny,
                    kSchema, "CArcFixed"},
        DamagedCase{"NonVersionableOlderSchema", Bytes().newClass(2, "CArcFixed").u16(1), What::objects, kAny,
                    kSchema, "CArcFixed"},
        DamagedCase{"NonVersionableTagAlone", Bytes().newClass(0, "CArcFixed"), What::classes, kAny, kSchema,
                    "CArcFixed"},
        // References that name nothing loaded.
        DamagedCase{"ObjectReferenceFirst", Bytes().u16(0x0001), What::objects, kAny, kIndex, nullptr},
        DamagedCase{"ObjectReferencePastEnd", Bytes().newClass(2, "CArcItem").u32(0).u16(0x0003), What::objects,
                    kAny, kIndex, nullptr},
        DamagedCase{"ObjectReferenceToClass", Bytes().newClass(2, "CArcItem").u32(0).u16(0x0001), What::objects,
                    kAny, kIndex, nullptr},
        DamagedCase{"ClassReferenceToObject", Bytes().newClass(2, "CArcItem").u32(0).u16(0x8002), What::objects,
                    kAny, kIndex, nullptr},
        DamagedCase{"ClassReferenceZero", Bytes().u16(0x8000), What::objects, kAny, kIndex, nullptr},
        DamagedCase{"ClassReferencePastEnd", Bytes().u16(0x8001), What::classes, kAny, kIndex, nullptr},
        DamagedCase{"BigClassReferenceAllOnes", Bytes().u16(0x7FFF).u32(0xFFFFFFFFu), What::objects, kAny, kIndex,
                    nullptr},
        DamagedCase{"BigClassReferenceZero", Bytes().u16(0x7FFF).u32(0x80000000u), What::classes, kAny, kIndex,
                    nullptr},
        DamagedCase{"BigObjectReferencePastEnd", Bytes().u16(0x7FFF).u32(0x7FFFFFFFu), What::objects, kAny, kIndex,
                    nullptr},
        DamagedCase{"NullWhereClassExpected", Bytes().u16(0), What::classes, kAny, kIndex, nullptr},
        DamagedCase{"ObjectWhereClassExpected", Bytes().newClass(2, "CArcItem").u16(0x0002), What::exactBase,
                    RUNTIME_CLASS(CArcItem), kIndex, nullptr},
        // Lengths and counts that run past the end, or that are impossible.
        DamagedCase{"ByteLengthPastEnd", Bytes().u8(10).raw("abc"), What::strings, kAny, kEnd, nullptr},
        DamagedCase{"WordLengthPastEnd", Bytes().u8(0xFF).u16(0x1000).raw("abc"), What::strings, kAny, kEnd,
                    nullptr},
        DamagedCase{"DwordLengthHuge", Bytes().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFEu), What::strings, kAny, kEnd,
                    nullptr},
        DamagedCase{"QwordLengthHuge", Bytes().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFFu).u64(~0ull), What::strings,
                    kAny, kEnd, nullptr},
        DamagedCase{"Utf16LengthPastEnd", Bytes().u8(0xFF).u16(0xFFFE).u8(3).u16('a'), What::strings, kAny, kEnd,
                    nullptr},
        DamagedCase{"Utf16HalfCharacter", Bytes().u8(0xFF).u16(0xFFFE).u8(1).u8('a'), What::strings, kAny, kEnd,
                    nullptr},
        DamagedCase{"Utf16MarkAlone", Bytes().u8(0xFF).u16(0xFFFE), What::strings, kAny, kEnd, nullptr},
        DamagedCase{"Utf16QwordLengthHuge",
                    Bytes().u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFFu).u64(0x4000000000000000ull),
                    What::strings, kAny, kEnd, nullptr},
        DamagedCase{"NegativeCount", Bytes().newClass(0, "CArcList").i32(-1), What::objects, kAny, kGeneric,
                    nullptr},
        DamagedCase{"HugeCount", Bytes().newClass(0, "CArcList").i32(0x7FFFFFFF).i32(1), What::objects, kAny, kEnd,
                    nullptr},
        DamagedCase{"CountPastEnd", Bytes().newClass(0, "CArcList").i32(3).i32(1).i32(2), What::objects, kAny,
                    kEnd, nullptr},
        DamagedCase{"NegativeCountDeepInside",
                    Bytes().newClass(1, "CArcNode").u16(0x8001).newClass(0, "CArcList").i32(-7), What::objects, kAny,
                    kGeneric, nullptr},
        // A chain nested one deeper than the limit.
        DamagedCase{"NestingTooDeep", DeepChain(CArchive::kMaxObjectDepth + 1), What::objects, kAny, kGeneric,
                    nullptr},
        DamagedCase{"NestingFarTooDeep", DeepChain(100000), What::objects, kAny, kGeneric, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveErrors, NestingUpToTheLimitReads)
{
    // Exactly at the limit still reads. The NestingTooDeep row, one node more, doesn't, and the
    // two together pin the boundary.
    EXPECT_FALSE(ReadAll(DeepChain(CArchive::kMaxObjectDepth), What::objects, kAny).has_value());
    EXPECT_EQ(LiveCount::value, 0);

    // What could not be read back is not written either.
    auto root = std::make_unique<CArcNode>();
    CArcNode* last = root.get();
    // The loop adds kMaxObjectDepth nodes below the root, so the chain has one node more than the
    // limit.
    for (int i = 1; i <= CArchive::kMaxObjectDepth; ++i) {
        // A node deletes its m_child, so freeing the root frees the whole chain, also when the
        // store throws.
        last->m_child = new CArcNode;
        last = static_cast<CArcNode*>(last->m_child);
    }
    try {
        StoreBytes([&](CArchive& ar) { ar.WriteObject(root.get()); });
        ADD_FAILURE() << "a tree deeper than the limit was stored";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    }
}

// Every prefix of a valid stream is a truncated file: end of file, and no object survives.
TEST(ArchiveErrors, TruncatedAtEveryByte)
{
    // The stream mixes nested objects, a shared reference, a list, a class that isn't versionable,
    // strings, a count and a double, so that the cuts below fall inside many kinds of record.
    const auto write = [](CArchive& ar) {
        CArcNode root;
        auto* derived = new CArcDerived;
        derived->m_base = 5;
        derived->m_own = 6;
        auto* inner = new CArcNode;
        inner->m_child = derived;
        root.m_child = inner;
        // The same object hangs under inner and is named here again. m_ref doesn't own it, so it
        // is freed once, through inner.
        root.m_ref = derived;
        ar.WriteObject(&root);
        CArcList list;
        list.m_values = {1, 2, 3};
        ar.WriteObject(&list);
        CArcFixed fixed;
        ar.WriteObject(&fixed);
        // The second string has 301 characters, more than the 254 that a one-byte length can give,
        // so it needs a longer length form.
        ar << QStringLiteral("caf\u00E9 \u20AC") << (QStringLiteral("\u03A9") + QString(300, u'z'));
        // 70000 is above 65535, so it doesn't fit in a 16-bit count and the larger form is cut
        // too.
        ar.WriteCount(70000);
        ar << 2.5;
    };
    // The reads must follow the order of the writes exactly. The unique_ptrs matter as well: when
    // a later read throws, they free the objects already returned, and LiveCount can come back to
    // zero.
    const auto read = [](CArchive& ar) {
        std::unique_ptr<CObject> root(ar.ReadObject(RUNTIME_CLASS(CArcNode)));
        std::unique_ptr<CObject> list(ar.ReadObject(RUNTIME_CLASS(CArcList)));
        std::unique_ptr<CObject> fixed(ar.ReadObject(RUNTIME_CLASS(CArcFixed)));
        QString a, b;
        ar >> a >> b;
        EXPECT_EQ(ar.ReadCount(), 70000u);
        double d = 0;
        ar >> d;
        EXPECT_EQ(d, 2.5);
    };
    const QByteArray bytes = StoreBytes(write);
    // The whole stream has to load first. Otherwise a fault in write or read could throw at each
    // cut and look like a pass.
    LoadBytes(bytes, read);
    ASSERT_EQ(LiveCount::value, 0);
    // Stops one byte short of the full size, because the complete stream is valid and wouldn't
    // throw.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        // With 16 bytes, records straddle refills of the buffer; with 4096 the whole stream fits
        // in one. The end must be noticed in both.
        for (const int bufferSize : {16, 4096}) {
            try {
                LoadBytes(bytes.left(size), read, bufferSize);
                ADD_FAILURE() << "no exception at size " << size;
            } catch (const CArchiveException& e) {
                // The cause has to be the same wherever the cut falls, be it in a tag, a name, a
                // length or a number.
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << "size " << size;
            }
            // An ASSERT ends the loop at the first size that leaks, since the count would stay
            // wrong for the sizes after it.
            ASSERT_EQ(LiveCount::value, 0) << "size " << size;
        }
    }
}

// An object whose fields fail is destroyed, with what was read inside it; its index stays taken
// and names nothing, so a later reference can't reach freed memory.
TEST(ArchiveErrors, FailedObjectLeavesATombstone)
{
    // The node's child is an item that loads completely; its reference is a list whose count of -1
    // fails. That failure destroys the list, the node and, with the node, the finished item. The
    // next three tags name item 4, node 2 and list 6, all gone by then. The last tag, 0x8003,
    // makes a new item from class 3 with the value 8.
    const QByteArray bytes = Bytes()
                                 .newClass(1, "CArcNode")  // 1, node 2
                                 .newClass(2, "CArcItem")  // 3, item 4
                                 .u32(5)
                                 .newClass(0, "CArcList")  // 5, list 6
                                 .i32(-1)
                                 .u16(0x0004)
                                 .u16(0x0002)
                                 .u16(0x0006)
                                 .u16(0x8003)
                                 .u32(8);
    LoadBytes(bytes, [](CArchive& ar) {
        // Answers 0 when the step throws nothing, so a missing exception shows as a wrong cause.
        const auto causeOf = [&](auto&& step) {
            try {
                step();
            } catch (const CArchiveException& e) {
                return e.m_cause;
            }
            return 0;
        };
        EXPECT_EQ(causeOf([&] { ar.ReadObject(nullptr); }), CArchiveException::genericException);
        EXPECT_EQ(LiveCount::value, 0);
        // The schema of the object being read must not survive the failure, or code outside an
        // object would see a stale one.
        EXPECT_EQ(ar.GetObjectSchema(), CArchive::kUnknownSchema);
        // Each pass consumes one of the three dead references. If the indexes were released
        // instead, these tags could name other entries or freed objects.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(causeOf([&] { ar.ReadObject(nullptr); }), CArchiveException::badIndex) << i;
        }
        std::unique_ptr<CArcItem> item(ReadObjectOf<CArcItem>(ar));
        EXPECT_EQ(item->m_value, 8) << "the classes read before stay known";
    });
}

TEST(ArchiveErrors, CheckCountBeforeAnythingIsAllocated)
{
    LoadBytes(QByteArray(40, '\0'), [](CArchive& ar) {
        int32_t first = 0;
        ar >> first;
        EXPECT_EQ(ar.BytesLeft(), 36);
        // After the first four bytes 36 remain, and 9 * 4 = 36 fits exactly, so the limit itself
        // is allowed.
        EXPECT_NO_THROW(ar.CheckCount(9, 4));
        // Elements of size 0 need no data, so a large count of them passes, and the check must not
        // divide by the size.
        EXPECT_NO_THROW(ar.CheckCount(1000000, 0));
        const auto causeOf = [&](int64_t count, int64_t size) {
            try {
                ar.CheckCount(count, size);
            } catch (const CArchiveException& e) {
                return e.m_cause;
            }
            return 0;
        };
        // 10 * 4 = 40 is more than the 36 bytes left, though it equals the size of the whole data:
        // what counts is what remains.
        EXPECT_EQ(causeOf(10, 4), CArchiveException::endOfFile);
        // INT64_MAX * 8 doesn't fit in 64 bits. A wrapped product could look small enough to pass,
        // so the check has to hold without it.
        EXPECT_EQ(causeOf(INT64_MAX, 8), CArchiveException::endOfFile);
        EXPECT_EQ(causeOf(-1, 4), CArchiveException::genericException);
        // A negative count is refused even at size 0, so its sign has to be tested before the size
        // can excuse it.
        EXPECT_EQ(causeOf(INT64_MIN, 0), CArchiveException::genericException);
    });
}

TEST(ArchiveErrors, ShortExactReadIsGeneric)
{
    LoadBytes(QByteArray(3, 'x'), [](CArchive& ar) {
        char bytes[4];
        try {
            // Three bytes are there and four are asked for. ReadExactBytes reports that as
            // genericException, whereas >> on short data gives endOfFile, so callers can't treat
            // the two causes alike.
            ar.ReadExactBytes(bytes, 4);
            ADD_FAILURE();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::genericException);
        }
    });
}

// Runs one step and answers the cause of its CArchiveException, or 0 if it threw nothing. An
// exception of another type isn't caught here and fails the calling test.
template <class Step>
int CauseOf(Step&& step)
{
    try {
        step();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return 0;
}

TEST(ArchiveErrors, WritingToALoadingArchiveIsReadOnly)
{
    // There are 16 bytes to read, so a refusal can only come from the direction of the archive and
    // not from missing data.
    LoadBytes(QByteArray(16, '\0'), [](CArchive& ar) {
        CArcItem item;
        const int readOnly = CArchiveException::readOnly;
        EXPECT_EQ(CauseOf([&] { ar << int32_t{1}; }), readOnly);
        EXPECT_EQ(CauseOf([&] { ar << 1.0; }), readOnly);
        EXPECT_EQ(CauseOf([&] { ar << QStringLiteral("x"); }), readOnly);
        EXPECT_EQ(CauseOf([&] { ar.Write("x", 1); }), readOnly);
        EXPECT_EQ(CauseOf([&] { ar.WriteBOOL(true); }), readOnly);
        EXPECT_EQ(CauseOf([&] { ar.WriteCount(1); }), readOnly);
        EXPECT_EQ(CauseOf([&] { ar.WriteObject(&item); }), readOnly);
        // A null object needs no more than a tag and touches no class, so it gets its own check of
        // the direction.
        EXPECT_EQ(CauseOf([&] { ar.WriteObject(nullptr); }), readOnly);
        EXPECT_EQ(CauseOf([&] { ar.WriteClass(RUNTIME_CLASS(CArcItem)); }), readOnly);
        // The direction must be tested before the buffer or the position is touched, or a refused
        // write would shift the reads that follow.
        EXPECT_EQ(ar.BytesLeft(), 16) << "nothing was consumed";
    });
}

TEST(ArchiveErrors, ReadingFromAStoringArchiveIsWriteOnly)
{
    const QByteArray bytes = StoreBytes([](CArchive& ar) {
        const int writeOnly = CArchiveException::writeOnly;
        int32_t i = 0;
        double d = 0;
        QString s;
        char c[2];
        EXPECT_EQ(CauseOf([&] { ar >> i; }), writeOnly);
        EXPECT_EQ(CauseOf([&] { ar >> d; }), writeOnly);
        EXPECT_EQ(CauseOf([&] { ar >> s; }), writeOnly);
        EXPECT_EQ(CauseOf([&] { ar.Read(c, 2); }), writeOnly);
        EXPECT_EQ(CauseOf([&] { ar.ReadExactBytes(c, 2); }), writeOnly);
        EXPECT_EQ(CauseOf([&] { ar.ReadBOOL(); }), writeOnly);
        EXPECT_EQ(CauseOf([&] { ar.ReadCount(); }), writeOnly);
        // Refused before a tag is looked for: nothing has been stored, so there is no data that
        // could give another cause.
        EXPECT_EQ(CauseOf([&] { ar.ReadObject(nullptr); }), writeOnly);
        EXPECT_EQ(CauseOf([&] { ar.ReadClass(); }), writeOnly);
    });
    // The refused reads must leave nothing behind in the output either.
    EXPECT_TRUE(bytes.isEmpty());
}

// Once closed, an archive takes no value in either direction, though its buffer still holds
// bytes read ahead (loading) or had room left (storing).
TEST(ArchiveErrors, AClosedArchiveRefusesEveryValue)
{
    const int closed = CArchiveException::genericException;
    LoadBytes(QByteArray(16, '\0'), [&](CArchive& ar) {
        int32_t i = 0;
        double d = 0;
        uint8_t b = 0;
        QString s;
        // Reading one value first fills the buffer. Twelve bytes then lie behind it in memory, and
        // a read that looked only at the buffer could still be served after Close.
        ar >> i;
        ar.Close();
        EXPECT_EQ(CauseOf([&] { ar >> i; }), closed);
        EXPECT_EQ(CauseOf([&] { ar >> d; }), closed);
        EXPECT_EQ(CauseOf([&] { ar >> b; }), closed);
        EXPECT_EQ(CauseOf([&] { ar >> s; }), closed);
        EXPECT_EQ(CauseOf([&] { ar.ReadBOOL(); }), closed);
        EXPECT_EQ(CauseOf([&] { ar.ReadObject(nullptr); }), closed);
    });
    QByteArray memory;
    QBuffer device(&memory);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    CArchive ar(&device, CArchive::store);
    ar << int32_t{7};
    // Stored before Close so that the class is already known to the archive. The second WriteClass
    // below then needs only a reference, a different path from a new class, and it has to be
    // refused as well.
    ar.WriteClass(RUNTIME_CLASS(CArcItem));
    ar.Close();
    EXPECT_EQ(CauseOf([&] { ar << int32_t{1}; }), closed);
    EXPECT_EQ(CauseOf([&] { ar << 1.0; }), closed);
    EXPECT_EQ(CauseOf([&] { ar << uint8_t{1}; }), closed);
    EXPECT_EQ(CauseOf([&] { ar << QStringLiteral("x"); }), closed);
    EXPECT_EQ(CauseOf([&] { ar.WriteObject(nullptr); }), closed);
    EXPECT_EQ(CauseOf([&] { ar.WriteClass(RUNTIME_CLASS(CArcItem)); }), closed) << "a class written before too";
    // Only the value and the class written before Close are in the output, so none of the refused
    // calls left a byte.
    EXPECT_EQ(Hex(memory), Hex(Bytes().u32(7).newClass(2, "CArcItem")));
}

// The message says what went wrong, naming the file and, for bad class, the class.
TEST(ArchiveErrors, MessagesNameTheFileAndTheClass)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("model.fdc");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // No class of this name is registered, so reading the record fails with badClass and the name
    // goes into the exception.
    file.write(Bytes().newClass(1, "CFooWidget"));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The path is handed over separately, for use in exceptions.
    CArchive ar(&file, CArchive::load, 4096, path);
    try {
        ar.ReadObject(nullptr);
        ADD_FAILURE();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        EXPECT_EQ(e.m_strFileName, path);
        const QString message = e.GetErrorMessage();
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains("CFooWidget")) << message.toStdString();
        // The temporary from toUtf8 lives until the end of this statement, so its constData is
        // valid during the comparison but must not be kept.
        EXPECT_STREQ(e.what(), message.toUtf8().constData());
    }

    struct Cause
    {
        int cause;
        const char* word; // a word the message must hold
    };
    // These causes are reported without a class name, so the file and the wording have to carry
    // the message alone.
    for (const Cause& c : {Cause{CArchiveException::genericException, "damaged"},
                           Cause{CArchiveException::endOfFile, "truncated"},
                           Cause{CArchiveException::badIndex, "damaged"},
                           Cause{CArchiveException::badSchema, "newer"},
                           Cause{CArchiveException::readOnly, "written"},
                           Cause{CArchiveException::writeOnly, "read"}}) {
        const QString message = CArchiveException(c.cause, path).GetErrorMessage();
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.word)) << message.toStdString();
    }
    // A bad schema names its class when one is given, which the row in the table above leaves out.
    EXPECT_TRUE(CArchiveException(CArchiveException::badSchema, path, "CProps_X").GetErrorMessage().contains("CProps_X"));
    // Without a file name the message needs another subject, so it speaks of "The data" and leaves
    // no gap where the path would be.
    EXPECT_TRUE(CArchiveException(CArchiveException::endOfFile).GetErrorMessage().startsWith("The data"));
}

} // namespace
