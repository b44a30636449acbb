// The create commands that a layered board answers, the objects array around the current object
// and the assemblies of the construction dialogs, through the router.
#include "EditingTestSupport.h"
#include "ObjectServicesDouble.h"

#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "model/services/UiOperations.h"

#include <QtCore/QObject>

#include <memory>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdCylinder = 32844;
constexpr uint32_t kCmdContactResistance = 32940;
constexpr uint32_t kCmdIcPackageOnBoard = 32969;
constexpr uint32_t kCmdPlateFinHeatSink = 32949;
constexpr uint32_t kCmdAttachThermalVia = 32973;
constexpr uint32_t kCmdChangeSide = 32979;
constexpr uint32_t kCmdObjectsArray = 32948;
constexpr uint32_t kCmdHollowCylinder = 32783;
// Serves as the board's height, as the via's height and as the depth of the via below its
// component.
constexpr double kThickness = 0.0016;

// An objects array as the document sees it: a group with a property dialog.
class CArrayDouble : public CGroupObj
{
public:
    // Makes the document open the array for setting up in a property dialog when one is installed.
    bool HasEditableProps() const override { return true; }
};

fx::RefPtr<CNodeObj> MakeArray()
{
    return fx::RefPtr<CNodeObj>(fx::MakeRef<CArrayDouble>());
}

// Sets up a board with one resistor in the interior and an objects double that plays the board's
// part. Tests steer the double through its fields, such as boardMakesItems or sideChanges, and
// then read its records of what was asked.
class BoardCommands : public EditingTest
{
protected:
    BoardCommands()
    {
        board = fx::MakeRef<CBoardDouble>();
        board->SetName("Board");
        board->SetSize(0.2, 0.15, kThickness);
        // Placed away from the origin, so that board coordinates and interior coordinates cannot
        // be mistaken for each other.
        board->SetFrame({{1.0, 0.5, 1.0}, {}});
        Interior()->AddChild(board);
        resistor = AddComp(board.Get(), "R1", kKindRES, kShapeBox, {0.02, 0.03, 0.002});
        objects.boardThickness = kThickness;
        // Building the scene may raise hints of its own; the tests should hear only those of their
        // commands.
        listener.heard.clear();
    }
    // Hides the AddComp that comes with the editing support, which takes its arguments in another
    // order. The returned pointer is not owning: the parent's reference keeps the component alive.
    CCompObj* AddComp(CGroupObj* parent, const char* name, int32_t kind, int32_t shape, const TPoint3d& size)
    {
        fx::RefPtr<CCompObj> comp = CreateCompObj(kind, shape);
        comp->SetName(name);
        comp->SetSize(size.x, size.y, size.z);
        parent->AddChild(comp);
        return comp.Get();
    }
    // All bits of the wanted hint must be present in one and the same notification; bits spread
    // over several do not count.
    bool Heard(uint32_t hint) const
    {
        for (uint32_t low : Hints())
            if ((low & hint) == hint)
                return true;
        return false;
    }

    CObjectServicesDouble objects;
    fx::RefPtr<CBoardDouble> board;
    // Kept alive by the board, to which it was added as a child.
    CCompObj* resistor = nullptr;
};

} // namespace

