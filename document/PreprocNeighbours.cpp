#include "document/PreprocNeighbours.h"

#include "document/PreprocModelData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

// Leaves of 16: the walks over pairs of leaves scan only the boxes along their borders, so the
// larger leaves cost little there and spare a level of splits in the build.
constexpr int32_t kLeafSize = 16;

// An empty box (limits at the largest doubles) meets nothing.
bool IsFinite(const TBox3d& box)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(box.Min(axis)) || !std::isfinite(box.Max(axis)) || !std::isfinite(box.Size(axis)))
            return false;
    return true;
}

double LongestSide(const TBox3d& box)
{
    return std::max({box.xmax - box.xmin, box.ymax - box.ymin, box.zmax - box.zmin});
}

} // namespace

CPreprocNeighbours::CPreprocNeighbours(const std::vector<fx::RefPtr<CPreprocObj>>& objects, double t)
{
    const size_t count = objects.size();
    m_boxes.resize(count);
    m_placed.assign(count, 0);
    std::vector<TCentre> centres;
    centres.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const TBox3d& box = objects[i]->m_box;
        if (!IsFinite(box))
            continue;
        m_placed[i] = 1;
        TCentre& centre = centres.emplace_back();
        centre.index = static_cast<int32_t>(i);
        for (int axis = 0; axis < 3; ++axis) {
            m_boxes[i].Min(axis) = std::min(box.Min(axis), box.Max(axis)) - t;
            m_boxes[i].Max(axis) = std::max(box.Min(axis), box.Max(axis)) + t;
            centre.sum[axis] = m_boxes[i].Min(axis) + m_boxes[i].Max(axis);
        }
    }
    if (centres.empty())
        return;
    m_nodes.reserve(2 * centres.size() / kLeafSize + 2);
    Build(centres, 0, static_cast<int32_t>(centres.size()));
    m_order.reserve(centres.size());
    for (const TCentre& centre : centres)
        m_order.push_back(centre.index);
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

