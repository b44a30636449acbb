// Records on planes of grid lines, kept in the order they were added (removals only mark them),
// and found by normal axis and plane. The pairwise scans of boundary plates and radiation
// surfaces look only at records on the planes that can matter, in list order, so they keep the
// results and the order of a scan over the whole list.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

template <class Record>
class TPlaneIndexedList
{
public:
    using TIds = std::vector<int32_t>; // ascending

    int32_t Add(const Record& record, int axis, int32_t plane)
    {
        const auto id = static_cast<int32_t>(m_records.size());
        m_records.push_back(record);
        m_live.push_back(true);
        m_planes[axis][plane].push_back(id);
        return id;
    }
    int32_t GetCount() const { return static_cast<int32_t>(m_records.size()); }
    const Record& operator[](int32_t id) const { return m_records[static_cast<size_t>(id)]; }
    Record& operator[](int32_t id) { return m_records[static_cast<size_t>(id)]; }
    bool IsLive(int32_t id) const { return m_live[static_cast<size_t>(id)]; }
    void Remove(int32_t id) { m_live[static_cast<size_t>(id)] = false; }

    // The ids on the plane, or null when none was added there.
    const TIds* OnPlane(int axis, int32_t plane) const
    {
        const auto it = m_planes[axis].find(plane);
        return it == m_planes[axis].end() ? nullptr : &it->second;
    }
    // The planes of the axis strictly between low and high.
    template <class Fn>
    void ForPlanesBetween(int axis, int32_t low, int32_t high, Fn&& fn) const
    {
        for (auto it = m_planes[axis].upper_bound(low); it != m_planes[axis].end() && it->first < high; ++it)
            fn(it->second);
    }
    // The live records in order.
    std::vector<Record> TakeLive() const
    {
        std::vector<Record> live;
        for (size_t i = 0; i < m_records.size(); ++i)
            if (m_live[i])
                live.push_back(m_records[i]);
        return live;
    }

private:
    std::vector<Record> m_records;
    std::vector<bool> m_live;
    std::map<int32_t, TIds> m_planes[3];
};
