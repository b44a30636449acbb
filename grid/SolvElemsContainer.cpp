/*
 * Fills and keeps the solver elements of one grid and answers questions about them, alone or over
 * the tree of child containers. Fill empties the container, sends each usable fragment to the
 * builder for its shape and pass, and then runs the steps that need the complete list. Later grid
 * changes are followed by moving elements off removed lines, and radiation surfaces and boundary
 * plates are built over the tree from the finished elements. The container owns its elements and
 * children, while grid, approximation and parent are plain pointers. Board totals are shared by
 * the whole tree and live in the root.
 */
#include "grid/SolvElemsContainer.h"

#include "grid/ApproxContainer.h"
#include "grid/BoundaryPlatePVRContainer.h"
#include "grid/ElementBuilders.h"
#include "grid/GridAndElements.h"
#include "grid/GridNode.h"
#include "grid/RadSurfsContainer.h"
#include "grid/GridGenSettings.h"
#include "grid/SolverGrid.h"
#include "platform/StringIds.h"

#include "document/PreprocModelData.h"
#include "foundation/TextHelpers.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FANx.h"
#include "model/tree/NodeObj.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

// The covered metal areas of the boards' layers over one element tree.
struct TBoardAreaTotals
{
    // Keyed by the board's node pointer, with one sum per layer in the vector. The node is not
    // owned and serves as identity.
    std::unordered_map<const CNodeObj*, std::vector<double>> layers;
};

namespace {

// Visits the parent before its children. The plain function pointer means that a lambda passed
// here can't capture anything.
void ForEachInTree(CSolvElemsContainer& container, void (*fn)(CSolvElemsContainer&))
{
    fn(container);
    for (const auto& child : container.GetChildren())
        ForEachInTree(*child, fn);
}

} // namespace

CSolvElemsContainer::CSolvElemsContainer(CApproxContainer* approximation, CSolverGrid* grid,
                                         CSolvElemsContainer* parent)
    : m_pApproximation(approximation), m_pGrid(grid), m_pParent(parent)
{
}

CSolvElemsContainer::~CSolvElemsContainer()
{
    Clear(true);
}

// The parent link and the number survive. Since children are destroyed too, a container has to be
// filled before its child containers are added.
void CSolvElemsContainer::Clear(bool forgetGrid)
{
    m_elements.clear();
    m_zoneElements.clear();
    m_regionNodes.clear();
    m_children.clear();
    // The surfaces are reference-counted, so they are emptied before the release; otherwise
    // another holder would keep the old contents alive.
    if (m_pRadSurfs)
        m_pRadSurfs->Clear();
    m_pRadSurfs.Reset();
    if (m_pBoundaryPlates)
        m_pBoundaryPlates->Clear();
    m_pBoundaryPlates.Reset();
    // Totals are created in the root, so clearing a child leaves the sums of the tree as they are.
    m_pBoardTotals.reset();
    if (forgetGrid) {
        m_pGrid = nullptr;
        m_pApproximation = nullptr;
    }
}

// Gives null after Clear(true), because the way to the owner and the document goes through the
// grid.
CGridAndElements* CSolvElemsContainer::GetOwner() const
{
    return m_pGrid ? m_pGrid->GetOwner() : nullptr;
}

CFernixDoc* CSolvElemsContainer::GetDocument() const
{
    CGridAndElements* owner = GetOwner();
    return owner ? &owner->GetDocument() : nullptr;
}

CSolvElemsContainer* CSolvElemsContainer::GetRoot()
{
    CSolvElemsContainer* root = this;
    while (root->m_pParent)
        root = root->m_pParent;
    return root;
}

// The returned pointer outlives growth of the list, as the vector moves the owning pointers and
// not the elements. It ends when the element is removed or the container is cleared.
CSolvElem* CSolvElemsContainer::AddElement(std::unique_ptr<CSolvElem> element)
{
    m_elements.push_back(std::move(element));
    return m_elements.back().get();
}

CSolvElemsContainer* CSolvElemsContainer::AddChild(std::unique_ptr<CSolvElemsContainer> child)
{
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

// Has to follow any step that resets entries, because the loops over m_elements in this file use
// each entry without a null test.
void CSolvElemsContainer::CompactElements()
{
    std::erase(m_elements, nullptr);
}

// ---- Fill -------------------------------------------------------------------------------------

void CSolvElemsContainer::Fill()
{
    Clear(false);
    CApproxFragmentZone* zone = m_pGrid ? m_pGrid->GetZoneFragment() : nullptr;
    if (!zone)
        return;
    const auto& fragments = zone->GetFragments(m_pGrid);
    // All pass-0 elements come before all pass-1 elements, and those before all pass-2 ones.
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& fragment : fragments) {
            // A collapsed fragment or one without an object yields no element in any pass.
            if (fragment->m_nCollapsed || !fragment->GetObject())
                continue;
            const TElementBuilder builder = GetElementBuilder(fragment->GetObject()->m_nShape, pass);
            std::unique_ptr<TElementSite> site;
            // The builder is tested first, so no site is made for a shape that has no work in this
            // pass.
            if (builder && MakeElementSite(*this, *m_pGrid, *fragment, site))
                builder(*site);
        }
    // These steps wait until all three passes are done, since they work on the container as a
    // whole and not on a single fragment.
    AddZoneElements();
    SplitBoardBlocks();
    RemoveBafflesInPlates();
    RemoveRegionsInFlowSources();
    AddHeatPipeJoints();
}

