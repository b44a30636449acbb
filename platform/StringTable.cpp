/*
 * Turns the compiled-in, tab-separated text into a map from id to text. The bytes pass through
 * ParseStringTable, which splits them into lines and accepts or reports each one by itself, so one
 * bad line does not cost the others. The first call of LoadString or HasString builds the map, and
 * both then only read that shared copy.
 */
#include "platform/StringTable.h"

#include <QtCore/QDebug>

#include <unordered_map>
#include <unordered_set>

// Declared outside namespace fx, since the same declarations inside it would name different
// variables to the linker.
extern const unsigned char fxEmbeddedStrings[];
extern const std::size_t fxEmbeddedStringsSize;

namespace fx {
namespace {

bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool ParseId(QByteArrayView field, uint32_t& id)
{
    // Ten digits are the length of 4294967295. The limit also keeps the sum below from
    // overflowing: the largest input, 9999999999, fits in 64 bits. Leading zeros count towards the
    // ten.
    if (field.isEmpty() || field.size() > 10)
        return false;
    uint64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value == 0 || value > 0xFFFFFFFFu)
        return false;
    id = static_cast<uint32_t>(value);
    return true;
}

// Resolves \n, \t, \r and \\; anything else after a backslash is an error.
bool Unescape(QByteArrayView field, QByteArray& out, QString& error)
{
    out.clear();
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            out.append(c);
            continue;
        }
        if (i + 1 == field.size()) {
            error = QStringLiteral("a backslash ends the text");
            return false;
        }
        // Stepping past the escaped character keeps it from being read again: two backslashes
        // followed by n give one backslash and the letter n, not a line break.
        switch (field[++i]) {
        case 'n': out.append('\n'); break;
        case 't': out.append('\t'); break;
        case 'r': out.append('\r'); break;
        case '\\': out.append('\\'); break;
        default:
            error = QStringLiteral("unknown escape \\%1").arg(QLatin1Char(field[i]));
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<StringTableEntry> ParseStringTable(QByteArrayView data, std::vector<StringTableError>* errors)
{
    std::vector<StringTableEntry> entries;
    std::unordered_set<uint32_t> ids;
    std::unordered_set<QString> names;
    auto fail = [errors](int line, const QString& message) {
        if (errors)
            errors->push_back({line, message});
    };

    int lineNumber = 0;
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0)
            end = data.size();
        const QByteArrayView line = data.sliced(pos, end - pos);
        // Steps over the line break. A last line without one ends at data.size(), so pos then lies
        // past the end and the loop stops; a final line break adds no empty line.
        pos = end + 1;
        ++lineNumber;

        if (line.isEmpty() || line.front() == '#')
            continue;
        // Comes after the test for comments, which may therefore hold a carriage return. A table
        // saved with CRLF line ends has its other lines refused here.
        if (line.contains('\r')) {
            fail(lineNumber, QStringLiteral("a carriage return in the line (write \\r in the text)"));
            continue;
        }
        const qsizetype tab1 = line.indexOf('\t');
        // Guards against a missing first tab, as searching from tab1 + 1 would then start at 0. A
        // third tab is refused as well, so a tab inside the text has to be written as an escape.
        const qsizetype tab2 = tab1 < 0 ? -1 : line.indexOf('\t', tab1 + 1);
        if (tab2 < 0 || line.indexOf('\t', tab2 + 1) >= 0) {
            fail(lineNumber, QStringLiteral("expected three fields separated by single tabs"));
            continue;
        }
        StringTableEntry entry;
        if (!ParseId(line.first(tab1), entry.id)) {
            fail(lineNumber, QStringLiteral("the id is not a decimal number from 1 to 4294967295"));
            continue;
        }
        const QByteArrayView name = line.sliced(tab1 + 1, tab2 - tab1 - 1);
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), IsNameChar)) {
            fail(lineNumber, QStringLiteral("the name must be letters, digits and underscores"));
            continue;
        }
        QByteArray text;
        QString escapeError;
        if (!Unescape(line.sliced(tab2 + 1), text, escapeError)) {
            fail(lineNumber, escapeError);
            continue;
        }
        entry.name = QString::fromLatin1(name);
        entry.text = QString::fromUtf8(text);
        // fromUtf8 puts replacement characters in place of malformed bytes instead of failing, so
        // only valid input converts back to the same bytes.
        if (entry.text.toUtf8() != text) {
            fail(lineNumber, QStringLiteral("the text is not valid UTF-8"));
            continue;
        }
        // Runs after the checks of the fields, so a line refused by those does not reserve its id
        // or name for a later, correct line.
        if (!ids.insert(entry.id).second) {
            fail(lineNumber, QStringLiteral("id %1 appears twice").arg(entry.id));
            continue;
        }
        if (!names.insert(entry.name).second) {
            fail(lineNumber, QStringLiteral("name %1 appears twice").arg(entry.name));
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

QByteArrayView EmbeddedStringTable()
{
    return QByteArrayView(reinterpret_cast<const char*>(fxEmbeddedStrings),
                          static_cast<qsizetype>(fxEmbeddedStringsSize));
}

} // namespace fx

namespace {

const std::unordered_map<uint32_t, QString>& Table()
{
    // A function-local static is initialised once even when several threads make the first call
    // together; the others wait for the parse to end.
    static const std::unordered_map<uint32_t, QString> table = [] {
        std::vector<fx::StringTableError> errors;
        std::unordered_map<uint32_t, QString> byId;
        for (auto& entry : fx::ParseStringTable(fx::EmbeddedStringTable(), &errors))
            byId.emplace(entry.id, std::move(entry.text));
        for (const auto& error : errors) // the table's own test keeps these out of a release
            qWarning("strings.tsv line %d: %s", error.line, qPrintable(error.message));
        return byId;
    }();
    return table;
}

} // namespace

QString LoadString(uint32_t id)
{
    const auto& table = Table();
    const auto it = table.find(id);
    // A missing id and an entry with empty text look the same to the caller; HasString tells them
    // apart.
    return it == table.end() ? QString() : it->second;
}

bool HasString(uint32_t id)
{
    return Table().count(id) != 0;
}
