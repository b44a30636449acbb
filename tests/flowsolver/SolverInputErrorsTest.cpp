// The Solver program on damaged and doubtful flow inputs written here: every damage ends with an
// "Error: ..." line naming the element, table, file or control and the input-error status line,
// quickly and without a crash; fixed flows that balance in a closed block, a fan inside one and a
// rack's linked flow sources in one converge; a turbulent duct runs the model its task names, under
// its name or its substitute's and carries a powered block's heat out through its opening; a heated
// porous block conducts by its matrix; amg.in beside the task gives each equation its solver, and a
// damaged one is refused.
#include "TaskFolder.h"

#include "flowsolver/io/PlotFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace flowsolver::cases;

namespace {

constexpr int kCells = 8; // per axis of the 1 m cube

std::string Solid(const char* path, int first, int last)
{
    return Record("SOLID", path,
                  Range(first, last, "iBeg, iEnd") + Range(first, last, "jBeg, jEnd") +
                      Range(first, last, "kBeg, kEnd") + Int(0, "type_SOLID") + Real(10.0, "lam_SOLID_X") +
                      Real(10.0, "lam_SOLID_Y") + Real(10.0, "lam_SOLID_Z"));
}

// A flow source on the plane, as a rack writes its openings: the inlets' paths on lines of their
// own after their count, an empty line for one that names nothing; its air at the level.
std::string FlowSource(const char* path, int line, double mass, double norm, const std::vector<std::string>& inlets)
{
    std::string links;
    for (const std::string& inlet : inlets)
        links += inlet + "\n";
    return Record("MSRC", path,
                  Plane(line, 4, 5) + Real(mass, "MSRC.MassFlowRate") + Real(norm, "MSRC.FlowDir.Norm") +
                      Real(0.0, "MSRC.FlowDir.Y") + Real(0.0, "MSRC.FlowDir.Z") + Real(0.005, "MSRC.Turbulence") +
                      Int(1, "MSRC.AmbTemperature.numPoints") + Real(0.0, "#0: MSRC.AmbTemperature.Time") +
                      Real(0.0, "#0: MSRC.AmbTemperature.T") +
                      Int(static_cast<int>(inlets.size()), "MSRC.NumberInlet") + links +
                      Real(293.15, "MSRC.ReturnAirTemperature") + Real(293.15, "MSRC.SupplyAirTemperature") +
                      Real(1.0, "MSRC.Slope") + Real(0.0, "MSRC.ThermControlT"));
}

// A rack's body over cells 4 to 5 drawing at its face on line 3 and blowing at its face on line 5.
std::string Rack(const std::string& inletLine)
{
    return Solid("/Rack/Body", 4, 5) + FlowSource("/Rack/Inlet-1", 3, -0.06, -1.0, {}) +
           FlowSource("/Rack/Outlet-2", 5, 0.06, 1.0, {inletLine});
}

struct TCase
{
    const char* what;
    std::string records;
    const char* expected; // a part of the error line; nullptr: the run converges
    std::string grid = CubeGrid(kCells);
    double viscosity = 1.8e-5;
    double density = 1.2;
    std::string task; // more task lines
};

class SolverInputErrors : public ::testing::Test
{
protected:
    // Runs the Solver on the case's folder; its output and exit status.
    std::string Run(const TCase& c, int& status, const std::string& environment = "")
    {
        // The task file takes a keyword's first line: the case's own lines come first.
        m_folder.WriteTask(c.task + Real(0.026, "Lam_FLUID") + Real(293.15, "T_level") + Int(400, "MIter") +
                           Real(1e-3, "ConvergPrec") + Flag(false, "WriteFields") + Flag(false, "PreGraphics") +
                           FluidTable("Vis_FLUID", c.viscosity) + FluidTable("Rho_FLUID", c.density));
        m_folder.Write("grid.dat", c.grid);
        m_folder.WriteElements(c.records);
        return m_folder.Run(status, environment);
    }

