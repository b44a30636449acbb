// The views' drags through the document: which manipulator a drag gets, how a move or a resize
// snaps and stops at its container, and that the drag is one undo step kept or taken back whole.
#include "DocTestSupport.h"

#include "TreeBuilders.h"
#include "common/TestPrompt.h"
#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/DocManipulator.h"
#include "document/DocViewState.h"
#include "document/GridEditing.h"
#include "document/ProjectSettings.h"
#include "document/UndoStore.h"
#include "foundation/AppProfile.h"
#include "model/tree/NodeTree.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/Prompt.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

// The grid mode's line editing as the document sees it: lines at fixed coordinates, every line
// editable unless listed.
class CGridEditingDouble : public IDocGridEditing
{
public:
    bool OnCommand(uint32_t) override { return false; }
    bool OnUpdateCommand(uint32_t, TCommandState&) override { return false; }
    // Finds the interval that holds the coordinate and returns its lower line: 0.25 lies between
    // 0.2 and 0.3 and gives index 2. Intervals are half open, so a point exactly on a line belongs
    // to that line, and the last line is never hit. A miss sets both results to -1.
    bool HitTestLine(int32_t axis, const TPoint3d& point, int32_t& hitAxis, int32_t& index) override
    {
        for (int32_t i = 0; i + 1 < static_cast<int32_t>(lines.size()); ++i)
            if (lines[i] <= point[axis] && point[axis] < lines[i + 1]) {
                hitAxis = axis;
                index = i;
                return true;
            }
        hitAxis = index = -1;
        return false;
    }
    void SelectLine(int32_t axis, int32_t index) override
    {
        selectedAxis = axis;
        selectedIndex = index;
    }
    void GetSelectedLine(int32_t& axis, int32_t& index) const override
    {
        axis = selectedAxis;
        index = selectedIndex;
    }
    // With the default of -1 every real line is editable, while an unselected line, index -1, is
    // not.
    bool IsLineEditable(int32_t, int32_t index) const override { return index != fixedIndex; }
    std::optional<double> GetLineCoordinate(int32_t, int32_t index) const override
    {
        if (index < 0 || index >= static_cast<int32_t>(lines.size()))
            return std::nullopt;
        return lines[index];
    }
    std::optional<double> GetLineStep(int32_t) const override { return step; }
    bool MoveSelectedLine(double coordinate) override
    {
        // Every requested coordinate is logged before it is applied, so a test sees the rounded
        // value the manipulator sent. A line within the list must be selected, as the index is
        // used unchecked.
        moves.push_back(coordinate);
        lines[selectedIndex] = coordinate;
        return true;
    }
    void RefreshIfCellsShown() override { ++refreshes; }

    // One list serves all three axes; the axis arguments do not choose between coordinates.
    std::vector<double> lines{0.0, 0.1, 0.2, 0.3};
    int32_t selectedAxis = -1;
    int32_t selectedIndex = -1;
    int32_t fixedIndex = -1;
    // Empty means that the zone has no stepping, which is different from a step that cannot be
    // used, such as NaN or -1.
    std::optional<double> step;
    std::vector<double> moves;
    int refreshes = 0;
};

// A new project with the real preprocessed model (the manipulators snap to its faces): a 2 m
// room, snapping off unless a test switches it on.
class Manipulator : public ::testing::Test
{
protected:
    Manipulator()
    {
        // Snapping is switched off so that the default step decides where a drag lands; tests of
        // snapping turn it on themselves.
        app.GetAppProfile().misc.snapToAnchorLines = 0;
        app.GetAppProfile().misc.snapToGrid = 0;
        doc.InitNewDocument();
        Package()->SetSize(2, 2, 2);
        // Registered after the room is set up, so the listener hears nothing of the setup.
        doc.GetUpdateListeners().Add(&listener);
        doc.SetGridEditingTarget(&grid);
    }
    ~Manipulator() override
    {
        // The grid and the listener are declared after the document and so are destroyed before
        // it. Both have to be detached here, or the document would be left with pointers to dead
        // objects.
        doc.SetGridEditingTarget(nullptr);
        doc.GetUpdateListeners().Remove(&listener);
    }

