// The program's panels with the views and the frame's parts installed: the sample project opens in
// plan views, a block of it is painted where each view's mapping puts it, and an edit from the
// control bar shows in every view at once; the screen shows the toolbars' and the objects
// manager's pictures.
#include "app/FXDocManager.h"
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "app/MultiPanelWnd.h"
#include "app/ObjectsManagerWnd.h"
#include "app/ObjectsTreeView.h"
#include "app/ToolBarBase.h"
#include "app/IdlePass.h"
#include "app/StatusLine.h"
#include "app/SwitchBar.h"
#include "app/ParametersBar.h"
#include "app/PckgModeBar.h"
#include "app/SizePages.h"
#include "common/TestPrompt.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"
#include "dialogs/DialogTestSupport.h"
#include "document/DocTestSupport.h"
#include "document/FernixDoc.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/IconSet.h"
#include "model/tree/GroupObj.h"
#include "views/2DView.h"
#include "views/3DView.h"
#include "views/DrawList.h"
#include "views/PanelView.h"
#include "views/LabelWnd.h"
#include "views/PanelViewFactory.h"
#include "views/ToolHints.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtGui/QStandardItem>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <memory>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// FX_SOURCE_DIR has to be a string literal macro, since it is joined with the literal after it
// while compiling. The samples are thus found wherever the test is started from.
const QString kSample = QStringLiteral(FX_SOURCE_DIR "/resources/samples/Sample.hqd");
const QString kOtherSample = QStringLiteral(FX_SOURCE_DIR "/resources/samples/Electronics.hqd");

// The views' factory installed for a scope, as the program installs it at start-up.
class CPanelViewsScope
{
public:
    // SetPanelViewFactory hands back the factory it replaces, so installing ours and remembering
    // the earlier one is a single step.
    CPanelViewsScope() : m_previous(SetPanelViewFactory(&CreateProjectionView)) {}
    ~CPanelViewsScope() { SetPanelViewFactory(m_previous); }

private:
    TPanelViewFactory m_previous;
};

// The program's own parameters bar and objects manager for a scope.
class CProgramPartsScope
{
public:
    // The copy is taken in the initialiser list, before the body installs anything. Taken after
    // InstallFrameParts it would hold the program's parts, and the destructor would restore
    // nothing.
    CProgramPartsScope() : m_saved(GetFrameParts()) { InstallFrameParts(); }
    ~CProgramPartsScope() { GetFrameParts() = m_saved; }

private:
    TFrameParts m_saved;
};

// Gives the first item, in the order of the draw list, whose node has this name, or null if there
// is none. Items without a node are passed over. The pointer still belongs to the view's list, so
// use it before anything can rebuild that list.
const C2DDrawItem* ItemOf(C2DView& view, const QString& name)
{
    for (const auto& item : view.GetDrawList().GetItems())
        if (item->GetNode() && item->GetNode()->GetName() == name)
            return item.get();
    return nullptr;
}

TEST(PanelViews, TheFactoryGivesPlanViewsForTheAxisProjectionsAndThe3DViewForThePerspective)
{
    CFernixDoc* noDocument = nullptr;
    for (int32_t projection = 0; projection < IPanelView::kProjectionCount; ++projection) {
        IPanelView* view = CreateProjectionView(projection, noDocument, nullptr);
        ASSERT_NE(view, nullptr) << projection;
        // The view is made without a parent, so the test owns it through its widget. It is deleted
        // at the end of each turn, and the checks below run while it is still alive.
        std::unique_ptr<QWidget> widget(view->GetWidget());
        EXPECT_EQ(view->GetProjection(), projection);
        // The two casts are checked against each other: a view has to be one class or the other,
        // so a factory that gave some third kind would fail for the axis projections and for the
        // perspective alike.
        const bool plan = dynamic_cast<C2DView*>(view) != nullptr;
        EXPECT_EQ(plan, projection != IPanelView::kPerspective) << projection;
        EXPECT_EQ(dynamic_cast<C3DView*>(view) != nullptr, !plan) << projection;
        EXPECT_NE(view->GetViewHistory(), nullptr) << projection;
    }
    // A projection number the factory does not know gives null, not some default view.
    EXPECT_EQ(CreateProjectionView(-1, noDocument, nullptr), nullptr);
    EXPECT_EQ(CreateProjectionView(7, noDocument, nullptr), nullptr);
}

// The program started on the sample with the views installed, its frame shown.
class PanelViewsOfTheSample : public ::testing::Test
{
protected:
    // Runs after the members below are built, so the program has already started and opened the
    // sample. A failed ASSERT here keeps the test's body from running. The window has to be shown
    // and active because the tests grab its pixels and check the keyboard focus.
    void SetUp() override
    {
        frame.showNormal();
        frame.resize(1200, 900);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QApplication::setActiveWindow(&frame);
    }

