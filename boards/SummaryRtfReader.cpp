/*
 * Reads the RTF bytes once, front to back, with a stack of group states that holds the formatting
 * in force. Characters gather in m_text and reach the document only through FlushText, which gives
 * the whole run the format of the top group. So the run has to be flushed before a group opens or
 * closes, a format changes or a paragraph ends. Control words are split off in ReadControl and
 * carried out in Control. The first fault ends the reading and leaves the text inserted up to
 * then.
 */
#include "boards/SummaryRtfReader.h"

#include "platform/Cp1252.h"

#include <QtGui/QColor>
#include <QtGui/QTextBlockFormat>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextOption>

#include <cctype>
#include <vector>

namespace {

// Twips (1/1440 inch) in the document's pixels (1/96 inch).
constexpr double kPixelsPerTwip = 96.0 / 1440.0;
// \fs counts half-points, so 24 is 12 pt.
constexpr int kDefaultHalfPoints = 24;
// A nesting no summary reaches: deeper text is refused rather than grown without end.
constexpr size_t kMaxDepth = 64;

// Where a group's characters go: into the document, nowhere, or into the colour table, where only
// a semicolon counts.
enum class EDestination { kText, kSkipped, kColorTable };

// The formatting one group carries. An opening brace copies it and a closing brace drops the copy,
// so a change made inside a group ends with that group.
struct TGroupState
{
    bool bold = false;
    bool underline = false;
    int colour = 0;
    int halfPoints = kDefaultHalfPoints;
    int fallbackCount = 1; // \ucN: the characters that follow a \u escape for older readers
    EDestination destination = EDestination::kText;
};

// One reading of one text: the position and the stack are not reset, so each object serves a
// single Read.
class CSummaryRtfReader
{
public:
    CSummaryRtfReader(const QByteArray& rtf, QTextDocument& document) : m_rtf(rtf), m_cursor(&document)
    {
        // The cursor is made anew after the clearing, so that it starts in the emptied document.
        document.clear();
        m_cursor = QTextCursor(&document);
    }

    bool Read(QString* error)
    {
        if (!m_rtf.startsWith("{\\rtf"))
            return Fail(error, QStringLiteral("the text does not start as an RTF document"));
        while (m_pos < m_rtf.size()) {
            const char ch = m_rtf[m_pos++];
            // Text read so far takes the format of the group it was read in, before the group
            // opens or closes.
            if (ch == '{') {
                // The test comes before the push: 64 groups may be open at once, and the 65th is
                // refused.
                if (m_groups.size() >= kMaxDepth)
                    return Fail(error, QStringLiteral("groups nested too deeply"));
                FlushText();
                // The outermost group starts from the defaults, an inner one from its parent's
                // state.
                m_groups.push_back(m_groups.empty() ? TGroupState{} : m_groups.back());
            } else if (ch == '}') {
                if (m_groups.empty())
                    return Fail(error, QStringLiteral("a group closed that was never opened"));
                // After the pop the run would take the outer group's format, and for the outermost
                // group there would be no state left to read.
                FlushText();
                m_groups.pop_back();
                if (m_groups.empty())
                    break;
            } else if (m_groups.empty()) {
                return Fail(error, QStringLiteral("text outside the document's group"));
            } else if (ch == '\\') {
                if (!ReadControl(error))
                    return false;
            } else if (ch != '\r' && ch != '\n') {
                // Raw line breaks are only layout in RTF; paragraphs come from \par.
                Text(fx::Cp1252ToUnicode(static_cast<uint8_t>(ch)));
            }
        }
        if (!m_groups.empty())
            return Fail(error, QStringLiteral("the document ends inside a group"));
        // Line ends and zero bytes may follow the last brace, such as a terminator stored with the
        // text.
        for (; m_pos < m_rtf.size(); ++m_pos)
            if (m_rtf[m_pos] != '\r' && m_rtf[m_pos] != '\n' && m_rtf[m_pos] != '\0')
                return Fail(error, QStringLiteral("text after the end of the document"));
        return true;
    }

private:
    static bool Fail(QString* error, const QString& reason)
    {
        if (error)
            *error = reason;
        return false;
    }

