// CGridNodesArray: the lines of one axis of a solver grid, kept in ascending order, owned, and
// numbered by position after every step that changes them. The basic operations are in
// GridNodesArray.cpp, the anchor building and merging in GridAnchors.cpp, the distribution, fills
// and smoothing in GridNodesFill.cpp.
#pragma once

#include "grid/GridNode.h"

#include "foundation/Arrays.h"

#include <cstdint>
#include <memory>
#include <vector>

class CApproxFragment;
class CApproxFragmentObj;
class CApproxFragmentZone;
class CGridGenSettings;
class CGridInsSettings;
class CSolverGrid;
struct TGridAxisDistribution;

using TGridNodeList = std::vector<std::unique_ptr<CGridNode>>;

class CGridNodesArray
{
public:
    CGridNodesArray() = default;
    CGridNodesArray(CSolverGrid* grid, int axis) : m_pGrid(grid), m_nAxis(axis) {}
    CGridNodesArray(const CGridNodesArray&) = delete;
    CGridNodesArray& operator=(const CGridNodesArray&) = delete;

    int GetAxis() const { return m_nAxis; }
    CSolverGrid* GetGrid() const { return m_pGrid; }
    int32_t GetCount() const { return static_cast<int32_t>(m_nodes.size()); }
    bool IsEmpty() const { return m_nodes.empty(); }
    CGridNode* GetNode(int32_t index) const { return m_nodes[static_cast<size_t>(index)].get(); }
    double GetCoord(int32_t index) const { return m_nodes[static_cast<size_t>(index)]->m_dCoord; }
    // Cells of the axis: one fewer than its lines, none without lines.
    int32_t GetCellCount() const { return m_nodes.empty() ? 0 : GetCount() - 1; }
    // Last line minus first; 0 without lines.
    double GetExtent() const { return m_nodes.empty() ? 0.0 : GetCoord(GetCount() - 1) - GetCoord(0); }

    // ---- Lines (GridNodesArray.cpp) ----------------------------------------------------------
    // Inserts before the first line above x + tolerance; a line within the tolerance of x (ends
    // included) refuses it, or with replace is deleted and gives its place. The array takes the
    // node in every case: a refused one (and one at a non-finite coordinate) is deleted and -1
    // answered. The caller renumbers.
    int32_t InsertNode(std::unique_ptr<CGridNode> node, double tolerance, bool replace);
    // Places a node at index without any test (lines of the zone-boundary rules).
    void InsertNodeAt(int32_t index, std::unique_ptr<CGridNode> node);
    // A new editable line; its index or -1.
    int32_t InsertEditable(double x, double tolerance);
    // Moves line index to x, among its neighbours; answers its new index.
    int32_t MoveNode(int32_t index, double x, double tolerance);
    void RemoveAt(int32_t index);
    void RemoveKinds(int32_t mask);
    // Removes the lines of the mask below low or above high.
    void RemoveKindsOutside(double low, double high, int32_t mask);
    // Removes every line of the mask strictly between two lines, by index; answers how many went.
    int32_t RemoveKindsBetween(int32_t first, int32_t last, int32_t mask);
    // Moves the lines of the mask, in order, to the end of the list.
    void ExtractKinds(TGridNodeList& list, int32_t mask);
    // Merges a sorted list in: a list node within the tolerance of a line is handed back in the
    // list, which keeps only the nodes not taken.
    void MergeNodes(TGridNodeList& list, double tolerance);
    // The first line (by index), not skipIndex, of the mask within the tolerance of x; -1 for none.
    int32_t FindNodeNear(double x, double tolerance, int32_t mask, int32_t skipIndex = -1) const;
    // The line of the mask nearest to x, the lower index on a tie; -1 for none.
    int32_t FindNearestNode(double x, int32_t mask) const;
    // The cell [i, i + 1) that holds x; -1 below the first line and from the last one up.
    int32_t FindCell(double x) const;
    // The index of the first line at exactly x; -1 for none.
    int32_t FindExact(double x) const;
    void CollectCoordinates(TDoubleArray& list, int32_t mask) const;
    void CollectCoordinatesRange(TDoubleArray& list, int32_t first, int32_t last) const;
    // index := position from `from` on; answers the number of lines.
    int32_t Renumber(int32_t from = 0);
    void ShiftNodes(double offset, int32_t mask);
    void Clear() { m_nodes.clear(); }

    // While kept, lines removed from the axis wait here instead of being deleted: solver elements
    // built before a later pass still reach them and move to the lines that stay. Turning it off
    // deletes those kept.
    void KeepRemovedNodes(bool keep);
    const TGridNodeList& GetRemovedNodes() const { return m_removed; }

    // ---- Anchors (GridAnchors.cpp) -----------------------------------------------------------
    // Rebuilds the axis from the faces of the grid's own zone, its nested zones and its object
    // fragments: faces within the tolerance share a line, the first face of a cluster placing it.
    void BuildAnchors(const std::vector<CApproxFragmentObj*>& objects,
                      const std::vector<CApproxFragmentZone*>& zones, double tolerance,
                      CApproxFragmentZone* ownZone);
    // Merges neighbouring anchors as the settings' anchor tolerances and join rules allow.
    void MergeCloseAnchors(const CGridGenSettings* settings);
    // Merges other into survivor when the survivor lies in the other's range and the join rules
    // allow it; index is the position the survivor takes.
    bool TryMergeAnchors(CAnchorGridNode* survivor, CAnchorGridNode* other, bool doNotJoin, int32_t index);

    // ---- Distribution, fills and smoothing (GridNodesFill.cpp) --------------------------------
    // The automatic distribution of one axis between its lines.
    void DistributeNodes(const TGridAxisDistribution& settings, bool removeEditableFirst);
    // Fills cell `cell` by the fill settings; minimum is the smallest spacing of equal fills.
    void InsertNodesInCell(int32_t cell, const CGridInsSettings& fill, double minimum);
    // Splits the cells between two lines that are at least twice `width` wide; answers the lines added.
    int32_t SplitCellsWiderThan(int32_t first, int32_t last, double width, double minimum);
    // At least n lines strictly between two lines; answers how many were missing.
    int32_t EnsureInteriorNodes(int32_t first, int32_t last, int32_t n, double minimum);
    // One smoothing sweep over the interior lines.
    void SmoothNodes(double factor, bool forward, bool addNodes);

private:
    friend class CSolverGrid;
    // The position of the first line at or above x.
    int32_t LowerBound(double x) const;
    // Deletes a removed line, or keeps it while removed lines are kept.
    void DiscardNode(std::unique_ptr<CGridNode> node);

    TGridNodeList m_nodes;
    TGridNodeList m_removed;
    bool m_bKeepRemoved = false;
    CSolverGrid* m_pGrid = nullptr;
    int m_nAxis = 0;
};

// Equal spacing: count lines into cell [A, B] of the array, fewer when the minimum spacing asks.
void InsertEqualNodes(CGridNodesArray& array, int32_t cell, int32_t count, double minimum);
// The first cell of count + 1 cells over length growing by ratio; the count may be lowered so
// that the cell stays above 1e-20.
double GeometricFirstCell(int32_t& count, double ratio, double length);
// Lines between two lines so that the range has count cells: growing by ratio from both ends
// toward the middle, or in proportion to the cells' widths when an anchor lies inside. Editable
// lines inside the range are replaced.
void GeometricChannelFill(CGridNodesArray& array, int32_t low, int32_t high, int32_t count, double ratio,
                          double tolerance);
void ProportionalFill(CGridNodesArray& array, int32_t low, int32_t high, int32_t count, double tolerance);