// Each row selects an object, runs a command and checks who made the result. When the board
// refuses, the command must fall back to the ordinary one and not fail, and either way it costs
// exactly one undo step.
TEST_F(BoardCommands, OnABoardTheBoardMakesTheItemElseTheOrdinaryCommandRuns)
{
    struct
    {
        const char* name;
        uint32_t command;
        bool onBoard;       // the current object is the board's resistor (else a block in the room)
        bool boardMakesOne; // the board answers with an item
        bool byTheBoard;    // the new object is the board's
    } cases[] = {
        {"a cylinder on the board", kCmdCylinder, true, true, true},
        {"a contact resistance on the resistor", kCmdContactResistance, true, true, true},
        {"a cylinder the board refuses", kCmdCylinder, true, false, false},
        {"a cylinder off the board", kCmdCylinder, false, true, false},
        {"a contact resistance off the board", kCmdContactResistance, false, true, false},
        {"an IC package on the board", kCmdIcPackageOnBoard, true, true, true},
        {"a heat sink on the resistor", kCmdPlateFinHeatSink, true, true, true},
        {"a heat sink the board refuses", kCmdPlateFinHeatSink, true, false, false},
    };
    // The ordinary commands of the objects the board does not make.
    objects.AddBlock(kCmdPlateFinHeatSink, {0.05, 0.05, 0.02}, {});
    // The block sits in a group outside the board, so looking upwards from it finds no board.
    CGroupObj* elsewhere = AddGroup(Interior(), "Elsewhere");
    CCompObj* block = AddComp(elsewhere, "Block", kKindSBL, kShapeBox, {0.1, 0.1, 0.1});
    for (const auto& k : cases) {
        objects.boardMakesItems = k.boardMakesOne;
        objects.boardCalls.clear();
        Select(k.onBoard ? static_cast<CNodeObj*>(resistor) : block);
        const int32_t steps = UndoSteps();
        listener.heard.clear();
        // Cleared in each round, so the later check tells about this command and not about the one
        // before it.
        doc.SetModifiedFlag(false);
        ASSERT_TRUE(State(k.command).enabled) << k.name;
        Run(k.command);
        CNodeObj* made = doc.GetCurrentNode();
        ASSERT_NE(made, nullptr) << k.name;
        // The command has to make its new object the current one; finding the old selection here
        // would mean that nothing was made.
        EXPECT_NE(made, k.onBoard ? static_cast<CNodeObj*>(resistor) : block) << k.name;
        EXPECT_EQ(objects.madeByBoard.count(made) != 0, k.byTheBoard) << k.name;
        EXPECT_EQ(UndoSteps(), steps + 1) << k.name;
        EXPECT_TRUE(doc.IsModified()) << k.name;
        EXPECT_TRUE(Heard(kHintAfterPropsDialog)) << k.name;
        // The board is asked exactly once, and about the resistor itself.
        if (k.command == kCmdContactResistance && k.onBoard) {
            EXPECT_EQ(objects.boardCalls, (std::vector<CNodeObj*>{resistor})) << k.name;
        }
        // A heat sink that the board refuses comes from the block added above and not from the
        // table, so its kind is not checked here.
        if (!k.byTheBoard && k.command != kCmdPlateFinHeatSink) {
            // The table's component, placed by the history.
            ASSERT_NE(made->AsCompObj(), nullptr) << k.name;
            EXPECT_EQ(made->AsCompObj()->GetKindIndex(), k.command == kCmdCylinder ? kKindSBL : kKindCTR) << k.name;
        }
    }
}

