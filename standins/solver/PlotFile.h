// The stand-in solver's plot file: the temperature field of the first grid block as the run
// left it, with the outlines of the objects on it. The stand-in post-processor and the tests read
// it through ReadPlotFile; nothing else writes or reads it. Binary, little-endian:
//
//   8 bytes      "FXPLOT02"
//   int32 x 3    nx, ny, nz: cells along x, y, z (each at least 1, at most 2^28 cells in all)
//   float64      the nx + 1, ny + 1 and nz + 1 grid lines (m), axis by axis, each axis strictly
//                ascending
//   int32        iteration (steady) or time step (transient) of the field
//   float64      model time (s; 0 for a steady run)
//   int32        p, the physics line's length in bytes (0 to 4096), then p bytes of UTF-8: the
//                run's one line of the physics it computed and left out
//   int32        m, the number of objects (0 to 100000), then m times:
//                  int32 x 6  first and last cell along x, y, z (0-based, inclusive, inside
//                             the grid, first <= last)
//                  uint8      kind: 0 solid, 1 solid held at its temperature, 2 heat source
//                  int32      n, the name's length in bytes (0 to 4096), then n bytes of UTF-8:
//                             the object's path in the model tree
//   float64      nx * ny * nz cell temperatures (K), x fastest, then y, then z
//
// Nothing follows the temperatures. A file of the first form, "FXPLOT01", has no physics line
// and is read with an empty one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

enum class EPlotObjectKind : uint8_t { Solid = 0, HeldSolid = 1, HeatSource = 2 };

struct TPlotObject
{
    std::array<int32_t, 3> first{0, 0, 0};
    std::array<int32_t, 3> last{0, 0, 0};
    EPlotObjectKind kind = EPlotObjectKind::Solid;
    std::string name;
};

struct TPlotField
{
    std::array<std::vector<double>, 3> lines;
    int32_t iteration = 0;
    double time = 0.0;
    std::string physics;
    std::vector<TPlotObject> objects;
    std::vector<double> temperatures;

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
};

// The file's bytes; false with a sentence in error when the field is inconsistent.
bool EncodePlotFile(const TPlotField& field, std::string& bytes, std::string& error);
// Writes through a temporary file beside the path, renamed over it, so a reader never sees half
// a field and a failed write leaves the old file.
bool WritePlotFile(const std::string& path, const TPlotField& field, std::string& error);
// False with a sentence in error (what is wrong and where) for a damaged or foreign file; the
// field is then left empty.
bool DecodePlotFile(const std::string& bytes, TPlotField& field, std::string& error);
bool ReadPlotFile(const std::string& path, TPlotField& field, std::string& error);

} // namespace standin
