/*
 * Turns mouse, band and arrow-key input into selection changes over a tree's visible rows, with a
 * veto and a notice for the listener. A press picks a tracking state: on an item it is a click
 * that may become a drag, on empty space a band. Moves, the release, the scroll timer, Escape and
 * loss of focus then act on that state and end it. In multi-select mode these paths change
 * selection bits through SelectItemEx, while the anchor and the caret decide where Shift ranges
 * begin.
 */
#include "dialogs/MultiTree.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QRubberBand>
#include <QtWidgets/QScrollBar>

#include <algorithm>

// The listener's defaults allow the change and ignore the notices, so an implementer overrides
// just what it needs.
bool IMultiTreeListener::OnTreeSelChanging(QTreeWidgetItem*, bool)
{
    return false;
}
void IMultiTreeListener::OnTreeSelChanged(QTreeWidgetItem*, bool) {}
void IMultiTreeListener::OnTreeClick(QTreeWidgetItem*, Qt::MouseButton) {}
void IMultiTreeListener::OnTreeBeginDrag(QTreeWidgetItem*, Qt::MouseButton, const QPoint&) {}

CMultiTree::CMultiTree(QWidget* parent) : QTreeWidget(parent)
{
    // The selection is this control's: Qt only paints it and never changes it from input.
    setSelectionMode(QAbstractItemView::MultiSelection);
    header()->hide();
    // Rows inside a collapsed branch drop out of VisibleItems, so their selection has to be
    // cleared at this moment. The caret goes too when it was among them, unless the collapsed item
    // is itself selected.
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!m_bMulti)
            return;
        bool caretAmong = false;
        DeselectChildren(item, caretAmong);
        if (caretAmong && !item->isSelected())
            SetCaret(nullptr);
    });
}

// Walks down from the first row with itemBelow, which does not enter collapsed branches. The
// result is a snapshot of plain pointers: selection may change while a caller loops over it, but
// the items must stay alive.
std::vector<QTreeWidgetItem*> CMultiTree::VisibleItems() const
{
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItem* item = topLevelItemCount() ? topLevelItem(0) : nullptr; item; item = itemBelow(item))
        items.push_back(item);
    return items;
}

QTreeWidgetItem* CMultiTree::GetFirstSelectedItem() const
{
    for (QTreeWidgetItem* item : VisibleItems())
        if (item->isSelected())
            return item;
    return nullptr;
}

int CMultiTree::GetSelectedCount() const
{
    const auto items = VisibleItems();
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](auto* i) { return i->isSelected(); }));
}

void CMultiTree::GetSelectedList(std::vector<QTreeWidgetItem*>& list) const
{
    list.clear();
    for (QTreeWidgetItem* item : VisibleItems())
        if (item->isSelected())
            list.push_back(item);
}

void CMultiTree::SetCaret(QTreeWidgetItem* item)
{
    // NoUpdate moves Qt's current item without touching any selection bit. An invalid index leaves
    // the tree without a caret.
    selectionModel()->setCurrentIndex(item ? indexFromItem(item) : QModelIndex(), QItemSelectionModel::NoUpdate);
}

bool CMultiTree::SetMultiSelect(bool on)
{
    const bool previous = m_bMulti;
    // Bits are changed directly here, so the listener is neither asked nor told. The caret item
    // stays selected if it was; an unselected caret leaves nothing selected among the visible
    // rows.
    if (previous && !on) {
        QTreeWidgetItem* caret = currentItem();
        const bool keep = caret && caret->isSelected();
        for (QTreeWidgetItem* item : VisibleItems())
            if (item != caret || !keep)
                item->setSelected(false);
        SetCaret(caret);
    }
    m_bMulti = on;
    // Off, the control is a plain tree: a click selects one item, Ctrl does not add another.
    setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    return previous;
}

