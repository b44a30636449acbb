/*
 * Checks the string table parser on the embedded table and on small tables written inline, and the
 * lookups LoadString and HasString against known and parsed ids. The parsing tests hand bytes to
 * ParseStringTable and look at both results: the entries it returns and the errors it collects
 * through the pointer. A refused line must show up as an error with its line number, while the
 * good lines around it still become entries.
 */
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string Describe(const std::vector<fx::StringTableError>& errors)
{
    std::string out;
    for (const auto& e : errors)
        out += "line " + std::to_string(e.line) + ": " + e.message.toStdString() + "\n";
    return out;
}

} // namespace

TEST(StringTable, EveryLineOfTheShippedTableParses)
{
    std::vector<fx::StringTableError> errors;
    const auto entries = fx::ParseStringTable(fx::EmbeddedStringTable(), &errors);
    EXPECT_TRUE(errors.empty()) << Describe(errors);
    ASSERT_FALSE(entries.empty());

    // Every line that is not a comment or blank became an entry: nothing was skipped quietly.
    const QByteArrayView data = fx::EmbeddedStringTable();
    // Counted without the parser's help. A final line break would leave an empty last piece in the
    // split, which the empty check drops.
    int dataLines = 0;
    for (const QByteArrayView line : QByteArray(data.data(), data.size()).split('\n'))
        if (!line.isEmpty() && line.front() != '#')
            ++dataLines;
    EXPECT_EQ(static_cast<int>(entries.size()), dataLines);

    std::set<uint32_t> ids;
    std::set<QString> names;
    for (const auto& e : entries) {
        EXPECT_TRUE(ids.insert(e.id).second) << "duplicate id " << e.id;
        EXPECT_TRUE(names.insert(e.name).second) << "duplicate name " << e.name.toStdString();
        EXPECT_EQ(LoadString(e.id), e.text);
        EXPECT_TRUE(HasString(e.id));
    }
}

TEST(StringTable, KnownTextsAndUnknownIds)
{
    EXPECT_EQ(LoadString(700), QStringLiteral("Are you sure you want to delete this object?"));
    EXPECT_EQ(LoadString(1554), QStringLiteral("(Drvint %s, Quandrel %s, Solver %s)"));
    EXPECT_TRUE(LoadString(1).isNull());
    EXPECT_FALSE(HasString(1));
    EXPECT_FALSE(HasString(0xFFFFFFFFu));
}

TEST(StringTable, EscapesAndComments)
{
    // Doubled backslashes put a backslash and a letter into the data, for the parser to decode.
    // The last literal is split before the e, which the hex escape would otherwise take as another
    // digit.
    const QByteArray data = "# comment\n"
                            "\n"
                            "10\tA\tone\\ntwo\\tthree\\r\\\\end\n"
                            "11\tB\t\n"
                            "12\tC\tGr\xc3\xbc\xc3\x9f" "e"; // no final newline
    std::vector<fx::StringTableError> errors;
    const auto entries = fx::ParseStringTable(data, &errors);
    EXPECT_TRUE(errors.empty()) << Describe(errors);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, 10u);
    EXPECT_EQ(entries[0].name, "A");
    EXPECT_EQ(entries[0].text, QStringLiteral("one\ntwo\tthree\r\\end"));
    // Empty text still makes an entry; this comparison holds for a null and an empty QString
    // alike.
    EXPECT_EQ(entries[1].text, QString());
    EXPECT_EQ(entries[2].text, QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e"));
}

TEST(StringTable, BadLinesAreReportedWithTheirLineAndSkipped)
{
    struct Case
    {
        const char* line;
        const char* why;
    };
    // 4294967296 is 2^32, one past the largest uint32_t.
    const Case cases[] = {
        {"20\tNAME", "two fields"},
        {"20\tNAME\ttext\textra", "four fields"},
        {"x20\tNAME\ttext", "id not a number"},
        {"0\tNAME\ttext", "id 0"},
        {"4294967296\tNAME\ttext", "id beyond 32 bits"},
        {"\tNAME\ttext", "empty id"},
        {"20\t\ttext", "empty name"},
        {"20\tNA ME\ttext", "blank in the name"},
        {"20\tNAME\tbad \\q escape", "unknown escape"},
        {"20\tNAME\tends in \\", "trailing backslash"},
        {"20\tNAME\ttext\r", "carriage return"},
        {"20\tNAME\t\xff\xfe", "invalid UTF-8"},
    };
    for (const auto& c : cases) {
        const QByteArray data = QByteArray("1\tFIRST\tok\n") + c.line + "\n2\tLAST\tok\n";
        std::vector<fx::StringTableError> errors;
        const auto entries = fx::ParseStringTable(data, &errors);
        ASSERT_EQ(errors.size(), 1u) << c.why;
        EXPECT_EQ(errors[0].line, 2) << c.why;
        ASSERT_EQ(entries.size(), 2u) << c.why;
        EXPECT_EQ(entries[1].id, 2u) << c.why;
    }
}

TEST(StringTable, DuplicateIdsAndNamesKeepTheFirst)
{
    const QByteArray data = "5\tA\tfirst\n5\tB\tsecond\n6\tA\tthird\n";
    std::vector<fx::StringTableError> errors;
    const auto entries = fx::ParseStringTable(data, &errors);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "first");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[1].line, 3);
}
