// CLibraryTreeCtrl, the tree of the library dialogs (IC packages, data-centre items, board
// components). Items are dragged inside the tree by its own mouse handling, not by the desktop's
// drag and drop: a plain drop copies and a drop with Ctrl held moves, the tree scrolls while the
// mouse rests near its top or bottom edge, and Escape or a lost grab ends the drag without a drop.
// It also finds items by the beginning of their text and edits labels. What may be dragged,
// dropped or renamed, and what a drop or a rename does, are the library's rules, which reach the
// tree through ILibraryTreeRules.
#pragma once

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QPoint>
#include <QtWidgets/QTreeWidget>

class QAbstractButton;
class QAbstractScrollArea;
class QLineEdit;
class QTimer;

enum class ELibraryDropEffect { kNone, kCopy, kMove };

// The scroll step of a drag that rests near a view's edge (the objects manager's tree uses it too):
// a line up (-1) or down (1) when the viewport point lies inside the viewport within one scroll-bar
// extent of its top or bottom edge; else 0 and nothing scrolls.
int ScrollNearEdge(QAbstractScrollArea& view, const QPoint& viewportPos);

class ILibraryTreeRules
{
public:
    // Whether a drag may start on the item.
    virtual bool CanDragItem(const QTreeWidgetItem& item) const = 0;
    // What a drop of the dragged item at the target (the item under the cursor, or null) would do,
    // for the cursor.
    virtual ELibraryDropEffect GetDropEffect(const QTreeWidgetItem& dragged, const QTreeWidgetItem* target,
                                             bool control) const = 0;
    // The drop itself, after the drag has ended.
    virtual void OnDropItem(QTreeWidgetItem& dragged, QTreeWidgetItem* target, bool control) = 0;
    // Whether the item's label may be edited (F2, or a click on the selected item).
    virtual bool CanEditLabel(const QTreeWidgetItem& item) const = 0;
    // Editing ended with a text (not on Escape). The tree has not changed the label: the rules
    // set it when they accept the name.
    virtual void OnLabelEdited(QTreeWidgetItem& item, const QString& text) = 0;
    // A key pressed in the tree outside a drag and a label edit; true when the rules took it.
    virtual bool OnTreeKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    ~ILibraryTreeRules() = default;
};

class CLibraryTreeCtrl : public QTreeWidget
{
public:
    static constexpr int kDragTimerMs = 50;

    explicit CLibraryTreeCtrl(QWidget* parent = nullptr);
    ~CLibraryTreeCtrl() override;

    // Not owned; without rules nothing is dragged or renamed.
    void SetRules(ILibraryTreeRules* rules) { m_rules = rules; }

    // The chosen item: the current one while it is selected (the first focus marks an item
    // current without choosing it).
    QTreeWidgetItem* GetSelectedItem() const;

    // ---- Drag -------------------------------------------------------------------------------------
    bool IsDragging() const { return m_dragged != nullptr; }
    QTreeWidgetItem* GetDraggedItem() const { return m_dragged; }
    // The item shown as the drop target (the item under the cursor other than the dragged one).
    QTreeWidgetItem* GetDropHighlight() const;
    bool IsDragTimerActive() const;
    // Ends a drag without a drop (nothing when none is going).
    void CancelDrag();
    // One timer step at a viewport point (the free ScrollNearEdge on this tree).
    int ScrollNearEdge(const QPoint& viewportPos) { return ::ScrollNearEdge(*this, viewportPos); }

    // ---- Labels -----------------------------------------------------------------------------------
    bool IsEditingLabel() const { return state() == QAbstractItemView::EditingState; }

    // ---- Search -----------------------------------------------------------------------------------
    // The next item in pre-order (first child, else next sibling, else the next sibling of the
    // nearest ancestor that has one), wrapping from the last item to the first root; null for an
    // empty tree.
    QTreeWidgetItem* NextInPreOrder(const QTreeWidgetItem* item) const;
    // The first item from start (included) in that order whose text begins with the text, case
    // ignored; null when the walk comes back to start without one.
    QTreeWidgetItem* FindByPrefix(const QString& text, QTreeWidgetItem* start) const;
    // Searches from the selected item (included, or after it for find next), or from the first
    // root when nothing is selected, and selects what it finds; false when nothing matched.
    bool Search(const QString& text, bool next);
    // The search field and its find-next button: typing searches at once, and Enter or F3 in the
    // field or a click on the button finds the next item.
    void AttachSearchField(QLineEdit* field, QAbstractButton* findNext);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    class CLabelDelegate;
    friend class CLabelDelegate;

    void BeginDrag(QTreeWidgetItem* item);
    void DragMove(const QPoint& viewportPos, bool control);
    QTreeWidgetItem* ItemUnder(const QPoint& viewportPos) const;
    void EndDrag();
    void OnDragTimer();
    void SetDropHighlight(QTreeWidgetItem* item);
    // The delegate's commit: the text waits until the editor has closed, so the rules may ask.
    void OnLabelCommitted(const QModelIndex& index, const QString& text);

    ILibraryTreeRules* m_rules = nullptr;
    QTimer* m_dragTimer;
    // The item a left press chose: until the release the mouse drags it or does nothing.
    QTreeWidgetItem* m_pressed = nullptr;
    bool m_pressTracked = false;
    QPoint m_pressPos;
    QPoint m_lastDragPos; // viewport coordinates of the last mouse move of the drag
    QTreeWidgetItem* m_dragged = nullptr;
    QPersistentModelIndex m_dropHighlight;
    QPersistentModelIndex m_pendingLabelIndex;
    QString m_pendingLabel;
    bool m_labelPending = false;
    QPointer<QWidget> m_labelEditor;
    QLineEdit* m_searchField = nullptr;
};
