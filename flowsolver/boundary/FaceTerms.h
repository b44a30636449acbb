// Terms that elements add to the momentum equations of single velocity faces: the loss of a
// planar resistance, which grows with the face's velocity, or the pull towards the velocity a
// fan gives the air it blows (its swirl and direction). Each face's equation gains
// -implicit * u + source, in N per m/s and N; faces no element touches hold zeros.
#pragma once

#include "flowsolver/core/BlockGrid.h"

#include <array>
#include <vector>

namespace flowsolver {

struct TFaceTerms
{
    std::array<std::vector<double>, 3> implicit, source;

    void Allocate(const CBlockGrid& grid)
    {
        for (int a = 0; a < 3; ++a) {
            implicit[a].assign(grid.FaceShape(a).Count(), 0.0);
            source[a].assign(grid.FaceShape(a).Count(), 0.0);
        }
    }
    void Clear()
    {
        for (int a = 0; a < 3; ++a) {
            std::fill(implicit[a].begin(), implicit[a].end(), 0.0);
            std::fill(source[a].begin(), source[a].end(), 0.0);
        }
    }
};

} // namespace flowsolver
