/*
 * Ties one temperature field, its table option and its unit label to a host dialog. Attach has to
 * come first, because Validate and Enable use the dialog it stores.
 */
#include "dialogs/kinds/OutsideTemperatureEdit.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringIds.h"

void COutsideTemperatureEdit::BuildLine(CDlgBuilder& b)
{
    b.Label(kLabel, QStringLiteral("&Temperature (%s)"));
    b.BeginRow();
    b.Edit(kTemperature);
    b.CheckBox(kTransient, QStringLiteral("Transient"));
    b.EndRow();
}

void COutsideTemperatureEdit::Attach(CUtilDlgBase* dialog, IUnitLabelListener* listener,
                                     const CDependentPropImpl& value, bool transient)
{
    m_pDialog = dialog;
    m_edit.Bind(dialog, kTemperature, kTransient, dialog->GetUnitsTable(), CUnitsTable::qTemperature, false);
    // Without this call a steady run has no time table to offer, only the constant.
    if (transient)
        m_edit.EnableTable(IDS_TRANSIENT_TEMPERATURE, IDS_COLUMN_TEMPERATURE, IDS_TIME, CUnitsTable::qTime, false);
    m_edit.BuildCommandMap();
    m_edit.GetPlainValue().Assign(value);
    dialog->AddCmdTarget(&m_edit);
    m_label.Attach(dialog, kLabel, CUnitsTable::qTemperature, dialog->GetUnitsTable(), listener);
}

bool COutsideTemperatureEdit::Validate()
{
    // Checking the minimum covers a whole table at once: entries of 300 K and -1 K are refused for
    // the -1, and the focus goes where the edit says.
    return ValidateGreaterOrEqual(m_edit.GetCurrent().GetMinValue(), 0.0, m_pDialog->GetUnitsTable(),
                                  CUnitsTable::qTemperature, m_pDialog, m_edit.GetFocusId());
}

void COutsideTemperatureEdit::Enable(bool enable)
{
    m_edit.Enable(enable, true);
    EnableDlgItem(m_pDialog, kLabel, enable);
}
