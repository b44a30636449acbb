// The elements file: per grid block the counts by kind and one record per solver element, the
// porous-plate, nested-block and radiation-surface records; then the monitor probes and the
// property records of imported objects. Halvorn runs on it once it is written.
#pragma once

#include <QtCore/QString>

class CFernixDoc;
class CObjectNumberMap;

// False, with *error saying why, when the file cannot be written (Halvorn is not run then).
bool WriteElementsFile(CFernixDoc& doc, const QString& path, const CObjectNumberMap& numbers,
                       QString* error = nullptr);
