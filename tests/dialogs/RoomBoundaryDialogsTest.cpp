/*
 * Tests the property dialogs of things that sit on a room's walls: openings, ventilation ducts,
 * vents and wall patches. A test adds a component to a side of the enclosure, sets its properties,
 * opens the dialog through the document and then works it by clicks and typed text. Each expected
 * refusal is queued on a prompt before the click that causes it, since the message comes up during
 * that click. After OK or Undo the component is looked up on its side again, because Undo replaces
 * the objects. Loops take their component off the side at the end of a pass, so that the next pass
 * finds only its own.
 */
#include "KindDialogsTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/OutsideTemperatureEdit.h"
#include "dialogs/kinds/PropDlgEFN_DC.h"
#include "dialogs/kinds/PropDlgEOP_DC.h"
#include "dialogs/kinds/PropDlgEVT_DC.h"
#include "dialogs/kinds/PropDlgEWP.h"
#include "dialogs/kinds/PropPanelHeatFlux.h"
#include "dialogs/kinds/PropPanelTemperature.h"
#include "dialogs/kinds/ResistancePages.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

constexpr int kTemperature = COutsideTemperatureEdit::kTemperature;
constexpr int kTransient = COutsideTemperatureEdit::kTransient;

// Adds to the shared fixture a way to find components by room side and helpers that convert
// between SI values and field text. Tests can so state values and limits in SI whatever units the
// fields show.
class RoomBoundaryDialogs : public KindDialogFixture
{
public:
    CESideObj* Side(int axis, int side) const { return doc.GetPackage()->GetEnclosure()->GetSide(axis, side); }
    // The last component on the side as the tree holds it now (Undo replaces the objects).
    CCompObj* OnSide(int axis, int side) const
    {
        CESideObj* s = Side(axis, side);
        // An empty side gives null; without the test the index would be -1.
        CNodeObj* node = s->GetChildCount() > 0 ? s->GetChildAt(s->GetChildCount() - 1) : nullptr;
        return node ? node->AsCompObj() : nullptr;
    }
    // The properties command works on the current node, so comp is made current first. The result
    // is null when no dialog opened or it is of another type, which callers check before using it.
    CPropDlgBase* Open(CCompObj* comp)
    {
        doc.SetCurrentNode(comp, false, true, false);
        doc.OnObjectProperties();
        return dynamic_cast<CPropDlgBase*>(doc.GetPropsDialog());
    }
    QString Text(double si, int q) { return FormatFieldUnitValue(si, app.GetUnitsTable(), q); }
    double Shown(CDialogBase& d, int id, int q)
    {
        // Starts as NaN, so text that cannot be parsed fails any EXPECT_NEAR instead of passing as
        // some number; the parser's own result can then be ignored.
        double si = NAN;
        (void)ParseFieldUnitValue(d.GetDlgItemText(id), app.GetUnitsTable(), q, false, &si);
        return si;
    }
    // Builds the refusal text with the limit in the units the user sees. With angles shown in
    // degrees, a limit of pi / 3 gives "60". Dimensionless limits have no unit to convert and go
    // in as they are.
    QString Limit(const char* message, double si, int q)
    {
        return fx::FormatMessageG(QString::fromUtf8(message), q == CUnitsTable::qDimensionless
                                                                   ? si
                                                                   : app.GetUnitsTable()->FromSI(q, si, false));
    }
    QString AtLeast(double si, int q) { return Limit("Please enter a number greater than or equal to %g.", si, q); }
    QString Above(double si, int q) { return Limit("Please enter a number greater than %g.", si, q); }
    QString Below(double si, int q) { return Limit("Please enter a number less than %g.", si, q); }
    QString AtMost(double si, int q) { return Limit("Please enter a number less than or equal to %g.", si, q); }
    static bool Checked(CDialogBase& d, int id) { return d.GetDlgItemAs<QAbstractButton>(id)->isChecked(); }
};

// ---- Opening -------------------------------------------------------------------------------------

