// A placed blower and a placed imported object are drawn by the shared self-drawing renderer:
// the blower's housing body carries the scroll's facets into the 3-D view, the imported object's
// part its solid's triangles.
#include "views/ViewTestSupport.h"

#include "document/PreprocModelData.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/BlowerObj.h"
#include "parametric/ImportObj.h"
#include "parametric/ui/SelfDrawnRender.h"
#include "views/GLPrimitives.h"

#include "common/BuiltInUnits.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace fxtest;

namespace {

// Stands in for a drawing painter and merely tallies what the renderer sends it, so the tests need
// no picture. Both place an object in the package's interior, check that the shared self-drawing
// renderer is picked for it, wrap its first child in a draw-list entry and pass that to DrawSolid.
// The tallies are then compared with the object's own facet count or with known geometry.
class CFacetCounter : public IBoxFacePainter
{
public:
    void BeginFace(int) override { ++faces; }
    void EndFace(int) override {}
    void Vertex(int, const float* v) override
    {
        ++vertices;
        top = std::max(top, v[2]);
    }

    int faces = 0;
    int vertices = 0;
    // Starts at zero, so it gives the true highest z only for bodies that reach up to zero or
    // above, as both bodies here do.
    float top = 0;
};

} // namespace

TEST(BlowerView, ThePlacedBlowersHousingBodyDrawsEveryScrollFacet)
{
    CViewsTestApp app;
    CViewTestDoc doc{app, {1, 1, 1}};
    auto* blower = new CBlowerObj;
    blower->SetName(QStringLiteral("Blower-1"));
    blower->ResetToDefaults(&doc);
    doc.GetPackage()->GetInterior()->AddChild(fx::RefPtr<CNodeObj>(blower));
    // Addresses are compared: the lookup must return the one shared renderer, not merely one of
    // the same kind.
    EXPECT_EQ(FindPlanRender(blower), &GetSelfDrawnRender());

    C3DDrawList::TItem entry;
    entry.object = fx::MakeRef<CPreprocObj>();
    // The renderer is given the housing part, the blower's first child, not the blower itself.
    entry.object->m_pComp = blower->GetChildAt(0)->AsCompObj();
    CFacetCounter counter;
    GetSelfDrawnRender().DrawSolid(entry, &counter);
    EXPECT_EQ(counter.faces, blower->GetFacetCount());
    // Facets are triangles whose corners are sent anew for each face, not shared.
    EXPECT_EQ(counter.vertices, 3 * blower->GetFacetCount());
    EXPECT_FLOAT_EQ(counter.top, 0.1f); // in the blower's own frame: its thickness
}

TEST(BlowerView, AnImportedObjectsPartDrawsTheSolidsTriangles)
{
    CViewsTestApp app;
    CViewTestDoc doc{app, {1, 1, 1}};
    TStlSolid solid;
    // A tetrahedron 0.2 high, in millimetres.
    const TPoint3d a{0, 0, 0}, b{100, 0, 0}, c{0, 100, 0}, d{0, 0, 200};
    // Corners run so that the cross product points outwards: for a, c, b it is (0, 100, 0) x (100,
    // 0, 0) = (0, 0, -10000), down from the base. The normal is not scaled to unit length.
    for (const auto& t : {std::array{a, c, b}, std::array{a, b, d}, std::array{a, d, c}, std::array{b, c, d}}) {
        TPolygonRecord facet;
        facet.vertices[0] = t[0], facet.vertices[1] = t[1], facet.vertices[2] = t[2];
        facet.normal = CrossProduct(t[1] - t[0], t[2] - t[0]);
        solid.triangles.Add(facet);
    }
    auto* imported = new CImportObj;
    imported->SetName(QStringLiteral("Bracket"));
    imported->SetStlGeometry(&solid, 0, 0, 0, BuiltInUnits(), 0, false);
    doc.GetPackage()->GetInterior()->AddChild(fx::RefPtr<CNodeObj>(imported));
    EXPECT_EQ(FindPlanRender(imported), &GetSelfDrawnRender());

    C3DDrawList::TItem entry;
    entry.object = fx::MakeRef<CPreprocObj>();
    entry.object->m_pComp = imported->GetChildAt(0)->AsCompObj();
    CFacetCounter counter;
    GetSelfDrawnRender().DrawSolid(entry, &counter);
    EXPECT_EQ(counter.faces, 4);
    EXPECT_EQ(counter.vertices, 12);
    // 200 millimetres arrive as 0.2, so the import has converted the lengths to metres.
    EXPECT_FLOAT_EQ(counter.top, 0.2f);
    // A tetrahedron has six edges: four triangles give 4 * 3 = 12 sides, and each edge is shared
    // by two of them but counted once.
    EXPECT_EQ(imported->GetSegmentCount(), 6);
}
