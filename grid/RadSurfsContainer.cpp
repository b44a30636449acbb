/*
 * Turns the faces of emissive elements into radiation surfaces and cuts them until no piece lies
 * against an opposed face or crosses another surface. Build is the entry: it first sets the
 * container, the fluid conductivity and the patch limits that the later steps read. CollectFaces
 * then fills one list per normal axis, CutContacts and DropOuterFaces work on each list alone, and
 * CutCrossings works on the joined list, as crossing surfaces have different normals. Both cutting
 * steps find their partners through a list binned by plane and rectangle, and both keep to list
 * order, so the result follows the order of the elements.
 */
#include "grid/RadSurfsContainer.h"

#include "grid/ApproxContainer.h"
#include "grid/GridAndElements.h"
#include "grid/PlaneIndexedList.h"
#include "grid/SolvElemsContainer.h"
#include "grid/GridGenSettings.h"
#include "grid/SolverGrid.h"
#include "platform/StringIds.h"

#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "foundation/TextHelpers.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cfloat>
#include <limits>

namespace {

constexpr double kCutSlack = 0.001;
// Fractions of the model's extent when the document has no global settings.
constexpr double kDefaultPatchSize = 0.1;
constexpr double kDefaultRoomSidePatchSize = 0.3;

// The range of the surface on a grid axis: its plane on the normal, its rectangle on the others.
void GetRange(const TRadiationSurface& s, int axis, int32_t& lo, int32_t& hi)
{
    // With the normal on axis 1, axis 2 is the first in-plane axis (lo1, hi1) and axis 0 the
    // second (lo2, hi2).
    const int n = s.NormalAxis();
    if (axis == n) {
        lo = hi = s.plane;
    } else if (axis == (n + 1) % 3) {
        lo = s.rect.lo1;
        hi = s.rect.hi1;
    } else {
        lo = s.rect.lo2;
        hi = s.rect.hi2;
    }
}

void SetRange(TRadiationSurface& s, int axis, int32_t lo, int32_t hi)
{
    // The normal axis matches neither branch, so a call for it changes nothing and the surface
    // stays on its plane.
    const int n = s.NormalAxis();
    if (axis == (n + 1) % 3) {
        s.rect.lo1 = lo;
        s.rect.hi1 = hi;
    } else if (axis == (n + 2) % 3) {
        s.rect.lo2 = lo;
        s.rect.hi2 = hi;
    }
}

// The cuts of an in-plane range: its ends, and every line at least the limit (less a millimetre)
// beyond the last cut.
std::vector<int32_t> PatchCuts(const CGridNodesArray& lines, int32_t first, int32_t last, double limit)
{
    // Cuts go in before the last entry, which keeps the list ascending. Lines at 0, 0.06, 0.12 and
    // 0.15 with a limit of 0.1 give the cuts 0, 2, 3: the last patch is whatever remains and can
    // be narrower than the limit.
    std::vector<int32_t> cuts{first, last};
    int32_t previous = first;
    for (int32_t i = first + 1; i < last; ++i)
        if (lines.GetCoord(i) - lines.GetCoord(previous) >= limit - kCutSlack) {
            cuts.insert(cuts.end() - 1, i);
            previous = i;
        }
    return cuts;
}

const char* const kAxisLetters[3] = {"X", "Y", "Z"};

} // namespace

CRadSurfsContainer::CRadSurfsContainer() : m_progressText(LoadString(IDS_RADIATION_SURFACES_PROGRESS)) {}

CRadSurfsContainer::~CRadSurfsContainer()
{
    Clear();
}

void CRadSurfsContainer::Clear()
{
    m_surfaces.clear();
    m_indexBoxes.clear();
}

