#include "document/PreprocNeighbours.h"

#include "document/PreprocModelData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr int32_t kLeafSize = 8;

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
    m_sums.resize(count);
    m_placed.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const TBox3d& box = objects[i]->m_box;
        if (!IsFinite(box))
            continue;
        m_placed[i] = 1;
        for (int axis = 0; axis < 3; ++axis) {
            m_boxes[i].Min(axis) = std::min(box.Min(axis), box.Max(axis)) - t;
            m_boxes[i].Max(axis) = std::max(box.Min(axis), box.Max(axis)) + t;
            m_sums[i][axis] = m_boxes[i].Min(axis) + m_boxes[i].Max(axis);
        }
        m_order.push_back(static_cast<int32_t>(i));
    }
    if (m_order.empty())
        return;
    m_nodes.reserve(2 * m_order.size() / kLeafSize + 2);
    Build(0, static_cast<int32_t>(m_order.size()));
    m_sorted.reserve(m_order.size());
    for (const int32_t i : m_order)
        m_sorted.push_back(m_boxes[static_cast<size_t>(i)]);
    m_leafOf.assign(count, -1);
    for (size_t n = 0; n < m_nodes.size(); ++n) {
        const TNode& node = m_nodes[n];
        for (int32_t k = node.first; k < node.first + node.count; ++k) // none for an inner node
            m_leafOf[static_cast<size_t>(m_order[static_cast<size_t>(k)])] = static_cast<int32_t>(n);
    }
}

// The node over m_order[first, first + count): a leaf of a few objects, or two halves split at
// the median centre along the longest side of the centres' spread. A node's box is the union of
// its children's, so each box is read once per leaf rather than once per level.
int32_t CPreprocNeighbours::Build(int32_t first, int32_t count)
{
    const int32_t self = static_cast<int32_t>(m_nodes.size());
    m_nodes.emplace_back();
    if (count <= kLeafSize) {
        TBox3d box;
        int32_t lowest = m_order[static_cast<size_t>(first)];
        for (int32_t k = first; k < first + count; ++k) {
            const int32_t i = m_order[static_cast<size_t>(k)];
            box.Include(m_boxes[static_cast<size_t>(i)]);
            lowest = std::min(lowest, i);
        }
        TNode& node = m_nodes[static_cast<size_t>(self)];
        node.box = box;
        node.first = first;
        node.count = count;
        node.lowest = lowest;
        return self;
    }
    // The centres' spread from the sums: halving is exact and keeps their order.
    double low[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
    double high[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (int32_t k = first; k < first + count; ++k) {
        const TPoint3d& sum = m_sums[static_cast<size_t>(m_order[static_cast<size_t>(k)])];
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], sum[a] / 2);
            high[a] = std::max(high[a], sum[a] / 2);
        }
    }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (high[a] - low[a] > high[axis] - low[axis])
            axis = a;
    const int32_t half = count / 2;
    const auto begin = m_order.begin() + first;
    // Equal centres are ordered by index, so that rows of aligned parts split into compact halves
    // rather than two halves that each span the whole row.
    std::nth_element(begin, begin + half, begin + count, [this, axis](int32_t a, int32_t b) {
        const double p = m_sums[static_cast<size_t>(a)][axis];
        const double q = m_sums[static_cast<size_t>(b)][axis];
        return p < q || (p == q && a < b);
    });
    const int32_t left = Build(first, half);
    const int32_t right = Build(first + half, count - half);
    TBox3d box = m_nodes[static_cast<size_t>(left)].box;
    box.Include(m_nodes[static_cast<size_t>(right)].box);
    m_nodes[static_cast<size_t>(left)].parent = self;
    m_nodes[static_cast<size_t>(right)].parent = self;
    TNode& node = m_nodes[static_cast<size_t>(self)];
    node.box = box;
    node.first = left;
    node.second = right;
    node.lowest = std::min(m_nodes[static_cast<size_t>(left)].lowest, m_nodes[static_cast<size_t>(right)].lowest);
    return self;
}
