// Curves: scaled copies, extremes and sign, the two sorting editors (insertion, refusal of a
// repeated key, replacement, removal) and the points handed to a table writer.
#include "model/kinds/PieceLinearFunc.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Copies the points in stored order, without sorting, so the comparisons also check the order.
std::vector<TPoint2d> PointsOf(const CPieceLinearFunc& curve)
{
    return {curve.GetPoints().begin(), curve.GetPoints().end()};
}

using Points = std::vector<TPoint2d>;

// Records what a table writer receives.
class CRecordingWriter final : public IPointArrayWriter
{
public:
    // The announced count is logged as a call with index -1 and the count in x, so one comparison
    // covers the count, the points and the fact that the count comes first. The cast is needed
    // because braces refuse to narrow an integer variable to double.
    void BeginPoints(int32_t count) override { calls.push_back({-1, double(count), 0}); }
    void WritePoint(int32_t index, double x, double y) override { calls.push_back({index, x, y}); }
    struct Call
    {
        int32_t index;
        double x;
        double y;
        friend bool operator==(const Call&, const Call&) = default;
    };
    std::vector<Call> calls;
};

} // namespace

TEST(PieceLinearFunc, ScaledCopyScalesValuesThenArgumentsAndStartsUnowned)
{
    const CPieceLinearFunc source{{0, 1}, {10, -3}};
    // The first factor scales the values and the second the arguments, so here {10, -3} becomes
    // {10, -6}; with -1 and 0.5 below it becomes {5, 3}.
    const CPieceLinearFunc values(source, 2.0, 1.0);
    EXPECT_EQ(PointsOf(values), (Points{{0, 2}, {10, -6}}));
    EXPECT_EQ(values.GetRefCount(), 0);

    const CPieceLinearFunc both(source, -1.0, 0.5);
    EXPECT_EQ(PointsOf(both), (Points{{0, -1}, {5, 3}}));
    // The source is left as it was.
    EXPECT_EQ(PointsOf(source), (Points{{0, 1}, {10, -3}}));
}

TEST(PieceLinearFunc, CloneIsAnUnownedCopyOfTheSameClass)
{
    // The points are out of order on purpose: a clone must keep the stored order and not sort.
    const CPieceLinearFunc source{{3, 1}, {1, 2}};
    const fx::RefPtr<CPieceLinearFunc> clone(source.Clone());
    EXPECT_EQ(clone->GetRefCount(), 1); // the RefPtr's own reference
    EXPECT_EQ(clone->GetRuntimeClass(), RUNTIME_CLASS(CPieceLinearFunc));
    EXPECT_EQ(PointsOf(*clone), PointsOf(source));
}

TEST(PieceLinearFunc, ExtremesAndSign)
{
    struct Case
    {
        Points points;
        // minArgument is the smallest x, not the place of the minimum. For {5, -1}, {-2, 0}, {7,
        // -4} the minimum -4 lies at 7, yet minArgument is -2.
        double maxValue, minValue, minArgument;
        // 1 when some value is positive and none negative, -1 for the reverse, and 0 for mixed
        // signs, all zeros or no points. Zeros beside positive values do not spoil the 1.
        int32_t sign;
    };
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{{0, 1}, {10, -3}}, 1, -3, 0, 0},
        {{{0, 1}, {10, 3}}, 3, 1, 0, 1},
        {{{0, 0}, {1, 0}}, 0, 0, 0, 0},
        {{{5, -1}, {-2, 0}, {7, -4}}, 0, -4, -2, -1},
        {{{4, 0}, {3, 2}}, 2, 0, 3, 1},
        {{{1, -0.5}}, -0.5, -0.5, 1, -1},
    };
    for (const Case& c : cases) {
        // For the empty case data() may be null, so the constructor also has to cope with a count
        // of 0.
        const CPieceLinearFunc curve(c.points.data(), static_cast<int32_t>(c.points.size()));
        SCOPED_TRACE(testing::Message() << "points " << c.points.size() << ", max " << c.maxValue);
        EXPECT_EQ(curve.GetMaxValue(), c.maxValue);
        EXPECT_EQ(curve.GetMinValue(), c.minValue);
        EXPECT_EQ(curve.GetMinArgument(), c.minArgument);
        EXPECT_EQ(curve.GetSign(), c.sign);
    }
}

