// The DIP layout: its default parts and leads, the lead rows for odd and tiny counts, the
// package size it derives, the compact resistor, and its archive schemas.
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Dip.h"

#include "PackageTestSupport.h"
#include "ScriptedSolver.h"
#include "common/TestAppFacade.h"
#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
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

// The change takes part in the build: a leadCount of 2 gives 10 children, six parts and two pieces
// for each lead. Without a change the default DIP comes out.
fx::RefPtr<CChipObj> BuiltDip(const std::function<void(CChipObjLayout_Dip&)>& change = {})
{
    return BuiltPackage<CChipObjLayout_Dip>(kPackageDip, change);
}

} // namespace

TEST(DipLayout, DefaultsBuildSixPartsAndSixteenLeadsInTwoRows)
{
    auto chip = BuiltDip();
    const auto& layout = *static_cast<const CChipObjLayout_Dip*>(chip->GetLayout());
    const double W = 0.007874, Wm = 0.00635, Lm = 0.01905, tm = 0.003302, g = 0.000381;
    const double dt = 0.000508, tl = 0.0003048, wl = 0.0004572, p = 0.00254;
    // The mold is centred in the package width, which leaves xm = (0.007874 - 0.00635) / 2 =
    // 0.000762 on each side. The die's bottom zd puts the die halfway up the mold above the air
    // gap: 0.001651 + 0.000381 - 0.000254 = 0.001778.
    const double xm = (W - Wm) / 2, zd = tm / 2 + g - dt / 2, dw = 0.0020828;
    EXPECT_EQ(layout.length, Lm);
    EXPECT_EQ(layout.thickness, tm + g);
    // Each of the 16 leads is built from two boxes, hence 32 children after the six parts.
    ASSERT_EQ(chip->GetChildCount(), 6 + 32);
    struct TPart
    {
        const char* name;
        int32_t shape;
        TPoint3d origin, size;
    };
    // Listed in child order, which the index checks below rely on. The mold box starts at the
    // board and includes the air gap in its height. The attach and the air gap are flat rectangles
    // of height 0; their real thickness sits in their plate properties.
    const TPart parts[] = {
        {"Mold", kShapeBox, {xm, 0, 0}, {Wm, Lm, tm + g}},
        {"Leadframe", kShapeBox, {xm, 0, zd}, {Wm, Lm, tl}},
        {"Die", kShapeBox, {(W - dw) / 2, (Lm - dw) / 2, zd}, {dw, dw, dt}},
        {"Paddle", kShapeBox, {(W - 0.003048) / 2, (Lm - 0.00381) / 2, zd - 0.0001905}, {0.003048, 0.00381, 0.0001905}},
        {"Attach", kShapeRect, {(W - dw) / 2, (Lm - dw) / 2, zd}, {dw, dw, 0}},
        {"Air gap", kShapeRect, {xm, 0, 0}, {Wm, Lm, 0}},
    };
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Part(*chip, i)->GetName(), parts[i].name);
        EXPECT_EQ(Part(*chip, i)->GetShapeIndex(), parts[i].shape) << parts[i].name;
        ExpectNear(Part(*chip, i)->GetFrame().translation, parts[i].origin, parts[i].name);
        ExpectNear(Part(*chip, i)->GetSize(), parts[i].size, parts[i].name);
    }
    // These compare pointers: the part uses the layout's own properties object, not a copy, so a
    // change made to that object is seen by both. The leads share a single object in the same way.
    EXPECT_EQ(Part(*chip, 0)->GetProps(), layout.moldProps.Get());
    EXPECT_EQ(Part(*chip, 2)->GetProps(), layout.dieProps.Get());
    EXPECT_EQ(Part(*chip, 3)->GetProps(), layout.paddleProps.Get());
    // The leadframe layer is a blend, 55% at the mold's 0.7 and 45% at 398.085, which gives
    // 179.52325.
    const double kF = 0.55 * 0.7 + 0.45 * 398.085;
    EXPECT_TRUE(Near(CChipObjLayout::PartConductivity(Part(*chip, 1)->GetProps()), kF));
    const auto& attach = *static_cast<const CProps_PLT*>(Part(*chip, 4)->GetProps());
    EXPECT_EQ(attach.GetThickness(), 2.54e-5);
    EXPECT_EQ(attach.GetConductivity()[0], 1.9);
    const auto& gap = *static_cast<const CProps_PLT*>(Part(*chip, 5)->GetProps());
    EXPECT_EQ(gap.GetThickness(), g);
    EXPECT_EQ(gap.GetConductivity()[2], 0.026);
    EXPECT_EQ(gap.GetEmissivity(-1), 0.9);

    // Eight leads in a row span seven pitches and one lead width, 0.0182372. Centring that on the
    // length of 0.01905 leaves 0.0004064 at each end.
    const double y1 = (Lm - (7 * p + wl)) / 2;
    EXPECT_TRUE(Near(y1, 0.0004064));
    for (int32_t i = 1; i <= 16; ++i) {
        const bool left = i <= 8;
        const double y = y1 + (left ? i - 1 : i - 9) * p;
        // A lead's two pieces are neighbours, the horizontal one first. Lead 9 is therefore at 22
        // and 23, and it starts the right row at the same y as lead 1 on the left.
        const CCompObj* up = Part(*chip, 6 + 2 * (i - 1));
        const CCompObj* down = Part(*chip, 7 + 2 * (i - 1));
        EXPECT_EQ(up->GetName(), QStringLiteral("Lead up %1").arg(i));
        EXPECT_EQ(down->GetName(), QStringLiteral("Lead down %1").arg(i));
        ExpectNear(up->GetFrame().translation, {left ? 0 : W - xm, y, zd}, up->GetName());
        ExpectNear(up->GetSize(), {xm, wl, tl}, up->GetName());
        // The vertical piece stands at the package's outer edge, from the board up to zd, where
        // the horizontal piece runs in to the mold. On the right the horizontal piece starts at
        // 0.007112 and the vertical one at 0.0075692, and both end at W.
        ExpectNear(down->GetFrame().translation, {left ? 0 : W - tl, y, 0}, down->GetName());
        ExpectNear(down->GetSize(), {tl, wl, zd}, down->GetName());
        EXPECT_EQ(up->GetProps(), layout.leadProps.Get());
        EXPECT_EQ(down->GetProps(), layout.leadProps.Get());
    }
}

