// The components page of a layered board: the rows it lists, entries typed into its cells and what
// they change on the board, its refusals, and the components added and removed from it.
#include "dialogs/DialogTestSupport.h"

#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbObj.h"
#include "boards/ui/PropPanelPCB_CompTable.h"
#include "common/TestPrompt.h"
#include "dialogs/PropDlgBase.h"
#include "document/FernixDoc.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_RES.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// COwnerDlg::BuildTemplate reserves the place with this id and Open passes the same id to
// CreateAtPlaceholder, so both must keep using this one constant.
constexpr int kPlaceholder = 300;
using Table = CPropPanelPCB_CompTable;

// The page is a child of a dialog, so it needs an owner with a real window. This one has just the
// placeholder and the standard buttons.
class COwnerDlg : public CPropDlgBase
{
public:
    explicit COwnerDlg(CFernixDoc& doc) : CPropDlgBase(405, &doc, nullptr, EDocRole::kWorkingCopy) {}
    void BuildTemplate(CDlgBuilder& b) override
    {
        b.Placeholder(kPlaceholder);
        b.StandardButtons(false);
    }
};

// Each test puts components on the board first and calls Open afterwards, because the page lists
// what it finds. Origin measures in the document's container, while AddResistor and the x and y
// columns measure on the board, so a test can tell the two systems apart.
class CompTablePanel : public ::testing::Test
{
protected:
    CompTablePanel()
    {
        // The document is made active before InitNewDocument and before the tree is filled. The
        // destructor undoes this in the opposite order.
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        // The table in metres, watts and degrees per watt unless a test says otherwise.
        for (const auto& [q, unit] : {std::pair{CUnitsTable::qLength, "m"}, std::pair{CUnitsTable::qPower, "W"},
                                      std::pair{CUnitsTable::qThermalResistance, "°C/W"}})
            SelectUnit(q, unit);
        board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        board->SetName(QStringLiteral("PCB"));
        // Three different offsets, none of them zero, keep a place in the container from passing
        // for a place on the board. A block at x 0.01 of the board must still read 0.01 in the
        // table although the board itself is shifted by 0.02.
        board->GetFrame().translation = {0.02, 0.03, 0.04};
        doc.GetCurrentContainer()->AddChild(board);
    }
    ~CompTablePanel() override
    {
        // The page goes while the document is still active, and with it the references it holds to
        // removed components.
        panel.reset();
        CDocFacade::SetActive(nullptr);
    }

    // A resistor-model block on the board's top face, at (x, y) of the board group.
    CCompObj* AddResistor(CGroupObj& parent, const char* name, double x, double y)
    {
        // The local reference ends with this function. The raw pointer handed back stays valid
        // because the tree holds the component, and after a removal because the page does.
        fx::RefPtr<CCompObj> comp = CreateCompObj(kKindRES, kShapeBox);
        comp->SetName(QString::fromLatin1(name));
        comp->SetSize(0.01, 0.02, 0.003);
        NodeFrame frame;
        // The frame starts as the board group's own frame seen from the parent, and the shift that
        // follows runs along that frame's axes. So x and y are board places even for a component
        // put into a nested group or onto a turned board.
        GetNodeFrameInAncestor(frame, board->GetBoardGroup(), &parent);
        frame.TranslateLocal({x, y, board->GetBoardThickness()});
        comp->SetFrame(frame);
        parent.AddChild(comp);
        return comp.Get();
    }
    Table& Open()
    {
        // The owner's window has to exist before the page can be created at its placeholder.
        EXPECT_TRUE(owner.CreateWindowModeless());
        panel = std::make_unique<Table>(*board, doc);
        // EXPECT is used here because ASSERT returns without a value, which a function returning a
        // reference can't do.
        EXPECT_TRUE(panel->CreateAtPlaceholder(Table::kTemplateId, kPlaceholder, &owner));
        return *panel;
    }
    CGridCtrl& Grid() const { return *panel->GetGrid(); }
    QString Cell(int row, int col) const { return Grid().GetTextMatrix(row, col); }
    QStringList Names() const
    {
        QStringList names;
        // Row 0 holds the headers, so an empty table has one row and gives an empty list. The
        // names are trimmed because their cells begin with spaces.
        for (int row = 1; row < Grid().GetRows(); ++row)
            names << Cell(row, Table::kColName).trimmed();
        return names;
    }
    // Types into a cell as the user does: the cell made current, F2, the text, then the key.
    void Type(int row, int col, const QString& text, Qt::Key end = Qt::Key_Return)
    {
        Grid().SetCurrentCell(row, col);
        QTest::keyClick(&Grid(), Qt::Key_F2);
        // The assertion leaves this helper and not the test that called it. Without it the next
        // line would go through a null editor.
        ASSERT_NE(panel->GetCellEditor(), nullptr) << row << "," << col;
        // The editor opens with the cell's text, so that text is selected for the typed one to
        // replace it. Otherwise "2" typed into a cell showing "0.25" could end up as a mix of
        // both.
        panel->GetCellEditor()->selectAll();
        QTest::keyClicks(panel->GetCellEditor(), text);
        QTest::keyClick(panel->GetCellEditor(), end);
        // Work posted while the end key was handled runs here, so callers see the settled table.
        QCoreApplication::processEvents();
    }
    // The component's origin in the board's container.
    TPoint3d Origin(const CNodeObj* node) const
    {
        // A node taken out of the tree has no path to the container, so this is for components
        // that are still placed.
        NodeFrame frame;
        EXPECT_TRUE(GetNodeFrameInAncestor(frame, node, doc.GetCurrentContainer()));
        return frame.translation;
    }

