// The archive classes of the model-side layers, registered in layer order, for benchmarks that
// build, load or clone whole models.
#pragma once

#include "document/DocumentClasses.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "model/ModelClasses.h"
#include "platform/PlatformClasses.h"
#include "solver/SolverClasses.h"

namespace fx::bench {

inline void RegisterClassesThroughGrid()
{
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
}

inline void RegisterClassesThroughSolver()
{
    RegisterClassesThroughGrid();
    RegisterSolverClasses();
}

} // namespace fx::bench
