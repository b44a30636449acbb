// The model-tree export ("zel.dat"): the package tree through the export library, numbering
// the exported components for the elements file.
#pragma once

#include "standins/zeldata/ZelData.h"

#include <QtCore/QString>

#include <cstdint>

class CFernixDoc;
class CNodeObj;
class CObject;
class CObjectNumberMap;

// What every node of one export is built with.
struct TZelBuildContext
{
    const CNodeObj* package = nullptr;
    bool includeRoomSides = true;   // false when the package holds submodel boundary data
    bool transient = false;
    CObjectNumberMap* numbers = nullptr;
    int32_t nextNumber = 1;
    QString defaultWallName;        // "[Room Wall Patch]"
    const CObject* roomSettings = nullptr; // the written document's
};

// "[%s]" filled with the wall kind's name: walls still bearing it are the room's own.
QString DefaultWallName();
// Whether the export keeps this component (a leaf): active, with physical properties or a probe,
// and, without room sides, not on a room side unless a renamed wall.
bool IsExportedComponent(const CNodeObj& node, bool includeRoomSides, const QString& defaultWallName);
// How many components an export of the document would number.
int32_t CountExportedComponents(CFernixDoc& doc);

// The export node of a node and its subtree, or null when nothing below it is exported.
fx::RefPtr<CZelNode> BuildZelNode(const CNodeObj& node, TZelBuildContext& context);

// Numbers the probes, fills the map and writes the export. False, with *error saying why, when
// it cannot be written.
bool WriteZelFile(CFernixDoc& doc, const QString& path, CObjectNumberMap& numbers, QString* error = nullptr);

// The group code of a class name (18 for any group not in the table).
int32_t ZelGroupTypeCode(const char* className);
// The component code of a kind and shape (0 for kinds without one).
int32_t ZelComponentTypeCode(int32_t kind, int32_t shape);
