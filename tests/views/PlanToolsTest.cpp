// The plan view's select and grid tools driving the document's manipulators: moving and resizing
// the current object with H and V, Shift-clicks, and selecting, inserting, deleting and dragging
// grid lines, each drag one undo step or none.
#include "views/ViewTestSupport.h"

#include "document/DocHints.h"
#include "document/DocTestSupport.h"
#include "document/DocViewState.h"
#include "document/GridPipeline.h"
#include "document/TreeBuilders.h"
#include "document/UndoStore.h"
#include "foundation/AppFacade.h"
#include "grid/GridNodesArray.h"
#include "grid/GridUi.h"
#include "grid/SolverGrid.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/RadialHeatSinkObj.h"
#include "views/2DView.h"
#include "views/DrawList.h"
#include "views/GridDraw.h"

#include <QtGui/QCursor>
#include <QtGui/QImage>

#include <cmath>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Sets up a 10 by 10 by 10 room with two blocks and a plan view in select mode. In the plan, block
// covers 3 to 5 on both axes and other 7 to 8, so the tests can choose points on either or on
// neither.
class PlanToolsTest : public ::testing::Test
{
protected:
    PlanToolsTest()
    {
        GetAppFacade().GetAppProfile().misc.confirmMoveSize = 0;
        doc.GetViewState().SetMouseMode(CDocViewState::kSelect);
        block = AddComp(Interior(), kKindSBL, "block", {3, 3, 3}, {2, 2, 2});
        other = AddComp(Interior(), kKindSBL, "other", {7, 7, 3}, {1, 1, 1});
        // The blocks were added straight to the tree, so the document is told of the new structure
        // before the view is made.
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        view = MakePlanView(doc, 0);
    }

    CGroupObj* Interior() { return doc.GetPackage()->GetInterior(); }
    // The draw list and then the frame are brought up to date by hand, because HandleCentre reads
    // the handle positions from the frame straight afterwards.
    void Select(CNodeObj* node)
    {
        doc.SelectNode(node, false, true);
        view->GetDrawList().Refresh();
        view->UpdateSelectionFrame();
    }
    int32_t UndoSteps() const { return doc.GetUndoStore().GetStepCount(); }
    // The tests use handle 1 for the top-right corner, 5 for the right edge and 7 for the left
    // edge.
    QPoint HandleCentre(int handle) const { return view->GetSelectionFrame().GetHandleRect(handle).ToQRect().center(); }
    // Press, go past the threshold and on to the point, with the keys the drag needs held.
    void DragTo(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        // The button is still down on return, so a test can look at the manipulator in mid-drag;
        // the test must send the Release itself.
        Press(*view, from, Qt::LeftButton, modifiers);
        MoveHeld(*view, from + QPoint(3, 0), Qt::LeftButton, modifiers);
        MoveHeld(*view, to, Qt::LeftButton, modifiers);
    }
    // The width of one pixel in world units. The tests derive their bounds from it, so they do not
    // depend on the view's zoom.
    double UnitsPerPixel() { return std::fabs(view->ClientToWorld({1, 0}).x - view->ClientToWorld({0, 0}).x); }

    // Members are destroyed in reverse order: the view goes before the document it shows, and the
    // document before the application it was built on.
    CViewsTestApp app;
    CViewTestDoc doc{app, {10, 10, 10}};
    CCompObj* block = nullptr;
    CCompObj* other = nullptr;
    std::unique_ptr<C2DView> view;
};

