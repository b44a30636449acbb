// CPropDlgSBL: the property dialog of a solid block: its thermal model (a specified temperature,
// conjugate heat transfer, or a cold plate) and its surface (emissivity, solar absorptivity).
// Its caption names the material that the conjugate values match.
#pragma once

#include "dialogs/kinds/ThermalPanelsDlgBase.h"

class CProps_SBL;

class CPropDlgSBL : public CThermalPanelsDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 244;
    enum : int { kMaterial = kMaterialButton };
    enum EMode { kModeTemperature = 0, kModeConjugate = 1, kModeColdPlate = 2 };

    // A working copy's editor (role kWorkingCopy) writes only into props.
    CPropDlgSBL(CProps_SBL* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent,
                EDocRole role = EDocRole::kEditsDocument);
    ~CPropDlgSBL() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Emissivity, solar absorptivity, then the temperature, cold-plate and conjugate panels,
    // whatever the mode.
    bool Validate() override;
    void ApplyToModel() override;

    void RefreshCaption() override;
    void RevealPanel(CDlgPanelBase& panel) override;

    // "Material...": the selection opened on the values shown.
    void OnMaterial();
    void OnModeChanged();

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
};
