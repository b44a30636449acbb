// CGridAndElements: the document's grid and elements pipeline. From the preprocessed model of the
// package tree it derives, on demand and only as far as a caller needs, the approximation, the
// tree of solver grids with one main grid, and the tree of solver-element containers. Each
// generation is cached and marked stale by dirty flags; a request names the passes it needs and
// exactly the stale ones it depends on run again, in a fixed order.
#pragma once

#include "document/GridPipeline.h"
#include "foundation/UpdateListener.h"
#include "model/tree/ObjBase.h"

#include <cstdint>
#include <memory>

class CApproxContainer;
class CFernixDoc;
class CGridGenSettings;
class CGridUi;
class CGridPersistentData;
class CGroupObj;
class CObjectGrid;
class CPreprocModelData;
class CSolvElemsContainer;
class CSolverGrid;

// How often each pass ran since the pipeline was made.
struct TGridPassCounts
{
    int32_t approximation = 0;
    int32_t gridTree = 0;
    int32_t mainChoice = 0;
    int32_t gridGenerations = 0; // generations of single grids that ran
    int32_t elements = 0;
};

class CGridAndElements : public CObjBase, public IUpdateListener, public IGridPipeline
{
public:
    // Dirty bits, one per pass.
    enum EPass : int32_t {
        kPassApproximation = 0x01,
        kPassGridTree = 0x02,
        kPassMainChoice = 0x04,
        kPassMainNodes = 0x08,
        kPassMainGeneration = 0x10,
        kPassElements = 0x20,
        kPassRadiation = 0x40,
        kPassAll = 0x7F,
    };

    explicit CGridAndElements(CFernixDoc& document);
    ~CGridAndElements() override;
    CGridAndElements(const CGridAndElements&) = delete;
    CGridAndElements& operator=(const CGridAndElements&) = delete;

    // Brings the requested passes, and every stale pass they depend on, up to date. A request
    // made while an update runs answers what exists.
    void Update(int32_t mask);
    int32_t GetDirtyFlags() const { return m_nDirty; }
    void MarkDirty(int32_t bits) { m_nDirty |= bits; }

    // ---- Accessors ----------------------------------------------------------------------------
    // Update(0x10) when generating, else Update(0x08); the main grid (as CObject for the document).
    CObject* GetSolverGrid(bool generate) override;
    // Update(0x20); the root of the element tree.
    CObject* GetSolverElements() override;
    QString GetGenerationError() const override;
    CSolvElemsContainer* GetElementTree() const { return m_pElementRoot.get(); }
    // With update, Update(0x10) first; the main grid or null.
    CSolverGrid* GetMainGrid(bool update);
    CSolverGrid* GetGridTree() const { return m_pGridRoot.get(); }
    CApproxContainer& GetApproximation() const { return *m_pApproximation; }
    CObjectGridBase* GetMainObjectGrid() override;
    // With no main grid, everything is rebuilt first; the main grid's settings or null.
    CGridGenSettings* GetMainGridSettings();
    const TGridPassCounts& GetPassCounts() const { return m_counts; }
    CFernixDoc& GetDocument() const { return m_document; }

    // ---- Operations ---------------------------------------------------------------------------
    void RebuildAll() override;
    void InvalidateAll() override;
    void ReleaseModelData(const IPreprocModelData& data) override;
    void RegenerateMainGrid();
    void ResetMainGridNodes(bool now);
    void MarkMainGridEdited(bool edited);
    void ClearMainGrid();
    // The Default grid: automatic again, the model checked and its close lines fixed, regenerated.
    void SetMainGridAutomatic();
    void RefineOrSmoothMainGrid(bool refine, bool x, bool y, bool z);
    // Forgets a pinned main grid; with now, the main grid follows the current node at once.
    CSolverGrid* FollowCurrentNode(bool now);
    void ChooseMainGrid(CObjectGridBase* grid, bool pin) override;
    void ShiftPackageGrid(const TPoint3d& offset) override;
    void StoreMainGridLines();
    // Stores the user lines of every grid of the subtree (the starting one unless skipped).
    void StoreAllUserLines(CSolverGrid* grid, bool skipThisGrid);
    void ApplyPersistentData(CObject* gridData) override;
    void ApplyUiPersistentData(CObject* gridUiData) override;
    void ApplyLegacyGridLines(const TDoubleArray& x, const TDoubleArray& y, const TDoubleArray& z) override;
    void ReselectGrid(bool derive) override { FollowCurrentNode(derive); }
    void StoreEditedGridLines() override;
    void CollectCellCounts(TGridCellCounts& counts) override;
    static void CollectCellCounts(const CSolverGrid* grid, TGridCellCounts& counts);
    void CheckCloseSpacing(IGridFindings& findings) override;
    bool HasAnchorNear(const CObjectGridBase* zone, int32_t axis, double x, double tolerance) override;
    // The grid-editing state of an old file, kept for the grid-editing mode.
    CObject* GetUiPersistentData() const { return m_pUiData.Get(); }
    // The grid-editing mode, installed as the document's grid-editing command target.
    CGridUi& GetGridUi() const { return *m_pGridUi; }

    // ---- Sizes --------------------------------------------------------------------------------
    double GetModelExtent() const;
    double GetMainGridExtent() const;
    double GetMergeTolerance() const;

    // A grid's generation ran (the counts of the pipeline's tests and benchmarks).
    void OnGridGenerated() { ++m_counts.gridGenerations; }

    // IUpdateListener: the radiation hint marks the elements; a grid zone's group that goes away
    // takes the grids that point to it along.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

private:
    void DiscardStale();
    void BuildGridTree();
    void PrepareGridAnchors();
    void BuildElementTree();
    void RunZonePasses();
    void SetKeepRemovedNodes(bool keep);
    void SelectMainGrid();
    CObjectGrid* FindCurrentZoneGrid() const;
    bool TreeUsesGroup(const CObject* group) const;

    CFernixDoc& m_document;
    CPreprocModelData* m_pModelData = nullptr; // the model met at the last update; not owned
    int32_t m_nModelStamp = 0;                 // its object id then; 0 is no id
    fx::RefPtr<CApproxContainer> m_pApproximation;
    CSolverGrid* m_pMainGrid = nullptr; // in the grid tree, never its root
    int32_t m_nDirty = kPassAll;
    std::unique_ptr<CSolverGrid> m_pGridRoot;
    std::unique_ptr<CSolvElemsContainer> m_pElementRoot;
    CObjectGrid* m_pPinned = nullptr; // not owned
    CGroupObj* m_pPinnedGroup = nullptr; // its group, which announces its end
    fx::RefPtr<CObjBase> m_pUiData;
    std::unique_ptr<CGridUi> m_pGridUi; // the document's grid-editing mode
    bool m_bUpdating = false;
    TGridPassCounts m_counts;
};
