/*
 * Exercises how counted objects gain and lose owners, which ids they receive, and how fx::RefPtr
 * and the release guards change those counts. The small classes report their destruction through
 * an int that belongs to the test, so a check can tell that an object is gone without touching it.
 * An object made with plain new starts with no owner, while fx::MakeRef returns one that already
 * has an owner, and the expected counts follow from that difference. The id tests read and set one
 * counter shared by the objects, so they depend on the order in which objects are constructed.
 */
#include "model/tree/ObjBase.h"

#include "foundation/Arrays.h"
#include "foundation/Holders.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Counts destructions, so that "destroyed exactly once" can be checked.
class CTracked : public CObjBase
{
public:
    // The int must outlive the object, because the destructor writes through this pointer.
    explicit CTracked(int* destroyed) : m_pDestroyed(destroyed) {}
    // The copy keeps the same m_pDestroyed, so an original and its copies all add to one int.
    CTracked(const CTracked&) = default;
    ~CTracked() override { ++*m_pDestroyed; }
    int value = 0;

private:
    int* m_pDestroyed;
};

// Adds a level of inheritance, so that a release through CObjBase* has a further derived
// destructor to reach.
class CDerivedTracked : public CTracked
{
public:
    using CTracked::CTracked;
};

// A value handle reached through its interface, as property handles are.
class IValueHandle : public zRef::IObjRefCounter
{
public:
    virtual double GetValue() const = 0;
};

class CValueHandle : public zRef::ObjRefCounterImpl<IValueHandle>
{
public:
    CValueHandle(double* value, int* destroyed) : m_pValue(value), m_pDestroyed(destroyed) {}
    ~CValueHandle() override { ++*m_pDestroyed; }
    double GetValue() const override { return *m_pValue; }

private:
    double* m_pValue;
    int* m_pDestroyed;
};

// A handle embedded in its owner: counted by nobody.
class CEmbeddedHandle : public zRef::ObjRefCounterDummyImpl<IValueHandle>
{
public:
    // 2.5 is exact in binary, so the test can compare it with plain equality.
    double GetValue() const override { return 2.5; }
};

struct COwner
{
    CEmbeddedHandle handle;
};

// A counted helper that is not a framework object.
class CHelper : public zRef::ObjRefCounterImpl<zRef::DefBaseClass>
{
public:
    explicit CHelper(int* destroyed) : m_pDestroyed(destroyed) {}
    ~CHelper() override { ++*m_pDestroyed; }

private:
    int* m_pDestroyed;
};

} // namespace

TEST(ObjBase, RunTimeClassGivesDynamicTypeOnly)
{
    const CRuntimeClass* cls = RUNTIME_CLASS(CObjBase);
    EXPECT_STREQ(cls->m_lpszClassName, "CObjBase");
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(cls->m_pfnCreateObject, nullptr);
    EXPECT_FALSE(cls->IsSerializable());
    int destroyed = 0;
    CTracked object(&destroyed);
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObjBase)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
}

TEST(ObjBase, EveryConstructorTakesAFreshIdAndNoOwners)
{
    // Fixes the start so that the ids below do not depend on objects made earlier: the next
    // constructor takes 100 + 1 = 101.
    SetObjectIdCounter(100);
    int destroyed = 0;
    CTracked original(&destroyed);
    EXPECT_EQ(original.GetObjId(), 101);
    EXPECT_EQ(original.GetRefCount(), 0);
    // These two references are not given back: the object is on the stack, and a release down to
    // zero would destroy it a second time.
    original.AddRef();
    original.AddRef();
    original.value = 7;

    const CTracked copy(original);
    EXPECT_EQ(copy.GetObjId(), 102);
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(copy.value, 7);

    // Assignment copies the fields, never the id or the owners.
    CTracked assigned(&destroyed);
    assigned = original;
    EXPECT_EQ(assigned.GetObjId(), 103);
    EXPECT_EQ(assigned.GetRefCount(), 0);
    EXPECT_EQ(assigned.value, 7);

    // The copy took 102 and the assigned object 103, so renewing yields 104, while the two owners
    // stay as they were.
    original.RenewObjId();
    EXPECT_EQ(original.GetObjId(), 104);
    EXPECT_EQ(original.GetRefCount(), 2);
}