// The node over centres[first, first + count), which end up in m_order's order: a leaf of a few
// objects, or two halves split at the median centre along the longest side of the centres'
// spread. A node's box is the union of its children's, so each box is read once per leaf rather
// than once per level.
int32_t CPreprocNeighbours::Build(std::vector<TCentre>& centres, int32_t first, int32_t count)
{
    const int32_t self = static_cast<int32_t>(m_nodes.size());
    m_nodes.emplace_back();
    if (count <= kLeafSize) {
        TBox3d box;
        int32_t lowest = centres[static_cast<size_t>(first)].index;
        for (int32_t k = first; k < first + count; ++k) {
            const int32_t i = centres[static_cast<size_t>(k)].index;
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
        const TPoint3d& sum = centres[static_cast<size_t>(k)].sum;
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
    const auto begin = centres.begin() + first;
    // Equal centres are ordered by index, so that rows of aligned parts split into compact halves
    // rather than two halves that each span the whole row.
    std::nth_element(begin, begin + half, begin + count, [axis](const TCentre& a, const TCentre& b) {
        const double p = a.sum[axis];
        const double q = b.sum[axis];
        return p < q || (p == q && a.index < b.index);
    });
    const int32_t left = Build(centres, first, half);
    const int32_t right = Build(centres, first + half, count - half);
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

// Pairs of nodes whose boxes meet, from the root paired with itself, and only where one of the two
// holds a wanted object of the range: a node paired with itself gives its children each paired
// with itself and with each other; two different nodes give the pairs of the larger one's
// children with the other, until two leaves are scanned box by box.
bool CPreprocNeighbours::CollectSide(bool later, const std::vector<char>& wanted, int32_t from, int32_t to,
                                     size_t budget, TSideLists& lists) const
{
    const auto isWanted = [&](int32_t j) { return j >= from && j < to && wanted[static_cast<size_t>(j)]; };
    std::vector<std::pair<int32_t, int32_t>> pairs; // (wanted one, its neighbour)
    if (!m_nodes.empty()) {
        // A node's children follow it, so one pass from the end marks every node above a wanted one.
        std::vector<char> holds(m_nodes.size(), 0);
        for (size_t n = m_nodes.size(); n-- > 0;) {
            const TNode& node = m_nodes[n];
            if (node.count > 0) {
                for (int32_t k = node.first; k < node.first + node.count && !holds[n]; ++k)
                    holds[n] = isWanted(m_order[static_cast<size_t>(k)]);
            } else {
                holds[n] = holds[static_cast<size_t>(node.first)] || holds[static_cast<size_t>(node.second)];
            }
        }
        std::vector<std::pair<int32_t, int32_t>> stack;
        const auto push = [&](int32_t x, int32_t y) {
            if ((holds[static_cast<size_t>(x)] || holds[static_cast<size_t>(y)]) &&
                (x == y || Overlap(m_nodes[static_cast<size_t>(x)].box, m_nodes[static_cast<size_t>(y)].box)))
                stack.emplace_back(x, y);
        };
        const auto meet = [&](int32_t p, int32_t q) {
            if (!Overlap(m_sorted[static_cast<size_t>(p)], m_sorted[static_cast<size_t>(q)]))
                return;
            const int32_t i = m_order[static_cast<size_t>(p)];
            const int32_t j = m_order[static_cast<size_t>(q)];
            const int32_t key = later ? std::min(i, j) : std::max(i, j);
            if (isWanted(key))
                pairs.emplace_back(key, i + j - key);
        };
        push(0, 0);
        while (!stack.empty()) {
            if (pairs.size() > budget)
                return false;
            const auto [x, y] = stack.back();
            stack.pop_back();
            const TNode& first = m_nodes[static_cast<size_t>(x)];
            const TNode& second = m_nodes[static_cast<size_t>(y)];
            if (x == y) {
                if (first.count > 0) {
                    for (int32_t p = first.first; p < first.first + first.count; ++p)
                        for (int32_t q = p + 1; q < first.first + first.count; ++q)
                            meet(p, q);
                } else {
                    push(first.first, first.first);
                    push(first.second, first.second);
                    push(first.first, first.second);
                }
            } else if (first.count > 0 && second.count > 0) {
                // Of two neighbouring leaves mostly the boxes along their common border meet: only
                // the boxes of each that reach the other leaf are tried against each other.
                int32_t reaching[kLeafSize];
                int reach = 0;
                for (int32_t q = second.first; q < second.first + second.count; ++q)
                    if (Overlap(m_sorted[static_cast<size_t>(q)], first.box))
                        reaching[reach++] = q;
                for (int32_t p = first.first; p < first.first + first.count && reach > 0; ++p) {
                    if (!Overlap(m_sorted[static_cast<size_t>(p)], second.box))
                        continue;
                    for (int r = 0; r < reach; ++r)
                        meet(p, reaching[r]);
                }
            } else if (first.count > 0 || (second.count == 0 && LongestSide(second.box) > LongestSide(first.box))) {
                push(x, second.first);
                push(x, second.second);
            } else {
                push(first.first, y);
                push(first.second, y);
            }
        }
        if (pairs.size() > budget)
            return false;
    }
    // Grouped by the wanted object, counting first.
    const auto size = static_cast<size_t>(to - from);
    lists.start.assign(size + 1, 0);
    for (const auto& pair : pairs)
        ++lists.start[static_cast<size_t>(pair.first - from) + 1];
    for (size_t i = 0; i < size; ++i)
        lists.start[i + 1] += lists.start[i];
    lists.others.resize(pairs.size());
    std::vector<int32_t> next(lists.start.begin(), lists.start.end() - 1);
    for (const auto& pair : pairs)
        lists.others[static_cast<size_t>(next[static_cast<size_t>(pair.first - from)]++)] = pair.second;
    if (later)
        for (size_t i = 0; i < size; ++i)
            std::sort(lists.others.begin() + lists.start[i], lists.others.begin() + lists.start[i + 1]);
    return true;
}
