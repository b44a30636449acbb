// The QFP layout: its default parts and the numbering of its leads round the four sides, the
// split of the leads on oblong molds (never fewer than none on a side), the compact resistor and
// its blocks, and its archive schemas.
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Qfp.h"

#include "PackageTestSupport.h"
#include "ScriptedSolver.h"
#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "common/TestAppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <cmath>
#include <functional>
#include <map>

using namespace fxtest;

namespace {

// Builds QFP packages from changed layouts and compares the generated children with positions,
// sizes and materials worked out by hand. BuiltQfp() applies a change and rebuilds, and
// LeadPieces() then sorts the chip's children by the lead number in their names, so tests can
// follow a lead whatever its child index. Further tests take the lead split by itself, run the
// compact model against a scripted solver, and compare archives byte by byte with streams that
// QfpHead() composes for each schema. Lengths are in metres, except in the library row, which is
// in millimetres.
fx::RefPtr<CChipObj> BuiltQfp(const std::function<void(CChipObjLayout_Qfp&)>& change = {})
{
    return BuiltPackage<CChipObjLayout_Qfp>(kPackageQfp, change);
}

// The leads' pieces by lead number, in the order they were made.
std::map<int32_t, std::vector<const CCompObj*>> LeadPieces(const CChipObj& chip)
{
    // "Lead 11 (1)" gives lead 11, piece 1. The anchors keep out the mold, die and other parts,
    // whose names do not match.
    static const QRegularExpression name(QStringLiteral("^Lead (\\d+) \\((\\d)\\)$"));
    std::map<int32_t, std::vector<const CCompObj*>> leads;
    for (int32_t i = 0; i < chip.GetChildCount(); ++i) {
        const QRegularExpressionMatch m = name.match(chip.GetChildAt(i)->GetName());
        if (m.hasMatch()) {
            auto& pieces = leads[m.captured(1).toInt()];
            // Pieces must come in the order 1, 2, 3: with two already stored, the next has to be
            // 3. An EXPECT is used because an ASSERT cannot stand in a function that returns a
            // value.
            EXPECT_EQ(m.captured(2).toInt(), int(pieces.size()) + 1) << chip.GetChildAt(i)->GetName().toStdString();
            // The chip owns the pieces; after a rebuild the map has to be made anew.
            pieces.push_back(Part(chip, i));
        }
    }
    return leads;
}

} // namespace

