#include "foundation/PathParts.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplaceExtension, ReplacesOrAddsTheExtension)
{
    EXPECT_EQ(ReplaceExtension(u"/p/box.hqd", u"htm"), u"/p/box.htm");
    EXPECT_EQ(ReplaceExtension(u"/p/box", u"xml"), u"/p/box.xml");
    EXPECT_EQ(ReplaceExtension(u"/p.d/box", u"xml"), u"/p.d/box.xml");
    EXPECT_EQ(ReplaceExtension(u"/p/box.tar.gz", u"zip"), u"/p/box.tar.zip");
    EXPECT_EQ(ReplaceExtension(u"/p/box.hqd", u""), u"/p/box.");
}

TEST(MakeAbsolutePath, AnswersEmptyRatherThanAWrongOrCutPath)
{
    EXPECT_EQ(MakeAbsolutePath(u"sub/data.txt", u"/work/box.hqd"), u"/work/sub/data.txt");
    EXPECT_EQ(MakeAbsolutePath(u"/abs/x", u"/work/box.hqd"), u"/abs/x");
    // More ".." than the base has: no path rather than the relative text "x".
    EXPECT_EQ(MakeAbsolutePath(u"../../x", u"/work/"), u"");
    // Too long for the output: no path rather than a cut one.
    EXPECT_EQ(MakeAbsolutePath(u"sub/data.txt", u"/work/box.hqd", 18), u"");
    EXPECT_EQ(MakeAbsolutePath(u"sub/data.txt", u"/work/box.hqd", 19), u"/work/sub/data.txt");
    const QString longName(kMaxPathChars, u'n');
    EXPECT_EQ(MakeAbsolutePath(longName, u"/work/"), u"");
}

TEST(MakeRelativePath, KeepsThePathWhenItCannotBeMadeRelative)
{
    EXPECT_EQ(MakeRelativePath(u"/work/sub/data.txt", u"/work/box.hqd"), u"sub/data.txt");
    EXPECT_EQ(MakeRelativePath(u"/work/sub/data.txt", u"/other/box.hqd"), u"../work/sub/data.txt");
    // Not countable through the base's ".."; too long for the output: the path as it was.
    EXPECT_EQ(MakeRelativePath(u"/work/x", u"/work/../o/box.hqd"), u"/work/x");
    EXPECT_EQ(MakeRelativePath(u"/work/sub/data.txt", u"/other/box.hqd", 10), u"/work/sub/data.txt");
}

struct PartCase
{
    const char* path;
    const char* reference;
    const char* part;
};

TEST(PathPart, TheDifferingPartAndItsWayBack)
{
    const PartCase cases[] = {
        {"/p/box.hqd", "/p/box.hqd", ""},
        {"/p/box.hqd", "/p/box.bak", ".hqd"},
        {"/p/box.hqd", "/p/other.hqd", "box.hqd"},
        {"/p/box.hqd", "/q/box.hqd", "/p/box.hqd"},
        {"/p/box.hqd", "/p/box", ".hqd"},
        {"/p/box.tar.gz", "/p/box.tar.bz2", ".gz"},
        // Linux names are case-sensitive: Box.hqd is another file.
        {"/p/Box.hqd", "/p/box.hqd", "Box.hqd"},
        {"/P/box.hqd", "/p/box.hqd", "/P/box.hqd"},
        // Without an extension of its own the path is not "only the extension differs": an empty
        // part would give the reference back.
        {"/p/box", "/p/box.bak", "box"},
        // A file name that reads back as an extension is stored as the whole path.
        {"/p/.hqd", "/p/box.hqd", "/p/.hqd"},
        {"/p/.hqd", "/q/box.hqd", "/p/.hqd"},
    };
    for (const PartCase& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        const QString reference = QString::fromUtf8(c.reference);
        const QString part = GetDifferingPathPart(path, reference);
        EXPECT_EQ(part, QString::fromUtf8(c.part)) << c.path << " against " << c.reference;
        EXPECT_EQ(ApplyPathPart(part, reference), path) << c.path << " against " << c.reference;
    }
}

TEST(PathPart, RelativeAndExtensionOnlyPaths)
{
    // A path without a folder is answered by its name; a path that is only an extension, whole.
    EXPECT_EQ(GetDifferingPathPart(u"box.hqd", u"/p/other.hqd"), u"box.hqd");
    EXPECT_EQ(GetDifferingPathPart(u".hqd", u"/p/box.bak"), u".hqd");
}

TEST(PathPart, ApplyingStoredParts)
{
    struct Case
    {
        const char* part;
        const char* base;
        const char* path;
    };
    const Case cases[] = {
        {"", "/p/box.bak", "/p/box.bak"},
        {".hqd", "/p/box.bak", "/p/box.hqd"},
        {".fld", "/p/box", "/p/box.fld"},
        {".lst", "", ".lst"},
        {"other.hqd", "/p/box.bak", "/p/other.hqd"},
        {"other.hqd", "box.bak", "other.hqd"},
        {"/q/x.hqd", "/p/box.bak", "/q/x.hqd"},
        {"sub/x.hqd", "/p/box.bak", "sub/x.hqd"},
        {"sub\\x.hqd", "/p/box.bak", "sub\\x.hqd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyPathPart(QString::fromUtf8(c.part), QString::fromUtf8(c.base)),
                  QString::fromUtf8(c.path))
            << c.part << " against " << c.base;
    }
}

} // namespace