TEST_F(BoardCommands, AThermalViaIsCentredUnderItsComponentWithSignedOffsets)
{
    struct
    {
        const char* name;
        const char* component;
        // The expected x and y offsets are half of the component's size less the via's size of
        // 0.012. For U1 that is (0.02 - 0.012) / 2 = 0.004 and (0.03 - 0.012) / 2 = 0.009; for U2
        // it is (0.008 - 0.012) / 2 = -0.002 and (0.004 - 0.012) / 2 = -0.004.
        TPoint3d size;
        TPoint3d offset; // in the component's own axes
    } cases[] = {
        {"wider than the via", "U1", {0.02, 0.03, 0.002}, {0.004, 0.009, -kThickness}},
        // Narrower than the via: the via sticks out evenly on both sides (absolute values would
        // shift it off centre).
        {"narrower than the via", "U2", {0.008, 0.004, 0.002}, {-0.002, -0.004, -kThickness}},
    };
    for (const auto& k : cases) {
        CCompObj* comp = AddComp(board.Get(), k.component, kKindRES, kShapeBox, k.size);
        // With a turned component, an offset applied in the board's axes would give a different
        // position from one applied in the component's axes.
        NodeFrame turned;
        turned.translation = {0.05, 0.04, 0.0};
        turned.map = QuarterTurnMap(2, 1);
        comp->SetFrame(turned);
        objects.viaUpdates = 0;
        const int32_t steps = UndoSteps();
        Select(comp);
        ASSERT_TRUE(State(kCmdAttachThermalVia).enabled) << k.name;
        Run(kCmdAttachThermalVia);
        CNodeObj* via = doc.GetCurrentNode();
        ASSERT_NE(via, nullptr) << k.name;
        ASSERT_NE(via->AsCompObj(), nullptr) << k.name;
        EXPECT_EQ(via->AsCompObj()->GetKindIndex(), kKindTHV) << k.name;
        EXPECT_EQ(via->GetName(), "Thermal Via") << k.name;
        EXPECT_EQ(via->GetSize(), (TPoint3d{0.012, 0.012, kThickness})) << k.name;
        // On a board the via and its component become one assembly named like the component.
        CGroupObj* pair = via->GetParent();
        ASSERT_NE(pair, nullptr) << k.name;
        EXPECT_EQ(pair->GetName(), k.component) << k.name;
        EXPECT_EQ(pair->GetParent(), board.Get()) << k.name;
        EXPECT_EQ(comp->GetParent(), pair) << k.name;
        // The via's frame against the component's, in the component's axes.
        NodeFrame relative = via->GetFrame();
        // Both frames are relative to the same parent, the new assembly, so multiplying by the
        // inverse of the component's frame leaves the via as the component sees it.
        NodeFrame inverse = comp->GetFrame();
        inverse.Invert();
        relative.PreMultiply(inverse);
        EXPECT_NEAR(relative.translation.x, k.offset.x, 1e-12) << k.name;
        EXPECT_NEAR(relative.translation.y, k.offset.y, 1e-12) << k.name;
        EXPECT_NEAR(relative.translation.z, k.offset.z, 1e-12) << k.name;
        // The via has to take over the component's turn, or a rotation would remain here.
        EXPECT_TRUE(relative.map.IsIdentity()) << k.name;
        EXPECT_EQ(objects.viaUpdates, 1) << k.name;
        // Making the via and wrapping the pair in an assembly count together as one step.
        EXPECT_EQ(UndoSteps(), steps + 1) << k.name;
    }
}

TEST_F(BoardCommands, TheBoardsOwnViaGoesIntoTheBoardAtItsBoardGroup)
{
    // Appended to the board's parent with a frame in the board's coordinates, it would lie beside
    // the board, and the board would never set its properties.
    objects.boardGroupFrame.translation = {0.0, 0.0, 0.0004};
    Select(board.Get());
    Run(kCmdAttachThermalVia);
    CNodeObj* via = doc.GetCurrentNode();
    ASSERT_NE(via, nullptr);
    EXPECT_EQ(via->GetParent(), board.Get());
    // The frame was given a height of 0.0004 above, so a via left at the default origin would not
    // pass.
    EXPECT_EQ(via->GetFrame(), objects.boardGroupFrame);
    EXPECT_EQ(objects.viaUpdates, 1);

    // Off a board there is nothing to attach a via to.
    CCompObj* loose = AddComp(Interior(), "Loose", kKindRES, kShapeBox, {0.02, 0.02, 0.002});
    // The component is a direct child of the interior, so no board is found above it.
    Select(loose);
    EXPECT_FALSE(State(kCmdAttachThermalVia).enabled);
    EXPECT_FALSE(State(kCmdChangeSide).enabled);
}

TEST_F(BoardCommands, ChangeSideIsOneStepWhenTheBoardTurnsTheComponent)
{
    Select(board.Get());
    EXPECT_FALSE(State(kCmdChangeSide).enabled); // the board itself has no side
    Select(resistor);
    // In the second round the board is asked but turns nothing; the command must then leave no
    // undo step, no modified flag and no geometry hint.
    for (bool turns : {true, false}) {
        objects.sideChanges = turns;
        doc.SetModifiedFlag(false);
        listener.heard.clear();
        const int32_t steps = UndoSteps();
        ASSERT_TRUE(State(kCmdChangeSide).enabled);
        Run(kCmdChangeSide);
        // The calls add up over both rounds, so only the latest one is looked at.
        EXPECT_EQ(objects.boardCalls.back(), resistor);
        EXPECT_EQ(UndoSteps(), steps + (turns ? 1 : 0)) << turns;
        EXPECT_EQ(doc.IsModified(), turns) << turns;
        EXPECT_EQ(Heard(kHintGeometryInPlace), turns) << turns;
    }
}

