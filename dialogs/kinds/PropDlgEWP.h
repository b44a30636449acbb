// CPropDlgEWP: the property dialog of a wall patch on a side of the room: its thermal condition
// (a specified temperature, heat flux or power, or heat transfer to the outside), each with its
// panel over one placeholder, and the patch's surface (emissivity, solar absorptivity).
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"

#include <memory>

class CProps_EWP;
class CPropPanelHeatFlux;
class CPropPanelHeatPower;
class CPropPanelHeatTransferEWP;
class CPropPanelTemperature;

class CPropDlgEWP : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 237;
    enum : int { kCondition = 10491, kPlaceholder = 10505 };
    // The combo's entries, in their order (the stored codes differ: see ConditionOfIndex).
    enum EConditionItem { kItemTemperature = 0, kItemHeatFlux = 1, kItemPower = 2, kItemHeatTransfer = 3 };

    CPropDlgEWP(CProps_EWP* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CPropDlgEWP() override;

    // The stored condition of a combo entry, and the entry of a stored condition (-1: none).
    static int ConditionOfIndex(int index);
    static int IndexOfCondition(int condition);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Emissivity and solar absorptivity, then the heat-transfer, heat-flux, temperature and power
    // panels, whatever the condition.
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    void RevealPanel(CDlgPanelBase& panel) override;

    void OnConditionChanged();

    CPropPanelTemperature& GetTemperaturePanel() const { return *m_pTemperature; }
    CPropPanelHeatFlux& GetHeatFluxPanel() const { return *m_pHeatFlux; }
    CPropPanelHeatPower& GetPowerPanel() const { return *m_pPower; }
    CPropPanelHeatTransferEWP& GetHeatTransferPanel() const { return *m_pHeatTransfer; }
    // The patch's x size times its y size (1 without a component).
    double GetArea() const { return m_dArea; }

    int m_nCondition = kItemTemperature;
    double m_dEmissivity = 0;
    double m_dSolarAbsorptivity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool GetRadiationValues(int& emissivityEnabled, double& emissivity) const override;

private:
    CDlgPanelBase* PanelOfItem(int item) const;
    void ShowConditionPanel();
    // The temperature panel's field starts where the emissivity field does.
    void AlignTemperatureField();

    CProps_EWP* m_pProps;
    double m_dArea = 1.0;
    std::unique_ptr<CPropPanelTemperature> m_pTemperature;
    std::unique_ptr<CPropPanelHeatFlux> m_pHeatFlux;
    std::unique_ptr<CPropPanelHeatTransferEWP> m_pHeatTransfer;
    std::unique_ptr<CPropPanelHeatPower> m_pPower;
};
