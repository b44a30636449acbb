// CSolvElemsContainer: the solver elements of one grid, one container per grid in a tree that
// mirrors the grid tree. Element lists keep creation order, which is the order of the elements
// file. The elements themselves are built by the solver-elements code; until then a container
// holds none and its per-container steps do nothing.
#pragma once

#include "model/tree/ObjBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class CApproxContainer;
class CSolverGrid;

class CSolvElemsContainer : public CObjBase
{
public:
    CSolvElemsContainer(CApproxContainer* approximation, CSolverGrid* grid, CSolvElemsContainer* parent)
        : m_pApproximation(approximation), m_pGrid(grid), m_pParent(parent)
    {
    }

    // The elements of the grid's zone.
    void Fill() {}
    // Non-rectangular elements that fit no single cell become boxes; unfit baffles go.
    void ReplaceUnfitTricells() {}
    // The boundary plates of porous resistances and the radiation surfaces of the subtree.
    void FreeBoundaryPlatesInTree() {}
    void FreeRadiationSurfacesInTree() {}

    CSolvElemsContainer* AddChild(std::unique_ptr<CSolvElemsContainer> child)
    {
        m_children.push_back(std::move(child));
        return m_children.back().get();
    }
    const std::vector<std::unique_ptr<CSolvElemsContainer>>& GetChildren() const { return m_children; }
    CSolvElemsContainer* GetParent() const { return m_pParent; }
    CSolverGrid* GetGrid() const { return m_pGrid; }
    CApproxContainer* GetApproximation() const { return m_pApproximation; }
    // Pre-order: 0 for the root, then 1, 2, 3 ...
    int32_t GetNumber() const { return m_nNumber; }
    void SetNumber(int32_t number) { m_nNumber = number; }

private:
    CApproxContainer* m_pApproximation;
    CSolverGrid* m_pGrid;
    CSolvElemsContainer* m_pParent;
    std::vector<std::unique_ptr<CSolvElemsContainer>> m_children;
    int32_t m_nNumber = 0;
};
