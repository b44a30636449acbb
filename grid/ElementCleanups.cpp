// The clean-up steps after the passes of the fill: baffles lying in plates, fluid regions inside
// flow sources, joints between touching heat pipes, and cut cells that no longer fit one cell.
#include "grid/SolvElemsContainer.h"

#include "grid/ApproxContainer.h"
#include "grid/GridNode.h"
#include "grid/GridGenSettings.h"
#include "grid/SolverGrid.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"

#include <algorithm>
#include <cmath>

namespace {

// An element without an object gets -1, so the callers can compare kinds without a null check of
// their own.
int32_t ObjectKind(const CSolvElem& element)
{
    const CPreprocObj* object = element.GetObject();
    return object ? object->m_nKind : -1;
}

int32_t ObjectShape(const CSolvElem& element)
{
    const CPreprocObj* object = element.GetObject();
    return object ? object->m_nShape : -1;
}

// inner's index range lies inside outer's on all three axes (bounds included).
bool RangeInside(const CSolvElem& inner, const CSolvElem& outer)
{
    for (int axis = 0; axis < 3; ++axis)
        if (inner.GetFirstIndex(axis) < outer.GetFirstIndex(axis) || inner.GetLastIndex(axis) > outer.GetLastIndex(axis))
            return false;
    return true;
}

// Flat goes by grid indices, not by element type: a range of 4..4 on one axis is enough.
bool IsFlat(const CSolvElem& element)
{
    for (int axis = 0; axis < 3; ++axis)
        if (element.GetFirstIndex(axis) == element.GetLastIndex(axis))
            return true;
    return false;
}

// Nodes 2 * axis and 2 * axis + 1 are the low and high lines on that axis, so this is a length in
// coordinates, not in cells.
double Length(const CSolvElem& element, int axis)
{
    return element.GetNode(2 * axis + 1)->m_dCoord - element.GetNode(2 * axis)->m_dCoord;
}

} // namespace

// Compares each baffle with every other element and drops it when a flat one of a related kind
// covers its index range. With a plate at 4..4, 0..10, 0..10, a baffle at 4..4, 2..5, 0..3 goes.
void CSolvElemsContainer::RemoveBafflesInPlates()
{
    const auto count = static_cast<int32_t>(m_elements.size());
    bool removed = false;
    for (int32_t i = 0; i < count; ++i) {
        const CSolvElem* baffle = m_elements[size_t(i)].get();
        if (!baffle || baffle->AsSurface() || ObjectShape(*baffle) != kShapeBaffle)
            continue;
        for (int32_t k = 0; k < count; ++k) {
            const CSolvElem* plate = m_elements[size_t(k)].get();
            // A flat baffle lies inside its own range, so it must not be tested against itself.
            // Entries already reset are null until the list is compacted.
            if (k == i || !plate || plate->AsSurface())
                continue;
            if (GetKindRelation(baffle->GetKindIndex(), plate->GetKindIndex()) != 0 && RangeInside(*baffle, *plate) &&
                IsFlat(*plate)) {
                // Resetting keeps the indices of both loops valid. A removed baffle no longer
                // covers others, so of two coinciding ones of related kinds only the first goes.
                m_elements[size_t(i)].reset();
                removed = true;
                break;
            }
        }
    }
    if (removed)
        CompactElements();
}

// The list must hold no null entries on entry, as each element is dereferenced unchecked.
void CSolvElemsContainer::RemoveRegionsInFlowSources()
{
    std::vector<const CSolvElem*> sources;
    for (const auto& element : m_elements)
        if (ObjectKind(*element) == kKindFSR)
            sources.push_back(element.get());
    if (sources.empty())
        return;
    bool removed = false;
    for (auto& element : m_elements) {
        if (ObjectKind(*element) != kKindRGN)
            continue;
        const CSolvElem* region = element.get();
        // One source must cover the whole region: a region over 2..8 stays when one source spans
        // 0..5 and another 5..10. Only regions are reset, so the source pointers stay valid
        // throughout the loop.
        if (std::any_of(sources.begin(), sources.end(),
                        [&](const CSolvElem* source) { return RangeInside(*region, *source); })) {
            element.reset();
            removed = true;
        }
    }
    if (removed)
        CompactElements();
}