TEST(DipLayout, LeadRowsTable)
{
    struct TCase
    {
        int32_t leads, left, right;
    };
    // The left row gets half the count rounded down and the right row the rest, so 15 splits into
    // 7 and 8 and a single lead goes right. Zero and negative counts build no leads but keep the
    // six parts.
    const TCase cases[] = {{16, 8, 8}, {15, 7, 8}, {2, 1, 1}, {1, 0, 1}, {0, 0, 0}, {-4, 0, 0}};
    const double W = 0.007874, xm = (W - 0.00635) / 2;
    for (const TCase& c : cases) {
        auto chip = BuiltDip([&](CChipObjLayout_Dip& l) { l.leadCount = c.leads; });
        ASSERT_EQ(chip->GetChildCount(), 6 + 2 * (c.left + c.right)) << c.leads;
        int32_t left = 0;
        // Steps over the vertical pieces and counts horizontal ones. Comparing with exactly 0
        // tells the rows apart, since the right row starts at W - xm.
        for (int32_t i = 6; i < chip->GetChildCount(); i += 2)
            left += Part(*chip, i)->GetFrame().translation.x == 0 ? 1 : 0;
        EXPECT_EQ(left, c.left) << c.leads;
        // Without a right row the child two from the end is not a right lead: with no leads at all
        // it would be child 4, the attach.
        if (c.right > 0) {
            EXPECT_TRUE(Near(Part(*chip, chip->GetChildCount() - 2)->GetFrame().translation.x, W - xm));
        }
    }
    // Two pieces for each of 2147483647 leads would not fit a 32-bit child count. The build then
    // leaves out the six parts as well.
    auto huge = BuiltDip([](CChipObjLayout_Dip& l) { l.leadCount = std::numeric_limits<int32_t>::max(); });
    EXPECT_EQ(huge->GetChildCount(), 0) << "a count past the child count builds nothing";
}

