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

bool WriteMeshedStl(const TopoDS_Shape& shape, const char* path, const Message_ProgressRange& range)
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
    parameters.Deflection = diagonal * 1e-3;
    parameters.Angle = 0.25; // radians: a cylinder of any size gets at least 26 sides
    parameters.InParallel = Standard_False; // the cancel polls come in a fixed order
    BRepMesh_IncrementalMesh mesh(shape, parameters, range);
    if (range.UserBreak() || !mesh.IsDone())
        return false;
    StlAPI_Writer writer;
    writer.ASCIIMode() = Standard_False;
    if (!writer.Write(shape, path)) {
        std::remove(path);
        return false;
    }
    return true;
}
