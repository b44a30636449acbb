// The grid-editing mode lives with the grid subsystem, above the document: the subsystem installs
// how a pipeline names its mode's command target, and a new document fills its slot from it.
#pragma once

class IDocGridEditing;
class IGridPipeline;

using TGridEditingTargetLookup = IDocGridEditing* (*)(IGridPipeline& pipeline);

// Installs the lookup (null: documents get no grid-editing target); returns the previous one.
TGridEditingTargetLookup SetGridEditingTargetLookup(TGridEditingTargetLookup lookup);
// The pipeline's grid-editing target by the installed lookup; null without one.
IDocGridEditing* FindGridEditingTarget(IGridPipeline& pipeline);
