// The solver elements as the views draw them: one flat record per drawable element of the
// element tree, in build order, and three orders of the same records by their last x, y and z
// node (ties in build order) for the plan views, which paint far cells first. The 3-D view fills
// and outlines the cells; the cell corner and normal tables of the shapes are data here.
#pragma once

#include "grid/SolvElem.h"
#include "model/tree/NodeFrame.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>

#include <array>
#include <cstdint>
#include <vector>

class C2DWorldDC;
class CSolvElemsContainer;

// The corners (codes 0-7 of the cell box) and face normal codes (dx + 3 dy + 9 dz) of a record's
// shape entry; an empty span for a box, plate or a record outside the tables.
struct TCellShape
{
    int cornerCount = 0;
    int corners[7] = {};
    int normalCount = 0;
    int normals[7] = {};
};
TCellShape GetCellShape(const CSolvElem3DDraw& record);
TPoint3d CellCorner(const CSolvElem3DDraw& record, int code);
// The normal of a code on the cell (0 where the cell has no extent), not normalised.
TPoint3d CellNormal(const CSolvElem3DDraw& record, int code);
// The distinct device points of a list, in order of appearance.
std::vector<QPoint> DistinctPoints(const std::vector<QPoint>& points);

class CSolvElem3DDrawContainer
{
public:
    CSolvElem3DDrawContainer();
    virtual ~CSolvElem3DDrawContainer();

    void Clear();
    // Appends the records of the node's children (in order) and then of its own elements; with
    // clear, empties first and sorts the three orders at the end.
    void BuildFromTree(const CSolvElemsContainer* node, bool clear);
    // The records as plain data (tests and other views build them directly).
    void SetRecords(std::vector<CSolvElem3DDraw> records);

    int32_t GetCount() const { return static_cast<int32_t>(m_records.size()); }
    const std::vector<CSolvElem3DDraw>& GetRecords() const { return m_records; }
    // Record indices ascending by the last node along the axis.
    const std::vector<int32_t>& GetSorted(int axis) const { return m_sorted[static_cast<size_t>(axis)]; }
    // The order the plan of a view frame paints in: far cells first.
    std::vector<int32_t> GetPaintOrder(const NodeFrame& viewFrame) const;

    void Draw3D() const;
    // brushes and pens by kind; a kind whose brush is the hollow brush is drawn unfilled.
    void Draw2D(C2DWorldDC& dc, const std::array<QBrush, 28>& brushes, const std::array<QColor, 28>& pens,
                const QColor& outline, const QBrush& hollow, const NodeFrame& viewFrame) const;

private:
    void Collect(const CSolvElemsContainer* node);
    void Sort();

    std::vector<CSolvElem3DDraw> m_records;
    std::array<std::vector<int32_t>, 3> m_sorted;
    float m_outline[4] = {0, 0, 0, 1};
};
