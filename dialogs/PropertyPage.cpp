#include "dialogs/PropertyPage.h"

#include "dialogs/PropertySheet.h"

CPropertyPage::CPropertyPage(uint32_t templateId, const QString& title)
    : CUtilDlgBase(templateId, nullptr), m_title(title)
{
}

bool CPropertyPage::OnSetActive()
{
    if (m_bCreated)
        return true;
    m_bCreated = true;
    // A page is a child of the tab's stack, never a window of its own. Hidden while its
    // controls are made, so they show with it at once rather than from the event loop.
    setWindowFlags(Qt::Widget);
    hide();
    return CreateWindowModeless();
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

void CPropertyPage::ApplyChanges() {}

void CPropertyPage::OnOK()
{
    if (m_pSheet)
        m_pSheet->OnOK();
}

void CPropertyPage::OnCancel()
{
    if (m_pSheet)
        m_pSheet->OnCancel();
}
