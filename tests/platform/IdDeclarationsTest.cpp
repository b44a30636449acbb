// String and command ids are named once, in the headers generated from strings.tsv and
// commands.tsv: no source of the program declares a constant of its own for one. A constant counts
// as a string id when its value is in the string table and the code hands it to a string loader or
// it is an unsigned constant named as a text's id (a control id that is never loaded as a text is
// left alone), and as a command id when its value is a command's and it is declared as a command
// would be: an unsigned id, an enumerator or a kCmd name (a count that happens to equal a
// command's number is left alone). A declaration of a generated name is always one too many.
#include "SourceScan.h"

#include "platform/StringTable.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

struct TIdTables
{
    std::map<uint32_t, QString> strings;        // id -> name
    std::map<uint32_t, QStringList> commands;   // id -> names (windows of their own may reuse one)
    std::set<QString> names;                    // every generated name
};

struct TDeclaration
{
    std::size_t source;
    qsizetype position;
    QString name;
    uint32_t value;
    bool enumerator;
    bool isUnsigned;
};

std::vector<std::pair<uint32_t, QString>> ReadTable(const QString& path)
{
    std::vector<std::pair<uint32_t, QString>> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 2)
            rows.emplace_back(fields[0].toUInt(), QString::fromUtf8(fields[1]).trimmed());
    }
    return rows;
}

TIdTables ProgramTables()
{
    TIdTables tables;
    for (const fx::StringTableEntry& entry : fx::ParseStringTable(fx::EmbeddedStringTable())) {
        tables.strings.emplace(entry.id, entry.name);
        tables.names.insert(entry.name);
    }
    for (const auto& [id, name] : ReadTable(QStringLiteral(FX_SOURCE_DIR "/resources/commands.tsv"))) {
        tables.commands[id] << name;
        tables.names.insert(name);
    }
    return tables;
}

// Constants with a plain number: "const[expr] <type> name = N;" and enumerators "name = N".
std::vector<TDeclaration> NumericDeclarations(const std::vector<TSource>& code)
{
    static const QRegularExpression variable(
        QStringLiteral(R"(\b(?:constexpr|const)\b([^;{}()=]*?)\b([A-Za-z_]\w*)\s*=\s*(\d+)[uU]?\s*;)"));
    static const QRegularExpression enumHead(QStringLiteral(R"(\benum\b[^;{}()]*\{)"));
    static const QRegularExpression enumerator(QStringLiteral(R"(^\s*([A-Za-z_]\w*)\s*=\s*(\d+)[uU]?\s*$)"));
    static const QRegularExpression unsignedType(QStringLiteral(R"(\b(?:uint\d+_t|unsigned|UINT|quint\d+)\b)"));
    std::vector<TDeclaration> found;
    for (std::size_t s = 0; s < code.size(); ++s) {
        const QString& text = code[s].text;
        for (auto it = variable.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            found.push_back({s, match.capturedStart(2), match.captured(2), match.captured(3).toUInt(), false,
                             unsignedType.match(match.captured(1)).hasMatch()});
        }
        for (auto it = enumHead.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            const qsizetype open = match.capturedEnd() - 1;
            const qsizetype close = ClosingBracket(text, open, u'{', u'}');
            if (close < 0)
                continue;
            const bool isUnsigned = unsignedType.match(match.captured(0)).hasMatch();
            qsizetype at = open + 1;
            for (const QString& member : SplitArguments(text.mid(open + 1, close - open - 1))) {
                const qsizetype position = text.indexOf(member, at);
                at = position < 0 ? at : position + member.size();
                if (const auto m = enumerator.match(member); m.hasMatch())
                    found.push_back({s, position + m.capturedStart(1), m.captured(1), m.captured(2).toUInt(), true,
                                     isUnsigned});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const TDeclaration& a, const TDeclaration& b) {
        return a.source != b.source ? a.source < b.source : a.position < b.position;
    });
    return found;
}

// A name that says the constant is a text's id ("kStrTitle", "kPositiveMessage", "kNameId").
bool NamedAsText(const QString& name)
{
    static const QRegularExpression text(QStringLiteral(
        R"(^k(?:Str|String|Msg|Message|Prompt|Title|Caption|Text|Cause)[A-Z]|(?:Message|Title|TitleId|Caption|Prompt|Text|Column|NameId|StringId|MessageId|Name|Id)$)"));
    static const QRegularExpression other(QStringLiteral(R"(^k(?:Template|Control|Ctrl|Timer|Edit))"));
    return text.match(name).hasMatch() && !other.match(name).hasMatch();
}

QString Stem(const QString& path)
{
    return path.left(path.lastIndexOf(u'.'));
}

// Each declaration that names a string or command id, as "file:line: what".
QStringList IdDeclarations(const std::vector<TSource>& sources, const TIdTables& tables)
{
    const CStringIdScan scan(sources);
    const std::vector<TSource>& code = scan.Code();
    const std::map<std::size_t, std::set<QString>> loaded = scan.LoadedNames();
    const std::vector<TDeclaration> declarations = NumericDeclarations(code);
    // Where a name is loaded: its own source, the other half of a header/source pair, or a source
    // that includes the header and does not declare the name itself.
    const auto declares = [&declarations](std::size_t s, const QString& name) {
        for (const TDeclaration& d : declarations)
            if (d.source == s && d.name == name)
                return true;
        return false;
    };
    const auto isLoaded = [&](const TDeclaration& d) {
        const QString& path = code[d.source].path;
        const QString include = QStringLiteral("#include \"%1\"").arg(path);
        for (const auto& [s, names] : loaded) {
            if (!names.count(d.name))
                continue;
            if (s == d.source || Stem(code[s].path) == Stem(path))
                return true;
            if (path.endsWith(u".h") && sources[s].text.contains(include) && !declares(s, d.name))
                return true;
        }
        return false;
    };
    QStringList findings;
    for (const TDeclaration& d : declarations) {
        const TSource& source = code[d.source];
        const QString where =
            QStringLiteral("%1:%2: %3 = %4").arg(source.path).arg(source.text.left(d.position).count(u'\n') + 1).arg(d.name).arg(d.value);
        if (tables.names.count(d.name)) {
            findings << where + QStringLiteral(" declares a generated name again");
            continue;
        }
        const auto command = tables.commands.find(d.value);
        if (command != tables.commands.end() && (d.enumerator || d.isUnsigned || d.name.startsWith(u"kCmd"))) {
            findings << where + QStringLiteral(" is command %1").arg(command->second.join(QStringLiteral(" or ")));
            continue;
        }
        const auto string = tables.strings.find(d.value);
        if (string != tables.strings.end() && (isLoaded(d) || (d.isUnsigned && !d.enumerator && NamedAsText(d.name))))
            findings << where + QStringLiteral(" is string %1").arg(string->second);
    }
    return findings;
}

} // namespace

