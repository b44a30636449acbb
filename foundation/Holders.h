// Small holders whose only work is done when they go out of scope.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <utility>

// Releases one reference of a counted object (or interface) when the scope ends: how a caller
// lets go of the reference that a factory handed out with the object.
template <class T>
class ObjRefPtrRelease
{
public:
    explicit ObjRefPtrRelease(T* object = nullptr) noexcept : m_pObject(object) {}
    ~ObjRefPtrRelease()
    {
        if (m_pObject)
            m_pObject->Release();
    }
    ObjRefPtrRelease(const ObjRefPtrRelease&) = delete;
    ObjRefPtrRelease& operator=(const ObjRefPtrRelease&) = delete;

    T* Get() const noexcept { return m_pObject; }
    T* operator->() const noexcept { return m_pObject; }
    // Gives up the reference without releasing it.
    T* Detach() noexcept { return std::exchange(m_pObject, nullptr); }

private:
    T* m_pObject;
};

// The same for reference-counting interfaces.
template <class I>
using RefPtrRelease = ObjRefPtrRelease<I>;

// Writes a saved int back when the scope ends (re-entrancy flags).
class ScopedIntRestore
{
public:
    explicit ScopedIntRestore(int& value) noexcept : m_pValue(&value), m_nSaved(value) {}
    ScopedIntRestore(int& value, int newValue) noexcept : m_pValue(&value), m_nSaved(value) { value = newValue; }
    ~ScopedIntRestore() { *m_pValue = m_nSaved; }
    ScopedIntRestore(const ScopedIntRestore&) = delete;
    ScopedIntRestore& operator=(const ScopedIntRestore&) = delete;

private:
    int* m_pValue;
    int m_nSaved;
};

// A value with its text.
struct TaggedString
{
    int32_t value = 0;
    QString text;
};

// A label and its value, as texts.
struct CStringPair
{
    QString label;
    QString value;
};
