/*
 * Lists pairs of grid lines that lie too close together and carries out the fixes for them.
 * Refresh stores a typed threshold, lets m_fixes collect the warnings and turns them into rows.
 * Each row carries its warning index, through which sorting, selection and fixing find the data
 * again. ShowSelection passes the chosen index to m_fixes and fills the two line lists. A fix
 * changes the document inside an edit scope and then calls AfterFix, through which the dialog
 * repeats the checks and refreshes this page, so an index taken before a fix must not be used
 * after it.
 */
#include "checks/ui/ModelErrorsCSpcPage.h"

#include "checks/ModelErrorSettings.h"
#include "checks/ui/AnchorTolUpdateDlg.h"
#include "checks/ui/ModelErrorsDlg.h"
#include "dialogs/SortedHeaderCtrl.h"
#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "document/ProjectSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ListControls.h"
#include "model/services/ObjectGridBase.h"
#include "model/services/UiOperations.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>
#include <QtCore/QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLengthQ = CUnitsTable::qLength;
constexpr uint32_t kColumnTitles[5] = {961, 1038, 1039, 1040, 1041};
constexpr int kColumnWidths[6] = {85, 40, 64, 64, 64, 0};
constexpr double kMinThreshold = 1e-7;
constexpr double kMaxThreshold = 0.1;
constexpr double kSmallDistance = 1e-4; // m: closer pairs show two digits
const char kAxisLetters[3] = {'X', 'Y', 'Z'};

// The row's warning index, kept with the row.
constexpr int kWarningRole = Qt::UserRole;

} // namespace

CModelErrorsCSpcPage::CModelErrorsCSpcPage(CFernixDoc& doc, const CUnitsTable*, uint32_t, CModelErrorsDlg* dialog)
    : CModelErrorsBasePage(doc), m_pDialog(dialog), m_fixes(doc), m_editableText(LoadString(IDS_EDITABLE_GRID_LINE))
{
    MapNotify(kList, LVN_ITEMCHANGED, [this] { ShowSelection(); });
    MapNotify(kLowerList, LBN_DBLCLK, [this] { OnLineListDblClk(false); });
    MapNotify(kUpperList, LBN_DBLCLK, [this] { OnLineListDblClk(true); });
    MapCommand(kFixAll, [this] { OnFixAll(); });
    MapCommand(kFixSelected, [this] { OnFixSelected(); });
    MapNotify(kThreshold, EN_CHANGE, [this] { m_bEdited = m_bEdited || !m_bLoading; });
}

void CModelErrorsCSpcPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Closely Spaced Grids"));
    b.Label(kListLabel, QStringLiteral("&List (%s)"));
    QStringList titles;
    for (const uint32_t id : kColumnTitles)
        titles << LoadString(id);
    // The sixth column, the zone path, has no title of its own but needs an entry here, or the
    // list would have only five columns.
    titles << QString();
    QTreeWidget* list = b.ListView(kList, titles);
    list->setHeader(new CSortedHeaderCtrl(false, -1, list));
    list->header()->setSectionsClickable(true);
    for (int c = 0; c < 6; ++c)
        list->header()->resizeSection(c, kColumnWidths[c]);
    list->setColumnHidden(kColPath, true);
    b.BeginRow();
    b.BeginColumn();
    b.BeginRow();
    b.Label(kLowerLabel, QStringLiteral("Mi&n Line %s: %.10g"));
    b.Stretch();
    b.Label(kLowerCount, QStringLiteral("0"));
    b.EndRow();
    b.ListBox(kLowerList);
    b.EndColumn();
    b.BeginColumn();
    b.BeginRow();
    b.Label(kUpperLabel, QStringLiteral("Ma&x Line %s: %.10g"));
    b.Stretch();
    b.Label(kUpperCount, QStringLiteral("0"));
    b.EndRow();
    b.ListBox(kUpperList);
    b.EndColumn();
    b.EndRow();
    b.BeginRow();
    b.Button(kFixAll, QStringLiteral("&Fix All"));
    b.Button(kFixSelected, QStringLiteral("Fix &Selected"));
    b.Stretch();
    b.Label(kThresholdLabel, QStringLiteral("&Threshold:"));
    b.Edit(kThreshold);
    b.EndRow();
    b.EndGroup();
}

QTreeWidget* CModelErrorsCSpcPage::GetList() const
{
    return GetDlgItemAs<QTreeWidget>(kList);
}