    CTaskFolder m_folder;
};

TEST_F(SolverInputErrors, EachDamagedFlowInputIsRefusedNamingWhatIsWrong)
{
    const std::string inflow = Fan("/Inlet", 0, 3, 5, 0.01);
    const TCase cases[] = {
        {"unbalanced fixed flows", inflow, "Error: the fixed flows bring in 0.01 m3/s and take out 0 m3/s"},
        {"a fan beyond the block", Fan("/Wide", 0, 3, kCells + 4, 0.01), "Error: the FAN element /Wide has the cell range 3 to 12"},
        {"a fan on no grid line", Fan("/Lost", kCells + 3, 3, 5, 0.01), "Error: the FAN element /Lost lies on no grid line"},
        {"an opening inside", inflow + Opening("/Middle", 4, kCells), "Error: the OPEN element /Middle lies inside block 1"},
        {"a solid beyond the block", inflow + Opening("/Out", kCells, kCells) + Solid("/Big", 2, kCells + 1),
         "Error: the SOLID element /Big has the cell range 2 to 9 along x, outside block 1's 8 cells"},
        {"viscosity of 0", inflow + Opening("/Out", kCells, kCells), "Error: the table Vis_FLUID holds a value of 0", CubeGrid(kCells), 0.0},
        {"negative density", inflow + Opening("/Out", kCells, kCells), "Error: the table Rho_FLUID holds a value of -1.2", CubeGrid(kCells),
         1.8e-5, -1.2},
        {"a heat source beyond the block",
         Record("HSRC", "/Hot", Range(2, 4, "iBeg, iEnd") + Range(2, 4, "jBeg, jEnd") + Range(6, kCells + 2, "kBeg, kEnd") +
                                    Int(1, "Type_HSRC") + Real(5.0, "Const_Power")),
         "Error: the HSRC element /Hot spans the grid lines 6 to 10 along z, outside block 1's lines 0 to 8"},
        {"negative density in still air", Solid("/Block", 2, 4), "Error: the table Rho_FLUID holds a value of -1.2",
         CubeGrid(kCells), 1.8e-5, -1.2},
        {"an axis of no cells", inflow, "Error: ", "# Grid File\n" + UniformAxis('X', 0) + UniformAxis('Y', kCells) +
                                                    UniformAxis('Z', kCells)},
        {"a grid without lines", inflow, "holds no complete first grid block", "# Grid File\n"},
        {"no such turbulence model", inflow + Opening("/Out", kCells, kCells), "Error: TurbModel 9 names no turbulence model",
         CubeGrid(kCells), 1.8e-5, 1.2, Int(9, "TurbModel")},
        {"no eddy-viscosity relaxation", inflow + Opening("/Out", kCells, kCells), "Error: the eddy viscosity's under-relaxation",
         CubeGrid(kCells), 1.8e-5, 1.2, Int(4, "TurbModel") + Real(0.0, "Damper")},
        {"a turbulent Prandtl number of 0", inflow + Opening("/Out", kCells, kCells), "Error: the turbulent Prandtl number",
         CubeGrid(kCells), 1.8e-5, 1.2, Int(1, "TurbModel") + Real(0.0, "Pr_t")},
        {"a negative share of negative values", inflow + Opening("/Out", kCells, kCells),
         "Error: the Spalart-Allmaras share of negative values SA IntIter", CubeGrid(kCells), 1.8e-5, 1.2,
         Int(6, "TurbModel") + Real(-0.1, "SA IntIter")},
        {"a share of negative values above 100 %", inflow + Opening("/Out", kCells, kCells),
         "Error: the Spalart-Allmaras share of negative values SA IntIter", CubeGrid(kCells), 1.8e-5, 1.2,
         Int(5, "TurbModel") + Real(150.0, "SA IntIter")},
        {"a Spalart-Allmaras time scale of 0", inflow + Opening("/Out", kCells, kCells),
         "Error: the Spalart-Allmaras time scale SA Time Scale must be above 0", CubeGrid(kCells), 1.8e-5, 1.2,
         Int(5, "TurbModel") + Real(0.0, "SA Time Scale")},
        {"a rack outlet whose inlet line names nothing", Rack(""),
         "Error: the MSRC element /Rack/Outlet-2 takes its air from an inlet that names no element"},
        {"a rack outlet linked to a lost inlet", Rack("/Rack/Inlet-9"),
         "names \"/Rack/Inlet-9\", which is no flow source"},
        {"a rack in a sealed box that blows more than it draws",
         Solid("/Rack/Body", 4, 5) + FlowSource("/Rack/Outlet-2", 5, 0.06, 1.0, {}),
         "Error: the fixed flows and flow sources bring in 0.05 m3/s and take out 0 m3/s"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        int status = 0;
        const std::string output = Run(c, status);
        EXPECT_EQ(status, 2) << output;
        EXPECT_NE(output.find(c.expected), std::string::npos) << output;
        EXPECT_NE(output.find("\n>>>>>  Solver stopped: input error\n"), std::string::npos) << output;
        EXPECT_EQ(output.find("Case converged"), std::string::npos) << output;
    }
}

// Balanced fixed flows need no opening: the run is not refused, converges and carries each
// fan's flow through.
TEST_F(SolverInputErrors, BalancedFixedFlowsInAClosedBlockRun)
{
    int status = 0;
    const std::string output =
        Run({"a fan in and a fan out", Fan("/In", 0, 3, 5, 0.01) + Fan("/Out", kCells, 3, 5, 0.01), nullptr}, status);
    const std::string end = output.substr(output.size() > 1500 ? output.size() - 1500 : 0);
    EXPECT_EQ(status, 0) << end;
    EXPECT_EQ(output.find("Error:"), std::string::npos) << end;
    EXPECT_NE(output.find(">>>>>  Case converged"), std::string::npos) << end;
    EXPECT_NE(output.find("Mass balance: in 1.200000e-02 kg/s, out 1.200000e-02 kg/s"), std::string::npos) << end;
}

TEST_F(SolverInputErrors, AFanInsideASealedBoxConverges)
{
    int status = 0;
    const std::string output = Run({"a fan inside a sealed box", Fan("/Stirrer", 4, 3, 5, 0.01), nullptr}, status);
    EXPECT_NE(output.find(">>>>>  Case converged"), std::string::npos)
        << output.substr(output.size() > 1500 ? output.size() - 1500 : 0);
}

// A duct at Re about 7000 on its width: each model the task can name runs, its physics line says
// which model was computed, k-epsilon writes its k and epsilon residuals, the run settles, and the
// plot file holds the turbulence quantities PlotVars asks for that the model computes.
TEST_F(SolverInputErrors, ATurbulentDuctRunsTheModelItsTaskNames)
{
    const struct
    {
        int model;
        const char* physics;
        const char* residuals; // what each iteration's line ends with; null: nothing transported
    } models[] = {
        {1, "Physics: computed turbulent flow (algebraic (LVEL) eddy viscosity)", nullptr},
        {4, "Physics: computed turbulent flow (k-epsilon with wall functions) with", "  k "},
        {3, "k-epsilon with wall functions in place of eddy viscosity without wall functions: the solver has no "
            "low-Reynolds-number treatment", "  k "},
        {6, "Physics: computed turbulent flow (Spalart-Allmaras with wall functions) with", "  nu~ "},
        {5, "Physics: computed turbulent flow (Spalart-Allmaras without wall functions) with", "  nu~ "},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.model);
        int status = 0;
        const std::string output =
            Run({"a turbulent duct", Fan("/In", 0, 1, kCells, 0.1) + Opening("/Out", kCells, kCells), nullptr, CubeGrid(kCells), 1.8e-5,
                 1.2,
                 Int(m.model, "TurbModel") + Real(1e-4, "Turb_level") + "       T               PreGraphics\n" +
                     "TTTTTTTFFFFT           PlotVars\n"},
                status);
        const std::string end = output.substr(output.size() > 1500 ? output.size() - 1500 : 0);
        EXPECT_EQ(status, 0) << end;
        EXPECT_NE(output.find(m.physics), std::string::npos) << output.substr(0, 1500);
        EXPECT_EQ(output.find("left out: buoyancy, turbulence"), std::string::npos);
        EXPECT_NE(output.find(", the turbulent heat flux (eddy conductivity at Pr_t 0.9, the thermal law of the wall) "),
                  std::string::npos)
            << output.substr(0, 1500);
        const bool kEpsilon = m.residuals && std::string(m.residuals) == "  k ";
        EXPECT_EQ(output.find("  k ") != std::string::npos, kEpsilon) << end;
        EXPECT_EQ(output.find("  eps ") != std::string::npos, kEpsilon) << end;
        if (m.residuals)
            EXPECT_NE(output.find(m.residuals), std::string::npos) << end;
        EXPECT_EQ(output.find("in place of Spalart-Allmaras"), std::string::npos);
        EXPECT_NE(output.find(">>>>>  Case converged"), std::string::npos) << end;

        flowsolver::TPlotField plot;
        std::string error;
        ASSERT_TRUE(flowsolver::ReadPlotFile(m_folder.Path("task.plt"), plot, error)) << error;
        auto values = [&](const char* name) -> const std::vector<double>* {
            for (size_t q = 0; q < plot.quantities.size(); ++q)
                if (plot.quantities[q].name == name)
                    return &plot.frames.back().values[q];
            return nullptr;
        };
        const std::vector<double>* k = values(flowsolver::kQuantityTurbulentEnergy);
        const std::vector<double>* eddy = values(flowsolver::kQuantityEddyViscosity);
        const std::vector<double>* yPlus = values(flowsolver::kQuantityYPlus);
        ASSERT_EQ(k != nullptr, kEpsilon);
        ASSERT_TRUE(eddy && yPlus);
        if (k)
            EXPECT_GT(*std::min_element(k->begin(), k->end()), 0.0);
        EXPECT_GT(*std::max_element(eddy->begin(), eddy->end()), 1.8e-5 / 1.2) << "above the laminar viscosity";
        EXPECT_GT(*std::max_element(yPlus->begin(), yPlus->end()), 1.0);
    }
}

// Spalart-Allmaras without wall functions takes the laminar wall shear, which holds only for wall
// cells in the viscous sublayer: the duct's 1/8 m wall cells lie far beyond it at 0.1 m3/s and the
// run says how many and how far, and what to do. With wall functions, or in air slow enough for
// the sublayer to cover the wall cells, it says nothing.
TEST_F(SolverInputErrors, AModelWithoutWallFunctionsSaysWhereItsWallCellsLieBeyondTheViscousSublayer)
{
    const struct
    {
        int model;
        double flow; // m3/s through the duct
        bool warns;
    } cases[] = {{5, 0.1, true}, {6, 0.1, false}, {5, 0.001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " at " + std::to_string(c.flow) + " m3/s");
        int status = 0;
        const std::string output =
            Run({"a turbulent duct", Fan("/In", 0, 1, kCells, c.flow) + Opening("/Out", kCells, kCells), nullptr,
                 CubeGrid(kCells), 1.8e-5, 1.2,
                 Int(c.model, "TurbModel") + Real(1e-4, "Turb_level") + "       T               PreGraphics\n" +
                     "TTTTTTTFFFFT           PlotVars\n"},
                status);
        const std::string end = output.substr(output.size() > 1500 ? output.size() - 1500 : 0);
        EXPECT_EQ(status, 0) << end;
        const size_t at = output.find("wall cells lie beyond the viscous sublayer (y+ above 5)");
        ASSERT_EQ(at != std::string::npos, c.warns) << end;
        flowsolver::TPlotField plot;
        std::string error;
        ASSERT_TRUE(flowsolver::ReadPlotFile(m_folder.Path("task.plt"), plot, error)) << error;
        size_t q = 0;
        while (q < plot.quantities.size() && plot.quantities[q].name != flowsolver::kQuantityYPlus)
            ++q;
        ASSERT_LT(q, plot.quantities.size());
        const std::vector<double>& yPlus = plot.frames.back().values[q];
        const double largest = *std::max_element(yPlus.begin(), yPlus.end());
        if (!c.warns) {
            if (c.model == 5)
                EXPECT_LT(largest, 5.0) << "the slow duct's wall cells lie in the sublayer";
            continue;
        }
        // Every cell beside the duct's four walls, the fan's and the opening's faces aside.
        const size_t line = output.rfind('\n', at) + 1;
        const std::string warning = output.substr(line, output.find('\n', at) - line);
        long beyond = 0, cells = 0;
        double reported = 0.0;
        ASSERT_EQ(std::sscanf(warning.c_str(), "Warning: %ld of the %ld wall cells lie beyond the viscous sublayer "
                                               "(y+ above 5), up to y+ %lf:", &beyond, &cells, &reported), 3)
            << warning;
        EXPECT_EQ(cells, kCells * kCells * kCells - (kCells - 2) * (kCells - 2) * kCells) << warning;
        EXPECT_GT(beyond, cells / 2) << warning;
        EXPECT_NEAR(reported, largest, 0.5) << "the plot file's largest y+";
        EXPECT_NE(warning.find("refine the grid at the walls or choose the model with wall functions"), std::string::npos);
    }
}

// A transported turbulence quantity that its solve leaves below 0 is clipped and counted on each
// iteration's line; from the 100th iteration in a row that clips, the run ends as diverged,
// naming the quantity, and never as converged, though the duct's residuals would let it.
TEST_F(SolverInputErrors, ATurbulenceQuantityClippedIn100IterationsInARowEndsTheRunAsDiverged)
{
    const struct
    {
        int model;
        const char* quantity;
    } models[] = {{4, "k or epsilon"}, {5, "the modified viscosity nu~"}, {6, "the modified viscosity nu~"}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.model);
        int status = 0;
        const std::string output =
            Run({"a turbulent duct", Fan("/In", 0, 1, kCells, 0.1) + Opening("/Out", kCells, kCells), nullptr,
                 CubeGrid(kCells), 1.8e-5, 1.2, Int(m.model, "TurbModel") + Real(1e-4, "Turb_level")},
                status, "FX_SOLVER_NEGATIVE_FROM=5");
        const std::string end = output.substr(output.size() > 1500 ? output.size() - 1500 : 0);
        EXPECT_EQ(status, 0) << end;
        auto line = [&](int iteration) {
            char start[16];
            std::snprintf(start, sizeof start, "\n%6d  ", iteration);
            const size_t at = output.find(start);
            return at == std::string::npos ? std::string() : output.substr(at + 1, output.find('\n', at + 1) - at - 1);
        };
        EXPECT_EQ(line(4).find("clipped"), std::string::npos) << line(4);
        EXPECT_NE(line(5).find("  (1 cells clipped)"), std::string::npos) << line(5);
        EXPECT_NE(line(104).find("  (1 cells clipped)"), std::string::npos) << end;
        EXPECT_TRUE(line(105).empty()) << "ended at the 100th clipping iteration";
        EXPECT_NE(output.find(std::string("Error: ") + m.quantity +
                              " fell below 0 and was clipped in 100 iterations in a row"),
                  std::string::npos)
            << end;
        EXPECT_NE(output.find(std::string("Warning: ") + m.quantity + " was clipped at 0 in 100 iterations of the run"),
                  std::string::npos)
            << end;
        EXPECT_EQ(output.find(">>>>>  Case converged"), std::string::npos) << end;
        EXPECT_NE(output.find(">>>>>  Case diverged."), std::string::npos) << end;
    }
}

