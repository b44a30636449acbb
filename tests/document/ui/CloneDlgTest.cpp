// The Clone dialog through the Clone command: copies at the pitch, repeated Apply, assembling the
// copies and taking an assembly back, the count's limits and pitch fields kept to a side's plane.
#include "DocumentUiTestSupport.h"

#include "document/ui/CloneDlg.h"
#include "foundation/ui/UnitLabel.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdClone = 32786;

// The sibling "Block-2" takes a number in the middle of the copies' numbering, and standing behind
// the source it also shows where the copies are inserted.
class CloneTest : public DocUiTest
{
protected:
    CloneTest()
    {
        block = AddComp(Interior(), kKindSBL, "Block", {0.01, 0.0, 0.0}, {0.01, 0.02, 0.03});
        AddComp(Interior(), kKindSBL, "Block-2", {0.5, 0.5, 0.5}, {0.01, 0.01, 0.01});
        Select(block);
    }
    // Gives the names in child order, so one comparison checks the naming and the place in the
    // tree.
    QStringList ChildNames() const
    {
        QStringList names;
        for (int32_t i = 0; i < Interior()->GetChildCount(); ++i)
            names << Interior()->GetChildAt(i)->GetName();
        return names;
    }
    CCompObj* block;
};

} // namespace

TEST_F(CloneTest, ThePitchStartsAsWidthAndHeightAndEachApplyReplacesTheLast)
{
    const int32_t steps = UndoSteps();
    // The script is queued before the command runs, because Run returns only after the modal
    // dialog has closed.
    runner.QueueDialog([&](CDialogBase& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Clone Object");
        // The block measures 0.01 by 0.02 by 0.03 m, so the pitch starts as 10 mm in x and 30 mm
        // in z, with y left at 0.
        EXPECT_DOUBLE_EQ(Field(dialog, CCloneDlg::kPitchX), 10.0);
        EXPECT_DOUBLE_EQ(Field(dialog, CCloneDlg::kPitchY), 0.0);
        EXPECT_DOUBLE_EQ(Field(dialog, CCloneDlg::kPitchZ), 30.0);
        EXPECT_EQ(dialog.GetDlgItemText(CCloneDlg::kCount), "1");
        auto* unit = dynamic_cast<CUnitLabel*>(dialog.GetDlgItem(CCloneDlg::kPitchLabel));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetUnitText(), "mm");
        TypeText(dialog, CCloneDlg::kCount, "3");
        Click(dialog, CCloneDlg::kApply);
        // Three copies stand right after the source. Their numbers skip 2, which is taken: 1, 3,
        // 4.
        EXPECT_EQ(ChildNames(), QStringList({"Block", "Block-1", "Block-3", "Block-4", "Block-2"}));
        // OK with a new count and pitch must first take back the three copies of the Apply above.
        // Two remain, and they get the freed names Block-1 and Block-3 rather than Block-5 and
        // Block-6.
        TypeText(dialog, CCloneDlg::kCount, "2");
        TypeText(dialog, CCloneDlg::kPitchX, "0");
        TypeText(dialog, CCloneDlg::kPitchY, "25");
        TypeText(dialog, CCloneDlg::kPitchZ, "0");
        Click(dialog, IDC_OK);
    });
    EXPECT_TRUE(Run(kCmdClone));
    ASSERT_EQ(ChildNames(), QStringList({"Block", "Block-1", "Block-3", "Block-2"}));
    // Copy k stands k pitches from the source: y is 0.025 m for the first and 0.05 m for the
    // second, while x stays at the source's 0.01 m.
    for (int k = 1; k <= 2; ++k) {
        const TPoint3d at = Interior()->GetChildAt(k)->GetFrame().translation;
        EXPECT_NEAR(at.x, 0.01, 1e-12);
        EXPECT_NEAR(at.y, 0.025 * k, 1e-12);
        EXPECT_NEAR(at.z, 0.0, 1e-12);
        EXPECT_FALSE(Interior()->GetChildAt(k)->HasFlags(kNodeCurrent | kNodeMultiSelected));
    }
    // The copies are one undoable step.
    EXPECT_EQ(UndoSteps(), steps + 1);
    // A single undo removes both copies, and those of the replaced Apply do not come back.
    doc.OnEditUndo();
    EXPECT_EQ(ChildNames(), QStringList({"Block", "Block-2"}));
}

