/*
 * Runs a dialog from building its controls to ending it, and routes what the controls report.
 * DoModal and CreateWindowModeless build the template once, let OnInitDialog load the members, and
 * then run or show the dialog. RegisterControl files a control by id and by order and connects its
 * signals, which arrive in OnCmdMsg as an id and a code. There a mapped handler comes first, then
 * the built-in OK, Cancel and Help. Saving and loading go through UpdateData, which turns a thrown
 * exchange failure into focus on the field and an answer of false.
 */
#include "foundation/ui/DialogBase.h"

#include "foundation/ui/UserGuide.h"
#include "platform/CommandIds.h"

#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ModalRunner.h"
#include "platform/Prompt.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

CDialogBase::CDialogBase(uint32_t templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId) {}

// QWidget's destructor deletes the child controls after m_controls and m_items are gone. Without
// the disconnect, their destroyed signal would still run ForgetControl on those members.
CDialogBase::~CDialogBase()
{
    // Controls that go with the widget tree after this point must not reach the handlers.
    for (QWidget* control : m_controls)
        QObject::disconnect(control, nullptr, this, nullptr);
}

void CDialogBase::EnsureBuilt()
{
    if (m_built)
        return;
    // Set before the template is built, so that a call that comes back here meanwhile, for
    // instance through UpdateData, does not build a second time.
    m_built = true;
    CDlgBuilder builder(*this);
    BuildTemplate(builder);
}

void CDialogBase::BuildTemplate(CDlgBuilder&) {}

int CDialogBase::DoModal()
{
    m_modeless = false;
    m_windowDestroyed = false;
    EnsureBuilt();
    ShowTemplateHelpButton();
    setResult(0);
    // -1 tells a dialog that never ran from one that was ended with a result; the modal runner is
    // not entered.
    if (!OnInitDialog())
        return -1;
    return GetModalRunner().RunDialog(*this);
}

bool CDialogBase::CreateWindowModeless()
{
    m_modeless = true;
    m_windowDestroyed = false;
    EnsureBuilt();
    ShowTemplateHelpButton();
    if (!OnInitDialog()) {
        hide();
        return false;
    }
    show();
    return true;
}

void CDialogBase::ShowTemplateHelpButton()
{
    if (m_helpSection.isEmpty())
        return;
    if (QWidget* help = GetDlgItem(ID_HELP))
        help->show();
}

void CDialogBase::EndDialog(int result)
{
    // Uses done() because accept() and reject() are overridden below to go through OnCmdMsg:
    // calling accept() from OnOK would lead back into OnOK without end.
    done(result);
}

void CDialogBase::DestroyWindow()
{
    if (m_windowDestroyed)
        return;
    // Set before hiding, so that a nested call returns above and PostNcDestroy runs once until the
    // dialog is started again. No member is used after PostNcDestroy, which matters to an override
    // that deletes the dialog.
    m_windowDestroyed = true;
    hide();
    PostNcDestroy();
}

void CDialogBase::PostNcDestroy() {}

QWidget* CDialogBase::GetDlgItem(int id) const
{
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

QString CDialogBase::GetDlgItemText(int id) const
{
    return GetWindowText(GetDlgItem(id));
}

void CDialogBase::SetDlgItemText(int id, const QString& text)
{
    SetWindowText(GetDlgItem(id), text);
}

void CDialogBase::RegisterControl(int id, QWidget* control)
{
    if (!control)
        return;
    // The object name carries the id, and GetDlgCtrlID reads it back from there, so a registered
    // control must not be renamed.
    control->setObjectName(id == IDC_STATIC ? QString() : QString::number(id));
    // A second control with the same id takes over the lookup, while both stay in m_controls.
    // IDC_STATIC controls are kept in the order but cannot be found by id.
    if (id != IDC_STATIC)
        m_items[id] = control;
    if (std::find(m_controls.begin(), m_controls.end(), control) == m_controls.end()) {
        m_controls.push_back(control);
        // A control may go before the dialog (a label that is a member of a derived dialog).
        connect(control, &QObject::destroyed, this, [this, control] { ForgetControl(control); });
    }
    ConnectNotifications(id, control);
}

// Runs while the control is being destroyed, so the pointer is compared and not dereferenced. The
// whole map is walked because one control may be registered under several ids.
void CDialogBase::ForgetControl(QWidget* control)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it->second == control)
            it = m_items.erase(it);
        else
            ++it;
    }
}

