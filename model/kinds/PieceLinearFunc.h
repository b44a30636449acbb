// CPieceLinearFunc: the table of (argument, value) points behind every tabulated value (power over
// temperature, pressure drop over flow rate ...), shared by reference. Curves are handed on as
// tables; nothing here interpolates. The editors keep a curve sorted by argument or by value
// while the curve dialogs change it, and IPointArrayWriter receives a curve's points in order.
#pragma once

#include "foundation/Arrays.h"
#include "model/tree/ObjBase.h"

#include <cstdint>
#include <initializer_list>

class CArchive;

// A table writer (solver input, report tables): the count, then every point in order.
class IPointArrayWriter
{
public:
    virtual void BeginPoints(int32_t count) = 0;
    virtual void WritePoint(int32_t index, double x, double y) = 0;

protected:
    ~IPointArrayWriter() = default;
};

class CPieceLinearFunc : public zRef::ObjRefCounterImpl<CObject>
{
    FX_DECLARE_SERIAL(CPieceLinearFunc)

public:
    static constexpr uint32_t kSchema = 0;

    CPieceLinearFunc() = default;
    // The points in the order given, not sorted (built-in default curves).
    CPieceLinearFunc(std::initializer_list<TPoint2d> points);
    CPieceLinearFunc(const TPoint2d* points, int32_t count);
    // other's points in order; then every value times valueFactor and every argument times
    // argumentFactor, a factor of exactly 1 leaving its coordinate untouched. Count 0.
    CPieceLinearFunc(const CPieceLinearFunc& other, double valueFactor, double argumentFactor);
    CPieceLinearFunc(const CPieceLinearFunc& other) : CPieceLinearFunc(other, 1.0, 1.0) {}
    CPieceLinearFunc& operator=(const CPieceLinearFunc&) = delete;
    ~CPieceLinearFunc() override = default;

    // A new copy whose one owner is the returned pointer.
    virtual fx::RefPtr<CPieceLinearFunc> Clone() const;

    // Schema 0: a signed 32-bit count, then x and y of every point as doubles, in curve order.
    // Loading appends the stored points in stored order; nothing is re-sorted.
    void Serialize(CArchive& ar) override;

    int32_t GetCount() const { return m_points.GetCount(); }
    const TPoint2d& GetPoint(int32_t i) const { return m_points[i]; }
    const TPoint2dArray& GetPoints() const { return m_points; }
    int32_t GetCapacity() const { return m_points.GetCapacity(); }

    // Extremes found by scanning, whatever the order; 0 for an empty curve.
    double GetMaxValue() const;
    double GetMinValue() const;
    double GetMinArgument() const;
    // -1 when no value is above 0 and one is below; +1 when none is below 0 and one is above;
    // 0 otherwise (both signs, all zero, or empty).
    int32_t GetSign() const;

    void WritePoints(IPointArrayWriter& writer) const;
    // Capacity for n points when it is smaller; the points are kept.
    void Reserve(int32_t n) { m_points.Reserve(n); }

    // Multiplies every value by factor, or adds offset to it; arguments unchanged. Only for a
    // curve that nobody else holds (a dependent value scales a copy of a shared curve).
    void MultiplyValues(double factor);
    void AddToValues(double offset);

    class CEditor;
    class CEditorSortByArgument;
    class CEditorSortByValue;

private:
    friend class CEditor;
    TPoint2dArray m_points;
};

// Reads a curve (or null); bad class for an object of any other class.
CArchive& operator>>(CArchive& ar, CPieceLinearFunc*& curve);

// Keeps an attached curve sorted by one key (the argument or the value) and refuses a second
// point with a key already present. Positions are 0-based point indices of the curve.
class CPieceLinearFunc::CEditor : public zRef::ObjRefCounterImpl<zRef::DefBaseClass>
{
public:
    CEditor() = default;
    CEditor(const CEditor&) = delete;
    CEditor& operator=(const CEditor&) = delete;
    virtual ~CEditor();

    // Inserts after every point whose key is equal or smaller and answers the position; -1 and
    // nothing inserted when the point just before has exactly the same key, or no curve is attached.
    virtual int32_t AddPoint(const TPoint2d& point) = 0;
    // A stable sort by ascending key.
    virtual void Sort() = 0;
    // The name the curve dialogs use for AddPoint.
    int32_t InsertSorted(const TPoint2d& point) { return AddPoint(point); }

    // Counted replacement of the edited curve (null detaches), then Sort.
    void Attach(CPieceLinearFunc* curve);
    CPieceLinearFunc* GetCurve() const { return m_curve.Get(); }

    // 0 without a curve.
    int32_t GetCount() const;
    // Point i in place; i must be valid.
    TPoint2d& GetPoint(int32_t i);
    // Takes point i out, adds the new point; when that is refused, point i goes back to its place.
    // Answers what AddPoint answered. i must be valid.
    int32_t ReplacePoint(int32_t i, const TPoint2d& point);
    // Removes up to n points from i on; a negative i shortens n by -i and starts at 0. Nothing
    // happens for n <= 0 or i at or past the count.
    void RemovePoints(int32_t i, int32_t n);
    // Sets the argument of point i without sorting; the caller keeps the order (a positive factor
    // applied to every argument, as the fan curve's altitude adjustment does).
    void SetPointArgument(int32_t i, double x);

protected:
    using Key = double (*)(const TPoint2d&);
    int32_t AddPointByKey(const TPoint2d& point, Key key);
    void SortByKey(Key key);

private:
    fx::RefPtr<CPieceLinearFunc> m_curve;
};

class CPieceLinearFunc::CEditorSortByArgument final : public CPieceLinearFunc::CEditor
{
public:
    int32_t AddPoint(const TPoint2d& point) override;
    void Sort() override;
};

class CPieceLinearFunc::CEditorSortByValue final : public CPieceLinearFunc::CEditor
{
public:
    int32_t AddPoint(const TPoint2d& point) override;
    void Sort() override;
};
