// Objects that draw their own facets and outline in the 3-D view, by their pixels under Mesa: a
// test mesh, and an imported solid whose smooth edges are hidden.
#include "views/gl/ThreeDViewFixture.h"

#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "parametric/ImportObj.h"
#include "parametric/TestLayout.h"

#include <QtGui/QImage>

#include "common/BuiltInUnits.h"
#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class SelfDrawnGLTest : public ThreeDViewTest
{
protected:
    SelfDrawnGLTest()
    {
        mesh = fx::MakeRef<CTestMeshObj>();
        NodeFrame frame;
        frame.translation = {3, 3, 3};
        mesh->SetFrame(frame);
        Interior()->AddChild(mesh);
        AddComp(mesh.Get(), kKindSBL, "surface", {0, 0, 0}, {4, 4, 4}, kShapeArbitrary);
    }
    // The picture straight down the z axis.
    QImage TopDown()
    {
        Changed();
        view = MakeView();
        view->GetCamera().SetRotation(TRotation());
        view->RefreshProjection();
        return view->GrabFrame();
    }
    // The client pixel of a point of the mesh object's own frame.
    QPoint Pixel(double x, double y, double z) { return PixelOf(*view, {3 + x, 3 + y, 3 + z}); }

    fx::RefPtr<CTestMeshObj> mesh;
    std::unique_ptr<C3DView> view;
};

TEST_F(SelfDrawnGLTest, TheFacetIsFilledAndOnlyTheVisibleSegmentIsDrawn)
{
    TPolygonRecord facet;
    facet.vertices[0] = {0, 0, 4};
    facet.vertices[1] = {4, 0, 4};
    facet.vertices[2] = {0, 4, 4};
    facet.vertices[3] = {4, 4, 4}; // never drawn: the facet is its first three vertices
    facet.normal = {0, 0, 1};
    mesh->LayoutForWriteAs<CTestMeshLayout>()->facets.Add(facet);
    TSegmentRecord shown, hidden;
    shown.ends[0] = {0.5, 3.5, 4};
    shown.ends[1] = {3.5, 3.5, 4};
    hidden.ends[0] = {3.8, 0.5, 4};
    hidden.ends[1] = {3.8, 3, 4};
    hidden.flag = 1;
    mesh->LayoutForWriteAs<CTestMeshLayout>()->segments.Add(shown);
    mesh->LayoutForWriteAs<CTestMeshLayout>()->segments.Add(hidden);
    const QImage image = TopDown();
    ASSERT_FALSE(image.isNull());
    const QColor background = Background();
    EXPECT_NE(image.pixelColor(Pixel(1, 1, 4)), background);
    EXPECT_EQ(image.pixelColor(Pixel(3.2, 3.2, 4)), background);
    EXPECT_TRUE(AnyPixelNear(image, Pixel(3, 3.5, 4), 1, IsInk));
    EXPECT_FALSE(AnyPixelNear(image, Pixel(3.8, 1.5, 4), 1, IsInk));
}

TEST_F(SelfDrawnGLTest, WithoutFacetsTheObjectShowsNothing)
{
    const QImage image = TopDown();
    for (const QPoint p : {Pixel(1, 1, 4), Pixel(2, 2, 4), Pixel(3, 3, 4)}) {
        EXPECT_EQ(image.pixelColor(p), Background()) << p.x() << "," << p.y();
    }
}

TEST_F(ThreeDViewTest, AnImportedCubeIsFilledWithItsEdgesDrawnAndItsFaceDiagonalsHidden)
{
    // A 4 m cube at (3, 3, 3), its faces two triangles each.
    TStlSolid solid = AxisBoxSolid({4, 4, 4});
    solid.color = 0x00E0A040; // a hue, so that the fill is never taken for the lines' ink
    auto* imported = new CImportObj;
    imported->SetName("Cube");
    imported->SetStlGeometry(&solid, 0, 0, 0, BuiltInUnits(), 2, false);
    NodeFrame frame;
    frame.translation = {3, 3, 3};
    imported->SetFrame(frame);
    Interior()->AddChild(fx::RefPtr<CNodeObj>(imported));
    Changed();
    auto view = MakeView();
    view->GetCamera().SetRotation(TRotation());
    view->RefreshProjection();
    const QImage image = view->GrabFrame();
    ASSERT_FALSE(image.isNull());
    const auto pixel = [&](double x, double y) { return PixelOf(*view, {3 + x, 3 + y, 7}); };
    EXPECT_NE(image.pixelColor(pixel(1, 3)), Background());
    // The top face's edge is ink; its diagonal from (0, 0) to (4, 4) is not drawn.
    EXPECT_TRUE(AnyPixelNear(image, pixel(2, 4), 1, IsInk));
    EXPECT_FALSE(AnyPixelNear(image, pixel(2, 2), 1, IsInk));
}

} // namespace
