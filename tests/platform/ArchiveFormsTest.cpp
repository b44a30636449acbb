// The archive's byte forms, each against its exact bytes, and read back.
#include "ArchiveTestClasses.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QtCore/QBuffer>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

template <class T>
std::unique_ptr<T> ReadAs(CArchive& ar)
{
    return std::unique_ptr<T>(ReadObjectOf<T>(ar));
}

TEST(ArchiveForms, FixedWidthValuesAreLittleEndian)
{
    const QByteArray bytes = StoreBytes([](CArchive& ar) {
        ar << int8_t{-2} << uint8_t{0xAB} << int16_t{-2} << uint16_t{0x1234} << int32_t{-2} << uint32_t{0x12345678}
           << int64_t{-2} << uint64_t{0x0102030405060708} << 1.0f << -2.5;
        ar.WriteBOOL(true);
        ar.WriteBOOL(false);
    });
    EXPECT_BYTES(bytes, Bytes()
                            .u8(0xFE)
                            .u8(0xAB)
                            .u16(0xFFFE)
                            .u16(0x1234)
                            .u32(0xFFFFFFFE)
                            .u32(0x12345678)
                            .u64(0xFFFFFFFFFFFFFFFEull)
                            .u64(0x0102030405060708ull)
                            .u32(0x3F800000)
                            .u64(0xC004000000000000ull)
                            .u32(1)
                            .u32(0));

    LoadBytes(bytes, [](CArchive& ar) {
        int8_t a = 0;
        uint8_t b = 0;
        int16_t c = 0;
        uint16_t d = 0;
        int32_t e = 0;
        uint32_t f = 0;
        int64_t g = 0;
        uint64_t h = 0;
        float i = 0;
        double j = 0;
        ar >> a >> b >> c >> d >> e >> f >> g >> h >> i >> j;
        EXPECT_EQ(a, -2);
        EXPECT_EQ(b, 0xAB);
        EXPECT_EQ(c, -2);
        EXPECT_EQ(d, 0x1234);
        EXPECT_EQ(e, -2);
        EXPECT_EQ(f, 0x12345678u);
        EXPECT_EQ(g, -2);
        EXPECT_EQ(h, 0x0102030405060708ull);
        EXPECT_EQ(i, 1.0f);
        EXPECT_EQ(j, -2.5);
        EXPECT_TRUE(ar.ReadBOOL());
        EXPECT_FALSE(ar.ReadBOOL());
    });
    // Any non-zero BOOL reads as true.
    LoadBytes(Bytes().u32(2).u32(0x80000000u), [](CArchive& ar) {
        EXPECT_TRUE(ar.ReadBOOL());
        EXPECT_TRUE(ar.ReadBOOL());
    });
}

// New class, object, back reference, class reference and null, in one index space from 1.
TEST(ArchiveForms, NewClassObjectBackReferenceClassReferenceAndNull)
{
    CArcItem a, b;
    a.m_value = 0x11223344;
    b.m_value = 7;
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&a); // class 1, object 2
        ar.WriteObject(&a);
        ar.WriteObject(&b); // object 3
        ar.WriteObject(nullptr);
        ar.WriteObject(&b);
    });
    EXPECT_BYTES(bytes, Bytes()
                            .newClass(2, "CArcItem")
                            .u32(0x11223344)
                            .u16(0x0002)
                            .u16(0x8001)
                            .u32(7)
                            .u16(0x0000)
                            .u16(0x0003));

    LoadBytes(bytes, [](CArchive& ar) {
        auto first = ReadAs<CArcItem>(ar);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->m_value, 0x11223344);
        EXPECT_EQ(first->m_schemaRead, 2u);
        EXPECT_EQ(ar.ReadObject(nullptr), first.get());
        auto second = ReadAs<CArcItem>(ar);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->m_value, 7);
        EXPECT_EQ(second->m_schemaRead, 2u) << "the schema stored with the first tag serves the class reference";
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CArcItem)), nullptr);
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CObject)), second.get());
        EXPECT_EQ(ar.GetObjectSchema(), CArchive::kUnknownSchema);
    });
}

// A versionable class reads whatever schema the file stored, and remembers it for later references.
TEST(ArchiveForms, VersionableClassReadsTheStoredSchema)
{
    const QByteArray bytes = Bytes().newClass(1, "CArcItem").u32(5).u16(0x8001).u32(6);
    LoadBytes(bytes, [](CArchive& ar) {
        auto first = ReadAs<CArcItem>(ar);
        auto second = ReadAs<CArcItem>(ar);
        EXPECT_EQ(first->m_schemaRead, 1u);
        EXPECT_EQ(second->m_schemaRead, 1u);
        EXPECT_EQ(second->m_value, 6);
    });
}

