/*
 * Runs a modal sheet of two pages with a list of grid zones above them. The pages edit one zone's
 * settings; Apply lets them write and then passes control to CGridUi, and a choice in the list
 * makes CGridUi switch zones and binds both pages to the settings it returns. m_bResetPending
 * records a Reset until an apply or a zone switch consumes it, and the caller can read it after
 * the sheet closes.
 */
#include "grid/ui/GridSettingsDlg.h"

#include "dialogs/PropertyPage.h"
#include "document/FernixDoc.h"
#include "foundation/ui/DlgBuilder.h"
#include "grid/GridAndElements.h"
#include "grid/GridUi.h"
#include "grid/ObjectGrid.h"
#include "grid/SolverGrid.h"
#include "grid/ui/GRSDistribPage.h"
#include "grid/ui/GRSParamsPage.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTraversal.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <vector>

namespace {

int g_gridSheetPage = 0;
constexpr int kGridSheetPages = 2;

// The groups of the package tree with an object grid of their own, in visiting order.
class CGridZonesCollector final : public INodeProcessor
{
public:
    bool Process(const TNodeVisit& visit) override
    {
        if (CGroupObj* group = visit.node ? visit.node->AsGroupObj() : nullptr; group && group->GetObjectGrid())
            zones.push_back(group);
        return true;
    }
    std::vector<CGroupObj*> zones;
};

std::vector<CGroupObj*> CollectZones(CGroupObj* package)
{
    CGridZonesCollector collector;
    NodeTraversal(&collector, true).Run(package);
    // A member of a local object is not moved implicitly on return; without std::move the vector
    // would be copied.
    return std::move(collector.zones);
}

// Each id array is matched with its caption array by position, and the constructor passes the
// lengths 5 and 4 as literals, so all must change together.
const int kGridModeButtons[] = {IDC_HELP, CGridSettingsDlg::kReset, CGridSettingsDlg::kApplyButton, IDC_CANCEL, IDC_OK};
const char* const kGridModeCaptions[] = {"Help", "Reset", "Apply", "Cancel", "OK"};
const int kButtons[] = {IDC_HELP, CGridSettingsDlg::kReset, IDC_CANCEL, IDC_OK};
const char* const kCaptions[] = {"Help", "Reset", "Cancel", "OK"};

} // namespace

int CGridSettingsDlg::GetRememberedPage()
{
    return g_gridSheetPage;
}

CGridSettingsDlg::CGridSettingsDlg(CGridUi& ui, CFernixDoc& doc, CGridGenSettings& settings, bool gridMode,
                                   double modelExtent, QWidget* parent, double mainGridExtent)
    : CPropertySheetWithControls(LoadString(IDS_GRID_SETTINGS), parent,
                                 g_gridSheetPage >= 0 && g_gridSheetPage < kGridSheetPages ? g_gridSheetPage : 0),
      m_ui(ui), m_doc(doc), m_bGridMode(gridMode)
{
    SetHelpSection(QStringLiteral("grid"));
    m_pDistrib = new CGRSDistribPage(&settings);
    m_pParams = new CGRSParamsPage(doc, &settings, modelExtent, mainGridExtent);
    // The order fixes the page numbers: the parameters page is page 1, which OnApply tests for,
    // and the remembered index relies on it.
    AddPage(m_pDistrib);
    AddPage(m_pParams);
    if (gridMode)
        AddButtons(5, kGridModeButtons, kGridModeCaptions);
    else
        AddButtons(4, kButtons, kCaptions);
    SetButtonMetrics(62, 23, 4);
    MapCommand(kApplyButton, [this] { OnApply(); });
    MapCommand(kReset, [this] { OnReset(); });
    MapNotify(kZoneCombo, CBN_SELCHANGE, [this] { OnZoneChosen(); });
}

CGridSettingsDlg::~CGridSettingsDlg() = default;

void CGridSettingsDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    QLabel* label = b.Label(kZoneLabel, LoadString(IDS_GRID_ZONE_CAPTION) + QStringLiteral(" :"));
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    QComboBox* combo = b.DropList(kZoneCombo);
    combo->setMinimumWidth(100);
    combo->setMaxVisibleItems(10);
    // The label is at least 24 high, or as high as the combo box if that is taller.
    label->setMinimumHeight(std::max(kBandHeight - 6, combo->sizeHint().height()));
    b.Stretch();
    b.EndRow();
    CPropertySheet::BuildTemplate(b);
}