    CPackageObj* Package() const { return static_cast<CPackageObj*>(doc.GetPackageRoot()); }
    CGroupObj* Interior() const { return Package()->GetInterior(); }
    CCompObj* Block(const char* name, const TPoint3d& at, const TPoint3d& size = {0.2, 0.2, 0.2})
    {
        return AddComp(Interior(), kKindSBL, name, at, size);
    }
    void Select(CNodeObj* node) { doc.SetCurrentNode(node, false, true, false); }
    int32_t UndoSteps() const { return doc.GetUndoStore().GetStepCount(); }
    TBox3d WorldBox(const CNodeObj* node) const
    {
        NodeFrame frame;
        // The frame is taken up to the package root, so the box is in room coordinates even for
        // turned or nested objects and can be compared with the room's limits.
        GetNodeFrameInAncestor(frame, node, doc.GetPackageRoot());
        TBox3d box;
        node->GetBox(box, frame);
        return box;
    }
    // One drag from start to end.
    bool Drag(int32_t type, const TPoint3d& direction, const TPoint3d& movement, bool commit, double viewSize = 0.0)
    {
        // False has two meanings here: no manipulator was given, or the drag ended without being
        // kept. The whole movement is passed in one step.
        CDocManipulator* m = doc.BeginManipulation(type, direction, viewSize);
        if (!m)
            return false;
        m->Drag(movement);
        return doc.EndManipulation(m, commit);
    }

    CDocTestApp app;
    CTestPrompt prompt;
    // Declared before the document, so the double is in place when the document is built and
    // outlasts it.
    CGridPipelineDoubleScope gridScope;
    CActiveFernixDoc doc;
    CRecordingListener listener;
    CGridEditingDouble grid;
};

constexpr double kTileStep = 0.6096 * 0.2; // the default step: a fifth of the default tile

} // namespace

TEST_F(Manipulator, EachModeGetsItsManipulatorOrNone)
{
    Select(Block("b", {0.5, 0, 0.5}));
    // Selected up front for the grid mode rows, since a line drag needs a selected line.
    grid.SelectLine(0, 1);
    struct
    {
        int32_t mode;
        int32_t type;
        const char* expected; // the class, or null
    } cases[] = {
        {CFernixDoc::kModePackage, 0, "pos"},     {CFernixDoc::kModePackage, 1, "size"},
        {CFernixDoc::kModePackage, 3, "size"},    {CFernixDoc::kModePackage, 2, nullptr},
        {CFernixDoc::kModeComponents, 0, "pos"},  {CFernixDoc::kModeComponents, 1, "size"},
        {CFernixDoc::kModeComponents, 3, nullptr}, {CFernixDoc::kModeGrid, 2, "line"},
        {CFernixDoc::kModeGrid, 0, nullptr},      {CFernixDoc::kModeGrid, 1, nullptr},
    };
    for (const auto& k : cases) {
        doc.SetModeValue(k.mode);
        // The block selected above belongs to the package tree; this mode works on the components
        // tree and needs an object from there.
        if (k.mode == CFernixDoc::kModeComponents)
            Select(AddComp(doc.GetComponentsRoot(), kKindSBL, "c", {0, 0, 0}));
        CDocManipulator* m = doc.BeginManipulation(k.type, {1, 0, 0}, 0.0);
        // The class is found by casting. An unexpected manipulator gives "?", which matches no
        // expected name, and null stands for no manipulator.
        const char* made = !m ? nullptr
                           : dynamic_cast<CCurObjManipulator_Pos*>(m) ? "pos"
                           : dynamic_cast<CCurObjManipulator_Size*>(m) ? "size"
                           : dynamic_cast<CGridLineManipulator*>(m) ? "line" : "?";
        EXPECT_STREQ(made, k.expected) << "mode " << k.mode << " type " << k.type;
        EXPECT_EQ(doc.IsManipulating(), m != nullptr);
        if (m) {
            // The refused second drag must leave the first one usable, as it is ended on the next
            // line.
            EXPECT_EQ(doc.BeginManipulation(k.type, {1, 0, 0}, 0.0), nullptr) << "one drag at a time";
            doc.EndManipulation(m, false);
        }
        EXPECT_FALSE(doc.IsManipulating());
    }
}

