// The thermal via: the homogenised conductivities, density and specific heat of a via array in a
// board, computed by hand beside each row; the plating and fill tables; the plating rule
// 0 < tp < D/2; the size it owns; copies and comparison; and every stored schema.
#include "model/kinds/Props_THV.h"

#include "model/services/BoardServices.h"
#include "model/services/DocFacade.h"
#include "model/shapes/GeomFlat.h"
#include "model/tree/NodeObj.h"
#include "model/kinds/ParamTypes.h"
#include "model/services/UiOperations.h"

#include "model/kinds/KindPropsHelpers.h"
#include "model/kinds/KindTestSupport.h"

#include "common/ArchiveBytes.h"
#include "common/Numbers.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace fxtest;

namespace {

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))


void ExpectNearRelative(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected)) << what;
}

TBoardEffectiveProps Board(double kx, double ky, double kz, double density, double specificHeat,
                           double initialTemperature = -1.0)
{
    TBoardEffectiveProps board;
    board.conductivity[0] = kx;
    board.conductivity[1] = ky;
    board.conductivity[2] = kz;
    board.density = density;
    board.specificHeat = specificHeat;
    board.initialTemperature = initialTemperature;
    return board;
}

// A board subsystem that knows one layered board: the node given to it.
class OneBoard final : public IBoardViaServices
{
public:
    OneBoard(const CNodeObj* member, const TBoardEffectiveProps& props) : m_member(member), m_props(props) {}
    bool GetEnclosingBoardProps(const CNodeObj* node, TBoardEffectiveProps& props) const override
    {
        if (node != m_member)
            return false;
        props = m_props;
        return true;
    }

private:
    const CNodeObj* m_member;
    TBoardEffectiveProps m_props;
};

// Vias with every value away from its default, homogenised in a board.
CProps_THV MakeFullVias()
{
    CProps_THV thv;
    EXPECT_TRUE(thv.SetViaGeometry(0.001, 0.0001));
    thv.SetViaCount(36);
    thv.SetPlatingMaterialIndex(CProps_THV::kPlatingCustom);
    thv.SetPlating({300.0, 8500.0, 390.0});
    thv.SetFillMaterialIndex(CProps_THV::kFillCustom);
    thv.SetFill({50.0, 15000.0, 170.0});
    EXPECT_TRUE(thv.SetFillPercentage(40.0));
    const TBoardEffectiveProps board = Board(20, 20, 0.3, 1900, 1100, 300.0);
    EXPECT_TRUE(thv.ComputeEffectiveProps(0.01, 0.01, 0.0016, &board));
    return thv;
}

// A record of the schema: plating (300, 8500, 390), fill (50, 15000, 170), effective
// conductivities (10, 20, 30), density 4000, specific heat 500, initial temperature 300; schema 2
// stores the count N and 40 % fill of custom materials, schemas 0 and 1 a grid of a by b vias.
Bytes ViaRecord(unsigned schema, double D, double tp, int32_t N, int32_t a = 0, int32_t b = 0)
{
    Bytes r;
    r.newClass(schema, "CProps_THV").newClass(0, "CModelProps").f64(D).f64(tp);
    if (schema <= 1)
        r.f64(1.5).f64(2.5).i32(a).i32(b);
    r.f64(300.0).f64(50.0).f64(10.0).f64(20.0).f64(30.0);
    if (schema >= 1)
        r.f64(4000.0).f64(500.0).f64(300.0).f64(8500.0).f64(390.0).f64(15000.0).f64(170.0);
    if (schema >= 2)
        r.i32(N).f64(40.0).i32(2).i32(2);
    return r;
}

} // namespace