// Assembling moves the source itself into a new group together with its copies, so Cancel has to
// do more than delete copies: it must return the same object to its old parent, index and frame.
TEST_F(CloneTest, CancelAfterAnAssembledApplyPutsTheSourceBackAtItsIndexAndFrame)
{
    const NodeFrame before = block->GetFrame();
    runner.QueueDialog([&](CDialogBase& dialog) {
        TypeText(dialog, CCloneDlg::kCount, "2");
        Click(dialog, CCloneDlg::kAssemble);
        Click(dialog, CCloneDlg::kApply);
        ASSERT_EQ(ChildNames(), QStringList({"Obj-1", "Block-2"}));
        CGroupObj* assembly = Interior()->GetChildAt(0)->AsGroupObj();
        ASSERT_NE(assembly, nullptr);
        // The source and its two copies.
        EXPECT_EQ(assembly->GetChildCount(), 3);
        EXPECT_EQ(assembly->GetChildAt(0), block);
        EXPECT_EQ(doc.GetCurrentNode(), block);
        // The members keep their places in the room.
        NodeFrame inRoom;
        // Inside the assembly the block's own frame is relative to the group, so its place is
        // compared in the interior's coordinates.
        GetNodeFrameInAncestor(inRoom, block, Interior());
        EXPECT_TRUE(inRoom.translation.EqualsWithin(before.translation, 1e-12));
        Click(dialog, IDC_CANCEL);
    });
    Run(kCmdClone);
    ASSERT_EQ(ChildNames(), QStringList({"Block", "Block-2"}));
    EXPECT_EQ(Interior()->GetChildAt(0), block);
    EXPECT_EQ(block->GetParent(), Interior());
    // A tolerance of 0 asks for the exact old translation, without even a rounding difference.
    EXPECT_TRUE(block->GetFrame().translation.EqualsWithin(before.translation, 0.0));
    EXPECT_EQ(doc.GetCurrentNode(), block);
}

TEST_F(CloneTest, TheCountIsRefusedOutsideTheSpinsRange)
{
    // The accepted counts are the whole numbers from 1 to 1000. 0 and 1001 lie just outside, and
    // 2.5 lies within the range but is not whole.
    struct
    {
        const char* typed;
        const char* message;
    } const cases[] = {
        {"0", "Please enter a number greater than 0"},
        {"-4", "Please enter a number greater than 0"},
        {"1001", "Please enter a number less than or equal to 1000."},
        {"2.5", "Please enter an integer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompt.QueueAnswer(IDOK, c.message);
        runner.QueueDialog([&](CDialogBase& dialog) {
            TypeText(dialog, CCloneDlg::kCount, c.typed);
            Click(dialog, IDC_OK);
            // A refused count keeps the dialog open with the focus in the field to correct, so the
            // script has to cancel to let Run return.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(CCloneDlg::kCount));
            Click(dialog, IDC_CANCEL);
        });
        Run(kCmdClone);
        EXPECT_EQ(ChildNames(), QStringList({"Block", "Block-2"}));
    }
}

TEST_F(CloneTest, AnObjectOnARoomSideIsClonedOnlyWithinTheSidesPlane)
{
    // A side across the third axis spans x and y; a pitch in z would lift the copies off it.
    CCompObj* vent = AddComp(Package()->GetEnclosure()->GetSide(2, 0), kKindEVT, "vent", {0.1, 0.1, 0});
    Select(vent);
    runner.QueueDialog([&](CDialogBase& dialog) {
        const auto enabled = [&](int id) { return dialog.GetDlgItem(id)->isEnabled(); };
        EXPECT_TRUE(enabled(CCloneDlg::kPitchX));
        EXPECT_TRUE(enabled(CCloneDlg::kPitchY));
        EXPECT_FALSE(enabled(CCloneDlg::kPitchZ));
        Click(dialog, IDC_CANCEL);
    });
    Run(kCmdClone);
}

TEST_F(CloneTest, AUnitChangeKeepsTheTypedPitchAndShowsItInTheNewUnit)
{
    runner.QueueDialog([&](CDialogBase& dialog) {
        TypeText(dialog, CCloneDlg::kPitchX, "25");
        // The first broadcast goes out while millimetres are still selected and the second once
        // metres are. The typed 25 mm must come back as 0.025 m, not as 25 read in the new unit.
        BroadcastUnitChanging();
        SelectUnit(CUnitsTable::qLength, "m");
        BroadcastUnitChanged();
        EXPECT_DOUBLE_EQ(Field(dialog, CCloneDlg::kPitchX), 0.025);
        EXPECT_EQ(dynamic_cast<CUnitLabel*>(dialog.GetDlgItem(CCloneDlg::kPitchLabel))->GetUnitText(), "m");
        Click(dialog, IDC_CANCEL);
    });
    Run(kCmdClone);
}
