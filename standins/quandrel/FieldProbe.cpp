/*
 * Finds cells and objects by position: a search in an axis's sorted grid lines gives the cell
 * index, and inclusive index boxes tell which objects hold a cell or cross a layer.
 */
#include "FieldProbe.h"

#include <algorithm>

using flowsolver::TPlotField;
using flowsolver::TPlotObject;

int CellAlong(const TPlotField& field, int axis, double coordinate)
{
    const std::vector<double>& lines = field.lines[axis];
    if (lines.empty() || coordinate < lines.front() || coordinate > lines.back())
        return -1;
    const auto above = std::upper_bound(lines.begin(), lines.end(), coordinate);
    return std::clamp(static_cast<int>(above - lines.begin()) - 1, 0, field.Cells(axis) - 1);
}

const TPlotObject* ObjectOfCell(const TPlotField& field, const std::array<int, 3>& cell)
{
    const TPlotObject* smallest = nullptr;
    double smallestCells = 0.0;
    for (const TPlotObject& object : field.objects) {
        double cells = 1.0;
        bool inside = true;
        for (int a = 0; a < 3; ++a) {
            inside = inside && object.first[a] <= cell[a] && cell[a] <= object.last[a];
            cells *= object.last[a] - object.first[a] + 1;
        }
        // Strictly smaller, so of equal boxes the earlier one stays.
        if (inside && (!smallest || cells < smallestCells)) {
            smallest = &object;
            smallestCells = cells;
        }
    }
    return smallest;
}

std::vector<const TPlotObject*> ObjectsInLayer(const TPlotField& field, int axis, int index)
{
    std::vector<const TPlotObject*> objects;
    for (const TPlotObject& object : field.objects)
        if (object.first[axis] <= index && index <= object.last[axis])
            objects.push_back(&object);
    return objects;
}
