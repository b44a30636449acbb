// The place of an entry's neighbour along one axis of a seven-point system, found as
// TSevenPointSystem::Neighbour finds it, for assemblies that walk flat indices.
#pragma once

namespace flowsolver {

// The neighbour of the entry at position, one step s (-1 or +1) along an axis of count entries;
// a periodic axis (period > 0 entries) wraps its first and last. -1 past the block's end.
inline int NeighbourStep(int position, int s, int period, int count)
{
    int q = position + s;
    if (period > 0) {
        if (q < 0)
            q = period - 1;
        else if (q >= period && position < period)
            q = 0;
    }
    return q >= 0 && q < count ? q : -1;
}

} // namespace flowsolver
