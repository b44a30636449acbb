// A seven-point system that an assembly fills again every outer iteration: cleared
// (TSevenPointSystem::Resize) only when its shape changes, since clearing every array of a large
// block before writing every entry again costs a pass over memory.
#pragma once

#include "flowsolver/linear/LineSweeps.h"

namespace flowsolver {

// Sizes the system for the shape; the caller then writes every entry, inactive ones as Resize
// leaves them (diagonal 1, the rest 0), and every axis's period.
inline void PrepareReusedSystem(TSevenPointSystem& system, const TArrayShape& shape)
{
    if (system.shape.n != shape.n || system.diagonal.size() != shape.Count())
        system.Resize(shape);
}

// An inactive entry as Resize leaves it.
inline void ClearEntry(TSevenPointSystem& system, size_t e)
{
    system.active[e] = 0;
    system.diagonal[e] = 1.0;
    system.source[e] = 0.0;
    for (int a = 0; a < 3; ++a)
        system.low[a][e] = system.high[a][e] = 0.0;
}

} // namespace flowsolver
