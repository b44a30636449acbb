// Node frames: the axis-map algebra against independent rotation matrices, composition and
// inversion checked on points, the quarter-turn counts, matrices, labels and the exact archive form.
#include "model/tree/NodeFrame.h"

#include "common/ArchiveBytes.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include "common/DamagedInputs.h"
#include "model/tree/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// All 48 signed permutations of the axes, the 24 rotations and the 24 mirrored maps.
std::vector<AxisMap> AllMaps()
{
    std::vector<AxisMap> maps;
    // The array must start in ascending order, because next_permutation stops after the last
    // ordering; from here it visits all 6, which with 8 sign patterns gives 48 maps.
    int perm[3] = {0, 1, 2};
    do {
        for (int signs = 0; signs < 8; ++signs) {
            AxisMap m;
            for (int i = 0; i < 3; ++i) {
                m.axis[i] = perm[i];
                // Bit i of the counter makes entry i negative: signs = 5 gives -1, +1, -1.
                m.sign[i] = (signs >> i) & 1 ? -1 : 1;
            }
            maps.push_back(m);
        }
    } while (std::next_permutation(perm, perm + 3));
    return maps;
}

// The determinant of the map's matrix: +1 for a rotation, -1 for a mirror.
int Determinant(const AxisMap& m)
{
    double r[9];
    NodeFrame f;
    f.map = m;
    f.GetRotationMatrix3(r);
    // Expands along the first row. The entries are 0, +1 or -1, so the result is a whole number
    // and the cast loses nothing.
    return static_cast<int>(r[0] * (r[4] * r[8] - r[5] * r[7]) - r[1] * (r[3] * r[8] - r[5] * r[6]) +
                            r[2] * (r[3] * r[7] - r[4] * r[6]));
}



