/*
 * Reads the bytes of an STL file into triangles with computed normals, plane offsets and common
 * bounds. ParseStl clears the result, lets IsAsciiStl choose the format from the first bytes and
 * hands over to ParseAscii or ParseBinary, which share one progress counter. Both pass raw
 * vertices to AddFacet, the one place where coordinates are rounded and unusable facets dropped.
 * When a parser fails, it sets the error text, and the facets read before that point stay in the
 * result.
 */
#include "exchange/StlFileReader.h"

#include <QtCore/QtEndian>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr int kSignificantDigits = 5;
constexpr qsizetype kSniffBytes = 1024;
constexpr qsizetype kBinaryHeaderBytes = 84;
constexpr qsizetype kBinaryFacetBytes = 50;

class CProgressShare
{
public:
    // Keeps a reference to the callback, which must outlive this object.
    CProgressShare(const StlReadProgress& progress, qsizetype total) : m_progress(progress), m_total(total) {}
    void Reached(qsizetype done)
    {
        // An empty callback is allowed, and an empty input must not lead to a division by zero.
        if (!m_progress || m_total <= 0)
            return;
        // The product is formed in 64 bits so that it cannot overflow on large files. With a total
        // of 2000, 30 and 39 both give 1 and the callback runs once; 40 gives 2 and runs it again.
        const int percent = static_cast<int>(100 * static_cast<int64_t>(done) / m_total);
        if (percent > m_shown) {
            m_shown = percent;
            m_progress(percent);
        }
    }

private:
    const StlReadProgress& m_progress;
    qsizetype m_total;
    // Starts below zero so that 0 percent is reported too.
    int m_shown = -1;
};

// Narrowing to float comes last, so the stored value is one that a 32-bit float holds exactly.
double StoredCoordinate(double value)
{
    return static_cast<double>(static_cast<float>(RoundToSignificant(value, kSignificantDigits)));
}

// Appends the facet of the three raw vertices; false when it was dropped.
bool AddFacet(const TPoint3d (&raw)[3], TStlReadResult& result)
{
    for (const TPoint3d& p : raw)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false; // a coordinate that is no number would make the box infinite
    TStlTriangle triangle;
    for (int v = 0; v < 3; ++v) {
        triangle.vertices[v] = {StoredCoordinate(raw[v].x), StoredCoordinate(raw[v].y), StoredCoordinate(raw[v].z)};
        // The bounds take in the vertices before the area test, so a facet dropped for its area
        // still counts in them.
        result.bounds.IncludePoint(triangle.vertices[v]);
    }
    // Uses the rounded vertices, so a thin facet whose corners fall together in rounding has no
    // area here.
    TPoint3d n = CrossProduct(triangle.vertices[1] - triangle.vertices[0], triangle.vertices[2] - triangle.vertices[0]);
    const double length = n.Length();
    // The length is twice the area: legs of 1e-8 at a right angle give 1e-16, below the limit of
    // about 2.2e-16. The negated form also drops a length that is no number, and the division
    // below never sees zero.
    if (!(length > DBL_EPSILON))
        return false;
    triangle.normal = n * (1.0 / length);
    // Points x of the plane satisfy normal * x + d = 0: for a facet at z = 2 with normal (0,0,1),
    // d is -2.
    triangle.d = -DotProduct(triangle.normal, triangle.vertices[0]);
    result.triangles.Add(triangle);
    return true;
}

// ---- ASCII --------------------------------------------------------------------------------

class CAsciiLines
{
public:
    // Only views the bytes, so the array must outlive this object and the lines it hands out.
    explicit CAsciiLines(const QByteArray& bytes) : m_text(bytes.constData(), static_cast<size_t>(bytes.size())) {}

