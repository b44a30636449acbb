// One object through exact archive bytes: read whole (every byte used) or written alone.
#pragma once

#include "common/ArchiveBytes.h"
#include "model/tree/ObjBase.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

// Reads one object of class T (or derived) from the bytes; all of them must be used.
template <class T>
fx::RefPtr<T> ReadAll(const QByteArray& bytes)
{
    fx::RefPtr<T> object;
    LoadBytes(bytes, [&](CArchive& ar) {
        object.Store(ReadObjectOf<T>(ar));
        EXPECT_EQ(ar.BytesLeft(), 0);
    });
    return object;
}

// Reads one object of class T itself from the bytes into a plainly constructed T, as the archive
// read before classes had a construction for loading: what the archive's object must equal.
template <class T>
fx::RefPtr<T> ReadIntoPlainObject(const QByteArray& bytes)
{
    fx::RefPtr<T> object = fx::MakeRef<T>();
    LoadBytes(bytes, [&](CArchive& ar) {
        uint32_t schema = 0;
        ar.ReadClassExactly(T::GetThisClass(), &schema);
        ar.MapObject(static_cast<const CObject*>(object.Get()));
        CArchive::SchemaScope scope(ar, schema);
        object->Serialize(ar);
        EXPECT_EQ(ar.BytesLeft(), 0);
    });
    return object;
}

inline QByteArray WriteAll(const CObject* object)
{
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(object); });
}
