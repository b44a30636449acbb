/*
 * Switches one power field between four ways of giving a part's power, keeping the part's mode,
 * the field's contents and the visible controls in step. The mode lives in the part and not here:
 * SetType writes it, and Refresh reads it back to load the field and then calls ShowControls.
 * Picks from the menu, clicks on the boxes and notices from the field all end in SetType when they
 * change the type. Attach supplies the dialog, field and part, which are used but not owned, and
 * Apply finally moves the field's value into the part.
 */
#include "dialogs/kinds/PowerTypeControl.h"

#include "dialogs/DependentPropEdit.h"
#include "dialogs/FooButton.h"
#include "dialogs/PropDlgBase.h"
#include "dialogs/kinds/PropDlgJoule.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_HSx.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMenu>

namespace {

// The index is the power type itself, so the order here must match the type numbers and the menu
// texts in OnMenuButton.
constexpr int kPowerTypeCommands[] = {ID_POWER_CONSTANT, ID_POWER_TEMPERATURE_DEPENDENT,
                                      ID_POWER_TRANSIENT, ID_POWER_JOULE};

int PowerTypeOfCommand(int command)
{
    for (int type = 0; type < 4; ++type)
        if (kPowerTypeCommands[type] == command)
            return type;
    return -1;
}

} // namespace

void CPowerTypeControl::BuildPowerLine(CDlgBuilder& b)
{
    b.Label(kPowerLabel, QStringLiteral("&Power (%s)"));
    b.BeginRow();
    b.Edit(kPower);
    // Both Joule controls start hidden because each shares its place with another control;
    // ShowControls decides later which of a pair appears.
    b.Button(kEditJoule, QStringLiteral("Edit..."))->hide();
    b.Add(kMenuButton, new FooButton);
    b.EndRow();
    b.BeginRow();
    b.CheckBox(kDependence, QStringLiteral("Transient"));
    b.CheckBox(kJoule, QStringLiteral("Joule"))->hide();
    b.EndRow();
}

QImage CPowerTypeControl::MenuButtonImage()
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0x00, 0xFF));
    QPainter painter(&image);
    // The painter does not antialias by default, so the arrow's edges hold no blend of black and
    // magenta that the transparent colour would miss.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(2, 4), QPoint(10, 4), QPoint(6, 9)}));
    return image;
}

void CPowerTypeControl::SetUpMenuButton(bool enabled)
{
    if (auto* button = m_pDialog ? m_pDialog->GetDlgItemAs<FooButton>(kMenuButton) : nullptr) {
        EnableAndRedraw(button, enabled);
        button->SetImage(MenuButtonImage(), 0xFF00FF);
        button->SetStyle(FooButton::kNoText);
    }
}

void CPowerTypeControl::Attach(CUtilDlgBase* dialog, CDependentPropEdit* powerEdit, CProps_HSx* part,
                               bool transientRun, bool heatTransferOn)
{
    m_pDialog = dialog;
    m_pEdit = powerEdit;
    m_pPart = part;
    m_bTransientRun = transientRun;
    m_bHeatTransferOn = heatTransferOn;
}

int CPowerTypeControl::GetPowerType() const
{
    const int type = m_pPart ? m_pPart->GetPowerMode() : 0;
    // A stored type outside the four shows as constant, and is stored so on OK.
    return type >= 0 && type <= 3 ? type : 0;
}

double CPowerTypeControl::TypedConstant() const
{
    // The value starts as the constant the edit already holds, and the result of reading the field
    // is deliberately not checked. The dialog and edit must be set, which Refresh tests before
    // calling.
    double value = m_pEdit->GetCurrent().GetValue();
    (void)GetDlgItemUnitValue(m_pDialog, kPower, &value, m_pDialog->GetUnitsTable(), CUnitsTable::qPower);
    return value;
}