TEST_F(Manipulator, WithoutSnappingAMoveLandsTheFaceThatMovesLeastOnAFifthOfATile)
{
    CCompObj* block = Block("b", {0.1, 0.05, 0.1});
    Select(block);
    // From the 3-D view: along x and z only, so y stays whatever the cursor does.
    ASSERT_TRUE(Drag(CFernixDoc::kManipulateMove, {1, 0, 1}, {0.33, 0.5, 0.07}, true));
    // In x the faces would come to 0.43 and 0.63. The lower is 0.0577 from the step at 0.48768,
    // the upper 0.0204 from the one at 0.6096, so the upper face lands and the block starts at
    // 0.4096.
    const TBox3d box = WorldBox(block);
    const auto onStep = [](double x) { return std::fabs(x / kTileStep - std::round(x / kTileStep)) < 1e-9; };
    EXPECT_TRUE(onStep(box.xmin) || onStep(box.xmax)) << box.xmin << " " << box.xmax;
    EXPECT_TRUE(onStep(box.zmin) || onStep(box.zmax)) << box.zmin << " " << box.zmax;
    EXPECT_DOUBLE_EQ(block->GetFrame().translation.y, 0.05);
    // The nearer face moves at most half a step, so the block ends no further than that from where
    // the cursor put it.
    EXPECT_NEAR(box.xmin, 0.1 + 0.33, kTileStep / 2);
}

TEST_F(Manipulator, AMoveSnapsToTheNearestFaceOfAnotherObjectWithinTheRadius)
{
    app.GetAppProfile().misc.snapToAnchorLines = 1;
    Block("other", {1.0, 0, 0});
    CCompObj* block = Block("b", {0.1, 0, 0});
    Select(block);
    // Radius 0.01 of a 10 m view: 0.1 m. 0.3 + 0.66 lies 0.04 short of the other's face at 1.0.
    ASSERT_TRUE(Drag(CFernixDoc::kManipulateMove, {1, 0, 0}, {0.66, 0, 0}, true, 10.0));
    EXPECT_DOUBLE_EQ(WorldBox(block).xmax, 1.0);
    // Too far from any face: the default step decides.
    ASSERT_TRUE(Drag(CFernixDoc::kManipulateMove, {1, 0, 0}, {-0.45, 0, 0}, true, 1.0));
    // The block now spans 0.8 to 1.0, so the drag asks for 0.35 to 0.55. The 1 m view shrinks the
    // radius to 0.01, and no face is that near. The lower face has the shorter way, to 3 * 0.12192
    // = 0.36576.
    const double xmin = WorldBox(block).xmin;
    const double xmax = WorldBox(block).xmax;
    EXPECT_TRUE(std::fabs(std::remainder(xmin, kTileStep)) < 1e-9 || std::fabs(std::remainder(xmax, kTileStep)) < 1e-9);
}

TEST_F(Manipulator, AMoveStopsWithTheFaceOnTheRoomsLimit)
{
    CCompObj* block = Block("b", {0.5, 0.5, 0.5});
    Select(block);
    ASSERT_TRUE(Drag(CFernixDoc::kManipulateMove, {1, 1, 0}, {100, -100, 0}, true));
    const TBox3d box = WorldBox(block);
    // The limit wins over the step: 2.0 is no multiple of 0.12192, yet the face ends exactly
    // there.
    EXPECT_DOUBLE_EQ(box.xmax, 2.0);
    EXPECT_DOUBLE_EQ(box.ymin, 0.0);
}

