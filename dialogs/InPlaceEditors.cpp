#include "dialogs/InPlaceEditors.h"

#include "foundation/ui/DialogBase.h"

#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>

namespace {

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsTabKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

void PlaceInPlace(QWidget& control, const QRect& rect, int id)
{
    control.setObjectName(QString::number(id));
    control.setGeometry(rect);
    control.show();
}

} // namespace

void CInPlaceLifetime::Conclude(QWidget& control, bool accepted)
{
    if (!accepted)
        return;
    m_bEnded = true;
    // Hiding a focused control moves the focus away; its focus loss then finds the end done.
    control.hide();
    control.deleteLater();
}

QKeyEvent* CInPlaceLifetime::AsTabPress(QEvent* event)
{
    auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    return key && IsTabKey(key->key()) ? key : nullptr;
}

bool CInPlaceLifetime::EndOnKey(QKeyEvent* event, int reason)
{
    if (reason == kKeepsKey)
        return false;
    event->accept();
    EndEdit(reason);
    return true;
}

void CInPlaceLifetime::EndForGoingOwner()
{
    EndEdit(0);
    ClearListener();
}

// ---- Text box ---------------------------------------------------------------------------------

CInPlaceTextBox::CInPlaceTextBox(QWidget* parent, ICompletionListener* listener)
    : TInPlaceControl(parent), m_pListener(listener)
{
}

CInPlaceTextBox* CInPlaceTextBox::CreateInPlace(QWidget* parent, const QRect& rect, ICompletionListener* listener,
                                                int id)
{
    auto* box = new CInPlaceTextBox(parent, listener);
    PlaceInPlace(*box, rect, id);
    return box;
}

void CInPlaceTextBox::EndEdit(int reason)
{
    FinishEdit(*this, m_pListener, &ICompletionListener::OnTextEditDone, reason);
}

void CInPlaceTextBox::keyPressEvent(QKeyEvent* event)
{
    m_nLastKey = event->key();
    m_lastKeyFlags = event->modifiers();
    const int key = event->key();
    const int reason = IsTabKey(key) || key == Qt::Key_Up || key == Qt::Key_Down ? kMove
                       : IsEnterKey(key)                                         ? kEnter
                       : key == Qt::Key_Escape                                   ? kEscape
                                                                                 : kKeepsKey;
    if (!EndOnKey(event, reason))
        QLineEdit::keyPressEvent(event);
}

void CInPlaceTextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or a popup of the box itself is not leaving the cell.
    if (event->reason() != Qt::PopupFocusReason)
        EndEdit(kFocusLost);
}

// ---- Combo box --------------------------------------------------------------------------------

CInPlaceComboBox::CInPlaceComboBox(QWidget* parent, ICompletionListener* listener)
    : TInPlaceControl(parent), m_pListener(listener)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] { OnActivated(); });
}

CInPlaceComboBox* CInPlaceComboBox::CreateInPlace(QWidget* parent, const QRect& rect, ICompletionListener* listener)
{
    auto* combo = new CInPlaceComboBox(parent, listener);
    PlaceInPlace(*combo, rect, kControlId);
    return combo;
}

void CInPlaceComboBox::EndEdit(int reason)
{
    FinishEdit(*this, m_pListener, &ICompletionListener::OnComboEditDone, reason);
}

void CInPlaceComboBox::showPopup()
{
    m_bListDropped = true;
    QComboBox::showPopup();
}

void CInPlaceComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // An item picked from the list is reported (activated) right after the list closes, in the
    // same step; a list closed by a click elsewhere reports nothing, and the flag goes.
    QTimer::singleShot(0, this, [this] { m_bListDropped = false; });
}

void CInPlaceComboBox::OnActivated()
{
    // Arrow keys on the closed list also activate items: only a pick from the list ends.
    if (!m_bListDropped)
        return;
    m_bListDropped = false;
    m_nSelection = currentIndex();
    EndEdit(kEnter);
}

void CInPlaceComboBox::keyPressEvent(QKeyEvent* event)
{
    m_nSelection = currentIndex();
    const int key = event->key();
    const int reason = IsTabKey(key)           ? kTab
                       : IsEnterKey(key)       ? kEnter
                       : key == Qt::Key_Escape ? kEscape
                                               : kKeepsKey;
    if (!EndOnKey(event, reason))
        QComboBox::keyPressEvent(event);
}

void CInPlaceComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // The box's own dropped list takes the focus while it is open, and the window's activation
    // may bounce when the list's window closes: neither is leaving the cell.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || m_bListDropped)
        return;
    m_nSelection = currentIndex();
    EndEdit(kFocusLost);
}

// ---- "..." button ------------------------------------------------------------------------------

CDialogCallButton::CDialogCallButton(QWidget* parent, ICompletionListener* listener, CDialogBase* dialog)
    : TInPlaceControl(QStringLiteral("..."), parent), m_pDialog(dialog), m_pListener(listener)
{
}

CDialogCallButton* CDialogCallButton::CreateInPlace(QWidget* parent, const QRect& rect,
                                                    ICompletionListener* listener, CDialogBase* dialog)
{
    auto* button = new CDialogCallButton(parent, listener, dialog);
    PlaceInPlace(*button, rect, kControlId);
    return button;
}

void CDialogCallButton::EndEdit(int reason)
{
    FinishEdit(*this, m_pListener, &ICompletionListener::OnDialogCallDone, reason);
}

void CDialogCallButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    // The button is never drawn pressed: the press runs the dialog at once.
    event->accept();
    m_bDialogRunning = true;
    m_nDialogResult = m_pDialog ? m_pDialog->DoModal() : 2;
    m_bDialogRunning = false;
    EndEdit(kDialogRan);
}

void CDialogCallButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept(); // the press did the work; no click follows
    else
        QPushButton::mouseReleaseEvent(event);
}

void CDialogCallButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (!EndOnKey(event, IsTabKey(key) || key == Qt::Key_Escape ? kFocusLost : kKeepsKey))
        QPushButton::keyPressEvent(event);
}

void CDialogCallButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    // The running dialog takes the focus; that is no end.
    if (!m_bDialogRunning)
        EndEdit(kFocusLost);
}
