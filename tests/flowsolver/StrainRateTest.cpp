// The strain rate of the cells inside a block: a linear velocity field on a graded grid has the
// same gradient in every cell amid air, and a plate on a cell's face stills the velocity there as
// a solid beyond it does, so that cell leaves the linear field's value.
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/turbulence/StrainRate.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flowsolver;

namespace {

// d u_comp / d x_axis of the linear field, its symmetric part's 2 S_ij S_ij.
constexpr double kGradient[3][3] = {{0.3, -1.2, 0.7}, {0.9, -0.5, 2.1}, {-1.6, 0.4, 0.2}};

double SquaredStrain()
{
    double sum = 0.0;
    for (int p = 0; p < 3; ++p)
        for (int q = 0; q < 3; ++q) {
            const double s = 0.5 * (kGradient[p][q] + kGradient[q][p]);
            sum += 2.0 * s * s;
        }
    return sum;
}

// Each component on its staggered faces at the face's own centre.
TFlowFields LinearField(const CBlockGrid& g)
{
    TFlowFields fields;
    for (int comp = 0; comp < 3; ++comp) {
        const TArrayShape& faces = g.FaceShape(comp);
        fields.velocity[comp].resize(faces.Count());
        for (int k = 0; k < faces.n[2]; ++k)
            for (int j = 0; j < faces.n[1]; ++j)
                for (int i = 0; i < faces.n[0]; ++i) {
                    const TIndex3 at{i, j, k};
                    double u = 0.0;
                    for (int axis = 0; axis < 3; ++axis)
                        u += kGradient[comp][axis] *
                             (axis == comp ? g.Lines(axis)[at[axis]] : g.Centre(axis, at[axis]));
                    fields.velocity[comp][faces.Index(at)] = u;
                }
    }
    return fields;
}

TEST(StrainRateTest, CellsAmidAirTakeTheLinearFieldsGradientAndAPlateStillsTheFaceAsASolidDoes)
{
    const CBlockGrid grid(std::array<std::vector<double>, 3>{{{0.0, 0.1, 0.25, 0.3, 0.5, 0.6},
                                                              {0.0, 0.2, 0.3, 0.45, 0.7, 0.8},
                                                              {0.0, 0.15, 0.2, 0.4, 0.45, 0.6}}});
    const TArrayShape& cells = grid.CellShape();
    const TFlowFields fields = LinearField(grid);
    const size_t belowPlate = cells.Index(2, 2, 2), abovePlate = cells.Index(2, 3, 2);

    CFlowBoundary open(grid);
    open.Finish();
    CFlowBoundary plate(grid);
    plate.SetWallFace(1, {2, 3, 2});
    plate.Finish();
    CFlowBoundary solid(grid);
    solid.BlockedCells()[abovePlate] = 1;
    solid.Finish();

    const double exact = SquaredStrain();
    CStrainRate openRate(open), plateRate(plate), solidRate(solid);
    const std::vector<double> g = openRate.Squared(fields);
    for (int k = 1; k < 4; ++k)
        for (int j = 1; j < 4; ++j)
            for (int i = 1; i < 4; ++i)
                EXPECT_NEAR(g[cells.Index(i, j, k)], exact, 1e-12 * exact) << i << j << k;

    const std::vector<double> besidePlate = plateRate.Squared(fields);
    const std::vector<double> besideSolid = solidRate.Squared(fields);
    EXPECT_GT(std::fabs(besidePlate[belowPlate] - exact), 0.1 * exact);
    EXPECT_NEAR(besidePlate[belowPlate], besideSolid[belowPlate], 1e-12 * exact);
    EXPECT_GT(std::fabs(besidePlate[abovePlate] - exact), 0.1 * exact);
    EXPECT_EQ(besideSolid[abovePlate], 0.0);
    // A cell beside the plate's cells but not beside the plate keeps the linear field's value.
    EXPECT_NEAR(besidePlate[cells.Index(1, 2, 2)], exact, 1e-12 * exact);
}

// Runs of cells amid air go a row at a time, every other cell one by one; a log layer that has no
// wall cells changes no gradient but sends every cell one by one. On a field that is not linear,
// with a plate and a solid amid the air, both give every cell the same bits.
TEST(StrainRateTest, RunsOfCellsAmidAirGiveTheCellByCellValues)
{
    const CBlockGrid grid(std::array<std::vector<double>, 3>{{{0.0, 0.1, 0.25, 0.3, 0.5, 0.6, 0.62, 0.8},
                                                              {0.0, 0.2, 0.3, 0.45, 0.7, 0.8},
                                                              {0.0, 0.15, 0.2, 0.4, 0.45, 0.6}}});
    const TArrayShape& cells = grid.CellShape();
    CFlowBoundary boundary(grid);
    boundary.SetWallFace(1, {2, 3, 2});
    boundary.BlockedCells()[cells.Index(5, 2, 3)] = 1;
    boundary.Finish();
    TFlowFields fields;
    for (int comp = 0; comp < 3; ++comp) {
        fields.velocity[comp].resize(grid.FaceShape(comp).Count());
        for (size_t f = 0; f < fields.velocity[comp].size(); ++f)
            fields.velocity[comp][f] = std::sin(0.7 * static_cast<double>(f) + comp) + 0.3 * comp;
    }
    const std::vector<char> noWallCells(cells.Count(), 0);
    const std::vector<double> distance(cells.Count(), 0.1);
    CStrainRate rows(boundary), oneByOne(boundary, {&noWallCells, &distance});
    const std::vector<double> strain = rows.Squared(fields), vorticity = rows.VorticitySquared(fields);
    const std::vector<double> strainOneByOne = oneByOne.Squared(fields);
    const std::vector<double> vorticityOneByOne = oneByOne.VorticitySquared(fields);
    for (size_t c = 0; c < cells.Count(); ++c) {
        EXPECT_EQ(strain[c], strainOneByOne[c]) << c;
        EXPECT_EQ(vorticity[c], vorticityOneByOne[c]) << c;
    }
    EXPECT_GT(strain[cells.Index(3, 2, 2)], 0.0);
}

} // namespace
