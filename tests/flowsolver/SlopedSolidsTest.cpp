// Sloped and curved solids on the grid's cells: a cut cell is solid when its shape fills more
// than half of it; the cells a closed surface holds more than half of are solid, a sheet's none;
// both take their object's material from its solid record, and a shape whose object is no solid
// stays left out. A powered cylinder in a conducting medium rises at its centre by q b^2 / (4 k)
// within what the stepped cylinder's inscribed and circumscribed circles allow.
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

// A 16-sided cylinder along x from x0 to x1 about (c, c) in y and z, as shapes are given: rings
// of points with quadrilaterals between them and a fan at each end.
std::vector<TSurfaceTriangle> CylinderSurface(double r, double c, double x0, double x1)
{
    std::vector<TSurfaceTriangle> out;
    auto ring = [&](double x, int i) {
        const double t = i * std::numbers::pi / 8;
        return TPoint{x, c + r * std::cos(t), c + r * std::sin(t)};
    };
    for (int i = 0; i < 16; ++i) {
        const double t = (i + 0.5) * std::numbers::pi / 8;
        AddQuad(out, ring(x0, i), ring(x1, i), ring(x1, i + 1), ring(x0, i + 1), {0, std::cos(t), std::sin(t)});
        out.push_back({{TPoint{x0, c, c}, ring(x0, i), ring(x0, i + 1)}, {-1, 0, 0}});
        out.push_back({{TPoint{x1, c, c}, ring(x1, i), ring(x1, i + 1)}, {1, 0, 0}});
    }
    return out;
}

TEST(SlopedSolids, CylinderSurfaceHoldsAboutItsArea)
{
    const double r = 0.35;
    const std::set<std::array<int, 3>> cells = CellsOf(CellsInsideSurface(kTenCells, CylinderSurface(r, 0.5, 0.0, 1.0)));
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

std::string Real(double value, const std::string& keyword)
{
    char text[48];
    std::snprintf(text, sizeof text, "%17.9E      ", value);
    return text + keyword + "\n";
}

std::string SurfaceLines(const TCellBox& range, const std::vector<TSurfaceTriangle>& triangles)
{
    std::string text = IndexLines(range) + "       0               Properties ID\n       F               CutFieldCP\n" +
                       "     " + std::to_string(triangles.size()) + "               NumTriangles\n";
    for (const TSurfaceTriangle& t : triangles) {
        for (int a = 0; a < 3; ++a)
            text += Real(t.normal[a], std::string("Normal") + char('X' + a));
        for (int v = 0; v < 3; ++v)
            for (int a = 0; a < 3; ++a)
                text += Real(t.corners[v][a], std::string("Coord") + char('X' + a) + char('1' + v));
    }
    return text + "       0               NumEdges\n";
}

TEST(SlopedSolids, PoweredCylinderInAConductingMediumRisesByItsClosedForm)
{
    // A cylinder of radius b = 0.1 m and 1 W/(m K) along x through a square block of 0.41 m of a
    // medium a thousand times better: 41 cells across (10 per radius), its axis on a cell's centre,
    // the block's sides along y and z held, its ends adiabatic. The cylinder is its surface and a
    // solid record of its material; its cells carry q = 10^4 W/m3.
    const double b = 0.1, k = 1.0, medium = 1000.0, q = 1e4, width = 0.41, c = 0.205;
    const int n = 41;
    const std::array<std::vector<double>, 3> lines{UniformLines(1, 0.1), UniformLines(n, width), UniformLines(n, width)};
    const std::vector<TSurfaceTriangle> surface = CylinderSurface(b, c, 0.0, 0.1);
    const std::vector<TCellBox> solid = CellsInsideSurface(lines, surface);
    const std::array<int, 3> cells{1, n, n};
    CElementRecords records;
    records.Wall(0, 0, 2, 0.0, cells);
    records.Wall(0, 1, 2, 0.0, cells);
    records.Solid("/Interior/Medium", {{1, 1, 1}, {1, n, n}}, medium);
    records.Solid("/Interior/Cylinder", {{1, 21, 21}, {1, 21, 21}}, k);
    records.Raw("SURFACE", "/Interior/Cylinder", SurfaceLines({{1, 11, 11}, {1, 31, 31}}, surface));
    double area = 0.0;
    for (const TCellBox& box : solid)
        for (int j = box.first[1]; j <= box.last[1]; ++j)
            for (int kk = box.first[2]; kk <= box.last[2]; ++kk)
                area += (width / n) * (width / n);
    for (size_t i = 0; i < solid.size(); ++i) {
        const TCellBox& box = solid[i];
        const double volume = 0.1 * (width / n) * (width / n);
        records.HeatSource("/Interior/Cylinder", {0, box.first[1] - 1, box.first[2] - 1}, {1, box.last[1], box.last[2]},
                           q * volume);
    }
    TSolverInput input;
    std::string error;
    ASSERT_TRUE(records.Read(lines, 300.0, input, error)) << error;
    EXPECT_TRUE(input.steppedSolids);
    EXPECT_TRUE(input.leftOut.empty());
    CHeatField field(input);
    ASSERT_TRUE(SolveSteady(field, 1e-9));
    const double rise = field.TemperatureAt({0.05, c, c}) - 300.0;

    // The staircase error. With the cylinder's boundary held, the centre's rise grows with the
    // region, so it is above the rise of the circle through the nearest cell the cylinder leaves
    // out; and of all regions of the stepped cylinder's area the circle rises most (Talenti), so
    // it is below q A / (4 pi k). The medium adds q b^2 ln(0.54 w / b) / (2 k_m) (a circle in a
    // square of side w), a thousandth here.
    double inner = width;
    const double h = width / n;
    for (int j = 0; j < n; ++j)
        for (int kk = 0; kk < n; ++kk) {
            const bool in = std::any_of(solid.begin(), solid.end(), [&](const TCellBox& box) {
                return j + 1 >= box.first[1] && j + 1 <= box.last[1] && kk + 1 >= box.first[2] && kk + 1 <= box.last[2];
            });
            const double y0 = j * h - c, y1 = y0 + h, z0 = kk * h - c, z1 = z0 + h;
            const double nearY = std::max({y0, -y1, 0.0}), nearZ = std::max({z0, -z1, 0.0});
            if (!in)
                inner = std::min(inner, std::hypot(nearY, nearZ));
        }
    const double mediumPart = q * b * b * std::log(0.54 * width / b) / (2 * medium);
    const double exact = q * b * b / (4 * k) + mediumPart;
    const double low = q * inner * inner / (4 * k), high = q * area / (4 * std::numbers::pi * k) + mediumPart;
    std::printf("cylinder: rise %.4f K, q b^2/(4k) + medium %.4f K (%+.2f %%), staircase bounds %.4f to %.4f K "
                "(%+.1f %% / %+.1f %%), inner radius %.4f m, stepped area %.5f vs pi b^2 %.5f m2\n",
                rise, exact, 100 * (rise / exact - 1), low, high, 100 * (low / exact - 1), 100 * (high / exact - 1), inner,
                area, std::numbers::pi * b * b);
    EXPECT_GT(rise, low);
    EXPECT_LT(rise, high);
    EXPECT_NEAR(field.SourcePower(), q * area * 0.1, 1e-9 * q * area);
}

} // namespace