// Only bits set in mask are acted on; state gives their new values. The caret is handled first and
// its bit dropped, then the selection bit is put to the listener. A veto therefore returns false
// with the caret already moved. Setting a bit to the value it already has still notifies, so
// callers that want silence check isSelected first.
bool CMultiTree::SelectItemEx(QTreeWidgetItem* item, unsigned state, unsigned mask)
{
    if (!item)
        return false;
    // With multi-select off the bits are applied as given, without asking or telling the listener.
    if (!m_bMulti) {
        if (mask & kFocused && state & kFocused)
            SetCaret(item);
        if (mask & kSelected)
            item->setSelected(state & kSelected);
        return true;
    }
    const bool isCaret = item == currentItem();
    const bool wasSelected = item->isSelected();
    if (mask & kFocused) {
        if (state & kFocused) {
            // Moving the caret changes no selection (the old caret keeps its own); an unselected
            // item is confirmed unselected, with the notifications a plain tree's parent expects.
            SetCaret(item);
            // Example: state 1, mask 1 on an unselected item becomes state 1, mask 3, and once the
            // caret bit is dropped, state 0, mask 2: the listener hears a change to unselected. On
            // a selected item the mask ends at 0 and nothing is sent.
            if (!(mask & kSelected) && !wasSelected) {
                mask |= kSelected;
                state &= ~kSelected;
            }
        } else if (isCaret) {
            SetCaret(nullptr);
            // Taking the caret away while state has kSelected leaves the selection bit as it is,
            // without notices.
            if (state & kSelected) {
                mask &= ~kSelected;
                state &= ~kSelected;
            }
        }
        mask &= ~kFocused;
        state &= ~kFocused;
    }
    if (!(mask & kSelected))
        return true;
    const bool selecting = (state & kSelected) != 0;
    if (m_pListener && m_pListener->OnTreeSelChanging(item, selecting))
        return false;
    item->setSelected(selecting);
    if (m_pListener)
        m_pListener->OnTreeSelChanged(item, selecting);
    return true;
}

// Sends notices just for rows whose bit differs from value. A veto keeps its row as it was, so the
// result need not be uniform.
void CMultiTree::SelectAll(bool value, QTreeWidgetItem* except)
{
    for (QTreeWidgetItem* item : VisibleItems())
        if (item != except && item->isSelected() != value)
            SelectItemEx(item, value ? kSelected : 0, kSelected);
}

// The ends may come in either order. With rows A to E, a = D and b = B: A is outside, B is met
// first and makes D the end, B to D are selected, and E is outside again. If a and b are the same
// item, the range is that one row.
void CMultiTree::SelectRange(QTreeWidgetItem* a, QTreeWidgetItem* b, bool clearOthers)
{
    QTreeWidgetItem* end = nullptr; // the other end, once inside the range
    bool after = false;
    for (QTreeWidgetItem* item : VisibleItems()) {
        if (after || (!end && item != a && item != b)) {
            if (clearOthers && item->isSelected())
                SelectItemEx(item, 0, kSelected);
            continue;
        }
        if (!end)
            end = item == a ? b : a;
        if (!item->isSelected())
            SelectItemEx(item, kSelected, kSelected);
        if (item == end)
            after = true;
    }
}

// Uses the child lists because VisibleItems no longer reaches these rows after the collapse. It
// descends into expanded children. caretAmong is only ever raised, so the caller must start it at
// false.
void CMultiTree::DeselectChildren(QTreeWidgetItem* item, bool& caretAmong)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->isSelected())
            SelectItemEx(child, 0, kSelected);
        caretAmong = caretAmong || child == currentItem();
        if (child->isExpanded())
            DeselectChildren(child, caretAmong);
    }
}

bool CMultiTree::OnExpandButton(QTreeWidgetItem* item, const QPoint& at) const
{
    const QRect row = visualItemRect(item);
    // The button is the strip one indentation wide just left of the item's rectangle: with left 40
    // and indentation 20, x from 20 to 39 hits it.
    return item->childCount() > 0 && at.x() < row.left() && at.x() >= row.left() - indentation();
}

// ---- Mouse ------------------------------------------------------------------------------------------------

void CMultiTree::PressSelection(QTreeWidgetItem* item, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // The right button with Ctrl alone just sets the anchor. Without modifiers it selects an
    // unselected item alone; on a selected one it leaves the selection as it is.
    if (button == Qt::RightButton) {
        if (ctrl && !shift) {
            m_pAnchor = item;
        } else if (!ctrl && !shift && !item->isSelected()) {
            SelectAll(false, item);
            SelectItemEx(item, kSelected | kFocused, kSelected | kFocused);
        }
        return;
    }
    if (shift) {
        // The anchor stays for further Shift presses, so they pivot on the same item. The range is
        // selected before the caret moves; otherwise SelectItemEx would first report the still
        // unselected item as unselected.
        if (!m_pAnchor)
            m_pAnchor = currentItem();
        SelectRange(m_pAnchor ? m_pAnchor : item, item, !ctrl);
        SelectItemEx(item, kFocused, kFocused);
        return;
    }
    // A press on an already selected item keeps the others, so that a drag takes them all.
    if (!ctrl && !item->isSelected()) {
        SelectAll(false, item);
        SelectItemEx(item, kSelected | kFocused, kSelected | kFocused);
    }
    // Without an anchor the next Shift press starts from the caret. A Ctrl press changes no
    // selection here; the toggle waits for the release.
    m_pAnchor = nullptr;
}