bool CModelErrorsCSpcPage::OnInitDialog()
{
    m_listLabel.Attach(this, kListLabel, kLengthQ, m_pUnitsTable, this);
    LoadFromModel();
    if (const CProjectSettings* project = m_doc.GetProjectSettings())
        m_dThreshold = project->m_dCloseSpacingThreshold;
    // The label texts from the template serve as format strings. They must be saved before the
    // first Refresh, because ShowLine overwrites the labels.
    m_lineFormats[0] = GetDlgItemText(kLowerLabel);
    m_lineFormats[1] = GetDlgItemText(kUpperLabel);
    if (QTreeWidget* list = GetList())
        connect(list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
            if (column >= kColZone && column <= kColDistance)
                OnHeaderClick(column);
        });
    if (!CModelErrorsBasePage::OnInitDialog())
        return false;
    // Writes the threshold just read from the project into the field and clears the edited mark,
    // so the Refresh that follows has nothing to store.
    UpdateData(false);
    Refresh();
    return true;
}

void CModelErrorsCSpcPage::LoadFromModel()
{
    m_listLabel.UpdateUnitText();
}

void CModelErrorsCSpcPage::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate) {
        // Filling the field can raise the same change notice as typing; the flag keeps the handler
        // from taking it for an edit.
        m_bLoading = true;
        DDX_Number(dx, kThreshold, m_dThreshold);
        m_bLoading = false;
        m_bEdited = false;
        return;
    }
    // An untouched field is not read back, so the stored threshold is not replaced by its
    // displayed text.
    if (!m_bEdited)
        return;
    DDX_Number(dx, kThreshold, m_dThreshold);
    // Both limits are allowed values: 1e-7 and 0.1 pass, 0.2 is refused. A value below the minimum
    // fails at once and is not compared with the maximum.
    if (!(ValidateGreaterOrEqual(m_dThreshold, kMinThreshold, nullptr, -1, this, kThreshold) &&
          ValidateLessOrEqual(m_dThreshold, kMaxThreshold, nullptr, -1, this, kThreshold)))
        dx.Fail();
}

bool CModelErrorsCSpcPage::ApplySettings()
{
    if (!m_bEdited)
        return true;
    // On a refusal the edited mark stays set, so the next attempt reads and checks the field
    // again.
    if (!UpdateData(true))
        return false;
    m_bEdited = false;
    CProjectSettings* project = m_doc.GetProjectSettings();
    // Typing the stored value again opens no edit scope and so adds no undo step.
    if (project && m_dThreshold != project->m_dCloseSpacingThreshold) {
        // The project settings are in the undo snapshot: a change without a step of its own would
        // be put back by the Undo of an earlier edit.
        CDocEditScope change(m_doc);
        m_doc.GetProjectSettings()->m_dCloseSpacingThreshold = m_dThreshold;
        change.Commit();
    }
    return true;
}

bool CModelErrorsCSpcPage::Refresh()
{
    if (!ApplySettings())
        return false;
    QTreeWidget* list = GetList();
    if (!list)
        return true;
    // Painting is off while the rows are replaced; each way out below must turn it on again, or
    // the list would stay frozen.
    list->setUpdatesEnabled(false);
    list->clear();
    m_fixes.CollectWarnings();
    // The store's count for this category decides whether there is anything to show, and with no
    // findings neither rows nor zones are built.
    const bool any = m_pStore && m_pStore->CountErrors(kCategory) != 0;
    EnableDlgItem(this, kFixAll, any);
    if (!any) {
        EnableDlgItem(this, kFixSelected, false);
        list->setUpdatesEnabled(true);
        ShowSelection();
        return true;
    }
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(m_fixes.GetWarnings().size()));
    for (int i = 0; i < static_cast<int>(m_fixes.GetWarnings().size()); ++i)
        rows << MakeRow(i);
    // Sorted before the view holds them: one insertion of all rows.
    if (m_sortColumn >= 0)
        SortItems(rows);
    list->addTopLevelItems(rows);
    list->setUpdatesEnabled(true);
    m_fixes.CollectZones();
    // The old rows are gone, so the line lists and the Fix Selected button must be brought into
    // step with the new selection state.
    ShowSelection();
    list->viewport()->update();
    return true;
}