// A conduction run through a slab between two held walls, its heat source's power falling with
// the source's own mean temperature, P = 100 W - (T - T_level) W/K. A watt raises the slab's
// mean by L / (12 k A) = 1 K, and by 1 + 2 / N^2 K on N cells between faces held through half
// cells, so under Damper HSRC the power settles at 100 / (2 + 2 / N^2) W (49.23 W on 8), from
// the 5 W the record starts at.
TEST_F(SolverInputErrors, AConductionRunSettlesASourceFollowingItsOwnTemperature)
{
    // The x sides held at the level, the others adiabatic.
    std::string walls;
    const char* normals[] = {"nNorm, iCell", "nNorm, jCell", "nNorm, kCell"};
    const char* ranges[] = {"iBeg, iEnd", "jBeg, jEnd", "kBeg, kEnd"};
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const char* table = axis == 0 ? "EWP.Temperature" : "EWP.HeatFlux";
            walls += Record("WALL", "/Room/Wall",
                            Range(axis + 1, side == 0 ? 0 : kCells, normals[axis]) +
                                Range(1, kCells, ranges[(axis + 1) % 3]) + Range(1, kCells, ranges[(axis + 2) % 3]) +
                                Int(axis == 0 ? 1 : 2, "type_WALL") + Real(0.0, "alfa_WALL") + Real(0.0, "emiss_WALL") +
                                Int(1, (std::string(table) + ".numPoints").c_str()) +
                                Real(0.0, (std::string("#0: ") + table + ".Time").c_str()) +
                                Real(0.0, (std::string("#0: ") + table + (axis == 0 ? ".T" : ".q")).c_str()));
        }
    const std::string slab =
        Record("SOLID", "/Slab",
               Range(1, kCells, "iBeg, iEnd") + Range(1, kCells, "jBeg, jEnd") + Range(1, kCells, "kBeg, kEnd") +
                   Int(2, "type_SOLID") + Real(1.0 / 12.0, "lam_SOLID_X") + Real(1.0 / 12.0, "lam_SOLID_Y") +
                   Real(1.0 / 12.0, "lam_SOLID_Z")) +
        Record("HSRC", "/Slab",
               Range(0, kCells, "iBeg, iEnd") + Range(0, kCells, "jBeg, jEnd") + Range(0, kCells, "kBeg, kEnd") +
                   Int(3, "Type_HSRC") + Real(5.0, "Const_Power") + Real(293.15, "Const_C") + Int(-1, "Probe_1") +
                   Int(-1, "Probe_2") + Int(2, "HSRC.power.numPoints") + Real(0.0, "#0: HSRC.power.temperature") +
                   Real(100.0, "#0: HSRC.power.value") + Real(100.0, "#1: HSRC.power.temperature") +
                   Real(0.0, "#1: HSRC.power.value"));
    int status = 0;
    const std::string output = Run({"a slab with a temperature-dependent source", walls + slab, nullptr, CubeGrid(kCells),
                                    1.8e-5, 1.2, "       T               Only_Heat\n" + Real(0.5, "Damper HSRC")},
                                   status);
    const std::string end = output.substr(output.size() > 1500 ? output.size() - 1500 : 0);
    EXPECT_EQ(status, 0) << end;
    EXPECT_NE(output.find(">>>>>  Case converged"), std::string::npos) << end;
    const size_t heat = output.rfind("Heat sources: ");
    ASSERT_NE(heat, std::string::npos) << end;
    double sources = 0.0, walled = 0.0;
    ASSERT_EQ(std::sscanf(output.c_str() + heat, "Heat sources: %lf W; heat through the walls: %lf W", &sources, &walled), 2)
        << output.substr(heat, 200);
    const double settled = 100.0 / (2.0 + 2.0 / (kCells * kCells));
    EXPECT_NEAR(sources, settled, 1e-3 * settled) << end;
    EXPECT_NEAR(walled, sources, 1e-3 * sources);
}

