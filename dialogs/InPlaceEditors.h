// The small controls that grids and lists place exactly over the cell being edited: a text box,
// a drop-down list, and a "..." button that runs a dialog. Each tells its completion listener
// once why editing ended; a listener that accepts lets the control go away (hidden at once,
// deleted later), one that refuses keeps the user in the cell. Without a listener every end
// is accepted.
#pragma once

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

class CDialogBase;
class QKeyEvent;
class QRect;

// The end that every in-place control shares: once accepted, the control is hidden, its
// listener forgotten (a late focus loss notifies nobody) and its object deleted from the event
// loop.
class CInPlaceLifetime
{
public:
    bool IsEnded() const { return m_bEnded; }
    // Ends editing with the reason (0 focus lost, 1 ...), as a key or a focus loss would.
    virtual void EndEdit(int reason) = 0;
    // For an owner that goes first: its listener hears the focus loss while the owner is still
    // whole, and nothing after (a refused end leaves the control to die with its parent).
    void EndForGoingOwner();

protected:
    // What a key press that the control keeps passes as its reason.
    static constexpr int kKeepsKey = -1;

    virtual ~CInPlaceLifetime() = default;
    virtual void ClearListener() = 0;
    // The event as a key press of Tab or Backtab, else null.
    static QKeyEvent* AsTabPress(QEvent* event);
    // A key with a reason ends the edit with it (the key accepted); false for kKeepsKey.
    bool EndOnKey(QKeyEvent* event, int reason);
    // Tells the listener (when there is one) and ends when it accepts.
    template <class Control, class Listener>
    void FinishEdit(Control& control, Listener*& listener, bool (Listener::*notify)(int, Control*), int reason)
    {
        if (m_bEnded)
            return;
        const bool accepted = !listener || (listener->*notify)(reason, &control);
        if (accepted)
            listener = nullptr;
        Conclude(control, accepted);
    }

private:
    void Conclude(QWidget& control, bool accepted);

    bool m_bEnded = false;
};

// An in-place control over the widget: Tab never moves the focus out of the cell, it reaches
// the control's own key handling.
template <class Widget>
class TInPlaceControl : public Widget, public CInPlaceLifetime
{
protected:
    using Widget::Widget;

    bool event(QEvent* event) override
    {
        QKeyEvent* tab = AsTabPress(event);
        if (!tab)
            return Widget::event(event);
        this->keyPressEvent(tab);
        return true;
    }
};

class CInPlaceTextBox : public TInPlaceControl<QLineEdit>
{
public:
    // 0 focus lost, 1 Escape, 2 Enter, 3 Tab, Up or Down (the key is in GetLastKey).
    enum { kFocusLost = 0, kEscape = 1, kEnter = 2, kMove = 3 };

    class ICompletionListener
    {
    public:
        // True lets the box go away; false keeps it open.
        virtual bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) = 0;

    protected:
        ~ICompletionListener() = default;
    };

    // A visible child of parent over the rectangle (parent coordinates), under the control id.
    // The caller sets its font and text, selects the text and gives it the focus.
    static CInPlaceTextBox* CreateInPlace(QWidget* parent, const QRect& rect, ICompletionListener* listener,
                                          int id);

    // Qt's key code and modifiers of the last key pressed in the box.
    int GetLastKey() const { return m_nLastKey; }
    Qt::KeyboardModifiers GetLastKeyFlags() const { return m_lastKeyFlags; }
    void SetListener(ICompletionListener* listener) { m_pListener = listener; }
    void EndEdit(int reason) override;

protected:
    void ClearListener() override { m_pListener = nullptr; }
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    explicit CInPlaceTextBox(QWidget* parent, ICompletionListener* listener);

    ICompletionListener* m_pListener;
    int m_nLastKey = 0;
    Qt::KeyboardModifiers m_lastKeyFlags;
};

class CInPlaceComboBox : public TInPlaceControl<QComboBox>
{
public:
    // 0 focus lost, 1 Escape, 2 Enter or an item picked from the dropped list, 3 Tab.
    enum { kFocusLost = 0, kEscape = 1, kEnter = 2, kTab = 3 };
    static constexpr int kControlId = 1;

    class ICompletionListener
    {
    public:
        virtual bool OnComboEditDone(int reason, CInPlaceComboBox* comboBox) = 0;

    protected:
        ~ICompletionListener() = default;
    };

    // A visible drop-down list (no typing) under control id 1. The caller fills the list and
    // selects the current item.
    static CInPlaceComboBox* CreateInPlace(QWidget* parent, const QRect& rect, ICompletionListener* listener);

    // The selection as last read at a key or at the end; -1 until read.
    int GetSelection() const { return m_nSelection; }
    void SetListener(ICompletionListener* listener) { m_pListener = listener; }
    void EndEdit(int reason) override;

    void showPopup() override;
    void hidePopup() override;

protected:
    void ClearListener() override { m_pListener = nullptr; }
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CInPlaceComboBox(QWidget* parent, ICompletionListener* listener);
    void OnActivated();

    ICompletionListener* m_pListener;
    int m_nSelection = -1;
    // The list is dropped, or was closed in the step that is picking an item from it.
    bool m_bListDropped = false;
};

class CDialogCallButton : public TInPlaceControl<QPushButton>
{
public:
    // 0 focus lost, Tab or Escape; 1 the dialog ran (its result in GetDialogResult).
    enum { kFocusLost = 0, kDialogRan = 1 };
    static constexpr int kControlId = static_cast<int>(0xFFFFFFFCu);

    class ICompletionListener
    {
    public:
        virtual bool OnDialogCallDone(int reason, CDialogCallButton* button) = 0;

    protected:
        ~ICompletionListener() = default;
    };

    // A visible "..." button that runs the dialog (not owned) when pressed.
    static CDialogCallButton* CreateInPlace(QWidget* parent, const QRect& rect, ICompletionListener* listener,
                                            CDialogBase* dialog);

    // What the dialog's DoModal answered; IDCANCEL (2) until it ran.
    int GetDialogResult() const { return m_nDialogResult; }
    bool IsDialogRunning() const { return m_bDialogRunning; }
    void SetListener(ICompletionListener* listener) { m_pListener = listener; }
    void EndEdit(int reason) override;

protected:
    void ClearListener() override { m_pListener = nullptr; }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CDialogCallButton(QWidget* parent, ICompletionListener* listener, CDialogBase* dialog);

    CDialogBase* m_pDialog;
    int m_nDialogResult = 2;
    ICompletionListener* m_pListener;
    bool m_bDialogRunning = false;
};
