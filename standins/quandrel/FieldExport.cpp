#include "FieldExport.h"

#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkFieldData.h>
#include <vtkNew.h>
#include <vtkRectilinearGrid.h>
#include <vtkStringArray.h>
#include <vtkXMLRectilinearGridWriter.h>

#include <QtCore/QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

using flowsolver::TPlotField;

namespace {

void FillGrid(vtkRectilinearGrid& grid, const TPlotField& field)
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
    vtkNew<vtkDoubleArray> temperatures;
    temperatures->SetName("Temperature");
    temperatures->SetNumberOfTuples(static_cast<vtkIdType>(field.Temperatures().size()));
    // VTK numbers the cells as the plot file does: x fastest, then y, then z.
    for (size_t c = 0; c < field.Temperatures().size(); ++c)
        temperatures->SetValue(static_cast<vtkIdType>(c), field.Temperatures()[c]);
    grid.GetCellData()->SetScalars(temperatures);
    // The run's line of computed and left-out physics travels with the field.
    vtkNew<vtkStringArray> physics;
    physics->SetName("Physics");
    physics->InsertNextValue(field.physics);
    grid.GetFieldData()->AddArray(physics);
}

} // namespace

bool ExportRectilinearGrid(const TPlotField& field, const QString& path, QString& error)
{
    if (field.CellCount() == 0 || field.Temperatures().size() != field.CellCount()) {
        error = QStringLiteral("there is no field to export");
        return false;
    }
    vtkNew<vtkRectilinearGrid> grid;
    FillGrid(*grid, field);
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
