// CBlowerObjDlg, the blower's dialog: the housing's dimensions and inlets, and the fan's flow (a
// flow rate or curve, or a velocity through the outlet T x H), failed state, turbulence and
// power; "&Library" takes a blower of "Blowers.hdb". The dimensions are checked by the layout's
// own rule of a buildable housing.
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/FanFlowFields.h"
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
        kHLabel = 11452, kT = 11454, kTLabel = 11453, kInletZMin = 11455, kInletZMax = 11456, kDimensionsPicture = 1768,
        kFailed = CFanFlowFields::kFailed, kFlowRateMode = CFanFlowFields::kFlowRateMode,
        kVelocityMode = CFanFlowFields::kVelocityMode, kFlowRate = CFanFlowFields::kFlowRate,
        kFlowCurve = CFanFlowFields::kFlowCurve, kComputedVelocity = CFanFlowFields::kComputedVelocity,
        kVelocity = CFanFlowFields::kVelocity, kTurbulence = CFanFlowFields::kTurbulence,
        kPower = CFanFlowFields::kPower, kPowerTransient = CFanFlowFields::kPowerTransient,
    };

    CBlowerObjDlg(CBlowerObj* blower, CFernixDoc* doc, QWidget* parent);
    ~CBlowerObjDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void LoadFromModel() override;
    bool Validate() override;
    void ApplyToModel() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    void OnLibrary();
    CFanFlowFields& GetFanFields() { return m_fan; }

    // The housing's values.
    struct TValues
    {
        double L = 0, W = 0, d = 0, H = 0, T = 0;
        int inletZMin = 0, inletZMax = 0;
    };

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void UpdateControls() override;

private:
    void OnVelocityChanged();
    bool RefuseDimension(int controlId, uint32_t messageId);

    TValues m_values;
    CFanFlowFields m_fan;
    std::array<CUnitLabel, 5> m_labels;
};
