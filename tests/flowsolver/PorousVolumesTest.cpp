// Porous volumes across a frictionless duct, built from their records: the pressure drop over
// the volume is its law's at three speeds, for the per-metre coefficients and for a rated point
// along its one direction; the conduction of its cells is weighted by its porosity.
#include "ElementModel.h"
#include "ElementRecords.h"
#include "FlowCases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <omp.h>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace porous_volumes {

constexpr double kViscosity = 1.8e-5, kDensity = 1.2;

TFlowRecord Record(const std::string& keyword, int normal, int line, TIndex3 first, TIndex3 last,
                   std::map<std::string, double> values)
{
    return FlowRecord(keyword, "/Duct/" + keyword, normal, line, first, last, std::move(values));
}

// 20 x 2 x 2 cells over 1 m x 0.1 m x 0.1 m, symmetry on the long sides, air in at x = 0 at the
// speed, out through an opening at x = 1 m; the porous volume over cells 8 to 12 along x.
TSolverInput Duct(double speed, std::map<std::string, double> porous)
{
    TSolverInput input;
    input.lines = {UniformLines(20, 1.0), UniformLines(2, 0.1), UniformLines(2, 0.1)};
    for (int axis : {1, 2})
        for (int line : {0, 2})
            input.flowRecords.push_back(Record("SYMM", axis, line, {1, 1, 1}, {20, 2, 2}, {}));
    input.flowRecords.push_back(
        Record("FAN", 0, 0, {1, 1, 1}, {1, 2, 2}, {{"UseVelocity", 1}, {"Velocity", speed}, {"FlowDir_Norm", 1}}));
    input.flowRecords.push_back(Record("OPEN", 0, 20, {1, 1, 1}, {1, 2, 2}, {}));
    input.flowRecords.push_back(Record("POROUS", -1, 0, {8, 1, 1}, {12, 2, 2}, std::move(porous)));
    return input;
}

// The pressure drop from cell 6 to cell 12 (0-based), either side of the volume.
double DropAcross(const TSolverInput& input)
{
    TElementModel model;
    std::string error;
    EXPECT_TRUE(model.Build(input, error)) << error;
    EXPECT_EQ(model.summary.porousVolumes, 1);
    const TFluid fluid{kDensity, kViscosity};
    const std::unique_ptr<CFlowSolver> solver = model.FlowSolver(fluid);
    bool converged = false;
    for (int i = 0; i < 2000 && !converged; ++i) {
        model.elements.Update(solver->MutableFields(), fluid);
        converged = solver->Iterate().Largest() < 1e-8;
    }
    EXPECT_TRUE(converged);
    const auto& p = solver->Fields().pressure;
    const TArrayShape& cells = model.grid->CellShape();
    return p[cells.Index(6, 0, 0)] - p[cells.Index(12, 0, 0)];
}

TEST(PorousVolumes, DropTheirLawsPressureAtThreeSpeeds)
{
    const double length = 0.25; // m along x
    for (double v : {0.2, 1.0, 3.0}) {
        // Law 2: per metre, mu v / k + C rho v^2 / 2, in every direction.
        const double k = 1e-6, c = 20.0;
        const double coefficients = DropAcross(
            Duct(v, {{"type", 2}, {"direction", 1}, {"kappa_POROUS", 0.5}, {"cFlt_POROUS", c}, {"kFlt_POROUS", k}}));
        const double law2 = length * (kViscosity * v / k + c * kDensity * v * v / 2.0);
        EXPECT_NEAR(coefficients, law2, 0.01 * law2) << v << " m/s";
        // Law 0: a rated 50 Pa at 2 m/s over the volume along x, quadratic through it.
        const double rated = DropAcross(Duct(v, {{"type", 0},
                                                 {"direction", 1},
                                                 {"kappa_POROUS", 0.5},
                                                 {"POROUS.Velocity.numPoints", 1},
                                                 {"#0: POROUS.Velocity.dP", 50.0},
                                                 {"#0: POROUS.Velocity.V", 2.0}}));
        const double law0 = 50.0 * (v / 2.0) * (v / 2.0);
        EXPECT_NEAR(rated, law0, 0.01 * law0) << v << " m/s";
    }
}

