// Packed program versions (major in bits 24-31, minor in 16-23, build in 0-15) and their texts.
#pragma once

#include <QtCore/QString>

#include <cstdint>

// What a file without version information answers.
inline constexpr uint32_t kUnknownVersion = 0xFFFFFFFFu;

constexpr uint32_t PackVersion(uint32_t major, uint32_t minor, uint32_t build)
{
    return (major & 0xFFu) << 24 | (minor & 0xFFu) << 16 | (build & 0xFFFFu);
}
constexpr uint32_t VersionMajor(uint32_t packed) { return packed >> 24; }
constexpr uint32_t VersionMinor(uint32_t packed) { return (packed >> 16) & 0xFFu; }
constexpr uint32_t VersionBuild(uint32_t packed) { return packed & 0xFFFFu; }

// The program's own version, 16.00.0000. Linux programs carry no version resource, so it is
// compiled in, and no file header is ever written below it.
inline constexpr uint32_t kProgramVersion = PackVersion(16, 0, 0);

// The ten-character text: major as two digits with a leading zero shown as a blank, minor as
// two digits, build as four (" 9.05.0012", "16.00.0000"); kUnknownVersion gives " 0.00.0000".
// Numbers that do not fit their digits are clipped (99, 99, 9999), so the text stays ten long.
QString FormatVersionNumber(uint32_t packed);
// FormatVersionNumber without its leading blank ("9.05.0012").
QString FormatVersion(uint32_t packed);

// The version recorded in a file's version resource. Files on Linux have none, so this answers
// kUnknownVersion for every path.
uint32_t GetFileVersion(const QString& path);
