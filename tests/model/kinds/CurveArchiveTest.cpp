// Archive forms of curves and dependent values against exact bytes: the curve record, the class
// tag on first appearance and back references after it, the older plain-number and table forms,
// and a table of damaged inputs that must fail with a clear cause.
#include "model/kinds/DependentProp.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/tree/PointPairArchive.h"

#include "common/DamagedInputs.h"

#include "common/ArchiveBytes.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

using Points = std::vector<TPoint2d>;

// Copies the points into a vector so that they can be compared with a literal list. A null curve
// and a curve without points both give an empty result, so a test that must tell them apart has to
// check the pointer itself.
Points PointsOf(const CPieceLinearFunc* curve)
{
    if (!curve)
        return {};
    return {curve->GetPoints().begin(), curve->GetPoints().end()};
}

// SetFunction also switches the value to function mode; tests that want a constant with a curve
// call UseFunction(false) afterwards. The raw pointer comes from a temporary reference that ends
// with the statement, so the value has to hold a reference of its own.
CDependentPropImpl FunctionValue(double constant, std::initializer_list<TPoint2d> points)
{
    CDependentPropImpl value(constant);
    value.SetFunction(fx::MakeRef<CPieceLinearFunc>(points).Get());
    return value;
}

// The long form of the class tag, with schema and name, which is right for the first curve in an
// archive. A later curve of the same class is written with a short reference to this tag instead.
const Bytes kCurveTag = Bytes().newClass(0, "CPieceLinearFunc");

} // namespace

TEST(CurveArchive, CurveRecordIsTheCountThenThePointsInCurveOrder)
{
    // The points are given with x falling from 10 to 0. Sorting them on construction, writing or
    // reading would show in the bytes or in the list read back.
    const auto curve = fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{10, 2}, {0, -1.5}});
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(curve.Get()); });
    EXPECT_BYTES(bytes, Bytes().raw(kCurveTag).i32(2).f64(10).f64(2).f64(0).f64(-1.5));

    LoadBytes(bytes, [](CArchive& ar) {
        CPieceLinearFunc* read = nullptr;
        ar >> read;
        // Takes the loaded object before the assertion, which leaves the lambda on failure, so the
        // curve is released on that path as well.
        const fx::RefPtr<CPieceLinearFunc> owner(read);
        ASSERT_TRUE(read);
        EXPECT_EQ(PointsOf(read), (Points{{10, 2}, {0, -1.5}})); // not re-sorted
    });

    // A curve without points still has its class tag and a count of 0, which keeps it distinct
    // from a null curve, stored as the 16-bit tag 0.
    const QByteArray empty = StoreBytes([](CArchive& ar) { ar.WriteObject(fx::MakeRef<CPieceLinearFunc>().Get()); });
    EXPECT_BYTES(empty, Bytes().raw(kCurveTag).i32(0));
}

TEST(CurveArchive, PointTablesAndPairs)
{
    // A table is a count and its pairs with no class tag, and a single pair has no count either.
    // The 5 and 6 therefore follow the table directly, and the reader must take exactly two points
    // for the pair to come out right.
    TPoint2dArray points;
    points.Add({1, 2});
    points.Add({3, 4});
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        WritePointPairArray(ar, points);
        WriteDoublePair(ar, {5, 6});
    });
    EXPECT_BYTES(bytes, Bytes().i32(2).f64(1).f64(2).f64(3).f64(4).f64(5).f64(6));
    LoadBytes(bytes, [](CArchive& ar) {
        TPoint2dArray read;
        read.Add({-1, -1}); // reading appends
        ReadPointPairArray(ar, read);
        TPoint2d pair;
        ReadDoublePair(ar, pair);
        EXPECT_EQ(Points(read.begin(), read.end()), (Points{{-1, -1}, {1, 2}, {3, 4}}));
        EXPECT_EQ(pair, (TPoint2d{5, 6}));
    });

    // Reading from a storing archive is refused.
    StoreBytes([](CArchive& ar) {
        TPoint2dArray read;
        try {
            ReadPointPairArray(ar, read);
            // Reached when the read returned without throwing. Without this line a missing
            // exception would let the test pass.
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        }
    });
}

