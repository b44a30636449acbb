// The plan view over small rooms built in code: items and their order, colours and pixels where
// the mapping puts a box, picking, the wheel, the status texts, tile labels, resets and printing.
#include "views/ViewTestSupport.h"

#include "boards/NewPcbObj.h"
#include "boards/ui/BoardLayerPainter.h"
#include "document/DocHints.h"
#include "document/DocViewState.h"
#include "document/PreprocModelData.h"
#include "document/TreeBuilders.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ValueAxis.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FANx.h"
#include "model/services/BoardServices.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "views/2DView.h"
#include "views/DrawList.h"
#include "views/RulerWnd.h"
#include "views/ViewUndoQueue.h"

#include <QtCore/QEvent>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Goes from the kind to its type id, then to the application's colour table, so the expected
// colours follow that table and no test has to spell out a literal RGB value for a kind.
QColor KindColour(int kind)
{
    return ColorOfRef(GetAppFacade().GetColor(GetKindTypeId(kind)));
}

// Common ground for the plan view tests: a room of 10 x 10 x 10 and a mouse mode set to select. A
// test adds components, calls Changed() and only then makes a view, so that the view is built from
// up-to-date model data.
class PlanViewTest : public ::testing::Test
{
protected:
    PlanViewTest() { doc.GetViewState().SetMouseMode(CDocViewState::kSelect); }

    CGroupObj* Interior() { return doc.GetPackage()->GetInterior(); }
    // The items of the objects the test put into the room (its six sides have items too).
    std::vector<C2DDrawItem*> InteriorItems(C2DView& view)
    {
        // The pointers are borrowed from the view's draw list, which owns the items. Use them only
        // while that view lives and its list has not been rebuilt.
        std::vector<C2DDrawItem*> items;
        for (const auto& item : view.GetDrawList().GetItems())
            if (IsNodeInSubtree(item->GetNode(), Interior()))
                items.push_back(item.get());
        return items;
    }
    // The room's sides out of the way of picks.
    void HideRoomSides()
    {
        // A throwaway view serves only to list the drawn items. The hidden flag is set on the
        // document's nodes, so it outlasts this view; call Changed() afterwards so that the next
        // view is built from data that know of it.
        const auto view = MakeView(0);
        for (const auto& item : view->GetDrawList().GetItems())
            if (!IsNodeInSubtree(item->GetNode(), Interior()))
                item->GetNode()->SetFlags(item->GetNode()->GetFlags() | kNodeHidden);
    }
    // The model changed: the model data is built anew and every view follows.
    void Changed() { doc.NotifyUpdate(nullptr, kHintTreeStructure); }
    std::unique_ptr<C2DView> MakeView(int projection, QSize size = {400, 400})
    {
        return MakePlanView(doc, projection, size);
    }
    static QPoint PixelOf(C2DView& view, const TPoint3d& model) { return PlanPixelOf(view, model); }

    // Declared before doc because doc is constructed with it; members are destroyed in reverse
    // order, so app also outlives the document.
    CViewsTestApp app;
    CViewTestDoc doc{app, {10, 10, 10}};
};

TEST_F(PlanViewTest, ViewFramesShowTheRightModelAxes)
{
    // h and v name the model axis shown across and up the screen (0 is x, 1 is y, 2 is z). hs and
    // vs are +1 where that axis grows to the right or upwards and -1 where it runs the other way:
    // {2, 0, 1, 2, -1} puts x to the right and z growing downwards.
    struct TCase
    {
        int projection;
        int h, hs, v, vs;
    };
    // Front: x right, y up; Rear: x runs left; Top: x right, z down the screen...
    const TCase cases[] = {
        {0, 0, 1, 1, 1}, {1, 0, -1, 1, 1}, {2, 0, 1, 2, -1}, {3, 0, 1, 2, 1}, {4, 2, 1, 1, 1}, {5, 2, -1, 1, 1},
    };
    for (const TCase& c : cases)
    {
        auto view = MakeView(c.projection);
        EXPECT_EQ(view->GetModelAxis(0), c.h) << c.projection;
        EXPECT_EQ(view->GetScreenSign(0), c.hs) << c.projection;
        EXPECT_EQ(view->GetModelAxis(1), c.v) << c.projection;
        EXPECT_EQ(view->GetScreenSign(1), c.vs) << c.projection;
        EXPECT_TRUE(view->IsPlanView());
    }
}

TEST_F(PlanViewTest, ABoxPaintsItsKindColourWhereTheMappingPutsIt)
{
    // The block spans x 2 to 4 and y 2 to 5, so (3, 3.5) is the middle of its front face and (6,
    // 6) lies clear of it.
    AddComp(Interior(), kKindSBL, "block", {2, 2, 2}, {2, 3, 1});
    Changed();
    auto view = MakeView(0);
    // A guard for the index [0] used further down; ASSERT ends the test here if the list is not as
    // expected.
    ASSERT_EQ(InteriorItems(*view).size(), 1u);
    const QImage image = view->RenderImage();
    const QPoint inside = PixelOf(*view, {3, 3.5, 3});
    EXPECT_EQ(QColor(image.pixel(inside)), KindColour(kKindSBL));
    const QPoint outside = PixelOf(*view, {6, 6, 3});
    EXPECT_EQ(QColor(image.pixel(outside)), ColorOfRef(GetAppFacade().GetColor(0)));
    // The outline runs along the device rectangle's edge.
    const TDeviceRect r = view->GetWorldDC().GetDeviceRect(InteriorItems(*view)[0]->box);
    // Halfway down the left edge. Only a difference from the fill is asked for, so the test does
    // not fix the outline's colour.
    EXPECT_NE(QColor(image.pixel(r.left, (r.top + r.bottom) / 2)), KindColour(kKindSBL));
}

