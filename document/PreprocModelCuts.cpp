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
// The edge lists are built in parallel only past this much work (the sum over the objects of
// their box count squared: coincident edges are cancelled pairwise). Below it the team's wake-up
// and, on a busy machine, its slowest thread cost more than the lists.
constexpr int64_t kParallelEdgeWork = 20000;
// Objects a thread takes at a time: most are one box and done in a microsecond.
constexpr int kEdgeListChunk = 16;

// The objects a cut may pair: each object is filed in the cells of a uniform lattice over the model
// that its box grown by the tolerance meets, so two objects whose grown boxes meet share a cell.
// The lattice's step on each axis is the objects' mean size there, coarsened while the filings
// would outnumber the objects many times over: a cell holds a few neighbours however large the
// model, and a room of 10 times the racks costs 10 times the search.
class CCutNeighbours
{
public:
    CCutNeighbours(const std::vector<fx::RefPtr<CPreprocObj>>& objects, const TBox3d& bounds, double t)
        : m_t(t), m_ranges(objects.size())
    {
        double mean[3] = {0, 0, 0};
        size_t placed = 0;
        for (const auto& object : objects)
            if (IsFinite(object->m_box)) {
                ++placed;
                for (int axis = 0; axis < 3; ++axis)
                    mean[axis] += std::fabs(object->m_box.Size(axis)) + 2 * t;
            }
        const double count = static_cast<double>(std::max<size_t>(placed, 1));
        for (int axis = 0; axis < 3; ++axis) {
            m_low[axis] = bounds.Min(axis) - t;
            const double extent = bounds.Size(axis) + 2 * t;
            m_extent[axis] = extent;
            const double step = mean[axis] / count;
            m_cells[axis] = std::isfinite(extent) && extent > 0 && step > 0
                                ? static_cast<int32_t>(std::clamp(std::ceil(extent / step), 1.0, double(kMaxCellsPerAxis)))
                                : 1;
        }
        // Coarser until the cells and the filings are few: an object far from the others must
        // not make a billion empty cells, nor one huge object be filed in a million.
        const size_t limit = kFilingsPerObject * objects.size() + 64;
        const auto coarsen = [this] {
            for (int32_t& n : m_cells)
                n = std::max(1, (n + 1) / 2);
        };
        while (CellCount() > limit)
            coarsen();
        while (!PlaceAll(objects, limit))
            coarsen();
        Fill(objects);
    }

    // Calls fn once for every object before the given one whose grown box may meet its own.
    template <class Fn>
    void ForEachEarlier(int32_t index, std::vector<int32_t>& seen, Fn&& fn) const
    {
        const TRange& r = m_ranges[static_cast<size_t>(index)];
        if (!r.placed)
            return;
        for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
            for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
                for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
                    const size_t cell = Cell(x, y, z);
                    // Members are in index order: the earlier ones come first.
                    for (uint32_t m = m_start[cell]; m < m_start[cell + 1]; ++m) {
                        const int32_t other = m_members[m];
                        if (other >= index)
                            break;
                        if (seen[static_cast<size_t>(other)] == index)
                            continue;
                        seen[static_cast<size_t>(other)] = index;
                        fn(other);
                    }
                }
    }

