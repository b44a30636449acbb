#include "foundation/Arrays.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Atomic, so that a worker creating objects while the interface thread waits can never tear it;
// relaxed ordering is enough for unique stamps.
std::atomic<int32_t> g_objectIdCounter{1};

} // namespace

int32_t NextObjectId()
{
    int32_t current = g_objectIdCounter.load(std::memory_order_relaxed);
    int32_t next;
    do {
        // 0 and 1 are never handed out: a counter at 0 (or below) gives 2, and past the largest
        // id the counter starts again at 2 instead of overflowing into negative ids.
        const int64_t candidate = int64_t(current) + 1;
        next = candidate <= 1 || candidate > std::numeric_limits<int32_t>::max() ? 2 : int32_t(candidate);
    } while (!g_objectIdCounter.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return next;
}

int32_t GetObjectIdCounter()
{
    return g_objectIdCounter.load(std::memory_order_relaxed);
}

void SetObjectIdCounter(int32_t value)
{
    g_objectIdCounter.store(value, std::memory_order_relaxed);
}

namespace fx {

int32_t GrownCapacity(int32_t capacity, int64_t needed)
{
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    if (needed > kLargest)
        ThrowArrayMemoryException();
    int64_t grown = std::max<int64_t>({16, int64_t(capacity) * 2, needed});
    return static_cast<int32_t>(std::min(grown, kLargest));
}

void CheckBlockSize(int64_t count, size_t elementSize)
{
    constexpr uint64_t kLargestBlock = std::numeric_limits<uint32_t>::max();
    if (count < 0 || uint64_t(count) > kLargestBlock / elementSize)
        ThrowArrayMemoryException();
}

void ThrowArrayMemoryException()
{
    AfxThrowMemoryException();
}

} // namespace fx

bool InsertSortedUnique(TDoubleArray& array, double x, double tolerance)
{
    if (!std::isfinite(x))
        return false;
    // The last element not more than the tolerance above x decides: within the tolerance it
    // refuses x, otherwise x goes right after it. The differences are those of a scan from the
    // top, so rounding decides alike.
    const double* first = array.GetData();
    const double* after = std::partition_point(first, first + array.GetCount(),
                                               [&](double element) { return element - x <= tolerance; });
    if (after != first && std::fabs(x - after[-1]) <= tolerance)
        return false;
    array.InsertAt(static_cast<int32_t>(after - first), x);
    return true;
}

QStringList ToStringList(const TStringArray& strings)
{
    QStringList list;
    list.reserve(strings.GetCount());
    for (int32_t i = 0; i < strings.GetCount(); ++i)
        list.append(strings[i]);
    return list;
}

void AssignStringArray(TStringArray& strings, const QStringList& list)
{
    strings.RemoveAll();
    for (const QString& s : list)
        strings.Add(s);
}
