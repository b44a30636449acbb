/*
 * Shows the findings of a model check, one category to a page, and leads the user from a row to
 * the object concerned. A page's Refresh empties its list and rebuilds it from FindingsOf, keeping
 * just the findings that dynamic_cast to the class it can show. Double clicks turn a row back into
 * a path, taken either from text held in the controls or from a string list kept parallel to the
 * rows. The two threshold pages share CModelErrorsValuePage and differ in a layout table and two
 * overrides. Their typed limit travels from the edit through m_dThreshold to the store in
 * ApplySettings, which Refresh runs first.
 */
#include "checks/ui/ModelErrorsListPages.h"

#include "checks/ModelErrorSettings.h"
#include "checks/ModelErrors.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/ListControls.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>

#include <vector>

namespace {

// Without a store the result is empty, so a page then shows an empty list. The pages use the
// pointers within one refill and keep copies of strings, not the findings.
std::vector<CModelError*> FindingsOf(const CModelErrorSettings* store, uint32_t category)
{
    std::vector<CModelError*> found;
    if (store)
        store->GetErrors(category, found);
    return found;
}

// The format must hold exactly one conversion for a double: "%6.2f" turns 3.14159 into "  3.14",
// and "%8.4g" turns 123456 into "1.235e+05".
QString CText(const char* format, double value)
{
    return QString::asprintf(format, value);
}

} // namespace

// ---- Property values ---------------------------------------------------------------------------------

CModelErrorsValuePage::CModelErrorsValuePage(CFernixDoc& doc, const TLayout& layout)
    : CModelErrorsBasePage(doc), m_layout(layout)
{
    MapNotify(layout.listId, NM_DBLCLK, [this] { OnRowDoubleClicked(); });
    // Filling the edit from code also raises EN_CHANGE; m_bLoading keeps that from counting as
    // typing. Once set, the flag stays set through further changes.
    MapNotify(layout.limitId, EN_CHANGE, [this] { m_bEdited = m_bEdited || !m_bLoading; });
}

void CModelErrorsValuePage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QString());
    b.Label(m_layout.titleId, QString::fromLatin1(m_layout.title));
    b.ListView(m_layout.listId, {LoadString(IDS_OBJECT_NAME), LoadString(IDS_VALUE)});
    b.BeginRow();
    b.Stretch();
    b.Label(m_layout.limitLabelId, QString::fromLatin1(m_layout.limitLabel));
    b.Edit(m_layout.limitId);
    b.EndRow();
    b.EndGroup();
}

// The threshold is taken from the store before UpdateData(false) shows it. That call also clears
// m_bEdited, so the ApplySettings inside the closing Refresh has nothing to write back.
bool CModelErrorsValuePage::OnInitDialog()
{
    m_limitLabel.Attach(this, m_layout.limitLabelId, m_layout.quantity, m_pUnitsTable, this);
    SetUnitText(m_layout.titleId, QString::fromLatin1(m_layout.title), m_layout.quantity);
    LoadFromModel();
    m_dThreshold = Limit();
    if (auto* list = GetDlgItemAs<QTreeWidget>(m_layout.listId)) {
        list->header()->resizeSection(0, m_layout.columnWidths[0]);
        list->header()->resizeSection(1, m_layout.columnWidths[1]);
    }
    if (!CModelErrorsBasePage::OnInitDialog())
        return false;
    UpdateData(false);
    Refresh();
    return true;
}

void CModelErrorsValuePage::LoadFromModel()
{
    RefreshUnitTexts();
    m_limitLabel.UpdateUnitText();
}

// Saving leaves m_dThreshold alone unless the user typed. Showing brackets the exchange with
// m_bLoading and then marks the edit as untouched, so a caller that must keep the edited state has
// to save it first, as OnUnitChanged does.
void CModelErrorsValuePage::DoDataExchange(CDataExchange& dx)
{
    if (dx.m_bSaveAndValidate) {
        if (m_bEdited)
            DDX_UnitValue(dx, m_layout.limitId, m_dThreshold, m_pUnitsTable, m_layout.quantity);
        return;
    }
    m_bLoading = true;
    DDX_UnitValue(dx, m_layout.limitId, m_dThreshold, m_pUnitsTable, m_layout.quantity);
    m_bLoading = false;
    m_bEdited = false;
}

// The bound itself is refused: a fan velocity limit of 0 or a conductivity limit of 0.01 (SI) does
// not pass.
bool CModelErrorsValuePage::Validate()
{
    return ValidateGreater(m_dThreshold, m_layout.lowest, nullptr, -1, this, m_layout.limitId);
}

