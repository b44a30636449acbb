/*
 * Keeps a value that is a constant or a table in step with its dialog controls. An owner binds ids
 * and options first, BuildCommandMap turns them into routing entries, and UpdateData then moves
 * the value into the controls or back. In between, OnCmdMsg hands clicks and text changes to
 * handlers that work on m_pCurrent, which points to one of the two values held inside the object.
 * The table button exists only while a table is shown, so its presence also serves as state.
 * m_bGuard keeps the edit and its buddy from rewriting each other.
 */
#include "dialogs/DependentPropEdit.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

// The layout that holds the control, searched from its parent's layout down.
QLayout* FindHoldingLayout(QLayout* layout, QWidget* control)
{
    // An item that holds a widget or a spacer returns null from layout(), so the recursion ends
    // here for it.
    if (!layout)
        return nullptr;
    // indexOf looks only at this layout's own items; nested layouts are reached by the loop below.
    if (layout->indexOf(control) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = FindHoldingLayout(layout->itemAt(i)->layout(), control))
            return found;
    return nullptr;
}

// Puts the new control in the existing one's place (same layout cell, right after it).
void PlaceOver(QWidget* existing, QWidget* control)
{
    QWidget* parent = existing->parentWidget();
    control->setParent(parent);
    QLayout* layout = parent ? FindHoldingLayout(parent->layout(), existing) : nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, col = 0, rows = 1, cols = 1;
        grid->getItemPosition(grid->indexOf(existing), &row, &col, &rows, &cols);
        // Both widgets now share the cell and its spans, which works because ShowTableButton hides
        // the edit once the button is in place.
        grid->addWidget(control, row, col, rows, cols);
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        box->insertWidget(box->indexOf(existing) + 1, control);
    } else {
        // Without a grid or box layout the rectangle is copied once and does not follow later
        // moves of the edit.
        control->setGeometry(existing->geometry());
    }
    control->setFont(existing->font());
    QWidget::setTabOrder(existing, control);
}

} // namespace

// m_pCurrent points into this very object, so a memberwise copy would still refer to the source's
// value; copying has to stay deleted.
CDependentPropEdit::CDependentPropEdit() : m_pCurrent(&m_plainValue) {}

CDependentPropEdit::~CDependentPropEdit() = default;

// Clears the table and buddy options, so EnableTable and BindBuddy take effect only when called
// afterwards. A rebind without them leaves a plain constant field.
void CDependentPropEdit::Bind(CUtilDlgBase* dialog, int editId, int checkId, CUnitsTable* units, int valueQuantity,
                              bool notify)
{
    m_pDialog = dialog;
    m_editId = editId;
    m_checkId = checkId;
    m_pUnits = units;
    m_valueQuantity = valueQuantity;
    m_bNotify = notify;
    m_bTableAllowed = false;
    m_bBuddy = false;
}

void CDependentPropEdit::EnableTable(uint32_t titleId, uint32_t valueTitleId, uint32_t argumentTitleId,
                                     int argumentQuantity, bool sortByValue)
{
    m_bTableAllowed = true;
    m_titleId = titleId;
    m_valueTitleId = valueTitleId;
    m_argumentTitleId = argumentTitleId;
    m_argumentQuantity = argumentQuantity;
    m_bSortByValue = sortByValue;
}

void CDependentPropEdit::BindBuddy(int buddyId, uint32_t buddyTitleId, int buddyQuantity, double factor,
                                   bool keepBuddyEnabled)
{
    m_bBuddy = true;
    m_buddyId = buddyId;
    m_buddyTitleId = buddyTitleId;
    m_buddyQuantity = buddyQuantity;
    m_buddyFactor = factor;
    m_bKeepBuddyEnabled = keepBuddyEnabled;
}

void CDependentPropEdit::BuildCommandMap()
{
    // An edit id of 1005 gives the button id 31005. The id must be known before the first load,
    // because ShowTableButton registers the button under it.
    m_tableButtonId = m_editId + kTableButtonOffset;
    m_bGuard = false;
    m_entries = {{m_checkId, BN_CLICKED, &CDependentPropEdit::OnDependenceClicked},
                 {m_tableButtonId, BN_CLICKED, &CDependentPropEdit::EditTable},
                 {m_editId, EN_CHANGE, &CDependentPropEdit::CallEditChange}};
    if (m_bBuddy)
        m_entries.push_back({m_buddyId, EN_CHANGE, &CDependentPropEdit::OnBuddyChange});
}

bool CDependentPropEdit::OnCmdMsg(int id, int code)
{
    for (const TEntry& entry : m_entries)
        if (entry.id == id && entry.code == code) {
            (this->*entry.handler)();
            return true;
        }
    return false;
}

