// The loss correlations of perforated plates and grilles, as tables of hand-computed values,
// and the built-in library of filter media.
#include "model/kinds/ResistanceCorrelations.h"

#include "model/kinds/FilterLibrary.h"

#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fx;

namespace {

// Q = (0.707 √(1 - f) + 1 - f)², the turbulent loss of a plate of open ratio f.
double Q(double f)
{
    return std::pow(0.707 * std::sqrt(1.0 - f) + 1.0 - f, 2.0);
}

} // namespace

TEST(PerforatedPlate, LossAcrossTheReynoldsRange)
{
    struct Row
    {
        double f;
        double re;
        double zeta;
    };
    const Row rows[] = {
        // Re ≥ 100000: ζ = Q / f² = (0.707·√0.5 + 0.5)² / 0.25 = 0.999849 / 0.25
        {0.5, 200000, 3.999395977195557},
        {0.5, 100000, 3.999395977195557},
        // Re = 25 exactly: ε = 0.34, ζφ = 1.1; ζ = 0.34·Q/0.25 + 1.1/0.25 = 1.359795 + 4.4
        {0.5, 25, 5.75979463224649},
        // f = 0.65 between the rows 0.6 and 0.7, Re = 25 on the axis: ζφ = (0.85 + 0.58) / 2 = 0.715;
        // ζ = 0.34·Q(0.65)/0.4225 + 0.715/0.4225
        {0.65, 25, 0.34 * Q(0.65) / 0.4225 + 0.715 / 0.4225},
        // f = 0.65, Re = 30 on neither axis: ε = 0.34 + 0.02·5/15 = 0.346667; ζφ bilinear from
        // 0.85, 0.58 (Re 25) and 0.56, 0.37 (Re 40): (10·0.05·0.85 + 10·0.05·0.58 + 0.05·5·0.56 +
        // 0.05·5·0.37) / (0.1·15) = 0.9475 / 1.5 = 0.631667
        {0.65, 30, (0.34 + 0.02 * 5 / 15) * Q(0.65) / 0.4225 + (0.9475 / 1.5) / 0.4225},
        // d = 0.001, V = 2, ν = 1.5e-5: Re = 133.33; ε = 0.4 + 0.02·33.33/100 = 0.406667;
        // ζφ on row 0.5 between 0.34 (Re 100) and 0.19 (Re 200): 0.29; ζ = 0.406667·Q/0.25 + 0.29/0.25
        {0.5, 0.001 * 2 / 1.5e-5, 2.7864210307261934},
        // Row 0.6 between Re 10000 (0.01) and 20000 (0): a missing value gives ζφ = 0;
        // ε = (0.74 + 0.81) / 2 = 0.775; ζ = 0.775·Q(0.6)/0.36
        {0.6, 15000, 0.775 * Q(0.6) / 0.36},
        // 10 ≤ Re < 25: (0.32 + 0.02·(15 - 10)/15)·Q/0.25 + 33/(0.25·15) = 1.306469 + 8.8
        {0.5, 15, 10.10646935255055},
        // Re = 10: 0.32·Q/0.25 + 33/(0.25·10) = 1.279807 + 13.2
        {0.5, 10, 14.479806712702578},
        // Re < 10: 33 / (0.25·5)
        {0.5, 5, 26.4},
        // A fully open plate at high Reynolds numbers loses nothing: Q(1) = 0.
        {1.0, 200000, 0.0},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(PerforatedPlateLoss(r.f, r.re), r.zeta, 1e-12 * std::max(1.0, r.zeta)) << r.f << " " << r.re;
    }
}

TEST(PerforatedPlate, ResistanceIsTheLossOverTheThickness)
{
    double k = 0;
    // f = 0.5, d = 0.01, V = 300, ν = 1.5e-5: Re = 200000; R = 3.999396 / 0.001
    ASSERT_TRUE(PerforatedPlateResistance({0.5, 300.0, 0.01, 0.001, 1.5e-5}, k));
    EXPECT_NEAR(k, 3999.395977195557, 1e-9);
    // V = 0.1: Re = 0.001·0.1/1.5e-5 = 6.67; K = 33 / (0.25·6.67·0.001) = 19800
    ASSERT_TRUE(PerforatedPlateResistance({0.5, 0.1, 0.001, 0.001, 1.5e-5}, k));
    EXPECT_NEAR(k, 19800.0, 1e-8);

    // Inputs the correlation divides by, or reads outside its table, are refused.
    const TPlateGeometry refused[] = {
        {0.0, 2, 0.001, 0.001, 1.5e-5},  {-0.1, 2, 0.001, 0.001, 1.5e-5}, {1.01, 2, 0.001, 0.001, 1.5e-5},
        {kNaN, 2, 0.001, 0.001, 1.5e-5}, {0.5, 0, 0.001, 0.001, 1.5e-5},  {0.5, -2, 0.001, 0.001, 1.5e-5},
        {0.5, 2, 0, 0.001, 1.5e-5},      {0.5, 2, 0.001, 0, 1.5e-5},      {0.5, 2, 0.001, 0.001, 0},
        {0.5, kNaN, 0.001, 0.001, 1.5e-5},
    };
    for (const TPlateGeometry& plate : refused) {
        k = 7;
        EXPECT_FALSE(PerforatedPlateResistance(plate, k))
            << plate.openRatio << " " << plate.approachVelocity << " " << plate.holeDiameter;
        EXPECT_EQ(k, 0.0);
    }
}

