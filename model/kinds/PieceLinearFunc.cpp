/*
 * Holds a curve as a plain point array that is built, loaded, scanned and scaled in whatever order
 * its points came. Order matters only to the editors: Attach sorts the curve by the key of the
 * concrete editor, and AddPoint then finds its place by binary search, which relies on that order.
 * An editor works directly on the attached curve's own array, so every holder of that curve sees
 * the changes at once. After a key is changed in place, Sort has to run before the next AddPoint
 * unless the order still holds.
 */
#include "model/kinds/PieceLinearFunc.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/PointPairArchive.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cassert>
#include <cmath>

FX_IMPLEMENT_SERIAL(CPieceLinearFunc, CObject, VERSIONABLE_SCHEMA | CPieceLinearFunc::kSchema)

CPieceLinearFunc::CPieceLinearFunc(std::initializer_list<TPoint2d> points)
    : CPieceLinearFunc(points.begin(), static_cast<int32_t>(points.size()))
{
}

CPieceLinearFunc::CPieceLinearFunc(const TPoint2d* points, int32_t count)
{
    m_points.Append(points, count);
}

// With a value factor of 2 and an argument factor of 1, the point (10, 3) becomes (10, 6) in the
// copy, while other keeps (10, 3).
CPieceLinearFunc::CPieceLinearFunc(const CPieceLinearFunc& other, double valueFactor, double argumentFactor)
    : ObjRefCounterImpl(other), m_points(other.m_points)
{
    if (valueFactor != 1.0)
        MultiplyValues(valueFactor);
    if (argumentFactor != 1.0) {
        for (TPoint2d& p : m_points)
            p.x *= argumentFactor;
    }
}

fx::RefPtr<CPieceLinearFunc> CPieceLinearFunc::Clone() const
{
    return fx::MakeRef<CPieceLinearFunc>(*this, 1.0, 1.0);
}

void CPieceLinearFunc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WritePointPairArray(ar, m_points);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadPointPairArray(ar, m_points);
}

double CPieceLinearFunc::GetMaxValue() const
{
    if (m_points.IsEmpty())
        return 0.0;
    // Starting from the first value rather than 0 keeps the result right for an all-negative
    // curve: -5 and -2 give -2. A NaN in the first point is returned as it is, since no comparison
    // with it succeeds; a later NaN is passed over.
    double best = m_points[0].y;
    for (const TPoint2d& p : m_points)
        if (p.y > best)
            best = p.y;
    return best;
}

double CPieceLinearFunc::GetMinValue() const
{
    if (m_points.IsEmpty())
        return 0.0;
    double best = m_points[0].y;
    for (const TPoint2d& p : m_points)
        if (p.y < best)
            best = p.y;
    return best;
}

double CPieceLinearFunc::GetMinArgument() const
{
    if (m_points.IsEmpty())
        return 0.0;
    double best = m_points[0].x;
    for (const TPoint2d& p : m_points)
        if (p.x < best)
            best = p.x;
    return best;
}

int32_t CPieceLinearFunc::GetSign() const
{
    bool negative = false;
    bool positive = false;
    for (const TPoint2d& p : m_points) {
        negative = negative || p.y < 0.0;
        positive = positive || p.y > 0.0;
    }
    // The flags are equal when both signs occur or neither does; zeros and NaN set neither.
    if (negative == positive)
        return 0;
    return negative ? -1 : 1;
}

void CPieceLinearFunc::WritePoints(IPointArrayWriter& writer) const
{
    writer.BeginPoints(m_points.GetCount());
    for (int32_t i = 0; i < m_points.GetCount(); ++i)
        writer.WritePoint(i, m_points[i].x, m_points[i].y);
}

void CPieceLinearFunc::MultiplyValues(double factor)
{
    for (TPoint2d& p : m_points)
        p.y *= factor;
}

void CPieceLinearFunc::AddToValues(double offset)
{
    for (TPoint2d& p : m_points)
        p.y += offset;
}

CArchive& operator>>(CArchive& ar, CPieceLinearFunc*& curve)
{
    curve = ReadObjectOf<CPieceLinearFunc>(ar);
    return ar;
}

// ---- Editors -------------------------------------------------------------------------------

namespace {

double ArgumentKey(const TPoint2d& p)
{
    return p.x;
}
double ValueKey(const TPoint2d& p)
{
    return p.y;
}

// Ascending, with NaN keys after every number, so that a curve read from a damaged file still
// sorts by a strict weak order.
bool KeyLess(double a, double b)
{
    // KeyLess(1, NaN) is true and KeyLess(NaN, 1) is false, while two NaN keys count as
    // equivalent.
    return !std::isnan(a) && (std::isnan(b) || a < b);
}

} // namespace

