// The Measure tool window: opened by its command, fed by the views' picks, the length spread over
// an unknown direction, Apply moving the picked object (only along its free axes), a base point
// outside the package refused, and the window following mode changes and deleted objects.
#include "DocumentUiTestSupport.h"

#include "document/DocToolWindows.h"
#include "document/RefPoints.h"
#include "document/ui/DistanceMeasureDlg.h"
#include "foundation/ui/UnitLabel.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

constexpr uint32_t kCmdMeasure = 32944;
using MeasureDlg = CDistanceMeasureDlg;

// Keeps two blocks at different places, so that picks on them give a measured length other than
// zero. Open() runs the command and hands out the document's tool window, and Points() gives the
// document's own record of the measurement, in metres, against which the fields in millimetres are
// checked.
class MeasureTest : public DocUiTest
{
protected:
    MeasureTest()
    {
        block = AddComp(Interior(), kKindSBL, "Block", {0.1, 0.1, 0.1}, {0.01, 0.02, 0.03});
        other = AddComp(Interior(), kKindSBL, "Other", {0.3, 0.3, 0.3}, {0.01, 0.01, 0.01});
    }
    // The closed window goes now, while its document lives: left for later, it would still hear
    // the next test's unit changes and read a document that is gone.
    ~MeasureTest() override
    {
        doc.CloseMeasureDlg();
        // Delivers just the pending deletions, to whatever object they are addressed, without
        // needing an event loop to run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns null if the window did not open. A fatal assertion cannot be used in a function that
    // returns a value, so each caller asserts the pointer itself.
    MeasureDlg* Open()
    {
        EXPECT_TRUE(Run(kCmdMeasure));
        auto* dialog = dynamic_cast<MeasureDlg*>(doc.GetToolWindow(EDocTool::kMeasure));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    CRefPoints& Points() const { return *doc.GetRefPoints(); }
    CCompObj* block;
    CCompObj* other;
};

} // namespace

TEST_F(MeasureTest, PicksMeasureFromVertexToVertexUnlessLocked)
{
    MeasureDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(doc.IsMeasuring());
    EXPECT_EQ(dialog->windowTitle(), "Measure");
    EXPECT_EQ(dialog->GetDlgItemText(MeasureDlg::kObjectText), "Object: Not Selected");
    for (int id : {MeasureDlg::kBaseLabel, MeasureDlg::kDistanceLabel}) {
        auto* label = dynamic_cast<CUnitLabel*>(dialog->GetDlgItem(id));
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->GetUnitText(), "mm");
    }
    // The test needs the lock off but does not rely on how the window opens. The click changes the
    // box, and IDC_OK then applies it.
    if (dialog->GetDlgItemAs<QCheckBox>(MeasureDlg::kLock)->isChecked()) {
        Click(*dialog, MeasureDlg::kLock);
        Click(*dialog, IDC_OK);
    }
    doc.SetMeasurePick(block, 0);
    EXPECT_EQ(dialog->GetDlgItemText(MeasureDlg::kObjectText), "Object: Block");
    const TPoint3d first = Points().m_measureEnd;
    // Without the lock the previous end becomes the new start, so the two picks measure from the
    // block's vertex to the other object's.
    doc.SetMeasurePick(other, 0);
    EXPECT_EQ(dialog->GetDlgItemText(MeasureDlg::kObjectText), "Object: Other");
    EXPECT_TRUE(Points().m_measureStart.EqualsWithin(first, 1e-12));
    const TPoint3d shift = Points().m_measureEnd - first;
    // The expected shift is taken from the stored points, times 1000 for millimetres, so the test
    // does not depend on which corner vertex 0 is.
    EXPECT_NEAR(Field(*dialog, MeasureDlg::kShiftX), shift.x * 1000, 1e-9);
    EXPECT_NEAR(Field(*dialog, MeasureDlg::kShiftY), shift.y * 1000, 1e-9);
    // The length is a square root that a short text cannot hold exactly, hence the wider
    // tolerance.
    EXPECT_NEAR(Field(*dialog, MeasureDlg::kLength), shift.Length() * 1000, 1e-3);
    // With Lock the base point stays.
    Click(*dialog, MeasureDlg::kLock);
    Click(*dialog, IDC_OK);
    const TPoint3d locked = Points().m_measureStart;
    EXPECT_EQ(Points().m_bFixedStart, 1);
    // With the lock on, a pick replaces just the end. Picking the block again brings the end back
    // to the first vertex while the start stays put.
    doc.SetMeasurePick(block, 0);
    EXPECT_TRUE(Points().m_measureStart.EqualsWithin(locked, 0.0));
    EXPECT_TRUE(Points().m_measureEnd.EqualsWithin(first, 1e-12));
}

