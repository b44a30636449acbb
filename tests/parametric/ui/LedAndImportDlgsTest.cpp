// The LED and imported object dialogs: the LED's refusals by their texts (the efficiency's open
// range, a voltage curve reaching 0, a side resistance of 0 accepted) and its voltage kept as
// the dialog's copy until Apply; the imported object's accuracy and spacing switches, and its
// solid properties edited on a copy that only OK gives the object.
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "foundation/NumberEntry.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/PropHandles.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "parametric/ImportObj.h"
#include "parametric/ImportObjLayout.h"
#include "parametric/LedLayout.h"
#include "parametric/LedObj.h"
#include "parametric/ParametricServices.h"
#include "parametric/ui/ImportObjDlg.h"
#include "parametric/ui/LedDlg.h"
#include "platform/CommandIds.h"

using namespace fxtest;

// Named: the unity batches put this file beside others with helpers of the same names.
namespace led_import_dlgs_test {

// Works the LED and imported object dialogs as a user would and reads the objects' layouts back.
// The LED tests run a table of entries through one shared check, then follow a single voltage from
// typing through Apply to Cancel. The import tests put an object into the package by hand and
// watch which fields are enabled and what OK or Cancel leaves behind. In both dialogs edits stay
// in the dialog until they are applied, so the order of typing, clicking, flushing and reading
// matters.
class LedDialog : public ParametricDialogTest
{
protected:
    // Rebuilt once: the take-back is a rebuild from the layout alone.
    LedDialog() : led(Insert(ID_INSERT_LED))
    {
        led->Rebuild();
        ModifyFlagsRecursive(led, led->GetFlags() & kNodeCurrent, 0);
    }
    CParametricObj* led;
};

struct TLedCase
{
    const char* name;
    // Gets the open dialog, so a case can type into a field or change the dialog's own copy
    // directly.
    std::function<void(CLedDlg&)> enter;
    const char* message; // null: accepted
    // The field that must hold the focus after a refusal; 0 in the accepted cases, which name no
    // field.
    int focus;
};

TEST_F(LedDialog, RefusalsShowTheirTextsAndFocusTheField)
{
    // The limits are tried at their edges. Efficiency fails at 0 and at 100 but passes at 99.9, so
    // both ends are open; a side resistance of 0 passes, while current and width fail at 0.
    const std::vector<TLedCase> cases = {
        {"efficiency of 100", [](CLedDlg& d) { TypeText(d, CLedDlg::kEfficiency, "100"); },
         "Please enter a number less than 100.", CLedDlg::kEfficiency},
        {"efficiency of 99.9", [](CLedDlg& d) { TypeText(d, CLedDlg::kEfficiency, "99.9"); }, nullptr, 0},
        {"efficiency of 0", [](CLedDlg& d) { TypeText(d, CLedDlg::kEfficiency, "0"); },
         "Please enter a number greater than 0.", CLedDlg::kEfficiency},
        {"side resistance of 0", [](CLedDlg& d) { TypeText(d, CLedDlg::kSide, "0"); }, nullptr, 0},
        {"board resistance below 0", [](CLedDlg& d) { TypeText(d, CLedDlg::kBoard, "-1"); },
         "Please enter a number greater than or equal to 0.", CLedDlg::kBoard},
        {"no current", [](CLedDlg& d) { TypeText(d, CLedDlg::kCurrent, "0"); },
         "Please enter a number greater than 0.", CLedDlg::kCurrent},
        {"no width", [](CLedDlg& d) { TypeText(d, CLedDlg::kWidth, "0"); }, "Please enter a number greater than 0",
         CLedDlg::kWidth},
        // Every value of the curve counts, not only the constant.
        {"a voltage curve reaching 0",
         [](CLedDlg& d) {
             // The curve falls from 3.0 at 280 to 0.0 at 320, so only its last point breaks the
             // rule.
             fx::RefPtr<CPieceLinearFunc> curve(new CPieceLinearFunc({{280, 3.0}, {320, 0.0}}));
             d.GetVoltage().SetFunction(curve.Get());
             d.UpdateData(false); // the field shows the table
         },
         "Please enter a number greater than 0.", CLedDlg::kVoltage},
    };
    for (const TLedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The shared check hands over the base class. Casting to a reference throws if another
        // dialog was opened, where a pointer cast would give null.
        RunCheckCase(
            *led, [&](CPropDlgBase& d) { c.enter(dynamic_cast<CLedDlg&>(d)); }, c.message,
            [&](CPropDlgBase& d) { EXPECT_TRUE(HasFocus(d, c.focus)); });
    }
}

// One value is followed all the way: the layout holds 2.0 while 3.5 is only typed, 3.5 after
// Apply, and 2.0 again after Cancel.
TEST_F(LedDialog, TheVoltageReachesTheLayoutOnlyOnApply)
{
    auto* d = Open<CLedDlg>(led);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("LED"));
    TypeText(*d, CLedDlg::kVoltage, QStringLiteral("3.5"));
    const auto* layout = dynamic_cast<const CLedLayout*>(led->GetLayout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->voltage.GetValue(), 2.0);
    Click(*d, CPropDlgBase::kApply);
    // Fetched again after each step that can write the layout, so no check relies on a pointer
    // from before it.
    layout = dynamic_cast<const CLedLayout*>(led->GetLayout());
    EXPECT_EQ(layout->voltage.GetValue(), 3.5);
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    layout = dynamic_cast<const CLedLayout*>(led->GetLayout());
    EXPECT_EQ(layout->voltage.GetValue(), 2.0) << "Cancel gives the voltage at opening back";
}

