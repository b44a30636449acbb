/*
 * Shows the quantities of a units table with their current units and changes that table directly
 * while the dialog is open. OnInitDialog saves the current unit indices; OnSelect, OnEdit and
 * OnDefault then write to the table and refresh the unit column, and OnCancel sets the saved
 * indices back. Edited unit lists are not undone by that, so OnEdit notes them in m_listsEdited.
 * EditUnits wraps the dialog in the unit broadcasts and reads that flag after the dialog has
 * closed.
 */
#include "foundation/ui/UnitsSetupDlg.h"

#include "foundation/AppFacade.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ListControls.h"
#include "foundation/ui/UnitSelectionDlg.h"
#include "foundation/ui/UnitsEditDlg.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace {

// Holds the quantity's index in the table. The list sorts its rows, so row 0 may well be quantity
// 5, and a row number must not be used as an index.
constexpr int kDataRole = Qt::UserRole;

} // namespace

CUnitsSetupDlg::CUnitsSetupDlg(CUnitsTable* table, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_table(table)
{
    SetHelpSection(QStringLiteral("properties"));
    setWindowTitle(QStringLiteral("Units Setup"));
    MapCommand(kSelect, [this] { OnSelect(); });
    MapCommand(kEdit, [this] { OnEdit(); });
    MapCommand(kDefault, [this] { OnDefault(); });
    MapNotify(kQuantityList, NM_DBLCLK, [this] { OnSelect(); });
}

void CUnitsSetupDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.ListView(kQuantityList, {LoadString(IDS_VARIABLES_COLUMN), LoadString(IDS_UNITS_COLUMN)},
               EListView::kSortedAscending);
    b.BeginColumn();
    b.Button(kSelect, QStringLiteral("&Select"));
    b.Button(kEdit, QStringLiteral("&Edit"));
    b.Button(kDefault, QStringLiteral("&Default"));
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    b.StandardButtons(true);
}

QTreeWidget* CUnitsSetupDlg::List() const
{
    return GetDlgItemAs<QTreeWidget>(kQuantityList);
}

bool CUnitsSetupDlg::OnInitDialog()
{
    if (!m_table)
        return false;
    m_listsEdited = false;
    // One entry per quantity, at the quantity's own index, saved before the user can change
    // anything.
    m_savedIndices.clear();
    for (int q = 0; q < m_table->GetQuantityCount(); ++q)
        m_savedIndices.push_back(m_table->GetQuantity(q)->GetCurrentIndex());
    // The two columns share the list's width 3 to 2.
    if (layout())
        layout()->activate();
    // Read after the layout has been activated, so that it is the laid-out width. A width of 300
    // gives columns of 170 and 110; a very narrow list still gets 20 for each.
    const int width = List()->viewport()->width();
    List()->setColumnWidth(0, std::max(20, width * 3 / 5 - 10));
    List()->setColumnWidth(1, std::max(20, width * 2 / 5 - 10));
    // With the rows gone FillList finds no selection to remember and selects the first row.
    List()->clear();
    FillList();
    return true;
}

int CUnitsSetupDlg::SelectedQuantity() const
{
    const int row = GetListViewSelRow(List());
    return row < 0 ? -1 : List()->topLevelItem(row)->data(0, kDataRole).toInt();
}

void CUnitsSetupDlg::FillList()
{
    QTreeWidget* list = List();
    // Must be read before the rows are cleared, as the selection goes with them.
    const int remembered = SelectedQuantity();
    DisableRedraw(list);
    {
        // Keeps the list quiet only while the rows are replaced; the selection below is made with
        // signals on again.
        const QSignalBlocker quiet(list);
        list->clear();
        for (int q = 0; q < m_table->GetQuantityCount(); ++q) {
            auto* row = new QTreeWidgetItem({m_table->GetQuantity(q)->GetName(), m_table->GetCurrentUnitName(q)});
            row->setData(0, kDataRole, q);
            list->addTopLevelItem(row); // the list sorts by name
        }
    }
    // The remembered quantity is looked up by its data because sorting may have moved its row.
    // When none was selected, -1 matches no row and the first one is taken; an empty list gets -1.
    int select = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->data(0, kDataRole).toInt() == remembered)
            select = row;
    SelectListViewRow(list, list->topLevelItemCount() > 0 ? select : -1);
    EndRedrawAndInvalidate(list);
}

void CUnitsSetupDlg::ShowCurrentUnit(int row)
{
    QTreeWidgetItem* item = List()->topLevelItem(row);
    // The item is null for a row outside the list, such as the -1 of a missing selection.
    if (item)
        item->setText(1, m_table->GetCurrentUnitName(item->data(0, kDataRole).toInt()));
}

void CUnitsSetupDlg::OnSelect()
{
    const int q = SelectedQuantity();
    if (q < 0)
        return;
    CUnitSelectionDlg dlg(m_table->GetQuantity(q), this);
    if (dlg.DoModal() == IDOK)
        ShowCurrentUnit(GetListViewSelRow(List()));
}

void CUnitsSetupDlg::OnEdit()
{
    const int q = SelectedQuantity();
    if (q < 0)
        return;
    CUnitsEditDlg dlg(m_table->GetQuantity(q), this);
    if (dlg.DoModal() == IDOK) {
        // Set on OK only, because Cancel in that dialog puts the old units back itself.
        m_listsEdited = true;
        ShowCurrentUnit(GetListViewSelRow(List()));
    }
}

void CUnitsSetupDlg::OnDefault()
{
    // Takes effect in the table at once; OnCancel can still return to the units that were current
    // before.
    m_table->ResetToFirstUnits();
    DisableRedraw(List());
    for (int row = 0; row < List()->topLevelItemCount(); ++row)
        ShowCurrentUnit(row);
    EndRedrawAndInvalidate(List());
}

// When OnInitDialog found no table, m_savedIndices is empty and the loop ends before m_table is
// used.
void CUnitsSetupDlg::OnCancel()
{
    // "Edit Units" may have shortened a list since the index was saved.
    for (int q = 0; q < static_cast<int>(m_savedIndices.size()) && q < m_table->GetQuantityCount(); ++q) {
        CUnitsQuantity* quantity = m_table->GetQuantity(q);
        const int last = quantity->GetUnitCount() - 1;
        // A saved index of 4 in a list cut to three units becomes 2. For an empty list last is -1,
        // and std::max keeps the bounds of std::clamp in order.
        quantity->SetCurrentIndex(std::clamp(m_savedIndices[static_cast<size_t>(q)], 0, std::max(last, 0)));
    }
    CDialogBase::OnCancel();
}

bool EditUnits(QWidget* parent)
{
    CAppFacade& app = GetAppFacade();
    // Sent before the dialog opens, because its buttons change the table while it is still
    // running.
    BroadcastUnitChanging();
    CUnitsSetupDlg dlg(app.GetUnitsTable(), parent);
    const bool ok = dlg.DoModal() == IDOK;
    // Lists confirmed in "Edit Units" stay changed on Cancel: the dialogs open now would read
    // their texts with the new factors unless told.
    if (ok || dlg.WereUnitListsEdited()) {
        app.OnUnitsChanged(); // hint 0x2 and the table stored
        BroadcastUnitChanged();
    }
    return ok;
}