TEST_F(MeasureTest, ALengthWithoutAnEarlierShiftIsSpreadEquallyOverTheAxes)
{
    MeasureDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    TypeText(*dialog, MeasureDlg::kLength, "10");
    for (int id : {MeasureDlg::kShiftX, MeasureDlg::kShiftY, MeasureDlg::kShiftZ}) {
        // Equal shares of a length of 10 are 10 / sqrt(3) = 5.7735 on each axis.
        EXPECT_NEAR(Field(*dialog, id), 5.7735, 1e-4) << id;
    }
    // Typed shifts give their length.
    TypeText(*dialog, MeasureDlg::kShiftX, "3");
    TypeText(*dialog, MeasureDlg::kShiftY, "4");
    TypeText(*dialog, MeasureDlg::kShiftZ, "0");
    // The length follows from the shifts while typing, without Apply: sqrt(3 * 3 + 4 * 4 + 0) = 5.
    EXPECT_NEAR(Field(*dialog, MeasureDlg::kLength), 5.0, 1e-9);
    // ... and their direction: a new length keeps it.
    TypeText(*dialog, MeasureDlg::kLength, "10");
    // The length doubles from 5 to 10, so each shift doubles too: 3 becomes 6 and 4 becomes 8.
    EXPECT_NEAR(Field(*dialog, MeasureDlg::kShiftX), 6.0, 1e-9);
    EXPECT_NEAR(Field(*dialog, MeasureDlg::kShiftY), 8.0, 1e-9);
}