void CSolvElemsContainer::AddZoneElements()
{
    // One per nested grid, in the order of the child containers that the writer pairs them with;
    // an excluded zone has no grid.
    for (const auto& child : m_pGrid->GetZoneFragment()->GetChildZones()) {
        if (child->m_pZone && child->m_pZone->m_bExcluded)
            continue;
        CGridNode* nodes[6];
        // Even i is the first side and odd i the last side of axis i / 2, the same layout as in
        // TElementSite: i = 3 gives axis 1, side 1.
        for (int i = 0; i < 6; ++i)
            nodes[i] = child->GetEdge(i / 2, i % 2).m_pNode;
        m_zoneElements.push_back(std::make_unique<CSolvElemZone>(child.get(), nodes));
    }
}

// ---- Removed lines ----------------------------------------------------------------------------

namespace {

// The last line at or below x (the first line when none is); the array is not empty.
CGridNode* LineAtOrBelow(const CGridNodesArray& lines, double x)
{
    int32_t index = 0;
    while (index + 1 < lines.GetCount() && lines.GetCoord(index + 1) <= x)
        ++index;
    return lines.GetNode(index);
}

// The first line at or above x (the last line when none is).
CGridNode* LineAtOrAbove(const CGridNodesArray& lines, double x)
{
    int32_t index = lines.GetCount() - 1;
    while (index > 0 && lines.GetCoord(index - 1) >= x)
        --index;
    return lines.GetNode(index);
}

} // namespace

// Works on the ordinary elements of this container; zone elements and children are left alone. It
// must run while the axes still hold their removed nodes, because the old coordinates are read
// from them.
void CSolvElemsContainer::ReattachRemovedNodes()
{
    if (!m_pGrid)
        return;
    // One set per axis, compared by address, so a removed line is told apart from a remaining one
    // at the same coordinate.
    std::unordered_set<const CGridNode*> removed[3];
    bool any = false;
    for (int axis = 0; axis < 3; ++axis) {
        for (const auto& node : m_pGrid->GetAxis(axis).GetRemovedNodes())
            removed[axis].insert(node.get());
        any = any || !removed[axis].empty();
    }
    if (!any)
        return;
    for (const auto& element : m_elements)
        for (int axis = 0; axis < 3; ++axis) {
            const CGridNodesArray& lines = m_pGrid->GetAxis(axis);
            CGridNode* first = element->GetNode(2 * axis);
            CGridNode* last = element->GetNode(2 * axis + 1);
            const bool firstGone = removed[axis].count(first) != 0, lastGone = removed[axis].count(last) != 0;
            if ((!firstGone && !lastGone) || lines.IsEmpty())
                continue;
            if (first == last || first->m_dCoord == last->m_dCoord) {
                // The lower bound of 0 turns a negative search result into the first line, which
                // exists because an empty axis was skipped above.
                CGridNode* nearest = lines.GetNode(std::max(lines.FindNearestNode(first->m_dCoord, kGridNodeAllKinds), 0));
                element->SetNode(2 * axis, firstGone ? nearest : first);
                element->SetNode(2 * axis + 1, lastGone ? nearest : last);
                continue;
            }
            if (firstGone)
                element->SetNode(2 * axis, LineAtOrBelow(lines, first->m_dCoord));
            if (lastGone)
                element->SetNode(2 * axis + 1, LineAtOrAbove(lines, last->m_dCoord));
        }
}

// ---- Queries --------------------------------------------------------------------------------------

namespace {

// A box or plate, not variable, with properties: what the kind counts of a block count.
bool CountsForItsKind(const CSolvElem& element)
{
    return element.IsRectangular() && !element.IsVariable() && element.GetProps();
}

} // namespace

int32_t CSolvElemsContainer::CountElementsOfKind(int32_t kind) const
{
    return static_cast<int32_t>(std::count_if(m_elements.begin(), m_elements.end(), [kind](const auto& element) {
        return CountsForItsKind(*element) && element->GetKindIndex() == kind;
    }));
}

