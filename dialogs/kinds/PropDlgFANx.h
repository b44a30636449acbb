// CPropDlgFANx: the property dialog of a fan: the flow it moves (a flow rate or fan curve, or a
// velocity), its direction as components or as two angles, swirl and slip along its normal,
// turbulence, the failed state, heat power and solar absorptivity. While it is open it follows
// its component's size, so the velocity shown stays the flow rate over the face it blows through.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/ui/UnitLabel.h"

#include <array>

class CProps_FANx;

class CPropDlgFANx : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 238;
    enum : int {
        kFailed = 10915,
        kFlowRateMode = 10948,
        kVelocityMode = 10949,
        kFlowRateLabel = 10397,
        kFlowRate = 10395,
        kFlowCurve = 10396,
        kComputedVelocityLabel = 10495,
        kComputedVelocity = 10494,
        kVelocity = 10738,
        kX = 10392,
        kY = 10393,
        kZ = 10394,
        kAlphaLabel = 10389,
        kAlpha = 10388,
        kBetaLabel = 10391,
        kBeta = 10390,
        kAngularVelocityLabel = 10468,
        kAngularVelocity = 10467,
        kSlipLabel = 11002,
        kSlip = 11003,
        kTurbulenceLabel = 10490,
        kTurbulence = 10489,
        kPowerLabel = 10451,
        kPower = 10448,
        kPowerTransient = 10449,
        kReverse = 10457,
        kFlowGroup = 11361,
        kAmbientGroup = 11360,
    };

    CPropDlgFANx(CProps_FANx* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    // What the fan and the ventilation duct share: the flow mode's radios, the flow rate with its
    // "Curve" box, and the computed and the entered velocity in one cell (one of them shown).
    static void BuildFlowLines(CDlgBuilder& builder);
    // The flow-rate field's table is the fan curve: flow rate over pressure drop, by flow rate.
    static void EnableFanCurve(CDependentPropEdit& edit);
    ~CPropDlgFANx() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;
    // A resize of the component takes its face again: the velocity shown follows.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

    double GetFaceArea() const { return m_dFaceArea; }
    CDependentPropEdit& GetFlowRateEdit() { return m_flowRateEdit; }

    int m_nFailed = 0;
    int m_nFlowMode = 0;
    double m_dX = 0, m_dY = 0, m_dZ = 1;
    double m_dAngularVelocity = 0;
    double m_dSlipFactor = 0;
    double m_dTurbulence = 0;
    double m_dVelocity = 0;
    double m_dSolarAbsorptivity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void TakeFaceArea();
    void OnComponentChanged();
    void OnAngleChanged();
    void OnReverse();
    void OnFlowModeClicked();
    void OnFailedClicked();
    // Angles from the components, written under the guard; then the swirl rule.
    void AnglesFromComponents();
    void ComponentsFromAngles();
    // Angular velocity and slip are for a fan blowing along its normal only.
    void ApplySwirlRule();
    void RefreshComputed();
    void ApplyEnablingRules();
    bool ReadField(int id, int quantity, double& value) const;
    void WriteField(int id, double value, int quantity);

    CProps_FANx* m_pProps;
    bool m_bGuard = false;
    bool m_bTurbulenceEnabled = false;
    bool m_bTurbulenceAsIntensity = false;
    bool m_bListening = false;
    double m_dAlpha = 0;
    double m_dBeta = 0;
    double m_dFaceArea = 0;
    CDependentPropEdit m_flowRateEdit;
    CDependentPropEdit m_powerEdit;
    std::array<CUnitLabel, 9> m_labels;
};
