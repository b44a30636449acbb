#include "foundation/Paths.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Elements = std::vector<std::pair<int, QString>>;

class CElementRecorder : public IPathElementProcessor
{
public:
    bool ProcessElement(PathElementKind kind, QStringView text) override
    {
        elements.emplace_back(kind, text.toString());
        return static_cast<int>(elements.size()) < stopAfter;
    }
    Elements elements;
    int stopAfter = 1000;
};

std::string Show(const Elements& elements)
{
    std::string s;
    for (const auto& [kind, text] : elements)
        s += std::to_string(kind) + ":" + text.toStdString() + " ";
    return s;
}

// n elements: n - 1 folders and a last name.
QString PathOfElements(int n)
{
    QString path;
    for (int i = 1; i < n; ++i)
        path += QStringLiteral("d%1/").arg(i);
    return path + QStringLiteral("f");
}

struct ParseCase
{
    const char* path;
    PathParseResult result;
    Elements elements;
};

TEST(ParsePath, SplitsIntoTypedElements)
{
    const ParseCase cases[] = {
        {"", PathParseResult::Ok, {}},
        {"/", PathParseResult::Ok, {{PATH_ROOT, ""}}},
        {"/work/sub/data.txt", PathParseResult::Ok,
         {{PATH_ROOT, ""}, {PATH_FOLDER, "work"}, {PATH_FOLDER, "sub"}, {PATH_NAME, "data.txt"}}},
        {"work/", PathParseResult::Ok, {{PATH_FOLDER, "work"}}},
        {"./a/../b", PathParseResult::Ok,
         {{PATH_DOT, "."}, {PATH_FOLDER, "a"}, {PATH_DOTDOT, ".."}, {PATH_NAME, "b"}}},
        // Other names that begin with a point are folders or names like any other.
        {".config/.x", PathParseResult::Ok, {{PATH_FOLDER, ".config"}, {PATH_NAME, ".x"}}},
        {"...", PathParseResult::Ok, {{PATH_NAME, "..."}}},
        // A last "." or ".." without a separator after it is a last name.
        {"a/..", PathParseResult::Ok, {{PATH_FOLDER, "a"}, {PATH_NAME, ".."}}},
        // Texts stored by the Windows program separate with backslashes.
        {"..\\lib\\x.lib", PathParseResult::Ok,
         {{PATH_DOTDOT, ".."}, {PATH_FOLDER, "lib"}, {PATH_NAME, "x.lib"}}},
        // A drive letter has no meaning on Linux: "C:" is an ordinary, relative name.
        {"C:", PathParseResult::Ok, {{PATH_NAME, "C:"}}},
        {"C:/work", PathParseResult::Ok, {{PATH_FOLDER, "C:"}, {PATH_NAME, "work"}}},
        // An empty element between two separators stops the parse.
        {"/work//x", PathParseResult::EmptyElement, {{PATH_ROOT, ""}, {PATH_FOLDER, "work"}}},
        {"//server/share", PathParseResult::EmptyElement, {{PATH_ROOT, ""}}},
        {"a\\/b", PathParseResult::EmptyElement, {{PATH_FOLDER, "a"}}},
    };
    for (const ParseCase& c : cases) {
        CElementRecorder recorder;
        EXPECT_EQ(ParsePath(QString::fromUtf8(c.path), &recorder), c.result) << c.path;
        EXPECT_EQ(Show(recorder.elements), Show(c.elements)) << c.path;
    }
}

TEST(ParsePath, RefusalsOfTheProcessorAndAMissingProcessor)
{
    EXPECT_EQ(ParsePath(u"/a/b", nullptr), PathParseResult::NoProcessor);
    CElementRecorder recorder;
    recorder.stopAfter = 2;
    EXPECT_EQ(ParsePath(u"/a/b/c", &recorder), PathParseResult::Aborted);
    EXPECT_EQ(recorder.elements.size(), 2u);
}