// The rotation by n quarter turns about axis k, from its cosine and sine, row-major.
void RotationMatrix(int k, int n, int r[9])
{
    const double angle = n * std::numbers::pi / 2;
    // Rounding is needed because the cosine of pi / 2 comes out as a tiny non-zero double. With n
    // = 1 this gives c = 0 and s = 1, so the z matrix carries x onto y.
    const int c = static_cast<int>(std::lround(std::cos(angle)));
    const int s = static_cast<int>(std::lround(std::sin(angle)));
    const int x[9] = {1, 0, 0, 0, c, -s, 0, s, c};
    const int y[9] = {c, 0, s, 0, 1, 0, -s, 0, c};
    const int z[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
    std::copy_n(k == 0 ? x : (k == 1 ? y : z), 9, r);
}

TEST(AxisMap, MapToParentAndMapToLocalAreExactInversesForEverySignedPermutation)
{
    // The magnitudes lie so far apart that 1e-300 would vanish in a sum with either other value.
    // Exact equality still holds because a map only moves and negates components.
    const TPoint3d v{0.1, -2.7, 1e-300};
    int rotations = 0;
    for (const AxisMap& m : AllMaps()) {
        ASSERT_TRUE(m.IsValid());
        rotations += Determinant(m) == 1;
        EXPECT_EQ(m.MapToLocal(m.MapToParent(v)), v);
        EXPECT_EQ(m.MapToParent(m.MapToLocal(v)), v);
        // MapToParent is the rotation matrix applied to the vector.
        NodeFrame f;
        f.map = m;
        double r[9];
        f.GetRotationMatrix3(r);
        const TPoint3d w = m.MapToParent(v);
        for (int i = 0; i < 3; ++i) {
            // Each row of the matrix has a single +1 or -1, and the two zero products do not
            // change the sum, so no tolerance is needed.
            EXPECT_EQ(w[i], r[3 * i] * v.x + r[3 * i + 1] * v.y + r[3 * i + 2] * v.z);
        }
    }
    // Half of the 48 maps are rotations, as flipping one sign turns a rotation into a mirror and
    // back.
    EXPECT_EQ(rotations, 24);
}

// MakeMap takes an axis and a sign for each of the three entries. A valid map uses each of the
// axes 0 to 2 once and has only +1 or -1 as signs.
TEST(AxisMap, ValidityRequiresASignedPermutation)
{
    EXPECT_TRUE(AxisMap().IsValid());
    EXPECT_TRUE(AxisMap().IsIdentity());
    EXPECT_FALSE(MakeMap(0, 1, 0, 1, 2, 1).IsValid());  // an axis twice
    EXPECT_FALSE(MakeMap(3, 1, 1, 1, 2, 1).IsValid());  // no such axis
    EXPECT_FALSE(MakeMap(-1, 0, 1, 1, 2, 1).IsValid()); // what a zero legacy value gives
    EXPECT_FALSE(MakeMap(0, 2, 1, 1, 2, 1).IsValid());  // a sign that is not +-1
}

TEST(NodeFrame, QuarterTurnTableIsTheRightHandedRotation)
{
    for (int k = 0; k < 3; ++k) {
        for (int n = 0; n < 4; ++n) {
            int expected[9];
            // The expected matrix comes from sine and cosine and shares nothing with
            // QuarterTurnMap, so an error in the table cannot hide in both.
            RotationMatrix(k, n, expected);
            NodeFrame f;
            f.map = QuarterTurnMap(k, n);
            double r[9];
            f.GetRotationMatrix3(r);
            for (int i = 0; i < 9; ++i) {
                EXPECT_EQ(r[i], expected[i]) << "axis " << k << ", turns " << n << ", element " << i;
            }
        }
    }
    EXPECT_EQ(QuarterTurnAngle(0), 0.0);
    EXPECT_EQ(QuarterTurnAngle(1), std::numbers::pi / 2);
    EXPECT_EQ(QuarterTurnAngle(2), std::numbers::pi);
    // The angles are compared exactly, so the function has to return the same double as this
    // expression.
    EXPECT_EQ(QuarterTurnAngle(3), 3 * std::numbers::pi / 2);
}

TEST(NodeFrame, RotationsTurnAboutTheLocalAxisAndKeepTheTranslation)
{
    NodeFrame f;
    f.RotateQuarterTurns(2, 1);
    // This fixes the direction of a positive turn: one quarter about z takes +x to +y.
    EXPECT_EQ(f.map.MapToParent({1, 0, 0}), (TPoint3d{0, 1, 0}));

    // Four quarter turns about any axis give back the starting frame, whatever it is.
    const NodeFrame start = MakeFrame(1, 2, 3, MakeMap(2, -1, 0, 1, 1, 1));
    for (int k = 0; k < 3; ++k) {
        NodeFrame g = start;
        for (int i = 0; i < 4; ++i) {
            g.RotateQuarterTurns(k, 1);
            // The frame must differ after one, two and three turns; without this check a turn that
            // did nothing would pass the comparison after the loop.
            if (i < 3) {
                EXPECT_NE(g, start);
            }
        }
        EXPECT_EQ(g, start);
    }

    // The turn is about the node's own axis: a point on that local axis stays where it was.
    for (int k = 0; k < 3; ++k) {
        TPoint3d onAxis;
        onAxis[k] = 2.5;
        NodeFrame g = start;
        g.RotateQuarterTurns(k, 1);
        // The starting map permutes the axes, so a turn made about the parent's axis k would move
        // this point and fail here.
        EXPECT_EQ(g.LocalToParent(onAxis), start.LocalToParent(onAxis));
        EXPECT_EQ(g.translation, start.translation);
    }

    // Out-of-range arguments leave the frame alone or count turns modulo 4.
    NodeFrame g = start;
    // Axis 3 does not exist, and the call must change nothing.
    g.RotateQuarterTurns(3, 1);
    EXPECT_EQ(g, start);
    // Five turns count as 5 modulo 4 = 1.
    g.RotateQuarterTurns(1, 5);
    NodeFrame once = start;
    once.RotateQuarterTurns(1, 1);
    EXPECT_EQ(g, once);
}

// The two compound turns lay a box whose size was permuted back onto the original extents.
TEST(NodeFrame, CompoundTurnsPermuteTheExtents)
{
    // The three extents differ, so any wrong permutation shows up in the box size.
    const TPoint3d extents{1, 2, 4};
    struct Case
    {
        void (NodeFrame::*turn)();
        TPoint3d localSize;
    };
    const Case cases[] = {
        {&NodeFrame::RotateYThenZ, {extents.y, extents.z, extents.x}},
        {&NodeFrame::RotateYBackThenXBack, {extents.z, extents.x, extents.y}},
    };
    for (const Case& c : cases) {
        NodeFrame f;
        (f.*c.turn)();
        EXPECT_EQ(Determinant(f.map), 1);
        // For the first case the local size is (2, 4, 1). Turning about y and then z maps (x, y,
        // z) to (z, x, y), which gives (1, 2, 4), the original extents.
        const TBox3d box = TBox3d::FromPoints(f.translation, f.LocalToParent(c.localSize));
        EXPECT_EQ(box.GetSize(), extents);
    }
    NodeFrame a, b;
    a.RotateYThenZ();
    b.RotateQuarterTurns(1, 1);
    // The second turn is about the local z axis as the first turn left it, so swapping these two
    // calls would give another frame.
    b.RotateQuarterTurns(2, 1);
    EXPECT_EQ(a, b);
}

TEST(NodeFrame, CompositionAgreesOnPointsAndAllThreeFormsAgree)
{
    const std::vector<AxisMap> maps = AllMaps();
    // These coordinates and the translations below are exact in binary, so sums taken in a
    // different order still compare equal.
    const TPoint3d p{0.5, -3, 7.25};
    // Steps of 5 and 7 sample 10 and 7 of the 48 maps, 70 pairs in all, with rotations and mirrors
    // mixed.
    for (size_t i = 0; i < maps.size(); i += 5) {
        for (size_t j = 0; j < maps.size(); j += 7) {
            const NodeFrame A = MakeFrame(1, -2, 0.5, maps[i]);
            const NodeFrame B = MakeFrame(-4, 0.25, 3, maps[j]);
            NodeFrame product;
            product.SetProduct(A, B);
            // The product applies B first and A second. Multiply puts its argument on the right of
            // the frame and PreMultiply on the left, which is why the first starts from A and the
            // second from B.
            EXPECT_EQ(product.LocalToParent(p), A.LocalToParent(B.LocalToParent(p)));

            NodeFrame multiplied = A;
            multiplied.Multiply(B);
            NodeFrame preMultiplied = B;
            preMultiplied.PreMultiply(A);
            EXPECT_EQ(product, multiplied);
            EXPECT_EQ(product, preMultiplied);

            // Either argument may be the frame being set.
            NodeFrame aliasA = A;
            // The result overlaps an operand, so SetProduct must not overwrite a part of the frame
            // that it still has to read.
            aliasA.SetProduct(aliasA, B);
            NodeFrame aliasB = B;
            aliasB.SetProduct(A, aliasB);
            EXPECT_EQ(aliasA, product);
            EXPECT_EQ(aliasB, product);
        }
    }
}

TEST(NodeFrame, InverseUndoesTheFrameForEveryMap)
{
    const TPoint3d q{2, -1.5, 0.125};
    for (const AxisMap& m : AllMaps()) {
        const NodeFrame f = MakeFrame(3, -0.5, 8, m);
        NodeFrame inverse = f;
        inverse.Invert();
        EXPECT_EQ(inverse.LocalToParent(q), f.ParentToLocal(q));
        EXPECT_EQ(f.LocalToParent(inverse.LocalToParent(q)), q);

        NodeFrame product;
        // Both orders are checked. The translation cancels only if the inverse turns it back
        // through the inverted map as well as negating it.
        product.SetProduct(f, inverse);
        EXPECT_TRUE(product.IsIdentity());
        product.SetProduct(inverse, f);
        EXPECT_TRUE(product.IsIdentity());
    }
}

TEST(NodeFrame, ConjugateReExpressesAFrameInsideAnother)
{
    const NodeFrame F = MakeFrame(1, 2, 3, MakeMap(1, -1, 2, 1, 0, -1));
    const NodeFrame T = MakeFrame(-2, 0.5, 4, MakeMap(0, 1, 2, -1, 1, 1));
    NodeFrame c = T;
    // Conjugating T by F gives F inverse o T o F: the same motion, expressed in F's own
    // coordinates.
    c.Conjugate(F);
    // F o c == T o F: moving inside F by c is moving in F's parent by T.
    NodeFrame left, right;
    left.SetProduct(F, c);
    right.SetProduct(T, F);
    EXPECT_EQ(left, right);

    // Turning about the container's axis through its origin, as the rotate command does.
    NodeFrame R;
    R.map = QuarterTurnMap(2, 1);
    R.Conjugate(F);
    NodeFrame turned = F;
    // F o (F inverse o R o F) is R o F, so multiplying on the right by the conjugated turn equals
    // turning the whole frame in its container, translation included.
    turned.Multiply(R);
    const TPoint3d p{1, 1, 1};
    const TPoint3d before = F.LocalToParent(p);
    // Here the point starts at (0, 3, 2) in the container, and the quarter turn about z takes it
    // to (-3, 0, 2).
    EXPECT_EQ(turned.LocalToParent(p), (TPoint3d{-before.y, before.x, before.z}));
}

TEST(NodeFrame, TranslateLocalAndParentToLocalUseTheFramesOwnAxes)
{
    NodeFrame f = MakeFrame(10, 20, 30, MakeMap(1, -1, 0, 1, 2, 1));
    f.TranslateLocal({1, 2, 3});
    // The map takes (1, 2, 3) to (-2, 1, 3), and added to (10, 20, 30) that gives (8, 21, 33).
    EXPECT_EQ(f.translation, (TPoint3d{8, 21, 33}));
    EXPECT_EQ(f.ParentToLocal(f.LocalToParent({4, 5, 6})), (TPoint3d{4, 5, 6}));
    EXPECT_EQ(f.ParentToLocal(f.translation), (TPoint3d{}));
}

TEST(NodeFrame, GetLocalAxisNamesTheParentAxisOfALocalAxis)
{
    // Local z along parent -y, local x along parent +z, local y along parent x.
    const NodeFrame f = MakeFrame(0, 0, 0, MakeMap(1, 1, 2, -1, 0, 1));
    // An entry of the map names the local axis that feeds that parent axis, so GetLocalAxis has to
    // search the other way. The entries here are 1, 2, 0; local axis 0 stands in entry 2, so the
    // answer is 2.
    EXPECT_EQ(f.GetLocalAxis(0), 2);
    EXPECT_EQ(f.GetLocalAxis(1), 0);
    EXPECT_EQ(f.GetLocalAxis(2), 1);
    // An axis number outside 0 to 2 gives -1, and the label for such an axis is the empty string.
    EXPECT_EQ(f.GetLocalAxis(3), -1);

    struct Case
    {
        AxisMap map;
        int k;
        // Chooses only the case of the letter; the sign comes from the map.
        bool upper;
        const char* text;
    };
    const Case cases[] = {
        {AxisMap(), 2, true, "+Z"},
        {AxisMap(), 2, false, "+z"},
        {AxisMap(), 0, true, "+X"},
        {MakeMap(1, 1, 2, -1, 0, 1), 2, true, "-Y"},
        {MakeMap(1, 1, 2, -1, 0, 1), 0, false, "+z"},
        {MakeMap(0, -1, 1, 1, 2, 1), 0, true, "-X"},
        {AxisMap(), 5, true, ""},
    };
    for (const Case& c : cases) {
        // The frame gets a translation that must not influence the label.
        EXPECT_EQ(FormatViewAxis(MakeFrame(1, 2, 3, c.map), c.k, c.upper), QString::fromLatin1(c.text));
    }
}

TEST(NodeFrame, QuarterTurnCountsRebuildEveryRotation)
{
    for (const AxisMap& m : AllMaps()) {
        // Mirrored maps are skipped because no series of turns can produce one.
        if (Determinant(m) != 1)
            continue;
        NodeFrame f;
        f.map = m;
        // The starting value -1 lies outside the accepted range, so a count that is never written
        // fails the checks below.
        int rx = -1, ry = -1, rz = -1;
        f.GetQuarterTurns(rx, ry, rz);
        for (int r : {rx, ry, rz}) {
            EXPECT_GE(r, 0);
            EXPECT_LE(r, 3);
        }
        // About x first, then y, then z, all about the parent's axes: Rz o Ry o Rx.
        NodeFrame rebuilt;
        // RotateQuarterTurns turns about the local axis and so appends on the right. Calling z, y,
        // x in this order therefore builds Rz o Ry o Rx; the reverse order would build another
        // rotation.
        rebuilt.RotateQuarterTurns(2, rz);
        rebuilt.RotateQuarterTurns(1, ry);
        rebuilt.RotateQuarterTurns(0, rx);
        // The maps are compared and not the counts, since 64 triples of counts share 24 rotations
        // and several triples describe the same one.
        EXPECT_EQ(rebuilt.map, m) << rx << " " << ry << " " << rz;
    }
    // A half turn about y is reported as such, not as half turns about x and z.
    NodeFrame half;
    half.RotateQuarterTurns(1, 2);
    int rx, ry, rz;
    half.GetQuarterTurns(rx, ry, rz);
    EXPECT_EQ(rx, 0);
    EXPECT_EQ(ry, 2);
    EXPECT_EQ(rz, 0);
}

TEST(NodeFrame, MatricesPlaceSignsAtTheAxesAndTheTranslationInColumnThree)
{
    const NodeFrame f = MakeFrame(1.5, -2, 3, MakeMap(1, -1, 2, 1, 0, -1));
    double m[16];
    f.GetMatrix(m, false);
    // Column-major: element (row i, column c) at m[4c + i].
    const double expected[16] = {0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1.5, -2, 3, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], expected[i]) << i;
    }
    // With true as the second argument the translation is left out, while the corner element stays
    // 1.
    f.GetMatrix(m, true);
    EXPECT_EQ(m[12], 0.0);
    EXPECT_EQ(m[13], 0.0);
    EXPECT_EQ(m[14], 0.0);
    EXPECT_EQ(m[15], 1.0);

    double r[9];
    f.GetRotationMatrix3(r);
    // This matrix is row-major, unlike the 4x4 one: the same -1 of row 0 and column 1 is at r[1].
    const double rotation[9] = {0, -1, 0, 0, 0, 1, -1, 0, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(r[i], rotation[i]) << i;
    }
}

