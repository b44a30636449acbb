// What the board sheet's pages and dialogs share: the lists' values shown "%g" in the current
// unit of their quantity, the keys of a list that edits rows (Insert adds, Delete removes, a
// double click edits), and the four fields of a board rectangle.
#pragma once

#include <QtCore/QString>

class CDataExchange;
class CDialogBase;
class CDlgBuilder;
class CUnitsTable;
class QTreeWidget;
struct TPcbRect;

QString ListUnitText(double si, const CUnitsTable* units, int quantity);

// The command is posted to the page, as a click on that button would be once the key's event is
// handled.
void RouteListKeys(CDialogBase& page, QTreeWidget& list, int addId, int removeId, int editId);

// The ids of a rectangle's fields: x min, x max, y min, y max.
struct TPcbRectFieldIds
{
    int xMin, xMax, yMin, yMax;
};

// "X min", "X max", "Y min", "Y max" with their fields, in a grid of two rows.
void BuildRectFields(CDlgBuilder& builder, const TPcbRectFieldIds& ids);
// The four values in the length unit; saving refuses x max <= x min and y max <= y min on the max
// field.
void DDX_PcbRect(CDataExchange& dx, const TPcbRectFieldIds& ids, TPcbRect& rect, const CUnitsTable* units);
