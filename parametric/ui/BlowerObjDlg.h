// CBlowerObjDlg, the blower's dialog: the housing's dimensions and inlets, and the fan's flow (a
// flow rate or curve, or a velocity through the outlet T x H), failed state, turbulence and
// power; "&Library" takes a blower of "Blowers.hdb". The dimensions are checked by the layout's
// own rule of a buildable housing.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/ParametricPropDlgBase.h"

#include <array>

class CBlowerObj;
class CBlowerObjLayout;
class CProps_FAN;

class CBlowerObjDlg : public CParametricPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 1767;
    enum : int {
        kL = 11445, kLLabel = 11448, kW = 11446, kWLabel = 11447, kD = 11449, kDLabel = 11450, kH = 11451,
        kHLabel = 11452, kT = 11454, kTLabel = 11453, kInletZMin = 11455, kInletZMax = 11456, kFailed = 10915,
        kFlowRateMode = 10948, kVelocityMode = 10949, kFlowRate = 10395, kFlowCurve = 10396, kFlowRateLabel = 10397,
        kComputedVelocity = 10494, kComputedVelocityLabel = 10495, kVelocity = 10738, kTurbulence = 10489,
        kTurbulenceLabel = 10490, kPower = 10448, kPowerTransient = 10449, kPowerLabel = 10451,
    };
    static constexpr uint32_t kHeightAboveWidth = 1769;
    static constexpr uint32_t kNoInlet = 1770;

    CBlowerObjDlg(CBlowerObj* blower, CFernixDoc* doc, QWidget* parent);
    ~CBlowerObjDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void LoadFromModel() override;
    bool Validate() override;
    void ApplyToModel() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    void OnLibrary();
    CDependentPropEdit& GetFlowRateEdit() { return m_flowEdit; }
    CDependentPropEdit& GetPowerEdit() { return m_powerEdit; }

    struct TValues
    {
        double L = 0, W = 0, d = 0, H = 0, T = 0;
        int inletZMin = 0, inletZMax = 0, failed = 0, mode = 0;
        double velocity = 0, turbulence = 0;
    };
    const TValues& GetValues() const { return m_values; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void UpdateControls() override;

private:
    void OnVelocityChanged();
    void OnModeClicked();
    bool RefuseDimension(int controlId, uint32_t messageId);

    TValues m_values;
    bool m_bIntensity = false;
    bool m_bHeatTransfer = true;
    bool m_bTurbulence = false;
    bool m_bTransient = false;
    bool m_bLoading = false;
    CDependentPropEdit m_flowEdit;
    CDependentPropEdit m_powerEdit;
    std::array<CUnitLabel, 9> m_labels;
};
