/*
 * Feeds curves and constants to the solver input as tables. The two free functions decide what
 * goes into a table and drive an IPointArrayWriter: BeginPoints first, with the exact number of
 * points, then WritePoint with indices from 0. The writer class turns those calls into lines of
 * CSolverLines, applying scale and offset to the values and joining the keyword pieces in a stack
 * buffer just before each line.
 */
#include "solver/SolverTables.h"

#include "solver/SolverLines.h"

#include "model/kinds/PropHandles.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string>

// With an empty prefix and separator the joins yield the bare keyword, so both forms share one
// code path.
CSolverTableWriterImpl::CSolverTableWriterImpl(CSolverLines& lines, std::string_view countKeyword,
                                               std::string_view xKeyword, std::string_view yKeyword, double offset,
                                               double scale)
    : CSolverTableWriterImpl(lines, {}, {}, countKeyword, xKeyword, yKeyword, offset, scale)
{
}

CSolverTableWriterImpl::CSolverTableWriterImpl(CSolverLines& lines, std::string_view prefix, std::string_view separator,
                                               std::string_view count, std::string_view x, std::string_view y,
                                               double offset, double scale)
    : m_lines(lines), m_prefix(prefix), m_separator(separator), m_countKeyword(count), m_xKeyword(x), m_yKeyword(y),
      m_dOffset(offset), m_dScale(scale)
{
}

CSolverTableWriterImpl CSolverTableWriterImpl::Named(CSolverLines& lines, std::string_view prefix, std::string_view x,
                                                     std::string_view y, double offset, double scale)
{
    return CSolverTableWriterImpl(lines, prefix, ".", "numPoints", x, y, offset, scale);
}

namespace {

// Copies the pieces one after another from at, up to end; returns where the copy stopped.
char* JoinInto(char* at, const char* end, std::initializer_list<std::string_view> pieces)
{
    for (const std::string_view piece : pieces) {
        // A piece that does not fit is cut at the end, and pieces after it copy nothing.
        const size_t length = std::min(piece.size(), static_cast<size_t>(end - at));
        std::memcpy(at, piece.data(), length);
        at += length;
    }
    return at;
}

} // namespace

void CSolverTableWriterImpl::BeginPoints(int32_t count)
{
    const size_t size = m_prefix.size() + m_separator.size() + m_countKeyword.size();
    char room[128];
    // A count keyword is never cut, unlike a point's comment: one longer than 128 characters is
    // joined in a heap string instead.
    if (size <= sizeof room) {
        JoinInto(room, room + sizeof room, {m_prefix, m_separator, m_countKeyword});
        m_lines.Int(count, std::string_view(room, size));
        return;
    }
    std::string keyword;
    keyword.append(m_prefix).append(m_separator).append(m_countKeyword);
    m_lines.Int(count, keyword);
}

void CSolverTableWriterImpl::WritePoint(int32_t index, double x, double y)
{
    // "#<index>: <keyword>", cut to the 63 characters the solver reads of a comment.
    char comment[64];
    comment[0] = '#';
    // The 15 characters of room hold any int32_t (at most 11 with the sign), so the conversion
    // result needs no check.
    char* at = std::to_chars(comment + 1, comment + 16, index).ptr;
    *at++ = ':';
    *at++ = ' ';
    char* const keyword = JoinInto(at, comment + 63, {m_prefix, m_separator});
    // Both lines reuse the buffer from the keyword on, so the view for x is good only until the
    // one for y is built.
    const auto line = [&](std::string_view part) {
        return std::string_view(comment, static_cast<size_t>(JoinInto(keyword, comment + 63, {part}) - comment));
    };
    m_lines.Real(x, line(m_xKeyword));
    // The scale comes before the offset: y 10 with scale 2 and offset 5 is written as 15.
    m_lines.Real(y * m_dScale - m_dOffset, line(m_yKeyword));
}

void WriteDependentPropTable(const IDependentPropConst& prop, IPointArrayWriter& writer, bool constantOnly)
{
    fx::RefPtr<CPieceLinearFunc> curve;
    if (!constantOnly && prop.IsFunction() && prop.GetFunction(curve) && curve) {
        curve->WritePoints(writer);
        return;
    }
    writer.BeginPoints(1);
    writer.WritePoint(0, 0.0, prop.GetValue());
}

void WriteTimeStepTable(const IDependentPropConst& prop, IPointArrayWriter& writer)
{
    fx::RefPtr<CPieceLinearFunc> curve;
    // The count is tested before the first point is read. A curve (2, 0.5), (4, 1) becomes three
    // points: (0, 0.1), (2, 0.5), (4, 1).
    if (prop.IsFunction() && prop.GetFunction(curve) && curve && curve->GetCount() > 0 && curve->GetPoint(0).x > 0.0) {
        // The solver starts at time 0: the written table gets a first step there.
        const int32_t count = curve->GetCount();
        writer.BeginPoints(count + 1);
        writer.WritePoint(0, 0.0, curve->GetPoint(0).y / 5.0);
        for (int32_t i = 0; i < count; ++i)
            writer.WritePoint(i + 1, curve->GetPoint(i).x, curve->GetPoint(i).y);
        return;
    }
    WriteDependentPropTable(prop, writer, false);
}
