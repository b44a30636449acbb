// Which objects of a preprocessed model touch: those whose boxes, grown by the tolerance, meet.
// The cut step and the model check's pair rules ask it instead of trying every pair. The boxes
// sit in a bounding-volume tree split at the median of its longest side, so a query costs about
// the logarithm of the object count plus what it finds, whatever the sizes and places of the
// objects: a cluster of small parts in a large room, racks of many parts, room-wide sides.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/ObjBase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class CPreprocObj;

class CPreprocNeighbours
{
public:
    CPreprocNeighbours(const std::vector<fx::RefPtr<CPreprocObj>>& objects, double t);

    // Calls fn once, in no particular order, for every object before the given one whose grown
    // box meets its own.
    template <class Fn>
    void ForEachEarlier(int32_t index, Fn&& fn) const
    {
        ForEachMeeting(index, index, fn);
    }
    // The same for every other object, before or after the given one.
    template <class Fn>
    void ForEachOther(int32_t index, Fn&& fn) const
    {
        ForEachMeeting(index, static_cast<int32_t>(m_boxes.size()), fn);
    }

    // What ForEachEarlier names, for every object that `wanted` (one flag per object) names at
    // once: fn(j, earlier) for each such j in ascending order, with the earlier objects as a
    // std::span<const int32_t> in no particular order. The pairs are found in walks over pairs of
    // nodes whose boxes meet, which scan each neighbouring pair of leaves once where asking every
    // object in turn climbs the tree and scans such a pair from both sides. A walk holds at most
    // `budget` pairs (never fewer than one object can have): past that the objects are taken in
    // smaller ranges, so a crowd of coincident parts costs time, not all their pairs in memory.
    template <class Fn>
    void ForEachWantedWithEarlier(const std::vector<char>& wanted, size_t budget, Fn&& fn) const
    {
        ForEachWantedWithSide(false, wanted, budget, fn);
    }
    // The same with the later objects whose grown boxes meet each wanted one, in ascending order:
    // every touching pair once, in the order of a walk over all pairs by earlier, then later.
    template <class Fn>
    void ForEachWantedWithLater(const std::vector<char>& wanted, size_t budget, Fn&& fn) const
    {
        ForEachWantedWithSide(true, wanted, budget, fn);
    }

private:
    struct TNode
    {
        TBox3d box;          // of its objects' grown boxes
        int32_t first = 0;   // a leaf's objects in m_order, or the first child's index
        int32_t count = 0;   // objects of a leaf; 0 for an inner node, whose children follow
        int32_t second = -1; // an inner node's second child
        int32_t lowest = 0;  // the lowest object index below the node
        int32_t parent = -1; // -1 for the root
    };

    // An object's centre (times two) beside its index, so the median splits read them in place.
    struct TCentre
    {
        TPoint3d sum; // minimum plus maximum of its grown box per axis
        int32_t index;
    };

    // The earlier (or later) neighbours of each object j in [from, to) that `wanted` names:
    // others[start[j - from], start[j - from + 1]).
    struct TSideLists
    {
        std::vector<int32_t> start;
        std::vector<int32_t> others;
    };

    int32_t Build(std::vector<TCentre>& centres, int32_t first, int32_t count);
    template <class Fn>
    void ForEachWantedWithSide(bool later, const std::vector<char>& wanted, size_t budget, Fn& fn) const;
    // The lists of the objects of [from, to), the later ones in ascending order; false, the lists
    // incomplete, past `budget` pairs.
    bool CollectSide(bool later, const std::vector<char>& wanted, int32_t from, int32_t to, size_t budget,
                     TSideLists& lists) const;

    static bool Overlap(const TBox3d& a, const TBox3d& b)
    {
        return a.xmax >= b.xmin && b.xmax >= a.xmin && a.ymax >= b.ymin && b.ymax >= a.ymin && a.zmax >= b.zmin &&
               b.zmax >= a.zmin;
    }

    // From the object's own leaf up: its leaf, then the other child of each node above it, so the
    // nodes on the way to the root are never tested themselves; below those, depth first, the
    // second child before the first. A node is tested before it is stacked, and one holding only
    // objects at or past end is never entered.
    template <class Fn>
    void ForEachMeeting(int32_t index, int32_t end, Fn& fn) const
    {
        if (m_nodes.empty() || !m_placed[static_cast<size_t>(index)])
            return;
        const TBox3d& query = m_boxes[static_cast<size_t>(index)];
        const auto wanted = [&](const TNode& node) { return node.lowest < end && Overlap(node.box, query); };
        int32_t stack[128];
        int depth = 0;
        const int32_t leaf = m_leafOf[static_cast<size_t>(index)];
        if (wanted(m_nodes[static_cast<size_t>(leaf)]))
            stack[depth++] = leaf;
        for (int32_t child = leaf, parent = m_nodes[static_cast<size_t>(leaf)].parent; parent >= 0;
             child = parent, parent = m_nodes[static_cast<size_t>(parent)].parent) {
            const TNode& above = m_nodes[static_cast<size_t>(parent)];
            const int32_t sibling = above.first == child ? above.second : above.first;
            if (wanted(m_nodes[static_cast<size_t>(sibling)]))
                stack[depth++] = sibling;
        }
        while (depth > 0) {
            const TNode& node = m_nodes[static_cast<size_t>(stack[--depth])];
            if (node.count > 0) {
                for (int32_t k = node.first; k < node.first + node.count; ++k) {
                    const int32_t other = m_order[static_cast<size_t>(k)];
                    if (other != index && other < end && Overlap(m_sorted[static_cast<size_t>(k)], query))
                        fn(other);
                }
                continue;
            }
            if (wanted(m_nodes[static_cast<size_t>(node.first)]))
                stack[depth++] = node.first;
            if (wanted(m_nodes[static_cast<size_t>(node.second)]))
                stack[depth++] = node.second;
        }
    }

    std::vector<TBox3d> m_boxes; // grown by the tolerance, minima below maxima
    std::vector<char> m_placed;  // the box is finite
    std::vector<int32_t> m_order;
    std::vector<TBox3d> m_sorted;   // m_boxes in m_order's order, for the leaves' scans
    std::vector<int32_t> m_leafOf;  // per object with a finite box, the leaf that holds it
    std::vector<TNode> m_nodes;
};

template <class Fn>
void CPreprocNeighbours::ForEachWantedWithSide(bool later, const std::vector<char>& wanted, size_t budget, Fn& fn) const
{
    const auto count = static_cast<int32_t>(m_boxes.size());
    // One object never has more pairs than there are objects, so a range of one always fits.
    budget = std::max(budget, m_boxes.size());
    std::vector<std::pair<int32_t, int32_t>> ranges{{0, count}}; // the lowest range last
    TSideLists lists;
    while (!ranges.empty()) {
        const auto [from, to] = ranges.back();
        ranges.pop_back();
        if (!CollectSide(later, wanted, from, to, budget, lists)) {
            const int32_t middle = from + (to - from) / 2;
            ranges.emplace_back(middle, to);
            ranges.emplace_back(from, middle);
            continue;
        }
        for (int32_t j = from; j < to; ++j) {
            if (!wanted[static_cast<size_t>(j)])
                continue;
            const auto at = static_cast<size_t>(j - from);
            fn(j, std::span<const int32_t>(lists.others.data() + lists.start[at],
                                           static_cast<size_t>(lists.start[at + 1] - lists.start[at])));
        }
    }
}