TEST(ThermalVia, DefaultsAreCopperViasOutsideABoard)
{
    const fx::RefPtr<CModelProps> made(CreateModelProps(22));
    const auto* thv = dynamic_cast<const CProps_THV*>(made.Get());
    ASSERT_TRUE(thv);
    EXPECT_EQ(thv->GetKindIndex(), 22);
    ExpectPlacedCopyIsItself(*made);
    EXPECT_EQ(thv->GetViaDiameter(), 0.0003048);
    EXPECT_EQ(thv->GetPlatingThickness(), 0.0000254);
    EXPECT_EQ(thv->GetViaCount(), 100);
    EXPECT_EQ(thv->GetPlatingMaterialIndex(), CProps_THV::kPlatingCopper);
    EXPECT_EQ(thv->GetPlating().conductivity, 398.085);
    EXPECT_EQ(thv->GetPlating().density, 9000.784);
    EXPECT_EQ(thv->GetPlating().specificHeat, 385.0217);
    EXPECT_EQ(thv->GetFillMaterialIndex(), CProps_THV::kFillNone);
    EXPECT_EQ(thv->GetFill().conductivity + thv->GetFill().density + thv->GetFill().specificHeat, 0.0);
    EXPECT_EQ(thv->GetFillPercentage(), 0.0);
    for (int32_t axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(thv->GetEffectiveConductivity()[axis], 398.085) << axis;
    }
    EXPECT_EQ(thv->GetEffectiveDensity(), 9000.784);
    EXPECT_EQ(thv->GetEffectiveSpecificHeat(), 385.0217);
    EXPECT_EQ(thv->GetInitialTemperature(), 293.15);
    EXPECT_TRUE(thv->HasEditableProps());
    EXPECT_TRUE(thv->ManagesSize());
    for (int32_t axis = 0; axis < 3; ++axis) {
        EXPECT_TRUE(thv->IsSizeAxisEditable(axis));
    }

    struct Row
    {
        int32_t index;
        const CProps_THV::TViaMaterial* material;
        double k, rho, c;
    };
    const Row rows[] = {
        {0, CProps_THV::GetPlatingMaterial(0), 398.085, 9000.784, 385.0217},
        {1, CProps_THV::GetPlatingMaterial(1), 83.0, 8000.0, 400.0},
        {0, CProps_THV::GetFillMaterial(0), 0.0, 0.0, 0.0},
        {1, CProps_THV::GetFillMaterial(1), 57.1166, 16885.07, 167.479},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(r.material) << r.index;
        EXPECT_EQ(r.material->conductivity, r.k);
        EXPECT_EQ(r.material->density, r.rho);
        EXPECT_EQ(r.material->specificHeat, r.c);
    }
    EXPECT_EQ(CProps_THV::GetPlatingMaterial(2), nullptr); // custom
    EXPECT_EQ(CProps_THV::GetFillMaterial(2), nullptr);
    EXPECT_EQ(CProps_THV::GetFillMaterial(-1), nullptr);
}

