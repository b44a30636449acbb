// The TO layout: its default parts and lead row (the row centred by its full span), the package
// size it derives, the library row's narrow packages, the compact resistor, and its archive
// schemas.
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_TO2.h"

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
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace fxtest;

namespace {

// The change runs before Rebuild, so the parts already reflect it and a test needs no second
// build. It works on the layout from GetLayoutForWrite, as GetLayout serves for reading. Without
// an argument the std::function is empty and is skipped, which leaves the defaults.
fx::RefPtr<CChipObj> BuiltTo(const std::function<void(CChipObjLayout_TO2&)>& change = {})
{
    auto chip = fx::MakeRef<CChipObj>(kPackageTo);
    chip->SetName(QStringLiteral("Q1"));
    chip->SetLayout(new CChipObjLayout_TO2);
    if (change)
        change(*static_cast<CChipObjLayout_TO2*>(chip->GetLayoutForWrite()));
    chip->Rebuild();
    return chip;
}


} // namespace

TEST(ToLayout, DefaultsBuildSixPartsAndThreeLeadsFromTheFront)
{
    auto chip = BuiltTo();
    const auto& layout = *static_cast<const CChipObjLayout_TO2*>(chip->GetLayout());
    const double W = 0.01, L = 0.0215, Lm = 0.01, tm = 0.0045, spL = 0.014, spT = 0.0013, gap = 0.002;
    const double pt = 0.0005, tl = 0.0004, wl = 0.0015, p = 0.00254;
    // The front of the mold is what the seating plane and the gap leave of the length: 21.5 - (14
    // + 2) = 5.5 mm. The leads and the leadframe lie on top of the paddle, at 1.3 + 0.5 = 1.8 mm.
    const double y0 = L - (spL + gap), zL = spT + pt;
    EXPECT_TRUE(Near(y0, 0.0055));
    EXPECT_EQ(layout.width, W);
    EXPECT_EQ(layout.thickness, tm);
    // Six body parts are followed by two boxes for each of the three leads, 12 children in all.
    ASSERT_EQ(chip->GetChildCount(), 6 + 2 * 3);
    struct TPart
    {
        const char* name;
        int32_t shape;
        TPoint3d origin, size;
    };
    // The order is part of what is tested, because the code below picks parts by index. The die
    // and paddle are centred across the 10 mm width, (10 - 5) / 2 = 2.5 and (10 - 6) / 2 = 2 mm.
    // The seating plane starts 2 mm behind the mold's front and ends at 7.5 + 14 = 21.5 mm, the
    // full length.
    const TPart parts[] = {
        {"Mold", kShapeBox, {0, y0, 0}, {W, Lm, tm}},
        {"Seating Plane", kShapeBox, {0, y0 + gap, 0}, {0.01, spL, spT}},
        {"Leadframe", kShapeBox, {0, y0, zL}, {W, Lm, tl}},
        {"Die", kShapeBox, {0.0025, y0 + 0.0025, zL}, {0.005, 0.005, 0.0006}},
        {"Paddle", kShapeBox, {0.002, y0 + 0.002, spT}, {0.006, 0.006, pt}},
        {"Attach", kShapeRect, {0.0025, y0 + 0.0025, zL}, {0.005, 0.005, 0}},
    };
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Part(*chip, i)->GetName(), parts[i].name);
        EXPECT_EQ(Part(*chip, i)->GetShapeIndex(), parts[i].shape) << parts[i].name;
        ExpectNear(Part(*chip, i)->GetFrame().translation, parts[i].origin, parts[i].name);
        ExpectNear(Part(*chip, i)->GetSize(), parts[i].size, parts[i].name);
    }
    // Equal pointers mean that these parts share the layout's properties instead of copying them.
    EXPECT_EQ(Part(*chip, 0)->GetProps(), layout.moldProps.Get());
    EXPECT_EQ(Part(*chip, 1)->GetProps(), layout.seatingPlaneProps.Get());
    EXPECT_EQ(Part(*chip, 3)->GetProps(), layout.dieProps.Get());
    EXPECT_EQ(Part(*chip, 4)->GetProps(), layout.paddleProps.Get());
    // The leadframe's conductivity is a mix by share: a quarter of 398.085 and three quarters of
    // 0.7, about 100.05.
    EXPECT_TRUE(Near(CChipObjLayout::PartConductivity(Part(*chip, 2)->GetProps()), 0.25 * 398.085 + 0.75 * 0.7));
    const auto& attach = *static_cast<const CProps_PLT*>(Part(*chip, 5)->GetProps());
    // The attach is a flat rectangle with no height of its own, so its 25.4 micrometres are kept
    // in the plate properties and not in its size.
    EXPECT_EQ(attach.GetThickness(), 2.54e-05);
    EXPECT_EQ(attach.GetEmissivity(-1), 0.9);

    // Leads 1.5 mm wide at 2.54 mm on 10 mm: the row spans 6.58 mm and starts at 1.71 mm.
    for (int32_t i = 1; i <= 3; ++i) {
        const double x = 0.00171 + (i - 1) * p;
        // The lead pairs follow the six body parts: lead 1 is at 6 and 7, lead 2 at 8 and 9, lead
        // 3 at 10 and 11.
        const CCompObj* up = Part(*chip, 6 + 2 * (i - 1));
        const CCompObj* down = Part(*chip, 7 + 2 * (i - 1));
        EXPECT_EQ(up->GetName(), QStringLiteral("Lead up %1").arg(i));
        EXPECT_EQ(down->GetName(), QStringLiteral("Lead down %1").arg(i));
        // The upper piece runs level from the front edge to the mold, 5.5 mm long at a height of
        // 1.8 mm. The lower one stands below its front end and reaches down to z = 0, as deep as
        // the lead is thick.
        ExpectNear(up->GetFrame().translation, {x, 0, zL}, up->GetName());
        ExpectNear(up->GetSize(), {wl, y0, tl}, up->GetName());
        ExpectNear(down->GetFrame().translation, {x, 0, 0}, down->GetName());
        ExpectNear(down->GetSize(), {wl, tl, zL}, down->GetName());
        EXPECT_EQ(up->GetProps(), layout.leadProps.Get());
    }
}