TEST_F(PlanToolsTest, MovingTheCurrentObjectIsOneUndoStepAndHKeepsItToTheHorizontal)
{
    Select(block);
    const int32_t steps = UndoSteps();
    const QPoint inside = PlanPixelOf(*view, {4, 4, 4});
    // Screen y runs downwards, so -30 pixels raises the block's y.
    DragTo(inside, inside + QPoint(30, -30));
    ASSERT_NE(view->GetManipulator(), nullptr);
    EXPECT_EQ(doc.GetManipulator(), view->GetManipulator());
    EXPECT_GT(block->GetFrame().translation.y, 3.5);
    // H held: across only, the vertical movement taken back; the cursor says so.
    SendKey(*view, Qt::Key_H, true);
    MoveHeld(*view, inside + QPoint(40, -40));
    // The constraint acts on the whole drag, not just on moves from here on: the 30 pixels already
    // gone upwards are undone, to exactly 3.
    EXPECT_DOUBLE_EQ(block->GetFrame().translation.y, 3.0);
    // The pointer is 40 pixels across; asking for more than 30 leaves room for the threshold and
    // rounding.
    EXPECT_GT(block->GetFrame().translation.x, 3.0 + 30 * UnitsPerPixel());
    EXPECT_EQ(view->GetCanvas()->cursor().shape(), Qt::SizeHorCursor);
    // V as well, then H released: up and down only.
    SendKey(*view, Qt::Key_V, true);
    // With H up and V still held the axes change roles: x goes back to 3 and y takes up the
    // movement.
    SendKey(*view, Qt::Key_H, false);
    EXPECT_EQ(view->GetCanvas()->cursor().shape(), Qt::SizeVerCursor);
    MoveHeld(*view, inside + QPoint(50, -50));
    EXPECT_DOUBLE_EQ(block->GetFrame().translation.x, 3.0);
    EXPECT_GT(block->GetFrame().translation.y, 3.0 + 40 * UnitsPerPixel());
    SendKey(*view, Qt::Key_V, false);
    Release(*view, inside + QPoint(50, -50));
    EXPECT_EQ(view->GetManipulator(), nullptr);
    EXPECT_EQ(doc.GetManipulator(), nullptr);
    // However often the keys changed the constraint, the drag is one step. A change depth of 0
    // shows that every change it opened was closed.
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(doc.GetChangeDepth(), 0);
    doc.OnEditUndo();
    // The undo may put a different object in the tree, so the block is looked up by name instead
    // of through the old pointer.
    CNodeObj* restored = FindNamedNode(doc.GetPackageRoot(), QStringLiteral("block"));
    ASSERT_NE(restored, nullptr);
    EXPECT_DOUBLE_EQ(restored->GetFrame().translation.x, 3.0);
}

TEST_F(PlanToolsTest, ACancelledMoveReturnsTheObjectWithoutAnUndoStep)
{
    struct TCase
    {
        const char* name;
        std::function<void(C2DView&)> end;
    };
    // Three ways to break off a drag with the button still down. After the last one the view no
    // longer exists, so the checks that follow use only the block and the document.
    const TCase cases[] = {
        {"Escape", [](C2DView& v) { SendKey(v, Qt::Key_Escape, true); }},
        {"mode change", [this](C2DView&) { doc.GetViewState().SetMouseMode(CDocViewState::kZoom); }},
        {"view closed", [this](C2DView&) { view.reset(); }},
    };
    for (const TCase& c : cases) {
        // A case may have closed the view, and another leaves the document in zoom mode; both are
        // put right here, so the cases do not depend on their order.
        if (!view)
            view = MakePlanView(doc, 0);
        doc.GetViewState().SetMouseMode(CDocViewState::kSelect);
        view->SelectTool();
        Select(block);
        const int32_t steps = UndoSteps();
        const QPoint inside = PlanPixelOf(*view, {4, 4, 4});
        DragTo(inside, inside + QPoint(40, 0));
        // The drag must have moved the block first, or finding it back at 3 would prove nothing.
        ASSERT_NE(block->GetFrame().translation.x, 3.0) << c.name;
        c.end(*view);
        EXPECT_DOUBLE_EQ(block->GetFrame().translation.x, 3.0) << c.name;
        EXPECT_EQ(doc.GetManipulator(), nullptr) << c.name;
        EXPECT_EQ(doc.GetChangeDepth(), 0) << c.name;
        EXPECT_EQ(UndoSteps(), steps) << c.name;
        // DragTo left the button down; it is let go so that the next case starts with it up. A
        // closed view has nothing to receive it.
        if (view)
            Release(*view, inside + QPoint(40, 0));
    }
}

TEST_F(PlanToolsTest, AnEdgeHandleResizesAlongItsAxisOnly)
{
    Select(block);
    const QPoint right = HandleCentre(5);
    // The 25 pixels downwards must have no effect: the right edge changes the x size alone, and
    // the origin stays.
    DragTo(right, right + QPoint(40, 25));
    Release(*view, right + QPoint(40, 25));
    EXPECT_GT(block->GetSize().x, 2.0 + 30 * UnitsPerPixel());
    EXPECT_DOUBLE_EQ(block->GetSize().y, 2.0);
    EXPECT_DOUBLE_EQ(block->GetFrame().translation.x, 3.0);
    // The opposite edge moves the origin and keeps the far face.
    const double far = block->GetFrame().translation.x + block->GetSize().x;
    Select(block);
    // Dragging the left edge 40 pixels outwards lowers the origin and adds the same amount to the
    // size, so their sum, the far face, stays put to within rounding.
    const QPoint left = HandleCentre(7);
    DragTo(left, left + QPoint(-40, 0));
    Release(*view, left + QPoint(-40, 0));
    EXPECT_LT(block->GetFrame().translation.x, 3.0 - 30 * UnitsPerPixel());
    EXPECT_NEAR(block->GetFrame().translation.x + block->GetSize().x, far, 1e-9);
}

