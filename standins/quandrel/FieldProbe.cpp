#include "FieldProbe.h"

#include <algorithm>

using flowsolver::TPlotField;
using flowsolver::TPlotObject;

namespace {

template <typename Better>
TCellPlace FindCell(const TPlotField& field, Better better)
{
    size_t best = 0;
    for (size_t c = 1; c < field.Temperatures().size(); ++c)
        if (better(field.Temperatures()[c], field.Temperatures()[best]))
            best = c;
    const size_t nx = static_cast<size_t>(field.Cells(0)), ny = static_cast<size_t>(field.Cells(1));
    return PlaceOfCell(field, {static_cast<int>(best % nx), static_cast<int>(best / nx % ny),
                               static_cast<int>(best / (nx * ny))});
}

} // namespace

TCellPlace FindColdestCell(const TPlotField& field)
{
    return FindCell(field, [](double a, double b) { return a < b; });
}

TCellPlace FindHottestCell(const TPlotField& field)
{
    return FindCell(field, [](double a, double b) { return a > b; });
}

TCellPlace PlaceOfCell(const TPlotField& field, const std::array<int, 3>& cell)
{
    TCellPlace place;
    place.cell = cell;
    for (int a = 0; a < 3; ++a)
        place.centre[a] = 0.5 * (field.lines[a][cell[a]] + field.lines[a][cell[a] + 1]);
    place.temperature = field.Temperatures()[field.Index(cell[0], cell[1], cell[2])];
    return place;
}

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
