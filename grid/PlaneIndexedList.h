// Records on planes of grid lines, kept in the order they were added (removals only mark them),
// and found by normal axis and plane, then by their rectangle on the plane. The pairwise scans of
// boundary plates and radiation surfaces look only at records on the planes and in the bins that
// can matter, in list order, so they keep the results and the order of a scan over the whole list.
#pragma once

#include "grid/IndexRectBins.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Record has a TIndexRect rect on the in-plane axes of its plane.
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
        TPlane& on = m_planes[axis][plane];
        on.ids.push_back(id);
        if (m_binned && !on.bins)
            on.bins = std::make_unique<CIndexRectBins>(std::vector<TIndexRect>(), std::vector<size_t>());
        if (on.bins)
            on.bins->Add(static_cast<size_t>(id), record.rect);
        return id;
    }
    // Bins each plane's records by their rectangles, over the extent of those there now; records
    // added later join the bins of their plane.
    void BinPlanes()
    {
        std::vector<TIndexRect> rects(m_records.size());
        for (size_t id = 0; id < m_records.size(); ++id)
            rects[id] = m_records[id].rect;
        for (auto& planes : m_planes)
            for (auto& [plane, on] : planes)
                on.bins = std::make_unique<CIndexRectBins>(rects, std::vector<size_t>(on.ids.begin(), on.ids.end()));
        m_binned = true;
    }
    // The ids after the given one (all for -1) on the plane whose rectangles may overlap the
    // rectangle strictly (every one that does is among them), ascending, dead ones too. The planes
    // must be binned.
    void CandidatesAfter(int axis, int32_t plane, const TIndexRect& rect, int32_t after, std::vector<size_t>& out)
    {
        out.clear();
        const auto it = m_planes[axis].find(plane);
        if (it == m_planes[axis].end())
            return;
        if (after < 0)
            it->second.bins->Candidates(rect, out);
        else
            it->second.bins->CandidatesAfter(rect, static_cast<size_t>(after), out);
    }
    int32_t GetCount() const { return static_cast<int32_t>(m_records.size()); }
    const Record& operator[](int32_t id) const { return m_records[static_cast<size_t>(id)]; }
    Record& operator[](int32_t id) { return m_records[static_cast<size_t>(id)]; }
    bool IsLive(int32_t id) const { return m_live[static_cast<size_t>(id)]; }
    void Remove(int32_t id) { m_live[static_cast<size_t>(id)] = false; }

    // The planes of the axis strictly between low and high, ascending.
    template <class Fn>
    void ForPlanesBetween(int axis, int32_t low, int32_t high, Fn&& fn) const
    {
        for (auto it = m_planes[axis].upper_bound(low); it != m_planes[axis].end() && it->first < high; ++it)
            fn(it->first);
    }
    // Takes over the records, each on the plane axisOf(record) names at record.plane.
    template <class AxisOf>
    void Adopt(std::vector<Record>&& records, AxisOf&& axisOf)
    {
        m_records = std::move(records);
        m_live.assign(m_records.size(), true);
        for (size_t id = 0; id < m_records.size(); ++id)
            m_planes[axisOf(m_records[id])][m_records[id].plane].ids.push_back(static_cast<int32_t>(id));
    }
    // Hands out the live records in order; the list is left empty.
    std::vector<Record> TakeLive()
    {
        size_t kept = 0;
        for (size_t i = 0; i < m_records.size(); ++i)
            if (m_live[i])
                m_records[kept++] = m_records[i];
        m_records.resize(kept);
        m_live.clear();
        for (auto& planes : m_planes)
            planes.clear();
        m_binned = false;
        return std::move(m_records);
    }

private:
    std::vector<Record> m_records;
    std::vector<bool> m_live;
    struct TPlane
    {
        TIds ids;
        std::unique_ptr<CIndexRectBins> bins;
    };
    std::map<int32_t, TPlane> m_planes[3];
    bool m_binned = false;
};
