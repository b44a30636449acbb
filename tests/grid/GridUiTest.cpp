// The grid-editing mode over a room with one box: which lines may be edited, each edit one undo
// step announced with the grid hint, the selection rules, the mode bar's commands and an older
// project's selection.
#include "GridTestSupport.h"

#include "foundation/CommandRouter.h"
#include "grid/GridInsSettings.h"
#include "grid/GridUi.h"
#include "grid/GridUiPersistentData.h"
#include "model/kinds/ObjKinds.h"
#include "platform/CommandIds.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Keeps the low hint word of each document update in order of arrival, so a test can check both
// that an edit was announced and that a refused one was silent.
class CHintRecorder : public IUpdateListener
{
public:
    void OnDocUpdate(const void*, uint32_t low, uint32_t, CObject*) override { hints.push_back(low); }
    // The bits must all come in one update. Hints 2 and 4 received separately do not satisfy a
    // request for 6.
    bool Heard(uint32_t bits) const
    {
        for (uint32_t h : hints)
            if ((h & bits) == bits)
                return true;
        return false;
    }
    std::vector<uint32_t> hints;
};

class GridUi : public ::testing::Test
{
protected:
    GridUi()
    {
        // The box goes in before the grids are generated, so that its faces become lines: 0.3 and
        // 0.5 on x, 0.4 and 0.6 on y.
        AddComp(doc.Interior(), kKindSBL, "box", {0.3, 0.4, 0.5}, {0.2, 0.2, 0.2});
        grid = doc.Generated();
        ui = GetGridUi(doc);
        // Listening starts and the modified flag is cleared only after generation, so whatever a
        // test hears or finds modified comes from its own edits.
        doc.GetUpdateListeners().Add(&heard);
        doc.SetModifiedFlag(false);
    }
    // `heard` is declared after `doc` and so is destroyed before it. Removing it here keeps the
    // document from holding a listener that no longer exists.
    ~GridUi() override { doc.GetUpdateListeners().Remove(&heard); }

    // Gives a negative index when no line lies exactly at the coordinate.
    int32_t IndexOf(int axis, double x) const { return grid->GetAxis(axis).FindExact(x); }

    // The order of these members matters: the document's constructor uses the application, and the
    // application must outlive the document.
    CGridTestApp app;
    CGridDoc doc{app};
    CSolverGrid* grid = nullptr;
    CGridUi* ui = nullptr;
    CHintRecorder heard;
};

TEST_F(GridUi, IsTheDocumentsGridEditingTarget)
{
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui, &doc.Pipeline().GetGridUi());
    EXPECT_EQ(ui->GetMainGrid(), grid);
    TCommandState state;
    // The return value says that the command was handled, and `enabled` says whether it can be
    // used. A disabled command still returns true.
    EXPECT_TRUE(doc.OnUpdateCommand(ID_GRID_SETTINGS, state));
    EXPECT_FALSE(state.enabled); // no settings sheet to open yet
    // The same state object comes in with `enabled` false from the call before, so the handler
    // must set it to true itself.
    EXPECT_TRUE(doc.OnUpdateCommand(ID_GRID_SMOOTH, state));
    EXPECT_TRUE(state.enabled);
}

TEST_F(GridUi, AnAddedLineMakesTheGridManualEditableAndSelectedInOneUndoStep)
{
    ASSERT_TRUE(ui->IsMainGridAutomatic());
    for (int32_t i = 0; i < grid->GetAxis(0).GetCount(); ++i) {
        EXPECT_FALSE(ui->IsLineEditable(0, i)); // nothing is editable in an automatic grid
    }
    ASSERT_TRUE(ui->InsertLineAt(0, {0.1237, 0, 0}));
    EXPECT_FALSE(ui->IsMainGridAutomatic());
    const TGridLineRef line = ui->GetSelectedLine();
    EXPECT_EQ(line.axis, 0);
    EXPECT_DOUBLE_EQ(grid->GetAxis(0).GetCoord(line.index), 0.1237);
    EXPECT_TRUE(ui->IsLineEditable(line));
    EXPECT_TRUE(heard.Heard(CGridUi::kHintGrid));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());

    // The same place again is refused and leaves no step.
    const int32_t count = grid->GetAxis(0).GetCount();
    // Emptied first, so that anything heard from here on could only come from the refused
    // insertion.
    heard.hints.clear();
    EXPECT_FALSE(ui->InsertLineAt(0, {0.1237, 0, 0}));
    EXPECT_EQ(grid->GetAxis(0).GetCount(), count);
    EXPECT_TRUE(heard.hints.empty());

    doc.OnEditUndo();
    // The grid is fetched again after the undo instead of using the fixture's pointer, and the
    // line must be gone from the regenerated axis.
    CSolverGrid* after = doc.Generated();
    EXPECT_LT(after->GetAxis(0).FindExact(0.1237), 0);
}

