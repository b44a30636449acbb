// A board-layout text made into a group of the model: the board as a solid block or a plate,
// each component a block on its top or bottom face, with a contact plate where the file asks.
#pragma once

#include <QtCore/QString>

class CFernixDoc;

// One undoable addition; false, with its message shown (what and where) and nothing added, when
// the file is unreadable or out of the format (526), names no known unit (527), or places a
// component on an empty or reversed footprint (525).
bool ImportBoardLayout(CFernixDoc& doc, const QString& path);
