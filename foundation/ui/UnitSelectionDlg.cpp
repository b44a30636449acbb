/*
 * Lists the units of one quantity, each item carrying its unit index as data, and writes the
 * chosen index straight into the quantity on OK or a double-click.
 */
#include "foundation/ui/UnitSelectionDlg.h"

#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/ListControls.h"
#include "platform/Prompt.h"

#include <QtWidgets/QListWidget>

CUnitSelectionDlg::CUnitSelectionDlg(CUnitsQuantity* quantity, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_quantity(quantity)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    MapNotify(kUnitList, LBN_DBLCLK, [this] { OnOK(); });
}

void CUnitSelectionDlg::BuildTemplate(CDlgBuilder& b)
{
    b.ListBox(kUnitList);
    b.BeginRow();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.EndRow();
}

bool CUnitSelectionDlg::OnInitDialog()
{
    auto* list = GetDlgItemAs<QListWidget>(kUnitList);
    BeginListBoxRefill(list);
    // Without a quantity the list stays empty, and OnOK then changes nothing.
    if (m_quantity) {
        for (int i = 0; i < m_quantity->GetUnitCount(); ++i)
            AddListBoxItem(list, m_quantity->GetUnit(i)->m_name, i);
        SelectListBoxItemByData(list, m_quantity->GetCurrentIndex());
    }
    EndRedrawAndInvalidate(list);
    return true;
}

void CUnitSelectionDlg::OnOK()
{
    EndDialog(IDOK);
    intptr_t unit = -1;
    // The selection is read after EndDialog, so this relies on the list control outliving that
    // call.
    if (m_quantity && GetListBoxSelData(GetDlgItemAs<QListWidget>(kUnitList), &unit))
        m_quantity->SetCurrentIndex(static_cast<int>(unit));
}