TEST_F(MeasureTest, ApplyPutsThePickedVertexAtTheBasePointPlusTheShiftInOneStep)
{
    MeasureDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    doc.SetMeasurePick(block, 0);
    // Read before Apply, which overwrites the stored end with the vertex's new place.
    const TPoint3d vertex = Points().m_measureEnd;
    const TPoint3d before = block->GetFrame().translation;
    const int32_t steps = UndoSteps();
    TypeText(*dialog, MeasureDlg::kBaseX, "0");
    TypeText(*dialog, MeasureDlg::kBaseY, "0");
    TypeText(*dialog, MeasureDlg::kBaseZ, "0");
    TypeText(*dialog, MeasureDlg::kShiftX, "50");
    TypeText(*dialog, MeasureDlg::kShiftY, "60");
    TypeText(*dialog, MeasureDlg::kShiftZ, "70");
    Click(*dialog, IDC_OK);
    const TPoint3d moved = block->GetFrame().translation - before;
    // The block moves by the target minus the vertex, not by the typed shift. A vertex at 0.1 on
    // x, for example, would move by 0.05 - 0.1 = -0.05 m.
    EXPECT_TRUE(moved.EqualsWithin(TPoint3d{0.05, 0.06, 0.07} - vertex, 1e-12));
    EXPECT_TRUE(Points().m_measureEnd.EqualsWithin({0.05, 0.06, 0.07}, 1e-12));
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(MeasureTest, APositionFixedObjectStaysWhateverTheShiftFieldsHeld)
{
    // Set before the pick, since the pick decides which shift fields are enabled.
    block->ModifyFlags(kNodePositionFixed, 0);
    MeasureDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    doc.SetMeasurePick(block, 0);
    for (int id : {MeasureDlg::kShiftX, MeasureDlg::kShiftY, MeasureDlg::kShiftZ, MeasureDlg::kLength}) {
        EXPECT_FALSE(dialog->GetDlgItem(id)->isEnabled()) << id;
    }
    const TPoint3d before = block->GetFrame().translation;
    // A new base point leaves stale shifts in the disabled fields; they must not move the block.
    TypeText(*dialog, MeasureDlg::kBaseX, "1");
    Click(*dialog, IDC_OK);
    EXPECT_TRUE(block->GetFrame().translation.EqualsWithin(before, 0.0));
    // The base point is still taken over, 1 mm as 0.001 m, even though the object may not follow
    // it.
    EXPECT_NEAR(Points().m_measureStart.x, 0.001, 1e-12);
}

TEST_F(MeasureTest, AnObjectOnARoomSideMovesOnlyWithinTheSidesPlane)
{
    CCompObj* vent = AddComp(Package()->GetEnclosure()->GetSide(2, 0), kKindEVT, "vent", {0.1, 0.1, 0});
    MeasureDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    doc.SetMeasurePick(vent, 0);
    EXPECT_TRUE(dialog->GetDlgItem(MeasureDlg::kShiftX)->isEnabled());
    EXPECT_FALSE(dialog->GetDlgItem(MeasureDlg::kShiftZ)->isEnabled());
    NodeFrame before;
    // The vent's own frame is relative to its side, so both readings are made in the current
    // container, the space the typed base point refers to.
    GetNodeFrameInAncestor(before, vent, doc.GetCurrentContainer());
    TypeText(*dialog, MeasureDlg::kBaseX, "0");
    TypeText(*dialog, MeasureDlg::kBaseY, "0");
    // A base point 5 mm off along z would pull the vent out of its side if that axis were not
    // held. The shift in z is not typed, as its field is disabled.
    TypeText(*dialog, MeasureDlg::kBaseZ, "5");
    TypeText(*dialog, MeasureDlg::kShiftX, "20");
    TypeText(*dialog, MeasureDlg::kShiftY, "30");
    Click(*dialog, IDC_OK);
    NodeFrame after;
    GetNodeFrameInAncestor(after, vent, doc.GetCurrentContainer());
    EXPECT_NEAR(after.translation.z, before.translation.z, 1e-12);
    // Along the free x axis the vertex does reach the base plus the shift: 0 + 20 mm = 0.02 m.
    EXPECT_NEAR(Points().m_measureEnd.x, 0.02, 1e-12);
}

TEST_F(MeasureTest, ABasePointOutsideThePackageIsNotAppliedAndNothingIsSaid)
{
    MeasureDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const TPoint3d start = Points().m_measureStart;
    // 1e9 mm is a million metres, far outside the package.
    TypeText(*dialog, MeasureDlg::kBaseX, "1e9");
    TypeText(*dialog, MeasureDlg::kShiftX, "5");
    Click(*dialog, IDC_OK);
    EXPECT_TRUE(Points().m_measureStart.EqualsWithin(start, 0.0));
    // The refusal is silent: the stored start stays as it was and no message appears.
    EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(MeasureTest, DeletingThePickedObjectShowsNotSelectedAndGridModeCloses)
{
    MeasureDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    doc.SetMeasurePick(other, 0);
    // Removed directly from the tree and not by a document command, so the window has to notice by
    // itself. This may drop the last reference, so nothing below touches the object again.
    Interior()->RemoveChild(other);
    EXPECT_EQ(dialog->GetDlgItemText(MeasureDlg::kObjectText), "Object: Not Selected");
    EXPECT_EQ(Points().m_pAttachedObject, nullptr);

    doc.SetMode(CFernixDoc::kModeGrid);
    // Closing leaves the window to a deferred deletion; it is carried out here so that the
    // document can be seen to have let go of it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(doc.IsMeasuring());
    EXPECT_EQ(doc.GetToolWindow(EDocTool::kMeasure), nullptr);
}

TEST_F(MeasureTest, TheWindowReopensWhereItWasClosed)
{
    MeasureDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->setGeometry(QRect(123, 145, dialog->width(), dialog->height()));
    // A copy of the geometry, as the window is deleted before the comparison.
    const QRect closedAt = dialog->geometry();
    Click(*dialog, IDC_CANCEL);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(doc.IsMeasuring());
    // A new window object, because the first one was deleted above; its position must therefore
    // have been kept outside the window.
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->geometry().topLeft(), closedAt.topLeft());
}

TEST_F(MeasureTest, AClosedWindowDeletedAfterItsDocumentTouchesNothing)
{
    {
        // Here the name means a second document and hides the fixture's object. It dies at the end
        // of the block, before the window that refers to it.
        CActiveFernixDoc other;
        other.InitNewDocument();
        auto* dialog = new MeasureDlg(other);
        ASSERT_TRUE(dialog->CreateModeless());
        // Closing hides the window now and deletes it later, when the document may be gone.
        dialog->hide();
        dialog->deleteLater();
    }
    // The fixture's document is made the active one again before the window's destructor runs, so
    // a document exists while the leftover window goes.
    CDocFacade::SetActive(&doc);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
