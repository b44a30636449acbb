// CPropDlgCPL: the property dialog of a cold plate: its thermal resistivity, the coolant (water
// and glycol bring their own density and heat capacity, a custom one is entered), its flow rate
// and inlet temperature.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/ui/UnitLabel.h"

#include <array>

class CProps_CPL;

class CPropDlgCPL : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 1783;
    enum : int {
        kResistivity = 11345, kResistivityLabel = 11344,
        kInletTemperature = 11466, kInletTemperatureLabel = 11465,
        kFlowRate = 10720, kFlowRateLabel = 10717,
        kCoolant = 11464,
        kDensity = 10363, kDensityLabel = 10364,
        kHeatCapacity = 11417, kHeatCapacityLabel = 11418,
    };

    CPropDlgCPL(CProps_CPL* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    void OnCoolantChanged();

    int m_nCoolant = 0;
    double m_dResistivity = 0, m_dInletTemperature = 0, m_dFlowRate = 0, m_dDensity = 0, m_dHeatCapacity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // A known coolant's values shown, its fields greyed; a custom one's fields open.
    void ApplyCoolantRule();

    CProps_CPL* m_pProps;
    std::array<CUnitLabel, 5> m_labels;
};