TEST(CurveArchive, DamagedCurveRecordsFailWithACause)
{
    // The count 3 promises 48 bytes of points where 16 follow. The count 0x7FFFFFFF would need
    // about 32 GiB, and the cause must still be endOfFile, so the reader may not depend on getting
    // that much memory first. A negative count has its own cause, and half a point ends inside the
    // y value.
    const TDamagedInput inputs[] = {
        {"no count", Bytes().raw(kCurveTag).u16(1), CArchiveException::endOfFile},
        {"count past the end", Bytes().raw(kCurveTag).i32(3).f64(0).f64(0), CArchiveException::endOfFile},
        {"huge count", Bytes().raw(kCurveTag).i32(0x7FFFFFFF), CArchiveException::endOfFile},
        {"negative count", Bytes().raw(kCurveTag).i32(-1), CArchiveException::genericException},
        {"half a point", Bytes().raw(kCurveTag).i32(1).f64(1).u32(0), CArchiveException::endOfFile},
        {"newer schema", Bytes().newClass(1, "CPieceLinearFunc").i32(0), CArchiveException::badSchema},
        {"another class", Bytes().newClass(0, "CModelProps"), CArchiveException::badClass},
        {"unknown class", Bytes().newClass(0, "CPieceLinearFunction").i32(0), CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) {
        CPieceLinearFunc* curve = nullptr;
        ar >> curve;
        delete curve;
    });
}

TEST(CurveArchive, DependentValueWritesFlagConstantAndCurveObject)
{
    const CDependentPropImpl function = FunctionValue(3.0, {{0, 1}, {10, 2}});
    CDependentPropImpl constantWithCurve = FunctionValue(4.0, {{1, 1}});
    // Turns function mode off but leaves the curve attached. The record must keep both facts: flag
    // 0 and, after the constant, the curve.
    constantWithCurve.UseFunction(false);
    // The second value shares the first one's curve: a back reference to object index 2.
    CDependentPropImpl sharing(-2.0);
    sharing.SetFunction(function.GetCurve());
    const CDependentPropImpl constant(0.5);

    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        WriteDependentProp(ar, function);
        WriteDependentProp(ar, constantWithCurve);
        WriteDependentProp(ar, sharing);
        WriteDependentProp(ar, constant);
    });
    // Index numbers are handed out in order: the curve class gets 1, the first curve 2 and the
    // second curve 3. The second value names its class with 0x8001, the class bit plus index 1;
    // the third names the whole first curve with 0x0002. The last value has no curve and writes
    // 0x0000. Writing the values in another order would change these numbers.
    EXPECT_BYTES(bytes, Bytes()
                            .u8(1).f64(3.0).raw(kCurveTag).i32(2).f64(0).f64(1).f64(10).f64(2)
                            .u8(0).f64(4.0).u16(0x8001).i32(1).f64(1).f64(1) // known class 1, object 3
                            .u8(1).f64(-2.0).u16(0x0002)
                            .u8(0).f64(0.5).u16(0x0000));

    LoadBytes(bytes, [&](CArchive& ar) {
        // The last value starts with a curve of its own, so the null reference in its record has
        // to remove it and not merely leave it alone.
        CDependentPropImpl a, b, c, d = FunctionValue(7, {{7, 7}});
        ReadDependentProp(ar, a);
        ReadDependentProp(ar, b);
        ReadDependentProp(ar, c);
        ReadDependentProp(ar, d);
        EXPECT_TRUE(a.Compare(function));
        EXPECT_TRUE(b.Compare(constantWithCurve));
        EXPECT_TRUE(c.Compare(sharing));
        EXPECT_EQ(c.GetCurve(), a.GetCurve()); // shared again after loading
        // The two references are those of a and c, which share one curve.
        EXPECT_EQ(a.GetCurve()->GetRefCount(), 2);
        EXPECT_TRUE(d.Compare(constant));
        EXPECT_EQ(d.GetCurve(), nullptr);
    });
}

TEST(CurveArchive, StoredFunctionModeWithoutACurveLoadsAsConstantMode)
{
    // The flag says function, but the curve reference is 0. The reader must drop to constant mode,
    // since a value in function mode without a curve would have nothing to evaluate.
    const QByteArray bytes = Bytes().u8(1).f64(9.0).u16(0);
    LoadBytes(bytes, [](CArchive& ar) {
        CDependentPropImpl value;
        ReadDependentProp(ar, value);
        EXPECT_FALSE(value.IsFunction());
        EXPECT_EQ(value.GetValue(), 9.0);
        EXPECT_EQ(value.GetSign(), 1);
    });
}