class ImportDialog : public ParametricDialogTest
{
protected:
    // The object does not come from an insert command: it gets its defaults and name here and is
    // then added to the package's interior. The fixture's own reference keeps it alive whatever
    // the tree does.
    ImportDialog() : object(fx::MakeRef<CImportObj>())
    {
        object->ResetToDefaults(&doc);
        object->SetName(QStringLiteral("Imported"));
        doc.GetPackage()->GetInterior()->AddChild(object);
    }
    bool Checked(const CDialogBase& d, int id) { return d.GetDlgItemAs<QAbstractButton>(id)->isChecked(); }
    fx::RefPtr<CImportObj> object;
};

TEST_F(ImportDialog, TheAccuracyFollowsItsDefaultBox)
{
    auto* d = Open<CImportObjDlg>(object.Get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Imported Object Properties"));
    EXPECT_EQ(d->GetDlgItem(CPropDlgBase::kApply), nullptr) << "OK and Cancel only";
    EXPECT_FALSE(IsDlgItemEnabled(d, CImportObjDlg::kHybrid));
    // Clicked only when it is off, so the box is surely on from here and the next click surely
    // turns it off.
    if (!Checked(*d, CImportObjDlg::kDefaultAccuracy))
        Click(*d, CImportObjDlg::kDefaultAccuracy);
    EXPECT_FALSE(IsDlgItemEnabled(d, CImportObjDlg::kAccuracy));
    EXPECT_EQ(d->GetDlgItemText(CImportObjDlg::kAccuracy), QStringLiteral("1"));
    // Turning the default off opens the field for typing and leaves the 1 in it as the starting
    // value.
    Click(*d, CImportObjDlg::kDefaultAccuracy);
    EXPECT_TRUE(IsDlgItemEnabled(d, CImportObjDlg::kAccuracy));
    EXPECT_EQ(d->GetDlgItemText(CImportObjDlg::kAccuracy), QStringLiteral("1"));
    TypeText(*d, CImportObjDlg::kAccuracy, QStringLiteral("2.5"));
    TypeText(*d, CImportObjDlg::kName, QStringLiteral("Renamed"));
    Click(*d, IDC_OK);
    FlushDeletes();
    EXPECT_EQ(object->GetName(), QStringLiteral("Renamed"));
    EXPECT_EQ(object->GetImportLayout()->accuracy, 2.5);
    // The switch is stored beside the number, so a typed accuracy of 2.5 must come with the
    // default set to 0.
    EXPECT_EQ(object->GetImportLayout()->defaultAccuracy, 0);
}

TEST_F(ImportDialog, CancelWithoutAChangeSendsNothing)
{
    // Made current before the snapshot, so the selection belongs to the opening state and not to
    // what is compared.
    doc.SetCurrentNode(object.Get(), false, true, false);
    const TObjectSnapshot opening = TakeSnapshot(*object);
    auto* d = Open<CImportObjDlg>(object.Get());
    ASSERT_NE(d, nullptr);
    // Typed text alone counts as no change: it lives in the field, and Cancel must drop it without
    // a hint.
    TypeText(*d, CImportObjDlg::kName, QStringLiteral("Typed"));
    Click(*d, IDC_CANCEL);
    FlushDeletes();
    EXPECT_EQ(hints.count, 0);
    EXPECT_EQ(CompareWithSnapshot(*object, opening, true), "");
}

TEST_F(ImportDialog, TheSolidPropertiesAreEditedOnACopy)
{
    {
        // A handle lives no longer than the properties it reaches into.
        fx::RefPtr<IDependentProp> power;
        ASSERT_TRUE(object->GetImportLayout()->solidProps->GetPowerProp(power));
        // A known start that differs from the 6 written later, so the two outcomes cannot be
        // confused.
        power->SetConstant(1);
    }
    // Cancel goes first: it must leave the 1 in place, from which the OK pass then starts. The
    // other way round the object would already hold 6.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        auto* d = Open<CImportObjDlg>(object.Get());
        ASSERT_NE(d, nullptr);
        // Checked before the edit, since on a shared object the 6 would reach the imported object
        // at once, whichever button follows.
        ASSERT_NE(d->GetSolidProps(), object->GetImportLayout()->solidProps.Get());
        fx::RefPtr<IDependentProp> edited;
        ASSERT_TRUE(d->GetSolidProps()->GetPowerProp(edited));
        edited->SetConstant(6); // what "&Edit..." would write
        Click(*d, ok ? IDC_OK : IDC_CANCEL);
        FlushDeletes();
        // A new handle from the object's present properties, as OK may have put others in their
        // place.
        fx::RefPtr<IDependentProp> now;
        ASSERT_TRUE(object->GetImportLayout()->solidProps->GetPowerProp(now));
        EXPECT_EQ(now->GetValue(), ok ? 6 : 1);
    }
}

} // namespace led_import_dlgs_test
