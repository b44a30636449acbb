/*
 * Cuts the bytes of a DXF drawing into pairs of a code line and a value line, parses their numbers
 * and decodes their texts. SplitDxfPairs copies no text: each pair holds views into the bytes it
 * was given, so those bytes must outlive the pairs. FromPairs then looks through the header for
 * the version and the code page and copies both, so the codec does not depend on the bytes. Decode
 * picks UTF-8, the named code page or code page 1252 from those two.
 */
#include "exchange/DxfPairs.h"

#include "platform/Cp1252.h"

#include <QtCore/QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

std::string_view TrimDxfText(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> ParseDxfNumber(std::string_view text)
{
    text = TrimDxfText(text);
    // std::from_chars takes a minus sign but no plus, so "+2.5" has to lose its sign first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and also reads "inf" and "nan"; the
    // end check turns down "12mm", the finite check the other two.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> ParseDxfInteger(std::string_view text)
{
    text = TrimDxfText(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for long long comes back as an error in ec, so it gives none rather than
    // a cut value.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<TDxfPair> SplitDxfPairs(std::string_view bytes)
{
    std::vector<TDxfPair> pairs;
    TDxfPair pair;
    // Lines alternate strictly, so a blank line counts as a code or a value; a last code line with
    // no value line makes no pair.
    bool haveCode = false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (!haveCode) {
            pair.codeText = TrimDxfText(line);
            const std::optional<long long> code = ParseDxfInteger(line);
            pair.validCode = code && *code >= std::numeric_limits<int>::min() && *code <= std::numeric_limits<int>::max();
            pair.code = pair.validCode ? static_cast<int>(*code) : -1;
        } else {
            pair.value = TrimDxfText(line);
            pairs.push_back(pair);
        }
        haveCode = !haveCode;
        start = end + 1;
    }
    return pairs;
}

int32_t DxfCodeLine(size_t index)
{
    return static_cast<int32_t>(std::min<size_t>(2 * index + 1, INT32_MAX));
}

int32_t DxfValueLine(size_t index)
{
    return static_cast<int32_t>(std::min<size_t>(2 * (index + 1), INT32_MAX));
}

namespace {

// The number of a code page name such as ANSI_1251 or DOS850; 0 when it has none.
int DxfCodePageNumber(std::string_view name)
{
    const size_t digits = name.find_first_of("0123456789");
    if (digits == std::string_view::npos)
        return 0;
    return static_cast<int>(ParseDxfInteger(name.substr(digits)).value_or(0));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// \U+XXXX written for a character the code page lacks.
QString ExpandUnicodeEscapes(const QString& text)
{
    if (!text.contains(QLatin1String("\\U+"), Qt::CaseInsensitive))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 6 < text.size() && (text[i + 1] == QLatin1Char('U') || text[i + 1] == QLatin1Char('u')) &&
            text[i + 2] == QLatin1Char('+')) {
            int value = 0;
            bool hex = true;
            for (int k = 3; k < 7 && hex; ++k) {
                // The test below 128 comes before the cast to char, which would otherwise turn
                // U+0141 into "A" (0x41) and accept it as a digit.
                const int digit = text[i + k].unicode() < 128 ? HexDigit(static_cast<char>(text[i + k].unicode())) : -1;
                hex = digit >= 0;
                value = value * 16 + digit;
            }
            if (hex) {
                out += QChar(static_cast<char16_t>(value));
                // The escape is seven characters long: six are skipped here and the loop's own
                // step takes the seventh.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

TDxfTextCodec TDxfTextCodec::FromPairs(const std::vector<TDxfPair>& pairs)
{
    TDxfTextCodec codec;
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (pairs[i].code == 0 && pairs[i].value == "ENDSEC")
            break; // the header is the first section
        if (pairs[i].code != 9)
            continue;
        // The version is expected in group 1, the code page in group 3; a variable followed by
        // another group is passed over.
        const int wanted = pairs[i].value == "$ACADVER" ? 1 : (pairs[i].value == "$DWGCODEPAGE" ? 3 : 0);
        if (wanted != 0 && pairs[i + 1].code == wanted)
            (wanted == 1 ? codec.m_version : codec.m_codePage) = std::string(pairs[i + 1].value);
    }
    return codec;
}

bool TDxfTextCodec::IsUtf8() const
{
    // AC1021 and later; the versions compare as their text.
    return m_version.size() == 6 && m_version.starts_with("AC") && m_version >= "AC1021";
}

QString TDxfTextCodec::Decode(std::string_view bytes) const
{
    const auto size = static_cast<qsizetype>(bytes.size());
    if (IsUtf8())
        return QString::fromUtf8(bytes.data(), size);
    const int number = DxfCodePageNumber(m_codePage);
    QString text;
    if (number != 0 && number != 1252) {
        // Both spellings are tried, such as windows-850 and cp850, since the decoder may know only
        // one; when neither is valid the text is read as code page 1252.
        for (const QString& name : {QStringLiteral("windows-%1").arg(number), QStringLiteral("cp%1").arg(number)}) {
            QStringDecoder decoder(name.toLatin1().constData());
            if (decoder.isValid()) {
                text = decoder.decode(QByteArrayView(bytes.data(), size));
                return ExpandUnicodeEscapes(text);
            }
        }
    }
    return ExpandUnicodeEscapes(fx::DecodeCp1252(bytes.data(), size));
}
