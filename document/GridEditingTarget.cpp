/*
 * Holds one process-wide function pointer, swapped and read atomically, that turns a pipeline into
 * its grid-editing target; until one is installed, lookups give null.
 */
#include "document/GridEditingTarget.h"

#include <atomic>

namespace {

std::atomic<TGridEditingTargetLookup> g_lookup{nullptr};

} // namespace

TGridEditingTargetLookup SetGridEditingTargetLookup(TGridEditingTargetLookup lookup)
{
    return g_lookup.exchange(lookup);
}

IDocGridEditing* FindGridEditingTarget(IGridPipeline& pipeline)
{
    const TGridEditingTargetLookup lookup = g_lookup.load();
    return lookup ? lookup(pipeline) : nullptr;
}