    CDialogTestApp app;
    CTestPrompt prompt;
    CFernixDoc doc;
    fx::RefPtr<CNewPcbObj> board;
    COwnerDlg owner{doc};
    std::unique_ptr<Table> panel;
};

} // namespace

// Five things are put under the board and two are listed. The nested R2 shows that the walk enters
// groups, while the inactive block and the cylinder must leave no row.
TEST_F(CompTablePanel, RowsAreTheActiveResistorModelsUnderTheBoardInWalkOrderWithTheirValues)
{
    CCompObj* r1 = AddResistor(*board, "R1", 0.01, 0.02);
    auto assembly = fx::MakeRef<CGroupObj>();
    assembly->SetName(QStringLiteral("Assembly"));
    board->AddChild(assembly);
    AddResistor(*assembly, "R2", 0.0, 0.0);
    // The flag is set after the block is in the tree, so this block differs from R1 in nothing but
    // being inactive and its place.
    AddResistor(*board, "Off", 0.0, 0.0)->ModifyFlags(kNodeInactive, 0);
    board->InsertBoardComponent(CNewPcbObj::kPartCylinder, nullptr);
    auto* res = dynamic_cast<CProps_RES*>(r1->GetProps());
    ASSERT_NE(res, nullptr);
    // Three different resistances make swapped columns show up as a wrong value.
    res->SetJunctionBoardResistance(1.5);
    res->SetJunctionCaseResistance(2.5);
    res->SetJunctionSideResistance(3.5);
    // The power is reached through a property handle that the call fills in. It has to be set
    // before Open, because the row texts are compared as first filled.
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(res->GetPowerProp(power));
    power->SetConstant(0.25);

    Open();
    EXPECT_EQ(Names(), (QStringList{"R1", "R2"}));
    const QStringList headers = {"Name",       "Power (W)",  "x_pcb (m)", "y_pcb (m)", "Length (m)",
                                 "Width (m)",  "Height (m)", "Rjb (°C/W)", "Rjc (°C/W)", "Rjs (°C/W)"};
    // The row pairs with the headers by index: 0.01 and 0.02 are first the place on the board and
    // then the length and width given by AddResistor. The name keeps its leading spaces here,
    // since this compares the raw cell text.
    const QStringList row1 = {"      R1", "0.25", "0.01", "0.02", "0.01", "0.02", "0.003", "1.5", "2.5", "3.5"};
    for (int col = 0; col < Table::kColumnCount; ++col) {
        EXPECT_EQ(Cell(0, col), headers[col]) << col;
        EXPECT_EQ(Cell(1, col), row1[col]) << col;
    }
    EXPECT_EQ(Grid().GetCellPicture(1, 0), panel->GetIcon(r1->GetIconIndex()));
    const QImage& icon = panel->GetIcon(r1->GetIconIndex());
    EXPECT_EQ(icon.size(), QSize(18, 18));
    // QColor compares alpha as well, so a transparent corner would fail: the icon must be painted
    // on opaque white.
    EXPECT_EQ(icon.pixelColor(0, 0), QColor(Qt::white));
}

