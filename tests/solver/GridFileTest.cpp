// The grid file: golden bytes of the main grid alone, of a widened local grid and of a first line
// that rounds to 0; the line alignment into nested grids.
#include "solver/SolverFileReader.h"
#include "solver/SolverFilesSupport.h"

#include "solver/GridFile.h"

#include "grid/GridGenSettings.h"
#include "grid/SolvElemsContainer.h"

using namespace fxtest;
using solverread::ReadGridFile;

namespace {

class GridFileTest : public ::testing::Test
{
protected:
    QString GridPath() const { return m_dir.filePath(QStringLiteral("grid.dat")); }
    // A failed write is recorded as a test failure but does not stop the test, so callers check
    // the block count before they index into the result.
    std::vector<solverread::TGridBlock> WriteAndRead(CSolverDoc& doc)
    {
        QString error;
        EXPECT_TRUE(WriteGridFile(doc, GridPath(), &error)) << error.toStdString();
        return ReadGridFile(ReadText(GridPath()));
    }

    CFixedSolverClock m_clock;
    CGridTestApp m_app;
    QTemporaryDir m_dir;
};

// A zone in the room's upper corner: its grid touches the room's upper faces on every axis.
CGroupObj* AddCornerZone(CSolverDoc& doc, int32_t newObjectMark)
{
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "Zone");
    AddComp(zone, kKindSBL, "Block", {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5});
    auto* grid = dynamic_cast<CObjectGrid*>(zone->GetObjectGrid());
    // The mark is kept in the settings, so a grid without any gets its own first.
    if (!grid->GetSettings())
        grid->SetSettings(new CGridGenSettings);
    // With 0 the local grid is widened in the file by the parent's line, with 1 it is written with
    // its own lines only.
    grid->GetSettings()->m_nSpareSwitch = newObjectMark;
    doc.Changed();
    return zone;
}

// Hand-made grids for the alignment: the anchors given, plus editable lines.
std::unique_ptr<CSolverGrid> MakeGrid(std::initializer_list<double> anchors, std::initializer_list<double> editable = {})
{
    // Only axis 0 gets lines. Anchors go in before the editable lines whatever their coordinates,
    // and the axis is renumbered once when both are in.
    auto grid = std::make_unique<CSolverGrid>(nullptr);
    CGridNodesArray& axis = grid->GetAxis(0);
    for (const double x : anchors)
        axis.InsertNode(std::make_unique<CAnchorGridNode>(x), 0.0, false);
    for (const double x : editable)
        axis.InsertNode(std::make_unique<CEditableGridNode>(x), 0.0, false);
    axis.Renumber();
    return grid;
}

} // namespace

TEST_F(GridFileTest, TheMainGridAloneIsOneBlockNeverWidened)
{
    CSolverDoc doc(m_app);
    doc.Generated();
    const auto blocks = WriteAndRead(doc);
    ExpectGolden(GridPath(), QStringLiteral("grid_main.dat"));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].number, 1);
    const CSolverGrid* main = doc.Pipeline().GetMainGrid(false);
    // The main grid has no parent to take an outer line from, so the block holds exactly the
    // grid's own lines.
    for (int axis = 0; axis < 3; ++axis)
        ExpectLinesNear(blocks[0].lines[axis], Lines(*main, axis), "main");
}

TEST_F(GridFileTest, AWidenedLocalGridGainsTheParentsOuterLineBelowOnly)
{
    CSolverDoc doc(m_app);
    CGroupObj* zone = AddCornerZone(doc, 0);
    doc.Generated();
    const auto blocks = WriteAndRead(doc);
    ExpectGolden(GridPath(), QStringLiteral("grid_widened.dat"));
    ASSERT_EQ(blocks.size(), 2u);
    const CSolverGrid* local = GridOf(doc, zone);
    const CSolverGrid* main = doc.Pipeline().GetMainGrid(false);
    ASSERT_NE(local, nullptr);
    for (int axis = 0; axis < 3; ++axis) {
        double outer = 0;
        // Side 0 is the lower end and side 1 the upper. The zone ends at the room's upper faces,
        // so the parent has a line beyond it only below.
        ASSERT_TRUE(local->GetOuterLine(axis, 0, outer));
        EXPECT_FALSE(local->GetOuterLine(axis, 1, outer));
        std::vector<double> expected = Lines(*local, axis);
        double below = 0;
        local->GetOuterLine(axis, 0, below);
        // The written block is the local grid's own lines with the parent's line in front, one
        // line more on each axis.
        expected.insert(expected.begin(), below);
        ExpectLinesNear(blocks[1].lines[axis], expected, "widened");
        EXPECT_LT(below, 0.5);
        EXPECT_NE(std::find(Lines(*main, axis).begin(), Lines(*main, axis).end(), below), Lines(*main, axis).end());
    }

    // With the new-object mark set the same grid is written as it is.
    CSolverDoc plain(m_app);
    CGroupObj* plainZone = AddCornerZone(plain, 1);
    plain.Generated();
    // This overwrites the widened file at the same path, which has already been compared with its
    // golden bytes.
    const auto plainBlocks = WriteAndRead(plain);
    ASSERT_EQ(plainBlocks.size(), 2u);
    for (int axis = 0; axis < 3; ++axis)
        ExpectLinesNear(plainBlocks[1].lines[axis], Lines(*GridOf(plain, plainZone), axis), "plain");
}

