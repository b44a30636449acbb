// The blower dialog: the housing checks (the Part's two and the layout's rule of a buildable
// housing), the turbulence level under the intensity model, the failed fan's enabling, and the
// velocity mode's flow rate T x H x v.
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/NodeTree.h"
#include "parametric/BlowerObj.h"
#include "parametric/BlowerObjLayout.h"
#include "parametric/ParametricServices.h"
#include "parametric/ui/BlowerObjDlg.h"
#include "platform/CommandIds.h"

#include <QtWidgets/QAbstractButton>

#include <functional>

using namespace fxtest;

namespace {

using B = CBlowerObjDlg;

// Inserts a blower for each test and offers the settings and clicks that the tests share. Layout
// reads from the blower at each call, so checks made after OK see what the dialog wrote.
class BlowerDialog : public ParametricDialogTest
{
protected:
    BlowerDialog() : blower(static_cast<CBlowerObj*>(Insert(ID_INSERT_BLOWER_FAN)))
    {
        // As a take-back rebuilds it: the body without the document's values.
        blower->Rebuild();
        ModifyFlagsRecursive(blower, blower->GetFlags() & kNodeCurrent, 0);
    }
    const CBlowerObjLayout& Layout() const { return *static_cast<const CBlowerObjLayout*>(blower->GetLayout()); }
    static void SetCheck(CDialogBase& d, int id, bool on)
    {
        // Clicking runs the dialog's click handlers, which setting the checked state directly
        // would not do. The comparison keeps a box that is already right from being toggled the
        // wrong way.
        auto* box = d.GetDlgItemAs<QAbstractButton>(id);
        if (box->isChecked() != on)
            box->click();
    }
    void SetIntensityModel()
    {
        // Called before the dialog opens, by the tests that expect the turbulence field to be
        // enabled.
        doc.GetGlobalSettings()->m_bTurbulent = 1;
        doc.GetGlobalSettings()->m_nTurbulenceModel = CGlobalSettings::kTurbDifferential;
    }