// A powered solid block in the turbulent duct: the air carries the block's power out through the
// opening, with the eddy conductivity and the thermal law of the wall at the block's faces.
TEST_F(SolverInputErrors, ATurbulentDuctCarriesAPoweredBlocksHeatOutThroughItsOpening)
{
    const std::string block = Solid("/Block", 4, 5) +
                              Record("HSRC", "/Block", Range(3, 5, "iBeg, iEnd") + Range(3, 5, "jBeg, jEnd") +
                                                           Range(3, 5, "kBeg, kEnd") + Int(1, "Type_HSRC") +
                                                           Real(10.0, "Const_Power"));
    for (int model : {1, 4}) {
        SCOPED_TRACE(model);
        int status = 0;
        const std::string output =
            Run({"a heated turbulent duct", Fan("/In", 0, 1, kCells, 0.1) + Opening("/Out", kCells, kCells) + block, nullptr,
                 CubeGrid(kCells), 1.8e-5, 1.2, Int(model, "TurbModel") + Real(1e-4, "Turb_level")},
                status);
        const std::string end = output.substr(output.size() > 2500 ? output.size() - 2500 : 0);
        EXPECT_EQ(status, 0) << end;
        EXPECT_NE(output.find(">>>>>  Case converged"), std::string::npos) << end;
        const size_t balance = output.rfind("Heat balance at iteration");
        ASSERT_NE(balance, std::string::npos) << end;
        double sources = 0.0, walls = 0.0, held = 0.0, openings = 0.0, difference = 0.0;
        int iteration = 0;
        ASSERT_EQ(std::sscanf(output.c_str() + balance,
                              "Heat balance at iteration %d: sources %lf W; leaving through walls %lf W, into held "
                              "solids %lf W, through openings %lf W; difference %lf",
                              &iteration, &sources, &walls, &held, &openings, &difference),
                  6)
            << output.substr(balance, 300);
        std::printf("TurbModel %d: %s", model, output.substr(balance, output.find('\n', balance) + 1 - balance).c_str());
        EXPECT_NEAR(sources, 10.0, 1e-9);
        EXPECT_NEAR(openings, 10.0, 0.005 * 10.0) << output.substr(balance, 300);
    }
}

