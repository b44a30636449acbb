/*
 * Writes an object list and reads back its count, leaving the elements to the caller's loop.
 */
#include "foundation/ObjectArrayArchive.h"

namespace {
// The smallest stored element: a null tag.
constexpr int64_t kMinObjectBytes = 2;
} // namespace

void WriteObjectArray(CArchive& ar, const CObject* const* items, int32_t count)
{
    ar << count;
    for (int32_t i = 0; i < count; ++i)
        ar.WriteObject(items[i]);
}

int32_t ReadObjectArrayCount(CArchive& ar)
{
    int32_t count = 0;
    ar >> count;
    // With 10 bytes left, a count of 6 is refused.
    ar.CheckCount(count, kMinObjectBytes);
    return count;
}
