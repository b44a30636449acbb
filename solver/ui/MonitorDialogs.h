// Two small dialogs around the convergence monitor: the note after monitor data were copied,
// which the user may switch off, and the choice of a monitor probe of the project.
#pragma once

#include "foundation/ui/DialogBase.h"

class CAppProfile;
class CDocFacade;

class CMonitorCopyConfirmationDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 335;
    static constexpr int kDoNotShow = 10967;

    explicit CMonitorCopyConfirmationDlg(CAppProfile& settings, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The option becomes "show" exactly when the box is not ticked; Cancel stores nothing.
    void OnOK() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CAppProfile& m_settings;
};

class CProbeCollectDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 300;
    static constexpr int kProbeList = 10817;

    // doc may be null: the list is then empty.
    explicit CProbeCollectDlg(CDocFacade* doc, QWidget* parent = nullptr);

    // A project without monitor probes shows message 1023 instead and answers Cancel.
    int DoModal() override;
    bool OnInitDialog() override;
    void OnOK() override;

    // The path of the probe chosen (relative to the package), for the caller's field.
    const QString& GetChosenText() const { return m_chosen; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    QStringList CollectProbePaths() const;

    CDocFacade* m_doc;
    QString m_chosen;
};
