// CPropPanelColdPlate: a block or plate cooled by a liquid: the liquid's inlet temperature, the
// resistance between the body and the liquid, and the liquid's flow rate.
#pragma once

#include "dialogs/kinds/KindPanelBase.h"
#include "foundation/ui/UnitLabel.h"

class CFernixDoc;

class CPropPanelColdPlate : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 222;
    enum : int {
        kInlet = 10478, kInletLabel = 10484, kResistance = 10485, kResistanceLabel = 10486,
        kFlowRate = 10395, kFlowRateLabel = 10397,
    };

    explicit CPropPanelColdPlate(CFernixDoc* doc);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The three values above 0, in their order.
    bool Validate() override;
    void LoadFromModel() override;

    double m_dInletTemperature = 0; // K
    double m_dThermalResistance = 0; // K/W
    double m_dLiquidFlowRate = 0; // m^3/s

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool m_bHeatTransferOn;
    CUnitLabel m_labels[3];
};
