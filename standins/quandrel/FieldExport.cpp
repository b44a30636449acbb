#include "FieldExport.h"

#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkFieldData.h>
#include <vtkIntArray.h>
#include <vtkNew.h>
#include <vtkRectilinearGrid.h>
#include <vtkStringArray.h>
#include <vtkUnsignedCharArray.h>
#include <vtkXMLRectilinearGridWriter.h>

#include <QtCore/QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using flowsolver::TPlotField;

namespace {

// The names of the three components of a vector: its name followed by " X", " Y" and " Z".
const char* const kComponentSuffixes[3] = {" X", " Y", " Z"};

// Whether the quantity is the first component of a vector ("Velocity X") whose other two the
// file holds too; then the vector's name and its components' indices.
bool VectorAt(const TPlotField& field, size_t quantity, std::string& name, int (&components)[3])
{
    const std::string& first = field.quantities[quantity].name;
    const std::string suffix = kComponentSuffixes[0];
    if (first.size() <= suffix.size() || first.compare(first.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    name = first.substr(0, first.size() - suffix.size());
    for (int c = 0; c < 3; ++c) {
        components[c] = field.QuantityIndex(name + kComponentSuffixes[c]);
        if (components[c] < 0)
            return false;
    }
    return true;
}

// VTK numbers the cells as the plot file does: x fastest, then y, then z.
void AddCellArrays(vtkRectilinearGrid& grid, const TPlotField& field, size_t frame)
{
    const auto& values = field.frames[frame].values;
    const auto cells = static_cast<vtkIdType>(field.CellCount());
    // A vector's components go into its array alone, wherever they stand in the file.
    std::vector<bool> inVector(field.quantities.size(), false);
    for (size_t q = 0; q < field.quantities.size(); ++q) {
        std::string name;
        int components[3];
        if (VectorAt(field, q, name, components))
            for (const int c : components)
                inVector[static_cast<size_t>(c)] = true;
    }
    for (size_t q = 0; q < field.quantities.size(); ++q) {
        std::string name;
        int components[3];
        const bool vector = VectorAt(field, q, name, components);
        if (inVector[q] && !vector)
            continue;
        vtkNew<vtkDoubleArray> array;
        if (vector) {
            array->SetName(name.c_str());
            array->SetNumberOfComponents(3);
            array->SetNumberOfTuples(cells);
            for (int c = 0; c < 3; ++c) {
                const std::vector<double>& component = values[static_cast<size_t>(components[c])];
                for (vtkIdType cell = 0; cell < cells; ++cell)
                    array->SetComponent(cell, c, component[static_cast<size_t>(cell)]);
            }
        } else {
            array->SetName(field.quantities[q].name.c_str());
            array->SetNumberOfTuples(cells);
            for (vtkIdType cell = 0; cell < cells; ++cell)
                array->SetValue(cell, values[q][static_cast<size_t>(cell)]);
        }
        grid.GetCellData()->AddArray(array);
    }
    // What a viewer colours by and draws arrows of when asked for nothing else.
    grid.GetCellData()->SetActiveScalars(flowsolver::kQuantityTemperature);
    grid.GetCellData()->SetActiveVectors("Velocity");
    vtkNew<vtkUnsignedCharArray> solid;
    solid->SetName("Solid");
    solid->SetNumberOfTuples(cells);
    for (vtkIdType cell = 0; cell < cells; ++cell)
        solid->SetValue(cell, static_cast<unsigned char>(field.cellKinds[static_cast<size_t>(cell)]));
    grid.GetCellData()->AddArray(solid);
}

void FillGrid(vtkRectilinearGrid& grid, const TPlotField& field, size_t frame)
{
    grid.SetDimensions(field.Cells(0) + 1, field.Cells(1) + 1, field.Cells(2) + 1);
    vtkNew<vtkDoubleArray> axes[3];
    for (int a = 0; a < 3; ++a) {
        axes[a]->SetNumberOfTuples(static_cast<vtkIdType>(field.lines[a].size()));
        for (size_t i = 0; i < field.lines[a].size(); ++i)
            axes[a]->SetValue(static_cast<vtkIdType>(i), field.lines[a][i]);
    }
    grid.SetXCoordinates(axes[0]);
    grid.SetYCoordinates(axes[1]);
    grid.SetZCoordinates(axes[2]);
    AddCellArrays(grid, field, frame);
    // The run's line of computed and left-out physics, and the moment, travel with the field.
    vtkNew<vtkStringArray> physics;
    physics->SetName("Physics");
    physics->InsertNextValue(field.physics);
    grid.GetFieldData()->AddArray(physics);
    vtkNew<vtkIntArray> iteration;
    iteration->SetName("Iteration");
    iteration->InsertNextValue(field.frames[frame].iteration);
    grid.GetFieldData()->AddArray(iteration);
    vtkNew<vtkDoubleArray> time;
    time->SetName("Time");
    time->InsertNextValue(field.frames[frame].time);
    grid.GetFieldData()->AddArray(time);
}

} // namespace

bool ExportRectilinearGrid(const TPlotField& field, size_t frame, const QString& path, QString& error)
{
    if (field.CellCount() == 0 || frame >= field.frames.size() || field.cellKinds.size() != field.CellCount()) {
        error = QStringLiteral("there is no field to export");
        return false;
    }
    vtkNew<vtkRectilinearGrid> grid;
    FillGrid(*grid, field, frame);
    const QString temporary = path + QStringLiteral(".part");
    const QByteArray temporaryName = QFile::encodeName(temporary);
    vtkNew<vtkXMLRectilinearGridWriter> writer;
    writer->SetInputData(grid);
    writer->SetFileName(temporaryName.constData());
    writer->SetDataModeToAppended();
    writer->EncodeAppendedDataOff(); // raw bytes: a third smaller than base64, read as fast
    if (writer->Write() != 1 || writer->GetErrorCode() != 0) {
        QFile::remove(temporary);
        error = QStringLiteral("cannot write %1 (is the folder there and writable, is the disk full?)").arg(temporary);
        return false;
    }
    if (std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        error = QStringLiteral("cannot replace %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(temporary);
        return false;
    }
    return true;
}
