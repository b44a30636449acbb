// The grid file: one block of line coordinates per solver-elements container below the root,
// in depth-first pre-order, local blocks widened by the parent's outer lines where they couple.
#pragma once

#include <QtCore/QString>

#include <cstdint>

class CFernixDoc;
class CSolvElemsContainer;
class CSolverGrid;

// Aligns the local grids' anchor lines onto their ancestors' lines, then writes the file. False,
// with *error saying why, when it cannot be written.
bool WriteGridFile(CFernixDoc& doc, const QString& path, QString* error = nullptr);

// Moves, in every container below C's children, the anchor line nearest to each of C's lines
// onto it when it lies closer than the tolerance and passes no neighbour (in memory: later
// writes, the views and the elements see the moved lines).
void AlignChildGridLines(CSolvElemsContainer& root, double tolerance);
// x into container D and, moved or not, into every container below D.
void SnapGridLine(CSolvElemsContainer& container, int axis, double x, double tolerance);

// A block is widened when it is not the root's, its grid's new-object mark is 0 and its zone is
// not the package's; such a block gains the parent's outer line on each side that has one. The
// elements file counts cells in the same widened blocks.
bool IsWidenedBlock(const CSolvElemsContainer& container);
// Whether the widened block has an outer line below (side 0) or above (side 1) on the axis.
bool HasOuterLine(const CSolverGrid& grid, int axis, int side, double* coord = nullptr);