TEST(PorousVolumes, TwoSideBySideShareTheFlowAtOnePressureDrop)
{
    // Two volumes along x over the two halves of the section, the upper four times as resistant:
    // at one pressure drop over their length the lower passes twice the upper's speed, so of the
    // duct's 1 m/s the lower takes 4/3 m/s and the upper 2/3 m/s.
    const double length = 0.25, c = 2e5, k = 1e20, speed = 1.0;
    TSolverInput input = Duct(speed, {{"type", 2}, {"direction", 1}, {"kappa_POROUS", 0.5}, {"cFlt_POROUS", c},
                                      {"kFlt_POROUS", k}});
    input.flowRecords.back().cells.last[1] = 1;
    input.flowRecords.push_back(Record("POROUS", -1, 0, {8, 2, 1}, {12, 2, 2},
                                       {{"type", 2}, {"direction", 1}, {"kappa_POROUS", 0.5}, {"cFlt_POROUS", 4 * c},
                                        {"kFlt_POROUS", k}}));
    TElementModel model;
    std::string error;
    ASSERT_TRUE(model.Build(input, error)) << error;
    const TFluid fluid{kDensity, kViscosity};
    const std::unique_ptr<CFlowSolver> solver = model.FlowSolver(fluid);
    bool converged = false;
    int iterations = 0;
    for (; iterations < 2000 && !converged; ++iterations) {
        model.elements.Update(solver->MutableFields(), fluid);
        converged = solver->Iterate().Largest() < 1e-8;
    }
    ASSERT_TRUE(converged) << "after " << iterations << " iterations";
    const double lower = model.elements.porous[0].Flow(solver->Fields()) / 0.005;
    const double upper = model.elements.porous[1].Flow(solver->Fields()) / 0.005;
    std::printf("lower %.6g m/s, upper %.6g m/s, %d iterations\n", lower, upper, iterations);
    EXPECT_NEAR(lower, 4.0 / 3.0 * speed, 0.01 * speed);
    EXPECT_NEAR(upper, 2.0 / 3.0 * speed, 0.01 * speed);
    const double drop = length * c * kDensity * lower * lower / 2.0;
    EXPECT_NEAR(model.elements.porous[0].PressureDrop(solver->Fields()), drop, 0.02 * drop);
}

TEST(PorousVolumes, ConductByTheirPorosity)
{
    const TSolverInput input = Duct(1.0, {{"type", 2},
                                          {"kappa_POROUS", 0.25},
                                          {"cFlt_POROUS", 1.0},
                                          {"kFlt_POROUS", 1.0},
                                          {"lam_POROUS_X", 200.0},
                                          {"lam_POROUS_Y", 100.0},
                                          {"lam_POROUS_Z", 50.0}});
    TElementModel model;
    std::string error;
    ASSERT_TRUE(model.Build(input, error)) << error;
    std::array<std::vector<double>, 3> k;
    for (auto& axis : k)
        axis.assign(model.grid->CellCount(), 0.026);
    model.elements.porous.front().WeightConductivities(k, 0.026);
    const TArrayShape& cells = model.grid->CellShape();
    const size_t inside = cells.Index(9, 1, 1), outside = cells.Index(3, 1, 1);
    EXPECT_DOUBLE_EQ(k[0][inside], 0.25 * 0.026 + 0.75 * 200.0);
    EXPECT_DOUBLE_EQ(k[2][inside], 0.25 * 0.026 + 0.75 * 50.0);
    EXPECT_DOUBLE_EQ(k[1][outside], 0.026);
}

TEST(PorousVolumes, BadLawsAreRefusedNamingTheElement)
{
    struct TBad
    {
        std::map<std::string, double> values;
        const char* message;
    } cases[] = {
        {{{"type", 3}, {"kappa_POROUS", 0.5}}, "the POROUS element /Duct/POROUS has the resistance law 3"},
        {{{"type", 2}, {"kappa_POROUS", 0.0}, {"kFlt_POROUS", 1.0}}, "has the free-area ratio 0 (kappa_POROUS)"},
        {{{"type", 2}, {"kappa_POROUS", 0.5}, {"cFlt_POROUS", -1.0}, {"kFlt_POROUS", 1.0}}, "C must not lie below 0"},
        {{{"type", 0}, {"direction", 0}, {"kappa_POROUS", 0.5}, {"POROUS.Velocity.numPoints", 1},
          {"#0: POROUS.Velocity.dP", 5.0}, {"#0: POROUS.Velocity.V", 1.0}},
         "has the flow direction 0 (direction)"},
    };
    for (const TBad& bad : cases) {
        const TSolverInput input = Duct(1.0, bad.values);
        TElementModel model;
        std::string error;
        EXPECT_FALSE(model.Build(input, error));
        EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    }
}

} // namespace porous_volumes