// A class with a construction for loading is read through it; making one by its class, and
// reading a class without one, use the plain construction.
TEST(ArchiveForms, ObjectsAreReadThroughTheirClasssConstructionForLoading)
{
    CArcLoadable stored;
    stored.m_value = 7;
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&stored); });
    EXPECT_BYTES(bytes, Bytes().newClass(0, "CArcLoadable").u32(7));
    LoadBytes(bytes, [](CArchive& ar) {
        auto read = ReadAs<CArcLoadable>(ar);
        EXPECT_EQ(read->m_value, 7);
        EXPECT_FALSE(read->m_defaultPartMade);
    });

    std::unique_ptr<CObject> made(RUNTIME_CLASS(CArcLoadable)->CreateObject());
    EXPECT_TRUE(static_cast<CArcLoadable*>(made.get())->m_defaultPartMade);
    std::unique_ptr<CObject> item(RUNTIME_CLASS(CArcItem)->CreateForLoading());
    EXPECT_EQ(item->GetRuntimeClass(), RUNTIME_CLASS(CArcItem));
    EXPECT_EQ(RUNTIME_CLASS(CArcAbstract)->CreateForLoading(), nullptr);
}

TEST(ArchiveForms, NonVersionableClassStoresItsOwnSchema)
{
    CArcFixed fixed;
    fixed.m_value = 0xBEEF;
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&fixed); });
    EXPECT_BYTES(bytes, Bytes().newClass(3, "CArcFixed").u16(0xBEEF));
    LoadBytes(bytes, [](CArchive& ar) { EXPECT_EQ(ReadAs<CArcFixed>(ar)->m_value, 0xBEEF); });
}

// Where an object is expected, a class tag starts a new object of that class.
TEST(ArchiveForms, ClassTagAloneThenObjectsOfThatClass)
{
    CArcItem item;
    item.m_value = 9;
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CArcItem)); // class 1
        ar.WriteClass(RUNTIME_CLASS(CArcItem));
        ar.WriteObject(&item); // object 2
        ar.WriteObject(&item);
    });
    EXPECT_BYTES(bytes, Bytes().newClass(2, "CArcItem").u16(0x8001).u16(0x8001).u32(9).u16(0x0002));

    LoadBytes(bytes, [](CArchive& ar) {
        uint32_t schema = 0;
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CObject), &schema), RUNTIME_CLASS(CArcItem));
        EXPECT_EQ(schema, 2u);
        schema = 0;
        ar.ReadClassExactly(RUNTIME_CLASS(CArcItem), &schema);
        EXPECT_EQ(schema, 2u);
        EXPECT_EQ(ar.GetObjectSchema(), CArchive::kUnknownSchema) << "a tag alone leaves the current schema";
        auto object = ReadAs<CArcItem>(ar);
        EXPECT_EQ(object->m_value, 9);
        EXPECT_EQ(ar.ReadObject(nullptr), object.get());
    });
}

// The base part's class tag takes an index after the derived object's, so a second object of the
// derived class refers to both classes.
TEST(ArchiveForms, BasePartBehindItsClassTagWithTheSchemaScoped)
{
    CArcDerived first, second;
    first.m_base = 1;
    first.m_own = 2;
    second.m_base = 3;
    second.m_own = 4;
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&first);  // class CArcDerived 1, object 2, class CArcBase 3
        ar.WriteObject(&second); // object 4
        ar.WriteObject(&first);
    });
    EXPECT_BYTES(bytes, Bytes()
                            .newClass(2, "CArcDerived")
                            .newClass(1, "CArcBase")
                            .u32(1)
                            .u32(2)
                            .u16(0x8001)
                            .u16(0x8003)
                            .u32(3)
                            .u32(4)
                            .u16(0x0002));

    LoadBytes(bytes, [](CArchive& ar) {
        auto a = ReadAs<CArcDerived>(ar);
        auto b = ReadAs<CArcBase>(ar);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->m_base, 1);
        EXPECT_EQ(a->m_own, 2);
        EXPECT_EQ(a->m_baseSchemaRead, 1u) << "the base part runs under the schema stored with its tag";
        EXPECT_EQ(a->m_schemaAfterBase, 2u) << "and the object's own schema comes back after it";
        EXPECT_EQ(b->GetRuntimeClass(), RUNTIME_CLASS(CArcDerived));
        EXPECT_EQ(static_cast<CArcDerived*>(b.get())->m_own, 4);
        EXPECT_EQ(b->m_baseSchemaRead, 1u);
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CArcBase)), a.get());
    });
}