CPieceLinearFunc::CEditor::~CEditor() = default;

void CPieceLinearFunc::CEditor::Attach(CPieceLinearFunc* curve)
{
    m_curve.Store(curve);
    // Sort dispatches to the derived editor's key and does nothing after a detach. Points that
    // already share a key all stay; only AddPoint refuses duplicates.
    Sort();
}

int32_t CPieceLinearFunc::CEditor::GetCount() const
{
    return m_curve ? m_curve->GetCount() : 0;
}

TPoint2d& CPieceLinearFunc::CEditor::GetPoint(int32_t i)
{
    assert(m_curve);
    return m_curve->m_points[i];
}

int32_t CPieceLinearFunc::CEditor::ReplacePoint(int32_t i, const TPoint2d& point)
{
    assert(m_curve && i >= 0 && i < m_curve->GetCount());
    TPoint2dArray& points = m_curve->m_points;
    // The old point must be out before AddPoint runs, or a replacement with an unchanged key would
    // be refused as a duplicate. With keys 1, 2, 3, replacing the middle point by key 2 succeeds,
    // while key 3 is refused and the kept point returns to index 1.
    const TPoint2d kept = points[i];
    points.RemoveAt(i);
    const int32_t position = AddPoint(point);
    if (position < 0)
        points.InsertAt(i, kept);
    return position;
}

void CPieceLinearFunc::CEditor::RemovePoints(int32_t i, int32_t n)
{
    if (!m_curve)
        return;
    // For i = -2 and n = 5, the two positions before the start use up part of the range, leaving n
    // = 3 from index 0.
    if (i < 0) {
        n += i;
        i = 0;
    }
    TPoint2dArray& points = m_curve->m_points;
    const int32_t count = points.GetCount();
    if (n <= 0 || i >= count)
        return;
    n = std::min(n, count - i);
    TPoint2d* data = points.GetData();
    // The tail slides down over the gap, then the n surplus slots at the end are dropped. With six
    // points, i = 1 and n = 2, points 3 to 5 move to 1 to 3 and the last two slots go.
    std::move(data + i + n, data + count, data + i);
    for (int32_t k = 0; k < n; ++k)
        points.RemoveAt(points.GetCount() - 1);
}

void CPieceLinearFunc::CEditor::SetPointArgument(int32_t i, double x)
{
    GetPoint(i).x = x;
}

int32_t CPieceLinearFunc::CEditor::AddPointByKey(const TPoint2d& point, Key key)
{
    if (!m_curve)
        return -1;
    TPoint2dArray& points = m_curve->m_points;
    const double newKey = key(point);
    const TPoint2d* first = points.begin();
    const TPoint2d* at = std::upper_bound(first, first + points.GetCount(), newKey,
                                          [key](double k, const TPoint2d& p) { return KeyLess(k, key(p)); });
    const int32_t position = static_cast<int32_t>(at - first);
    // The search stops behind any equal keys, so checking the one point before it is enough: in 1,
    // 2, 3 a new 2 gets position 2 and meets the old 2 at index 1. NaN never equals itself, so NaN
    // keys are not refused and collect at the end.
    if (position > 0 && key(points[position - 1]) == newKey)
        return -1;
    points.InsertAt(position, point);
    return position;
}

void CPieceLinearFunc::CEditor::SortByKey(Key key)
{
    if (!m_curve)
        return;
    TPoint2dArray& points = m_curve->m_points;
    std::stable_sort(points.begin(), points.end(),
                     [key](const TPoint2d& a, const TPoint2d& b) { return KeyLess(key(a), key(b)); });
}

int32_t CPieceLinearFunc::CEditorSortByArgument::AddPoint(const TPoint2d& point)
{
    return AddPointByKey(point, ArgumentKey);
}
void CPieceLinearFunc::CEditorSortByArgument::Sort()
{
    SortByKey(ArgumentKey);
}

// Here (1, 5) and (2, 5) cannot both be added, because the values clash; the editor sorted by
// argument accepts both.
int32_t CPieceLinearFunc::CEditorSortByValue::AddPoint(const TPoint2d& point)
{
    return AddPointByKey(point, ValueKey);
}
void CPieceLinearFunc::CEditorSortByValue::Sort()
{
    SortByKey(ValueKey);
}