void CMultiTree::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if (!m_bMulti || (button != Qt::LeftButton && button != Qt::RightButton)) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(at);
    // Tested before the band check, because the expand button also lies left of the item's
    // rectangle and would start a band.
    if (item && OnExpandButton(item, at)) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    if (!item || at.x() < visualItemRect(item).left()) {
        StartBand(button, event->modifiers(), at);
        return;
    }
    PressSelection(item, button, event->modifiers());
    // The press is kept with its modifiers, so the release acts on the keys held at the press.
    m_track = ETrack::kClick;
    m_trackButton = button;
    m_trackModifiers = event->modifiers();
    m_pTrackItem = item;
    m_pressPoint = at;
}

void CMultiTree::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (m_track == ETrack::kBand) {
        BandMove(at);
    } else if (m_track == ETrack::kClick) {
        const QPoint d = at - m_pressPoint;
        const int distance = QApplication::startDragDistance();
        if (std::abs(d.x()) > distance || std::abs(d.y()) > distance) {
            // Ending the click first means the release after a drag neither reduces nor toggles
            // the selection. The item is then selected because a Ctrl press may have left it
            // unselected.
            m_track = ETrack::kNone;
            QTreeWidgetItem* item = m_pTrackItem;
            SelectItemEx(item, kSelected | kFocused, kSelected | kFocused);
            if (!m_bDragDisabled && m_pListener)
                m_pListener->OnTreeBeginDrag(item, m_trackButton, m_pressPoint);
        }
    } else if (!m_bMulti) {
        QTreeWidget::mouseMoveEvent(event);
    }
}

void CMultiTree::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_track == ETrack::kBand) {
        FinishBand(false);
        return;
    }
    if (m_track != ETrack::kClick) {
        if (!m_bMulti)
            QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    m_track = ETrack::kNone;
    QTreeWidgetItem* item = m_pTrackItem;
    // Finishes what the press put off: Ctrl toggles the item, and a plain click reduces a multiple
    // selection to it. Shift and right-button presses were already complete.
    if (m_trackButton == Qt::LeftButton && !(m_trackModifiers & Qt::ShiftModifier)) {
        if (m_trackModifiers & Qt::ControlModifier) {
            SelectItemEx(item, (item->isSelected() ? 0 : kSelected) | kFocused, kSelected | kFocused);
        } else {
            SelectAll(false, item);
            SelectItemEx(item, kSelected | kFocused, kSelected | kFocused);
        }
    }
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (m_pListener)
        m_pListener->OnTreeClick(item, m_trackButton);
}

void CMultiTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is a press to this control (the expansion of a branch stays Qt's).
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!m_bMulti || (item && OnExpandButton(item, event->position().toPoint()))) {
        QTreeWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Qt sends this event in place of the second press, so without the call the following release
    // would find no click to finish.
    mousePressEvent(event);
}

// ---- Band selection ---------------------------------------------------------------------------------------

QPoint CMultiTree::ScrollOffset() const
{
    // The offset is in pixels. A per-item scroll bar counts rows, so its value is multiplied by
    // the first row's height: 3 rows of 18 give 54. This relies on rows of equal height.
    const int itemHeight = topLevelItemCount() ? visualItemRect(topLevelItem(0)).height() : 0;
    const int vertical = verticalScrollMode() == QAbstractItemView::ScrollPerItem
                             ? verticalScrollBar()->value() * itemHeight
                             : verticalScrollBar()->value();
    return QPoint(horizontalScrollBar()->value(), vertical);
}

void CMultiTree::StartBand(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& at)
{
    setFocus(Qt::MouseFocusReason);
    // With Shift or Ctrl the selection before the band is remembered, for UpdateBandSelection to
    // combine with the rows the band covers.
    m_remembered.clear();
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier))
        GetSelectedList(m_remembered);
    m_track = ETrack::kBand;
    m_trackButton = button;
    m_trackModifiers = modifiers;
    m_pressPoint = at;
    m_lastPoint = at;
    m_pressOffset = ScrollOffset();
    m_bBandStarted = false;
    m_scrollTimer.start(kAutoScrollMs, this);
}