TEST(NodeFrame, SetAxesFromSignedReadsLegacyAxisNumbers)
{
    struct Case
    {
        double a, b, c;
        AxisMap expected;
        bool valid;
    };
    // Each number is cut toward zero; its sign becomes the entry's sign and its size less one the
    // axis. So -2.5 becomes -2, which is axis 1 with sign -1. NaN is treated like 0 and gives axis
    // -1 with sign 0. NaN and -1e300 do not fit an int, and C++ leaves such a conversion
    // undefined, so they need handling before any cast.
    const Case cases[] = {
        {-3, 1, 2, MakeMap(2, -1, 0, 1, 1, 1), true},
        {1, 2, 3, AxisMap(), true},
        {1.9, -2.5, 3.99, MakeMap(0, 1, 1, -1, 2, 1), true},
        {0, 2, 3, MakeMap(-1, 0, 1, 1, 2, 1), false},
        {4, 2, 1, MakeMap(3, 1, 1, 1, 0, 1), false},
        {std::nan(""), 2, 3, MakeMap(-1, 0, 1, 1, 2, 1), false},
        {-1e300, 2, 3, MakeMap(-1, -1, 1, 1, 2, 1), false},
    };
    for (const Case& c : cases) {
        NodeFrame f = MakeFrame(1, 2, 3, MakeMap(1, -1, 0, 1, 2, -1));
        f.SetAxesFromSigned(c.a, c.b, c.c);
        EXPECT_EQ(f.map, c.expected) << c.a << " " << c.b << " " << c.c;
        // Bad numbers are not refused here: they are stored as a map that IsValid rejects, so the
        // caller has to ask.
        EXPECT_EQ(f.map.IsValid(), c.valid);
        EXPECT_EQ(f.translation, (TPoint3d{1, 2, 3}));
    }
}