void CSolvElemsContainer::AddHeatPipeJoints()
{
    // The pipes are gathered before any joint is added, so joints, which carry a pipe's fragment,
    // are never paired themselves.
    std::vector<CSolvElem*> pipes;
    for (const auto& element : m_elements)
        if (ObjectKind(*element) == kKindHPP)
            pipes.push_back(element.get());
    for (size_t p = 0; p < pipes.size(); ++p)
        for (size_t q = p + 1; q < pipes.size(); ++q) {
            CSolvElem& e = *pipes[p];
            CSolvElem& f = *pipes[q];
            // Pieces of one pipe cut at a zone boundary are no junction.
            if (e.GetObject() == f.GetObject())
                continue;
            int32_t lo[3], hi[3];
            int touching = -1;
            bool meets = true;
            for (int axis = 0; axis < 3 && meets; ++axis) {
                // The common range on the axis: 0..4 and 4..9 give 4..4, a touch; 0..4 and 6..9
                // give 6..4, a gap.
                lo[axis] = std::max(e.GetFirstIndex(axis), f.GetFirstIndex(axis));
                hi[axis] = std::min(e.GetLastIndex(axis), f.GetLastIndex(axis));
                if (hi[axis] < lo[axis])
                    meets = false;
                else if (lo[axis] == hi[axis]) {
                    // Two touching axes: the pair meets along an edge only.
                    meets = touching < 0;
                    touching = axis;
                }
            }
            // The loop above stops early on a gap or a second touch, leaving later entries of lo
            // and hi unset, so they may be read only past this check.
            if (!meets)
                continue;
            const auto* ke = dynamic_cast<const CProps_SBL*>(e.GetProps());
            const auto* kf = dynamic_cast<const CProps_SBL*>(f.GetProps());
            if (!ke || !kf)
                continue;
            CGridNode* nodes[6];
            for (int axis = 0; axis < 3; ++axis) {
                nodes[2 * axis] = m_pGrid->GetAxis(axis).GetNode(lo[axis]);
                nodes[2 * axis + 1] = m_pGrid->GetAxis(axis).GetNode(hi[axis]);
            }
            // With touching still -1 the pipes overlap in volume and the joint is that overlap.
            // Otherwise the common range has no thickness on the touching axis, so a whole pipe's
            // range replaces it; equal lengths choose f.
            if (touching >= 0) {
                // The joint reaches through the shorter of the two along the touching axis.
                const CSolvElem& shorter = Length(f, touching) <= Length(e, touching) ? f : e;
                nodes[2 * touching] = shorter.GetNode(2 * touching);
                nodes[2 * touching + 1] = shorter.GetNode(2 * touching + 1);
            }
            // The largest magnitude among both pipes' components serves all directions: (5, 5,
            // 2000) and (2000, 5, 5) give 2000 on each axis.
            double k = 0.0;
            for (int axis = 0; axis < 3; ++axis)
                k = std::max({k, std::fabs(ke->GetConductivity()[axis]), std::fabs(kf->GetConductivity()[axis])});
            // The conductivity is set on a clone, so the first pipe keeps its own.
            const fx::RefPtr<CProps_SBL> joint = fx::StaticRefCast<CProps_SBL>(ke->Clone());
            joint->SetConductivity(k, k, k);
            AddElement(std::make_unique<CSolvElemBox>(e.GetFragment(), joint.Get(), nodes));
        }
}

// Cut cells that do not fit are dropped if they are baffles; the others become boxes over the same
// six nodes, in the same place in the list.
void CSolvElemsContainer::ReplaceUnfitTricells()
{
    bool removed = false;
    for (auto& element : m_elements) {
        const CSolvElemNonRect* cut = element->AsNonRect();
        if (!cut || cut->FitsSingleCell())
            continue;
        if (dynamic_cast<const CSolvElemBaffle*>(cut)) {
            element.reset();
            removed = true;
            continue;
        }
        CGridNode* nodes[6];
        for (int i = 0; i < 6; ++i)
            nodes[i] = element->GetNode(i);
        // The new box is built from the old element before the assignment destroys it; cut dangles
        // afterwards.
        element = std::make_unique<CSolvElemBox>(element->GetFragment(), element->GetProps(), nodes);
    }
    // Replacements leave no gaps, so only dropped baffles call for compacting.
    if (removed)
        CompactElements();
}