TEST(ParsePath, ThirtyTwoElementsFitTheStackAndAThirtyThirdStopsTheParse)
{
    const QString fits = PathOfElements(CParsedPath::kCapacity);
    CParsedPath full;
    EXPECT_EQ(ParsePath(fits, &full), PathParseResult::Ok);
    EXPECT_EQ(full.Count(), 32);
    EXPECT_EQ(full.Last().text, u"f");

    const QString tooMany = PathOfElements(CParsedPath::kCapacity + 1);
    CParsedPath overflow;
    EXPECT_EQ(ParsePath(tooMany, &overflow), PathParseResult::Aborted);
    EXPECT_EQ(overflow.Count(), 32);

    QString out;
    EXPECT_FALSE(ResolveRelativePath(tooMany, u"/base/", out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(RelativePathTo(u"/x", QStringLiteral("/") + tooMany, out));
    // 31 elements of the path on top of the base's root and one folder overflow the base's stack.
    EXPECT_FALSE(ResolveRelativePath(PathOfElements(31), u"/base/", out));
    EXPECT_TRUE(ResolveRelativePath(PathOfElements(30), u"/base/", out));
}

TEST(WritePathElements, WritesTheWrittenFormAndRefusesWhatDoesNotFit)
{
    const QString path = QStringLiteral("\\a\\.\\..\\b");
    CParsedPath parsed;
    ASSERT_EQ(ParsePath(path, &parsed), PathParseResult::Ok);
    QString out;
    ASSERT_TRUE(WritePathElements(parsed.begin(), parsed.end(), out));
    EXPECT_EQ(out, u"/a/./../b");

    // "/a/./../b" is 9 characters: with its terminator it needs a capacity of 10.
    for (int capacity : {10, 9, 3, 1, 0}) {
        QString bounded;
        EXPECT_EQ(WritePathElements(parsed.begin(), parsed.end(), bounded, capacity), capacity >= 10)
            << capacity;
        EXPECT_LT(bounded.size(), std::max(capacity, 1)) << capacity;
    }
}

TEST(AppendParentSteps, WritesCountStepsWhenTheyFit)
{
    QString out = QStringLiteral("x");
    EXPECT_TRUE(AppendParentSteps(2, out, 8));
    EXPECT_EQ(out, u"x../../");
    EXPECT_FALSE(AppendParentSteps(1, out, 10)); // 7 + 3 + terminator
    EXPECT_EQ(out, u"x../../");
    EXPECT_TRUE(AppendParentSteps(0, out, 8));
    EXPECT_FALSE(AppendParentSteps(-1, out, 100));
}

struct ConversionCase
{
    const char* path;
    const char* base;
    bool ok;
    const char* result;
};

// Runs a conversion over a table; a failed conversion must leave its output empty.
template <size_t N, class Convert>
void CheckConversions(const ConversionCase (&cases)[N], Convert convert)
{
    for (const ConversionCase& c : cases) {
        QString out = QStringLiteral("stale");
        EXPECT_EQ(convert(QString::fromUtf8(c.path), QString::fromUtf8(c.base), out), c.ok)
            << c.path << " against " << c.base;
        EXPECT_EQ(out, QString::fromUtf8(c.result)) << c.path << " against " << c.base;
    }
}

TEST(ResolveRelativePath, ResolvesAgainstTheBaseFolder)
{
    const ConversionCase cases[] = {
        {"sub/data.txt", "/work/box.hqd", true, "/work/sub/data.txt"},
        {"../work/sub/data.txt", "/other/box.hqd", true, "/work/sub/data.txt"},
        // An absolute path is written back unchanged, its "." and ".." included.
        {"/work/./sub/../data.txt", "/other/box.hqd", true, "/work/./sub/../data.txt"},
        // A base that ends with a separator keeps its last folder; one that ends with a name loses it.
        {"x", "/work/", true, "/work/x"},
        {"x", "/work", true, "/x"},
        {"./a/./b/", "/work/", true, "/work/a/b/"},
        {"", "/work/box.hqd", true, "/work/"},
        {"..\\lib\\x.lib", "/home/u/proj/box.hqd", true, "/home/u/lib/x.lib"},
        {"x", "", true, "x"},
        {"../x", "rel/base/file", true, "rel/x"},
        // More ".." than the base has folders fails; the root is never popped.
        {"../../x", "/work/", false, ""},
        {"../x", "/", false, ""},
        {"../x", "", false, ""},
        {"../../x", "rel/file", false, ""},
        // A ".." can't climb out of a "." or ".." of a relative base: that would name another place.
        {"../x", "../", false, ""},
        {"../x", "a/./", false, ""},
        {"x", "/work//box.hqd", false, ""},
        {"a//x", "/work/", false, ""},
    };
    CheckConversions(cases, [](QStringView path, QStringView base, QString& out) {
        return ResolveRelativePath(path, base, out);
    });
}

TEST(ResolveRelativePath, RefusesAnOutputThatDoesNotFit)
{
    QString out;
    EXPECT_TRUE(ResolveRelativePath(u"sub/x", u"/work/", out, 12)); // "/work/sub/x" + terminator
    EXPECT_EQ(out, u"/work/sub/x");
    EXPECT_FALSE(ResolveRelativePath(u"sub/x", u"/work/", out, 11));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(ResolveRelativePath(u"/work/sub/x", u"/", out, 11));
    EXPECT_TRUE(out.isEmpty());
}

TEST(RelativePathTo, MakesPathsRelativeToTheBaseFolder)
{
    const ConversionCase cases[] = {
        {"/work/sub/data.txt", "/work/box.hqd", true, "sub/data.txt"},
        {"/work/sub/data.txt", "/other/box.hqd", true, "../work/sub/data.txt"},
        // Only the root in common on Linux; nothing in common (an absolute path against a relative
        // base, where Windows had another drive) keeps the path whole.
        {"/work/sub/data.txt", "work/", true, "/work/sub/data.txt"},
        {"rel/x", "/work/box.hqd", true, "rel/x"},
        // The same file gives an empty text; the path used up before the base gives steps up.
        {"/work/box.hqd", "/work/box.hqd", true, ""},
        {"/work/", "/work/", true, ""},
        {"/work/", "/work/sub/deeper/box.hqd", true, "../../"},
        {"/work/box.hqd", "/work/box.hqd/", true, "../box.hqd"},
        {"/a/b/c.txt", "/a/x/y/z.hqd", true, "../../b/c.txt"},
        {"/work/sub/data.txt", "", true, "/work/sub/data.txt"},
        // Linux file names are case-sensitive: /Work is not /work.
        {"/Work/x", "/work/", true, "../Work/x"},
        {"/work/x", "/work/", true, "x"},
        {"\\work\\sub\\x", "/work/box.hqd", true, "sub/x"},
        // Steps up through a "." or ".." of the base cannot be counted.
        {"/work/x", "/work/../other/box.hqd", false, ""},
        {"/work/x", "/work/./box.hqd", false, ""},
        {"/work//x", "/work/", false, ""},
    };
    CheckConversions(cases, [](QStringView path, QStringView base, QString& out) {
        return RelativePathTo(path, base, out);
    });
}

TEST(RelativePathTo, ResolvingTheAnswerGivesThePathBack)
{
    const char* paths[] = {"/work/sub/data.txt", "/work/box.hqd", "/a/b/c/d.txt", "/x", "/work/sub/"};
    const char* bases[] = {"/work/box.hqd", "/work/sub/", "/other/deep/er/box.hqd", "/", "/a/b/c/"};
    for (const char* path : paths) {
        for (const char* base : bases) {
            if (std::string_view(path) == base)
                continue; // the same file gives an empty text, which names the base's folder
            QString relative;
            ASSERT_TRUE(RelativePathTo(QString::fromUtf8(path), QString::fromUtf8(base), relative));
            QString back;
            ASSERT_TRUE(ResolveRelativePath(relative, QString::fromUtf8(base), back))
                << relative.toStdString();
            EXPECT_EQ(back, QString::fromUtf8(path)) << path << " against " << base;
        }
    }
}

TEST(PathPositions, ExtensionAndFileNamePositions)
{
    struct Case
    {
        const char* text;
        qsizetype extension;
        qsizetype fileName;
    };
    const Case cases[] = {
        {"/p/box.hqd", 6, 3},
        {"/p/box", 6, 3},
        {"/p.d/box", 8, 5},   // a point in a folder name is no extension
        {"/p/box.tar.gz", 10, 3},
        {".hqd", 0, 0},       // a name that starts with its only point is all extension
        {"/p/.hqd", 3, 3},
        {"box.", 3, 0},
        {"", 0, 0},
        {"/p/", 3, 3},
        {"a\\b.c", 3, 2},
        {"C:box.hqd", 5, 0},  // no drive letters on Linux
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FindExtensionPart(text), c.extension) << c.text;
        EXPECT_EQ(FindFileNamePart(text), c.fileName) << c.text;
    }
}

} // namespace
