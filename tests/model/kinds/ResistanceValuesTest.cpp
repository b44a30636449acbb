// The groups of values of the resistance kinds: their defaults, the ranges their setters keep,
// their archive forms and what they compute.
#include "model/kinds/ResistanceValues.h"

#include "model/kinds/PieceLinearFunc.h"

#include "model/kinds/KindTestSupport.h"
#include "model/kinds/ResistanceTestSupport.h"

#include "common/ArchiveBytes.h"
#include "common/Numbers.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>

using namespace fxtest;

namespace {

// Both sides pass through Hex, so a mismatch is reported as two hex strings that can be read side
// by side.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))


// A setter of one group, the value it must take, and the values it must refuse.
template <class T>
struct TSetter
{
    const char* what;
    // std::function takes a member function pointer as well as a lambda, which lets a setter of
    // two arguments such as SetSlats stand in the same table with its other argument fixed.
    std::function<bool(T&, double)> set;
    std::function<double(const T&)> get;
    // Has to differ from the default, or a setter that did nothing would pass: the plate's open
    // ratio starts at 0.5 and is set to 1.0.
    double good;
    // The list does not own its numbers. They live as long as the table it was written in, so a
    // copy of an entry must not outlive that table.
    std::initializer_list<double> bad;
};

// Tries the refusals first, on one default object per setter, then the good value on that same
// object. A setter must therefore leave the old value in place when it answers false, and still
// work afterwards.
template <class T, size_t N>
void ExpectRanges(const TSetter<T> (&setters)[N])
{
    for (const TSetter<T>& s : setters) {
        T values;
        const double before = s.get(values);
        for (double bad : s.bad) {
            EXPECT_FALSE(s.set(values, bad)) << s.what << " " << bad;
            EXPECT_EQ(s.get(values), before) << s.what;
        }
        EXPECT_TRUE(s.set(values, s.good)) << s.what;
        EXPECT_EQ(s.get(values), s.good) << s.what;
    }
}

} // namespace

TEST(ResistanceValues, Defaults)
{
    const CPlateValues plate;
    EXPECT_EQ(plate.GetApproachVelocity(), 2.0);
    EXPECT_EQ(plate.GetHoleDiameter(), 0.001);
    EXPECT_EQ(plate.GetOpenRatio(), 0.5);
    const CGrilleValues grille;
    EXPECT_EQ(grille.GetApproachVelocity(), 2.0);
    EXPECT_EQ(grille.GetSlatThickness(), 0.002);
    EXPECT_EQ(grille.GetSlatPitch(), 0.01);
    EXPECT_EQ(grille.GetSlatAngle(), 0.0);
    const CLibraryFilterValues library;
    EXPECT_EQ(library.GetIndex(), 0);
    EXPECT_EQ(library.GetRatedVelocity(), 1.524);
    EXPECT_EQ(library.GetRatedPressureDrop(), 29.890668);
    EXPECT_EQ(library.GetOpenRatio(), 0.18);
    const CCustomFilterValues custom;
    EXPECT_EQ(custom.GetMode(), CCustomFilterValues::kFlowRate);
    EXPECT_EQ(custom.GetFlowRate().GetValue(), 0.02);
    EXPECT_FALSE(custom.GetFlowRate().IsFunction());
    EXPECT_EQ(custom.GetApproachVelocity(), 2.0);
    EXPECT_EQ(custom.GetPressureDrop(), 1.0);
    EXPECT_EQ(custom.GetOpenRatio(), 0.5);
}