TEST_F(Manipulator, ADragIsOneUndoStepKeptOnCommitAndTakenBackOnCancelOrRefusal)
{
    CCompObj* block = Block("b", {0.5, 0, 0.5});
    Select(block);
    const NodeFrame start = block->GetFrame();
    struct
    {
        const char* name;
        bool commit;
        bool askConfirm;
        int answer;
        bool kept;
    } cases[] = {
        {"commit", true, false, 0, true},
        {"cancel", false, false, 0, false},
        {"confirmation refused", true, true, IDNO, false},
        {"confirmation given", true, true, IDYES, true},
    };
    for (const auto& k : cases) {
        // A kept drag leaves the block moved, so each case puts it back before clearing the
        // modified flag and counting the undo steps.
        block->SetFrame(start);
        app.GetAppProfile().misc.confirmMoveSize = k.askConfirm ? 1 : 0;
        // The answer is queued before the drag, because the question is asked while the drag is
        // being ended.
        if (k.askConfirm)
            prompt.QueueAnswer(k.answer);
        doc.SetModifiedFlag(false);
        const int32_t steps = UndoSteps();
        listener.heard.clear();
        EXPECT_EQ(Drag(CFernixDoc::kManipulateMove, {1, 0, 0}, {0.6096, 0, 0}, k.commit), k.kept) << k.name;
        EXPECT_EQ(block->GetFrame() == start, !k.kept) << k.name;
        EXPECT_EQ(doc.IsModified(), k.kept) << k.name;
        EXPECT_EQ(UndoSteps(), steps + (k.kept ? 1 : 0)) << k.name;
        // The drag's own redraws, then the end of the drag.
        ASSERT_FALSE(listener.heard.empty()) << k.name;
        // The first hint comes from the drag itself and has no grid part; the grid is announced
        // with the last one, for kept and cancelled drags alike.
        EXPECT_EQ(listener.heard.front().low, kHintMovedResized) << k.name;
        EXPECT_EQ(listener.heard.back().low, kHintMovedResized | kHintGrid) << k.name;
        if (k.askConfirm) {
            EXPECT_EQ(prompt.Shown().size(), 1u) << k.name;
        }
        prompt.Clear();
    }
    // Switched off again so that the last drag asks nothing; no answer is queued for it.
    app.GetAppProfile().misc.confirmMoveSize = 0;
    // The kept drag is the history's position for the next object.
    EXPECT_TRUE(Drag(CFernixDoc::kManipulateMove, {1, 0, 0}, {0.6096, 0, 0}, true));
    EXPECT_EQ(doc.GetDocHistory()->GetName(), QStringLiteral("b"));
}