TEST_F(GridUi, RefusedEditsLeaveTheModelAlone)
{
    // The insertion makes the grid manual, so the refusals below are not due to an automatic grid.
    // It also selects the new line at 0.2113, which the move cases act on.
    ASSERT_TRUE(ui->InsertLineAt(1, {0, 0.2113, 0}));
    const int32_t anchor = IndexOf(1, 0.4);
    ASSERT_GE(anchor, 0);
    struct TCase
    {
        const char* name;
        std::function<bool()> edit;
    };
    const TCase cases[] = {
        {"delete an anchor", [&] { return ui->DeleteLine(1, anchor); }},
        {"delete past the axis", [&] { return ui->DeleteLine(1, 10000); }},
        {"delete no line", [&] { return ui->DeleteLine(1, -1); }},
        {"move onto another line", [&] { return ui->MoveSelectedLine(0.4); }},
        {"move outside the grid", [&] { return ui->MoveSelectedLine(1.5); }},
        {"move to no number", [&] { return ui->MoveSelectedLine(std::nan("")); }},
        {"fill a cell past the axis", [&] { return ui->InsertLines(1, 10000); }},
        {"add on an axis outside 0-2", [&] { return ui->InsertLineAt(3, {0, 0, 0}); }},
    };
    for (const TCase& c : cases)
    {
        // Hints, modified flag and line count are taken afresh for each case, so one case cannot
        // hide or cause a failure in the next.
        heard.hints.clear();
        doc.SetModifiedFlag(false);
        const int32_t count = grid->GetAxis(1).GetCount();
        EXPECT_FALSE(c.edit()) << c.name;
        EXPECT_EQ(grid->GetAxis(1).GetCount(), count) << c.name;
        EXPECT_TRUE(heard.hints.empty()) << c.name;
        EXPECT_FALSE(doc.IsModified()) << c.name;
    }
}

TEST_F(GridUi, MoveAndDeleteAUserLine)
{
    ASSERT_TRUE(ui->InsertLineAt(2, {0, 0, 0.2113}));
    EXPECT_TRUE(ui->MoveSelectedLine(0.2371));
    // The index is read again after the move, because a line's index is its position on the sorted
    // axis and can change with its coordinate.
    const TGridLineRef moved = ui->GetSelectedLine();
    EXPECT_DOUBLE_EQ(grid->GetAxis(2).GetCoord(moved.index), 0.2371);
    EXPECT_TRUE(ui->DeleteLine(moved.axis, moved.index));
    EXPECT_LT(IndexOf(2, 0.2371), 0);
    EXPECT_TRUE(ui->GetSelectedLine().IsNone());
}

TEST_F(GridUi, SelectionStepsStopAtTheEnds)
{
    const int32_t last = grid->GetAxis(0).GetCount() - 1;
    ui->SelectLine(0, last);
    // Drops the hint of the selection above, so that the silence checked next belongs to the step
    // past the end.
    heard.hints.clear();
    ui->SelectNextLine();
    EXPECT_EQ(ui->GetSelectedLine(), (TGridLineRef{0, last}));
    EXPECT_TRUE(heard.hints.empty());
    ui->SelectPrevLine();
    EXPECT_EQ(ui->GetSelectedLine(), (TGridLineRef{0, last - 1}));
    EXPECT_TRUE(heard.Heard(CGridUi::kHintLineSelection));
    // An index past the axis clears the selection and is not clamped to the last line.
    ui->SelectLine(0, last + 5);
    EXPECT_EQ(ui->GetSelectedLine(), TGridLineRef());
    ClearGridLineSelection(*ui);
    EXPECT_TRUE(ui->GetSelectedLine().IsNone());
}

