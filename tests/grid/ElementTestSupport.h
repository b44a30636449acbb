// What the solver-element tests share: a room whose package grid is manual with user lines on a
// regular step, so that every component on the step has known grid indices, and short texts of
// elements ("Box SBL 3-5 4-6 5-7") to compare whole element lists in order.
#pragma once

#include "GridTestSupport.h"

#include "document/PreprocModelData.h"
#include "grid/ApproxContainer.h"
#include "grid/GridClasses.h"
#include "grid/GridNode.h"
#include "grid/SolvElem.h"
#include "grid/SolvElemsContainer.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace fxtest {

// A room of the size whose package grid is manual with a line every step.
class CElementDoc : public CGridDoc
{
public:
    explicit CElementDoc(CGridTestApp& app, TPoint3d room = {1, 1, 1}, double step = 0.1)
        : CGridDoc(app, room), m_step(step)
    {
        CObjectGrid* grid = PackageGrid();
        grid->GetSettings()->m_bAutomatic = 0;
        for (int axis = 0; axis < 3; ++axis)
            for (int i = 1; i * step < room[axis] - step / 2; ++i)
                grid->GetAxis(axis)->AddNode(i * step);
    }
    // The index of a coordinate on the step.
    int32_t Index(double coord) const { return static_cast<int32_t>(std::lround(coord / m_step)); }
    // The element tree after a fresh build, and its package container.
    CSolvElemsContainer* Root()
    {
        Changed();
        return dynamic_cast<CSolvElemsContainer*>(Pipeline().GetSolverElements());
    }
    CSolvElemsContainer& Build()
    {
        CSolvElemsContainer* root = Root();
        EXPECT_NE(root, nullptr);
        EXPECT_FALSE(root->GetChildren().empty());
        return *root->GetChildren().front();
    }
    // The element tree of the last build, as it stands.
    CSolvElemsContainer* Tree() { return Pipeline().GetElementTree(); }
    // The package container of the last build, as it stands.
    CSolvElemsContainer& Package() { return *Pipeline().GetElementTree()->GetChildren().front(); }
    // Its elements of the interior's objects (the room's walls left out).
    std::vector<CSolvElem*> Items()
    {
        std::vector<CSolvElem*> items;
        for (const auto& element : Package().GetElements())
            if (element->GetModelNode() && element->GetModelNode()->IsDescendantOf(Interior()))
                items.push_back(element.get());
        return items;
    }
    std::vector<std::string> Described();

private:
    double m_step;
};

// "Box SBL 3-5 4-6 5-7": the class without its prefix, the properties' kind and the index ranges.
inline std::string Describe(const CSolvElem& element)
{
    std::string name = element.GetRuntimeClass()->m_lpszClassName;
    name = name.substr(std::string("CSolvElem").size());
    const int32_t kind = element.GetKindIndex();
    name += ' ';
    name += kind >= 0 && kind < kKindCount ? GetKindInfo(kind).code : "-";
    int32_t range[6];
    element.GetIndexRange(range);
    for (int axis = 0; axis < 3; ++axis)
        name += ' ' + std::to_string(range[2 * axis]) + '-' + std::to_string(range[2 * axis + 1]);
    return name;
}

inline std::vector<std::string> Describe(const CSolvElemsContainer& container)
{
    std::vector<std::string> out;
    for (const auto& element : container.GetElements())
        out.push_back(Describe(*element));
    return out;
}

inline std::vector<std::string> CElementDoc::Described()
{
    std::vector<std::string> out;
    for (const CSolvElem* element : Items())
        out.push_back(Describe(*element));
    return out;
}

// The power of an element's heat-source properties; 0 for others.
inline double PowerOf(const CSolvElem& element)
{
    fx::RefPtr<IDependentPropConst> power;
    return element.GetProps() && element.GetProps()->GetPowerPropConst(power) ? power->GetValue() : 0.0;
}

// ---- Hand-made elements, without a grid -------------------------------------------------------

// Nodes at integer coordinates whose indices are the coordinates.
class CHandNodes
{
public:
    CGridNode* At(int32_t index)
    {
        m_nodes.push_back(std::make_unique<CEditableGridNode>(double(index)));
        m_nodes.back()->m_nIndex = index;
        return m_nodes.back().get();
    }
    // x first, x last, y first, ... z last.
    std::array<CGridNode*, 6> Box(int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t z0, int32_t z1)
    {
        return {At(x0), At(x1), At(y0), At(y1), At(z0), At(z1)};
    }

private:
    std::vector<std::unique_ptr<CGridNode>> m_nodes;
};

// A component and its fragment, as the approximation would give them.
struct THandObject
{
    explicit THandObject(int32_t kind, uint32_t flags = 0, bool sunlit = false)
    {
        comp = CreateCompObj(kind, kShapeBox);
        comp->SetFlags(flags);
        object = fx::MakeRef<CPreprocObj>();
        object->m_pComp = comp.Get();
        object->m_nKind = kind;
        object->m_nShape = kShapeBox;
        object->m_bSunlit = sunlit;
        fragment = std::make_unique<CApproxFragmentObj>(object.Get(), TBox3d{0, 0, 0, 1, 1, 1});
    }
    CModelProps* Props() const { return comp->GetProps(); }

    fx::RefPtr<CCompObj> comp;
    fx::RefPtr<CPreprocObj> object;
    std::unique_ptr<CApproxFragmentObj> fragment;
};

} // namespace fxtest
