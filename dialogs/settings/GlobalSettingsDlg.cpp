/*
 * Runs a modeless sheet of five settings pages over one document. OK leaves the current page,
 * reads back the others, and saves only when none has refused; Cancel lets the pages take back
 * what they previewed. Both end in Close, which remembers the open tab for the next sheet. A unit
 * change takes two steps: the typed text is read in the old units, then shown again in the new
 * ones. The registered operation at the end creates the sheet on request.
 */
#include "dialogs/settings/GlobalSettingsDlg.h"

#include "dialogs/settings/GSEnvPage.h"
#include "dialogs/settings/GSFlowPage.h"
#include "dialogs/settings/GSHeatPage.h"
#include "dialogs/settings/GSMediumPage.h"
#include "dialogs/settings/GSOptionsPage.h"
#include "document/DocToolWindows.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "model/services/UiOperations.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QTabWidget>

namespace {

int g_lastPage = 0;

// A negative request means the remembered page: -1 with page 3 remembered gives 3. The result is
// checked as well, since SetLastPage stores whatever it is given; anything out of range opens page
// 0.
int StartPage(int requested)
{
    const int page = requested >= 0 ? requested : g_lastPage;
    return page >= 0 && page < CGlobalSettingsDlg::kPageCount ? page : 0;
}

} // namespace

int CGlobalSettingsDlg::GetLastPage()
{
    return g_lastPage;
}

void CGlobalSettingsDlg::SetLastPage(int page)
{
    g_lastPage = page;
}

// The settings pointer is dereferenced here, so the document must have global settings; the
// registered operation checks that before constructing the sheet.
CGlobalSettingsDlg::CGlobalSettingsDlg(CFernixDoc& doc, QWidget* parent, int startPage)
    : CPropertySheet(LoadString(IDS_GLOBAL_SETTINGS), parent, StartPage(startPage)), m_doc(doc),
      m_settings(*doc.GetGlobalSettings()), m_pProjectSettings(doc.GetProjectSettings()),
      m_pSolverSettings(doc.GetSolverSettings()),
      m_bVacuum(m_settings.m_nMediumKind == CGlobalSettings::kMediumVacuum)
{
    SetHelpSection(QStringLiteral("properties"));
    m_pEnv = new CGSEnvPage(m_settings, *this);
    m_pMedium = new CGSMediumPage(m_settings, *this);
    m_pFlow = new CGSFlowPage(m_settings, *this);
    m_pHeat = new CGSHeatPage(m_settings, &doc, doc.GetModelData().GetExtent(), CGSHeatPage::IsFastUnavailable(doc),
                              *this);
    m_pOptions = new CGSOptionsPage(m_pSolverSettings, m_pProjectSettings, *this);
    // The order here is the tab order and must match Pages(), because OnOK uses the active tab's
    // index to pick from that list.
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{m_pEnv, m_pMedium, m_pFlow, m_pHeat, m_pOptions})
        AddPage(page);
}

CGlobalSettingsDlg::~CGlobalSettingsDlg()
{
    // The next sheet opens where this one was left, however it went.
    if (GetTabWidget())
        g_lastPage = GetActiveIndex();
}

bool CGlobalSettingsDlg::Create()
{
    // With this attribute set, Qt would delete the object as soon as its window closed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    return CreateWindowModeless();
}

bool CGlobalSettingsDlg::OnInitDialog()
{
    // OK and Cancel only: the pages write straight into the settings, so there is nothing to apply.
    for (const int id : {kApply, IDC_HELP})
        if (QWidget* button = GetDlgItem(id))
            button->hide();
    // Every page's tab is in sight: the sheet is as wide as its five tabs.
    if (QTabWidget* tabs = GetTabWidget())
        tabs->setUsesScrollButtons(false);
    return CPropertySheet::OnInitDialog();
}

std::vector<CGSPageBase*> CGlobalSettingsDlg::Pages() const
{
    return {m_pEnv, m_pMedium, m_pFlow, m_pHeat, m_pOptions};
}