// The entries run one after another on one open page and one component, so each also has to
// survive the refills caused by the later ones.
TEST_F(CompTablePanel, EntriesChangeTheComponentAtOnceAndShowAsTypedAfterTheRefill)
{
    CCompObj* r1 = AddResistor(*board, "R1", 0.01, 0.02);
    // Thermal resistance shown in another unit: stored converted, shown as typed.
    app.GetUnitsTable()->GetQuantity(CUnitsTable::qThermalResistance)->SelectUnit(CUnitsUnit(QStringLiteral("mK/W"), 1e-3));
    Open();
    auto* res = dynamic_cast<CProps_RES*>(r1->GetProps());
    const struct
    {
        int col;
        const char* typed;
        // A function and not a value, because the component has to be read again after the entry
        // has been typed.
        std::function<double()> stored;
        double expected;
    } entries[] = {
        {Table::kColPower, "2", [&] {
             fx::RefPtr<IDependentPropConst> p;
             r1->GetProps()->GetPowerPropConst(p);
             return p->GetValue();
         }, 2.0},
        {Table::kColLength, "0.05", [&] { return r1->GetSize().x; }, 0.05},
        {Table::kColWidth, "0.04", [&] { return r1->GetSize().y; }, 0.04},
        {Table::kColHeight, "0.002", [&] { return r1->GetSize().z; }, 0.002},
        {Table::kColRjb, "7", [&] { return res->GetJunctionBoardResistance(); },
         app.GetUnitsTable()->ToSI(CUnitsTable::qThermalResistance, 7.0)},
        {Table::kColRjc, "8", [&] { return res->GetJunctionCaseResistance(); },
         app.GetUnitsTable()->ToSI(CUnitsTable::qThermalResistance, 8.0)},
        {Table::kColRjs, "9", [&] { return res->GetJunctionSideResistance(); },
         app.GetUnitsTable()->ToSI(CUnitsTable::qThermalResistance, 9.0)},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.typed);
        Type(1, e.col, QString::fromLatin1(e.typed));
        // Return closes the editor, and the edit column falls back to kNoColumn, so no half
        // finished edit is left for the next entry.
        EXPECT_EQ(panel->GetCellEditor(), nullptr);
        EXPECT_EQ(panel->GetEditColumn(), Table::kNoColumn);
        EXPECT_DOUBLE_EQ(e.stored(), e.expected);
        // The text must come back as typed, which means the stored value is converted back to the
        // selected unit: 7 is stored as 0.007 and shown as 7.
        EXPECT_EQ(Cell(1, e.col), QString::fromLatin1(e.typed));
        // The refill must not lose the user's place, so the current cell is still the edited one.
        EXPECT_EQ(Grid().GetRow(), 1);
        EXPECT_EQ(Grid().GetCol(), e.col);
    }
    // A size entry keeps the two other sizes.
    EXPECT_DOUBLE_EQ(r1->GetSize().x, 0.05);
    EXPECT_DOUBLE_EQ(r1->GetSize().y, 0.04);
    // The table's expected resistances come from ToSI itself, so this checks one against a plain
    // number: 7 typed in mK/W times 1e-3 is 0.007.
    EXPECT_DOUBLE_EQ(res->GetJunctionBoardResistance(), 0.007);
}

