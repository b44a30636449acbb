/*
 * Draws the rows of the objects tree, works out which part of a row a point lies on, and turns
 * mouse, key, focus and timer events into calls on an owner object. The delegate that paints and
 * the rectangles that HitTest checks share the same left offsets, so what is seen and what is
 * clicked agree. A left press stores a position and an index; a long enough move turns them into
 * OnTreeBeginDrag, and from SetDragging(true) on the mouse and key handlers bypass QTreeView and
 * talk to the owner alone. Label edits need the owner's consent before they open and hand it the
 * text when they close.
 */
#include "app/ObjectsTreeView.h"

#include "dialogs/LibraryTreeCtrl.h"
#include "dialogs/ObjectsManagerImages.h"
#include "foundation/ui/DlgItems.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>

namespace {

// Offsets from the left of the item's rectangle: state image, then item image directly after it,
// then the label 2 pixels further on. Painting, the editor and hit testing all use them, so a
// change here moves all three together.
constexpr int kStateLeft = 0;
constexpr int kIconLeft = CObjectsManagerImages::kStateWidth;
constexpr int kLabelLeft = kIconLeft + CObjectsManagerImages::kItemWidth + 2;

class CObjectsItemDelegate : public QStyledItemDelegate
{
public:
    CObjectsItemDelegate(const CObjectsManagerImages& images, IObjectsTreeSink& sink, CObjectsTreeView* view)
        : QStyledItemDelegate(view), m_images(images), m_sink(sink), m_view(view)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QRect r = option.rect;
        // Centres the images in the row: a row 4 pixels taller than the image starts it 2 pixels
        // down. StateIconRect and IconRect repeat this sum and have to stay in step with it.
        const int top = r.top() + (r.height() - CObjectsManagerImages::kImageHeight) / 2;
        const QImage& state = m_images.StateImage(index.data(kRoleStateImage).toInt());
        if (!state.isNull())
            painter->drawImage(QPoint(r.left() + kStateLeft, top), state);
        // The drop target is highlighted as a selection is.
        if (index == m_view->DropHighlight())
            opt.state |= QStyle::State_Selected;
        // Read after the drop highlight has been added to the state, so a drop target also gets
        // its selected image, not just the highlighted label.
        const bool selected = (opt.state & QStyle::State_Selected) != 0;
        const int image = index.data(selected ? kRoleSelectedImage : kRoleImage).toInt();
        painter->drawImage(QPoint(r.left() + kIconLeft, top), m_images.ItemImage(image));
        if (index.data(kRoleOverlay).toBool())
            painter->drawImage(QPoint(r.left() + kIconLeft, top), m_images.ItemImage(0));
        // The label alone is highlighted, as tree controls do.
        QStyleOptionViewItem label = opt;
        label.rect = QRect(r.left() + kLabelLeft, r.top(), r.width() - kLabelLeft, r.height());
        // The item image has been drawn by hand above; without clearing the decoration and the
        // icon the style could draw one again or keep room for it in front of the text.
        label.features &= ~QStyleOptionViewItem::HasDecoration;
        label.icon = QIcon();
        const QWidget* widget = option.widget;
        // The option may carry no widget, in which case the application's style draws the label.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &label, painter, widget);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QFontMetrics metrics(opt.font);
        const int width = kLabelLeft + metrics.horizontalAdvance(opt.text) + 8;
        // The taller of image and text decides, each with 2 pixels to spare: an image 16 high
        // beside a font 20 high gives max(18, 22) = 22.
        const int height = std::max(CObjectsManagerImages::kImageHeight + 2, metrics.height() + 2);
        return QSize(width, height);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const QRect r = option.rect;
        // The editor covers the label and leaves the images visible. It is at least 60 pixels
        // wide, so a label area of 25 pixels still gets a usable field that reaches past the
        // item's right edge.
        editor->setGeometry(QRect(r.left() + kLabelLeft, r.top(), std::max(60, r.width() - kLabelLeft), r.height()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Works only with a line edit; with another kind of editor nothing is reported and the
        // label stays as it was.
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            return;
        // The owner decides (and sets) the label; a refused rename keeps the old one.
        (void)model;
        m_sink.OnTreeEndLabelEdit(index, line->text());
    }

private:
    const CObjectsManagerImages& m_images;
    IObjectsTreeSink& m_sink;
    CObjectsTreeView* m_view;
};

} // namespace

CObjectsTreeView::CObjectsTreeView(const CObjectsManagerImages& images, IObjectsTreeSink& sink)
    : m_images(images), m_sink(sink)
{
    // The view is the delegate's parent and so deletes it; the images and the sink are held by
    // reference and must outlive the view.
    setItemDelegate(new CObjectsItemDelegate(images, sink, this));
    setHeaderHidden(true);
    ScrollTreeSideways(*this);
    setIndentation(15);
    setRootIsDecorated(true);
    // Lets the tree take one row's height for all rows, which fits because sizeHint derives the
    // height from the image and the font, not from the length of the text.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No click or key opens an editor by itself; an edit is started by calling edit(), which asks
    // the owner first.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    setDragEnabled(false);
    setMouseTracking(false);
}

QRect CObjectsTreeView::StateIconRect(const QModelIndex& index) const
{
    const QRect r = visualRect(index);
    const int top = r.top() + (r.height() - CObjectsManagerImages::kImageHeight) / 2;
    return QRect(r.left() + kStateLeft, top, CObjectsManagerImages::kStateWidth, CObjectsManagerImages::kImageHeight);
}

QRect CObjectsTreeView::IconRect(const QModelIndex& index) const
{
    const QRect r = visualRect(index);
    const int top = r.top() + (r.height() - CObjectsManagerImages::kImageHeight) / 2;
    return QRect(r.left() + kIconLeft, top, CObjectsManagerImages::kItemWidth, CObjectsManagerImages::kImageHeight);
}

QRect CObjectsTreeView::LabelRect(const QModelIndex& index) const
{
    const QRect r = visualRect(index);
    // A row narrower than the label's offset gives an empty rectangle, which contains no point,
    // instead of a negative width.
    return QRect(r.left() + kLabelLeft, r.top(), std::max(0, r.width() - kLabelLeft), r.height());
}

// Finds the row first, then tests its parts from left to right. A hit has both a valid index and a
// part, or neither, so callers can check either one.
TObjectsTreeHit CObjectsTreeView::HitTest(const QPoint& pos) const
{
    TObjectsTreeHit hit;
    hit.index = indexAt(pos);
    if (!hit.index.isValid())
        return hit;
    // An item without a state image has nothing there to click.
    const QRect state = StateIconRect(hit.index);
    const QRect icon = IconRect(hit.index);
    if (state.contains(pos) && hit.index.data(kRoleStateImage).toInt() > 0) {
        hit.part = EObjectsTreeHit::kStateIcon;
        // The point is made relative to the image's own corner, so the owner can tell areas within
        // the image apart without knowing where the row lies.
        hit.inIcon = pos - state.topLeft();
    } else if (icon.contains(pos)) {
        hit.part = EObjectsTreeHit::kIcon;
        hit.inIcon = pos - icon.topLeft();
    } else if (LabelRect(hit.index).contains(pos)) {
        hit.part = EObjectsTreeHit::kLabel;
    } else {
        // indexAt also answers for the indentation, the 2 pixel gap before the label and the
        // strips above and below an image. Those count as empty space, so the index is dropped
        // again.
        hit.index = QModelIndex();
    }
    return hit;
}

void CObjectsTreeView::SetDropHighlight(const QModelIndex& index)
{
    if (index == m_dropHighlight)
        return;
    // The old index is kept before it is overwritten because both rows need repainting: one loses
    // the highlight and the other gains it. Either may be invalid, when a highlight first appears
    // or is removed.
    const QModelIndex old = m_dropHighlight;
    m_dropHighlight = index;
    if (old.isValid())
        viewport()->update(visualRect(old));
    if (index.isValid())
        viewport()->update(visualRect(index));
}

int CObjectsTreeView::ScrollNearEdge(const QPoint& pos)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::ScrollNearEdge(*this, pos);
}

void CObjectsTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    m_sink.OnTreeCurrentChanged(current, previous);
}

void CObjectsTreeView::mousePressEvent(QMouseEvent* event)
{
    // Presses of further buttons during a drag are swallowed, so they can't change the current
    // item or begin a second drag.
    if (m_dragging)
        return;
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // QTreeView doesn't see a right click, so the click alone leaves the current item
        // unchanged; the owner decides what to do with it.
        m_sink.OnTreeRightClick(HitTest(pos), event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // Both are stored before the Shift check below, so a drag can also start from a Shift
        // press on a label.
        m_pressPos = pos;
        const TObjectsTreeHit hit = HitTest(pos);
        m_pressIndex = hit.index;
        // Shift on a label extends the multi-selection from the shown item, which stays current.
        if ((event->modifiers() & Qt::ShiftModifier) && hit.part == EObjectsTreeHit::kLabel)
            return;
    }
    QTreeView::mousePressEvent(event);
}

void CObjectsTreeView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragging) {
        m_sink.OnTreeDragMove(pos, event->modifiers());
        return;
    }
    if ((event->buttons() & Qt::LeftButton) && m_pressIndex.isValid()) {
        // A drag starts once the horizontal and vertical distances add up to the start distance:
        // with a distance of 10, a move by 6 and 4 is enough, one by 5 and 4 is not.
        if ((pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            const QModelIndex index = m_pressIndex;
            // Cleared before the owner is called, so one press begins at most one drag.
            m_pressIndex = QModelIndex();
            m_sink.OnTreeBeginDrag(index);
        }
        // While the press is pending the base class gets no moves, which keeps it from changing
        // the selection under the moving mouse.
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void CObjectsTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Forgotten on every release, whether or not a drag is running, so a later move can't start a
    // drag from an old press.
    m_pressIndex = QModelIndex();
    if (m_dragging) {
        if (event->button() == Qt::LeftButton)
            m_sink.OnTreeDragDrop(pos, event->modifiers());
        return;
    }
    // QTreeView finishes its own handling first; the owner then hears of the click with the tree's
    // state settled.
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        m_sink.OnTreeClick(HitTest(pos), event->modifiers());
}

void CObjectsTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_dragging)
        return;
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        m_sink.OnTreeDoubleClick(HitTest(event->position().toPoint()));
}

