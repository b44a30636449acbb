// CPropDlgCLP: the property dialog of a cooling pipe: the liquid's flow rate (or the mean velocity
// through the component's cross-section, x by y), its properties, and the inlet and outlet
// temperatures, each given or left to the solver.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/ui/UnitLabel.h"

#include <array>

class CProps_CLP;

class CPropDlgCLP : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 234;
    enum : int {
        kFlowRate = 10454, kFlowRateLabel = 10455,
        kMeanVelocity = 10493, kMeanVelocityLabel = 10496,
        kDensity = 10363, kDensityLabel = 10364,
        kHeatCapacity = 10398, kHeatCapacityLabel = 10399,
        kConductivity = 10469, kConductivityLabel = 10470,
        kInlet = 10479, kInletGiven = 10379, kInletLabel = 10480,
        kOutlet = 10481, kOutletGiven = 10380, kOutletLabel = 10482,
        kMaterial = kMaterialButton,
    };
    static constexpr uint32_t kLiquidMask = 7;

    CPropDlgCLP(CProps_CLP* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    void OnMaterial();
    // 1 / (x size x y size) in m^-2; 1 without a component; not finite on a flat cross-section.
    double GetFactor() const { return m_dFactor; }

    double m_dFlowRate = 0, m_dDensity = 0, m_dHeatCapacity = 0, m_dConductivity = 0;
    double m_dInletTemperature = 0, m_dOutletTemperature = 0;
    int m_nInletGiven = 0, m_nOutletGiven = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool HasVelocity() const;
    void OnFlowRateEdited();
    void OnVelocityEdited();
    void ApplyGivenRule();

    CProps_CLP* m_pProps;
    double m_dFactor = 1.0;
    bool m_bGuard = false;
    std::array<CUnitLabel, 7> m_labels;
};
