/*
 * Gives the settings pages a common way to read their controls with or without range checks,
 * refresh units, and bring a page forward when a field is refused.
 */
#include "dialogs/settings/GSPageBase.h"

#include "dialogs/settings/GlobalSettingsDlg.h"
#include "foundation/ui/DataExchange.h"

#include <utility>

CGSPageBase::CGSPageBase(uint32_t templateId, const QString& title, CGlobalSettingsDlg& sheet)
    : CPropertyPage(templateId, title), m_sheet(sheet)
{
}

bool CGSPageBase::OnInitDialog()
{
    const bool ok = CPropertyPage::OnInitDialog();
    RefreshUnitTexts();
    return ok;
}

bool CGSPageBase::ReadBackUnchecked()
{
    // The earlier value is put back rather than true, so a nested call would not switch the checks
    // on too soon.
    const bool checking = std::exchange(m_bChecking, false);
    const bool ok = UpdateData(true);
    m_bChecking = checking;
    return ok;
}

void CGSPageBase::RefreshUnits()
{
    RefreshUnitTexts();
}

void CGSPageBase::ShowValues()
{
    UpdateData(false);
}

bool CGSPageBase::FocusControl(int controlId, bool selectAll)
{
    m_sheet.BringPageForward(*this);
    return CPropertyPage::FocusControl(controlId, selectAll);
}

void CGSPageBase::Require(CDataExchange& dx, bool passed, int id)
{
    if (passed)
        return;
    dx.PrepareEditCtrl(id);
    dx.Fail();
}
