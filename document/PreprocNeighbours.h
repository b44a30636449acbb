// Which objects of a preprocessed model touch: those whose boxes, grown by the tolerance, meet.
// The cut step and the model check's pair rules ask it instead of trying every pair. The boxes
// sit in a bounding-volume tree split at the median of its longest side, so a query costs about
// the logarithm of the object count plus what it finds, whatever the sizes and places of the
// objects: a cluster of small parts in a large room, racks of many parts, room-wide sides.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/ObjBase.h"

#include <cstddef>
#include <cstdint>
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

private:
    struct TNode
    {
        TBox3d box;          // of its objects' grown boxes
        int32_t first = 0;   // a leaf's objects in m_order, or the first child's index
        int32_t count = 0;   // objects of a leaf; 0 for an inner node, whose children follow
        int32_t second = -1; // an inner node's second child
    };

    int32_t Build(int32_t first, int32_t count);
    static bool Overlap(const TBox3d& a, const TBox3d& b);

    template <class Fn>
    void ForEachMeeting(int32_t index, int32_t end, Fn& fn) const
    {
        if (m_nodes.empty() || !m_placed[static_cast<size_t>(index)])
            return;
        const TBox3d& query = m_boxes[static_cast<size_t>(index)];
        int32_t stack[128];
        int depth = 0;
        stack[depth++] = 0;
        while (depth > 0) {
            const TNode& node = m_nodes[static_cast<size_t>(stack[--depth])];
            if (!Overlap(node.box, query))
                continue;
            if (node.count > 0) {
                for (int32_t k = node.first; k < node.first + node.count; ++k) {
                    const int32_t other = m_order[static_cast<size_t>(k)];
                    if (other != index && other < end && Overlap(m_boxes[static_cast<size_t>(other)], query))
                        fn(other);
                }
                continue;
            }
            stack[depth++] = node.first;
            stack[depth++] = node.second;
        }
    }

    std::vector<TBox3d> m_boxes; // grown by the tolerance, minima below maxima
    std::vector<char> m_placed;  // the box is finite
    std::vector<int32_t> m_order;
    std::vector<TNode> m_nodes;
};
