// The named-id headers: the generator writes exactly one definition a name, refuses tables that
// would give an id two meanings, and the headers in the build agree with the tables compiled in.
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

static_assert(IDS_UNTITLED == 357);
static_assert(IDP_ASK_TO_SAVE == 61444);
static_assert(ID_FILE_SAVE_AS == 57604);
static_assert(ID_FILE_IMPORT_STL == 32925); // named by the string table, used as a command

namespace {

struct TRun
{
    int exitCode = -1;
    QByteArray error;
    QByteArray header;
};

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs the generator on a table (and optionally a table that names some ids already).
TRun Generate(const QByteArray& table, const QByteArray& elsewhere = {})
{
    QTemporaryDir dir;
    TRun run;
    const QString input = dir.filePath(QStringLiteral("ids.tsv"));
    const QString output = dir.filePath(QStringLiteral("out/Ids.h"));
    Write(input, table);
    QStringList arguments{QStringLiteral(FX_ID_HEADER_PY), QStringLiteral("--input"), input,
                          QStringLiteral("--output"), output};
    if (!elsewhere.isNull()) {
        const QString other = dir.filePath(QStringLiteral("other.tsv"));
        Write(other, elsewhere);
        arguments << QStringLiteral("--names-elsewhere") << other << QStringLiteral("--include")
                  << QStringLiteral("platform/Other.h");
    }
    QProcess process;
    process.start(QStringLiteral(FX_PYTHON3), arguments);
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitCode();
    run.error = process.readAllStandardError();
    QFile header(output);
    if (header.open(QIODevice::ReadOnly))
        run.header = header.readAll();
    return run;
}

// name -> id of every definition in a generated header.
std::map<QString, uint32_t> Definitions(const QString& path)
{
    std::map<QString, uint32_t> definitions;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return definitions;
    static const QRegularExpression line(QStringLiteral(R"(^inline constexpr uint32_t (\w+) = (\d+);$)"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
        const auto match = it.next();
        definitions[match.captured(1)] = match.captured(2).toUInt();
    }
    return definitions;
}

} // namespace

TEST(IdHeader, DefinesEachNameOnceInTableOrderLeavingThoseTheOtherTableGivesTheSameId)
{
    struct TCase
    {
        const char* what;
        QByteArray table;
        QByteArray elsewhere;
        QByteArray includes;
        QByteArray definitions;
    };
    const TCase cases[] = {
        {"comments, blank lines and CRLF",
         "# comment\n\n357\tIDS_UNTITLED\tUntitled\r\n61444\tIDP_ASK_TO_SAVE\tSave %s?\n",
         {},
         "#include <cstdint>\n",
         "inline constexpr uint32_t IDS_UNTITLED = 357;\n"
         "inline constexpr uint32_t IDP_ASK_TO_SAVE = 61444;\n"},
        {"a name the other table holds",
         "32925\tID_FILE_IMPORT_STL\n33001\tID_LIB_NEW\n33002\tID_LIB_OPEN\n33002\tID_FILE_IMPORT_STEP\n",
         "32925\tID_FILE_IMPORT_STL\tImport STL\n",
         "#include \"platform/Other.h\"\n"
         "#include <cstdint>\n",
         "// ID_FILE_IMPORT_STL = 32925 comes from platform/Other.h\n"
         "inline constexpr uint32_t ID_LIB_NEW = 33001;\n"
         "inline constexpr uint32_t ID_LIB_OPEN = 33002;\n"
         "inline constexpr uint32_t ID_FILE_IMPORT_STEP = 33002;\n"},
    };
    const QByteArray opening("// Generated from ids.tsv; do not edit.\n"
                             "#pragma once\n"
                             "\n");
    for (const TCase& c : cases) {
        const TRun run = Generate(c.table, c.elsewhere);
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.error.toStdString();
        EXPECT_EQ(run.header, opening + c.includes + "\n" + c.definitions) << c.what;
    }
}

TEST(IdHeader, RefusesATableThatNamesBadlyOrTwice)
{
    struct TCase
    {
        const char* what;
        QByteArray table;
        QByteArray elsewhere;
        const char* message;
    };
    const TCase cases[] = {
        {"no name", "357\n", {}, "ids.tsv line 1: expected id<TAB>name"},
        {"id not a number", "# x\nx357\tIDS_A\n", {}, "ids.tsv line 2: the id 'x357' is not a number"},
        {"negative id", "-1\tIDS_A\n", {}, "the id '-1' is not a number"},
        {"id too large", "4294967296\tIDS_A\n", {}, "the id '4294967296' is not a number"},
        {"name not an identifier", "357\tIDS A\n", {}, "the name 'IDS A' is not an upper-case identifier"},
        {"name lower case", "357\tkUntitled\n", {}, "the name 'kUntitled' is not an upper-case identifier"},
        {"empty name", "357\t\n", {}, "the name '' is not an upper-case identifier"},
        {"name twice", "357\tIDS_A\n358\tIDS_A\n", {}, "ids.tsv line 2: IDS_A is already named on line 1"},
        {"id twice", "357\tIDS_A\n357\tIDS_B\n", {}, "ids.tsv line 2: id 357 is already named on line 1"},
        {"name given another id elsewhere", "33002\tID_A\n", "32925\tID_A\tText\n",
         "ids.tsv: ID_A is 33002 here but 32925 in other.tsv"},
        {"damaged table elsewhere", "33002\tID_A\n", "oops\n", "other.tsv line 1: expected id<TAB>name"},
        {"not UTF-8", QByteArray("357\tIDS_A\t\xff\xfe\n"), {}, "IdHeader.py:"},
    };
    for (const TCase& c : cases) {
        const TRun run = Generate(c.table, c.elsewhere);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.error.contains(c.message)) << c.what << ": " << run.error.toStdString();
        EXPECT_TRUE(run.header.isEmpty()) << c.what << ": no header is written";
    }
}

TEST(IdHeader, TheBuiltStringHeaderNamesEveryEntryOfTheCompiledTable)
{
    const std::map<QString, uint32_t> names = Definitions(QStringLiteral(FX_GENERATED_DIR "/platform/StringIds.h"));
    std::vector<fx::StringTableError> errors;
    const std::vector<fx::StringTableEntry> entries = fx::ParseStringTable(fx::EmbeddedStringTable(), &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(names.size(), entries.size());
    for (const fx::StringTableEntry& entry : entries) {
        const auto found = names.find(entry.name);
        ASSERT_NE(found, names.end()) << entry.name.toStdString();
        EXPECT_EQ(found->second, entry.id) << entry.name.toStdString();
    }
}
