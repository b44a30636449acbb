// Thin layers on the faces between cells: plates and contact resistances, too thin for cells of
// their own. Each adds its through-resistance (thickness over its conductivity across) in series
// between the two cells it separates, and its conduction along itself in parallel to the faces
// of the cells on its two sides, half to each (the layer's temperature lies between theirs), up to
// the block's sides it reaches.
#pragma once

#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/io/SolverInput.h"

#include <array>
#include <vector>

namespace flowsolver {

// Per face normal to each axis (the grid's face indexing); empty arrays: no layer anywhere.
struct TFaceLayers
{
    std::array<std::vector<double>, 3> resistance; // K m2/W in series across the face
    std::array<std::vector<double>, 3> along;      // W/K in parallel across the face; on the block's
                                                   // sides, from the last centres to the side

    double Resistance(int axis, size_t face) const { return resistance[axis].empty() ? 0.0 : resistance[axis][face]; }
    double Along(int axis, size_t face) const { return along[axis].empty() ? 0.0 : along[axis][face]; }
};

// The faces a plate covers on its grid line: those over its tangential cells (0-based, clipped to
// the block), of a disk only those whose centres lie in the ellipse its range holds. The one
// reading of a plate's faces, for the heat and for the air it blocks.
class CPlateCover
{
public:
    CPlateCover(const CBlockGrid& grid, const TPlateRecord& plate);
    bool Empty() const;
    // Whether the plate covers the face at that position along its two tangential axes.
    bool Covers(const TIndex3& at) const;
    // Each covered face's position, its place along the normal the plate's line.
    template <class F>
    void ForFaces(F&& f) const;

private:
    const CBlockGrid& m_grid;
    const TPlateRecord& m_plate;
    std::array<int, 3> m_low{}, m_high{};
};

template <class F>
void CPlateCover::ForFaces(F&& f) const
{
    if (Empty())
        return;
    const int a = m_plate.normal, b = (a + 1) % 3, c = (a + 2) % 3;
    TIndex3 at{0, 0, 0};
    at[a] = m_plate.line;
    for (at[c] = m_low[c]; at[c] <= m_high[c]; ++at[c])
        for (at[b] = m_low[b]; at[b] <= m_high[b]; ++at[b])
            if (Covers(at))
                f(at);
}

// Adds the layers of the plates that conduct.
void AddThinLayers(const CBlockGrid& grid, const std::vector<TPlateRecord>& plates, TFaceLayers& layers);

} // namespace flowsolver