TEST_F(PlanViewTest, BoxItemsCarryTheVisibleEdgesOfTheirCutBoxes)
{
    // The model data make their edge lists only when a view asks for them.
    AddComp(Interior(), kKindSBL, "cut", {2, 2, 2}, {2, 2, 2});
    // Overlaps the first box in x 3 to 4 and y 3 to 4 over the same depth range, so one has to be
    // cut against the other.
    AddComp(Interior(), kKindSBL, "cutter", {3, 3, 2}, {2, 2, 2});
    Changed();
    auto view = MakeView(0);
    const std::vector<C2DDrawItem*> items = InteriorItems(*view);
    ASSERT_EQ(items.size(), 2u);
    for (const C2DDrawItem* item : items) {
        EXPECT_FALSE(item->segments.empty()) << item->GetNode()->GetName().toStdString();
    }
}

TEST_F(PlanViewTest, ARectangleAtTheBoxDepthIsDrawnAndPickedOverIt)
{
    // The plate has no thickness and lies at z = 3, exactly on the front face of the block, which
    // reaches from z = 2 to 3. It is added first, so finding it second in the list shows that the
    // sort moved it, not the order of insertion.
    AddComp(Interior(), kKindPLT, "plate", {2, 2, 3}, {2, 2, 0}, kShapeRect);
    AddComp(Interior(), kKindSBL, "block", {2, 2, 2}, {2, 2, 1});
    Changed();
    auto view = MakeView(0);
    const std::vector<C2DDrawItem*> items = InteriorItems(*view);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetShapeIndex(), kShapeBox);
    EXPECT_EQ(items[1]->GetShapeIndex(), kShapeRect);
    // The pixel is covered by both items; the pick has to go to the one drawn last, which is the
    // one the user sees.
    CNodeObj* picked = view->GetDrawList().HitTest(view->GetWorldDC(), PixelOf(*view, {3, 3, 3}));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->GetName(), QStringLiteral("plate"));
}

