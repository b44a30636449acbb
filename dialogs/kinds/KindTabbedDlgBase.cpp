/*
 * Spreads one dialog's exchange, checking and model transfer over a list of panels that a page
 * adaptor shows one at a time. BuildTabs must run before CreateTabs, which needs its selector and
 * placeholder, and SelectRememberedTab comes after that. The remembered index is a reference, so
 * writing it outlives the dialog.
 */
#include "dialogs/kinds/KindTabbedDlgBase.h"

#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringTable.h"

#include <algorithm>

CKindTabbedDlgBase::CKindTabbedDlgBase(uint32_t templateId, CModelProps* props, CNodeObj* component,
                                       CFernixDoc* doc, QWidget* parent, int& remembered)
    : CKindPropDlgBase(templateId, props, component, doc, parent), m_nRemembered(remembered)
{
}

void CKindTabbedDlgBase::BuildTabs(CDlgBuilder& b, int tabsId, int placeholderId)
{
    m_pSelector = b.Add(tabsId, new CTabPageSelector);
    b.Placeholder(placeholderId);
    m_nPlaceholder = placeholderId;
}

bool CKindTabbedDlgBase::CreateTabs(std::initializer_list<TTab> tabs, bool notify)
{
    // The panels are created before the adaptor is attached, so a failure here leaves both the
    // adaptor and m_pages without pages.
    for (const TTab& tab : tabs)
        if (!tab.page->CreatePanel(tab.templateId, this))
            return false;
    m_adaptor.Attach(m_pSelector, this, m_nPlaceholder, notify);
    for (const TTab& tab : tabs) {
        m_adaptor.AddPage(LoadString(tab.titleId), tab.page);
        m_pages.push_back(tab.page);
    }
    return true;
}

void CKindTabbedDlgBase::SelectRememberedTab()
{
    // At least one page must have been added, or the upper bound would fall below the lower. With
    // two tabs, a remembered 2 selects page 1.
    m_adaptor.SelectPage(std::clamp(m_nRemembered, 0, m_adaptor.GetPageCount() - 1));
}

void CKindTabbedDlgBase::DoDataExchange(CDataExchange& dx)
{
    m_adaptor.UpdatePagesData(dx, true);
    if (dx.m_bSaveAndValidate)
        m_nRemembered = std::clamp(m_adaptor.GetCurrentPage(), 0, 2);
}

bool CKindTabbedDlgBase::Validate()
{
    // The starting tab comes back only on success; a refusal returns early and leaves the refused
    // tab selected.
    const int shown = m_adaptor.GetCurrentPage();
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
        m_adaptor.SelectPage(i);
        if (!m_pages[static_cast<size_t>(i)]->Validate())
            return false;
    }
    m_adaptor.SelectPage(shown);
    return true;
}

void CKindTabbedDlgBase::LoadFromModel()
{
    RefreshUnitTexts();
    for (CKindPanelBase* page : m_pages)
        page->LoadFromModel();
}

void CKindTabbedDlgBase::ApplyToModel()
{
    for (CKindPanelBase* page : m_pages)
        page->ApplyToModel();
}

void CKindTabbedDlgBase::RevealPanel(CDlgPanelBase& panel)
{
    for (int i = 0; i < m_adaptor.GetPageCount(); ++i)
        if (m_adaptor.GetPage(i) == &panel)
            m_adaptor.SelectPage(i);
}
