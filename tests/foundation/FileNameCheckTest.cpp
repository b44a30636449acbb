/*
 * Checks that only a bare file name passes as safe and that a child path is built from such a name
 * alone.
 */
#include "foundation/FileNameCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameCheck, OnlyBareFileNamesPass)
{
    struct Case
    {
        QString name;
        bool safe;
    };
    // Dots are refused only as the whole names "." and "..". A backslash is refused like a slash,
    // although Linux allows it in a name. The length limit is 255 bytes as encoded, not
    // characters.
    const Case cases[] = {
        {QStringLiteral("Case1-submodel.hqd"), true},
        {QStringLiteral("a..b"), true},
        {QStringLiteral("...") , true},
        {QStringLiteral(".hidden"), true},
        {QStringLiteral("Grüße"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("../x"), false},
        {QStringLiteral("sub/x"), false},
        {QStringLiteral("/etc"), false},
        {QStringLiteral("..\\x"), false},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {QString(255, u'n'), true},
        {QString(256, u'n'), false},
        // 128 two-byte characters are 256 bytes on disk.
        {QString(128, QChar(0x00FC)), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSafeFileName(c.name), c.safe) << c.name.toStdString();
    }
}

TEST(FileNameCheck, BuildsChildPathsOnlyForSafeNames)
{
    QString path = QStringLiteral("stale");
    EXPECT_TRUE(BuildChildPath(u"/task", u"case.dat", path));
    EXPECT_EQ(path, u"/task/case.dat");
    // A separator at the end of the folder is not doubled.
    EXPECT_TRUE(BuildChildPath(u"/task/", u"case.dat", path));
    EXPECT_EQ(path, u"/task/case.dat");
    // path still holds the last good result, so finding it empty shows that a refusal clears it
    // and no caller goes on with an old path.
    EXPECT_FALSE(BuildChildPath(u"/task", u"../case.dat", path));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_FALSE(BuildChildPath(u"/task", u"..", path));
}

} // namespace
