// The Object Size dialog: its move mode through Selected Move, its size mode with the per-axis
// boxes and the refusals of negative sizes and of a thickness that is not positive.
#include "DocumentUiTestSupport.h"

#include "document/ui/ObjectSizeDlg.h"
#include "model/shapes/CompObj.h"

#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdSelectedMove = 33013;
using SizeDlg = CObjectSizeDlg;

} // namespace

TEST_F(DocUiTest, MoveModeShiftsTheSelectedObjectsAlsoBackwards)
{
    CCompObj* a = AddComp(Interior(), kKindSBL, "A", {0.1, 0.1, 0.1}, {0.01, 0.01, 0.01});
    CCompObj* b = AddComp(Interior(), kKindSBL, "B", {0.2, 0.1, 0.1}, {0.01, 0.01, 0.01});
    Select(a);
    // Both objects carry the multi-selection flag, a included, so the move applies to the pair and
    // not just to the current object.
    b->ModifyFlags(kNodeMultiSelected, 0);
    a->ModifyFlags(kNodeMultiSelected, 0);
    runner.QueueDialog([&](CDialogBase& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Move Object");
        EXPECT_EQ(dialog.GetDlgItemText(SizeDlg::kLabelX), "X:");
        // Move mode has no choice of axes: the boxes are hidden and all three fields accept input.
        for (int id : {SizeDlg::kCheckX, SizeDlg::kCheckY, SizeDlg::kCheckZ}) {
            EXPECT_FALSE(dialog.GetDlgItem(id)->isVisibleTo(&dialog)) << id;
        }
        for (int id : {SizeDlg::kFieldX, SizeDlg::kFieldY, SizeDlg::kFieldZ}) {
            EXPECT_TRUE(dialog.GetDlgItem(id)->isEnabled()) << id;
        }
        // Fields are in millimetres and frames in metres, so -50, 0 and 5 shift by -0.05, 0 and
        // 0.005. Object a goes from x 0.1 to 0.05, b from 0.2 to 0.15, and both from z 0.1 to
        // 0.105. The minus sign is legal here, whereas size mode refuses it.
        TypeText(dialog, SizeDlg::kFieldX, "-50");
        TypeText(dialog, SizeDlg::kFieldY, "0");
        TypeText(dialog, SizeDlg::kFieldZ, "5");
        Click(dialog, IDC_OK);
    });
    EXPECT_TRUE(Run(kCmdSelectedMove));
    EXPECT_TRUE(a->GetFrame().translation.EqualsWithin({0.05, 0.1, 0.105}, 1e-12));
    EXPECT_TRUE(b->GetFrame().translation.EqualsWithin({0.15, 0.1, 0.105}, 1e-12));
}

TEST_F(DocUiTest, SizeModeReturnsEveryValueAndTheCheckedAxes)
{
    double values[3] = {0.01, 0.02, 0.03};
    // The last argument holds the axes ticked at the start, one bit each from x upwards: 0x5 is x
    // and z, so the y field begins disabled. Unticking x and ticking y leaves y and z, which is
    // 0x6. The dialog writes its results into values, so the array has to outlive it.
    SizeDlg dialog(nullptr, values, false, false, false, SizeDlg::kAllAxes, 0x5);
    runner.QueueDialog([&](CDialogBase& shown) {
        EXPECT_EQ(shown.windowTitle(), "Object Size");
        EXPECT_TRUE(shown.GetDlgItem(SizeDlg::kFieldX)->isEnabled());
        EXPECT_FALSE(shown.GetDlgItem(SizeDlg::kFieldY)->isEnabled());
        Click(shown, SizeDlg::kCheckX);
        EXPECT_FALSE(shown.GetDlgItem(SizeDlg::kFieldX)->isEnabled());
        Click(shown, SizeDlg::kCheckY);
        EXPECT_TRUE(shown.GetDlgItem(SizeDlg::kFieldY)->isEnabled());
        TypeText(shown, SizeDlg::kFieldY, "0");
        Click(shown, IDC_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetAxisFlags(), 0x6u);
    // The unticked x still comes back with its old value. A caller therefore has to consult
    // GetAxisFlags() to know which values to apply.
    EXPECT_DOUBLE_EQ(values[0], 0.01);
    EXPECT_DOUBLE_EQ(values[1], 0.0);
    EXPECT_DOUBLE_EQ(values[2], 0.03);
}

TEST_F(DocUiTest, RestrictedAxesNeverStartCheckedOrEnabled)
{
    double values[3] = {0.01, 0.02, 0.03};
    // The mask 0x1 permits x alone. For y and z both the box and the field are disabled, so the
    // user cannot bring them back, and the flags return as 0x1.
    SizeDlg dialog(nullptr, values, false, false, true, 0x1);
    runner.QueueDialog([&](CDialogBase& shown) {
        EXPECT_TRUE(shown.GetDlgItemAs<QCheckBox>(SizeDlg::kCheckX)->isChecked());
        for (int id : {SizeDlg::kCheckY, SizeDlg::kCheckZ, SizeDlg::kFieldY, SizeDlg::kFieldZ}) {
            EXPECT_FALSE(shown.GetDlgItem(id)->isEnabled()) << id;
        }
        Click(shown, IDC_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetAxisFlags(), 0x1u);
}

TEST_F(DocUiTest, SizeModeRefusesNegativeSizesOnEveryAxisAndAThicknessThatIsNotPositive)
{
    struct
    {
        // Thickness mode demands a z above zero but still accepts an x of 0, as the last row
        // shows; plain size mode accepts zero on all axes and refuses only negatives.
        bool thickness;
        const char* x;
        const char* y;
        const char* z;
        int refused; // the field that gets the focus, 0 when OK closes
    } const cases[] = {
        {false, "-1", "2", "3", SizeDlg::kFieldX},
        {false, "1", "-2", "3", SizeDlg::kFieldY},
        {false, "1", "2", "-3", SizeDlg::kFieldZ}, // a negative z went to SetSize unchecked
        {false, "0", "0", "0", 0},
        {true, "1", "2", "0", SizeDlg::kFieldZ},
        {true, "1", "2", "-1", SizeDlg::kFieldZ},
        {true, "0", "2", "0.5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.y + " " + c.z + (c.thickness ? " thickness" : ""));
        double values[3] = {0.01, 0.02, 0.03};
        SizeDlg dialog(nullptr, values, c.thickness, false);
        // A message is expected only in the refused rows, so an answer is queued just for them.
        if (c.refused) {
            prompt.QueueAnswer(IDOK, "Please enter a number greater than 0");
        }
        runner.QueueDialog([&](CDialogBase& shown) {
            if (c.thickness) {
                EXPECT_EQ(shown.GetDlgItemText(SizeDlg::kLabelZ), "Thick.:");
            }
            TypeText(shown, SizeDlg::kFieldX, c.x);
            TypeText(shown, SizeDlg::kFieldY, c.y);
            TypeText(shown, SizeDlg::kFieldZ, c.z);
            Click(shown, IDC_OK);
            if (c.refused) {
                EXPECT_TRUE(shown.isVisible());
                // The focus has to land on the offending field, so the user can correct it at
                // once.
                EXPECT_EQ(shown.focusWidget(), shown.GetDlgItem(c.refused));
                // A refused OK leaves the dialog running, so Cancel is needed for DoModal to
                // return; that is why these rows expect IDCANCEL.
                Click(shown, IDC_CANCEL);
            }
        });
        const int result = dialog.DoModal();
        EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK);
        if (c.refused) {
            EXPECT_DOUBLE_EQ(values[0], 0.01); // nothing written back
        }
    }
}