std::vector<int32_t> CSolvElemsContainer::CountElementsByKind() const
{
    std::vector<int32_t> counts(CModelProps::kKindCount, 0);
    for (const auto& element : m_elements)
        if (CountsForItsKind(*element))
            if (const int32_t kind = element->GetKindIndex(); kind >= 0 && kind < CModelProps::kKindCount)
                ++counts[static_cast<size_t>(kind)];
    return counts;
}

int32_t CSolvElemsContainer::CountElementsOfKindInTree(int32_t kind) const
{
    int32_t count = 0;
    for (const auto& child : m_children)
        count += child->CountElementsOfKindInTree(kind);
    return count + CountElementsOfKind(kind);
}

int32_t CSolvElemsContainer::CountTricells() const
{
    return static_cast<int32_t>(std::count_if(m_elements.begin(), m_elements.end(),
                                              [](const auto& element) { return element->AsNonRect() != nullptr; }));
}

// Covers this container without its children, and gives 0 when no element has properties.
int32_t CSolvElemsContainer::GetMaxTablePoints() const
{
    int32_t most = 0;
    for (const auto& element : m_elements)
        if (element->GetProps())
            most = std::max(most, element->GetProps()->GetTablePointCount());
    return most;
}

int32_t CSolvElemsContainer::CollectNamedWallPatches(std::vector<CSolvElem*>& out) const
{
    out.clear();
    // The default name is built from the string table, so the comparison follows the loaded texts.
    // A patch renamed to exactly this text still counts as unnamed.
    const QString defaultName = FillTextPattern(LoadString(IDS_BOUNDARY_KIND_NAME), {GetKindName(kKindEWP)});
    for (const auto& element : m_elements) {
        if (!element->IsRectangular() || element->GetKindIndex() != kKindEWP)
            continue;
        const CNodeObj* node = element->GetModelNode();
        // The list receives borrowed pointers, which hold as long as the elements stay in this
        // container.
        if (node && node->GetName() != defaultName)
            out.push_back(element.get());
    }
    return static_cast<int32_t>(out.size());
}

bool CSolvElemsContainer::HasFanCurve() const
{
    for (const auto& element : m_elements) {
        // The run-time class answers as a cast would, at a fraction of its cost on every element.
        const CModelProps* props = element->GetProps();
        // The class test must come first, as it is what makes the static_cast valid. Other
        // properties fall through to the next element.
        if (props && props->IsKindOf(CProps_FANx::GetThisClass()) &&
            static_cast<const CProps_FANx*>(props)->GetFlowRate().IsFunction())
            return true;
    }
    return std::any_of(m_children.begin(), m_children.end(), [](const auto& child) { return child->HasFanCurve(); });
}

namespace {

// Over the containers below the one asked: it counts nothing itself.
template <class Fn>
void ForEachBelow(const CSolvElemsContainer& container, Fn&& fn)
{
    for (const auto& child : container.GetChildren()) {
        fn(*child);
        ForEachBelow(*child, fn);
    }
}

// The 64-bit result matters for the products built from it: 2000 lines on each axis make
// 8,000,000,000 nodes. A container without a grid counts as 0 lines.
int64_t LinesOn(const CSolverGrid* grid, int axis)
{
    return grid ? grid->GetAxis(axis).GetCount() : 0;
}

} // namespace

void CSolvElemsContainer::CountSubtree(int32_t& count) const
{
    count = 0;
    ForEachBelow(*this, [&](const CSolvElemsContainer&) { ++count; });
}

void CSolvElemsContainer::CountNodesAndCells(int64_t& nodes, int64_t& cells) const
{
    nodes = 0;
    cells = 0;
    ForEachBelow(*this, [&](const CSolvElemsContainer& c) {
        const int64_t nx = LinesOn(c.GetGrid(), 0), ny = LinesOn(c.GetGrid(), 1), nz = LinesOn(c.GetGrid(), 2);
        nodes += nx * ny * nz;
        // A grid of 11 lines per axis has 1331 nodes and 10 * 10 * 10 = 1000 cells. The bound at 0
        // is needed because two empty axes would otherwise give (-1) * (-1) and count cells that
        // don't exist.
        cells += std::max<int64_t>(nx - 1, 0) * std::max<int64_t>(ny - 1, 0) * std::max<int64_t>(nz - 1, 0);
    });
}

void CSolvElemsContainer::CountRadiationSurfaces(int32_t& count) const
{
    count = 0;
    ForEachBelow(*this, [&](const CSolvElemsContainer& c) {
        // Containers whose surfaces are not built, or were freed, add nothing.
        if (c.GetRadiationSurfaces())
            count += c.GetRadiationSurfaces()->GetCount();
    });
}