TEST(ToLayout, LeadRowsTable)
{
    struct TCase
    {
        int32_t leads;
        double width, leadWidth, pitch, firstX;
    };
    // The first lead starts at half of what the row leaves free. Two leads span 2.54 + 1.5 = 4.04
    // mm, so (10 - 4.04) / 2 = 2.98. Five span 4 x 1.7 + 0.8 = 7.6 mm, which gives 1.2, and a
    // single lead gives (10 - 1.5) / 2 = 4.25.
    const TCase cases[] = {
        {2, 0.01, 0.0015, 0.00254, 0.00298}, // the row's full span centred, not its pitch alone
        {5, 0.01, 0.0008, 0.0017, 0.0012},
        {1, 0.01, 0.0015, 0.00254, 0.00425},
        {0, 0.01, 0.0015, 0.00254, 0},
        {-3, 0.01, 0.0015, 0.00254, 0},
    };
    for (const TCase& c : cases) {
        auto chip = BuiltTo([&](CChipObjLayout_TO2& l) {
            l.leadCount = c.leads;
            l.packageWidth = c.width;
            l.leadWidth = c.leadWidth;
            l.leadPitch = c.pitch;
        });
        // A negative lead count has to build the same as zero: the six body parts and no leads.
        // The first position is not looked at in those cases.
        const int32_t n = std::max(c.leads, 0);
        ASSERT_EQ(chip->GetChildCount(), 6 + 2 * n) << c.leads;
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_TRUE(Near(Part(*chip, 6 + 2 * i)->GetFrame().translation.x, c.firstX + i * c.pitch))
                << c.leads << " lead " << i + 1 << " at " << Part(*chip, 6 + 2 * i)->GetFrame().translation.x;
        }
    }
    // Six plus twice the largest int32_t does not fit in an int32_t, so the count has to be
    // refused before it is used to make children.
    auto huge = BuiltTo([](CChipObjLayout_TO2& l) { l.leadCount = std::numeric_limits<int32_t>::max(); });
    EXPECT_EQ(huge->GetChildCount(), 0) << "a count past the child count builds nothing";
    // When one part lacks its properties nothing is built at all, not a package with a missing
    // die.
    auto noDie = BuiltTo([](CChipObjLayout_TO2& l) { l.dieProps.Reset(); });
    EXPECT_EQ(noDie->GetChildCount(), 0);
}