void CPowerTypeControl::Refresh(bool initialising)
{
    if (!m_pDialog || !m_pEdit || !m_pPart)
        return;
    const int type = GetPowerType();
    // Read before anything is assigned, because the assignments below replace what the edit holds.
    // With 5 W typed, a change from constant to transient loads the part's power over time and
    // then puts the 5 W back as its constant.
    const double typed = initialising ? 0.0 : TypedConstant();
    if (type == CProps_HSx::kPowerConstant || type == CProps_HSx::kPowerJoule) {
        // The field holds the temperature-dependent power, as a constant.
        CDependentPropObjImpl& held = m_pEdit->GetBoundValue();
        held.Assign(m_pPart->GetTemperaturePower());
        if (!initialising)
            held.SetConstant(typed);
        // Constant and Joule power never show a table, so the function is switched off in the
        // field's copy and the box is cleared to agree with it.
        held.UseFunction(false);
        m_pEdit->UseBoundValue(true);
        if (auto* box = m_pDialog->GetDlgItemAs<QAbstractButton>(kDependence))
            box->setChecked(false);
    } else if (type == CProps_HSx::kPowerTimeDependent) {
        // The power over time is edited in the plain value, while the other three types use the
        // bound one; UseBoundValue selects which of them GetCurrent returns for the steps below.
        m_pEdit->EnableTable(IDS_TRANSIENT_POWER, IDS_COLUMN_POWER, IDS_TIME, CUnitsTable::qTime, false);
        m_pEdit->GetPlainValue().Assign(m_pPart->GetPower());
        m_pEdit->UseBoundValue(false);
    } else {
        m_pEdit->EnableTable(IDS_TEMPERATURE_DEPENDENT_POWER, IDS_COLUMN_POWER, IDS_COLUMN_TEMPERATURE_DIFFERENCE,
                             CUnitsTable::qTemperature, false);
        m_pEdit->GetBoundValue().Assign(m_pPart->GetTemperaturePower());
        m_pEdit->UseBoundValue(true);
    }
    // At opening this is skipped, since typed is then only a placeholder 0.0 and would overwrite
    // the part's constant.
    if (!initialising) {
        m_pEdit->GetCurrent().SetConstant(typed);
        m_pEdit->UpdateData(false);
    }
    // Has to follow UpdateData, because loading the field shows the field's own controls again.
    ShowControls();
}

void CPowerTypeControl::ShowControls()
{
    if (!m_pDialog || !m_pEdit || !m_pPart)
        return;
    const int type = GetPowerType();
    auto* joule = m_pDialog->GetDlgItemAs<QAbstractButton>(kJoule);
    auto* box = m_pDialog->GetDlgItemAs<QAbstractButton>(kDependence);
    // Everything optional is hidden first, so each branch below only has to show what its type
    // needs.
    for (int id : {kEditJoule, kJoule, kDependence})
        ShowDlgItem(m_pDialog, id, false);
    m_pEdit->Enable(m_bHeatTransferOn, true);
    if (type == CProps_HSx::kPowerConstant || type == CProps_HSx::kPowerJoule) {
        m_pEdit->ShowTableButton(false);
        if (joule) {
            joule->setText(type == CProps_HSx::kPowerJoule ? LoadString(IDS_POWER_JOULE) : LoadString(IDS_POWER_CONSTANT));
            // The box is checked for both types but takes clicks only for Joule, where unchecking
            // it is the way back to constant power. For constant power it merely names the type.
            joule->setChecked(true);
            joule->setEnabled(type == CProps_HSx::kPowerJoule && m_bHeatTransferOn);
        }
        ShowDlgItem(m_pDialog, kJoule, true);
        const bool joules = type == CProps_HSx::kPowerJoule;
        ShowDlgItem(m_pDialog, kPower, !joules);
        ShowDlgItem(m_pDialog, kEditJoule, joules);
        if (joules) {
            EnableDlgItem(m_pDialog, kEditJoule, m_bHeatTransferOn);
            // Overrides the Enable above: with Joule heating the power field is hidden behind
            // "Edit..." and must not take input.
            m_pEdit->Enable(false, true);
        }
        return;
    }
    if (box)
        box->setText(type == CProps_HSx::kPowerTimeDependent ? LoadString(IDS_POWER_TRANSIENT) : LoadString(IDS_POWER_TEMPERATURE_DEPENDENT));
    ShowDlgItem(m_pDialog, kDependence, true);
    // The field, or the table's button in its place.
    m_pEdit->ShowTableButton(m_pEdit->GetCurrent().IsFunction());
}

void CPowerTypeControl::SetType(int type)
{
    // The mode goes into the part first, because Refresh chooses its branch by reading it back.
    // Callers make sure there is a part.
    m_pPart->SetPowerMode(type);
    Refresh(false);
}

void CPowerTypeControl::SendDependenceClick(bool checked)
{
    // Setting the check state from code emits no clicked signal in Qt, so the edit's click handler
    // is called by hand.
    if (auto* box = m_pDialog->GetDlgItemAs<QAbstractButton>(kDependence))
        box->setChecked(checked);
    m_pEdit->OnDependenceClicked();
}

void CPowerTypeControl::OnMenuButton()
{
    auto* button = m_pDialog->GetDlgItemAs<FooButton>(kMenuButton);
    if (!button || !m_pPart)
        return;
    QMenu menu(QStringLiteral("Select Power Type"), button);
    const char* texts[] = {"Constant", "T-&Dep", "&Transient", "&Joule Heating"};
    const int current = GetPowerType();
    for (int type = 0; type < 4; ++type) {
        QAction* action = menu.addAction(QString::fromUtf8(texts[type]));
        action->setData(kPowerTypeCommands[type]);
        action->setCheckable(true);
        action->setChecked(type == current);
        if (type == CProps_HSx::kPowerTimeDependent)
            action->setEnabled(m_bTransientRun);
    }
    // A zero command means nothing was picked, and the type stays as it is.
    if (const int command = button->TrackMenu(&menu))
        OnPick(command);
}

