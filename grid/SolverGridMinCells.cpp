// Minimum cells across solids and across the channels between objects and between an object and
// a nested zone's boundary, with the heat-sink layouts' own counts between and along their fins.
#include "grid/SolverGrid.h"

#include "grid/ApproxContainer.h"
#include "grid/GridGenParams.h"
#include "grid/GridLayoutServices.h"
#include "grid/IndexRectBins.h"

#include "document/PreprocModelData.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

namespace {

struct TRange
{
    int32_t low;
    int32_t high;
    bool IsNumbered() const { return low >= 0 && high >= low; }
};

// The lines of a fragment's six faces, read once: their indices follow every renumbering.
struct TFaceLines
{
    const CAnchorGridNode* node[6] = {};
    explicit TFaceLines(const CApproxFragment& fragment)
    {
        for (int i = 0; i < 6; ++i)
            node[i] = fragment.GetEdge(i / 2, i % 2).m_pNode;
    }
    TRange Range(int axis) const
    {
        const CAnchorGridNode* low = node[2 * axis];
        const CAnchorGridNode* high = node[2 * axis + 1];
        return {low ? low->m_nIndex : -1, high ? high->m_nIndex : -1};
    }
};

// Strictly overlapping ranges on both axes other than h.
bool OverlapStrictly(const TFaceLines& a, const TFaceLines& b, int h)
{
    for (const int axis : {(h + 1) % 3, (h + 2) % 3}) {
        const TRange ra = a.Range(axis);
        const TRange rb = b.Range(axis);
        if (!(ra.low < rb.high && rb.low < ra.high))
            return false;
    }
    return true;
}

// c covers (closed) the overlap of a and b on both axes other than h.
bool CoversOverlap(const TFaceLines& c, const TFaceLines& a, const TFaceLines& b, int h)
{
    for (const int axis : {(h + 1) % 3, (h + 2) % 3}) {
        const TRange rc = c.Range(axis);
        const TRange ra = a.Range(axis);
        const TRange rb = b.Range(axis);
        if (!(rc.low <= std::max(ra.low, rb.low) && rc.high >= std::min(ra.high, rb.high)))
            return false;
    }
    return true;
}

bool HasAnchorBetween(const CGridNodesArray& array, int32_t low, int32_t high)
{
    for (int32_t i = low + 1; i < high; ++i)
        if (array.GetNode(i)->IsKind(kGridNodeAnchor))
            return true;
    return false;
}

void InsertEqualLines(CGridNodesArray& array, int32_t cell, int32_t count, double tolerance)
{
    const double low = array.GetCoord(cell);
    const double width = array.GetCoord(cell + 1) - low;
    for (int32_t k = count; k >= 1; --k)
        array.InsertEditable(low + k * width / (count + 1), tolerance);
}

bool OverlapsClosed(const int32_t a[6], const int32_t b[6], int axis)
{
    return a[2 * axis] <= b[2 * axis + 1] && b[2 * axis] <= a[2 * axis + 1];
}

// The counts a heat sink's layout sets for one fragment: its solids count along the fins, and
// the channel count at the first fin or pin found one pitch away.
class CHeatSinkCellRules
{
public:
    CHeatSinkCellRules(const CPreprocModelData* model, int32_t& channels, int32_t& solids)
        : m_model(model), m_channels(channels), m_solids(solids), m_savedChannels(channels), m_savedSolids(solids)
    {
    }
    ~CHeatSinkCellRules()
    {
        m_channels = m_savedChannels;
        m_solids = m_savedSolids;
    }
    CHeatSinkCellRules(const CHeatSinkCellRules&) = delete;
    CHeatSinkCellRules& operator=(const CHeatSinkCellRules&) = delete;

