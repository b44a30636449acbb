/*
 * Runs the document's edits of the current node (rename, move, turn, resize, change of side,
 * thickness) with typed values, and checks both what they accept and what they refuse. The fixture
 * leaves one object in the interior selected, and the edits act on that selection, so a test about
 * another object selects it first. An accepted edit returns 1 and a refused one 0. Where a refusal
 * speaks to the user, the expected text is queued in the prompt before the call, because the
 * message comes up during it.
 */
#include "EditingTestSupport.h"

#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/NodeTree.h"
#include "platform/StringTable.h"

#include <limits>

using namespace fxtest;

namespace {

// A NaN makes every ordered comparison false, so a check such as "x < minimum" does not catch it;
// an infinity passes a check of the lower bound alone. Both are needed to test the refusals.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class TypedEdits : public EditingTest
{
protected:
    TypedEdits()
    {
        block = AddComp(Interior(), kKindSBL, "block", {1, 1, 1}, {1, 2, 3});
        // Holds the name that the rename test finds taken.
        AddComp(Interior(), kKindSBL, "other", {0, 0, 0});
        Select(block);
        // Hints heard while the model was being built are dropped, so that Hints() holds just
        // those of the edits under test.
        listener.heard.clear();
    }
    CCompObj* block = nullptr;
};

} // namespace

