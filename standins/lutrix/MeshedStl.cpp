/*
 * Turns a shape into triangles and then into an STL file at the given path. The triangles are
 * stored on the shape itself, where the writer looks for them, so meshing has to come first. A
 * named solid takes a second pass, which reads the finished ASCII file back and swaps its header
 * line.
 */
#include "standins/lutrix/MeshedStl.h"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <Bnd_Box.hxx>
#include <IMeshTools_Parameters.hxx>
#include <Message_ProgressRange.hxx>
#include <StlAPI_Writer.hxx>
#include <TopoDS_Shape.hxx>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The writer's own first line ("solid shape, ...") replaced by one with the name, which may not
// break the line.
bool NameAsciiStl(const char* path, const std::string& name)
{
    std::FILE* in = std::fopen(path, "rb");
    if (!in)
        return false;
    std::string text;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        text.append(buffer, n);
    const bool read = !std::ferror(in);
    std::fclose(in);
    const size_t end = text.find('\n');
    if (!read || end == std::string::npos)
        return false;
    std::string line = "solid ";
    // Without the cast, UTF-8 bytes from 0x80 up can be negative as char and would turn into
    // blanks.
    for (char c : name)
        line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    text.replace(0, end, line);
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Closing comes first, so a short write still releases the file and a failed flush counts.
    return std::fclose(out) == 0 && written;
}

} // namespace

bool WriteMeshedStl(const TopoDS_Shape& shape, const char* path, const Message_ProgressRange& range,
                    const std::string& name)
{
    std::remove(path);
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    if (box.IsVoid())
        return false;
    const double diagonal = std::sqrt(box.SquareExtent());
    if (!(diagonal > 0))
        return false;
    IMeshTools_Parameters parameters;
    // In the shape's own unit: a diagonal of 0.2 gives 0.0002.
    parameters.Deflection = diagonal * 1e-3;
    parameters.Angle = 0.25; // radians: a cylinder of any size gets at least 26 sides
    parameters.InParallel = Standard_False; // the cancel polls come in a fixed order
    BRepMesh_IncrementalMesh mesh(shape, parameters, range);
    if (range.UserBreak() || !mesh.IsDone())
        return false;
    StlAPI_Writer writer;
    writer.ASCIIMode() = name.empty() ? Standard_False : Standard_True;
    if (!writer.Write(shape, path) || (!name.empty() && !NameAsciiStl(path, name))) {
        // When only the naming failed, a complete but unnamed file is already there.
        std::remove(path);
        return false;
    }
    return true;
}
