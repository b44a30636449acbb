// CFanFlowFields: the fan values that the blower, cross-flow fan and axial fan dialogs share, on
// the controls of one dialog or panel: the failed state, the flow as a flow rate or fan curve or
// as a velocity through the outlet (the velocity the flow rate gives shown beside it), the
// turbulence level and the heat power. The fields keep their own values until Apply writes them
// into the fan's properties.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "foundation/ui/UnitLabel.h"

#include <QtCore/QString>

#include <array>

class CDataExchange;
class CDialogBase;
class CDlgBuilder;
class CFernixDoc;
class CProps_FAN;
class CUtilDlgBase;
class IUnitLabelListener;

class CFanFlowFields
{
public:
    enum : int {
        kFailed = 10915, kFlowRateMode = 10948, kVelocityMode = 10949, kFlowRate = 10395, kFlowCurve = 10396,
        kFlowRateLabel = 10397, kComputedVelocity = 10494, kComputedVelocityLabel = 10495, kVelocity = 10738,
        kTurbulence = 10489, kTurbulenceLabel = 10490, kPower = 10448, kPowerTransient = 10449, kPowerLabel = 10451,
    };

    struct TValues
    {
        int failed = 0;
        int mode = 0; // 0 flow rate, 1 velocity
        double velocity = 0;
        double turbulence = 0; // the intensity under the intensity model, else a turbulent viscosity
    };

    // Binds both fields to the controls of the dialog, which routes their commands; from the
    // dialog's constructor.
    explicit CFanFlowFields(CUtilDlgBase* dialog);
    CFanFlowFields(const CFanFlowFields&) = delete;
    CFanFlowFields& operator=(const CFanFlowFields&) = delete;

    // The failed box and the flow lines, then the turbulence and power lines (in the two-column
    // grid the flow lines open, which the caller ends).
    static void BuildLines(CDlgBuilder& builder);

    // From the dialog's OnInitDialog, before its base's: the document's switches, the fan's
    // values, the velocity shown as the flow rate over the outlet area, the four unit labels
    // (the computed velocity's named as given).
    void Init(const CProps_FAN& fan, const CFernixDoc* doc, double outletArea, const QString& velocityLabel,
              IUnitLabelListener* listener);
    // After the dialog's base opened it: the computed velocity is read-only, the states shown.
    void AfterInit();
    void RefreshLabels();
    void Exchange(CDataExchange& dx);
    // The turbulence level when turbulence applies, then the power (a table at its smallest).
    bool Validate() const;
    void Apply(CProps_FAN& fan) const;
    // A library fan's flow rate or curve and power, given as a flow rate.
    void TakeFlowOf(const CProps_FAN& fan);

    // The velocity shown is the flow rate over the outlet's area.
    void SetOutletArea(double area);
    // The velocity shown follows the outlet; in velocity mode the flow rate becomes area x the
    // velocity typed.
    void OnOutletChanged(double area);
    // The mode of the radios; true when it changed (the states are shown again).
    bool OnModeClicked();
    void OnFailedClicked();
    // The controls enabled and shown for the failed state, the mode and the switches.
    void UpdateControls();
    // While the members are shown, the handlers of the controls they move must not read them
    // back half shown (a velocity written over the flow rate about to be shown): the owner's
    // exchange marks its load.
    void SetLoading(bool loading) { m_bLoading = loading; }
    bool IsLoading() const { return m_bLoading; }

    TValues& Values() { return m_values; }
    const TValues& Values() const { return m_values; }
    CDependentPropEdit& GetFlowRateEdit() { return m_flowEdit; }
    CDependentPropEdit& GetPowerEdit() { return m_powerEdit; }
    bool HeatTransfer() const { return m_bHeatTransfer; }
    bool Turbulence() const { return m_bTurbulence; }
    bool IntensityModel() const { return m_bIntensity; }
    bool Solar() const { return m_bSolar; }

private:
    CUtilDlgBase* m_pDialog;
    TValues m_values;
    bool m_bIntensity = false;
    bool m_bHeatTransfer = true;
    bool m_bTurbulence = false;
    bool m_bTransient = false;
    bool m_bSolar = false;
    bool m_bLoading = false;
    CDependentPropEdit m_flowEdit;
    CDependentPropEdit m_powerEdit;
    std::array<CUnitLabel, 4> m_labels;
};