// Checks the sort alone, without a document or view. Items are expected by ascending zmax, and
// within one depth group by zone depth, with boxes before rectangles; what still ties keeps its
// incoming order. Later items are painted over earlier ones.
TEST(DrawListSort, DepthGroupsChainWithinTheToleranceAndKeepTheirOrder)
{
    struct TItem
    {
        const char* name;
        double zmax;
        int shape;
        int zoneDepth;
    };
    struct TCase
    {
        const char* name;
        std::vector<TItem> items;
        std::vector<const char*> order;
    };
    // Two neighbouring depths no further apart than this belong to one group. In the chain case 0
    // and 0.016 differ by more, but 0.008 links them, so the rectangle at 0 still comes after both
    // boxes.
    const double t = 0.01;
    const std::vector<TCase> cases = {
        {"rectangle over box", {{"r", 1, kShapeRect, 0}, {"b", 1, kShapeBox, 0}}, {"b", "r"}},
        {"deeper last", {{"far", 2, kShapeBox, 0}, {"near", 1, kShapeBox, 0}}, {"near", "far"}},
        {"nested zone over its parent", {{"inner", 1, kShapeBox, 2}, {"outer", 1, kShapeBox, 1}}, {"outer", "inner"}},
        {"equal keys keep the data's order", {{"a", 1, kShapeBox, 0}, {"b", 1, kShapeBox, 0}, {"c", 1, kShapeBox, 0}}, {"a", "b", "c"}},
        // 0, 0.008 and 0.016 chain into one group although the ends lie 1.6 tolerances apart.
        {"a chain is one group", {{"r", 0, kShapeRect, 0}, {"b1", 0.008, kShapeBox, 0}, {"b2", 0.016, kShapeBox, 0}}, {"b1", "b2", "r"}},
        {"groups apart stay apart", {{"r", 0, kShapeRect, 0}, {"b", 0.5, kShapeBox, 0}}, {"r", "b"}},
    };
    for (const TCase& c : cases)
    {
        std::vector<std::unique_ptr<C2DDrawItem>> items;
        // Keyed by the item's address, which stays the same while the sort moves the owning
        // pointers about in the vector.
        std::map<const C2DDrawItem*, const char*> names;
        for (const TItem& i : c.items)
        {
            auto item = std::make_unique<C2DDrawItem>();
            // Each item gets its own record, since the shape the sort looks at is held there and
            // not in the draw item itself.
            auto record = fx::MakeRef<CPreprocObj>();
            record->m_nShape = i.shape;
            item->object = record;
            item->box.zmin = 0;
            item->box.zmax = i.zmax;
            item->zoneDepth = i.zoneDepth;
            names[item.get()] = i.name;
            items.push_back(std::move(item));
        }
        SortDrawItemsByDepth(items, t);
        // Collected as std::string so that the vectors are compared by text; comparing const char*
        // would compare addresses.
        std::vector<std::string> got, want;
        for (const auto& item : items)
            got.push_back(names[item.get()]);
        for (const char* n : c.order)
            want.push_back(n);
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST_F(PlanViewTest, AWireframeIsPickedOnlyNearItsOutline)
{
    // The frame spans 2 to 6 in x and y, so (4, 4) is its middle and (2, 4) lies halfway up its
    // left edge.
    CCompObj* frame = AddComp(Interior(), kKindSBL, "frame", {2, 2, 2}, {4, 4, 1});
    HideRoomSides();
    // The flag is added to those already set, and before Changed(), so that the rebuilt model data
    // see a wireframe.
    frame->SetFlags(frame->GetFlags() | kNodeWireframe);
    Changed();
    auto view = MakeView(0);
    C2DDrawList& list = view->GetDrawList();
    // With the room's sides hidden nothing else can answer here, so a null result means that the
    // inside of the wireframe lets the pick through.
    EXPECT_EQ(list.HitTest(view->GetWorldDC(), PixelOf(*view, {4, 4, 3})), nullptr);
    const QPoint edge = PixelOf(*view, {2, 4, 3});
    EXPECT_EQ(list.HitTest(view->GetWorldDC(), edge), frame);
    // These two lines fix the reach of the outline: 2 pixels inwards from the edge still hit the
    // frame, 3 pixels no longer do.
    EXPECT_EQ(list.HitTest(view->GetWorldDC(), edge + QPoint(2, 0)), frame);
    EXPECT_EQ(list.HitTest(view->GetWorldDC(), edge + QPoint(3, 0)), nullptr);
}

TEST_F(PlanViewTest, ThePackageIsPickedNearItsOutline)
{
    HideRoomSides();
    Changed();
    auto view = MakeView(0);
    C2DDrawList& list = view->GetDrawList();
    ASSERT_TRUE(list.IsContainerPackage());
    // The point (0, 5) is on the left edge of the 10 x 10 room and yields the package itself; the
    // middle of the room yields nothing, although the package encloses it.
    EXPECT_EQ(list.HitTest(view->GetWorldDC(), PixelOf(*view, {0, 5, 5})), doc.GetPackage());
    EXPECT_EQ(list.HitTest(view->GetWorldDC(), PixelOf(*view, {5, 5, 5})), nullptr);
}

// A draw-list owner that counts the redraws it is asked for.
class CCountingOwner : public I2DDrawListOwner
{
public:
    // The document is kept by reference and must outlive the owner. The frame is copied, so it
    // does not depend on the view it was taken from.
    CCountingOwner(CFernixDoc& doc, const NodeFrame& frame) : m_doc(doc), m_frame(frame) {}
    CFernixDoc* GetDrawDocument() const override { return &m_doc; }
    const NodeFrame& GetViewFrame() const override { return m_frame; }
    // Counts instead of repainting, which makes the number of redraw requests something a test can
    // compare.
    void InvalidateView() override { ++invalidations; }
    int invalidations = 0;

private:
    CFernixDoc& m_doc;
    NodeFrame m_frame;
};

TEST_F(PlanViewTest, HoveringRedrawsOncePerObject)
{
    AddComp(Interior(), kKindSBL, "block", {2, 2, 2}, {2, 2, 1});
    HideRoomSides();
    Changed();
    auto view = MakeView(0);
    CCountingOwner owner(doc, view->GetViewFrame());
    // A second list beside the view's own, so that its redraw requests go to the counting owner.
    // The view is used only for its mapping and frame.
    C2DDrawList list(owner);
    // No view fills this list, so it has to be refreshed by hand before the first hit test.
    list.Refresh();
    const QPoint a = PixelOf(*view, {3, 3, 3});
    list.HitTest(view->GetWorldDC(), a);
    ASSERT_NE(list.GetHoveredObject(), nullptr);
    // The hover went from nothing to the block, which is one change and therefore one redraw.
    EXPECT_EQ(owner.invalidations, 1);
    // Both moves stay on the same block, so the hovered object does not change and the count must
    // stay at 1.
    list.HitTest(view->GetWorldDC(), a + QPoint(1, 0));
    list.HitTest(view->GetWorldDC(), a + QPoint(2, 1));
    EXPECT_EQ(owner.invalidations, 1);
    // Leaving the block is a change too, from the block to nothing, and brings the count to 2.
    // This needs the room's sides hidden, or one of them could be hovered at (8, 8).
    list.HitTest(view->GetWorldDC(), PixelOf(*view, {8, 8, 3}));
    EXPECT_EQ(list.GetHoveredObject(), nullptr);
    EXPECT_EQ(owner.invalidations, 2);
}

TEST_F(PlanViewTest, CollectInRectTakesWhatTheBandMeets)
{
    AddComp(Interior(), kKindSBL, "a", {1, 1, 1}, {1, 1, 1});
    AddComp(Interior(), kKindSBL, "b", {7, 7, 1}, {1, 1, 1});
    Changed();
    auto view = MakeView(0);
    std::vector<CNodeObj*> found;
    // Model y runs up the screen, so the point with the larger y is the top left corner. The band
    // covers 0.5 to 2.5 both ways: it encloses box a at 1 to 2 and stays clear of box b at 7 to 8.
    const QPoint p0 = PixelOf(*view, {0.5, 2.5, 0}), p1 = PixelOf(*view, {2.5, 0.5, 0});
    view->GetDrawList().CollectInRect(view->GetWorldDC(), QRect(p0, p1), found);
    // The room's sides have items too and may meet the band, so they are dropped before counting.
    found.erase(std::remove_if(found.begin(), found.end(), [&](CNodeObj* n) { return !IsNodeInSubtree(n, Interior()); }),
                found.end());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetName(), QStringLiteral("a"));
    // The vector still holds box a from the first call. An empty result therefore shows both that
    // a band without size takes nothing and that the call clears what was in its output.
    view->GetDrawList().CollectInRect(view->GetWorldDC(), QRect(p0, QSize(0, 0)), found);
    EXPECT_TRUE(found.empty());
}

TEST_F(PlanViewTest, OpeningsAreCheckeredOverWhatLiesBelow)
{
    // A rectangle without thickness over an otherwise empty interior, so the background colour is
    // what has to show through the gaps.
    AddComp(Interior(), kKindEOP, "opening", {2, 2, 5}, {4, 4, 0}, kShapeRect);
    Changed();
    auto view = MakeView(0);
    const QImage image = view->RenderImage();
    const QPoint c = PixelOf(*view, {4, 4, 5});
    const QColor background = ColorOfRef(GetAppFacade().GetColor(0));
    const QColor opening = KindColour(kKindEOP);
    // Four neighbouring pixels in a row meet both colours twice, whichever parity the first one
    // has.
    for (int dx = 0; dx < 4; ++dx)
    {
        const QPoint p = c + QPoint(dx, 0);
        // The pattern is tied to absolute picture coordinates, not to the corner of the opening:
        // at (200, 200) the sum 400 is even and gives the opening's colour, at (201, 200) it is
        // odd and gives the background.
        const bool even = (p.x() + p.y()) % 2 == 0;
        EXPECT_EQ(QColor(image.pixel(p)), even ? opening : background) << dx;
    }
}

TEST_F(PlanViewTest, WheelZoomsByWholeNotchesAboutTheCursor)
{
    auto view = MakeView(0);
    const QPoint cursor(200, 150);
    // OnWheel takes the cursor in screen coordinates, so the canvas position has to be mapped
    // first.
    const QPoint screen = view->GetCanvas()->mapToGlobal(cursor);
    const double before = view->GetWorldDC().GetZoom();
    // 60 is half a notch of 120. The event counts as handled, yet the zoom must stay exactly as it
    // was.
    EXPECT_TRUE(view->OnWheel(0, 60, screen));
    EXPECT_EQ(view->GetWorldDC().GetZoom(), before);
    // The world point under the cursor is noted before the zoom changes, so that it can be looked
    // up again afterwards.
    const TPoint2d world = view->ClientToWorld(cursor);
    EXPECT_TRUE(view->OnWheel(0, 240, screen));
    // 240 makes two whole notches, and so would 300 if the earlier 60 were carried over. Each
    // notch multiplies the zoom value by 2 to the power of -0.1, so two give a factor of about
    // 0.87.
    EXPECT_DOUBLE_EQ(view->GetWorldDC().GetZoom(), before * std::pow(2.0, -0.2));
    const QPoint back = view->GetWorldDC().ToDevice(world.x, world.y);
    // Device coordinates are whole pixels, so the point may come back one pixel off through
    // rounding.
    EXPECT_LE(std::abs(back.x() - cursor.x()), 1);
    EXPECT_LE(std::abs(back.y() - cursor.y()), 1);
    // The two notches of one wheel event make a single step in the history, and the half notch
    // made none.
    EXPECT_EQ(view->GetViewUndoQueue().GetCurrent(), 1);
    view->GetViewUndoQueue().GoBack();
    // Compared exactly: going back has to give the earlier zoom itself, not a value computed back
    // with rounding.
    EXPECT_EQ(view->GetWorldDC().GetZoom(), before);
    // Over the ruler strip the wheel does nothing.
    EXPECT_FALSE(view->OnWheel(0, 120, view->GetCanvas()->mapToGlobal(QPoint(5, 5))));
}

TEST_F(PlanViewTest, ADocumentReplacedResetsZoomAndHistory)
{
    auto view = MakeView(0);
    // Two wheel events of three notches each move the zoom off its reset value and leave several
    // steps in the history, so the checks below cannot pass merely because nothing had happened.
    view->OnWheel(0, 360, view->GetCanvas()->mapToGlobal(QPoint(200, 200)));
    view->OnWheel(0, 360, view->GetCanvas()->mapToGlobal(QPoint(200, 200)));
    doc.NotifyUpdate(nullptr, kHintDocReplaced);
    EXPECT_DOUBLE_EQ(view->GetWorldDC().GetZoom(), C2DView::kResetZoom);
    // Current and last are both 0, so there is nothing left to go back or forward to in a document
    // that has been replaced.
    EXPECT_EQ(view->GetViewUndoQueue().GetCurrent(), 0);
    EXPECT_EQ(view->GetViewUndoQueue().GetLast(), 0);
    EXPECT_EQ(view->GetScrollPosition(0), 0);
}

TEST_F(PlanViewTest, SmallDrawingAreasGrowToAHundredPixels)
{
    auto view = MakeView(0, {60, 50});
    EXPECT_GE(view->GetDrawingArea().width(), 100);
    EXPECT_GE(view->GetDrawingArea().height(), 100);
    // The mapping has to use the enlarged area. If it kept the width of the 60 pixel window,
    // drawing and picking would work with different sizes.
    EXPECT_EQ(view->GetWorldDC().GetDeviceRect().Width(), view->GetDrawingArea().width());
}

TEST_F(PlanViewTest, EachRulersTicksStandWhereTheirModelCoordinateIsDrawn)
{
    // A zoomed and panned window, so no tick lands on the room's edge by chance.
    for (int projection = 0; projection < 6; ++projection) {
        SCOPED_TRACE(projection);
        auto view = MakeView(projection);
        // Three notches about a point off the middle both zoom and shift the window.
        ASSERT_TRUE(view->OnWheel(0, 3 * 120, view->GetCanvas()->mapToGlobal(QPoint(150, 250))));
        for (int orientation : {CRulerWnd::kHorizontal, CRulerWnd::kVertical}) {
            SCOPED_TRACE(orientation);
            const CRulerWnd& ruler = *view->GetRuler(orientation);
            const int screenAxis = orientation == CRulerWnd::kHorizontal ? 0 : 1;
            const int modelAxis = view->GetModelAxis(screenAxis);
            const TAxisPlan plan = ruler.Plan();
            // Makes sure that the loop below has something to check; a ruler without ticks would
            // otherwise pass unnoticed.
            ASSERT_GE(plan.tickLabels.size(), 2u);
            for (const TAxisTick& tick : plan.ticks) {
                if (!tick.major)
                    continue;
                TPoint3d model{5, 5, 5};
                // Tick values are in the display unit while the model is in metres: with
                // millimetres a tick of 2000 stands for 2.
                const double metres = GetAppFacade().GetUnitsTable()->ToSI(CUnitsTable::qLength, tick.value);
                (modelAxis == 0 ? model.x : modelAxis == 1 ? model.y : model.z) = metres;
                const QPoint drawn = PixelOf(*view, model);
                // A tick's pixel counts from the ruler's own origin and PixelOf gives canvas
                // coordinates, so the ruler's position is added along its own direction.
                const int along = screenAxis == 0 ? tick.pixel + ruler.x() : tick.pixel + ruler.y();
                EXPECT_NEAR(screenAxis == 0 ? drawn.x() : drawn.y(), along, 1) << "tick " << tick.value;
            }
        }
    }
}

TEST(PlanViewTiles, LabelsRunAToZThenAAToZZ)
{
    struct TCase
    {
        int column, row;
        const char* label;
    };
    // Columns 0 to 25 take one letter and 26 to 701 two: 52 is 26 past the single letters, which
    // gives second group, first letter, BA. Rows are numbered from 1, so row 4 reads 5.
    const TCase cases[] = {
        {0, 0, "A1"}, {25, 4, "Z5"}, {26, 0, "AA1"}, {51, 0, "AZ1"}, {52, 1, "BA2"}, {26 * 27 - 1, 0, "ZZ1"},
        {26 * 27, 0, "A1"}, // beyond ZZ the label falls back to one letter
    };
    for (const TCase& c : cases) {
        // Passes the centre of each tile, so that rounding at a tile border cannot tip it into the
        // neighbour: column 26 gives 26.5 x 0.6 = 15.9, and 15.9 / 0.6 falls back to 26.
        EXPECT_EQ(C2DView::TileLabel((c.column + 0.5) * 0.6, (c.row + 0.5) * 0.6, 0.6), QString::fromLatin1(c.label))
            << c.column;
    }
}

TEST_F(PlanViewTest, StatusTextsNameTheBoxUnderTheCursor)
{
    AddComp(Interior(), kKindSBL, "block", {2, 2, 2}, {2, 3, 1});
    Changed();
    auto view = MakeView(0);
    // The cursor is over the front face of a block from (2, 2, 2) to (4, 5, 3), and the panes must
    // give these corners, not the position of the cursor.
    view->TrackCursor(PixelOf(*view, {3, 3, 2.5}));
    // In the display unit of lengths, millimetres by default.
    EXPECT_EQ(app.panes[0], QStringLiteral("Min{2000; 2000; 2000}"));
    EXPECT_EQ(app.panes[1], QStringLiteral("Max{4000; 5000; 3000}"));
    // Moving off the block has to clear both texts, or the status line would go on naming a box
    // that is no longer under the cursor.
    view->TrackCursor(PixelOf(*view, {8, 8, 0}));
    EXPECT_TRUE(app.panes[0].isEmpty());
    EXPECT_TRUE(app.panes[1].isEmpty());
}

TEST_F(PlanViewTest, OverNothingTheStatusLineSaysWhatTheActiveToolsButtonsDo)
{
    auto view = MakeView(0);
    // The texts are user-visible wording. A change to what a mouse button does in one of these
    // modes has to be matched both in the view's text and here.
    const struct
    {
        int mode;
        const char* says;
    } cases[] = {
        {CDocViewState::kSelect, "Click selects; middle drag pans, wheel zooms"},
        {CDocViewState::kPanRotate, "Drag pans; the wheel zooms at the cursor"},
        {CDocViewState::kZoom, "Drag up zooms in, down out; middle drag pans"},
        {CDocViewState::kPaint, "Click selects; middle drag pans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Set before TrackCursor, because the text is chosen from the mode in force when the
        // cursor moves. The same view serves every mode, so it must not hold on to an earlier one.
        doc.GetViewState().SetMouseMode(c.mode);
        // Filled with a marker first, so that empty panes afterwards prove that they were cleared
        // and not just left untouched.
        app.panes[0] = app.panes[1] = QStringLiteral("old");
        view->TrackCursor(PixelOf(*view, {8, 8, 0}));
        EXPECT_TRUE(app.panes[0].isEmpty());
        EXPECT_TRUE(app.panes[1].isEmpty());
        EXPECT_TRUE(app.panes[2].contains(QLatin1String(c.says))) << app.panes[2].toStdString();
    }
}

TEST_F(PlanViewTest, RenderToAnotherDeviceFramesThePicture)
{
    auto view = MakeView(0);
    QImage page(300, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    view->RenderToDC(painter, QRect(50, 50, 100, 100), 0.1, 0.1);
    // Painting has to be finished before the page's pixels are read.
    painter.end();
    // The target starts at 50 and is 100 wide, so it takes up pixels 50 to 149. The black frame
    // lies on these outermost pixels, and pixel 150 is outside and keeps the white of the page.
    EXPECT_EQ(QColor(page.pixel(50, 100)), QColor(Qt::black));
    EXPECT_EQ(QColor(page.pixel(149, 100)), QColor(Qt::black));
    EXPECT_EQ(QColor(page.pixel(100, 149)), QColor(Qt::black));
    EXPECT_EQ(QColor(page.pixel(150, 100)), QColor(Qt::white));
}

TEST_F(PlanViewTest, AlignLeftInTheRearViewLinesUpMaximumX)
{
    // Spans x 5 to 7. In the rear view x runs to the left, so the left edge on the screen is the
    // larger end, x = 7.
    CCompObj* reference = AddComp(Interior(), kKindSBL, "ref", {5, 1, 1}, {2, 1, 1});
    CCompObj* other = AddComp(Interior(), kKindSBL, "other", {1, 4, 1}, {1, 1, 1});
    Changed();
    auto rear = MakeView(1);
    TGrowArray<CNodeObj*> selection;
    selection.Add(other);
    // Building the scene may have marked the document, so the flag is cleared to make sure that it
    // is the alignment that sets it.
    doc.SetModifiedFlag(false);
    rear->AlignObjects(0, reference, selection);
    // The other box is 1 wide, so its origin has to move from 1 to 6 for its far side to meet x =
    // 7.
    EXPECT_DOUBLE_EQ(other->GetFrame().translation.x + 1, 7.0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PlanViewTest, ACoolerShowsItsHotAndColdSides)
{
    // A cube from 3 to 7 along each axis, so (5, 5, 5) is its centre in any of the views.
    AddComp(Interior(), kKindTEC, "cooler", {3, 3, 3}, {4, 4, 4});
    HideRoomSides();
    Changed();
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // Seen along its local y, from above one colour, from below the other.
    auto top = MakeView(2), bottom = MakeView(3);
    const QColor fromTop = QColor(top->RenderImage().pixel(PixelOf(*top, {5, 5, 5})));
    const QColor fromBottom = QColor(bottom->RenderImage().pixel(PixelOf(*bottom, {5, 5, 5})));
    // Either assignment is accepted here, as long as the two opposite views show different
    // colours. Which half is which is settled by the front view below.
    EXPECT_TRUE((fromTop == blue && fromBottom == red) || (fromTop == red && fromBottom == blue));
    EXPECT_NE(fromTop, fromBottom);
    // From the front the halves split along y: blue above, red below for a cooler whose y runs up.
    auto front = MakeView(0);
    const QImage image = front->RenderImage();
    // y = 6 and y = 4 lie one unit above and below the centre, well inside their halves and away
    // from the dividing line.
    EXPECT_EQ(QColor(image.pixel(PixelOf(*front, {5, 6, 5}))), blue);
    EXPECT_EQ(QColor(image.pixel(PixelOf(*front, {5, 4, 5}))), red);
}

TEST_F(PlanViewTest, ACapShowsItsFlatSideAwayFromItsAxis)
{
    AddComp(Interior(), kKindSBL, "cap", {3, 3, 3}, {4, 4, 2}, kShapeCap);
    HideRoomSides();
    Changed();
    // From the left the cap's local z (model z) runs along the screen's horizontal.
    auto left = MakeView(4);
    const QImage image = left->RenderImage();
    const QColor fill = KindColour(kKindSBL);
    const TDeviceRect r = left->GetWorldDC().GetDeviceRect(InteriorItems(*left)[0]->box);
    const int sign = left->GetScreenSign(0); // where model z grows on the screen
    // Samples are taken two pixels inside the rectangle to stay clear of the outline. right is
    // exclusive, so right - 3 mirrors left + 2: with left 100 and right 180 the columns are 102
    // and 177.
    const int flatX = sign > 0 ? r.left + 2 : r.right - 3;
    const int domeX = sign > 0 ? r.right - 3 : r.left + 2;
    // Near the top corner the flat side is still filled, while the dome has already curved away.
    // At half height the dome reaches its end, so the last check finds the fill there again.
    EXPECT_EQ(QColor(image.pixel(flatX, r.top + 2)), fill);
    EXPECT_NE(QColor(image.pixel(domeX, r.top + 2)), fill);
    EXPECT_EQ(QColor(image.pixel(domeX, (r.top + r.bottom) / 2)), fill);
}

TEST_F(PlanViewTest, ASmallFanIsAFilledSquare)
{
    AddComp(Interior(), kKindFAN, "fan", {3, 3, 5}, {0.15, 0.15, 0});
    HideRoomSides();
    Changed();
    auto view = MakeView(0);
    const QImage image = view->RenderImage();
    const TDeviceRect r = view->GetWorldDC().GetDeviceRect(InteriorItems(*view)[0]->box);
    // Makes sure that this really is the small case. If 10 units filled the 400 pixels, 0.15 would
    // be 6 pixels and the half 3, within the limit of 4.
    ASSERT_LE(std::min(r.Width(), r.Height()) / 2, 4);
    // The corners tell a square from a circle, which would leave them unpainted. The last pixels
    // are right - 1 and bottom - 1, as both bounds are exclusive.
    for (QPoint p : {QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1), QPoint((r.left + r.right) / 2, r.top)}) {
        EXPECT_EQ(QColor(image.pixel(p)), KindColour(kKindFAN));
    }
}

TEST_F(PlanViewTest, ASwirlingFanShowsItsSenseOfRotationAtTheHub)
{
    CCompObj* fan = AddComp(Interior(), kKindFAN, "fan", {3, 3, 5}, {4, 4, 0});
    auto* props = dynamic_cast<CProps_FANx*>(fan->GetProps());
    ASSERT_NE(props, nullptr);
    props->SetFlowSpec(1);
    props->SetVelocity(1);
    HideRoomSides();
    const QColor outline = ColorOfRef(GetAppFacade().GetColor(1));
    // The checks below tell the arrow from the fan by colour alone, so they would mean nothing if
    // the two colours were the same.
    ASSERT_NE(outline, KindColour(kKindFAN));
    // Swirl, where the head should be and where it should not (-pi/4 upper right, 5pi/4 upper left).
    struct TCase
    {
        double swirl;
        bool headRight, headLeft;
    };
    for (const TCase& c : {TCase{1, true, false}, TCase{-1, false, true}, TCase{0, false, false}})
    {
        props->SetSwirl(c.swirl);
        // The swirl is changed on the properties directly, so the model data have to be rebuilt
        // and a new view made on each pass.
        Changed();
        auto view = MakeView(0);
        const QImage image = view->RenderImage();
        const TDeviceRect r = view->GetWorldDC().GetDeviceRect(InteriorItems(*view)[0]->box);
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        // The arc's radius is a quarter of the fan's own radius: a fan 160 pixels across has a
        // radius of 80 and an arc of 20.
        const int arc = std::min(r.Width(), r.Height()) / 2 / 4;
        const auto tip = [&](double t) {
            // Picture y grows downwards, so a negative angle points up: with an arc of 20 the
            // sample lies 22 pixels out, and -pi/4 is about 15.6 to the right and 15.6 above the
            // hub. The factor 1.1 puts it just outside the arc, where only the head reaches.
            return QPoint(static_cast<int>(cx + 1.1 * arc * std::cos(t)), static_cast<int>(cy + 1.1 * arc * std::sin(t)));
        };
        const double pi = std::acos(-1.0);
        EXPECT_EQ(QColor(image.pixel(tip(-pi / 4))) == outline, c.headRight) << c.swirl;
        EXPECT_EQ(QColor(image.pixel(tip(5 * pi / 4))) == outline, c.headLeft) << c.swirl;
        // The arc passes below the hub's centre.
        EXPECT_EQ(QColor(image.pixel(cx, cy + arc)) == outline, c.swirl != 0) << c.swirl;
    }
}

TEST_F(PlanViewTest, AVentSeenFaceOnShowsItsGrilleOfHolesAndBars)
{
    // 7 x 3: cells of 1 x 1, holes of 0.5 x 0.5 on the inner nodes, bars between them.
    AddComp(Interior(), kKindPPR, "vent", {1, 2, 5}, {7, 3, 0});
    HideRoomSides();
    Changed();
    auto view = MakeView(0);
    const QImage image = view->RenderImage();
    const QColor hole = ColorOfRef(0x202020);
    // Takes coordinates from the vent's lower left corner, which lies at (1, 2) in the model.
    const auto at = [&](double x, double y) { return QColor(image.pixel(PixelOf(*view, {1 + x, 2 + y, 5}))); };
    // Inner nodes only: 1 to 6 across and 1 to 2 up, twelve holes in all.
    for (int i = 1; i < 7; ++i)
        for (int j = 1; j < 3; ++j) {
            EXPECT_EQ(at(i, j), hole) << i << ", " << j;
        }
    // The frame, a vertical bar and the horizontal bar carry the vent's colour.
    for (const TPoint2d& bar : {TPoint2d{0.4, 1.5}, TPoint2d{3.5, 0.4}, TPoint2d{2.5, 1.5}, TPoint2d{2, 2.5}}) {
        EXPECT_EQ(at(bar.x, bar.y), KindColour(kKindPPR)) << bar.x << ", " << bar.y;
    }
}

// A layered board of individual vias: every node inside the group lies in it.
class CViaBoard : public IBoardCellServices
{
public:
    const CNodeObj* FindBoardGroup(const CNodeObj* node) const override
    {
        // Walks up through the parents until it meets the group, so the group itself counts as
        // part of the board. The const_cast is there because GetParent is called on a non-const
        // node; nothing is changed.
        for (const CNodeObj* n = node; n; n = const_cast<CNodeObj*>(n)->GetParent())
            if (n == group)
                return group;
        return nullptr;
    }
    bool GetBoardGroupInfo(const CNodeObj*, TBoardGroupInfo& out) const override
    {
        // Hands out the same record for whatever node is asked about, which is enough while there
        // is a single board.
        out = info;
        return true;
    }
    // No layers are reported, so only the vias can leave marks on the board's face.
    int32_t GetLayerCount(const CNodeObj*) const override { return 0; }
    bool GetLayer(const CNodeObj*, int32_t, TBoardLayerInfo&) const override { return false; }
    double GetMetalPercent(const CNodeObj*, int32_t, const TRect2d&) const override { return 0; }

    // Borrowed and filled in by the test. While it is null, the search above finds no board for
    // any node.
    const CNodeObj* group = nullptr;
    TBoardGroupInfo info;
};

TEST_F(PlanViewTest, ABoardsViasShowOnItsFaceWithinTheBoard)
{
    CGroupObj* board = AddGroup(Interior(), "board");
    NodeFrame at;
    at.translation = {2, 2, 2};
    board->SetFrame(at);
    // The body shares the group's origin and size, so in the model it spans 2 to 6 in x and y,
    // with its front face at z = 2.2.
    AddComp(board, kKindSBL, "body", {0, 0, 0}, {4, 4, 0.2});
    CViaBoard services;
    services.group = board;
    services.info.mode = kBoardIndividualVias;
    services.info.size = {4, 4, 0.2};
    // The second via lies left of the board: it is drawn on the board's edge.
    services.info.vias = {{1, 1, 0.4}, {-1, 3, 0.4}};
    // Puts the stub in place of the board services until the end of the test. It is declared after
    // services, so it is taken down first, and before the views that ask for them.
    TServiceScope<IBoardCellServices> scope{&services};
    HideRoomSides();
    Changed();
    const QColor outline = ColorOfRef(GetAppFacade().GetColor(1));
    ASSERT_NE(outline, KindColour(kKindSBL));
    auto front = MakeView(0);
    QImage image = front->RenderImage();
    // Via positions are relative to the board: (1, 1) plus the origin (2, 2) gives the sample at
    // (3, 3).
    EXPECT_EQ(QColor(image.pixel(PixelOf(*front, {3, 3, 2.2}))), outline);
    // The via at (-1, 3) would lie at x = 1 in the model. Moved to the board's edge at x = 2, it
    // covers the sample 0.15 further in.
    EXPECT_EQ(QColor(image.pixel(PixelOf(*front, {2.15, 5, 2.2}))), outline);
    // The middle of the board is away from both vias and shows the plain body colour.
    EXPECT_EQ(QColor(image.pixel(PixelOf(*front, {4, 4, 2.2}))), KindColour(kKindSBL));
    // Seen edge-on (from the top) the vias are not drawn.
    auto top = MakeView(2);
    image = top->RenderImage();
    EXPECT_NE(QColor(image.pixel(PixelOf(*top, {3, 2.1, 3}))), outline);
}

TEST(PlanArrows, AnArrowOfTheListsLengthIsPointFourUnitsLong)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    C2DWorldDC dc;
    dc.SetPainter(&painter);
    dc.SelectPen(C2DWorldDC::SolidPen(Qt::black));
    // The vector is 8 long, yet the arrow is expected to run only from -0.2 to 0.2. The samples at
    // -0.1 and 0.15 lie on it; those at -0.3 and 0.3 lie just beyond its ends and stay white.
    Draw2DArrow(dc, {-0.2, 0}, {8, 0}, true); // shape B leaves the point
    // The drawing context holds only a pointer to the painter, so it is detached before the
    // painter ends.
    dc.SetPainter(nullptr);
    painter.end();
    EXPECT_EQ(image.pixel(dc.ToDevice(-0.1, 0)), 0xFF000000u);
    EXPECT_EQ(image.pixel(dc.ToDevice(0.15, 0)), 0xFF000000u);
    EXPECT_EQ(image.pixel(dc.ToDevice(0.3, 0)), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(dc.ToDevice(-0.3, 0)), 0xFFFFFFFFu);
}

} // namespace

TEST_F(PlanViewTest, AnImportedLayersTracesShowOnTheBoardFaceOnUnlessHidden)
{
    const auto board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    NodeFrame at;
    at.translation = {2, 2, 2};
    board->SetFrame(at);
    board->GetBoardGroup()->SetSize(4, 4, 0.2);
    // The layer belongs to the board. The test keeps the pointer so that it can switch the traces
    // on and off later.
    CNewPcbLayer* layer = board->GetLayer(0);
    layer->kind = CNewPcbLayer::kImported;
    // Half a unit wide along y = 1, and a hair-thin line along y = 3 that runs off the board.
    layer->AddEntity(std::make_unique<CNewPcbLayerEntity_Line>(0.0f, 1.0f, 4.0f, 1.0f, 2.0f));
    // Ends at x = 9 on a board 4 wide, so the painter has to cope with a trace that leaves the
    // board.
    layer->AddEntity(std::make_unique<CNewPcbLayerEntity_Line>(0.5f, 3.0f, 9.0f, 3.0f, 0.0f));
    Interior()->AddChild(board);
    CBoardLayerPainter painter;
    // Declared after painter, so it is uninstalled before the painter is destroyed.
    TServiceScope<IBoardLayerPainter> installed{&painter};
    HideRoomSides();
    const QColor outline = ColorOfRef(GetAppFacade().GetColor(1));
    // The same board is drawn with traces and then without, so the samples differ only through the
    // flag. Changed() rebuilds the data before each view.
    for (bool shown : {true, false}) {
        layer->tracesShown = shown ? 1 : 0;
        Changed();
        auto front = MakeView(0);
        const QImage image = front->RenderImage();
        // The board's origin is (2, 2), so the line at y = 1 appears at model y = 3 and the thin
        // one at y = 5. The sample at 3.2 is off the first line's axis and checks its width; y = 4
        // lies between the two lines.
        EXPECT_EQ(QColor(image.pixel(PixelOf(*front, {4, 3, 2.2}))) == outline, shown) << shown;
        EXPECT_EQ(QColor(image.pixel(PixelOf(*front, {3, 3.2, 2.2}))) == outline, shown) << shown; // inside the band
        EXPECT_EQ(QColor(image.pixel(PixelOf(*front, {4, 5, 2.2}))) == outline, shown) << shown;   // the thin line
        EXPECT_NE(QColor(image.pixel(PixelOf(*front, {4, 4, 2.2}))), outline) << shown;            // between them
        // Seen edge-on (from the top) no trace is drawn.
        auto top = MakeView(2);
        EXPECT_NE(QColor(top->RenderImage().pixel(PixelOf(*top, {4, 2.1, 3}))), outline) << shown;
    }
}