TEST(ThermalVia, EffectivePropertiesInABoard)
{
    struct Case
    {
        const char* what;
        double D, tp;
        int32_t N;
        int32_t plating, fill; // material rows (2: the custom values below)
        CProps_THV::TViaMaterial customPlating;
        double F;
        double Lx, Ly;
        TBoardEffectiveProps board;
        double kxy, kz, rho, c;
    };
    const Case cases[] = {
        // D 0.3048 mm, tp 0.0254 mm, N 100 copper vias, empty, in 5 x 5 mm of a board (20, 20, 0.3),
        // 1900 kg/m^3, 1100 J/(kg K). R = 1.524e-4, Ri = 1.27e-4; Ao = 100 pi R^2 = 7.29659e-6,
        // Ai = 100 pi Ri^2 = 5.06707e-6, Ap = 2.22951e-6, Af = 0, Au = Ai, Ab = 25e-6 - Ao =
        // 1.77034e-5, At = 25e-6; kc = 0.0254 (air only).
        // n = 10: Sp = 2 tp n = 5.08e-4, Si = (D - 2 tp) n = 2.54e-3, Gb = 5e-3 - Sp - Si = 1.952e-3,
        // Sd = n D = 3.048e-3, E = 5e-3 - Sd = 1.952e-3.
        // ks = 5e-3 20 0.0254 398.085 / (20 0.0254 Sp + 20 398.085 Si + 0.0254 398.085 Gb) = 0.0499506;
        // kxy = (ks Sd + 20 E) / 5e-3 = 7.83845.
        // kz = (398.085 Ap + 0.3 Ab + 0.0254 Au) / At = 35.7190.
        // rho = (9000.784 Ap + 1900 Ab + 1.2 Au) / At = 2148.40; c = (385.0217 Ap + 1100 Ab + 1007 Au) / At = 1017.39.
        {"100 empty copper vias", 0.0003048, 0.0000254, 100, 0, 0, {}, 0.0, 0.005, 0.005,
         Board(20, 20, 0.3, 1900, 1100), 7.8384498923311545, 35.719014935308394, 2148.3971188808969,
         1017.3883478251481},
        // N 50, half filled with Au/Sn (57.1166, 16885.07, 167.479) in 4 x 3 mm, board (20, 10, 0.3).
        // Ao = 3.64829e-6, Ai = 2.53354e-6, Ap = 1.11476e-6, Af = Au = 1.26677e-6, Ab = 12e-6 - Ao =
        // 8.35171e-6, At = 12e-6; kc = (57.1166 + 0.0254) / 2 = 28.571.
        // n = 7 (sqrt 50 = 7.07): Sp = 3.556e-4, Si = 1.778e-3, Gb = 4e-3 - Sp - Si = 1.8664e-3,
        // Sd = 2.1336e-3, E = 3e-3 - Sd = 8.664e-4.
        // ks = 4e-3 20 28.571 398.085 / (20 28.571 Sp + 20 398.085 Si + 28.571 398.085 Gb) = 25.5682;
        // kxy = (ks Sd + 10 E) / 3e-3 = 21.0721.
        // kz = (398.085 Ap + 0.3 Ab + 57.1166 Af + 0.0254 Au) / At = 43.2216.
        // rho = (9000.784 Ap + 1900 Ab + 16885.07 Af + 1.2 Au) / At = 3941.08;
        // c = (385.0217 Ap + 1100 Ab + 167.479 Af + 1007 Au) / At = 925.323.
        {"50 vias half filled", 0.0003048, 0.0000254, 50, 0, 1, {}, 50.0, 0.004, 0.003,
         Board(20, 10, 0.3, 1900, 1100), 21.072118156469777, 43.221585980665218, 3941.0768332321572,
         925.3229519929854},
        // Aluminized copper (83, 8000, 400), D 1 mm, tp 0.1 mm, N 4 in 10 x 10 mm, board (30, 30, 0.5),
        // 2000, 1000. Ao = 4 pi 0.5e-3^2 = 3.14159e-6, Ai = 4 pi 0.4e-3^2 = 2.01062e-6, Ap = 1.13097e-6,
        // Au = Ai, Ab = 1e-4 - Ao = 9.68584e-5, At = 1e-4; kc = 0.0254.
        // n = 2: Sp = 4e-4, Si = 1.6e-3, Gb = 8e-3, Sd = 2e-3, E = 8e-3.
        // ks = 0.01 30 0.0254 83 / (30 0.0254 4e-4 + 30 83 1.6e-3 + 0.0254 83 8e-3) = 0.158069;
        // kxy = (ks 2e-3 + 30 8e-3) / 0.01 = 24.0316.
        // kz = (83 Ap + 0.5 Ab + 0.0254 Au) / At = 1.42351; rho = 2027.67; c = 993.355.
        {"aluminized plating", 0.001, 0.0001, 4, 1, 0, {}, 0.0, 0.01, 0.01, Board(30, 30, 0.5, 2000, 1000),
         24.031613749816803, 1.4235106189264493, 2027.6701427831701, 993.35490321912698},
        // Nine copper vias completely filled with Au/Sn, packed closer than the block: Lx = Ly = 2 mm
        // while the rows need Sp + Si = Sd = 3 mm, so Gb = E = 0 and Ab = max(0, 4e-6 - Ao) = 0.
        // Ri / R = 0.8: Ai / Ao = 0.64, Ap / Ao = 0.36, At = Ao; kc = kf = 57.1166.
        // n = 3: Sp = 6e-4, Si = 2.4e-3. ks = 3e-3 57.1166 398.085 / (57.1166 6e-4 + 398.085 2.4e-3)
        // = 68.9235 = kxy (no board beside the rows).
        // kz = 0.36 398.085 + 0.64 57.1166 = 143.3106 + 36.554624 = 179.865224;
        // rho = 0.36 9000.784 + 0.64 16885.07 = 14046.72704; c = 0.36 385.0217 + 0.64 167.479 = 245.794372.
        {"vias filling the block", 0.001, 0.0001, 9, 0, 1, {}, 100.0, 0.002, 0.002, Board(20, 20, 0.3, 1900, 1100),
         68.923491866957875, 179.865224, 14046.72704, 245.794372},
        // Custom plating keeps the values entered: (100, 5000, 300) in place of copper, otherwise row 1.
        // kz = (100 Ap + 0.3 Ab + 0.0254 Au) / At etc., computed like the first row with kp = 100.
        {"custom plating", 0.001, 0.0001, 4, 2, 0, {100.0, 5000.0, 300.0}, 0.0, 0.01, 0.01,
         Board(30, 30, 0.5, 2000, 1000), 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        CProps_THV thv;
        ASSERT_TRUE(thv.SetViaGeometry(c.D, c.tp)) << c.what;
        thv.SetViaCount(c.N);
        thv.SetPlatingMaterialIndex(c.plating);
        if (c.plating == CProps_THV::kPlatingCustom)
            thv.SetPlating(c.customPlating);
        thv.SetFillMaterialIndex(c.fill);
        ASSERT_TRUE(thv.SetFillPercentage(c.F)) << c.what;
        ASSERT_TRUE(thv.ComputeEffectiveProps(c.Lx, c.Ly, 0.0016, &c.board)) << c.what;
        EXPECT_EQ(thv.GetInitialTemperature(), 293.15) << c.what; // the board has none
        if (c.plating == CProps_THV::kPlatingCustom) {
            EXPECT_EQ(thv.GetPlating().conductivity, 100.0);
            EXPECT_EQ(thv.GetPlating().density, 5000.0);
            // The same areas as the aluminized row: Ap = 1.13097e-6, Au = 2.01062e-6, Ab = 9.68584e-5.
            const double Ap = 4 * kPi * (0.0005 * 0.0005 - 0.0004 * 0.0004);
            const double Au = 4 * kPi * 0.0004 * 0.0004;
            const double Ab = 1e-4 - 4 * kPi * 0.0005 * 0.0005;
            ExpectNearRelative(thv.GetEffectiveConductivity()[2], (100 * Ap + 0.5 * Ab + 0.0254 * Au) / 1e-4, c.what);
            ExpectNearRelative(thv.GetEffectiveDensity(), (5000 * Ap + 2000 * Ab + 1.2 * Au) / 1e-4, c.what);
            continue;
        }
        ExpectNearRelative(thv.GetEffectiveConductivity()[0], c.kxy, c.what);
        ExpectNearRelative(thv.GetEffectiveConductivity()[1], c.kxy, c.what);
        ExpectNearRelative(thv.GetEffectiveConductivity()[2], c.kz, c.what);
        ExpectNearRelative(thv.GetEffectiveDensity(), c.rho, c.what);
        ExpectNearRelative(thv.GetEffectiveSpecificHeat(), c.c, c.what);
    }
}

TEST(ThermalVia, MaterialsAndTheBoardsTemperature)
{
    // Outside a board: the plating's values, taken from its table row at each computation.
    CProps_THV thv;
    thv.SetPlatingMaterialIndex(CProps_THV::kPlatingCopperAluminized);
    thv.SetInitialTemperature(350.0);
    ASSERT_TRUE(thv.ComputeEffectiveProps(0.01, 0.01, 0.0016, nullptr));
    EXPECT_EQ(thv.GetPlating().conductivity, 83.0);
    for (int32_t axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(thv.GetEffectiveConductivity()[axis], 83.0);
    }
    EXPECT_EQ(thv.GetEffectiveDensity(), 8000.0);
    EXPECT_EQ(thv.GetEffectiveSpecificHeat(), 400.0);
    EXPECT_EQ(thv.GetInitialTemperature(), 293.15);

    // A custom material keeps whatever was entered.
    thv.SetPlatingMaterialIndex(CProps_THV::kPlatingCustom);
    thv.SetPlating({12.0, 3000.0, 700.0});
    thv.SetFillMaterialIndex(CProps_THV::kFillCustom);
    thv.SetFill({1.0, 2.0, 3.0});
    ASSERT_TRUE(thv.ComputeEffectiveProps(0.01, 0.01, 0.0016, nullptr));
    EXPECT_EQ(thv.GetEffectiveConductivity()[2], 12.0);
    EXPECT_EQ(thv.GetFill().density, 2.0);

    // The board body's temperature becomes the via's; a body without one leaves it.
    CProps_THV inBoard;
    inBoard.SetInitialTemperature(310.0);
    const TBoardEffectiveProps noTemperature = Board(20, 20, 0.3, 1900, 1100, -1.0);
    ASSERT_TRUE(inBoard.ComputeEffectiveProps(0.005, 0.005, 0.0016, &noTemperature));
    EXPECT_EQ(inBoard.GetInitialTemperature(), 310.0);
    const TBoardEffectiveProps warm = Board(20, 20, 0.3, 1900, 1100, 320.0);
    ASSERT_TRUE(inBoard.ComputeEffectiveProps(0.005, 0.005, 0.0016, &warm));
    EXPECT_EQ(inBoard.GetInitialTemperature(), 320.0);
}

TEST(ThermalVia, ViasThatCannotBeHomogenisedKeepTheLastValues)
{
    struct Case
    {
        const char* what;
        int32_t N;
        double tp; // an old file may hold a plating the setters refuse
        double Lx;
        TBoardEffectiveProps board;
    };
    const Case cases[] = {
        {"no via", 0, 0.0000254, 0.005, Board(20, 20, 0.3, 1900, 1100)},
        {"negative count", -4, 0.0000254, 0.005, Board(20, 20, 0.3, 1900, 1100)},
        {"plating filling the via", 100, 0.0001524, 0.005, Board(20, 20, 0.3, 1900, 1100)},
        {"no plating", 100, 0.0, 0.005, Board(20, 20, 0.3, 1900, 1100)},
        // Rows of 10 vias need 3.048 mm: Gb = 0, and with kbx = 0 ks = 0 / 0.
        {"rows through a board without conductivity", 100, 0.0000254, 0.002, Board(0, 0, 0, 1900, 1100)},
    };
    for (const Case& c : cases) {
        const auto thv = LoadPropsAs<CProps_THV>(ViaRecord(2, 0.0003048, c.tp, c.N));
        ASSERT_TRUE(thv) << c.what;
        EXPECT_EQ(thv->GetPlatingThickness(), c.tp) << c.what;
        EXPECT_FALSE(thv->ComputeEffectiveProps(c.Lx, 0.005, 0.0016, &c.board)) << c.what;
        // The stored results stay.
        EXPECT_EQ(thv->GetEffectiveConductivity()[0], 10.0) << c.what;
        EXPECT_EQ(thv->GetEffectiveConductivity()[1], 20.0) << c.what;
        EXPECT_EQ(thv->GetEffectiveConductivity()[2], 30.0) << c.what;
        EXPECT_EQ(thv->GetEffectiveDensity(), 4000.0) << c.what;
        EXPECT_EQ(thv->GetEffectiveSpecificHeat(), 500.0) << c.what;
        EXPECT_EQ(thv->GetInitialTemperature(), 300.0) << c.what;
        // Outside a board nothing is divided: the plating's values.
        EXPECT_TRUE(thv->ComputeEffectiveProps(c.Lx, 0.005, 0.0016, nullptr)) << c.what;
        EXPECT_EQ(thv->GetEffectiveConductivity()[0], 300.0) << c.what;
    }
    // The same board beside wider rows conducts nothing in the plane but is a finite result.
    CProps_THV wide;
    const TBoardEffectiveProps dead = Board(0, 0, 0, 1900, 1100);
    EXPECT_TRUE(wide.ComputeEffectiveProps(0.005, 0.005, 0.0016, &dead));
    EXPECT_EQ(wide.GetEffectiveConductivity()[0], 0.0);
}

TEST(ThermalVia, PlatingMustLieWithinTheVia)
{
    struct Case
    {
        double D, tp;
        bool accepted;
    };
    // 0 < tp < D/2: a plating of half the diameter or more leaves no core, and none is no plating.
    const Case cases[] = {
        {0.0003048, 0.0000254, true}, {0.001, 0.000499, true},  {0.001, 0.0005, false},
        {0.001, 0.0006, false},       {0.001, 0.0, false},      {0.001, -0.0001, false},
        {0.0, 0.0, false},            {-0.001, 0.0001, false},
        {std::numeric_limits<double>::quiet_NaN(), 0.0001, false},
    };
    for (const Case& c : cases) {
        CProps_THV together;
        EXPECT_EQ(together.SetViaGeometry(c.D, c.tp), c.accepted) << c.D << " " << c.tp;
        EXPECT_EQ(together.GetViaDiameter(), c.accepted ? c.D : 0.0003048);
        EXPECT_EQ(together.GetPlatingThickness(), c.accepted ? c.tp : 0.0000254);
    }
    // One at a time, each against the other's current value (D 0.3048 mm, tp 0.0254 mm).
    CProps_THV thv;
    EXPECT_FALSE(thv.SetPlatingThickness(0.0001524)); // = D/2
    EXPECT_TRUE(thv.SetPlatingThickness(0.0001));
    EXPECT_FALSE(thv.SetViaDiameter(0.0002));          // tp 0.1 mm = D/2
    EXPECT_TRUE(thv.SetViaDiameter(0.00021));
    EXPECT_EQ(thv.GetViaDiameter(), 0.00021);
    EXPECT_EQ(thv.GetPlatingThickness(), 0.0001);

    for (double F : {-1.0, 100.5}) {
        EXPECT_FALSE(thv.SetFillPercentage(F)) << F;
    }
    EXPECT_TRUE(thv.SetFillPercentage(100.0));
    EXPECT_EQ(thv.GetFillPercentage(), 100.0);
}

TEST(ThermalVia, HandlesAndParameters)
{
    CProps_THV thv;
    const TBoardEffectiveProps board = Board(20, 20, 0.3, 1900, 1100);
    ASSERT_TRUE(thv.ComputeEffectiveProps(0.005, 0.005, 0.0016, &board)); // (7.84, 7.84, 35.7)

    fx::RefPtr<IScalarProp> handle;
    ASSERT_TRUE(thv.GetConductivityProp(handle, false));
    EXPECT_EQ(handle->GetValue(), thv.GetEffectiveConductivity()[2]); // the largest: through the board
    ASSERT_TRUE(thv.GetConductivityProp(handle, true));
    EXPECT_EQ(handle->GetValue(), thv.GetEffectiveConductivity()[1]); // the smallest: ties go to the later
    ASSERT_TRUE(thv.GetDensityProp(handle));
    EXPECT_EQ(handle->GetValue(), thv.GetEffectiveDensity());
    // A handle handed out is answered with true.
    EXPECT_TRUE(thv.GetSpecificHeatProp(handle));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->GetValue(), thv.GetEffectiveSpecificHeat());
    ASSERT_TRUE(thv.GetInitialTemperatureProp(handle));
    handle->SetValue(300.0);
    EXPECT_EQ(thv.GetInitialTemperature(), 300.0);
    fx::RefPtr<IScalarPropConst> constHandle;
    ASSERT_TRUE(thv.GetInitialTemperaturePropConst(constHandle));
    EXPECT_EQ(constHandle->GetValue(), 300.0);

    for (int32_t type = 0; type < kParamTypeCount; ++type) {
        EXPECT_FALSE(thv.HasParam(type)) << type;
        EXPECT_FALSE(thv.SetParam(type, 1.0)) << type;
        double value = -1.0;
        const bool conductivity = type >= kParamConductivityX && type <= kParamConductivityZ;
        EXPECT_EQ(thv.GetParam(type, value), conductivity) << type;
        EXPECT_EQ(value, conductivity ? thv.GetEffectiveConductivity()[type - kParamConductivityX] : -1.0);
    }
}

