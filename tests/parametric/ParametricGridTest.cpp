// A pin heat sink's grid on a manual package grid: the layout's cells between pins and along
// their height reach the grid through the grid-layout service. A blower's housing reaches the
// solver elements as its scroll surface.
#include "grid/ElementTestSupport.h"

#include "grid/SolvElem.h"
#include "parametric/BlowerObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/ImportObj.h"
#include "model/services/ServiceSlot.h"
#include "solver/ElementRecords.h"
#include "solver/SolverLines.h"

#include "common/BuiltInUnits.h"
#include <gtest/gtest.h>

#include <QtCore/QBuffer>

#include <algorithm>
#include <array>
#include <cmath>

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
    doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(sink));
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
    doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(blower));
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

TEST(ParametricGrid, AnImportedSolidGivesTheGridItsPlanesAndTheElementsItsSurfaceAndVoxelBlocks)
{
    // Two stacked voxels of the solid's L: the lower slab whole, the upper half along x.
    class CTwoBoxes final : public IStlVoxeliser
    {
    public:
        bool Voxelise(const TTriangleArray&, int32_t, const std::vector<double> lines[3], int32_t, double, uint32_t,
                      const TImportProgress*, TVoxelResult& result) override
        {
            ++calls;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_TRUE(std::is_sorted(lines[axis].begin(), lines[axis].end()));
            }
            result.boxes = {{TBox3d{0, 0, 0, 0.4, 0.2, 0.1}, 0}, {TBox3d{0, 0, 0.1, 0.2, 0.2, 0.2}, 0}};
            return true;
        }
        int calls = 0;
    } voxeliser;
    TServiceScope<IStlVoxeliser> scope(&voxeliser);
    CGridTestApp app;
    CElementDoc doc{app};
    TStlSolid solid;
    const auto quad = [&](TPoint3d a, TPoint3d b, TPoint3d c, TPoint3d d) {
        for (const auto& t : {std::array{a, b, c}, std::array{a, c, d}}) {
            TPolygonRecord f;
            f.vertices[0] = t[0], f.vertices[1] = t[1], f.vertices[2] = t[2];
            f.normal = CrossProduct(t[1] - t[0], t[2] - t[0]);
            solid.triangles.Add(f);
        }
    };
    // A box 0.4 x 0.2 x 0.2 with a face at x = 0.25 inside it as a feature.
    quad({0, 0, 0.2}, {0.4, 0, 0.2}, {0.4, 0.2, 0.2}, {0, 0.2, 0.2});
    quad({0, 0, 0}, {0, 0.2, 0}, {0.4, 0.2, 0}, {0.4, 0, 0});
    quad({0.4, 0, 0}, {0.4, 0.2, 0}, {0.4, 0.2, 0.2}, {0.4, 0, 0.2});
    quad({0, 0, 0}, {0, 0, 0.2}, {0, 0.2, 0.2}, {0, 0.2, 0});
    quad({0, 0.2, 0}, {0, 0.2, 0.2}, {0.4, 0.2, 0.2}, {0.4, 0.2, 0});
    quad({0, 0, 0}, {0.4, 0, 0}, {0.4, 0, 0.2}, {0, 0, 0.2});
    solid.accuracy = 50;
    auto* imported = new CImportObj;
    imported->SetName("Bracket");
    imported->SetStlGeometry(&solid, 0, 0, 0, BuiltInUnits(), 2, false);
    imported->GetFrame().translation = {0.35, 0.3, 0.3};
    doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(imported));
    doc.Build();
    // The pruned lines of its boxes are fixed grid lines: x 0.35 + 0.2 lies between the step's.
    const CSolverGrid* grid = doc.Generated();
    ASSERT_TRUE(grid);
    const std::vector<double> x = Lines(*grid, 0);
    EXPECT_TRUE(std::any_of(x.begin(), x.end(), [](double v) { return std::fabs(v - 0.55) < 1e-9; }));
    EXPECT_TRUE(std::any_of(x.begin(), x.end(), [](double v) { return std::fabs(v - 0.75) < 1e-9; }));

    const CSolvElemSurface* surface = nullptr;
    int32_t blocks = 0;
    for (CSolvElem* element : doc.Items()) {
        if (element->GetModelNode() != imported->GetChildAt(0))
            continue;
        if (const auto* s = dynamic_cast<const CSolvElemSurface*>(element))
            surface = s;
        else if (element->IsRectangular() && element->GetKindIndex() == kKindSBL)
            ++blocks; // each with its heat-source part beside it
    }
    ASSERT_TRUE(surface);
    EXPECT_FALSE(surface->IsBlower());
    EXPECT_EQ(surface->GetPolygons().GetCount(), 12);
    EXPECT_EQ(surface->GetSegments().GetCount(), 12); // the face diagonals are hidden
    EXPECT_EQ(blocks, 2);
    EXPECT_GE(voxeliser.calls, 2); // its own boxes, then the cut on the grid
}
