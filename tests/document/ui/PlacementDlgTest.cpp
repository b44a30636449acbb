// The Distance Toolkit with its "Distance to Object" page and the Set Reference Point window:
// the distances shown for a box, moving and resizing by typed distances (also formulas), the
// fields a fixed object leaves, the point taken from the object's box, Enter evaluating a field,
// a changed point marking the project modified, and the windows reopening where they closed.
#include "DocumentUiTestSupport.h"

#include "document/DocToolWindows.h"
#include "document/RefPoints.h"
#include "document/ui/BoxPlacementPage.h"
#include "document/ui/ObjPlacementDlg.h"
#include "document/ui/SetRefPointDlg.h"
#include "model/shapes/CompObj.h"
#include "platform/CommandIds.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdDistanceToolkit = 32794;
constexpr uint32_t kCmdReferencePoint = 32799;
using Page = CBoxPlacementPage;

// Sets up one block and puts the reference point at zero, so each distance shown equals the
// block's own coordinate in millimetres. Tool windows are modeless and belong to the document, so
// the fixture closes them itself, while the document in the base class still exists.
class PlacementTest : public DocUiTest
{
protected:
    PlacementTest()
    {
        // The frame origin is the box's lower corner: x runs from 5 to 15 mm with its centre at
        // 10, and y from 0 to 20 mm.
        block = AddComp(Interior(), kKindSBL, "Block", {0.005, 0.0, 0.0}, {0.01, 0.02, 0.03});
        doc.GetRefPoints()->m_refPoint = {0, 0, 0};
    }
    ~PlacementTest() override
    {
        doc.CloseToolWindow(EDocTool::kDistanceToolkit);
        doc.CloseToolWindow(EDocTool::kReferencePoint);
        // Qt carries out a deferred delete only when its event is delivered. No event loop runs
        // between tests, so the events are flushed by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CObjPlacementDlg* OpenToolkit()
    {
        EXPECT_TRUE(Run(kCmdDistanceToolkit));
        // The cast yields null when the window is absent or of another type, so callers assert on
        // the result before using it.
        return dynamic_cast<CObjPlacementDlg*>(doc.GetToolWindow(EDocTool::kDistanceToolkit));
    }
    CSetRefPointDlg* OpenRefPoint()
    {
        EXPECT_TRUE(Run(kCmdReferencePoint));
        return dynamic_cast<CSetRefPointDlg*>(doc.GetToolWindow(EDocTool::kReferencePoint));
    }
    static double X(Page& page, int column) { return Field(page, Page::kFields[0][column]); }
    CCompObj* block;
};

} // namespace

TEST_F(PlacementTest, ThePageAppearsWithACurrentObjectAndShowsItsDistances)
{
    Select(nullptr);
    CObjPlacementDlg* toolkit = OpenToolkit();
    ASSERT_NE(toolkit, nullptr);
    EXPECT_FALSE(toolkit->IsPageShown());
    Select(block);
    // The toolkit is already open, so it learns of the new selection through this update; the page
    // is checked only afterwards.
    doc.NotifyUpdate(nullptr, 0x4000);
    ASSERT_TRUE(toolkit->IsPageShown());
    Page& page = *toolkit->GetPage();
    EXPECT_EQ(page.GetDlgItemText(Page::kTitle), "Distance to Object \"Block\"");
    EXPECT_DOUBLE_EQ(X(page, Page::kMin), 5.0);
    EXPECT_DOUBLE_EQ(X(page, Page::kCenter), 10.0);
    EXPECT_DOUBLE_EQ(X(page, Page::kMax), 15.0);
    EXPECT_DOUBLE_EQ(X(page, Page::kOrigin), 5.0);
    Select(nullptr);
    doc.NotifyUpdate(nullptr, 0x4000);
    EXPECT_FALSE(toolkit->IsPageShown());
}

