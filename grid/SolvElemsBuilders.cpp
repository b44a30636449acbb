// The element site of a fragment, the common rule of placed properties, the plate and box
// builders, and the table of builders by shape and pass.
#include "grid/ElementBuilders.h"

#include "grid/ApproxContainer.h"
#include "grid/GridNode.h"
#include "grid/SolvElemsContainer.h"
#include "grid/GridGenSettings.h"
#include "grid/SolverGrid.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ModelProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"

// ---- The site ---------------------------------------------------------------------------------

int32_t TElementSite::First(int axis) const
{
    // The six nodes lie in pairs by grid axis, the first side at 2 * axis and the last at 2 * axis
    // + 1, so axis 1 uses nodes[2] and nodes[3]. The pointers are used untested because
    // MakeElementSite refuses a fragment with a missing face.
    return nodes[2 * axis]->m_nIndex;
}

int32_t TElementSite::Last(int axis) const
{
    return nodes[2 * axis + 1]->m_nIndex;
}

double TElementSite::FirstCoord(int axis) const
{
    return nodes[2 * axis]->m_dCoord;
}

double TElementSite::LastCoord(int axis) const
{
    return nodes[2 * axis + 1]->m_dCoord;
}

// Here i is a local axis of the object and side is 0 or 1 along it. With s[i] = 1, side 0 is the
// first grid coordinate; with s[i] = -1 the local axis runs against the grid, so side 0 gives
// LastCoord and side 1 gives FirstCoord.
double TElementSite::LocalSideCoord(int i, int side) const
{
    const bool originFirst = s[i] > 0;
    return (side == 0) == originFirst ? FirstCoord(g[i]) : LastCoord(g[i]);
}

TPoint3d TElementSite::LocalCorner(int x, int y, int z) const
{
    // Each local side is written to the grid axis that g names, so the result is in grid axes. The
    // three entries of g must differ, or a component of p stays unset.
    TPoint3d p;
    p[g[0]] = LocalSideCoord(0, x);
    p[g[1]] = LocalSideCoord(1, y);
    p[g[2]] = LocalSideCoord(2, z);
    return p;
}

void TElementSite::CollectLines(int axis, TDoubleArray& lines) const
{
    grid.GetAxis(axis).CollectCoordinatesRange(lines, First(axis), Last(axis));
}

// An index outside the axis gives null, so a caller may ask for the neighbour of a border line but
// has to test the answer.
CGridNode* TElementSite::Node(int axis, int32_t index) const
{
    const CGridNodesArray& array = grid.GetAxis(axis);
    return index >= 0 && index < array.GetCount() ? array.GetNode(index) : nullptr;
}

bool MakeElementSite(CSolvElemsContainer& container, CSolverGrid& grid, CApproxFragmentObj& fragment,
                     std::unique_ptr<TElementSite>& site)
{
    // Properties hang on the object's model node, so a break anywhere along that chain means there
    // is nothing to build from.
    CPreprocObj* object = fragment.GetObject();
    CCompObj* node = object ? object->m_pComp : nullptr;
    CModelProps* props = node ? node->GetProps() : nullptr;
    if (!props)
        return false;
    CAnchorGridNode* faces[6];
    fragment.GetBoundaryNodes(faces);
    for (const CAnchorGridNode* face : faces)
        if (!face || face->m_nIndex < 0)
            return false;
    // From here on site is filled even if the axis test below fails, so callers must go by the
    // returned bool and not by the pointer.
    site.reset(new TElementSite{container, grid, fragment, *object, *node, *props, object->m_frame, {}, {}, {}});
    for (int i = 0; i < 6; ++i)
        site->nodes[i] = faces[i];
    for (int i = 0; i < 3; ++i) {
        site->g[i] = object->m_frame.GetLocalAxis(i);
        if (site->g[i] < 0)
            return false;
        // The frame keeps its signs by grid axis, while s is indexed by local axis, hence the
        // lookup through g[i]. It has to follow the test for a negative axis.
        site->s[i] = object->m_frame.map.sign[site->g[i]] < 0 ? -1 : 1;
    }
    return true;
}

// ---- Placed properties ------------------------------------------------------------------------

fx::RefPtr<CModelProps> PlaceProps(const TElementSite& site, double factor, const NodeFrame& frame)
{
    fx::RefPtr<CModelProps> placed;
    site.props.CloneForFrame(frame, factor, placed);
    return placed;
}