private:
    static constexpr int32_t kMaxCellsPerAxis = 1024;
    static constexpr size_t kFilingsPerObject = 16;

    struct TRange
    {
        int32_t lo[3] = {0, 0, 0}, hi[3] = {-1, -1, -1};
        bool placed = false;
    };

    static bool IsFinite(const TBox3d& box)
    {
        for (int axis = 0; axis < 3; ++axis)
            if (!std::isfinite(box.Min(axis)) || !std::isfinite(box.Max(axis)))
                return false;
        return true;
    }

    size_t CellCount() const
    {
        return static_cast<size_t>(m_cells[0]) * static_cast<size_t>(m_cells[1]) * static_cast<size_t>(m_cells[2]);
    }

    int32_t CellOf(int axis, double x) const
    {
        const double at = (x - m_low[axis]) / m_step[axis];
        if (!(at > 0))
            return 0;
        return static_cast<int32_t>(std::min(at, double(m_cells[axis] - 1)));
    }

    size_t Cell(int32_t x, int32_t y, int32_t z) const
    {
        return (static_cast<size_t>(x) * static_cast<size_t>(m_cells[1]) + static_cast<size_t>(y)) *
                   static_cast<size_t>(m_cells[2]) +
               static_cast<size_t>(z);
    }

    // The cell ranges of every object; false when they would make more filings than the limit.
    bool PlaceAll(const std::vector<fx::RefPtr<CPreprocObj>>& objects, size_t limit)
    {
        for (int axis = 0; axis < 3; ++axis)
            m_step[axis] = m_cells[axis] > 1 ? m_extent[axis] / m_cells[axis] : 1;
        size_t filings = 0;
        for (size_t i = 0; i < objects.size(); ++i) {
            const TBox3d& box = objects[i]->m_box;
            TRange& r = m_ranges[i];
            r.placed = IsFinite(box);
            if (!r.placed)
                continue;
            size_t cells = 1;
            for (int axis = 0; axis < 3; ++axis) {
                r.lo[axis] = CellOf(axis, std::min(box.Min(axis), box.Max(axis)) - m_t);
                r.hi[axis] = CellOf(axis, std::max(box.Min(axis), box.Max(axis)) + m_t);
                cells *= static_cast<size_t>(r.hi[axis] - r.lo[axis] + 1);
            }
            filings += cells;
            if (filings > limit && (m_cells[0] > 1 || m_cells[1] > 1 || m_cells[2] > 1))
                return false;
        }
        return true;
    }

    // Counts per cell, then the members in index order.
    void Fill(const std::vector<fx::RefPtr<CPreprocObj>>& objects)
    {
        m_start.assign(CellCount() + 1, 0);
        const auto forEachCell = [&](const TRange& r, auto&& fn) {
            for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
                for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
                    for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z)
                        fn(Cell(x, y, z));
        };
        for (const TRange& r : m_ranges)
            if (r.placed)
                forEachCell(r, [&](size_t cell) { ++m_start[cell + 1]; });
        for (size_t c = 1; c < m_start.size(); ++c)
            m_start[c] += m_start[c - 1];
        m_members.resize(m_start.back());
        std::vector<uint32_t> next(m_start.begin(), m_start.end() - 1);
        for (size_t i = 0; i < objects.size(); ++i)
            if (m_ranges[i].placed)
                forEachCell(m_ranges[i], [&](size_t cell) { m_members[next[cell]++] = static_cast<int32_t>(i); });
    }

    double m_t;
    double m_low[3] = {0, 0, 0};
    double m_extent[3] = {0, 0, 0};
    double m_step[3] = {1, 1, 1};
    int32_t m_cells[3] = {1, 1, 1};
    std::vector<TRange> m_ranges;
    std::vector<uint32_t> m_start; // per cell, into m_members, and one past the last
    std::vector<int32_t> m_members;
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
    const double t = m_dTolerance;
    const CCutNeighbours neighbours(m_objects, m_bounds, t);
    std::vector<int32_t> seen(m_objects.size(), -1);
    std::vector<int32_t> earlier;
    for (size_t j = 0; j < m_objects.size(); ++j) {
        CPreprocObj& cutter = *m_objects[j];
        if (IsRoomLevel(cutter.m_nIndex))
            continue;
        // Each later object cuts with its whole box set: it is cut itself only by objects after
        // it. What one cutter does to each earlier object does not depend on the others.
        earlier.clear();
        neighbours.ForEachEarlier(cutter.m_nIndex, seen, [&](int32_t k) { earlier.push_back(k); });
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