void CMultiTree::BandMove(const QPoint& at)
{
    m_lastPoint = at;
    // Until the mouse passes the drag distance this may still be a click on empty space, so
    // nothing is selected or drawn.
    if (!m_bBandStarted) {
        const QPoint d = at - m_pressPoint;
        const int distance = QApplication::startDragDistance();
        if (std::abs(d.x()) <= distance && std::abs(d.y()) <= distance)
            return;
        m_bBandStarted = true;
        if (!(m_trackModifiers & (Qt::ShiftModifier | Qt::ControlModifier)))
            SelectAll(false, nullptr);
        if (!m_pBand)
            m_pBand = new QRubberBand(QRubberBand::Rectangle, viewport());
        m_pBand->show();
    }
    // One line of scrolling when the point is beyond an edge.
    const QRect area = viewport()->rect();
    if (at.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (at.y() >= area.height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (at.x() < 0)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (at.x() >= area.width())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Computed after the scrolling above, so the band's start stays on the same content: pressed
    // at y = 50 and scrolled down by 54 since, it starts at -4.
    const QPoint start = m_pressPoint - (ScrollOffset() - m_pressOffset);
    const QRect band = QRect(start, at).normalized();
    m_pBand->setGeometry(band);
    UpdateBandSelection(band);
}

void CMultiTree::UpdateBandSelection(const QRect& band)
{
    const bool ctrl = m_trackModifiers & Qt::ControlModifier;
    const bool shift = m_trackModifiers & Qt::ShiftModifier;
    for (QTreeWidgetItem* item : VisibleItems()) {
        QRect row = visualItemRect(item);
        // Rows are stretched over the viewport's width, so a band catches a row by height, even
        // beside its text.
        row.setLeft(0);
        row.setRight(viewport()->width());
        auto remembered = std::find(m_remembered.begin(), m_remembered.end(), item);
        const bool isRemembered = remembered != m_remembered.end();
        // Under Ctrl alone a remembered row is deselected while covered and selected again when
        // the band leaves it. Under Shift alone a covered row is forgotten, so it counts as the
        // band's own and is deselected once the band moves off it.
        if (row.intersects(band)) {
            if (!item->isSelected() && !isRemembered)
                SelectItemEx(item, kSelected, kSelected);
            else if (ctrl && isRemembered && item->isSelected())
                SelectItemEx(item, 0, kSelected);
            else if (shift && isRemembered)
                m_remembered.erase(remembered);
        } else if (isRemembered) {
            if (!item->isSelected())
                SelectItemEx(item, kSelected, kSelected);
        } else if (item->isSelected()) {
            SelectItemEx(item, 0, kSelected);
        }
    }
    viewport()->update();
}

void CMultiTree::FinishBand(bool cancelled)
{
    m_scrollTimer.stop();
    // Reset before any notice goes out, so a focus loss caused by the listener does not finish the
    // band a second time.
    m_track = ETrack::kNone;
    if (m_pBand)
        m_pBand->hide();
    // Escape clears the visible selection, including rows that were remembered, and reports no
    // click.
    if (cancelled) {
        SelectAll(false, nullptr);
    } else if (!m_bBandStarted && !(m_trackModifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
        SelectAll(false, nullptr); // a click on empty space clears the selection
    }
    m_remembered.clear();
    if (!cancelled && m_pListener)
        m_pListener->OnTreeClick(nullptr, m_trackButton);
}

void CMultiTree::timerEvent(QTimerEvent* event)
{
    // The base view runs timers of its own, which must still reach it.
    if (event->timerId() != m_scrollTimer.timerId()) {
        QTreeWidget::timerEvent(event);
        return;
    }
    // Outside the viewport the band keeps scrolling as if the mouse moved there.
    if (m_track == ETrack::kBand && !viewport()->rect().contains(m_lastPoint))
        BandMove(m_lastPoint);
}

// ---- Keys and focus ---------------------------------------------------------------------------------------

void CMultiTree::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_track == ETrack::kBand && key == Qt::Key_Escape) {
        FinishBand(true);
        return;
    }
    if (!m_bMulti || (key != Qt::Key_Up && key != Qt::Key_Down)) {
        // Qt's own selection keys (Space, Ctrl+A) would bypass the rules.
        if (m_bMulti && (key == Qt::Key_Space || event->matches(QKeySequence::SelectAll)))
            return;
        QTreeWidget::keyPressEvent(event);
        return;
    }
    QTreeWidgetItem* caret = currentItem();
    if (!m_pAnchor)
        m_pAnchor = caret;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A plain arrow clears everything, lets Qt move the caret, then selects the item it landed on.
    // At the first or last row that is the same item again.
    if (!shift && !ctrl) {
        m_pAnchor = nullptr;
        SelectAll(false, nullptr);
        QTreeWidget::keyPressEvent(event);
        if (QTreeWidgetItem* moved = currentItem())
            SelectItemEx(moved, kSelected | kFocused, kSelected | kFocused);
        return;
    }
    if (!caret) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    // At either end the caret stays put, and Shift still applies the range from the anchor to it.
    QTreeWidgetItem* next = key == Qt::Key_Up ? itemAbove(caret) : itemBelow(caret);
    if (!next)
        next = caret;
    if (shift)
        SelectRange(m_pAnchor, next, true);
    // With Ctrl alone just the caret moves, and an unselected target is confirmed as such to the
    // listener.
    SelectItemEx(next, kFocused, kFocused);
    event->accept();
}

void CMultiTree::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    viewport()->update();
}

void CMultiTree::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
    // A band ends here with its selection kept, and a pending click is dropped, so a later release
    // does nothing.
    if (m_track == ETrack::kBand)
        FinishBand(false);
    m_track = ETrack::kNone;
}
