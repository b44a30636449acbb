// What the document needs of its grid pipeline. The pipeline belongs to the grid subsystem,
// above the document: it installs a factory, and without one the document keeps a pipeline that
// has no grids.
#pragma once

#include "foundation/Arrays.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CFernixDoc;
class CObject;
class CObjectGridBase;
class IPreprocModelData;
struct TPoint3d;

// The cells of the grid tree as it stands: one entry per grid (the root grid has none).
struct TGridCellCounts
{
    int64_t totalCells = 0; // a product of three line counts outgrows 32 bits
    int32_t gridCount = 0;
    std::vector<int32_t> cells[3]; // on x, y and z
};

// The findings store as the close-spacing check of the grids reaches it: the model check adapts
// its store to these two calls.
class IGridFindings
{
public:
    // Removes the findings whose category shares a bit with the mask.
    virtual void RemoveFindings(uint32_t categoryMask) = 0;
    // Two neighbouring lines of a zone's grid closer than the project allows, one of them the
    // user's (a warning found by the grid, source 1).
    virtual void AddCloseSpacingWarning(const QString& zonePath, const QString& zoneName, int32_t axis, double line1,
                                        double line2) = 0;

protected:
    virtual ~IGridFindings() = default;
};

class IGridPipeline
{
public:
    virtual ~IGridPipeline() = default;

    // Everything derived from the model is out of date (the model went away).
    virtual void InvalidateAll() = 0;
    // The model changed as a whole: every pass runs again when next asked for.
    virtual void RebuildAll() = 0;
    // The model data is about to be rebuilt: whatever was made from it (approximation, grids,
    // elements) goes now, before its zones and records are freed, so no query reads a stale grid.
    virtual void ReleaseModelData(const IPreprocModelData& /*data*/) {}
    // The object grid of the main grid's zone, or null.
    virtual CObjectGridBase* GetMainObjectGrid() = 0;
    // Chooses the grid of that zone (null: the package's) as the main grid; pinned, the choice
    // stays until the next ChooseMainGrid.
    virtual void ChooseMainGrid(CObjectGridBase* grid, bool pin) = 0;

    // The grid contract of the project file and the current object. The grid subsystem fills
    // them; a pipeline without grids does nothing and answers none.
    // Brings the pipeline up to date through the grid pass (generating when asked); the main
    // solver grid, or null.
    virtual CObject* GetSolverGrid(bool /*generate*/) { return nullptr; }
    // The legacy grid records of an old file (a CGridPersistentData, a CGridUiPersistentData).
    virtual void ApplyPersistentData(CObject* /*gridData*/) {}
    virtual void ApplyUiPersistentData(CObject* /*gridUiData*/) {}
    // The user grid lines of a legacy file's three axes (m), for the package's object grid.
    virtual void ApplyLegacyGridLines(const TDoubleArray& /*x*/, const TDoubleArray& /*y*/, const TDoubleArray& /*z*/) {}
    // Forgets the current grid; with the flag the current grid is derived again.
    virtual void ReselectGrid(bool /*derive*/) {}
    // Leaving grid mode keeps the grid lines the user edited.
    virtual void StoreEditedGridLines() {}
    // The root of the solver elements, brought up to date.
    virtual CObject* GetSolverElements() { return nullptr; }
    // Why a grid of the tree as it stands stopped short in its last generation (the first such
    // grid's message); empty when every grid finished.
    virtual QString GetGenerationError() const { return {}; }

    // The package grid's user lines move by delta, with the package's contents.
    virtual void ShiftPackageGrid(const TPoint3d& /*delta*/) {}
    // The cells of the whole grid tree, read as it is (nothing is rebuilt); none without grids.
    virtual void CollectCellCounts(TGridCellCounts& counts) { counts = {}; }

    // Whether the grid of the zone (its object grid) has an anchor line within the tolerance of
    // x on the axis, in the grid tree as it stands; true when there is no grid tree to ask.
    virtual bool HasAnchorNear(const CObjectGridBase* /*zone*/, int32_t /*axis*/, double /*x*/, double /*tolerance*/)
    {
        return true;
    }
    // Replaces the grid's close-spacing findings by those of the grid tree as it stands.
    virtual void CheckCloseSpacing(IGridFindings& /*findings*/) {}
};

using TGridPipelineFactory = std::unique_ptr<IGridPipeline> (*)(CFernixDoc& document);

// Installs the factory of new documents' pipelines (null: pipelines without grids); returns the
// previous one.
TGridPipelineFactory SetGridPipelineFactory(TGridPipelineFactory factory);
// A pipeline for the document from the installed factory, or one without grids.
std::unique_ptr<IGridPipeline> CreateGridPipeline(CFernixDoc& document);