void CRadSurfsContainer::Build(CSolvElemsContainer& container)
{
    Clear();
    m_pContainer = &container;
    for (const auto& element : container.GetElements()) {
        // One box per element, in the container's order, so both are indexed alike.
        std::array<int32_t, 6> box;
        element->GetIndexRange(box.data());
        m_indexBoxes.push_back(box);
    }
    // The settings of the document that owns the elements, which need not be the active one.
    const CFernixDoc* document = container.GetDocument();
    const CGlobalSettings* settings = document ? document->GetGlobalSettings() : nullptr;
    const CGridAndElements* owner = container.GetOwner();
    const double extent = owner ? owner->GetModelExtent() : 1.0;
    // Without settings the conductivity is so high that AddFaceSurfaces makes no patches.
    m_dFluidConductivity = settings ? settings->GetFluidConductivity() : DBL_MAX;
    // The patch sizes are shares of the model's extent: 0.1 in a model of extent 8 gives a limit
    // of 0.8.
    m_dPatchLimit = (settings ? settings->m_dInteriorPatchSize : kDefaultPatchSize) * extent;
    m_dRoomSidePatchLimit = (settings ? settings->m_dEnclosurePatchSize : kDefaultRoomSidePatchSize) * extent;

    // Two faces per element and axis at least: grown once rather than moved at every doubling.
    std::vector<TRadiationSurface> lists[3];
    for (auto& list : lists)
        list.reserve(2 * container.GetElements().size());
    CollectFaces(lists);
    for (int n = 0; n < 3; ++n)
        CutContacts(lists[n], n);
    // Outer faces go only after the contacts are cut, because until then they can still cut an
    // opposed face on the same plane.
    for (int n = 0; n < 3; ++n)
        DropOuterFaces(lists[n], n);
    m_surfaces.reserve(2 * (lists[0].size() + lists[1].size() + lists[2].size())); // and the crossings' pieces
    for (auto& list : lists) {
        m_surfaces.insert(m_surfaces.end(), list.begin(), list.end());
        list = {};
    }
    CutCrossings(m_surfaces);
}

void CRadSurfsContainer::CollectFaces(std::vector<TRadiationSurface> lists[3]) const
{
    const auto& elements = m_pContainer->GetElements();
    for (size_t i = 0; i < elements.size(); ++i) {
        CSolvElem& element = *elements[i];
        if (!element.HasEmissivity() || element.IsVariable())
            continue;
        for (int n = 0; n < 3; ++n)
            for (int side = 0; side < 2; ++side)
                AddFaceSurfaces(lists[n], element, n, side);
    }
}

void CRadSurfsContainer::AddFaceSurfaces(std::vector<TRadiationSurface>& list, CSolvElem& element, int n,
                                         int side) const
{
    const CPreprocObj* object = element.GetObject();
    // The side number counts two per axis, low side first: 3 is the high side of axis 1.
    if (object && object->m_nSide == 2 * n + side)
        return; // the face the object is attached with
    const int t1 = (n + 1) % 3, t2 = (n + 2) % 3;
    // A face without width on either in-plane axis has no area. An element flat along n itself
    // passes and gives two faces on one plane, facing opposite ways.
    if (element.GetFirstIndex(t1) == element.GetLastIndex(t1) || element.GetFirstIndex(t2) == element.GetLastIndex(t2))
        return;
    CModelProps* props = element.GetProps();
    TRadiationSurface surface;
    surface.element = &element;
    fx::RefPtr<ISurfaceProp> emissivity;
    if (props && props->GetEmissivityProp(emissivity))
        surface.emissivity = emissivity->GetValue(n, side);
    if (!object || !object->m_pComp || !object->m_pComp->GetProps() || !props)
        return;
    // The kind is tested against its range before it is looked up.
    const bool roomSide = object->m_nKind >= 0 && object->m_nKind < kKindCount && IsKindOnRoomSide(object->m_nKind);
    const double limit = roomSide ? m_dRoomSidePatchLimit : m_dPatchLimit;
    surface.plane = side ? element.GetLastIndex(n) : element.GetFirstIndex(n);
    // The axis is stored plus one so that axis 0 can carry a sign too: 1 faces up along it and -1
    // down.
    surface.facing = side ? n + 1 : -(n + 1);

    // Poor conductors heat up unevenly: their faces radiate in patches.
    const double kf = m_dFluidConductivity;
    fx::RefPtr<IScalarProp> conductivity;
    bool patches = false;
    if (props->GetConductivityProp(conductivity, false) && kf <= 1) {
        // A fluid conductivity of 0.6 gives the threshold 3, and 0.005 gives 50. At zero or below,
        // the quotient means nothing, and the next line makes patches without looking at it.
        const double threshold = kf >= 0.01 ? 3.0 : 0.25 / kf;
        patches = kf <= 0 || conductivity->GetValue() < threshold;
    }
    if (!patches) {
        surface.rect = {element.GetFirstIndex(t1), element.GetLastIndex(t1), element.GetFirstIndex(t2),
                        element.GetLastIndex(t2)};
        list.push_back(surface);
        return;
    }
    const CSolverGrid* grid = m_pContainer->GetGrid();
    const std::vector<int32_t> cuts1 =
        PatchCuts(grid->GetAxis(t1), element.GetFirstIndex(t1), element.GetLastIndex(t1), limit);
    const std::vector<int32_t> cuts2 =
        PatchCuts(grid->GetAxis(t2), element.GetFirstIndex(t2), element.GetLastIndex(t2), limit);
    // Neighbouring cuts bound a patch, so three cuts by two give two patches, alike in all but
    // their rectangle.
    for (size_t a = 0; a + 1 < cuts1.size(); ++a)
        for (size_t b = 0; b + 1 < cuts2.size(); ++b) {
            surface.rect = {cuts1[a], cuts1[a + 1], cuts2[b], cuts2[b + 1]};
            list.push_back(surface);
        }
}

