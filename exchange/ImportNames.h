// Names that come from outside files (STL titles, STEP solid names, board parts) become node
// names; a node name makes paths and is shown in the tree, so it must be usable as both.
#pragma once

#include <QtCore/QString>

// "/" and "\" become "_", leading "[" go (they would read as a node-path marker), and a name
// that is left empty becomes "Object".
QString MakeValidNodeName(const QString& name);
