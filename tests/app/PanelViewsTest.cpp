// The program's panels with the views and the frame's parts installed: the sample project opens in
// plan views, a block of it is painted where each view's mapping puts it, and an edit from the
// control bar shows in every view at once.
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "app/MultiPanelWnd.h"
#include "app/ParametersBar.h"
#include "app/PckgModeBar.h"
#include "app/SizePages.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "dialogs/DialogTestSupport.h"
#include "document/FernixDoc.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "views/2DView.h"
#include "views/3DView.h"
#include "views/DrawList.h"
#include "views/PanelView.h"
#include "views/PanelViewFactory.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>

#include <memory>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

const QString kSample = QStringLiteral(FX_SOURCE_DIR "/resources/samples/Sample.hqd");

// The views' factory installed for a scope, as the program installs it at start-up.
class CPanelViewsScope
{
public:
    CPanelViewsScope() : m_previous(SetPanelViewFactory(&CreateProjectionView)) {}
    ~CPanelViewsScope() { SetPanelViewFactory(m_previous); }

private:
    TPanelViewFactory m_previous;
};

// The program's own parameters bar and objects manager for a scope.
class CProgramPartsScope
{
public:
    CProgramPartsScope() : m_saved(GetFrameParts()) { InstallFrameParts(); }
    ~CProgramPartsScope() { GetFrameParts() = m_saved; }

private:
    TFrameParts m_saved;
};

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
        std::unique_ptr<QWidget> widget(view->GetWidget());
        EXPECT_EQ(view->GetProjection(), projection);
        const bool plan = dynamic_cast<C2DView*>(view) != nullptr;
        EXPECT_EQ(plan, projection != IPanelView::kPerspective) << projection;
        EXPECT_EQ(dynamic_cast<C3DView*>(view) != nullptr, !plan) << projection;
        EXPECT_NE(view->GetViewHistory(), nullptr) << projection;
    }
    EXPECT_EQ(CreateProjectionView(-1, noDocument, nullptr), nullptr);
    EXPECT_EQ(CreateProjectionView(7, noDocument, nullptr), nullptr);
}

// The program started on the sample with the views installed, its frame shown.
class PanelViewsOfTheSample : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.showNormal();
        frame.resize(1200, 900);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QApplication::setActiveWindow(&frame);
    }

    CPanelViewsScope views;
    CProgramPartsScope parts;
    CProgramFolder folder;
    CStartedApp started{folder, false, {kSample}};
    CMainFrameWnd& frame = started.Frame();
    CMultiPanelWnd* area = frame.GetPanelArea();
    CFernixDoc& doc = *started.App().GetActiveDocument();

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
        NodeFrame frame;
        EXPECT_TRUE(doc.GetFrameInCurrentContainer(node, frame));
        TBox3d box;
        node->GetBox(box, frame);
        return box;
    }
    // Where a plan view paints a model point, in the area's coordinates.
    QPoint InArea(C2DView& view, const TPoint3d& model) const
    {
        const TPoint3d v = view.GetViewFrame().LocalToParent(model);
        return view.GetCanvas()->mapTo(area, view.GetWorldDC().ToDevice(v.x, v.y));
    }
};

