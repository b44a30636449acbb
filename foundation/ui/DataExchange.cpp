#include "foundation/ui/DataExchange.h"

#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/DlgItems.h"
#include "model/services/UiOperations.h"
#include "platform/StringTable.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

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

// Saving: the field read in unit `unit` of q (-1: the current unit; no table: as it is).
void ExchangeValue(CDataExchange& dx, int id, double& value, const CUnitsTable* table, int q, int unit,
                   bool allowExpression)
{
    dx.PrepareEditCtrl(id);
    if (!dx.m_bSaveAndValidate) {
        SetFieldText(dx.m_pDlgWnd, id, FormatFieldUnitValueInUnit(value, table, q, unit));
        return;
    }
    double read = 0;
    if (!ParseFieldUnitValueInUnit(FieldText(dx.m_pDlgWnd, id), table, q, unit, allowExpression, &read)) {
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
    throw TDataExchangeFailure{m_pDlgWnd, m_idLastControl, m_bEditLastControl};
}

void DDX_Number(CDataExchange& dx, int id, double& value, bool allowExpression)
{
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
    static constexpr uint32_t kEnterInteger = 40401;
    dx.PrepareEditCtrl(id);
    if (!dx.m_bSaveAndValidate) {
        SetFieldText(dx.m_pDlgWnd, id, QString::number(value));
        return;
    }
    const QString text = FieldText(dx.m_pDlgWnd, id).trimmed();
    bool ok = text.size() < kFieldTextLength;
    const int read = ok ? text.toInt(&ok) : 0;
    if (!ok)
        DDX_FailWithMessage(dx, id, kEnterInteger);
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
    if (!box)
        return;
    if (dx.m_bSaveAndValidate) {
        state = box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
        return;
    }
    if (state == 2)
        box->setTristate(true);
    box->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void DDX_Radio(CDataExchange& dx, int firstId, int& index)
{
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
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void DDX_FailWithMessage(CDataExchange& dx, int id, uint32_t messageId)
{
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

bool GetDlgItemNumber(const QWidget* dialog, int id, double* value, bool allowExpression)
{
    return ParseFieldNumber(FieldText(dialog, id), allowExpression, value);
}

bool GetDlgItemUnitValue(const QWidget* dialog, int id, double* si, const CUnitsTable* table, int q,
                         bool allowExpression)
{
    return ParseFieldUnitValue(FieldText(dialog, id), table, q, allowExpression, si);
}

void SetDlgItemNumber(QWidget* dialog, int id, double value)
{
    SetFieldText(dialog, id, FormatFieldNumber(value));
}

void SetDlgItemUnitValue(QWidget* dialog, int id, double si, const CUnitsTable* table, int q)
{
    SetFieldText(dialog, id, FormatFieldUnitValue(si, table, q));
}