void CPowerTypeControl::OnPick(int command)
{
    const int type = PowerTypeOfCommand(command);
    if (type < 0 || !m_pPart || type == GetPowerType())
        return;
    // The menu greys this entry out in a steady run, but OnPick can also be called directly, so
    // the rule is repeated here.
    if (type == CProps_HSx::kPowerTimeDependent && !m_bTransientRun)
        return;
    if (type == CProps_HSx::kPowerConstant || type == CProps_HSx::kPowerJoule) {
        SendDependenceClick(false); // the field drops its table
        SetType(type);
        return;
    }
    // The type is set before the click, the reverse of the branch above, so that the edit already
    // has the right table enabled when it reacts.
    SetType(type);
    // The box opens the table editor (or takes back a table kept from before).
    SendDependenceClick(true);
    // If the box ends up unchecked there is no table to use, and the type falls back to constant,
    // not to the type held before the pick.
    auto* box = m_pDialog->GetDlgItemAs<QAbstractButton>(kDependence);
    if (!box || !box->isChecked())
        SetType(CProps_HSx::kPowerConstant);
}

void CPowerTypeControl::OnJouleClicked()
{
    auto* joule = m_pDialog->GetDlgItemAs<QAbstractButton>(kJoule);
    // Without a part GetPowerType gives 0, so the comparison with the Joule type also keeps
    // SetType from being reached with a null part.
    if (GetPowerType() == CProps_HSx::kPowerJoule && joule && !joule->isChecked())
        SetType(CProps_HSx::kPowerConstant);
}

void CPowerTypeControl::OnEditJoule()
{
    if (!m_pPart)
        return;
    // The Joule dialog takes its document from the owner, and gets null when the host is not a
    // property dialog.
    auto* owner = dynamic_cast<CPropDlgBase*>(m_pDialog);
    CPropDlgJoule dialog(m_pPart, owner ? owner->GetDocument() : nullptr, m_pDialog);
    dialog.DoModal();
}

void CPowerTypeControl::OnDependenceChanged(int checkId)
{
    if (checkId != kDependence || !m_pPart)
        return;
    auto* box = m_pDialog->GetDlgItemAs<QAbstractButton>(kDependence);
    const int type = GetPowerType();
    // Only the two table types react. A notice that arrives after the type has already become
    // constant or Joule changes nothing.
    if (box && !box->isChecked() &&
        (type == CProps_HSx::kPowerTemperatureDependent || type == CProps_HSx::kPowerTimeDependent))
        SetType(CProps_HSx::kPowerConstant);
}

void CPowerTypeControl::Apply()
{
    if (!m_pPart || !m_pEdit)
        return;
    const int type = GetPowerType();
    // GetPowerType maps a missing or unknown mode to 0, so writing it back replaces a stored value
    // outside 0 to 3.
    m_pPart->SetPowerMode(type);
    const CDependentPropImpl& edited = m_pEdit->GetCurrent();
    if (type == CProps_HSx::kPowerTimeDependent && m_bTransientRun) {
        m_pPart->GetPower().Assign(edited);
        // The power not being edited receives just the constant, which keeps the two in agreement
        // whichever is read.
        m_pPart->GetTemperaturePower().SetConstant(m_pPart->GetPower().GetValue());
    } else if (type == CProps_HSx::kPowerTimeDependent) {
        // A steady run does not use the power over time: only the shared constant is taken, and
        // its table is not put into the temperature-dependent power.
        m_pPart->GetTemperaturePower().SetConstant(edited.GetValue());
        m_pPart->GetPower().SetConstant(edited.GetValue());
    } else {
        // Constant, temperature-dependent and Joule power all come here. A constant of 40 W goes
        // into the temperature-dependent power whole, and the power over time then gets the same
        // 40 W.
        m_pPart->GetTemperaturePower().Assign(edited);
        m_pPart->GetPower().SetConstant(m_pPart->GetTemperaturePower().GetValue());
    }
}

bool CPowerTypeControl::OnCmdMsg(int id, int code)
{
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case kMenuButton:
        OnMenuButton();
        return true;
    case kJoule:
        OnJouleClicked();
        return true;
    case kEditJoule:
        OnEditJoule();
        return true;
    // Clicks on kDependence are not claimed here; their effect comes back through
    // OnDependenceChanged.
    default:
        return false;
    }
}
