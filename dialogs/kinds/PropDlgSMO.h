// CPropDlgSMO: the property dialog of a submodel: the project file its results are saved to,
// shown as a whole path and kept, as the solver requires, as a file in the project's folder.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"

class CProps_SMO;

class CPropDlgSMO : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 245;
    enum : int { kPath = 10504, kBrowse = 10503 };

    CPropDlgSMO(CProps_SMO* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void ApplyToModel() override;

    // "&Browse...": a Save As dialog on the path shown; a chosen path replaces it.
    void OnBrowse();

    QString m_path;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The name to store for the path shown; empty when it lies outside the project's folder.
    QString NameToStore() const;

    CProps_SMO* m_pProps;
    // The stored name as it was shown when it could not be resolved against the project.
    QString m_unresolved;
};