TEST(QfpLayout, DefaultsBuildSixPartsAndElevenLeadsASideNumberedRoundTheMold)
{
    auto chip = BuiltQfp();
    const auto& layout = *static_cast<const CChipObjLayout_Qfp*>(chip->GetLayout());
    // In millimetres: an outline of 13.2 less 1.6 of lead at either side leaves a mold of 10.
    const double W = 0.0132, e = 0.0016, m = W - 2 * e, tm = 0.002, g = 0.00025;
    const double dt = 0.0005, dw = 0.002, tl = 0.00018, wl = 0.0004, p = 0.0008;
    // Puts the middle of the die at half the mold thickness above the air gap: 1 + 0.25 - 0.25 = 1
    // mm for its underside.
    const double zd = tm / 2 + g - dt / 2;
    EXPECT_EQ(layout.thickness, g + tm);
    ASSERT_EQ(chip->GetChildCount(), 6 + 44 * 3);
    struct TPart
    {
        const char* name;
        int32_t shape;
        TPoint3d origin, size;
    };
    // In child order, which the tests rely on for Part(). The paddle's top, the attach plate and
    // the die's underside all meet at zd. Plates have no height of their own; their thickness is
    // in their properties.
    const TPart parts[] = {
        {"Mold", kShapeBox, {e, e, 0}, {m, m, g + tm}},
        {"Leadframe", kShapeBox, {e, e, zd}, {m, m, tl}},
        {"Die", kShapeBox, {(W - dw) / 2, (W - dw) / 2, zd}, {dw, dw, dt}},
        {"Paddle", kShapeBox, {(W - 0.004) / 2, (W - 0.004) / 2, zd - 0.0002}, {0.004, 0.004, 0.0002}},
        {"Attach", kShapeRect, {(W - dw) / 2, (W - dw) / 2, zd}, {dw, dw, 0}},
        {"Air gap", kShapeRect, {e, e, 0}, {m, m, 0}},
    };
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Part(*chip, i)->GetName(), parts[i].name);
        EXPECT_EQ(Part(*chip, i)->GetShapeIndex(), parts[i].shape) << parts[i].name;
        ExpectNear(Part(*chip, i)->GetFrame().translation, parts[i].origin, parts[i].name);
        ExpectNear(Part(*chip, i)->GetSize(), parts[i].size, parts[i].name);
    }
    // Pointers are compared: the parts share the layout's materials and do not carry copies.
    EXPECT_EQ(Part(*chip, 0)->GetProps(), layout.moldProps.Get());
    EXPECT_EQ(Part(*chip, 2)->GetProps(), layout.dieProps.Get());
    EXPECT_EQ(Part(*chip, 3)->GetProps(), layout.paddleProps.Get());
    // A mix by share, 55 % at the mold's 0.7 and 45 % at 398.085, about 179.52.
    EXPECT_TRUE(Near(CChipObjLayout::PartConductivity(Part(*chip, 1)->GetProps()), 0.55 * 0.7 + 0.45 * 398.085));
    const auto& attach = *static_cast<const CProps_PLT*>(Part(*chip, 4)->GetProps());
    EXPECT_EQ(attach.GetThickness(), 5e-05);
    EXPECT_EQ(attach.GetConductivity()[1], 1.9);
    const auto& gap = *static_cast<const CProps_PLT*>(Part(*chip, 5)->GetProps());
    EXPECT_EQ(gap.GetThickness(), g);
    EXPECT_EQ(gap.GetConductivity()[0], 0.026);
    EXPECT_EQ(gap.GetEmissivity(1), 0.9);

    // 1-11 down the left side from its far end, 12-22 along the front, 23-33 up the right side,
    // 44 down to 34 along the far side; each lead's upper piece, foot and riser.
    const auto leads = LeadPieces(*chip);
    ASSERT_EQ(leads.size(), 44u);
    // Eleven leads span ten pitches and one lead width, 8.4 mm; centred on the 10 mm mold, the row
    // starts 0.8 mm in, at 2.4 mm from the outline.
    const double first = e + (m - (10 * p + wl)) / 2;
    for (const auto& [number, pieces] : leads) {
        // Stops here if a piece is missing, since the checks below index all three.
        ASSERT_EQ(pieces.size(), 3u) << number;
        const QString what = QStringLiteral("lead %1").arg(number);
        for (const CCompObj* piece : pieces) {
            EXPECT_EQ(piece->GetProps(), layout.leadProps.Get()) << number;
        }
        // Numbers fall as y grows: lead 1 stands at 2.4 + 10 x 0.8 = 10.4 mm and lead 11 at 2.4
        // mm. The foot covers the outer half of the lead length at the bottom, the upper piece the
        // inner half at zd, and the riser joins them where they meet.
        if (number <= 11) {
            const double y = first + (11 - number) * p;
            ExpectNear(pieces[0]->GetFrame().translation, {e / 2, y, zd}, what);
            ExpectNear(pieces[1]->GetFrame().translation, {0, y, 0}, what);
            ExpectNear(pieces[2]->GetFrame().translation, {e / 2, y, 0}, what);
            ExpectNear(pieces[0]->GetSize(), {e / 2, wl, tl}, what);
            ExpectNear(pieces[2]->GetSize(), {tl, wl, zd}, what);
        } else if (number <= 22) {
            const double x = first + (number - 12) * p;
            ExpectNear(pieces[0]->GetFrame().translation, {x, e / 2, zd}, what);
            ExpectNear(pieces[1]->GetFrame().translation, {x, 0, 0}, what);
            ExpectNear(pieces[2]->GetSize(), {wl, tl, zd}, what);
        } else if (number <= 33) {
            // Here the riser is set back by its own thickness, so that it ends flush with the
            // upper piece: 12.4 - 0.18 = 12.22 mm. On the left it starts at the joint and needs no
            // such shift.
            const double y = first + (number - 23) * p;
            ExpectNear(pieces[0]->GetFrame().translation, {e + m, y, zd}, what);
            ExpectNear(pieces[1]->GetFrame().translation, {1.5 * e + m, y, 0}, what);
            ExpectNear(pieces[2]->GetFrame().translation, {1.5 * e + m - tl, y, 0}, what);
        } else {
            // Counts back from 44, which stands at the low x end, to 34 at 10.4 mm, closing the
            // round.
            const double x = first + (44 - number) * p;
            ExpectNear(pieces[0]->GetFrame().translation, {x, e + m, zd}, what);
            ExpectNear(pieces[1]->GetFrame().translation, {x, 1.5 * e + m, 0}, what);
            ExpectNear(pieces[2]->GetFrame().translation, {x, 1.5 * e + m - tl, 0}, what);
        }
    }
    // The first pieces made: the left side's lead 11, then the right side's 23.
    EXPECT_EQ(Part(*chip, 6)->GetName(), "Lead 11 (1)");
    // Building goes by position and not by number: leads 11 and 23 face each other at the lowest
    // y, and each takes three children in a row.
    EXPECT_EQ(Part(*chip, 9)->GetName(), "Lead 23 (1)");
}

