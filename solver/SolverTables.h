// Curve tables of the solver input files: a count line, then per point an argument line and a
// value line (value x scale - offset), each commented "#<index>: <keyword>".
#pragma once

#include "model/kinds/PieceLinearFunc.h"

#include <string>

class CSolverLines;
class IDependentPropConst;

class CSolverTableWriterImpl : public IPointArrayWriter
{
public:
    CSolverTableWriterImpl(CSolverLines& lines, std::string countKeyword, std::string xKeyword, std::string yKeyword,
                           double offset = 0.0, double scale = 1.0);
    // Keyword and comment names from one prefix: "<prefix>.numPoints", "<prefix>.<x>", "<prefix>.<y>".
    static CSolverTableWriterImpl Named(CSolverLines& lines, const std::string& prefix, const char* x, const char* y,
                                        double offset = 0.0, double scale = 1.0);

    void BeginPoints(int32_t count) override;
    void WritePoint(int32_t index, double x, double y) override;

    void SetScale(double scale) { m_dScale = scale; }
    double GetScale() const { return m_dScale; }

private:
    CSolverLines& m_lines;
    std::string m_countKeyword;
    std::string m_xKeyword;
    std::string m_yKeyword;
    double m_dOffset;
    double m_dScale;
};

// A curve (unless constantOnly) point by point, else one point (0, the constant).
void WriteDependentPropTable(const IDependentPropConst& prop, IPointArrayWriter& writer, bool constantOnly);
// As WriteDependentPropTable, except that a curve starting after time 0 is written with a first
// point (0, its first step / 5) in front; the stored curve is not touched.
void WriteTimeStepTable(const IDependentPropConst& prop, IPointArrayWriter& writer);