TEST_F(TypedEdits, RenameTrimsChecksItsSiblingsAndIgnoresTheSameName)
{
    prompt.QueueAnswer(IDOK, LoadString(507));
    EXPECT_EQ(doc.RenameCurrentNode("  other  "), 0) << "taken";
    EXPECT_EQ(doc.RenameCurrentNode("  block  "), 1);
    EXPECT_FALSE(doc.IsModified()); // the same name changes nothing
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.RenameCurrentNode("  [Fan-3] "), 1); // the rename has no '[' rule
    EXPECT_EQ(block->GetName(), "[Fan-3]");
    EXPECT_EQ(doc.GetDocHistory()->GetName(), "[Fan-3]");
    EXPECT_EQ(Hints(), (std::vector<uint32_t>{kHintCurrentObjectProps}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
    for (const char* bad : {"   ", "a/b", "a\\b", "a\"b"}) {
        // One answer is queued per bad name, since each refusal shows its own message.
        prompt.QueueAnswer(IDOK, LoadString(502));
        EXPECT_EQ(doc.RenameCurrentNode(bad), 0) << bad;
    }
    prompt.QueueAnswer(IDOK, LoadString(507));
    EXPECT_EQ(doc.RenameCurrentNode("other"), 0);
}

TEST_F(TypedEdits, OutOfRangeAndNonFiniteValuesAreRefusedBeforeAnythingChanges)
{
    const NodeFrame before = block->GetFrame();
    // The axis runs from 0 to 2 and the quarter turns from 0 to 3; these four calls step just
    // outside each end.
    EXPECT_EQ(doc.RotateCurrentNode(3, 1), 0);
    EXPECT_EQ(doc.RotateCurrentNode(-1, 1), 0);
    EXPECT_EQ(doc.RotateCurrentNode(0, 4), 0);
    EXPECT_EQ(doc.RotateCurrentNode(0, -1), 0);
    EXPECT_EQ(doc.MoveCurrentNodeToSide(0, 2), 0);
    EXPECT_EQ(doc.MoveCurrentNodeToSide(3, 0), 0);
    EXPECT_EQ(doc.MoveCurrentNodeTo({kNan, 0, 0}), 0);
    EXPECT_EQ(doc.SetCurrentNodeSize({1, kInf, 1}), 0);
    NodeFrame far;
    far.translation = {0, kNan, 0};
    EXPECT_EQ(doc.SetCurrentNodeFrame(far), 0);
    TBox3d box = TBox3d::FromPoints({0, 0, 0}, {1, 1, 1});
    // One infinite bound is enough to refuse the box, although its maximum still lies above its
    // minimum.
    box.xmax = kInf;
    prompt.QueueAnswer(IDOK, LoadString(516));
    EXPECT_EQ(doc.SetCurrentNodeBox(box), 0);
    box = TBox3d::FromPoints({0, 0, 0}, {1, 1, 1});
    box.ymax = -1; // the maximum below the minimum
    prompt.QueueAnswer(IDOK, LoadString(516));
    EXPECT_EQ(doc.SetCurrentNodeBox(box), 0);
    EXPECT_EQ(block->GetFrame(), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(Hints().empty());
}

TEST_F(TypedEdits, PlacementEditsLandWhereTheyWereAskedInTheContainer)
{
    EXPECT_EQ(doc.MoveCurrentNodeTo({2, 3, 4}), 1);
    EXPECT_EQ(block->GetFrame().translation, (TPoint3d{2, 3, 4}));
    EXPECT_EQ(Hints(), (std::vector<uint32_t>{0x11000}));
    EXPECT_EQ(doc.SetCurrentNodeBox(TBox3d::FromPoints({0.5, 0.5, 0.5}, {1.5, 3.5, 2.5})), 1);
    TBox3d box;
    block->GetBox(box, block->GetFrame());
    EXPECT_EQ(box, TBox3d::FromPoints({0.5, 0.5, 0.5}, {1.5, 3.5, 2.5}));
    // The package size follows from the box: 1.5 - 0.5 = 1, 3.5 - 0.5 = 3 and 2.5 - 0.5 = 2.
    EXPECT_EQ(doc.GetDocHistory()->GetPackageSize(), (TPoint3d{1, 3, 2}));
    EXPECT_EQ(doc.RotateCurrentNode(2, 1), 1);
    EXPECT_EQ(block->GetFrame().map, QuarterTurnMap(2, 1));
    NodeFrame target;
    target.translation = {3, 2, 1};
    EXPECT_EQ(doc.SetCurrentNodeFrame(target), 1);
    // Compares the whole frame, the map as well as the translation, after the quarter turn made
    // above.
    EXPECT_EQ(block->GetFrame(), target);
    EXPECT_EQ(doc.SetCurrentNodeSize({0.25, 0.5, 0.75}), 1);
    EXPECT_EQ(block->GetSize(), (TPoint3d{0.25, 0.5, 0.75}));
}

TEST_F(TypedEdits, MovingToAnotherSideKeepsTheTranslationOnlyOnTheSameAxis)
{
    CEnclosureObj* enclosure = Package()->GetEnclosure();
    CCompObj* vent = AddComp(enclosure->GetSide(0, 0), kKindEVT, "vent", {0.2, 0.3, 0}, {0.1, 0.1, 0});
    Select(vent);
    EXPECT_EQ(doc.MoveCurrentNodeToSide(0, 0), 1); // already there
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.MoveCurrentNodeToSide(0, 1), 1);
    EXPECT_EQ(vent->GetParent(), enclosure->GetSide(0, 1));
    EXPECT_EQ(vent->GetFrame().translation, (TPoint3d{0.2, 0.3, 0}));
    // From axis 0 to axis 1 the old offsets no longer mean the same directions, so the vent starts
    // at the new side's origin.
    EXPECT_EQ(doc.MoveCurrentNodeToSide(1, 0), 1);
    EXPECT_EQ(vent->GetParent(), enclosure->GetSide(1, 0));
    EXPECT_EQ(vent->GetFrame().translation, (TPoint3d{0, 0, 0}));
    Select(block);
    EXPECT_EQ(doc.MoveCurrentNodeToSide(0, 1), 0); // not on a side
}

TEST_F(TypedEdits, ThicknessMustBePositive)
{
    CCompObj* plate = AddComp(Interior(), kKindPLT, "plate", {0, 0, 0}, {1, 1, 0});
    Select(plate);
    if (!plate->GetProps() || !plate->GetProps()->HasThickness())
        GTEST_SKIP() << "plates manage no thickness here";
    prompt.QueueAnswer(IDOK, LoadString(520));
    EXPECT_EQ(doc.SetCurrentNodeThickness(0), 0);
    prompt.QueueAnswer(IDOK, LoadString(520));
    EXPECT_EQ(doc.SetCurrentNodeThickness(kNan), 0);
    EXPECT_EQ(doc.SetCurrentNodeThickness(0.002), 1);
    Select(block);
    EXPECT_EQ(doc.SetCurrentNodeThickness(0.002), 0); // a block manages none
}