TEST(QfpLayout, LeadSplitTable)
{
    struct TCase
    {
        const char* what;
        double mx, my, pitch;
        int32_t leads, nx, ny;
    };
    // nx and ny are leads for one side, so both together make half the count. A square takes a
    // quarter for each side, and 46 leads therefore lose two. The first oblong row agrees with a
    // margin of (14.8 + 8.8 - 22 x 0.8) / 4 = 1.5 mm at each end: (14.8 - 3) / 0.8 = 14.75 is cut
    // to 14 along x and 8 are left for y. Swapped, (8.8 - 3) / 0.8 = 7.25 is cut to 7 and leaves
    // 15, so x and y do not simply change places.
    const TCase cases[] = {
        {"square", 0.01, 0.01, 0.0008, 44, 11, 11},
        {"square, a count that does not divide", 0.01, 0.01, 0.0008, 46, 11, 11},
        {"square within the tolerance", 0.01, 0.01 + 5e-8, 0.0008, 44, 11, 11},
        {"oblong, by the margin rule", 0.0148, 0.0088, 0.0008, 44, 14, 8},
        {"oblong the other way (the rule is not symmetric)", 0.0088, 0.0148, 0.0008, 44, 7, 15},
        {"oblong, the margin past the short side", 0.005, 0.03, 0.0008, 44, 0, 22},
        {"oblong, more than half along x", 0.03, 0.005, 0.0008, 44, 22, 0},
        {"no leads", 0.0148, 0.0088, 0.0008, 0, 0, 0},
        {"a negative count", 0.0148, 0.0088, 0.0008, -8, 0, 0},
        {"oblong without pitch", 0.0148, 0.0088, 0.0, 44, 22, 0},
    };
    for (const TCase& c : cases) {
        const CChipObjLayout_Qfp::TLeadSplit split = CChipObjLayout_Qfp::SplitLeads(c.mx, c.my, c.pitch, c.leads);
        EXPECT_EQ(split.nx, c.nx) << c.what;
        EXPECT_EQ(split.ny, c.ny) << c.what;
    }
}

TEST(QfpLayout, AnOblongMoldNumbersEachLeadOnceInsideTheOutline)
{
    // 8.2 x 33.2 mm: without the clamp -4 leads a side along x and 26 along y, 52 in all.
    const double W = 0.0082, L = 0.0332;
    auto chip = BuiltQfp([&](CChipObjLayout_Qfp& l) {
        l.width = W;
        l.length = L;
    });
    const auto leads = LeadPieces(*chip);
    ASSERT_EQ(leads.size(), 44u);
    // 44 different keys from 1 to 44 leave no gap, and three pieces under each leave no number
    // used twice.
    EXPECT_EQ(leads.begin()->first, 1);
    EXPECT_EQ(leads.rbegin()->first, 44);
    for (const auto& [number, pieces] : leads) {
        ASSERT_EQ(pieces.size(), 3u) << number;
        for (const CCompObj* piece : pieces) {
            const TPoint3d o = piece->GetFrame().translation;
            const TPoint3d s = piece->GetSize();
            // The slack of 1e-15 takes up rounding where a lead ends exactly on the outline.
            EXPECT_TRUE(o.x >= -1e-15 && o.x + s.x <= W + 1e-15 && o.y >= -1e-15 && o.y + s.y <= L + 1e-15)
                << piece->GetName().toStdString();
        }
    }
}