// ---- Archive form -------------------------------------------------------------------------

TEST(NodeFrameArchive, WritesTheExactBytes)
{
    struct Case
    {
        NodeFrame frame;
        // Entry 0 takes bits 8 and 9 for its axis and bit 10 for a minus sign; entry 1 uses bits 4
        // to 6 and entry 2 bits 0 to 2. For the last case that is 0x200 + 0x040 + 0x005 = 0x0245.
        uint16_t word;
    };
    const Case cases[] = {
        {NodeFrame(), 0x0012},
        {MakeFrame(1.5, -2, 0.25, MakeMap(1, -1, 0, 1, 2, 1)), 0x0502}, // a quarter turn about z
        {MakeFrame(0, 0, 0, MakeMap(0, -1, 1, 1, 2, 1)), 0x0412},       // mirrored in x
        {MakeFrame(-1, 1e-3, 4, MakeMap(0, -1, 1, -1, 2, -1)), 0x0456}, // the point mirror
        {MakeFrame(0, 0, 7, MakeMap(2, 1, 0, -1, 1, -1)), 0x0245},      // a mirrored permutation
    };
    for (const Case& c : cases) {
        const QByteArray bytes = StoreBytes([&](CArchive& ar) { WriteNodeFrame(ar, c.frame); });
        const QByteArray expected = Bytes()
                                        .f64(c.frame.translation.x)
                                        .f64(c.frame.translation.y)
                                        .f64(c.frame.translation.z)
                                        .u16(c.word);
        EXPECT_EQ(Hex(bytes), Hex(expected));
        // Three doubles of 8 bytes and a 2-byte word make 26.
        EXPECT_EQ(bytes.size(), 26);
        // The target starts as a different frame, so values the reader failed to set would show.
        NodeFrame read = MakeFrame(9, 9, 9, MakeMap(2, -1, 1, -1, 0, -1));
        LoadBytes(bytes, [&](CArchive& ar) { ReadNodeFrame(ar, read); });
        EXPECT_EQ(read, c.frame);
    }
    // Spells out the bytes without the Bytes helper and so fixes the low byte first. The literal
    // needs its length of 2 because it contains a zero byte.
    EXPECT_EQ(Hex(StoreBytes([](CArchive& ar) { WriteNodeFrame(ar, NodeFrame()); })),
              Hex(QByteArray(24, '\0') + QByteArray("\x12\x00", 2)));
}

