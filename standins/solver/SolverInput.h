// The stand-in solver's view of its task folder: the list file on standard input, the run
// controls of task.dat, the first grid block of grid.dat and the conduction-relevant records of
// elements.dat (solid conductivities, heat-source powers, probes).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace standin {

// The 16 paths of batch.dat, in its order.
enum EBatchLine {
    kGridFile, kTaskFile, kElementsFile, kRestartInput, kFieldsOutput, kListingFile, kPlotFile, kStopFile,
    kProgressFile, kStatusFile, kZelFile, kSbdStub, kSbdBlock, kReportFile, kObjFuncFile, kPictureFile,
    kBatchLineCount
};

struct TTaskControls
{
    std::map<std::string, std::string> values; // keyword -> first field, as written
    double Real(const std::string& key, double fallback) const;
    int Int(const std::string& key, int fallback) const;
    bool Flag(const std::string& key, bool fallback) const;
    // A table "<name>.numPoints" with "#i: <name>.<x>" and "#i: <name>.<y>": the first y at or
    // before x (the first point when x lies before all of them).
    double TableAt(const std::string& name, const std::string& yName, double x, double fallback) const;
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
    std::array<double, 3> conductivity{0, 0, 0};
    bool fixed = false;            // type_SOLID 1: the block holds its specified temperature
    double fixedTemperature = 0.0; // K
};

struct THeatSource
{
    TCellBox cells;
    double power = 0.0; // W over the whole box
};

// An object of the first block as the plot file outlines it.
struct TOutline
{
    TCellBox cells;
    std::string path; // in the model tree
    bool heatSource = false;
    bool held = false;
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
    std::vector<TSolidRecord> solids;
    std::vector<THeatSource> sources;
    std::vector<TProbe> probes;
    std::vector<TOutline> outlines; // solids and heat sources, one per path, in file order
};

// Each reader answers false with a sentence in error; lines may end in LF or CR LF.
bool ReadBatchList(std::istream& in, TSolverInput& input, std::string& error);
bool ReadTaskFile(const std::string& path, TSolverInput& input, std::string& error);
bool ReadGridFile(const std::string& path, TSolverInput& input, std::string& error);
bool ReadElementsFile(const std::string& path, TSolverInput& input, std::string& error);

} // namespace standin