TEST_F(RoomBoundaryDialogs, AnOpeningStoresTheOutsideTemperatureAndKeepsItsTemplateCaption)
{
    // A newly added component lands on side (0, 0), which is where the checks after OK look for
    // it.
    CCompObj* opening = AddKindComponent(kKindEOP);
    auto& props = *static_cast<CProps_EOP*>(opening->GetProps());
    props.GetAmbientTemperature().SetConstant(300);
    CPropDlgBase* d = Open(opening);
    ASSERT_NE(dynamic_cast<CPropDlgEOP_DC*>(d), nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Room Open"));
    EXPECT_NEAR(Shown(*d, kTemperature, CUnitsTable::qTemperature), 300, 1e-6);
    EXPECT_FALSE(d->GetDlgItem(kTransient)->isEnabled()) << "a steady run has no table over time";
    TypeText(*d, kTemperature, Text(310, CUnitsTable::qTemperature));
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_NEAR(static_cast<CProps_EOP*>(OnSide(0, 0)->GetProps())->GetAmbientTemperature().GetValue(), 310, 1e-6);
    // Only the OK counts as a step; adding the component through the fixture does not.
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    EXPECT_NEAR(static_cast<CProps_EOP*>(OnSide(0, 0)->GetProps())->GetAmbientTemperature().GetValue(), 300, 1e-6);
}

TEST_F(RoomBoundaryDialogs, AnOutsideTemperatureBelowZeroKelvinIsRefusedAlsoInATable)
{
    // In a steady run the table button is disabled, so the table cases need a transient one.
    SetTransient(true);
    struct TCase
    {
        int32_t kind;
        bool table;
    };
    const TCase cases[] = {{kKindEOP, false}, {kKindEOP, true}, {kKindEFN, false}, {kKindEFN, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << GetKindName(c.kind).toStdString() << (c.table ? " table" : ""));
        CCompObj* comp = AddKindComponent(c.kind);
        fx::RefPtr<IDependentProp> temperature;
        // Opening and duct have different property classes; this call reaches the inflow
        // temperature of both through one interface.
        ASSERT_TRUE(comp->GetProps()->GetInflowTemperatureProp(temperature));
        // In the table cases the constant is a valid 300, so the refusal can come only from the
        // table's second point, -5 at 60.
        temperature->SetConstant(c.table ? 300 : -1);
        if (c.table) {
            temperature->SetFunction(MakeCurve({{0, 290}, {60, -5}}).Get());
            temperature->UseFunction(true);
        }
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, AtLeast(0, CUnitsTable::qTemperature));
        CPropDlgBase* d = Open(comp);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->GetDlgItem(kTransient)->isEnabled());
        Click(*d, IDC_OK);
        EXPECT_EQ(doc.GetPropsDialog(), d) << "the refusal keeps the dialog open";
        // Focus is checked for the constant alone, as a bad table point does not sit in the
        // temperature field.
        if (!c.table) {
            EXPECT_EQ(d->focusWidget(), d->GetDlgItem(kTemperature));
        }
        Click(*d, IDC_CANCEL);
        FlushDeletes();
        // Taken off so that the next case starts with an empty side; the reference keeps the
        // component alive until the pass ends.
        fx::RefPtr<CNodeObj> gone = comp->GetParent()->RemoveChild(comp);
    }
}

// ---- Ventilation duct -----------------------------------------------------------------------------

using E = CPropDlgEFN_DC;