// A place typed into the table is a distance along a board axis, so on a turned board it changes a
// different container axis. The test works out which one and requires the others to stay put.
TEST_F(CompTablePanel, APlaceOnTheBoardFollowsTheBoardsAxesAndMovesNothingElse)
{
    // The board turned a quarter about z: its x runs along the container's y.
    board->GetFrame().RotateQuarterTurns(2, 1);
    CCompObj* r1 = AddResistor(*board, "R1", 0.01, 0.02);
    Open();
    EXPECT_EQ(Cell(1, Table::kColX), "0.01");
    EXPECT_EQ(Cell(1, Table::kColY), "0.02");
    // This frame is the reference for the whole test: its translation is the zero of the x and y
    // columns and its map tells how the board's axes lie in the container.
    NodeFrame group;
    ASSERT_TRUE(GetNodeFrameInAncestor(group, board->GetBoardGroup(), doc.GetCurrentContainer()));
    const TPoint3d before = Origin(r1);
    const AxisMap map = r1->GetFrame().map;
    const TPoint3d size = r1->GetSize();
    const struct
    {
        int col;
        const char* typed;
        double along;
        int boardAxis;
    } moves[] = {{Table::kColX, "0.03", 0.03, 0}, {Table::kColY, "-0.005", -0.005, 1}, {Table::kColX, "0", 0.0, 0}};
    // The moves build on each other and the typed values are absolute: the last "0" brings the
    // block back to x 0 from 0.03, and adds nothing to it.
    for (const auto& m : moves) {
        SCOPED_TRACE(m.typed);
        const TPoint3d from = Origin(r1);
        Type(1, m.col, QString::fromLatin1(m.typed));
        const TPoint3d to = Origin(r1);
        // The container axis along which the board axis runs. With the quarter turn, board x (0)
        // gives container y (1).
        const int a = group.GetLocalAxis(m.boardAxis);
        // The sign turns the container distance back into a board distance. Where it is -1, a
        // typed -0.005 must put the block 0.005 above the group's origin on that container axis.
        EXPECT_NEAR(group.map.sign[a] * (to[a] - group.translation[a]), m.along, 1e-12);
        for (int k = 0; k < 3; ++k)
            if (k != a) {
                EXPECT_DOUBLE_EQ(to[k], from[k]) << k;
            }
        EXPECT_EQ(Cell(1, m.col), QString::fromLatin1(m.typed));
    }
    EXPECT_DOUBLE_EQ(Origin(r1).z, before.z);
    // Orientation and size are compared as a whole, since a move may change nothing but the
    // translation.
    EXPECT_EQ(r1->GetFrame().map, map);
    EXPECT_EQ(r1->GetSize(), size);
}