void CRadSurfsContainer::CutContacts(std::vector<TRadiationSurface>& list, int n) const
{
    // The surfaces of each plane, in list order, binned by their rectangles: only those that
    // overlap a surface can cut it.
    TPlaneIndexedList<TRadiationSurface> faces;
    // The list is emptied here and gets its new content from the swap at the end.
    faces.Adopt(std::move(list), [](const TRadiationSurface& s) { return s.NormalAxis(); });
    faces.BinPlanes();
    CAppFacade& app = GetAppFacade();
    const QString axis = QString::fromLatin1(kAxisLetters[n]);
    // Pieces are gathered apart, so that each face is cut by the others at their full size. Of two
    // opposed faces 0-10 and 4-6, the first keeps 0-4 and 6-10 and the second vanishes; cutting in
    // place would let the second survive.
    std::vector<TRadiationSurface> result;
    result.reserve(static_cast<size_t>(faces.GetCount()));
    std::vector<size_t> candidates;
    std::vector<TIndexRect> rects, left;
    int shown = -1;
    for (int32_t i = 0; i < faces.GetCount(); ++i) {
        // A reference is enough here, as nothing is added to the list during the loop.
        const TRadiationSurface& r = faces[i];
        rects.assign(1, r.rect);
        // Faces before this one can cut it as well, hence -1 for the whole plane.
        faces.CandidatesAfter(n, r.plane, r.rect, -1, candidates);
        for (const size_t k : candidates) {
            const TRadiationSurface& other = faces[static_cast<int32_t>(k)];
            // The two faces of a flat element share a plane and would otherwise erase each other.
            if (other.element == r.element || (other.facing < 0) == (r.facing < 0))
                continue;
            left.clear();
            // What earlier candidates left of the face is cut again by this one, rectangle by
            // rectangle.
            for (const TIndexRect& rect : rects) {
                if (!OverlapsStrictly(rect, other.rect)) {
                    left.push_back(rect);
                    continue;
                }
                TIndexRect parts[4];
                const int count = CutOutside(rect, other.rect, parts);
                left.insert(left.end(), parts, parts + count);
            }
            rects.swap(left);
            if (rects.empty())
                break;
        }
        for (const TIndexRect& rect : rects) {
            TRadiationSurface piece = r;
            piece.rect = rect;
            result.push_back(piece);
        }
        // The product is taken in 64 bits, as 100 times the index passes the 32-bit range beyond
        // some 21 million faces. The text is renewed only when the percentage changes.
        const int percent = static_cast<int>(100 * int64_t(i + 1) / faces.GetCount());
        if (percent != shown) {
            app.ShowStatusPaneText(0, FillTextPattern(m_progressText, {axis, QString::number(percent)}));
            shown = percent;
        }
    }
    list.swap(result);
    app.ShowStatusPaneText(0, QString());
}

void CRadSurfsContainer::DropOuterFaces(std::vector<TRadiationSurface>& list, int n) const
{
    const CSolverGrid* grid = m_pContainer->GetGrid();
    const CApproxFragmentZone* zone = grid ? grid->GetZoneFragment() : nullptr;
    if (!zone || !zone->m_pZone || !zone->m_pZone->IsPackageZone())
        return;
    const int32_t last = grid->GetAxis(n).GetCount() - 1;
    // Only faces looking out of the grid go; one on the same outermost plane that looks inwards
    // stays.
    std::erase_if(list, [last](const TRadiationSurface& s) {
        return (s.facing < 0 && s.plane == 0) || (s.facing > 0 && s.plane == last);
    });
}