TEST_F(RoomBoundaryDialogs, InletAndOutletStoreOppositeNormalsOnEverySide)
{
    // The six sides are numbered as axis times two plus end, so side 5 is axis 2, end 1.
    for (int side = 0; side < 6; ++side) {
        SCOPED_TRACE(side);
        CCompObj* duct = AddKindComponent(kKindEFN);
        // The reference must be taken before the move: the parent gives up its hold on the duct,
        // which could otherwise be destroyed before the other side adopts it.
        fx::RefPtr<CNodeObj> moved = duct->GetParent()->RemoveChild(duct);
        Side(side / 2, side % 2)->AddChild(fx::RefPtr<CNodeObj>(duct));
        double stored[2] = {0, 0};
        // Each direction goes through a full open, OK and reopen, and the second pass starts from
        // what the first one stored.
        for (int direction : {E::kOutlet, E::kInlet}) {
            CPropDlgBase* d = Open(OnSide(side / 2, side % 2));
            ASSERT_NE(dynamic_cast<E*>(d), nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Ventilation Duct"));
            Click(*d, direction);
            Click(*d, IDC_OK);
            FlushDeletes();
            const TPoint3d& n = static_cast<CProps_EFN*>(OnSide(side / 2, side % 2)->GetProps())->GetFlowDirection();
            // The direction is in the duct's own axes, so it lies along z with length 1 whichever
            // wall the duct is on.
            EXPECT_EQ(n.x, 0.0);
            EXPECT_EQ(n.y, 0.0);
            EXPECT_EQ(std::abs(n.z), 1.0);
            // The comparison serves as the index: the outlet's z goes to stored[0], the inlet's to
            // stored[1].
            stored[direction == E::kInlet] = n.z;
            // Opened again, the dialog shows what was chosen.
            d = Open(OnSide(side / 2, side % 2));
            EXPECT_TRUE(Checked(*d, direction));
            Click(*d, IDC_CANCEL);
            FlushDeletes();
        }
        // Which sign means inlet may differ from side to side; the test asks only that the two
        // directions are opposite.
        EXPECT_EQ(stored[0], -stored[1]);
        fx::RefPtr<CNodeObj> gone = Side(side / 2, side % 2)->RemoveChild(OnSide(side / 2, side % 2));
    }
}

TEST_F(RoomBoundaryDialogs, ADuctWithoutARoomSideTakesItsOwnAxes)
{
    CProps_EFN props;
    props.SetFlowDirection(TPoint3d{0, 0, -1});
    // The second argument, the component, is null, so there is no wall to take a direction from
    // and both signs fall back to 1. A z of -1 then reads as inlet, and choosing outlet stores +1.
    E dlg(&props, nullptr, &doc, nullptr);
    EXPECT_EQ(dlg.GetSideSign(), 1);
    EXPECT_EQ(dlg.GetAxisSign(), 1);
    // DoModal does not return until the dialog closes, so the steps are queued beforehand.
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_TRUE(Checked(d, E::kInlet));
        Click(d, E::kOutlet);
        d.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(props.GetFlowDirection().z, 1.0);
}

TEST_F(RoomBoundaryDialogs, TheDuctsVelocityModeKeepsTheFlowRateAndRefusesANegativeVelocity)
{
    CCompObj* duct = AddKindComponent(kKindEFN);
    auto* props = static_cast<CProps_EFN*>(duct->GetProps());
    props->GetFlowRate().SetConstant(0.002);
    CPropDlgBase* d = Open(duct);
    ASSERT_NE(d, nullptr);
    // The duct is flat and its surface area counts front and back, so half of it is the face the
    // air passes through.
    const double face = duct->GetShape()->GetSurfaceArea() / 2;
    EXPECT_NEAR(Shown(*d, E::kComputedVelocity, CUnitsTable::qVelocity), 0.002 / face, 1e-6);
    EXPECT_FALSE(d->GetDlgItem(E::kComputedVelocity)->isEnabled());
    Click(*d, E::kVelocityMode);
    EXPECT_FALSE(d->GetDlgItem(E::kFlowRate)->isEnabled());
    // isHidden is used because it reads the field's own state and not whether the whole dialog is
    // on screen.
    EXPECT_TRUE(d->GetDlgItem(E::kComputedVelocity)->isHidden());
    EXPECT_FALSE(d->GetDlgItem(E::kVelocity)->isHidden());
    // Switching to velocity disables the flow rate field but must leave its value standing.
    EXPECT_NEAR(Shown(*d, E::kFlowRate, CUnitsTable::qVolumetricFlowRate), 0.002, 1e-9);
    {
        // The prompt lives only in this block, so it is gone before the valid velocity below is
        // accepted.
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, AtLeast(0, CUnitsTable::qVelocity));
        TypeText(*d, E::kVelocity, Text(-1, CUnitsTable::qVelocity));
        Click(*d, IDC_OK);
        EXPECT_EQ(d->focusWidget(), d->GetDlgItem(E::kVelocity));
    }
    TypeText(*d, E::kVelocity, Text(2, CUnitsTable::qVelocity));
    Click(*d, IDC_OK);
    FlushDeletes();
    // Read again from the tree, because the old pointer may not outlast the OK.
    props = static_cast<CProps_EFN*>(OnSide(0, 0)->GetProps());
    EXPECT_EQ(props->GetFlowSpec(), CProps_FANx::kVelocity);
    EXPECT_NEAR(props->GetVelocity(), 2, 1e-9);
    EXPECT_NEAR(props->GetFlowRate().GetValue(), 0.002, 1e-12) << "the flow rate is not worked out from the velocity";
}

TEST_F(RoomBoundaryDialogs, ADuctOfAreaZeroShowsNoVelocityAndANegativeFlowRateIsRefused)
{
    CCompObj* duct = AddKindComponent(kKindEFN);
    // A size of 0 in two directions makes the face area 0. There is no velocity to divide out, and
    // the field stays empty instead of showing infinity.
    duct->SetSize(0.0, 0.1, 0.0);
    auto* props = static_cast<CProps_EFN*>(duct->GetProps());
    props->GetFlowRate().SetConstant(0.002);
    CPropDlgBase* d = Open(duct);
    ASSERT_NE(d, nullptr);
    auto* velocity = d->GetDlgItemAs<QLineEdit>(E::kComputedVelocity);
    EXPECT_TRUE(velocity->text().isEmpty());
    EXPECT_TRUE(velocity->isReadOnly());
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, AtLeast(0, CUnitsTable::qVolumetricFlowRate));
    TypeText(*d, E::kFlowRate, Text(-0.001, CUnitsTable::qVolumetricFlowRate));
    Click(*d, IDC_OK);
    EXPECT_EQ(d->focusWidget(), d->GetDlgItem(E::kFlowRate));
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    // A refusal followed by Cancel leaves nothing to undo.
    EXPECT_EQ(UndoSteps(), 0);
}

// ---- Vent -------------------------------------------------------------------------------------------

using V = CPropDlgEVT_DC;
using Grille = CResistanceGrillesPage;
using CustomFilter = CResistanceCustFiltersPage;

// The cast is unchecked, so the caller must pass a vent. The reference belongs to the component;
// the tests call this again after OK or Undo rather than keep it.
CProps_EVT& VentProps(CCompObj* vent)
{
    return *static_cast<CProps_EVT*>(vent->GetProps());
}

