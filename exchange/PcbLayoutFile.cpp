/*
 * Reads a text board layout into a board, its components and the units its numbers are written in.
 * NextPcbLayoutToken cuts one token at a time, and the parser looks at a single unread token: an
 * Expect call checks it, then steps on. Errors leave the parser as an exception, which
 * ParsePcbLayout turns into a return code, a message and an emptied result. Numbers are stored as
 * written; FindLayoutUnit tells afterwards which unit a quantity uses.
 */
#include "exchange/PcbLayoutFile.h"

#include "foundation/UnitsTable.h"

#include <QtCore/QFile>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

constexpr char kPcbLayoutKeyword[] = "FERNIX-PCB-LAYOUT";

// Carries the finished message, line number included, from the parser to ParsePcbLayout, which
// catches it.
struct TPcbParseError
{
    QString where;
};

// The hyphen is allowed so that the file's opening keyword is one token. An identifier has to
// start with a letter, so "-5" is still read as a number. The cast matters because isalnum is
// undefined for negative char values.
bool IsPcbIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

QString TokenText(const TPcbLayoutToken& t)
{
    switch (t.kind) {
    case TPcbLayoutToken::kEnd: return QStringLiteral("the end of the file");
    case TPcbLayoutToken::kIdentifier: return QStringLiteral("\"%1\"").arg(QString::fromStdString(t.text));
    case TPcbLayoutToken::kString: return QStringLiteral("the string \"%1\"").arg(QString::fromStdString(t.text));
    case TPcbLayoutToken::kNumber: return QStringLiteral("the number %1").arg(t.number);
    default: return QStringLiteral("\"%1\"").arg(QLatin1Char(t.character));
    }
}

// Compares without regard to case, over the whole length: "Board" matches "BOARD", "BOARDS" does
// not.
bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Keeps a view of the text, not a copy, so the caller's buffer must outlive the parser.
class CPcbLayoutParser
{
public:
    explicit CPcbLayoutParser(std::string_view text) { m_in.text = text; }

