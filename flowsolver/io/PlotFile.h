// The solver's plot file: the fields of the first grid block at one or more moments of the run
// (the last iteration of a steady run; the output times of a transient one), with the outlines of
// the objects on it and which cells are solid. The post-processor and the tests read it through
// ReadPlotFile; nothing else writes or reads it. Binary, little-endian:
//
//   8 bytes      "FXPLOT03"
//   int32 x 3    nx, ny, nz: cells along x, y, z (each at least 1, at most 2^28 cells in all)
//   float64      the nx + 1, ny + 1 and nz + 1 grid lines (m), axis by axis, each axis strictly
//                ascending
//   int32        p, the physics line's length in bytes (0 to 4096), then p bytes of UTF-8: the
//                run's one line of the physics it computed and left out
//   int32        m, the number of objects (0 to 100000), then m times:
//                  int32 x 6  first and last cell along x, y, z (0-based, inclusive, inside
//                             the grid, first <= last)
//                  uint8      kind (EPlotObjectKind)
//                  int32      n, the name's length in bytes (0 to 4096), then n bytes of UTF-8:
//                             the object's path in the model tree
//   uint8        nx * ny * nz cell kinds (EPlotCellKind), x fastest, then y, then z
//   int32        q, the number of quantities (1 to 64), then q times:
//                  int32      the name's length (1 to 64), then the name (UTF-8)
//                  int32      the unit's length (0 to 64), then the unit (UTF-8)
//   int32        f, the number of frames (1 to 100000), then f times:
//                  int32      iteration (steady) or time step (transient)
//                  float64    model time (s; 0 for a steady run)
//                  float64    q x nx * ny * nz values, quantity by quantity in the order above,
//                             each x fastest, then y, then z; every value finite
//
// Nothing follows the last frame but, while a run appends one, the bytes of that frame (written
// before the frame count counts it): a reader takes the frames counted and passes over up to one
// frame's bytes after them, and refuses more. Every value is the cell's: velocities are the mean
// of the cell's two faces, so a post-processor need not know the staggered grid. The names a run
// writes are those of kQuantity* below, in that order, for what it computed.
//
// The earlier forms are still read, as one frame with the quantity "Temperature" alone and the
// cells of their solid and held objects as solid: "FXPLOT02" has no cell kinds and, after the
// grid lines, the frame's iteration and time, the physics line, the objects and then the
// temperatures; "FXPLOT01" is the same without the physics line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace flowsolver {

// The quantities' names as the solver writes them, with their units.
inline constexpr const char* kQuantityTemperature = "Temperature";      // K
inline constexpr const char* kQuantityPressure = "Pressure";            // Pa, relative to P_level
inline constexpr const char* kQuantityVelocityX = "Velocity X";         // m/s
inline constexpr const char* kQuantityVelocityY = "Velocity Y";         // m/s
inline constexpr const char* kQuantityVelocityZ = "Velocity Z";         // m/s
inline constexpr const char* kQuantityTurbulentEnergy = "Turbulent kinetic energy"; // m2/s2
inline constexpr const char* kQuantityEddyViscosity = "Eddy viscosity"; // m2/s
inline constexpr const char* kQuantityYPlus = "y+";                     // 1
inline constexpr const char* kQuantityHeatFluxX = "Heat flux X";        // W/m2
inline constexpr const char* kQuantityHeatFluxY = "Heat flux Y";        // W/m2
inline constexpr const char* kQuantityHeatFluxZ = "Heat flux Z";        // W/m2
inline constexpr const char* kQuantityHeatTransfer = "Heat transfer coefficient"; // W/(m2 K)

enum class EPlotObjectKind : uint8_t {
    Solid = 0,
    HeldSolid = 1,    // a solid held at its temperature
    HeatSource = 2,
    Fan = 3,          // fans and ducts
    Opening = 4,      // openings and vents
    FlowSource = 5,   // racks, CRAC units and other flow sources
    Resistance = 6,   // planar resistances and plates
    Porous = 7,       // porous volumes
};
inline constexpr uint8_t kLastPlotObjectKind = 7;

enum class EPlotCellKind : uint8_t { Fluid = 0, Solid = 1, HeldSolid = 2 };

struct TPlotObject
{
    std::array<int32_t, 3> first{0, 0, 0};
    std::array<int32_t, 3> last{0, 0, 0};
    EPlotObjectKind kind = EPlotObjectKind::Solid;
    std::string name;
};

struct TPlotQuantity
{
    std::string name;
    std::string unit;
};

struct TPlotFrame
{
    int32_t iteration = 0;
    double time = 0.0;
    std::vector<std::vector<double>> values; // one array of cell values per quantity
};

struct TPlotField
{
    std::array<std::vector<double>, 3> lines;
    std::string physics;
    std::vector<TPlotObject> objects;
    std::vector<EPlotCellKind> cellKinds; // one per cell
    std::vector<TPlotQuantity> quantities;
    std::vector<TPlotFrame> frames;

    int Cells(int axis) const { return lines[axis].empty() ? 0 : static_cast<int>(lines[axis].size()) - 1; }
    size_t CellCount() const
    {
        return static_cast<size_t>(Cells(0)) * static_cast<size_t>(Cells(1)) * static_cast<size_t>(Cells(2));
    }
    size_t Index(int i, int j, int k) const
    {
        return (static_cast<size_t>(k) * static_cast<size_t>(Cells(1)) + static_cast<size_t>(j)) *
                   static_cast<size_t>(Cells(0)) +
               static_cast<size_t>(i);
    }
    bool IsSolid(size_t cell) const { return cell < cellKinds.size() && cellKinds[cell] != EPlotCellKind::Fluid; }

    // The quantity's index, -1 when the file has none of that name.
    int QuantityIndex(const std::string& name) const;
    // The cell values of a quantity in a frame; empty when either is missing.
    const std::vector<double>& Values(const std::string& name, size_t frame) const;
    // The last frame's temperatures (empty when the file holds none): what a steady run left.
    const std::vector<double>& Temperatures() const;
    const TPlotFrame& LastFrame() const;

    // Starts a field of one frame holding temperatures alone, every cell fluid; for the writers
    // and tests that have nothing else to say.
    void SetTemperaturesOnly(int32_t iteration, double time, std::vector<double> temperatures);
};

inline constexpr int32_t kMaxPlotFrames = 100000;

// The file's bytes; false with a sentence in error when the field is inconsistent.
bool EncodePlotFile(const TPlotField& field, std::string& bytes, std::string& error);
// The file in its parts, for a writer that appends frames: everything before the frame count (the
// field's frames are not looked at), and one frame's bytes appended to `bytes` (`index` names it
// in an error). EncodePlotFile is the layout, the frame count and the frames.
bool EncodePlotLayout(const TPlotField& field, std::string& bytes, std::string& error);
bool EncodePlotFrame(const TPlotField& field, const TPlotFrame& frame, size_t index, std::string& bytes,
                     std::string& error);
// The bytes of one frame of the field's grid and quantities.
size_t PlotFrameBytes(const TPlotField& field);
// Writes through a temporary file beside the path, renamed over it, so a reader never sees half
// a field and a failed write leaves the old file.
bool WritePlotFile(const std::string& path, const TPlotField& field, std::string& error);
// False with a sentence in error (what is wrong and where) for a damaged or foreign file; the
// field is then left empty.
bool DecodePlotFile(const std::string& bytes, TPlotField& field, std::string& error);
bool ReadPlotFile(const std::string& path, TPlotField& field, std::string& error);

} // namespace flowsolver