TEST(ArchiveForms, SchemaScopesRestoreTheSchemaEvenWhenTheBasePartThrows)
{
    // Tag of CArcBase with schema 1, then a base part that is cut short.
    const QByteArray bytes = Bytes().newClass(1, "CArcBase").u16(0x8001).u16(0x12);
    LoadBytes(bytes, [](CArchive& ar) {
        ar.SetObjectSchema(5);
        uint32_t seen = 0;
        ar.ReadBasePart(RUNTIME_CLASS(CArcBase), [&] { seen = ar.GetObjectSchema(); });
        EXPECT_EQ(seen, 1u);
        EXPECT_EQ(ar.GetObjectSchema(), 5u);

        EXPECT_THROW(ar.ReadBasePart(RUNTIME_CLASS(CArcBase),
                                     [&] {
                                         seen = ar.GetObjectSchema();
                                         int32_t value = 0;
                                         ar >> value;
                                     }),
                     CArchiveException);
        EXPECT_EQ(seen, 1u);
        EXPECT_EQ(ar.GetObjectSchema(), 5u);

        ar.ReadUntaggedBasePart([&] { seen = ar.GetObjectSchema(); });
        EXPECT_EQ(seen, 0u);
        EXPECT_EQ(ar.GetObjectSchema(), 5u);
    });

    // A tag that is not exactly the base class gives bad class, and the schema is still restored.
    const QByteArray derivedTag = Bytes().newClass(2, "CArcDerived");
    LoadBytes(derivedTag, [](CArchive& ar) {
        ar.SetObjectSchema(4);
        bool ran = false;
        try {
            ar.ReadBasePart(RUNTIME_CLASS(CArcBase), [&] { ran = true; });
            ADD_FAILURE() << "a derived class's tag must not pass as the base's";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
            EXPECT_EQ(e.m_strDetail, "CArcDerived");
        }
        EXPECT_FALSE(ran);
        EXPECT_EQ(ar.GetObjectSchema(), 4u);
    });
}

// More classes than the archive keeps recent tags for, in orders that make them take each
// other's places: every reference still names the class it was given to.
TEST(ArchiveForms, ClassReferencesStayExactAcrossManyAlternatingClasses)
{
    constexpr int kClasses = 300;
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int i = 0; i < kClasses; ++i)
            all.push_back("CArcSlotClass" + std::to_string(i));
        return all;
    }();
    static const std::vector<CRuntimeClass> classes = [] {
        std::vector<CRuntimeClass> all;
        for (const std::string& name : names)
            all.push_back(CRuntimeClass{name.c_str(), 1, nullptr, RUNTIME_CLASS(CObject)});
        return all;
    }();
    for (const CRuntimeClass& cls : classes)
        CRuntimeClass::Register(&cls);
    std::vector<int> order;
    for (int i = 0; i < kClasses; ++i)
        order.push_back(i); // new records, indices 1 to 300
    for (int i = 0; i < kClasses; ++i)
        order.push_back(i * 37 % kClasses);
    for (int i = kClasses - 1; i >= 0; --i)
        order.push_back(i);
    for (int i = 0; i < kClasses; ++i)
        order.push_back(i % 2 ? i : kClasses - 1 - i);

    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        for (const int i : order)
            ar.WriteClass(&classes[static_cast<size_t>(i)]);
    });
    Bytes expected;
    for (size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        if (k < kClasses)
            expected.newClass(1, names[static_cast<size_t>(i)].c_str());
        else
            expected.u16(0x8000u | static_cast<unsigned>(i + 1));
    }
    EXPECT_BYTES(bytes, expected);

    LoadBytes(bytes, [&](CArchive& ar) {
        for (const int i : order) {
            EXPECT_EQ(ar.ReadClass(), &classes[static_cast<size_t>(i)]) << i;
        }
    });
}

