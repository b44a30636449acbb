// CPropDlgFSR: the property dialog of a flow source: the mass flow it injects (or, negative,
// extracts), its direction, the temperature of the injected air, its turbulence, and the surface
// values. An extracting source needs no inflow temperature, so its field is greyed.
#pragma once

#include "dialogs/DirectionVectorPanel.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/OutsideTemperatureEdit.h"
#include "foundation/ui/UnitLabel.h"

#include <array>

class CProps_FSR;

class CPropDlgFSR : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 239;
    enum : int {
        kMassFlowLabel = 11187,
        kMassFlow = 11188,
        kTurbulenceLabel = 10490,
        kTurbulence = 10489,
        kDirectionPlaceholder = 10113,
    };

    CPropDlgFSR(CProps_FSR* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    CDirectionVectorPanel& GetDirectionPanel() { return m_direction; }

    double m_dMassFlowRate = 0;
    double m_dTurbulence = 0;
    int m_nEmissivityEnabled = 1;
    double m_dEmissivity = 0;
    double m_dSolarAbsorptivity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool GetRadiationValues(int& emissivityEnabled, double& emissivity) const override;

private:
    // The typed mass flow, when it reads, decides whether the inflow temperature is asked for.
    void OnMassFlowChanged();

    CProps_FSR* m_pProps;
    bool m_bTurbulent = false;
    bool m_bTurbulenceAsIntensity = false;
    bool m_bGuard = false;
    COutsideTemperatureEdit m_temperature;
    CDirectionVectorPanel m_direction;
    std::array<CUnitLabel, 2> m_labels;
};