TEST_F(RoomBoundaryDialogs, AVentOpensOnThePageOfItsTypeAndStoresThePageShown)
{
    struct TCase
    {
        int32_t stored;
        int radio;
        int32_t storedAfterOk;
    };
    // Library filter and custom have no page here. Such a vent opens on the perforated plate page,
    // and OK then changes its stored type to perforated plate even though nothing was edited.
    const TCase cases[] = {
        {CProps_EVT::kLibraryFilter, V::kPerforatedPlate, CProps_EVT::kPerforatedPlate},
        {CProps_EVT::kCustomFilter, V::kFlowResistance, CProps_EVT::kCustomFilter},
        {CProps_EVT::kPerforatedPlate, V::kPerforatedPlate, CProps_EVT::kPerforatedPlate},
        {CProps_EVT::kGrille, V::kGrille, CProps_EVT::kGrille},
        {CProps_EVT::kCustom, V::kPerforatedPlate, CProps_EVT::kPerforatedPlate},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.stored);
        VentProps(AddKindComponent(kKindEVT)).SetVentType(c.stored);
        auto* d = dynamic_cast<V*>(Open(OnSide(0, 0)));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Room Vent"));
        EXPECT_TRUE(Checked(*d, c.radio));
        // Exactly one of the three pages may be shown, and it must be the one that goes with the
        // checked radio button.
        EXPECT_EQ(!d->GetPlatesPage().isHidden(), c.radio == V::kPerforatedPlate);
        EXPECT_EQ(!d->GetGrillesPage().isHidden(), c.radio == V::kGrille);
        EXPECT_EQ(!d->GetCustFiltersPage().isHidden(), c.radio == V::kFlowResistance);
        Click(*d, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(VentProps(OnSide(0, 0)).GetVentType(), c.storedAfterOk);
        fx::RefPtr<CNodeObj> gone = Side(0, 0)->RemoveChild(OnSide(0, 0));
    }
}

TEST_F(RoomBoundaryDialogs, AGrillesSlatsAreCheckedAgainstSixtyDegreesAndTheirPitch)
{
    const double degree = std::acos(-1.0) / 180.0;
    // The angles below are typed as plain text without conversion, so they mean what they say only
    // if the current units show degrees.
    ASSERT_NEAR(app.GetUnitsTable()->FromSI(CUnitsTable::qAngle, 60 * degree, false), 60, 1e-9)
        << "the cases type degrees";
    struct TCase
    {
        const char* angle;
        double thickness, pitch; // mm
        QString message;         // empty: accepted
        int focus;
    };
    // Both ends of the angle range are allowed: 0 and 60 pass, while 60.0001 and -1 do not. The
    // pitch has to be strictly greater than the thickness, so 5 and 5 is refused, with the focus
    // on the pitch.
    const TCase cases[] = {
        {"60", 1, 10, {}, 0},
        {"0", 1, 10, {}, 0},
        {"60.0001", 1, 10, AtMost(60 * degree, CUnitsTable::qAngle), Grille::kSlatAngle},
        {"-1", 1, 10, AtLeast(0, CUnitsTable::qAngle), Grille::kSlatAngle},
        {"30", 0, 10, Above(0, CUnitsTable::qLength), Grille::kSlatThickness},
        {"30", 1, 0, Above(0, CUnitsTable::qLength), Grille::kSlatPitch},
        {"30", 5, 5, QStringLiteral("Slat pitch must be greater than slat thickness."), Grille::kSlatPitch},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.thickness << " " << c.pitch);
        VentProps(AddKindComponent(kKindEVT)).SetVentType(CProps_EVT::kGrille);
        auto* d = dynamic_cast<V*>(Open(OnSide(0, 0)));
        ASSERT_NE(d, nullptr);
        CDialogBase& page = d->GetGrillesPage();
        TypeText(page, Grille::kSlatAngle, QString::fromUtf8(c.angle));
        // The table holds millimetres and Text takes metres, so a thickness of 5 goes in as 0.005.
        TypeText(page, Grille::kSlatThickness, Text(c.thickness * 1e-3, CUnitsTable::qLength));
        TypeText(page, Grille::kSlatPitch, Text(c.pitch * 1e-3, CUnitsTable::qLength));
        {
            CTestPrompt prompt;
            if (!c.message.isEmpty())
                prompt.QueueAnswer(IDOK, c.message);
            Click(*d, IDC_OK);
        }
        if (c.message.isEmpty()) {
            FlushDeletes();
            const CGrilleValues& g = VentProps(OnSide(0, 0)).GetGrille();
            // The stored angle is in radians: "60" becomes about 1.0472.
            EXPECT_NEAR(g.GetSlatAngle(), std::atof(c.angle) * degree, 1e-12);
            EXPECT_NEAR(g.GetSlatPitch(), c.pitch * 1e-3, 1e-12);
        } else {
            EXPECT_EQ(doc.GetPropsDialog(), d) << "the refusal keeps the dialog open";
            EXPECT_EQ(d->focusWidget(), page.GetDlgItem(c.focus));
            Click(*d, IDC_CANCEL);
            FlushDeletes();
        }
        // Runs for accepted and refused cases alike, since Cancel leaves the vent on its side.
        fx::RefPtr<CNodeObj> gone = Side(0, 0)->RemoveChild(OnSide(0, 0));
    }
}

