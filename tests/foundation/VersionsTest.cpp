/*
 * Checks how three version numbers are packed into one 32-bit value, how that value becomes text,
 * and what is reported for a file that carries no version. The packing checks on constants are
 * done at compile time, the others when the tests run.
 */
#include "foundation/Versions.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

TEST(Versions, PackingKeepsMajorMinorAndBuild)
{
    static_assert(PackVersion(16, 0, 0) == 0x10000000u);
    // The major number takes the top byte, the minor number the next one and the build the low 16
    // bits, so 2, 35 and 167 become 0x02, 0x23 and 0x00A7.
    static_assert(PackVersion(2, 35, 167) == 0x022300A7u);
    static_assert(PackVersion(7, 0, 35) == 0x07000023u);
    static_assert(kProgramVersion == 0x10000000u);
    EXPECT_EQ(VersionMajor(0x022300A7u), 2u);
    EXPECT_EQ(VersionMinor(0x022300A7u), 35u);
    EXPECT_EQ(VersionBuild(0x022300A7u), 167u);
}

TEST(Versions, TextForms)
{
    struct Case
    {
        uint32_t packed;
        const char* number;
        // Unlike the number form, which pads a one-digit major with a blank to keep ten
        // characters, this form has no leading blank.
        const char* version;
    };
    const Case cases[] = {
        {PackVersion(16, 0, 0), "16.00.0000", "16.00.0000"},
        {PackVersion(9, 5, 12), " 9.05.0012", "9.05.0012"},
        {PackVersion(2, 35, 167), " 2.35.0167", "2.35.0167"},
        {PackVersion(0, 0, 0), " 0.00.0000", "0.00.0000"},
        {kUnknownVersion, " 0.00.0000", "0.00.0000"},
        {PackVersion(99, 99, 9999), "99.99.9999", "99.99.9999"},
        // Numbers beyond their digits are clipped, so the text never outgrows ten characters.
        {PackVersion(255, 254, 65534), "99.99.9999", "99.99.9999"},
        {PackVersion(100, 0, 10000), "99.00.9999", "99.00.9999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatVersionNumber(c.packed), QLatin1String(c.number)) << std::hex << c.packed;
        EXPECT_EQ(FormatVersion(c.packed), QLatin1String(c.version)) << std::hex << c.packed;
    }
}

TEST(Versions, FilesCarryNoVersionResource)
{
    EXPECT_EQ(GetFileVersion(QCoreApplication::applicationFilePath()), kUnknownVersion);
    EXPECT_EQ(GetFileVersion(QStringLiteral("/no/such/file")), kUnknownVersion);
}