TEST(NodeFrameArchive, EveryMapRoundTrips)
{
    for (const AxisMap& m : AllMaps()) {
        // 1e-9 has no exact binary form, yet it must come back equal because the double is stored
        // unchanged.
        const NodeFrame f = MakeFrame(-0.5, 1e-9, 123.0, m);
        NodeFrame read;
        LoadBytes(StoreBytes([&](CArchive& ar) { WriteNodeFrame(ar, f); }),
                  [&](CArchive& ar) { ReadNodeFrame(ar, read); });
        EXPECT_EQ(read, f);
    }
}

TEST(NodeFrameArchive, ReadingIgnoresTheBitsThatAreAlwaysZero)
{
    NodeFrame read;
    // Starting from another map makes sure that the identity found below was really read.
    read.map = MakeMap(2, -1, 1, 1, 0, 1);
    // 0xF888 sets exactly the bits that neither an axis nor a sign uses: 3, 7 and 11 to 15.
    LoadBytes(Bytes().f64(0).f64(0).f64(0).u16(0x0012 | 0xF888), [&](CArchive& ar) { ReadNodeFrame(ar, read); });
    EXPECT_TRUE(read.IsIdentity());
}

TEST(NodeFrameArchive, DamagedDataIsRefusedAndTheFrameKept)
{
    // The inputs below copy this and append to the copy, so it stays the plain translation for the
    // case without a map word.
    const Bytes translation = Bytes().f64(1).f64(2).f64(3);
    const TDamagedInput inputs[] = {
        {"axis0 is 3", Bytes(translation).u16(0x0312), CArchiveException::genericException},
        {"axis1 is 3", Bytes(translation).u16(0x0032), CArchiveException::genericException},
        {"axis2 is 3", Bytes(translation).u16(0x0013), CArchiveException::genericException},
        {"an axis twice", Bytes(translation).u16(0x0011), CArchiveException::genericException},
        {"no map word", translation, CArchiveException::endOfFile},
        {"half a map word", Bytes(translation).u8(0x12), CArchiveException::endOfFile},
        {"half a translation", Bytes().f64(1).u32(0), CArchiveException::endOfFile},
        {"nothing", QByteArray(), CArchiveException::endOfFile},
    };
    const NodeFrame original = MakeFrame(5, 6, 7, MakeMap(1, -1, 0, 1, 2, 1));
    for (const TDamagedInput& input : inputs) {
        NodeFrame frame = original;
        EXPECT_EQ(LoadCause(input.bytes, [&](CArchive& ar) { ReadNodeFrame(ar, frame); }), input.cause) << input.what;
        // In the map cases a complete translation of (1, 2, 3) has been read before the error, so
        // the reader may assign to the frame only after everything has been read and checked.
        EXPECT_EQ(frame, original) << input.what;
    }
}