TEST(QfpLayout, ANonSquareMoldSplitsFourteenAndEightAndItsFarLeadsMeetTheMoldsFarEdge)
{
    // The outline is 18 x 12 mm, so a mix-up of width and length in the far side's y would show.
    const double e = 0.0016, W = 0.0148 + 2 * e, L = 0.0088 + 2 * e, tl = 0.00018;
    auto chip = BuiltQfp([&](CChipObjLayout_Qfp& l) {
        l.width = W;
        l.length = L;
    });
    const auto leads = LeadPieces(*chip);
    ASSERT_EQ(leads.size(), 44u);
    // Left 1-8, front 9-22, right 23-30, far 44 down to 31.
    for (int32_t number = 31; number <= 44; ++number) {
        const auto& pieces = leads.at(number);
        // In millimetres, the upper piece starts at the mold's edge, 10.4, the foot at 11.2 and
        // the riser at 11.02.
        EXPECT_TRUE(Near(pieces[0]->GetFrame().translation.y, L - e)) << number;
        EXPECT_TRUE(Near(pieces[1]->GetFrame().translation.y, L - e / 2)) << number;
        EXPECT_TRUE(Near(pieces[2]->GetFrame().translation.y, L - e / 2 - tl)) << number;
    }
    // Leads 8, 9 and 23 stand at the changes of side: the last on the left, the first in front and
    // the first on the right.
    EXPECT_TRUE(Near(leads.at(8).front()->GetFrame().translation.x, e / 2));
    EXPECT_TRUE(Near(leads.at(9).front()->GetFrame().translation.y, e / 2));
    EXPECT_TRUE(Near(leads.at(23).front()->GetFrame().translation.x, W - e));
}

TEST(QfpLayout, LooksFollowTheLeadsNumberWhenTheSplitChanges)
{
    auto chip = BuiltQfp();
    // Lead 30 stands on the right side of the square package.
    const auto pieces = LeadPieces(*chip).at(30);
    // Colours the foot alone, so the test can tell a look kept by piece from one spread over the
    // whole lead.
    const_cast<CCompObj*>(pieces[1])->SetVisualProps(new CVisualProps(0x123456));
    // Taken before the rebuild, after which the old pieces may no longer be used.
    const double y = pieces[1]->GetFrame().translation.y;
    // Only the width grows, which makes the mold 14.8 x 10 mm and moves the split off 11 and 11.
    static_cast<CChipObjLayout_Qfp*>(chip->GetLayoutForWrite())->width = 0.0148 + 2 * 0.0016;
    chip->Rebuild();
    // On the oblong mold lead 30 is still on the right side, elsewhere, and keeps its look.
    const auto moved = LeadPieces(*chip).at(30);
    EXPECT_EQ(moved[1]->GetVisualProps()->GetColor(), 0x123456u);
    // The upper piece of the same lead stays without the colour.
    EXPECT_NE(moved[0]->GetVisualProps()->GetColor(), 0x123456u);
    EXPECT_NE(moved[1]->GetFrame().translation.y, y);
}

TEST(QfpLayout, CountsAndMaterialsAFileCannotBuildFrom)
{
    // The count is taken as no leads, and the six parts are still built.
    auto negative = BuiltQfp([](CChipObjLayout_Qfp& l) { l.leadCount = -44; });
    EXPECT_EQ(negative->GetChildCount(), 6) << "a negative count builds no leads";
    // 1073741823 x 3 is more than an int32_t can hold. The whole package stays empty then, without
    // even the mold.
    auto huge = BuiltQfp([](CChipObjLayout_Qfp& l) { l.leadCount = std::numeric_limits<int32_t>::max() / 2; });
    EXPECT_EQ(huge->GetChildCount(), 0) << "three pieces a lead would pass the child count";
    // One missing material is enough to leave the package without children.
    auto noLeads = BuiltQfp([](CChipObjLayout_Qfp& l) { l.leadProps.Reset(); });
    EXPECT_EQ(noLeads->GetChildCount(), 0);
    // The thickness is the air gap and mold, whatever was stored.
    auto thick = BuiltQfp([](CChipObjLayout_Qfp& l) { l.thickness = 0.5; });
    EXPECT_EQ(thick->GetSize().z, 0.00025 + 0.002);
}

