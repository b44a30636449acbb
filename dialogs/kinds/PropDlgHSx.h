// CPropDlgHSx: the property dialog of both heat-source kinds (3-D and 2-D): their power through
// the power type control. It edits its own copy of the heat source, which only OK writes back,
// so that a type picked or Joule values entered and then cancelled leave the model as it was.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/PowerTypeControl.h"
#include "foundation/ui/UnitLabel.h"
#include "model/tree/ObjBase.h"

class CProps_HSx;

class CPropDlgHSx : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 240;

    CPropDlgHSx(CProps_HSx* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CPropDlgHSx() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    CPowerTypeControl& GetPowerTypeControl() { return m_powerType; }
    // The copy the dialog edits.
    CProps_HSx& GetWorkingCopy() { return *m_pCopy; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CProps_HSx* m_pProps;
    fx::RefPtr<CProps_HSx> m_pCopy;
    CDependentPropEdit m_powerEdit;
    CPowerTypeControl m_powerType;
    CUnitLabel m_powerLabel;
};