// A rack's linked inlet and outlet in a sealed box move the air round it: the run converges and
// says what each opening moved.
TEST_F(SolverInputErrors, ARacksFlowSourcesInASealedBoxConverge)
{
    int status = 0;
    const std::string output = Run({"a rack in a sealed box", Rack("/Rack/Inlet-1"), nullptr}, status);
    const std::string end = output.substr(output.size() > 1500 ? output.size() - 1500 : 0);
    EXPECT_EQ(status, 0) << end;
    EXPECT_NE(output.find(">>>>>  Case converged"), std::string::npos) << end;
    EXPECT_NE(output.find("Flow source /Rack/Inlet-1: draws 0.06 kg/s"), std::string::npos) << end;
    EXPECT_NE(output.find("Flow source /Rack/Outlet-2: blows 0.06 kg/s"), std::string::npos) << end;
    EXPECT_NE(output.find(", 2 flow sources, "), std::string::npos) << end;
}

// A porous block's matrix conducts in a heated flow run: 5 W in the middle of a block across a
// duct's slow air rises far less above the inflow when the matrix conducts at 50 W/(m K) than
// when it does not, each run converging.
TEST_F(SolverInputErrors, APorousBlocksMatrixConductsInAHeatedFlowRun)
{
    auto rise = [&](double matrix) {
        std::string volume;
        for (const char* axis : {"iBeg, iEnd", "jBeg, jEnd", "kBeg, kEnd"})
            volume += std::string(axis) == "iBeg, iEnd" ? Range(3, 6, axis) : Range(1, kCells, axis);
        const std::string porous =
            Record("POROUS", "/Block",
                   volume + Int(2, "type") + Real(0.5, "kappa_POROUS") + Real(1.0, "cFlt_POROUS") +
                       Real(1.0, "kFlt_POROUS") + Real(matrix, "lam_POROUS_X") + Real(matrix, "lam_POROUS_Y") +
                       Real(matrix, "lam_POROUS_Z"));
        // Over the grid lines 3 to 5: the block's middle cells.
        const std::string heat = Record("HSRC", "/Hot",
                                        Range(3, 5, "iBeg, iEnd") + Range(3, 5, "jBeg, jEnd") +
                                            Range(3, 5, "kBeg, kEnd") + Int(1, "Type_HSRC") +
                                            Real(5.0, "Const_Power"));
        int status = 0;
        const std::string output =
            Run({"a heated porous block", Fan("/In", 0, 1, kCells, 0.01) + Opening("/Out", kCells, kCells) + porous + heat,
                 nullptr, CubeGrid(kCells), 1.8e-5, 1.2, "       T               PreGraphics\nFFFFTFFFFFFF           PlotVars\n"},
                status);
        const std::string end = output.substr(output.size() > 1500 ? output.size() - 1500 : 0);
        EXPECT_NE(output.find(">>>>>  Case converged"), std::string::npos) << end;
        flowsolver::TPlotField plot;
        std::string error;
        EXPECT_TRUE(flowsolver::ReadPlotFile(m_folder.Path("task.plt"), plot, error)) << error;
        const std::vector<double>& t = plot.Values(flowsolver::kQuantityTemperature, plot.frames.size() - 1);
        return t.empty() ? 0.0 : *std::max_element(t.begin(), t.end()) - 293.15;
    };
    const double insulating = rise(0.0), conducting = rise(50.0);
    EXPECT_GT(insulating, 0.0);
    EXPECT_LT(conducting, 0.5 * insulating) << insulating << " K without the matrix's conduction";
}