TEST(IdDeclarations, TheScanTellsIdsFromNumbersThatOnlyShareTheirValue)
{
    TIdTables tables;
    tables.strings = {{476, "IDP_ENTER_NUMBER_POSITIVE"}, {1000, "IDS_SOME_TEXT"}, {14130, "IDC_DC_LIBRARY_FILE"}};
    tables.commands = {{32768, {"ID_SELECTED_MENU"}}, {57670, {"ID_HELP"}}, {33002, {"ID_FILE_IMPORT_STEP", "ID_DC_LIBRARY_OPEN_LIBRARY"}}};
    for (const auto& [id, name] : tables.strings)
        tables.names.insert(name);
    tables.names.insert("ID_HELP");
    const std::vector<TSource> sources = {
        {"a/Dlg.h", R"src(#pragma once
class CDlg
{
public:
    enum EControl : int { kFileMenu = 14130, kTree = 14137, kHelp = 57670 };
    static constexpr int kMaxSelectBuffer = 32768;   // a count
    static constexpr int kSpinMaximum = 1000;        // never loaded
    static constexpr uint32_t kOpenCommand = 33002;
};
)src"},
        {"a/Dlg.cpp", R"src(#include "a/Dlg.h"
namespace {
constexpr uint32_t kPositiveMessage = 476;
constexpr uint32_t kTransientTitle = 1000;        // handed to a table that loads it later
constexpr uint32_t kTemplateId = 1000;            // a dialog template's id
// constexpr uint32_t kInAComment = 476;
const char* kText = "kInAString = 476;";
}
void CDlg::Build() { Button(kFileMenu, LoadString(kFileMenu)); AfxMessageBox(LoadString(kPositiveMessage), MB_OK, kPositiveMessage); }
)src"},
        {"b/Other.cpp", R"src(inline constexpr uint32_t IDS_SOME_TEXT = 1000;
void Count() { int kLocal = 476; LoadString(kLocal); }
)src"},
    };
    const QStringList findings = IdDeclarations(sources, tables);
    EXPECT_EQ(findings, QStringList({
                            "a/Dlg.h:5: kFileMenu = 14130 is string IDC_DC_LIBRARY_FILE",
                            "a/Dlg.h:5: kHelp = 57670 is command ID_HELP",
                            "a/Dlg.h:8: kOpenCommand = 33002 is command ID_FILE_IMPORT_STEP or ID_DC_LIBRARY_OPEN_LIBRARY",
                            "a/Dlg.cpp:3: kPositiveMessage = 476 is string IDP_ENTER_NUMBER_POSITIVE",
                            "a/Dlg.cpp:4: kTransientTitle = 1000 is string IDS_SOME_TEXT",
                            "b/Other.cpp:1: IDS_SOME_TEXT = 1000 declares a generated name again",
                        }))
        << findings.join(u'\n').toStdString();
}

TEST(IdDeclarations, NoSourceOfTheProgramNamesAStringOrCommandIdItself)
{
    const TIdTables tables = ProgramTables();
    ASSERT_GT(tables.strings.size(), 1000u);
    ASSERT_GT(tables.commands.size(), 200u);
    const std::vector<TSource> sources = ProgramSources();
    ASSERT_GT(sources.size(), 1000u) << "the scan found too few sources to be looking at the program";
    const QStringList findings = IdDeclarations(sources, tables);
    EXPECT_TRUE(findings.isEmpty()) << "use the names of platform/StringIds.h and platform/CommandIds.h:\n"
                                    << findings.join(u'\n').toStdString();
}