TEST(ResistanceValues, SettersKeepTheirRanges)
{
    // An open ratio of exactly 1.0 is accepted while 0.0 is not. NaN needs its own entry because
    // it compares false with everything, so a check written as "refuse if below or equal to zero"
    // would let it in.
    const TSetter<CPlateValues> plate[] = {
        {"open ratio", &CPlateValues::SetOpenRatio, &CPlateValues::GetOpenRatio, 1.0, {0.0, -0.2, 1.2, kNaN}},
        {"approach velocity", &CPlateValues::SetApproachVelocity, &CPlateValues::GetApproachVelocity, 0.5,
         {0.0, -1.0, kNaN, std::numeric_limits<double>::infinity()}},
        {"hole diameter", &CPlateValues::SetHoleDiameter, &CPlateValues::GetHoleDiameter, 0.003, {0.0, -0.001}},
    };
    ExpectRanges(plate);
    // Thickness and pitch go through one setter because each limits the other: the thickness must
    // stay below the pitch. With the pitch held at 0.01 a thickness of 0.01 is refused and 0.0 is
    // taken; with the thickness held at 0.002 a pitch of 0.002 is refused.
    const TSetter<CGrilleValues> grille[] = {
        {"approach velocity", &CGrilleValues::SetApproachVelocity, &CGrilleValues::GetApproachVelocity, 1.0,
         {0.0, -1.0}},
        {"slat thickness", [](CGrilleValues& g, double s) { return g.SetSlats(s, 0.01); },
         &CGrilleValues::GetSlatThickness, 0.0, {0.01, 0.02, -0.001, kNaN}},
        {"slat pitch", [](CGrilleValues& g, double p) { return g.SetSlats(0.002, p); }, &CGrilleValues::GetSlatPitch,
         0.005, {0.002, 0.001, kNaN}},
    };
    ExpectRanges(grille);
    const TSetter<CCustomFilterValues> custom[] = {
        {"approach velocity", &CCustomFilterValues::SetApproachVelocity, &CCustomFilterValues::GetApproachVelocity,
         3.0, {0.0, -3.0}},
        {"open ratio", &CCustomFilterValues::SetOpenRatio, &CCustomFilterValues::GetOpenRatio, 0.9, {0.0, 2.0}},
    };
    ExpectRanges(custom);

    CLibraryFilterValues library;
    // A refused row must leave the index and the rated values alone, hence the comparison of the
    // whole group with a fresh one.
    for (int32_t row : {-1, 13, 100}) {
        EXPECT_FALSE(library.Select(row)) << row;
        EXPECT_EQ(library, CLibraryFilterValues());
    }
    // An accepted row replaces the rated values together with the index, so the two cannot drift
    // apart.
    ASSERT_TRUE(library.Select(4));
    EXPECT_EQ(library.GetIndex(), 4);
    EXPECT_EQ(library.GetRatedPressureDrop(), 2.490889);
    EXPECT_EQ(library.GetOpenRatio(), 0.62);
}

TEST(ResistanceValues, ArchiveForms)
{
    CPlateValues plate;
    plate.SetApproachVelocity(3.0);
    CGrilleValues grille;
    grille.SetSlats(0.001, 0.004);
    // WriteSlats leaves the angle out: the grille adds only 2.0, 0.001 and 0.004 to the bytes
    // below.
    grille.SetSlatAngle(0.5); // stored apart
    CLibraryFilterValues library;
    library.Select(2);
    CCustomFilterValues custom;
    custom.SetMode(CCustomFilterValues::kVelocity);
    custom.GetFlowRate().SetValue(0.04);
    custom.SetPressureDrop(2.0);
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        plate.Write(ar);
        grille.WriteSlats(ar);
        library.WriteIndex(ar);
        library.WriteRated(ar);
        custom.WriteModeAndFlowRate(ar);
        custom.WritePoint(ar);
    });
    Bytes expected;
    // In order: the plate's velocity, hole diameter and open ratio; the grille's velocity,
    // thickness and pitch; the library row, then its rated velocity, pressure drop and open ratio.
    expected.f64(3.0).f64(0.001).f64(0.5).f64(2.0).f64(0.001).f64(0.004).i32(2).f64(1.524).f64(12.454445).f64(0.23);
    // The mode kVelocity is stored as 1, ahead of the flow rate.
    expected.i32(1);
    AppendDependent(expected, 0.04);
    expected.f64(2.0).f64(2.0).f64(0.5);
    EXPECT_BYTES(bytes, expected);

    // Files are read as they are, even where a setter would refuse the value.
    Bytes odd;
    // Each group gets something its setter refuses: a velocity of 0, a hole diameter of -1 and an
    // open ratio of 2 for the plate, a thickness equal to the pitch for the grille, and row 99 for
    // the library.
    odd.f64(0).f64(-1).f64(2).f64(0).f64(0.01).f64(0.01).i32(99).f64(0).f64(0).f64(0);
    LoadBytes(odd, [](CArchive& ar) {
        CPlateValues p;
        CGrilleValues g;
        CLibraryFilterValues l;
        p.Read(ar);
        g.ReadSlats(ar);
        l.ReadIndex(ar);
        l.ReadRated(ar);
        EXPECT_EQ(p.GetOpenRatio(), 2.0);
        EXPECT_EQ(p.GetHoleDiameter(), -1.0);
        EXPECT_EQ(g.GetSlatPitch(), 0.01);
        EXPECT_EQ(l.GetIndex(), 99);
        // Nothing computes from them.
        CAirDoc doc;
        double k = 7;
        EXPECT_FALSE(p.GetResistance(&doc, 0.001, k));
        const auto node = fx::MakeRef<CSizedNode>(TPoint3d{0.1, 0.1, 0.1});
        // Slats as thick as their pitch leave no free area, so the grille has no resistance to
        // give even with a valid depth and node.
        EXPECT_FALSE(g.GetResistance(0.001, node.Get(), k));
    });

    // Files from before the curve knew only the velocity form.
    CCustomFilterValues old;
    old.SetModeOfOlderFiles();
    EXPECT_EQ(old.GetMode(), CCustomFilterValues::kVelocity);
}