void CDependentPropEdit::SetAltitudeOptions(bool offered, double factor, bool adjusted)
{
    m_bAltitudeOffered = offered;
    m_altitudeFactor = factor;
    m_bAdjusted = adjusted;
}

QWidget* CDependentPropEdit::Control(int id) const
{
    return m_pDialog && id != -1 ? m_pDialog->GetDlgItem(id) : nullptr;
}

QPushButton* CDependentPropEdit::TableButton() const
{
    return qobject_cast<QPushButton*>(Control(m_tableButtonId));
}

bool CDependentPropEdit::IsBuddyUsable() const
{
    return m_bBuddy && m_buddyFactor != 0.0 && std::isfinite(m_buddyFactor);
}

bool CDependentPropEdit::UpdateData(bool save)
{
    if (!m_pDialog)
        return false;
    auto* box = qobject_cast<QAbstractButton*>(Control(m_checkId));
    if (save) {
        if (m_bTableAllowed)
            m_pCurrent->UseFunction(box && box->isChecked());
        double constant = 0.0;
        // The edit is read even while a table hides it, so its text must stay a readable number
        // for the save to succeed.
        if (!GetDlgItemUnitValue(m_pDialog, m_editId, &constant, m_pUnits, m_valueQuantity))
            return false;
        m_pCurrent->SetConstant(constant);
        return true;
    }
    // Where tables are not allowed, a value that holds one is still shown through its constant.
    const bool table = m_bTableAllowed && m_pCurrent->IsFunction();
    if (box)
        box->setChecked(table);
    ShowTableButton(table);
    SetDlgItemUnitValue(m_pDialog, m_editId, m_pCurrent->GetValue(), m_pUnits, m_valueQuantity);
    // Called directly so that the buddy and the change callback are brought up to date even if
    // writing the edit raised no change.
    OnEditChange();
    // Comes after ShowTableButton, which enables the button unconditionally; this puts the
    // remembered enabled state back.
    Enable(m_bEnabled, true);
    return true;
}

void CDependentPropEdit::OnDependenceClicked()
{
    auto* box = qobject_cast<QAbstractButton*>(Control(m_checkId));
    const bool checked = box && box->isChecked();
    // A table kept from before comes back as it was; only a value without one opens the editor.
    if (checked && !m_pCurrent->IsFunction() && !m_pCurrent->UseFunction(true))
        EditTable();
    else if (!checked && m_pCurrent->IsFunction())
        m_pCurrent->UseFunction(false);
    // The value, not the box, decides what is shown. If the editor was cancelled on a value
    // without a table, IsFunction is still false and the box is unchecked again.
    const bool table = m_pCurrent->IsFunction();
    ShowTableButton(table);
    if (box)
        box->setChecked(table);
    if (m_bNotify)
        m_pDialog->PostDlgMessage(kDependenceChangedMessage, m_checkId, 0);
}

void CDependentPropEdit::EditTable()
{
    fx::RefPtr<CPieceLinearFunc> original;
    m_pCurrent->GetFunction(original);
    // The editor works on a clone, or on a new empty table, so Cancel leaves the value as it was.
    fx::RefPtr<CPieceLinearFunc> working = original ? original->Clone() : fx::MakeRef<CPieceLinearFunc>();
    CPieceLinearFunc::CEditorSortByArgument byArgument;
    CPieceLinearFunc::CEditorSortByValue byValue;
    CPieceLinearFunc::CEditor& editor = m_bSortByValue ? static_cast<CPieceLinearFunc::CEditor&>(byValue)
                                                       : static_cast<CPieceLinearFunc::CEditor&>(byArgument);
    editor.Attach(working.Get());

    // The dialog receives the bound value only when that is the one being edited; for the plain
    // value it gets null.
    CLinearFuncDlg dialog(m_pDialog, editor, m_pCurrent == &m_boundValue ? &m_boundValue : nullptr);
    dialog.Setup(LoadString(m_titleId), LoadString(m_argumentTitleId), m_argumentQuantity, LoadString(m_valueTitleId),
                 m_valueQuantity, m_bSortByValue);
    dialog.SetOptions(m_bAltitudeOffered, m_altitudeFactor, m_bAdjusted);
    dialog.SetValidation(m_validation);
    if (m_bBuddy)
        dialog.AddColumn(LoadString(m_buddyTitleId), m_buddyQuantity, std::make_shared<BuddyColumnMapping>(m_buddyFactor),
                         1);
    if (dialog.DoModal() == IDOK) {
        // OK on a table without points passes null instead of an empty function.
        m_pCurrent->SetFunction(working->GetCount() >= 1 ? working.Get() : nullptr);
        m_bAdjusted = m_bAltitudeOffered && dialog.IsAdjusted();
    }
    editor.Attach(nullptr);
}

