// Intrusive reference counting for model objects, and CObjBase, the counted base of every
// serialisable model object: an owner adds a reference before it keeps a pointer and releases it
// when it lets go; the release that brings the count to 0 destroys the object.
#pragma once

#include "platform/RuntimeClass.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace zRef {

// The counter policy used everywhere: a plain 32-bit count (model objects are shared on one
// thread at a time), and a release to zero destroys through the virtual destructor.
struct DefCounterTraits
{
    using Count = int32_t;
    template <class T>
    static void Destroy(T* object)
    {
        delete object;
    }
};

// An empty base for counted helper objects that are not framework objects.
struct DefBaseClass
{
};

// The interface form of counting, for value handles that are passed around by interface.
class IObjRefCounter
{
public:
    virtual int32_t AddRef() = 0;
    // The new count; 0 when the object was destroyed.
    virtual int32_t Release() = 0;

protected:
    virtual ~IObjRefCounter() = default;
};

// Adds a reference count to Base. The count starts at 0 in every constructor, the copy
// constructor included: a copy is a new object with no owners. When Base is an interface
// deriving from IObjRefCounter, AddRef and Release implement it.
template <class Base, class Traits = DefCounterTraits>
class ObjRefCounterImpl : public Base
{
public:
    ObjRefCounterImpl() = default;
    using Base::Base;
    ObjRefCounterImpl(const ObjRefCounterImpl& other) : Base(other) {}
    // Assigning copies what the object holds, never who owns it.
    ObjRefCounterImpl& operator=(const ObjRefCounterImpl& other)
    {
        Base::operator=(other);
        return *this;
    }
    virtual ~ObjRefCounterImpl() = default;

    int32_t AddRef() { return ++m_nRefCount; }
    // Never call it on a null pointer, nor on an object whose count is already 0.
    int32_t Release()
    {
        const int32_t count = --m_nRefCount;
        if (count == 0)
            Traits::Destroy(this);
        return count;
    }
    int32_t GetRefCount() const { return m_nRefCount; }

private:
    typename Traits::Count m_nRefCount = 0;
};

// Counting that counts nothing: for objects embedded in another and living as long as it, so that
// handles can treat them like counted objects. Both operations answer -1.
template <class Interface, class Traits = DefCounterTraits>
class ObjRefCounterDummyImpl : public Interface
{
public:
    using Interface::Interface;
    int32_t AddRef() override { return -1; }
    int32_t Release() override { return -1; }
};

} // namespace zRef

// The counted base of serialisable model objects: a reference count and an object id, a fresh
// one from NextObjectId in every constructor (the copy constructor included).
class CObjBase : public zRef::ObjRefCounterImpl<CObject, zRef::DefCounterTraits>
{
    FX_DECLARE_DYNAMIC(CObjBase)

public:
    CObjBase();
    CObjBase(const CObjBase& other);
    // Copies nothing of the base part: the id and the count stay this object's own.
    CObjBase& operator=(const CObjBase&) { return *this; }
    ~CObjBase() override = default;

    int32_t GetObjId() const { return m_nObjId; }
    // A fresh id, so that data cached under the old one is rebuilt.
    void RenewObjId();

private:
    int32_t m_nObjId;
};

namespace fx {

// An owning pointer to a counted object (a CObjBase, any ObjRefCounterImpl, or an
// IObjRefCounter interface). Storing adds a reference before the old one is released, so storing
// the object already held keeps it alive.
template <class T>
class RefPtr
{
public:
    RefPtr() noexcept = default;
    RefPtr(std::nullptr_t) noexcept {}
    // Adds a reference: the pointer becomes one more owner.
    explicit RefPtr(T* object) : m_p(object)
    {
        if (m_p)
            m_p->AddRef();
    }
    // Takes over a reference the caller already holds (a factory's hand-out) without adding one.
    [[nodiscard]] static RefPtr Adopt(T* object) noexcept
    {
        RefPtr ref;
        ref.m_p = object;
        return ref;
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_p) {}
    RefPtr(RefPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.Get()))
    {
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U>&& other) noexcept : m_p(other.Detach())
    {
    }
    ~RefPtr() { Reset(); }

    RefPtr& operator=(const RefPtr& other)
    {
        Store(other.m_p);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_p, std::exchange(other.m_p, nullptr));
            if (old)
                old->Release();
        }
        return *this;
    }
    RefPtr& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }

    // Stores object as one more owner: AddRef on it first, then Release of the old one.
    void Store(T* object)
    {
        if (object)
            object->AddRef();
        T* old = std::exchange(m_p, object);
        if (old)
            old->Release();
    }
    // Lets the object go: releases it and clears the pointer.
    void Reset()
    {
        if (T* old = std::exchange(m_p, nullptr))
            old->Release();
    }
    // Hands the reference to the caller without releasing it (a factory returning one reference).
    [[nodiscard]] T* Detach() noexcept { return std::exchange(m_p, nullptr); }

    T* Get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_p == b.m_p; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.m_p == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.m_p == nullptr; }

private:
    T* m_p = nullptr;
};

// The same reference as a pointer to the class the caller knows the object to be (a clone of an
// object of that class): no reference is added or lost.
template <class T, class U>
RefPtr<T> StaticRefCast(RefPtr<U>&& ref) noexcept
{
    return RefPtr<T>::Adopt(static_cast<T*>(ref.Detach()));
}

// Makes a new object with one owner, the returned pointer.
template <class T, class... Args>
RefPtr<T> MakeRef(Args&&... args)
{
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace fx