void CDialogBase::ReplaceControl(int id, QWidget* control)
{
    QWidget* old = GetDlgItem(id);
    if (!old || !control || old == control)
        return;
    QWidget* parent = old->parentWidget();
    control->setParent(parent);
    if (parent && parent->layout()) {
        // The layout item may sit in a nested layout of the parent's.
        QLayoutItem* replaced = parent->layout()->replaceWidget(old, control, Qt::FindChildrenRecursively);
        // replaceWidget hands the old layout item to the caller; deleting the item does not delete
        // its widget.
        delete replaced;
    }
    control->setProperty(kGroupStartProperty, old->property(kGroupStartProperty));
    // isHidden() tells whether the control itself was hidden. isVisible() is also false while the
    // dialog is not yet shown, and would hide the new control for good.
    control->setVisible(!old->isHidden());
    control->setEnabled(old->isEnabled());
    // The new control takes the old one's place in the order.
    QObject::disconnect(old, nullptr, this, nullptr);
    const auto at = std::find(m_controls.begin(), m_controls.end(), old);
    const auto index = at - m_controls.begin();
    // Removed by hand, since the disconnect above also cut the link to ForgetControl. The old
    // control is deleted next, so pointers to it held elsewhere end here.
    m_controls.erase(at);
    delete old;
    m_items.erase(id);
    RegisterControl(id, control);
    const auto placed = std::find(m_controls.begin(), m_controls.end(), control);
    // RegisterControl appends. Replacing B by X in A B C D gives A C D X, and rotating from index
    // 1 makes it A X C D. If the old control was last, the new one is already in place.
    if (placed - m_controls.begin() > index)
        std::rotate(m_controls.begin() + index, placed, placed + 1);
}

bool CDialogBase::UpdateData(bool saveAndValidate)
{
    EnsureBuilt();
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(dx);
    } catch (const TDataExchangeFailure& failure) {
        if (failure.dialog && failure.controlId != 0)
            failure.dialog->FocusControl(failure.controlId, failure.edit);
        return false;
    }
    return true;
}

void CDialogBase::DoDataExchange(CDataExchange&) {}

bool CDialogBase::OnInitDialog()
{
    // A failed load makes this false, which stops DoModal and CreateWindowModeless before the
    // dialog is run or shown.
    return UpdateData(false);
}

void CDialogBase::OnOK()
{
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialogBase::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialogBase::OnCmdMsg(int id, int code)
{
    // A mapped handler replaces the built-in action, even for OK and Cancel: a dialog that maps
    // IDC_OK has to call OnOK or EndDialog itself to end.
    const auto it = m_handlers.find({id, code});
    if (it != m_handlers.end()) {
        // A copy: the handler may remap itself or end the dialog.
        const std::function<void()> handler = it->second;
        handler();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_OK) {
        OnOK();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_CANCEL) {
        OnCancel();
        return true;
    }
    // IDC_HELP opens the guide even without a section; ID_HELP without one is left unhandled.
    if (code == BN_CLICKED && (id == IDC_HELP || (id == ID_HELP && !m_helpSection.isEmpty()))) {
        OpenUserGuide(m_helpSection);
        return true;
    }
    return false;
}

void CDialogBase::MapCommand(int id, std::function<void()> handler)
{
    MapNotify(id, BN_CLICKED, std::move(handler));
}

// An empty handler removes the mapping, which brings back the built-in action for OK, Cancel and
// Help.
void CDialogBase::MapNotify(int id, int code, std::function<void()> handler)
{
    if (handler)
        m_handlers[{id, code}] = std::move(handler);
    else
        m_handlers.erase({id, code});
}

// The message is handled from the event loop, after the present handler has returned, so a pointer
// passed in wParam or lParam must outlive that handler.
void CDialogBase::PostDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    // The dialog as context: the call is dropped when the dialog goes first.
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { OnDlgMessage(message, wParam, lParam); }, Qt::QueuedConnection);
}