TEST(ThermalVia, SizeGoesThroughTheProperties)
{
    CDocFacade doc;
    doc.SetMinObjectSize(0.001);
    CDocFacade* previous = CDocFacade::SetActive(&doc);

    CProps_THV thv;
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(thv.GetMinSize(x, y, z));
    EXPECT_EQ(x, 0.001);
    EXPECT_EQ(y, 0.001);
    EXPECT_EQ(z, 0.001);

    struct Case
    {
        const char* what;
        TPoint3d requested;
        TPoint3d size; // the shape's size afterwards, from (0.004, 0.004, 0.0016)
    };
    const Case cases[] = {
        {"all above the minimum", {0.005, 0.006, 0.002}, {0.005, 0.006, 0.002}},
        {"x and y below, z above", {0.0005, 0.0002, 0.002}, {0.001, 0.001, 0.002}},
        {"only x above", {0.003, 0.0, -1.0}, {0.003, 0.001, 0.001}},
        {"all below: nothing changes", {0.0005, 0.0005, 0.0005}, {0.004, 0.004, 0.0016}},
    };
    for (const Case& c : cases) {
        CGeom_Box shape;
        shape.SetSize({0.004, 0.004, 0.0016});
        thv.SetSize(c.requested, nullptr, &shape);
        EXPECT_EQ(shape.GetSize().x, c.size.x) << c.what;
        EXPECT_EQ(shape.GetSize().y, c.size.y) << c.what;
        EXPECT_EQ(shape.GetSize().z, c.size.z) << c.what;
    }
    thv.SetSize({0.005, 0.005, 0.002}, nullptr, nullptr); // no shape: nothing happens

    // Inside a layered board the effective values follow the new size.
    const auto member = fx::MakeRef<CNodeObj>();
    const OneBoard boards(member.Get(), Board(20, 20, 0.3, 1900, 1100, 305.0));
    const TServiceScope<IBoardViaServices> scope(const_cast<OneBoard*>(&boards));
    CGeom_Box shape;
    thv.SetSize({0.005, 0.005, 0.0016}, fx::MakeRef<CNodeObj>().Get(), &shape); // not in a board
    EXPECT_EQ(thv.GetEffectiveConductivity()[0], 398.085);
    thv.SetSize({0.005, 0.005, 0.0016}, member.Get(), &shape);
    EXPECT_NEAR(thv.GetEffectiveConductivity()[0], 7.8384498923311545, 1e-11); // the first row of the table
    EXPECT_EQ(thv.GetInitialTemperature(), 305.0);

    CDocFacade::SetActive(previous);
}