TEST(NodeFrameArchive, AMapThatCouldNotBeReadBackIsNotWritten)
{
    NodeFrame f;
    // A zero axis number leaves axis -1 in the map, which has no place in the map word.
    f.SetAxesFromSigned(0, 2, 3);
    int cause = -1;
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        // The exception is caught inside the callback so that StoreBytes can finish and hand back
        // what was written up to then.
        try {
            WriteNodeFrame(ar, f);
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
    });
    EXPECT_EQ(cause, CArchiveException::genericException);
    // Nothing may have been written, so the map has to be checked before the translation goes out.
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(NodeFrameArchive, DirectionIsChecked)
{
    NodeFrame f;
    int cause = -1;
    StoreBytes([&](CArchive& ar) {
        try {
            // The archive is open for storing, so reading from it must fail with writeOnly.
            ReadNodeFrame(ar, f);
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
    });
    EXPECT_EQ(cause, CArchiveException::writeOnly);
    cause = -1;
    // The 26 zero bytes are the size of a whole frame, so a shortage of data cannot be what makes
    // the call fail.
    LoadBytes(QByteArray(26, '\0'), [&](CArchive& ar) {
        try {
            WriteNodeFrame(ar, f);
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
    });
    EXPECT_EQ(cause, CArchiveException::readOnly);
}

} // namespace
