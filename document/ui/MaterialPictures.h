// The pictures of the Materials Library dialog, drawn in code: the tree's folder and per-type
// material images (normal and selected) and the copy and move cursors of a drag.
#pragma once

#include <QtGui/QIcon>
#include <QtGui/QPixmap>

inline constexpr int kMaterialImageSize = 18;

// 0 a folder or root, 1 solid, 2 liquid, 3 gas, 4 surface; any other index draws a folder.
QIcon MaterialTreeIcon(int index);
// The drag cursor: a plus sign beside the arrow for a copy, none for a move.
QPixmap MaterialDragCursor(bool move);