TEST(ThermalVia, DialogsOpenModelessOrWithACount)
{
    CProps_THV thv;
    int32_t countShown = 0;
    CUiOperations::Register(RUNTIME_CLASS(CModelProps), EUiOperation::EditModal,
                            [](CObject&, const TUiArgs&) { return TUiResult{true, 1, 0, nullptr}; });
    CUiOperations::Register(RUNTIME_CLASS(CProps_THV), EUiOperation::EditModalWithCount,
                            [&](CObject&, const TUiArgs& args) {
                                countShown = args.page;
                                return TUiResult{true, 1, -1, nullptr};
                            });
    // No modal dialog through the common operations, even when one is registered for all kinds.
    EXPECT_FALSE(thv.EditModal(nullptr, nullptr, nullptr));
    int32_t lastPage = 3;
    EXPECT_FALSE(thv.EditModalAtPage(nullptr, nullptr, 1, lastPage, nullptr));
    EXPECT_EQ(lastPage, 0);
    EXPECT_TRUE(thv.EditModalWithCount(nullptr, nullptr, nullptr, 24));
    EXPECT_EQ(countShown, 24);
    CUiOperations::Clear();
    EXPECT_FALSE(thv.EditModalWithCount(nullptr, nullptr, nullptr, -1));
}

TEST(ThermalVia, CopiesAndComparison)
{
    const CProps_THV full = MakeFullVias();
    ExpectCopiesEqual(full, CModelProps());
    ExpectChangesUnequal<CProps_THV>(full, {
        {"diameter", [](CProps_THV& p) { p.SetViaDiameter(0.0011); }},
        {"plating thickness", [](CProps_THV& p) { p.SetPlatingThickness(0.00011); }},
        {"count", [](CProps_THV& p) { p.SetViaCount(37); }},
        {"plating conductivity", [](CProps_THV& p) { p.SetPlating({301.0, 8500.0, 390.0}); }},
        {"plating density", [](CProps_THV& p) { p.SetPlating({300.0, 8501.0, 390.0}); }},
        {"plating specific heat", [](CProps_THV& p) { p.SetPlating({300.0, 8500.0, 391.0}); }},
        {"plating material", [](CProps_THV& p) { p.SetPlatingMaterialIndex(CProps_THV::kPlatingCopper); }},
        {"fill conductivity", [](CProps_THV& p) { p.SetFill({51.0, 15000.0, 170.0}); }},
        {"fill density", [](CProps_THV& p) { p.SetFill({50.0, 15001.0, 170.0}); }},
        {"fill specific heat", [](CProps_THV& p) { p.SetFill({50.0, 15000.0, 171.0}); }},
        {"fill material", [](CProps_THV& p) { p.SetFillMaterialIndex(CProps_THV::kFillNone); }},
        {"fill percentage", [](CProps_THV& p) { p.SetFillPercentage(41.0); }},
        {"initial temperature", [](CProps_THV& p) { p.SetInitialTemperature(301.0); }},
        // The results, through the base comparison of the handles and parameters 10-12.
        {"effective values", [](CProps_THV& p) { p.ComputeEffectiveProps(0.02, 0.01, 0.0016, nullptr); }},
    });
}