TEST_F(PanelViewsOfTheSample, PlanViewsPaintItsBlockWhereTheirMappingSays)
{

    // The first start: the top plan beside the perspective.
    EXPECT_NE(dynamic_cast<C2DView*>(area->GetPanelView(0)), nullptr);
    EXPECT_EQ(area->GetPanelProjection(0), 2);
    EXPECT_NE(dynamic_cast<C3DView*>(area->GetPanelView(1)), nullptr);

    area->SetLayout(0);
    const int32_t projections[CMultiPanelWnd::kPanelCount] = {0, 2, 4, 1};
    for (int panel = 0; panel < CMultiPanelWnd::kPanelCount; ++panel)
        ASSERT_TRUE(area->SetPanelProjection(panel, projections[panel])) << panel;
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
        const TDeviceRect r = view->GetWorldDC().GetDeviceRect(block->box);
        ASSERT_GE(r.right - r.left, 5) << panel;
        ASSERT_GE(r.bottom - r.top, 5) << panel;
        const auto inArea = [&](int x, int y) { return view->GetCanvas()->mapTo(area, QPoint(x, y)); };
        const QPoint centre = inArea((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_EQ(QColor(shot.pixel(centre)), blockColour) << panel;
        // Just beyond the block's right edge the room shows, not the block.
        EXPECT_NE(QColor(shot.pixel(inArea(r.right + 2, (r.top + r.bottom) / 2))), blockColour) << panel;
    }
}

TEST_F(PanelViewsOfTheSample, EnterHandsTheKeyboardToTheParametersPaneAndTheCaptionMenuShowsTheMaximisedPanel)
{
    auto* view = dynamic_cast<C2DView*>(area->GetPanelView(0));
    ASSERT_NE(view, nullptr);
    view->GetCanvas()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(view->GetCanvas()->hasFocus());
    QTest::keyClick(view->GetCanvas(), Qt::Key_Return);
    auto* pane = frame.findChild<QDockWidget*>(QStringLiteral("%1").arg(CMainFrameWnd::kParametersBarId));
    ASSERT_NE(pane, nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == pane->widget() || pane->widget()->isAncestorOf(focus));

    for (bool maximised : {false, true}) {
        if (area->IsMaximized() != maximised)
            area->ToggleMaximized();
        std::unique_ptr<QMenu> menu(view->GetCaptionMenu());
        ASSERT_NE(menu, nullptr);
        auto* item = menu->findChild<QAction*>(QStringLiteral("command-32902"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isChecked(), maximised);
    }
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
    const TPoint3d room = doc.GetPackageRoot()->GetSize();
    // Half as wide, and to the front of the room where nothing stands.
    const double width = (before.xmax - before.xmin) / 2, depth = before.zmax - before.zmin;
    const double z = room.z - depth - 0.1;
    ASSERT_GT(z, before.zmax) << "the sample has no room for the test's move";
    CPckgModeBar& bar = PackageBar();
    CUnitsTable* units = GetAppFacade().GetUnitsTable();
    TypeText(*bar.GetPage(bar.GetCurrentPage()), CSizePageBase::kDx, FormatFieldUnitValue(width, units, CUnitsTable::qLength));
    TypeText(bar, CPckgModeBar::kZ, FormatFieldUnitValue(z, units, CUnitsTable::qLength));
    auto* view3d = dynamic_cast<C3DView*>(area->GetPanelView(1));
    ASSERT_NE(view3d, nullptr);
    const TPoint3d newCentre{before.xmin + width / 2, (before.ymin + before.ymax) / 2, z + depth / 2};
    const QImage frame3dBefore = view3d->HasGLContext() ? view3d->GrabFrame() : QImage();
    Click(bar, CPckgModeBar::kApply);
    ASSERT_NEAR(BoxOf(block).xmax - BoxOf(block).xmin, width, 1e-6);
    QApplication::processEvents();

    const QImage shot = area->grab().toImage();
    const QColor background = ColorOfRef(GetAppFacade().GetColor(0));
    const TPoint3d oldCentre{(before.xmin + before.xmax) / 2, newCentre.y, (before.zmin + before.zmax) / 2};
    for (int panel : {0, 2}) {
        auto* view = dynamic_cast<C2DView*>(area->GetPanelView(panel));
        ASSERT_NE(view, nullptr);
        EXPECT_NE(QColor(shot.pixel(InArea(*view, newCentre))), background) << "new place, panel " << panel;
        // Seen from the left, the other blocks stand behind the old place.
        if (panel == 0)
            EXPECT_EQ(QColor(shot.pixel(InArea(*view, oldCentre))), background) << "old place";
        // The frame hugs the block where it is now.
        const TRect r = view->GetSelectionFrame().GetRect();
        const QPoint a = view->GetCanvas()->mapFrom(area, InArea(*view, {before.xmin, before.ymin, z}));
        const QPoint b = view->GetCanvas()->mapFrom(area, InArea(*view, {before.xmin + width, before.ymax, z + depth}));
        EXPECT_NEAR(r.left, std::min(a.x(), b.x()), 1) << panel;
        EXPECT_NEAR(r.right, std::max(a.x(), b.x()), 1) << panel;
        EXPECT_NEAR(r.top, std::min(a.y(), b.y()), 1) << panel;
        EXPECT_NEAR(r.bottom, std::max(a.y(), b.y()), 1) << panel;
    }
    if (!view3d->HasGLContext())
        return; // the 3-D pixels are looked at on the X server's run
    const TPoint3d p = view3d->ProjectToClient(newCentre);
    const QPoint at(static_cast<int>(p.x), static_cast<int>(p.y));
    const QColor was = frame3dBefore.pixelColor(at);
    const QColor now = view3d->GrabFrame().pixelColor(at);
    // Solid blocks are red and blue alike, well above green; the floor there was not.
    EXPECT_FALSE(std::abs(was.red() - was.blue()) < 12 && was.red() > was.green() + 30) << was.name().toStdString();
    EXPECT_NEAR(now.red(), now.blue(), 12) << now.name().toStdString();
    EXPECT_GT(now.red(), now.green() + 30) << now.name().toStdString();
}

} // namespace