QComboBox* CGridSettingsDlg::GetZoneCombo() const
{
    return GetDlgItemAs<QComboBox>(kZoneCombo);
}

bool CGridSettingsDlg::OnInitDialog()
{
    FillZoneCombo();
    return CPropertySheetWithControls::OnInitDialog();
}

int CGridSettingsDlg::DoModal()
{
    const int result = CPropertySheetWithControls::DoModal();
    g_gridSheetPage = GetActiveIndex();
    return result;
}

void CGridSettingsDlg::FillZoneCombo()
{
    QComboBox* combo = GetZoneCombo();
    if (!combo)
        return;
    combo->clear();
    CGridAndElements* pipeline = m_ui.GetPipeline();
    const CSolverGrid* main = pipeline ? pipeline->GetMainGrid(false) : nullptr;
    const CObjectGrid* mainObjectGrid = main ? main->GetObjectGrid() : nullptr;
    m_pShownZone = nullptr;
    for (CGroupObj* zone : CollectZones(m_doc.GetPackageRoot())) {
        // The id stored with each row lets ZoneAt notice later that the row's place in the tree
        // has passed to another zone.
        combo->addItem(zone->GetName(), zone->GetObjId());
        if (mainObjectGrid && zone->GetObjectGrid() == mainObjectGrid) {
            combo->setCurrentIndex(combo->count() - 1);
            m_pShownZone = zone;
        }
    }
    // A QComboBox selects its first row by itself when filled, so the selection has to be cleared
    // if no zone matches the main grid.
    if (!m_pShownZone)
        combo->setCurrentIndex(-1);
}

void CGridSettingsDlg::OnApply()
{
    // The framework's own apply first: the current page is read back, every shown page writes.
    if (auto* page = dynamic_cast<CPropertyPage*>(GetPage(GetActiveIndex())); page && page->HasWindow() &&
                                                                              !page->OnKillActive())
        return;
    if (!ApplyPages())
        return;
    // Reached only after the page readback and ApplyPages succeeded; a refusal leaves a pending
    // reset pending.
    CGridGenSettings* settings = m_ui.ApplySettings();
    m_bResetPending = false;
    if (GetActiveIndex() == 1 && settings && m_pParams->GetSettings() && m_pParams->GetSpareSwitch() != 0)
        m_pParams->Reload();
}

void CGridSettingsDlg::OnReset()
{
    // Only the active page is reset, and a page without IResetPage changes neither the settings
    // nor the flag.
    if (auto* page = dynamic_cast<IResetPage*>(GetPage(GetActiveIndex()))) {
        page->Reset();
        m_bResetPending = true;
    }
}

CNodeObj* CGridSettingsDlg::ZoneAt(int row) const
{
    const QComboBox* combo = GetZoneCombo();
    // The tree is walked afresh and may by now hold fewer zones than the list has rows, so the row
    // is checked against both.
    const std::vector<CGroupObj*> zones = CollectZones(m_doc.GetPackageRoot());
    if (!combo || row < 0 || row >= combo->count() || row >= static_cast<int>(zones.size()))
        return nullptr;
    // The rows were filled from the same walk. A row's zone is the one still there with its id;
    // the current container counts too, since committed settings give it a fresh id.
    CGroupObj* zone = zones[static_cast<size_t>(row)];
    const bool same = zone->GetObjId() == combo->itemData(row).toInt() || zone == m_doc.GetCurrentContainer();
    return same ? zone : nullptr;
}

void CGridSettingsDlg::OnZoneChosen()
{
    QComboBox* combo = GetZoneCombo();
    if (!combo || combo->currentIndex() < 0)
        return;
    CNodeObj* zone = ZoneAt(combo->currentIndex());
    if (!zone || zone == m_pShownZone)
        return;
    double zoneExtent = 0.0;
    // SwitchZone needs the reset flag before it is cleared and fills in the new zone's extent.
    // Both pages are then bound again, since they would otherwise go on with the former zone's
    // settings.
    CGridGenSettings* settings = m_ui.SwitchZone(zone, m_bResetPending, zoneExtent);
    m_bResetPending = false;
    m_pShownZone = zone;
    m_pDistrib->Bind(settings);
    m_pParams->Bind(settings, zoneExtent);
}
