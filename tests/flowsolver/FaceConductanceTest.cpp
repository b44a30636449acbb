// The energy equation's face conductances: the series of the two cells' halves for a property that
// jumps between materials, and for a diffusivity that varies smoothly through the air (k and
// epsilon) the distance-weighted mean between the centres, which keeps a small wall-cell value
// from throttling the face; beside a solid or a held cell such a field still takes the series.
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/discretisation/EnergyEquation.h"

#include <gtest/gtest.h>

using namespace flowsolver;

namespace {

struct TFaceCase
{
    const char* name;
    bool interpolated;
    bool solidHigh; // the wider cell is a solid
    bool heldHigh;  // the wider cell is held
    double expected; // W/K through the 0.5 m x 0.2 m face
};

TEST(FaceConductance, SmoothDiffusivitiesTakeTheMeanBetweenCentresAndMaterialsTheSeries)
{
    // Along x: a 0.1 m cell of 1 W/(m K) beside a 0.3 m cell of 4 W/(m K).
    const CBlockGrid grid(std::array<std::vector<double>, 3>{{{0.0, 0.1, 0.4}, {0.0, 0.5}, {0.0, 0.2}}});
    const double area = 0.5 * 0.2, distance = 0.05 + 0.15;
    const double series = area / (0.05 / 1.0 + 0.15 / 4.0);
    const double mean = (1.0 * 0.15 + 4.0 * 0.05) / distance; // the linear profile at the face
    const TFaceCase cases[] = {
        {"series of halves", false, false, false, series},
        {"smooth: mean over the centres' distance", true, false, false, area * mean / distance},
        {"smooth beside a solid: series", true, true, false, series},
        {"smooth beside a held cell: the free half alone", true, false, true, area / 0.05},
    };
    for (const TFaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TThermalCells cells;
        cells.conductivity.fill({1.0, 4.0});
        cells.capacity.assign(2, 1.0);
        cells.held = {0, static_cast<char>(c.heldHigh)};
        cells.source.assign(2, 0.0);
        cells.solid = {0, static_cast<char>(c.solidHigh)};
        cells.interpolated = c.interpolated;
        const CThermalWalls walls(grid);
        const CEnergyEquation energy(grid, cells, walls, EConvectionScheme::Hybrid, 0.0);
        EXPECT_NEAR(energy.FaceConductance(0, {0, 0, 0}, {1, 0, 0}), c.expected, 1e-12 * c.expected);
    }
}

} // namespace
