// CMultiTree: a tree in which several items are selected at once, with the usual Ctrl and Shift
// rules, band selection and drag start. The control owns the selection and the caret (Qt's
// current item) and changes them only through SelectItemEx, which asks its listener before each
// selection change (a veto keeps it) and tells it after, as a plain tree's parent would hear.
#pragma once

#include <QtCore/QBasicTimer>
#include <QtCore/QPoint>
#include <QtWidgets/QTreeWidget>

#include <vector>

class QRubberBand;

class IMultiTreeListener
{
public:
    // Before an item's selection bit changes; true vetoes the change.
    virtual bool OnTreeSelChanging(QTreeWidgetItem* item, bool selecting);
    virtual void OnTreeSelChanged(QTreeWidgetItem* item, bool selecting);
    // A click on an item, or on empty space (item null), with the left or right button.
    virtual void OnTreeClick(QTreeWidgetItem* item, Qt::MouseButton button);
    // A drag started on the item at the press point.
    virtual void OnTreeBeginDrag(QTreeWidgetItem* item, Qt::MouseButton button, const QPoint& pressPoint);

protected:
    ~IMultiTreeListener() = default;
};

class CMultiTree : public QTreeWidget
{
public:
    // State bits of SelectItemEx.
    static constexpr unsigned kFocused = 1; // the caret
    static constexpr unsigned kSelected = 2;
    static constexpr int kAutoScrollMs = 75;

    explicit CMultiTree(QWidget* parent = nullptr);

    void SetListener(IMultiTreeListener* listener) { m_pListener = listener; }
    // Answers the previous setting. Off keeps only the caret selected (when it was).
    bool SetMultiSelect(bool on);
    bool IsMultiSelect() const { return m_bMulti; }
    // No drag notifications (TVS_DISABLEDRAGDROP).
    void SetDragDisabled(bool disabled) { m_bDragDisabled = disabled; }

    // In visible order; items inside collapsed branches never count.
    QTreeWidgetItem* GetFirstSelectedItem() const;
    int GetSelectedCount() const;
    void GetSelectedList(std::vector<QTreeWidgetItem*>& list) const;
    bool IsItemSelected(const QTreeWidgetItem* item) const { return item && item->isSelected(); }
    QTreeWidgetItem* GetCaret() const { return currentItem(); }
    QTreeWidgetItem* GetAnchor() const { return m_pAnchor; }

    // Changes the item's state bits (kFocused, kSelected) by the caret and notification rules.
    bool SelectItemEx(QTreeWidgetItem* item, unsigned state, unsigned mask);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class ETrack { kNone, kClick, kBand };

    std::vector<QTreeWidgetItem*> VisibleItems() const;
    void SetCaret(QTreeWidgetItem* item);
    void SelectAll(bool value, QTreeWidgetItem* except);
    void SelectRange(QTreeWidgetItem* a, QTreeWidgetItem* b, bool clearOthers);
    void DeselectChildren(QTreeWidgetItem* item, bool& caretAmong);
    bool OnExpandButton(QTreeWidgetItem* item, const QPoint& at) const;
    void PressSelection(QTreeWidgetItem* item, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void StartBand(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& at);
    void BandMove(const QPoint& at);
    void FinishBand(bool cancelled);
    void UpdateBandSelection(const QRect& band);
    QPoint ScrollOffset() const;

    IMultiTreeListener* m_pListener = nullptr;
    bool m_bMulti = true;
    bool m_bDragDisabled = false;
    QTreeWidgetItem* m_pAnchor = nullptr;

    ETrack m_track = ETrack::kNone;
    Qt::MouseButton m_trackButton = Qt::NoButton;
    Qt::KeyboardModifiers m_trackModifiers;
    QTreeWidgetItem* m_pTrackItem = nullptr;
    QPoint m_pressPoint;
    QPoint m_pressOffset;
    QPoint m_lastPoint;
    bool m_bBandStarted = false;
    std::vector<QTreeWidgetItem*> m_remembered;
    QRubberBand* m_pBand = nullptr;
    QBasicTimer m_scrollTimer;
};
