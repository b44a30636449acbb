// Transform Local Triad: the renamings and reversals keep the object's box, every preview starts
// from the state at opening, and Cancel puts that state back exactly.
#include "DocumentUiTestSupport.h"

#include "document/DocHints.h"
#include "document/ui/LocalAxesDlg.h"
#include "model/shapes/CompObj.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdLocalTriad = 33051;

// Passing the node's own frame gives the box in the parent's coordinates. These stay comparable
// when the local axes are renamed or reversed, which the local size does not.
TBox3d BoxInParent(const CNodeObj& node)
{
    TBox3d box;
    node.GetBox(box, node.GetFrame());
    return box;
}

class LocalAxes : public DocUiTest
{
protected:
    LocalAxes() : box(AddComp(Interior(), kKindSBL, "Box", {0.1, 0.2, 0.3}, {0.01, 0.02, 0.03})) { Select(box); }
    CCompObj* box;
};

} // namespace

// The size follows the renamed axes: with the ZXY cycle the new x runs along the old z, so 0.01,
// 0.02, 0.03 becomes 0.03, 0.01, 0.02. A reversal leaves the size as it was, and the box in the
// parent must not change in any case.
TEST_F(LocalAxes, EachChoiceKeepsTheBoxWithItsSizeInTheNewAxes)
{
    struct TCase
    {
        int button;
        TPoint3d size;
    };
    const TCase cases[] = {
        {CLocalAxesDlg::kNone, {0.01, 0.02, 0.03}},     {CLocalAxesDlg::kCycleZxy, {0.03, 0.01, 0.02}},
        {CLocalAxesDlg::kCycleYzx, {0.02, 0.03, 0.01}}, {CLocalAxesDlg::kReverseX, {0.01, 0.02, 0.03}},
        {CLocalAxesDlg::kReverseY, {0.01, 0.02, 0.03}}, {CLocalAxesDlg::kReverseZ, {0.01, 0.02, 0.03}},
    };
    const TBox3d before = BoxInParent(*box);
    const NodeFrame frame = box->GetFrame();
    const TPoint3d size = box->GetSize();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.button);
        // Queued before the command runs, because the modal dialog does not return until its
        // script has closed it.
        runner.QueueDialog([&](CDialogBase& d) {
            Click(d, c.button);
            Click(d, IDC_OK);
        });
        const int32_t steps = UndoSteps();
        EXPECT_TRUE(Run(kCmdLocalTriad));
        // Holds for the choice without a change too: OK adds one undo step regardless.
        EXPECT_EQ(UndoSteps(), steps + 1);
        EXPECT_TRUE(box->GetSize().EqualsWithin(c.size, 1e-12));
        const TBox3d after = BoxInParent(*box);
        for (auto [a, b] : {std::pair{after.xmin, before.xmin}, std::pair{after.ymin, before.ymin},
                            std::pair{after.zmin, before.zmin}, std::pair{after.xmax, before.xmax},
                            std::pair{after.ymax, before.ymax}, std::pair{after.zmax, before.zmax}}) {
            EXPECT_NEAR(a, b, 1e-12);
        }
        // Puts the start state back directly, since the sizes in the table are all meant from the
        // original axes.
        box->SetFrame(frame);
        box->SetSize(size.x, size.y, size.z);
    }
}

// Reversing x turns y round as well, which keeps the triad right-handed. The origin therefore
// moves by the size in both: 0.1 + 0.01 = 0.11 and 0.2 + 0.02 = 0.22, while z stays at 0.3.
TEST_F(LocalAxes, ReverseXPutsTheOriginAtTheCornerOfMaximumXAndY)
{
    CLocalAxesDlg dialog(doc, nullptr);
    dialog.m_nChoice = CLocalAxesDlg::kChoiceReverseX;
    dialog.Apply();
    EXPECT_TRUE(box->GetFrame().translation.EqualsWithin({0.11, 0.22, 0.3}, 1e-12));
}

TEST_F(LocalAxes, PreviewsStartFromTheOpeningStateAndCancelRestoresItExactly)
{
    const NodeFrame frame = box->GetFrame();
    const TPoint3d size = box->GetSize();
    runner.QueueDialog([&](CDialogBase& d) {
        Click(d, CLocalAxesDlg::kCycleZxy);
        EXPECT_TRUE(box->GetSize().EqualsWithin({0.03, 0.01, 0.02}, 1e-12));
        Click(d, CLocalAxesDlg::kCycleYzx); // from the opening state, not from the last preview
        EXPECT_TRUE(box->GetSize().EqualsWithin({0.02, 0.03, 0.01}, 1e-12));
        Click(d, CLocalAxesDlg::kReverseZ);
        EXPECT_TRUE(box->GetSize().EqualsWithin(size, 1e-12));
        // A reversal does not show in the size, so the frame is what proves that the preview took
        // effect.
        EXPECT_FALSE(box->GetFrame() == frame);
        Click(d, IDC_CANCEL);
    });
    const int32_t steps = UndoSteps();
    Run(kCmdLocalTriad);
    // Compared without tolerance: the saved state has to be put back, as undoing the turn by
    // calculation could leave rounding errors.
    EXPECT_TRUE(box->GetFrame() == frame);
    EXPECT_EQ(box->GetSize().x, size.x);
    EXPECT_EQ(box->GetSize().y, size.y);
    EXPECT_EQ(box->GetSize().z, size.z);
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(LocalAxes, WithoutPreviewTheObjectChangesOnlyOnOk)
{
    runner.QueueDialog([&](CDialogBase& d) {
        // The preview is on at opening, so this click switches it off.
        Click(d, CLocalAxesDlg::kPreview);
        Click(d, CLocalAxesDlg::kCycleZxy);
        EXPECT_TRUE(box->GetSize().EqualsWithin({0.01, 0.02, 0.03}, 1e-12));
        Click(d, IDC_OK);
    });
    Run(kCmdLocalTriad);
    EXPECT_TRUE(box->GetSize().EqualsWithin({0.03, 0.01, 0.02}, 1e-12));
}
