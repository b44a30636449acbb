// Every input file of a solver run, in a fixed order: the task file with "amg.in", the grid
// file, the model-tree export (which numbers the components), the elements file, and for
// submodels the boundary data and the project archive.
#pragma once

#include <QtCore/QString>

class CFernixDoc;

struct TSolverInputPaths
{
    QString task;
    QString elements;
    QString grid;
    QString zel;
    QString projectArchive; // empty: none is written
    QString boundaryData;

    // The fixed names of a task folder ("task.dat", "elements.dat" ...).
    static TSolverInputPaths InFolder(const QString& folder);
    // A base path with the extensions of the files written beside a project (".tsk", ".elm" ...).
    static TSolverInputPaths BesideProject(const QString& base);
};

// Stops at the first file that cannot be written: false, with *error naming the file and the
// reason; the files written before stay. A model with more components than the elements file
// can number is refused before any file is written.
bool WriteSolverInputFiles(CFernixDoc& doc, const TSolverInputPaths& paths, QString* error = nullptr);