void CObjectsTreeView::keyPressEvent(QKeyEvent* event)
{
    // During a drag the tree takes no keys: Escape cancels and the rest are dropped, so the
    // current item can't move away by keyboard.
    if (m_dragging) {
        if (event->key() == Qt::Key_Escape)
            m_sink.OnTreeDragCancel();
        return;
    }
    // The owner has first choice of a key, except while a label is being edited, when a shortcut
    // must not take what belongs to the editor.
    if (state() != QAbstractItemView::EditingState && m_sink.OnTreeKey(event->key(), event->modifiers()))
        return;
    QTreeView::keyPressEvent(event);
}

void CObjectsTreeView::focusOutEvent(QFocusEvent* event)
{
    QTreeView::focusOutEvent(event);
    if (m_dragging)
        m_sink.OnTreeDragCancel();
}

void CObjectsTreeView::hideEvent(QHideEvent* event)
{
    QTreeView::hideEvent(event);
    if (m_dragging)
        m_sink.OnTreeDragCancel();
}

void CObjectsTreeView::timerEvent(QTimerEvent* event)
{
    // QTreeView runs timers of its own through this same handler, so ids other than the drag
    // timer's must reach it.
    if (event->timerId() != m_dragTimer.timerId()) {
        QTreeView::timerEvent(event);
        return;
    }
    // A timer that outlives its drag stops itself at the next tick.
    if (!m_dragging) {
        m_dragTimer.stop();
        return;
    }
    // A timer event carries no mouse position, so the cursor is asked. After a scroll a different
    // row lies under a mouse that hasn't moved, and the extra move report lets the owner update
    // the target.
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    if (ScrollNearEdge(pos) != 0)
        m_sink.OnTreeDragMove(pos, QApplication::keyboardModifiers());
}

bool CObjectsTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Every label edit starts from the owner (F2, Rename), which may refuse it.
    if (trigger != QAbstractItemView::AllEditTriggers)
        return QTreeView::edit(index, trigger, event);
    if (!m_sink.OnTreeBeginLabelEdit(index))
        return false;
    return QTreeView::edit(index, QAbstractItemView::AllEditTriggers, event);
}
