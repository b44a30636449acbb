// The growable arrays that every model list is kept in, and the process-wide object-id counter.
// One heap block, a count and a capacity; the growth rule (the largest of 16, twice the capacity
// and the needed count) is relied on by the archive readers and by callers that keep capacities.
#pragma once

#include "foundation/BoxGeometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cassert>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// The next object id: 2 on the first call of a process, then one more each call. 0 and 1 are
// never handed out, so 1 serves as an "out of date" stamp.
int32_t NextObjectId();
// The counter's current value (the last id handed out, or 1 before the first call).
int32_t GetObjectIdCounter();
// Sets the counter; the next id is value + 1, or 2 when value is 0.
void SetObjectIdCounter(int32_t value);

namespace fx {

// The capacity that the growth rule gives an array of `capacity` slots that must hold `needed`.
// Throws CMemoryException when needed does not fit a 32-bit count.
int32_t GrownCapacity(int32_t capacity, int64_t needed);
// Throws CMemoryException when a block of count elements of elementSize bytes is more than
// 32 bits of bytes: such a request fails as an allocation failure.
void CheckBlockSize(int64_t count, size_t elementSize);
[[noreturn]] void ThrowArrayMemoryException();

} // namespace fx

// A growable array. Slots from count to capacity are allocated but hold nothing meaningful,
// except that every slot is default-constructed (empty strings, zero points). Indices are the
// caller's to keep in range.
template <class T>
class TGrowArray
{
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    TGrowArray() noexcept = default;
    TGrowArray(std::initializer_list<T> items) { Assign(static_cast<int32_t>(items.size()), items.begin()); }
    // A copy has exactly the other's count as capacity.
    TGrowArray(const TGrowArray& other) { Assign(other.m_nCount, other.m_pItems); }
    TGrowArray(TGrowArray&& other) noexcept
        : m_pItems(std::exchange(other.m_pItems, nullptr)),
          m_nCount(std::exchange(other.m_nCount, 0)),
          m_nCapacity(std::exchange(other.m_nCapacity, 0))
    {
    }
    TGrowArray& operator=(const TGrowArray& other)
    {
        Copy(other);
        return *this;
    }
    TGrowArray& operator=(TGrowArray&& other) noexcept
    {
        if (this != &other) {
            delete[] m_pItems;
            m_pItems = std::exchange(other.m_pItems, nullptr);
            m_nCount = std::exchange(other.m_nCount, 0);
            m_nCapacity = std::exchange(other.m_nCapacity, 0);
        }
        return *this;
    }
    ~TGrowArray() { delete[] m_pItems; }

    int32_t GetCount() const noexcept { return m_nCount; }
    int32_t GetSize() const noexcept { return m_nCount; }
    int32_t GetCapacity() const noexcept { return m_nCapacity; }
    bool IsEmpty() const noexcept { return m_nCount == 0; }
    T* GetData() noexcept { return m_pItems; }
    const T* GetData() const noexcept { return m_pItems; }

    T& operator[](int32_t i)
    {
        assert(i >= 0 && i < m_nCount);
        return m_pItems[i];
    }
    const T& operator[](int32_t i) const
    {
        assert(i >= 0 && i < m_nCount);
        return m_pItems[i];
    }
    T& Last() { return (*this)[m_nCount - 1]; }
    const T& Last() const { return (*this)[m_nCount - 1]; }

    T* begin() noexcept { return m_pItems; }
    T* end() noexcept { return m_pItems + m_nCount; }
    const T* begin() const noexcept { return m_pItems; }
    const T* end() const noexcept { return m_pItems + m_nCount; }

    // Exactly n slots when fewer are allocated; nothing otherwise. The new block is allocated
    // before the old one is touched, so a failed reserve leaves the array as it was.
    void Reserve(int32_t n)
    {
        if (n > m_nCapacity)
            Reallocate(n);
    }
    // Room for `needed` elements by the growth rule.
    void GrowTo(int64_t needed)
    {
        if (needed > m_nCapacity)
            Reallocate(fx::GrownCapacity(m_nCapacity, needed));
    }

    // Appends by the growth rule; answers the stored element. The value may be an element of
    // this array.
    T& Add(const T& value)
    {
        if (m_nCount < m_nCapacity)
            return m_pItems[m_nCount++] = value;
        T copy(value);
        GrowTo(int64_t(m_nCount) + 1);
        return m_pItems[m_nCount++] = std::move(copy);
    }
    T& Add(T&& value)
    {
        if (m_nCount < m_nCapacity)
            return m_pItems[m_nCount++] = std::move(value);
        T moved(std::move(value));
        GrowTo(int64_t(m_nCount) + 1);
        return m_pItems[m_nCount++] = std::move(moved);
    }

    // Inserts before index, moving the later elements up; a negative index is taken as 0, an
    // index at or past the count appends.
    void InsertAt(int32_t index, T value)
    {
        GrowTo(int64_t(m_nCount) + 1);
        if (index < 0)
            index = 0;
        if (index < m_nCount) {
            for (int32_t i = m_nCount; i > index; --i)
                m_pItems[i] = std::move(m_pItems[i - 1]);
            m_pItems[index] = std::move(value);
        } else {
            m_pItems[m_nCount] = std::move(value);
        }
        ++m_nCount;
    }