// The list of stored objects grows in chunks: objects past the first chunks are found by class
// with their indices, in order.
TEST(ArchiveForms, StoredObjectsOfAClassAcrossManyObjects)
{
    constexpr int kPairs = 10000;
    std::vector<CArcItem> items(kPairs);
    std::vector<CArcOther> others(kPairs);
    StoreBytes([&](CArchive& ar) {
        for (int i = 0; i < kPairs; ++i) {
            ar.WriteObject(&items[static_cast<size_t>(i)]);
            ar.WriteObject(&others[static_cast<size_t>(i)]);
        }
        const auto found = ar.GetStoredObjectsOf(RUNTIME_CLASS(CArcItem));
        ASSERT_EQ(found.size(), static_cast<size_t>(kPairs));
        // Indices 1 and 3 are the classes; each pair of objects after them takes two.
        for (int i = 0; i < kPairs; ++i) {
            EXPECT_EQ(found[static_cast<size_t>(i)].object, &items[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(found[static_cast<size_t>(i)].index, i == 0 ? 2u : static_cast<uint32_t>(2 * i + 3)) << i;
        }
        EXPECT_EQ(ar.GetStoredObjectsOf(RUNTIME_CLASS(CObject)).size(), static_cast<size_t>(2 * kPairs));
    });
}

// Archives storing the same objects at once each keep their own numbering: a second archive,
// opened before or after the first, while the first is open or after it closed, never makes the
// first forget what it has written (which would store an object twice).
TEST(ArchiveForms, OverlappingStoresKeepTheirOwnReferences)
{
    CArcItem shared;
    shared.m_value = 7;
    CArcItem other;
    const QByteArray alone = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&shared);
        ar.WriteObject(&shared);
    });
    EXPECT_BYTES(alone, Bytes().newClass(2, "CArcItem").u32(7).u16(0x0002));

    enum class Inner { openedBeforeFirstWrite, openedAfterFirstWrite, closedBeforeBackReference };
    for (const Inner inner : {Inner::openedBeforeFirstWrite, Inner::openedAfterFirstWrite,
                              Inner::closedBeforeBackReference}) {
        QByteArray innerBytes;
        std::unique_ptr<QBuffer> innerDevice;
        std::unique_ptr<CArchive> innerArchive;
        const auto openInner = [&] {
            innerDevice = std::make_unique<QBuffer>(&innerBytes);
            innerDevice->open(QIODevice::WriteOnly);
            innerArchive = std::make_unique<CArchive>(innerDevice.get(), CArchive::store);
            innerArchive->WriteObject(&other);
            innerArchive->WriteObject(&shared);
        };
        const QByteArray outer = StoreBytes([&](CArchive& ar) {
            if (inner == Inner::openedBeforeFirstWrite)
                openInner();
            ar.WriteObject(&shared);
            if (inner != Inner::openedBeforeFirstWrite)
                openInner();
            if (inner == Inner::closedBeforeBackReference) {
                innerArchive->Close();
                innerArchive.reset();
            }
            ar.WriteObject(&shared);
        });
        EXPECT_BYTES(outer, alone) << int(inner);
        if (innerArchive) {
            innerArchive->WriteObject(&shared);
            innerArchive->Close();
            innerArchive.reset();
        }
        Bytes innerExpected = Bytes().newClass(2, "CArcItem").u32(0).u16(0x8001).u32(7);
        if (inner != Inner::closedBeforeBackReference)
            innerExpected.u16(0x0003);
        EXPECT_BYTES(innerBytes, innerExpected) << int(inner);
    }
}

// A mapped object takes the next index on both sides; its back reference delivers it, and a
// placeholder only advances the numbering.
TEST(ArchiveForms, MapObjectTakesTheNextIndexOnBothSides)
{
    CArcOther container;
    CArcItem item;
    item.m_value = 3;
    static const char placeholderTarget = 0;
    const void* placeholder = &placeholderTarget;
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        ar.MapObject(&container); // 1
        ar.MapObject(placeholder); // 2
        ar.WriteObject(&container);
        ar.WriteObject(&item); // class 3, object 4
        ar.WriteObject(&item);
        // Objects by index, for blocks that refer back to them: real objects only, placeholders not.
        const auto all = ar.GetStoredObjectsOf(RUNTIME_CLASS(CObject));
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].object, &container);
        EXPECT_EQ(all[0].index, 1u);
        EXPECT_EQ(all[1].object, &item);
        EXPECT_EQ(all[1].index, 4u);
        EXPECT_EQ(ar.GetStoredObjectsOf(RUNTIME_CLASS(CArcItem)).size(), 1u);
    });
    EXPECT_BYTES(bytes, Bytes().u16(0x0001).newClass(2, "CArcItem").u32(3).u16(0x0004));

    LoadBytes(bytes, [&](CArchive& ar) {
        ar.MapObject(&container);
        ar.MapObject(placeholder);
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CArcOther)), &container);
        auto read = ReadAs<CArcItem>(ar);
        EXPECT_EQ(read->m_value, 3);
        EXPECT_EQ(ar.ReadObject(nullptr), read.get());
        EXPECT_EQ(ar.GetLoadedObject(1), &container);
        EXPECT_EQ(ar.GetLoadedObject(4), read.get());
        for (const uint32_t other : {0u, 2u, 3u, 5u, 0xFFFFFFFFu}) {
            EXPECT_EQ(ar.GetLoadedObject(other), nullptr) << other;
        }
    });

    // A back reference to the placeholder names no object.
    LoadBytes(Bytes().u16(0x0001), [&](CArchive& ar) {
        ar.MapObject(placeholder);
        try {
            ar.ReadObject(nullptr);
            ADD_FAILURE() << "a placeholder is no object";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    });
}

