// The cross-flow and axial fan dialogs: the lengths' checks in their order, the velocity shown
// following the outlet, the failed fan's enabling, the remembered page; the axial fan's slip,
// absorptivity and swirl rules, the hidden hub refused in view, and "&Reverse" held until Apply.
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_PLT.h"
#include "model/materials/MaterialObj.h"
#include "parametric/CrossflowFanObj.h"
#include "parametric/FanHubShroudObj.h"
#include "parametric/ParametricServices.h"
#include "parametric/ui/CrossflowFanDlg.h"
#include "parametric/ui/FanHubShroudDlg.h"
#include "platform/CommandIds.h"

#include <QtWidgets/QAbstractButton>

#include <functional>

using namespace fxtest;

namespace {

using Inlets = CPropPanelCrossflowFanInlets;
using Fields = CFanFlowFields;
using Shroud = CPropPanelFanHubShroud;
using Layout = CPropPanelFanHubLayout;

// Both fans are inserted through their menu commands, as a user would do it. The document, the app
// and the helpers that open, type and click come from the base fixture.
class FanDialogs : public ParametricDialogTest
{
protected:
    CCrossflowFanObj* Crossflow()
    {
        return static_cast<CCrossflowFanObj*>(Insert(ID_INSERT_CROSS_FLOW_FAN));
    }
    CFanHubShroudObj* Axial() { return static_cast<CFanHubShroudObj*>(Insert(ID_INSERT_AXIAL_FAN)); }
    // Goes through the writable layout, so a test can set the flow properties behind the dialog's
    // back as well as read them. The cast to a reference throws if the layout holds properties of
    // another kind. The tests call it anew for every read and keep no reference across an Apply or
    // a Cancel.
    static CProps_FAN& FanOf(CFanHubShroudObj& fan)
    {
        return dynamic_cast<CProps_FAN&>(*static_cast<CFanHubShroudLayout*>(fan.GetLayoutForWrite())->fanProps);
    }
    // Clicks instead of setting the state, so that the panel's click handling runs too, and skips
    // the click when the box is already right, because it would toggle it the wrong way.
    static void Check(CDialogBase& panel, int id, bool on)
    {
        auto* box = panel.GetDlgItemAs<QAbstractButton>(id);
        if (box->isChecked() != on)
            box->click();
    }
    // The text a field shows for a value in internal units. Typing it and comparing with it both
    // go through the display unit, so the expectations hold whatever unit is set and include the
    // rounding of the text.
    QString Value(double value, int quantity) { return FormatFieldUnitValue(value, app.GetUnitsTable(), quantity); }
    // The ids of the flow controls that are enabled.
    static std::vector<int> Enabled(CDialogBase& panel)
    {
        std::vector<int> on;
        // The result follows the order of this list, and vectors compare element by element, so
        // the expected lists must name their ids in the same order.
        for (int id : {Fields::kFlowRateMode, Fields::kVelocityMode, Fields::kFlowRate, Fields::kFlowCurve,
                       Fields::kVelocity, Fields::kTurbulence, Fields::kPower})
            if (panel.GetDlgItem(id)->isEnabled())
                on.push_back(id);
        return on;
    }
};

// Each case changes the fewest lengths that break one rule. With L2 = 0.1 and L5 = 0.05, an L8 of
// 0.05 just fits (0.05 + 0.05 = 0.1), while 0.06 gives 0.11 and is refused. An L8 of -0.01 would
// pass that sum with 0.04, so it takes the sign check to catch it. Clearing L9 leaves no inlet,
// since L7 and L8 start at 0.
TEST_F(FanDialogs, TheCrossflowLengthsAreCheckedInTheirOrder)
{
    struct TCase
    {
        const char* name;
        // Control id and length in metres, typed in this order; lengths not named keep their
        // defaults.
        std::vector<std::pair<int, double>> lengths;
        const char* message; // null: accepted
        // The field that must have the focus after the refusal; 0 in the accepted case, which has
        // none to name.
        int focus;
    };
    // The default unit: L2 = 0.1, L5 = 0.05, L6 = 0.1, L7 = L8 = 0, L9 = 0.1.
    const TCase cases[] = {
        {"no inlet", {{Inlets::kL9, 0}}, "At least one of the inlets (L7, L8 or L9) should be greater 0.", Inlets::kL7},
        {"a front of no height", {{Inlets::kL8, 0.05}}, nullptr, 0},
        {"front and outlet above the unit", {{Inlets::kL8, 0.06}}, "(L5 + L8) should not exceed L2.", Inlets::kL5},
        {"a back inlet above the unit", {{Inlets::kL7, 0.2}}, "L7 should not exceed L2.", Inlets::kL7},
        {"a top inlet deeper than the unit", {{Inlets::kL9, 0.2}}, "L9 should not exceed L6.", Inlets::kL9},
        {"no outlet", {{Inlets::kL5, 0}}, "Please enter a number greater than 0", Inlets::kL5},
        {"a negative inlet", {{Inlets::kL8, -0.01}}, "Please specify a number greater or equal to 0", Inlets::kL8},
        {"no rotor", {{Inlets::kL1, 0}}, "Please enter a number greater than 0", Inlets::kL1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunCheckCase(
            *Crossflow(),
            [&](CPropDlgBase& d) {
                auto& fan = dynamic_cast<CCrossflowFanDlg&>(d);
                // Leaves the inlets page before typing and applying, so that finding page 0
                // afterwards proves the refusal brought it back to the front.
                fan.SelectPage(1);
                for (const auto& [id, metres] : c.lengths)
                    TypeText(fan.GetInletsPanel(), id, Length(metres));
            },
            c.message,
            [&](CPropDlgBase& d) {
                auto& fan = dynamic_cast<CCrossflowFanDlg&>(d);
                EXPECT_EQ(fan.GetCurrentPage(), 0);
                EXPECT_TRUE(HasFocus(fan.GetInletsPanel(), c.focus));
            });
    }
}

// The flow rate stays at 0.012 while the outlet L1 x L5 changes, so the velocity shown must go
// from about 0.89 (0.27 x 0.05) to 1.2 (0.2 x 0.05) and then 1.5 (0.2 x 0.04). The two lengths are
// on another panel than the velocity, so this also covers the update from one page to the other.
TEST_F(FanDialogs, TheCrossflowVelocityFollowsTheOutletAndAVelocityGivesTheFlowRate)
{
    CCrossflowFanObj* fan = Crossflow();
    auto* d = Open<CCrossflowFanDlg>(fan);
    ASSERT_NE(d, nullptr);
    CDialogBase& props = d->GetPropsPanel();
    TypeText(props, Fields::kFlowRate, Value(0.012, CUnitsTable::qVolumetricFlowRate));
    // A lambda, so that each comparison reads the field again after the edit before it.
    const auto shown = [&] { return props.GetDlgItemText(Fields::kComputedVelocity); };
    // L1 = 0.27 and L5 = 0.05 at first.
    EXPECT_EQ(shown(), Value(0.012 / (0.27 * 0.05), CUnitsTable::qVelocity));
    TypeText(d->GetInletsPanel(), Inlets::kL1, Length(0.2));
    EXPECT_EQ(shown(), Value(0.012 / (0.2 * 0.05), CUnitsTable::qVelocity));
    TypeText(d->GetInletsPanel(), Inlets::kL5, Length(0.04));
    EXPECT_EQ(shown(), Value(0.012 / (0.2 * 0.04), CUnitsTable::qVelocity));
    // The area becomes 0 and the quotient has no value; the field must go blank and not show an
    // infinity or the last velocity.
    TypeText(d->GetInletsPanel(), Inlets::kL5, Length(0));
    EXPECT_EQ(shown(), QString()) << "an outlet of no height has no velocity";
    // Put back before going on: the flow rate below is computed from this outlet, and Apply
    // refuses an L5 of 0.
    TypeText(d->GetInletsPanel(), Inlets::kL5, Length(0.05));
    // In velocity mode the flow rate is the outlet L1 x L5 times the velocity typed.
    Check(props, Fields::kVelocityMode, true);
    TypeText(props, Fields::kVelocity, Value(2, CUnitsTable::qVelocity));
    // 0.2 x 0.05 x 2 = 0.02, now derived from the velocity, the reverse of the first half.
    EXPECT_EQ(props.GetDlgItemText(Fields::kFlowRate), Value(0.2 * 0.05 * 2, CUnitsTable::qVolumetricFlowRate));
    Click(*d, CPropDlgBase::kApply);
    const auto& layout = *static_cast<const CCrossflowFanLayout*>(fan->GetLayout());
    const auto& props_ = dynamic_cast<const CProps_FAN&>(*layout.fanProps);
    EXPECT_EQ(props_.GetFlowSpec(), CProps_FANx::kVelocity);
    EXPECT_DOUBLE_EQ(props_.GetVelocity(), 2);
    // L1 is stored as the rotor length; the tolerance allows for its way through the display unit
    // and the text.
    EXPECT_NEAR(layout.RotorLength(), 0.2, 1e-12);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

// The flow controls have the same ids in both dialogs, so one loop covers the two; just the panel
// that holds them differs.
TEST_F(FanDialogs, AFailedFanDisablesTheFlowAndUncheckedGivesTheModesStatesBack)
{
    // With these settings the turbulence field is among the enabled ones in both modes, so the
    // lists below can include it.
    doc.GetGlobalSettings()->m_bTurbulent = 1;
    doc.GetGlobalSettings()->m_nTurbulenceModel = CGlobalSettings::kTurbDifferential;
    for (const uint32_t command : {ID_INSERT_CROSS_FLOW_FAN, ID_INSERT_AXIAL_FAN}) {
        SCOPED_TRACE(command);
        CPropDlgBase* d = OpenModeless(Insert(command));
        ASSERT_NE(d, nullptr);
        CDialogBase* panel = nullptr;
        if (auto* cross = dynamic_cast<CCrossflowFanDlg*>(d))
            panel = &cross->GetPropsPanel();
        else
            panel = &dynamic_cast<CFanHubShroudDlg&>(*d).GetLayoutPanel();
        // Flow rate mode, the state at opening: everything but the velocity field.
        const std::vector<int> rate = {Fields::kFlowRateMode, Fields::kVelocityMode, Fields::kFlowRate,
                                       Fields::kFlowCurve, Fields::kTurbulence, Fields::kPower};
        EXPECT_EQ(Enabled(*panel), rate);
        Check(*panel, Fields::kVelocityMode, true);
        // Velocity mode trades the flow rate and its curve for the velocity field; turbulence and
        // power stay enabled.
        const std::vector<int> velocity = {Fields::kFlowRateMode, Fields::kVelocityMode, Fields::kVelocity,
                                           Fields::kTurbulence, Fields::kPower};
        EXPECT_EQ(Enabled(*panel), velocity);
        Check(*panel, Fields::kFailed, true);
        // Even the two mode buttons are off while the fan is failed.
        EXPECT_EQ(Enabled(*panel), std::vector<int>{});
        Check(*panel, Fields::kFailed, false);
        // Velocity mode was chosen before the fan was failed because it is not the opening mode: a
        // dialog that fell back to its opening state would give the flow rate list here and be
        // caught.
        EXPECT_EQ(Enabled(*panel), velocity);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

// The page must outlive the dialog, which is closed and opened anew for the same fan. Page 1 is
// left by OK, then page 0 by Apply and Cancel, so the second half shows that the latest closing
// counts and that the memory does not stick at 1.
TEST_F(FanDialogs, TheCrossflowDialogOpensOnThePageShownWhenItLastClosed)
{
    CCrossflowFanObj* fan = Crossflow();
    auto* d = Open<CCrossflowFanDlg>(fan);
    ASSERT_NE(d, nullptr);
    d->SelectPage(1);
    Click(*d, IDC_OK);
    FlushDeletes();
    d = Open<CCrossflowFanDlg>(fan);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetCurrentPage(), 1);
    d->SelectPage(0);
    Click(*d, CPropDlgBase::kApply);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    d = Open<CCrossflowFanDlg>(fan);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetCurrentPage(), 0);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

// The slip's upper limit is inclusive: 100 passes and 100.5 does not. The absorptivity must lie
// strictly between 0 and 1, so both ends are refused and 0.5 passes.
TEST_F(FanDialogs, TheAxialFansChecksOfSlipAbsorptivityAndHub)
{
    struct TCase
    {
        const char* name;
        // Gets the fixture as an argument so that an entry without captures can still call its
        // Length.
        std::function<void(CFanHubShroudDlg&, FanDialogs&)> enter;
        const char* message; // null: accepted
        // Also selects the panel in which the focus is looked for: 0 is the layout panel, 1 the
        // shroud panel.
        int page;
        int focus;
    };
    // The inner lambda copies just the pointer, which stays valid because the arguments are string
    // literals.
    const auto slip = [](const char* value) {
        return [value](CFanHubShroudDlg& d, FanDialogs&) { TypeText(d.GetLayoutPanel(), Layout::kSlip, value); };
    };
    const auto solar = [](const char* value) {
        return [value](CFanHubShroudDlg& d, FanDialogs&) { TypeText(d.GetLayoutPanel(), Layout::kSolar, value); };
    };
    const TCase cases[] = {
        {"slip 100", slip("100"), nullptr, 0, 0},
        {"slip 100.5", slip("100.5"), "Please enter a number less than or equal to 100.", 0, Layout::kSlip},
        {"absorptivity 0", solar("0"), "Please enter a number greater than 0.", 0, Layout::kSolar},
        {"absorptivity 1", solar("1"), "Please enter a number less than 1.", 0, Layout::kSolar},
        {"absorptivity 0.5", solar("0.5"), nullptr, 0, 0},
        {"a negative shroud", [](CFanHubShroudDlg& d, FanDialogs& t) {
             TypeText(d.GetShroudPanel(), Shroud::kShroudDepth, t.Length(-0.01));
         }, "Please enter a number greater than or equal to 0.", 1, Shroud::kShroudDepth},
    };
    // Set before the loop, so that every fan is inserted and every dialog opened with heat
    // transfer and solar on.
    doc.GetGlobalSettings()->m_bHeatTransfer = 1;
    doc.GetGlobalSettings()->m_bSolar = 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunCheckCase(
            *Axial(), [&](CPropDlgBase& d) { c.enter(dynamic_cast<CFanHubShroudDlg&>(d), *this); }, c.message,
            [&](CPropDlgBase& d) {
                auto& fan = dynamic_cast<CFanHubShroudDlg&>(d);
                EXPECT_EQ(fan.GetCurrentPage(), c.page);
                // The two panels are of different classes, and the conditional operator needs one
                // common type, hence the casts to the base.
                CDialogBase& panel = c.page == 0 ? static_cast<CDialogBase&>(fan.GetLayoutPanel())
                                                 : static_cast<CDialogBase&>(fan.GetShroudPanel());
                EXPECT_TRUE(HasFocus(panel, c.focus));
            });
    }
}

TEST_F(FanDialogs, AnOffAxisFanShowsNoAngularVelocityAndItsSlipIsNotChecked)
{
    CFanHubShroudObj* fan = Axial();
    // A swirl other than 0, so that the 0 shown and the 0 stored later must come from the dialog.
    FanOf(*fan).SetSwirl(3);
    // A unit vector (0.36 + 0.64 = 1) tilted from z towards x, hence along none of the axes.
    FanOf(*fan).SetFlowDirection({0.6, 0, 0.8});
    auto* d = Open<CFanHubShroudDlg>(fan);
    ASSERT_NE(d, nullptr);
    CDialogBase& panel = d->GetLayoutPanel();
    EXPECT_EQ(panel.GetDlgItemText(Layout::kAngularVelocity), QStringLiteral("0"));
    for (int id : {Layout::kAngularVelocity, Layout::kAngularVelocityLabel, Layout::kSlip, Layout::kSlipLabel}) {
        EXPECT_FALSE(panel.GetDlgItem(id)->isEnabled()) << id;
    }
    // Over the limit of 100 that stops an Apply for a fan along its axis, so an Apply that
    // succeeds proves the check was skipped.
    TypeText(panel, Layout::kSlip, QStringLiteral("150"));
    Click(*d, CPropDlgBase::kApply);
    EXPECT_TRUE(d->IsApplied()) << "the slip of an off-axis fan was checked";
    // Apply replaced the swirl of 3 set above, so the stored value agrees with the 0 shown.
    EXPECT_EQ(FanOf(*fan).GetSwirl(), 0);
    Click(*d, IDC_OK);
    FlushDeletes();
}

TEST_F(FanDialogs, AHubWiderThanTheFanIsRefusedInViewThoughItsFieldsAreHidden)
{
    CFanHubShroudObj* fan = Axial();
    auto* d = Open<CFanHubShroudDlg>(fan);
    ASSERT_NE(d, nullptr);
    CDialogBase& shroud = d->GetShroudPanel();
    // isHidden() reads the widget's own flag, so it tells a field hidden on purpose from one whose
    // page is merely not in front.
    EXPECT_TRUE(shroud.GetDlgItem(Shroud::kHubDiameter)->isHidden());
    EXPECT_TRUE(shroud.GetDlgItem(Shroud::kHubGroup)->isHidden());
    // What a library fan could bring: a hub of 0.12 on a 0.1 x 0.1 fan.
    shroud.SetDlgItemText(Shroud::kHubDiameter, Length(0.12));
    // Taken right before the Apply; the empty result of the comparison below means the refused
    // Apply left the object as it was.
    const TObjectSnapshot opening = TakeSnapshot(*fan);
    {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number less than or equal to %1.").arg(Length(0.1)));
        Click(*d, CPropDlgBase::kApply);
    }
    EXPECT_FALSE(d->IsApplied());
    EXPECT_EQ(CompareWithSnapshot(*fan, opening, true), "");
    EXPECT_EQ(d->GetCurrentPage(), 1);
    EXPECT_TRUE(HasFocus(shroud, Shroud::kHubDiameter));
    // isVisible() needs every parent to be visible as well, so this holds just when the page is in
    // front and the group is shown along with the field and its label.
    for (int id : {Shroud::kHubDiameter, Shroud::kHubDiameterLabel, Shroud::kHubGroup}) {
        EXPECT_TRUE(shroud.GetDlgItem(id)->isVisible()) << id;
    }
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

// The flow starts at z = 1. One press gives -1 at Apply, and two cancel out and leave 1.
TEST_F(FanDialogs, ReverseTurnsTheFlowWithTheNextApplyAndTwiceIsNoChange)
{
    struct TCase
    {
        int presses;
        double z; // after the Apply
    };
    for (const TCase& c : {TCase{1, -1}, TCase{2, 1}}) {
        SCOPED_TRACE(c.presses);
        CFanHubShroudObj* fan = Axial();
        auto* d = Open<CFanHubShroudDlg>(fan);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < c.presses; ++i)
            Click(*d, CFanHubShroudDlg::kReverse);
        // Until Apply the pending turn lives in the dialog alone.
        EXPECT_EQ(FanOf(*fan).GetFlowDirection().z, 1) << "Reverse wrote before Apply";
        Click(*d, CPropDlgBase::kApply);
        EXPECT_EQ(FanOf(*fan).GetFlowDirection().z, c.z);
        // Applied once: a second Apply does not turn it again.
        Click(*d, CPropDlgBase::kApply);
        EXPECT_EQ(FanOf(*fan).GetFlowDirection().z, c.z);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
        // Cancel also takes back what was applied before it. The case with one press is the one
        // that tests this, as with two z is 1 all along.
        EXPECT_EQ(FanOf(*fan).GetFlowDirection().z, 1) << "Cancel did not give the direction back";
    }
}

// Two materials are offered in turn: a surface one, which brings no conductivity and must leave
// the field alone, and a solid one of 390.
TEST_F(FanDialogs, TheShroudTakesAChosenMaterialsConductivityAtApplyAndKeepsItsOwnWithoutOne)
{
    CFanHubShroudObj* fan = Axial();
    auto* d = Open<CFanHubShroudDlg>(fan);
    ASSERT_NE(d, nullptr);
    CDialogBase& shroud = d->GetShroudPanel();
    const QString before = shroud.GetDlgItemText(Shroud::kShroudConductivity);
    CMaterialSurface paint;
    paint.Init(nullptr, 0.9, 0.5);
    CMaterialSolid copper;
    copper.Init(nullptr, 390, 390, 390, 8900, 385, kCategoryMetals);
    const CMaterialObj* next = &paint;
    // Stands in for the material selection. It captures next by reference, so assigning next
    // changes the coming choice without a new function.
    app.selectMaterials = [&](const CMaterialObj**, uint32_t) { return next; };
    Click(shroud, Shroud::kShroudMaterial);
    EXPECT_EQ(shroud.GetDlgItemText(Shroud::kShroudConductivity), before);
    next = &copper;
    Click(shroud, Shroud::kShroudMaterial);
    EXPECT_EQ(shroud.GetDlgItemText(Shroud::kShroudConductivity), Value(390, CUnitsTable::qThermalConductivity));
    // Cleared because the function refers to a local variable that ends with this test.
    app.selectMaterials = nullptr;
    // The lambda returns a copy of the shroud's properties from the layout of the moment, so the
    // reads after Apply see what it wrote.
    const auto& plate = [&] {
        return dynamic_cast<const CProps_PLT&>(*static_cast<const CFanHubShroudLayout*>(fan->GetLayout())->shroudProps);
    };
    EXPECT_NE(plate().GetConductivity()[0], 390) << "the choice was written before Apply";
    Click(*d, CPropDlgBase::kApply);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_DOUBLE_EQ(plate().GetConductivity()[axis], 390) << axis;
    }
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

} // namespace