TEST_F(BoardCommands, AnObjectsArrayTakesTheObjectsPlaceAndItsCancelGivesItBack)
{
    // Registers the maker under the command's id; without it the command is disabled, as the next
    // test shows.
    objects.AddMaker(kCmdObjectsArray, MakeArray);
    CGroupObj* shelf = AddGroup(Interior(), "Shelf");
    AddComp(shelf, "Before", kKindSBL, kShapeBox, {0.1, 0.1, 0.1});
    CCompObj* fan = AddComp(shelf, "Fan", kKindSBL, kShapeBox, {0.1, 0.1, 0.1});
    AddComp(shelf, "After", kKindSBL, kShapeBox, {0.1, 0.1, 0.1});
    // A shifted and turned frame shows whether the array takes over the place and whether Cancel
    // restores it completely.
    fan->SetFrame({{0.3, 0.2, 0.1}, QuarterTurnMap(1, 1)});
    const NodeFrame fanFrame = fan->GetFrame();
    QObject* dialog = nullptr;
    // The operation is installed for as long as this scope object lives, so both rounds get a
    // dialog. A bare QObject is enough, because the document only has to hold on to it.
    const CUiOperationScope props(RUNTIME_CLASS(CGroupObj), EUiOperation::CreatePropsDialog,
                                  [&dialog](CObject&, const TUiArgs&) {
                                      dialog = new QObject;
                                      return TUiResult{true, 1, -1, dialog};
                                  });
    for (bool keep : {true, false}) {
        Select(fan);
        const int32_t steps = UndoSteps();
        ASSERT_TRUE(State(kCmdObjectsArray).enabled);
        Run(kCmdObjectsArray);
        CNodeObj* array = doc.GetCurrentNode();
        ASSERT_NE(array, fan);
        // Index 1 is the fan's old place between Before and After; an array appended at the end
        // would get another index.
        EXPECT_EQ(shelf->IndexOfChild(array), 1);
        EXPECT_EQ(fan->GetParent(), array);
        EXPECT_EQ(array->GetFrame().translation, fanFrame.translation);
        EXPECT_EQ(array->GetName(), "Fan");
        EXPECT_EQ(doc.GetDocHistory()->GetName(), "Fan");
        EXPECT_EQ(UndoSteps(), steps + 1);
        // The array is set up in its property dialog, as a new object.
        EXPECT_TRUE(doc.IsEditInProgress());
        EXPECT_TRUE(doc.IsCreatingObject());
        EXPECT_EQ(doc.GetPropsDialog(), dialog);
        // True keeps the array; false is Cancel, which must put the fan back.
        doc.EndInteractiveEdit(keep);
        // The dialog has no parent, so the test deletes it, and only after the edit has ended.
        delete dialog;
        EXPECT_FALSE(doc.IsEditInProgress());
        EXPECT_FALSE(doc.IsCreatingObject());
        // Both rounds need the fan at index 1 of the shelf. The round that keeps the array
        // therefore unwraps it by hand, holding the fan by a reference while the array is
        // replaced.
        if (keep) {
            EXPECT_EQ(fan->GetParent(), array);
            // Give the fan back for the Cancel round.
            fx::RefPtr<CNodeObj> wrapped = objects.UnwrapArray(doc, *array);
            (void)shelf->ReplaceChild(shelf->IndexOfChild(array), wrapped.Get());
        } else {
            EXPECT_EQ(fan->GetParent(), shelf);
            EXPECT_EQ(shelf->IndexOfChild(fan), 1);
            EXPECT_EQ(fan->GetFrame(), fanFrame);
            // Three children mean that the array is gone and was not left beside the fan.
            EXPECT_EQ(shelf->GetChildCount(), 3);
        }
    }
}

// No operation for property dialogs is installed here, so the array is complete as soon as it is
// made. A state left open would wait for a dialog that never ends it.
TEST_F(BoardCommands, AnObjectsArrayWithoutAPropertyDialogLeavesNoCreatingState)
{
    objects.AddMaker(kCmdObjectsArray, MakeArray);
    CCompObj* fan = AddComp(Interior(), "Fan", kKindSBL, kShapeBox, {0.1, 0.1, 0.1});
    Select(fan);
    Run(kCmdObjectsArray);
    EXPECT_EQ(fan->GetParent(), doc.GetCurrentNode());
    EXPECT_FALSE(doc.IsEditInProgress());
    EXPECT_FALSE(doc.IsCreatingObject());
    // Without the objects of the parametric subsystem there is no array to make.
    objects.makers.erase(kCmdObjectsArray);
    EXPECT_FALSE(State(kCmdObjectsArray).enabled);
}