TEST_F(RoomBoundaryDialogs, APlatesPercentOpenLiesStrictlyBetweenZeroAndHundred)
{
    // Neither end is allowed: a plate of 100 percent is refused as not less than 100, one of 0 as
    // not greater than 0.
    for (double percent : {100.0, 0.0}) {
        SCOPED_TRACE(percent);
        VentProps(AddKindComponent(kKindEVT)).SetVentType(CProps_EVT::kPerforatedPlate);
        auto* d = dynamic_cast<V*>(Open(OnSide(0, 0)));
        ASSERT_NE(d, nullptr);
        TypeText(d->GetPlatesPage(), kPercentOpenEdit, QString::number(percent));
        {
            CTestPrompt prompt;
            prompt.QueueAnswer(IDOK, percent > 0 ? Below(100, CUnitsTable::qDimensionless)
                                                 : Above(0, CUnitsTable::qDimensionless));
            Click(*d, IDC_OK);
        }
        EXPECT_EQ(d->focusWidget(), d->GetPlatesPage().GetDlgItem(kPercentOpenEdit));
        // The refusal left the dialog open, so the value is corrected in place. The field takes
        // percent and the property a ratio, so 40 is stored as 0.4.
        TypeText(d->GetPlatesPage(), kPercentOpenEdit, QStringLiteral("40"));
        Click(*d, IDC_OK);
        FlushDeletes();
        EXPECT_NEAR(VentProps(OnSide(0, 0)).GetPlate().GetOpenRatio(), 0.4, 1e-12);
        fx::RefPtr<CNodeObj> gone = Side(0, 0)->RemoveChild(OnSide(0, 0));
    }
}

TEST_F(RoomBoundaryDialogs, SwitchingAVentsKindChecksThePageShownFirst)
{
    VentProps(AddKindComponent(kKindEVT)).SetVentType(CProps_EVT::kPerforatedPlate);
    auto* d = dynamic_cast<V*>(Open(OnSide(0, 0)));
    ASSERT_NE(d, nullptr);
    TypeText(d->GetPlatesPage(), CResistancePlatesPage::kHoleDiameter, QStringLiteral("0"));
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, Above(0, CUnitsTable::qLength));
        // Changing the kind checks the page being left. The hole diameter of 0 is refused, and the
        // choice must go back to the perforated plate with its page still shown.
        Click(*d, V::kGrille);
    }
    EXPECT_TRUE(Checked(*d, V::kPerforatedPlate));
    EXPECT_FALSE(Checked(*d, V::kGrille));
    EXPECT_FALSE(d->GetPlatesPage().isHidden());
    EXPECT_TRUE(d->GetGrillesPage().isHidden());
    TypeText(d->GetPlatesPage(), CResistancePlatesPage::kHoleDiameter, Text(0.002, CUnitsTable::qLength));
    Click(*d, V::kGrille);
    EXPECT_FALSE(d->GetGrillesPage().isHidden());
    Click(*d, IDC_OK);
    FlushDeletes();
    const CProps_EVT& props = VentProps(OnSide(0, 0));
    EXPECT_EQ(props.GetVentType(), CProps_EVT::kGrille);
    // 2 mm was typed on the plate page before the switch, but the stored diameter stays at its
    // earlier 1 mm, because OK writes the grille page alone.
    EXPECT_NEAR(props.GetPlate().GetHoleDiameter(), 0.001, 1e-12) << "only the page of the kind is written";
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    EXPECT_EQ(VentProps(OnSide(0, 0)).GetVentType(), CProps_EVT::kPerforatedPlate);
}

TEST_F(RoomBoundaryDialogs, AVentCurveNeedsNoPressureDropButItsPressuresAboveZero)
{
    CProps_EVT& props = VentProps(AddKindComponent(kKindEVT));
    props.SetVentType(CProps_EVT::kCustomFilter);
    CDependentPropImpl& flow = props.GetCustomFilter().GetFlowRate();
    // The first point has a pressure of 0, which is refused because curve pressures must lie above
    // 0. The second, at 20, would pass.
    flow.SetFunction(MakeCurve({{0, 0.01}, {20, 0.03}}).Get());
    flow.UseFunction(true);
    auto* d = dynamic_cast<V*>(Open(OnSide(0, 0)));
    ASSERT_NE(d, nullptr);
    CDialogBase& page = d->GetCustFiltersPage();
    // A curve brings its own pressures, so the single pressure drop is not asked for while the
    // curve is in use.
    EXPECT_FALSE(page.GetDlgItem(CustomFilter::kPressureDrop)->isEnabled());
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, Above(0, CUnitsTable::qPressure));
        Click(*d, IDC_OK);
    }
    EXPECT_EQ(doc.GetPropsDialog(), d);
    // Turning the curve off goes back to one flow rate with one pressure drop, which takes the bad
    // curve point out of play.
    Click(page, CustomFilter::kCurve);
    QCoreApplication::processEvents(); // the box's change is posted
    EXPECT_TRUE(page.GetDlgItem(CustomFilter::kPressureDrop)->isEnabled());
    TypeText(page, CustomFilter::kFlowRate, Text(0.002, CUnitsTable::qVolumetricFlowRate));
    // The vent is 0.1 m by 0.1 m: the velocity is the flow rate over 0.01 m^2.
    EXPECT_NEAR(Shown(page, CustomFilter::kVelocity, CUnitsTable::qVelocity), 0.2, 1e-9);
    Click(*d, IDC_OK);
    FlushDeletes();
    const CCustomFilterValues& f = VentProps(OnSide(0, 0)).GetCustomFilter();
    // The constant typed last is what OK stores, and the curve is no longer used.
    EXPECT_FALSE(f.GetFlowRate().IsFunction());
    EXPECT_NEAR(f.GetFlowRate().GetValue(), 0.002, 1e-12);
}

