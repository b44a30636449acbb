// The files of the library tests: whole files read and written in a test folder, bytes patched
// at an offset, and a hand-made tree of nested folders as a library file stores it.
#pragma once

#include "common/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace fxtest {

// Empty when the file cannot be read.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray Patched(QByteArray bytes, qsizetype at, const QByteArray& with)
{
    return bytes.replace(at, with.size(), with);
}

// A library of the node and folder classes whose folders each hold the next, the last nothing.
inline QByteArray NestedFolders(int depth, const char* nodeClass, const char* folderClass)
{
    Bytes b;
    b.newClass(0, nodeClass).i32(1).newClass(0, folderClass).u16(0x8001).i32(1);
    for (int i = 1; i < depth; ++i)
        b.u16(0x8002).u16(0x8001).i32(1);
    b.u16(0x8002).u16(0x8001).i32(0).i32(0).u8(0);
    for (int i = 0; i <= depth; ++i)
        b.i32(1).u8(0);
    return b;
}

} // namespace fxtest