TEST(PieceLinearFunc, WritePointsHandsEveryPointInStoredOrder)
{
    CRecordingWriter empty;
    CPieceLinearFunc().WritePoints(empty);
    // Even a curve without points announces its count, so a writer gets BeginPoints (0) and no
    // point.
    EXPECT_EQ(empty.calls, (std::vector<CRecordingWriter::Call>{{-1, 0, 0}}));

    CRecordingWriter writer;
    const CPieceLinearFunc curve{{10, 2}, {0, 1}};
    curve.WritePoints(writer);
    EXPECT_EQ(writer.calls, (std::vector<CRecordingWriter::Call>{{-1, 2, 0}, {0, 10, 2}, {1, 0, 1}}));
}

TEST(PieceLinearFunc, ReserveOnlyGrowsAndKeepsThePoints)
{
    CPieceLinearFunc curve{{1, 2}, {3, 4}};
    curve.Reserve(40);
    EXPECT_EQ(curve.GetCapacity(), 40);
    curve.Reserve(5);
    EXPECT_EQ(curve.GetCapacity(), 40);
    EXPECT_EQ(PointsOf(curve), (Points{{1, 2}, {3, 4}}));
}

TEST(PieceLinearFuncEditor, AttachSortsStablyByTheEditorsKey)
{
    const auto curve = fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{0, 3}, {1, 1}, {2, 2}, {3, 1}});
    const auto byValue = fx::MakeRef<CPieceLinearFunc::CEditorSortByValue>();
    byValue->Attach(curve.Get());
    // The two points of value 1 keep their order, {1, 1} before {3, 1}, which an unstable sort
    // would not promise.
    EXPECT_EQ(PointsOf(*curve), (Points{{1, 1}, {3, 1}, {2, 2}, {0, 3}}));
    EXPECT_EQ(curve->GetRefCount(), 2); // the editor holds it

    const auto byArgument = fx::MakeRef<CPieceLinearFunc::CEditorSortByArgument>();
    // Attaching sorts the shared curve in place, so the order that the value editor set up is lost
    // while that editor still holds the curve.
    byArgument->Attach(curve.Get());
    EXPECT_EQ(PointsOf(*curve), (Points{{0, 3}, {1, 1}, {2, 2}, {3, 1}}));

    byValue->Attach(nullptr);
    byArgument->Attach(nullptr);
    // Attaching null gives up an editor's reference, which leaves the one held by the test.
    EXPECT_EQ(curve->GetRefCount(), 1);
}

TEST(PieceLinearFuncEditor, AddPointInsertsAfterSmallerKeysAndRefusesARepeatedKey)
{
    struct Step
    {
        TPoint2d point;
        // The index at which the point landed, or -1 when its key is already taken and the curve
        // stays as it was. The steps build on each other: after 5 goes in, 20 lands at index 3.
        int32_t answer;
    };
    const auto curve = fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{0, 1}, {10, 2}});
    CPieceLinearFunc::CEditorSortByArgument editor;
    editor.Attach(curve.Get());
    const Step steps[] = {
        {{5, 7}, 1},
        {{10, 9}, -1},
        {{20, 0}, 3},
        {{-1, 4}, 0},
        {{-0.0, 5}, -1}, // -0 and 0 are the same key
    };
    for (const Step& s : steps) {
        EXPECT_EQ(editor.AddPoint(s.point), s.answer) << "x " << s.point.x;
    }
    EXPECT_EQ(PointsOf(*curve), (Points{{-1, 4}, {0, 1}, {5, 7}, {10, 2}, {20, 0}}));
    EXPECT_EQ(editor.InsertSorted({7, 7}), 3);
}

TEST(PieceLinearFuncEditor, ValueEditorKeysOnTheValue)
{
    const auto curve = fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{5, 1}, {0, 3}});
    CPieceLinearFunc::CEditorSortByValue editor;
    editor.Attach(curve.Get());
    // By value, 2 falls between 1 and 3, hence index 1. By argument, 9 would have come last, at
    // index 2.
    EXPECT_EQ(editor.AddPoint({9, 2}), 1);
    EXPECT_EQ(editor.AddPoint({5, 3}), -1);
    EXPECT_EQ(PointsOf(*curve), (Points{{5, 1}, {9, 2}, {0, 3}}));
}

