/*
 * Checks that references to counted objects survive a trip through an archive with the right
 * number of owners. Store runs a writing callback and returns the bytes; Load runs a reading
 * callback over such bytes and lets archive exceptions through to the test. Two serializable
 * classes provide a matching and a non-matching object, and a count of destroyed leaves reveals
 * both leaks and early releases. Both kinds of member are covered: fx::RefPtr, and a plain pointer
 * that its holder must release by hand.
 */
#include "model/tree/ObjRefArchive.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <functional>

namespace {

// A global rather than a pointer in the object, because leaves read from an archive are created
// without constructor arguments.
int g_leavesDestroyed = 0;

// A stored counted object with one field.
class CTestLeaf : public CObjBase
{
    FX_DECLARE_SERIAL(CTestLeaf)

public:
    ~CTestLeaf() override { ++g_leavesDestroyed; }
    // The one field takes the last four bytes of a stored leaf, which the truncation test relies
    // on.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    }
    int32_t value = 0;
};

// Counted, but not a leaf.
class CTestOther : public CObjBase
{
    FX_DECLARE_SERIAL(CTestOther)
};

FX_IMPLEMENT_SERIAL(CTestLeaf, CObjBase, 1)
FX_IMPLEMENT_SERIAL(CTestOther, CObjBase, 1)

QByteArray Store(const std::function<void(CArchive&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Declared after the buffer, so the archive is destroyed first and never outlives the device
    // it writes to.
    CArchive ar(&buffer, CArchive::store);
    write(ar);
    ar.Close();
    return bytes;
}

// The bytes are passed by value because QBuffer needs a non-const array to work on.
void Load(QByteArray bytes, const std::function<void(CArchive&)>& read)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    read(ar);
}

class ObjRefArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reading looks a class up by the name in the file, so both classes are registered before
        // any test loads.
        CRuntimeClass::Register(RUNTIME_CLASS(CTestLeaf));
        CRuntimeClass::Register(RUNTIME_CLASS(CTestOther));
        g_leavesDestroyed = 0;
    }
};

} // namespace

TEST_F(ObjRefArchive, SharedObjectsComeBackSharedWithOneReferencePerOwner)
{
    auto leaf = fx::MakeRef<CTestLeaf>();
    leaf->value = 42;
    const fx::RefPtr<CTestLeaf> none;
    const QByteArray bytes = Store([&](CArchive& ar) {
        fx::WriteObjRef(ar, leaf);
        fx::WriteObjRef(ar, leaf);
        fx::WriteObjRef(ar, none);
    });
    // Drops the written object first, so what is read back must be a new one.
    leaf.Reset();

    fx::RefPtr<CTestLeaf> first, second;
    CTestLeaf* plain = nullptr;
    Load(bytes, [&](CArchive& ar) {
        fx::ReadObjRef(ar, first);
        fx::ReadObjRef(ar, plain);
        fx::ReadObjRef(ar, second);
    });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value, 42);
    EXPECT_EQ(plain, first.Get());
    // One reference belongs to first and one to plain, although the object itself was stored once.
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_FALSE(second);

    // Resetting the original leaf has already raised the count, so it starts again here. The
    // release then takes the owners from 2 to 1 and the reset from 1 to 0.
    g_leavesDestroyed = 0;
    plain->Release();
    first.Reset();
    EXPECT_EQ(g_leavesDestroyed, 1);
}

TEST_F(ObjRefArchive, ReadingReleasesTheMemberItHeld)
{
    const QByteArray nullBytes = Store([](CArchive& ar) { ar.WriteObject(nullptr); });
    auto member = fx::MakeRef<CTestLeaf>();
    Load(nullBytes, [&](CArchive& ar) { fx::ReadObjRef(ar, member); });
    EXPECT_FALSE(member);
    EXPECT_EQ(g_leavesDestroyed, 1);
}

TEST_F(ObjRefArchive, AFailedReadLeavesTheMemberCleared)
{
    auto other = fx::MakeRef<CTestOther>();
    const QByteArray wrongClass = Store([&](CArchive& ar) { fx::WriteObjRef(ar, other); });
    // Cutting two bytes leaves half of the int32 value, so the leaf is already created when its
    // field runs out.
    const QByteArray truncated = Store([](CArchive& ar) {
        auto leaf = fx::MakeRef<CTestLeaf>();
        fx::WriteObjRef(ar, leaf);
    }).chopped(2);

    const struct
    {
        const char* what;
        QByteArray bytes;
        int cause;
    } cases[] = {
        {"a class not derived from the member's", wrongClass, CArchiveException::badClass},
        {"the object's fields cut short", truncated, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        fx::RefPtr<CTestLeaf> member = fx::MakeRef<CTestLeaf>();
        CTestLeaf* plain = new CTestLeaf;
        plain->AddRef();
        // Counting starts once both old leaves exist. The wrong class gives 2, the old leaves
        // alone; the truncated input gives 4, because each of the two loads also creates and drops
        // a half-read leaf.
        g_leavesDestroyed = 0;
        try {
            Load(c.bytes, [&](CArchive& ar) { fx::ReadObjRef(ar, member); });
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
        }
        EXPECT_FALSE(member) << c.what;
        try {
            Load(c.bytes, [&](CArchive& ar) { fx::ReadObjRef(ar, plain); });
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CArchiveException&) {
        }
        EXPECT_EQ(plain, nullptr) << c.what;
        // Both old members were released, and a half-read leaf was destroyed, not leaked.
        EXPECT_EQ(g_leavesDestroyed, c.cause == CArchiveException::endOfFile ? 4 : 2) << c.what;
    }
}

TEST_F(ObjRefArchive, ReReadingAnObjectIntoTheMemberThatHoldsItKeepsItAlive)
{
    auto leaf = fx::MakeRef<CTestLeaf>();
    const QByteArray bytes = Store([&](CArchive& ar) {
        fx::WriteObjRef(ar, leaf);
        fx::WriteObjRef(ar, leaf);
    });
    leaf.Reset();
    g_leavesDestroyed = 0;

    fx::RefPtr<CTestLeaf> member;
    CTestLeaf* delivered = nullptr;
    Load(bytes, [&](CArchive& ar) {
        fx::ReadObjRef(ar, member);
        delivered = member.Get();
        // The second record refers back to the object the member holds as its only owner.
        fx::ReadObjRef(ar, member);
    });
    EXPECT_EQ(g_leavesDestroyed, 0);
    // The same address shows that the second record resolved to the existing object. Releasing the
    // member before taking the new reference would have dropped its count from 1 to 0 in between.
    EXPECT_EQ(member.Get(), delivered);
    EXPECT_EQ(member->GetRefCount(), 1);
}