TEST(Grille, AngleFactorInsideTheTable)
{
    struct Row
    {
        double freeRatio;
        double degrees;
        double k;
    };
    const Row rows[] = {
        {0.6, 0, 1.0},
        {0.3, 0, 1.0},  // no angle: 1 whatever the free ratio
        {0.6, -5, 1.0}, // nor for a negative angle
        {0.6, 10, 1.05},
        // 0.65 is itself a row: linear along the angle between 1.08 (10°) and 1.12 (15°):
        // 1.08 + 0.04·2/5
        {0.65, 12, 1.096},
        // Between rows and columns: bilinear from 1.05, 1.08 (10°) and 1.1, 1.12 (15°):
        // (3·0.03·1.05 + 3·0.02·1.08 + 0.03·2·1.1 + 0.02·2·1.12) / (0.05·5) = 0.2701 / 0.25
        {0.62, 12, 1.0804},
        {0.85, 60, 14.6}, // the table's far corner
        {0.5, 60, 2.01},
    };
    for (const Row& r : rows) {
        bool clamped = true;
        EXPECT_NEAR(GrilleAngleFactor(r.freeRatio, r.degrees * kDeg, &clamped), r.k, 1e-12)
            << r.freeRatio << " " << r.degrees;
        EXPECT_FALSE(clamped) << r.freeRatio << " " << r.degrees;
    }
}

TEST(Grille, AngleFactorOutsideTheTableComesFromItsEdge)
{
    struct Row
    {
        double freeRatio;
        double degrees;
        double k;
    };
    const Row rows[] = {
        {0.4, 10, 1.06},  // row 0.5
        {0.9, 10, 1.25},  // row 0.85
        {0.6, 75, 3.22},  // column 60°
        {0.3, 80, 2.01},  // corner (0.5, 60°)
        {0.95, 90, 14.6}, // corner (0.85, 60°)
        // Between columns 10° and 15° of row 0.85: 1.25 + 0.25·2/5
        {1.0, 12, 1.35},
    };
    for (const Row& r : rows) {
        bool clamped = false;
        EXPECT_NEAR(GrilleAngleFactor(r.freeRatio, r.degrees * kDeg, &clamped), r.k, 1e-12)
            << r.freeRatio << " " << r.degrees;
        EXPECT_TRUE(clamped) << r.freeRatio << " " << r.degrees;
    }
    // Values that reach the edge only through the rounding of their conversion are on it.
    bool clamped = true;
    EXPECT_NEAR(GrilleAngleFactor((0.02 - 0.003) / 0.02, M_PI / 3, &clamped), 14.6, 1e-9);
    EXPECT_FALSE(clamped);
}

TEST(Grille, ResistanceOfSlatChannels)
{
    struct Row
    {
        const char* what;
        TGrilleGeometry grille;
        double coefficient;
        bool clamped;
    };
    const Row rows[] = {
        // g = 0.008, D = 2·0.008·0.1/0.108 = 0.0148148, l = t/D = 0.0675;
        // τ = 1.35 - 0.13·0.0675/0.2 = 1.306125; fg = 0.8;
        // ζ1 = (0.5 + 1.306125·√0.2)·0.2 + 0.04 = 0.256823; F = l;
        // K = 0.76·(0.256823 + 0.0675)·1 / (0.64·0.001)
        {"flat slats", {0.001, 0.002, 0.01, 0.0, 0.1}, 385.1340036378157, false},
        // The same at 10°: k = 1.22 on row 0.8
        {"angled slats", {0.001, 0.002, 0.01, 10 * kDeg, 0.1}, 385.1340036378157 * 1.22, false},
        // Depth ratio l = 0.05/0.0148148 = 3.375 > 2: τ = 0; ζ1 = 0.5·0.2 + 0.04 = 0.14;
        // K = 0.76·(0.14 + 3.375) / (0.64·0.05)
        {"deep channels", {0.05, 0.002, 0.01, 0.0, 0.1}, 83.48125, false},
        // Slats without thickness: fg = 1 and ζ1 = 0, but the friction l = 0.001/0.0181818 = 0.055
        // remains: K = 0.76·0.055 / 0.001
        {"slats without thickness", {0.001, 0.0, 0.01, 0.0, 0.1}, 41.8, false},
        // fg = 0.4 at 10°: outside the angle table, k from row 0.5: 1.06. g = 0.004,
        // D = 2·0.004·0.1/0.104 = 0.0076923, l = 0.13, τ = 1.35 - 0.13·0.13/0.2 = 1.2655,
        // ζ1 = (0.5 + 1.2655·√0.6)·0.6 + 0.36 = 1.248151; K = 0.76·(1.248151 + 0.13)·1.06 / (0.16·0.001)
        {"free ratio below the table", {0.001, 0.006, 0.01, 10 * kDeg, 0.1}, 6938.991548558717, true},
    };
    for (const Row& r : rows) {
        TGrilleResistance result;
        ASSERT_TRUE(GrilleResistance(r.grille, result)) << r.what;
        EXPECT_NEAR(result.coefficient, r.coefficient, 1e-9 * r.coefficient) << r.what;
        EXPECT_EQ(result.angleFactorClamped, r.clamped) << r.what;
        EXPECT_GT(result.coefficient, 0.0) << r.what;
    }
}

