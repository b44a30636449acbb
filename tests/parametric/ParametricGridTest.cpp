// A pin heat sink's grid on a manual package grid: the layout's cells between pins and along
// their height reach the grid through the grid-layout service. A blower's housing reaches the
// solver elements as its scroll surface.
#include "grid/ElementTestSupport.h"

#include "grid/SolvElem.h"
#include "parametric/BlowerObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "solver/ElementRecords.h"
#include "solver/SolverLines.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

#include <algorithm>

using namespace fxtest;

TEST(ParametricGrid, ADefaultPinSinkGetsItsCellsBetweenPinsAndAlongTheirHeight)
{
    CGridTestApp app;
    CGridDoc doc{app};
    doc.PackageGrid()->GetSettings()->m_bAutomatic = 0;
    doc.PackageGrid()->GetSettings()->m_nMinCellsInChannels = 2; // the package's own rule, which the sink's replaces
    auto* sink = new CHeatSinkPinsObj;
    sink->SetFinType(CHeatSinkPinsLayout::kPins);
    sink->ResetToDefaults(&doc);
    sink->GetFrame().translation = {0.3, 0.3, 0.3};
    doc.Interior()->AddChild(sink);
    const auto cellsInside = [](const CSolverGrid& grid, int axis, double low, double high) {
        const std::vector<double> lines = Lines(grid, axis);
        return 1 + std::count_if(lines.begin(), lines.end(),
                                 [&](double x) { return x > low + 1e-9 && x < high - 1e-9; });
    };
    struct Case
    {
        int32_t between, alongHeight;
    };
    for (const Case c : {Case{2, 4}, Case{3, 6}}) {
        ASSERT_TRUE(sink->SetParam(44, c.between));
        ASSERT_TRUE(sink->SetParam(45, c.alongHeight));
        CSolverGrid* grid = doc.Generated();
        ASSERT_TRUE(grid);
        // Rows 1 and 2 (one pitch apart lengthwise): y 0.3 to 0.31 and 0.325 to 0.335; the pins'
        // height z 0.32 to 0.37.
        EXPECT_EQ(cellsInside(*grid, 1, 0.31, 0.325), c.between);
        EXPECT_EQ(cellsInside(*grid, 2, 0.32, 0.37), c.alongHeight);
    }
}

TEST(ParametricGrid, ABlowersHousingIsASurfaceOfItsScrollFacetsThatCutsTheFieldBesideItsFanAndWalls)
{
    CGridTestApp app;
    CElementDoc doc{app};
    auto* blower = new CBlowerObj;
    blower->SetName("Blower-1");
    blower->ResetToDefaults(&doc);
    blower->GetFrame().translation = {0.3, 0.3, 0.3};
    doc.Interior()->AddChild(blower);
    doc.Build();
    const CSolvElemSurface* housing = nullptr;
    int32_t fans = 0;
    int32_t solids = 0;
    for (CSolvElem* element : doc.Items()) {
        if (element->GetModelNode() == blower->GetChildAt(0))
            housing = dynamic_cast<const CSolvElemSurface*>(element);
        fans += element->GetKindIndex() == kKindFAN;
        solids += element->IsRectangular() && element->GetKindIndex() == kKindSBL;
    }
    ASSERT_TRUE(housing);
    EXPECT_TRUE(housing->IsBlower());
    ASSERT_EQ(housing->GetPolygons().GetCount(), blower->GetFacetCount());
    TPolygonRecord first;
    blower->GetFacet(0, first);
    EXPECT_TRUE(housing->GetPolygons()[0].vertices[0].EqualsWithin(first.vertices[0] + TPoint3d{0.3, 0.3, 0.3}, 1e-12));
    EXPECT_EQ(housing->GetSegments().GetCount(), blower->GetSegmentCount());
    EXPECT_EQ(fans, 1);
    EXPECT_EQ(solids, 9); // the walls; the housing body itself is no block

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CSolverLines lines(buffer);
    WriteElementProperties(lines, const_cast<CSolvElemSurface&>(*housing), {});
    EXPECT_NE(buffer.data().indexOf("       T               CutFieldCP\n"), -1) << buffer.data().left(200).toStdString();
}
