#include "flowsolver/io/FlowModel.h"

#include "flowsolver/boundary/BlockedCells.h"
#include "flowsolver/boundary/Cyclic.h"
#include "flowsolver/boundary/FixedVelocityFaces.h"
#include "flowsolver/boundary/Openings.h"
#include "flowsolver/boundary/Symmetry.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <set>

namespace flowsolver {

bool IsFixedFlowFan(const TFlowRecord& record)
{
    return record.keyword == "FAN" && record.Value("FailedFan", 0.0) == 0.0 &&
           (record.Value("UseVelocity", 0.0) != 0.0 || record.Value("FAN.FlowRate.numPoints", 0.0) == 1.0);
}

bool FlowCoreComputes(const TFlowRecord& record)
{
    return record.keyword != "FAN" || IsFixedFlowFan(record);
}

namespace {

// Every point of a table "<name>.numPoints" with rows "#i: <name>.Value".
bool TablePositive(const TTaskControls& task, const std::string& name, std::string& error)
{
    const int count = task.Int(name + ".numPoints", 0);
    for (int i = 0; i < count; ++i) {
        const double value = task.Real("#" + std::to_string(i) + ": " + name + ".Value", 0.0);
        if (!(value > 0.0)) {
            error = "the table " + name + " holds a value of " + std::to_string(value) + " at point " +
                    std::to_string(i) + "; it must be above 0";
            return false;
        }
    }
    return true;
}

std::string Named(const TFlowRecord& record)
{
    return record.keyword + " element " + (record.path.empty() ? std::string("(unnamed)") : record.path);
}

// The 0-based cells of an element's 1-based range along an axis; false when they leave the block.
bool AxisRange(const std::string& named, const TCellBox& cells, int a, const CBlockGrid& grid, TCellRange& range,
               std::string& error)
{
    range.first[a] = cells.first[a] - 1;
    range.last[a] = cells.last[a] - 1;
    if (range.first[a] >= 0 && range.last[a] < grid.Cells(a) && range.first[a] <= range.last[a])
        return true;
    error = "the " + named + " has the cell range " + std::to_string(cells.first[a]) + " to " +
            std::to_string(cells.last[a]) + " along " + char('x' + a) + ", outside block 1's " +
            std::to_string(grid.Cells(a)) + " cells";
    return false;
}

// The 0-based cell range of a plane record's tangential axes; the normal axis's range is unset.
bool TangentialRange(const TFlowRecord& record, const CBlockGrid& grid, TCellRange& range, std::string& error)
{
    if (record.normal < 0 || record.normalLine < 0 || record.normalLine > grid.Cells(record.normal)) {
        error = "the " + Named(record) + " lies on no grid line of block 1";
        return false;
    }
    for (int a = 0; a < 3; ++a)
        if (a != record.normal && !AxisRange(Named(record), record.cells, a, grid, range, error))
            return false;
    return true;
}

double FaceArea(const CBlockGrid& grid, int normal, const TCellRange& range)
{
    double area = 1.0;
    for (int a = 0; a < 3; ++a)
        if (a != normal)
            area *= grid.Lines(a)[range.last[a] + 1] - grid.Lines(a)[range.first[a]];
    return area;
}

// The fan's velocity along its plane's normal axis (m/s).
double FanVelocity(const TFlowRecord& record, double area)
{
    const double sense = record.Value("FlowDir_Norm", 1.0) < 0.0 ? -1.0 : 1.0;
    if (record.Value("UseVelocity", 0.0) != 0.0)
        return sense * record.Value("Velocity", 0.0);
    return sense * record.Value("#0: FAN.FlowRate.Q", 0.0) / area;
}

} // namespace

bool FluidOf(const TSolverInput& input, TFluid& fluid, std::string& error)
{
    const TTaskControls& task = input.task;
    if (!TablePositive(task, "Vis_FLUID", error) || !TablePositive(task, "Rho_FLUID", error))
        return false;
    const double level = task.Real("T_level", 293.15);
    fluid.viscosity = task.CurveAt("Vis_FLUID", "Temperature", "Value", level, 1.8e-5);
    fluid.density = task.CurveAt("Rho_FLUID", "Temperature", "Value", level, 1.2);
    return true;
}

TFlowControls FlowControlsOf(const TTaskControls& task, std::vector<std::string>& ignored)
{
    TFlowControls controls;
    controls.convection = task.Flag("Second", false) ? EConvectionScheme::Tvd : EConvectionScheme::Hybrid;
    controls.courantStart = task.Real("CurNum_0", controls.courantStart);
    controls.courantEnd = task.Real("CurNum_1", controls.courantStart);
    controls.courantRampStart = task.Int("CurItr_0", controls.courantRampStart);
    controls.courantRampEnd = task.Int("CurItr_1", controls.courantRampEnd);
    if (!(controls.courantStart > 0.0))
        controls.courantStart = 10.0;
    if (!(controls.courantEnd > 0.0))
        controls.courantEnd = controls.courantStart;
    controls.localTimeStep = task.Flag("TauLocal", true);
    controls.momentumSweeps = std::max(1, task.Int("NIterADI", controls.momentumSweeps));
    controls.momentumPrecision = task.Real("PrecADI", controls.momentumPrecision);
    const double inner = task.Real("IntIterPrec", 0.0);
    const double precision = task.Real("ConvergPrec", 1e-3);
    // The pressure correction's solve goes at least two orders below what the run converges to.
    controls.pressurePrecision = inner > 0.0 ? std::min(inner / precision, 1e-2) : 1e-2;
    controls.referenceVelocity = std::max(0.0, task.Real("V_scale", 0.0));
    for (const char* name : {"Project", "ImplPredict"})
        if (task.values.count(name))
            ignored.push_back(name);
    return controls;
}

bool BuildFlowBoundary(const TSolverInput& input, CFlowBoundary& boundary, TFlowModelSummary& summary,
                       std::string& error)
{
    const CBlockGrid& grid = boundary.Grid();
    for (const TSolidRecord& solid : input.solids) {
        TCellRange range;
        const std::string named = "SOLID element " + (solid.path.empty() ? std::string("(unnamed)") : solid.path);
        for (int a = 0; a < 3; ++a)
            if (!AxisRange(named, solid.cells, a, grid, range, error))
                return false;
        BlockCells(boundary, range);
    }
    std::set<int> cyclic;
    std::set<double> pressures;
    for (const TFlowRecord& record : input.flowRecords) {
        if (!FlowCoreComputes(record))
            continue;
        TCellRange range;
        if (!TangentialRange(record, grid, range, error))
            return false;
        const int axis = record.normal;
        const bool onSide = record.normalLine == 0 || record.normalLine == grid.Cells(axis);
        const int side = record.normalLine == 0 ? 0 : 1;
        if (record.keyword != "FAN" && !onSide) {
            error = "the " + Named(record) + " lies inside block 1; it belongs on a side of the block";
            return false;
        }
        if (record.keyword == "SYMM") {
            SetSymmetry(boundary, axis, side, range);
            ++summary.symmetrySides;
        } else if (record.keyword == "CYCLIC") {
            if (cyclic.insert(axis).second) {
                SetCyclic(boundary, axis);
                ++summary.cyclicAxes;
            }
        } else if (record.keyword == "OPEN") {
            const double gauge = record.Value("#0: EOP.GaugePressure.P", 0.0);
            SetOpening(boundary, axis, side, range, gauge);
            pressures.insert(gauge);
            ++summary.openings;
        } else {
            const double velocity = FanVelocity(record, FaceArea(grid, axis, range));
            if (onSide)
                SetFixedInflow(boundary, axis, side, range, side == 0 ? velocity : -velocity);
            else
                HoldFaces(boundary, axis, record.normalLine, range, velocity);
            summary.driven = summary.driven || velocity != 0.0;
            ++summary.fixedFlows;
        }
    }
    boundary.Finish();
    for (char b : boundary.BlockedMask())
        summary.blockedCells += b != 0;
    boundary.HeldFlows(summary.fixedInflow, summary.fixedOutflow);
    summary.driven = summary.driven || pressures.size() > 1;
    const double net = summary.fixedInflow - summary.fixedOutflow;
    if (!boundary.HasPressureBoundary() &&
        std::fabs(net) > 1e-6 * std::max(summary.fixedInflow, summary.fixedOutflow) + 1e-12) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "the fixed flows bring in %.6g m3/s and take out %.6g m3/s, but block 1 has no opening to "
                      "balance them; add an opening or make the flows balance",
                      summary.fixedInflow, summary.fixedOutflow);
        error = text;
        return false;
    }
    return true;
}

} // namespace flowsolver