TEST(DipLayout, ThePackageLengthFollowsTheMoldWhateverTheSizeGiven)
{
    auto chip = fx::MakeRef<CChipObj>(kPackageDip);
    // The cast relies on the package kind: a chip made as kPackageDip already has a DIP layout.
    auto* layout = static_cast<CChipObjLayout_Dip*>(chip->GetLayoutForWrite());
    // Of the three sizes given only the width survives. The length goes back to the mold's
    // 0.01905, and the thickness to mold plus air gap, 0.003683.
    layout->SetDefaultsWithSize(nullptr, 0.01, 0.05, 0.02);
    chip->Rebuild();
    EXPECT_EQ(layout->width, 0.01);
    EXPECT_EQ(layout->length, 0.01905);
    EXPECT_EQ(layout->thickness, 0.003302 + 0.000381);
    EXPECT_EQ(chip->GetSize(), (TPoint3d{0.01, 0.01905, 0.003302 + 0.000381}));
}

TEST(DipLayout, CompactResistorTakesTheMoldsInletTemperatureAndTheSidePathOfKelb14R)
{
    // The app is given the solver's folder, so the solver has to exist first. Both must be in
    // place before the package is built, because building a compact model runs the solver.
    CScriptedSolver solver(kRecordingScript);
    CTestAppFacade app(solver.Folder());
    auto chip = BuiltDip([](CChipObjLayout_Dip& l) {
        l.model = CChipObjLayout::kCompactModel;
        l.compactModelType = CChipObjLayout::kCompactKelb14R;
        static_cast<CProps_SBL*>(l.moldProps.Get())->SetInletTemperature(310);
    });
    ASSERT_EQ(chip->GetChildCount(), 1);
    const CCompObj* part = Part(*chip, 0);
    EXPECT_EQ(part->GetName(), "U1");
    ExpectNear(part->GetSize(), {0.007874, 0.01905, 0.003302 + 0.000381}, "the package");
    const auto& res = *static_cast<const CProps_RES*>(part->GetProps());
    EXPECT_EQ(res.GetInitialTemperature(), 310);
    EXPECT_EQ(res.GetComponentType(), CProps_RES::kType14R);
    const double W = 0.007874, L = 0.01905, tm = 0.003302, tl = 0.0003048;
    const double kM = 0.7, kF = 0.55 * 0.7 + 0.45 * 398.085;
    // Mold and leadframe conduct side by side, so their conductivities are averaged by thickness,
    // about 15.81 here. The size factor of about 89.75 divided by that gives roughly 5.68.
    EXPECT_TRUE(Near(res.GetJunctionSideResistance(), ((W + L) / 2 / (W * L)) * (tm + tl) / (tm * kM + tl * kF)));
}

TEST(DipLayout, CopiesEqualityAndRadiation)
{
    CChipObjLayout_Dip layout;
    CChipObjLayout_Dip copy(layout);
    EXPECT_TRUE(copy.IsEqual(layout));
    EXPECT_NE(copy.leadProps.Get(), layout.leadProps.Get());
    copy.attachConductivity = 2;
    EXPECT_FALSE(copy.IsEqual(layout));
    EXPECT_FALSE(layout.CanDisableRadiation(0.019));
    EXPECT_TRUE(layout.CanDisableRadiation(0.02));
    // The limit clears the length of 0.01905, so the call takes effect and switches off the mold's
    // emissivity.
    layout.DisableRadiationIfSmall(0.02);
    EXPECT_FALSE(static_cast<CProps_SBL*>(layout.moldProps.Get())->IsEmissivityEnabled());
    // This row counts in thousandths of an inch, unlike the network layout's millimetres: 300
    // becomes 0.00762 and a pitch of 100 becomes 0.00254.
    layout.SetFromLibraryRow(QStringLiteral("DIP8"), 300, 250, 375, 130, 8, 100);
    EXPECT_EQ(layout.name, "DIP8");
    EXPECT_EQ(layout.leadCount, 8);
    EXPECT_TRUE(Near(layout.width, 300 * 2.54e-5));
    EXPECT_TRUE(Near(layout.leadPitch, 100 * 2.54e-5));
}

