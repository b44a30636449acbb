// One rectilinear grid block: its lines along x, y and z, the cell widths and centres, and the
// flat indexing of its cell and face arrays (x fastest). The staggered velocity along an axis
// lives on the faces normal to it, so that array has one more entry along its own axis.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace flowsolver {

using TIndex3 = std::array<int, 3>;

// The extent of an array of the block: cells, or the faces normal to one axis.
struct TArrayShape
{
    TIndex3 n{0, 0, 0};
    size_t Count() const { return static_cast<size_t>(n[0]) * n[1] * n[2]; }
    size_t Index(int i, int j, int k) const { return (static_cast<size_t>(k) * n[1] + j) * n[0] + i; }
    size_t Index(const TIndex3& at) const { return Index(at[0], at[1], at[2]); }
    TIndex3 At(size_t index) const
    {
        return {static_cast<int>(index % n[0]), static_cast<int>((index / n[0]) % n[1]),
                static_cast<int>(index / (static_cast<size_t>(n[0]) * n[1]))};
    }
    size_t Stride(int axis) const { return axis == 0 ? 1 : axis == 1 ? static_cast<size_t>(n[0]) : static_cast<size_t>(n[0]) * n[1]; }
};

class CBlockGrid
{
public:
    CBlockGrid() = default;
    // Lines strictly ascending, at least two per axis.
    explicit CBlockGrid(std::array<std::vector<double>, 3> lines);

    int Cells(int axis) const { return m_cells.n[axis]; }
    const TArrayShape& CellShape() const { return m_cells; }
    // The faces normal to the axis: n + 1 along it.
    const TArrayShape& FaceShape(int axis) const { return m_faces[axis]; }
    size_t CellCount() const { return m_cells.Count(); }

    const std::vector<double>& Lines(int axis) const { return m_lines[axis]; }
    const std::array<std::vector<double>, 3>& AllLines() const { return m_lines; }
    double Width(int axis, int cell) const { return m_width[axis][static_cast<size_t>(cell)]; }
    const std::vector<double>& Widths(int axis) const { return m_width[axis]; }
    double Centre(int axis, int cell) const { return m_centre[axis][static_cast<size_t>(cell)]; }
    // The distance between the centres of cells face - 1 and face along the axis; at the block's
    // two ends, from the end cell's centre to its outer face.
    double CentreDistance(int axis, int face) const;
    double Length(int axis) const { return m_lines[axis].back() - m_lines[axis].front(); }
    // The cell holding the point along the axis, clamped to the block.
    int CellAt(int axis, double coordinate) const;

private:
    std::array<std::vector<double>, 3> m_lines;
    std::array<std::vector<double>, 3> m_width, m_centre;
    TArrayShape m_cells;
    std::array<TArrayShape, 3> m_faces;
};

} // namespace flowsolver
