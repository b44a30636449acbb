// The cut step of the preprocessed model (later components cut the earlier ones they overlap),
// the visible-edge lists built after it, and the sunlit step.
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
#include <vector>

namespace {

constexpr int kBins = CPreprocObj::kBins;
// The edge lists are built in parallel only past this much work (the sum over the objects of
// their box count squared: coincident edges are cancelled pairwise). Below it the team's wake-up
// and, on a busy machine, its slowest thread cost more than the lists.
constexpr int64_t kParallelEdgeWork = 20000;
// Objects a thread takes at a time: most are one box and done in a microsecond.
constexpr int kEdgeListChunk = 16;

} // namespace

void CPreprocModelData::ComputeBinMasks()
{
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
    const double t = m_dTolerance;
    for (const auto& object : m_objects) {
        for (int axis = 0; axis < 3; ++axis) {
            uint32_t mask = 0;
            for (int k = 0; k < kBins; ++k)
                if (object->m_box.Max(axis) >= edges[axis][k] - t && object->m_box.Min(axis) <= edges[axis][k + 1] + t)
                    mask |= 1u << k;
            object->m_binMasks[axis] = mask;
        }
    }
}

void CPreprocModelData::ApplyCuts()
{
    ComputeBinMasks();
    const double t = m_dTolerance;
    const CPreprocNeighbours neighbours(m_objects, t);
    std::vector<int32_t> earlier;
    for (size_t j = 0; j < m_objects.size(); ++j) {
        CPreprocObj& cutter = *m_objects[j];
        if (IsRoomLevel(cutter.m_nIndex) || !CutsAnyEarlierComponent(cutter.m_nKind, cutter.m_nShape))
            continue;
        // Each later object cuts with its whole box set: it is cut itself only by objects after
        // it. What one cutter does to each earlier object does not depend on the others.
        earlier.clear();
        neighbours.ForEachEarlier(cutter.m_nIndex, [&](int32_t k) { earlier.push_back(k); });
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
    }
    BuildEdgeLists();
}

void CPreprocModelData::BuildEdgeLists()
{
    const int64_t count = static_cast<int64_t>(m_objects.size());
    if (GetAppFacade().GetSuppressEdgeLists()) {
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