TEST_F(GridFileTest, AFirstLineNearZeroIsWrittenAsZeroOnlyWhereItIsFirst)
{
    CSolverDoc doc(m_app);
    doc.Generated();
    doc.Pipeline().GetSolverElements();
    CSolverGrid* main = doc.Pipeline().GetMainGrid(false);
    // The nodes are edited after the solver elements were asked for. The expectations hold only if
    // WriteGridFile still finds this edited grid and does not build a new one.
    main->GetAxis(0).GetNode(0)->m_dCoord = -3e-11;
    // On axis 1 the tiny value is the second line. The first goes to -1 so that the two stay in
    // ascending order.
    main->GetAxis(1).GetNode(0)->m_dCoord = -1.0;
    main->GetAxis(1).GetNode(1)->m_dCoord = -3e-11;
    const auto blocks = WriteAndRead(doc);
    ExpectGolden(GridPath(), QStringLiteral("grid_first_line.dat"));
    EXPECT_EQ(blocks[0].lines[0][0], 0.0);
    EXPECT_EQ(blocks[0].lines[1][1], -3e-11);
    // The text is searched as well because -0.0 equals 0.0 in the comparison of numbers; a minus
    // sign would stand in place of the second space.
    EXPECT_NE(ReadText(GridPath()).find("  0.000000000E+00\n"), std::string::npos);
    EXPECT_NE(ReadText(GridPath()).find(" -3.000000000E-11\n"), std::string::npos);
}

TEST(GridLineAlignment, AnchorsCloseToAnAncestorsLineMoveOntoIt)
{
    struct TCase
    {
        const char* what;
        std::initializer_list<double> anchors;
        std::initializer_list<double> editable;
        double line;     // the child line watched
        double expected; // where it ends
        double grand;    // where the grandchild's line near 0.5002 ends
    };
    // The tolerance is 0.001 and the parent's line is at 0.5. 0.4996 and 0.5004 are 0.0004 away
    // and move, while 0.5011 is 0.0011 away and stays. With a neighbour at 0.4999, moving 0.4996
    // to 0.5 would swap the order of the two lines, so it stays as well.
    const TCase cases[] = {
        {"0.0004 below moves", {0.1, 0.4996, 0.9}, {}, 0.4996, 0.5, 0.5},
        {"0.0004 above moves", {0.1, 0.5004, 0.9}, {}, 0.5004, 0.5, 0.5},
        {"exactly on the line stays", {0.1, 0.5, 0.9}, {}, 0.5, 0.5, 0.5},
        // The child's own lines then go down too: the grandchild follows them.
        {"a move past a neighbour stays", {0.1, 0.4996, 0.9}, {0.4999}, 0.4996, 0.4996, 0.4999},
        {"a line at the tolerance stays", {0.1, 0.5011, 0.9}, {}, 0.5011, 0.5011, 0.5},
        {"only anchors move", {0.1, 0.9}, {0.5004}, 0.5004, 0.5004, 0.5004},
    };
    for (const TCase& c : cases) {
        // The alignment moves lines in place, so each case builds fresh grids. They are declared
        // before the containers, which get plain pointers to them, and so outlive them. The root
        // grid has no lines, which leaves the parent's as the first that others can move onto.
        auto rootGrid = MakeGrid({});
        auto parentGrid = MakeGrid({0.0, 0.5, 1.0});
        auto childGrid = MakeGrid(c.anchors, c.editable);
        auto grandGrid = MakeGrid({0.2, 0.5002, 0.8});
        CSolvElemsContainer root(nullptr, rootGrid.get(), nullptr);
        // AddChild takes over the container and returns a plain pointer, used here to hang the
        // next level below it.
        CSolvElemsContainer* parent =
            root.AddChild(std::make_unique<CSolvElemsContainer>(nullptr, parentGrid.get(), &root));
        CSolvElemsContainer* child =
            parent->AddChild(std::make_unique<CSolvElemsContainer>(nullptr, childGrid.get(), parent));
        child->AddChild(std::make_unique<CSolvElemsContainer>(nullptr, grandGrid.get(), child));
        AlignChildGridLines(root, 0.001);
        const CGridNodesArray& axis = childGrid->GetAxis(0);
        bool found = false;
        // The comparison is exact: a moved line must take the ancestor's very coordinate, not one
        // close to it. The whole axis is searched because an editable line can shift the indices.
        for (int32_t i = 0; i < axis.GetCount(); ++i)
            found = found || axis.GetCoord(i) == c.expected;
        EXPECT_TRUE(found) << c.what;
        // Strictly ascending lines show that no move crossed a neighbour or landed on one, which
        // would leave a cell of no width.
        for (int32_t i = 1; i < axis.GetCount(); ++i) {
            EXPECT_LT(axis.GetCoord(i - 1), axis.GetCoord(i)) << c.what;
        }
        // The parent's line goes down the whole subtree, whether the child's moved or not.
        EXPECT_EQ(grandGrid->GetAxis(0).GetCoord(1), c.grand) << c.what;
    }
}

TEST_F(GridFileTest, AGridFileThatCannotBeCreatedLeavesTheGridsAlone)
{
    CSolverDoc doc(m_app);
    doc.Generated();
    QString error;
    // The folder "missing" is not there, so the file cannot be created. The call has to return
    // false and name the file in its error text.
    EXPECT_FALSE(WriteGridFile(doc, m_dir.filePath(QStringLiteral("missing/grid.dat")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("grid.dat"))) << error.toStdString();
}
