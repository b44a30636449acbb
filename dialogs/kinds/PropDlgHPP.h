// CPropDlgHPP: the property dialog of a heat pipe: its thermal resistance and pipe material.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/ui/UnitLabel.h"

class CProps_HPP;

// Holds the edited values apart from the model object, which it reaches through a plain pointer;
// that object must therefore stay alive as long as the dialog uses it.
class CPropDlgHPP : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 1706;
    enum : int { kResistance = 11345, kResistanceLabel = 11344, kPipeMaterial = 11346 };

    CPropDlgHPP(CProps_HPP* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    // Both the index in the drop list and the code stored in the model.
    int m_nMaterial = 0;
    double m_dResistance = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CProps_HPP* m_pProps;
    CUnitLabel m_label;
};
