// A DXF drawing as the format writes it: a line with a group code, then a line with its value
// (which may be empty), and the drawing's texts decoded in its own code page. Shared by the
// model import's reader and the board-layer reading.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TDxfPair
{
    int code = -1;          // -1 also when the code line holds no integer
    bool validCode = false; // the code line holds an integer
    std::string_view codeText; // the code line, trimmed
    std::string_view value;
};

// Every pair of the bytes, in file order; the value is trimmed of blanks and line ends.
std::vector<TDxfPair> SplitDxfPairs(std::string_view bytes);
// The line of a pair's code and of its value, counted from 1.
int32_t DxfCodeLine(size_t index);
int32_t DxfValueLine(size_t index);

std::string_view TrimDxfText(std::string_view text);
// A number as the whole text, independent of the locale; none when not finite.
std::optional<double> ParseDxfNumber(std::string_view text);
std::optional<long long> ParseDxfInteger(std::string_view text);

// How a drawing's names are decoded: UTF-8 from version AC1021 (R2007) on, before that the
// drawing's code page ($DWGCODEPAGE; ANSI_1252 when it names none), with the \U+XXXX escapes
// that earlier versions write for characters outside it.
class TDxfTextCodec
{
public:
    // The header variables $ACADVER and $DWGCODEPAGE of the pairs.
    static TDxfTextCodec FromPairs(const std::vector<TDxfPair>& pairs);

    QString Decode(std::string_view bytes) const;
    const std::string& GetVersion() const { return m_version; }
    const std::string& GetCodePage() const { return m_codePage; }
    bool IsUtf8() const;

private:
    std::string m_version;
    std::string m_codePage;
};
