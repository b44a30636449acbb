// Six kinds reach the solver as equivalent solid blocks (and plates) made on the spot: cooling
// pipes, cold plates, heat pipes, resistor models, thermal vias and fluid regions.
#include "grid/ElementBuilders.h"

#include "grid/ApproxContainer.h"
#include "grid/GridNode.h"
#include "grid/SolvElemsContainer.h"
#include "grid/GridGenSettings.h"
#include "grid/SolverGrid.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_THV.h"
#include "model/shapes/CompObj.h"

#include <algorithm>
#include <cmath>

namespace {

// Also goes on all three axes of a region's wall plates, so the walls conduct the same in every
// direction.
constexpr double kRegionWallConductivity = 1000.0;
// Absolute, in the coordinates' own unit: a fragment face this close to a bound of the object
// counts as lying on it.
constexpr double kRegionFaceTolerance = 0.001;
constexpr double kResistorThroughConductivity = 30.0;

// A solid block of the kind's own making: conjugate heat transfer unless stated otherwise.
fx::RefPtr<CProps_SBL> MakeBlock(int32_t model = kThermalConjugate)
{
    auto block = fx::MakeRef<CProps_SBL>();
    block->SetThermalModel(model);
    return block;
}

// Places conductivities given along the object's local axes on the grid's axes: site.g[i] is the
// grid axis of local axis i. With g = {2, 0, 1}, the local values 5, 6, 7 reach the block as (6,
// 7, 5). g must be a permutation of 0 to 2, or one value overwrites another and an axis stays at
// 0.
void SetGridConductivity(CProps_SBL& block, const TElementSite& site, double local0, double local1, double local2)
{
    double k[3] = {0, 0, 0};
    k[site.g[0]] = local0;
    k[site.g[1]] = local1;
    k[site.g[2]] = local2;
    block.SetConductivity(k[0], k[1], k[2]);
}

// The six nodes go in pairs, low face before high face for each grid axis: entry 2 * axis, then 2
// * axis + 1. The container takes ownership of the new element.
void AddBlock(const TElementSite& site, CModelProps* block, CGridNode* const nodes[6])
{
    site.container.AddElement(std::make_unique<CSolvElemBox>(&site.fragment, block, nodes));
}

// A plate over the fragment on one of its faces along the axis.
void AddFacePlate(const TElementSite& site, CModelProps* plate, int axis, CGridNode* face)
{
    CGridNode* nodes[6];
    std::copy(site.nodes, site.nodes + 6, nodes);
    // Both entries of the axis get the same node, so the plate has no thickness there and keeps
    // the fragment's extent on the other two axes. Axis 1 overwrites entries 2 and 3. The site's
    // own array stays as it was, as later elements still use it.
    nodes[2 * axis] = face;
    nodes[2 * axis + 1] = face;
    site.container.AddElement(std::make_unique<CSolvElemPlate>(&site.fragment, plate, nodes, axis));
}

// The node's own heat-source part as a box over the fragment. A node split into fragments gives
// each its share, so that the parts add up to the node's power.
void AddOwnHeatSourcePart(const TElementSite& site)
{
    if (!site.props.HasPower())
        return;
    fx::RefPtr<CModelProps> part;
    if (!site.props.GetHeatSourcePart(part))
        return;
    const double share = site.fragment.GetVolumeShare();
    // A node in one piece has a share of exactly 1 and uses its part unscaled. Otherwise a scaled
    // clone replaces it, so fragments with shares 0.25 and 0.75 of an 8 W node carry 2 W and 6 W.
    if (share != 1.0) {
        fx::RefPtr<CModelProps> scaled;
        part->CloneForFrame(site.frame, share, scaled);
        part = scaled;
    }
    AddBlock(site, part.Get(), site.nodes);
}

// Makes one conducting block with its high conductivity along local z, the flow axis, then a
// fixed-temperature plate for each end whose temperature is given.
void BuildCoolingPipe(TElementSite& site, const CProps_CLP& pipe)
{
    const TBox3d box = site.fragment.GetBox();
    const double lx = box.Size(site.g[0]), ly = box.Size(site.g[1]), lz = box.Size(site.g[2]);
    // The coolant's heat transport along the pipe, as a conductivity.
    const double area = lx * ly;
    // Chosen so that the conductance along * area / lz equals density * heat capacity * flow rate,
    // whatever the fragment's length. With lz 0.1, density 1000, heat capacity 4000, flow 0.00001
    // and area 0.0001 it is 4 / 0.0001 = 40000. An area of zero can't be divided by, so the pipe's
    // plain conductivity stands in.
    const double along = area > 0 ? lz * pipe.GetDensity() * pipe.GetHeatCapacity() * pipe.GetFlowRate() / area
                                  : pipe.GetConductivity();
    const fx::RefPtr<CProps_SBL> block = MakeBlock();
    SetGridConductivity(*block, site, pipe.GetConductivity(), pipe.GetConductivity(), along);
    AddBlock(site, block.Get(), site.nodes);

    const int axis = site.g[2];
    // Flow runs from the start of local z to its end. When local z points against the grid axis,
    // the inlet is therefore on the high node, not the low one.
    CGridNode* inlet = site.s[2] > 0 ? site.nodes[2 * axis] : site.nodes[2 * axis + 1];
    CGridNode* outlet = site.s[2] > 0 ? site.nodes[2 * axis + 1] : site.nodes[2 * axis];
    const auto addEnd = [&](bool given, double temperature, CGridNode* face) {
        if (!given)
            return;
        auto plate = fx::MakeRef<CProps_PLT>();
        plate->SetThermalModel(kThermalSpecifiedTemperature);
        plate->GetSpecifiedTemperature().SetValue(temperature);
        AddFacePlate(site, plate.Get(), axis, face);
    };
    addEnd(pipe.IsInletGiven(), pipe.GetInletTemperature(), inlet);
    addEnd(pipe.IsOutletGiven(), pipe.GetOutletTemperature(), outlet);
}

void BuildColdPlate(TElementSite& site, const CProps_CPL& cold)
{
    // The resistance spreads over the largest face of the whole object, not of the fragment.
    const TPoint3d size = site.node.GetSize();
    // A size of 0.2 x 0.1 x 0.01 gives faces of 0.001, 0.02 and 0.002, so 0.02 is taken. At least
    // two sizes must be non-zero, since the resistivity is divided by this area below.
    const double area = std::max({size.y * size.z, size.x * size.y, size.x * size.z});
    const fx::RefPtr<CProps_SBL> block = MakeBlock(kThermalColdPlate);
    block->SetDensity(cold.GetCoolantDensity());
    block->SetSpecificHeat(cold.GetCoolantHeatCapacity());
    block->SetThermalResistance(cold.GetThermalResistivity() / area);
    block->SetLiquidFlowRate(cold.GetFlowRate());
    block->SetInletTemperature(cold.GetInletTemperature());
    AddBlock(site, block.Get(), site.nodes);
}

double HeatPipeCrossConductivity(int32_t material)
{
    switch (material) {
    case CProps_HPP::kPipeAluminium:
        return 102.5;
    case CProps_HPP::kPipeSteel:
        return 11.3;
    // A material code other than aluminium or steel ends here too, so no code leaves the pipe
    // without a cross conductivity.
    default:
        return 198.1;
    }
}

// Turns the pipe's total resistance R into a conductivity along its dominant axis, length /
// (cross-section * R), and uses the wall material's value across it. The sizes are the whole
// node's, so every fragment gets the same conductivity. For 0.2 x 0.01 x 0.01 and R = 0.5 this is
// 0.2 / 0.0001 / 0.5 = 4000.
void BuildHeatPipe(TElementSite& site, const CProps_HPP& pipe)
{
    const TPoint3d size = site.node.GetSize();
    const int a = size.DominantAxis();
    // The other two axes in cyclic order: a = 2 gives b = 0 and c = 1.
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    double k[3];
    k[a] = size[a] / (size[b] * size[c]) / pipe.GetThermalResistance();
    k[b] = k[c] = HeatPipeCrossConductivity(pipe.GetPipeMaterial());
    const fx::RefPtr<CProps_SBL> block = MakeBlock();
    SetGridConductivity(*block, site, k[0], k[1], k[2]);
    AddBlock(site, block.Get(), site.nodes);
}

void BuildResistor(TElementSite& site, const CProps_RES& resistor)
{
    const fx::RefPtr<CProps_SBL> block = MakeBlock();
    // Generation 0 conducts equally in all directions. The others conduct only along local z, with
    // zero on the two side axes, so there the grid mapping matters.
    if (resistor.GetModelGeneration() == 0) {
        const double k = resistor.GetBodyConductivity();
        block->SetConductivity(k, k, k);
    } else {
        SetGridConductivity(*block, site, 0.0, 0.0, kResistorThroughConductivity);
    }
    const int32_t type = resistor.GetComponentType();
    // The solver block has its own type codes: 4 and 5 for the two named types, 3 for whatever
    // else the component reports.
    block->SetResistorType(type == CProps_RES::kType2RPlus ? 4 : (type == CProps_RES::kType14R ? 5 : 3));
    // The board lies opposite the object's local z: a signed axis number 1 to 3.
    block->SetResistorOrientation(-(site.g[2] + 1) * site.s[2]);
    block->SetJunctionBoardResistance(resistor.GetJunctionBoardResistance());
    block->SetJunctionCaseResistance(resistor.GetJunctionCaseResistance());
    block->SetThirdJunctionResistance(resistor.GetJunctionSideResistance());
    block->SetInitialTemperature(resistor.GetInitialTemperature());
    block->SetDensity(resistor.GetDensity());
    block->SetSpecificHeat(resistor.GetSpecificHeat());
    AddBlock(site, block.Get(), site.nodes);
    // The power is a second box over the same nodes, apart from the resistor block.
    AddOwnHeatSourcePart(site);
}

void BuildThermalVia(TElementSite& site, const CProps_THV& via)
{
    // Three values in the object's local order, which still have to be mapped to the grid's axes.
    const double* k = via.GetEffectiveConductivity();
    const fx::RefPtr<CProps_SBL> block = MakeBlock();
    SetGridConductivity(*block, site, k[0], k[1], k[2]);
    block->SetDensity(via.GetEffectiveDensity());
    block->SetSpecificHeat(via.GetEffectiveSpecificHeat());
    block->SetInitialTemperature(via.GetInitialTemperature());
    AddBlock(site, block.Get(), site.nodes);
    AddOwnHeatSourcePart(site);
}

// The fragment lies in the site's grid: its faces are lines of that grid.
bool InGrid(const CSolverGrid& grid, const CApproxFragmentObj& fragment)
{
    CAnchorGridNode* faces[6];
    fragment.GetBoundaryNodes(faces);
    for (int i = 0; i < 6; ++i) {
        const CGridNodesArray& axis = grid.GetAxis(i / 2);
        // The order of the tests matters: null and range come first, so that GetNode gets a valid
        // index. The index alone proves nothing, as a line of another grid can have the same one,
        // so the node itself is compared as well.
        if (!faces[i] || faces[i]->m_nIndex < 0 || faces[i]->m_nIndex >= axis.GetCount() ||
            axis.GetNode(faces[i]->m_nIndex) != faces[i])
            return false;
    }
    return true;
}

// The outermost lines over the region's fragments in this grid; a fragment in another grid has
// lines of that grid, which mean nothing here.
void RegionOuterNodes(const TElementSite& site, CGridNode* out[6])
{
    // The fragment's own faces are the starting point, and the result when it has no group.
    std::copy(site.nodes, site.nodes + 6, out);
    const TApproxGroup* group = site.fragment.m_pGroup;
    if (!group)
        return;
    for (const CApproxFragmentObj* fragment : group->fragments) {
        // InGrid also rules out null faces, which the coordinate comparison below depends on.
        if (fragment == &site.fragment || !InGrid(site.grid, *fragment))
            continue;
        CAnchorGridNode* faces[6];
        fragment->GetBoundaryNodes(faces);
        for (int i = 0; i < 6; ++i) {
            const bool high = i % 2 == 1;
            // Low faces move down and high faces move up. Own x faces at 0 and 2 and another
            // fragment's at 2 and 5 end as 0 and 5.
            if (high ? faces[i]->m_dCoord > out[i]->m_dCoord : faces[i]->m_dCoord < out[i]->m_dCoord)
                out[i] = faces[i];
        }
    }
}

// Adds the region's volume once for the whole node, then walls for each fragment on the faces that
// lie on the object's box.
void BuildFluidRegion(TElementSite& site)
{
    std::vector<const CNodeObj*>& regions = site.container.GetRegionNodes();
    // The container's list remembers which nodes already have their volume. The first fragment to
    // arrive adds a box over the outermost lines; without this check each further fragment would
    // add an overlapping one.
    if (std::find(regions.begin(), regions.end(), &site.node) == regions.end()) {
        CGridNode* outer[6];
        RegionOuterNodes(site, outer);
        // Unlike the other kinds, the region passes its own properties on instead of a block made
        // here.
        AddBlock(site, &site.props, outer);
        regions.push_back(&site.node);
    }

    auto wall = fx::MakeRef<CProps_PLT>();
    wall->SetConductivity(kRegionWallConductivity, kRegionWallConductivity, kRegionWallConductivity);
    const TBox3d faces = site.fragment.GetBox();
    const TBox3d& objectBox = site.object.m_box;
    const CApproxFragmentZone* zone = site.grid.GetZoneFragment();
    const bool packageZone = zone && zone->m_pZone && zone->m_pZone->IsPackageZone();
    for (int i = 0; i < 3; ++i) {
        const int axis = site.g[i];
        const CGridNodesArray& lines = site.grid.GetAxis(axis);
        for (int k = 0; k < 2; ++k) {
            // Both sides are visited either way; a reversed local axis only swaps the order in
            // which their plates are added.
            const int side = site.s[i] < 0 ? 1 - k : k;
            // In an object from 0 to 10, a fragment from 4 to 10 gets a wall at 10 but none at 4.
            const double t = side == 0 ? faces.Min(axis) : faces.Max(axis);
            // Faces between two fragments of the region get no wall.
            if (!(std::fabs(t - objectBox.Min(axis)) <= kRegionFaceTolerance ||
                  std::fabs(t - objectBox.Max(axis)) <= kRegionFaceTolerance))
                continue;
            // Nor faces on the package's outer boundary.
            if (packageZone && (t == 0.0 || (lines.GetCount() > 0 && t == lines.GetCoord(lines.GetCount() - 1))))
                continue;
            AddFacePlate(site, wall.Get(), axis, site.nodes[2 * axis + side]);
        }
    }
}

// The kind's builder when the properties are of the kind's class.
template <class Props>
bool BuildAs(TElementSite& site, void (*build)(TElementSite&, const Props&))
{
    // The kind number alone doesn't prove the class. On a mismatch nothing is built and the caller
    // gets false.
    const auto* props = dynamic_cast<const Props*>(&site.props);
    if (props)
        build(site, *props);
    return props != nullptr;
}

} // namespace

// Returns true when the site's elements were built here. False, for another kind or for properties
// of the wrong class, means that nothing was added.
bool BuildSpecialKindElements(TElementSite& site)
{
    switch (site.object.m_nKind) {
    case kKindCLP:
        return BuildAs<CProps_CLP>(site, &BuildCoolingPipe);
    case kKindRES:
        return BuildAs<CProps_RES>(site, &BuildResistor);
    case kKindTHV:
        return BuildAs<CProps_THV>(site, &BuildThermalVia);
    case kKindRGN:
        BuildFluidRegion(site);
        return true;
    case kKindHPP:
        return BuildAs<CProps_HPP>(site, &BuildHeatPipe);
    case kKindCPL:
        return BuildAs<CProps_CPL>(site, &BuildColdPlate);
    default:
        return false;
    }
}