bool CDialogBase::OnDlgMessage(uint32_t, intptr_t, intptr_t)
{
    return false;
}

bool CDialogBase::FocusControl(int controlId, bool selectAll)
{
    QWidget* control = GetDlgItem(controlId);
    if (!control)
        return false;
    control->setFocus(Qt::OtherFocusReason);
    if (selectAll) {
        if (auto* edit = dynamic_cast<QLineEdit*>(control))
            edit->selectAll();
        else if (auto* text = dynamic_cast<QPlainTextEdit*>(control))
            text->selectAll();
    }
    return true;
}

// Qt calls this for Escape and for closing the window. Sent on as a Cancel click, both reach a
// mapped Cancel handler, which can keep the dialog open.
void CDialogBase::reject()
{
    OnCmdMsg(IDC_CANCEL, BN_CLICKED);
}

// Does not end the dialog by itself: OnOK still has to save the fields, and a refused one keeps it
// open.
void CDialogBase::accept()
{
    OnCmdMsg(IDC_OK, BN_CLICKED);
}

void CDialogBase::ConnectNotifications(int id, QWidget* control)
{
    if (id == IDC_STATIC)
        return;
    auto report = [this, id](int code) { OnCmdMsg(id, code); };
    // Tested first, because such a control may also be a button or an edit and would otherwise be
    // connected by that class's signals.
    if (auto* self = dynamic_cast<ISelfNotifyingControl*>(control)) {
        // A guard: the control may outlive the dialog's derived part.
        self->SetNotificationSink([dialog = QPointer<CDialogBase>(this), report](int code) {
            if (dialog)
                report(code);
        });
    } else if (auto* button = dynamic_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, [report] { report(BN_CLICKED); });
    } else if (auto* edit = dynamic_cast<QLineEdit*>(control)) {
        // Unlike textEdited, textChanged also fires when code sets a different text, so an
        // EN_CHANGE handler can run without the user typing.
        connect(edit, &QLineEdit::textChanged, this, [report] { report(EN_CHANGE); });
    } else if (auto* text = dynamic_cast<QPlainTextEdit*>(control)) {
        connect(text, &QPlainTextEdit::textChanged, this, [report] { report(EN_CHANGE); });
    } else if (auto* combo = dynamic_cast<QComboBox*>(control)) {
        // activated comes from the user's choice, not from setCurrentIndex, so selecting an entry
        // in code reports nothing.
        connect(combo, &QComboBox::activated, this, [report] { report(CBN_SELCHANGE); });
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, [report] { report(CBN_EDITCHANGE); });
    } else if (auto* list = dynamic_cast<QListWidget*>(control)) {
        // This signal also follows selection changes made in code, so a handler that changes the
        // selection can be entered again.
        connect(list, &QListWidget::itemSelectionChanged, this, [report] { report(LBN_SELCHANGE); });
        connect(list, &QListWidget::itemDoubleClicked, this, [report] { report(LBN_DBLCLK); });
    } else if (auto* view = dynamic_cast<QTreeWidget*>(control)) {
        connect(view, &QTreeWidget::itemSelectionChanged, this, [report] { report(LVN_ITEMCHANGED); });
        connect(view, &QTreeWidget::itemClicked, this, [report] { report(NM_CLICK); });
        connect(view, &QTreeWidget::itemDoubleClicked, this, [report] { report(NM_DBLCLK); });
    } else if (auto* tabs = dynamic_cast<QTabBar*>(control)) {
        connect(tabs, &QTabBar::currentChanged, this, [report] { report(TCN_SELCHANGE); });
    }
}

// A null control, or one whose object name is not a number, answers IDC_STATIC.
int GetDlgCtrlID(const QWidget* control)
{
    if (!control)
        return IDC_STATIC;
    bool ok = false;
    const int id = control->objectName().toInt(&ok);
    return ok ? id : IDC_STATIC;
}