    void Parse(TPcbLayoutData& out)
    {
        // Loads the first token; the Expect calls below look at m_token before they read on.
        Next();
        ExpectKeyword(kPcbLayoutKeyword);
        ExpectPunctuation('(');
        out.version = ExpectNumber();
        ExpectPunctuation(')');
        // Taken before ExpectKeyword steps past UNITS, while the token still has that word's line.
        out.unitsLine = m_token.line;
        ExpectKeyword("UNITS");
        ExpectPunctuation('(');
        if (IsPunctuation(')'))
            Fail(QStringLiteral("UNITS lists no unit"));
        for (;;) {
            QString quantity = ExpectString();
            ExpectPunctuation('=');
            QString unit = ExpectString();
            out.units.emplace_back(std::move(quantity), std::move(unit));
            // Leaves the closing bracket unread for the Next after the loop, which then loads the
            // first record's keyword. A comma must be followed by another pair, so a trailing
            // comma fails.
            if (IsPunctuation(')'))
                break;
            ExpectPunctuation(',');
        }
        Next();
        while (m_token.kind != TPcbLayoutToken::kEnd) {
            // Saved before Next moves on, so a record gets the line of its keyword even when its
            // values spread over several lines.
            const int line = m_token.line;
            if (IsKeyword("BOARD")) {
                Next();
                auto board = std::make_unique<TPcbLayoutBoard>();
                board->line = line;
                ExpectPunctuation('(');
                board->name = ExpectString();
                ExpectPunctuation(',');
                if (IsKeyword("PLATE"))
                    board->kind = TPcbLayoutBoard::kPlate;
                else if (IsKeyword("SOLID"))
                    board->kind = TPcbLayoutBoard::kSolid;
                else
                    Fail(QStringLiteral("PLATE or SOLID expected, found %1").arg(TokenText(m_token)));
                // The kind was chosen by looking only, so this one step passes over either word.
                Next();
                // The order of the pointers is the order in the file. BOARD("B", PLATE, 0.1, 0.2,
                // 0.0016, 5, 10, 10, 0.3) gives sizes 0.1 and 0.2, thickness 0.0016, power 5 and
                // conductivities 10, 10 and 0.3.
                for (double* v : {&board->sizeX, &board->sizeY, &board->thickness, &board->power,
                                  &board->conductivityX, &board->conductivityY, &board->conductivityZ}) {
                    ExpectPunctuation(',');
                    *v = ExpectNumber();
                }
                ExpectPunctuation(')');
                // Stored only after the closing bracket has been read; a further BOARD replaces
                // the one before.
                out.board = std::move(board);
            } else if (IsKeyword("COMPONENT")) {
                Next();
                TPcbLayoutComponent c;
                c.line = line;
                ExpectPunctuation('(');
                c.name = ExpectString();
                // Extents come in pairs per axis, not as corner points: 1, 3, 2, 5 means x from 1
                // to 3 and y from 2 to 5.
                for (double* v : {&c.x1, &c.x2, &c.y1, &c.y2, &c.height, &c.power, &c.conductivityX,
                                  &c.conductivityY, &c.conductivityZ, &c.contactConductivity}) {
                    ExpectPunctuation(',');
                    *v = ExpectNumber();
                }
                ExpectPunctuation(')');
                out.components.push_back(std::move(c));
            } else {
                Fail(QStringLiteral("BOARD or COMPONENT expected, found %1").arg(TokenText(m_token)));
            }
        }
        // Checked at the end because components may stand before the board. A board without
        // components is accepted.
        if (!out.board)
            Fail(QStringLiteral("no BOARD"));
    }

private:
    [[noreturn]] void Fail(const QString& what) const
    {
        // The line is that of the unread token. The text is inserted last, so a "%1" inside a
        // quoted name is not taken for a placeholder.
        throw TPcbParseError{QStringLiteral("line %1: %2").arg(m_token.line).arg(what)};
    }
    void Next()
    {
        QString where;
        if (!NextPcbLayoutToken(m_in, m_token, where))
            throw TPcbParseError{where};
    }
    bool IsKeyword(const char* word) const
    {
        return m_token.kind == TPcbLayoutToken::kIdentifier && SameWord(m_token.text, word);
    }
    bool IsPunctuation(char c) const
    {
        return m_token.kind == TPcbLayoutToken::kPunctuation && m_token.character == c;
    }
    void ExpectKeyword(const char* word)
    {
        if (!IsKeyword(word))
            Fail(QStringLiteral("%1 expected, found %2").arg(QLatin1String(word), TokenText(m_token)));
        Next();
    }
    void ExpectPunctuation(char c)
    {
        if (!IsPunctuation(c))
            Fail(QStringLiteral("\"%1\" expected, found %2").arg(QLatin1Char(c)).arg(TokenText(m_token)));
        Next();
    }
    double ExpectNumber()
    {
        if (m_token.kind != TPcbLayoutToken::kNumber)
            Fail(QStringLiteral("a number expected, found %1").arg(TokenText(m_token)));
        // Copied out first, as Next overwrites the token.
        const double v = m_token.number;
        Next();
        return v;
    }
    QString ExpectString()
    {
        if (m_token.kind != TPcbLayoutToken::kString)
            Fail(QStringLiteral("a string expected, found %1").arg(TokenText(m_token)));
        // Tokens hold raw bytes; they are decoded as UTF-8 here.
        QString s = QString::fromUtf8(m_token.text.data(), static_cast<qsizetype>(m_token.text.size()));
        Next();
        return s;
    }

    TPcbLayoutText m_in;
    TPcbLayoutToken m_token;
};

} // namespace

