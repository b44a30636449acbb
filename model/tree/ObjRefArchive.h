// Archive forms of counted members, following the ownership rules: a member read from an
// archive is cleared, read, then referenced and stored.
#pragma once

#include "model/tree/ObjBase.h"
#include "platform/Archive.h"

#include <utility>

namespace fx {

// Reads a counted member from a loading archive: the member is cleared, an object of class T (or
// derived) is read and stored with a reference added. A failed read leaves the member cleared;
// an object still being read (the reader or one holding it) is refused, as the reference would
// make it hold itself.
// The reference it held is released only after the read, so an object this archive delivered
// before stays alive for the archive's back references.
template <class T>
void ReadObjRef(CArchive& ar, RefPtr<T>& member)
{
    // Nothing held and nothing stored, as for most members of an object being read.
    if (!member && ar.TakeNullObject())
        return;
    const RefPtr<T> old = std::move(member);
    member.Store(ReadHeldObjectOf<T>(ar));
}
// The same for a member kept as a plain counted pointer.
template <class T>
void ReadObjRef(CArchive& ar, T*& member)
{
    const RefPtr<T> old = RefPtr<T>::Adopt(std::exchange(member, nullptr));
    T* object = ReadHeldObjectOf<T>(ar);
    if (object)
        object->AddRef();
    member = object;
}

// Writes a counted member: a class tag on its first appearance, a back reference later, a null
// marker for none.
template <class T>
void WriteObjRef(CArchive& ar, const RefPtr<T>& member)
{
    ar.WriteObject(member.Get());
}

} // namespace fx
