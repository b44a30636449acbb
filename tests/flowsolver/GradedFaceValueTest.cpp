// The bounded second-order face value on graded grid lines, both kinds of line (nodes at the
// cells' centres, and a velocity's own staggered nodes on the grid lines): exact for a linear
// profile on any grading, where the same values taken as if the grid were uniform are not; second
// order on a grid whose neighbouring cells keep unequal widths however fine it is; never past the
// downwind value where the grid is finer downwind, and upwind at an extremum. And the momentum equation's correction along
// the component's own axis on a graded grid, against the face values of a linear profile.
#include "FlowCases.h"
#include "SteadyMomentum.h"

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/Symmetry.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/Convection.h"
#include "flowsolver/discretisation/MomentumEquation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace flowsolver;

namespace {

// Three neighbouring cells' widths along a line (far, upwind, downwind), the flow from far to downwind.
struct TWidths
{
    const char* name;
    double far, up, down;
};
const TWidths kGradings[] = {{"growing 1.3", 1.0, 1.3, 1.69},
                             {"shrinking 1.3", 1.69, 1.3, 1.0},
                             {"a step to four times finer", 1.0, 1.0, 0.25},
                             {"a wide cell between narrow ones", 0.3, 1.2, 0.3}};

// The nodes' and the face's places on the line, the far node at 0.
struct TPlaces
{
    double far, up, down, face;
};

TPlaces CentredPlaces(const TWidths& w)
{
    const double up = 0.5 * (w.far + w.up);
    return {0.0, up, up + 0.5 * (w.up + w.down), up + 0.5 * w.up};
}

// Staggered, the nodes on grid lines: the upwind node a cell of the up width beyond the far one,
// the downwind node a cell of the down width further, the face at that cell's centre.
TPlaces StaggeredPlaces(const TWidths& w)
{
    return {0.0, w.up, w.up + w.down, w.up + 0.5 * w.down};
}

TEST(GradedFaceValue, ALinearProfileIsExactOnAnyGradingAndNotByTheUniformGridsFormula)
{
    const auto linear = [](double x) { return 3.0 - 2.5 * x; };
    for (const TWidths& w : kGradings)
        for (bool staggered : {false, true}) {
            const TFaceLine line = staggered ? StaggeredLine(w.up, w.down) : CentredLine(w.far, w.up, w.down);
            const TFaceLine uniform = staggered ? StaggeredLine(1.0, 1.0) : CentredLine(1.0, 1.0, 1.0);
            const TPlaces p = staggered ? StaggeredPlaces(w) : CentredPlaces(w);
            const double uu = linear(p.far), u = linear(p.up), d = linear(p.down), exact = linear(p.face);
            SCOPED_TRACE(std::string(staggered ? "staggered, " : "centred, ") + w.name);
            EXPECT_NEAR(TvdFaceValue(line, uu, u, d), exact, 1e-12);
            // The widths left out, the steps to the neighbours are taken for those of equal cells.
            EXPECT_GT(std::fabs(TvdFaceValue(uniform, uu, u, d) - exact), 0.01);
        }
}

// The largest face-value error of exp(x) on [0, 1] over a grid of alternating narrow and wide
// cells (widths 1 : 3), nodes at the cells' centres or on the grid lines, the flow along +x.
double LargestFaceError(int pairs, bool staggered, bool asUniform)
{
    std::vector<double> lines{0.0};
    for (int i = 0; i < 2 * pairs; ++i)
        lines.push_back(lines.back() + (i % 2 == 0 ? 0.25 : 0.75) / pairs);
    auto width = [&](size_t i) { return lines[i + 1] - lines[i]; };
    auto centre = [&](size_t i) { return 0.5 * (lines[i] + lines[i + 1]); };
    double largest = 0.0;
    for (size_t i = 1; i + 2 < lines.size(); ++i) {
        TFaceLine line;
        double uu, u, d, exact;
        if (staggered) {
            // The upwind node on line i, the face at the centre of cell i.
            line = StaggeredLine(width(i - 1), width(i));
            uu = std::exp(lines[i - 1]), u = std::exp(lines[i]), d = std::exp(lines[i + 1]);
            exact = std::exp(centre(i));
        } else {
            line = CentredLine(width(i - 1), width(i), width(i + 1));
            uu = std::exp(centre(i - 1)), u = std::exp(centre(i)), d = std::exp(centre(i + 1));
            exact = std::exp(lines[i + 1]);
        }
        if (asUniform)
            line = staggered ? StaggeredLine(1.0, 1.0) : CentredLine(1.0, 1.0, 1.0);
        largest = std::max(largest, std::fabs(TvdFaceValue(line, uu, u, d) - exact));
    }
    return largest;
}

TEST(GradedFaceValue, SecondOrderWhereNeighbouringCellsStayUnequalAsTheGridIsRefined)
{
    for (bool staggered : {false, true}) {
        SCOPED_TRACE(staggered ? "staggered" : "centred");
        const double coarse = LargestFaceError(20, staggered, false);
        const double fine = LargestFaceError(40, staggered, false);
        const double uniformCoarse = LargestFaceError(20, staggered, true);
        const double uniformFine = LargestFaceError(40, staggered, true);
        std::printf("%s, largest face error 20 / 40 pairs: %.3e / %.3e; the uniform grid's formula %.3e / %.3e\n",
                    staggered ? "staggered" : "centred", coarse, fine, uniformCoarse, uniformFine);
        // Halving the cells quarters a second-order error and halves a first-order one.
        EXPECT_GT(coarse / fine, 3.5);
        EXPECT_LT(uniformCoarse / uniformFine, 2.5);
    }
}

TEST(GradedFaceValue, TheBoundedValueStaysBetweenUpwindAndDownwindWhereTheGridIsFinerDownwind)
{
    // A steep rise behind the upwind cell, a small step to a cell ten times narrower: the limiter's
    // largest value, 2, times the face's interpolation weight (0.91) would pass the downwind value.
    const TFaceLine line = CentredLine(1.0, 1.0, 0.1);
    EXPECT_DOUBLE_EQ(TvdFaceValue(line, 0.0, 0.9, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(TvdFaceValue(line, 2.0, 1.1, 1.0), 1.0);
}

TEST(GradedFaceValue, TheBoundedValueFallsToUpwindAtAnExtremumHoweverUnequalTheCells)
{
    // The upwind value a shallow minimum, the step to the downwind value large: a gradient taken
    // across both neighbours (the chord from UU to D) still points to D there where the cell ahead
    // is the wider, and a face value moved towards D would make the minimum grow.
    const TFaceLine lines[] = {StaggeredLine(1.0, 3.0), StaggeredLine(3.0, 1.0), CentredLine(1.0, 1.0, 0.1),
                               CentredLine(0.3, 1.2, 0.3), CentredLine(1.0, 4.0, 1.0)};
    for (const TFaceLine& line : lines) {
        SCOPED_TRACE("gap ratio " + std::to_string(line.gapRatio) + ", face weight " + std::to_string(line.weight));
        EXPECT_DOUBLE_EQ(TvdFaceValue(line, 1.1, 1.0, 2.0), 1.0);
        EXPECT_DOUBLE_EQ(TvdFaceValue(line, -1.1, -1.0, -2.0), -1.0);
    }
}

TEST(GradedFaceValue, ACyclicAxisTakesTheDistancesAcrossItsJoin)
{
    // Three cells 1, 2 and 3 m wide along x; cyclic, the last cell joins the first.
    const CBlockGrid grid(std::array<std::vector<double>, 3>{{{0.0, 1.0, 3.0, 6.0}, {0.0, 1.0}, {0.0, 1.0}}});
    struct TCase
    {
        const char* name;
        const TFaceLines lines;
        int position;
        bool upward;
        TFaceLine expected;
    };
    const TCase cases[] = {
        // Cell centres: in a flow along +x the far node of cell 0 is cell 2's centre, 2 m back; along -x
        // that of cell 2 is cell 0's.
        {"centred, cyclic, first cell", CentredLines(grid, 0, 3), 0, true, {1.5 / 2.0, 1.0 / 3.0}},
        {"centred, cyclic, last cell along -x", CentredLines(grid, 0, 3), 2, false, {2.5 / 2.0, 1.5 / 2.5}},
        // Without the join, a mirror a cell of the upwind one's width beyond the side.
        {"centred, walled, first cell", CentredLines(grid, 0, 0), 0, true, {1.5 / 1.0, 1.0 / 3.0}},
        // Grid lines: line 0 sits between cell 2 (behind, along +x) and cell 0 (ahead).
        {"staggered, cyclic, line 0", StaggeredLines(grid, 0, 3), 0, true, {1.0 / 3.0, 0.5}},
        {"staggered, cyclic, line 2 into the join", StaggeredLines(grid, 0, 3), 2, true, {3.0 / 2.0, 0.5}},
        {"staggered, cyclic, line 0 along -x", StaggeredLines(grid, 0, 3), 0, false, {3.0 / 1.0, 0.5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TFaceLine& line = c.lines.At(c.position, c.upward);
        EXPECT_DOUBLE_EQ(line.gapRatio, c.expected.gapRatio);
        EXPECT_DOUBLE_EQ(line.weight, c.expected.weight);
    }
}

TEST(GradedFaceValue, MomentumAlongItsOwnAxisTakesTheLinearProfilesValuesAtTheCellsCentres)
{
    // A row of cells along x graded towards both ends, u = base + slope x on every x-face, a
    // stream along +x (or -x) throughout; the sides symmetry planes.
    constexpr int nx = 8;
    constexpr double density = 1.2, base = 2.0, slope = 0.5;
    const CBlockGrid grid(std::array<std::vector<double>, 3>{{cases::GradedLines(nx, 2.0, 4.0), {0.0, 0.1}, {0.0, 0.1}}});
    CFlowBoundary boundary(grid);
    TCellRange all;
    all.last = {nx - 1, 0, 0};
    for (int a : {1, 2})
        for (int side : {0, 1})
            SetSymmetry(boundary, a, side, all);
    boundary.Finish();
    const TArrayShape& uFaces = grid.FaceShape(0);
    for (double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign > 0 ? "along +x" : "along -x");
        TFlowFields fields;
        fields.Allocate(grid, 1.8e-5);
        auto profile = [&](double x) { return sign * (base + slope * x); };
        for (int i = 0; i <= nx; ++i)
            fields.velocity[0][uFaces.Index(i, 0, 0)] = profile(grid.Lines(0)[static_cast<size_t>(i)]);
        const cases::TUpwindAndSecond systems = cases::AssembleUpwindAndSecond(boundary, density, 0, fields);
        // Each volume face at a cell's centre whose far node lies inside the row takes the profile's
        // value there in place of the upwind node's.
        auto correction = [&](int i) {
            double expected = 0.0;
            for (int cell : {i - 1, i}) {
                const int upLine = sign > 0 ? cell : cell + 1;
                const int farLine = sign > 0 ? cell - 1 : cell + 2;
                if (cell < 0 || cell >= nx || farLine < 0 || farLine > nx)
                    continue;
                const double outward = (cell == i ? 1.0 : -1.0) * density * 0.5 *
                                       (fields.velocity[0][static_cast<size_t>(cell)] +
                                        fields.velocity[0][static_cast<size_t>(cell + 1)]) * 0.01;
                expected -= outward * (profile(grid.Centre(0, cell)) - profile(grid.Lines(0)[static_cast<size_t>(upLine)]));
            }
            return expected;
        };
        for (int i = 1; i < nx; ++i)
            EXPECT_NEAR(systems.second.system.source[static_cast<size_t>(i)] - systems.upwind.system.source[static_cast<size_t>(i)],
                        correction(i), 1e-12)
                << "face " << i;
    }
}

} // namespace