    // The order of these members matters. The factory and the parts are installed before started
    // builds the frame, and the folder exists before the program is given it. Destruction runs
    // backwards, so the program is gone before the earlier factory and parts come back.
    CPanelViewsScope views;
    CProgramPartsScope parts;
    CProgramFolder folder;
    CStartedApp started{folder, false, {kSample}};
    CMainFrameWnd& frame = started.Frame();
    CMultiPanelWnd* area = frame.GetPanelArea();
    // Bound once, to the document that is active after the start. A reference cannot follow the
    // program to another project, so a test that opens one must not use doc for it.
    CFernixDoc& doc = *started.App().GetActiveDocument();

    // Looked up by name on each call, so after a deletion it gives null and not a stale node.
    CNodeObj* Block(const char* name) const { return FindNamedNode(doc.GetPackageRoot(), QString::fromLatin1(name)); }
    CPckgModeBar& PackageBar() const
    {
        auto* pane = dynamic_cast<CParametersBar*>(frame.GetParametersBar());
        EXPECT_NE(pane, nullptr);
        return *dynamic_cast<CPckgModeBar*>(pane->GetPackageModeBar());
    }
    // The block's box in the current container (the room).
    TBox3d BoxOf(CNodeObj* node) const
    {
        // This local hides the fixture's frame, which is the main window. It takes the node's
        // placement in the current container, so that boxes of different nodes, or of one node
        // before and after an edit, can be compared.
        NodeFrame frame;
        EXPECT_TRUE(doc.GetFrameInCurrentContainer(node, frame));
        TBox3d box;
        node->GetBox(box, frame);
        return box;
    }
    // Where a plan view paints a model point, on its canvas and in the area's coordinates.
    static QPoint OnCanvas(C2DView& view, const TPoint3d& model)
    {
        // Two steps: the model point is turned into the view's own axes, then its x and y are
        // mapped to pixels. The depth, v.z, plays no part in a plan view.
        const TPoint3d v = view.GetViewFrame().LocalToParent(model);
        return view.GetWorldDC().ToDevice(v.x, v.y);
    }
    QPoint InArea(C2DView& view, const TPoint3d& model) const
    {
        // A grab of the whole area has its origin at the area's corner, so canvas pixels have to
        // be shifted before they index that picture.
        return view.GetCanvas()->mapTo(area, OnCanvas(view, model));
    }
};

