// The transposed-gradient stress div(mu (grad u)^T) the momentum equation takes on the velocity
// faces: against its closed form for a solenoidal field under a varying viscosity,
// (grad mu . d u/dx_a), to second order; and nothing at all, to the bit, where the viscosity is
// uniform, whatever the velocities.
#include "SteadyMomentum.h"

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/BlockGrid.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/MomentumEquation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

using namespace flowsolver;

namespace {

using TPoint = std::array<double, 3>;
constexpr double kWave = 2.0;

// A solenoidal field: the first two components cancel in div u, the third does not vary along z.
TPoint Velocity(const TPoint& x)
{
    const double sx = std::sin(kWave * x[0]), cx = std::cos(kWave * x[0]);
    const double sy = std::sin(kWave * x[1]), cy = std::cos(kWave * x[1]);
    const double cz = std::cos(kWave * x[2]);
    return {sx * cy * cz, -cx * sy * cz, std::sin(kWave * (x[0] + x[1]))};
}

double Viscosity(const TPoint& x) { return 1.0 + 0.5 * std::sin(x[0] + 2.0 * x[1] + 3.0 * x[2]); }

// sum_j d(mu)/dx_j d(u_j)/dx_a: div(mu (grad u)^T)_a when div u = 0.
double ExactSource(int a, const TPoint& x)
{
    const double m = 0.5 * std::cos(x[0] + 2.0 * x[1] + 3.0 * x[2]);
    const TPoint gradMu{m, 2.0 * m, 3.0 * m};
    const double h = 1e-5;
    TPoint plus = x, minus = x;
    plus[a] += h;
    minus[a] -= h;
    const TPoint up = Velocity(plus), down = Velocity(minus);
    double s = 0.0;
    for (int j = 0; j < 3; ++j)
        s += gradMu[j] * (up[j] - down[j]) / (2.0 * h);
    return s;
}

std::vector<double> Lines(int cells, double length)
{
    std::vector<double> lines;
    for (int i = 0; i <= cells; ++i)
        lines.push_back(length * i / cells);
    return lines;
}

struct TBlock
{
    CBlockGrid grid;
    CFlowBoundary boundary;
    TFlowFields fields;

    explicit TBlock(int cells)
        : grid(std::array<std::vector<double>, 3>{{Lines(cells, 1.0), Lines(cells, 0.8), Lines(cells, 1.2)}}),
          boundary(grid)
    {
        boundary.Finish();
        fields.Allocate(grid, 1.0);
    }

    // Each face's normal component and each cell's viscosity sampled at their centres.
    void Sample(const std::function<TPoint(const TPoint&)>& velocity, const std::function<double(const TPoint&)>& viscosity)
    {
        for (int a = 0; a < 3; ++a) {
            const TArrayShape& faces = grid.FaceShape(a);
            ForEach(faces, [&](const TIndex3& f) { fields.velocity[a][faces.Index(f)] = velocity(FacePoint(a, f))[a]; });
        }
        ForEach(grid.CellShape(), [&](const TIndex3& c) {
            fields.viscosity[grid.CellShape().Index(c)] =
                viscosity({grid.Centre(0, c[0]), grid.Centre(1, c[1]), grid.Centre(2, c[2])});
        });
    }

    TPoint FacePoint(int a, const TIndex3& f) const
    {
        TPoint x;
        for (int t = 0; t < 3; ++t)
            x[t] = t == a ? grid.Lines(a)[static_cast<size_t>(f[a])] : grid.Centre(t, f[t]);
        return x;
    }

    // The volume of the face's control volume: between its two cells' centres along a.
    double Volume(int a, const TIndex3& f) const
    {
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        return 0.5 * (grid.Width(a, f[a] - 1) + grid.Width(a, f[a])) * grid.Width(b, f[b]) * grid.Width(c, f[c]);
    }

    // The momentum equation's explicit source on every face of each component: with no pressure, no
    // body force and an endless false time step (no inertia), the stress alone, and the sides'
    // still walls adding nothing to it.
    std::array<std::vector<double>, 3> Stress() const
    {
        const CMomentumEquation momentum(boundary, TFluid{}, EConvectionScheme::Hybrid);
        const TFalseTimeStep step = cases::SteadyFalseTimeStep();
        std::array<std::vector<double>, 3> stress;
        for (int a = 0; a < 3; ++a) {
            TMomentumSystem system;
            momentum.Assemble(a, fields, step, system);
            stress[a] = system.system.source;
        }
        return stress;
    }

    static void ForEach(const TArrayShape& shape, const std::function<void(const TIndex3&)>& f)
    {
        for (int k = 0; k < shape.n[2]; ++k)
            for (int j = 0; j < shape.n[1]; ++j)
                for (int i = 0; i < shape.n[0]; ++i)
                    f({i, j, k});
    }
};

// The largest error per unit volume over the faces whose control volumes keep off the block's sides.
double LargestError(int cells)
{
    TBlock block(cells);
    block.Sample(Velocity, Viscosity);
    const std::array<std::vector<double>, 3> stress = block.Stress();
    double largest = 0.0;
    for (int a = 0; a < 3; ++a)
        TBlock::ForEach(block.grid.FaceShape(a), [&](const TIndex3& f) {
            for (int t = 0; t < 3; ++t)
                if (t == a ? f[t] < 2 || f[t] > cells - 2 : f[t] < 1 || f[t] > cells - 2)
                    return;
            const double discrete = stress[a][block.grid.FaceShape(a).Index(f)] / block.Volume(a, f);
            largest = std::max(largest, std::fabs(discrete - ExactSource(a, block.FacePoint(a, f))));
        });
    return largest;
}

TEST(TransposedStress, VaryingViscosityGivesTheClosedFormToSecondOrder)
{
    const double coarse = LargestError(8), fine = LargestError(16);
    // The source itself reaches a few units here; first order would halve the error, not quarter it.
    EXPECT_LT(fine, 0.05) << "coarse " << coarse;
    EXPECT_GT(coarse / fine, 3.5) << "coarse " << coarse << ", fine " << fine;
}

TEST(TransposedStress, UniformViscosityAddsNothingWhateverTheVelocities)
{
    // A field far from solenoidal, so the volume's own part, were it kept, would not vanish.
    auto rough = [](const TPoint& x) { return TPoint{x[0] * x[0] + x[1], std::exp(x[2]) * x[0], x[1] * x[2] * 7.0}; };
    TBlock uniform(6);
    uniform.Sample(rough, [](const TPoint&) { return 1.8e-5; });
    for (const std::vector<double>& component : uniform.Stress())
        EXPECT_TRUE(std::all_of(component.begin(), component.end(), [](double s) { return s == 0.0; }));

    // One cell's viscosity differs: faces whose control volumes' faces keep off it take nothing.
    TBlock local(6);
    local.Sample(rough, [](const TPoint&) { return 1.8e-5; });
    local.fields.viscosity[local.grid.CellShape().Index(0, 0, 0)] = 3.0e-4;
    const std::array<std::vector<double>, 3> stress = local.Stress();
    auto at = [&](int a, const TIndex3& f) { return stress[a][local.grid.FaceShape(a).Index(f)]; };
    EXPECT_EQ(at(0, {4, 3, 3}), 0.0);
    EXPECT_EQ(at(1, {2, 4, 5}), 0.0);
    EXPECT_EQ(at(2, {3, 2, 3}), 0.0);
    // Beside it the term is there.
    EXPECT_NE(at(0, {1, 0, 0}), 0.0);
    EXPECT_NE(at(1, {0, 1, 1}), 0.0);
}

} // namespace