    void Prepare(const CApproxFragment& a, int h)
    {
        const IGridLayoutServices* layouts = TServiceSlot<IGridLayoutServices>::Get();
        const CPreprocObj* object = a.GetObject();
        if (!layouts || !object || object->m_nKind != kKindSBL || !object->m_pComp)
            return;
        const CGroupObj* parent = object->m_pComp->GetParent();
        const CGroupObj* grandparent = parent ? parent->GetParent() : nullptr;
        THeatSinkGridInfo info;
        if (grandparent && layouts->GetHeatSinkGridInfo(grandparent, info) && info.type == THeatSinkGridInfo::kPins) {
            m_heatSink = grandparent;
        } else if (parent && layouts->GetHeatSinkGridInfo(parent, info) && info.type == THeatSinkGridInfo::kRadial) {
            m_heatSink = parent;
        } else {
            return;
        }
        m_info = info;
        NodeFrame frame;
        if (!m_model || !GetNodeFrameInAncestor(frame, m_heatSink, m_model->GetRoot()))
            frame = object->m_frame;
        for (int k = 0; k < 3; ++k)
            m_axes[k] = std::max(frame.GetLocalAxis(k), 0);
        const double tolerance = GetLengthTolerance();
        if (info.type == THeatSinkGridInfo::kRadial &&
            std::fabs(a.GetBox().Size(m_axes[0]) - info.finThickness) > tolerance) {
            m_heatSink = nullptr;
            return;
        }
        int32_t along = 0;
        if (info.type == THeatSinkGridInfo::kRadial) {
            if (h == m_axes[0])
                along = info.diameterCells[0];
            else if (h == m_axes[1])
                along = info.diameterCells[1];
        } else if (h == m_axes[1] && info.finType == 0) {
            along = info.cellsAlongAxis1;
        } else if (h == m_axes[2]) {
            along = info.cellsAlongAxis2;
        }
        m_solids = std::max(m_savedSolids, along);
        m_first = &a;
    }

    void CheckChannel(const CApproxFragment& b)
    {
        if (!m_heatSink)
            return;
        m_channels = m_savedChannels;
        if (m_found)
            return;
        const CPreprocObj* object = b.GetObject();
        if (!object || !object->m_pComp)
            return;
        const CGroupObj* parent = object->m_pComp->GetParent();
        const CGroupObj* owner = m_info.type == THeatSinkGridInfo::kPins ? (parent ? parent->GetParent() : nullptr) : parent;
        if (owner != m_heatSink)
            return;
        const double tolerance = GetLengthTolerance();
        const TBox3d boxA = m_first->GetBox();
        const TBox3d boxB = b.GetBox();
        bool atPitch = false;
        if (m_info.type == THeatSinkGridInfo::kPins) {
            const int k = m_info.finType == 1 ? 1 : 0;
            atPitch = std::fabs(std::fabs(boxB.Min(m_axes[k]) - boxA.Min(m_axes[k])) - m_info.pitch[k]) <= tolerance;
        } else {
            const int z = m_axes[2];
            atPitch = std::fabs(boxB.Min(z) - boxA.Max(z) - m_info.finGap) <= tolerance ||
                      std::fabs(boxA.Min(z) - boxB.Max(z) - m_info.finGap) <= tolerance;
        }
        if (!atPitch)
            return;
        const int32_t cells =
            m_info.type == THeatSinkGridInfo::kPins ? m_info.channelCells : m_info.radialChannelCells;
        m_channels = std::max(m_savedChannels, cells);
        m_found = true;
    }

