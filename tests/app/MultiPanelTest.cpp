// The client area: every layout's rectangles, unknown layouts and projections, the panel keys,
// the maximised mode, the switch bar and the replacement of a panel's view.
#include "app/MultiPanelWnd.h"
#include "app/SwitchBar.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/WindowLayout.h"
#include "views/PanelView.h"
#include "views/PlaceholderView.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A client area in a window of its own, shown and active, on a document of its own.
class MultiPanelTest : public ::testing::Test
{
protected:
    // Can be called more than once in a test; each call replaces the window and the area, while
    // the document and the layout member are kept.
    void Make(int layoutId, std::array<int32_t, 4> projections = {2, 6, 6, 6})
    {
        layout.panelLayout = layoutId;
        layout.panelProjections = projections;
        // The area a previous Make built leaves the listeners before it goes.
        if (area)
            GetAppFacade().GetUpdateListeners().Remove(area.get());
        // The area is a child widget of the old window and is also owned by its own pointer, so it
        // must go first. Otherwise the window would delete it and the pointer would delete it
        // again.
        area.reset();
        window = std::make_unique<QWidget>();
        auto* box = new QVBoxLayout(window.get());
        box->setContentsMargins(0, 0, 0, 0);
        area = std::make_unique<CMultiPanelWnd>(layout, &doc, nullptr, window.get());
        box->addWidget(area.get());
        // Updates from the document reach the area only through this list, which the test fills in
        // place of the program's frame.
        GetAppFacade().GetUpdateListeners().Add(area.get());
        window->resize(300, 200);
        window->show();
        window->activateWindow();
        // Keyboard focus is only given in an active window, and the key and focus tests depend on
        // it. A failure here returns from Make, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Odd sizes make the halves equal around a one-pixel gap: 301 is 150 + 1 + 150 and 201 is
        // 100 + 1 + 100. The events that follow let the resize reach the panels.
        area->setFixedSize(301, 201);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The pointer is null when a test ends without having built an area.
        if (area)
            GetAppFacade().GetUpdateListeners().Remove(area.get());
        area.reset();
        window.reset();
    }
    std::vector<int> ShownPanels() const
    {
        std::vector<int> shown;
        // Panels hidden by the layout still have a view and a widget, so the visibility of the
        // widget decides, not its existence.
        for (int i = 0; i < 4; ++i)
            if (area->GetPanelView(i)->GetWidget()->isVisible())
                shown.push_back(i);
        return shown;
    }

    // Declared before the area, which keeps a pointer to it, so that the document is destroyed
    // after the area.
    CFernixDoc doc;
    CWindowLayout layout;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<CMultiPanelWnd> area;
};

