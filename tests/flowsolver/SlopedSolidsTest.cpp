// Sloped and curved solids on the grid's cells: a cut cell is solid when its shape fills more
// than half of it; the cells a closed surface holds more than half of are solid, a sheet's none;
// both take their object's material from its solid record, and a shape whose object is no solid
// stays left out.
#include "ElementRecords.h"
#include "FlowCases.h"

#include "flowsolver/io/SlopedSolids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace {

TEST(SlopedSolids, CutCellSharesByShapeCode)
{
    const std::pair<int, double> shares[] = {{1, 0.5},       {7, 0.5},       {2, 1.0 / 6.0}, {3, 1.0 / 3.0},
                                             {4, 5.0 / 6.0}, {6, 0.0},       {5, -1.0},      {0, -1.0}};
    for (const auto& [code, share] : shares)
        EXPECT_DOUBLE_EQ(CutCellShare(code), share) << "code " << code;
}

using TPoint = std::array<double, 3>;

void AddQuad(std::vector<TSurfaceTriangle>& out, const TPoint& a, const TPoint& b, const TPoint& c, const TPoint& d,
             const TPoint& normal)
{
    out.push_back({{a, b, c}, normal});
    out.push_back({{a, c, d}, normal});
}

// The box's surface, normals outward.
std::vector<TSurfaceTriangle> BoxSurface(const TPoint& lo, const TPoint& hi)
{
    std::vector<TSurfaceTriangle> out;
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            auto corner = [&](double u, double v) {
                TPoint p{};
                p[a] = side ? hi[a] : lo[a];
                p[b] = u;
                p[c] = v;
                return p;
            };
            TPoint normal{0, 0, 0};
            normal[a] = side ? 1.0 : -1.0;
            AddQuad(out, corner(lo[b], lo[c]), corner(hi[b], lo[c]), corner(hi[b], hi[c]), corner(lo[b], hi[c]), normal);
        }
    }
    return out;
}

std::set<std::array<int, 3>> CellsOf(const std::vector<TCellBox>& boxes)
{
    std::set<std::array<int, 3>> cells;
    for (const TCellBox& box : boxes)
        for (int k = box.first[2]; k <= box.last[2]; ++k)
            for (int j = box.first[1]; j <= box.last[1]; ++j)
                for (int i = box.first[0]; i <= box.last[0]; ++i)
                    cells.insert({i, j, k});
    return cells;
}

const std::array<std::vector<double>, 3> kTenCells{UniformLines(10, 1.0), UniformLines(10, 1.0), UniformLines(10, 1.0)};

TEST(SlopedSolids, BoxSurfaceHoldsTheCellsMoreThanHalfInside)
{
    // From 0.27 to 0.69: along each axis cell 3 is 30 % inside, cell 7 90 %, cells 4 to 6 whole,
    // so a cell's share is the product of its three, none of them near a half.
    const std::set<std::array<int, 3>> cells =
        CellsOf(CellsInsideSurface(kTenCells, BoxSurface({0.27, 0.27, 0.27}, {0.69, 0.69, 0.69})));
    auto along = [](int i) { return i == 3 ? 0.3 : i == 7 ? 0.9 : i > 3 && i < 7 ? 1.0 : 0.0; };
    std::set<std::array<int, 3>> expected;
    for (int k = 1; k <= 10; ++k)
        for (int j = 1; j <= 10; ++j)
            for (int i = 1; i <= 10; ++i)
                if (along(i) * along(j) * along(k) > 0.5)
                    expected.insert({i, j, k});
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(cells.size(), 64u);
}

TEST(SlopedSolids, SheetFacingBothWaysHoldsNothing)
{
    std::vector<TSurfaceTriangle> sheet;
    AddQuad(sheet, {0.1, 0.1, 0.1}, {0.9, 0.1, 0.1}, {0.9, 0.9, 0.9}, {0.1, 0.9, 0.9}, {0, -0.7071, 0.7071});
    AddQuad(sheet, {0.1, 0.1, 0.1}, {0.9, 0.1, 0.1}, {0.9, 0.9, 0.9}, {0.1, 0.9, 0.9}, {0, 0.7071, -0.7071});
    EXPECT_TRUE(CellsInsideSurface(kTenCells, sheet).empty());
}

