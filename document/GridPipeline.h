// What the document needs of its grid pipeline. The pipeline belongs to the grid subsystem,
// above the document: it installs a factory, and without one the document keeps a pipeline that
// has no grids.
#pragma once

#include <memory>

class CFernixDoc;
class CObjectGridBase;

class IGridPipeline
{
public:
    virtual ~IGridPipeline() = default;

    // Everything derived from the model is out of date (the model went away).
    virtual void InvalidateAll() = 0;
    // The model changed as a whole: every pass runs again when next asked for.
    virtual void RebuildAll() = 0;
    // The object grid of the main grid's zone, or null.
    virtual CObjectGridBase* GetMainObjectGrid() = 0;
    // Chooses the grid of that zone (null: the package's) as the main grid; pinned, the choice
    // stays until the next ChooseMainGrid.
    virtual void ChooseMainGrid(CObjectGridBase* grid, bool pin) = 0;
};

using TGridPipelineFactory = std::unique_ptr<IGridPipeline> (*)(CFernixDoc& document);

// Installs the factory of new documents' pipelines (null: pipelines without grids); returns the
// previous one.
TGridPipelineFactory SetGridPipelineFactory(TGridPipelineFactory factory);
// A pipeline for the document from the installed factory, or one without grids.
std::unique_ptr<IGridPipeline> CreateGridPipeline(CFernixDoc& document);