TEST(ArchiveForms, PeekShowsTheNextBytesWithoutConsumingThem)
{
    LoadBytes(Bytes().u32(0x04030201).u16(0x0605), [](CArchive& ar) {
        unsigned char seen[8] = {};
        EXPECT_EQ(ar.Peek(seen, 4), 4);
        EXPECT_EQ(seen[0], 0x01);
        EXPECT_EQ(seen[3], 0x04);
        uint32_t first = 0;
        ar >> first;
        EXPECT_EQ(first, 0x04030201u);
        EXPECT_EQ(ar.Peek(seen, 8), 2); // only what is left
        uint16_t second = 0;
        ar >> second;
        EXPECT_EQ(second, 0x0605);
        EXPECT_EQ(ar.Peek(seen, 8), 0);
    }, 16);
}

// Past index 0x7FFE, references take the big forms: WORD 0x7FFF and a DWORD.
TEST(ArchiveForms, BigIndexFormsPast0x7FFF)
{
    std::vector<char> marks(0x7FFC); // placeholders at indices 1 .. 0x7FFC
    CArcItem a, b;
    a.m_value = 10;
    b.m_value = 11;
    const auto mapAll = [&](CArchive& ar) {
        for (const char& mark : marks)
            ar.MapObject(static_cast<const void*>(&mark));
    };
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        mapAll(ar);
        ar.WriteObject(&a);                   // class 0x7FFD, object 0x7FFE
        ar.WriteObject(&b);                   // object 0x7FFF
        ar.WriteObject(&a);                   // last small object form
        ar.WriteObject(&b);                   // first big object form
        ar.WriteClass(RUNTIME_CLASS(CArcOther)); // class 0x8000
        ar.WriteClass(RUNTIME_CLASS(CArcOther)); // big class form
        ar.WriteClass(RUNTIME_CLASS(CArcItem));  // last small class form
    });
    EXPECT_BYTES(bytes, Bytes()
                            .newClass(2, "CArcItem")
                            .u32(10)
                            .u16(0xFFFD)
                            .u32(11)
                            .u16(0x7FFE)
                            .u16(0x7FFF)
                            .u32(0x00007FFF)
                            .newClass(0, "CArcOther")
                            .u16(0x7FFF)
                            .u32(0x80008000u)
                            .u16(0xFFFD));

    LoadBytes(bytes, [&](CArchive& ar) {
        mapAll(ar);
        auto ra = ReadAs<CArcItem>(ar);
        auto rb = ReadAs<CArcItem>(ar);
        EXPECT_EQ(ra->m_value, 10);
        EXPECT_EQ(rb->m_value, 11);
        EXPECT_EQ(ar.ReadObject(nullptr), ra.get());
        EXPECT_EQ(ar.ReadObject(nullptr), rb.get());
        EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CArcOther));
        EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CArcOther));
        EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CArcItem));
    });

    // The reader also takes the big forms for small indices.
    LoadBytes(Bytes().newClass(2, "CArcItem").u32(1).u16(0x7FFF).u32(0x80000001u).u32(2).u16(0x7FFF).u32(2),
              [](CArchive& ar) {
                  auto first = ReadAs<CArcItem>(ar);
                  auto second = ReadAs<CArcItem>(ar);
                  EXPECT_EQ(second->m_value, 2);
                  EXPECT_EQ(ar.ReadObject(nullptr), first.get());
              });
}

// Nested objects and a reference back to an object whose fields are still being read.
TEST(ArchiveForms, NestedObjectsAndReferenceToAnOuterObject)
{
    auto root = std::make_unique<CArcNode>();
    auto* child = new CArcNode;
    root->m_child = child;
    child->m_ref = root.get();
    auto* item = new CArcItem;
    item->m_value = 42;
    child->m_child = item;
    root->m_ref = item;
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(root.get()); });
    EXPECT_BYTES(bytes, Bytes()
                            .newClass(1, "CArcNode") // 1, root 2
                            .u16(0x8001)             // child 3
                            .newClass(2, "CArcItem") // 4, item 5
                            .u32(42)
                            .u16(0x0002) // child's reference to root
                            .u16(0x0005)); // root's reference to item

    LoadBytes(bytes, [](CArchive& ar) {
        auto read = ReadAs<CArcNode>(ar);
        auto* readChild = dynamic_cast<CArcNode*>(read->m_child);
        ASSERT_TRUE(readChild);
        EXPECT_EQ(readChild->m_ref, read.get());
        EXPECT_EQ(read->m_ref, readChild->m_child);
        EXPECT_EQ(static_cast<CArcItem*>(read->m_ref)->m_value, 42);
    });
}

