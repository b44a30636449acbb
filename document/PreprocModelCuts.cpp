// The cut step of the preprocessed model (later components cut the earlier ones they overlap),
// the bin masks and visible-edge lists built on demand after it, and the sunlit step.
#include "document/PreprocModelData.h"

#include "document/FernixDoc.h"
#include "document/PreprocNeighbours.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompObj.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>
#include <vector>

namespace {

constexpr int kBins = CPreprocObj::kBins;
// The edge lists are built in parallel only past this much work (the sum over the objects of
// their box count squared: coincident edges are cancelled pairwise). Below it the team's wake-up
// and, on a busy machine, its slowest thread cost more than the lists.
constexpr int64_t kParallelEdgeWork = 20000;
// Objects a thread takes at a time: most are one box and done in a microsecond.
constexpr int kEdgeListChunk = 16;
// The touching pairs the cut step holds at once (8 bytes each).
constexpr size_t kCutPairsAtOnce = size_t(1) << 22;

} // namespace

namespace {

// The bins of one axis that a box meets: bit k when max >= low[k] and min <= high[k]. Over
// thresholds that never decrease these are a prefix and a suffix of the bins, found by two
// searches; otherwise (a bound not finite) each bin is tried.
class CAxisBins
{
public:
    CAxisBins(const double (&edges)[kBins + 1], double t)
    {
        for (int k = 0; k < kBins; ++k) {
            m_low[k] = edges[k] - t;
            m_high[k] = edges[k + 1] + t;
        }
        m_ordered = !std::isnan(m_low[0]) && !std::isnan(m_high[0]);
        for (int k = 1; k < kBins && m_ordered; ++k)
            m_ordered = m_low[k - 1] <= m_low[k] && m_high[k - 1] <= m_high[k];
    }

    uint32_t Mask(double min, double max) const
    {
        if (!m_ordered) {
            uint32_t mask = 0;
            for (int k = 0; k < kBins; ++k)
                if (max >= m_low[k] && min <= m_high[k])
                    mask |= 1u << k;
            return mask;
        }
        if (std::isnan(min) || std::isnan(max))
            return 0;
        const auto below = static_cast<int>(std::upper_bound(m_low, m_low + kBins, max) - m_low);
        const auto from = static_cast<int>(std::lower_bound(m_high, m_high + kBins, min) - m_high);
        if (from >= below)
            return 0;
        return static_cast<uint32_t>(((uint64_t(1) << below) - 1) & ~((uint64_t(1) << from) - 1));
    }

private:
    double m_low[kBins];
    double m_high[kBins];
    bool m_ordered = false;
};

} // namespace

void CPreprocModelData::ComputeBinMasks()
{
    static_assert(kBins < 32, "a mask holds one bit per bin");
    double edges[3][kBins + 1];
    for (int axis = 0; axis < 3; ++axis) {
        const double low = m_bounds.Min(axis);
        const double high = m_bounds.Max(axis);
        const double step = (high - low) / kBins;
        edges[axis][0] = low;
        for (int k = 1; k < kBins; ++k)
            edges[axis][k] = edges[axis][k - 1] + step;
        edges[axis][kBins] = high;
    }
    const CAxisBins bins[3] = {{edges[0], m_dTolerance}, {edges[1], m_dTolerance}, {edges[2], m_dTolerance}};
    for (const auto& object : m_objects)
        for (int axis = 0; axis < 3; ++axis)
            object->m_binMasks[axis] = bins[axis].Mask(object->m_box.Min(axis), object->m_box.Max(axis));
}

void CPreprocModelData::ApplyCuts()
{
    m_bBinMasksStale = true;
    const double t = m_dTolerance;
    std::vector<char> cutters(m_objects.size(), 0);
    for (size_t j = 0; j < m_objects.size(); ++j) {
        const CPreprocObj& object = *m_objects[j];
        cutters[j] = !IsRoomLevel(object.m_nIndex) && CutsAnyEarlierComponent(object.m_nKind, object.m_nShape);
    }
    // Each later object cuts with its whole box set: it is cut itself only by objects after it.
    // What one cutter does to each earlier object does not depend on the others.
    CPreprocNeighbours(m_objects, t).ForEachWantedWithEarlier(cutters, kCutPairsAtOnce, [&](int32_t j, std::span<const int32_t> earlier) {
        const CPreprocObj& cutter = *m_objects[static_cast<size_t>(j)];
        const bool cutout = cutter.m_nKind == kKindCUT;
        for (const int32_t k : earlier) {
            if (!cutout && IsRoomLevel(k))
                continue;
            CPreprocObj& target = *m_objects[static_cast<size_t>(k)];
            if (IsFlowSourceOnRegion(cutter.m_nKind, cutter.m_nShape, target.m_nKind, target.m_nShape))
                target.m_boxSet.SubtractSetFlat(cutter.m_boxSet, t);
            else if (CutsEarlierComponent(cutter.m_nKind, cutter.m_nShape, target.m_nKind, target.m_nShape))
                target.m_boxSet.SubtractSet(cutter.m_boxSet, t);
        }
    });
    m_bEdgeListsStale = true;
}

void CPreprocModelData::EnsureBinMasks()
{
    if (!m_bBinMasksStale)
        return;
    m_bBinMasksStale = false;
    ComputeBinMasks();
}

void CPreprocModelData::EnsureEdgeLists()
{
    if (!m_bEdgeListsStale)
        return;
    m_bEdgeListsStale = false;
    BuildEdgeLists();
}

void CPreprocModelData::BuildEdgeLists()
{
    const int64_t count = static_cast<int64_t>(m_objects.size());
    if (m_document.Services().Profile().GetSuppressEdgeLists()) {
        for (const auto& object : m_objects)
            object->m_boxSet.ClearEdgeList();
        return;
    }
    int64_t work = 0;
    for (const auto& object : m_objects) {
        const int64_t boxes = object->m_boxSet.GetNodes().Count();
        work += boxes * boxes;
    }
    // Each task touches only its own objects' box sets, so nothing is locked. An exception may
    // not leave a parallel region; the first one is carried out of it.
    std::exception_ptr failure;
#pragma omp parallel for schedule(dynamic, kEdgeListChunk) if (work >= kParallelEdgeWork)
    for (int64_t i = 0; i < count; ++i) {
        try {
            m_objects[static_cast<size_t>(i)]->m_boxSet.BuildEdgeList();
        } catch (...) {
#pragma omp critical(fx_preproc_edge_failure)
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void CPreprocModelData::UpdateSunlit()
{
    const CGlobalSettings* settings = m_document.GetGlobalSettings();
    if (!settings || !settings->m_bHeatTransfer || !settings->m_bSolar)
        return;
    TPoint3d sun = settings->GetSolarDirection();
    if (sun.IsZero())
        return;
    sun.Normalize();
    for (const auto& object : m_objects) {
        CModelProps* props = object->m_pComp ? object->m_pComp->GetProps() : nullptr;
        fx::RefPtr<IScalarProp> absorptivity;
        if (!props || !props->GetSolarAbsorptivityProp(absorptivity))
            continue;
        object->m_bSunlit = true;
        const TPoint3d centre = object->m_box.GetCenter();
        for (const auto& other : m_objects) {
            if (other == object || other->m_nKind < 0 || other->m_nKind >= kKindCount || !IsKindBody(other->m_nKind))
                continue;
            for (const TBoxNode& node : other->m_boxSet.GetNodes()) {
                if (RayHitsBox(centre, sun, node.box, false)) {
                    object->m_bSunlit = false;
                    break;
                }
            }
            if (!object->m_bSunlit)
                break;
        }
    }
}
