// The tree of the objects manager: items draw their state image, item image and label from the
// indices they keep, and the view reports clicks by the part they hit, keys, label edits and the
// steps of a drag to its owner. The drag is the view's own (pressed button, move, release), so
// the owner decides every answer and the undo of a drop.
#pragma once

#include <QtCore/QBasicTimer>
#include <QtWidgets/QTreeView>

class CObjectsManagerImages;
class QStandardItemModel;

// Item data roles of the tree's model.
enum EObjectsTreeRole : int {
    kRoleNode = Qt::UserRole + 1, // CNodeObj* as quintptr
    kRoleImage,
    kRoleSelectedImage,
    kRoleStateImage,
    kRoleOverlay,
};

enum class EObjectsTreeHit { kNowhere, kStateIcon, kIcon, kLabel };

struct TObjectsTreeHit
{
    QModelIndex index;
    EObjectsTreeHit part = EObjectsTreeHit::kNowhere;
    QPoint inIcon; // the point relative to the item image or the state image
};

class IObjectsTreeSink
{
public:
    virtual void OnTreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous) = 0;
    virtual void OnTreeClick(const TObjectsTreeHit& hit, Qt::KeyboardModifiers modifiers) = 0;
    virtual void OnTreeDoubleClick(const TObjectsTreeHit& hit) = 0;
    virtual void OnTreeRightClick(const TObjectsTreeHit& hit, const QPoint& globalPos) = 0;
    // True when the key was taken (the tree's own handling then does not run).
    virtual bool OnTreeKey(int key, Qt::KeyboardModifiers modifiers) = 0;
    // Whether the item's label may be edited; the edit's text when it ends (not on Escape), true
    // when the new label stays.
    virtual bool OnTreeBeginLabelEdit(const QModelIndex& index) = 0;
    virtual bool OnTreeEndLabelEdit(const QModelIndex& index, const QString& text) = 0;
    virtual void OnTreeBeginDrag(const QModelIndex& index) = 0;
    virtual void OnTreeDragMove(const QPoint& viewportPos, Qt::KeyboardModifiers modifiers) = 0;
    virtual void OnTreeDragDrop(const QPoint& viewportPos, Qt::KeyboardModifiers modifiers) = 0;
    // Escape, a lost focus or a hidden window while dragging.
    virtual void OnTreeDragCancel() = 0;

protected:
    ~IObjectsTreeSink() = default;
};

class CObjectsTreeView : public QTreeView
{
public:
    static constexpr int kDragTimerMs = 50;

    CObjectsTreeView(const CObjectsManagerImages& images, IObjectsTreeSink& sink);

    TObjectsTreeHit HitTest(const QPoint& viewportPos) const;
    // Where an item's parts lie, in viewport coordinates.
    QRect StateIconRect(const QModelIndex& index) const;
    QRect IconRect(const QModelIndex& index) const;
    QRect LabelRect(const QModelIndex& index) const;

    // The drag's part of the view: the timer that scrolls near the edges, and its cursor.
    void StartDragTimer() { m_dragTimer.start(kDragTimerMs, this); }
    void StopDragTimer() { m_dragTimer.stop(); }
    bool IsDragTimerActive() const { return m_dragTimer.isActive(); }
    void SetDragging(bool on) { m_dragging = on; }
    bool IsDragging() const { return m_dragging; }
    // One timer step: scrolls a line when the mouse is within a scroll bar's width of the top or
    // bottom edge, then reports a move. Answers -1 (up), 1 (down) or 0.
    int ScrollNearEdge(const QPoint& viewportPos);
    // The item shown as the drop target (none: an invalid index).
    void SetDropHighlight(const QModelIndex& index);
    QModelIndex DropHighlight() const { return m_dropHighlight; }
    // Lays the items out now, so a scroll position can be restored at once.
    void LayoutNow() { executeDelayedItemsLayout(); }
    using QTreeView::edit;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    const CObjectsManagerImages& m_images;
    IObjectsTreeSink& m_sink;
    QBasicTimer m_dragTimer;
    QPoint m_pressPos;
    QPersistentModelIndex m_pressIndex;
    QPersistentModelIndex m_dropHighlight;
    bool m_dragging = false;
};
