// Plot fields the post-processor's tests build in code: a box of even cells with quantities set
// cell by cell over one or more output times, and a channel between two solid plates with a
// known parabolic flow.
#pragma once

#include "flowsolver/io/PlotFile.h"

#include <array>
#include <functional>
#include <string>

namespace fxtest {

// Even cells over [0, size] along each axis, every cell fluid, no quantity yet, and frames
// output times: step 10 (f + 1) at (f + 1) / 2 s, or one frame of iteration 100 at time 0.
flowsolver::TPlotField MakeBoxField(const std::array<int, 3>& cells, const std::array<double, 3>& size, int frames = 1);

// A cell's value of a quantity at an output time (0-based).
using TCellValue = std::function<double(const std::array<int, 3>& cell, const std::array<double, 3>& centre, size_t frame)>;
// Appends the quantity with its values at every output time.
void AddQuantity(flowsolver::TPlotField& field, const std::string& name, const std::string& unit, const TCellValue& value);
// Appends the three components of the velocity (m/s).
using TCellVector =
    std::function<std::array<double, 3>(const std::array<int, 3>& cell, const std::array<double, 3>& centre, size_t frame)>;
void AddVelocity(flowsolver::TPlotField& field, const TCellVector& velocity);
// Marks the cells from first to last (inclusive) solid, or held solid, under an object of that name.
void AddSolid(flowsolver::TPlotField& field, const std::array<int, 3>& first, const std::array<int, 3>& last,
              const std::string& name, bool held = false);

struct TChannel
{
    int flowAxis = 0;  // the flow runs along it
    double sign = 1.0; // towards the axis's end (1) or its start (-1)
    double meanSpeed = 0.5; // m/s, over the gap between the plates
};
// A channel of 12 cells along the flow, 10 across it (the first and the last solid plates) and 4
// along the third axis, 1.2 x 1.0 x 0.4 m in that order: between the plates the velocity is
// 6 U s (1 - s) along the flow, s the place across the gap (0 to 1), and nil across it; the
// pressure falls linearly along the flow; the temperature is 300 K. The plates are across y,
// or across x for a flow along y.
flowsolver::TPlotField MakeChannelField(const TChannel& channel);
// The axis across which the channel's plates lie.
int ChannelWallAxis(const TChannel& channel);

} // namespace fxtest
