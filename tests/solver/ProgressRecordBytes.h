// Progress records as the solver writes them, for the reader's tests and benchmark.
#pragma once

#include <QtCore/QByteArray>

#include <cstdint>
#include <cstring>
#include <vector>

namespace fxtest {

inline void AppendInt32(QByteArray& bytes, int32_t value)
{
    bytes.append(reinterpret_cast<const char*>(&value), 4);
}

inline void AppendFloat(QByteArray& bytes, float value)
{
    bytes.append(reinterpret_cast<const char*>(&value), 4);
}

// One record: the word, five values, then per probe its number and three values.
inline QByteArray ProgressRecord(int32_t word, float value, const std::vector<float>& probes = {},
                                 int32_t countOverride = -2)
{
    QByteArray bytes;
    AppendInt32(bytes, word);
    for (int i = 0; i < 5; ++i)
        AppendFloat(bytes, value);
    const int32_t count = static_cast<int32_t>(probes.size() / 3);
    AppendInt32(bytes, countOverride == -2 ? count : countOverride);
    for (int32_t p = 0; p < count; ++p) {
        AppendInt32(bytes, p);
        for (int v = 0; v < 3; ++v)
            AppendFloat(bytes, probes[static_cast<size_t>(3 * p + v)]);
    }
    return bytes;
}

} // namespace fxtest
