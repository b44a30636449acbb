// Curve tables of the solver input files: a count line, then per point an argument line and a
// value line (value x scale - offset), each commented "#<index>: <keyword>".
#pragma once

#include "model/kinds/PieceLinearFunc.h"

#include <string_view>

class CSolverLines;
class IDependentPropConst;

class CSolverTableWriterImpl : public IPointArrayWriter
{
public:
    // The keywords' texts are not copied: they must outlive the writer.
    CSolverTableWriterImpl(CSolverLines& lines, std::string_view countKeyword, std::string_view xKeyword,
                           std::string_view yKeyword, double offset = 0.0, double scale = 1.0);
    // Keyword and comment names from one prefix: "<prefix>.numPoints", "<prefix>.<x>", "<prefix>.<y>".
    static CSolverTableWriterImpl Named(CSolverLines& lines, std::string_view prefix, std::string_view x,
                                        std::string_view y, double offset = 0.0, double scale = 1.0);

    void BeginPoints(int32_t count) override;
    void WritePoint(int32_t index, double x, double y) override;

    void SetScale(double scale) { m_dScale = scale; }
    double GetScale() const { return m_dScale; }

private:
    CSolverTableWriterImpl(CSolverLines& lines, std::string_view prefix, std::string_view separator,
                           std::string_view count, std::string_view x, std::string_view y, double offset, double scale);

    // Each keyword is the prefix, the separator and its own part, joined only where a line is
    // written, so a record's tables cost no allocation.
    CSolverLines& m_lines;
    std::string_view m_prefix;
    std::string_view m_separator;
    std::string_view m_countKeyword;
    std::string_view m_xKeyword;
    std::string_view m_yKeyword;
    double m_dOffset;
    double m_dScale;
};

// A curve (unless constantOnly) point by point, else one point (0, the constant).
void WriteDependentPropTable(const IDependentPropConst& prop, IPointArrayWriter& writer, bool constantOnly);
// As WriteDependentPropTable, except that a curve starting after time 0 is written with a first
// point (0, its first step / 5) in front; the stored curve is not touched.
void WriteTimeStepTable(const IDependentPropConst& prop, IPointArrayWriter& writer);