// An untouched limit succeeds at once. When reading or validation fails, m_bEdited stays set, so
// the next attempt reads the typed text again instead of silently dropping it.
bool CModelErrorsValuePage::ApplySettings()
{
    if (!m_bEdited)
        return true;
    if (!UpdateData(true) || !Validate())
        return false;
    m_bEdited = false;
    if (m_pStore && m_dThreshold != Limit()) {
        // The limits live in the store, outside the undo snapshot: the modified flag only.
        Limit() = m_dThreshold;
        m_doc.SetModifiedFlag(true);
    }
    return true;
}

// Applies the typed limit first; if that is refused, the result is false and the old rows stay. A
// missing list control is not an error.
bool CModelErrorsValuePage::Refresh()
{
    if (!ApplySettings())
        return false;
    auto* list = GetDlgItemAs<QTreeWidget>(m_layout.listId);
    if (!list)
        return true;
    // Painting is suspended while the rows are rebuilt. EndRedrawAndInvalidate closes this, so no
    // return may be added between the two.
    list->setUpdatesEnabled(false);
    list->clear();
    const CUnitsTable* units = m_pUnitsTable;
    for (const CModelError* error : FindingsOf(m_pStore, m_layout.category)) {
        QString path;
        double value = 0.0;
        if (!ReadFinding(error, path, value))
            continue;
        // Findings carry SI values; without a units table the SI number is shown as it is.
        const double shown = units ? units->FromSI(m_layout.quantity, value) : value;
        new QTreeWidgetItem(list, {path, CText(m_layout.valueFormat, shown)});
    }
    EndRedrawAndInvalidate(list);
    return true;
}

void CModelErrorsValuePage::OnRowDoubleClicked()
{
    const auto* list = GetDlgItemAs<QTreeWidget>(m_layout.listId);
    if (const QTreeWidgetItem* row = list ? list->currentItem() : nullptr)
        GoToObject(row->text(0), false);
}

// Reads the typed text while the old unit still applies, which puts it into m_dThreshold in SI. A
// typed 10 m/s stays 10 and can later be shown as about 32.81 ft/s; read after the switch, it
// would be taken for 10 ft/s.
int CModelErrorsValuePage::OnUnitChanging()
{
    UpdateData(true);
    return 1;
}

// The limit is shown again from m_dThreshold, which clears m_bEdited, hence the saved copy. With
// the flag restored, the final Refresh validates and stores a typed limit as well as rebuilding
// the rows in the new unit.
void CModelErrorsValuePage::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    LoadFromModel();
    const bool edited = m_bEdited;
    UpdateData(false);
    m_bEdited = edited; // what was typed is still the user's, now in the new unit
    Refresh();
}

namespace {

// The values are positional and must follow the member order of TLayout. The number after the
// quantity is the lower bound Validate uses, and the last pair gives the column widths.
const CModelErrorsValuePage::TLayout kFanVelocity = {
    CModelErrorsFVPage::kTemplateId, 128, CModelErrorsFVPage::kTitle, "Fan Velocity (%s)", CModelErrorsFVPage::kList,
    CModelErrorsFVPage::kLimitLabel, "&Max Velocity (%s)", CModelErrorsFVPage::kLimit, CUnitsTable::qVelocity, 0.0,
    "%6.2f", {275, 55}};
const CModelErrorsValuePage::TLayout kConductivity = {
    CModelErrorsTCPage::kTemplateId, 256, CModelErrorsTCPage::kTitle, "&Thermal Conductivity (%s)",
    CModelErrorsTCPage::kList, CModelErrorsTCPage::kLimitLabel, "&Max Thermal Conductivity (%s)",
    CModelErrorsTCPage::kLimit, CUnitsTable::qThermalConductivity, 0.01, "%8.4g", {245, 85}};

} // namespace

CModelErrorsFVPage::CModelErrorsFVPage(CFernixDoc& doc, const CUnitsTable*, uint32_t)
    : CModelErrorsValuePage(doc, kFanVelocity)
{
}

// Returns the store's own field by reference, so the assignment in ApplySettings changes the store
// directly.
double& CModelErrorsFVPage::Limit()
{
    return m_pStore->maxFanVelocity;
}

// A finding of another class gives false and leaves path and value untouched; Refresh then skips
// it.
bool CModelErrorsFVPage::ReadFinding(const CModelError* error, QString& path, double& value) const
{
    const auto* w = dynamic_cast<const CPropsFanVWarning*>(error);
    if (!w)
        return false;
    path = w->objectPath;
    value = w->velocity;
    return true;
}

CModelErrorsTCPage::CModelErrorsTCPage(CFernixDoc& doc, const CUnitsTable*, uint32_t)
    : CModelErrorsValuePage(doc, kConductivity)
{
}

