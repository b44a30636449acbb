// The radial heat sink dialog: the checks in their order, the grid counts checked only with a
// contact post, the fin gap, and the material edited as the dialog's own copy.
#include "ParametricDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "parametric/ParametricServices.h"
#include "parametric/RadialHeatSinkObj.h"
#include "parametric/ui/RadialHeatSinkDlg.h"
#include "platform/CommandIds.h"

#include <QtWidgets/QAbstractButton>

#include <functional>

using namespace fxtest;

namespace {

using R = CRadialHeatSinkDlg;

// Holds one radial heat sink for the whole test. It is inserted in the constructor, after the base
// class has set up the document.
class RadialHeatSinkDialog : public ParametricDialogTest
{
protected:
    // The expected texts carry plain numbers, such as 50 for 0.05 m. A failure here skips the test
    // body, so a different length unit is reported once instead of as a row of wrong messages.
    void SetUp() override { ASSERT_EQ(Length(0.05), QStringLiteral("50")) << "the messages below are in mm"; }
    RadialHeatSinkDialog() : sink(static_cast<CRadialHeatSinkObj*>(Insert(ID_INSERT_RADIAL_HEAT_SINK))) {}
    static void SetPost(R& d, bool on)
    {
        // A click toggles the box, so it is sent only when the state differs. Clicking, unlike
        // setting the state directly, also emits the clicked signal, as a user's click would.
        auto* box = d.GetDlgItemAs<QAbstractButton>(R::kContactPost);
        if (box->isChecked() != on)
            box->click();
    }

    CRadialHeatSinkObj* sink;
};

TEST_F(RadialHeatSinkDialog, ChecksTheFieldsInOrderAndTheGridCountsOnlyWithAPost)
{
    struct TCase
    {
        const char* name;
        std::function<void(R&, RadialHeatSinkDialog&)> enter;
        const char* message; // null: accepted
        // Stays 0 in accepted cases, where RunCheckCase does not call the function that reads it.
        int focus;
    };
    const TCase cases[] = {
        {"no fins", [](R& d, auto&) { TypeText(d, R::kFins, "0"); }, "Please enter a number greater than 0", R::kFins},
        {"more fins than a model holds", [](R& d, auto&) { TypeText(d, R::kFins, "2000000000"); },
         "Please enter fewer fins: the heat sink cannot hold so many parts.", R::kFins},
        {"a grid count of 0 without a post",
         [](R& d, auto&) {
             // The same 0 that is refused with a post passes here, which shows that the grid
             // counts are looked at only when there is a post.
             SetPost(d, false);
             TypeText(d, R::kCellsBetween, "0");
         },
         nullptr, 0},
        {"a grid count of 0 with a post",
         [](R& d, auto&) {
             SetPost(d, true);
             TypeText(d, R::kCellsAlong, "0");
         },
         "Please enter a number greater than 0", R::kCellsAlong},
        {"a negative gap",
         [](R& d, RadialHeatSinkDialog& t) {
             // Six fins of 20 mm take 120 mm, more than the whole height of 100 mm even before the
             // post's 10 mm, so no gap is left between them. The message concerns several fields
             // at once, and the focus is expected on the name.
             SetPost(d, true);
             TypeText(d, R::kFins, "6");
             TypeText(d, R::kFinThickness, t.Length(0.02));
             TypeText(d, R::kHeight, t.Length(0.1));
             TypeText(d, R::kPostHeight, t.Length(0.01));
         },
         "Settings don't fit specified heat sink thickness, decrease\nnumber of fins or fin thickness.", R::kName},
        {"a centre post as wide as the fins",
         [](R& d, auto&) { d.SetDlgItemText(R::kCentrePost, d.GetDlgItemText(R::kFinDiameter)); }, nullptr, 0},
        {"a centre post wider than the fins",
         [](R& d, RadialHeatSinkDialog& t) {
             // 60 mm against 50 mm is refused; the case before, with equal widths, marks the limit
             // itself as allowed.
             TypeText(d, R::kFinDiameter, t.Length(0.05));
             TypeText(d, R::kCentrePost, t.Length(0.06));
         },
         "Please enter a number less than or equal to 50.", R::kCentrePost}, // in mm
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one sink. That works because RunCheckCase cancels each dialog and checks
        // that the sink is back as it was.
        RunCheckCase(
            *sink, [&](CPropDlgBase& d) { c.enter(dynamic_cast<R&>(d), *this); }, c.message,
            [&](CPropDlgBase& d) { EXPECT_TRUE(HasFocus(d, c.focus)); });
    }
}

TEST_F(RadialHeatSinkDialog, ThePostFieldsFollowTheContactPost)
{
    auto* d = Open<R>(sink);
    ASSERT_NE(d, nullptr);
    // Set off and then on, so the test does not depend on the state the sink starts with.
    SetPost(*d, false);
    EXPECT_FALSE(d->GetDlgItem(R::kPostDiameter)->isEnabled());
    EXPECT_FALSE(d->GetDlgItem(R::kPostHeight)->isEnabled());
    SetPost(*d, true);
    EXPECT_TRUE(d->GetDlgItem(R::kPostDiameter)->isEnabled());
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(RadialHeatSinkDialog, TheMaterialIsTheDialogsCopyUntilApply)
{
    auto* d = Open<R>(sink);
    ASSERT_NE(d, nullptr);
    // Keeps only the address of the properties the inner dialog was given; it is compared
    // afterwards and not read through.
    CModelProps* edited = nullptr;
    runner.QueueDialog([&edited](CDialogBase& kind) {
        edited = dynamic_cast<CKindPropDlgBase&>(kind).GetProps();
        kind.OnOK();
    });
    Click(*d, R::kProperties);
    EXPECT_EQ(edited, d->GetMaterial());
    // Were this the layout's own material, the inner dialog's OK would change the sink before any
    // Apply, and Cancel would come too late.
    EXPECT_NE(edited, sink->GetRadialLayout()->material.Get());
    Click(*d, IDC_CANCEL);
    FlushDeletes();
}

} // namespace
