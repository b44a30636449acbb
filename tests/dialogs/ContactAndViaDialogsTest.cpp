/*
 * Drives the contact resistance and thermal via property dialogs through their controls and checks
 * what they show, refuse and store. Each fixture adds one component in its constructor; a test
 * then writes the starting values straight into the props, opens the dialog, types and clicks, and
 * reads the props again after OK or Cancel. The props have to be set before the dialog opens,
 * because the tests expect the opened fields to show them. Refusals are checked through a
 * CTestPrompt that is given the expected message and answer before the click that raises it.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/PropDlgCTR.h"
#include "dialogs/kinds/PropDlgTHV.h"
#include "dialogs/kinds/PropPanelCTR.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_THV.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

using CtrDlg = CPropDlgCTR;


using CtrPanel = CPropPanelCTR;

// Holds one contact layer whose size and thickness give the conversion tests round numbers. The
// tests use the contact model number as the offset of the radio button from kLeads and as the
// index of the panel, so all three have to keep the same order.
class ContactResistanceDialog : public KindDialogFixture
{
protected:
    ContactResistanceDialog()
    {
        // A layer of 0.1 m x 0.1 m: 0.01 m2 on either side.
        AddKindComponent(kKindCTR);
        // This is the t in the conversions between conductivity and resistivity, k = t / R and R =
        // t / k.
        Props().SetThickness(0.001);
    }
    CProps_CTR& Props() const { return PropsOfLast<CProps_CTR>(); }
    CtrDlg* Open() { return OpenLast<CtrDlg>(); }
    // Relies on the four radio buttons having consecutive ids from kLeads. Returns -1 when none is
    // checked, which matches no model and so fails the comparison in the test.
    static int ShownMode(CtrDlg& d)
    {
        for (int mode = 0; mode < 4; ++mode)
            if (d.GetDlgItemAs<QAbstractButton>(CtrDlg::kLeads + mode)->isChecked())
                return mode;
        return -1;
    }
    // Read from the document's settings so that the expected values follow the configured fluid
    // and not a number written into the tests.
    double AirConductivity() const { return doc.GetGlobalSettings()->GetFluidConductivity(); }

};

// For each case the props are loaded, the dialog is opened on one way and switched to another, and
// the converted value is checked twice: in the receiving panel right after the click, and in the
// props after OK. Only the inputs that the way being left uses affect the result; the others are
// filler.
TEST_F(ContactResistanceDialog, ASwitchOfTheWayCarriesTheLayersConductivityOver)
{
    struct TCase
    {
        const char* name;
        int from, to;
        double leadArea, leadConductivity, interfaceConductivity, resistivity;
        int field;           // of the receiving panel
        int quantity;
        double expected;     // NAN: k_air mixed in by area, worked out below
    };
    const double kAir = AirConductivity();
    // With t = 0.001, R = 0.0005 gives k = 0.001 / 0.0005 = 2, and k = 4 gives R = 0.001 / 4 =
    // 0.00025. Leads of 0.005 m2 cover half of the 0.01 m2 side, so 100 becomes (100 - kAir) * 0.5
    // + kAir; the way back divides by the same 0.5 and returns 100. Leads of 1 m2 exceed the side,
    // and the conductivity then passes through unchanged in both directions.
    const TCase cases[] = {
        {"a resistivity gives t / R", 2, 1, 0.0, 1.0, 5.0, 0.0005, CtrPanel::kConductivity,
         CUnitsTable::qThermalConductivity, 2.0},
        {"a conductivity gives R = t / k", 1, 2, 0.0, 1.0, 4.0, 1.0, CtrPanel::kResistivity, CUnitsTable::qResistivity,
         0.00025},
        {"leads larger than the layer keep their conductivity", 0, 1, 1.0, 50.0, 5.0, 1.0, CtrPanel::kConductivity,
         CUnitsTable::qThermalConductivity, 50.0},
        {"into leads larger than the layer", 1, 0, 1.0, 50.0, 7.0, 1.0, CtrPanel::kConductivity,
         CUnitsTable::qThermalConductivity, 7.0},
        {"half the layer's one side in leads mixes in the fluid", 0, 1, 0.005, 100.0, 5.0, 1.0, CtrPanel::kConductivity,
         CUnitsTable::qThermalConductivity, (100.0 - kAir) * 0.5 + kAir},
        {"and back into those leads", 1, 0, 0.005, 1.0, (100.0 - kAir) * 0.5 + kAir, 1.0, CtrPanel::kConductivity,
         CUnitsTable::qThermalConductivity, 100.0},
        {"an air gap gives the fluid's conductivity", 3, 1, 0.0, 1.0, 5.0, 1.0, CtrPanel::kConductivity,
         CUnitsTable::qThermalConductivity, kAir},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every input is set again in each pass, because the OK of the previous case has already
        // changed the stored model and one of the values.
        Props().SetContactModel(c.from);
        ASSERT_TRUE(Props().SetLeadArea(c.leadArea));
        ASSERT_TRUE(Props().SetLeadConductivity(c.leadConductivity));
        ASSERT_TRUE(Props().SetInterfaceConductivity(c.interfaceConductivity));
        ASSERT_TRUE(Props().SetResistivity(c.resistivity));
        CtrDlg* d = Open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(ShownMode(*d), c.from);
        Click(*d, CtrDlg::kLeads + c.to);
        EXPECT_EQ(ShownMode(*d), c.to);
        EXPECT_TRUE(d->GetPanel(c.to).isVisible());
        EXPECT_FALSE(d->GetPanel(c.from).isVisible());
        // The tolerance is relative, since the expected values run from 0.00025 to 100 and one
        // absolute limit would be too loose for the small ones or too tight for the large ones.
        EXPECT_NEAR(ShownValue(d->GetPanel(c.to), c.field, c.quantity), c.expected, 1e-5 * std::abs(c.expected));
        Click(*d, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(Props().GetContactModel(), c.to);
        // Picks the stored property that belongs to the receiving way. The two conductivity ways
        // share the field id kConductivity, so the target model has to tell lead from interface
        // conductivity.
        const double stored = c.field == CtrPanel::kResistivity ? Props().GetResistivity()
                              : c.to == 0                    ? Props().GetLeadConductivity()
                                                             : Props().GetInterfaceConductivity();
        EXPECT_NEAR(stored, c.expected, 1e-5 * std::abs(c.expected));
    }
    // Each OK was one step; the first Undo takes back the last switch alone.
    doc.OnEditUndo();
    // The last case went from 3 to 1, so undoing that one step has to give 3 again.
    EXPECT_EQ(Props().GetContactModel(), 3);
}

// The mix depends on the area of the layer, so the dialog has to use the object it was opened for.
// The second component has sides of 1 m: taking its area would make the lead fraction 0.005 / 1
// instead of 0.005 / 0.01, and the result would be near 0.5 instead of near 50.
TEST_F(ContactResistanceDialog, TheLeadsAreMixedOverTheDialogsOwnLayerNotTheCurrentObject)
{
    Props().SetContactModel(CProps_CTR::kContactLeads);
    ASSERT_TRUE(Props().SetLeadArea(0.005));
    ASSERT_TRUE(Props().SetLeadConductivity(100));
    // Taken before the second component is added, so that it points to the contact layer.
    CCompObj* layer = LastInRoom();
    CCompObj* other = AddKindComponent(kKindSBL);
    other->SetSize(1, 1, 1);
    OpenObjectProperties(layer);
    auto* d = dynamic_cast<CtrDlg*>(doc.GetPropsDialog());
    ASSERT_NE(d, nullptr);
    // Another, larger object becomes the current one while the dialog is open.
    doc.SetCurrentNode(other, false, true, false);
    Click(*d, CtrDlg::kInterface);
    const double kAir = AirConductivity();
    EXPECT_NEAR(ShownValue(d->GetPanel(1), CtrPanel::kConductivity, CUnitsTable::qThermalConductivity),
                (100 - kAir) * 0.5 + kAir, 1e-3);
    Click(*d, IDC_CANCEL);
}

// Covers the two divisions with a zero denominator: by the lead fraction when the lead area is 0,
// and by k when the interface conductivity is 0. The switch itself still takes place, but the
// receiving panel keeps the value it already had. A typed resistivity of 0 is handled differently:
// there the switch is refused.
TEST_F(ContactResistanceDialog, AConversionThatDividesByZeroLeavesTheReceivingValue)
{
    struct TCase
    {
        const char* name;
        int from, to;
        double leadArea, leadConductivity, interfaceConductivity;
        double typedResistivity; // typed into the resistance panel before the switch (-1: none)
        int field;
        int quantity;
        double kept;
    };
    // In the first case the lead conductivity stays at its stored 30, and in the second the
    // resistivity stays at the 0.002 that each pass stores below.
    const TCase cases[] = {
        {"into leads of area 0", 1, 0, 0.0, 30.0, 5.0, -1, CtrPanel::kConductivity, CUnitsTable::qThermalConductivity,
         30.0},
        {"into a resistivity from k = 0", 1, 2, 0.0, 30.0, 0.0, -1, CtrPanel::kResistivity, CUnitsTable::qResistivity,
         0.002},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Props().SetContactModel(c.from);
        ASSERT_TRUE(Props().SetLeadArea(c.leadArea));
        ASSERT_TRUE(Props().SetLeadConductivity(c.leadConductivity));
        ASSERT_TRUE(Props().SetInterfaceConductivity(c.interfaceConductivity));
        ASSERT_TRUE(Props().SetResistivity(0.002));
        CtrDlg* d = Open();
        ASSERT_NE(d, nullptr);
        if (c.typedResistivity >= 0)
            TypeText(d->GetPanel(2), CtrPanel::kResistivity, FormatFieldNumber(c.typedResistivity));
        Click(*d, CtrDlg::kLeads + c.to);
        EXPECT_EQ(ShownMode(*d), c.to);
        const double shown = ShownValue(d->GetPanel(c.to), c.field, c.quantity);
        // An unguarded division by zero would show up here as infinity or NaN instead of the kept
        // value.
        EXPECT_TRUE(std::isfinite(shown));
        EXPECT_NEAR(shown, c.kept, 1e-12);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
    // A resistivity of 0 is no resistivity: the switch away from it is refused on its field.
    Props().SetContactModel(2);
    CtrDlg* d = Open();
    ASSERT_NE(d, nullptr);
    TypeText(d->GetPanel(2), CtrPanel::kResistivity, FormatFieldNumber(0.0));
    {
        // The prompt lives only for this click, so its queued answer covers this one refusal and
        // not the Cancel that follows.
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
        Click(*d, CtrDlg::kLeads + 1);
    }
    EXPECT_EQ(ShownMode(*d), 2);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    // Still the value stored in the loop: neither the typed 0 nor the refused switch reached the
    // props.
    EXPECT_EQ(Props().GetResistivity(), 0.002);
}

// OK also validates panels that are not shown. When a hidden field is refused, the dialog has to
// bring up its panel so that the user can see and correct the entry, but without the conversion
// that a click on the radio button would run, since that would overwrite the offending text.
TEST_F(ContactResistanceDialog, ARefusalOnAHiddenPanelShowsItsWayWithoutConverting)
{
    Props().SetContactModel(CProps_CTR::kContactResistivity);
    ASSERT_TRUE(Props().SetInterfaceConductivity(3.0));
    ASSERT_TRUE(Props().SetResistivity(0.001));
    CtrDlg* d = Open();
    ASSERT_NE(d, nullptr);
    // A negative interface conductivity waiting on the panel that is not shown.
    d->GetPanel(1).SetDlgItemText(CtrPanel::kConductivity, QStringLiteral("-1"));
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, QStringLiteral("Please specify a number greater or equal to 0"));
    Click(*d, IDC_OK);
    EXPECT_EQ(doc.GetPropsDialog(), d) << "the refusal keeps the dialog open";
    EXPECT_EQ(ShownMode(*d), CProps_CTR::kContactInterface);
    EXPECT_TRUE(d->GetPanel(1).isVisible());
    EXPECT_FALSE(d->GetPanel(2).isVisible());
    EXPECT_EQ(d->focusWidget(), d->GetPanel(1).GetDlgItem(CtrPanel::kConductivity));
    // A conversion from the resistivity would have put t / R = 0.001 / 0.001 = 1 here.
    EXPECT_EQ(d->GetPanel(1).GetDlgItemText(CtrPanel::kConductivity), QStringLiteral("-1")) << "nothing converted";
    EXPECT_TRUE(d->GetDlgItem(CtrDlg::kMaterial)->isEnabled());
    d->GetPanel(1).SetDlgItemText(CtrPanel::kConductivity, QStringLiteral("4"));
    Click(*d, IDC_OK);
    FlushDeletes();
    // The way brought up by the refusal is now the chosen one, so OK stores it along with the
    // corrected 4. The resistivity keeps its own 0.001 and is not recalculated from the new
    // conductivity.
    EXPECT_EQ(Props().GetContactModel(), CProps_CTR::kContactInterface);
    EXPECT_EQ(Props().GetInterfaceConductivity(), 4.0);
    EXPECT_EQ(Props().GetResistivity(), 0.001);
}

// The panel being left is validated before the switch. With a lead area of -2 the click on the
// other radio button has to be taken back, so that the checked button and the visible panel still
// agree.
TEST_F(ContactResistanceDialog, ASwitchRefusedOnTheShownPanelKeepsTheWay)
{
    Props().SetContactModel(CProps_CTR::kContactLeads);
    CtrDlg* d = Open();
    ASSERT_NE(d, nullptr);
    TypeText(d->GetPanel(0), CtrPanel::kArea, QStringLiteral("-2"));
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, QStringLiteral("Please specify a number greater or equal to 0"));
    Click(*d, CtrDlg::kResistance);
    EXPECT_EQ(ShownMode(*d), CProps_CTR::kContactLeads);
    EXPECT_TRUE(d->GetPanel(0).isVisible());
    EXPECT_FALSE(d->GetPanel(2).isVisible());
}

// A picked material supplies a conductivity, which only the leads and interface panels take, so
// the button has to be disabled for the other two ways and enabled again on return. The mask check
// makes sure that the dialog asks the selection to compare by conductivity.
TEST_F(ContactResistanceDialog, MaterialIsOfferedForLeadsAndInterfaceAndSetsTheirConductivity)
{
    Props().SetContactModel(CProps_CTR::kContactLeads);
    CtrDlg* d = Open();
    ASSERT_NE(d, nullptr);
    auto copper = std::make_unique<CMaterialSolid>();
    // The three conductivities are equal, so the expected 390 does not depend on which direction
    // the dialog reads.
    copper->Init(nullptr, 390, 390, 390, 8900, 385, kCategoryMetals);
    nextSolid = std::move(copper);
    Click(*d, CtrDlg::kMaterial);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(lastMask, CtrDlg::kConductivityMask);
    EXPECT_NEAR(ShownValue(d->GetPanel(0), CtrPanel::kConductivity, CUnitsTable::qThermalConductivity), 390, 1e-9);
    for (int mode : {2, 3}) {
        Click(*d, CtrDlg::kLeads + mode);
        EXPECT_FALSE(d->GetDlgItem(CtrDlg::kMaterial)->isEnabled()) << mode;
    }
    Click(*d, CtrDlg::kInterface);
    EXPECT_TRUE(d->GetDlgItem(CtrDlg::kMaterial)->isEnabled());
    Click(*d, IDC_CANCEL);
}

// The valid models are 0 to 3. A stored 9 has no radio button or panel, so the dialog falls back
// to the first way, and OK writes that back even though nothing was edited.
TEST_F(ContactResistanceDialog, AStoredWayOutsideTheListOpensOnLeadsAndOKStoresIt)
{
    Props().SetContactModel(9);
    CtrDlg* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ShownMode(*d), CProps_CTR::kContactLeads);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetContactModel(), CProps_CTR::kContactLeads);
}

} // namespace

// ---- Thermal via ---------------------------------------------------------------------------------

namespace {

using ViaDlg = CPropDlgTHV;

// Holds one via component with a hole of 0.3 mm, plating of 0.03 mm, ten vias and no fill. These
// starting values let a test change one thing and still pass the dialog's other checks.
class ThermalViaDialog : public KindDialogFixture
{
protected:
    ThermalViaDialog()
    {
        // 4 mm x 4 mm: room for 16 mm2 of vias.
        AddKindComponent(kKindTHV)->SetSize(0.004, 0.004, 0.0016);
        auto& p = Props();
        p.SetViaGeometry(0.0003, 0.00003);
        p.SetViaCount(10);
        p.SetFillPercentage(0);
    }
    CProps_THV& Props() const { return PropsOfLast<CProps_THV>(); }
    ViaDlg* Open() { return OpenLast<ViaDlg>(); }
};

// Each case types a count and a diameter and presses OK. The lower limit is exclusive, so a count
// of 1 is refused and 2 is the smallest that can pass it. Both refusals put the focus on the
// count, including the one about the area, where the diameter may be the cause.
TEST_F(ThermalViaDialog, TheCountAndTheAreaTheViasTakeAreChecked)
{
    struct TCase
    {
        const char* name;
        QString count;
        double diameter;
        const char* message; // null: accepted
    };
    const TCase cases[] = {
        {"one via", QStringLiteral("1"), 0.0003, "Please enter a number greater than 1."},
        {"100 vias of 1 mm on 4 mm x 4 mm", QStringLiteral("100"), 0.001,
         "VIAs exceed specified area. Reduce the VIAs' diameter and/or number and try again."},
        {"60 vias of 1 mm fit", QStringLiteral("60"), 0.001, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViaDlg* d = Open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Thermal Via"));
        TypeText(*d, ViaDlg::kCount, c.count);
        // FieldText turns the SI value into the text of the field, so the case table can stay in
        // metres.
        TypeText(*d, ViaDlg::kDiameter, FieldText(c.diameter, CUnitsTable::qLength));
        CTestPrompt prompt;
        // An answer is queued only when a refusal is expected; the accepted case has to get
        // through OK without one.
        if (c.message)
            prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
        Click(*d, IDC_OK);
        if (c.message) {
            EXPECT_EQ(doc.GetPropsDialog(), d);
            EXPECT_EQ(d->focusWidget(), d->GetDlgItem(ViaDlg::kCount));
            Click(*d, IDC_CANCEL);
        } else {
            EXPECT_EQ(doc.GetPropsDialog(), nullptr);
            EXPECT_EQ(Props().GetViaCount(), 60);
        }
        FlushDeletes();
    }
}

// When the count comes from outside, here 24, the field shows it as disabled text and the check on
// the stored count is skipped. The stored 1 would be refused if it were typed into the ordinary
// dialog.
TEST_F(ThermalViaDialog, ImportedViasShowTheirCountAndAreNotCheckedOnIt)
{
    Props().SetViaCount(1);
    // EditModalWithCount returns only after the dialog has closed, so the script that checks and
    // closes it has to be queued first.
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_FALSE(d.GetDlgItem(ViaDlg::kCount)->isEnabled());
        EXPECT_EQ(d.GetDlgItemText(ViaDlg::kCount), QStringLiteral("24 (imported)"));
        d.OnOK();
    });
    EXPECT_TRUE(Props().EditModalWithCount(LastInRoom(), &doc, nullptr, 24));
    EXPECT_EQ(Props().GetViaCount(), 1) << "the stored count is not the dialog's to change";
}

// A table row fixes the conductivity and locks its field, while the custom row leaves it to the
// user and therefore has it checked on OK. The test goes through a refusal with 0, a correction to
// 20, the stored result and one Undo.
TEST_F(ThermalViaDialog, ARowFillsItsConductivityAndCustomOpensIt)
{
    ViaDlg* d = Open();
    ASSERT_NE(d, nullptr);
    auto* plating = d->GetDlgItemAs<QComboBox>(ViaDlg::kPlating);
    auto* fill = d->GetDlgItemAs<QComboBox>(ViaDlg::kFill);
    EXPECT_EQ(plating->itemText(1), QStringLiteral("Copper (Aluminized)"));
    EXPECT_EQ(fill->itemText(1), QStringLiteral("Au/Sn Solder"));
    ChooseComboRow(*plating, CProps_THV::kPlatingCopperAluminized);
    EXPECT_EQ(d->GetDlgItemText(ViaDlg::kPlatingConductivity), FieldText(83, CUnitsTable::qThermalConductivity));
    EXPECT_FALSE(d->GetDlgItem(ViaDlg::kPlatingConductivity)->isEnabled());
    ChooseComboRow(*fill, CProps_THV::kFillCustom);
    EXPECT_TRUE(d->GetDlgItem(ViaDlg::kFillConductivity)->isEnabled());
    TypeText(*d, ViaDlg::kFillPercentage, QStringLiteral("50"));
    TypeText(*d, ViaDlg::kFillConductivity, FieldText(0, CUnitsTable::qThermalConductivity));
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
        Click(*d, IDC_OK);
    }
    EXPECT_EQ(d->focusWidget(), d->GetDlgItem(ViaDlg::kFillConductivity));
    TypeText(*d, ViaDlg::kFillConductivity, FieldText(20, CUnitsTable::qThermalConductivity));
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetPlatingMaterialIndex(), CProps_THV::kPlatingCopperAluminized);
    EXPECT_EQ(Props().GetFillMaterialIndex(), CProps_THV::kFillCustom);
    EXPECT_NEAR(Props().GetFill().conductivity, 20, 1e-9);
    EXPECT_NEAR(Props().GetFillPercentage(), 50, 1e-12);
    // The accepted OK is a single undo step; the refused one before it left none.
    doc.OnEditUndo();
    EXPECT_EQ(Props().GetFillMaterialIndex(), CProps_THV::kFillNone);
}

// Covers an index beyond the end of one table, 9, and one below the start of the other, -1. Both
// lists open on their first row, and OK replaces the stored indices.
TEST_F(ThermalViaDialog, StoredRowsOutsideTheTablesOpenOnTheFirstAndOKStoresThem)
{
    Props().SetPlatingMaterialIndex(9);
    Props().SetFillMaterialIndex(-1);
    ViaDlg* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(ViaDlg::kPlating)->currentIndex(), CProps_THV::kPlatingCopper);
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(ViaDlg::kFill)->currentIndex(), CProps_THV::kFillNone);
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(Props().GetPlatingMaterialIndex(), CProps_THV::kPlatingCopper);
    EXPECT_EQ(Props().GetFillMaterialIndex(), CProps_THV::kFillNone);
}

// The plating lies on the wall all round, so a thickness of half the 0.0003 m hole, 0.00015 m,
// leaves no opening. The limit is exclusive, and the exact half is refused.
TEST_F(ThermalViaDialog, APlatingThatFillsTheHoleIsRefusedRatherThanDropped)
{
    ViaDlg* d = Open();
    ASSERT_NE(d, nullptr);
    TypeText(*d, ViaDlg::kPlatingThickness, FieldText(0.00015, CUnitsTable::qLength));
    CTestPrompt prompt;
    // The message gives the limit in the unit on display, so the expected text is built with the
    // same conversion from SI.
    prompt.QueueAnswer(IDOK, fx::FormatMessageG(QStringLiteral("Please enter a number less than %g."),
                                                app.GetUnitsTable()->FromSI(CUnitsTable::qLength, 0.00015, false)));
    Click(*d, IDC_OK);
    EXPECT_EQ(doc.GetPropsDialog(), d);
    EXPECT_EQ(d->focusWidget(), d->GetDlgItem(ViaDlg::kPlatingThickness));
}

} // namespace
