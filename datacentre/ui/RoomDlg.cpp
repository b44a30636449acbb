/*
 * Hosts the dimensions and global settings pages in one dialog and hands load, exchange, checking
 * and apply on to them. The constructor makes the page objects, OnInitDialog creates their windows
 * and registers them as tabs 0 and 1, and Validate and the remembered page rely on that order.
 */
#include "datacentre/ui/RoomDlg.h"

#include "datacentre/ui/PropPanelRoomGeom.h"
#include "datacentre/ui/PropPanelRoomGlobal.h"
#include "document/FernixDoc.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

int s_rememberedPage = 0;

} // namespace

int CRoomDlg::GetRememberedPage()
{
    return s_rememberedPage;
}

void CRoomDlg::SetRememberedPage(int page)
{
    // The clamp keeps the index to the two tabs: -1 becomes 0 and 5 becomes 1.
    s_rememberedPage = std::clamp(page, 0, 1);
}

CRoomDlg::CRoomDlg(CFernixDoc* doc, QWidget* parent) : CPropDlgBase(kTemplateId, doc, parent)
{
    // Without a document there are no pages, and OnInitDialog then refuses to open.
    if (CFernixDoc* edited = GetDocument()) {
        m_geom = std::make_unique<CPropPanelRoomGeom>(*edited);
        m_global = std::make_unique<CPropPanelRoomGlobal>(*edited);
    }
    setWindowTitle(QStringLiteral("Room"));
}

CRoomDlg::~CRoomDlg()
{
    // The pages are children of this window: they go first, while the dialog is whole.
    m_global.reset();
    m_geom.reset();
}

void CRoomDlg::BuildTemplate(CDlgBuilder& b)
{
    m_selector = b.Add(kTabs, new CTabPageSelector);
    b.Placeholder(kPlaceholder);
    b.BeginRow();
    b.Stretch();
    b.StandardButtons(false);
    b.HiddenHelpButton();
    b.EndRow();
}

bool CRoomDlg::OnInitDialog()
{
    CFernixDoc* doc = GetDocument();
    if (!doc || !doc->GetRoomSettings() || !doc->GetPackage() || !m_geom || !m_global)
        return false;
    if (!m_geom->CreatePanel(CPropPanelRoomGeom::kTemplateId, this) ||
        !m_global->CreatePanel(CPropPanelRoomGlobal::kTemplateId, this))
        return false;
    const bool opened = CPropDlgBase::OnInitDialog();
    m_adaptor.Attach(m_selector, this, kPlaceholder);
    m_adaptor.AddPage(LoadString(IDS_DC_PAGE_DIMENSIONS), m_geom.get());
    m_adaptor.AddPage(LoadString(IDS_DC_PAGE_GLOBAL_SETTINGS), m_global.get());
    m_adaptor.SelectPage(s_rememberedPage);
    // While the base class initialised, the adaptor had no pages and DoDataExchange returned at
    // once, so the loaded values reach the page controls here.
    UpdateData(false);
    return opened;
}

void CRoomDlg::DoDataExchange(CDataExchange& dx)
{
    if (m_adaptor.GetPageCount() == 0)
        return;
    m_adaptor.UpdatePagesData(dx, true);
    if (dx.m_bSaveAndValidate)
        SetRememberedPage(m_adaptor.GetCurrentPage());
}

void CRoomDlg::LoadFromModel()
{
    m_geom->LoadFromModel();
    m_global->LoadFromModel();
}

bool CRoomDlg::Validate()
{
    // A refusal returns early and leaves the failing page in front; the user's own page comes back
    // just when both pass.
    const int kept = m_adaptor.GetCurrentPage();
    m_adaptor.SelectPage(0);
    if (!m_geom->Validate())
        return false;
    m_adaptor.SelectPage(1);
    if (!m_global->Validate())
        return false;
    m_adaptor.SelectPage(std::max(kept, 0));
    return true;
}

void CRoomDlg::ApplyToModel()
{
    // The rebuild can throw, and then the global settings are not written at all.
    m_geom->ApplyToModel();
    m_global->ApplyToModel();
}