TEST(SlopedSolids, CylinderSurfaceHoldsAboutItsArea)
{
    // A 16-sided cylinder of radius 0.35 along x through the middle, as shapes are given: rings of
    // points with quadrilaterals between them and a fan at each end.
    std::vector<TSurfaceTriangle> out;
    const double r = 0.35, c = 0.5;
    auto ring = [&](double x, int i) {
        const double t = i * std::numbers::pi / 8;
        return TPoint{x, c + r * std::cos(t), c + r * std::sin(t)};
    };
    for (int i = 0; i < 16; ++i) {
        const double t = (i + 0.5) * std::numbers::pi / 8;
        AddQuad(out, ring(0.0, i), ring(1.0, i), ring(1.0, i + 1), ring(0.0, i + 1), {0, std::cos(t), std::sin(t)});
        out.push_back({{TPoint{0.0, c, c}, ring(0.0, i), ring(0.0, i + 1)}, {-1, 0, 0}});
        out.push_back({{TPoint{1.0, c, c}, ring(1.0, i), ring(1.0, i + 1)}, {1, 0, 0}});
    }
    const std::set<std::array<int, 3>> cells = CellsOf(CellsInsideSurface(kTenCells, out));
    // Every slice along x alike, its count within a ring of cells of the polygon's area.
    const double area = 8 * r * r * std::sin(std::numbers::pi / 8) * 100; // in cells
    for (int i = 1; i <= 10; ++i) {
        const auto slice = std::count_if(cells.begin(), cells.end(), [&](const auto& cell) { return cell[0] == i; });
        EXPECT_NEAR(static_cast<double>(slice), area, 2 * std::numbers::pi * r * 10) << "slice " << i;
    }
    // The cell at the centre is in, the corner cells are out.
    EXPECT_TRUE(cells.count({5, 5, 5}));
    EXPECT_FALSE(cells.count({5, 1, 1}));
}

TEST(SlopedSolids, CutCellsAndSurfacesTakeTheirObjectsMaterial)
{
    const auto box = [](int i, int j, int k) {
        TCellBox b;
        b.first = b.last = {i, j, k};
        return b;
    };
    CElementRecords records;
    // A held solid of 5 W/(m K) with a heptahedron, a prism and a tetrahedron beside it.
    const std::string shape = "/Interior/Wedge";
    records.Raw("TRICELL", shape, IndexLines(box(2, 1, 1)) + "       4               TriCell_Type [heptahedron]\n"
                                      "       0               Orientation_1\n       8               Orientation_2\n");
    records.Raw("TRICELL", shape, IndexLines(box(3, 1, 1)) + "       1               TriCell_Type [triangular prism]\n"
                                      "       1               Orientation_1\n       1               Orientation_2\n");
    records.Raw("TRICELL", shape, IndexLines(box(1, 2, 1)) + "       2               TriCell_Type [tetrahedron]\n"
                                      "       0               Orientation_1\n       1               Orientation_2\n");
    records.Solid(shape, box(1, 1, 1), 5.0, true, 40.0);
    // A heptahedron that gives its own conductivity; an object with cut cells and no solid.
    records.Raw("TRICELL", "/Interior/Own", IndexLines(box(1, 3, 1)) +
                                                "       4               TriCell_Type [heptahedron]\n"
                                                "       0               Orientation_1\n       8               Orientation_2\n"
                                                "  7.0E+00      lam_SOLID_X\n  8.0E+00      lam_SOLID_Y\n  9.0E+00      lam_SOLID_Z\n");
    records.Raw("TRICELL", "/Interior/Rack", IndexLines(box(3, 3, 1)) + "       4               TriCell_Type [heptahedron]\n"
                                                 "       0               Orientation_1\n       8               Orientation_2\n");
    records.Raw("TRICELL", "/Interior/Baffle", IndexLines(box(2, 2, 1)) + "       6               TriCell_Type [baffle]\n"
                                                   "       1               Orientation_1\n       1               Orientation_2\n");
    TSolverInput input;
    std::string error;
    ASSERT_TRUE(records.Read({UniformLines(3, 1), UniformLines(3, 1), UniformLines(1, 1)}, 300.0, input, error)) << error;
    EXPECT_TRUE(input.steppedSolids);
    // The heptahedra only; the prism and the tetrahedron fill half a cell or less.
    ASSERT_EQ(input.solids.size(), 3u);
    const TSolidRecord& heptahedron = input.solids[0];
    EXPECT_EQ(heptahedron.cells.first, (std::array<int, 3>{2, 1, 1}));
    EXPECT_EQ(heptahedron.conductivity, (std::array<double, 3>{5, 5, 5}));
    EXPECT_TRUE(heptahedron.fixed);
    EXPECT_DOUBLE_EQ(heptahedron.fixedTemperature, 340.0);
    EXPECT_DOUBLE_EQ(heptahedron.heatCapacity, 2700.0 * 900.0);
    EXPECT_EQ(input.solids[2].conductivity, (std::array<double, 3>{7, 8, 9}));
    std::vector<std::string> leftOut;
    for (const TLeftOutElement& element : input.leftOut)
        leftOut.push_back(element.path);
    EXPECT_EQ(leftOut, (std::vector<std::string>{"/Interior/Baffle", "/Interior/Rack"}));
}

} // namespace