TEST(CurveArchive, DamagedDependentValuesFailAndKeepTheInvariant)
{
    const TDamagedInput inputs[] = {
        {"empty", QByteArray(), CArchiveException::endOfFile},
        {"no constant", Bytes().u8(1).u32(0), CArchiveException::endOfFile},
        {"no curve", Bytes().u8(1).f64(2.0), CArchiveException::endOfFile},
        {"truncated curve", Bytes().u8(1).f64(2.0).raw(kCurveTag).i32(2).f64(0), CArchiveException::endOfFile},
        {"curve of another class", Bytes().u8(1).f64(2.0).newClass(0, "CModelProps"), CArchiveException::badClass},
        {"back reference to nothing", Bytes().u8(1).f64(2.0).u16(0x0005), CArchiveException::badIndex},
    };
    for (const TDamagedInput& c : inputs) {
        // Starts in function mode with a curve, so a read that stops halfway has something to
        // damage. In the case "no curve" the flag and the constant 2.0 are there and the data ends
        // before the reference.
        CDependentPropImpl value = FunctionValue(1.0, {{0, 1}});
        EXPECT_EQ(LoadCause(c.bytes, [&](CArchive& ar) { ReadDependentProp(ar, value); }), c.cause) << c.what;
        // Whatever was read, a value in function mode has a curve.
        EXPECT_TRUE(!value.IsFunction() || value.GetCurve()) << c.what;
    }
}

TEST(CurveArchive, OlderPlainNumberForm)
{
    // This form is eight bytes, with neither a flag nor a curve reference. Reading it switches to
    // constant mode and also removes the old curve, unlike the table form below, which keeps it.
    LoadBytes(Bytes().f64(42.5), [](CArchive& ar) {
        CDependentPropImpl value = FunctionValue(1.0, {{0, 1}});
        ReadDependentPropAsConstant(ar, value);
        EXPECT_FALSE(value.IsFunction());
        EXPECT_EQ(value.GetValue(), 42.5);
        EXPECT_EQ(value.GetCurve(), nullptr);
    });
}

TEST(CurveArchive, OlderTableFormWithoutASwitch)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool isFunction;
        double constant;
        Points points;
    };
    // The number of points decides the mode. With none the constant becomes 0, with one its y
    // becomes the constant, so (5, 7) gives 7, and with three the value becomes a function that
    // keeps its constant 6. The points stay in file order: 30, 10, 20.
    const Case cases[] = {
        {"no points", Bytes().i32(0), false, 0.0, {{0, 1}}},
        {"one point", Bytes().i32(1).f64(5).f64(7), false, 7.0, {{0, 1}}},
        {"three points", Bytes().i32(3).f64(30).f64(1).f64(10).f64(2).f64(20).f64(3), true, 6.0,
         {{30, 1}, {10, 2}, {20, 3}}},
    };
    for (const Case& c : cases) {
        LoadBytes(c.bytes, [&](CArchive& ar) {
            CDependentPropImpl value = FunctionValue(6.0, {{0, 1}});
            // Function mode is off before reading, so in the case of three points it can have been
            // turned on by the reader alone.
            value.UseFunction(false);
            ReadLegacyCurveProp(ar, value);
            EXPECT_EQ(value.IsFunction(), c.isFunction) << c.what;
            EXPECT_EQ(value.GetValue(), c.constant) << c.what;
            EXPECT_EQ(PointsOf(value.GetCurve()), c.points) << c.what; // constant mode keeps the old curve
        });
    }

    EXPECT_EQ(LoadCause(Bytes().i32(-2), [](CArchive& ar) {
                  CDependentPropImpl value;
                  ReadLegacyCurveProp(ar, value);
              }),
              CArchiveException::genericException);
    // Two points are announced and one is present, so the data ends at the second. The negative
    // count above fails with a different cause because no number of bytes could satisfy it.
    EXPECT_EQ(LoadCause(Bytes().i32(2).f64(1).f64(1), [](CArchive& ar) {
                  CDependentPropImpl value;
                  ReadLegacyCurveProp(ar, value);
              }),
              CArchiveException::endOfFile);
}