TEST(QfpLayout, TheCompactModelSolvesTheBlocksAndMakesOneResistor)
{
    CScriptedSolver solver(kRecordingScript);
    // Points the application at the scripted solver's folder, so it has to stand before the
    // packages that run the solver.
    CTestAppFacade app(solver.Folder());
    struct TCase
    {
        int32_t compactType;
        int32_t resistorType;
        bool runs;
    };
    // Types 0 to 2 run the solver and take its answer; type 3 takes the stored result and runs
    // nothing.
    const TCase cases[] = {{0, CProps_RES::kType14R, true},
                           {1, CProps_RES::kType2RPlus, true},
                           {2, CProps_RES::kType3Resistor, true},
                           {3, CProps_RES::kType3Resistor, false}};
    const double W = 0.0132, tm = 0.002, tl = 0.00018, kM = 0.7, kF = 0.55 * 0.7 + 0.45 * 398.085;
    for (const TCase& c : cases) {
        auto chip = BuiltQfp([&](CChipObjLayout_Qfp& l) {
            l.model = CChipObjLayout::kCompactModel;
            l.compactModelType = c.compactType;
            // 6 and 7 differ from the script's 2.5 and 1.25, so the checks below show which source
            // was used.
            l.compactModel.SetResult(6, 7);
            // The temperature on the mold and the power on the die have to reappear on the single
            // resistor.
            static_cast<CProps_SBL*>(l.moldProps.Get())->SetInitialTemperature(301);
            static_cast<CProps_SBL*>(l.dieProps.Get())->GetHeatSource().SetPower(2.5);
        });
        ASSERT_EQ(chip->GetChildCount(), 1) << c.compactType;
        const CCompObj* part = Part(*chip, 0);
        EXPECT_EQ(part->GetName(), "U1");
        ExpectNear(part->GetSize(), {W, W, 0.00225}, "the package");
        const auto& res = *static_cast<const CProps_RES*>(part->GetProps());
        EXPECT_EQ(res.GetComponentType(), c.resistorType) << c.compactType;
        EXPECT_EQ(res.GetModelGeneration(), CProps_RES::kCurrentGeneration);
        EXPECT_EQ(res.GetJunctionBoardResistance(), c.runs ? 2.5 : 6) << c.compactType;
        EXPECT_EQ(res.GetJunctionCaseResistance(), c.runs ? 1.25 : 7) << c.compactType;
        EXPECT_EQ(res.GetInitialTemperature(), 301);
        EXPECT_EQ(res.GetEmissivity(), 0.9);
        EXPECT_EQ(res.GetHeatSource().GetPower().GetValue(), 2.5);
        // Type 0 alone gets a side path: lead frame and mold act as layers side by side, weighted
        // by thickness. That is 1 / 0.0132 x 0.00218 / (0.00018 x 179.52 + 0.002 x 0.7), about
        // 4.9. The others get 1e10, which all but closes the path.
        const double side = c.compactType == 0 ? ((W + W) / 2 / (W * W)) * (tl + tm) / (tl * kF + tm * kM) : 1e10;
        EXPECT_TRUE(Near(res.GetJunctionSideResistance(), side)) << c.compactType;
    }
    // The last run's blocks: six parts and three pieces for each of the 44 leads, the die heated.
    const QList<QByteArray> input = solver.Recorded("input").split('\n');
    ASSERT_GT(input.size(), 1);
    EXPECT_EQ(input[0], "138");
    // Block 3 is the die: code 0, origin, size, conductivity 148.21, power 1.
    const int die = 1 + 2 * 12;
    // Each block takes twelve lines after the count line: kind, code, three of origin, three of
    // size, three of conductivity, power.
    EXPECT_EQ(input[die], "SOLID");
    EXPECT_EQ(input[die + 7], "0.0005");
    EXPECT_EQ(input[die + 8], "148.21");
    // The power written is 1 although the die was given 2.5; the die's own power goes to the
    // finished resistor instead.
    EXPECT_EQ(input[die + 11], "1");
    // Block 5 is the attach plate, a thin layer.
    EXPECT_EQ(input[1 + 4 * 12 + 1], "3");
}

