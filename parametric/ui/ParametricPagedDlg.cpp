/*
 * Runs a parametric object's dialog as tabs: the derived dialog lists its pages, opening turns
 * each into a panel behind the tab bar, and from then on exchange covers the pages together while
 * checking goes through them one by one. AddPage has to be called before OnInitDialog, because the
 * panels are created there. A page that refuses a field reaches back through its owner, so its tab
 * comes forward before the field takes the focus.
 */
#include "parametric/ui/ParametricPagedDlg.h"

#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringTable.h"

#include <algorithm>

bool CParametricPage::FocusControl(int controlId, bool selectAll)
{
    if (auto* owner = dynamic_cast<CParametricPagedDlg*>(GetOwner()))
        owner->ShowPageOf(*this);
    RevealDlgItem(*this, controlId);
    return CDlgPanelBase::FocusControl(controlId, selectAll);
}

bool CParametricPage::RefuseField(int controlId, uint32_t messageId)
{
    return RefuseDlgField(*this, controlId, messageId);
}

CParametricPagedDlg::CParametricPagedDlg(uint32_t templateId, CParametricObj* object, CFernixDoc* doc,
                                         QWidget* parent, int tabId, int placeholderId, int& rememberedPage,
                                         EDocRole role)
    : CParametricPropDlgBase(templateId, object, doc, parent, role), m_tabId(tabId), m_placeholderId(placeholderId),
      m_rememberedPage(rememberedPage)
{
}

void CParametricPagedDlg::AddPage(uint32_t titleId, uint32_t panelTemplateId, CParametricPage* page)
{
    m_pages.push_back({titleId, panelTemplateId, page});
}

void CParametricPagedDlg::BuildPagesArea(CDlgBuilder& b)
{
    m_selector = b.Add(m_tabId, new CTabPageSelector);
    b.Placeholder(m_placeholderId);
}

bool CParametricPagedDlg::OnInitDialog()
{
    m_adaptor.Attach(m_selector, this, m_placeholderId);
    for (const TPage& page : m_pages) {
        // One panel that cannot be created ends the opening, before any page is selected.
        if (!page.panel->CreatePanel(page.templateId, this))
            return false;
        m_adaptor.AddPage(LoadString(page.titleId), page.panel);
    }
    // Remembered by a dialog with more pages, or never set: clamped to this dialog's pages.
    m_rememberedPage = std::clamp(m_rememberedPage, 0, std::max(GetPageCount() - 1, 0));
    if (GetPageCount() > 0)
        m_adaptor.SelectPage(m_rememberedPage);
    return CParametricPropDlgBase::OnInitDialog();
}

void CParametricPagedDlg::DoDataExchange(CDataExchange& dx)
{
    m_adaptor.UpdatePagesData(dx, true);
    // Noted only when the controls are read, so that filling them leaves the remembered page
    // alone.
    if (dx.m_bSaveAndValidate)
        m_rememberedPage = m_adaptor.GetCurrentPage();
}

void CParametricPagedDlg::LoadFromModel()
{
    for (const TPage& page : m_pages)
        page.panel->LoadFromModel();
}

bool CParametricPagedDlg::Validate()
{
    const int remembered = m_adaptor.GetCurrentPage();
    for (int i = 0; i < GetPageCount(); ++i) {
        m_adaptor.SelectPage(i);
        // Leaving here keeps the failing page in front, where the refused field is; only a full
        // pass reaches the return to the earlier page.
        if (!m_pages[i].panel->Validate())
            return false;
    }
    m_adaptor.SelectPage(remembered);
    return true;
}

void CParametricPagedDlg::ShowPageOf(const CDialogBase& panel)
{
    // A panel that is not among the pages changes nothing, and the page already in front is not
    // selected again.
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[i].panel == &panel && m_adaptor.GetCurrentPage() != i)
            m_adaptor.SelectPage(i);
}