    // Appends n elements by the growth rule and answers the first of them. The buffer may lie
    // in this array.
    T* Append(const T* buffer, int32_t n)
    {
        if (n <= 0)
            return m_pItems + m_nCount;
        const int64_t needed = int64_t(m_nCount) + n;
        const T* source = buffer;
        std::unique_ptr<T[]> old;
        if (needed > m_nCapacity) {
            const int32_t capacity = fx::GrownCapacity(m_nCapacity, needed);
            T* block = Allocate(capacity);
            MoveInto(block, m_pItems, m_nCount);
            // A buffer inside the array is read where its elements moved to.
            const std::less<const T*> before;
            if (m_pItems && !before(buffer, m_pItems) && before(buffer, m_pItems + m_nCount))
                source = block + (buffer - m_pItems);
            old.reset(std::exchange(m_pItems, block));
            m_nCapacity = capacity;
        }
        T* first = m_pItems + m_nCount;
        for (int32_t i = 0; i < n; ++i)
            first[i] = source[i];
        m_nCount += n;
        return first;
    }

    // Replaces the contents with n elements from buffer (left default-constructed when buffer
    // is null); count and capacity become exactly n, and n <= 0 leaves no block.
    void Assign(int32_t n, const T* buffer)
    {
        if (n <= 0) {
            FreeArrayStorage();
            return;
        }
        T* block = Allocate(n);
        if (buffer) {
            for (int32_t i = 0; i < n; ++i)
                block[i] = buffer[i];
        }
        delete[] m_pItems;
        m_pItems = block;
        m_nCount = m_nCapacity = n;
    }

    // The assignment: into the existing block when it is large enough (capacity kept),
    // otherwise into a block of exactly the other's count.
    void Copy(const TGrowArray& other)
    {
        if (this == &other)
            return;
        if (m_nCapacity < other.m_nCount) {
            Assign(other.m_nCount, other.m_pItems);
            return;
        }
        for (int32_t i = 0; i < other.m_nCount; ++i)
            m_pItems[i] = other.m_pItems[i];
        m_nCount = other.m_nCount;
    }

    // Removes one element, moving the later ones down (order kept).
    void RemoveAt(int32_t index)
    {
        assert(index >= 0 && index < m_nCount);
        for (int32_t i = index; i + 1 < m_nCount; ++i)
            m_pItems[i] = std::move(m_pItems[i + 1]);
        --m_nCount;
        if constexpr (!std::is_trivially_copyable_v<T>)
            m_pItems[m_nCount] = T();
    }
    // Count 0; the block and its capacity are kept.
    void RemoveAll()
    {
        if constexpr (!std::is_trivially_copyable_v<T>) {
            for (int32_t i = 0; i < m_nCount; ++i)
                m_pItems[i] = T();
        }
        m_nCount = 0;
    }
    // Frees the block: count and capacity 0.
    void FreeArrayStorage() noexcept
    {
        delete[] m_pItems;
        m_pItems = nullptr;
        m_nCount = m_nCapacity = 0;
    }

    // Index of the first element equal to value, or -1.
    int32_t Find(const T& value) const
    {
        for (int32_t i = 0; i < m_nCount; ++i)
            if (m_pItems[i] == value)
                return i;
        return -1;
    }

private:
    static T* Allocate(int32_t n)
    {
        fx::CheckBlockSize(n, sizeof(T));
        try {
            return new T[static_cast<size_t>(n)];
        } catch (const std::bad_alloc&) {
            fx::ThrowArrayMemoryException();
        }
    }
    static void MoveInto(T* target, T* source, int32_t n) noexcept
    {
        for (int32_t i = 0; i < n; ++i)
            target[i] = std::move(source[i]);
    }
    void Reallocate(int32_t capacity)
    {
        T* block = Allocate(capacity);
        MoveInto(block, m_pItems, m_nCount);
        delete[] m_pItems;
        m_pItems = block;
        m_nCapacity = capacity;
    }

    T* m_pItems = nullptr;
    int32_t m_nCount = 0;
    int32_t m_nCapacity = 0;
};

// Three 32-bit values (toolbar records, compiler tables).
struct TTriplet
{
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    friend bool operator==(const TTriplet&, const TTriplet&) = default;
};

// A segment between two points; a set flag hides it from line drawings. New slots read as two
// zero points and a clear flag.
struct TPointPair
{
    TPoint3d a;
    TPoint3d b;
    bool flag = false;
    friend bool operator==(const TPointPair&, const TPointPair&) = default;
};

// Pointers to anything; the array owns nothing they point to. Typed lists use TGrowArray<T*>.
using TPtrArray = TGrowArray<void*>;
using TIntArray = TGrowArray<int32_t>;
using TDoubleArray = TGrowArray<double>;
using TFloatArray = TGrowArray<float>;
using TStringArray = TGrowArray<QString>;
using TPoint2dArray = TGrowArray<TPoint2d>;
using TPoint3dArray = TGrowArray<TPoint3d>;
using TTripletArray = TGrowArray<TTriplet>;
using TPointPairArray = TGrowArray<TPointPair>;

// A string array as a list, and a list into a string array (which it replaces).
QStringList ToStringList(const TStringArray& strings);
void AssignStringArray(TStringArray& strings, const QStringList& list);

// Inserts x into an ascending array unless an element lies within the tolerance of it (ends
// included); x goes after the last element it exceeds by more than the tolerance. A non-finite x
// is refused, so the array stays ordered. True when x was inserted.
bool InsertSortedUnique(TDoubleArray& array, double x, double tolerance);

// Bytes. Unlike the other arrays, reserving applies the growth rule.
class TByteArray : public TGrowArray<uint8_t>
{
public:
    using TGrowArray<uint8_t>::TGrowArray;
    void Reserve(int32_t n) { GrowTo(n); }
};