TEST_F(RoomBoundaryDialogs, AVentsCustomFilterGivenByVelocityKeepsItsFlowRate)
{
    CProps_EVT& props = VentProps(AddKindComponent(kKindEVT));
    props.SetVentType(CProps_EVT::kCustomFilter);
    props.GetCustomFilter().GetFlowRate().SetConstant(0.002);
    // The velocity is stored beside the flow rate although the filter is still in flow rate mode,
    // so the dialog opens with the velocity field disabled.
    props.GetCustomFilter().SetApproachVelocity(2);
    auto* d = dynamic_cast<V*>(Open(OnSide(0, 0)));
    ASSERT_NE(d, nullptr);
    CDialogBase& page = d->GetCustFiltersPage();
    EXPECT_FALSE(page.GetDlgItem(CustomFilter::kVelocity)->isEnabled());
    Click(page, CustomFilter::kModeVelocity);
    EXPECT_TRUE(page.GetDlgItem(CustomFilter::kVelocity)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(CustomFilter::kFlowRate)->isEnabled());
    // The field must show the stored 2. The velocity worked out from the flow rate would be 0.002
    // / 0.01 = 0.2, so a mix-up of the two would be seen here.
    EXPECT_NEAR(Shown(page, CustomFilter::kVelocity, CUnitsTable::qVelocity), 2, 1e-12);
    TypeText(page, CustomFilter::kVelocity, Text(1.5, CUnitsTable::qVelocity));
    Click(*d, IDC_OK);
    FlushDeletes();
    const CCustomFilterValues& f = VentProps(OnSide(0, 0)).GetCustomFilter();
    EXPECT_EQ(f.GetMode(), CCustomFilterValues::kVelocity);
    EXPECT_NEAR(f.GetApproachVelocity(), 1.5, 1e-12);
    EXPECT_NEAR(f.GetFlowRate().GetValue(), 0.002, 1e-15) << "the velocity typed is not a flow rate";
}

TEST_F(RoomBoundaryDialogs, AVentsVelocityIsTakenOverItsOwnFaceNotTheCurrentObjects)
{
    CCompObj* vent = AddKindComponent(kKindEVT);
    VentProps(vent).SetVentType(CProps_EVT::kCustomFilter);
    VentProps(vent).GetCustomFilter().GetFlowRate().SetConstant(0.002);
    // A block with 1 m edges is made the current object as a decoy. Over the vent's own 0.01 m^2
    // face the velocity is 0.2; over a 1 m^2 face of the block it would be 0.002.
    CCompObj* block = AddKindComponent(kKindSBL);
    block->SetSize(1, 1, 1);
    doc.SetCurrentNode(block, false, true, false);
    runner.QueueDialog([this](CDialogBase& dlg) {
        auto& d = dynamic_cast<V&>(dlg);
        EXPECT_NEAR(Shown(d.GetCustFiltersPage(), CustomFilter::kVelocity, CUnitsTable::qVelocity), 0.2, 1e-9);
        d.OnCancel();
    });
    // The vent is passed in directly, so the dialog does not depend on the current node. The
    // queued steps run inside this call, and Cancel makes it return false.
    EXPECT_FALSE(vent->GetProps()->EditModal(vent, &doc, nullptr));
}

// ---- Wall patch ------------------------------------------------------------------------------------

using W = CPropDlgEWP;

// As with VentProps, the cast is unchecked and the reference should be fetched again after OK or
// Undo.
CProps_EWP& PatchProps(CCompObj* patch)
{
    return *static_cast<CProps_EWP*>(patch->GetProps());
}

