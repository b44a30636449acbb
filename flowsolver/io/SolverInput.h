// The stand-in solver's view of its task folder: the list file on standard input, the run
// controls of task.dat, the first grid block of grid.dat and the records of elements.dat: those
// it computes (solids, heat sources, the walls' conditions, probes) and, by kind and path, the
// ones it does not.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace flowsolver {

// The 16 paths of batch.dat, in its order.
enum EBatchLine {
    kGridFile, kTaskFile, kElementsFile, kRestartInput, kFieldsOutput, kListingFile, kPlotFile, kStopFile,
    kProgressFile, kStatusFile, kZelFile, kSbdStub, kSbdBlock, kReportFile, kObjFuncFile, kPictureFile,
    kBatchLineCount
};

struct TTaskControls
{
    std::map<std::string, std::string> values; // keyword -> first field, as written
    std::vector<double> outputTimes;           // s: the lines after "NumOutTimes", as written
    double Real(const std::string& key, double fallback) const;
    int Int(const std::string& key, int fallback) const;
    bool Flag(const std::string& key, bool fallback) const;
    // A table "<name>.numPoints" with "#i: <name>.<xName>" and "#i: <name>.<yName>", read against
    // its own x quantity: the first y at or before x (the first point when x lies before all).
    double TableAt(const std::string& name, const std::string& xName, const std::string& yName, double x,
                   double fallback) const;
    // The same table as the piecewise-linear curve it is: linear between its points, its end
    // values beyond them.
    double CurveAt(const std::string& name, const std::string& xName, const std::string& yName, double x,
                   double fallback) const;
};

// A piecewise-linear curve from a record's table: linear between its points (x ascending), its
// end values beyond them.
struct TCurve
{
    std::vector<double> x, y;
    double At(double at) const;
    bool Empty() const { return x.empty(); }
};

// Cells are 1-based inclusive ranges, as the elements file counts them.
struct TCellBox
{
    std::array<int, 3> first{1, 1, 1};
    std::array<int, 3> last{0, 0, 0};
};

struct TSolidRecord
{
    TCellBox cells;
    std::string path; // of the object in the model tree
    std::array<double, 3> conductivity{0, 0, 0};
    bool fixed = false;            // type_SOLID 1: the block holds its specified temperature
    double fixedTemperature = 0.0; // K
    double heatCapacity = -1.0;    // rho c (J/(m3 K)); below 0 when the record gives none
    // W/(m K) over K when the conductivity follows a table (empty: constant); each axis follows
    // it in the ratio of its constant to x's.
    TCurve conductivityCurve;
};

// What a heat source's power follows when it is not constant: a table over the temperature
// difference T1 - T2 (T1 the first probe's, or the source's own mean temperature without one; T2
// a constant or the second probe's), a table over the model time, or Joule's law for a current
// through the source's volume with a resistivity linear in its temperature.
struct THeatPowerLaw
{
    enum EKind { OverTemperatureToConstant, OverProbeDifference, OverTime, Joule };
    EKind kind = OverTemperatureToConstant;
    std::string path;
    double initialPower = 0.0; // W: the record's constant
    TCurve table;              // W over K (T1 - T2) or over s
    double constantT2 = 0.0;   // K
    int probe1 = -1, probe2 = -1; // among the monitor probes; -1 for none
    double current = 0.0;      // A
    int currentAxis = 0;       // the current flows along this axis of the block
    double resistivity = 0.0;  // Ohm m at the reference temperature
    double coefficient = 0.0;  // 1/K
    double referenceTemperature = 293.15, lowestTemperature = 0.0, highestTemperature = 1e4; // K
    std::array<double, 3> size{0, 0, 0}; // m: the source's box, for Joule's law
};

// A plate, a contact resistance or a porous block's skin: a layer on the faces of one grid line,
// thinner than the cells on its sides.
struct TPlateRecord
{
    enum EType { kHeld = 1, kConducting = 2, kColdPlate = 3 }; // type_PLATE; -1 conducts too
    std::string path;
    int normal = 0;       // the axis across the layer
    int line = 0;         // the grid line it lies on, 0 at the block's first
    TCellBox cells;       // 1-based ranges along the two other axes
    int type = kConducting;
    bool disk = false;    // only the ellipse its range holds
    double thickness = 0.0;               // m
    std::array<double, 3> conductivity{}; // W/(m K) along each grid axis
    double temperature = 0.0;             // K: a held plate's
    // Through and along itself; a plate held at a temperature of its own or a cold plate does
    // not act as a thin layer.
    bool Conducts() const { return type != kHeld && type != kColdPlate; }
};