TEST(QfpLayout, CopiesEqualityRadiationAndTheLibraryRow)
{
    CChipObjLayout_Qfp layout;
    CChipObjLayout_Qfp copy(layout);
    EXPECT_TRUE(copy.IsEqual(layout));
    // The materials are copied too, so a change to one layout's mold cannot reach the other.
    EXPECT_NE(copy.moldProps.Get(), layout.moldProps.Get());
    copy.leadLength = 0.0017;
    EXPECT_FALSE(copy.IsEqual(layout));
    // The largest of the mold thickness and footprint, 10 mm.
    EXPECT_FALSE(layout.CanDisableRadiation(0.01));
    // The limit is strict: a 10 mm mold does not pass at 0.01 but does at 0.0101.
    EXPECT_TRUE(layout.CanDisableRadiation(0.0101));
    layout.DisableRadiationIfSmall(0.0101);
    EXPECT_FALSE(static_cast<CProps_SBL*>(layout.moldProps.Get())->IsEmissivityEnabled());

    // The row gives the mold, and the last 2 mm are the leads of two opposite sides together:
    // width 10 + 2, length 12 + 2, and 1 mm for each lead.
    layout.SetFromLibraryRow(QStringLiteral("QFP64"), 10, 12, 1.4, 64, 0.22, 0.5, 2);
    EXPECT_EQ(layout.name, "QFP64");
    EXPECT_EQ(layout.leadCount, 64);
    EXPECT_TRUE(Near(layout.width, 0.012));
    EXPECT_TRUE(Near(layout.length, 0.014));
    EXPECT_TRUE(Near(layout.leadLength, 0.001));
    EXPECT_TRUE(Near(layout.moldThickness, 0.0014));
    EXPECT_TRUE(Near(layout.leadWidth, 0.00022));
    EXPECT_TRUE(Near(layout.leadPitch, 0.0005));
}

namespace {

// Composes the stream of a default layout field by field. Schemas 0 and 1 keep material values
// between the dimensions; schema 2 leaves them out, because the material objects follow after this
// head. For schema 2 the result is thus only the front of a file, while for the older ones it is a
// whole one.
Bytes QfpHead(unsigned schema)
{
    Bytes b;
    b.newClass(schema, "CChipObjLayout_Qfp").newClass(2, "CChipObjLayout").newClass(0, "CObjLayout");
    // The third number is the thickness a new layout holds, 3 mm; a build replaces it with air gap
    // plus mold, 2.25 mm.
    b.u8(0).f64(0.0132).f64(0.0132).f64(0.003).i32(0).i32(1).i32(0).i32(0).u8(0).f64(1).f64(1);
    b.f64(0.002);
    if (schema < 2)
        b.f64(0.85).f64(0.6).f64(305); // mold: emissivity, conductivity, temperature
    b.f64(0.002).f64(0.002).f64(0.0005);
    if (schema < 2)
        b.u8(0).f64(140).u16(0).u8(0).f64(0.5).u16(0); // die conductivity, die power
    // Air gap, lead count, then the lead's length, width, thickness and pitch.
    b.f64(0.00025).i32(44).f64(0.0016).f64(0.0004).f64(0.00018).f64(0.0008);
    if (schema < 2)
        b.f64(390); // lead
    b.f64(0.004).f64(0.004).f64(0.0002);
    if (schema < 2)
        b.f64(380); // paddle
    b.f64(5e-05).f64(1.9);
    if (schema < 2) {
        b.u16(0); // the retired object
        // Schema 1 alone has this tail. Its 0.75 differs from the die power of 0.5, so a reader
        // that mixes up the two is noticed.
        if (schema == 1)
            b.u8(0).f64(0.75).u16(0).u8(0).u8(0).f64(0).i32(0).u8(1); // node-bound power, table flag
    }
    return b;
}

} // namespace

