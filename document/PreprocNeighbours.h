// Which objects of a preprocessed model touch: those whose boxes, grown by the tolerance, meet.
// The cut step and the model check's pair rules ask it instead of trying every pair. Objects are
// filed in the cells of a sparse lattice as fine as a typical object, so a cluster of small parts
// in a large room is told apart however far the room's other objects lie; the few objects that
// would fill many cells (room sides, a floor) are tried against every other instead.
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
    // box meets its own. seen holds one int per object (start with -1): it remembers which
    // objects this call has named.
    template <class Fn>
    void ForEachEarlier(int32_t index, std::vector<int32_t>& seen, Fn&& fn) const
    {
        ForEachMeeting(index, index, seen, fn);
    }
    // The same for every other object, before or after the given one.
    template <class Fn>
    void ForEachOther(int32_t index, std::vector<int32_t>& seen, Fn&& fn) const
    {
        ForEachMeeting(index, static_cast<int32_t>(m_boxes.size()), seen, fn);
    }

private:
    struct TFiling
    {
        uint64_t cell;
        int32_t object;
        friend bool operator<(const TFiling& a, const TFiling& b)
        {
            return a.cell != b.cell ? a.cell < b.cell : a.object < b.object;
        }
    };

    bool Meets(int32_t a, int32_t b) const;
    // The cell range of an object's grown box; false when the box is not finite.
    bool CellRange(const TBox3d& box, int64_t lo[3], int64_t hi[3]) const;
    static uint64_t CellKey(int64_t x, int64_t y, int64_t z);
    size_t FirstFiling(uint64_t cell) const;

    template <class Fn>
    void ForEachMeeting(int32_t index, int32_t end, std::vector<int32_t>& seen, Fn& fn) const
    {
        const auto offer = [&](int32_t other) {
            if (other == index || seen[static_cast<size_t>(other)] == index || !Meets(index, other))
                return;
            seen[static_cast<size_t>(other)] = index;
            fn(other);
        };
        if (!m_placed[static_cast<size_t>(index)])
            return;
        if (m_wide[static_cast<size_t>(index)]) {
            for (int32_t other = 0; other < end; ++other)
                if (m_placed[static_cast<size_t>(other)])
                    offer(other);
            return;
        }
        for (const int32_t other : m_wideObjects) {
            if (other >= end)
                break;
            offer(other);
        }
        int64_t lo[3], hi[3];
        CellRange(m_boxes[static_cast<size_t>(index)], lo, hi);
        for (int64_t x = lo[0]; x <= hi[0]; ++x)
            for (int64_t y = lo[1]; y <= hi[1]; ++y)
                for (int64_t z = lo[2]; z <= hi[2]; ++z) {
                    const uint64_t cell = CellKey(x, y, z);
                    for (size_t f = FirstFiling(cell); f < m_filings.size() && m_filings[f].cell == cell; ++f) {
                        if (m_filings[f].object >= end)
                            break;
                        offer(m_filings[f].object);
                    }
                }
    }

    double m_t;
    double m_origin[3] = {0, 0, 0};
    double m_step[3] = {1, 1, 1};
    std::vector<TBox3d> m_boxes;
    std::vector<char> m_placed;       // the box is finite
    std::vector<char> m_wide;         // too large for the lattice
    std::vector<int32_t> m_wideObjects; // in index order
    std::vector<TFiling> m_filings;     // sorted by cell, then object
};
