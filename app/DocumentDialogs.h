// Two small dialogs of the document's commands: the project's description texts (Project
// Properties) and the empty Internal Settings dialog of the solver settings.
#pragma once

#include "foundation/ui/DialogBase.h"

class CDocProperties;

class CDocPropertiesDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 191;
    static constexpr int kTitle = 10073;
    static constexpr int kSubject = 10072;
    static constexpr int kAuthor = 10069;
    static constexpr int kCompany = 10071;
    static constexpr int kComments = 10070;

    explicit CDocPropertiesDlg(CDocProperties& properties, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The texts go back to the project only on OK.
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CDocProperties& m_properties;
    QString m_texts[5]; // title, subject, author, company, comments
};

class CInternalSettingsDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 210;
    explicit CInternalSettingsDlg(QWidget* parent = nullptr);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
};

// Registers the dialogs of this file, the report file choice and the looks' editors as the
// user-interface operations of their model classes.
void RegisterAppDialogs();
