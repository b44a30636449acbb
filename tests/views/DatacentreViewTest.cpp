// The data-centre equipment in the plan views, by their pixels: a rack and a CRAC drawn through
// their body mesh, a CRAC's air arrows, the red cross of a unit that is off, and the tile grid
// over a new project's raised floor.
#include "views/ViewTestSupport.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/DatacentreServices.h"
#include "datacentre/Rack.h"
#include "datacentre/ui/DatacentreRender.h"
#include "document/DocHints.h"
#include "document/DocViewState.h"
#include "foundation/AppFacade.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "views/2DView.h"
#include "views/DrawList.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class DatacentreViewTest : public ::testing::Test
{
protected:
    DatacentreViewTest() { doc.GetViewState().SetMouseMode(CDocViewState::kSelect); }

    template <class Unit>
    Unit* Place(TPoint3d at)
    {
        fx::RefPtr<Unit> unit(new Unit);
        unit->GetFrame().translation = at;
        doc.GetPackage()->GetInterior()->AddChild(unit);
        unit->Rebuild();
        return unit.Get();
    }
    QImage Plan(int projection)
    {
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        view = MakePlanView(doc, projection, {500, 500});
        return view->RenderImage();
    }
    // The projection that looks down the room's vertical axis.
    static int TopProjection()
    {
        for (int p = 0; p < 6; ++p)
            if (C2DView::MakeViewFrame(p).map.axis[2] == 1)
                return p;
        return -1;
    }
    QColor Background() const { return ColorOfRef(GetAppFacade().GetColor(0)); }

    // The equipment's answers to the document, so that the new project gets its raised floor.
    CDatacentreDocServices services{TDocObjectServicesSlot::Get()};
    TServiceScope<IDocObjectServices> installed{&services};
    CViewsTestApp app;
    CViewTestDoc doc{app, {6, 3, 6}};
    std::unique_ptr<C2DView> view;
};

TEST_F(DatacentreViewTest, TheUnitsThatMoveAirFindTheirRenderer)
{
    CCRAC crac;
    CRack rack;
    CCoolDevice device;
    for (const CObject* unit : {static_cast<const CObject*>(&crac), static_cast<const CObject*>(&rack),
                                static_cast<const CObject*>(&device)}) {
        EXPECT_EQ(FindPlanRender(unit), &GetDatacentreRender());
    }
}

TEST_F(DatacentreViewTest, ARackAndACracFillTheirOutlinesInTheFrontPlan)
{
    Place<CRack>({1, 0.3048, 2});
    Place<CCRAC>({3, 0.3048, 2});
    const QImage image = Plan(0);
    const QColor background = Background();
    EXPECT_NE(image.pixelColor(PlanPixelOf(*view, {1.3, 1.2, 2})), background); // inside the rack
    EXPECT_NE(image.pixelColor(PlanPixelOf(*view, {3.8, 1.2, 2})), background); // inside the CRAC
    EXPECT_EQ(image.pixelColor(PlanPixelOf(*view, {2.3, 1.2, 2})), background); // between them
}

TEST_F(DatacentreViewTest, ACracsBottomOutletsShowTheirArrowsInTheFrontPlan)
{
    Place<CCRAC>({2, 0.5, 2});
    const QImage image = Plan(0);
    // The arrow runs down to the outlet's centre on the bottom face, inside the unit's fill.
    const QColor fill = image.pixelColor(PlanPixelOf(*view, {2.9, 1.4, 2}));
    const double x = 2 + 0.3 + 0.2;
    bool arrow = false;
    for (int dx = -1; dx <= 1 && !arrow; ++dx) {
        const QPoint p = PlanPixelOf(*view, {x, 0.5 + 0.15, 2}) + QPoint(dx, 0);
        arrow = image.pixelColor(p) != fill;
    }
    EXPECT_TRUE(arrow);
    // Between the two outlets there is none.
    EXPECT_EQ(image.pixelColor(PlanPixelOf(*view, {2.9, 0.5 + 0.15, 2})), fill);
}

TEST_F(DatacentreViewTest, AUnitThatIsOffIsCrossedOutInRedSeenFromAbove)
{
    const int top = TopProjection();
    ASSERT_GE(top, 0);
    CRack* rack = Place<CRack>({2, 0.3048, 3});
    static_cast<CRackLayout*>(rack->GetLayoutForWrite())->IsOff = true;
    rack->Rebuild();
    const QImage image = Plan(top);
    // The cross's centre lies on both lines: the middle of the top face (z behind the front).
    const QPoint centre = PlanPixelOf(*view, {2 + 0.3048, 0.3048 + 1.9812, 3 - 0.508});
    bool red = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            red = red || image.pixelColor(centre + QPoint(dx, dy)) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
}

TEST_F(DatacentreViewTest, ANewProjectsRaisedFloorDrawsTheTileGridFromAbove)
{
    const int top = TopProjection();
    ASSERT_GE(top, 0);
    const QImage image = Plan(top);
    // A line of the grid at every tile; between the lines the floor's own fill.
    const QColor grid = ColorOfRef(0x404040);
    int onLines = 0;
    for (int k = 1; k <= 8; ++k)
        onLines += image.pixelColor(PlanPixelOf(*view, {k * 0.6096, 0.3048, 1.5})) == grid;
    EXPECT_GE(onLines, 6);
    EXPECT_NE(image.pixelColor(PlanPixelOf(*view, {0.3, 0.3048, 1.5})), grid);
}

} // namespace
