// CSolvElemsContainer: the solver elements of one grid, one container per grid in a tree that
// mirrors the grid tree. Filling turns the fragments of the grid's zone into elements in three
// passes, adds one zone element per nested grid and cleans up; preparing a run later adds board
// cell values, solar loads, radiation surfaces and the side plates of porous volumes. Element
// lists keep creation order, which is the order of the elements file.
#pragma once

#include "grid/SolvElem.h"

#include "model/tree/ObjBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class CApproxContainer;
class CBoundaryPlatePVRContainer;
class CFernixDoc;
class CGridAndElements;
class CNodeObj;
class CRadSurfsContainer;
class CSolverGrid;
struct TBoardAreaTotals;
struct TBoardCache;

class CSolvElemsContainer : public CObjBase
{
public:
    CSolvElemsContainer(CApproxContainer* approximation, CSolverGrid* grid, CSolvElemsContainer* parent);
    ~CSolvElemsContainer() override;
    CSolvElemsContainer(const CSolvElemsContainer&) = delete;
    CSolvElemsContainer& operator=(const CSolvElemsContainer&) = delete;

    // ---- Building (the element pass) --------------------------------------------------------
    // Deletes every element and zone element, forgets the regions met and the children (which the
    // pipeline deletes), frees the radiation surfaces and boundary plates; with forgetGrid also
    // the grid and the approximation.
    void Clear(bool forgetGrid);
    // The elements of the grid's zone: pass 0, 1 and 2 over its fragments, a zone element per
    // nested grid, then the board split and the clean-ups.
    void Fill();
    // Non-rectangular elements that no longer fit one cell become boxes; unfit baffles go.
    void ReplaceUnfitTricells();
    // Elements whose lines a later pass of the grid removed move to the lines that stay: outward
    // for a line of an extent, the nearest for a flat one.
    void ReattachRemovedNodes();

    // ---- Pre-solve processing -----------------------------------------------------------------
    // The board values of every cell element, here and in the subtree, behind the progress dialog
    // above 10 cell elements; false when the user stopped it or a container has no grid.
    bool ComputeBoardCells();
    void ComputeBoardCell(int32_t index);
    // Heat loads on the sunlit faces (sun: unit vector towards the sun, flux W/m2), in this
    // container and each one below it, each shadowed only by its own elements.
    void AddSolarLoads(const TPoint3d& sun, double flux);
    // The solar pass's boxes of this container and the subtree go.
    void RemoveTemporaryElements();
    // New radiation surfaces and boundary plates, here and in the subtree (parent first).
    void BuildRadiationSurfaces();
    void BuildBoundaryPlates();
    void FreeBoundaryPlatesInTree();
    void FreeRadiationSurfacesInTree();

    // ---- Queries --------------------------------------------------------------------------------
    // Boxes and plates, not variable, whose properties have the kind.
    int32_t CountElementsOfKind(int32_t kind) const;
    // The same for every kind at once, by kind index (one pass over the elements).
    std::vector<int32_t> CountElementsByKind() const;
    int32_t CountElementsOfKindInTree(int32_t kind) const;
    int32_t CountTricells() const;
    int32_t GetMaxTablePoints() const;
    // Wall patches that kept no default name "[Room Wall Patch]"; answers their count.
    int32_t CollectNamedWallPatches(std::vector<CSolvElem*>& out) const;
    // Some element here or below carries fan properties whose flow is the fan curve.
    bool HasFanCurve() const;
    // Over the containers below this one (this one not counted): their number, their grids'
    // nodes and cells, radiation surfaces and the memory estimate in megabytes.
    void CountSubtree(int32_t& count) const;
    void CountNodesAndCells(int64_t& nodes, int64_t& cells) const;
    void CountRadiationSurfaces(int32_t& count) const;
    void EstimateMemory(int32_t& megabytes) const;

    // ---- Parts ----------------------------------------------------------------------------------
    const std::vector<std::unique_ptr<CSolvElem>>& GetElements() const { return m_elements; }
    int32_t GetElementCount() const { return static_cast<int32_t>(m_elements.size()); }
    CSolvElem* GetElement(int32_t index) const { return m_elements[static_cast<size_t>(index)].get(); }
    const std::vector<std::unique_ptr<CSolvElemZone>>& GetZoneElements() const { return m_zoneElements; }
    // Appended at the end; answers the element.
    CSolvElem* AddElement(std::unique_ptr<CSolvElem> element);
    // The fluid regions that have their volume element here.
    std::vector<const CNodeObj*>& GetRegionNodes() { return m_regionNodes; }
    CRadSurfsContainer* GetRadiationSurfaces() const { return m_pRadSurfs.Get(); }
    CBoundaryPlatePVRContainer* GetBoundaryPlates() const { return m_pBoundaryPlates.Get(); }

    CSolvElemsContainer* AddChild(std::unique_ptr<CSolvElemsContainer> child);
    const std::vector<std::unique_ptr<CSolvElemsContainer>>& GetChildren() const { return m_children; }
    CSolvElemsContainer* GetParent() const { return m_pParent; }
    CSolvElemsContainer* GetRoot();
    CSolverGrid* GetGrid() const { return m_pGrid; }
    CApproxContainer* GetApproximation() const { return m_pApproximation; }
    // The pipeline of the grid and its document, which owns package, frames and settings; null
    // without a grid.
    CGridAndElements* GetOwner() const;
    CFernixDoc* GetDocument() const;
    // Pre-order: 0 for the root, then 1, 2, 3 ...
    int32_t GetNumber() const { return m_nNumber; }
    void SetNumber(int32_t number) { m_nNumber = number; }

    // The covered metal area of each layer of a board group, summed by the board split over the
    // whole element tree; created (zero) for a board the first time a split of this build meets it.
    std::vector<double>& GetBoardAreaTotals(const CNodeObj* boardGroup, int32_t layers, bool& created);
    // Null when no split met the board.
    const std::vector<double>* FindBoardAreaTotals(const CNodeObj* boardGroup);

private:
    void SplitBoardBlocks();
    void RemoveBafflesInPlates();
    void RemoveRegionsInFlowSources();
    void AddHeatPipeJoints();
    void AddZoneElements();
    void AddSolarLoadsHere(const TPoint3d& sun, double flux);
    bool ComputeBoardCellsHere();
    void ComputeBoardCellWith(int32_t index, TBoardCache& cache);
    // Removes the elements marked (null) in the list, keeping the order of the others.
    void CompactElements();

    CApproxContainer* m_pApproximation;
    CSolverGrid* m_pGrid;
    CSolvElemsContainer* m_pParent;
    std::vector<std::unique_ptr<CSolvElem>> m_elements;
    std::vector<std::unique_ptr<CSolvElemZone>> m_zoneElements;
    std::vector<const CNodeObj*> m_regionNodes;
    std::vector<std::unique_ptr<CSolvElemsContainer>> m_children;
    fx::RefPtr<CRadSurfsContainer> m_pRadSurfs;
    fx::RefPtr<CBoundaryPlatePVRContainer> m_pBoundaryPlates;
    std::unique_ptr<TBoardAreaTotals> m_pBoardTotals; // the root's, for the whole tree
    int32_t m_nNumber = 0;
};
