// Objects that draw their own geometry: the 3-D fill as the face marker hears it (no context is
// needed for that) and the plan drawing by its pixels, through the renderer every parametric
// class shares.
#include "views/ViewTestSupport.h"

#include "document/DocHints.h"
#include "document/DocViewState.h"
#include "document/PreprocModelData.h"
#include "document/TreeBuilders.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/TestLayout.h"
#include "parametric/ui/SelfDrawnRender.h"
#include "views/2DView.h"
#include "views/GLPrimitives.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace fxtest;

namespace {

// A facet whose leading word and fourth vertex hold what a drawing must ignore.
TPolygonRecord Facet(TPoint3d a, TPoint3d b, TPoint3d c, TPoint3d normal = {0, 0, 1})
{
    TPolygonRecord facet;
    facet.lastVertex = 7;
    facet.vertices[0] = a;
    facet.vertices[1] = b;
    facet.vertices[2] = c;
    facet.vertices[3] = {9, 9, 9};
    facet.normal = normal;
    return facet;
}

TSegmentRecord Segment(TPoint3d a, TPoint3d b, uint8_t flag)
{
    TSegmentRecord segment;
    segment.ends[0] = a;
    segment.ends[1] = b;
    segment.flag = flag;
    return segment;
}

struct TMarkerCall
{
    char step; // 'B'egin, 'V'ertex, 'E'nd
    int face;
    std::array<float, 3> vertex;
    friend bool operator==(const TMarkerCall&, const TMarkerCall&) = default;
};

class CRecordingMarker : public IBoxFacePainter
{
public:
    void BeginFace(int face) override { calls.push_back({'B', face, {}}); }
    void EndFace(int face) override { calls.push_back({'E', face, {}}); }
    void Vertex(int face, const float* v) override { calls.push_back({'V', face, {v[0], v[1], v[2]}}); }

    std::vector<TMarkerCall> calls;
};

class SelfDrawnRenderTest : public ::testing::Test
{
protected:
    SelfDrawnRenderTest()
    {
        doc.GetViewState().SetMouseMode(CDocViewState::kSelect);
        mesh = fx::MakeRef<CTestMeshObj>();
        mesh->SetName(QStringLiteral("mesh"));
        NodeFrame frame;
        frame.translation = {2, 2, 2};
        mesh->SetFrame(frame);
        doc.GetPackage()->GetInterior()->AddChild(mesh);
        surface = AddComp(mesh.Get(), kKindSBL, "surface", {0, 0, 0}, {4, 4, 4}, kShapeArbitrary);
        entry.object = fx::MakeRef<CPreprocObj>();
        entry.object->m_pComp = surface;
    }
    TTriangleArray& Facets() { return mesh->LayoutForWriteAs<CTestMeshLayout>()->facets; }
    TSegmentArray& Segments() { return mesh->LayoutForWriteAs<CTestMeshLayout>()->segments; }
    QColor Background() const { return ColorOfRef(GetAppFacade().GetColor(0)); }
    // The front plan view of the room, drawn.
    QImage FrontPlan()
    {
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        view = MakePlanView(doc, 0);
        return view->RenderImage();
    }
    // The plan pixel of a point of the mesh object's own frame (which lies at 2, 2, 2).
    QPoint PlanPixel(double x, double y) { return PlanPixelOf(*view, {2 + x, 2 + y, 6}); }