struct THeatSource
{
    TCellBox cells;
    double power = 0.0; // W over the whole box
    std::string path;   // of the object in the model tree
    // A plane source: the normal axis, whose range in cells is the grid line (0 at the block's
    // first line) the plane lies on; -1 for a source with volume.
    int plane = -1;
    int law = -1;       // its THeatPowerLaw among the input's, -1 for a constant power
    double share = 1.0; // of the record's power, where a record's power is split into pieces
};

// The condition of a patch of the block's outer faces: a room side's wall, or what an opening,
// vent or duct on it leaves to the conduction (the outside air's temperature).
struct TBoundaryPatch
{
    enum EKind { Held, Flux, Convective };
    int axis = 0; // the normal
    int side = 0; // 0 at the first grid line, 1 at the last
    TCellBox cells; // the cells along the two other axes
    EKind kind = Held;
    double temperature = 0.0;   // K: held, or the ambient of a convective patch
    double heatFlux = 0.0;      // W/m2 into the model
    double coefficient = 0.0;   // W/(m2 K)
    double emissivity = 0.0;    // radiation to the ambient, when the task turns radiation on
};

// A record of the elements file that the stand-in does not compute.
struct TLeftOutElement
{
    std::string keyword; // its kind line: "FAN", "MSRC", "VENT", ...
    std::string path;    // of the object in the model tree
    bool bringsHeat = false; // air it blows in at a temperature other than the reference
};

// An object of the first block as the plot file outlines it.
struct TOutline
{
    TCellBox cells;
    std::string path; // in the model tree
    bool heatSource = false;
    bool held = false;
};

// A record of the first block that shapes the flow: an opening, vent, symmetry or cyclic side, a
// fan or duct, a planar resistance, a porous volume, a flow source or a gauge; its cells as
// written and its numbers by keyword (tables by their "#i: ..." rows). Plates are TPlateRecords.
struct TFlowRecord
{
    std::string keyword; // "OPEN", "VENT", "SYMM", "CYCLIC", "FAN", "PERF", "MSRC", "POROUS", "HOLE"
    std::string path;
    TCellBox cells;      // the tangential ranges
    int normal = -1;     // the plane's normal axis and the grid line it lies on
    int normalLine = 0;
    std::map<std::string, double> values;
    std::vector<std::string> gauges; // a fan's: the paths of the gauges it reads
    std::vector<std::string> inlets; // a flow source's: the paths of the inlets whose air it blows
    double Value(const std::string& key, double fallback) const;
};

struct TProbe
{
    std::string path;
    std::array<double, 3> position{0, 0, 0};
};

struct TSolverInput
{
    std::array<std::string, kBatchLineCount> files;
    TTaskControls task;
    std::array<std::vector<double>, 3> lines; // grid lines of block 1 along x, y, z
    std::vector<TSolidRecord> solids; // in file order, sloped and curved ones by their solid cells
    std::vector<TPlateRecord> plates; // of block 1, those that do not conduct too
    bool steppedSolids = false; // sloped or curved solids, their faces stepped on the grid
    std::vector<THeatSource> sources;
    std::vector<THeatPowerLaw> powerLaws; // of the sources whose power is not constant
    std::vector<TBoundaryPatch> boundary; // in file order: a later patch overrides an earlier one
    std::vector<TLeftOutElement> leftOut;
    std::vector<std::string> paths; // of every element record, in file order
    std::vector<TFlowRecord> flowRecords; // in file order
    std::vector<TProbe> probes;
    std::vector<TOutline> outlines; // solids and heat sources, one per path, in file order
};

// Each reader answers false with a sentence in error; lines may end in LF or CR LF.
bool ReadBatchList(std::istream& in, TSolverInput& input, std::string& error);
bool ReadTaskFile(const std::string& path, TSolverInput& input, std::string& error);
bool ReadGridFile(const std::string& path, TSolverInput& input, std::string& error);
bool ReadElementsFile(const std::string& path, TSolverInput& input, std::string& error);

} // namespace flowsolver
