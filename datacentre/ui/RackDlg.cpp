/*
 * Shows three pages over one working copy of a rack's layout. LoadPages spreads the copy over the
 * pages and WritePages gathers their values back into it, so the pages share their data through
 * the copy. The one direct link is the height, which the servers page asks of the general page.
 */
#include "datacentre/ui/RackDlg.h"

#include "datacentre/Rack.h"
#include "datacentre/RackLayout.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"

namespace {

// It lives outside the dialog, so it outlasts each instance; 0 is the first page added.
int g_lastRackPage = 0;

} // namespace

// The callback reads the height when it is called, not now, so it follows what has been typed
// since.
CRackDlg::CRackDlg(CRack* rack, CFernixDoc* doc, QWidget* parent, bool readOnly)
    : CCoolMdlPagedDlg(kTemplateId, rack, doc, parent, kTabs, kPlaceholder, g_lastRackPage, readOnly),
      m_general(*this),
      // The servers fill the height the General page gives the rack.
      m_servers([this] { return m_general.GetTypedHeight(); })
{
    AddPage(IDS_DC_RACK_PAGE_GENERAL, CPropPanelRackGeom::kTemplateId, &m_general);
    AddPage(IDS_DC_RACK_PAGE_FLOW, CPropPanelRackFlowConf::kTemplateId, &m_flow);
    AddPage(IDS_DC_RACK_PAGE_SERVERS, CPropPanelRackServers::kTemplateId, &m_servers);
    MapCommand(dcdlg::kLibrary, [this] { OnLibrary(); });
}

CRackDlg::~CRackDlg() = default;

void CRackDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Rack"));
    BuildPagesArea(b);
    dcdlg::BuildButtons(b);
}

void CRackDlg::LoadPages()
{
    if (const CRackLayout* copy = CopyAs<CRackLayout>()) {
        m_general.Load(*copy);
        m_flow.Load(*copy);
        m_servers.Load(*copy);
    }
}

void CRackDlg::WritePages()
{
    if (CRackLayout* copy = CopyAs<CRackLayout>()) {
        m_general.Write(*copy);
        m_flow.Write(*copy);
        m_servers.Write(*copy);
    }
}

void CRackDlg::OnLibrary()
{
    // The pages are refreshed just when a stored rack was taken; otherwise typed values stay.
    if (TakeFromLibrary(CCoolMdlLayout::kRack, RUNTIME_CLASS(CRackLayout)))
        ShowCopy();
}