    // Once per fragment, after a fin or pin was found one pitch away: a channel without overlap.
    bool GrantException()
    {
        if (!m_found || m_exceptionUsed)
            return false;
        m_exceptionUsed = true;
        return true;
    }
    bool IsActive() const { return m_heatSink != nullptr; }

private:
    const CPreprocModelData* m_model;
    int32_t& m_channels;
    int32_t& m_solids;
    const int32_t m_savedChannels;
    const int32_t m_savedSolids;
    const CGroupObj* m_heatSink = nullptr;
    const CApproxFragment* m_first = nullptr;
    THeatSinkGridInfo m_info;
    int m_axes[3] = {0, 1, 2};
    bool m_found = false;
    bool m_exceptionUsed = false;
};

// The member's rectangle on the two axes other than h, which stay put while h is filled; one
// whose lines are not numbered stands anywhere.
TIndexRect PlaneRect(const TFaceLines& member, int h)
{
    const TRange u = member.Range((h + 1) % 3), v = member.Range((h + 2) % 3);
    if (!u.IsNumbered() || !v.IsNumbered())
        return {1, 0, 1, 0};
    return {u.low, u.high, v.low, v.high};
}

// The lines of an axis that filling it leaves in place (all but the editable ones), counted in
// order. Between two of them the cells never number fewer than their count apart, so fragments
// that many or more apart never form a channel too thin.
class CLinesThatStay
{
public:
    explicit CLinesThatStay(const CGridNodesArray& array) : m_array(array), m_rank(size_t(array.GetCount()))
    {
        int32_t rank = 0;
        for (int32_t i = 0; i < array.GetCount(); ++i) {
            m_rank[size_t(i)] = rank;
            if (!array.GetNode(i)->IsKind(kGridNodeEditable))
                ++rank;
        }
    }
    // The fragment's range along h in these counts, as cells; anywhere when its lines are not in
    // the axis.
    TIndexDepth Depth(const TFaceLines& member, int h) const
    {
        int32_t rank[2];
        for (int side = 0; side < 2; ++side) {
            const CAnchorGridNode* node = member.node[2 * h + side];
            const int32_t index = node ? node->m_nIndex : -1;
            if (index < 0 || index >= m_array.GetCount() || m_array.GetNode(index) != node)
                return {1, 0};
            rank[side] = m_rank[size_t(index)];
        }
        return {rank[0], rank[1] + 1};
    }
    // The ranges a channel thinner than count cells can reach from the fragment's.
    static TIndexDepth Near(const TIndexDepth& depth, int32_t count)
    {
        if (depth.hi < depth.lo)
            return depth;
        const int32_t reach = std::max(count - 1, 0);
        return {depth.lo - reach, depth.hi + reach};
    }

private:
    const CGridNodesArray& m_array;
    std::vector<int32_t> m_rank; // per line: the lines that stay below it
};

// Where a channel along the axis can close: a channel needs another member's low face within
// count - 1 lines above a fragment's high line, or its high face as near below its low line, so
// a fragment with neither asks the bins nothing. A face is on the line that lists it; that the
// line at a member's index is its face's line holds throughout once it holds at the start, as
// fills add and remove editable lines only.
class CChannelEnds
{
public:
    CChannelEnds(const std::vector<TFaceLines>& lines, const CGridNodesArray& array, int h) : m_array(array), m_axis(h)
    {
        for (const TFaceLines& member : lines)
            for (int side = 0; side < 2; ++side) {
                const CAnchorGridNode* node = member.node[2 * h + side];
                const int32_t index = node ? node->m_nIndex : -1;
                if (index >= 0 && (index >= array.GetCount() || array.GetNode(index) != node))
                    m_known = false;
            }
    }
    // Whether some face lies where a channel thinner than count cells from the range would end.
    bool MayCloseAChannel(TRange range, int32_t count) const
    {
        if (!m_known)
            return true;
        for (int32_t k = 1; k < count; ++k)
            if (HasFaceOfSide(range.high + k, 0) || HasFaceOfSide(range.low - k, 1))
                return true;
        return false;
    }

private:
    bool HasFaceOfSide(int32_t index, int side) const
    {
        if (index < 0 || index >= m_array.GetCount() || !m_array.GetNode(index)->IsKind(kGridNodeAnchor))
            return false;
        return (static_cast<const CAnchorGridNode*>(m_array.GetNode(index))->GetFaceSides(m_axis) >> side) & 1u;
    }

    const CGridNodesArray& m_array;
    int m_axis;
    bool m_known = true;
};

} // namespace

namespace {

// A range between two lines emptied of its editable lines: where its high line went, its ends and
// how many lines it lacks for count cells.
struct TEmptiedRange
{
    int32_t high;
    int32_t missing;
    double a;
    double b;
};

TEmptiedRange EmptyRange(CGridNodesArray& array, int32_t low, int32_t high, int32_t count)
{
    high -= array.RemoveKindsBetween(low, high, kGridNodeEditable);
    return {high, count - (high - low), array.GetCoord(low), array.GetCoord(high)};
}

} // namespace