// An owned child that is the object itself, or the object holding it, would be freed twice when
// the read fails and hold itself when it succeeds: refused, and nothing read stays alive.
TEST(ArchiveForms, AHeldObjectStillBeingReadIsRefused)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a node owning itself", Bytes().newClass(1, "CArcNode").u16(0x0002).u16(0)},
        {"a node owning the node that owns it", Bytes().newClass(1, "CArcNode").u16(0x8001).u16(0x0002).u16(0).u16(0)},
    };
    for (const auto& c : cases) {
        int cause = -1;
        QString detail;
        LoadBytes(c.bytes, [&](CArchive& ar) {
            try {
                delete ar.ReadObject(nullptr);
            } catch (const CArchiveException& e) {
                cause = e.m_cause;
                detail = e.GetErrorMessage();
            }
        });
        EXPECT_EQ(cause, CArchiveException::genericException) << c.what;
        EXPECT_TRUE(detail.contains(QStringLiteral("refers to an object that holds it"))) << detail.toStdString();
        EXPECT_EQ(LiveCount::value, 0) << c.what;
    }
}

struct StringCase
{
    const char* name;
    QString text;
    QByteArray prefix; // the bytes the string starts with
    qsizetype size;    // all of its bytes
};

QString Repeat(QChar ch, qsizetype n)
{
    return QString(n, ch);
}

class ArchiveStrings : public ::testing::TestWithParam<StringCase>
{
};

TEST_P(ArchiveStrings, StoreExactPrefixAndReadBack)
{
    const StringCase& c = GetParam();
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar << c.text; });
    EXPECT_BYTES(bytes.left(c.prefix.size()), c.prefix);
    EXPECT_EQ(bytes.size(), c.size);
    LoadBytes(bytes, [&](CArchive& ar) {
        QString read;
        ar >> read;
        EXPECT_TRUE(read == c.text);
        EXPECT_FALSE(read.isNull()); // an empty text reads as empty, not null
        EXPECT_EQ(ar.BytesLeft(), 0);
    });
}

const QString kOmega = QString(QChar(0x03A9));

INSTANTIATE_TEST_SUITE_P(
    Forms, ArchiveStrings,
    ::testing::Values(
        StringCase{"Empty", QString(), Bytes().u8(0), 1},
        StringCase{"Ascii", QStringLiteral("abc"), Bytes().u8(3).raw("abc"), 4},
        StringCase{"LongestByteLength", Repeat(u'x', 0xFE), Bytes().u8(0xFE).raw("xx"), 1 + 0xFE},
        StringCase{"ShortestWordLength", Repeat(u'x', 0xFF), Bytes().u8(0xFF).u16(0xFF).raw("x"), 3 + 0xFF},
        StringCase{"LongestWordLength", Repeat(u'x', 0xFFFD), Bytes().u8(0xFF).u16(0xFFFD).raw("x"), 3 + 0xFFFD},
        StringCase{"ShortestDwordLength", Repeat(u'x', 0xFFFE), Bytes().u8(0xFF).u16(0xFFFF).u32(0xFFFE).raw("x"),
                   7 + 0xFFFE},
        StringCase{"Cp1252Euro", QString::fromUtf8("5 \u20AC"), Bytes().u8(3).raw("5 ").u8(0x80), 4},
        StringCase{"Cp1252UndefinedBytes",
                   QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D\u00E9\u0178"),
                   Bytes().u8(7).u8(0x81).u8(0x8D).u8(0x8F).u8(0x90).u8(0x9D).u8(0xE9).u8(0x9F), 8},
        StringCase{"Utf16", QStringLiteral("x") + kOmega,
                   Bytes().u8(0xFF).u16(0xFFFE).u8(2).u16('x').u16(0x03A9), 8},
        // A C1 control that CP1252 gives another character needs the UTF-16 form.
        StringCase{"Utf16ForU0080", QString(QChar(0x80)), Bytes().u8(0xFF).u16(0xFFFE).u8(1).u16(0x0080), 6},
        StringCase{"Utf16WordLength", kOmega + Repeat(u'y', 0xFE),
                   Bytes().u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xFF).u16(0x03A9), 6 + 2 * 0xFF},
        StringCase{"Utf16DwordLength", kOmega + Repeat(u'y', 0xFFFD),
                   Bytes().u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xFFFF).u32(0xFFFE).u16(0x03A9), 10 + 2 * 0xFFFE}),
    [](const auto& info) { return std::string(info.param.name); });

