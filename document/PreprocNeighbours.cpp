#include "document/PreprocNeighbours.h"

#include "document/PreprocModelData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kLeafSize = 4;

// An empty box (limits at the largest doubles) meets nothing.
bool IsFinite(const TBox3d& box)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(box.Min(axis)) || !std::isfinite(box.Max(axis)) || !std::isfinite(box.Size(axis)))
            return false;
    return true;
}

} // namespace

CPreprocNeighbours::CPreprocNeighbours(const std::vector<fx::RefPtr<CPreprocObj>>& objects, double t)
{
    const size_t count = objects.size();
    m_boxes.resize(count);
    m_placed.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const TBox3d& box = objects[i]->m_box;
        if (!IsFinite(box))
            continue;
        m_placed[i] = 1;
        for (int axis = 0; axis < 3; ++axis) {
            m_boxes[i].Min(axis) = std::min(box.Min(axis), box.Max(axis)) - t;
            m_boxes[i].Max(axis) = std::max(box.Min(axis), box.Max(axis)) + t;
        }
        m_order.push_back(static_cast<int32_t>(i));
    }
    if (m_order.empty())
        return;
    m_nodes.reserve(2 * m_order.size() / kLeafSize + 2);
    Build(0, static_cast<int32_t>(m_order.size()));
}

// The node over m_order[first, first + count): a leaf of a few objects, or two halves split at
// the median centre along the longest side of the centres' spread.
int32_t CPreprocNeighbours::Build(int32_t first, int32_t count)
{
    const int32_t self = static_cast<int32_t>(m_nodes.size());
    m_nodes.emplace_back();
    TBox3d box;
    TBox3d centres;
    for (int32_t k = first; k < first + count; ++k) {
        const TBox3d& b = m_boxes[static_cast<size_t>(m_order[static_cast<size_t>(k)])];
        box.Include(b);
        centres.IncludePoint(b.GetCenter());
    }
    m_nodes[static_cast<size_t>(self)].box = box;
    if (count <= kLeafSize) {
        m_nodes[static_cast<size_t>(self)].first = first;
        m_nodes[static_cast<size_t>(self)].count = count;
        return self;
    }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (centres.Size(a) > centres.Size(axis))
            axis = a;
    const int32_t half = count / 2;
    const auto begin = m_order.begin() + first;
    std::nth_element(begin, begin + half, begin + count, [this, axis](int32_t a, int32_t b) {
        const TBox3d& p = m_boxes[static_cast<size_t>(a)];
        const TBox3d& q = m_boxes[static_cast<size_t>(b)];
        return p.Min(axis) + p.Max(axis) < q.Min(axis) + q.Max(axis);
    });
    const int32_t left = Build(first, half);
    const int32_t right = Build(first + half, count - half);
    m_nodes[static_cast<size_t>(self)].first = left;
    m_nodes[static_cast<size_t>(self)].second = right;
    return self;
}

bool CPreprocNeighbours::Overlap(const TBox3d& a, const TBox3d& b)
{
    return a.xmax >= b.xmin && b.xmax >= a.xmin && a.ymax >= b.ymin && b.ymax >= a.ymin && a.zmax >= b.zmin &&
           b.zmax >= a.zmin;
}
