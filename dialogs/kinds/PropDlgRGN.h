// CPropDlgRGN: the property dialog of a fluid region: the fluid that fills it (a liquid, water or
// a gas other than the room's), the liquid's and the gas's values on their panels over one
// placeholder, and the initial temperature of a transient run.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/PropPanelRGN.h"
#include "foundation/ui/UnitLabel.h"

class CProps_RGN;

class CPropDlgRGN : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 464;
    enum : int { kLiquid = 11199, kWater = 11200, kGas = 11201, kPlaceholder = 11203, kInitialTemperature = 11349,
                 kInitialTemperatureLabel = 11350, kMaterial = kMaterialButton };
    static constexpr uint32_t kLiquidMask = 7;
    static constexpr uint32_t kGasMask = 31;

    CPropDlgRGN(CProps_RGN* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    void RevealPanel(CDlgPanelBase& panel) override;

    void OnFluidClicked();
    void OnMaterial();

    CPropPanelRGN_Liquid& GetLiquidPanel() { return m_liquid; }
    CPropPanelRGN_Gas& GetGasPanel() { return m_gas; }

    int m_nFluid = 0;
    double m_dInitialTemperature = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void ShowFluid();

    CProps_RGN* m_pProps;
    CPropPanelRGN_Liquid m_liquid;
    CPropPanelRGN_Gas m_gas;
    CUnitLabel m_temperatureLabel;
};
