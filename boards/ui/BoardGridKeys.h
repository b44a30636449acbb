// The arrow keys of the board dialog's grids: the current cell moves within the data rows (the
// header row is never current by key) and the columns up to the last one.
#pragma once

class CGridCtrl;

// True for an arrow key (handled, whether or not the cell could move); false for any other key.
bool MoveBoardGridCell(CGridCtrl& grid, int key, int lastColumn);