    bool Next(std::string_view& line)
    {
        if (m_pos >= m_text.size())
            return false;
        const size_t end = m_text.find('\n', m_pos);
        const size_t stop = end == std::string_view::npos ? m_text.size() : end;
        line = m_text.substr(m_pos, stop - m_pos);
        // Steps over the line break, or stays at the end when the last line has none. "a\nb" gives
        // two lines, and so does "a\nb\n". A '\r' stays in the line and is treated as blank by
        // IsBlank.
        m_pos = stop == m_text.size() ? stop : stop + 1;
        ++m_number;
        return true;
    }
    int Number() const { return m_number; }
    size_t Position() const { return m_pos; }

private:
    std::string_view m_text;
    size_t m_pos = 0;
    int m_number = 0;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The whitespace-separated words of a line, up to four.
struct TWords
{
    std::string_view word[4];
    int count = 0;

    // The words are views into the line, which ParseAscii uses to find where the name starts. Text
    // after the fourth word is ignored.
    explicit TWords(std::string_view line)
    {
        size_t i = 0;
        while (count < 4) {
            while (i < line.size() && IsBlank(line[i]))
                ++i;
            if (i >= line.size())
                break;
            const size_t start = i;
            while (i < line.size() && !IsBlank(line[i]))
                ++i;
            word[count++] = line.substr(start, i - start);
        }
    }
};

bool ParseNumber(std::string_view text, double& value)
{
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole word must be a number: "1.5x" fails, as do an empty word and a value too large for
    // a double.
    return ec == std::errc() && ptr == end;
}

QString LineError(int line, const char* expected)
{
    return QStringLiteral("line %1 breaks the ASCII STL grammar: %2 expected").arg(line).arg(QLatin1String(expected));
}

bool ParseAscii(const QByteArray& bytes, TStlReadResult& result, CProgressShare& progress)
{
    CAsciiLines lines(bytes);
    std::string_view line;
    // The first line is used up whatever it holds; only one that starts with "solid" and has a
    // second word sets the name.
    if (lines.Next(line)) {
        const TWords words(line);
        if (words.count > 1 && words.word[0] == "solid") {
            // Cutting from the second word keeps blanks inside the name: "solid my  part \r" gives
            // "my  part".
            const size_t start = static_cast<size_t>(words.word[1].data() - line.data());
            std::string_view name = line.substr(start);
            while (!name.empty() && IsBlank(name.back()))
                name.remove_suffix(1);
            result.solidName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
    }
    for (;;) {
        progress.Reached(static_cast<qsizetype>(lines.Position()));
        if (!lines.Next(line)) {
            result.error = QStringLiteral("the file ends before \"endsolid\" (after line %1)").arg(lines.Number());
            return false;
        }
        // Tested before "facet", because a line such as "endsolid facet_a" contains both. Reading
        // stops here, so anything after the first solid is ignored.
        if (line.find("endsolid") != std::string_view::npos)
            return true;
        if (line.find("facet") == std::string_view::npos) {
            result.error = LineError(lines.Number(), "\"facet\" or \"endsolid\"");
            return false;
        }
        // The normal of the facet line is never used: it is computed from the vertices.
        const auto expectLine = [&](const char* what) {
            if (lines.Next(line))
                return true;
            result.error = QStringLiteral("the file ends inside a facet: %1 expected after line %2")
                               .arg(QLatin1String(what))
                               .arg(lines.Number());
            return false;
        };
        if (!expectLine("\"outer loop\""))
            return false;
        const TWords loop(line);
        if (loop.count < 2 || loop.word[0] != "outer" || loop.word[1] != "loop") {
            result.error = LineError(lines.Number(), "\"outer loop\"");
            return false;
        }
        TPoint3d raw[3];
        for (TPoint3d& p : raw) {
            if (!expectLine("\"vertex x y z\""))
                return false;
            const TWords vertex(line);
            // The count is tested first, as a missing word would be an empty view.
            if (vertex.count < 4 || vertex.word[0] != "vertex" || !ParseNumber(vertex.word[1], p.x) ||
                !ParseNumber(vertex.word[2], p.y) || !ParseNumber(vertex.word[3], p.z)) {
                result.error = LineError(lines.Number(), "\"vertex x y z\"");
                return false;
            }
        }
        for (const char* closing : {"endloop", "endfacet"}) {
            const QString what = QStringLiteral("\"%1\"").arg(QLatin1String(closing));
            if (!expectLine(what.toLatin1().constData()))
                return false;
            const TWords words(line);
            if (words.count < 1 || words.word[0] != closing) {
                result.error = LineError(lines.Number(), what.toLatin1().constData());
                return false;
            }
        }
        // The result is ignored on purpose: a dropped facet does not make the file invalid.
        AddFacet(raw, result);
    }
}

// ---- Binary -------------------------------------------------------------------------------

double ReadFloat(const char* p)
{
    return static_cast<double>(qFromLittleEndian<float>(p));
}

bool ParseBinary(const QByteArray& bytes, TStlReadResult& result, CProgressShare& progress)
{
    if (bytes.size() < kBinaryHeaderBytes) {
        result.error = QStringLiteral("it is not an STL file: it has no ASCII facets and is shorter than the "
                                      "84 bytes of a binary STL header");
        return false;
    }
    const char* data = bytes.constData();
    // Unsigned: a count with the top bit set is a damaged count, not an empty solid.
    const uint32_t count = qFromLittleEndian<uint32_t>(data + 80);
    // Whole facets that fit behind the header; a partial one at the end does not count.
    const int64_t present = (bytes.size() - kBinaryHeaderBytes) / kBinaryFacetBytes;
    const int64_t readable = std::min<int64_t>(count, present);
    // Reserves by what is present, so a damaged count cannot ask for memory that the file could
    // never fill.
    result.triangles.Reserve(static_cast<int32_t>(std::min<int64_t>(readable, INT32_MAX)));
    const char* p = data + kBinaryHeaderBytes;
    for (int64_t i = 0; i < readable; ++i, p += kBinaryFacetBytes) {
        TPoint3d raw[3];
        for (int v = 0; v < 3; ++v) {
            // A facet takes 50 bytes: 12 for the normal, 36 for the vertices and 2 that the stride
            // passes over.
            const char* q = p + 12 + 12 * v; // the stored normal (first 12 bytes) is never used
            raw[v] = {ReadFloat(q), ReadFloat(q + 4), ReadFloat(q + 8)};
        }
        AddFacet(raw, result);
        // Reports at every 65536th facet, starting with the first.
        if ((i & 0xFFFF) == 0)
            progress.Reached(p - data);
    }
    // With 184 bytes and a count of 3, two facets fit: both are kept and the error names facet 3
    // of 3. Bytes beyond the count are no error.
    if (readable < count) {
        result.error = QStringLiteral("the file ends before facet %1 of %2").arg(readable + 1).arg(count);
        return false;
    }
    return true;
}

} // namespace

// Goes by facet keywords and not by a leading "solid", which binary headers can carry as well. The
// text must reach its first "endfacet" within 1024 bytes and before any zero byte; otherwise the
// file is read as binary.
bool IsAsciiStl(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(kSniffBytes);
    const qsizetype nul = head.indexOf('\0');
    const QByteArray text = nul < 0 ? head : head.left(nul);
    return text.contains("facet") && text.contains("endfacet");
}

bool ParseStl(const QByteArray& bytes, TStlReadResult& result, const StlReadProgress& progress)
{
    result = TStlReadResult();
    CProgressShare share(progress, bytes.size());
    result.ascii = IsAsciiStl(bytes);
    const bool ok = result.ascii ? ParseAscii(bytes, result, share) : ParseBinary(bytes, result, share);
    // The parsers report positions short of the end, so this call brings the display to 100, on
    // success only.
    if (ok)
        share.Reached(bytes.size());
    return ok;
}
