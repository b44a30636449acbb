#include "document/PreprocNeighbours.h"

#include "document/PreprocModelData.h"

#include <algorithm>
#include <cmath>

namespace {

// An object filed in more cells than this is tried against every other object instead: a room
// side over a lattice of small parts would fill millions.
constexpr int64_t kMaxCellsPerObject = 64;
// Cell coordinates are kept within 21 bits per axis; farther cells share the edge cell, which
// only makes more candidates.
constexpr int64_t kCellLimit = (int64_t(1) << 21) - 1;

// An empty box (limits at the largest doubles) meets nothing.
bool IsFinite(const TBox3d& box)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(box.Min(axis)) || !std::isfinite(box.Max(axis)) || !std::isfinite(box.Size(axis)))
            return false;
    return true;
}

double Low(const TBox3d& box, int axis)
{
    return std::min(box.Min(axis), box.Max(axis));
}

double High(const TBox3d& box, int axis)
{
    return std::max(box.Min(axis), box.Max(axis));
}

} // namespace

// The lattice's step on each axis is twice the median size of the objects there (grown by the
// tolerance): a typical object is filed in one to eight cells, mostly few, and a few large ones
// do not make the cells coarse.
CPreprocNeighbours::CPreprocNeighbours(const std::vector<fx::RefPtr<CPreprocObj>>& objects, double t) : m_t(t)
{
    const size_t count = objects.size();
    m_boxes.reserve(count);
    m_placed.assign(count, 0);
    m_wide.assign(count, 0);
    TBox3d bounds;
    for (size_t i = 0; i < count; ++i) {
        m_boxes.push_back(objects[i]->m_box);
        m_placed[i] = IsFinite(m_boxes[i]);
        if (m_placed[i])
            bounds.Include(m_boxes[i]);
    }
    std::vector<double> sizes;
    sizes.reserve(count);
    for (int axis = 0; axis < 3; ++axis) {
        sizes.clear();
        for (size_t i = 0; i < count; ++i)
            if (m_placed[i])
                sizes.push_back(High(m_boxes[i], axis) - Low(m_boxes[i], axis) + 2 * t);
        if (sizes.empty())
            return;
        const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
        std::nth_element(sizes.begin(), middle, sizes.end());
        m_step[axis] = *middle > 0 && std::isfinite(*middle) ? 2 * *middle : 1.0;
        m_origin[axis] = std::min(bounds.Min(axis), bounds.Max(axis)) - t;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!m_placed[i])
            continue;
        int64_t lo[3], hi[3];
        CellRange(m_boxes[i], lo, hi);
        const int64_t cells = (hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
        if (cells > kMaxCellsPerObject) {
            m_wide[i] = 1;
            m_wideObjects.push_back(static_cast<int32_t>(i));
            continue;
        }
        for (int64_t x = lo[0]; x <= hi[0]; ++x)
            for (int64_t y = lo[1]; y <= hi[1]; ++y)
                for (int64_t z = lo[2]; z <= hi[2]; ++z)
                    m_filings.push_back({CellKey(x, y, z), static_cast<int32_t>(i)});
    }
    std::sort(m_filings.begin(), m_filings.end());
}

bool CPreprocNeighbours::Meets(int32_t a, int32_t b) const
{
    const TBox3d& p = m_boxes[static_cast<size_t>(a)];
    const TBox3d& q = m_boxes[static_cast<size_t>(b)];
    for (int axis = 0; axis < 3; ++axis)
        if (High(p, axis) + m_t < Low(q, axis) - m_t || High(q, axis) + m_t < Low(p, axis) - m_t)
            return false;
    return true;
}

// Coordinates outside the kept range go to its edge cells: two overlapping ranges stay overlapping.
bool CPreprocNeighbours::CellRange(const TBox3d& box, int64_t lo[3], int64_t hi[3]) const
{
    if (!IsFinite(box))
        return false;
    const auto cellOf = [this](int axis, double x) {
        const double at = std::floor((x - m_origin[axis]) / m_step[axis]);
        return at <= 0 ? int64_t(0) : at >= double(kCellLimit) ? kCellLimit : static_cast<int64_t>(at);
    };
    for (int axis = 0; axis < 3; ++axis) {
        lo[axis] = cellOf(axis, Low(box, axis) - m_t);
        hi[axis] = cellOf(axis, High(box, axis) + m_t);
    }
    return true;
}

uint64_t CPreprocNeighbours::CellKey(int64_t x, int64_t y, int64_t z)
{
    return (static_cast<uint64_t>(x) << 42) | (static_cast<uint64_t>(y) << 21) | static_cast<uint64_t>(z);
}

size_t CPreprocNeighbours::FirstFiling(uint64_t cell) const
{
    const auto it = std::lower_bound(m_filings.begin(), m_filings.end(), TFiling{cell, INT32_MIN});
    return static_cast<size_t>(it - m_filings.begin());
}
