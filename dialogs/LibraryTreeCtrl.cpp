/*
 * Runs item dragging, prefix search and label editing for one tree widget. A left press remembers
 * an item, enough movement turns that press into a drag that grabs the mouse, and the release ends
 * the drag before the rules object hears of the drop. A timer keeps the drag going near the edges
 * while the mouse rests. Removing rows ends a drag or press that started inside them. A committed
 * label is parked in the tree by the item delegate, and closeEditor passes it to the rules once
 * the editor has closed.
 */
#include "dialogs/LibraryTreeCtrl.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>

bool ILibraryTreeRules::OnTreeKey(int, Qt::KeyboardModifiers)
{
    // False leaves the key to the tree's normal handling in keyPressEvent.
    return false;
}

// The label editor's text goes to the tree, never straight into the item.
class CLibraryTreeCtrl::CLabelDelegate : public QStyledItemDelegate
{
public:
    // The tree is the QObject parent and so owns the delegate; setItemDelegate takes no ownership.
    explicit CLabelDelegate(CLibraryTreeCtrl& tree) : QStyledItemDelegate(&tree), m_tree(tree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The destructor needs the open editor to close it; the QPointer becomes null by itself
        // when the editor is deleted.
        m_tree.m_labelEditor = editor;
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The base version is not called, so the model keeps the old label until the rules set a
        // new one.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_tree.OnLabelCommitted(index, line->text());
    }

private:
    CLibraryTreeCtrl& m_tree;
};

CLibraryTreeCtrl::CLibraryTreeCtrl(QWidget* parent) : QTreeWidget(parent), m_dragTimer(new QTimer(this))
{
    setHeaderHidden(true);
    setColumnCount(1);
    // Long names scroll sideways rather than being cut off.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The only column is also the last one, and a stretched last section would override
    // ResizeToContents.
    header()->setStretchLastSection(false);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(false);
    // These triggers only ask for an edit; edit() refuses it when the rules do.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setItemDelegate(new CLabelDelegate(*this));
    m_dragTimer->setInterval(kDragTimerMs);
    connect(m_dragTimer, &QTimer::timeout, this, [this] { OnDragTimer(); });
}

CLibraryTreeCtrl::~CLibraryTreeCtrl()
{
    // An open label editor would commit when its window goes, into a tree that is half gone.
    m_rules = nullptr;
    // The base version is called directly and the edit reverted, so no text is handed on from
    // here.
    if (m_labelEditor)
        QTreeWidget::closeEditor(m_labelEditor, QAbstractItemDelegate::RevertModelCache);
    m_labelPending = false;
    // The timer and the mouse grab are given back while the viewport still exists.
    CancelDrag();
}

QTreeWidgetItem* CLibraryTreeCtrl::GetSelectedItem() const
{
    QTreeWidgetItem* current = currentItem();
    return current && current->isSelected() ? current : nullptr;
}

// ---- Drag -------------------------------------------------------------------------------------------

QTreeWidgetItem* CLibraryTreeCtrl::GetDropHighlight() const
{
    // A persistent index turns invalid when its row is removed, so the result is then null and not
    // a stale item.
    return m_dropHighlight.isValid() ? itemFromIndex(m_dropHighlight) : nullptr;
}

bool CLibraryTreeCtrl::IsDragTimerActive() const
{
    return m_dragTimer->isActive();
}

void CLibraryTreeCtrl::BeginDrag(QTreeWidgetItem* item)
{
    m_dragged = item;
    // The grab keeps moves and the release coming when the cursor leaves the viewport. EndDrag
    // undoes both the grab and the timer.
    viewport()->grabMouse();
    m_dragTimer->start();
}

QTreeWidgetItem* CLibraryTreeCtrl::ItemUnder(const QPoint& pos) const
{
    // During a grab the point can lie outside the viewport. That counts as no item, so a release
    // there gives the rules a null target.
    return viewport()->rect().contains(pos) ? itemAt(pos) : nullptr;
}

