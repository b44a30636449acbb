/*
 * Moves values between dialog members and controls, and lets number fields remember the exact
 * value behind their rounded text. A DDX function first prepares its control, which records where
 * a failure sends the focus, and then loads or saves by m_bSaveAndValidate. The number exchanges
 * share ExchangeValue, which rests on ShowFieldValue and ReadFieldValue; these keep their memory
 * in dynamic properties of the widget itself. A refused field throws out of the whole exchange, so
 * members saved before it keep their new values and later ones stay as they were.
 */
#include "foundation/ui/DataExchange.h"

#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/DlgItems.h"
#include "model/services/UiOperations.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFileInfo>
#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace {

// What a field reads and writes: an edit's text (a number in its display form).
QString FieldText(const QWidget* dialog, int id)
{
    return GetWindowText(GetDlgItem(dialog, id));
}

void SetFieldText(QWidget* dialog, int id, const QString& text)
{
    SetWindowText(GetDlgItem(dialog, id), text);
}

// What a field remembers of the value it was last shown from.
constexpr const char* kShownTextProperty = "fxShownText";
constexpr const char* kShownValueProperty = "fxShownValue";
// Kept beside the value so that a field shown for one quantity and read as another is parsed from
// its text instead of answering a value of the wrong kind.
constexpr const char* kShownQuantityProperty = "fxShownQuantity";

// Loading: the value shown in unit `unit` of q (-1: the current unit; no table: as it is).
// Saving: the field read back the same way.
void ExchangeValue(CDataExchange& dx, int id, double& value, const CUnitsTable* table, int q, int unit,
                   bool allowExpression)
{
    QWidget* field = dx.PrepareEditCtrl(id);
    if (!dx.m_bSaveAndValidate) {
        ShowFieldValue(field, FormatFieldUnitValueInUnit(value, table, q, unit), value, q);
        return;
    }
    // Read into a local, so that the caller's member still has its old value when Fail throws.
    double read = 0;
    if (!ReadFieldValue(field, table, q, unit, allowExpression, &read)) {
        ShowNumberEntryError(allowExpression);
        dx.Fail();
    }
    value = read;
}

} // namespace

CDataExchange::CDataExchange(CDialogBase* dialog, bool saveAndValidate)
    : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate)
{
}

QWidget* CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = id;
    // Cleared here so that an edit prepared earlier does not make a failure on this control select
    // text. PrepareEditCtrl sets it again, and must do so after this call.
    m_bEditLastControl = false;
    return GetDlgItem(m_pDlgWnd, id);
}

