// The export of a plot field for other viewers: a VTK XML rectilinear grid (.vtr) of the run's
// grid lines with one frame's quantities as cell data under the file's names, in the file's
// units, the three components of the velocity (and of the heat flux) as one vector ("Velocity",
// "Heat flux"), the cell array "Solid" (0 fluid, 1 solid, 2 solid held at its temperature), and
// the run's physics line, iteration and model time as field data.
#pragma once

#include "flowsolver/io/PlotFile.h"

#include <QtCore/QString>

// Writes through a temporary file beside the path, renamed over it, so a failed export leaves
// the old file as it was. False with the reason.
bool ExportRectilinearGrid(const flowsolver::TPlotField& field, size_t frame, const QString& path, QString& error);