double& CModelErrorsTCPage::Limit()
{
    return m_pStore->maxConductivity;
}

bool CModelErrorsTCPage::ReadFinding(const CModelError* error, QString& path, double& value) const
{
    const auto* w = dynamic_cast<const CPropsTCWarning*>(error);
    if (!w)
        return false;
    path = w->objectPath;
    value = w->conductivity;
    return true;
}

// ---- Miscellaneous --------------------------------------------------------------------------------------

CModelErrorsMiscPage::CModelErrorsMiscPage(CFernixDoc& doc, uint32_t) : CModelErrorsBasePage(doc)
{
    MapNotify(kList, LBN_DBLCLK, [this] { OnDoubleClick(); });
}

void CModelErrorsMiscPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Miscellaneous"));
    b.ListBox(kList);
    b.EndGroup();
}

bool CModelErrorsMiscPage::OnInitDialog()
{
    Refresh();
    return CModelErrorsBasePage::OnInitDialog();
}

// Row i of the list belongs to m_paths[i], so a line and its path must be added together and the
// list must not be sorted. The paths are cleared even when there is no list.
bool CModelErrorsMiscPage::Refresh()
{
    auto* list = GetDlgItemAs<QListWidget>(kList);
    m_paths.clear();
    if (!list)
        return true;
    BeginListBoxRefill(list);
    for (const CModelError* error : FindingsOf(m_pStore, 512))
        if (const auto* w = dynamic_cast<const CPropsMiscWarning*>(error)) {
            list->addItem(w->message);
            m_paths << w->objectPath;
        }
    EndRedrawAndInvalidate(list);
    return true;
}

void CModelErrorsMiscPage::OnDoubleClick()
{
    const auto* list = GetDlgItemAs<QListWidget>(kList);
    const int row = list ? list->currentRow() : -1;
    if (row >= 0 && row < m_paths.size())
        GoToObject(m_paths[row], true);
}

// ---- Property conflicts ------------------------------------------------------------------------------------

namespace {

// Kept in m_items in place of an object path, so OnDoubleClick must compare with it before it
// looks an item up as a path.
constexpr char kGlobalSettingsMarker[] = "MRKR_GLOBALSETTINGS";
constexpr char kSolverSettingsMarker[] = "MRKR_SOLVERSETTINGS";

struct TConflictLine
{
    int32_t code;
    uint32_t stringId;
};
// Searched by code, so gaps are allowed and the row order does not matter. Codes 7 and 16 never
// reach the table, because LineOf answers them earlier.
constexpr TConflictLine kConflictLines[] = {{0, 1405}, {1, 1421}, {2, 1448}, {3, 1518}, {4, 1521}, {5, 1563},
                                            {9, 1704}, {12, 1725}, {13, 1754}, {17, 1771}, {18, 1784}};
constexpr int32_t kCodeSolarRadiation = 4;
constexpr int32_t kCodeText = 7;
constexpr int32_t kCodeSnapping = 16;

} // namespace

CModelErrorsPCBPage::CModelErrorsPCBPage(CFernixDoc& doc, uint32_t) : CModelErrorsBasePage(doc)
{
    MapNotify(kList, LBN_DBLCLK, [this] { OnDoubleClick(); });
}

void CModelErrorsPCBPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Properties Conflicts"));
    b.ListBox(kList);
    b.EndGroup();
}

bool CModelErrorsPCBPage::OnInitDialog()
{
    Refresh();
    return CModelErrorsBasePage::OnInitDialog();
}

// For code 5 and the name "Fan 1", string 1563 is loaded and each "%s" in it becomes "Fan 1". Code
// 7 returns the finding's own text, and a code found nowhere, such as 6, gives an empty string.
QString CModelErrorsPCBPage::LineOf(int32_t code, const QString& objectName, const QString& text)
{
    if (code == kCodeText)
        return text;
    if (code == kCodeSnapping)
        return LoadString(IDS_CONFLICT_POWER_LOST_ON_GRID) + GetAppFacade().GetSupportAddress() + QStringLiteral(".");
    for (const TConflictLine& line : kConflictLines)
        if (line.code == code) {
            QString format = LoadString(line.stringId);
            return format.replace(QStringLiteral("%s"), objectName);
        }
    return {};
}

