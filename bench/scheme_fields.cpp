// Runs one of the steady laminar cases bench/scheme_anchor.sh sets beside OpenFOAM, by upwind or the
// bounded second-order scheme, to a scaled residual of 1e-6 (or the iteration limit), and writes
// every cell's centre, its velocity (the mean of its two faces per component) and temperature, one
// cell a line, for a cell-by-cell comparison. A tool of that script, not a benchmark of its own.
//   scheme_fields lid CELLS REYNOLDS SCHEME OUT       the unit lid-driven cavity, CELLS^2
//   scheme_fields heated CELLS RAYLEIGH SCHEME OUT    the differentially heated cavity, uniform CELLS^2
//   scheme_fields jetbox PER_METRE NU SCHEME OUT      a 3 x 1.5 x 2 m box, a 0.5 x 0.5 m floor face
//                                                     blowing 1 m/s in at x 1.2-1.7, z 0.3-0.8 and
//                                                     a ceiling opening at 0 Pa over z 1.5-2.0
//   SCHEME: upwind or second; [ITERATIONS] (20000)
#include "tests/flowsolver/FlowCases.h"

#include "flowsolver/boundary/FixedVelocityFaces.h"
#include "flowsolver/boundary/Openings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace {

bool WriteFields(const CBlockGrid& g, const TFlowFields& f, const std::vector<double>* t, const char* path)
{
    FILE* out = std::fopen(path, "w");
    if (!out)
        return false;
    const TArrayShape& cells = g.CellShape();
    for (int k = 0; k < cells.n[2]; ++k)
        for (int j = 0; j < cells.n[1]; ++j)
            for (int i = 0; i < cells.n[0]; ++i) {
                const TIndex3 c{i, j, k};
                std::fprintf(out, "%.9g %.9g %.9g %.12g %.12g %.12g %.12g\n", g.Centre(0, i), g.Centre(1, j), g.Centre(2, k),
                             f.CellVelocity(g, 0, c), f.CellVelocity(g, 1, c), f.CellVelocity(g, 2, c),
                             t ? (*t)[cells.Index(c)] : 0.0);
            }
    return std::fclose(out) == 0;
}

TFlowCase JetBox(int perMetre, double viscosity, const TFlowControls& controls)
{
    TFlowCase flow;
    flow.grid = std::make_unique<CBlockGrid>(std::array<std::vector<double>, 3>{
        UniformLines(3 * perMetre, 3.0), UniformLines(3 * perMetre / 2, 1.5), UniformLines(2 * perMetre, 2.0)});
    flow.boundary = std::make_unique<CFlowBoundary>(*flow.grid);
    auto line = [&](double x) { return static_cast<int>(x * perMetre + 0.5); };
    const int top = 3 * perMetre / 2 - 1;
    TCellRange tile, opening;
    tile.first = {line(1.2), 0, line(0.3)};
    tile.last = {line(1.7) - 1, 0, line(0.8) - 1};
    opening.first = {line(1.2), top, line(1.5)};
    opening.last = {line(1.7) - 1, top, line(2.0) - 1};
    SetFixedInflow(*flow.boundary, 1, 0, tile, 1.0);
    SetOpening(*flow.boundary, 1, 1, opening, 0.0);
    flow.boundary->Finish();
    flow.solver = std::make_unique<CFlowSolver>(*flow.boundary, TFluid{1.0, viscosity}, controls);
    return flow;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    const std::string scheme = argc > 4 ? argv[4] : "";
    if (argc < 6 || (kind != "lid" && kind != "heated" && kind != "jetbox") || (scheme != "upwind" && scheme != "second")) {
        std::fprintf(stderr, "usage: scheme_fields lid|heated|jetbox CELLS PARAMETER upwind|second OUT [ITERATIONS]\n");
        return 2;
    }
    const int cells = std::atoi(argv[2]);
    const double parameter = std::atof(argv[3]);
    const int iterations = argc > 6 ? std::atoi(argv[6]) : 20000;
    TFlowControls controls;
    controls.convection = scheme == "second" ? EConvectionScheme::Tvd : EConvectionScheme::Upwind;
    bool converged = false, written = false;
    int done = 0;
    double largest = 0.0;
    if (kind == "heated") {
        // As the heated cavity's validation runs it: Courant 3, the buoyant velocity scale.
        controls.courantStart = controls.courantEnd = 3.0;
        controls.referenceVelocity = 0.1;
        THeatFlowCase flow = HeatedCavity(cells, 1.0, parameter, controls);
        converged = RunToResidual(flow, 1e-6, iterations);
        done = flow.iterations;
        largest = std::max(flow.last.flow.Largest(), flow.last.heat);
        const TCavityFigures figures = CavityFigures(flow, parameter);
        std::printf("Nu hot %.4f cold %.4f, u_max %.3f, v_max %.3f; ", figures.nuHot, figures.nuCold, figures.uMax, figures.vMax);
        written = WriteFields(*flow.grid, flow.solver->Flow().Fields(), &flow.solver->Temperatures(), argv[5]);
    } else {
        TFlowCase flow = kind == "lid" ? LidDrivenCavity(cells, parameter, controls) : JetBox(cells, parameter, controls);
        converged = RunToResidual(flow, 1e-6, iterations);
        done = flow.iterations;
        largest = flow.last.Largest();
        written = WriteFields(*flow.grid, flow.solver->Fields(), nullptr, argv[5]);
    }
    std::printf("%s %d %g %s: %s after %d iterations, largest scaled residual %.3g\n", kind.c_str(), cells, parameter,
                scheme.c_str(), converged ? "converged" : "NOT converged", done, largest);
    if (!written)
        std::fprintf(stderr, "scheme_fields: cannot write %s\n", argv[5]);
    return written ? (converged ? 0 : 1) : 2;
}
