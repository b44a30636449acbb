// CPropDlgMPO: the property dialog of a monitor probe: how its curve is drawn in the run monitor
// (line style and colour) and which variables it records. While a local run is going the
// recorded variables are fixed; the look of the curve may still change.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"

class CColorButton;
class CLineStyleCombo;
class CProps_MPO;
class QTreeWidget;

class CPropDlgMPO : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 265;
    enum : int { kColour = 10660, kLineStyle = 10661, kVariables = 10662 };

    CPropDlgMPO(CProps_MPO* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    bool Validate() override;
    void ApplyToModel() override;

    CLineStyleCombo* GetLineStyleCombo() const { return m_pLineStyle; }
    CColorButton* GetColourButton() const { return m_pColour; }
    QTreeWidget* GetVariablesList() const { return m_pVariables; }
    // The OR of the checked variables' bits.
    int32_t CheckedMask() const;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CProps_MPO* m_pProps;
    CLineStyleCombo* m_pLineStyle = nullptr;
    CColorButton* m_pColour = nullptr;
    QTreeWidget* m_pVariables = nullptr;
};
