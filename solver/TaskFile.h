// The task file (run controls and fluid properties) and its companion "amg.in" (the multigrid
// settings of the pressure, temperature and velocity equations).
#pragma once

#include <QtCore/QString>

class CFernixDoc;
class CSolverLines;

// "# Project", "# OnGoSave" and "# Version" lines; the run's time text is set to now when empty.
void WriteTaskFileHeader(CFernixDoc& doc, CSolverLines& lines);
// Writes the task file and "amg.in" in its folder. False, with *error saying why, when either
// cannot be written; a task file written before "amg.in" failed stays.
bool WriteTaskFile(CFernixDoc& doc, const QString& path, QString* error = nullptr);
// "amg.in" beside the task file at that path.
QString AmgFilePath(const QString& taskPath);