TEST_F(PanelViewsOfTheSample, PlanViewsPaintItsBlockWhereTheirMappingSays)
{

    // The first start: the top plan beside the perspective.
    EXPECT_NE(dynamic_cast<C2DView*>(area->GetPanelView(0)), nullptr);
    EXPECT_EQ(area->GetPanelProjection(0), 2);
    EXPECT_NE(dynamic_cast<C3DView*>(area->GetPanelView(1)), nullptr);

    area->SetLayout(0);
    // Four different axis projections, one for each panel, so a mapping that is right for one
    // direction only would be caught.
    const int32_t projections[CMultiPanelWnd::kPanelCount] = {0, 2, 4, 1};
    for (int panel = 0; panel < CMultiPanelWnd::kPanelCount; ++panel) {
        ASSERT_TRUE(area->SetPanelProjection(panel, projections[panel])) << panel;
    }
    // Lets the new views take their places and sizes before the picture is taken.
    QApplication::processEvents();
    const QImage shot = area->grab().toImage();
    const QColor blockColour = ColorOfRef(GetAppFacade().GetColor(GetKindTypeId(kKindSBL)));
    for (int panel = 0; panel < CMultiPanelWnd::kPanelCount; ++panel) {
        auto* view = dynamic_cast<C2DView*>(area->GetPanelView(panel));
        ASSERT_NE(view, nullptr) << panel;
        EXPECT_EQ(view->GetProjection(), projections[panel]);
        EXPECT_TRUE(view->isVisible()) << panel;
        EXPECT_EQ(view->GetDocument(), started.App().GetActiveDocument());
        const C2DDrawItem* block = ItemOf(*view, QStringLiteral("Block-1"));
        ASSERT_NE(block, nullptr) << panel;
        // The item's box is already in the view's axes, so it goes straight to device pixels
        // without the frame step that OnCanvas needs.
        const TDeviceRect r = view->GetWorldDC().GetDeviceRect(block->box);
        // With five pixels or more each way, the centre tested below is at least two pixels from
        // every edge, so an outline or a rounding error cannot decide the colour.
        ASSERT_GE(r.right - r.left, 5) << panel;
        ASSERT_GE(r.bottom - r.top, 5) << panel;
        const auto inArea = [&](int x, int y) { return view->GetCanvas()->mapTo(area, QPoint(x, y)); };
        const QPoint centre = inArea((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_EQ(QColor(shot.pixel(centre)), blockColour) << panel;
        // Just beyond the block's right edge the room shows, not the block.
        EXPECT_NE(QColor(shot.pixel(inArea(r.right + 2, (r.top + r.bottom) / 2))), blockColour) << panel;
    }
}

TEST_F(PanelViewsOfTheSample, EnterHandsTheKeyboardToTheParametersPane)
{
    auto* view = dynamic_cast<C2DView*>(area->GetPanelView(0));
    ASSERT_NE(view, nullptr);
    view->GetCanvas()->setFocus(Qt::OtherFocusReason);
    // Without the focus the key press would say nothing about the hand-over, so this is checked
    // first. It relies on SetUp having made the frame the active window.
    ASSERT_TRUE(view->GetCanvas()->hasFocus());
    QTest::keyClick(view->GetCanvas(), Qt::Key_Return);
    // The dock is found by its object name, which is the bar's numeric id written as text.
    auto* pane = frame.findChild<QDockWidget*>(QStringLiteral("%1").arg(CMainFrameWnd::kParametersBarId));
    ASSERT_NE(pane, nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The focus may land on the pane's content itself or on a field inside it; isAncestorOf alone
    // would miss the first case.
    EXPECT_TRUE(focus == pane->widget() || pane->widget()->isAncestorOf(focus));
}

TEST_F(PanelViewsOfTheSample, ARightClickOpensTheViewsShortcutsOnReleaseAndTheCaptionItsMenu)
{
    CAppModalRunner runner;
    QMenu* shown = nullptr;
    // Notes which menu was opened and returns null, as when the user closes it without choosing.
    const auto record = [&shown](QMenu& menu) -> QAction* {
        shown = &menu;
        return nullptr;
    };
    QMenu* design = started.App().GetShortcutPopup(CProjView::kDesignShortcutsPopup);
    QMenu* grid = started.App().GetShortcutPopup(CProjView::kGridShortcutsPopup);
    QMenu* caption = started.App().GetShortcutPopup(CProjView::kViewCaptionPopup);
    ASSERT_TRUE(design && grid && caption);
    EXPECT_EQ(design->title(), QStringLiteral("Design shortcuts"));
    EXPECT_EQ(caption->title(), QStringLiteral("View caption"));
    struct TCase
    {
        int panel;
        int32_t mode;
        QMenu* menu;
    };
    // The first two cases differ only in the panel, the first and third only in the mode. Together
    // they show that the menu follows the document's mode and not the kind of view.
    const TCase cases[] = {{0, CFernixDoc::kModePackage, design},
                           {1, CFernixDoc::kModePackage, design},
                           {0, CFernixDoc::kModeGrid, grid}};
    for (const TCase& c : cases) {
        ASSERT_TRUE(doc.SetMode(c.mode));
        auto* view = dynamic_cast<CProjView*>(area->GetPanelView(c.panel));
        ASSERT_NE(view, nullptr);
        QWidget* canvas = view->GetCanvas();
        const QPoint at(canvas->width() / 2, canvas->height() / 2);
        // Cleared before each click, so a menu noted in the previous turn cannot pass for this
        // one.
        shown = nullptr;
        runner.QueueMenu(record);
        QTest::mousePress(canvas, Qt::RightButton, {}, at);
        // The handler is queued before the press, so a menu opened too early would be noted here.
        EXPECT_EQ(shown, nullptr) << "on the press, panel " << c.panel;
        QTest::mouseRelease(canvas, Qt::RightButton, {}, at);
        EXPECT_EQ(shown, c.menu) << "panel " << c.panel << " mode " << c.mode;
    }
    ASSERT_TRUE(doc.SetMode(CFernixDoc::kModePackage));

    // The caption of the 3-D view, which is not the active one: it becomes active, its
    // projection and the maximised mode are checked.
    auto* top = dynamic_cast<CProjView*>(area->GetPanelView(0));
    auto* perspective = dynamic_cast<CProjView*>(area->GetPanelView(1));
    top->GetCanvas()->setFocus(Qt::OtherFocusReason);
    // Collects the command ids of the checked actions in menu order. The comparison below is
    // sensitive to that order.
    const auto checked = [](QMenu& menu) {
        QList<uint32_t> ids;
        for (QAction* action : menu.actions())
            if (action->isChecked())
                ids.append(action->data().toUInt());
        return ids;
    };
    for (bool maximised : {false, true}) {
        // Toggles only when the state differs. The first turn wants the ordinary layout, the
        // second the maximised one.
        if (area->IsMaximized() != maximised)
            area->ToggleMaximized();
        QWidget* label = perspective->GetLabelWnd();
        shown = nullptr;
        runner.QueueMenu(record);
        QTest::mouseClick(label, Qt::RightButton, {}, QPoint(5, 5));
        ASSERT_EQ(shown, caption) << maximised;
        EXPECT_TRUE(perspective->IsActiveView()) << maximised;
        // 32892 is checked in both turns. 32902 joins it, ahead of it in the menu, only while the
        // panel is maximised.
        EXPECT_EQ(checked(*caption), maximised ? QList<uint32_t>({32902, 32892}) : QList<uint32_t>({32892}));
    }
}

TEST_F(PanelViewsOfTheSample, TheStatusLineShowsTheModelAsItIsAfterAnApplyADeleteOrAnotherProject)
{
    auto* plan = dynamic_cast<C2DView*>(area->GetPanelView(0));
    ASSERT_NE(plan, nullptr);
    const CStatusLine& status = *frame.GetStatusLine();
    const auto pane = [&status](int i) { return status.GetPane(i)->text(); };
    const auto centre = [](const TBox3d& b) {
        return TPoint3d{(b.xmin + b.xmax) / 2, (b.ymin + b.ymax) / 2, (b.zmin + b.zmax) / 2};
    };
    CUnitsTable* units = GetAppFacade().GetUnitsTable();
    // Builds the text the pane should hold: the SI values turned into the current length unit and
    // printed with %g, so the strings can be compared exactly.
    const auto maxText = [units](const TBox3d& b) {
        return QString::asprintf("Max{%g; %g; %g}", units->FromSI(CUnitsTable::qLength, b.xmax),
                                 units->FromSI(CUnitsTable::qLength, b.ymax), units->FromSI(CUnitsTable::qLength, b.zmax));
    };
    CNodeObj* block = Block("Block-1");
    ASSERT_NE(block, nullptr);
    // The pointer rests on the block, then goes to the Control Bar.
    const TBox3d before = BoxOf(block);
    // The view is told the position directly. The real pointer stays where it is, so the later
    // changes to the panes come from the model and not from a mouse move.
    plan->TrackCursor(OnCanvas(*plan, centre(before)));
    ASSERT_TRUE(pane(2).contains(QStringLiteral("Block-1"))) << pane(2).toStdString();
    ASSERT_EQ(pane(1), maxText(before));

    // Made narrower with the Control Bar's Apply: its Max as it is now.
    doc.SetCurrentNode(block, true, false, true);
    CPckgModeBar& bar = PackageBar();
    // The field takes text in the user's unit, so the halved width is formatted through the units
    // table first.
    TypeText(*bar.GetPage(bar.GetCurrentPage()), CSizePageBase::kDx,
             FormatFieldUnitValue((before.xmax - before.xmin) / 2, units, CUnitsTable::qLength));
    Click(bar, CPckgModeBar::kApply);
    const TBox3d after = BoxOf(block);
    // Shows that the edit did move the upper corner. Were it unchanged, the old text in the pane
    // would pass the next check as well.
    ASSERT_LT(after.xmax, before.xmax);
    EXPECT_EQ(pane(1), maxText(after));
    EXPECT_TRUE(pane(2).contains(QStringLiteral("Block-1")));

    // Once the pointer rests where nothing is, what it says there stays through a change.
    plan->TrackCursor(QPoint(2, 2));
    // All three panes are copied as text now, because the Apply below could rewrite them.
    const QStringList there{pane(0), pane(1), pane(2)};
    ASSERT_FALSE(there[2].contains(QStringLiteral("Block-1")));
    // Gives the block its first width back: a real change to the model, but away from where the
    // pointer rests.
    TypeText(*bar.GetPage(bar.GetCurrentPage()), CSizePageBase::kDx,
             FormatFieldUnitValue(before.xmax - before.xmin, units, CUnitsTable::qLength));
    Click(bar, CPckgModeBar::kApply);
    EXPECT_EQ((QStringList{pane(0), pane(1), pane(2)}), there);

    // Deleted: nothing names it any more.
    plan->TrackCursor(OnCanvas(*plan, centre(BoxOf(block))));
    ASSERT_TRUE(pane(2).contains(QStringLiteral("Block-1")));
    {
        // The prompt with its queued answer has to exist while OnEditDelete runs, since that is
        // when the question is asked. The braces end it before the rest of the test.
        CTestPrompt sure;
        sure.QueueAnswer(IDYES);
        doc.OnEditDelete();
    }
    // The node is looked up again by name. The pointer in block is not used from here on.
    ASSERT_EQ(Block("Block-1"), nullptr);
    EXPECT_EQ(pane(0), QString());
    EXPECT_EQ(pane(1), QString());
    EXPECT_EQ(pane(2), QString());

    // Grid mode's cell counts are not kept for another project.
    ASSERT_TRUE(doc.SetMode(CFernixDoc::kModeGrid));
    // The room's centre is sure to lie within the room, so grid mode has something to count there.
    plan->TrackCursor(OnCanvas(*plan, centre(BoxOf(doc.GetPackageRoot()))));
    const QString cells = pane(0);
    ASSERT_TRUE(cells.startsWith(QStringLiteral("# of Cells"))) << cells.toStdString();
    EXPECT_EQ(pane(2), QString()) << "the hint of the tool that was shown before";
    // The other project is opened from a copy in the test's own folder, so nothing the program
    // does to the file reaches the source tree. QFile::copy fails if the target exists, which the
    // ASSERT would show.
    const QString other = folder.Path() + QStringLiteral("Electronics.hqd");
    ASSERT_TRUE(QFile::copy(kOtherSample, other));
    {
        CTestPrompt keep;
        keep.QueueAnswer(IDNO); // the changes above are not saved
        ASSERT_TRUE(started.App().GetDocManager().OpenDocumentFile(other));
    }
    // Only a difference from the old counts is asked for, as the new project may have a text of
    // its own in this pane.
    EXPECT_NE(pane(0), cells);
    EXPECT_EQ(pane(1), QString());
}

TEST_F(PanelViewsOfTheSample, AProjectionChosenOnAViewsCaptionReplacesTheViewOnceTheClickIsOver)
{
    CAppModalRunner runner;
    auto* top = dynamic_cast<CProjView*>(area->GetPanelView(0));
    ASSERT_NE(top, nullptr);
    // A QPointer turns null when its widget is deleted, so the test can tell a view that is hidden
    // from one that is gone without touching freed memory.
    const QPointer<QWidget> old = top->GetWidget();
    const QPointer<QWidget> label = top->GetLabelWnd();
    // The menu's loop runs the chosen command before it returns, as a real one does.
    runner.QueueMenu([](QMenu& menu) -> QAction* {
        // The action is found by its command id and not by its place or title, so reordering the
        // menu does not break the test.
        for (QAction* action : menu.actions())
            if (action->data().toUInt() == ID_VIEW_FRONT) {
                action->trigger();
                return action;
            }
        ADD_FAILURE() << "the caption menu has no Front";
        return nullptr;
    });
    // The queued handler runs inside this call, so the projection is changed while the old view's
    // label is still handling its mouse event. Deleting the view at once would leave that handler
    // running in a destroyed widget.
    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(area->GetPanelView(0)->GetProjection(), 0);
    // The view whose caption was clicked outlived the click, hidden; then it went.
    ASSERT_FALSE(old.isNull());
    EXPECT_FALSE(old->isVisible());
    EXPECT_NE(area->GetPanelView(0)->GetWidget(), old.data());
    // Deferred deletions are named outright, because an ordinary processEvents does not have to
    // carry them out at this loop level. The null receiver means those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    // The label goes together with its view and is not left behind in the panel.
    EXPECT_TRUE(label.isNull());
}

TEST_F(PanelViewsOfTheSample, TheControlBarsApplyShowsInEveryViewAndMovesTheSelectionFrame)
{
    // The top plan and the 3-D view of the first start, and the left plan below them.
    area->SetLayout(0);
    ASSERT_TRUE(area->SetPanelProjection(2, 4));
    CNodeObj* block = Block("Block-1");
    ASSERT_NE(block, nullptr);
    doc.SetCurrentNode(block, true, false, true);
    QApplication::processEvents();
    const TBox3d before = BoxOf(block);
    // The room's size serves as its far corner here: the block is placed against its largest z.
    const TPoint3d room = doc.GetPackageRoot()->GetSize();
    // Half as wide, and to the front of the room where nothing stands.
    const double width = (before.xmax - before.xmin) / 2, depth = before.zmax - before.zmin;
    // Leaves 0.1 between the block and the room's front. For a room 3 deep and a block 0.5 deep, z
    // is 3 - 0.5 - 0.1 = 2.4 and the block ends at 2.9.
    const double z = room.z - depth - 0.1;
    // The new place has to start beyond the old one. If they overlapped, the old centre could
    // still be covered and the background check below would mean nothing.
    ASSERT_GT(z, before.zmax) << "the sample has no room for the test's move";
    CPckgModeBar& bar = PackageBar();
    CUnitsTable* units = GetAppFacade().GetUnitsTable();
    TypeText(*bar.GetPage(bar.GetCurrentPage()), CSizePageBase::kDx, FormatFieldUnitValue(width, units, CUnitsTable::qLength));
    TypeText(bar, CPckgModeBar::kZ, FormatFieldUnitValue(z, units, CUnitsTable::qLength));
    auto* view3d = dynamic_cast<C3DView*>(area->GetPanelView(1));
    ASSERT_NE(view3d, nullptr);
    // The block keeps its xmin when it gets narrower, so the new centre is half the new width from
    // there. From xmin 1 and an old width of 0.4, the new width is 0.2 and the centre is at 1.1,
    // not 1.2.
    const TPoint3d newCentre{before.xmin + width / 2, (before.ymin + before.ymax) / 2, z + depth / 2};
    // Has to be taken before Apply, as the only record of what the 3-D view showed at the new
    // place. Without a GL context it is an empty image, and the test returns before reading it.
    const QImage frame3dBefore = view3d->HasGLContext() ? view3d->GrabFrame() : QImage();
    Click(bar, CPckgModeBar::kApply);
    // The width went through text and a change of unit on its way to the model, hence the small
    // tolerance.
    ASSERT_NEAR(BoxOf(block).xmax - BoxOf(block).xmin, width, 1e-6);
    QApplication::processEvents();

    const QImage shot = area->grab().toImage();
    const QColor background = ColorOfRef(GetAppFacade().GetColor(0));
    // Only x and z change, so the old centre shares its height with the new one.
    const TPoint3d oldCentre{(before.xmin + before.xmax) / 2, newCentre.y, (before.zmin + before.zmax) / 2};
    for (int panel : {0, 2}) {
        auto* view = dynamic_cast<C2DView*>(area->GetPanelView(panel));
        ASSERT_NE(view, nullptr);
        EXPECT_NE(QColor(shot.pixel(InArea(*view, newCentre))), background) << "new place, panel " << panel;
        // Seen from the left, the other blocks stand behind the old place.
        if (panel == 0) {
            // The top view sees the bare floor where the block stood, so a picture left over from
            // before the edit would fail here.
            EXPECT_EQ(QColor(shot.pixel(InArea(*view, oldCentre))), background) << "old place";
        }
        // The frame hugs the block where it is now.
        const TRect r = view->GetSelectionFrame().GetRect();
        // Two opposite corners of the box as it should be now, brought back from the area to
        // canvas pixels, which the selection frame uses.
        const QPoint a = view->GetCanvas()->mapFrom(area, InArea(*view, {before.xmin, before.ymin, z}));
        const QPoint b = view->GetCanvas()->mapFrom(area, InArea(*view, {before.xmin + width, before.ymax, z + depth}));
        // A view may turn an axis round, as when model heights grow upwards and pixels downwards,
        // so either corner can be the left or the upper one. The single pixel allowed is for
        // rounding.
        EXPECT_NEAR(r.left, std::min(a.x(), b.x()), 1) << panel;
        EXPECT_NEAR(r.right, std::max(a.x(), b.x()), 1) << panel;
        EXPECT_NEAR(r.top, std::min(a.y(), b.y()), 1) << panel;
        EXPECT_NEAR(r.bottom, std::max(a.y(), b.y()), 1) << panel;
    }
    if (!view3d->HasGLContext())
        return; // the 3-D pixels are looked at on the X server's run
    // The camera stays put through the edit, so one projected point can be read in both the
    // earlier and the later frame.
    const TPoint3d p = view3d->ProjectToClient(newCentre);
    const QPoint at(static_cast<int>(p.x), static_cast<int>(p.y));
    const QColor was = frame3dBefore.pixelColor(at);
    const QColor now = view3d->GrabFrame().pixelColor(at);
    // Solid blocks are red and blue alike, well above green; the floor there was not.
    EXPECT_FALSE(std::abs(was.red() - was.blue()) < 12 && was.red() > was.green() + 30) << was.name().toStdString();
    // Judged by the relation of the channels, as the lighting changes the exact shade. A pixel of
    // 180, 90, 175 passes: red and blue are 5 apart and red is 90 above green. A grey one fails on
    // green.
    EXPECT_NEAR(now.red(), now.blue(), 12) << now.name().toStdString();
    EXPECT_GT(now.red(), now.green() + 30) << now.name().toStdString();
}

TEST_F(PanelViewsOfTheSample, TheStatusLineTellsWhatLiesUnderTheRestingCursor)
{
    auto* view = dynamic_cast<C2DView*>(area->GetPanelView(0));
    ASSERT_NE(view, nullptr);
    CNodeObj* block = Block("Block-2");
    ASSERT_NE(block, nullptr);
    const TBox3d box = BoxOf(block);
    const auto pane = [this](int i) { return frame.GetStatusLine()->GetPane(i)->text(); };
    // Unlike TrackCursor, this moves the real pointer and then runs one idle pass, so it covers
    // the path by which the program itself notices a resting cursor.
    const auto restAt = [&](QPoint onCanvas) {
        QCursor::setPos(view->GetCanvas()->mapToGlobal(onCanvas));
        started.App().GetIdlePass().RunNow();
    };
    const CUnitsTable* units = GetAppFacade().GetUnitsTable();
    const auto shown = [units](double metres) { return units->FromSI(CUnitsTable::qLength, metres); };
    const QPoint onBlock = OnCanvas(*view, box.GetCenter());
    restAt(onBlock);
    EXPECT_EQ(pane(0), QString::asprintf("Min{%g; %g; %g}", shown(box.xmin), shown(box.ymin), shown(box.zmin)));
    EXPECT_EQ(pane(1), QString::asprintf("Max{%g; %g; %g}", shown(box.xmax), shown(box.ymax), shown(box.zmax)));
    EXPECT_EQ(pane(2), QStringLiteral("Block-2"));
    // Above the room, past the ruler, there is nothing: the box panes are emptied and the last
    // one says what the select tool's buttons do.
    const QPoint beyond(view->GetCanvas()->width() / 2, CProjView::kLabelSize + 4);
    // Opposite corners of the room, the origin and its size, are enough to find its upper edge on
    // the canvas, whichever way the view's axes run.
    const TPoint3d room = doc.GetPackageRoot()->GetSize();
    // Makes sure that the point lies more than four pixels above the room's upper edge; otherwise
    // the panes could rightly show a box.
    ASSERT_LT(beyond.y(), std::min(OnCanvas(*view, {0, 0, 0}).y(), OnCanvas(*view, room).y()) - 4);
    restAt(beyond);
    EXPECT_EQ(pane(0), QString());
    EXPECT_EQ(pane(1), QString());
    // The expected text comes from the same table of hints as the program's, so a change of
    // wording does not break the test.
    EXPECT_EQ(pane(2), ToolHintOf(CDocViewState::kSelect, true));
    // In grid mode the main grid's cells, and the cell under the cursor.
    ASSERT_TRUE(doc.SetMode(CFernixDoc::kModeGrid));
    restAt(onBlock);
    EXPECT_TRUE(pane(0).startsWith(QStringLiteral("# of Cells: "))) << pane(0).toStdString();
    // Either form is accepted, as the block's centre may fall inside a cell or on a grid line.
    EXPECT_TRUE(pane(1).startsWith(QStringLiteral("Cell ")) || pane(1).startsWith(QStringLiteral("Line ")))
        << pane(1).toStdString();
}

TEST_F(PanelViewsOfTheSample, TheTabsOfTheMaximisedPanelShowTheirPanelsView)
{
    auto* top = area->GetPanelView(0)->GetWidget();
    auto* perspective = area->GetPanelView(1)->GetWidget();
    // Gives panel 0 the focus first, so that the maximised panel is the top view and the first
    // case, tab 1, is a real switch.
    top->setFocus(Qt::OtherFocusReason);
    area->ToggleMaximized();
    CSwitchBar* tabs = area->GetSwitchBar();
    ASSERT_TRUE(tabs->isVisible());
    ASSERT_EQ(tabs->GetTabCount(), 2);
    struct TCase
    {
        int tab;
        QWidget* shown;
        QWidget* hidden;
    };
    for (const TCase& c : {TCase{1, perspective, top}, TCase{0, top, perspective}}) {
        // Clicks the middle of the tab. With tabs 80 wide, tab 1 is hit at 80 + 40 = 120.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(tabs->GetTabWidth() * c.tab + tabs->GetTabWidth() / 2, 4));
        QApplication::processEvents();
        EXPECT_EQ(area->GetActivePanel(), c.tab);
        EXPECT_EQ(tabs->GetSelectedTab(), c.tab);
        EXPECT_TRUE(c.shown->isVisible()) << c.tab;
        EXPECT_FALSE(c.hidden->isVisible()) << c.tab;
        // The view has to fill its panel's rectangle as well: one that is visible but still has
        // its size from the split layout would fail.
        EXPECT_EQ(c.shown->geometry(), area->GetPanelRect(c.tab).ToQRect()) << c.tab;
        EXPECT_TRUE(dynamic_cast<IPanelView*>(area->GetPanelView(c.tab))->IsActiveView()) << c.tab;
    }
}

} // namespace

namespace {

// Whether the grabbed window shows the picture inside the rectangle: every solid pixel of the
// picture, at one offset (styles centre an icon and shift a pressed one).
bool ShowsPicture(const QImage& shot, const QRect& where, const QImage& picture)
{
    // Brought to plain ARGB so that the alpha test and the colour comparison work on values that
    // are not premultiplied.
    const QImage pic = picture.convertToFormat(QImage::Format_ARGB32);
    // Keeps every pixel read within the grabbed picture when the rectangle hangs over its edge.
    const QRect inside = where.intersected(shot.rect());
    // Tries each offset at which the picture fits whole. QRect::bottom() is the last row inside,
    // hence the + 1: rows 10 to 33 and a picture 16 high allow offsets 10 to 18, since 18 + 16 =
    // 34. If the picture is larger than the rectangle, no offset is tried and the answer is false.
    for (int oy = inside.top(); oy + pic.height() <= inside.bottom() + 1; ++oy)
        for (int ox = inside.left(); ox + pic.width() <= inside.right() + 1; ++ox) {
            bool all = true;
            for (int y = 0; y < pic.height() && all; ++y)
                for (int x = 0; x < pic.width() && all; ++x) {
                    const QRgb p = pic.pixel(x, y);
                    // Pixels that are not fully opaque are passed over, since the button's
                    // background blends into them. Alpha is masked off, leaving the colours alone
                    // to be compared.
                    all = qAlpha(p) != 255 || (shot.pixel(ox + x, oy + y) & 0xFFFFFF) == (p & 0xFFFFFF);
                }
            if (all)
                return true;
        }
    return false;
}

QImage Grab(QWidget& window)
{
    // Reads the screen and does not ask the widget to paint itself, so the result holds what was
    // really displayed. QWidget::grab would draw the picture afresh and hide a missing repaint.
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST_F(PanelViewsOfTheSample, TheScreenShowsEveryButtonsPictureAndTheObjectsManagerTheNodesPictures)
{
    // Each visible button with the picture it should show.
    struct TButton
    {
        int bar;
        uint32_t id;
        QRect rect;
        QImage expected;
    };
    std::vector<TButton> buttons;
    for (int i = 0; i < 6; ++i) {
        CToolBarBase& bar = *frame.GetToolBar(i);
        for (int b = 0; b < bar.GetButtonCount(); ++b) {
            QAction* button = bar.GetButtonAction(b);
            QWidget* tool = bar.widgetForAction(button);
            // Separators, hidden buttons and embedded widgets such as combo boxes have no picture
            // to look for.
            if (button->isSeparator() || !button->isVisible() || qobject_cast<QWidgetAction*>(button))
                continue;
            ASSERT_TRUE(tool && tool->isVisible()) << bar.GetButtonId(b);
            // Asks the icon for the state the button is in, because a disabled button is drawn
            // with a different, paler picture. The ratio 1.0 gives one picture pixel to each
            // screen pixel.
            const QImage expected =
                button->icon()
                    .pixmap(CIconSet::kToolbarSize, 1.0, button->isEnabled() ? QIcon::Normal : QIcon::Disabled)
                    .toImage();
            // The rectangle is kept in the frame's coordinates, which are those of Grab(frame).
            buttons.push_back({i, bar.GetButtonId(b), QRect(tool->mapTo(&frame, QPoint(0, 0)), tool->size()), expected});
        }
    }
    ASSERT_FALSE(buttons.empty());
    const auto allShown = [&](const QImage& shot) {
        return std::all_of(buttons.begin(), buttons.end(),
                           [&](const TButton& b) { return ShowsPicture(shot, b.rect, b.expected); });
    };
    // Under X the screen holds the window's pixels only once the server has drawn them, which a
    // loaded machine may delay.
    QCoreApplication::processEvents();
    QImage shot = Grab(frame);
    // Polls every 50 ms, for 5 seconds at most, and stops as soon as all pictures are found. A
    // timeout is not a failure here: the loop below checks each button on the last shot and names
    // those that are missing.
    for (QDeadlineTimer deadline(5000); !allShown(shot) && !deadline.hasExpired(); shot = Grab(frame))
        QTest::qWait(50);
    for (const TButton& b : buttons) {
        EXPECT_TRUE(ShowsPicture(shot, b.rect, b.expected)) << "toolbar " << b.bar << " button " << b.id;
    }
    // And the match is a real one: the Open button does not show Save's picture.
    CToolBarBase& main = *frame.GetToolBar(0);
    QWidget* open = main.widgetForAction(main.GetButtonAction(1));
    // Guards the comparison below: if the buttons were reordered, it would no longer be about the
    // Open button.
    ASSERT_EQ(main.GetButtonId(1), 57601u);
    EXPECT_FALSE(ShowsPicture(shot, QRect(open->mapTo(&frame, QPoint(0, 0)), open->size()),
                              CIconSet::CommandIcon(57603).pixmap(CIconSet::kToolbarSize, 1.0).toImage()));

    frame.ShowObjectsManager(true);
    auto* manager = dynamic_cast<CObjectsManagerWnd*>(frame.GetObjectsManager());
    ASSERT_NE(manager, nullptr);
    manager->resize(500, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manager));
    QCoreApplication::processEvents();
    CObjectsTreeView& tree = *manager->GetTree();
    // The icon rectangles are read right after this, so the layout must not be left waiting for
    // the event loop.
    tree.LayoutNow();
    // Each node in view with the picture its item should show.
    struct TIcon
    {
        std::string name;
        int32_t icon;
        QRect rect;
    };
    std::vector<TIcon> icons;
    // A std::function and not a plain lambda, because the walk calls itself for the children of
    // each group.
    std::function<void(CNodeObj*)> walk = [&](CNodeObj* node) {
        const QStandardItem* item = manager->FindTreeItemByData(node);
        const int32_t icon = node->GetIconIndex();
        // A node is passed over if it has no row in the tree, has no icon, which a negative index
        // tells, or is inactive.
        if (item && icon >= 0 && !node->HasFlags(kNodeInactive)) {
            const QRect r = tree.IconRect(item->index());
            // Only icons wholly within the viewport count. A row cut off by the edge or scrolled
            // away could not show its whole picture.
            if (tree.viewport()->rect().contains(r))
                icons.push_back({node->GetName().toStdString(), icon,
                                 QRect(tree.viewport()->mapTo(manager, r.topLeft()), r.size())});
        }
        // Children are walked even when their group was passed over above, so a group without an
        // icon does not hide the nodes beneath it.
        if (CGroupObj* group = node->AsGroupObj())
            for (int32_t c = 0; c < group->GetChildCount(); ++c)
                walk(group->GetChildAt(c));
    };
    walk(doc.GetPackageRoot());
    const auto iconShown = [&](const QImage& shot, const TIcon& i) {
        return ShowsPicture(shot, i.rect, CIconSet::NodeIcon(i.icon));
    };
    QImage list = Grab(*manager);
    // The same wait as for the toolbars, with a deadline of its own. An empty list would end it at
    // once, which is why the count of different icons is checked at the end.
    for (QDeadlineTimer deadline(5000);
         !std::all_of(icons.begin(), icons.end(), [&](const TIcon& i) { return iconShown(list, i); }) &&
         !deadline.hasExpired();
         list = Grab(*manager))
        QTest::qWait(50);
    // A set, so that many nodes with the same picture count as one.
    std::set<int32_t> shown;
    for (const TIcon& i : icons) {
        EXPECT_TRUE(iconShown(list, i)) << i.name << " icon " << i.icon;
        shown.insert(i.icon);
    }
    // The room's structure and the sample's blocks at least.
    EXPECT_GE(shown.size(), 3u);
    frame.ShowObjectsManager(false);
}