TEST_F(RoomBoundaryDialogs, AWallPatchShowsThePanelOfItsConditionAndStoresTheEntryShown)
{
    struct TCase
    {
        int32_t stored;
        int item;
        int32_t storedAfterOk;
    };
    // 7 is no known condition. The dialog then shows the temperature entry, and OK stores that
    // type in its place.
    const TCase cases[] = {
        {CProps_EWP::kSpecifiedTemperature, W::kItemTemperature, CProps_EWP::kSpecifiedTemperature},
        {CProps_EWP::kSpecifiedHeatFlux, W::kItemHeatFlux, CProps_EWP::kSpecifiedHeatFlux},
        {CProps_EWP::kSpecifiedPower, W::kItemPower, CProps_EWP::kSpecifiedPower},
        {CProps_EWP::kHeatTransferCoefficient, W::kItemHeatTransfer, CProps_EWP::kHeatTransferCoefficient},
        {7, W::kItemTemperature, CProps_EWP::kSpecifiedTemperature},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.stored);
        CProps_EWP& props = PatchProps(AddKindComponent(kKindEWP));
        props.SetPatchType(c.stored);
        // OK also checks panels that are not shown, so the coefficient and the temperature need
        // valid values whichever condition the case uses.
        props.SetHeatTransferCoefficient(5);
        props.GetSpecifiedTemperature().SetConstant(300);
        auto* d = dynamic_cast<W*>(Open(OnSide(0, 0)));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), GetKindName(kKindEWP));
        EXPECT_EQ(d->GetDlgItemAs<QComboBox>(W::kCondition)->currentIndex(), c.item);
        // The order matches the entries of the condition box, so an entry's index also picks its
        // panel.
        CDlgPanelBase* panels[] = {&d->GetTemperaturePanel(), &d->GetHeatFluxPanel(), &d->GetPowerPanel(),
                                   &d->GetHeatTransferPanel()};
        for (int item = 0; item < 4; ++item) {
            EXPECT_EQ(!panels[item]->isHidden(), item == c.item) << item;
        }
        Click(*d, IDC_OK);
        FlushDeletes();
        EXPECT_EQ(PatchProps(OnSide(0, 0)).GetPatchType(), c.storedAfterOk);
        fx::RefPtr<CNodeObj> gone = Side(0, 0)->RemoveChild(OnSide(0, 0));
    }
}

TEST_F(RoomBoundaryDialogs, AWallPatchsPowerAndFluxAreConvertedOverItsArea)
{
    CCompObj* patch = AddKindComponent(kKindEWP);
    // The area is 0.2 * 0.5 = 0.1 m^2. A power of 5 W is then shown as a flux of 50 W/m^2, and a
    // flux of 100 W/m^2 as a power of 10 W.
    patch->SetSize(0.2, 0.5, 0);
    CProps_EWP& props = PatchProps(patch);
    props.SetPatchType(CProps_EWP::kSpecifiedPower);
    props.SetHeatTransferCoefficient(5);
    props.GetSpecifiedTemperature().SetConstant(300);
    props.GetPower().SetConstant(5);
    props.GetHeatFlux().SetConstant(100);
    auto* d = dynamic_cast<W*>(Open(patch));
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->GetArea(), 0.1, 1e-12);
    EXPECT_NEAR(Shown(d->GetPowerPanel(), CPropPanelFluxOrPower::kHeatFlux, CUnitsTable::qHeatFlux), 50, 1e-9);
    EXPECT_NEAR(Shown(d->GetHeatFluxPanel(), CPropPanelFluxOrPower::kPower, CUnitsTable::qPower), 10, 1e-9);
    TypeText(d->GetPowerPanel(), CPropPanelFluxOrPower::kPower, Text(8, CUnitsTable::qPower));
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_NEAR(PatchProps(OnSide(0, 0)).GetPower().GetValue(), 8, 1e-12);
    EXPECT_EQ(UndoSteps(), 1);
    doc.OnEditUndo();
    EXPECT_NEAR(PatchProps(OnSide(0, 0)).GetPower().GetValue(), 5, 1e-12);
}

TEST_F(RoomBoundaryDialogs, AWallPatchsEmissivityOfOneIsRefusedOnlyWithRadiation)
{
    for (bool radiation : {true, false}) {
        SCOPED_TRACE(radiation);
        // Set before the dialog opens, because it decides whether the emissivity field is enabled.
        SetGlobal([&](CGlobalSettings& g) { g.m_bRadiation = radiation ? 1 : 0; });
        CProps_EWP& props = PatchProps(AddKindComponent(kKindEWP));
        props.SetPatchType(CProps_EWP::kHeatTransferCoefficient);
        props.SetHeatTransferCoefficient(5);
        props.GetSpecifiedTemperature().SetConstant(300);
        props.SetEmissivity(0.8);
        auto* d = dynamic_cast<W*>(Open(OnSide(0, 0)));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetDlgItem(kEmissivityEdit)->isEnabled(), radiation);
        // Set directly, since without radiation the field is disabled and could not be typed into.
        d->SetDlgItemText(kEmissivityEdit, QStringLiteral("1"));
        {
            CTestPrompt prompt;
            // An emissivity of 1 is refused only when radiation is on; without it OK closes the
            // dialog and no answer may be waiting.
            if (radiation)
                prompt.QueueAnswer(IDOK, Below(1, CUnitsTable::qDimensionless));
            Click(*d, IDC_OK);
        }
        if (radiation) {
            EXPECT_EQ(d->focusWidget(), d->GetDlgItem(kEmissivityEdit));
            Click(*d, IDC_CANCEL);
        }
        FlushDeletes();
        // With radiation the value was refused and the dialog cancelled, so the original 0.8
        // remains; without it the 1 was stored.
        EXPECT_EQ(PatchProps(OnSide(0, 0)).GetEmissivity(), radiation ? 0.8 : 1.0);
        fx::RefPtr<CNodeObj> gone = Side(0, 0)->RemoveChild(OnSide(0, 0));
    }
}

