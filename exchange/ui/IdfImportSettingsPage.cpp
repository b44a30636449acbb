/*
 * Lets the user choose which IDF parts to import and with what options, then builds the model on
 * Finish. RebuildList takes the records from the progress page's loaded model and makes one tree
 * row for each in the same order; from then on the row index ties the two together. Check marks
 * live in the tree and are copied to the records by ChecksToRecords before a filter or the build
 * reads them. DoDataExchange moves the board name, precisions and options between controls and
 * members, and the unit callbacks use it to read values in the old unit and show them in the new
 * one.
 */
#include "exchange/ui/IdfImportSettingsPage.h"

#include "exchange/ui/IdfImportDlg.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

namespace {

// These values double as the combo's row numbers and as indexes into m_filterTexts, so their order
// must agree with the loop in RefreshFilterTexts and the clamp in OnFilterChange.
enum EFilter { kAll = 0, kSmallerThan = 1, kRefDesPrefix = 2, kPartNumberPrefix = 3 };

// The size entry names the current length unit, which is why RefreshFilterTexts has to run again
// after a unit change.
QString FilterText(int mode)
{
    switch (mode) {
    case kSmallerThan: {
        const CUnitsTable* units = GetAppFacade().GetUnitsTable();
        return QStringLiteral("Size smaller than (%1) :")
            .arg(units ? units->GetCurrentUnitName(CUnitsTable::qLength) : QStringLiteral("m"));
    }
    case kRefDesPrefix: return QStringLiteral("Ref.Des. starting with (case sensitive) :");
    case kPartNumberPrefix: return QStringLiteral("Part Number starting with (case sensitive) :");
    default: return QStringLiteral("All");
    }
}

} // namespace

CIdfImportSettingsPage::CIdfImportSettingsPage() : CPropertyPage(kTemplateId, QStringLiteral("IDF Import: Settings"))
{
}

void CIdfImportSettingsPage::BuildTemplate(CDlgBuilder& b)
{
    b.Label(IDC_STATIC, QStringLiteral("Board &Name"));
    b.Edit(kBoardName);
    b.Label(IDC_STATIC, QStringLiteral("Imported &Components"));
    QTreeWidget* list = b.ListView(kComponents, {LoadString(IDS_IDF_REF_DES), LoadString(IDS_IDF_PART_NUMBER),
                                                 LoadString(IDS_IDF_PACKAGE_NAME)});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(480, 180);
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    b.BeginRow();
    b.DropList(kFilter);
    b.Edit(kFilterText)->setMinimumWidth(100);
    b.Button(kSelect, QStringLiteral("&Select"));
    b.Button(kUnselect, QStringLiteral("&Unselect"));
    b.EndRow();
    b.BeginGrid(2);
    b.Label(kPrecisionLabel, QStringLiteral("Components &Precision (%s)"));
    b.Edit(kPrecision);
    b.Label(kHolesPrecisionLabel, QStringLiteral("&Holes Precision (%s)"));
    b.Edit(kHolesPrecision);
    b.EndGrid();
    b.CheckBox(kConvertToPcb, QStringLiteral("C&onvert to PCB Object"));
    b.CheckBox(kPreciseOutline, QStringLiteral("P&recise Board Outline"));
    b.CheckBox(kImportHoles, QStringLiteral("&Import Drilled Holes"));
    b.CheckBox(kImportCutouts, QStringLiteral("Import &Board Cutouts"));
    b.CheckBox(kImportVias, QStringLiteral("Import Vias"));
    MapCommand(kSelect, [this] { SelectComponents(true); });
    MapCommand(kUnselect, [this] { SelectComponents(false); });
    MapCommand(kConvertToPcb, [this] { EnableDependentBoxes(); });
}

QTreeWidget* CIdfImportSettingsPage::List() const
{
    return GetDlgItemAs<QTreeWidget>(kComponents);
}

bool CIdfImportSettingsPage::OnInitDialog()
{
    // Set before anything else, so that the first OnSetActive after the dialog is created fills
    // the list.
    m_rebuild = true;
    if (!CPropertyPage::OnInitDialog())
        return false;
    m_labels[0].Attach(this, kPrecisionLabel, CUnitsTable::qLength, m_pUnitsTable, this);
    m_labels[1].Attach(this, kHolesPrecisionLabel, CUnitsTable::qLength, m_pUnitsTable, this);
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
    RefreshFilterTexts();
    if (auto* combo = GetDlgItemAs<QComboBox>(kFilter)) {
        // The row is set before the signal is connected, so opening the page does not run
        // OnFilterChange.
        combo->setCurrentIndex(m_filterMode);
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int) { OnFilterChange(); });
    }
    if (QWidget* edit = GetDlgItem(kFilterText))
        edit->setEnabled(m_filterMode != kAll);
    EnableDependentBoxes();
    return true;
}

