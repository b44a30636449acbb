// The export of a plot field for other viewers: a VTK XML rectilinear grid (.vtr) of the run's
// grid lines with the cell temperatures (K) as the cell data "Temperature".
#pragma once

#include "flowsolver/io/PlotFile.h"

#include <QtCore/QString>

// Writes through a temporary file beside the path, renamed over it, so a failed export leaves
// the old file as it was. False with the reason.
bool ExportRectilinearGrid(const flowsolver::TPlotField& field, const QString& path, QString& error);
