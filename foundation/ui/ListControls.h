// Combo boxes, list boxes, list views and tree views: entries with item data, selection by data,
// refilling without flicker, hit tests and branch walks. Item data is kept in Qt::UserRole.
// Selections made here send no notification: only the user's choices reach the dialog.
#pragma once

#include <QtCore/QList>
#include <QtGui/QIcon>

#include <cstdint>

class QComboBox;
class QListWidget;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// ---- Combo boxes and list boxes ----------------------------------------------------------------
// Appends an entry with its data; false when it could not be added.
bool AddComboItem(QComboBox* combo, const QString& text, intptr_t data);
// The first entry whose data equals data; false when none.
bool FindComboItemByData(const QComboBox* combo, intptr_t data, int* index);
// The data of the selected entry, 0 when none is selected.
intptr_t GetComboSelData(const QComboBox* combo);
// Selects the first entry with that data and answers its index; -1, the selection unchanged,
// when none has it.
int SelectComboItemByData(QComboBox* combo, intptr_t data);

bool AddListBoxItem(QListWidget* list, const QString& text, intptr_t data);
bool FindListBoxItemByData(const QListWidget* list, intptr_t data, int* index);
int SelectListBoxItemByData(QListWidget* list, intptr_t data);
// The data of the selected entry; false when none is selected.
bool GetListBoxSelData(const QListWidget* list, intptr_t* data);
// Selects (and makes current) the entry at the index, -1 for none.
void SetListBoxCurSel(QListWidget* list, int index);

// Turns redrawing off and empties the list.
void BeginListBoxRefill(QListWidget* list);
// Turns redrawing on and repaints the whole window.
void EndRedrawAndInvalidate(QWidget* window);
void DisableRedraw(QWidget* window);
void EnableRedraw(QWidget* window);

// ---- List views (a QTreeWidget without branches: rows are its top-level items) ----------------
// Row states.
inline constexpr uint32_t LVIS_FOCUSED = 0x1;
inline constexpr uint32_t LVIS_SELECTED = 0x2;

// The visible row under a screen point, -1 when none.
int ListViewHitTestItem(const QTreeWidget* listView, const QPoint& screenPoint);
// The first row after `after` (-1: from the first) whose state, read through the mask, has any
// of the wanted bits; -1 when none.
int FindNextListItemWithState(const QTreeWidget* listView, uint32_t stateMask, uint32_t wanted, int after);
// The rows' image and state image, as indices into the view's two image lists.
void SetListViewImageList(QTreeWidget* listView, const QList<QIcon>& images);
void SetListItemImage(QTreeWidget* listView, int row, int image);
void SetListItemStateImage(QTreeWidget* listView, int row, int stateImage);
int GetListItemImage(const QTreeWidget* listView, int row);
int GetListItemStateImage(const QTreeWidget* listView, int row);
// Selects and focuses a row (-1: none) and scrolls it into view.
void SelectListViewRow(QTreeWidget* listView, int row);
int GetListViewSelRow(const QTreeWidget* listView);

// ---- Tree views ---------------------------------------------------------------------------------
enum class ETreeExpand { kExpand, kCollapse, kToggle };

// An item with children and, depth first, all its descendants with children take the action; an
// item without children is left alone.
void ExpandTreeBranch(QTreeWidget* tree, QTreeWidgetItem* item, ETreeExpand action);
// Depth first from the first top-level item: the first item whose data equals data, or null.
QTreeWidgetItem* FindTreeItemByData(const QTreeWidget* tree, intptr_t data);
// The recursive step: the item, its children, then its following siblings.
QTreeWidgetItem* FindTreeItemByDataFrom(QTreeWidgetItem* item, intptr_t data);

// Where a hit test lands on an item.
inline constexpr uint32_t TVHT_NOWHERE = 0x1;
inline constexpr uint32_t TVHT_ONITEMICON = 0x2;
inline constexpr uint32_t TVHT_ONITEMLABEL = 0x4;
inline constexpr uint32_t TVHT_ONITEMINDENT = 0x8;
inline constexpr uint32_t TVHT_ONITEMRIGHT = 0x20;
inline constexpr uint32_t TVHT_ONITEMSTATEICON = 0x40; // the item's check box

// The item at a point of the tree's viewport, with where the point lies on it. On the icon or
// the state icon, *offset is the point less that icon's top-left corner (else (0, 0)).
QTreeWidgetItem* TreeHitTestIcon(const QTreeWidget* tree, const QPoint& point, uint32_t* flags, QPoint* offset);
