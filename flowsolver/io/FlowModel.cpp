/*
 * Turns the parsed records of a task folder into what the flow solve needs: the fluid's
 * properties, the method controls, and a block's boundary with the elements acting on it.
 * BuildFlowModel does the main work in several passes over the same records, because later
 * elements rest on earlier ones: solids are blocked first, gauges exist before the fans that point
 * to them, and the faces of tiles and fans are known before the plates close theirs. The boundary
 * is finished only after all of these, and the totals are read from it afterwards. A failure stops
 * the build with a sentence in error and leaves the boundary and elements partly filled, so they
 * are not to be used then.
 */
#include "flowsolver/io/FlowModel.h"

#include "flowsolver/boundary/BlockedCells.h"
#include "flowsolver/boundary/Cyclic.h"
#include "flowsolver/boundary/Openings.h"
#include "flowsolver/boundary/Plates.h"
#include "flowsolver/boundary/Symmetry.h"

#include <array>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <set>

namespace flowsolver {

namespace {

// Every point of a table "<name>.numPoints" with rows "#i: <name>.Value".
bool TablePositive(const TTaskControls& task, const std::string& name, std::string& error)
{
    // A table the task does not hold counts as 0 points, so the loop is skipped and the table
    // passes.
    const int count = task.Int(name + ".numPoints", 0);
    for (int i = 0; i < count; ++i) {
        const double value = task.Real("#" + std::to_string(i) + ": " + name + ".Value", 0.0);
        // Written as a negation so that a NaN is refused too; a test for value <= 0 would let it
        // through. A point that is missing reads as 0 and is refused as well.
        if (!(value > 0.0)) {
            error = "the table " + name + " holds a value of " + std::to_string(value) + " at point " +
                    std::to_string(i) + "; it must be above 0";
            return false;
        }
    }
    return true;
}

// Gives the words by which an error sentence points to a record, such as "FAN element (unnamed)"
// for one without a path.
std::string Named(const TFlowRecord& record)
{
    return record.keyword + " element " + (record.path.empty() ? std::string("(unnamed)") : record.path);
}

// The 0-based cells of an element's 1-based range along an axis; false when they leave the block.
bool AxisRange(const std::string& named, const TCellBox& cells, int a, const CBlockGrid& grid, TCellRange& range,
               std::string& error)
{
    // In a block of 10 cells the range 1 to 10 becomes 0 to 9 and passes, while 0 to 10 starts at
    // -1 and 5 to 4 runs backwards, so both fail. The range is written before it is tested: after
    // a false its contents mean nothing.
    range.first[a] = cells.first[a] - 1;
    range.last[a] = cells.last[a] - 1;
    if (range.first[a] >= 0 && range.last[a] < grid.Cells(a) && range.first[a] <= range.last[a])
        return true;
    // The sentence quotes the record's own 1-based numbers rather than the converted ones, so they
    // can be found in the input.
    error = "the " + named + " has the cell range " + std::to_string(cells.first[a]) + " to " +
            std::to_string(cells.last[a]) + " along " + char('x' + a) + ", outside block 1's " +
            std::to_string(grid.Cells(a)) + " cells";
    return false;
}

} // namespace

bool TangentialRange(const TFlowRecord& record, const CBlockGrid& grid, TCellRange& range, std::string& error)
{
    // Grid lines are counted from 0 to Cells inclusive, one more than there are cells, hence the >
    // here where the cell test in AxisRange is strict. The normal is tested first, so a negative
    // one does not reach Cells.
    if (record.normal < 0 || record.normalLine < 0 || record.normalLine > grid.Cells(record.normal)) {
        error = "the " + Named(record) + " lies on no grid line of block 1";
        return false;
    }
    for (int a = 0; a < 3; ++a)
        if (a != record.normal && !AxisRange(Named(record), record.cells, a, grid, range, error))
            return false;
    return true;
}

bool VolumeRange(const TFlowRecord& record, const CBlockGrid& grid, TCellRange& range, std::string& error)
{
    // The record's normal is not looked at: all three axes need a range within the block.
    for (int a = 0; a < 3; ++a)
        if (!AxisRange(Named(record), record.cells, a, grid, range, error))
            return false;
    return true;
}

namespace {

// Six significant digits without trailing zeros, so a pressure reads "25" in a sentence where
// std::to_string would give "25.000000".
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// What a FAN record asks of its fan: a failed fan, a velocity, one flow rate or a curve, the
// sense along the plane's normal, a duct's outside pressure and the gauges it reads.
bool FanSpecOf(const TFlowRecord& record, const std::deque<CGauge>& gauges, TFanSpec& spec, std::string& error)
{
    const double normal = record.Value("FlowDir_Norm", 1.0);
    // Only the sign counts for the sense; a normal part of exactly 0 is taken as positive.
    spec.sense = normal < 0.0 ? -1 : 1;
    // The direction's parts across the plane, per unit of the part through it.
    for (int i = 0; i < 2; ++i) {
        // The two axes after the normal in cyclic order: Y then Z for a plane normal to x, X then
        // Y for one normal to z. The order decides which slant belongs to which axis.
        const char letter = static_cast<char>('X' + (record.normal + 1 + i) % 3);
        const double across = record.Value(std::string("FlowDir_") + letter, 0.0);
        // With a normal part of -0.5 and 0.25 across, the slant is 0.5: dividing by the magnitude
        // keeps the sign of the part across, as the sense already carries the normal's. A normal
        // part near 0 gives no slant instead of a huge one.
        spec.slant[i] = std::fabs(normal) > 1e-6 ? across / std::fabs(normal) : 0.0;
    }
    spec.swirl = record.Value("omega", 0.0);
    spec.outsidePressure = record.Value("#0: FAN.GaugePressure.P", 0.0);
    const int count = static_cast<int>(record.Value("FAN.FlowRate.numPoints", 0.0));
    // A failed fan returns here, ahead of its velocity, curve and gauges, so a gauge it names is
    // not looked up and cannot make the build fail.
    if (record.Value("FailedFan", 0.0) != 0.0) {
        spec.mode = TFanSpec::Failed;
        return true;
    }
    if (record.Value("UseVelocity", 0.0) != 0.0) {
        spec.mode = TFanSpec::Velocity;
        spec.velocity = record.Value("Velocity", 0.0);
    } else if (count <= 1) {
        // A table of one point is a fixed flow rate, not a curve. With no point at all the flow
        // falls back to 0.
        spec.mode = TFanSpec::FlowRate;
        spec.flow = record.Value("#0: FAN.FlowRate.Q", 0.0);
    } else {
        spec.mode = TFanSpec::Curve;
        bool positive = false;
        for (int i = 0; i < count; ++i) {
            const std::string row = "#" + std::to_string(i) + ": FAN.FlowRate.";
            // NaN as the default marks a value the record does not hold, since 0 is a proper
            // pressure or flow on a curve.
            const double dp = record.Value(row + "dP", std::nan("")), q = record.Value(row + "Q", std::nan(""));
            if (!std::isfinite(dp) || !std::isfinite(q)) {
                error = "the " + Named(record) + " lacks point " + std::to_string(i) + " of its fan curve";
                return false;
            }
            positive = positive || q > 0.0;
            spec.curve.points.emplace_back(dp, q);
        }
        // The fan-curve editor lists the points by flow, the pressure falling; the curve is the
        // same read the other way.
        std::vector<std::pair<double, double>>& points = spec.curve.points;
        // There are at least two points here, as count is above 1. The pairs (50, 0), (30, 0.1),
        // (0, 0.2) fall in pressure and become (0, 0.2), (30, 0.1), (50, 0). The first two points
        // alone decide the turn; the loop below catches a list that changes direction later.
        if (points[1].first < points[0].first)
            std::reverse(points.begin(), points.end());
        // Pressures must rise strictly: two points at the same pressure would give two flows for
        // it, so they are refused too.
        for (size_t i = 1; i < points.size(); ++i)
            if (!(points[i].first > points[i - 1].first)) {
                error = "the " + Named(record) + "'s fan curve is not monotonic in pressure: it holds " +
                        Number(points[i - 1].first) + " Pa and then " + Number(points[i].first) +
                        " Pa; give its points in the order of their pressure";
                return false;
            }
        if (!positive) {
            error = "the " + Named(record) + "'s fan curve has no point with a flow above 0, so the fan moves no air";
            return false;
        }
    }
    for (const std::string& path : record.gauges) {
        const auto gauge = std::find_if(gauges.begin(), gauges.end(), [&](const CGauge& g) { return g.Path() == path; });
        if (gauge == gauges.end() || !gauge->HasAir()) {
            error = "the " + Named(record) + " reads the gauge " + path +
                    (gauge == gauges.end() ? ", which block 1 does not hold" : ", which lies in solid");
            return false;
        }
        // The spec keeps a pointer into the deque. Appending to a deque leaves pointers to its
        // elements valid, but erasing a gauge or replacing the container would not.
        spec.gauges.push_back(&*gauge);
    }
    return true;
}

// What an MSRC record asks of its flow source: the mass, direction and cells, and for an outlet
// the air it blows.
bool FlowSourceSpecOf(const TFlowRecord& record, const CBlockGrid& grid, TFlowSourceSpec& spec, std::string& error)
{
    spec.path = record.path;
    spec.mass = record.Value("MSRC.MassFlowRate", 0.0);
    // A volume's record lies flat in z, as a plane of normal z would.
    const int n = record.normal >= 0 ? record.normal : 2;
    spec.direction[n] = record.Value("MSRC.FlowDir.Norm", 1.0);
    for (int i = 1; i <= 2; ++i) {
        // For a volume n is 2, so the two other parts are read from the X and Y entries; for a
        // plane they are the axes across its normal.
        const int t = (n + i) % 3;
        spec.direction[t] = record.Value(std::string("MSRC.FlowDir.") + char('X' + t), 0.0);
    }
    spec.airTemperature = record.Value("#0: MSRC.AmbTemperature.T", 0.0);
    spec.inlets = record.inlets;
    spec.supply = record.Value("MSRC.SupplyAirTemperature", 0.0);
    spec.ret = record.Value("MSRC.ReturnAirTemperature", 0.0);
    spec.slope = record.Value("MSRC.Slope", 1.0);
    spec.thermostat = record.Value("MSRC.ThermControlT", 0.0);
    if (!std::isfinite(spec.mass)) {
        error = "the " + Named(record) + " has a mass flow rate that is not a number";
        return false;
    }
    // A plane hands over its normal and grid line and gets a range on two axes; a volume leaves
    // the spec's own normal and line untouched and gets all three.
    if (record.normal >= 0) {
        spec.normal = record.normal;
        spec.line = record.normalLine;
        return TangentialRange(record, grid, spec.cells, error);
    }
    return VolumeRange(record, grid, spec.cells, error);
}

} // namespace

bool FluidOf(const TSolverInput& input, TFluid& fluid, std::string& error)
{
    const TTaskControls& task = input.task;
    // The whole of both tables is checked, not just the part around the temperature level, so a
    // bad point far from it also stops the run.
    if (!TablePositive(task, "Vis_FLUID", error) || !TablePositive(task, "Rho_FLUID", error))
        return false;
    // Both properties are read once, at this single temperature, and so do not vary over the
    // block.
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
    // The end number defaults to the start number as read, so a task that gives only the first
    // keeps it constant. If that one is -1 and stands alone, both are -1 here; the tests below
    // then make the start 10 and the end follow it.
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
    if (inner > 0.0)
        controls.pressurePrecision = std::min(inner / precision, controls.pressurePrecision);
    controls.referenceVelocity = std::max(0.0, task.Real("V_scale", 0.0));
    // A name is reported when the task holds it, whatever its value, so even a setting of 0 is
    // listed.
    for (const char* name : {"Project", "ImplPredict"})
        if (task.values.count(name))
            ignored.push_back(name);
    return controls;
}

bool BuildFlowModel(const TSolverInput& input, CFlowBoundary& boundary, CFlowElements& elements,
                    TFlowModelSummary& summary, std::string& error)
{
    const CBlockGrid& grid = boundary.Grid();
    elements.Allocate(grid);
    elements.fanRelaxation = std::clamp(input.task.Real("A_dpdt", 1.0), 1e-3, 1.0);
    // Solids come before anything else is built on the boundary, because the gauges and fans made
    // from it below are asked whether they have air.
    for (const TSolidRecord& solid : input.solids) {
        TCellRange range;
        const std::string named = "SOLID element " + (solid.path.empty() ? std::string("(unnamed)") : solid.path);
        for (int a = 0; a < 3; ++a)
            if (!AxisRange(named, solid.cells, a, grid, range, error))
                return false;
        BlockCells(boundary, range);
    }
    // The gauges first: a fan may name one written after it.
    for (const TFlowRecord& record : input.flowRecords) {
        if (record.keyword != "HOLE")
            continue;
        TCellRange range;
        // A gauge over a volume is clipped to the block instead of refused: in a block of 10
        // cells, 0 to 12 becomes 0 to 9. A gauge on a plane must lie within the block like other
        // planes.
        if (record.normal < 0) {
            for (int a = 0; a < 3; ++a) {
                range.first[a] = std::max(record.cells.first[a] - 1, 0);
                range.last[a] = std::min(record.cells.last[a] - 1, grid.Cells(a) - 1);
            }
        } else if (!TangentialRange(record, grid, range, error)) {
            return false;
        }
        elements.gauges.emplace_back(boundary, record.path, record.normal, record.normalLine, range);
        ++summary.gauges;
    }
    // The sources are gathered first and built in one call, since an outlet may name inlets that
    // are written after it.
    std::vector<TFlowSourceSpec> sources;
    for (const TFlowRecord& record : input.flowRecords) {
        if (record.keyword != "MSRC")
            continue;
        sources.emplace_back();
        if (!FlowSourceSpecOf(record, grid, sources.back(), error))
            return false;
        // The driven flag gathers from here to the end of the function: a source with mass, a
        // running fan with flow, or outside pressures that differ.
        summary.driven = summary.driven || sources.back().mass != 0.0;
    }
    TFluid fluid;
    if (!FluidOf(input, fluid, error))
        return false;
    if (!elements.sources.Build(sources, boundary, fluid, input.task.Real("T_level", 293.15),
                                input.task.Real("HeatCapacity", 1007.0), error))
        return false;
    summary.flowSources = static_cast<int>(sources.size());
    // Plates close their faces but where a tile or fan on the same faces lets the air through.
    std::array<std::set<size_t>, 3> open;
    for (const TFlowRecord& record : input.flowRecords) {
        TCellRange range;
        // A record with a bad range is only passed over here. The loop over the planes below meets
        // it again and refuses it with its sentence, which is why error is cleared after this
        // pass.
        if ((record.keyword != "PERF" && record.keyword != "FAN") || !TangentialRange(record, grid, range, error))
            continue;
        const int n = record.normal, b = (n + 1) % 3, c = (n + 2) % 3;
        TIndex3 at{0, 0, 0};
        // The grid line stays fixed while the two loops run over the plane; the set keeps face
        // numbers in the numbering of that normal's faces, the one ClosePlate is given.
        at[n] = record.normalLine;
        for (at[c] = range.first[c]; at[c] <= range.last[c]; ++at[c])
            for (at[b] = range.first[b]; at[b] <= range.last[b]; ++at[b])
                open[n].insert(grid.FaceShape(n).Index(at));
    }
    error.clear();
    for (const TPlateRecord& plate : input.plates)
        summary.plateFaces += ClosePlate(boundary, plate, open[plate.normal]);
    for (const TFlowRecord& record : input.flowRecords) {
        TPorousSpec spec;
        if (record.keyword != "POROUS")
            continue;
        if (!VolumeRange(record, grid, spec.cells, error) || !PorousSpecOf(record, spec, error))
            return false;
        elements.porous.emplace_back(boundary, std::move(spec));
        ++summary.porousVolumes;
    }
    // Axes already made cyclic. A second record on the same axis, as for the opposite side, is
    // accepted but changes and counts nothing.
    std::set<int> cyclic;
    std::set<double> pressures;
    for (const TFlowRecord& record : input.flowRecords) {
        if (record.keyword == "HOLE" || record.keyword == "MSRC" || record.keyword == "POROUS")
            continue;
        TCellRange range;
        if (!TangentialRange(record, grid, range, error))
            return false;
        const int axis = record.normal;
        const bool onSide = record.normalLine == 0 || record.normalLine == grid.Cells(axis);
        // For a plane inside the block this gives 1, which has no meaning there; the kinds that
        // use side are held to the block's sides by the test below.
        const int side = record.normalLine == 0 ? 0 : 1;
        if (record.keyword == "PERF" && onSide) {
            error = "the " + Named(record) + " lies on a side of block 1; a planar resistance needs air on both sides";
            return false;
        }
        if (record.keyword != "FAN" && record.keyword != "PERF" && !onSide) {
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
        } else if (record.keyword == "VENT" || record.keyword == "PERF") {
            TLossLaw law;
            if (!LossLawOf(record, record.keyword, law, error))
                return false;
            // After the tests above a VENT lies on a side and a PERF inside, so onSide tells them
            // apart here: only a vent has an outside pressure to add to the set.
            const double gauge = record.Value("#0: EVT.GaugePressure.P", 0.0);
            elements.resistances.emplace_back(boundary, record.path, axis, record.normalLine, range, law, gauge);
            if (onSide)
                pressures.insert(gauge);
            ++(onSide ? summary.vents : summary.resistances);
        } else {
            TFanSpec spec;
            if (!FanSpecOf(record, elements.gauges, spec, error))
                return false;
            elements.fans.emplace_back(boundary, record.path, axis, record.normalLine, range, spec);
            const CFan& fan = elements.fans.back();
            if (fan.OpenArea() <= 0.0) {
                error = "the " + Named(record) + " is blocked by solid on both sides: none of its faces has air to " +
                        "move; move the fan or the solid";
                return false;
            }
            // A failed fan on a side lets the outside pressure act on the block, so it joins the
            // openings and vents in the set. A running fan counts as driving by its flow instead.
            if (spec.mode == TFanSpec::Failed && fan.OnSide())
                pressures.insert(spec.outsidePressure);
            summary.driven = summary.driven || (spec.mode != TFanSpec::Failed && fan.Flow() != 0.0);
            // Fans set by velocity and by one flow rate both count as fixed flows.
            ++(spec.mode == TFanSpec::Curve ? summary.fanCurves
                                            : spec.mode == TFanSpec::Failed ? summary.failedFans : summary.fixedFlows);
        }
    }
    // Where planar resistances share faces, the later record holds them alone: a tile in a leaky
    // floor replaces the floor there, its law is not added to the floor's.
    std::array<std::vector<char>, 3> taken;
    // Going from the last record to the first lets the later one claim its faces in taken before
    // the earlier ones are asked to give theirs up.
    for (auto resistance = elements.resistances.rbegin(); resistance != elements.resistances.rend(); ++resistance)
        resistance->GiveUpTakenFaces(taken);
    // Has to follow each change to the boundary above and precede the blocked mask, the held flows
    // and the pressure test read below.
    boundary.Finish();
    for (char b : boundary.BlockedMask())
        summary.blockedCells += b != 0;
    boundary.HeldFlows(summary.fixedInflow, summary.fixedOutflow);
    // Pressures are kept in a set, so several openings at one pressure count once and drive
    // nothing; 0 and 5 Pa are two and do.
    summary.driven = summary.driven || pressures.size() > 1;
    const double net = summary.fixedInflow - summary.fixedOutflow;
    // The flows may differ by a millionth of the larger: 2 in and 1.999999 out differ by 1e-6,
    // within 2e-6, and pass. The 1e-12 covers flows that are both about 0. With a pressure
    // boundary the difference can leave through it, so nothing is tested.
    if (!boundary.HasPressureBoundary() &&
        std::fabs(net) > 1e-6 * std::max(summary.fixedInflow, summary.fixedOutflow) + 1e-12) {
        char text[320];
        std::snprintf(text, sizeof text,
                      "the fixed flows%s bring in %.6g m3/s and take out %.6g m3/s, but block 1 has no opening to "
                      "balance them; add an opening or make the flows balance",
                      elements.sources.Empty() ? "" : " and flow sources", summary.fixedInflow, summary.fixedOutflow);
        error = text;
        return false;
    }
    return true;
}

bool BuildFlowBoundary(const TSolverInput& input, CFlowBoundary& boundary, TFlowModelSummary& summary,
                       std::string& error)
{
    // The elements last only for this call, but are built in full, since the summary and the
    // refusals come from building them.
    CFlowElements elements;
    return BuildFlowModel(input, boundary, elements, summary, error);
}

} // namespace flowsolver