void CGlobalSettingsDlg::BringPageForward(const CGSPageBase& page)
{
    QTabWidget* tabs = GetTabWidget();
    if (!tabs)
        return;
    const int index = tabs->indexOf(const_cast<CGSPageBase*>(&page));
    // A page that is not among the tabs gives -1 and is ignored, as is the page already in front.
    if (index >= 0 && index != tabs->currentIndex())
        ShowPageWithoutLeaving(index);
}

void CGlobalSettingsDlg::SetFlowControlsEnabled(bool enable)
{
    m_pFlow->SetControlsEnabled(enable);
}

void CGlobalSettingsDlg::OnOK()
{
    if (m_bClosing)
        return;
    // The page OK was pressed on is left first (the Environment page may ask its question).
    const int current = GetActiveIndex();
    std::vector<CGSPageBase*> pages = Pages();
    // A page without a window has no typed values, so it is passed over here and in the loops
    // below.
    if (current >= 0 && current < kPageCount && pages[static_cast<size_t>(current)]->HasWindow() &&
        !pages[static_cast<size_t>(current)]->OnKillActive())
        return;
    // All pages are read before the first one saves, so a refusal here returns with no
    // SaveToSettings call made.
    for (int i = 0; i < kPageCount; ++i)
        if (i != current && pages[static_cast<size_t>(i)]->HasWindow() && !pages[static_cast<size_t>(i)]->ReadBack())
            return;
    // In page order: the medium decides the vacuum flag before the Flow page stores the flow.
    for (CGSPageBase* page : pages)
        if (page->HasWindow())
            page->SaveToSettings();
    Close();
}

void CGlobalSettingsDlg::OnCancel()
{
    if (m_bClosing)
        return;
    for (CGSPageBase* page : Pages())
        if (page->HasWindow())
            page->OnSheetCancel();
    Close();
}

void CGlobalSettingsDlg::Close()
{
    // Set before the window goes, so an OK or Cancel arriving during the close returns at once.
    m_bClosing = true;
    if (GetTabWidget())
        g_lastPage = GetActiveIndex();
    // When the document holds this sheet as its tool window, the closing goes through the
    // document; otherwise the sheet destroys its own window.
    if (m_doc.GetToolWindow(EDocTool::kGlobalConditions) == this)
        m_doc.CloseToolWindow(EDocTool::kGlobalConditions);
    else
        DestroyWindow();
}

// The reading has to come before the switch, while the text still matches its units: 2 typed in
// centimetres is 0.02 m, but read as millimetres it would be 0.002 m.
int CGlobalSettingsDlg::OnUnitChanging()
{
    // What was typed survives the switch; range checks wait for OK.
    for (CGSPageBase* page : Pages())
        if (page->HasWindow())
            page->ReadBackUnchecked();
    return 1;
}

void CGlobalSettingsDlg::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    for (CGSPageBase* page : Pages())
        if (page->HasWindow()) {
            // The labels change first, then the members are written out in the new units, so 0.02
            // m that stood as 2 cm appears as 20 mm.
            page->RefreshUnits();
            page->ShowValues();
        }
}

void RegisterGlobalSettingsSheet()
{
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), EUiOperation::CreateGlobalSettingsSheet,
                            [](CObject& target, const TUiArgs& args) {
                                auto* doc = dynamic_cast<CFernixDoc*>(&target);
                                if (!doc || !doc->GetGlobalSettings())
                                    return TUiResult{};
                                auto* sheet = new CGlobalSettingsDlg(*doc, args.parent, args.page);
                                if (!sheet->Create()) {
                                    // Nobody else has received the sheet yet, so a failed creation
                                    // is cleaned up here; on success the caller gets the pointer.
                                    delete sheet;
                                    return TUiResult{true, 0, -1, nullptr};
                                }
                                return TUiResult{true, 1, -1, sheet};
                            });
}