TEST_F(RoomBoundaryDialogs, ARefusalOnAWallPatchPanelNotShownSelectsItsCondition)
{
    CProps_EWP& props = PatchProps(AddKindComponent(kKindEWP));
    // The patch opens on heat flux, so the bad coefficient sits on a hidden panel and the user
    // could not see what is wrong unless the dialog turns to it.
    props.SetPatchType(CProps_EWP::kSpecifiedHeatFlux);
    props.SetHeatTransferCoefficient(0); // refused, on the panel of another condition
    props.GetSpecifiedTemperature().SetConstant(300);
    auto* d = dynamic_cast<W*>(Open(OnSide(0, 0)));
    ASSERT_NE(d, nullptr);
    CDialogBase& heatTransfer = d->GetHeatTransferPanel();
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, Above(0, CUnitsTable::qHeatTransferCoefficient));
        Click(*d, IDC_OK);
    }
    // The refusal selects the heat transfer condition, shows its panel and puts the focus in the
    // coefficient field.
    EXPECT_EQ(d->GetDlgItemAs<QComboBox>(W::kCondition)->currentIndex(), W::kItemHeatTransfer);
    EXPECT_FALSE(heatTransfer.isHidden());
    EXPECT_TRUE(d->GetHeatFluxPanel().isHidden());
    EXPECT_EQ(d->focusWidget(), heatTransfer.GetDlgItem(CPropPanelHeatTransferEWP::kCoefficient));
    TypeText(heatTransfer, CPropPanelHeatTransferEWP::kCoefficient, Text(10, CUnitsTable::qHeatTransferCoefficient));
    Click(*d, IDC_OK);
    FlushDeletes();
    const CProps_EWP& stored = PatchProps(OnSide(0, 0));
    // The dialog does not go back to heat flux by itself: the condition the refusal selected is
    // the one stored by the next OK.
    EXPECT_EQ(stored.GetPatchType(), CProps_EWP::kHeatTransferCoefficient);
    EXPECT_NEAR(stored.GetHeatTransferCoefficient(), 10, 1e-12);
}

TEST_F(RoomBoundaryDialogs, EachWallPatchPanelShownGetsTheRoomItsFieldsAskFor)
{
    CProps_EWP& props = PatchProps(AddKindComponent(kKindEWP));
    props.SetPatchType(CProps_EWP::kHeatTransferCoefficient);
    props.SetHeatTransferCoefficient(5);
    props.GetSpecifiedTemperature().SetConstant(300);
    auto* d = dynamic_cast<W*>(Open(OnSide(0, 0)));
    ASSERT_NE(d, nullptr);
    // Widths mean something only once the dialog is shown and the pending layout events have run.
    d->show();
    QCoreApplication::processEvents();
    CDlgPanelBase* panels[] = {&d->GetTemperaturePanel(), &d->GetHeatFluxPanel(), &d->GetPowerPanel(),
                               &d->GetHeatTransferPanel()};
    for (int item : {int(W::kItemHeatTransfer), int(W::kItemPower), int(W::kItemTemperature), int(W::kItemHeatFlux)}) {
        SCOPED_TRACE(item);
        auto* combo = d->GetDlgItemAs<QComboBox>(W::kCondition);
        combo->setCurrentIndex(item);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand to make the dialog switch panels.
        emit combo->activated(item);
        QCoreApplication::processEvents();
        EXPECT_FALSE(panels[item]->isHidden());
        // A panel narrower than its size hint would squeeze or cut off its fields. The order
        // visits each panel after a different one, so every switch has to make room anew.
        EXPECT_GE(panels[item]->width(), panels[item]->sizeHint().width());
    }
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(RoomBoundaryDialogs, AWallPatchsTemperatureFieldStartsWhereTheEmissivityFieldDoes)
{
    CProps_EWP& props = PatchProps(AddKindComponent(kKindEWP));
    props.SetPatchType(CProps_EWP::kSpecifiedTemperature);
    props.GetSpecifiedTemperature().SetConstant(300);
    props.SetHeatTransferCoefficient(5);
    auto* d = dynamic_cast<W*>(Open(OnSide(0, 0)));
    ASSERT_NE(d, nullptr);
    d->show();
    QCoreApplication::processEvents();
    QWidget* field = d->GetTemperaturePanel().GetDlgItem(CPropPanelTemperature::kTemperature);
    QWidget* emissivity = d->GetDlgItem(kEmissivityEdit);
    // The temperature field lies inside a panel and the emissivity field may have another parent,
    // so both positions are mapped to the dialog before their left edges are compared.
    EXPECT_EQ(field->mapTo(d, QPoint()).x(), emissivity->mapTo(d, QPoint()).x());
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

} // namespace