TEST(PieceLinearFuncEditor, ReplacePointPutsTheOldPointBackWhenRefused)
{
    const auto curve = fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{0, 1}, {10, 2}, {20, 3}});
    CPieceLinearFunc::CEditorSortByArgument editor;
    editor.Attach(curve.Get());

    // The key 10 belongs to another point, so the replacement is refused and the curve stays as it
    // was.
    EXPECT_EQ(editor.ReplacePoint(0, {10, 5}), -1);
    EXPECT_EQ(PointsOf(*curve), (Points{{0, 1}, {10, 2}, {20, 3}}));

    // A point may keep its own key, and may move past others.
    EXPECT_EQ(editor.ReplacePoint(1, {10, 8}), 1);
    // The answer is the index after the old point has left: without 0 the curve is 10, 20, and 30
    // follows at 2.
    EXPECT_EQ(editor.ReplacePoint(0, {30, 0}), 2);
    EXPECT_EQ(PointsOf(*curve), (Points{{10, 8}, {20, 3}, {30, 0}}));
    // A refused replacement restores the point at its own index, not at the end.
    EXPECT_EQ(editor.ReplacePoint(1, {30, 1}), -1);
    EXPECT_EQ(PointsOf(*curve), (Points{{10, 8}, {20, 3}, {30, 0}}));
}

TEST(PieceLinearFuncEditor, RemovePointsClampsTheRange)
{
    struct Case
    {
        // First index and count. The range is cut to the points that exist: -1 with 2 covers -1
        // and 0 and removes one point, while -3 with 2 ends before the first and removes none.
        int32_t i, n;
        Points left;
    };
    const Points three{{0, 0}, {1, 1}, {2, 2}};
    const Case cases[] = {
        {-1, 2, {{1, 1}, {2, 2}}},
        {-3, 2, three},
        {0, 0, three},
        {1, -1, three},
        {3, 1, three},
        {1, 1, {{0, 0}, {2, 2}}},
        {1, 10, {{0, 0}}},
        {0, 3, {}},
    };
    for (const Case& c : cases) {
        const auto curve = fx::MakeRef<CPieceLinearFunc>(three.data(), 3);
        CPieceLinearFunc::CEditorSortByArgument editor;
        editor.Attach(curve.Get());
        editor.RemovePoints(c.i, c.n);
        EXPECT_EQ(PointsOf(*curve), c.left) << "RemovePoints(" << c.i << ", " << c.n << ")";
    }
}

TEST(PieceLinearFuncEditor, SetPointArgumentDoesNotResort)
{
    const auto curve = fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{1, 1}, {2, 2}});
    CPieceLinearFunc::CEditorSortByArgument editor;
    editor.Attach(curve.Get());
    // The loop relies on indices staying put. With arguments 1 and 1.2, a sort after the first
    // step (1.5, 1.2) would move 1.5 to index 1 and scale it twice.
    for (int32_t i = 0; i < editor.GetCount(); ++i)
        editor.SetPointArgument(i, editor.GetPoint(i).x * 1.5);
    EXPECT_EQ(PointsOf(*curve), (Points{{1.5, 1}, {3, 2}}));
    editor.SetPointArgument(0, 9);
    EXPECT_EQ(PointsOf(*curve), (Points{{9, 1}, {3, 2}}));
}

TEST(PieceLinearFuncEditor, WithoutACurveNothingIsAddedOrRemoved)
{
    CPieceLinearFunc::CEditorSortByValue editor;
    EXPECT_EQ(editor.GetCount(), 0);
    // The same -1 as for a repeated key, so the answer alone does not tell a caller that no curve
    // is attached.
    EXPECT_EQ(editor.AddPoint({1, 1}), -1);
    editor.RemovePoints(0, 5);
    editor.Sort();
}

TEST(PieceLinearFuncEditor, NanKeysSortAfterEveryNumber)
{
    // A damaged file may hold NaN; sorting must still order the rest and terminate.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto curve =
        fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{nan, 0}, {3, 1}, {nan, 2}, {1, 3}});
    CPieceLinearFunc::CEditorSortByArgument editor;
    editor.Attach(curve.Get());
    EXPECT_EQ(curve->GetPoint(0).x, 1);
    EXPECT_EQ(curve->GetPoint(1).x, 3);
    // Checked through y, because NaN is unequal to itself and a comparison of x would fail.
    EXPECT_EQ(curve->GetPoint(2).y, 0); // NaN keys keep their order
    EXPECT_EQ(curve->GetPoint(3).y, 2);
    EXPECT_EQ(editor.AddPoint({2, 9}), 1);
}