// Uses the object's own frame, for elements that are not turned against their object.
fx::RefPtr<CModelProps> PlaceProps(const TElementSite& site, double factor)
{
    return PlaceProps(site, factor, site.frame);
}

void AddHeatSourceBox(const TElementSite& site, CModelProps* placed, CGridNode* const nodes[6])
{
    // The power test reads the source properties, while the heat part is taken from the placed
    // clone, which already carries the factor.
    if (!placed || !site.props.HasPower())
        return;
    fx::RefPtr<CModelProps> part;
    if (placed->GetHeatSourcePart(part))
        site.container.AddElement(std::make_unique<CSolvElemBox>(&site.fragment, part.Get(), nodes));
}

void AddWithHeatSource(const TElementSite& site, std::unique_ptr<CSolvElem> element)
{
    // The element is on the heap, so this pointer stays valid when the second AddElement makes the
    // list grow. The main element comes first in the list and its heat source box directly after
    // it.
    CSolvElem* added = site.container.AddElement(std::move(element));
    AddHeatSourceBox(site, added->GetProps(), site.nodes);
}

// ---- Plates and boxes -------------------------------------------------------------------------

void BuildPlateElements(TElementSite& site)
{
    const int axis = site.fragment.GetPlateNormalAxis();
    // Amounts follow the fragment's share for powered plates and for flow sources only.
    const bool shared = site.props.HasPower() || site.props.IsSourceOfFlow();
    // A powered plate whose fragments have shares 0.25 and 0.75 is cloned with those factors, so
    // the parts add up to the whole; without power or a flow source each clone gets 1.0.
    const fx::RefPtr<CModelProps> placed = PlaceProps(site, shared ? site.fragment.GetVolumeShare() : 1.0);
    AddWithHeatSource(site, std::make_unique<CSolvElemPlate>(&site.fragment, placed.Get(), site.nodes, axis));
}

void BuildBoxElements(TElementSite& site)
{
    // A true answer means the special kind has been dealt with, and going on would add a general
    // box over it.
    if (BuildSpecialKindElements(site))
        return;
    // A flow-source box keeps its whole flow in every fragment.
    const bool powered = site.props.HasPower();
    const fx::RefPtr<CModelProps> placed = PlaceProps(site, powered ? site.fragment.GetVolumeShare() : 1.0);
    AddWithHeatSource(site, std::make_unique<CSolvElemBox>(&site.fragment, placed.Get(), site.nodes));
}

// ---- The table --------------------------------------------------------------------------------

TElementBuilder GetElementBuilder(int32_t shape, int pass)
{
    static constexpr TElementBuilder kTable[kShapeCount][3] = {
        {&BuildPlateElements, nullptr, nullptr},                      // 0 rectangle
        {&BuildBoxElements, nullptr, nullptr},                        // 1 box
        {nullptr, &BuildBaffleStaircase, &BuildBaffleSurface},        // 2 baffle
        {nullptr, &BuildCylinderCells, &BuildCylinderSurface},        // 3 cylinder
        {&BuildBoxElements, nullptr, nullptr},                        // 4 box (second variant)
        {nullptr, &BuildPrismCells, &BuildPrismSurface},              // 5 prism
        {nullptr, &BuildTetrahedronCells, &BuildTetrahedronSurface},  // 6 tetrahedron
        {nullptr, &BuildPyramidCells, &BuildPyramidSurface},          // 7 pyramid
        {nullptr, &BuildCapCells, &BuildCapSurface},                  // 8 cap
        {nullptr, nullptr, nullptr},                                  // 9 point
        {nullptr, &BuildPlateElements, nullptr},                      // 10 disk
        {&BuildInclinedBlockCells, &BuildInclinedBlockSurface, nullptr}, // 11 inclined block
        {nullptr, nullptr, &BuildArbitrarySurface},                   // 12 arbitrary
    };
    // This test must come before the lookup, since shape comes from the object unchecked. A null
    // answer is normal: shape 3 has no builder in pass 0 and gets BuildCylinderCells in pass 1.
    if (shape < 0 || shape >= kShapeCount || pass < 0 || pass > 2)
        return nullptr;
    return kTable[shape][pass];
}
