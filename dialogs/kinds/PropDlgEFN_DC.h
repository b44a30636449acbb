// CPropDlgEFN_DC: the property dialog of a ventilation duct in a side of the room: the flow it
// moves (a flow rate or fan curve, or a velocity), whether it blows in or out, and the temperature
// of the air outside. In and out are stored as the sign of the duct's normal, seen from the room.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/OutsideTemperatureEdit.h"
#include "foundation/ui/UnitLabel.h"

class CProps_EFN;

class CPropDlgEFN_DC : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 1599;
    // The flow lines are the fan's.
    enum : int {
        kFlowRateMode = 10948,
        kVelocityMode = 10949,
        kFlowRateLabel = 10397,
        kFlowRate = 10395,
        kFlowCurve = 10396,
        kVelocityLabel = 10495,
        kComputedVelocity = 10494,
        kVelocity = 10738,
        kOutlet = 11303,
        kInlet = 11304,
    };

    CPropDlgEFN_DC(CProps_EFN* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    // +1 or -1: the stored z of an outlet is their product.
    int GetSideSign() const { return m_nSideSign; }
    int GetAxisSign() const { return m_nAxisSign; }

    int m_nFlowMode = 0;
    int m_nDirection = 0; // 0 outlet, 1 inlet
    double m_dVelocity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void TakeSigns();
    void OnFlowModeClicked();
    void ShowMode();

    CProps_EFN* m_pProps;
    int m_nSideSign = 1;
    int m_nAxisSign = 1;
    CDependentPropEdit m_flowRateEdit;
    COutsideTemperatureEdit m_temperature;
    CUnitLabel m_flowRateLabel;
    CUnitLabel m_velocityLabel;
};