TEST_F(PlanToolsTest, TheSelectionFrameAndItsHandlesFollowTheObjectThatWasMovedOrSized)
{
    struct TCase
    {
        const char* name;
        int handle; // -1: a press inside the frame moves the object
        QPoint by;
    };
    const TCase cases[] = {{"move", -1, {40, -30}}, {"right edge", 5, {35, 0}}, {"top-right corner", 1, {30, -25}}};
    // Colour 6 of the application is the one the handles are painted in, so a pixel test can tell
    // where a handle is on screen.
    const QColor handleColour = ColorOfRef(GetAppFacade().GetColor(6));
    for (const TCase& c : cases) {
        Select(block);
        const QPoint from = c.handle < 0 ? PlanPixelOf(*view, {3.5, 3.5, 4}) : HandleCentre(c.handle);
        // Taken before the drag: each case moves the right edge, so a handle still painted here
        // would be a leftover of the old frame.
        const QPoint oldRight = HandleCentre(5);
        DragTo(from, from + c.by);
        Release(*view, from + c.by);
        // No new selection: what the release left on screen is what the user sees.
        const QImage shot = view->RenderImage();
        const TPoint3d t = block->GetFrame().translation;
        const TPoint3d size = block->GetSize();
        const QPoint low = PlanPixelOf(*view, t);
        // The frame's top corresponds to the larger y, because screen y runs against the model's.
        const QPoint high = PlanPixelOf(*view, {t.x + size.x, t.y + size.y, t.z});
        const TRect frame = view->GetSelectionFrame().GetRect();
        EXPECT_NEAR(frame.left, low.x(), 1) << c.name;
        EXPECT_NEAR(frame.right, high.x(), 1) << c.name;
        EXPECT_NEAR(frame.top, high.y(), 1) << c.name;
        EXPECT_NEAR(frame.bottom, low.y(), 1) << c.name;
        const QPoint newRight = HandleCentre(5);
        // The handle's centre need not lie exactly on the edge, hence 4 pixels here against 1 for
        // the frame itself.
        EXPECT_NEAR(newRight.x(), high.x(), 4) << c.name;
        EXPECT_EQ(shot.pixelColor(newRight), handleColour) << c.name;
        EXPECT_NE(shot.pixelColor(oldRight), handleColour) << c.name;
        // The undo returns the block to its first place and size for the next case. The member is
        // looked up again because the undo may have replaced the object.
        doc.OnEditUndo();
        block = static_cast<CCompObj*>(FindNamedNode(doc.GetPackageRoot(), QStringLiteral("block")));
        ASSERT_NE(block, nullptr);
    }
}

// A parametric object's handles follow the axes its layout lets the user size: plate fins keep
// their length, a radial sink only its height (not in a plan), pins every axis.
TEST_F(PlanToolsTest, AParametricObjectHasHandlesOnlyForTheAxesItsLayoutAllows)
{
    struct Case
    {
        const char* what;
        CParametricObj* object;
        uint32_t mask;
    };
    auto* plate = new CHeatSinkPinsObj;
    plate->SetFinType(CHeatSinkPinsLayout::kPlateFins);
    auto* pins = new CHeatSinkPinsObj;
    pins->SetFinType(CHeatSinkPinsLayout::kPins);
    auto* radial = new CRadialHeatSinkObj;
    // Bit n of the mask stands for handle n: 0xA0 is bits 5 and 7, the right and left edges, so
    // plate fins can be sized along x only. 0xFF is all eight handles.
    const Case cases[] = {{"plate fins", plate, 0xA0}, {"pins", pins, 0xFF}, {"radial", radial, 0}};
    for (const Case& c : cases) {
        // The fin type is set before the reset and has to survive it, since the plate and the pins
        // expect different masks.
        c.object->ResetToDefaults(&doc);
        c.object->GetFrame().translation = {1, 1, 1};
        Interior()->AddChild(fx::RefPtr<CNodeObj>(c.object));
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        Select(c.object);
        EXPECT_EQ(view->GetSelectionFrame().GetHandleMask(), c.mask) << c.what;
    }
}

