// Dependent values: the two modes and the switch between them, scaled and plain assignment (the
// curve is copied, never shared), comparison, the upgraders' arithmetic, and the scalar, surface
// and group handles.
#include "model/kinds/DependentProp.h"
#include "model/kinds/PieceLinearFunc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<TPoint2d>;

fx::RefPtr<CPieceLinearFunc> Curve(std::initializer_list<TPoint2d> points)
{
    return fx::MakeRef<CPieceLinearFunc>(points);
}

// Copies the points into a vector so that one EXPECT_EQ compares a whole curve by value. A null
// curve gives an empty list, so a missing curve shows up as a failed comparison instead of a
// crash, but it looks the same as a curve without points.
Points CurvePointsOf(const CPieceLinearFunc* curve)
{
    if (!curve)
        return {};
    return {curve->GetPoints().begin(), curve->GetPoints().end()};
}

// Gives a value in function mode with a constant kept beneath the curve. The RefPtr from Curve()
// dies at the end of the SetFunction statement, so the returned value is the only owner of its
// curve; the reference count check in ExtremesFollowTheModeUnlessConstantOnly relies on that.
CDependentPropImpl CurveValue(double constant, std::initializer_list<TPoint2d> points)
{
    CDependentPropImpl value(constant);
    value.SetFunction(Curve(points).Get());
    return value;
}

} // namespace

TEST(DependentProp, ConstantModeKeepsTheCurveForASwitchBack)
{
    CDependentPropImpl value(4.0);
    EXPECT_FALSE(value.IsFunction());
    EXPECT_EQ(GetDependentPropPointCount(value), 1);
    EXPECT_FALSE(value.UseFunction(true)); // no curve yet
    EXPECT_FALSE(value.IsFunction());

    // Three points, so that the point count tells the modes apart: 3 while the curve is in use, 1
    // for the constant.
    const auto curve = Curve({{0, 1}, {10, 2}, {20, 3}});
    value.ReplaceFunction(curve.Get());
    EXPECT_FALSE(value.IsFunction()); // ReplaceFunction keeps the mode
    EXPECT_EQ(GetDependentPropPointCount(value), 1);

    EXPECT_TRUE(value.UseFunction(true));
    EXPECT_TRUE(value.IsFunction());
    EXPECT_EQ(GetDependentPropPointCount(value), 3);

    // SetConstant changes the number beneath the curve and leaves the mode alone, while SetValue
    // also switches to constant mode. Swapping one for the other would silently turn a curve on or
    // off.
    value.SetConstant(5.0);
    EXPECT_TRUE(value.IsFunction());
    value.SetValue(6.0);
    EXPECT_FALSE(value.IsFunction());
    EXPECT_EQ(value.GetValue(), 6.0);
    // The pointers are equal because setting a curve takes a reference to the caller's object;
    // only assignment between values clones it.
    EXPECT_EQ(value.GetCurve(), curve.Get());
    // The result says whether the requested mode could be set, not which mode is on, so asking for
    // constant mode also answers true.
    EXPECT_TRUE(value.UseFunction(false));
    EXPECT_TRUE(value.UseFunction(true));
}

TEST(DependentProp, NullCurveSwitchesToConstantMode)
{
    CDependentPropImpl value = CurveValue(1.0, {{0, 1}});
    ASSERT_TRUE(value.IsFunction());
    value.SetFunction(nullptr);
    EXPECT_FALSE(value.IsFunction());
    EXPECT_EQ(value.GetCurve(), nullptr);

    // Puts the value back into function mode first. ReplaceFunction otherwise keeps the mode, and
    // null is the exception, since function mode cannot stand without a curve.
    value = CurveValue(1.0, {{0, 1}});
    value.ReplaceFunction(nullptr);
    EXPECT_FALSE(value.IsFunction());
}