// A loading archive hands a text it has read before back as the same string. Texts that differ in
// one byte, in case or in length, CP1252 bytes that Latin-1 reads otherwise, the longest text it
// remembers and the next longer, and more distinct texts than it remembers: each reads back
// exactly as stored, whatever came before it.
TEST(ArchiveForms, RepeatedTextsReadBackExactlyAndShareOneString)
{
    const QStringList repeated = {
        QStringLiteral("Inlet"), QStringLiteral("Inlet "), QStringLiteral("inlet"), QStringLiteral("Inle"),
        QString::fromUtf8("5 \u20AC"), QString::fromUtf16(u"5 \u0081"), QString::fromUtf16(u"5 \u00E9"),
        QString::fromUtf16(u"\u0178\u00FF"), Repeat(u'r', 255), Repeat(u'r', 256), QString(),
        QStringLiteral("x") + QString(QChar(0x03A9)), QStringLiteral("Catalogue values not available")};
    QStringList stored;
    for (int i = 0; i < 20; ++i) // it starts remembering after a few texts
        stored += QStringLiteral("Warm-%1").arg(i);
    const qsizetype first = stored.size();
    stored += repeated;
    stored += repeated;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i)
            stored += QStringLiteral("Part-%1-%2").arg(round).arg(i);
        stored += repeated;
    }
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        for (const QString& text : stored)
            ar << text;
    });
    QStringList read;
    LoadBytes(bytes, [&](CArchive& ar) {
        for (qsizetype i = 0; i < stored.size(); ++i) {
            QString text;
            ar >> text;
            read += text;
        }
        EXPECT_EQ(ar.BytesLeft(), 0);
    });
    ASSERT_EQ(read.size(), stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        ASSERT_TRUE(read[i] == stored[i]) << "text " << i << ": " << read[i].toStdString();
    }
    // Read again, short texts of Latin-1 characters come back as the same strings.
    for (qsizetype k = 0; k < repeated.size(); ++k) {
        const QString& text = repeated[k];
        if (text.isEmpty() || text.size() > 255 || std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() > 0xFF; }))
            continue;
        EXPECT_EQ(read[first + k].constData(), read[first + repeated.size() + k].constData()) << "text " << k;
    }
}

// A run of values read at once gives what the same bytes give value by value: with the whole run
// in the buffer (4 KB) and with a buffer that never holds it (16 bytes, the run being 28), behind
// every offset. Cut short anywhere, the run ends the data as a value cut short does.
TEST(ArchiveForms, ValuesReadAsOneRunMatchTheirBytes)
{
    const QByteArray run =
        Bytes().f64(1.5).i32(-7).u16(0xBEEF).u8(0x80).f32(0.25f).u64(0x0102030405060708ull).u8(0xFF);
    const auto readRun = [](CArchive& ar) {
        double d = 0;
        int32_t i = 0;
        uint16_t w = 0;
        uint8_t b = 0;
        float f = 0;
        uint64_t q = 0;
        int8_t s = 0;
        ar.ReadValues(d, i, w, b, f, q, s);
        EXPECT_EQ(d, 1.5);
        EXPECT_EQ(i, -7);
        EXPECT_EQ(w, 0xBEEF);
        EXPECT_EQ(b, 0x80);
        EXPECT_EQ(f, 0.25f);
        EXPECT_EQ(q, 0x0102030405060708ull);
        EXPECT_EQ(s, -1);
    };
    for (const int bufferSize : {16, 4096}) {
        for (int offset = 0; offset < 16; ++offset) {
            SCOPED_TRACE(testing::Message() << "buffer " << bufferSize << ", offset " << offset);
            LoadBytes(QByteArray(offset, '\0') + run, [&](CArchive& ar) {
                for (int k = 0; k < offset; ++k) {
                    uint8_t skipped = 0;
                    ar >> skipped;
                }
                readRun(ar);
                EXPECT_EQ(ar.BytesLeft(), 0);
            }, bufferSize);
        }
        for (qsizetype size = 0; size < run.size(); ++size) {
            try {
                LoadBytes(run.left(size), [&](CArchive& ar) { readRun(ar); }, bufferSize);
                ADD_FAILURE() << "no exception at size " << size;
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << "size " << size;
            }
        }
    }
}