TEST_F(PlanToolsTest, APressOffTheFrameStartsNoManipulation)
{
    Select(block);
    // The point (8.5, 1) lies outside both blocks.
    const QPoint outside = PlanPixelOf(*view, {8.5, 1, 4});
    DragTo(outside, outside + QPoint(20, 0));
    EXPECT_EQ(view->GetManipulator(), nullptr);
    EXPECT_FALSE(view->IsDragging());
    Release(*view, outside + QPoint(20, 0));
    EXPECT_DOUBLE_EQ(block->GetFrame().translation.x, 3.0);
}

TEST_F(PlanToolsTest, ShiftClickTogglesTheMultiSelectionAndKeepsTheCurrentObject)
{
    Select(block);
    const QPoint onOther = PlanPixelOf(*view, {7.5, 7.5, 3.5});
    Press(*view, onOther, Qt::LeftButton, Qt::ShiftModifier);
    Release(*view, onOther, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(other->HasFlags(kNodeMultiSelected));
    // The Shift-click only sets a flag on the other block; the current object is still the first
    // one. A second click clears the flag.
    EXPECT_EQ(doc.GetCurrentNode(), block);
    Press(*view, onOther, Qt::LeftButton, Qt::ShiftModifier);
    Release(*view, onOther, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(other->HasFlags(kNodeMultiSelected));
    // Without Shift the click selects.
    Press(*view, onOther);
    Release(*view, onOther);
    // A plain click on the same point makes the other block the current object.
    EXPECT_EQ(doc.GetCurrentNode(), other);
}

// The base fixture has already built the room and a view in select mode; this one takes the same
// view over to grid mode.
class PlanGridToolTest : public PlanToolsTest
{
protected:
    PlanGridToolTest()
    {
        // The result is dropped: the call is made for its effect on the pipeline, ahead of the
        // switch to grid mode and of reading the main grid.
        doc.GetGridPipeline().GetSolverElements();
        EXPECT_TRUE(doc.SetMode(CFernixDoc::kModeGrid));
        ui = GetGridUi(doc);
        // The view was made in select mode, so it has to choose its tool again to end up with the
        // grid tool.
        view->SelectTool();
        view->GetDrawList().Refresh();
    }
    const CSolverGrid* MainGrid() const { return ui->GetMainGrid(); }
    // In the tests below, 0 selects and drags lines, 1 deletes them and 3 adds a line across x.
    void SetTool(int g) { doc.GetViewState().SetGridDisplayMode(g); }
    void Click(QPoint p)
    {
        Press(*view, p);
        Release(*view, p);
    }
    int32_t LinesOn(int axis) const { return MainGrid()->GetAxis(axis).GetCount(); }
    // The middle of the widest cell of an axis: no line lies near it.
    double WidestCellMiddle(int axis) const
    {
        // Needs at least two lines. Lines at 0, 1, 4 and 6 have cells of 1, 3 and 2, so cell 1 is
        // the widest and the result is (1 + 4) / 2 = 2.5. Of equally wide cells the first is kept.
        const CGridNodesArray& lines = MainGrid()->GetAxis(axis);
        int32_t widest = 0;
        for (int32_t i = 1; i + 1 < lines.GetCount(); ++i)
            if (lines.GetCoord(i + 1) - lines.GetCoord(i) > lines.GetCoord(widest + 1) - lines.GetCoord(widest))
                widest = i;
        return (lines.GetCoord(widest) + lines.GetCoord(widest + 1)) / 2;
    }
    // A point inside a cell, away from every line.
    QPoint InACell() const { return PlanPixelOf(*view, {WidestCellMiddle(0), WidestCellMiddle(1), 0}); }

    CGridUi* ui = nullptr;
};

TEST_F(PlanGridToolTest, TheToolSelectsInsertsAndDeletesLinesEachOneStep)
{
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(MainGrid(), nullptr);
    EXPECT_EQ(view->GetTool(), C2DView::kToolGrid);
    // A vertical line (x) added where the cursor is, in the middle of a cell.
    SetTool(3);
    const int32_t xLines = LinesOn(0);
    const int32_t steps = UndoSteps();
    const QPoint at = InACell();
    Click(at);
    ASSERT_EQ(LinesOn(0), xLines + 1);
    EXPECT_EQ(UndoSteps(), steps + 1);
    // The new line becomes the selected one, which is how the test learns its index.
    const TGridLineRef added = ui->GetSelectedLine();
    EXPECT_EQ(added.axis, 0);
    // The line lies on a step of 1e-5, not exactly under the cursor, hence the tolerance.
    EXPECT_NEAR(MainGrid()->GetAxis(0).GetCoord(added.index), view->ClientToModel(at).x, 1e-5);
    // Adding again on the line selects it instead.
    ui->SelectLine(-1, -1);
    Click(at);
    EXPECT_EQ(LinesOn(0), xLines + 1);
    EXPECT_EQ(ui->GetSelectedLine().index, added.index);
    // The select tool picks it, the delete tool takes it away.
    ui->SelectLine(-1, -1);
    SetTool(0);
    Click(at);
    EXPECT_EQ(ui->GetSelectedLine().index, added.index);
    SetTool(1);
    Click(at);
    EXPECT_EQ(LinesOn(0), xLines);
    // Two steps in all, the insertion and the deletion: the clicks that merely selected the line
    // left none.
    EXPECT_EQ(UndoSteps(), steps + 2);
}

TEST_F(PlanGridToolTest, EachToolShowsTheCursorOfWhatItWouldDoThere)
{
    // An anchor line across the screen's horizontal axis (an x line), and a cell away from lines.
    const CGridNodesArray& xs = MainGrid()->GetAxis(0);
    const QPoint cell = InACell();
    const QPoint onLine(PlanPixelOf(*view, {xs.GetCoord(1), 0, 0}).x(), cell.y());
    struct TCase
    {
        int tool;
        int atLine, inCell;
    };
    // 117 nothing, 127/128 add one line, 130/134 add several (symmetric), 138 a fixed line.
    const TCase fixed[] = {{0, 138, 117}, {1, 138, 117}, {2, 127, 127}, {3, 138, 128}, {4, 130, 130}, {5, 134, 134}};
    // Only tools concerned with x lines tell the two points apart: 0 and 1 look for a line to
    // take, and 3 finds its place occupied. Tool 2 adds lines across the other axis and shows 127
    // at both.
    for (const TCase& c : fixed) {
        SetTool(c.tool);
        EXPECT_EQ(view->GetToolCursorId(onLine), c.atLine) << c.tool;
        EXPECT_EQ(view->GetToolCursorId(cell), c.inCell) << c.tool;
    }
    // A user line is editable: 140 to select or drag it, 139 to delete it.
    SetTool(3);
    // The click puts a user line through the same point, so the cell point of the first table is
    // now a point on an editable line.
    Click(cell);
    ASSERT_FALSE(ui->GetSelectedLine().IsNone());
    const int32_t editable[][2] = {{0, 140}, {1, 139}, {3, 140}};
    for (const auto& e : editable) {
        SetTool(e[0]);
        EXPECT_EQ(view->GetToolCursorId(cell), e[1]) << e[0];
    }
}

TEST_F(PlanGridToolTest, DraggingTheSelectedLineMovesItInStepsAsOneUndoStep)
{
    SetTool(3);
    const QPoint at = InACell();
    Click(at);
    const TGridLineRef line = ui->GetSelectedLine();
    ASSERT_EQ(line.axis, 0);
    const double start = MainGrid()->GetAxis(0).GetCoord(line.index);
    const int32_t steps = UndoSteps();
    SetTool(0);
    // The 7 pixels downwards run along an x line and must not matter; only the 13 across count.
    DragTo(at, at + QPoint(13, 7));
    ASSERT_NE(view->GetManipulator(), nullptr);
    Release(*view, at + QPoint(13, 7));
    // The selection is read again because the move may change the line's index.
    const TGridLineRef moved = ui->GetSelectedLine();
    ASSERT_EQ(moved.axis, 0);
    const double x = MainGrid()->GetAxis(0).GetCoord(moved.index);
    EXPECT_NEAR(x - start, 13 * UnitsPerPixel(), UnitsPerPixel());
    // Scaled by 1e5 the coordinate must be a whole number, which shows that the drag moves in
    // steps and not freely with the pointer.
    EXPECT_NEAR(x * 1e5, std::round(x * 1e5), 1e-6); // on a step of 1e-5
    EXPECT_EQ(UndoSteps(), steps + 1);
    // The delete and multi-line tools drag nothing.
    SetTool(1);
    // With tool 1 the same gesture must leave the view without a manipulator, where tool 0 had
    // one.
    DragTo(at, at + QPoint(13, 0));
    EXPECT_EQ(view->GetManipulator(), nullptr);
    Release(*view, at + QPoint(13, 0));
}

} // namespace