    CViewsTestApp app;
    CViewTestDoc doc{app, {10, 10, 10}};
    fx::RefPtr<CTestMeshObj> mesh;
    CCompObj* surface = nullptr;
    C3DDrawList::TItem entry;
    std::unique_ptr<C2DView> view;
};

TEST_F(SelfDrawnRenderTest, EveryParametricClassFindsTheSharedRenderer)
{
    EXPECT_EQ(FindPlanRender(mesh.Get()), &GetSelfDrawnRender());
    // A heat sink keeps no geometry of its own: the renderer finds nothing to draw of it.
    CHeatSinkPinsObj sink;
    EXPECT_EQ(FindPlanRender(&sink), &GetSelfDrawnRender());
    CGroupObj plain;
    EXPECT_EQ(FindPlanRender(&plain), nullptr);
}

TEST_F(SelfDrawnRenderTest, TheMarkerHearsEachFacetAsTheTriangleOfItsFirstThreeVertices)
{
    Facets().Add(Facet({0, 0, 1}, {1, 0, 1}, {0, 1, 1}));
    Facets().Add(Facet({0.5, 0.25, 0}, {0, 2, 0}, {3, 0, 0.125}, {0, 0, -1}));
    CRecordingMarker marker;
    GetSelfDrawnRender().DrawSolid(entry, &marker);
    const std::vector<TMarkerCall> expected = {
        {'B', 0, {}},          {'V', 0, {0, 0, 1}}, {'V', 0, {1, 0, 1}},      {'V', 0, {0, 1, 1}}, {'E', 0, {}},
        {'B', 0, {}},          {'V', 0, {0.5f, 0.25f, 0}}, {'V', 0, {0, 2, 0}}, {'V', 0, {3, 0, 0.125f}},
        {'E', 0, {}},
    };
    EXPECT_EQ(marker.calls, expected);
    // Without a marker the same facets are drawn and nothing is asked of one.
    GetSelfDrawnRender().DrawSolid(entry, nullptr);
    GetSelfDrawnRender().DrawLines(entry);
}

TEST_F(SelfDrawnRenderTest, NoFacetsOrNoGeometryAboveTheNodeDrawNothing)
{
    CRecordingMarker marker;
    GetSelfDrawnRender().DrawSolid(entry, &marker);
    EXPECT_TRUE(marker.calls.empty());

    // A layout of another class holds no facets for the object.
    Facets().Add(Facet({0, 0, 1}, {1, 0, 1}, {0, 1, 1}));
    mesh->SetLayout(new CTestPartsLayout);
    GetSelfDrawnRender().DrawSolid(entry, &marker);
    EXPECT_TRUE(marker.calls.empty());

    // A node in a plain group, and an entry without a node.
    CGroupObj plain;
    CCompObj* loose = AddComp(&plain, kKindSBL, "loose", {0, 0, 0}, {1, 1, 1}, kShapeArbitrary);
    C3DDrawList::TItem other;
    other.object = fx::MakeRef<CPreprocObj>();
    other.object->m_pComp = loose;
    GetSelfDrawnRender().DrawSolid(other, &marker);
    GetSelfDrawnRender().DrawSolid(C3DDrawList::TItem{}, &marker);
    EXPECT_TRUE(marker.calls.empty());
}

TEST_F(SelfDrawnRenderTest, ThePlanFillsTheFacetsAndDrawsOnlyTheVisibleSegments)
{
    // One facet: its triangle, never the quad its fourth vertex would make.
    Facets().Add(Facet({0, 0, 4}, {3, 0, 4}, {0, 3, 4}));
    Segments().Add(Segment({0.5, 3.5, 4}, {3.5, 3.5, 4}, 0));
    Segments().Add(Segment({3.8, 0.5, 4}, {3.8, 3, 4}, 1));
    const QImage image = FrontPlan();
    const QColor background = Background();
    const QColor fill = image.pixelColor(PlanPixel(0.5, 0.5));
    EXPECT_NE(fill, background);
    EXPECT_EQ(image.pixelColor(PlanPixel(2.5, 2.5)), background); // inside the quad, outside the triangle
    EXPECT_EQ(image.pixelColor(PlanPixel(3.8, 1.5)), background); // the hidden segment
    const QColor line = image.pixelColor(PlanPixel(2, 3.5));
    EXPECT_NE(line, background);
    EXPECT_NE(line, fill);
    // The facet has no outline of the pen's colour along its sides.
    EXPECT_NE(image.pixelColor(PlanPixel(0, 1.5)), line);
    EXPECT_NE(image.pixelColor(PlanPixel(1.5, 0)), line);
}

TEST_F(SelfDrawnRenderTest, AnObjectWithoutFacetsLeavesThePlanEmpty)
{
    const QImage image = FrontPlan();
    for (const QPoint p : {PlanPixel(0.5, 0.5), PlanPixel(2, 2), PlanPixel(3.5, 3.5)}) {
        EXPECT_EQ(image.pixelColor(p), Background()) << p.x() << "," << p.y();
    }
}

} // namespace
