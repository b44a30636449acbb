/*
 * Turns the velocity in one grid layer into arrows in view pixels. ArrowsOfSlice thins the columns
 * and the rows with PickedCells, takes the full arrow length from the smaller Pitch of the two,
 * then walks the picked cells of the layer and skips the solid ones. Picking, spacing and placing
 * all go from metres to pixels through the slice's toView, so they agree with each other. Nothing
 * is kept between calls.
 */
#include "SliceArrows.h"

#include <algorithm>
#include <cmath>

namespace {

// An arrow shorter than this says nothing a reader can see.
constexpr double kShortestArrow = 1.5;

// The closest distance between the picked cells' centres, or the one cell's own size.
double Pitch(const std::vector<int>& picked, const std::vector<double>& lines, const std::function<double(double)>& toView)
{
    // A single picked cell has no neighbour to measure to, so its own width on the screen bounds
    // the arrow.
    if (picked.size() == 1) {
        const int cell = picked.front();
        return std::abs(toView(lines[cell + 1]) - toView(lines[cell]));
    }
    // Stays infinite for an empty list, which ArrowsOfSlice turns away before it asks for a pitch.
    double pitch = INFINITY;
    const auto centre = [&](int cell) { return toView(0.5 * (lines[cell] + lines[cell + 1])); };
    for (size_t i = 1; i < picked.size(); ++i)
        pitch = std::min(pitch, std::abs(centre(picked[i]) - centre(picked[i - 1])));
    return pitch;
}

} // namespace

std::vector<int> PickedCells(const std::vector<double>& lines, const std::function<double(double)>& toView,
                             double spacing)
{
    std::vector<int> picked;
    double last = 0.0;
    for (int cell = 0; cell + 1 < static_cast<int>(lines.size()); ++cell) {
        const double centre = toView(0.5 * (lines[cell] + lines[cell + 1]));
        // The distance counts from the last cell picked, not the last one seen: centres at 5, 15,
        // 25 and 35 pixels with a spacing of 20 give cells 0 and 2.
        if (picked.empty() || std::abs(centre - last) >= spacing) {
            picked.push_back(cell);
            last = centre;
        }
    }
    return picked;
}

TSliceArrows ArrowsOfSlice(const CShownField& shown, const TSliceGeometry& slice, double spacing)
{
    TSliceArrows result;
    if (!shown.HasVelocity() || !(shown.LargestSpeed() > 0.0))
        return result;
    const flowsolver::TPlotField& field = shown.Field();
    const int h = slice.horizontal, v = slice.vertical;
    const auto alongH = [&](double x) { return slice.toView(h, x); };
    const auto alongV = [&](double y) { return slice.toView(v, y); };
    const std::vector<int> columns = PickedCells(field.lines[h], alongH, spacing);
    const std::vector<int> rows = PickedCells(field.lines[v], alongV, spacing);
    if (columns.empty() || rows.empty())
        return result;
    result.fullLength =
        0.9 * std::min(Pitch(columns, field.lines[h], alongH), Pitch(rows, field.lines[v], alongV));
    // With a full length of 36 pixels and a largest speed of 2 m/s, a component of 1 m/s becomes
    // 18 pixels.
    const double pixelsPerSpeed = result.fullLength / shown.LargestSpeed();
    const auto& velocity = shown.Velocity();
    std::array<int, 3> cell{};
    cell[slice.axis] = slice.index;
    for (const int row : rows)
        for (const int column : columns) {
            cell[h] = column;
            cell[v] = row;
            const size_t index = field.Index(cell[0], cell[1], cell[2]);
            if (field.IsSolid(index))
                continue;
            const std::array<double, 3> centre = CentreOfCell(field, cell);
            const QPointF middle(slice.toView(h, centre[h]), slice.toView(v, centre[v]));
            // The view's y grows downwards: its pixels of a metre are negative along the vertical.
            const double dh = slice.toView(h, centre[h] + 1.0) - middle.x();
            const double dv = slice.toView(v, centre[v] + 1.0) - middle.y();
            // dh and dv give just the sign of each axis on the screen, so different scales along
            // the two axes do not turn an arrow.
            const QPointF along(velocity[h][index] * pixelsPerSpeed * (dh > 0 ? 1 : -1),
                                velocity[v][index] * pixelsPerSpeed * (dv > 0 ? 1 : -1));
            if (std::hypot(along.x(), along.y()) < kShortestArrow)
                continue;
            result.arrows.emplace_back(middle - along / 2, middle + along / 2);
        }
    return result;
}
