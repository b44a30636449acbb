// CGSFlowPage: the Flow page of the Global Settings sheet: no flow, laminar or turbulent flow,
// and for turbulent flow the turbulence model with its parameters. One field holds the
// turbulence level of the model shown: a plain level for the Differential model, a kinematic
// value for the others.
#pragma once

#include "dialogs/settings/GSPageBase.h"
#include "foundation/ui/UnitLabel.h"

class CGlobalSettings;

class CGSFlowPage : public CGSPageBase
{
public:
    static constexpr uint32_t kTemplateId = 200;
    enum EControl : int {
        kNoFlow = 10190, kLaminar = 10183, kTurbulent = 10214,
        kModelLabel = 10211, kModel = 10210,
        kPrandtlLabel = 10192, kPrandtl = 10191,
        kLevelLabel = 10213, kLevel = 10212,
        kConstantCLabel = 10163, kConstantC = 10162,
        kUnderrelaxationLabel = 10216, kUnderrelaxation = 10215,
        kCoarseGrid = 11315,
        kNegativeLimitLabel = 11442, kNegativeLimit = 11441,
        kTimeScaleLabel = 11444, kTimeScale = 11443,
    };
    enum ERegime : int { kRegimeNone = 0, kRegimeLaminar = 1, kRegimeTurbulent = 2 };
    static constexpr int kModelCount = 6;
    static constexpr uint32_t kModelNames[kModelCount] = {729, 730, 731, 732, 1765, 1766};
    // The controls the medium switches off with a vacuum.
    static constexpr int kFlowControls[] = {kNoFlow, kLaminar, kTurbulent, kModelLabel, kModel, kPrandtlLabel,
                                            kPrandtl, kLevelLabel, kLevel, kConstantCLabel, kConstantC,
                                            kUnderrelaxationLabel, kUnderrelaxation, kCoarseGrid,
                                            kNegativeLimitLabel, kNegativeLimit, kTimeScaleLabel, kTimeScale, -1};

    CGSFlowPage(CGlobalSettings& settings, CGlobalSettingsDlg& sheet);

    // Every flow control on or off; kept for the controls made later.
    void SetControlsEnabled(bool enable);
    bool AreControlsEnabled() const { return m_bControlsEnabled; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void SaveToSettings() override;
    void RefreshUnits() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnRegimeOrModelChanged();
    void ApplyRules();
    int LevelQuantity() const;

    CGlobalSettings& m_settings;
    int m_nRegime;
    int m_nModel;
    double m_dPrandtl;
    double m_dLevelPlain;
    double m_dLevelKinematic;
    double m_dConstantC;
    double m_dUnderrelaxation;
    double m_dNegativeLimit;
    double m_dTimeScale;
    int m_nCoarseGrid;
    bool m_bControlsEnabled = true;
    CUnitLabel m_levelLabel;
};
