/*
 * Gives Qt's item widgets an interface of row numbers and integer data. All state lives in the
 * widgets: data and image indices in item roles, the icon list in a property of the view. A search
 * by data yields an index, which the select functions then make current with the widget's signals
 * blocked. A refill has a fixed order: begin it, add the entries, then end it so that painting
 * resumes. Given a null widget, the public functions report failure or do nothing.
 */
#include "foundation/ui/ListControls.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTreeWidget>

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kStateImageRole = Qt::UserRole + 2;
constexpr char kImageListProperty[] = "fxImageList";

intptr_t DataOf(const QVariant& value)
{
    // A missing value converts to 0, so an entry without data can't be told from one whose data is
    // 0, and a search for 0 stops at either.
    return static_cast<intptr_t>(value.toLongLong());
}

QVariant DataValue(intptr_t data)
{
    return QVariant::fromValue(static_cast<qlonglong>(data));
}

QTreeWidgetItem* Row(const QTreeWidget* view, int row)
{
    // Qt's topLevelItem gives null for a row past the end, so callers cover a null view, a
    // negative row and a row too high with one null check.
    return view && row >= 0 ? view->topLevelItem(row) : nullptr;
}

uint32_t StateOf(const QTreeWidget* view, const QTreeWidgetItem* item)
{
    uint32_t state = 0;
    if (item->isSelected())
        state |= LVIS_SELECTED;
    if (view->currentItem() == item)
        state |= LVIS_FOCUSED;
    return state;
}

void ExpandOne(QTreeWidgetItem* item, ETreeExpand action)
{
    switch (action) {
    case ETreeExpand::kExpand: item->setExpanded(true); break;
    case ETreeExpand::kCollapse: item->setExpanded(false); break;
    // Each item is toggled by its own state, so a mixed branch is inverted, not evened out: an
    // open parent with a closed child becomes a closed parent with an open child.
    case ETreeExpand::kToggle: item->setExpanded(!item->isExpanded()); break;
    }
}

} // namespace

bool AddComboItem(QComboBox* combo, const QString& text, intptr_t data)
{
    if (!combo)
        return false;
    const int before = combo->count();
    combo->addItem(text, DataValue(data));
    // A combo box ignores an insertion once it holds maxCount() entries, so the count is compared:
    // at a limit of 3 with 3 entries it stays 3 and the answer is false.
    return combo->count() == before + 1;
}

