/*
 * Builds plot fields in memory for tests, with values that can be worked out by hand. A field
 * starts as a grid of fluid cells with its output frames; quantities and solids are then added to
 * it. Quantities are sampled at the cell centres and stored frame by frame in the order they are
 * added, so the frames have to exist first. The channel is put together from these same steps,
 * with a plate on either side and a parabolic velocity between them.
 */
#include "PlotFieldFixtures.h"

using flowsolver::TPlotField;

namespace fxtest {

TPlotField MakeBoxField(const std::array<int, 3>& cells, const std::array<double, 3>& size, int frames)
{
    TPlotField field;
    // There is one more line than cells along each axis: 12 cells over 1.2 give 13 lines, from 0
    // to 1.2 in steps of 0.1. The cell counts must be above zero, as they divide.
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i <= cells[a]; ++i)
            field.lines[a].push_back(size[a] * i / cells[a]);
    field.physics = "Physics: a field made by the test";
    field.cellKinds.assign(field.CellCount(), flowsolver::EPlotCellKind::Fluid);
    for (int f = 0; f < frames; ++f)
        field.frames.push_back(frames == 1 ? flowsolver::TPlotFrame{100, 0.0, {}}
                                           : flowsolver::TPlotFrame{10 * (f + 1), 0.5 * (f + 1), {}});
    return field;
}

// Adds one name and one array per frame together, which keeps a quantity's place in the list equal
// to its place in each frame's values. A field without frames would get the name and no values.
void AddQuantity(TPlotField& field, const std::string& name, const std::string& unit, const TCellValue& value)
{
    field.quantities.push_back({name, unit});
    for (size_t f = 0; f < field.frames.size(); ++f) {
        std::vector<double> values(field.CellCount());
        for (int k = 0; k < field.Cells(2); ++k)
            for (int j = 0; j < field.Cells(1); ++j)
                for (int i = 0; i < field.Cells(0); ++i) {
                    const std::array<int, 3> cell{i, j, k};
                    std::array<double, 3> centre{};
                    for (int a = 0; a < 3; ++a)
                        centre[a] = 0.5 * (field.lines[a][cell[a]] + field.lines[a][cell[a] + 1]);
                    values[field.Index(i, j, k)] = value(cell, centre, f);
                }
        field.frames[f].values.push_back(std::move(values));
    }
}

// The function is called three times for a cell, once per component, so it has to give the same
// vector for the same arguments.
void AddVelocity(TPlotField& field, const TCellVector& velocity)
{
    const char* const names[3] = {flowsolver::kQuantityVelocityX, flowsolver::kQuantityVelocityY,
                                  flowsolver::kQuantityVelocityZ};
    for (int a = 0; a < 3; ++a)
        AddQuantity(field, names[a], "m/s", [&](const std::array<int, 3>& cell, const std::array<double, 3>& centre,
                                                size_t frame) { return velocity(cell, centre, frame)[a]; });
}

// Records the object and overwrites the kinds of its cells, so a later solid wins where two
// overlap. The range must lie within the grid.
void AddSolid(TPlotField& field, const std::array<int, 3>& first, const std::array<int, 3>& last, const std::string& name,
              bool held)
{
    field.objects.push_back({first, last, held ? flowsolver::EPlotObjectKind::HeldSolid : flowsolver::EPlotObjectKind::Solid,
                             name});
    for (int k = first[2]; k <= last[2]; ++k)
        for (int j = first[1]; j <= last[1]; ++j)
            for (int i = first[0]; i <= last[0]; ++i)
                field.cellKinds[field.Index(i, j, k)] =
                    held ? flowsolver::EPlotCellKind::HeldSolid : flowsolver::EPlotCellKind::Solid;
}

int ChannelWallAxis(const TChannel& channel)
{
    return channel.flowAxis == 1 ? 0 : 1;
}

TPlotField MakeChannelField(const TChannel& channel)
{
    // The axis numbers add up to 3, so the remaining one is found by subtraction: a flow along y
    // (1) has its plates across x (0), which leaves z (2).
    const int along = channel.flowAxis, across = ChannelWallAxis(channel), third = 3 - along - across;
    std::array<int, 3> cells{};
    std::array<double, 3> size{};
    cells[along] = 12, cells[across] = 10, cells[third] = 4;
    size[along] = 1.2, size[across] = 1.0, size[third] = 0.4;
    TPlotField field = MakeBoxField(cells, size);
    field.physics = "Physics: a channel flow made by the test";
    std::array<int, 3> last = {cells[0] - 1, cells[1] - 1, cells[2] - 1};
    std::array<int, 3> first{0, 0, 0};
    last[across] = 0;
    AddSolid(field, first, last, "/Interior/Lower plate");
    // Moves the one-cell-thick range from the first layer to the last, keeping its extent along
    // the other two axes.
    first[across] = last[across] = cells[across] - 1;
    AddSolid(field, first, last, "/Interior/Upper plate");
    // The gap leaves out the plates: with ten cells over 1.0 it starts at 0.1 and is 0.8 wide.
    const double gapStart = field.lines[across][1], gap = field.lines[across][cells[across] - 1] - gapStart;
    const auto between = [&](const std::array<int, 3>& cell) { return cell[across] > 0 && cell[across] < cells[across] - 1; };
    AddQuantity(field, flowsolver::kQuantityTemperature, "K", [](auto&, auto&, size_t) { return 300.0; });
    AddQuantity(field, flowsolver::kQuantityPressure, "Pa", [&](auto&, const std::array<double, 3>& centre, size_t) {
        // Falls from 2 Pa at the inflow end to 0 at the other; for a negative sign the inflow is
        // at the axis's end.
        const double fraction = centre[along] / size[along];
        return 2.0 * (channel.sign > 0 ? 1.0 - fraction : fraction);
    });
    AddVelocity(field, [&](const std::array<int, 3>& cell, const std::array<double, 3>& centre, size_t) {
        std::array<double, 3> velocity{0.0, 0.0, 0.0};
        if (between(cell)) {
            const double s = (centre[across] - gapStart) / gap;
            // The factor 6 makes the mean over the gap equal meanSpeed, with a peak of 1.5 times
            // that. At 0.5 m/s the cell next to the plate has its centre at 0.15, so s is 0.0625
            // and the speed about 0.176.
            velocity[along] = channel.sign * 6.0 * channel.meanSpeed * s * (1.0 - s);
        }
        return velocity;
    });
    return field;
}

} // namespace fxtest