TEST(ObjBase, TheLastReleaseDestroysExactlyOnce)
{
    int destroyed = 0;
    // Held through the base pointer, so destroyed reaches 1 only if the release runs the
    // destructors of the derived classes.
    CObjBase* object = new CDerivedTracked(&destroyed);
    EXPECT_EQ(object->AddRef(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(ObjBase, CountedObjectsWithoutIdAndHelpersDestroyThroughTheirOwnDestructor)
{
    int destroyed = 0;
    zRef::ObjRefCounterImpl<zRef::DefBaseClass>* helper = new CHelper(&destroyed);
    helper->AddRef();
    helper->Release();
    EXPECT_EQ(destroyed, 1);

    // Taken as a snapshot because the counter's value here depends on what ran before.
    const int32_t before = GetObjectIdCounter();
    auto* plain = new zRef::ObjRefCounterImpl<CObject>();
    EXPECT_EQ(GetObjectIdCounter(), before); // no id taken
    plain->AddRef();
    EXPECT_EQ(plain->Release(), 0);
}

TEST(ObjBase, InterfaceHandlesCountThroughTheInterface)
{
    double value = 4.0;
    int destroyed = 0;
    zRef::IObjRefCounter* handle = new CValueHandle(&value, &destroyed);
    EXPECT_EQ(handle->AddRef(), 1);
    EXPECT_EQ(handle->AddRef(), 2);
    EXPECT_EQ(handle->Release(), 1);
    {
        // The guard takes over the one remaining reference without adding its own: the count goes
        // from 1 to 0 when the block ends.
        RefPtrRelease<zRef::IObjRefCounter> hold(handle);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(ObjBase, EmbeddedHandlesAnswerMinusOneAndStayAlive)
{
    COwner owner;
    IValueHandle& handle = owner.handle;
    EXPECT_EQ(handle.AddRef(), -1);
    EXPECT_EQ(handle.Release(), -1);
    EXPECT_EQ(handle.Release(), -1);
    {
        // The pointer adds and releases as it would for any object. A release that deleted the
        // handle would free a member inside the stack object owner, so the value is read again
        // afterwards.
        fx::RefPtr<IValueHandle> ref(&handle);
    }
    EXPECT_EQ(handle.GetValue(), 2.5);
}

TEST(RefPtr, StoringTheSameObjectAgainKeepsItAliveAndItsCount)
{
    int destroyed = 0;
    fx::RefPtr<CTracked> member = fx::MakeRef<CTracked>(&destroyed);
    ASSERT_EQ(member->GetRefCount(), 1);
    CTracked* object = member.Get();
    // The new reference must be taken before the old one is given up: 1, 2, 1. In the other order
    // the count would touch 0 and the object would be gone before it was stored.
    member.Store(object);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->GetRefCount(), 1);
    member = member; // self-assignment: add before release
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->GetRefCount(), 1);
    member = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, TwoOwnersThenTheLastLetsGo)
{
    int destroyed = 0;
    fx::RefPtr<CTracked> first(new CTracked(&destroyed));
    fx::RefPtr<CObjBase> second = first; // converting copy: one more owner
    EXPECT_EQ(first->GetRefCount(), 2);
    first.Reset();
    EXPECT_FALSE(first);
    EXPECT_EQ(destroyed, 0);
    fx::RefPtr<CObjBase> third = std::move(second); // moving transfers, no count change
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third->GetRefCount(), 1);
    third.Reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, ReplacingReleasesTheOldObjectAfterTakingTheNew)
{
    int destroyedA = 0, destroyedB = 0;
    fx::RefPtr<CTracked> member(new CTracked(&destroyedA));
    CTracked* b = new CTracked(&destroyedB);
    // The count of b goes from 0 to 1, and the first object loses its only owner.
    member.Store(b);
    EXPECT_EQ(destroyedA, 1);
    EXPECT_EQ(b->GetRefCount(), 1);
    member = fx::RefPtr<CTracked>();
    EXPECT_EQ(destroyedB, 1);
}

TEST(RefPtr, FactoryHandOutIsAdoptedOrDetached)
{
    int destroyed = 0;
    // A factory returns a new object that already holds one reference for its caller.
    auto factory = [&] { return fx::MakeRef<CTracked>(&destroyed).Detach(); };
    CTracked* handedOut = factory();
    EXPECT_EQ(handedOut->GetRefCount(), 1);

    // The caller stores it in an owner, then releases its own reference.
    fx::RefPtr<CTracked> owner(handedOut);
    EXPECT_EQ(handedOut->GetRefCount(), 2);
    { ObjRefPtrRelease<CTracked> release(handedOut); }
    EXPECT_EQ(owner->GetRefCount(), 1);

    // Or it adopts the reference directly.
    fx::RefPtr<CTracked> adopted = fx::RefPtr<CTracked>::Adopt(factory());
    // Adopt adds nothing to the reference that the factory left. Constructing from the raw pointer
    // would give 2, and one Reset would then leave the object alive.
    EXPECT_EQ(adopted->GetRefCount(), 1);
    // The factory ran twice, so there are two objects, each with one owner left at this point.
    owner.Reset();
    adopted.Reset();
    EXPECT_EQ(destroyed, 2);
}