void CIdfImportSettingsPage::RefreshFilterTexts()
{
    auto* combo = GetDlgItemAs<QComboBox>(kFilter);
    if (!combo)
        return;
    // Clearing and refilling would otherwise signal index changes, and OnFilterChange would take
    // them for a choice by the user and alter m_filterMode.
    const QSignalBlocker quiet(combo);
    // Read before clear(), which resets the index. On the first call the combo is still empty and
    // gives -1, so m_filterMode decides the row; later calls keep the row that was shown.
    const int current = combo->currentIndex();
    combo->clear();
    for (int mode = kAll; mode <= kPartNumberPrefix; ++mode)
        combo->addItem(FilterText(mode));
    combo->setCurrentIndex(current < 0 ? m_filterMode : current);
}

bool CIdfImportSettingsPage::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return false;
    if (m_rebuild)
        RebuildList();
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(CPropertySheet::kWizBack | CPropertySheet::kWizFinish);
    return true;
}

int CIdfImportSettingsPage::OnWizardBack()
{
    // The earlier pages may load another model, so the list is made afresh on return. Selections
    // made here by hand are lost with the old records.
    m_rebuild = true;
    return 0;
}

void CIdfImportSettingsPage::RebuildList()
{
    QTreeWidget* list = List();
    list->setUpdatesEnabled(false);
    list->clear();
    m_records.clear();
    auto* sheet = dynamic_cast<CIdfImportDlg*>(GetSheet());
    const CIdfImportProgressPage* progress = sheet ? &sheet->GetProgressPage() : nullptr;
    if (progress && progress->GetLoadedModel()) {
        const TIdfLoadedModel& model = *progress->GetLoadedModel();
        // Without a loaded model this is skipped: the list stays empty and the board name keeps
        // its last value.
        m_boardName = model.board->GetBoardName();
        m_records = MakeIdfComponentRecords(model);
    }
    for (const TIdfComponentRecord& record : m_records) {
        // Rows are added in record order and nothing here sorts them. ChecksToRecords and
        // RecordsToChecks pair row i with record i, so sorting the tree would mix up the parts.
        auto* item = new QTreeWidgetItem(list, {record.refDes, record.partNumber, record.packageName});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, record.selected ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(0, record.refDes);
    }
    list->setUpdatesEnabled(true);
    // The components precision starts from zero for each rebuilt list, while the other options
    // keep what the user set. It must come before UpdateData(false), which shows it.
    m_options.componentsPrecision = 0.0;
    UpdateData(false);
    m_rebuild = false;
}

void CIdfImportSettingsPage::ChecksToRecords()
{
    QTreeWidget* list = List();
    for (int i = 0; i < list->topLevelItemCount() && i < static_cast<int>(m_records.size()); ++i)
        m_records[static_cast<size_t>(i)].selected = list->topLevelItem(i)->checkState(0) == Qt::Checked;
}

void CIdfImportSettingsPage::RecordsToChecks()
{
    QTreeWidget* list = List();
    list->setUpdatesEnabled(false);
    for (int i = 0; i < list->topLevelItemCount() && i < static_cast<int>(m_records.size()); ++i)
        list->topLevelItem(i)->setCheckState(0, m_records[static_cast<size_t>(i)].selected ? Qt::Checked : Qt::Unchecked);
    list->setUpdatesEnabled(true);
}

void CIdfImportSettingsPage::SelectComponents(bool select)
{
    // Marks set by hand are taken over first; otherwise RecordsToChecks at the end would overwrite
    // them with older record values.
    ChecksToRecords();
    const QString text = GetDlgItemText(kFilterText);
    double limit = 0.0;
    if (m_filterMode == kSmallerThan &&
        !GetDlgItemUnitValue(this, kFilterText, &limit, m_pUnitsTable, CUnitsTable::qLength))
        return; // a size that is no number changes nothing
    for (TIdfComponentRecord& record : m_records) {
        bool passes = true;
        switch (m_filterMode) {
        // The comparison is strict, so a part exactly as large as the limit does not pass.
        case kSmallerThan: passes = record.size < limit; break;
        // With the text "R", Select marks R1 and R20 but leaves C3 and r5 as they were. An empty
        // text is a prefix of every string, so then all the records pass.
        case kRefDesPrefix: passes = record.refDes.startsWith(text, Qt::CaseSensitive); break;
        case kPartNumberPrefix: passes = record.partNumber.startsWith(text, Qt::CaseSensitive); break;
        default: break;
        }
        if (passes)
            record.selected = select;
    }
    RecordsToChecks();
}