TEST(ResistanceValues, ComparisonAndCopies)
{
    CCustomFilterValues a;
    // A curve in place of a plain number makes the copy and the comparison deal with an owned
    // object too.
    a.GetFlowRate().SetFunction(new CPieceLinearFunc({{0, 0}, {5, 0.01}}));
    CCustomFilterValues b = a;
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_NE(a.GetFlowRate().GetCurve(), b.GetFlowRate().GetCurve()); // a copy owns its curve
    const std::function<void(CCustomFilterValues&)> changes[] = {
        [](CCustomFilterValues& c) { c.SetMode(CCustomFilterValues::kVelocity); },
        [](CCustomFilterValues& c) { c.GetFlowRate().UseFunction(false); },
        [](CCustomFilterValues& c) { c.SetApproachVelocity(1.0); },
        [](CCustomFilterValues& c) { c.SetPressureDrop(3.0); },
        [](CCustomFilterValues& c) { c.SetOpenRatio(0.2); },
    };
    // Every change starts from a new copy of a, so the one value it touches is the only possible
    // difference. Both directions are asked because IsEqual is a method of one side and could miss
    // what the other holds.
    for (const auto& change : changes) {
        CCustomFilterValues c = a;
        change(c);
        EXPECT_FALSE(a.IsEqual(c));
        EXPECT_FALSE(c.IsEqual(a));
    }
    // The angle counts in the comparison although WriteSlats does not store it.
    CGrilleValues g;
    CGrilleValues angled;
    angled.SetSlatAngle(0.1);
    EXPECT_FALSE(g == angled);
}

TEST(ResistanceValues, WhatTheGroupsCompute)
{
    CAirDoc doc;
    const auto node = fx::MakeRef<CSizedNode>(TPoint3d{0.1, 0.2, 0.001});
    const CGrilleValues grille;
    double k = 0;
    // See the correlation tests: the default slats over a width of 0.1 at a depth of 0.001.
    ASSERT_TRUE(grille.GetResistance(0.001, node.Get(), k));
    EXPECT_NEAR(k, 385.1340036378157, 1e-9);
    // The grille takes its width from the node, so without one there is no answer; a depth of zero
    // is refused as well. Callers must look at the returned bool before they use k.
    EXPECT_FALSE(grille.GetResistance(0.001, nullptr, k));
    EXPECT_FALSE(grille.GetResistance(0.0, node.Get(), k));
    // One minus thickness over pitch: 1 - 0.002 / 0.01 = 0.8. The tolerance only allows for
    // rounding.
    EXPECT_NEAR(grille.GetFreeAreaRatio(), 0.8, 1e-15);
    EXPECT_FALSE(grille.IsAngleFactorClamped());

    const CPlateValues plate;
    ASSERT_TRUE(plate.GetResistance(&doc, 0.001, k));
    EXPECT_NEAR(k, 2786.4210307261934, 1e-8);
    EXPECT_FALSE(plate.GetResistance(nullptr, 0.001, k));
    // A document without global settings has no viscosity to offer, and the plate then fails just
    // as it does without a document.
    CActiveDoc noSettings;
    EXPECT_FALSE(plate.GetResistance(&noSettings, 0.001, k));
}