TEST(Grille, GeometryWithoutAGapOrDepthIsRefused)
{
    const TGrilleGeometry refused[] = {
        {0.001, 0.01, 0.01, 0.0, 0.1},  // slats fill the pitch
        {0.001, 0.02, 0.01, 0.0, 0.1},  // thicker than the pitch
        {0.001, -0.001, 0.01, 0.0, 0.1}, {0.001, 0.002, 0.0, 0.0, 0.1},  {0.0, 0.002, 0.01, 0.0, 0.1},
        {-0.001, 0.002, 0.01, 0.0, 0.1}, {0.001, 0.002, 0.01, 0.0, 0.0}, {0.001, 0.002, 0.01, kNaN, 0.1},
        {kNaN, 0.002, 0.01, 0.0, 0.1},
    };
    for (const TGrilleGeometry& g : refused) {
        TGrilleResistance result;
        result.coefficient = 7;
        EXPECT_FALSE(GrilleResistance(g, result)) << g.thickness << " " << g.slatThickness << " " << g.slatPitch;
        EXPECT_EQ(result.coefficient, 0.0);
    }
}

TEST(CorrelationRanges, SettersRefuseWhatTheCorrelationsCannotUse)
{
    double member = 0.25;
    for (double bad : {0.0, -0.5, 1.0000001, kNaN}) {
        EXPECT_FALSE(SetOpenRatio(member, bad)) << bad;
        EXPECT_EQ(member, 0.25);
    }
    EXPECT_TRUE(SetOpenRatio(member, 1.0));
    EXPECT_EQ(member, 1.0);
    for (double bad : {0.0, -1.0, kNaN, std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(SetPositive(member, bad)) << bad;
        EXPECT_EQ(member, 1.0);
    }
    EXPECT_TRUE(SetPositive(member, 1e-9));
    EXPECT_TRUE(AreValidSlats(0.0, 0.01));
    EXPECT_FALSE(AreValidSlats(0.01, 0.01));
    EXPECT_FALSE(AreValidSlats(-0.001, 0.01));
}

TEST(FilterLibrary, ThirteenMediaWithTheirNames)
{
    ASSERT_EQ(GetLibraryFilterCount(), 13);
    struct Row
    {
        int32_t row;
        const char* name;
        double pressureDrop;
        double freeAreaRatio;
        double thickness;
    };
    const Row rows[] = {
        {0, "1/4'' Thick Foam Media, 60 PPI", 29.890668, 0.18, 0.00635},
        {1, "1/4'' Quadrafoam Media, 45 PPI", 17.436223, 0.2, 0.00635},
        {5, "1/2'' Thick Foam Media, 60 PPI", 62.272225, 0.09, 0.0127},
        {9, "Polyester Media, UFM-100, 1'' Thick", 34.872446, 0.11, 0.0254},
        {12, "UPR-Rigid Pad, 0.62'' Thick", 24.90889, 0.175, 0.015748},
    };
    for (const Row& r : rows) {
        const TLibraryFilter* filter = GetLibraryFilter(r.row);
        ASSERT_TRUE(filter) << r.row;
        EXPECT_EQ(GetLibraryFilterName(r.row), QString::fromUtf8(r.name));
        EXPECT_EQ(filter->pressureDrop, r.pressureDrop);
        EXPECT_EQ(filter->freeAreaRatio, r.freeAreaRatio);
        EXPECT_EQ(filter->thickness, r.thickness);
    }
    for (int32_t row = 0; row < GetLibraryFilterCount(); ++row) {
        EXPECT_EQ(GetLibraryFilter(row)->velocity, 1.524) << row;
        EXPECT_EQ(GetLibraryFilter(row)->conductivity, 0.026) << row;
        EXPECT_FALSE(GetLibraryFilterName(row).isEmpty()) << row;
    }
    EXPECT_EQ(GetLibraryFilter(-1), nullptr);
    EXPECT_EQ(GetLibraryFilter(13), nullptr);
    EXPECT_TRUE(GetLibraryFilterName(13).isEmpty());
}
