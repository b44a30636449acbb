// CPropDlgSBL: the property dialog of a solid block: its thermal model (a specified temperature,
// conjugate heat transfer, or a cold plate), each with its panel over one placeholder, and its
// surface (emissivity, solar absorptivity). Its caption names the material that the conjugate
// values match. Opened at a page, it is the power-distribution edit: the conjugate panel is the
// distributing one, whose box the caller presets with the page and reads back as the last page.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"

#include <memory>

class CProps_SBL;
class CPropPanelColdPlate;
class CPropPanelHeatTransfer;
class CPropPanelTemperature;

class CPropDlgSBL : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 244;
    enum : int { kMode = 10491, kPlaceholder = 10505, kMaterial = kMaterialButton };
    enum EMode { kModeTemperature = 0, kModeConjugate = 1, kModeColdPlate = 2 };

    // A working copy's editor (role kWorkingCopy) writes only into props.
    CPropDlgSBL(CProps_SBL* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent,
                EDocRole role = EDocRole::kEditsDocument);
    ~CPropDlgSBL() override;

    // The power-distribution edit, its box preset to page != 0.
    void SetStartPage(int page) override;
    // The box's state after OK; 0 after Cancel or in the plain dialog.
    int GetLastPage() const override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Emissivity, solar absorptivity, then the temperature, cold-plate and conjugate panels,
    // whatever the mode.
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    void OnCancel() override;

    void RefreshCaption() override;
    void RevealPanel(CDlgPanelBase& panel) override;

    // "Material...": the selection opened on the values shown.
    void OnMaterial();
    void OnModeChanged();

    CPropPanelHeatTransfer* GetConjugatePanel() const { return m_pConjugate.get(); }
    CPropPanelTemperature* GetTemperaturePanel() const { return m_pTemperature.get(); }
    CPropPanelColdPlate* GetColdPlatePanel() const { return m_pColdPlate.get(); }
    bool IsPowerVariant() const { return m_bPowerVariant; }

    int m_nMode = kModeConjugate;
    int m_nEmissivityEnabled = 1;
    double m_dEmissivity = 0;
    double m_dSolarAbsorptivity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool GetRadiationValues(int& emissivityEnabled, double& emissivity) const override;

private:
    // The values of the properties into the panels (before they are created).
    void CopyIntoPanels();
    void ShowModePanel();
    CDlgPanelBase* PanelOfMode(int mode) const;
    void OnEmissivityClicked();

    CProps_SBL* m_pProps;
    bool m_bPowerVariant = false;
    int m_nPresetDistribute = 0;
    int m_nLastPage = 0;
    std::unique_ptr<CPropPanelHeatTransfer> m_pConjugate;
    std::unique_ptr<CPropPanelTemperature> m_pTemperature;
    std::unique_ptr<CPropPanelColdPlate> m_pColdPlate;
};