// Builds a row that no view owns yet; the caller must add it to the list. The texts are in display
// units, but sorting goes back to the warning's own values through the stored index.
QTreeWidgetItem* CModelErrorsCSpcPage::MakeRow(int index) const
{
    const CCloseSpcWarning& w = m_fixes.GetWarnings()[static_cast<size_t>(index)];
    const CUnitsTable* units = m_pUnitsTable;
    const auto length = [&](double x, bool difference) { return units ? units->FromSI(kLengthQ, x, difference) : x; };
    const double distance = w.line2 - w.line1;
    // The limit is tested in metres, so the choice of format does not depend on the display unit.
    // A distance of 0.0000567 m shown in millimetres becomes 0.0567 and prints as 0.057.
    const char* distanceFormat = distance >= kSmallDistance ? "%.10g" : "%.2g";
    auto* row = new QTreeWidgetItem({w.zoneName, QString(QChar::fromLatin1(kAxisLetters[std::clamp(w.axis, 0, 2)])),
                                     QString::asprintf("%.10g", length(w.line1, false)),
                                     QString::asprintf("%.10g", length(w.line2, false)),
                                     QString::asprintf(distanceFormat, length(distance, true)), w.zonePath});
    row->setData(0, kWarningRole, index);
    return row;
}

std::vector<int> CModelErrorsCSpcPage::RowOrder() const
{
    std::vector<int> order;
    if (const QTreeWidget* list = GetList())
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            order.push_back(list->topLevelItem(i)->data(0, kWarningRole).toInt());
    return order;
}

// Takes warning indexes, not row numbers. An index out of range, or no sort column, compares as
// equal. For distances of 0.002 and 0.001 the result is 1 when ascending and -1 when descending.
int CModelErrorsCSpcPage::CompareRows(int a, int b) const
{
    const auto& warnings = m_fixes.GetWarnings();
    const int count = static_cast<int>(warnings.size());
    if (a < 0 || b < 0 || a >= count || b >= count)
        return 0;
    const CCloseSpcWarning& x = warnings[static_cast<size_t>(a)];
    const CCloseSpcWarning& y = warnings[static_cast<size_t>(b)];
    const auto sign = [](double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; };
    int result = 0;
    switch (m_sortColumn) {
    case kColZone: result = x.zoneName.compare(y.zoneName, Qt::CaseInsensitive); break;
    case kColAxis: result = x.axis - y.axis; break;
    case kColMin: result = sign(x.line1 - y.line1); break;
    case kColMax: result = sign(x.line2 - y.line2); break;
    case kColDistance: result = sign((x.line2 - x.line1) - (y.line2 - y.line1)); break;
    default: break;
    }
    result = result < 0 ? -1 : result > 0 ? 1 : 0;
    return m_bAscending ? result : -result;
}

void CModelErrorsCSpcPage::SortItems(QList<QTreeWidgetItem*>& rows) const
{
    // The sort is stable and descending order negates the comparison instead of reversing the
    // list, so equal rows keep their earlier order both ways. Sorting by minimum and then by zone
    // leaves each zone's rows ordered by minimum.
    std::stable_sort(rows.begin(), rows.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return CompareRows(a->data(0, kWarningRole).toInt(), b->data(0, kWarningRole).toInt()) < 0;
    });
    if (auto* header = dynamic_cast<CSortedHeaderCtrl*>(GetList()->header()))
        header->SetSortColumn(m_sortColumn, m_bAscending);
}

void CModelErrorsCSpcPage::SortRows()
{
    QTreeWidget* list = GetList();
    if (!list)
        return;
    // Must be read before the rows are taken out, since the selection goes with them. The warnings
    // are not collected again here, so the index still names the same warning afterwards.
    const int selected = SelectedWarning();
    // With the list's signals blocked, moving the rows does not cause a refill of the line lists
    // for a selection that ends up unchanged.
    const QSignalBlocker quiet(list);
    // takeChildren passes ownership of the rows to this method until addTopLevelItems gives them
    // back to the list.
    QList<QTreeWidgetItem*> rows = list->invisibleRootItem()->takeChildren();
    SortItems(rows);
    list->addTopLevelItems(rows);
    for (QTreeWidgetItem* row : rows)
        if (row->data(0, kWarningRole).toInt() == selected) {
            list->setCurrentItem(row);
            list->scrollToItem(row);
        }
}

void CModelErrorsCSpcPage::OnHeaderClick(int column)
{
    // Compares with the previous column, so it must come before m_sortColumn is set. A first click
    // on a column sorts ascending, a second descending, a third ascending again.
    m_bAscending = column != m_sortColumn || !m_bAscending;
    m_sortColumn = column;
    SortRows();
}

// Returns the warning index of the first selected row, or -1 when nothing is selected or the index
// no longer fits the collected warnings.
int CModelErrorsCSpcPage::SelectedWarning() const
{
    const QTreeWidget* list = GetList();
    const QList<QTreeWidgetItem*> selected = list ? list->selectedItems() : QList<QTreeWidgetItem*>();
    if (selected.isEmpty())
        return -1;
    const int index = selected.front()->data(0, kWarningRole).toInt();
    return index >= 0 && index < static_cast<int>(m_fixes.GetWarnings().size()) ? index : -1;
}

