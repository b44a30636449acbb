// CPropDlgEOP_DC: the property dialog of an opening in a side of the room: the temperature of
// the air that comes in through it.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/OutsideTemperatureEdit.h"

class CProps_EOP;

class CPropDlgEOP_DC : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 1601;

    CPropDlgEOP_DC(CProps_EOP* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CProps_EOP* m_pProps;
    COutsideTemperatureEdit m_temperature;
};
