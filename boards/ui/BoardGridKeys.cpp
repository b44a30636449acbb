/*
 * Steps the grid's current cell by one row or column for each arrow key, stopping at the edges.
 */
#include "boards/ui/BoardGridKeys.h"

#include "dialogs/GridCtrl.h"

bool MoveBoardGridCell(CGridCtrl& grid, int key, int lastColumn)
{
    const int row = grid.GetRow();
    const int col = grid.GetCol();
    switch (key) {
    case Qt::Key_Left:
        if (col > 0)
            grid.SetCol(col - 1);
        return true;
    case Qt::Key_Up:
        // Row 0 is the header, so row 1 is the topmost stop.
        if (row > 1)
            grid.SetRow(row - 1);
        return true;
    case Qt::Key_Right:
        if (col < lastColumn)
            grid.SetCol(col + 1);
        return true;
    case Qt::Key_Down:
        if (row < grid.GetRows() - 1)
            grid.SetRow(row + 1);
        return true;
    default:
        return false;
    }
}
