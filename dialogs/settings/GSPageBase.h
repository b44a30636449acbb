// CGSPageBase: what the pages of the Global Settings sheet share: the sheet they belong to, the
// write of their values into the settings at OK, a read-back without range checks (before a unit
// change), the sheet's Cancel, and coming forward when one of their fields is refused.
#pragma once

#include "dialogs/PropertyPage.h"

class CGlobalSettingsDlg;

class CGSPageBase : public CPropertyPage
{
public:
    CGSPageBase(uint32_t templateId, const QString& title, CGlobalSettingsDlg& sheet);

    CGlobalSettingsDlg& GetGlobalSheet() const { return m_sheet; }

    // Controls to members with every check; false when a field was refused.
    bool ReadBack() { return UpdateData(true); }
    // Controls to members, range checks left out (text that does not read still refuses).
    bool ReadBackUnchecked();
    // The members into the settings objects; the page has been read back.
    virtual void SaveToSettings() = 0;
    void ApplyChanges() override { SaveToSettings(); }
    // The sheet was cancelled.
    virtual void OnSheetCancel() {}
    // The labels show the current units again; the values are shown again by the sheet.
    virtual void RefreshUnits();
    // The members shown again (after a unit change).
    virtual void ShowValues();

    // The controls loaded, then every unit label names its current unit.
    bool OnInitDialog() override;

    // A refused field is on this page: the page comes forward first.
    bool FocusControl(int controlId, bool selectAll) override;

protected:
    // A check that did not pass (its message shown) fails the exchange with the focus on its field.
    static void Require(CDataExchange& dx, bool passed, int id);
    // Whether the running read-back applies the range checks.
    bool IsChecking() const { return m_bChecking; }

private:
    CGlobalSettingsDlg& m_sheet;
    bool m_bChecking = true;
};