// The missing lines between two lines, spread over the cells there in proportion to their widths.
void ProportionalFill(CGridNodesArray& array, int32_t low, int32_t high, int32_t count, double tolerance)
{
    const auto [top, missing, a, b] = EmptyRange(array, low, high, count);
    if (missing <= 0)
        return;
    const double density = missing / (b - a);
    int32_t placed = 0;
    for (int32_t cell = top - 1; cell >= low && placed < missing; --cell) {
        const auto belongsAbove = static_cast<int32_t>(std::min<double>(std::floor((b - array.GetCoord(cell)) * density + 0.5), missing));
        if (belongsAbove > placed)
            InsertEqualLines(array, cell, belongsAbove - placed, tolerance);
        placed = std::max(placed, belongsAbove);
    }
    array.Renumber(low);
}

// Lines between two lines so that the range has count cells, growing by ratio from both ends
// toward the middle; an anchor inside the range asks for a proportional fill instead.
void GeometricChannelFill(CGridNodesArray& array, int32_t low, int32_t high, int32_t count, double ratio,
                          double tolerance)
{
    if (HasAnchorBetween(array, low, high)) {
        ProportionalFill(array, low, high, count, tolerance);
        return;
    }
    const auto [top, lines, a, b] = EmptyRange(array, low, high, count);
    if (lines <= 0)
        return;
    const int32_t pairs = lines / 2;
    const bool odd = lines % 2 == 1;
    double first;
    if (ratio == 1.0) {
        first = (b - a) / (lines + 1);
    } else {
        const double sum = odd ? 2 * (std::pow(ratio, pairs + 1) - 1) / (ratio - 1)
                               : 2 * (std::pow(ratio, pairs) - 1) / (ratio - 1) + std::pow(ratio, pairs);
        first = (b - a) / sum;
    }
    std::vector<double> coords;
    double offset = 0.0;
    double width = first;
    for (int32_t k = 0; k < pairs; ++k) {
        offset += width;
        width *= ratio;
        coords.push_back(a + offset);
        coords.push_back(b - offset);
    }
    if (odd)
        coords.push_back((a + b) / 2);
    for (const double x : coords)
        array.InsertEditable(x, tolerance);
    array.Renumber(low);
}

