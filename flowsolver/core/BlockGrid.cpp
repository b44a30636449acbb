/*
 * Derives a block's cell widths, centres and array shapes once from its grid lines, then answers
 * distance and point lookups from them.
 */
#include "flowsolver/core/BlockGrid.h"

#include <algorithm>

namespace flowsolver {

CBlockGrid::CBlockGrid(std::array<std::vector<double>, 3> lines) : m_lines(std::move(lines))
{
    for (int a = 0; a < 3; ++a) {
        const size_t cells = m_lines[a].size() - 1;
        m_cells.n[a] = static_cast<int>(cells);
        m_width[a].resize(cells);
        m_centre[a].resize(cells);
        for (size_t c = 0; c < cells; ++c) {
            m_width[a][c] = m_lines[a][c + 1] - m_lines[a][c];
            m_centre[a][c] = 0.5 * (m_lines[a][c + 1] + m_lines[a][c]);
        }
    }
    for (int a = 0; a < 3; ++a) {
        m_faces[a] = m_cells;
        ++m_faces[a].n[a];
    }
}

double CBlockGrid::CentreDistance(int axis, int face) const
{
    if (face <= 0)
        return 0.5 * Width(axis, 0);
    if (face >= Cells(axis))
        return 0.5 * Width(axis, Cells(axis) - 1);
    return Centre(axis, face) - Centre(axis, face - 1);
}

int CBlockGrid::CellAt(int axis, double coordinate) const
{
    const auto& l = m_lines[axis];
    const auto it = std::upper_bound(l.begin(), l.end(), coordinate);
    const int cell = static_cast<int>(it - l.begin()) - 1;
    return std::clamp(cell, 0, Cells(axis) - 1);
}

} // namespace flowsolver