    CBlowerObj* blower;
};

TEST_F(BlowerDialog, RefusesWhatTheLayoutCannotBuildInTheOrderOfItsChecks)
{
    struct TCase
    {
        const char* name;
        std::function<void(B&, BlowerDialog&)> enter;
        const char* message; // null: accepted
        int focus;
    };
    // Most cases change one value of the inserted blower and rely on the others. H equal to W
    // passes, while 0.25 is above W. The wall is 0.1 x T, so refusing an H of 0.005 means that T
    // is at least 0.05. A diameter equal to W fails because the limit is strict. A short or
    // negative L breaks the rule that W may not exceed L, so the focus goes to W although L was
    // typed.
    const TCase cases[] = {
        {"H equal to W", [](B& d, auto&) { TypeText(d, B::kH, d.GetDlgItemText(B::kW)); }, nullptr, 0},
        {"H above W", [](B& d, BlowerDialog& t) { TypeText(d, B::kH, t.Length(0.25)); },
         "H should be less or equal than W", B::kH},
        {"no inlet",
         [](B& d, auto&) {
             // Both boxes have to be cleared, since one remaining inlet is enough for the check.
             // The focus is expected on the first of the two.
             SetCheck(d, B::kInletZMin, false);
             SetCheck(d, B::kInletZMax, false);
         },
         "At least one Outlet should be cheked", B::kInletZMin},
        {"no thickness", [](B& d, BlowerDialog& t) { TypeText(d, B::kT, t.Length(0)); },
         "Please enter a number greater than 0", B::kT},
        {"an inlet as wide as the housing", [](B& d, auto&) { TypeText(d, B::kD, d.GetDlgItemText(B::kW)); },
         "Please enter an inlet diameter d greater than 0 and less than W.", B::kD},
        {"no inlet diameter", [](B& d, BlowerDialog& t) { TypeText(d, B::kD, t.Length(0)); },
         "Please enter an inlet diameter d greater than 0 and less than W.", B::kD},
        {"an outlet inside the wall", [](B& d, BlowerDialog& t) { TypeText(d, B::kH, t.Length(0.005)); },
         "H should be greater than the wall thickness (0.1 x Thickness).", B::kH},
        {"a housing longer than wide", [](B& d, BlowerDialog& t) { TypeText(d, B::kL, t.Length(0.15)); },
         "W should be greater than twice the wall thickness and less or equal than L.", B::kW},
        {"a negative length", [](B& d, BlowerDialog& t) { TypeText(d, B::kL, t.Length(-1)); },
         "W should be greater than twice the wall thickness and less or equal than L.", B::kW},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast to a reference throws if the dialog is of another class, so a wrong dialog
        // cannot pass unnoticed.
        RunCheckCase(
            *blower, [&](CPropDlgBase& d) { c.enter(dynamic_cast<B&>(d), *this); }, c.message,
            [&](CPropDlgBase& d) { EXPECT_TRUE(HasFocus(d, c.focus)); });
    }
}

TEST_F(BlowerDialog, UnderTheIntensityModelALevelOfOneIsRefusedAndZeroAccepted)
{
    SetIntensityModel();
    // The two ends of the range: 1 is refused and 0 is still allowed. An empty message stands for
    // acceptance.
    const std::pair<const char*, const char*> cases[] = {{"1", "Please enter a number less than 1."}, {"0", ""}};
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        auto* d = Open<B>(blower);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(IsDlgItemEnabled(d, B::kTurbulence));
        TypeText(*d, B::kTurbulence, QString::fromUtf8(text));
        {
            CTestPrompt prompt;
            // For the accepted level no answer is queued, as no prompt is expected.
            if (*message)
                prompt.QueueAnswer(IDOK, QString::fromUtf8(message));
            Click(*d, CPropDlgBase::kApply);
        }
        // The right side is true for the empty message, so 0 must have been applied and 1 must
        // not.
        EXPECT_EQ(d->IsApplied(), !*message);
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

TEST_F(BlowerDialog, AFailedFanDisablesTheFlowPowerAndTurbulenceUntilUnchecked)
{
    // Without this model the turbulence level could not be counted among the fields expected to be
    // enabled at the start.
    SetIntensityModel();
    auto* d = Open<B>(blower);
    ASSERT_NE(d, nullptr);
    const int ids[] = {B::kFlowRateMode, B::kVelocityMode, B::kFlowRate, B::kFlowCurve, B::kPower, B::kTurbulence};
    // Checking the enabled state first shows that the disabling further down comes from the failed
    // box and was not there from the beginning.
    for (int id : ids) {
        EXPECT_TRUE(IsDlgItemEnabled(d, id)) << id;
    }
    SetCheck(*d, B::kFailed, true);
    for (int id : ids) {
        EXPECT_FALSE(IsDlgItemEnabled(d, id)) << id;
    }
    // Clearing the box has to bring back all six controls, not just those of the flow.
    SetCheck(*d, B::kFailed, false);
    for (int id : ids) {
        EXPECT_TRUE(IsDlgItemEnabled(d, id)) << id;
    }
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(BlowerDialog, InVelocityModeATypedVelocityWritesTheFlowRateThroughTheOutlet)
{
    auto* d = Open<B>(blower);
    ASSERT_NE(d, nullptr);
    // The mode swaps the computed velocity for a field to type in, and the flow rate becomes a
    // result that cannot be edited.
    Click(*d, B::kVelocityMode);
    EXPECT_FALSE(d->GetDlgItem(B::kVelocity)->isHidden());
    EXPECT_TRUE(d->GetDlgItem(B::kComputedVelocity)->isHidden());
    EXPECT_FALSE(IsDlgItemEnabled(d, B::kFlowRate));
    TypeText(*d, B::kVelocity, FormatFieldUnitValue(2.0, app.GetUnitsTable(), CUnitsTable::qVelocity));
    // The outlet measures T x H. With T = 0.05 and H = 0.1, for example, the area is 0.005 and a
    // velocity of 2 gives a flow rate of 0.01.
    const double area = Layout().T * Layout().H;
    // Both sides are texts from the same formatting, so rounding for display cannot make them
    // differ.
    EXPECT_EQ(d->GetDlgItemText(B::kFlowRate),
              FormatFieldUnitValue(area * 2.0, app.GetUnitsTable(), CUnitsTable::qVolumetricFlowRate));
    Click(*d, IDC_OK);
    FlushDeletes();
    // OK must store the mode and the velocity itself, not only the flow rate derived from it.
    EXPECT_EQ(Layout().fanProps->GetFlowSpec(), CProps_FANx::kVelocity);
    EXPECT_DOUBLE_EQ(Layout().fanProps->GetVelocity(), 2.0);
}

} // namespace
