// A curve of many records drawn with few points: the records of the visible x range (found by
// binary search on the rising x) fall into pixel columns (their ends found the same way), and
// each column keeps its first, lowest, highest and last point, so the lit pixels match the full
// polyline within one pixel. A record without a point breaks the curve, or is left out.
#pragma once

#include "solver/ui/CurveLayout.h"

#include <QtCore/QPoint>

#include <algorithm>
#include <vector>

class QPainter;

struct TDecimatedCurve
{
    std::vector<QPoint> points;
    std::vector<int> starts; // the first point of each polyline

    void Clear()
    {
        points.clear();
        starts.clear();
    }
    // The polylines, each of its points joined in order.
    int GetPolylineCount() const { return static_cast<int>(starts.size()); }
};

// Draws each polyline of the curve with the painter's pen.
void DrawDecimatedCurve(QPainter& painter, const TDecimatedCurve& curve);

// The visible mapping of a curve.
struct TCurveMapping
{
    TPlotRange x;
    TPlotRange y;
    TRect plot;
};

namespace fx::detail {

// One pixel column's points as they arrive.
class CColumnReducer
{
public:
    explicit CColumnReducer(TDecimatedCurve& out) : m_out(out) {}

    void Add(QPoint p)
    {
        if (m_count > 0 && p.x() == m_first.x()) {
            ++m_count;
            if (p.y() > m_low.y()) {
                m_low = p;
                m_lowOrder = m_count;
            }
            if (p.y() < m_high.y()) {
                m_high = p;
                m_highOrder = m_count;
            }
            m_last = p;
            return;
        }
        Flush();
        m_first = m_low = m_high = m_last = p;
        m_count = 1;
        m_lowOrder = m_highOrder = 1;
    }
    // A break: the column ends and so does the polyline.
    void Break()
    {
        Flush();
        m_open = false;
    }
    void Flush()
    {
        if (m_count == 0)
            return;
        if (!m_open) {
            m_out.starts.push_back(static_cast<int>(m_out.points.size()));
            m_open = true;
        }
        Emit(m_first);
        if (m_lowOrder <= m_highOrder) {
            Emit(m_low);
            Emit(m_high);
        } else {
            Emit(m_high);
            Emit(m_low);
        }
        Emit(m_last);
        m_count = 0;
    }

private:
    void Emit(QPoint p)
    {
        const int start = m_out.starts.back();
        if (static_cast<int>(m_out.points.size()) > start && m_out.points.back() == p)
            return;
        m_out.points.push_back(p);
    }

    TDecimatedCurve& m_out;
    QPoint m_first, m_low, m_high, m_last;
    int m_count = 0;
    int m_lowOrder = 0;
    int m_highOrder = 0;
    bool m_open = false;
};

// One pixel column's values as they arrive, before any is mapped: the first, the lowest, the
// highest and the last, handed to the column reducer in their order.
class CValueRun
{
public:
    void Add(double y)
    {
        if (m_count == 0) {
            m_first = m_low = m_high = y;
            m_lowOrder = m_highOrder = 0;
        } else {
            if (y < m_low) {
                m_low = y;
                m_lowOrder = m_count;
            }
            if (y > m_high) {
                m_high = y;
                m_highOrder = m_count;
            }
        }
        m_last = y;
        ++m_count;
    }
    void EmitTo(CColumnReducer& reducer, int column, const TPlotRange& range, const TRect& plot)
    {
        if (m_count == 0)
            return;
        const auto point = [&](double y) { return QPoint(column, MapToPixelY(y, range, plot)); };
        reducer.Add(point(m_first));
        if (m_lowOrder <= m_highOrder) {
            reducer.Add(point(m_low));
            reducer.Add(point(m_high));
        } else {
            reducer.Add(point(m_high));
            reducer.Add(point(m_low));
        }
        reducer.Add(point(m_last));
        m_count = 0;
    }

private:
    double m_first = 0.0, m_low = 0.0, m_high = 0.0, m_last = 0.0;
    int m_count = 0;
    int m_lowOrder = 0;
    int m_highOrder = 0;
};

} // namespace fx::detail