TEST_F(Manipulator, CancellingAResizeOfTheLowerFacePutsTheObjectBack)
{
    CCompObj* block = Block("b", {1.0, 0, 0}, {0.4, 0.2, 0.2});
    Select(block);
    CDocManipulator* m = doc.BeginManipulation(CFernixDoc::kManipulateSize, {-1, 0, 0}, 0.0);
    ASSERT_NE(m, nullptr);
    // Asks for 1.0 - 0.48768 = 0.51232, which is nearest to four steps, 0.48768.
    m->Drag({-4 * kTileStep, 0, 0});
    // While dragging the lower face moved onto the step and the upper one stayed.
    EXPECT_NEAR(WorldBox(block).xmin, std::floor((1.0 - 4 * kTileStep) / kTileStep + 0.5) * kTileStep, 1e-9);
    EXPECT_NEAR(WorldBox(block).xmax, 1.4, 1e-12);
    EXPECT_FALSE(doc.EndManipulation(m, false));
    // Dragging the lower face changes both size and origin, so a cancel has to restore the two
    // together.
    EXPECT_EQ(block->GetSize(), (TPoint3d{0.4, 0.2, 0.2}));
    EXPECT_EQ(block->GetFrame().translation, (TPoint3d{1.0, 0, 0}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(Manipulator, AResizeKeepsTheOppositeFaceInEveryOrientationAndStopsAtIt)
{
    // Turned half about y: the local x runs against the room's, the origin sits at the upper face.
    CCompObj* turned = Block("t", {1.0, 0, 1.0}, {0.4, 0.2, 0.2});
    NodeFrame frame = turned->GetFrame();
    frame.RotateQuarterTurns(1, 2);
    turned->SetFrame(frame);
    const TBox3d before = WorldBox(turned);
    Select(turned);
    // The direction is the room's, not the object's own: the face at the room's larger x moves
    // although the local x points the other way. The origin sits on that face, so it has to move
    // along to keep the opposite face in place.
    ASSERT_TRUE(Drag(CFernixDoc::kManipulateSize, {1, 0, 0}, {kTileStep, 0, 0}, true));
    EXPECT_DOUBLE_EQ(WorldBox(turned).xmin, before.xmin);
    EXPECT_GT(WorldBox(turned).xmax, before.xmax);
    // A lower face dragged past the upper one leaves a flat object at the upper face.
    ASSERT_TRUE(Drag(CFernixDoc::kManipulateSize, {-1, 0, 0}, {5, 0, 0}, true));
    EXPECT_DOUBLE_EQ(WorldBox(turned).xmin, WorldBox(turned).xmax);
    // The size stops at zero and never turns negative, however far the drag goes.
    EXPECT_EQ(turned->GetSize().x, 0.0);
}

TEST_F(Manipulator, ResizingTheRoomWithShiftKeepsTheContentsAtTheUpperFacesAndShiftsItsGrid)
{
    CCompObj* block = Block("b", {1.5, 0, 0});
    Select(doc.GetPackageRoot());
    CDocManipulator* m = doc.BeginManipulation(CFernixDoc::kManipulateSize, {1, 0, 0}, 0.0, true);
    ASSERT_NE(m, nullptr);
    m->Drag({-1.6, 0, 0}); // asks for less than the contents need
    // With Shift the contents keep their distance to the upper face. The block's origin is 0.5
    // below it, so the room cannot become shorter than 0.5, while the drag asks for 0.4.
    EXPECT_GE(Package()->GetSize().x, 2.0 - 1.5);
    // The movement counts from the start of the drag, not from the previous call. Added to the
    // earlier -1.6 it would leave the room smaller, and the check on growth would fail.
    m->Drag({5 * kTileStep, 0, 0});
    ASSERT_TRUE(doc.EndManipulation(m, true));
    const double grown = Package()->GetSize().x - 2.0;
    EXPECT_GT(grown, 0.0);
    EXPECT_DOUBLE_EQ(block->GetFrame().translation.x, 1.5 + grown);
    // Two drag calls, but one grid shift, made with the final amount.
    ASSERT_EQ(CGridPipelineDoubleScope::Last()->shifts.size(), 1u);
    EXPECT_DOUBLE_EQ(CGridPipelineDoubleScope::Last()->shifts[0].x, grown);
    // Without Shift the contents stay and the grid is not shifted.
    m = doc.BeginManipulation(CFernixDoc::kManipulateSize, {1, 0, 0}, 0.0, false);
    m->Drag({2 * kTileStep, 0, 0});
    doc.EndManipulation(m, true);
    EXPECT_DOUBLE_EQ(block->GetFrame().translation.x, 1.5 + grown);
    EXPECT_EQ(CGridPipelineDoubleScope::Last()->shifts.size(), 1u);
}

TEST_F(Manipulator, AGridLineDragRoundsToItsStepAndACancelPutsTheLineBack)
{
    doc.SetModeValue(CFernixDoc::kModeGrid);
    struct
    {
        const char* name;
        std::optional<double> step;
        double drag;
        double expected;
    } cases[] = {
        {"no stepping: 1e-5", std::nullopt, 0.0123456, 0.11235},
        {"the zone's step", 0.05, 0.0123456, 0.1},
        {"a step that is no number rounds to 1e-5", std::nan(""), 0.0123456, 0.11235},
        {"a negative step too", -1.0, 0.0123456, 0.11235},
    };
    for (const auto& k : cases) {
        grid.lines = {0.0, 0.1, 0.2, 0.3};
        grid.moves.clear();
        grid.step = k.step;
        grid.SelectLine(0, 1);
        const int32_t steps = UndoSteps();
        CDocManipulator* m = doc.BeginManipulation(CFernixDoc::kManipulateGridLine, {0, 0, 0}, 0.0);
        ASSERT_NE(m, nullptr) << k.name;
        // The 0.7 on the other two axes must have no effect; the selected line belongs to axis 0.
        m->Drag({k.drag, 0.7, 0.7});
        ASSERT_EQ(grid.moves.size(), 1u) << k.name;
        EXPECT_NEAR(grid.moves[0], k.expected, 1e-12) << k.name;
        EXPECT_FALSE(doc.EndManipulation(m, false)) << k.name;
        // An exact comparison: the cancel restores the stored coordinate rather than a rounded
        // one.
        EXPECT_EQ(grid.lines[1], 0.1) << k.name;
        EXPECT_EQ(UndoSteps(), steps) << k.name;
    }
    // Both counts are taken after the cancelled drags, so the differences below belong to the
    // committed drag alone.
    const int refreshes = grid.refreshes;
    const int32_t steps = UndoSteps();
    CDocManipulator* m = doc.BeginManipulation(CFernixDoc::kManipulateGridLine, {0, 0, 0}, 0.0);
    m->Drag({0.05, 0, 0});
    EXPECT_TRUE(doc.EndManipulation(m, true));
    EXPECT_EQ(grid.refreshes, refreshes + 1);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
    // No line, or a line that may not be edited, gives no drag.
    grid.SelectLine(0, -1);
    EXPECT_EQ(doc.BeginManipulation(CFernixDoc::kManipulateGridLine, {0, 0, 0}, 0.0), nullptr);
    grid.SelectLine(0, 2);
    grid.fixedIndex = 2;
    EXPECT_EQ(doc.BeginManipulation(CFernixDoc::kManipulateGridLine, {0, 0, 0}, 0.0), nullptr);
}

TEST_F(Manipulator, ShowGridLineSwitchesToGridModeMakesTheZoneCurrentAndSelectsTheLine)
{
    CGroupObj* zone = AddGroup(Interior(), "zone");
    AddComp(zone, kKindSBL, "in", {0.2, 0.2, 0.2});
    // The finding's path is below the container of the grid mode.
    ASSERT_TRUE(doc.SetMode(CFernixDoc::kModeGrid));
    const QString path = GetNodePath(zone, doc.GetCurrentContainer(), false);
    // Going back to the package mode makes ShowGridLine do the switch itself. The path was taken
    // in grid mode because it is relative to that mode's container.
    ASSERT_TRUE(doc.SetMode(CFernixDoc::kModePackage));
    // Starts from a display mode other than 0, so that the reset to 0 can be seen.
    doc.GetViewState().SetGridDisplayMode(1);
    doc.ShowGridLine(1, 0.25, path);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModeGrid);
    EXPECT_EQ(doc.GetViewState().GetGridDisplayMode(), 0);
    EXPECT_EQ(doc.GetCurrentNode(), zone);
    EXPECT_EQ(grid.selectedAxis, 1);
    EXPECT_EQ(grid.selectedIndex, 2);
    // A coordinate outside the grid selects nothing new.
    doc.ShowGridLine(0, 7.0, path);
    EXPECT_EQ(grid.selectedIndex, 2);
}