void CRadSurfsContainer::CutCrossings(std::vector<TRadiationSurface>& surfaces)
{
    TPlaneIndexedList<TRadiationSurface> list;
    // The room is made before the move, so that the buffer with its spare capacity passes to the
    // list.
    surfaces.reserve(2 * surfaces.size()); // room for the pieces
    list.Adopt(std::move(surfaces), [](const TRadiationSurface& s) { return s.NormalAxis(); });
    list.BinPlanes();
    const auto add = [&](TRadiationSurface piece) {
        piece.cut = 0;
        list.Add(piece, piece.NormalAxis(), piece.plane);
    };
    std::vector<size_t> candidates;
    // The count is read anew on each pass: pieces are appended, so they are visited later and cut
    // again if they still cross something.
    for (int32_t x = 0; x < list.GetCount(); ++x) {
        if (!list.IsLive(x))
            continue;
        // A copy, because adding pieces below can move the records.
        const TRadiationSurface s1 = list[x];
        const int n1 = s1.NormalAxis();
        // The first later surface across it: its plane inside this one's range and the other way.
        int32_t partner = std::numeric_limits<int32_t>::max();
        // Earlier live surfaces need no look: they were found not to cross the later ones, and a
        // piece covers nothing its parent did not. The three axis numbers add up to 3, which gives
        // the remaining axis c.
        for (const int m : {(n1 + 1) % 3, (n1 + 2) % 3}) {
            const int c = 3 - n1 - m;
            int32_t lo, hi, a1, b1;
            GetRange(s1, m, lo, hi);
            GetRange(s1, c, a1, b1);
            // On a plane normal to m, the line where this surface's plane meets its range on c.
            const TIndexRect across =
                (m + 1) % 3 == n1 ? TIndexRect{s1.plane, s1.plane, a1, b1} : TIndexRect{a1, b1, s1.plane, s1.plane};
            list.ForPlanesBetween(m, lo, hi, [&](int32_t plane) {
                list.CandidatesAfter(m, plane, across, x, candidates);
                // Candidates ascend, so the first hit is the lowest on its plane, and ids from the
                // current partner up cannot improve on it.
                for (auto it = candidates.begin(); it != candidates.end() && int32_t(*it) < partner; ++it) {
                    const auto id = static_cast<int32_t>(*it);
                    if (!list.IsLive(id))
                        continue;
                    const TRadiationSurface& s2 = list[id];
                    int32_t lo2, hi2, a2, b2;
                    GetRange(s2, n1, lo2, hi2);
                    GetRange(s2, c, a2, b2);
                    // Sharing a bin proves no crossing, so the ranges are compared here. The
                    // comparisons are strict: surfaces that only meet at an edge are left whole.
                    if (lo2 < s1.plane && s1.plane < hi2 && a1 < b2 && a2 < b1) {
                        partner = id;
                        break;
                    }
                }
            });
        }
        if (partner == std::numeric_limits<int32_t>::max())
            continue;
        const TRadiationSurface s2 = list[partner];
        const int n2 = s2.NormalAxis(), c = 3 - n1 - n2;
        list[x].cut = 1;
        list[partner].cut = 1;
        // Removal only marks the records, so ids and the loop's position stay valid.
        list.Remove(x);
        list.Remove(partner);
        int32_t a1, b1, a2, b2;
        GetRange(s1, c, a1, b1);
        GetRange(s2, c, a2, b2);
        const int32_t common0 = std::max(a1, a2), common1 = std::min(b1, b2);
        // Each side keeps its ends beyond the other on the common axis, then its two halves.
        const auto pieces = [&](const TRadiationSurface& s, int32_t a, int32_t b, int32_t oa, int32_t ob, int across,
                                int32_t at) {
            // Take s1 with 0-10 on c and 0-8 across, and s2 at plane 3 with 4-12 on c. Then s1
            // gives 0-4 on c at full width, and 4-10 on c split into 0-3 and 3-8.
            if (oa > a) {
                TRadiationSurface piece = s;
                SetRange(piece, c, a, oa);
                add(piece);
            }
            if (ob < b) {
                TRadiationSurface piece = s;
                SetRange(piece, c, ob, b);
                add(piece);
            }
            int32_t lo, hi;
            GetRange(s, across, lo, hi);
            // The other plane lies strictly between lo and hi, so neither half is empty.
            for (const auto& [from, to] : {std::pair{lo, at}, std::pair{at, hi}}) {
                TRadiationSurface piece = s;
                SetRange(piece, c, common0, common1);
                SetRange(piece, across, from, to);
                add(piece);
            }
        };
        // Each surface is split along the other's normal, at the other's plane.
        pieces(s1, a1, b1, a2, b2, n2, s2.plane);
        pieces(s2, a2, b2, a1, b1, n1, s1.plane);
    }
    // Uncut surfaces come first in their old order, then the pieces in the order they were made.
    surfaces = list.TakeLive();
}