std::string AmgBlock(bool use, bool preconditioner, int relaxType)
{
    const auto flag = [](bool on, const char* keyword) { return std::string("       ") + (on ? "T" : "F") + "               " + keyword + "\n"; };
    return "#------------------------------------------\n" + flag(use, "Use AMG") +
           flag(preconditioner, "Use As Preconditioner") + Real(1e-6, "Tolerance") + Int(50, "Max Iters") +
           Int(25, "Max Levels") + Int(9, "Max Coarse Size") + Real(0.25, "Strong Threshold") +
           Real(0.9, "Max Row Sum") + Int(6, "Coarsen Type") + Int(1, "Cycle Type") + Int(1, "Num Sweeps") +
           Int(relaxType, "Relax Type") + Int(9, "Coarse Relax Type") + Int(0, "Interp Type") +
           Int(0, "Agg Num Levels") + Int(4, "Agg Interp Type") + Int(1, "Agg Num Paths");
}

// The duct with BoomerAMG inside GMRES for the pressure and alone for the velocities, the heat's
// block asking for a smoother hypre lacks: the output echoes the blocks, says which solver each
// equation got and what hypre cannot take, and the run converges. A damaged amg.in stops the run.
TEST_F(SolverInputErrors, TheAmgFileChoosesEachEquationsSolver)
{
    const TCase duct{"a duct", Fan("/In", 0, 1, kCells, 0.01) + Opening("/Out", kCells, kCells), nullptr};
    m_folder.Write("amg.in", AmgBlock(true, true, 3) + AmgBlock(true, false, 7) + AmgBlock(true, false, 6));
    int status = 0;
    std::string output = Run(duct, status);
    const std::string end = output.substr(output.size() > 1500 ? output.size() - 1500 : 0);
    EXPECT_EQ(status, 0) << end;
    for (const char* line : {"amg.in, p block:\n  Use AMG                 T\n  Use As Preconditioner   T\n",
                             "  p is solved by GMRES preconditioned by hypre's BoomerAMG\n",
                             "  hypre cannot take Relax Type 7: no smoother of hypre has that code\n",
                             "  V is solved by hypre's BoomerAMG\n"})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output.substr(0, 3000);
    EXPECT_NE(output.find(">>>>>  Case converged"), std::string::npos) << end;

    m_folder.Write("amg.in", AmgBlock(true, true, 3) + AmgBlock(true, false, 7));
    output = Run(duct, status);
    EXPECT_EQ(status, 2) << output;
    EXPECT_NE(output.find("Error: amg.in line"), std::string::npos) << output;
    EXPECT_NE(output.find("\n>>>>>  Solver stopped: input error\n"), std::string::npos) << output;
}

} // namespace
