// Thin layers on the faces between cells: plates and contact resistances, too thin for cells of
// their own. Each adds its through-resistance (thickness over its conductivity across) in series
// between the two cells it separates, and its conduction along itself in parallel to the faces
// of the cells on its two sides, half to each (the layer's temperature lies between theirs).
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
    std::array<std::vector<double>, 3> along;      // W/K in parallel across the face

    double Resistance(int axis, size_t face) const { return resistance[axis].empty() ? 0.0 : resistance[axis][face]; }
    double Along(int axis, size_t face) const { return along[axis].empty() ? 0.0 : along[axis][face]; }
};

// Adds the layers of the plates that conduct.
void AddThinLayers(const CBlockGrid& grid, const std::vector<TPlateRecord>& plates, TFaceLayers& layers);

} // namespace flowsolver
