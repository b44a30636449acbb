// The cut step of the preprocessed model (later components cut the earlier ones they overlap),
// the visible-edge lists built after it, and the sunlit step.
#include "document/PreprocModelData.h"

#include "document/FernixDoc.h"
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
constexpr int64_t kParallelEdgeLists = 512;

// The bins of an axis a mask covers, as the first and last bit; false for an empty mask.
bool MaskRange(uint32_t mask, int& first, int& last)
{
    if (mask == 0)
        return false;
    first = __builtin_ctz(mask);
    last = 31 - __builtin_clz(mask);
    return true;
}

// Objects by the bin cells (one bin per axis) their masks cover. Two masks share a bit on all
// three axes exactly when they cover a common cell, because a mask covers a run of bins.
class CBinCells
{
public:
    void Add(const CPreprocObj& object)
    {
        ForEachCell(object, [&](size_t cell) { m_cells[cell].push_back(object.m_nIndex); });
    }
    // Calls fn once for every object that shares a cell with the object, itself included.
    template <class Fn>
    void ForEachNeighbour(const CPreprocObj& object, std::vector<int32_t>& seen, Fn&& fn) const
    {
        ForEachCell(object, [&](size_t cell) {
            for (const int32_t other : m_cells[cell]) {
                if (seen[static_cast<size_t>(other)] == object.m_nIndex)
                    continue;
                seen[static_cast<size_t>(other)] = object.m_nIndex;
                fn(other);
            }
        });
    }

private:
    template <class Fn>
    static void ForEachCell(const CPreprocObj& object, Fn&& fn)
    {
        int lo[3], hi[3];
        for (int axis = 0; axis < 3; ++axis)
            if (!MaskRange(object.m_binMasks[axis], lo[axis], hi[axis]))
                return;
        for (int x = lo[0]; x <= hi[0]; ++x)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int z = lo[2]; z <= hi[2]; ++z)
                    fn((static_cast<size_t>(x) * kBins + static_cast<size_t>(y)) * kBins + static_cast<size_t>(z));
    }

    std::vector<std::vector<int32_t>> m_cells = std::vector<std::vector<int32_t>>(size_t(kBins) * kBins * kBins);
};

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
    CBinCells cells;
    std::vector<int32_t> seen(m_objects.size(), -1);
    std::vector<int32_t> earlier;
    const double t = m_dTolerance;
    for (size_t j = 0; j < m_objects.size(); ++j) {
        CPreprocObj& cutter = *m_objects[j];
        // Each later object cuts with its whole box set: it is cut itself only by objects after it.
        earlier.clear();
        cells.ForEachNeighbour(cutter, seen, [&](int32_t k) { earlier.push_back(k); });
        cells.Add(cutter);
        if (IsRoomLevel(cutter.m_nIndex))
            continue;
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
    // One object per task: each touches only its own box set, so nothing is locked. An exception
    // may not leave a parallel region; the first one is carried out of it. A few objects are
    // quicker done than the team is woken.
    std::exception_ptr failure;
#pragma omp parallel for schedule(dynamic, 1) if (count >= kParallelEdgeLists)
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