TEST(ToLayout, OnlyThePackageLengthSurvivesTheSizeGiven)
{
    // The sizes are passed as width, length and thickness. The width of 0.05 and the thickness of
    // 0.02 must disappear, because this layout takes both from its own package and mold
    // dimensions.
    auto chip = BuiltTo([](CChipObjLayout_TO2& l) { l.SetDefaultsWithSize(nullptr, 0.05, 0.03, 0.02); });
    const auto& layout = *static_cast<const CChipObjLayout_TO2*>(chip->GetLayout());
    EXPECT_EQ(layout.width, 0.01);
    EXPECT_EQ(layout.length, 0.03);
    EXPECT_EQ(layout.thickness, 0.0045);
    // The mold moves with the new length: 30 - (14 + 2) = 14 mm from the front.
    EXPECT_TRUE(Near(Part(*chip, 0)->GetFrame().translation.y, 0.03 - 0.016));
}

TEST(ToLayout, TheLibraryRowScalesTheDieAndPaddleOfNarrowPackages)
{
    struct TCase
    {
        double widthMm, die, paddle;
    };
    // Below 8 mm the die is 0.4 and the paddle 0.6 of the width, rounded to 0.1 mm: 7.9 gives
    // 3.16, so 3.2, and 4.74, so 4.7. A width of exactly 8.0 already keeps the default 5 and 6 mm.
    const TCase cases[] = {{7.9, 0.0032, 0.0047}, {8.0, 0.005, 0.006}, {6.6, 0.0026, 0.004}};
    for (const TCase& c : cases) {
        CChipObjLayout_TO2 layout;
        // Dimensions go in as millimetres and are stored in metres, so the last one, 2.29, becomes
        // a pitch of 0.00229. The 2 among them is the lead count and is not scaled.
        layout.SetFromLibraryRow(QStringLiteral("TO-252"), 10, c.widthMm, 6.1, 2.3, 5.3, 6.2, 0.5, 0.8, 2, 0.8,
                                 0.5, 2.29);
        EXPECT_EQ(layout.name, "TO-252");
        EXPECT_TRUE(Near(layout.dieWidth, c.die)) << c.widthMm << ": " << layout.dieWidth;
        EXPECT_TRUE(Near(layout.dieLength, c.die)) << c.widthMm;
        EXPECT_TRUE(Near(layout.paddleWidth, c.paddle)) << c.widthMm << ": " << layout.paddleWidth;
        EXPECT_TRUE(Near(layout.paddleLength, c.paddle)) << c.widthMm;
        EXPECT_TRUE(Near(layout.length, 0.01));
        EXPECT_TRUE(Near(layout.packageWidth, c.widthMm * 0.001));
        EXPECT_TRUE(Near(layout.moldLength, 0.0061));
        EXPECT_TRUE(Near(layout.seatingPlaneLength, 0.0062));
        EXPECT_TRUE(Near(layout.moldGap, 0.0008));
        EXPECT_EQ(layout.leadCount, 2);
        EXPECT_TRUE(Near(layout.leadPitch, 0.00229));
    }
}