TEST_F(GridUi, SmoothKeepsTheSelectionRefineClearsIt)
{
    ui->SelectLine(0, 1);
    ui->OnSmooth();
    EXPECT_EQ(ui->GetSelectedLine().axis, 0);
    EXPECT_FALSE(ui->GetSelectedLine().IsNone());
    // The fixture's grid starts automatic, so smoothing must have made it manual.
    EXPECT_FALSE(ui->IsMainGridAutomatic());
    ui->OnRefine();
    EXPECT_TRUE(ui->GetSelectedLine().IsNone());
}

TEST_F(GridUi, ClearLeavesAnchorsAndDefaultMakesTheGridAutomaticAgain)
{
    ASSERT_TRUE(ui->InsertLineAt(0, {0.1237, 0, 0}));
    ui->OnClear();
    EXPECT_FALSE(ui->IsMainGridAutomatic());
    for (int axis = 0; axis < 3; ++axis) {
        // All lines are compared with the anchors alone. Equal lists mean that the added line and
        // every other line that is not an anchor are gone.
        EXPECT_EQ(Lines(*grid, axis), Lines(*grid, axis, kGridNodeAnchor)) << axis;
    }
    ui->OnDefault();
    EXPECT_TRUE(doc.Pipeline().GetMainGrid(false)->IsAutomatic());
}

TEST_F(GridUi, CellFillSelectsTheLineAfterTheCell)
{
    ui->GetInsSettings().m_nLines = 3;
    TGridLineRef cell;
    // The hit test returns the line at the low end of the cell around 0.1, and that index also
    // names the cell to fill.
    ASSERT_TRUE(ui->HitTestLine(0, {0.1, 0, 0}, cell));
    const int32_t before = grid->GetAxis(0).GetCount();
    EXPECT_TRUE(ui->InsertLines(0, cell.index));
    EXPECT_EQ(grid->GetAxis(0).GetCount(), before + 3);
    // The three new lines go in after `cell.index`, so `cell.index + 1` is now the first of them
    // and no longer the old upper line of the cell.
    EXPECT_EQ(ui->GetSelectedLine(), (TGridLineRef{0, cell.index + 1}));
    EXPECT_FALSE(ui->HitTestLine(0, {-0.5, 0, 0}, cell));
}

TEST_F(GridUi, CellCountsAndLineInABox)
{
    int32_t counts[3];
    const int64_t total = ui->GetCellCounts(counts);
    // The cast comes before the first multiplication, so the product is formed in 64 bits and
    // cannot overflow a 32-bit count.
    EXPECT_EQ(total, int64_t(counts[0]) * counts[1] * counts[2]);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(counts[axis], grid->GetAxis(axis).GetCount() - 1);
    }
    // The box is narrow around the x line at 0.3 and spans the whole room on z. With axis 2
    // passed, the x line must be found, not one of the z lines inside the box.
    TBox3d box;
    box.xmin = 0.29;
    box.xmax = 0.31;
    box.ymin = 0.01;
    box.ymax = 0.011;
    box.zmin = -1;
    box.zmax = 2;
    TGridLineRef line;
    ASSERT_TRUE(ui->FindLineInBox(box, 2, line));
    EXPECT_EQ(line.axis, 0);
    EXPECT_DOUBLE_EQ(grid->GetAxis(0).GetCoord(line.index), 0.3);
}

TEST_F(GridUi, AnOlderProjectsSelectionIsKeptOnlyWhenItNamesALine)
{
    struct TCase
    {
        int32_t axis, index;
        TGridLineRef expected;
    };
    const TCase cases[] = {
        {1, 2, {1, 2}}, {0, -1, {0, -1}}, {5, 1, {}}, {-1, 3, {}}, {2, 100000, {}},
    };
    // All cases load into the same `ui`, so a selection that is refused must also replace the one
    // left by the case before. The insertion settings are taken over either way.
    for (const TCase& c : cases)
    {
        auto data = fx::MakeRef<CGridUiPersistentData>();
        data->SetSelectedLine(c.axis, c.index);
        data->GetInsSettings()->m_nLines = 4;
        ui->LoadPersistentData(*data);
        EXPECT_EQ(ui->GetSelectedLine(), c.expected) << c.axis << "," << c.index;
        EXPECT_EQ(ui->GetInsSettings().m_nLines, 4);
    }
}

} // namespace
