// The program's panels with the views installed: the sample project opens in plan views, and a
// block of it is painted where each view's mapping puts it.
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "app/MultiPanelWnd.h"
#include "app/PanelView.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/NodeObj.h"
#include "views/2DView.h"
#include "views/3DView.h"
#include "views/DrawList.h"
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
    CProgramFolder folder;
    CStartedApp started{folder, false, {kSample}};
    CMainFrameWnd& frame = started.Frame();
    CMultiPanelWnd* area = frame.GetPanelArea();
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

} // namespace
