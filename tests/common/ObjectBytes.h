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

inline QByteArray WriteAll(const CObject* object)
{
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(object); });
}
