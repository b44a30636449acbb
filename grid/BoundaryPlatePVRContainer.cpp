#include "grid/BoundaryPlatePVRContainer.h"

#include "grid/PlaneIndexedList.h"
#include "grid/SolvElemsContainer.h"

#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "model/kinds/Props_PVR.h"
#include "model/tree/PackageObj.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kWallTolerance = 1e-10;

// The rectangle of the element's index ranges on the in-plane axes of the normal.
TIndexRect ElementRect(const CSolvElem& element, int normal)
{
    const int t1 = (normal + 1) % 3, t2 = (normal + 2) % 3;
    return {element.GetFirstIndex(t1), element.GetLastIndex(t1), element.GetFirstIndex(t2), element.GetLastIndex(t2)};
}

// The grid axis along which the resistance lets the flow pass; -1 for none.
int FlowAxis(const CSolvElem& element, const CProps_PVR& props)
{
    int32_t local;
    switch (props.GetResistanceType()) {
    case CProps_PVR::kLibraryFilter:
        local = props.GetLibraryFlowDirection();
        break;
    case CProps_PVR::kCustomFilter:
        local = props.GetCustomFilterFlowDirection();
        break;
    default:
        return -1;
    }
    const CPreprocObj* object = element.GetObject();
    return object ? object->m_frame.GetLocalAxis(local) : -1;
}

using TPlateList = TPlaneIndexedList<TBoundaryPlate>;

void AddPlate(TPlateList& plates, const TBoundaryPlate& plate)
{
    plates.Add(plate, plate.normalAxis, plate.plane);
}

// The plates on the side faces of the resistance; none on faces at the package's walls.
void AddSidePlates(std::vector<TBoundaryPlate>& plates, CSolvElem& element, int flow, const TPoint3d& package)
{
    TBox3d box;
    element.GetBox(box);
    const int a1 = (flow + 1) % 3, a2 = (flow + 2) % 3;
    for (const int axis : {a2, a1}) {
        const TIndexRect rect = ElementRect(element, axis);
        if (std::fabs(box.Min(axis)) > kWallTolerance)
            plates.push_back({&element, rect, element.GetFirstIndex(axis), axis});
        if (std::fabs(box.Max(axis) - package[axis]) > kWallTolerance)
            plates.push_back({&element, rect, element.GetLastIndex(axis), axis});
    }
}

// Replaces the plate by its parts outside the rectangle.
void CutPlate(TPlateList& plates, int32_t id, const TIndexRect& hole)
{
    const TBoundaryPlate plate = plates[id];
    plates.Remove(id);
    TIndexRect parts[4];
    const int n = CutOutside(plate.rect, hole, parts);
    for (int i = 0; i < n; ++i)
        AddPlate(plates, {plate.element, parts[i], plate.plane, plate.normalAxis});
}

// Faces two resistances share cancel: each overlapping pair leaves the parts of each outside the other.
void CancelSharedFaces(TPlateList& plates)
{
    std::vector<size_t> candidates;
    for (int32_t x = 0; x < plates.GetCount(); ++x) {
        if (!plates.IsLive(x))
            continue;
        const TBoundaryPlate plate = plates[x];
        plates.CandidatesAfter(plate.normalAxis, plate.plane, plate.rect, x, candidates);
        int32_t partner = -1;
        for (const size_t k : candidates) {
            const auto id = static_cast<int32_t>(k);
            if (plates.IsLive(id) && OverlapsStrictly(plate.rect, plates[id].rect)) {
                partner = id;
                break;
            }
        }
        if (partner < 0)
            continue;
        const TIndexRect other = plates[partner].rect;
        plates.Remove(partner);
        CutPlate(plates, x, other);
        // The partner's parts outside the first plate, as it was.
        const TBoundaryPlate second = plates[partner];
        TIndexRect parts[4];
        const int n = CutOutside(second.rect, plate.rect, parts);
        for (int i = 0; i < n; ++i)
            AddPlate(plates, {second.element, parts[i], second.plane, second.normalAxis});
    }
}

// Plate elements already block their rectangles.
void CutAtHoles(TPlateList& plates, const std::vector<TPlateHole>& holes)
{
    std::vector<size_t> candidates;
    for (const TPlateHole& hole : holes) {
        // Parts appended here lie outside the hole, so the plates there now are all it cuts.
        plates.CandidatesAfter(hole.normalAxis, hole.plane, hole.rect, -1, candidates);
        for (const size_t k : candidates) {
            const auto id = static_cast<int32_t>(k);
            if (plates.IsLive(id) && OverlapsStrictly(plates[id].rect, hole.rect))
                CutPlate(plates, id, hole.rect);
        }
    }
}

} // namespace

CBoundaryPlatePVRContainer::~CBoundaryPlatePVRContainer()
{
    Clear();
}

void CBoundaryPlatePVRContainer::Clear()
{
    m_plates.clear();
    m_pContainer = nullptr;
}

void CBoundaryPlatePVRContainer::Build(CSolvElemsContainer& container)
{
    Clear();
    m_pContainer = &container;
    // The package of the document that owns the elements, which need not be the active one.
    TPoint3d package;
    const CFernixDoc* document = container.GetDocument();
    if (const CPackageObj* room = document ? document->GetPackage() : nullptr)
        package = room->GetSize();

    std::vector<TBoundaryPlate> plates;
    std::vector<TPlateHole> holes;
    for (const auto& element : container.GetElements()) {
        if (element->AsPlate()) {
            if (const int normal = element->GetPlateAxis(); normal >= 0 && normal <= 2)
                holes.push_back({normal, element->GetFirstIndex(normal), ElementRect(*element, normal)});
            continue;
        }
        // The resistance's own blocks; its surface element spans only its bounding box.
        const auto* porous = dynamic_cast<const CProps_PVR*>(element->GetProps());
        if (!porous || element->AsSurface())
            continue;
        const int flow = FlowAxis(*element, *porous);
        if (flow >= 0 && flow <= 2)
            AddSidePlates(plates, *element, flow, package);
    }
    CancelSharedAndCovered(plates, holes);
    m_plates = std::move(plates);
}

void CBoundaryPlatePVRContainer::CancelSharedAndCovered(std::vector<TBoundaryPlate>& plates,
                                                        const std::vector<TPlateHole>& holes)
{
    TPlateList list;
    plates.reserve(2 * plates.size()); // room for the parts
    list.Adopt(std::move(plates), [](const TBoundaryPlate& plate) { return plate.normalAxis; });
    list.BinPlanes();
    CancelSharedFaces(list);
    CutAtHoles(list, holes);
    plates = list.TakeLive();
}