// Each bad entry must bring up its own message, close the editor and leave both the component and
// its row as they were.
TEST_F(CompTablePanel, TextThatIsNoNumberAndSizesOrResistancesNotAboveZeroAreRefusedAndNothingIsStored)
{
    CCompObj* r1 = AddResistor(*board, "R1", 0.01, 0.02);
    Open();
    // Columns 1, 6 and 7 are power, height and Rjb, the cells typed into here besides x, whose
    // stored place Origin covers. The cells are included so that a refused text left showing in
    // the table fails too.
    const auto state = [&] { return std::make_tuple(r1->GetSize(), Origin(r1), Cell(1, 1), Cell(1, 6), Cell(1, 7)); };
    const auto kept = state();
    const struct
    {
        int col;
        const char* typed;
        const char* message;
    } refused[] = {
        {Table::kColPower, "abc", "Please enter a number"},
        {Table::kColX, "1e400", "Please enter a number"},
        {Table::kColHeight, "-1", "Please enter a number greater than 0"},
        {Table::kColHeight, "0", "Please enter a number greater than 0"},
        {Table::kColRjb, "0", "Please enter a number greater than 0"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        // The answer is queued before typing because the message comes up while the end key is
        // still being handled. That no answer is pending afterwards proves that the message
        // appeared.
        prompt.QueueAnswer(IDOK, QString::fromLatin1(r.message));
        Type(1, r.col, QString::fromLatin1(r.typed));
        EXPECT_EQ(prompt.PendingAnswers(), 0);
        EXPECT_EQ(panel->GetCellEditor(), nullptr);
        EXPECT_EQ(state(), kept);
    }
    // Escape leaves the cell and the component as they were; power and places may be negative.
    Type(1, Table::kColPower, QStringLiteral("5"), Qt::Key_Escape);
    EXPECT_EQ(state(), kept);
    // The same "-1" that the height refuses is taken as a power, so the limit belongs to the
    // column and not to the editor.
    Type(1, Table::kColPower, QStringLiteral("-1"));
    EXPECT_EQ(Cell(1, Table::kColPower), "-1");
}

// Arrow keys stop at the edges and don't wrap: the header row can't be reached with Up, and Left
// and Right stay in their row.
TEST_F(CompTablePanel, NamesAreNotEditedAndTheKeysMoveWithinTheTable)
{
    AddResistor(*board, "R1", 0.0, 0.0);
    AddResistor(*board, "R2", 0.0, 0.0);
    Open();
    Grid().SetCurrentCell(1, Table::kColName);
    QTest::keyClick(&Grid(), Qt::Key_F2);
    EXPECT_EQ(panel->GetCellEditor(), nullptr);
    // Column 9 is the last of the ten and rows 1 and 2 are the two components. So Up from row 1
    // stays, Right from column 8 reaches 9, and Right from 9 stays.
    const struct
    {
        int row, col;
        Qt::Key key;
        int toRow, toCol;
    } moves[] = {
        {1, 0, Qt::Key_Left, 1, 0}, {1, 3, Qt::Key_Left, 1, 2}, {1, 2, Qt::Key_Up, 1, 2},
        {2, 2, Qt::Key_Up, 1, 2},   {2, 9, Qt::Key_Right, 2, 9}, {2, 8, Qt::Key_Right, 2, 9},
        {2, 4, Qt::Key_Down, 2, 4}, {1, 4, Qt::Key_Down, 2, 4},
    };
    for (const auto& m : moves) {
        Grid().SetCurrentCell(m.row, m.col);
        QTest::keyClick(&Grid(), m.key);
        EXPECT_EQ(Grid().GetRow(), m.toRow) << m.row << "," << m.col << " key " << m.key;
        EXPECT_EQ(Grid().GetCol(), m.toCol) << m.row << "," << m.col << " key " << m.key;
    }
    // A click on a value cell opens its editor over the cell, with the cell's text.
    Grid().SetCurrentCell(2, Table::kColLength);
    // The handler is called directly and works on the grid's current cell, which is why the cell
    // is chosen first.
    panel->OnGridClick(Grid());
    ASSERT_NE(panel->GetCellEditor(), nullptr);
    EXPECT_EQ(panel->GetCellEditor()->text(), Cell(2, Table::kColLength));
    EXPECT_EQ(panel->GetEditColumn(), Table::kColLength);
    QTest::keyClick(panel->GetCellEditor(), Qt::Key_Escape);
    EXPECT_EQ(panel->GetCellEditor(), nullptr);
}

// One block is added through the method and one through the button, so the names U1 and U2 also
// show that both ways share one numbering.
TEST_F(CompTablePanel, AddResistorPutsNumberedBlocksOnTheBoardsTopFace)
{
    Open();
    EXPECT_EQ(Grid().GetRows(), 1);
    panel->OnAddResistor();
    Click(*panel, Table::kAddResistor);
    EXPECT_EQ(Names(), (QStringList{"U1", "U2"}));
    // The second row is read, so the sizes are those of the block added through the button, in
    // metres.
    const QStringList sizes = {Cell(2, Table::kColLength), Cell(2, Table::kColWidth), Cell(2, Table::kColHeight)};
    EXPECT_EQ(sizes, (QStringList{"0.04", "0.04", "0.003"}));
}

TEST_F(CompTablePanel, RemovedComponentsLeaveTheTreeAndStayAliveWithThePage)
{
    CCompObj* r1 = AddResistor(*board, "R1", 0.0, 0.0);
    CCompObj* r2 = AddResistor(*board, "R2", 0.0, 0.0);
    AddResistor(*board, "R3", 0.0, 0.0);
    Open();
    // Remove goes by the current row, whatever the column: row 2 is R2.
    Grid().SetCurrentCell(2, Table::kColPower);
    Click(*panel, Table::kRemove);
    EXPECT_EQ(Names(), (QStringList{"R1", "R3"}));
    // Reading r2 after its removal is allowed because the page's removed list holds a reference.
    // Without that reference the pointer would dangle.
    EXPECT_EQ(r2->GetParent(), nullptr);
    ASSERT_EQ(panel->GetRemoved().size(), 1u);
    EXPECT_EQ(panel->GetRemoved()[0].Get(), r2);
    // No to the question keeps everything; Yes removes every listed component.
    prompt.QueueAnswer(IDNO, QStringLiteral("Are you sure you want to delete all Items?"));
    Click(*panel, Table::kRemoveAll);
    EXPECT_EQ(Names(), (QStringList{"R1", "R3"}));
    prompt.QueueAnswer(IDYES, QStringLiteral("Are you sure you want to delete all Items?"));
    Click(*panel, Table::kRemoveAll);
    EXPECT_EQ(Names(), QStringList());
    // Components removed one by one and all at once collect in the same list: R2 first, then R1
    // and R3, which makes three.
    EXPECT_EQ(panel->GetRemoved().size(), 3u);
    EXPECT_EQ(r1->GetName(), "R1"); // alive, held by the page
    // An empty table: Remove and editing do nothing; Remove All still asks.
    Click(*panel, Table::kRemove);
    // With the rows gone the header is all that is left, and it must not open an editor.
    Grid().SetCurrentCell(0, Table::kColPower);
    QTest::keyClick(&Grid(), Qt::Key_F2);
    EXPECT_EQ(panel->GetCellEditor(), nullptr);
    prompt.QueueAnswer(IDYES, QStringLiteral("Are you sure you want to delete all Items?"));
    Click(*panel, Table::kRemoveAll);
    EXPECT_EQ(panel->GetRemoved().size(), 3u);
    EXPECT_EQ(prompt.PendingAnswers(), 0);
}

// A package built around a resistor model shows as one row, and that row must act on the package
// as a whole. Each case starts with a new package on an otherwise empty board.
TEST_F(CompTablePanel, APackagesRowMovesResizesAndRemovesThePackageNotTheResistorInside)
{
    struct TCase
    {
        const char* what;
        int column; // kNoColumn: Remove
        const char* typed;
    };
    const TCase cases[] = {{"x", Table::kColX, "0.05"},
                           {"y", Table::kColY, "0.04"},
                           {"length", Table::kColLength, "0.03"},
                           {"remove", Table::kNoColumn, nullptr}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto package = fx::MakeRef<CChipObj>(kPackageResistorModel);
        package->SetName(QStringLiteral("U1"));
        // The layout gets its defaults before the rebuild, which makes the package's children from
        // it. The child count asserted below depends on this order.
        static_cast<CChipObjLayout*>(package->GetLayoutForWrite())->SetDefaults(nullptr);
        package->Rebuild();
        NodeFrame frame;
        GetNodeFrameInAncestor(frame, board->GetBoardGroup(), board.Get());
        frame.TranslateLocal({0.01, 0.01, board->GetBoardThickness()});
        package->SetFrame(frame);
        board->AddChild(package);
        ASSERT_GT(package->GetChildCount(), 0);
        CNodeObj* inside = package->GetChildAt(0);
        // Copied, not referenced, so that it still holds the old frame after the edit.
        const NodeFrame insideFrame = inside->GetFrame();
        const TPoint3d size = package->GetSize();
        const TPoint3d origin = Origin(package.Get());
        Open();
        // The header and one row: the package and the resistor inside it are not listed
        // separately.
        ASSERT_EQ(Grid().GetRows(), 2);
        if (c.column == Table::kNoColumn) {
            Grid().SetCurrentCell(1, Table::kColPower);
            Click(*panel, Table::kRemove);
            EXPECT_EQ(package->GetParent(), nullptr) << "the package leaves the board";
            EXPECT_EQ(inside->GetParent(), package.Get()) << "with its resistor inside";
            // Skips the page reset at the loop's end. This is the last case, so the fixture's
            // destructor closes the page.
            continue;
        }
        Type(1, c.column, QString::fromLatin1(c.typed));
        // No conversion is needed, since the fixture shows lengths in metres.
        const double typed = QString::fromLatin1(c.typed).toDouble();
        EXPECT_EQ(package->GetParent(), board.Get()) << "the package stays on the board";
        if (c.column == Table::kColLength) {
            EXPECT_DOUBLE_EQ(package->GetSize().x, typed);
            // A new length leaves the package's origin where it was.
            EXPECT_EQ(Origin(package.Get()), origin);
        } else {
            EXPECT_NE(Origin(package.Get()), origin) << "the package moves";
            // The column offset is the board axis: kColX gives 0 and kColY gives 1.
            EXPECT_DOUBLE_EQ(panel->GetBoardPosition(*package, c.column - Table::kColX), typed);
            EXPECT_EQ(package->GetSize(), size);
            EXPECT_EQ(inside->GetParent(), package.Get());
            // The inner frame is relative to the package, so an unchanged translation means that
            // the resistor travelled along with it.
            EXPECT_EQ(inside->GetFrame().translation, insideFrame.translation)
                << "the resistor keeps its place in the package";
        }
        EXPECT_EQ(Cell(1, c.column), QString::fromLatin1(c.typed));
        // The page closes before its package leaves the tree, and the next case finds the board
        // empty again.
        panel.reset();
        package->RemoveFromParent();
    }
}