// What a record without a point does to its curve: a residual of 0 breaks it, a probe without a
// value is only left out.
enum class EMissingPoint { kBreaks, kSkipped };

// Appends the polylines of records 0 ... count - 1 of several curves over the same records, in
// one pass over them, to out[0] ... out[curveCount - 1]. xAt(i) is the rising x of record i;
// sample(i, c, y) gives curve c's y at record i, or false when it has no point there.
// withNeighbours also joins the records just outside the visible range (per curve the nearest
// with a point, when missing points are skipped), for a view that cuts its curves at the plot's
// edges itself.
template <class XAt, class Sample>
void DecimateCurves(int count, int curveCount, XAt xAt, Sample sample, const TCurveMapping& mapping,
                    bool withNeighbours, TDecimatedCurve* const* out, EMissingPoint missing = EMissingPoint::kBreaks)
{
    int low = 0;
    int high = count;
    while (low < high) { // the first record at or right of the visible minimum
        const int mid = low + (high - low) / 2;
        if (xAt(mid) < mapping.x.min)
            low = mid + 1;
        else
            high = mid;
    }
    int first = low;
    high = count;
    while (low < high) { // the first record right of the visible maximum
        const int mid = low + (high - low) / 2;
        if (xAt(mid) <= mapping.x.max)
            low = mid + 1;
        else
            high = mid;
    }
    int end = low;
    if (withNeighbours) {
        first = first > 0 ? first - 1 : 0;
        end = end < count ? end + 1 : count;
    }
    // Per curve, the records it takes.
    std::vector<int> from(curveCount, first);
    std::vector<int> to(curveCount, end);
    if (withNeighbours && missing == EMissingPoint::kSkipped) {
        double y = 0.0;
        for (int c = 0; c < curveCount; ++c) {
            while (from[c] > 0 && !sample(from[c], c, y))
                --from[c];
            while (to[c] < count && to[c] > from[c] && !sample(to[c] - 1, c, y))
                ++to[c];
            first = std::min(first, from[c]);
            end = std::max(end, to[c]);
        }
    }
    std::vector<fx::detail::CColumnReducer> reducers;
    reducers.reserve(curveCount);
    for (int c = 0; c < curveCount; ++c)
        reducers.emplace_back(*out[c]);
    std::vector<fx::detail::CValueRun> runs(curveCount);
    const auto columnOf = [&](int i) { return MapToPixelX(xAt(i), mapping.x, mapping.plot); };
    for (int i = first; i < end;) {
        // The records of one pixel column, found by binary search on the rising x: only the
        // column's extremes are mapped, not every record.
        const int column = columnOf(i);
        int after = i + 1;
        for (int top = end; after < top;) {
            const int mid = after + (top - after) / 2;
            if (columnOf(mid) <= column)
                after = mid + 1;
            else
                top = mid;
        }
        for (; i < after; ++i) {
            for (int c = 0; c < curveCount; ++c) {
                if (i < from[c] || i >= to[c])
                    continue;
                double y = 0.0;
                if (sample(i, c, y)) {
                    runs[c].Add(y);
                } else if (missing == EMissingPoint::kBreaks) {
                    runs[c].EmitTo(reducers[c], column, mapping.y, mapping.plot);
                    reducers[c].Break();
                }
            }
        }
        for (int c = 0; c < curveCount; ++c)
            runs[c].EmitTo(reducers[c], column, mapping.y, mapping.plot);
    }
    for (fx::detail::CColumnReducer& reducer : reducers)
        reducer.Flush();
}

// The same for one curve: sample(i, y).
template <class XAt, class Sample>
void DecimateCurve(int count, XAt xAt, Sample sample, const TCurveMapping& mapping, bool withNeighbours,
                   TDecimatedCurve& out, EMissingPoint missing = EMissingPoint::kBreaks)
{
    TDecimatedCurve* const curves[1] = {&out};
    DecimateCurves(
        count, 1, xAt, [&sample](int i, int, double& y) { return sample(i, y); }, mapping, withNeighbours, curves,
        missing);
}
