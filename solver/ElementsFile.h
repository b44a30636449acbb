// The elements file: per grid block the counts by kind and one record per solver element, the
// porous-plate, nested-block and radiation-surface records; then the monitor probes and the
// property records of imported objects. Halvorn runs on it once it is written.
#pragma once

#include <QtCore/QString>

class CFernixDoc;
class CObjectNumberMap;
namespace fx {
class CSafeSaveBatch;
}

// False, with *error saying why, when the file cannot be written (Halvorn is not run then).
// With a batch the file is in place only after its Commit, and the caller runs Halvorn then.
bool WriteElementsFile(CFernixDoc& doc, const QString& path, const CObjectNumberMap& numbers,
                       QString* error = nullptr, fx::CSafeSaveBatch* batch = nullptr);