TEST_F(PlacementTest, MoveAndResizeFollowTheTypedDistances)
{
    // Rows start from min 5, centre 10, max 15, origin 5. A move shifts all four alike: centre
    // "2*3" is 6, a shift of -4, giving 1, 6, 11, 1. A resize holds the opposite end: minimum "2"
    // keeps the maximum at 15, so the centre becomes (2 + 15) / 2 = 8.5 and the origin follows the
    // minimum to 2.
    struct
    {
        const char* what;
        bool resize;
        int column;
        const char* typed;
        double min, center, max, origin; // shown afterwards, mm
        double applied[2];               // the box's x extent after Apply, mm
    } const cases[] = {
        {"move by the minimum", false, Page::kMin, "0", 0, 5, 10, 0, {0, 10}},
        {"move by a formula", false, Page::kCenter, "2*3", 1, 6, 11, 1, {1, 11}},
        {"resize the maximum", true, Page::kMax, "25", 5, 15, 25, 5, {5, 25}},
        {"resize the minimum", true, Page::kMin, "2", 2, 8.5, 15, 2, {2, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NodeFrame start;
        // Earlier rows moved or resized the block, so position and size are both put back before
        // the toolkit reads them.
        start.translation = {0.005, 0.0, 0.0};
        block->SetFrame(start);
        block->SetSize(0.01, 0.02, 0.03);
        Select(block);
        CObjPlacementDlg* toolkit = OpenToolkit();
        ASSERT_NE(toolkit, nullptr);
        doc.NotifyUpdate(nullptr, 0x4000);
        ASSERT_TRUE(toolkit->IsPageShown());
        Page& page = *toolkit->GetPage();
        if (c.resize)
            Click(page, Page::kResize);
        // In resize mode the centre cannot be typed; it merely follows from the two ends.
        EXPECT_EQ(page.GetDlgItem(Page::kFields[0][Page::kCenter])->isEnabled(), !c.resize);
        TypeText(page, Page::kFields[0][c.column], c.typed);
        // The other fields of the row follow; the typed one keeps what was typed.
        const double shown[4] = {c.min, c.center, c.max, c.origin};
        // The loop index serves both as page column and as index into shown, so the column
        // constants must run 0 to 3 in the order minimum, centre, maximum, origin.
        for (int column = 0; column < 4; ++column)
            if (column != c.column) {
                EXPECT_NEAR(X(page, column), shown[column], 1e-9) << column;
            }
        const int32_t steps = UndoSteps();
        Click(*toolkit, IDC_OK);
        TBox3d box;
        NodeFrame frame;
        // The box is taken in the current container's coordinates, the ones the distances refer
        // to, and converted from metres to millimetres.
        doc.GetFrameInCurrentContainer(block, frame);
        block->GetBox(box, frame);
        EXPECT_NEAR(box.xmin * 1000, c.applied[0], 1e-9);
        EXPECT_NEAR(box.xmax * 1000, c.applied[1], 1e-9);
        EXPECT_EQ(UndoSteps(), steps + 1);
        // Closing and flushing gives the next row a new window, with no resize choice left over
        // from this one.
        doc.CloseToolWindow(EDocTool::kDistanceToolkit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PlacementTest, APositionFixedObjectLeavesNoMoveFieldEnabled)
{
    // The flag is set before the toolkit opens, so the page sees it when it first fills its
    // fields.
    block->ModifyFlags(kNodePositionFixed, 0);
    Select(block);
    CObjPlacementDlg* toolkit = OpenToolkit();
    ASSERT_NE(toolkit, nullptr);
    ASSERT_TRUE(toolkit->IsPageShown());
    for (const auto& row : Page::kFields)
        for (int id : row) {
            EXPECT_FALSE(toolkit->GetPage()->GetDlgItem(id)->isEnabled()) << id;
        }
}

TEST_F(PlacementTest, TheReferencePointTakesTheObjectsCentreAndTypingClearsTheChoice)
{
    Select(block);
    CSetRefPointDlg* dialog = OpenRefPoint();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDlgItemText(CSetRefPointDlg::kObjectGroup), "&Object \"Block\"");
    // Row 1 is y, where the block spans 0 to 20 mm, so its centre puts 10 in the field.
    const int centreY = CSetRefPointDlg::kRadios[1][CSetRefPointDlg::kCenter];
    Click(*dialog, centreY);
    EXPECT_DOUBLE_EQ(Field(*dialog, CSetRefPointDlg::kFieldY), 10.0);
    TypeText(*dialog, CSetRefPointDlg::kFieldY, "7");
    EXPECT_FALSE(dialog->GetDlgItemAs<QRadioButton>(centreY)->isChecked());
    // Reset puts the point back at the origin.
    Click(*dialog, CSetRefPointDlg::kReset);
    EXPECT_DOUBLE_EQ(Field(*dialog, CSetRefPointDlg::kFieldY), 0.0);
}

TEST_F(PlacementTest, EnterInAFieldEvaluatesItAndOkStoresAChangedPointAsAModification)
{
    CSetRefPointDlg* dialog = OpenRefPoint();
    ASSERT_NE(dialog, nullptr);
    // Cleared after the setup, so that a modified flag seen later can only stem from this dialog.
    doc.SetModifiedFlag(false);
    TypeText(*dialog, CSetRefPointDlg::kFieldX, "10/4");
    dialog->GetDlgItem(CSetRefPointDlg::kFieldX)->setFocus();
    // With the focus in a field, OnOK only evaluates it: "10/4" becomes "2.5" and the window stays
    // open. That is why the focus moves to the OK button before each real OK below.
    dialog->OnOK();
    EXPECT_EQ(dialog->GetDlgItemText(CSetRefPointDlg::kFieldX), "2.5");
    EXPECT_EQ(doc.GetToolWindow(EDocTool::kReferencePoint), dialog);
    // A field that is neither a number nor a formula refuses OK.
    TypeText(*dialog, CSetRefPointDlg::kFieldY, "abc(");
    dialog->GetDlgItem(IDC_OK)->setFocus();
    prompt.QueueAnswer(IDOK, "Please enter a valid expression");
    Click(*dialog, IDC_OK);
    EXPECT_EQ(doc.GetToolWindow(EDocTool::kReferencePoint), dialog);
    // Neither evaluating x nor the refused OK has stored anything; the point reaches the document
    // only with an accepted OK.
    EXPECT_FALSE(doc.IsModified());
    TypeText(*dialog, CSetRefPointDlg::kFieldY, "1");
    dialog->GetDlgItem(IDC_OK)->setFocus();
    Click(*dialog, CSetRefPointDlg::kShowPoint);
    // The state is read back after the click, since the box may start either way, and compared
    // with the profile once the dialog has closed.
    const bool show = dialog->GetDlgItemAs<QCheckBox>(CSetRefPointDlg::kShowPoint)->isChecked();
    Click(*dialog, IDC_OK);
    // After this flush the dialog pointer must not be used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(doc.GetToolWindow(EDocTool::kReferencePoint), nullptr);
    // The fields held 2.5 and 1 mm; the document keeps metres.
    EXPECT_TRUE(doc.GetRefPoints()->m_refPoint.EqualsWithin({0.0025, 0.001, 0.0}, 1e-12));
    // The project file keeps the point: closing must ask to save it.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(app.GetAppProfile().misc.showReferencePoint, show ? 1 : 0);
}

TEST_F(PlacementTest, CancelKeepsThePointAndBothWindowsReopenWhereTheyClosed)
{
    doc.SetModifiedFlag(false);
    CSetRefPointDlg* dialog = OpenRefPoint();
    ASSERT_NE(dialog, nullptr);
    TypeText(*dialog, CSetRefPointDlg::kFieldX, "40");
    dialog->move(111, 122);
    // In Qt, move() places the window frame while geometry() leaves the frame out, so the position
    // is recorded as read and not assumed to be 111, 122.
    const QPoint refAt = dialog->geometry().topLeft();
    Click(*dialog, IDC_CANCEL);
    CObjPlacementDlg* toolkit = OpenToolkit();
    ASSERT_NE(toolkit, nullptr);
    toolkit->move(211, 222);
    const QPoint toolkitAt = toolkit->geometry().topLeft();
    Click(*toolkit, IDC_CANCEL);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The tolerance is zero because Cancel must leave the point untouched, with no trace of the
    // typed 40.
    EXPECT_TRUE(doc.GetRefPoints()->m_refPoint.EqualsWithin({0, 0, 0}, 0.0));
    EXPECT_FALSE(doc.IsModified());

    dialog = OpenRefPoint();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->geometry().topLeft(), refAt);
    toolkit = OpenToolkit();
    ASSERT_NE(toolkit, nullptr);
    EXPECT_EQ(toolkit->geometry().topLeft(), toolkitAt);
    // The toolkit's Edit button opens (or raises) Set Reference Point.
    Click(*toolkit, ID_MEASURE_SET_REFERENCE_POINT);
    // The same pointer means the button found the window that was already open and made no second
    // one.
    EXPECT_EQ(doc.GetToolWindow(EDocTool::kReferencePoint), dialog);
}

TEST_F(PlacementTest, AUnitChangeReadsTheTypedFormulaFirst)
{
    CSetRefPointDlg* dialog = OpenRefPoint();
    ASSERT_NE(dialog, nullptr);
    TypeText(*dialog, CSetRefPointDlg::kFieldX, "10/4");
    // The order matters: this broadcast comes while millimetres still apply, so "10/4" is read as
    // 2.5 mm and then shown as 0.0025 m. Read after the switch, it would mean 2.5 m.
    BroadcastUnitChanging();
    SelectUnit(CUnitsTable::qLength, "m");
    BroadcastUnitChanged();
    EXPECT_DOUBLE_EQ(Field(*dialog, CSetRefPointDlg::kFieldX), 0.0025);
}