bool CModelErrorsCSpcPage::RowsRemain() const
{
    const QTreeWidget* list = GetList();
    return list && list->topLevelItemCount() > 0;
}

// Shows one of the warning's two lines: its position in the label and what lies on it in the list.
// A null warning empties both. The position stays in SI units for the search and is converted only
// for the label.
void CModelErrorsCSpcPage::ShowLine(bool upper, const CCloseSpcWarning* w)
{
    const int labelId = upper ? kUpperLabel : kLowerLabel;
    const int countId = upper ? kUpperCount : kLowerCount;
    auto* list = GetDlgItemAs<QListWidget>(upper ? kUpperList : kLowerList);
    if (!list)
        return;
    BeginListBoxRefill(list);
    if (!w) {
        SetDlgItemText(labelId, QString());
        SetDlgItemText(countId, QStringLiteral("0"));
        EndRedrawAndInvalidate(list);
        return;
    }
    const double x = upper ? w->line2 : w->line1;
    const double shown = m_pUnitsTable ? m_pUnitsTable->FromSI(kLengthQ, x) : x;
    // The template text must hold %s and then %.10g, matching the letter and number passed below.
    // Axis 0 at 0.25 without a units table gives "Mi&n Line X: 0.25".
    const QByteArray format = m_lineFormats[upper ? 1 : 0].toLatin1();
    const char letter[2] = {kAxisLetters[std::clamp(w->axis, 0, 2)], 0};
    SetDlgItemText(labelId, QString::asprintf(format.constData(), letter, shown));
    int count = 0;
    IPreprocModelData& data = m_doc.GetModelData();
    CPreprocModelData* model = data.AsPreprocModelData();
    const CPreprocGrid* zone = model ? model->FindZoneByPath(w->zonePath, m_doc.GetPackageRoot()) : nullptr;
    if (model && zone) {
        std::vector<CPreprocObj*> objects;
        std::vector<CPreprocGrid*> zones;
        model->FindItemsAtLine(w->axis, x, objects, zones, zone);
        const CGroupObj* container = m_doc.GetCurrentContainer();
        QStringList listed;
        for (const CPreprocObj* object : objects) {
            const QString path = GetNodePath(object->m_pComp, container, false);
            if (!listed.contains(path)) {
                listed << path;
                list->addItem(path);
            }
        }
        for (const CPreprocGrid* sub : zones)
            if (const CGroupObj* group = sub->m_pGrid ? sub->m_pGrid->GetOwnerGroup() : nullptr)
                list->addItem(GetNodePath(group, container, false));
        // Counts what the search found, not what is listed. Three objects, two of them with the
        // same path, and one listed zone give 4 above three entries.
        count = static_cast<int>(objects.size() + zones.size());
        if (list->count() == 0) {
            // No object or zone makes this line: it is one the user placed.
            auto* item = new QListWidgetItem(m_editableText, list);
            item->setData(Qt::UserRole, 1);
            CModelErrorsCSpcFixes::TEditableLineTarget& target = m_fixes.GetEditableLineTarget();
            const CGroupObj* zoneGroup = zone->m_pGrid ? zone->m_pGrid->GetOwnerGroup() : nullptr;
            target.zonePath = zoneGroup ? GetNodePath(zoneGroup, container, false) : QString();
            // One target serves both lists, because the two lines belong to one warning and share
            // its zone and axis. Only the position differs, so it is kept per side in m_editableX.
            target.axis = w->axis;
            m_editableX[upper ? 1 : 0] = x;
        }
    }
    EndRedrawAndInvalidate(list);
    SetDlgItemText(countId, QString::number(count));
}

void CModelErrorsCSpcPage::ShowSelection()
{
    const int index = SelectedWarning();
    m_fixes.SetSelectedWarning(index);
    const CCloseSpcWarning* w = index >= 0 ? &m_fixes.GetWarnings()[static_cast<size_t>(index)] : nullptr;
    ShowLine(false, w);
    ShowLine(true, w);
    EnableDlgItem(this, kFixSelected, w != nullptr);
}

void CModelErrorsCSpcPage::OnLineListDblClk(bool upper)
{
    const auto* list = GetDlgItemAs<QListWidget>(upper ? kUpperList : kLowerList);
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    if (!item)
        return;
    // Told by its role, not its text: an object may carry the same name.
    if (item->data(Qt::UserRole).toInt() == 1) {
        const CModelErrorsCSpcFixes::TEditableLineTarget& target = m_fixes.GetEditableLineTarget();
        m_doc.ShowGridLine(target.axis, m_editableX[upper ? 1 : 0], target.zonePath);
        return;
    }
    m_doc.SelectNodeByPath(item->text());
}