TEST(ToLayout, TheCompactResistorTakesTheMoldsInletTemperatureAndTheSidePathOfKelb14R)
{
    CScriptedSolver solver(kRecordingScript);
    // The facade has to be in place before BuiltTo, because the solver runs during the Rebuild
    // inside it and is looked for in this folder. The solver object is declared first so that its
    // temporary folders outlive the facade.
    CTestAppFacade app(solver.Folder());
    auto chip = BuiltTo([](CChipObjLayout_TO2& l) {
        l.model = CChipObjLayout::kCompactModel;
        l.compactModelType = CChipObjLayout::kCompactKelb14R;
        static_cast<CProps_SBL*>(l.moldProps.Get())->SetInletTemperature(310);
    });
    // The compact model replaces the 12 detailed parts with one box that carries the package's
    // name and full size.
    ASSERT_EQ(chip->GetChildCount(), 1);
    const CCompObj* part = Part(*chip, 0);
    EXPECT_EQ(part->GetName(), "Q1");
    ExpectNear(part->GetFrame().translation, {0, 0, 0}, "the package");
    ExpectNear(part->GetSize(), {0.01, 0.0215, 0.0045}, "the package");
    const auto& res = *static_cast<const CProps_RES*>(part->GetProps());
    EXPECT_EQ(res.GetInitialTemperature(), 310);
    EXPECT_EQ(res.GetComponentType(), CProps_RES::kType14R);
    // The solver's answer is read in order: 2.5 goes to the board side and 1.25 to the case side.
    // Swapping them would still give a plausible resistor.
    EXPECT_EQ(res.GetJunctionBoardResistance(), 2.5);
    EXPECT_EQ(res.GetJunctionCaseResistance(), 1.25);
    const double W = 0.01, L = 0.0215, tm = 0.0045, tl = 0.0004;
    const double kM = 0.7, kF = 0.25 * 398.085 + 0.75 * 0.7;
    // The side path is the mean of 1/W and 1/L divided by the conductivity averaged over the
    // thickness of leadframe and mold. Here that is about 73.26 / 8.81 = 8.32 K/W.
    EXPECT_TRUE(Near(res.GetJunctionSideResistance(), ((W + L) * 0.5 / (W * L)) * (tl + tm) / (tl * kF + tm * kM)));
    EXPECT_EQ(solver.Recorded("input").split('\n').value(0), "12"); // six parts, two pieces a lead

    // "Custom 2R" collects nothing and starts nothing, yet makes the resistor.
    CScriptedSolver untouched("echo started > \"$RECORD/started\"\n");
    // This script leaves a file if it is ever started. Recorded gives an empty array for a file
    // that does not exist, so an empty result below means that no run took place.
    CTestAppFacade other(untouched.Folder());
    auto custom = BuiltTo([](CChipObjLayout_TO2& l) {
        l.model = CChipObjLayout::kCompactModel;
        l.compactModelType = CChipObjLayout::kCompactCustom2R;
        l.compactModel.SetResult(4, 3);
    });
    ASSERT_EQ(custom->GetChildCount(), 1);
    // The first value given to SetResult, 4, reaches the resistor as its board side, in the same
    // order as a solver's answer.
    EXPECT_EQ(static_cast<const CProps_RES*>(Part(*custom, 0)->GetProps())->GetJunctionBoardResistance(), 4);
    EXPECT_TRUE(untouched.Recorded("started").isEmpty());
}

TEST(ToLayout, CopiesEqualityAndRadiation)
{
    CChipObjLayout_TO2 layout;
    CChipObjLayout_TO2 copy(layout);
    EXPECT_TRUE(copy.IsEqual(layout));
    // The copy has properties objects of its own. The edit that follows can therefore make the two
    // differ, which it could not if they shared the seating plane's.
    EXPECT_NE(copy.seatingPlaneProps.Get(), layout.seatingPlaneProps.Get());
    static_cast<CProps_SBL*>(copy.seatingPlaneProps.Get())->SetConductivity(1, 1, 1);
    EXPECT_FALSE(copy.IsEqual(layout));
    // The comparison is strict: a limit of exactly 10 mm is not enough, while 10.1 mm is. The
    // default length of 21.5 mm does not stand in the way.
    EXPECT_FALSE(layout.CanDisableRadiation(0.01));
    EXPECT_TRUE(layout.CanDisableRadiation(0.0101));
    layout.DisableRadiationIfSmall(0.0101);
    EXPECT_FALSE(static_cast<CProps_SBL*>(layout.moldProps.Get())->IsEmissivityEnabled());
}

namespace {

// For schema 2 these bytes end where the properties objects begin. For schemas 0 and 1 they are
// the whole record, since the material values then stand as plain numbers among the dimensions.
Bytes ToHead(unsigned schema)
{
    Bytes b;
    b.newClass(schema, "CChipObjLayout_TO2").newClass(2, "CChipObjLayout").newClass(0, "CObjLayout");
    // Length, width and thickness come first. A layout that was never built still has the base
    // thickness of 3 mm here; the mold's own 4.5 mm follows in the next group.
    b.u8(0).f64(0.0215).f64(0.01).f64(0.003).i32(0).i32(1).i32(0).i32(0).u8(0).f64(1).f64(1);
    b.f64(0.01).f64(0.01).f64(0.0045);
    // Each older block directly follows the dimensions of its part. Moving one would shift all
    // later fields, so the reader has to branch at the same places.
    if (schema < 2)
        b.f64(0.85).f64(0.6).f64(305); // mold: emissivity, conductivity, temperature
    b.f64(0.01).f64(0.014).f64(0.0013).f64(0.002);
    if (schema < 2)
        b.f64(370); // seating plane
    b.f64(0.005).f64(0.005).f64(0.0006);
    if (schema < 2)
        b.u8(0).f64(140).u16(0).u8(0).f64(0.5).u16(0); // die conductivity, die power
    b.i32(3).f64(0.0015).f64(0.0004).f64(0.00254);
    if (schema < 2)
        b.f64(390); // lead
    b.f64(0.006).f64(0.006).f64(0.0005);
    if (schema < 2)
        b.f64(380); // paddle
    b.f64(2.54e-05).f64(1.9);
    if (schema < 2) {
        b.u16(0); // the retired object
        // Schema 1 adds this tail to schema 0. Its 0.75 differs from the die's 0.5, so a reader
        // that mixed up the two powers would be noticed.
        if (schema == 1)
            b.u8(0).f64(0.75).u16(0).u8(0).u8(0).f64(0).i32(0).u8(1); // node-bound power, table flag
    }
    return b;
}

} // namespace

