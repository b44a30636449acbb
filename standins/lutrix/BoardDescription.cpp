/*
 * Parses a text description of a board and computes the signed area of its loops. The text is read
 * line by line: the holes precision, the thickness, then records that each start with a label and
 * a count followed by that many lines of three numbers. CLineReader supplies the numbers and
 * tracks the line for error messages, while the helpers check counts and shapes. The first error
 * stops the reading and returns false with a message.
 */
#include "standins/lutrix/BoardDescription.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The sign is ignored, so 360 and -360 both make a circle.
bool IsFullCircle(double angle)
{
    return std::abs(std::abs(angle) - 360.0) < 1e-9;
}

// Keeps a reference to the text, which must outlive the reader. Blank lines are skipped but still
// counted, so the line numbers in messages match the file.
class CLineReader
{
public:
    explicit CLineReader(const std::string& text) : m_text(text) {}

    int LineNumber() const { return m_line; }
    bool AtEnd()
    {
        SkipBlankLines();
        return m_pos >= m_text.size();
    }
    // The lines left, blank ones included: a bound for a count.
    size_t LinesLeft() const
    {
        size_t lines = 0;
        for (size_t i = m_pos; i < m_text.size(); ++i)
            lines += m_text[i] == '\n';
        // A last line without a newline counts too: for "1\n2" read from the start, one newline
        // plus the open line gives 2.
        return lines + (m_pos < m_text.size() && m_text.back() != '\n');
    }
    // The numbers of the next line that holds any; false at the end of the text.
    bool NextLine(std::vector<double>& values, std::string& error)
    {
        values.clear();
        if (AtEnd()) {
            error = "line " + std::to_string(m_line + 1) + ": the file ends early";
            return false;
        }
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos)
            end = m_text.size();
        ++m_line;
        size_t i = m_pos;
        // Moves on before parsing. After a last line without a newline this is one past the text's
        // size, which is why the end tests compare with >= and <.
        m_pos = end + 1;
        while (i < end) {
            while (i < end && (m_text[i] == '\t' || m_text[i] == ' ' || m_text[i] == '\r'))
                ++i;
            if (i >= end)
                break;
            double value = 0;
            const char* first = m_text.data() + i;
            const auto [ptr, ec] = std::from_chars(first, m_text.data() + end, value);
            const size_t stop = static_cast<size_t>(ptr - m_text.data());
            // A number must end at a blank or at the line's end, so "12,5" is refused at the comma
            // instead of being read as 12. The finite test is needed because from_chars accepts
            // "inf" and "nan".
            if (ec != std::errc() || (stop < end && m_text[stop] != '\t' && m_text[stop] != ' ' && m_text[stop] != '\r') ||
                !std::isfinite(value)) {
                error = "line " + std::to_string(m_line) + ": \"" + m_text.substr(i, end - i) + "\" is not a number";
                return false;
            }
            values.push_back(value);
            i = stop;
        }
        return true;
    }

private:
    void SkipBlankLines()
    {
        while (m_pos < m_text.size()) {
            size_t i = m_pos;
            while (i < m_text.size() && (m_text[i] == '\t' || m_text[i] == ' ' || m_text[i] == '\r'))
                ++i;
            if (i < m_text.size() && m_text[i] != '\n')
                return;
            ++m_line;
            m_pos = i + 1;
        }
    }

    const std::string& m_text;
    size_t m_pos = 0;
    int m_line = 0;
};

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

std::string At(const CLineReader& lines, const std::string& what)
{
    return "line " + std::to_string(lines.LineNumber()) + ": " + what;
}

bool ReadValues(CLineReader& lines, size_t count, std::vector<double>& values, std::string& error)
{
    if (!lines.NextLine(values, error))
        return false;
    if (values.size() != count) {
        error = At(lines, std::to_string(count) + " numbers expected, " + std::to_string(values.size()) + " found");
        return false;
    }
    return true;
}

// A count that is a whole number and fits in the lines that are left.
bool ReadCount(const CLineReader& lines, double value, size_t& count, std::string& error)
{
    // The bound stops a damaged count before it drives a loop and keeps the cast to size_t in
    // range. With three lines left, 4 and 2.5 are both refused. Blank lines are in the bound, so a
    // count that passes can still run out of lines later, which NextLine reports.
    if (value < 0 || value != std::floor(value) || value > static_cast<double>(lines.LinesLeft())) {
        error = At(lines, "the count " + Number(value) + " does not fit the file");
        return false;
    }
    count = static_cast<size_t>(value);
    return true;
}