void CModelErrorsCSpcPage::AfterFix()
{
    if (m_pDialog)
        m_pDialog->OnUpdate();
}

// Also does the tolerance part for OnFixSelected, which sets the selected-only mode and supplies
// the zone. In that mode the editable lines are skipped and no message about remaining warnings
// appears.
void CModelErrorsCSpcPage::OnFixAll()
{
    // Removed lines and raised tolerances are one step of the document.
    CDocEditScope change(m_doc, 1);
    bool changed = false;
    const bool selectedOnly = m_fixes.IsSelectedOnly();
    if (!selectedOnly && m_fixes.FixEditableLines()) {
        changed = true;
        AfterFix();
    }
    // Copied only after the editable lines are dealt with, because AfterFix refreshes the page and
    // may collect the zones anew.
    std::vector<TCloseSpcZone> work = selectedOnly ? m_fixes.GetSelectedZone() : m_fixes.GetZones();
    bool raise = false;
    bool doNotJoin = false;
    // This pass only finds out what is needed and reports it through raise and doNotJoin. When
    // neither is set there is nothing to confirm.
    m_fixes.RaiseAnchorTolerances(CModelErrorsCSpcFixes::EMode::kCheck, raise, doNotJoin, work);
    if (!raise && !doNotJoin) {
        if (changed)
            change.Commit();
        if (!selectedOnly && RowsRemain())
            ShowResWarning(this, IDP_REMAINING_WARNINGS_MANUALLY);
        return;
    }
    CAnchorTolUpdateDlg confirm(m_doc, m_pUnitsTable, work, doNotJoin, this);
    if (confirm.DoModal() != IDOK) {
        // Cancelling turns down the tolerances only; editable lines removed above are already gone
        // from the model, so that change still has to be committed.
        if (changed)
            change.Commit();
        return;
    }
    // The user's answer replaces the proposed value and also decides which message is shown at the
    // end.
    doNotJoin = confirm.GetDoNotJoin();
    if (m_fixes.RaiseAnchorTolerances(CModelErrorsCSpcFixes::EMode::kApply, raise, doNotJoin, work)) {
        changed = true;
        AfterFix();
    }
    if (changed)
        change.Commit();
    if (!selectedOnly && RowsRemain())
        ShowResWarning(this, doNotJoin ? IDP_REMAINING_WARNINGS_MANUALLY : IDP_REMAINING_WARNINGS_DO_NOT_JOIN);
}

// Fixes only the selected warning. A warning with source 1 has its editable line removed; any
// other goes through OnFixAll with a single zone. There is no early return, so the selected-only
// mode is switched off on each path.
void CModelErrorsCSpcPage::OnFixSelected()
{
    m_fixes.SetSelectedOnly(true);
    m_fixes.GetSelectedZone().clear();
    const int index = SelectedWarning();
    if (index >= 0) {
        // A copy, since a fix makes Refresh collect the warnings again.
        const CCloseSpcWarning w = m_fixes.GetWarnings()[static_cast<size_t>(index)];
        m_fixes.SetSelectedWarning(index);
        if (w.source == 1) {
            CDocEditScope change(m_doc, 1);
            if (m_fixes.FixEditableLines()) {
                change.Commit();
                AfterFix();
            }
        } else {
            CPreprocModelData* model = m_doc.GetModelData().AsPreprocModelData();
            if (model && model->FindZoneByPath(w.zonePath, m_doc.GetPackageRoot())) {
                TCloseSpcZone zone{w.zoneName, w.zonePath, {0.0, 0.0, 0.0}};
                // Only the warning's own axis gets a gap. Axis 1 with lines at 0.1 and 0.1004
                // gives gaps of 0, 0.0004 and 0.
                if (w.axis >= 0 && w.axis < 3)
                    zone.gap[w.axis] = w.line2 - w.line1;
                m_fixes.GetSelectedZone().push_back(zone);
                // No edit scope is opened here, because OnFixAll opens its own.
                OnFixAll();
            }
        }
    }
    m_fixes.SetSelectedOnly(false);
}

// Takes over a typed threshold while the old units still apply, so that OnUnitChanged can write it
// to the field again.
int CModelErrorsCSpcPage::OnUnitChanging()
{
    UpdateData(true);
    return 1;
}

void CModelErrorsCSpcPage::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    LoadFromModel();
    // UpdateData(false) clears the edited mark. Putting it back lets Refresh still store a
    // threshold that was typed but not yet applied.
    const bool edited = m_bEdited;
    UpdateData(false);
    m_bEdited = edited;
    Refresh();
}