TEST(ThermalVia, StoresItsCurrentSchemaAndLoadsTheOlderOnes)
{
    const CProps_THV full = MakeFullVias();
    const double* k = full.GetEffectiveConductivity();
    const Bytes expected = Bytes()
                               .newClass(2, "CProps_THV").newClass(0, "CModelProps")
                               .f64(0.001).f64(0.0001).f64(300.0).f64(50.0).f64(k[0]).f64(k[1]).f64(k[2])
                               .f64(full.GetEffectiveDensity()).f64(full.GetEffectiveSpecificHeat()).f64(300.0)
                               .f64(8500.0).f64(390.0).f64(15000.0).f64(170.0)
                               .i32(36).f64(40.0).i32(2).i32(2);
    EXPECT_BYTES(StoreProps(full), expected);
    ExpectRoundTrip(full);
    ExpectRoundTrip(CProps_THV());

    // Schema 1 stored the vias as a grid of 4 by 5 and no materials: custom, so its values stay.
    const auto one = LoadPropsAs<CProps_THV>(ViaRecord(1, 0.001, 0.0001, 0, 4, 5));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetViaCount(), 20);
    EXPECT_EQ(one->GetPlatingMaterialIndex(), CProps_THV::kPlatingCustom);
    EXPECT_EQ(one->GetFillMaterialIndex(), CProps_THV::kFillCustom);
    EXPECT_EQ(one->GetFillPercentage(), 0.0);
    EXPECT_EQ(one->GetPlating().conductivity, 300.0);
    EXPECT_EQ(one->GetPlating().density, 8500.0);
    EXPECT_EQ(one->GetFill().specificHeat, 170.0);
    EXPECT_EQ(one->GetEffectiveDensity(), 4000.0);
    EXPECT_EQ(one->GetInitialTemperature(), 300.0);

    // Schema 0 stored neither densities nor specific heats nor the initial temperature.
    const auto zero = LoadPropsAs<CProps_THV>(ViaRecord(0, 0.001, 0.0001, 0, 3, 3));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->GetViaCount(), 9);
    EXPECT_EQ(zero->GetPlating().conductivity, 300.0);
    EXPECT_EQ(zero->GetFill().conductivity, 50.0);
    EXPECT_EQ(zero->GetEffectiveConductivity()[2], 30.0);
    EXPECT_EQ(zero->GetEffectiveDensity(), 9000.784);
    EXPECT_EQ(zero->GetEffectiveSpecificHeat(), 385.0217);
    EXPECT_EQ(zero->GetInitialTemperature(), 293.15);
    EXPECT_EQ(zero->GetPlating().density, 9000.784);
    EXPECT_EQ(zero->GetPlating().specificHeat, 385.0217);
    EXPECT_EQ(zero->GetFill().density, 0.0);
    EXPECT_EQ(zero->GetFill().specificHeat, 0.0);
    EXPECT_EQ(zero->GetPlatingMaterialIndex(), CProps_THV::kPlatingCustom);

    const TDamagedInput inputs[] = {
        {"newer schema", Bytes().newClass(3, "CProps_THV").newClass(0, "CModelProps"), CArchiveException::badSchema},
        {"negative grid", ViaRecord(1, 0.001, 0.0001, 0, -4, 5), CArchiveException::genericException},
        {"grid past the count's range", ViaRecord(1, 0.001, 0.0001, 0, 65536, 65536),
         CArchiveException::genericException},
    };
    ExpectLoadCauses(inputs, ReadPropsRecord);
    ExpectTruncationsFail(expected);
    ExpectTruncationsFail(ViaRecord(0, 0.001, 0.0001, 0, 3, 3));
}
