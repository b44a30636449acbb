// Elements-file records written as FernixDC writes them, for the solver's readers: solids, wall
// patches, plates and heat sources of block 1, read back into a solver input with its grid; and
// the steady conduction solve of such an input.
#pragma once

#include "flowsolver/HeatField.h"
#include "flowsolver/io/SolverInput.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace flowsolver::cases {

class CElementRecords
{
public:
    // Cells 1-based and inclusive, as the file counts them.
    void Solid(const std::string& path, const TCellBox& cells, double conductivity, bool held = false,
               double heldAboveLevel = 0.0);
    // A wall patch over a whole side: held at level + value (type 1) or a flux into the block
    // (type 2, W/m2).
    void Wall(int axis, int side, int type, double value, const std::array<int, 3>& cells);
    // A plate on grid line `line` normal to the axis over the 1-based tangential cells.
    void Plate(const std::string& path, int axis, int line, const TCellBox& cells, int type, double thickness,
               const std::array<double, 3>& conductivity);
    // A source over the grid lines of its box (first line below its cells, last above).
    void HeatSource(const std::string& path, const std::array<int, 3>& firstLine, const std::array<int, 3>& lastLine,
                    double power);
    void Raw(const std::string& kind, const std::string& path, const std::string& lines);

    // The input of a task with these records over the grid lines, its temperature level and
    // fluid conductivity; false with the reader's error.
    bool Read(const std::array<std::vector<double>, 3>& lines, double level, TSolverInput& input,
              std::string& error) const;

private:
    std::string m_text;
    int m_count = 0;
};

std::string IndexLines(const TCellBox& cells);
// The cells from first to last, 1-based and inclusive.
TCellBox Box(std::array<int, 3> first, std::array<int, 3> last);

// A flow element's record on grid line `line` normal to the axis (-1: a volume), over the 1-based
// cells, as the reader makes it of the elements file.
TFlowRecord FlowRecord(const std::string& keyword, const std::string& path, int normal, int line,
                       const std::array<int, 3>& first, const std::array<int, 3>& last,
                       std::map<std::string, double> values = {});

// Iterates on two threads until the heat-balance residual is below the precision; false when it
// did not get there.
bool SolveSteady(CHeatField& field, double precision);

} // namespace flowsolver::cases
