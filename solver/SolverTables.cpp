#include "solver/SolverTables.h"

#include "solver/SolverLines.h"

#include "model/kinds/PropHandles.h"

#include <algorithm>
#include <charconv>
#include <cstring>

CSolverTableWriterImpl::CSolverTableWriterImpl(CSolverLines& lines, std::string countKeyword, std::string xKeyword,
                                               std::string yKeyword, double offset, double scale)
    : m_lines(lines), m_countKeyword(std::move(countKeyword)), m_xKeyword(std::move(xKeyword)),
      m_yKeyword(std::move(yKeyword)), m_dOffset(offset), m_dScale(scale)
{
}

CSolverTableWriterImpl CSolverTableWriterImpl::Named(CSolverLines& lines, const std::string& prefix, const char* x,
                                                     const char* y, double offset, double scale)
{
    return CSolverTableWriterImpl(lines, prefix + ".numPoints", prefix + "." + x, prefix + "." + y, offset, scale);
}

void CSolverTableWriterImpl::BeginPoints(int32_t count)
{
    m_lines.Int(count, m_countKeyword);
}

namespace {

// "#<index>: <keyword>", cut to the 63 characters the solver reads of a comment.
std::string_view PointComment(int32_t index, const std::string& keyword, char (&comment)[64])
{
    comment[0] = '#';
    char* at = std::to_chars(comment + 1, comment + 16, index).ptr;
    *at++ = ':';
    *at++ = ' ';
    const size_t room = static_cast<size_t>(comment + 63 - at);
    const size_t length = std::min(room, keyword.size());
    std::memcpy(at, keyword.data(), length);
    return std::string_view(comment, static_cast<size_t>(at - comment) + length);
}

} // namespace

void CSolverTableWriterImpl::WritePoint(int32_t index, double x, double y)
{
    char comment[64];
    m_lines.Real(x, PointComment(index, m_xKeyword, comment));
    m_lines.Real(y * m_dScale - m_dOffset, PointComment(index, m_yKeyword, comment));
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