void CSolvElemsContainer::EstimateMemory(int32_t& megabytes) const
{
    megabytes = 0;
    ForEachBelow(*this, [&](const CSolvElemsContainer& c) {
        const double nodes = double(LinesOn(c.GetGrid(), 0)) * double(LinesOn(c.GetGrid(), 1)) *
                             double(LinesOn(c.GetGrid(), 2));
        const double elements = double(c.GetZoneElements().size() + c.GetElements().size());
        // Fractions are dropped per container, not at the end. 1,000,000 nodes with 10,000
        // elements give 354 + 267 = 621, while 1331 nodes with 10 elements give 0.738 and add 0,
        // however many such grids there are.
        megabytes += static_cast<int32_t>(std::trunc(nodes * 0.000354 + elements * 0.0267));
    });
}

// ---- Pre-solve: surfaces, plates and temporary elements -----------------------------------------

void CSolvElemsContainer::RemoveTemporaryElements()
{
    ForEachInTree(*this, [](CSolvElemsContainer& c) {
        // Entries are set to null from the last to the first and the list is closed up once
        // afterwards, so no iterator is disturbed and the remaining elements keep their order.
        for (auto it = c.m_elements.rbegin(); it != c.m_elements.rend(); ++it)
            if ((*it)->IsTemporary())
                it->reset();
        c.CompactElements();
    });
}

void CSolvElemsContainer::BuildRadiationSurfaces()
{
    ForEachInTree(*this, [](CSolvElemsContainer& c) {
        if (c.m_pRadSurfs)
            c.m_pRadSurfs->Clear();
        // The new object is stored before Build runs, so the container already answers with it
        // during the build. Calling this again replaces the surfaces instead of adding to them.
        c.m_pRadSurfs = fx::MakeRef<CRadSurfsContainer>();
        c.m_pRadSurfs->Build(c);
    });
}

void CSolvElemsContainer::BuildBoundaryPlates()
{
    ForEachInTree(*this, [](CSolvElemsContainer& c) {
        if (c.m_pBoundaryPlates)
            c.m_pBoundaryPlates->Clear();
        // Same order as for the radiation surfaces: empty the old plates, store the new object,
        // then build from the container's current elements.
        c.m_pBoundaryPlates = fx::MakeRef<CBoundaryPlatePVRContainer>();
        c.m_pBoundaryPlates->Build(c);
    });
}

// Elements stay untouched; afterwards GetBoundaryPlates answers null until the plates are built
// again.
void CSolvElemsContainer::FreeBoundaryPlatesInTree()
{
    ForEachInTree(*this, [](CSolvElemsContainer& c) {
        if (c.m_pBoundaryPlates)
            c.m_pBoundaryPlates->Clear();
        c.m_pBoundaryPlates.Reset();
    });
}

void CSolvElemsContainer::FreeRadiationSurfacesInTree()
{
    ForEachInTree(*this, [](CSolvElemsContainer& c) {
        if (c.m_pRadSurfs)
            c.m_pRadSurfs->Clear();
        c.m_pRadSurfs.Reset();
    });
}

// ---- Board totals ---------------------------------------------------------------------------------

std::vector<double>& CSolvElemsContainer::GetBoardAreaTotals(const CNodeObj* boardGroup, int32_t layers, bool& created)
{
    CSolvElemsContainer* root = GetRoot();
    if (!root->m_pBoardTotals)
        root->m_pBoardTotals = std::make_unique<TBoardAreaTotals>();
    // Inserts an empty entry for a new board and otherwise finds the existing one. Through
    // created, the caller learns whether it is the first to meet this board.
    auto [it, inserted] = root->m_pBoardTotals->layers.try_emplace(boardGroup);
    created = inserted;
    // A different layer count sets the sums back to zero while created stays false: a board stored
    // with 4 layers and asked for with 6 gets six zeros. A negative count is taken as 0 and gives
    // an empty vector.
    if (inserted || it->second.size() != static_cast<size_t>(std::max(layers, 0)))
        it->second.assign(static_cast<size_t>(std::max(layers, 0)), 0.0);
    // The reference stays valid when further boards are added, as the map doesn't move its
    // entries, but it ends when the root is cleared.
    return it->second;
}

// Looks in the root from any container of the tree and creates nothing, so asking leaves the
// created answer of a later split unchanged.
const std::vector<double>* CSolvElemsContainer::FindBoardAreaTotals(const CNodeObj* boardGroup)
{
    const CSolvElemsContainer* root = GetRoot();
    if (!root->m_pBoardTotals)
        return nullptr;
    const auto it = root->m_pBoardTotals->layers.find(boardGroup);
    return it == root->m_pBoardTotals->layers.end() ? nullptr : &it->second;
}
