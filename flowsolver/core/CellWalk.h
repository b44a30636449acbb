// The one walk over every entry of a block's array (cells, or the faces normal to an axis): k
// slowest, x fastest, the body given the entry's index triple and its flat index.
#pragma once

#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/linear/TeamLoops.h"

namespace flowsolver {

namespace detail {
template <typename Body>
void WalkPlanes(const TArrayShape& shape, bool shared, Body& body)
{
    ForEachIndex(shape.n[2], shared, [&](long plane) {
        const int k = static_cast<int>(plane);
        for (int j = 0; j < shape.n[1]; ++j)
            for (int i = 0; i < shape.n[0]; ++i) {
                const TIndex3 at{i, j, k};
                body(at, shape.Index(at));
            }
    });
}
} // namespace detail

// On the calling thread, in order: for walks that count, or that a team's one thread makes.
template <typename Body>
void ForEachCell(const TArrayShape& shape, Body body)
{
    detail::WalkPlanes(shape, false, body);
}

// The k planes in static blocks among the team already running, else over a team of its own.
template <typename Body>
void ForEachCellShared(const TArrayShape& shape, Body body)
{
    detail::WalkPlanes(shape, true, body);
}

} // namespace flowsolver