TEST_F(MultiPanelTest, EveryLayoutDividesTheAreaWithOnePixelGaps)
{
    // W = 301, H = 201: right and bottom are exclusive.
    struct Case
    {
        int layout;
        std::vector<int> shown;
        std::array<TRect, 4> rects; // only the shown ones are compared
    };
    // Where the space does not divide evenly the parts differ by a pixel. In layout 1 the column
    // is 67 + 1 + 66 + 1 + 66 = 201 high; in layout 2 the row is 100 + 1 + 99 + 1 + 100 = 301
    // wide.
    const Case cases[] = {
        {0, {0, 1, 2, 3}, {TRect{0, 0, 150, 100}, {151, 0, 301, 100}, {0, 101, 150, 201}, {151, 101, 301, 201}}},
        {1, {0, 1, 2, 3}, {TRect{102, 0, 301, 201}, {0, 0, 101, 67}, {0, 68, 101, 134}, {0, 135, 101, 201}}},
        {2, {0, 1, 2, 3}, {TRect{0, 68, 301, 201}, {0, 0, 100, 67}, {101, 0, 200, 67}, {201, 0, 301, 67}}},
        {3, {0, 1}, {TRect{0, 0, 150, 201}, {151, 0, 301, 201}, {}, {}}},
        {4, {0, 1}, {TRect{0, 0, 301, 100}, {0, 101, 301, 201}, {}, {}}},
        // Unknown layouts show their one panel over the whole area.
        {5, {0}, {TRect{0, 0, 301, 201}, {}, {}, {}}},
        {-1, {0}, {TRect{0, 0, 301, 201}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        Make(c.layout);
        EXPECT_EQ(ShownPanels(), c.shown) << c.layout;
        for (int i : c.shown) {
            EXPECT_EQ(area->GetPanelRect(i), c.rects[i]) << c.layout << " panel " << i;
            // The computed rectangle and the place the widget really has are checked separately,
            // since the first could be right without having been applied.
            EXPECT_EQ(area->GetPanelView(i)->GetWidget()->geometry(), c.rects[i].ToQRect()) << c.layout;
        }
        EXPECT_EQ(area->GetSwitchBar()->GetTabCount(), CMultiPanelWnd::GetPanelCount(c.layout));
    }
}

TEST_F(MultiPanelTest, DefaultsShowTopAndPerspectiveAndUnknownProjectionsFallBack)
{
    Make(3);
    EXPECT_EQ(area->GetPanelProjection(0), 2);
    EXPECT_EQ(area->GetPanelProjection(1), 6);
    // With projections 2, 6, 6, 6 the first panel showing projection 6 is panel 1.
    EXPECT_EQ(area->Get3DView(), area->GetPanelView(1));
    EXPECT_EQ(area->GetPanelView(4), nullptr);
    EXPECT_EQ(area->GetPanelProjection(4), -1);
    // A stored projection outside 0-6 becomes the panel's built-in one; setting one is refused.
    layout.defaultPanelProjections = {9, -1, 0, 7};
    // Only panel 2 has a usable value, 0, in both arrays. The others fall past the stored
    // projection and the stored default to the built-in 2, 6 and 6.
    Make(3, {7, -3, 0, 100});
    EXPECT_EQ(area->GetPanelProjection(0), 2);
    EXPECT_EQ(area->GetPanelProjection(1), 6);
    EXPECT_EQ(area->GetPanelProjection(2), 0);
    EXPECT_EQ(area->GetPanelProjection(3), 6);
    EXPECT_EQ(area->GetDefaultProjection(0), 2);
    EXPECT_EQ(area->GetDefaultProjection(3), 6);
    EXPECT_FALSE(area->SetPanelProjection(0, 7));
    area->SetDefaultProjection(0, 7);
    EXPECT_EQ(area->GetDefaultProjection(0), 2);
    CWindowLayout saved;
    area->SaveTo(saved);
    // What is saved are the projections in effect, not the bad values read, and the panels that
    // layout 3 hides are saved too.
    EXPECT_EQ(saved.panelProjections, (std::array<int32_t, 4>{2, 6, 0, 6}));
}

TEST_F(MultiPanelTest, PanelKeysWrapAndTheActivePanelFollowsTheFocus)
{
    Make(3);
    area->ActivatePanel(0);
    // The focus change has to be delivered before the focus widget is read below.
    QApplication::processEvents();
    ASSERT_EQ(area->GetActivePanel(), 0);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(area->GetActivePanel(), 1);
    // The focus widget is asked for again before each key, because the previous key moved the
    // focus to another panel's view. Layout 3 has two panels, so the step on from panel 1 wraps to
    // 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(area->GetActivePanel(), 0);
    // Qt reports Tab with Shift as a key of its own, Key_Backtab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(area->GetActivePanel(), 1);
    Make(0);
    area->ActivatePanel(3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(area->GetActivePanel(), 0);
    EXPECT_EQ(area->GetSwitchBar()->GetSelectedTab(), 0);
    EXPECT_EQ(doc.GetViewState().GetActiveView(), static_cast<IDocActiveView*>(area->GetPanelView(0)));
}

TEST_F(MultiPanelTest, MaximisedModeKeepsTheLayoutAndShowsOnlyTheActivePanel)
{
    Make(0);
    area->ActivatePanel(2);
    area->ToggleMaximized();
    EXPECT_TRUE(area->IsMaximized());
    // The layout is still 0 here; only the visibility of the other three panels has changed.
    EXPECT_EQ(ShownPanels(), std::vector<int>{2});
    EXPECT_TRUE(area->GetSwitchBar()->isVisible());
    const int h = area->GetSwitchBar()->height();
    EXPECT_GT(h, 0);
    // The switch bar takes the top h pixels and the panel gets the rest at full width, without a
    // gap between them.
    EXPECT_EQ(area->GetPanelRect(2), (TRect{0, h, 301, 201}));
    // A change of layout is ignored while a panel is maximised.
    area->SetLayout(3);
    EXPECT_EQ(area->GetLayout(), 0);
    // A click on a tab activates its panel; right of the last tab nothing happens.
    CSwitchBar* bar = area->GetSwitchBar();
    // Tabs are equally wide, so three widths plus two pixels lies just inside the fourth tab,
    // which is panel 3. Four widths plus two lies past the last one.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->GetTabWidth() * 3 + 2, 3));
    EXPECT_EQ(area->GetActivePanel(), 3);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->GetTabWidth() * 4 + 2, 3));
    EXPECT_EQ(area->GetActivePanel(), 3);
    EXPECT_EQ(bar->GetLabels(), (QStringList{"Panel 1", "Panel 2", "Panel 3", "Panel 4"}));
    area->ToggleMaximized();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(ShownPanels(), (std::vector<int>{0, 1, 2, 3}));
}

// Counts the document-replaced hints the area's document sends.
class CReplacedCounter : public IUpdateListener
{
public:
    int count = 0;
    // Adds one for each notification with the bit set, whatever other bits come with it, so a hint
    // sent twice would show.
    void OnDocUpdate(const void*, uint32_t low, uint32_t, CObject*) override { count += (low & 0x20) ? 1 : 0; }
};

TEST_F(MultiPanelTest, ReplacingTheActivePanelsViewKeepsTheFocusThereAndTellsOnce)
{
    Make(3);
    area->ActivatePanel(1);
    QApplication::processEvents();
    CReplacedCounter counter;
    GetAppFacade().GetUpdateListeners().Add(&counter);
    ASSERT_TRUE(area->SetPanelProjection(1, 0));
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(area->GetPanelProjection(1), 0);
    EXPECT_EQ(area->GetActivePanel(), 1);
    EXPECT_TRUE(area->GetPanelView(1)->IsActiveView());
    // The projections are now 2, 0, 6, 6, so the first panel with projection 6 is panel 2, which
    // layout 3 does not show.
    EXPECT_EQ(area->Get3DView(), area->GetPanelView(2)); // hidden panels count too
    // Another panel's replacement leaves the focus where it is.
    ASSERT_TRUE(area->SetPanelProjection(0, 6));
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(area->GetActivePanel(), 1);
    EXPECT_TRUE(area->GetPanelView(1)->IsActiveView());
    GetAppFacade().GetUpdateListeners().Remove(&counter);
}

TEST_F(MultiPanelTest, AnInstalledFactoryMakesTheViews)
{
    int made = 0;
    // The call hands back the factory it replaces. That one is put back at the end, because the
    // new one refers to a local counter of this test.
    const TPanelViewFactory previous = SetPanelViewFactory([&](int32_t projection, CFernixDoc* d, QWidget* parent) {
        ++made;
        return new CPlaceholderView(projection, d, parent);
    });
    Make(3);
    // Layout 3 shows two panels, yet views are made for all four.
    EXPECT_EQ(made, 4);
    SetPanelViewFactory(previous);
    EXPECT_EQ(CreatePanelView(7, &doc, nullptr), nullptr);
}

} // namespace