void CSolverGrid::EnsureMinimumCells(int32_t channels, int32_t solids, const TGridGenParams& params)
{
    const std::vector<CApproxFragment*> members = GetMembers();
    std::vector<TFaceLines> lines;
    lines.reserve(members.size());
    for (const CApproxFragment* member : members)
        lines.emplace_back(*member);
    std::vector<size_t> allMembers(members.size());
    std::iota(allMembers.begin(), allMembers.end(), size_t(0));
    const CPreprocModelData* model =
        m_pZone && m_pZone->m_pZone ? m_pZone->m_pZone->m_pOwner : nullptr;
    for (int h = 0; h < 3; ++h) {
        CGridNodesArray& array = m_axes[h];
        if (array.GetCellCount() <= 0)
            continue;
        const double tolerance = 2 * m_threshold[h];
        const double ratio = params.distribution[h].changeFactor;
        // The fragments each may overlap on the other axes and lie near along h, found by bins
        // of those axes' lines and of h's lines that stay, built when a fragment first asks.
        std::vector<TIndexRect> rects;
        rects.reserve(lines.size());
        for (const TFaceLines& member : lines)
            rects.push_back(PlaneRect(member, h));
        const CLinesThatStay stay(array);
        std::vector<TIndexDepth> depths;
        depths.reserve(lines.size());
        for (const TFaceLines& member : lines)
            depths.push_back(stay.Depth(member, h));
        std::optional<CIndexRectBins> bins;
        const CChannelEnds channelEnds(lines, array, h);
        std::vector<size_t> candidates;
        for (size_t i = 0; i < members.size(); ++i) {
            CApproxFragment& a = *members[i];
            const TFaceLines& la = lines[i];
            int32_t channelCount = channels;
            int32_t solidCount = solids;
            CHeatSinkCellRules heatSink(model, channelCount, solidCount);
            heatSink.Prepare(a, h);
            TRange ra = la.Range(h);
            if (!ra.IsNumbered())
                continue;
            if (ra.high - ra.low >= 1 && ra.high - ra.low < solidCount)
                ProportionalFill(array, ra.low, ra.high, solidCount, tolerance);
            // A heat sink's fin sees every later fragment (its exception needs no overlap); the
            // others only those they may overlap on the other axes.
            if (heatSink.IsActive())
                candidates = allMembers;
            else if (channelEnds.MayCloseAChannel(la.Range(h), channelCount))
                (bins ? *bins : bins.emplace(rects, allMembers, &depths))
                    .Candidates(rects[i], candidates, CLinesThatStay::Near(depths[i], channelCount));
            else
                continue;
            for (auto it = std::upper_bound(candidates.begin(), candidates.end(), i); it != candidates.end(); ++it) {
                const size_t j = *it;
                const TFaceLines& lb = lines[j];
                heatSink.CheckChannel(*members[j]);
                ra = la.Range(h);
                const TRange rb = lb.Range(h);
                if (!rb.IsNumbered())
                    continue;
                const TFaceLines* lower;
                const TFaceLines* upper;
                int32_t gap;
                if (rb.high <= ra.low) {
                    gap = ra.low - rb.high;
                    lower = &lb;
                    upper = &la;
                } else if (rb.low >= ra.high) {
                    gap = rb.low - ra.high;
                    lower = &la;
                    upper = &lb;
                } else {
                    continue;
                }
                if (!(gap > 0 && gap < channelCount))
                    continue;
                if (!OverlapStrictly(la, lb, h) && !heatSink.GrantException())
                    continue;
                const int32_t from = lower->Range(h).high;
                const int32_t to = upper->Range(h).low;
                const auto fills = [&](size_t k) {
                    if (k == j || k == i)
                        return false;
                    const TRange rc = lines[k].Range(h);
                    return rc.low == from && rc.high == to && CoversOverlap(lines[k], la, lb, h);
                };
                const bool filled = std::any_of(candidates.begin(), candidates.end(), fills);
                if (!filled)
                    GeometricChannelFill(array, from, to, channelCount, ratio, tolerance);
            }
        }
    }
    // Channels between the objects of a nested zone and its boundary.
    if (!m_pParent || !m_pParent->GetParent())
        return;
    for (int h = 0; h < 3; ++h) {
        CGridNodesArray& array = m_axes[h];
        if (array.GetCellCount() <= 0)
            continue;
        const double tolerance = 2 * m_threshold[h];
        const double ratio = params.distribution[h].changeFactor;
        for (CApproxFragment* t : members) {
            int32_t faces[6][6];
            GetBoundaryFaceBoxes(faces);
            for (int f = 0; f < 6; ++f) {
                int32_t tb[6];
                t->GetIndexBox(tb);
                if (tb[2 * h] < 0)
                    break;
                const int32_t* face = faces[f];
                int32_t from;
                int32_t to;
                if (tb[2 * h] - face[2 * h + 1] > 0 && tb[2 * h] - face[2 * h + 1] < channels) {
                    from = face[2 * h + 1];
                    to = tb[2 * h];
                } else if (face[2 * h] - tb[2 * h + 1] > 0 && face[2 * h] - tb[2 * h + 1] < channels) {
                    from = tb[2 * h + 1];
                    to = face[2 * h];
                } else {
                    continue;
                }
                const int u = (h + 1) % 3;
                const int v = (h + 2) % 3;
                if (!OverlapsClosed(tb, face, u) || !OverlapsClosed(tb, face, v))
                    continue;
                const bool filled = std::any_of(members.begin(), members.end(), [&](const CApproxFragment* c) {
                    if (c == t)
                        return false;
                    int32_t cb[6];
                    c->GetIndexBox(cb);
                    return cb[2 * h] == from && cb[2 * h + 1] == to && OverlapsClosed(cb, tb, u) &&
                           OverlapsClosed(cb, tb, v) && OverlapsClosed(cb, face, u) && OverlapsClosed(cb, face, v);
                });
                if (!filled) {
                    GeometricChannelFill(array, from, to, channels, ratio, tolerance);
                    GetBoundaryFaceBoxes(faces);
                }
            }
        }
    }
}
