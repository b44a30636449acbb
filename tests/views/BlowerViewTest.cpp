// A placed blower is drawn by the shared self-drawing renderer: its housing body carries the
// scroll's facets into the 3-D view.
#include "views/ViewTestSupport.h"

#include "document/PreprocModelData.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/BlowerObj.h"
#include "parametric/ui/SelfDrawnRender.h"
#include "views/GLPrimitives.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fxtest;

namespace {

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
    doc.GetPackage()->GetInterior()->AddChild(blower);
    EXPECT_EQ(FindPlanRender(blower), &GetSelfDrawnRender());

    C3DDrawList::TItem entry;
    entry.object = fx::MakeRef<CPreprocObj>();
    entry.object->m_pComp = blower->GetChildAt(0)->AsCompObj();
    CFacetCounter counter;
    GetSelfDrawnRender().DrawSolid(entry, &counter);
    EXPECT_EQ(counter.faces, blower->GetFacetCount());
    EXPECT_EQ(counter.vertices, 3 * blower->GetFacetCount());
    EXPECT_FLOAT_EQ(counter.top, 0.1f); // in the blower's own frame: its thickness
}