TEST_F(BoardCommands, AConstructionDialogBuildsAnAssemblyThatCancelTakesBackWithoutAStep)
{
    EXPECT_FALSE(State(kCmdHollowCylinder).enabled); // no construction dialogs installed
    TUiArgs seen;
    QObject* dialog = nullptr;
    // Installing this operation is what enables the command, and it stays available until the end
    // of the test.
    const CUiOperationScope construct(RUNTIME_CLASS(CFernixDoc), EUiOperation::CreateConstructionDlg,
                                      [&](CObject&, const TUiArgs& args) {
                                          seen = args;
                                          dialog = new QObject;
                                          return TUiResult{true, 1, -1, dialog};
                                      });
    for (bool ok : {true, false}) {
        const int32_t steps = UndoSteps();
        // Counted again in each round, because the assembly accepted in the first round is still
        // there in the second.
        const int32_t children = Interior()->GetChildCount();
        doc.SetModifiedFlag(false);
        ASSERT_TRUE(State(kCmdHollowCylinder).enabled) << ok;
        Run(kCmdHollowCylinder);
        CNodeObj* assembly = doc.GetCurrentNode();
        ASSERT_NE(assembly, nullptr) << ok;
        ASSERT_NE(assembly->AsGroupObj(), nullptr) << ok;
        EXPECT_EQ(assembly->GetParent(), Interior()) << ok;
        // The assembly exists before the dialog is created and is handed to it as the related
        // object.
        EXPECT_EQ(seen.related, assembly) << ok;
        EXPECT_EQ(seen.page, 3) << ok; // the fourth construction: the hollow cylinder
        EXPECT_EQ(doc.GetPropsDialog(), dialog) << ok;
        EXPECT_TRUE(doc.IsEditInProgress()) << ok;
        EXPECT_FALSE(State(32842).enabled) << ok; // no other object while this one is built
        doc.EndConstructEdit(ok);
        delete dialog;
        EXPECT_FALSE(doc.IsEditInProgress()) << ok;
        EXPECT_EQ(doc.GetPropsDialog(), nullptr) << ok;
        // Accepting leaves one child and one step more; Cancel must leave both counts as they were
        // before the command.
        EXPECT_EQ(Interior()->GetChildCount(), children + (ok ? 1 : 0)) << ok;
        EXPECT_EQ(UndoSteps(), steps + (ok ? 1 : 0)) << ok;
        EXPECT_EQ(doc.IsModified(), ok) << ok;
    }
}

TEST_F(BoardCommands, ChangeSideIsOfferedOnlyWhenTheBoardAllowsIt)
{
    Select(resistor);
    // The selection stays the same throughout, so only the board's answer can change the command's
    // state.
    objects.sideAllowed = false; // hovering above the board, say
    EXPECT_FALSE(State(kCmdChangeSide).enabled);
    objects.sideAllowed = true;
    EXPECT_TRUE(State(kCmdChangeSide).enabled);
}

TEST_F(BoardCommands, AViaBesideAComponentInAnAssemblyIsStillSetByTheBoard)
{
    // Puts a group between the component and the board, so the board is no longer the component's
    // direct parent.
    CGroupObj* assembly = AddGroup(board.Get(), "Assembly");
    CCompObj* inner = AddComp(assembly, "U7", kKindRES, kShapeBox, {0.02, 0.02, 0.002});
    objects.viaUpdates = 0;
    Select(inner);
    Run(kCmdAttachThermalVia);
    CNodeObj* via = doc.GetCurrentNode();
    ASSERT_NE(via, nullptr);
    // The via joins the assembly that is already there; a new pair is not wrapped around it as for
    // a component directly on the board.
    EXPECT_EQ(via->GetParent(), assembly);
    // The board above the assembly must still be found and asked to set the via, exactly once.
    EXPECT_EQ(objects.viaUpdates, 1);
}