void CIdfImportSettingsPage::OnFilterChange()
{
    auto* combo = GetDlgItemAs<QComboBox>(kFilter);
    // The text belongs to the mode being left, so it is saved before m_filterMode changes. Typing
    // "R" for Ref.Des., switching to Part Number and coming back shows "R" again.
    if (m_filterMode != kAll)
        m_filterTexts[static_cast<size_t>(m_filterMode)] = GetDlgItemText(kFilterText);
    m_filterMode = std::clamp(combo->currentIndex(), 0, 3);
    SetDlgItemText(kFilterText, m_filterMode == kAll ? QString() : m_filterTexts[static_cast<size_t>(m_filterMode)]);
    GetDlgItem(kFilterText)->setEnabled(m_filterMode != kAll);
}

void CIdfImportSettingsPage::EnableDependentBoxes()
{
    const auto* convert = GetDlgItemAs<QCheckBox>(kConvertToPcb);
    // The four options below matter only to a conversion to a PCB object; their boxes are greyed
    // without it but keep their check marks.
    const bool on = convert && convert->isChecked();
    for (const int id : {kPreciseOutline, kImportHoles, kImportCutouts, kImportVias})
        if (QWidget* box = GetDlgItem(id))
            box->setEnabled(on);
}

void CIdfImportSettingsPage::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kBoardName, m_boardName);
    DDX_UnitValue(dx, kPrecision, m_options.componentsPrecision, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kHolesPrecision, m_options.holesPrecision, m_pUnitsTable, CUnitsTable::qLength);
    const std::pair<int, bool*> boxes[] = {{kConvertToPcb, &m_options.convertToPcb},
                                           {kPreciseOutline, &m_options.preciseOutline},
                                           {kImportHoles, &m_options.importHoles},
                                           {kImportCutouts, &m_options.importCutouts},
                                           {kImportVias, &m_options.importVias}};
    for (const auto& [id, flag] : boxes) {
        // DDX_Check works on an int, so each flag goes through one. Only 1 counts as set; when the
        // controls are being filled, the flag gets its own value back.
        int state = *flag ? 1 : 0;
        DDX_Check(dx, id, state);
        *flag = state == 1;
    }
    // The tree has no exchange routine of its own, so its marks are collected here, and a
    // successful UpdateData(true) leaves m_records current for the build.
    if (dx.m_bSaveAndValidate)
        ChecksToRecords();
}

int CIdfImportSettingsPage::OnUnitChanging()
{
    // Fields are read while the old unit still applies. A result of 1 reports that some field
    // could not be read.
    return UpdateData(true) ? 0 : 1;
}

void CIdfImportSettingsPage::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    RefreshFilterTexts();
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
    // The members were filled by OnUnitChanging, so this shows the same lengths in the new unit.
    UpdateData(false);
}

bool CIdfImportSettingsPage::OnWizardFinish()
{
    // Besides checking the fields, this brings the check marks into m_records.
    if (!UpdateData(true))
        return false;
    auto* sheet = dynamic_cast<CIdfImportDlg*>(GetSheet());
    const CIdfImportProgressPage* progress = sheet ? &sheet->GetProgressPage() : nullptr;
    const TIdfBoardPtr board = progress ? progress->GetBoard() : nullptr;
    // A sheet of another type gives no progress page and so no board; past this test, sheet is
    // known to be non-null.
    if (!board)
        return false;
    const CIdfBoardConversion conversion(GetAppFacade().GetPrivateTempFolder(), *GetAppFacade().GetUnitsTable());
    const TIdfBuildResult result = BuildIdfModel(m_boardName, *board, m_records, m_options, conversion);
    if (!result.failure.isEmpty()) {
        // Nothing was built: the page stays, so the user may change the choice or cancel.
        AfxMessageBox(result.failure, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!result.object)
        return false; // the outline's conversion was cancelled
    sheet->SetResult(result.object.Get(), result.notices);
    return true;
}
