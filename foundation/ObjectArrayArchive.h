// The archive form of an object list: a signed 32-bit count, then each element with the archive's
// object writing (a class tag and its fields the first time, a back reference after that).
#pragma once

#include "foundation/Arrays.h"
#include "platform/Archive.h"

#include <cstdint>

void WriteObjectArray(CArchive& ar, const CObject* const* items, int32_t count);

template <class T>
void WriteObjectArray(CArchive& ar, const TGrowArray<T*>& items)
{
    ar << items.GetCount();
    for (const T* item : items)
        ar.WriteObject(item);
}

// The count of a stored object list, checked before anything is allocated: a negative count is
// refused (generic), and one that even null tags could not fit in the bytes left is end of file.
int32_t ReadObjectArrayCount(CArchive& ar);

// Reads a stored list of objects of class T (or derived), handing each to take as it arrives, so
// the elements read before a failure already have their owner.
template <class T, class Take>
void ReadObjectArray(CArchive& ar, Take&& take)
{
    const int32_t count = ReadObjectArrayCount(ar);
    for (int32_t i = 0; i < count; ++i)
        take(ReadObjectOf<T>(ar));
}

// The same for a list that holds (owns or counts) its elements: an element still being read (the
// list's holder or one holding it) is refused, as ReadHeldObject does.
template <class T, class Take>
void ReadHeldObjectArray(CArchive& ar, Take&& take)
{
    const int32_t count = ReadObjectArrayCount(ar);
    for (int32_t i = 0; i < count; ++i)
        take(ReadHeldObjectOf<T>(ar));
}