// The 64-bit length form, which no string in memory here is long enough to need.
TEST(ArchiveForms, QwordStringLengthPrefix)
{
    const QByteArray bytes = StoreBytes([](CArchive& ar) {
        fx::WriteStringLength(ar, 0x100000000ull, false);
        fx::WriteStringLength(ar, 0xFFFFFFFEull, true);
    });
    EXPECT_BYTES(bytes, Bytes()
                            .u8(0xFF)
                            .u16(0xFFFF)
                            .u32(0xFFFFFFFFu)
                            .u64(0x100000000ull)
                            .u8(0xFF)
                            .u16(0xFFFE)
                            .u8(0xFF)
                            .u16(0xFFFF)
                            .u32(0xFFFFFFFEu));
    LoadBytes(bytes, [](CArchive& ar) {
        bool utf16 = true;
        EXPECT_EQ(fx::ReadStringLength(ar, &utf16), 0x100000000ull);
        EXPECT_FALSE(utf16);
        EXPECT_EQ(fx::ReadStringLength(ar, &utf16), 0xFFFFFFFEull);
        EXPECT_TRUE(utf16);
    });
    // Longer forms than needed are read as well.
    LoadBytes(Bytes().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFFu).u64(3).raw("abc").u8(0xFF).u16(0xFFFF).u32(2).raw("de"),
              [](CArchive& ar) {
                  QString a, b;
                  ar >> a >> b;
                  EXPECT_EQ(a, "abc");
                  EXPECT_EQ(b, "de");
              });
}

// Every byte value survives an 8-bit archive string in both directions.
TEST(ArchiveForms, AllCp1252BytesRoundTripThroughAString)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    const QByteArray stored = Bytes().u8(0xFF).u16(256).raw(all);
    QString text;
    LoadBytes(stored, [&](CArchive& ar) { ar >> text; });
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80].unicode(), 0x20AC);
    EXPECT_EQ(text[0x9F].unicode(), 0x0178);
    EXPECT_BYTES(StoreBytes([&](CArchive& ar) { ar << text; }), stored);
}

TEST(ArchiveForms, CollectionCount)
{
    struct Case
    {
        uint64_t count;
        QByteArray bytes;
    };
    const Case cases[] = {
        {0, Bytes().u16(0)},
        {0xFFFE, Bytes().u16(0xFFFE)},
        {0xFFFF, Bytes().u16(0xFFFF).u32(0xFFFF)},
        {0xFFFFFFFEu, Bytes().u16(0xFFFF).u32(0xFFFFFFFEu)},
        {0xFFFFFFFFu, Bytes().u16(0xFFFF).u32(0xFFFFFFFFu).u64(0xFFFFFFFFu)},
        {0x123456789ull, Bytes().u16(0xFFFF).u32(0xFFFFFFFFu).u64(0x123456789ull)},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_BYTES(bytes, c.bytes) << c.count;
        LoadBytes(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

// Small buffers make every value and string cross buffer boundaries; large blocks bypass the buffer.
TEST(ArchiveForms, SmallBuffersAndLargeBlocksGiveTheSameBytes)
{
    QByteArray block(1000, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 7);
    std::vector<CArcItem> items(50);
    const auto write = [&](CArchive& ar) {
        for (int i = 0; i < 50; ++i) {
            items[i].m_value = i;
            ar.WriteObject(&items[i]);
            ar << QStringLiteral("text %1").arg(i) << static_cast<double>(i) / 3;
        }
        ar.Write(block.constData(), block.size());
        ar << int32_t{-1};
    };
    const QByteArray big = StoreBytes(write);
    EXPECT_BYTES(StoreBytes(write, 1), big);
    EXPECT_BYTES(StoreBytes(write, 37), big);
    for (const int bufferSize : {1, 37, 4096}) {
        LoadBytes(
            big,
            [&](CArchive& ar) {
                for (int i = 0; i < 50; ++i) {
                    std::unique_ptr<CArcItem> item(ReadObjectOf<CArcItem>(ar));
                    EXPECT_EQ(item->m_value, i);
                    QString text;
                    double d = 0;
                    ar >> text >> d;
                    EXPECT_EQ(text, QStringLiteral("text %1").arg(i));
                    EXPECT_EQ(d, static_cast<double>(i) / 3);
                }
                QByteArray read(block.size(), '\0');
                ar.ReadExactBytes(read.data(), read.size());
                EXPECT_EQ(read, block);
                int32_t last = 0;
                ar >> last;
                EXPECT_EQ(last, -1);
                EXPECT_EQ(ar.BytesLeft(), 0);
                char extra = 0;
                EXPECT_EQ(ar.Read(&extra, 1), 0);
            },
            bufferSize);
    }
}

} // namespace