    TGroupState& State() { return m_groups.back(); }

    bool ReadControl(QString* error)
    {
        if (m_pos >= m_rtf.size())
            return Fail(error, QStringLiteral("the document ends inside a control word"));
        const char first = m_rtf[m_pos];
        // A backslash before a non-letter is a control symbol of that one character, with no
        // number and no delimiter. Symbols not tested for here are passed over.
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            ++m_pos;
            if (first == '\\' || first == '{' || first == '}')
                Text(static_cast<char16_t>(first));
            else if (first == '\'')
                return ReadHexCharacter(error);
            else if (first == '*' && State().destination == EDestination::kText)
                State().destination = EDestination::kSkipped; // an ignorable destination: skipped
            return true;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos])))
            ++m_pos;
        const QByteArray word = m_rtf.mid(start, m_pos - start);
        bool hasParameter = false;
        int parameter = 0;
        const qsizetype digits = m_pos;
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == '-')
            ++m_pos;
        // At most ten characters are taken, the minus sign included. Ten digits can still exceed
        // an int, and a lone minus is no number; both are refused below. "\li720 " gives the word
        // li and the parameter 720.
        while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_pos])) && m_pos - digits < 10)
            ++m_pos;
        if (m_pos > digits) {
            bool ok = false;
            parameter = m_rtf.mid(digits, m_pos - digits).toInt(&ok);
            if (!ok)
                return Fail(error, QStringLiteral("a control word with a bad number"));
            hasParameter = true;
        }
        // Just one space is taken; a second one is text.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ')
            ++m_pos; // the delimiter belongs to the control word
        Control(word, hasParameter, parameter);
        return true;
    }

    bool ReadHexCharacter(QString* error)
    {
        if (m_pos + 2 > m_rtf.size())
            return Fail(error, QStringLiteral("the document ends inside a character escape"));
        bool ok = false;
        // "\'e9" gives 0xE9, which code page 1252 maps to é.
        const int byte = m_rtf.mid(m_pos, 2).toInt(&ok, 16);
        if (!ok)
            return Fail(error, QStringLiteral("a character escape that is not hexadecimal"));
        m_pos += 2;
        Text(fx::Cp1252ToUnicode(static_cast<uint8_t>(byte)));
        return true;
    }

    // The order of the tests matters: the two tables are recognised first, then the colour table
    // takes its own words, and a skipped group ignores the rest. Formatting words inside a font
    // table therefore change nothing.
    void Control(const QByteArray& word, bool hasParameter, int parameter)
    {
        TGroupState& state = State();
        if (word == "fonttbl") {
            state.destination = EDestination::kSkipped;
        } else if (word == "colortbl") {
            state.destination = EDestination::kColorTable;
            // A new table replaces the earlier one, and each entry starts as black until its
            // components are read.
            m_colours.clear();
            m_pending = QColor(0, 0, 0);
        } else if (state.destination == EDestination::kColorTable) {
            if (word == "red")
                m_pending.setRed(qBound(0, parameter, 255));
            else if (word == "green")
                m_pending.setGreen(qBound(0, parameter, 255));
            else if (word == "blue")
                m_pending.setBlue(qBound(0, parameter, 255));
        } else if (state.destination != EDestination::kText) {
            return;
        } else if (word == "par") {
            // The run belongs to the paragraph that ends here, so it goes in before the new block,
            // which keeps the current paragraph format.
            FlushText();
            m_cursor.insertBlock(m_block);
        } else if (word == "tab") {
            Text(u'\t');
        } else if (word == "pard") {
            m_block = QTextBlockFormat();
            ApplyBlock();
        } else if (word == "li") {
            // \li720 is 720 * 96 / 1440 = 48 pixels.
            m_block.setLeftMargin(parameter * kPixelsPerTwip);
            ApplyBlock();
        } else if (word == "tx") {
            // The format hands out its tab list by value, so the list is extended and set back.
            // Stops add up until \pard clears them.
            QList<QTextOption::Tab> tabs = m_block.tabPositions();
            tabs.append(QTextOption::Tab(parameter * kPixelsPerTwip, QTextOption::LeftTab));
            m_block.setTabPositions(tabs);
            ApplyBlock();
        } else if (word == "b") {
            // \b and \b1 switch on, \b0 switches off. The reference to the state stays valid in
            // the lambda, since flushing does not touch the stack.
            Format([&] { state.bold = !hasParameter || parameter != 0; });
        } else if (word == "ul") {
            Format([&] { state.underline = !hasParameter || parameter != 0; });
        } else if (word == "ulnone") {
            Format([&] { state.underline = false; });
        } else if (word == "cf") {
            Format([&] { state.colour = parameter; });
        } else if (word == "fs") {
            Format([&] { state.halfPoints = parameter > 0 ? parameter : kDefaultHalfPoints; });
        } else if (word == "uc") {
            state.fallbackCount = qBound(0, parameter, 8);
        } else if (word == "u") {
            // The parameter is a signed 16-bit number, so codes above 32767 are written negative:
            // -4096 becomes 0xF000.
            Text(static_cast<char16_t>(static_cast<int16_t>(parameter)));
            SkipFallback(state.fallbackCount);
        }
    }

    // The fallback characters of a \u escape: plain characters or one control each.
    void SkipFallback(int count)
    {
        for (int i = 0; i < count && m_pos < m_rtf.size(); ++i) {
            const char ch = m_rtf[m_pos];
            if (ch == '{' || ch == '}')
                return;
            ++m_pos;
            if (ch == '\\' && m_pos < m_rtf.size()) {
                if (m_rtf[m_pos] == '\'')
                    m_pos = qMin(m_pos + 3, m_rtf.size());
                else
                    while (m_pos < m_rtf.size() && std::isalnum(static_cast<unsigned char>(m_rtf[m_pos])))
                        ++m_pos;
            }
        }
    }

    // Flushes before the change, so the text already read keeps the old format.
    template <class Change>
    void Format(Change change)
    {
        FlushText();
        change();
    }

    void Text(char16_t ch)
    {
        TGroupState& state = State();
        if (state.destination == EDestination::kColorTable) {
            // A semicolon closes a colour entry, and its position in the table is the number \cf
            // refers to.
            if (ch == u';') {
                m_colours.push_back(m_pending);
                m_pending = QColor(0, 0, 0);
            }
            return;
        }
        if (state.destination == EDestination::kText)
            m_text.append(QChar(ch));
    }

    void FlushText()
    {
        // This also covers the first opening brace, when the stack is still empty and State()
        // would have nothing to return.
        if (m_text.isEmpty())
            return;
        const TGroupState& state = State();
        QTextCharFormat format;
        format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
        format.setFontUnderline(state.underline);
        // A number beyond the table leaves the text without a colour of its own.
        format.setFontPointSize(state.halfPoints / 2.0);
        // Colour 0 of the table is the reader's default colour (an empty entry).
        if (state.colour > 0 && state.colour < static_cast<int>(m_colours.size()))
            format.setForeground(m_colours[static_cast<size_t>(state.colour)]);
        m_cursor.insertText(m_text, format);
        m_text.clear();
    }

    // Gives the current paragraph the format in m_block; \par then passes the same format on to
    // the next one.
    void ApplyBlock()
    {
        FlushText();
        m_cursor.setBlockFormat(m_block);
    }

    // A reference to the caller's bytes, which must outlive the reader.
    const QByteArray& m_rtf;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    std::vector<TGroupState> m_groups;
    std::vector<QColor> m_colours;
    // The colour entry being built, up to its semicolon.
    QColor m_pending;
    QTextBlockFormat m_block;
    // Characters read since the last flush, all of one format.
    QString m_text;
};

} // namespace

bool ReadSummaryRtf(const QByteArray& rtf, QTextDocument& document, QString* error)
{
    return CSummaryRtfReader(rtf, document).Read(error);
}
