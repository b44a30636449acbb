// CPropertyPage: one tab of a CPropertySheet. Its controls are built and loaded when the tab is
// first shown; leaving the tab reads them back (a refusal keeps the tab), and the sheet's OK has
// every page that was shown write its members into the model, in sheet order.
#pragma once

#include "dialogs/UtilDlgBase.h"

#include <QtCore/QString>

class CPropertySheet;

class CPropertyPage : public CUtilDlgBase
{
public:
    CPropertyPage(uint32_t templateId, const QString& title);

    const QString& GetTitle() const { return m_title; }
    CPropertySheet* GetSheet() const { return m_pSheet; }
    void SetSheet(CPropertySheet* sheet) { m_pSheet = sheet; }
    // Whether the page was shown (its controls exist and hold its members).
    bool HasWindow() const { return m_bCreated; }

    // The tab becomes current: the first time the controls are built and OnInitDialog loads
    // them. False when initialisation failed.
    virtual bool OnSetActive();
    // The tab is left, or the sheet's OK: controls to members; false (message shown, focus on
    // the field) keeps the page.
    virtual bool OnKillActive();
    // The sheet's OK, for a page that was shown and read: members into the model.
    virtual void ApplyChanges();
    // Wizard mode: Back and Next answer 0 to go on, -1 to stay (Next after the page was read);
    // Finish answers true to end the sheet.
    virtual int OnWizardBack() { return 0; }
    virtual int OnWizardNext() { return 0; }
    virtual bool OnWizardFinish() { return true; }

    // Enter and Escape inside a page are the sheet's OK and Cancel.
    void OnOK() override;
    void OnCancel() override;

private:
    QString m_title;
    CPropertySheet* m_pSheet = nullptr;
    bool m_bCreated = false;
};
