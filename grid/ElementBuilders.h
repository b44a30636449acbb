// What the element builders share: the fragment being turned into elements with its object, its
// properties and where the object's axes lie in the grid, the placed copies of its properties, and
// the builders by shape and kind. Only the element container includes it.
#pragma once

#include "foundation/Arrays.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/ObjBase.h"

#include <cstdint>
#include <memory>

class CApproxFragmentObj;
class CCompObj;
class CGridNode;
class CModelProps;
class CPreprocObj;
class CSolvElem;
class CSolvElemsContainer;
class CSolverGrid;

// One object fragment of the container's zone.
struct TElementSite
{
    CSolvElemsContainer& container;
    CSolverGrid& grid;
    CApproxFragmentObj& fragment;
    CPreprocObj& object;
    CCompObj& node;
    CModelProps& props;      // the node's own properties, P
    const NodeFrame& frame;  // the object in the grid's coordinates, F
    CGridNode* nodes[6];     // the fragment's face lines
    int g[3];                // local axis i lies along grid axis g[i]
    int s[3];                // with sign s[i]

    int32_t First(int axis) const;
    int32_t Last(int axis) const;
    double FirstCoord(int axis) const;
    double LastCoord(int axis) const;
    // The object's origin side of the fragment on grid axis g[i] (local 0) or the far side (1).
    double LocalSideCoord(int i, int side) const;
    // The grid coordinates of a corner of the fragment given in local terms (0 origin side, 1 far).
    TPoint3d LocalCorner(int x, int y, int z) const;
    // The lines of the fragment's range on the axis.
    void CollectLines(int axis, TDoubleArray& lines) const;
    // The node of the grid axis at the index; null outside the axis.
    CGridNode* Node(int axis, int32_t index) const;
};

// A site for the fragment, or false when the fragment cannot be placed (no component, no
// properties, a face without a line, or a frame that leaves an axis unmapped).
bool MakeElementSite(CSolvElemsContainer& container, CSolverGrid& grid, CApproxFragmentObj& fragment,
                     std::unique_ptr<TElementSite>& site);

// Q: the node's properties placed in the grid's axes with their amounts times factor.
fx::RefPtr<CModelProps> PlaceProps(const TElementSite& site, double factor);
fx::RefPtr<CModelProps> PlaceProps(const TElementSite& site, double factor, const NodeFrame& frame);
// When P has a power and the placed properties have a heat-source part: a box of it over the nodes.
void AddHeatSourceBox(const TElementSite& site, CModelProps* placed, CGridNode* const nodes[6]);
// The element, then its heat-source box when P has a power.
void AddWithHeatSource(const TElementSite& site, std::unique_ptr<CSolvElem> element);

// ---- Builders (by shape, pass and kind) -------------------------------------------------------
using TElementBuilder = void (*)(TElementSite& site);
// Row shape x 3 + pass of the table; null where the shape makes nothing in that pass.
TElementBuilder GetElementBuilder(int32_t shape, int pass);

// Plates and boxes with the common rule (SolvElemsBuilders.cpp).
void BuildPlateElements(TElementSite& site);
void BuildBoxElements(TElementSite& site);
// The equivalent blocks of special kinds (SpecialKindElements.cpp); true when the kind has one.
bool BuildSpecialKindElements(TElementSite& site);
// Cells of sloped and curved volumes (SlopedVolumeElements.cpp).
void BuildBaffleStaircase(TElementSite& site);
void BuildInclinedBlockCells(TElementSite& site);
void BuildCylinderCells(TElementSite& site);
void BuildPrismCells(TElementSite& site);
void BuildCapCells(TElementSite& site);
void BuildPyramidCells(TElementSite& site);
void BuildTetrahedronCells(TElementSite& site);
// The inclined block's cross-section in the (g[2], g[1]) plane: four corners in ring order, the
// sloped sides from corner 1 to 2 and from 3 to 0.
void GetInclinedBlockSection(const TElementSite& site, TPoint2d corners[4]);
// Exact surfaces (ShapeSurfaceElements.cpp).
void BuildBaffleSurface(TElementSite& site);
void BuildInclinedBlockSurface(TElementSite& site);
void BuildCylinderSurface(TElementSite& site);
void BuildPrismSurface(TElementSite& site);
void BuildPyramidSurface(TElementSite& site);
void BuildTetrahedronSurface(TElementSite& site);
void BuildCapSurface(TElementSite& site);
void BuildArbitrarySurface(TElementSite& site);