TEST(DependentProp, GetFunctionHandsOutTheSameCurveWithAReference)
{
    const auto curve = Curve({{0, 1}});
    CDependentPropImpl value;
    value.SetFunction(curve.Get());
    // One reference is held by the local variable and one by the value. Handing the curve out
    // below makes it 3.
    EXPECT_EQ(curve->GetRefCount(), 2);

    fx::RefPtr<CPieceLinearFunc> out = Curve({{9, 9}}); // released when replaced
    EXPECT_TRUE(value.GetFunction(out));
    EXPECT_EQ(out.Get(), curve.Get());
    EXPECT_EQ(curve->GetRefCount(), 3);

    CDependentPropImpl none;
    // A failed GetFunction still empties the variable, which drops the reference it held and takes
    // the count from 3 back to 2.
    EXPECT_FALSE(none.GetFunction(out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(curve->GetRefCount(), 2);
}

TEST(DependentProp, AssignScaled)
{
    const CDependentPropImpl source = CurveValue(3.0, {{0, 1}, {10, 2}});
    CDependentPropImpl doubled;
    // The second argument scales the constant and the curve's values, the third the curve's
    // arguments. Here 3 becomes 6 and (10, 2) becomes (10, 4); with factors 1 and 3 below, (10, 2)
    // becomes (30, 2).
    doubled.AssignScaled(source, 2.0, 1.0);
    EXPECT_TRUE(doubled.IsFunction());
    EXPECT_EQ(doubled.GetValue(), 6.0);
    EXPECT_EQ(CurvePointsOf(doubled.GetCurve()), (Points{{0, 2}, {10, 4}}));
    EXPECT_NE(doubled.GetCurve(), source.GetCurve());

    CDependentPropImpl stretched;
    stretched.AssignScaled(source, 1.0, 3.0);
    EXPECT_EQ(CurvePointsOf(stretched.GetCurve()), (Points{{0, 1}, {30, 2}}));

    // A value factor of 0 gives the plain constant 0 instead of a curve of zeros, even though the
    // source is in function mode. The target starts with a curve of its own to show that this one
    // goes too.
    CDependentPropImpl zeroed = CurveValue(1.0, {{5, 5}});
    zeroed.AssignScaled(source, 0.0, 1.0);
    EXPECT_FALSE(zeroed.IsFunction());
    EXPECT_EQ(zeroed.GetValue(), 0.0);
    EXPECT_EQ(zeroed.GetCurve(), nullptr);

    // A source in constant mode with a curve keeps its mode and hands on a copy of the curve.
    CDependentPropImpl constantWithCurve = CurveValue(2.0, {{1, 1}});
    constantWithCurve.UseFunction(false);
    // The target starts in function mode with another curve, so both its mode and its points have
    // to be overwritten: (1, 1) times 2 gives (1, 2).
    CDependentPropImpl copy = CurveValue(0.0, {{7, 7}});
    copy.AssignScaled(constantWithCurve, 2.0, 1.0);
    EXPECT_FALSE(copy.IsFunction());
    EXPECT_EQ(CurvePointsOf(copy.GetCurve()), (Points{{1, 2}}));

    // Without a curve in the source the target loses its own.
    CDependentPropImpl target = CurveValue(1.0, {{1, 1}});
    target.AssignScaled(CDependentPropImpl(4.0), 0.5, 1.0);
    EXPECT_EQ(target.GetValue(), 2.0);
    EXPECT_EQ(target.GetCurve(), nullptr);
}

// Source and target are the same object here, so the source's curve must be read before the target
// lets go of its own. The constant goes from 8 to 2 and (10, 8) becomes (10, 2).
TEST(DependentProp, AssignScaledOntoItselfScalesInPlace)
{
    CDependentPropImpl share = CurveValue(8.0, {{0, 4}, {10, 8}});
    const fx::RefPtr<CPieceLinearFunc> before(share.GetCurve());
    share.AssignScaled(share, 0.25, 1.0);
    EXPECT_EQ(share.GetValue(), 2.0);
    EXPECT_TRUE(share.IsFunction());
    EXPECT_EQ(CurvePointsOf(share.GetCurve()), (Points{{0, 1}, {10, 2}}));
    EXPECT_EQ(CurvePointsOf(before.Get()), (Points{{0, 4}, {10, 8}})); // a holder of the old curve keeps it
}

// A curve that touches zero but stays on one side keeps that side's sign; {-1, 2} crosses zero and
// gives 0. Sign 0 does not mean zero: a curve of zeros also has sign 0, yet IsZero holds only for
// the constant 0 in constant mode.
TEST(DependentProp, SignAndZero)
{
    struct Case
    {
        CDependentPropImpl value;
        int32_t sign;
        bool zero;
    };
    const Case cases[] = {
        {CurveValue(0.0, {{0, -1}, {1, 0}}), -1, false},
        {CurveValue(0.0, {{0, 0}, {1, 0}}), 0, false},
        {CurveValue(5.0, {{0, -1}, {1, 2}}), 0, false},
        {CDependentPropImpl(-0.5), -1, false},
        {CDependentPropImpl(0.0), 0, true},
        {CDependentPropImpl(3.0), 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.GetSign(), c.sign);
        EXPECT_EQ(c.value.IsZero(), c.zero);
    }
    // In constant mode the constant's sign counts, whatever the curve holds.
    CDependentPropImpl value = CurveValue(2.0, {{0, -1}});
    value.UseFunction(false);
    EXPECT_EQ(value.GetSign(), 1);
}

TEST(DependentProp, AssignAndCopiesCloneTheCurve)
{
    const CDependentPropImpl source = CurveValue(3.0, {{0, 1}, {10, 2}});
    CDependentPropImpl target = CurveValue(9.0, {{5, 5}});
    // A second reference keeps the old curve alive after the assignment, so that its count can
    // still be read.
    const fx::RefPtr<CPieceLinearFunc> old(target.GetCurve());
    target.Assign(source);
    // Equality together with different curve pointers shows that Compare goes by the points and
    // not by the identity of the curve.
    EXPECT_TRUE(target.Compare(source));
    EXPECT_NE(target.GetCurve(), source.GetCurve());
    EXPECT_EQ(old->GetRefCount(), 1); // the old curve was released

    const CDependentPropImpl copy(source);
    EXPECT_TRUE(copy.Compare(source));
    EXPECT_NE(copy.GetCurve(), source.GetCurve());

    CDependentPropImpl assigned;
    assigned = source;
    EXPECT_TRUE(assigned.Compare(source));
    EXPECT_NE(assigned.GetCurve(), source.GetCurve());

    target.Assign(CDependentPropImpl(1.0));
    EXPECT_EQ(target.GetCurve(), nullptr);
    EXPECT_FALSE(target.IsFunction());
}

// There is no tolerance: 1.0 + 1e-15 is a different double from 1.0 and counts as a change, even
// though the constant is not in use in function mode.
TEST(DependentProp, CompareIsExactOnConstantModeAndEveryPoint)
{
    const CDependentPropImpl base = CurveValue(1.0, {{0, 1}, {10, 2}});
    struct Case
    {
        const char* what;
        CDependentPropImpl other;
        bool equal;
    };
    CDependentPropImpl constantMode = base;
    constantMode.UseFunction(false);
    // Has the same constant and mode as constantMode, so the unused curve is the only difference
    // between the two.
    CDependentPropImpl noCurve(1.0);
    const Case cases[] = {
        {"same", CurveValue(1.0, {{0, 1}, {10, 2}}), true},
        {"constant", CurveValue(1.0 + 1e-15, {{0, 1}, {10, 2}}), false},
        {"mode", constantMode, false},
        {"value of a point", CurveValue(1.0, {{0, 1}, {10, 2.0000001}}), false},
        {"argument of a point", CurveValue(1.0, {{0, 1}, {11, 2}}), false},
        {"point count", CurveValue(1.0, {{0, 1}}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base.Compare(c.other), c.equal) << c.what;
        // Compared both ways round because the one-point curve is a prefix of the base's curve; a
        // comparison that walked only the shorter list would miss the second point.
        EXPECT_EQ(c.other.Compare(base), c.equal) << c.what;
    }
    // Constant mode with a curve against constant mode without one: the curves differ.
    EXPECT_FALSE(constantMode.Compare(noCurve));
    EXPECT_TRUE(CDependentPropImpl(2.0).Compare(CDependentPropImpl(2.0)));
}

// Both operations act on the constant and on the curve's values but not on its arguments: (10, -3)
// becomes (10, -30) and then (10, -101355). The value ends up with a curve of its own, so another
// holder still sees the old points.
TEST(DependentProp, UpgraderArithmeticLeavesSharedCurvesAlone)
{
    CDependentPropImpl value = CurveValue(2.0, {{0, 1}, {10, -3}});
    const fx::RefPtr<CPieceLinearFunc> shared(value.GetCurve());
    value.MultiplyBy(10.0);
    EXPECT_EQ(value.GetValue(), 20.0);
    EXPECT_EQ(CurvePointsOf(value.GetCurve()), (Points{{0, 10}, {10, -30}}));
    value.AddOffset(-101325.0);
    EXPECT_EQ(value.GetValue(), 20.0 - 101325.0);
    EXPECT_EQ(CurvePointsOf(value.GetCurve()), (Points{{0, 10 - 101325.0}, {10, -30 - 101325.0}}));
    EXPECT_TRUE(value.IsFunction());
    EXPECT_EQ(CurvePointsOf(shared.Get()), (Points{{0, 1}, {10, -3}}));

    CDependentPropImpl constant(3.0);
    // The order shows in the result: (3 + 1) · 2 is 8, while multiplying first would give 7.
    constant.AddOffset(1.0);
    constant.MultiplyBy(2.0);
    EXPECT_EQ(constant.GetValue(), 8.0);
    EXPECT_EQ(constant.GetCurve(), nullptr);
}

TEST(DependentProp, ExtremesFollowTheModeUnlessConstantOnly)
{
    const CDependentPropImpl curve = CurveValue(5.0, {{-4, 1}, {2, 9}});
    EXPECT_EQ(curve.GetMaxValue(), 9.0);
    EXPECT_EQ(curve.GetMinValue(), 1.0);
    EXPECT_EQ(curve.GetMinArgument(), -4.0);
    // The flag asks for the constant even in function mode, so 5 comes back although the curve
    // runs from 1 to 9.
    EXPECT_EQ(curve.GetMaxValue(true), 5.0);
    EXPECT_EQ(curve.GetMinValue(true), 5.0);
    EXPECT_EQ(curve.GetCurve()->GetRefCount(), 1); // the curve references taken for the answers are released

    CDependentPropImpl constantMode = curve;
    constantMode.UseFunction(false);
    EXPECT_EQ(constantMode.GetMaxValue(), 5.0);
    EXPECT_EQ(constantMode.GetMinValue(), 5.0);
    // Without a curve in use there are no arguments, and the constant itself is the answer.
    EXPECT_EQ(constantMode.GetMinArgument(), 5.0);
}

// The value lives inside its owner, so AddRef and Release only answer -1 and no handle can delete
// it. A handle must therefore not outlive the value it points to.
TEST(DependentProp, EmbeddedValueCountsNoReferences)
{
    CDependentPropImpl value(1.0);
    EXPECT_EQ(value.AddRef(), -1);
    EXPECT_EQ(value.Release(), -1);

    fx::RefPtr<IDependentProp> handle;
    EXPECT_TRUE(fx::HandOutDependent(handle, value));
    handle->SetValue(7.0);
    EXPECT_EQ(value.GetValue(), 7.0);
    fx::RefPtr<IDependentPropConst> readOnly;
    EXPECT_TRUE(fx::HandOutDependent(readOnly, static_cast<const CDependentPropImpl&>(value)));
    EXPECT_EQ(readOnly->GetValue(), 7.0);
    EXPECT_FALSE(fx::HandOutNone(readOnly));
    EXPECT_EQ(readOnly, nullptr);
}

TEST(PropHandles, ScalarAndSurfaceHandlesReachTheMembers)
{
    double density = 2.0;
    fx::RefPtr<IScalarProp> scalar;
    EXPECT_TRUE(fx::HandOutScalar(scalar, density));
    scalar->SetValue(3.5);
    EXPECT_EQ(density, 3.5);
    fx::RefPtr<IScalarPropConst> readOnly;
    EXPECT_TRUE(fx::HandOutScalar(readOnly, static_cast<const double&>(density)));
    EXPECT_EQ(readOnly->GetValue(), 3.5);

    double side[2] = {0.1, 0.9};
    fx::RefPtr<ISurfaceProp> surface;
    EXPECT_TRUE(fx::HandOutSurface(surface, side[0], side[1]));
    // The axis makes no difference: the three axes share the same two numbers, and only the second
    // index picks one. A write through axis 2 is therefore read back through axis 0.
    for (int32_t axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(surface->GetValue(axis, 0), 0.1);
        EXPECT_EQ(surface->GetValue(axis, 1), 0.9);
    }
    surface->SetValue(2, 1, 0.5);
    EXPECT_EQ(surface->GetValue(0, 1), 0.5);
    EXPECT_EQ(side[0], 0.1);
    surface->SetBoth(0.7);
    EXPECT_EQ(side[0], 0.7);
    EXPECT_EQ(side[1], 0.7);
}

TEST(PropHandles, HandOutReleasesWhatTheVariableHeld)
{
    double a = 1.0;
    double b = 2.0;
    fx::RefPtr<IScalarProp> handle;
    fx::HandOutScalar(handle, a);
    const fx::RefPtr<IScalarProp> kept = handle;
    // The cast relies on HandOutScalar creating a CScalarPropImpl.
    auto* first = static_cast<CScalarPropImpl*>(kept.Get());
    EXPECT_EQ(first->GetRefCount(), 2);
    // Handing out again puts a new object into the variable instead of redirecting the old one, so
    // the first handle drops from 2 references to the one in kept.
    fx::HandOutScalar(handle, b);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(handle->GetValue(), 2.0);
    EXPECT_FALSE(fx::HandOutNone(handle));
    EXPECT_EQ(handle, nullptr);
}

TEST(PropHandles, GroupHandleReadsTheFirstAndWritesEveryMember)
{
    const auto group = fx::MakeRef<CScalarPropArrayImpl>();
    // An empty group has no first member to read and answers 0.
    EXPECT_EQ(group->GetValue(), 0.0);
    group->SetValue(1.0); // nothing to set

    double values[20] = {};
    for (double& v : values) {
        // The local handle goes at the end of each pass, so the group has to hold its own
        // reference to the member.
        fx::RefPtr<IScalarProp> member;
        fx::HandOutScalar(member, v);
        group->Add(member.Get());
    }
    // A null member is skipped; the count stays at 20.
    group->Add(nullptr);
    EXPECT_EQ(group->GetCount(), 20);
    // Written past the handles, to show that the group reads the member's current number and keeps
    // no copy.
    values[0] = 4.0;
    EXPECT_EQ(group->GetValue(), 4.0);
    group->SetValue(300.0);
    for (double v : values) {
        EXPECT_EQ(v, 300.0);
    }
}

TEST(PropHandles, GroupHandleReleasesItsMembers)
{
    double value = 0.0;
    fx::RefPtr<IScalarProp> member;
    fx::HandOutScalar(member, value);
    auto* impl = static_cast<CScalarPropImpl*>(member.Get());
    {
        const auto group = fx::MakeRef<CScalarPropArrayImpl>();
        group->Add(member.Get());
        // Adding the same member twice takes two references, which with the local one makes 3. The
        // end of the block destroys the group, and it must give both back.
        group->Add(member.Get());
        EXPECT_EQ(impl->GetRefCount(), 3);
    }
    EXPECT_EQ(impl->GetRefCount(), 1);
}
