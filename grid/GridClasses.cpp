/*
 * Connects the grid to the document through two hooks, one that makes a pipeline for a document
 * and one that finds the editing object inside an existing pipeline, and registers the grid's
 * runtime classes. The hooks pass only interface types, so the concrete classes are named here
 * alone.
 */
#include "grid/GridClasses.h"

#include "document/GridEditingTarget.h"
#include "grid/GridAndElements.h"
#include "grid/GridUi.h"

#include "grid/GridGenSettings.h"
#include "grid/GridInsSettings.h"
#include "grid/GridPersistentData.h"
#include "grid/GridUiPersistentData.h"
#include "grid/ObjectGrid.h"
#include "platform/RuntimeClass.h"

namespace {

std::unique_ptr<IGridPipeline> MakeGridPipeline(CFernixDoc& document)
{
    return std::make_unique<CGridAndElements>(document);
}

// Gives null for a pipeline of another class. The pipeline owns the returned object, so the
// pointer must not outlive it.
IDocGridEditing* FindGridUi(IGridPipeline& pipeline)
{
    auto* grid = dynamic_cast<CGridAndElements*>(&pipeline);
    return grid ? &grid->GetGridUi() : nullptr;
}

} // namespace

void RegisterGridClasses()
{
    SetGridPipelineFactory(&MakeGridPipeline);
    SetGridEditingTargetLookup(&FindGridUi);
    CRuntimeClass::Register(RUNTIME_CLASS(CGridGenSettings));
    CRuntimeClass::Register(RUNTIME_CLASS(CGridInsSettings));
    CRuntimeClass::Register(RUNTIME_CLASS(CGridPersistentNodes));
    CRuntimeClass::Register(RUNTIME_CLASS(CGridPersistentData));
    CRuntimeClass::Register(RUNTIME_CLASS(CGridUiPersistentData));
    CRuntimeClass::Register(RUNTIME_CLASS(CObjectGridNode));
    CRuntimeClass::Register(RUNTIME_CLASS(CObjectGridAxis));
    CRuntimeClass::Register(RUNTIME_CLASS(CObjectGrid));
}