TEST(QfpArchive, SchemasAgainstExactBytes)
{
    CChipObjLayout_Qfp layout;
    const QByteArray stored = WriteAll(&layout);
    const QByteArray head = QfpHead(2);
    EXPECT_EQ(Hex(stored.left(head.size())), Hex(head));
    // Right behind the head the first material must start, as an object of its own class.
    ASSERT_TRUE(stored.mid(head.size()).startsWith(Bytes().newClass(12, "CProps_SBL").bytes()));
    auto read = ReadAll<CChipObjLayout_Qfp>(stored);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(stored));

    // A stored layout without its materials reads as one (it then builds nothing).
    Bytes bare = QfpHead(2);
    // Four null references, one for each material, in place of the objects.
    bare.u16(0).u16(0).u16(0).u16(0);
    auto none = ReadAll<CChipObjLayout_Qfp>(bare);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->moldProps);
    // The nulls must survive a write as nulls and not turn into default materials.
    EXPECT_EQ(Hex(WriteAll(none.Get())), Hex(bare));

    for (unsigned schema : {0u, 1u}) {
        auto old = ReadAll<CChipObjLayout_Qfp>(QfpHead(schema));
        ASSERT_TRUE(old) << schema;
        EXPECT_TRUE(old->IsEqual(*ReadIntoPlainObject<CChipObjLayout_Qfp>(QfpHead(schema))))
            << "the archive's layout equals one read into a default layout";
        const auto& mold = *static_cast<const CProps_SBL*>(old->moldProps.Get());
        EXPECT_EQ(mold.GetEmissivity(), 0.85) << "QFP files put the mold's emissivity first";
        EXPECT_EQ(mold.GetConductivity()[1], 0.6);
        EXPECT_EQ(mold.GetInitialTemperature(), 305);
        // 390 and 380 are kept apart so that lead and paddle cannot be exchanged unseen.
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->leadProps.Get()), 390);
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->paddleProps.Get()), 380);
        const auto& die = *static_cast<const CProps_SBL*>(old->dieProps.Get());
        EXPECT_EQ(die.GetTemperatureConductivity().GetValue(), 140);
        EXPECT_EQ(die.GetHeatSource().GetPower().GetValue(), 0.5);
        // Schema 1 keeps the table flag in a byte of its own, schema 0 takes it from the power.
        EXPECT_EQ(die.GetHeatSource().GetPowerMode() == 2, schema == 1) << schema;
        // Schema 0 has no separate value and repeats the die power.
        EXPECT_EQ(die.GetHeatSource().GetTemperaturePower().GetValue(), schema == 0 ? 0.5 : 0.75) << schema;
        EXPECT_EQ(old->leadCount, 44);
        EXPECT_EQ(old->attachConductivity, 1.9);
    }
    // Schema 2 is the newest the reader takes, and the record after the class must be its direct
    // base, CChipObjLayout; the second input skips that level.
    const TDamagedInput inputs[] = {
        {"schema 3", Bytes().newClass(3, "CChipObjLayout_Qfp"), CArchiveException::badSchema},
        {"base of another class", Bytes().newClass(2, "CChipObjLayout_Qfp").newClass(0, "CObjLayout"),
         CArchiveException::badClass},
    };
    // Reads through the base class, as a reader does that does not know the layout's type
    // beforehand; the reference frees the object if the load succeeds.
    const auto readLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, readLayout);
    ExpectEveryCutEndsEarly(QfpHead(0), readLayout);
    // Uses the full stream for schema 2, so that cuts inside the material objects are tried as
    // well.
    ExpectEveryCutEndsEarly(stored, readLayout);

    auto chip = BuiltQfp();
    const QByteArray first = WriteAll(chip.Get());
    auto again = ReadAll<CChipObj>(first);
    ASSERT_TRUE(again);
    // Tree equality alone could miss a field it does not compare; the byte comparison after it
    // covers what is written.
    EXPECT_TRUE(NodeTreesEqual(again.Get(), chip.Get()));
    EXPECT_EQ(Hex(WriteAll(again.Get())), Hex(first));
}