bool ReadLoop(CLineReader& lines, int32_t label, size_t count, TBoardLoop& loop, std::string& error)
{
    loop.label = label;
    loop.points.clear();
    // Taken before the points are read, because the reader's line number moves on with them and
    // the shape errors should name the record's own line.
    const int header = lines.LineNumber();
    std::vector<double> values;
    for (size_t i = 0; i < count; ++i) {
        if (!ReadValues(lines, 3, values, error))
            return false;
        loop.points.push_back({values[0], values[1], values[2]});
    }
    const std::string name = "the loop of line " + std::to_string(header);
    if (loop.points.size() < 2) {
        error = name + " has fewer than two points";
        return false;
    }
    // A point's angle describes the segment that ends at it, so the first point's angle is not
    // checked. A full circle is accepted only as the second of exactly two points.
    for (size_t i = 1; i < loop.points.size(); ++i)
        if (IsFullCircle(loop.points[i].angle) && loop.points.size() != 2) {
            error = name + " has a circle among other segments";
            return false;
        }
    // In a circle the first point is the centre and the second lies on the rim, so the closing
    // test below must not see it.
    if (loop.IsCircle()) {
        const TBoardPoint& c = loop.points[0];
        const TBoardPoint& p = loop.points[1];
        if (!(std::hypot(p.x - c.x, p.y - c.y) > 0)) {
            error = name + " is a circle without a radius";
            return false;
        }
        return true;
    }
    const TBoardPoint& first = loop.points.front();
    const TBoardPoint& last = loop.points.back();
    // The closing tolerance scales with the first point's coordinates: a start at (0.2, 0.05)
    // allows a gap of 2e-10. The floor of 1e-3 keeps it above zero for a start at the origin.
    const double size = std::max({std::abs(first.x), std::abs(first.y), 1e-3});
    if (std::hypot(last.x - first.x, last.y - first.y) > size * 1e-9) {
        error = name + " does not close";
        return false;
    }
    loop.points.back().x = first.x; // closed exactly, whatever the digits
    loop.points.back().y = first.y;
    return true;
}

} // namespace

bool TBoardLoop::IsCircle() const
{
    return points.size() == 2 && IsFullCircle(points[1].angle);
}

bool ReadBoardDescription(const std::string& text, TBoardDescription& board, std::string& error)
{
    // Clears earlier contents first. After a failure the board holds whatever was read up to the
    // error, so callers should use it only when the result is true.
    board = {};
    CLineReader lines(text);
    std::vector<double> values;
    if (!ReadValues(lines, 1, values, error))
        return false;
    board.holesPrecision = values[0];
    if (board.holesPrecision < 0) {
        error = At(lines, "the holes precision is below 0");
        return false;
    }
    if (!ReadValues(lines, 1, values, error))
        return false;
    board.thickness = values[0];
    if (!(board.thickness > 0)) {
        error = At(lines, "the thickness is not above 0");
        return false;
    }
    bool haveOutline = false, haveHoles = false;
    while (!lines.AtEnd()) {
        if (!ReadValues(lines, 2, values, error))
            return false;
        const double label = values[0];
        size_t count = 0;
        if (!ReadCount(lines, values[1], count, error))
            return false;
        // Label -1 is the hole list and 0 the outline, each accepted once; whole labels from 1 up
        // are cutouts and need the outline before them. Holes may come before or after the
        // outline. A repeated list or outline falls through to the error.
        if (label == -1 && !haveHoles) {
            haveHoles = true;
            for (size_t i = 0; i < count; ++i) {
                if (!ReadValues(lines, 3, values, error))
                    return false;
                if (!(values[2] > 0)) {
                    error = At(lines, "a hole's diameter is not above 0");
                    return false;
                }
                board.holes.push_back({values[0], values[1], values[2]});
            }
        } else if (label == 0 && !haveOutline) {
            haveOutline = true;
            if (!ReadLoop(lines, 0, count, board.outline, error))
                return false;
        } else if (label >= 1 && label == std::floor(label) && label < 2147483647.0 && haveOutline) {
            TBoardLoop cutout;
            if (!ReadLoop(lines, static_cast<int32_t>(label), count, cutout, error))
                return false;
            board.cutouts.push_back(std::move(cutout));
        } else {
            error = At(lines, "a record other than the outline, a cutout after it or the holes");
            return false;
        }
    }
    if (!haveOutline) {
        error = "the file has no outline";
        return false;
    }
    return true;
}

// Positive for a counter-clockwise loop and negative for a clockwise one, except that a circle is
// positive whatever the sign of its angle.
double SignedLoopArea(const TBoardLoop& loop)
{
    if (loop.IsCircle()) {
        const TBoardPoint& c = loop.points[0];
        const TBoardPoint& p = loop.points[1];
        const double r2 = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
        return std::numbers::pi * r2;
    }
    double twice = 0, arcs = 0;
    for (size_t i = 1; i < loop.points.size(); ++i) {
        const TBoardPoint& a = loop.points[i - 1];
        const TBoardPoint& b = loop.points[i];
        // Shoelace sum over the chords, giving twice the polygon's area: the unit square from
        // (0,0) through (1,0), (1,1) and (0,1) adds 0 + 1 + 1 + 0 = 2, hence 1.
        twice += a.x * b.y - b.x * a.y;
        if (b.angle != 0) {
            // The circular segment between the chord and the arc, on the side the arc bulges.
            const double theta = b.angle * kDegree;
            const double half = std::hypot(b.x - a.x, b.y - a.y) / 2;
            // The radius follows from half the chord and half the angle. A 180 degree arc over a
            // chord of 2 has radius 1 and adds pi/2, a half disc. A negative angle makes theta -
            // sin(theta) negative, so that segment is subtracted. Straight segments must skip
            // this, since a zero angle would divide by zero.
            const double r = half / std::sin(std::abs(theta) / 2);
            arcs += r * r / 2 * (theta - std::sin(theta));
        }
    }
    return twice / 2 + arcs;
}
