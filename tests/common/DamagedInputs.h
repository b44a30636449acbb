// Tables of damaged archive inputs: each must fail with its archive exception cause.
#pragma once

#include "common/ArchiveBytes.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <cstddef>
#include <functional>

struct TDamagedInput
{
    const char* what;
    QByteArray bytes;
    int cause;
};

// The cause of the archive exception that read throws on the bytes, or -1 when it throws none.
inline int LoadCause(const QByteArray& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        LoadBytes(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

template <size_t N>
void ExpectLoadCauses(const TDamagedInput (&inputs)[N], const std::function<void(CArchive&)>& read)
{
    for (const TDamagedInput& input : inputs) {
        EXPECT_EQ(LoadCause(input.bytes, read), input.cause) << input.what;
    }
}

// Every proper prefix of a readable record runs out of bytes: end of file, never a crash or a
// silent success.
inline void ExpectEveryCutEndsEarly(const QByteArray& bytes, const std::function<void(CArchive&)>& read)
{
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        EXPECT_EQ(LoadCause(bytes.left(n), read), CArchiveException::endOfFile) << "cut at " << n;
    }
}