namespace {

// For schemas 0 and 1 this is the whole archive, with conductivities and powers as loose numbers
// between the sizes. For schema 2 those are gone and the bytes stop where the properties objects
// begin.
Bytes DipHead(unsigned schema)
{
    Bytes b;
    b.newClass(schema, "CChipObjLayout_Dip").newClass(2, "CChipObjLayout").newClass(0, "CObjLayout");
    b.u8(0).f64(0.04).f64(0.007874).f64(0.003).i32(0).i32(1).i32(0).i32(0).u8(0).f64(1).f64(1);
    b.f64(0.00635).f64(0.01905).f64(0.003302);
    if (schema < 2)
        b.f64(0.85).f64(0.6).f64(305); // mold: emissivity, conductivity, temperature
    b.f64(0.0020828).f64(0.0020828).f64(0.000508);
    if (schema < 2)
        b.u8(0).f64(140).u16(0).u8(0).f64(0.5).u16(0); // die conductivity, die power
    b.f64(0.000381).i32(16).f64(0.0004572).f64(0.0003048).f64(0.00254);
    if (schema < 2)
        b.f64(390); // lead
    b.f64(0.003048).f64(0.00381).f64(0.0001905);
    if (schema < 2)
        b.f64(380); // paddle
    b.f64(2.54e-05).f64(1.9);
    // Schema 0 ends with the retired object, while schema 1 has one more run of fields after it.
    if (schema < 2) {
        b.u16(0); // the retired object
        if (schema == 1)
            b.u8(0).f64(0.5).u16(0).u8(0).u8(0).f64(0).i32(0).u8(0);
    }
    return b;
}

} // namespace

TEST(DipArchive, SchemasAgainstExactBytes)
{
    CChipObjLayout_Dip layout;
    const QByteArray stored = WriteAll(&layout);
    const QByteArray head = DipHead(2);
    // Only the head is compared with hand-written bytes. The properties objects after it are
    // checked by the class record they start with and by the round trip.
    EXPECT_EQ(Hex(stored.left(head.size())), Hex(head));
    ASSERT_TRUE(stored.mid(head.size()).startsWith(Bytes().newClass(12, "CProps_SBL").bytes()));
    auto read = ReadAll<CChipObjLayout_Dip>(stored);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(stored));

    for (unsigned schema : {0u, 1u}) {
        auto old = ReadAll<CChipObjLayout_Dip>(DipHead(schema));
        ASSERT_TRUE(old) << schema;
        EXPECT_TRUE(old->IsEqual(*ReadIntoPlainObject<CChipObjLayout_Dip>(DipHead(schema))))
            << "the archive's layout equals one read into a default layout";
        // Loading moves the loose numbers into properties objects: the lead's 390 and the paddle's
        // 380 become conductivities, and the die's 0.5 the power of its heat source.
        const auto& mold = *static_cast<const CProps_SBL*>(old->moldProps.Get());
        EXPECT_EQ(mold.GetEmissivity(), 0.85) << "DIP files put the mold's emissivity first";
        EXPECT_EQ(mold.GetConductivity()[2], 0.6);
        EXPECT_EQ(mold.GetInitialTemperature(), 305);
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->leadProps.Get()), 390);
        EXPECT_EQ(CChipObjLayout::PartConductivity(old->paddleProps.Get()), 380);
        const auto& die = *static_cast<const CProps_SBL*>(old->dieProps.Get());
        EXPECT_EQ(die.GetHeatSource().GetPower().GetValue(), 0.5);
        EXPECT_NE(die.GetHeatSource().GetPowerMode(), 2);
        EXPECT_EQ(old->attachConductivity, 1.9);
    }
    const TDamagedInput inputs[] = {
        {"schema 3", Bytes().newClass(3, "CChipObjLayout_Dip"), CArchiveException::badSchema},
        {"base of another class", Bytes().newClass(2, "CChipObjLayout_Dip").newClass(0, "CObjLayout"),
         CArchiveException::badClass},
    };
    const auto readLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, readLayout);
    // Schema 1 is complete as written here and can be cut directly. Schema 2 needs the full stored
    // bytes, since its head stops before the properties.
    ExpectEveryCutEndsEarly(DipHead(1), readLayout);
    ExpectEveryCutEndsEarly(stored, readLayout);

    auto chip = BuiltDip();
    const QByteArray first = WriteAll(chip.Get());
    auto again = ReadAll<CChipObj>(first);
    ASSERT_TRUE(again);
    EXPECT_TRUE(NodeTreesEqual(again.Get(), chip.Get()));
    EXPECT_EQ(Hex(WriteAll(again.Get())), Hex(first));
}