void CLibraryTreeCtrl::DragMove(const QPoint& pos, bool control)
{
    if (!m_dragged)
        return;
    // Ctrl key events carry no position, so the key handlers repeat the drag step at this one.
    m_lastDragPos = pos;
    QTreeWidgetItem* under = ItemUnder(pos);
    // The dragged item is never highlighted, yet the rules still receive it as the target and
    // decide what dropping it onto itself means.
    SetDropHighlight(under != m_dragged ? under : nullptr);
    const ELibraryDropEffect effect =
        m_rules ? m_rules->GetDropEffect(*m_dragged, under, control) : ELibraryDropEffect::kNone;
    viewport()->setCursor(effect == ELibraryDropEffect::kCopy   ? Qt::DragCopyCursor
                          : effect == ELibraryDropEffect::kMove ? Qt::DragMoveCursor
                                                                : Qt::ForbiddenCursor);
}

void CLibraryTreeCtrl::EndDrag()
{
    // Cleared first, so a lost grab or lost focus reported during the rest of the cleanup finds no
    // drag and does not come back in here.
    m_dragged = nullptr;
    m_pressed = nullptr;
    m_pressTracked = false;
    m_dragTimer->stop();
    SetDropHighlight(nullptr);
    viewport()->unsetCursor();
    // The grab may already be gone or belong to another widget, which must keep it.
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
}

void CLibraryTreeCtrl::CancelDrag()
{
    if (m_dragged)
        EndDrag();
}

void CLibraryTreeCtrl::SetDropHighlight(QTreeWidgetItem* item)
{
    const QModelIndex index = item ? indexFromItem(item) : QModelIndex();
    // The drag step runs on each mouse move, so an unchanged target costs no repaint; otherwise
    // both the old and the new row are redrawn.
    if (index == m_dropHighlight)
        return;
    if (m_dropHighlight.isValid())
        viewport()->update(visualRect(m_dropHighlight));
    m_dropHighlight = index;
    if (index.isValid())
        viewport()->update(visualRect(index));
}

int ScrollNearEdge(QAbstractScrollArea& view, const QPoint& pos)
{
    const QRect area = view.viewport()->rect();
    if (!area.contains(pos))
        return 0;
    // With a viewport 200 high and an extent of 16, y from 0 to 15 scrolls up and y from 184 to
    // 199 scrolls down. In a view too low for both bands the upper one wins.
    const int band = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    int direction = 0;
    if (pos.y() < area.top() + band)
        direction = -1;
    else if (pos.y() > area.bottom() - band)
        direction = 1;
    if (direction != 0)
        view.verticalScrollBar()->triggerAction(direction < 0 ? QAbstractSlider::SliderSingleStepSub
                                                              : QAbstractSlider::SliderSingleStepAdd);
    // Non-zero means the point lies in a band, even when the scroll bar is at its end and nothing
    // moved.
    return direction;
}

void CLibraryTreeCtrl::OnDragTimer()
{
    if (!m_dragged) {
        m_dragTimer->stop();
        return;
    }
    // No mouse event arrives while the cursor rests, so position and Ctrl are read directly. After
    // a scroll step another item may lie under the same point, so the target and the cursor are
    // worked out again.
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    if (ScrollNearEdge(pos) != 0)
        DragMove(pos, QApplication::keyboardModifiers() & Qt::ControlModifier);
}

void CLibraryTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    // Another button pressed during a drag must not change the selection.
    if (m_dragged) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->position().toPoint();
        m_pressed = itemAt(m_pressPos);
        // A press on empty space is not tracked, and its moves go to the base class as usual.
        m_pressTracked = m_pressed != nullptr;
    }
    QTreeWidget::mousePressEvent(event);
}

void CLibraryTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragged) {
        DragMove(pos, event->modifiers() & Qt::ControlModifier);
        event->accept();
        return;
    }
    if ((event->buttons() & Qt::LeftButton) && m_pressTracked) {
        // The press chose the item; moving with the button down drags it rather than selecting others.
        if (m_pressed && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            // The distance is the sum of both axes: with a start distance of 10, a move of 6
            // across and 4 down is enough.
            QTreeWidgetItem* item = m_pressed;
            // Each press gets one chance to drag. If the rules refuse, m_pressTracked stays set
            // and the remaining moves are swallowed, so they select nothing.
            m_pressed = nullptr;
            if (m_rules && m_rules->CanDragItem(*item)) {
                BeginDrag(item);
                DragMove(pos, event->modifiers() & Qt::ControlModifier);
            }
        }
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CLibraryTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = nullptr;
    m_pressTracked = false;
    if (!m_dragged) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Only the left button, which began the drag, can drop; releasing another one leaves the drag
    // going.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // EndDrag clears m_dragged, so the pointer is copied first. The rules then run without a grab
    // and may open a window or remove the item.
    QTreeWidgetItem* dragged = m_dragged;
    EndDrag();
    QTreeWidgetItem* target = ItemUnder(pos);
    if (m_rules)
        m_rules->OnDropItem(*dragged, target, event->modifiers() & Qt::ControlModifier);
}

void CLibraryTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_dragged) {
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CLibraryTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    if (m_dragged) {
        // Every key is the drag's: Escape ends it, Ctrl turns a copy into a move and back.
        event->accept();
        if (event->key() == Qt::Key_Escape)
            EndDrag();
        else if (event->key() == Qt::Key_Control)
            DragMove(m_lastDragPos, true);
        return;
    }
    // A key the label editor ignores can travel up to the tree, so the rules are not asked during
    // an edit.
    if (state() != QAbstractItemView::EditingState && m_rules && m_rules->OnTreeKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CLibraryTreeCtrl::keyReleaseEvent(QKeyEvent* event)
{
    if (m_dragged && event->key() == Qt::Key_Control) {
        event->accept();
        // The cursor shape must follow the key even though the mouse has not moved.
        DragMove(m_lastDragPos, false);
        return;
    }
    QTreeWidget::keyReleaseEvent(event);
}

void CLibraryTreeCtrl::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    CancelDrag(); // another window took the mouse and the keys
}

void CLibraryTreeCtrl::hideEvent(QHideEvent* event)
{
    QTreeWidget::hideEvent(event);
    // A hidden tree would not receive the release that ends the drag.
    CancelDrag();
}

bool CLibraryTreeCtrl::viewportEvent(QEvent* event)
{
    // The grab taken from the viewport ends the drag as the lost capture does.
    if (event->type() == QEvent::UngrabMouse && m_dragged)
        EndDrag();
    return QTreeWidget::viewportEvent(event);
}

void CLibraryTreeCtrl::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // An item going away with its subtree takes any drag and press on it with it.
    for (int row = start; row <= end; ++row) {
        // The rows still exist at this point, so the items and their parent links can be followed.
        QTreeWidgetItem* gone = itemFromIndex(model()->index(row, 0, parent));
        // The walk goes up from the dragged item, so removing a distant ancestor is noticed too.
        for (QTreeWidgetItem* at = m_dragged; at && gone; at = at->parent())
            if (at == gone) {
                // This also clears m_pressed, so the loop below then has nothing to do.
                EndDrag();
                break;
            }
        for (QTreeWidgetItem* at = m_pressed; at && gone; at = at->parent())
            if (at == gone) {
                m_pressed = nullptr;
                break;
            }
    }
    QTreeWidget::rowsAboutToBeRemoved(parent, start, end);
}

void CLibraryTreeCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index != m_dropHighlight) {
        QTreeWidget::drawRow(painter, option, index);
        return;
    }
    // The drop target looks selected while the drag is over it.
    QStyleOptionViewItem highlighted = option;
    // Only this painting copy is marked; the real selection stays as it was.
    highlighted.state |= QStyle::State_Selected;
    QTreeWidget::drawRow(painter, highlighted, index);
}

// ---- Search -----------------------------------------------------------------------------------------

QTreeWidgetItem* CLibraryTreeCtrl::NextInPreOrder(const QTreeWidgetItem* item) const
{
    // A null item starts the walk at the first root, which is null in an empty tree.
    if (!item)
        return topLevelItem(0);
    if (item->childCount() > 0)
        return item->child(0);
    // For roots A (with children a1 and a2) and B, a2 has no child or next sibling, so the loop
    // climbs to A and returns B.
    for (const QTreeWidgetItem* at = item; at; at = at->parent()) {
        const QTreeWidgetItem* parent = at->parent();
        const int row = parent ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(at))
                               : indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(at));
        // A row past the end gives null, which sends the loop one level up.
        QTreeWidgetItem* sibling = parent ? parent->child(row + 1) : topLevelItem(row + 1);
        if (sibling)
            return sibling;
    }
    // After the last item the walk wraps, so a search from the middle also reaches the items
    // before it.
    return topLevelItem(0);
}