QWidget* CDataExchange::PrepareEditCtrl(int id)
{
    QWidget* control = PrepareCtrl(id);
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail()
{
    // The throw leaves DoDataExchange from whatever depth it has reached. CDialogBase::UpdateData
    // catches it, so an exchange that can fail has to run inside that call.
    throw TDataExchangeFailure{m_pDlgWnd, m_idLastControl, m_bEditLastControl};
}

void DDX_Number(CDataExchange& dx, int id, double& value, bool allowExpression)
{
    // No table and a quantity of -1 mark a plain number. SetDlgItemNumber and GetDlgItemNumber use
    // the same -1, so they share the remembered value with this function on one field.
    ExchangeValue(dx, id, value, nullptr, -1, -1, allowExpression);
}

void DDX_UnitValue(CDataExchange& dx, int id, double& si, const CUnitsTable* table, int q, bool allowExpression)
{
    ExchangeValue(dx, id, si, table, q, -1, allowExpression);
}

void DDX_UnitValueInUnit(CDataExchange& dx, int id, double& si, const CUnitsTable* table, int q, int unit,
                         bool allowExpression)
{
    ExchangeValue(dx, id, si, table, q, unit, allowExpression);
}

void DDX_Int(CDataExchange& dx, int id, int32_t& value)
{
    dx.PrepareEditCtrl(id);
    if (!dx.m_bSaveAndValidate) {
        SetFieldText(dx.m_pDlgWnd, id, QString::number(value));
        return;
    }
    const QString text = FieldText(dx.m_pDlgWnd, id).trimmed();
    // An overlong text must skip toInt, which would set ok anew and could accept a long row of
    // leading zeros. Texts such as "12.5" or "3000000000", and an empty one, fail in toInt itself.
    bool ok = text.size() < kFieldTextLength;
    const int read = ok ? text.toInt(&ok) : 0;
    if (!ok)
        DDX_FailWithMessage(dx, id, IDP_ENTER_INTEGER);
    value = read;
}

void DDX_Text(CDataExchange& dx, int id, QString& text)
{
    dx.PrepareEditCtrl(id);
    if (dx.m_bSaveAndValidate)
        text = FieldText(dx.m_pDlgWnd, id);
    else
        SetFieldText(dx.m_pDlgWnd, id, text);
}

void DDX_Check(CDataExchange& dx, int id, int& state)
{
    auto* box = dynamic_cast<QCheckBox*>(dx.PrepareCtrl(id));
    // A missing control, or one of another class, leaves the state untouched in both directions.
    if (!box)
        return;
    if (dx.m_bSaveAndValidate) {
        state = box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
        return;
    }
    // The mode is not switched off again here: after a load of 2, a later load of 0 or 1 still
    // lets the user click through to the third state.
    if (state == 2)
        box->setTristate(true);
    box->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void DDX_Radio(CDataExchange& dx, int firstId, int& index)
{
    // Makes the first button the target of a failure raised after this call, whichever button is
    // checked.
    dx.PrepareCtrl(firstId);
    if (dx.m_bSaveAndValidate)
        index = GetRadioGroupIndex(dx.m_pDlgWnd, firstId);
    else
        SetRadioGroupIndex(dx.m_pDlgWnd, firstId, index);
}

void DDX_CBIndex(CDataExchange& dx, int id, int& index)
{
    auto* combo = dynamic_cast<QComboBox*>(dx.PrepareCtrl(id));
    if (!combo)
        return;
    if (dx.m_bSaveAndValidate) {
        index = combo->currentIndex();
        return;
    }
    // Keeps the combo box's signals from reaching handlers while it is loaded; they are let
    // through again when the function returns.
    const QSignalBlocker quiet(combo);
    // With five entries, index 5 selects nothing, and a save without a new choice then stores -1
    // in the member.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void DDX_FailWithMessage(CDataExchange& dx, int id, uint32_t messageId)
{
    // Prepared again, so that a dialog's own check made after several fields sends the focus to
    // this one and not to the field exchanged last.
    dx.PrepareEditCtrl(id);
    ShowResWarning(dx.m_pDlgWnd, messageId);
    dx.Fail();
}

void DDX_FailCtrlWithMessage(CDataExchange& dx, int id, uint32_t messageId)
{
    dx.PrepareCtrl(id);
    ShowResWarning(dx.m_pDlgWnd, messageId);
    dx.Fail();
}

// Prepares no control itself, so the exchange of the name's field has to come directly before this
// call for the focus to land there.
void DDV_FileReadable(CDataExchange& dx, const QString& fileName, int messageId)
{
    if (!dx.m_bSaveAndValidate)
        return;
    // A name that can be opened for reading: neither a folder nor a file the user may not read.
    const QFileInfo info(fileName);
    if (!fileName.isEmpty() && info.exists() && !info.isDir() && info.isReadable())
        return;
    const QString text = messageId == -1 ? QStringLiteral("Unable to read from the specified file.")
                                         : LoadString(static_cast<uint32_t>(messageId));
    AfxMessageBox(text, MB_OK, messageId == -1 ? 0 : static_cast<uint32_t>(messageId));
    dx.Fail();
}

void ShowFieldValue(QWidget* field, const QString& text, double value, int q)
{
    if (!field)
        return;
    SetWindowText(field, text);
    // The text as the control holds it (a line edit may cut it to its length).
    field->setProperty(kShownTextProperty, GetWindowText(field));
    // This is the value before formatting, in SI for the unit fields here, so neither rounding nor
    // unit conversion touches it.
    field->setProperty(kShownValueProperty, value);
    field->setProperty(kShownQuantityProperty, q);
}

bool ReadFieldValue(const QWidget* field, const CUnitsTable* table, int q, int unit, bool allowExpression,
                    double* value)
{
    const QString text = GetWindowText(field);
    if (field) {
        const QVariant shown = field->property(kShownTextProperty);
        // A value 1.23456 shown as "1.235" comes back as 1.23456 while the text stands, even if
        // the user retypes the same characters; "1.236" is parsed. A field never filled through
        // ShowFieldValue has no valid property and is parsed too. The unit is not compared,
        // because the remembered value does not depend on the unit it was shown in.
        const double kept = field->property(kShownValueProperty).toDouble();
        // A value that is no number is read from its text, and so refused, as before.
        if (shown.isValid() && shown.toString() == text && field->property(kShownQuantityProperty).toInt() == q &&
            std::isfinite(kept)) {
            *value = kept;
            return true;
        }
    }
    return ParseFieldUnitValueInUnit(text, table, q, unit, allowExpression, value);
}

bool GetDlgItemNumber(const QWidget* dialog, int id, double* value, bool allowExpression)
{
    return ReadFieldValue(GetDlgItem(dialog, id), nullptr, -1, -1, allowExpression, value);
}

bool GetDlgItemUnitValue(const QWidget* dialog, int id, double* si, const CUnitsTable* table, int q,
                         bool allowExpression)
{
    return ReadFieldValue(GetDlgItem(dialog, id), table, q, -1, allowExpression, si);
}

void SetDlgItemNumber(QWidget* dialog, int id, double value)
{
    ShowFieldValue(GetDlgItem(dialog, id), FormatFieldNumber(value), value, -1);
}

void SetDlgItemUnitValue(QWidget* dialog, int id, double si, const CUnitsTable* table, int q)
{
    // The reader must ask for the same q to get this exact value back; with another one it parses
    // the text.
    ShowFieldValue(GetDlgItem(dialog, id), FormatFieldUnitValue(si, table, q), si, q);
}