void CDependentPropEdit::ShowTableButton(bool show)
{
    QWidget* edit = Control(m_editId);
    if (!edit)
        return;
    QWidget* companion = Control(m_companionId);
    if (show) {
        QPushButton* button = TableButton();
        if (!button) {
            button = new QPushButton(QStringLiteral("Edit Table..."));
            PlaceOver(edit, button);
            // Registration lets TableButton find the button by id, so later calls reuse it instead
            // of creating a second one.
            m_pDialog->RegisterControl(m_tableButtonId, button);
        }
        button->setEnabled(true);
        button->show();
        edit->setEnabled(false);
        edit->hide();
        if (companion)
            companion->setEnabled(false);
    } else {
        // Deleted, not just hidden: GetFocusId takes an existing button to mean that a table is
        // shown. Deleting null is harmless when there was none.
        delete TableButton();
        edit->setEnabled(!m_bConstantHidden);
        edit->setVisible(!m_bConstantHidden);
        if (companion)
            companion->setEnabled(true);
    }
    if (m_bBuddy && !m_bKeepBuddyEnabled)
        if (QWidget* buddy = Control(m_buddyId))
            buddy->setEnabled(!show);
}

// Recomputes the buddy from the edit, then runs the callback, which happens even under the guard.
// Text that does not read leaves the buddy's last number standing. Returns the callback's answer,
// or true without one.
bool CDependentPropEdit::OnEditChange()
{
    if (!m_bGuard && m_bBuddy) {
        auto* buddy = qobject_cast<QLineEdit*>(Control(m_buddyId));
        double constant = 0.0;
        if (buddy && !IsBuddyUsable()) {
            // Without a usable factor the buddy shows nothing and takes nothing.
            m_bGuard = true;
            buddy->setReadOnly(true);
            buddy->clear();
            m_bGuard = false;
        } else if (buddy && GetDlgItemUnitValue(m_pDialog, m_editId, &constant, m_pUnits, m_valueQuantity)) {
            m_pCurrent->SetConstant(constant);
            // Writing the buddy can raise its own change command; the guard makes OnBuddyChange
            // ignore it. With a factor of 2.5, a constant of 4 shows as 10 in the buddy's
            // quantity.
            m_bGuard = true;
            buddy->setReadOnly(false);
            SetDlgItemUnitValue(m_pDialog, m_buddyId, constant * m_buddyFactor, m_pUnits, m_buddyQuantity);
            m_bGuard = false;
        }
    }
    return m_changeCallback ? m_changeCallback(*m_pDialog) : true;
}

void CDependentPropEdit::OnBuddyChange()
{
    if (m_bGuard || !IsBuddyUsable())
        return;
    double buddyValue = 0.0;
    if (!GetDlgItemUnitValue(m_pDialog, m_buddyId, &buddyValue, m_pUnits, m_buddyQuantity))
        return;
    // The reverse way: 10 typed in the buddy with a factor of 2.5 writes 4 to the edit. The guard
    // stops OnEditChange from writing the buddy again, which would replace the text while the user
    // is typing it.
    m_bGuard = true;
    SetDlgItemUnitValue(m_pDialog, m_editId, buddyValue / m_buddyFactor, m_pUnits, m_valueQuantity);
    m_bGuard = false;
}

// The constant is kept and the buddy follows the new factor. A zero or non-finite factor clears
// the buddy and makes it read-only until a usable one arrives.
void CDependentPropEdit::SetBuddyFactor(double factor)
{
    m_buddyFactor = factor;
    OnEditChange();
}

// Without apply the state is only remembered, and the next load puts it on the controls.
void CDependentPropEdit::Enable(bool enable, bool apply)
{
    m_bEnabled = enable;
    if (!apply)
        return;
    if (QWidget* box = Control(m_checkId))
        box->setEnabled(enable && m_bTableAllowed);
    if (QWidget* edit = Control(m_editId)) {
        if (m_bConstantHidden) {
            edit->setEnabled(false);
            edit->hide();
        } else {
            edit->setEnabled(enable);
        }
    }
    if (QPushButton* button = TableButton())
        button->setEnabled(enable);
    // The companion works the opposite way: it is usable just when the field is not.
    if (QWidget* companion = Control(m_companionId))
        companion->setEnabled(!enable);
}

void DDX_DependentProp(CDataExchange& dx, CDependentPropEdit& edit)
{
    if (!dx.m_bSaveAndValidate) {
        edit.UpdateData(false);
        return;
    }
    // Names the edit as the current field before its text is read, so that a failure is tied to
    // it.
    dx.PrepareEditCtrl(edit.GetEditId());
    if (!edit.UpdateData(true))
        DDX_FailWithMessage(dx, edit.GetEditId(), NumberEntryMessageId(false));
}