// A row is added even when LineOf returns an empty string, which keeps the list and m_items in
// step. Code 4 takes its line from the table like others, but its kept item is the global settings
// marker instead of the path.
bool CModelErrorsPCBPage::Refresh()
{
    auto* list = GetDlgItemAs<QListWidget>(kList);
    m_items.clear();
    if (!list)
        return true;
    BeginListBoxRefill(list);
    for (const CModelError* error : FindingsOf(m_pStore, 2048))
        if (const auto* c = dynamic_cast<const CCompPropsConflict*>(error)) {
            list->addItem(LineOf(c->code, c->objectName, c->text));
            m_items << (c->code == kCodeSolarRadiation ? QString::fromLatin1(kGlobalSettingsMarker) : c->objectPath);
        }
    EndRedrawAndInvalidate(list);
    return true;
}

// An empty item does nothing, and neither does a path FindBelowCurrent cannot find. The node is
// selected before the properties command is posted, so the selection is already in place when the
// command runs.
void CModelErrorsPCBPage::OnDoubleClick()
{
    const auto* list = GetDlgItemAs<QListWidget>(kList);
    const int row = list ? list->currentRow() : -1;
    if (row < 0 || row >= m_items.size() || m_items[row].isEmpty())
        return;
    const QString& item = m_items[row];
    if (item == QLatin1String(kGlobalSettingsMarker)) {
        GetAppFacade().PostMainWindowCommand(ID_ROOM_GLOBAL_CONDITIONS);
    } else if (item == QLatin1String(kSolverSettingsMarker)) {
        GetAppFacade().PostMainWindowCommand(ID_SOLVE_SETTINGS);
    } else if (FindBelowCurrent(item)) {
        m_doc.SelectNodeByPath(item);
        GetAppFacade().PostMainWindowCommand(ID_OBJECT_PROPERTIES);
    }
}

// ---- Component conflicts ------------------------------------------------------------------------------------

CModelErrorsCCPage::CModelErrorsCCPage(CFernixDoc& doc, uint32_t) : CModelErrorsBasePage(doc)
{
    // Both notifications are needed: keyboard moves change the item without a click, and clicking
    // the row that is already current changes nothing. Running the handler twice is harmless,
    // since it refills the boxes from scratch.
    MapNotify(kList, NM_CLICK, [this] { OnRowClicked(); });
    MapNotify(kList, LVN_ITEMCHANGED, [this] { OnRowClicked(); });
    MapNotify(kFirst, LBN_DBLCLK, [this] { OnPathDoubleClicked(kFirst); });
    MapNotify(kSecond, LBN_DBLCLK, [this] { OnPathDoubleClicked(kSecond); });
}

void CModelErrorsCCPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Component Conflicts"));
    QTreeWidget* list = b.ListView(kList, {QString(), QString(), QString()});
    list->setHeaderHidden(true);
    // The hidden columns 1 and 2 carry the two object paths of each row, so this page needs no
    // parallel list.
    list->setColumnHidden(1, true);
    list->setColumnHidden(2, true);
    b.ListBox(kFirst);
    b.ListBox(kSecond);
    b.EndGroup();
}

bool CModelErrorsCCPage::OnInitDialog()
{
    Refresh();
    return CModelErrorsBasePage::OnInitDialog();
}

bool CModelErrorsCCPage::Refresh()
{
    auto* list = GetDlgItemAs<QTreeWidget>(kList);
    if (!list)
        return true;
    list->clear();
    // The path boxes are emptied too; otherwise they would still show the pair of a row that is
    // gone.
    for (const int id : {kFirst, kSecond})
        if (auto* box = GetDlgItemAs<QListWidget>(id))
            box->clear();
    for (const CModelError* error : FindingsOf(m_pStore, 4))
        if (const auto* c = dynamic_cast<const CComponentConflict*>(error))
            new QTreeWidgetItem(list, {c->GetDescription(), c->path1, c->path2});
    return true;
}

// Copies hidden column 1 into the first box and column 2 into the second, replacing what was
// there. With no current row the boxes stay as they are.
void CModelErrorsCCPage::OnRowClicked()
{
    const auto* list = GetDlgItemAs<QTreeWidget>(kList);
    const QTreeWidgetItem* row = list ? list->currentItem() : nullptr;
    if (!row)
        return;
    for (const auto& [id, column] : {std::pair{kFirst, 1}, std::pair{kSecond, 2}})
        if (auto* box = GetDlgItemAs<QListWidget>(id)) {
            box->clear();
            box->addItem(row->text(column));
        }
}

// Selects the object only if its path is found; unlike the property conflicts page, it opens no
// properties.
void CModelErrorsCCPage::OnPathDoubleClicked(int listId)
{
    const auto* box = GetDlgItemAs<QListWidget>(listId);
    if (const QListWidgetItem* item = box ? box->currentItem() : nullptr; item && FindBelowCurrent(item->text()))
        m_doc.SelectNodeByPath(item->text());
}