bool FindComboItemByData(const QComboBox* combo, intptr_t data, int* index)
{
    if (!combo)
        return false;
    for (int i = 0; i < combo->count(); ++i) {
        if (DataOf(combo->itemData(i)) == data) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

intptr_t GetComboSelData(const QComboBox* combo)
{
    return combo && combo->currentIndex() >= 0 ? DataOf(combo->currentData()) : 0;
}

int SelectComboItemByData(QComboBox* combo, intptr_t data)
{
    int index = -1;
    if (!FindComboItemByData(combo, data, &index))
        return -1;
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
    return index;
}

bool AddListBoxItem(QListWidget* list, const QString& text, intptr_t data)
{
    if (!list)
        return false;
    auto* item = new QListWidgetItem(text);
    // Set while the item belongs to no list, so it raises no change notice; addItem then hands
    // ownership to the list.
    item->setData(kDataRole, DataValue(data));
    const QSignalBlocker quiet(list);
    list->addItem(item);
    return true;
}

bool FindListBoxItemByData(const QListWidget* list, intptr_t data, int* index)
{
    if (!list)
        return false;
    for (int i = 0; i < list->count(); ++i) {
        if (DataOf(list->item(i)->data(kDataRole)) == data) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

int SelectListBoxItemByData(QListWidget* list, intptr_t data)
{
    int index = -1;
    if (!FindListBoxItemByData(list, data, &index))
        return -1;
    SetListBoxCurSel(list, index);
    return index;
}

bool GetListBoxSelData(const QListWidget* list, intptr_t* data)
{
    if (!list)
        return false;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return false;
    if (data)
        *data = DataOf(selected.front()->data(kDataRole));
    return true;
}

void SetListBoxCurSel(QListWidget* list, int index)
{
    if (!list)
        return;
    const QSignalBlocker quiet(list);
    // The selection and the current row are separate in Qt, so both are reset.
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(index));
}

void BeginListBoxRefill(QListWidget* list)
{
    if (!list)
        return;
    // Pair this with EndRedrawAndInvalidate, or the list stays unpainted. Clearing deletes the
    // items, so pointers to them held elsewhere become invalid.
    DisableRedraw(list);
    const QSignalBlocker quiet(list);
    list->clear();
}

void EndRedrawAndInvalidate(QWidget* window)
{
    if (!window)
        return;
    // Has to come first, since update() does nothing while updates are disabled.
    EnableRedraw(window);
    window->update();
}

void DisableRedraw(QWidget* window)
{
    // A switch, not a counter: one EnableRedraw undoes any number of these calls.
    if (window)
        window->setUpdatesEnabled(false);
}

void EnableRedraw(QWidget* window)
{
    if (window)
        window->setUpdatesEnabled(true);
}

int ListViewHitTestItem(const QTreeWidget* listView, const QPoint& screenPoint)
{
    if (!listView)
        return -1;
    // itemAt sees only the rows the viewport shows.
    const QPoint local = listView->viewport()->mapFromGlobal(screenPoint);
    // A point over the header or a scroll bar falls outside the viewport and hits no row.
    if (!listView->viewport()->rect().contains(local))
        return -1;
    QTreeWidgetItem* item = listView->itemAt(local);
    return item ? listView->indexOfTopLevelItem(item) : -1;
}

int FindNextListItemWithState(const QTreeWidget* listView, uint32_t stateMask, uint32_t wanted, int after)
{
    if (!listView)
        return -1;
    // Passing each answer back as `after` walks through all matches. A row both selected and
    // focused has state 0x3: mask 0x2 with wanted 0x2 leaves 0x2, a match, while mask 0x2 with
    // wanted 0x1 leaves 0 for every row.
    for (int row = after < 0 ? 0 : after + 1; row < listView->topLevelItemCount(); ++row)
        if (StateOf(listView, listView->topLevelItem(row)) & stateMask & wanted)
            return row;
    return -1;
}

void SetListViewImageList(QTreeWidget* listView, const QList<QIcon>& images)
{
    if (!listView)
        return;
    listView->setProperty(kImageListProperty, QVariant::fromValue(images));
    // Each row keeps its index, so putting it through SetListItemImage again looks it up in the
    // new list and replaces the old icon.
    for (int row = 0; row < listView->topLevelItemCount(); ++row)
        SetListItemImage(listView, row, GetListItemImage(listView, row));
}

void SetListItemImage(QTreeWidget* listView, int row, int image)
{
    QTreeWidgetItem* item = Row(listView, row);
    if (!item)
        return;
    // Stored even when the list has no such icon: index 5 with 3 icons shows none, and its icon
    // appears once a list of 6 or more is set.
    item->setData(0, kImageRole, image);
    const QList<QIcon> images = listView->property(kImageListProperty).value<QList<QIcon>>();
    item->setIcon(0, image >= 0 && image < images.size() ? images[image] : QIcon());
}

void SetListItemStateImage(QTreeWidget* listView, int row, int stateImage)
{
    if (QTreeWidgetItem* item = Row(listView, row))
        item->setData(0, kStateImageRole, stateImage);
}

int GetListItemImage(const QTreeWidget* listView, int row)
{
    const QTreeWidgetItem* item = Row(listView, row);
    const QVariant value = item ? item->data(0, kImageRole) : QVariant();
    return value.isValid() ? value.toInt() : -1;
}

int GetListItemStateImage(const QTreeWidget* listView, int row)
{
    const QTreeWidgetItem* item = Row(listView, row);
    const QVariant value = item ? item->data(0, kStateImageRole) : QVariant();
    return value.isValid() ? value.toInt() : 0;
}

void SelectListViewRow(QTreeWidget* listView, int row)
{
    if (!listView)
        return;
    const QSignalBlocker quiet(listView);
    QTreeWidgetItem* item = Row(listView, row);
    if (!item) {
        listView->clearSelection();
        listView->setCurrentItem(nullptr);
        return;
    }
    listView->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    listView->scrollToItem(item);
}

int GetListViewSelRow(const QTreeWidget* listView)
{
    if (!listView)
        return -1;
    const QList<QTreeWidgetItem*> selected = listView->selectedItems();
    return selected.isEmpty() ? -1 : listView->indexOfTopLevelItem(selected.front());
}

void ExpandTreeBranch(QTreeWidget* tree, QTreeWidgetItem* item, ETreeExpand action)
{
    if (!tree || !item || item->childCount() == 0)
        return;
    ExpandOne(item, action);
    for (int i = 0; i < item->childCount(); ++i)
        ExpandTreeBranch(tree, item->child(i), action);
}

QTreeWidgetItem* FindTreeItemByDataFrom(QTreeWidgetItem* item, intptr_t data)
{
    for (; item; ) {
        if (DataOf(item->data(0, kDataRole)) == data)
            return item;
        if (item->childCount() > 0)
            if (QTreeWidgetItem* found = FindTreeItemByDataFrom(item->child(0), data))
                return found;
        QTreeWidgetItem* parent = item->parent();
        // The loop follows siblings and doesn't climb: past the last one, child() or
        // topLevelItem() gives null and the search ends. With A holding A1 and A2, followed by B,
        // a start at A visits A, A1, A2, B, but a start at A1 visits just A1 and A2. An item
        // without a parent must belong to a tree, whose top level is read here.
        const int index = parent ? parent->indexOfChild(item) : item->treeWidget()->indexOfTopLevelItem(item);
        item = parent ? parent->child(index + 1) : item->treeWidget()->topLevelItem(index + 1);
    }
    return nullptr;
}

QTreeWidgetItem* FindTreeItemByData(const QTreeWidget* tree, intptr_t data)
{
    return tree && tree->topLevelItemCount() > 0 ? FindTreeItemByDataFrom(tree->topLevelItem(0), data) : nullptr;
}

QTreeWidgetItem* TreeHitTestIcon(const QTreeWidget* tree, const QPoint& point, uint32_t* flags, QPoint* offset)
{
    if (offset)
        *offset = QPoint();
    QTreeWidgetItem* item = tree ? tree->itemAt(point) : nullptr;
    if (!item) {
        if (flags)
            *flags = TVHT_NOWHERE;
        return nullptr;
    }
    // The parts of the item's first column as the style lays them out.
    QStyleOptionViewItem option;
    // Fills the option with the widget's own values, its rectangle and font metrics among them, so
    // the item's values have to be set after it.
    option.initFrom(tree);
    option.rect = tree->visualItemRect(item);
    option.widget = tree;
    option.font = tree->font();
    option.fontMetrics = tree->fontMetrics();
    option.text = item->text(0);
    option.icon = item->icon(0);
    option.decorationSize = tree->iconSize().isValid()
                                ? tree->iconSize()
                                : QSize(tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree),
                                        tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree));
    option.features = QStyleOptionViewItem::HasDisplay;
    // The feature flags tell the style which parts take up room; a missing one would shift the
    // text rectangle.
    if (!option.icon.isNull())
        option.features |= QStyleOptionViewItem::HasDecoration;
    const bool checkable = item->data(0, Qt::CheckStateRole).isValid();
    if (checkable)
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyle* style = tree->style();
    const QRect check = checkable ? style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree) : QRect();
    const QRect icon = option.icon.isNull() ? QRect()
                                            : style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, tree);
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, tree);
    uint32_t where = 0;
    // An absent part has an empty rectangle, which contains no point. Whatever the earlier tests
    // leave over counts as label, the gap between icon and text included. With text starting at 40
    // and 60 wide, x 100 is still label and 101 lies to the right of it.
    if (check.contains(point)) {
        where = TVHT_ONITEMSTATEICON;
        if (offset)
            *offset = point - check.topLeft();
    } else if (icon.contains(point)) {
        where = TVHT_ONITEMICON;
        if (offset)
            *offset = point - icon.topLeft();
    } else if (point.x() < option.rect.left()) {
        where = TVHT_ONITEMINDENT;
    } else if (point.x() > text.left() + option.fontMetrics.horizontalAdvance(option.text)) {
        where = TVHT_ONITEMRIGHT;
    } else {
        where = TVHT_ONITEMLABEL;
    }
    if (flags)
        *flags = where;
    return item;
}