// Returns false with a message in where for text that forms no token. The end of the text is a
// success that yields the end token, and asking again yields it again because the position stays
// there.
bool NextPcbLayoutToken(TPcbLayoutText& in, TPcbLayoutToken& token, QString& where)
{
    const std::string_view s = in.text;
    const auto fail = [&](const QString& what) {
        where = QStringLiteral("line %1: %2").arg(in.line).arg(what);
        return false;
    };
    for (;;) {
        while (in.pos < s.size() && std::isspace(static_cast<unsigned char>(s[in.pos]))) {
            if (s[in.pos] == '\n')
                ++in.line;
            ++in.pos;
        }
        if (in.pos + 1 < s.size() && s[in.pos] == '/' && s[in.pos + 1] == '/') {
            // Stops in front of the line break, so the blank-skipping loop above counts it and
            // line numbers stay right.
            while (in.pos < s.size() && s[in.pos] != '\n')
                ++in.pos;
            continue;
        }
        break;
    }
    token = TPcbLayoutToken();
    token.line = in.line;
    if (in.pos >= s.size())
        return true;
    const char c = s[in.pos];
    // Comments have been skipped by now, so a slash here stands alone.
    if (c == '/')
        return fail(QStringLiteral("\"/\" that starts no comment"));
    if (std::isalpha(static_cast<unsigned char>(c))) {
        const size_t start = in.pos;
        while (in.pos < s.size() && IsPcbIdentifierChar(s[in.pos]))
            ++in.pos;
        token.kind = TPcbLayoutToken::kIdentifier;
        token.text.assign(s.substr(start, in.pos - start));
        return true;
    }
    if (c == '"') {
        ++in.pos;
        for (;;) {
            // A string may not cross a line, so the line counter needs no care inside it.
            if (in.pos >= s.size() || s[in.pos] == '\n' || s[in.pos] == '\r')
                return fail(QStringLiteral("a string does not end on its line"));
            char ch = s[in.pos++];
            if (ch == '"')
                break;
            if (ch == '\\') {
                if (in.pos >= s.size() || s[in.pos] == '\n' || s[in.pos] == '\r')
                    return fail(QStringLiteral("a string does not end on its line"));
                ch = s[in.pos++];
            }
            token.text.push_back(ch);
        }
        token.kind = TPcbLayoutToken::kString;
        return true;
    }
    if (c == '(' || c == ')' || c == ',' || c == '=') {
        ++in.pos;
        token.kind = TPcbLayoutToken::kPunctuation;
        token.character = c;
        return true;
    }
    // A number as a stream reads one: sign, digits, a point, an exponent.
    size_t p = in.pos;
    if (p < s.size() && (s[p] == '+' || s[p] == '-'))
        ++p;
    // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." and "+" are
    // not.
    size_t digits = 0;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])))
        ++p, ++digits;
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])))
            ++p, ++digits;
    }
    if (digits == 0) {
        std::string found(s.substr(in.pos, 1));
        return fail(QStringLiteral("\"%1\" is no token").arg(QString::fromLatin1(found.c_str())));
    }
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        size_t q = p + 1;
        if (q < s.size() && (s[q] == '+' || s[q] == '-'))
            ++q;
        // The exponent is taken only when a digit follows: "2e-3" is 0.002, but "2e" is the number
        // 2 followed by the identifier "e".
        if (q < s.size() && std::isdigit(static_cast<unsigned char>(s[q]))) {
            while (q < s.size() && std::isdigit(static_cast<unsigned char>(s[q])))
                ++q;
            p = q;
        }
    }
    // strtod needs a terminated string, which a view does not give. The copy also limits it to the
    // characters scanned above: "0x10" is read as 0, then "x10".
    const std::string number(s.substr(in.pos, p - in.pos));
    token.number = std::strtod(number.c_str(), nullptr);
    // An overflowing value such as 1e999 becomes infinite and is refused here.
    if (!std::isfinite(token.number))
        return fail(QStringLiteral("%1 is not a finite number").arg(QString::fromLatin1(number.c_str())));
    token.kind = TPcbLayoutToken::kNumber;
    in.pos = p;
    return true;
}

// Returns 0 on success and 2 on a parse error; where is written only on an error.
int ParsePcbLayout(std::string_view text, TPcbLayoutData& out, QString& where)
{
    out = TPcbLayoutData();
    try {
        CPcbLayoutParser(text).Parse(out);
    } catch (const TPcbParseError& e) {
        // The parser fills out as it goes, so units or components read before the error must be
        // cleared.
        out = TPcbLayoutData();
        where = e.where;
        return 2;
    }
    return 0;
}

// Returns 1 when the file cannot be opened, otherwise the result of ParsePcbLayout. The path
// appears only in the opening error; parse errors name just the line.
int ReadPcbLayoutFile(const QString& path, TPcbLayoutData& out, QString& where)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out = TPcbLayoutData();
        where = QStringLiteral("%1: %2").arg(path, file.errorString());
        return 1;
    }
    const QByteArray bytes = file.readAll();
    return ParsePcbLayout(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), out, where);
}

// Null when the table lacks the quantity, the file does not list it, or its unit is unknown to the
// table. If the file lists a quantity twice, the first pair with a known unit counts.
const CUnitsUnit* FindLayoutUnit(const TPcbLayoutData& data, const CUnitsTable& table, int quantity)
{
    const CUnitsQuantity* q = table.GetQuantity(quantity);
    if (!q)
        return nullptr;
    for (const auto& [quantityName, unitName] : data.units) {
        if (quantityName.compare(q->GetName(), Qt::CaseInsensitive) != 0)
            continue;
        for (int i = 0; i < q->GetUnitCount(); ++i)
            if (unitName.compare(q->GetUnit(i)->m_name, Qt::CaseInsensitive) == 0)
                return q->GetUnit(i);
    }
    return nullptr;
}
