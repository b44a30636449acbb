// A curve of many records drawn with few points: the records of the visible x range (found by
// binary search on the rising x) map to pixel columns, and each column keeps its first, lowest,
// highest and last point, so the lit pixels match the full polyline within one pixel. A record
// without a point breaks the curve.
#pragma once

#include "solver/ui/CurveLayout.h"

#include <QtCore/QPoint>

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
    TPlotRect plot;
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

} // namespace fx::detail

// What a record without a point does to its curve: a residual of 0 breaks it, a probe without a
// value is only left out.
enum class EMissingPoint { kBreaks, kSkipped };

// Appends the polylines of records first ... count - 1 of one curve to out. xAt(i) is the rising
// x of record i; sample(i, y) gives its y, or false when the record has no point. withNeighbours
// also joins the records just outside the visible range (the nearest with a point, when missing
// points are skipped), for a view that cuts its curves at the plot's edges itself.
template <class XAt, class Sample>
void DecimateCurve(int count, XAt xAt, Sample sample, const TCurveMapping& mapping, bool withNeighbours,
                   TDecimatedCurve& out, EMissingPoint missing = EMissingPoint::kBreaks)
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
        if (missing == EMissingPoint::kSkipped) {
            double y = 0.0;
            while (first > 0 && !sample(first, y))
                --first;
            while (end < count && end > first && !sample(end - 1, y))
                ++end;
        }
    }
    fx::detail::CColumnReducer reducer(out);
    for (int i = first; i < end; ++i) {
        double y = 0.0;
        if (!sample(i, y)) {
            if (missing == EMissingPoint::kBreaks)
                reducer.Break();
            continue;
        }
        reducer.Add(QPoint(MapToPixelX(xAt(i), mapping.x, mapping.plot), MapToPixelY(y, mapping.y, mapping.plot)));
    }
    reducer.Flush();
}