TEST(ToArchive, SchemasAgainstExactBytes)
{
    CChipObjLayout_TO2 layout;
    const QByteArray stored = WriteAll(&layout);
    const QByteArray head = ToHead(2);
    // The fixed part is compared byte by byte; after it only the start of the first properties
    // object is checked, and the round trip below covers the rest.
    EXPECT_EQ(Hex(stored.left(head.size())), Hex(head));
    ASSERT_TRUE(stored.mid(head.size()).startsWith(Bytes().newClass(12, "CProps_SBL").bytes()));
    auto read = ReadAll<CChipObjLayout_TO2>(stored);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(stored));

    for (unsigned schema : {0u, 1u}) {
        auto old = ReadAll<CChipObjLayout_TO2>(ToHead(schema));
        ASSERT_TRUE(old) << schema;
        // An object created by the archive and one constructed with defaults start from different
        // states. Reading the same old bytes has to make them equal, which shows that no field
        // missing from the old schema keeps a leftover of its creation.
        EXPECT_TRUE(old->IsEqual(*ReadIntoPlainObject<CChipObjLayout_TO2>(ToHead(schema))))
            << "the archive's layout equals one read into a default layout";
        const auto& mold = *static_cast<const CProps_SBL*>(old->moldProps.Get());
        // The plain numbers of the old schemas have to arrive in the properties objects. They
        // differ from part to part (370, 390, 380), so a value given to the wrong part shows.
        EXPECT_EQ(mold.GetEmissivity(), 0.85);
        EXPECT_EQ(mold.GetConductivity()[0], 0.6);
        EXPECT_EQ(mold.GetInitialTemperature(), 305);
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->seatingPlaneProps.Get()), 370);
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->leadProps.Get()), 390);
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->paddleProps.Get()), 380);
        const auto& die = *static_cast<const CProps_SBL*>(old->dieProps.Get());
        EXPECT_EQ(die.GetTemperatureConductivity().GetValue(), 140);
        EXPECT_EQ(die.GetHeatSource().GetPower().GetValue(), 0.5);
        // Both sides are booleans, so this checks two things: schema 1 must set power mode 2, and
        // schema 0 must not.
        EXPECT_EQ(die.GetHeatSource().GetPowerMode() == 2, schema == 1) << schema;
        EXPECT_EQ(old->leadCount, 3);
        EXPECT_EQ(old->moldGap, 0.002);
    }
    const TDamagedInput inputs[] = {
        {"schema 3", Bytes().newClass(3, "CChipObjLayout_TO2"), CArchiveException::badSchema},
        {"base of another class", Bytes().newClass(2, "CChipObjLayout_TO2").newClass(0, "CObjLayout"),
         CArchiveException::badClass},
    };
    const auto readLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, readLayout);
    // Schema 1 is the longer of the two old forms and is cut at each place, as is the current form
    // with its properties objects, so an early end is tried inside both.
    ExpectEveryCutEndsEarly(ToHead(1), readLayout);
    ExpectEveryCutEndsEarly(stored, readLayout);

    auto chip = BuiltTo();
    const QByteArray first = WriteAll(chip.Get());
    auto again = ReadAll<CChipObj>(first);
    ASSERT_TRUE(again);
    EXPECT_TRUE(NodeTreesEqual(again.Get(), chip.Get()));
    // The rewritten package has to match byte for byte, so loading and saving an unchanged package
    // does not alter its file.
    EXPECT_EQ(Hex(WriteAll(again.Get())), Hex(first));
}
