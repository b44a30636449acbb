// CThermalPanelsDlgBase: what the property dialogs of a solid block and a plate share, their
// thermal model's three panels (a specified temperature, conjugate heat transfer, a cold plate)
// over one placeholder. Opened at a page, such a dialog is the power-distribution edit: the
// conjugate panel is the distributing one, whose box the caller presets and reads back.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/PropPanelColdPlate.h"
#include "dialogs/kinds/PropPanelHeatTransfer.h"
#include "dialogs/kinds/PropPanelTemperature.h"

#include <memory>

class CThermalPanelsDlgBase : public CKindPropDlgBase
{
public:
    enum : int { kMode = 10491, kPlaceholder = 10505 };

    ~CThermalPanelsDlgBase() override;

    // The power-distribution edit, its box preset to page != 0.
    void SetStartPage(int page) override;
    // The box's state after OK; 0 after Cancel or in the plain dialog.
    int GetLastPage() const override;
    void LoadFromModel() override;
    void OnCancel() override;

    CPropPanelHeatTransfer* GetConjugatePanel() const { return m_pConjugate.get(); }
    CPropPanelTemperature* GetTemperaturePanel() const { return m_pTemperature.get(); }
    CPropPanelColdPlate* GetColdPlatePanel() const { return m_pColdPlate.get(); }
    bool IsPowerVariant() const { return m_bPowerVariant; }

protected:
    CThermalPanelsDlgBase(uint32_t templateId, CModelProps* props, CNodeObj* component, CFernixDoc* doc,
                          QWidget* parent, EDocRole role);

    // The conjugate panel of the edit (Power for the power-distribution edit), its box preset.
    template <class Plain, class Power, class... Args>
    CPropPanelHeatTransfer& MakeConjugatePanel(Args&&... args)
    {
        if (m_bPowerVariant)
            m_pConjugate = std::make_unique<Power>(std::forward<Args>(args)...);
        else
            m_pConjugate = std::make_unique<Plain>(std::forward<Args>(args)...);
        m_pConjugate->m_nDistributePower = m_nPresetDistribute;
        return *m_pConjugate;
    }
    // The held temperature and the cold plate's values into their panels (before they are created).
    template <class Props>
    void LoadPanelValues(const Props& props)
    {
        m_pTemperature->GetTemperatureEdit().GetPlainValue().Assign(props.GetSpecifiedTemperature());
        m_pColdPlate->m_dInletTemperature = props.GetInletTemperature();
        m_pColdPlate->m_dThermalResistance = props.GetThermalResistance();
        m_pColdPlate->m_dLiquidFlowRate = props.GetLiquidFlowRate();
    }
    // Their values back into the properties, and the box's state as the last page.
    template <class Props>
    void StorePanelValues(Props& props)
    {
        props.SetInletTemperature(m_pColdPlate->m_dInletTemperature);
        props.SetThermalResistance(m_pColdPlate->m_dThermalResistance);
        props.SetLiquidFlowRate(m_pColdPlate->m_dLiquidFlowRate);
        props.GetSpecifiedTemperature().Assign(m_pTemperature->GetTemperatureEdit().GetPlainValue());
        m_nLastPage = m_bPowerVariant ? m_pConjugate->m_nDistributePower : 0;
    }
    // The three panels over the placeholder.
    void CreatePanels();
    void ExchangePanels(CDataExchange& dx);

    std::unique_ptr<CPropPanelHeatTransfer> m_pConjugate;
    std::unique_ptr<CPropPanelTemperature> m_pTemperature;
    std::unique_ptr<CPropPanelColdPlate> m_pColdPlate;

private:
    bool m_bPowerVariant = false;
    int m_nPresetDistribute = 0;
    int m_nLastPage = 0;
};