QTreeWidgetItem* CLibraryTreeCtrl::FindByPrefix(const QString& text, QTreeWidgetItem* start) const
{
    if (!start)
        return nullptr;
    QTreeWidgetItem* at = start;
    do {
        // Start itself is tested first. An empty text matches at once, so it returns start.
        if (at->text(0).startsWith(text, Qt::CaseInsensitive))
            return at;
        at = NextInPreOrder(at);
    } while (at && at != start);
    return nullptr;
}

bool CLibraryTreeCtrl::Search(const QString& text, bool next)
{
    QTreeWidgetItem* selected = GetSelectedItem();
    // Typing starts at the selected item, so a longer prefix keeps it while it still matches. Find
    // next starts after it, and wraps back to it when it is the only match.
    QTreeWidgetItem* start = !selected ? topLevelItem(0) : next ? NextInPreOrder(selected) : selected;
    QTreeWidgetItem* found = FindByPrefix(text, start);
    if (!found)
        return false;
    setCurrentItem(found);
    // The walk also enters collapsed items, and scrolling to one opens its parents.
    scrollToItem(found);
    return true;
}

void CLibraryTreeCtrl::AttachSearchField(QLineEdit* field, QAbstractButton* findNext)
{
    m_searchField = field;
    if (field) {
        // textEdited comes only from the user's typing; text set by the program starts no search.
        connect(field, &QLineEdit::textEdited, this, [this](const QString& text) { Search(text, false); });
        field->installEventFilter(this);
    }
    if (findNext)
        connect(findNext, &QAbstractButton::clicked, this, [this] {
            if (m_searchField)
                Search(m_searchField->text(), true);
        });
}

bool CLibraryTreeCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_searchField && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F3) {
            // Taken here, so Enter finds the next item rather than pressing the default button.
            event->accept();
            // One key stroke can arrive twice, first as ShortcutOverride and then as KeyPress.
            // Accepting the first keeps the key from a shortcut, and searching only on the second
            // moves one match, not two.
            if (event->type() == QEvent::KeyPress)
                Search(m_searchField->text(), true);
            return true;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}

// ---- Label editing -------------------------------------------------------------------------------

bool CLibraryTreeCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // An editor opened in mid-drag would compete with the drag for the keys.
    if (m_dragged)
        return false;
    QTreeWidgetItem* item = itemFromIndex(index);
    if (!item || !m_rules || !m_rules->CanEditLabel(*item))
        return false;
    // Which labels are editable is the rules' question, asked right here, not a flag kept per item.
    if (!(item->flags() & Qt::ItemIsEditable)) {
        // Changing the flags would make the tree emit itemChanged although no content changed.
        const QSignalBlocker quiet(this);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    return QTreeWidget::edit(index, trigger, event);
}

void CLibraryTreeCtrl::OnLabelCommitted(const QModelIndex& index, const QString& text)
{
    // The index is persistent, so it follows the item if rows shift and turns invalid if the row
    // goes before the editor closes.
    m_pendingLabelIndex = index;
    m_pendingLabel = text;
    m_labelPending = true;
}

void CLibraryTreeCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The editor closes first, so the rules may show a message or start another edit. After Escape
    // nothing was committed and the function ends here.
    QTreeWidget::closeEditor(editor, hint);
    if (!m_labelPending)
        return;
    // The pending state is cleared before the rules run, so an editor closed from within their
    // call does not deliver the same text again.
    m_labelPending = false;
    QTreeWidgetItem* item = m_pendingLabelIndex.isValid() ? itemFromIndex(m_pendingLabelIndex) : nullptr;
    m_pendingLabelIndex = QPersistentModelIndex();
    if (item && m_rules)
        m_rules->OnLabelEdited(*item, m_pendingLabel);
}
