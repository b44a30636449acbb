// CPropDlgPLT: the property dialog of a plate, the planar twin of the solid block's: its thermal
// model (a specified temperature or conjugate heat transfer; a cold plate has its panel but no
// entry), each with its panel over one placeholder, the roughness and emissivity of each face
// and the solar absorptivity. Opened at a page, it is the power-distribution edit: the
// conjugate panel is the distributing one, whose box the caller presets and reads back.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/ui/UnitLabel.h"

#include <memory>

class CProps_PLT;
class CPropPanelColdPlate;
class CPropPanelHeatTransfer;
class CPropPanelTemperature;

class CPropDlgPLT : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 241;
    enum : int {
        kMode = 10491, kPlaceholder = 10505, kMaterial = 10506,
        kRoughnessPlus = 10460, kRoughnessPlusLabel = 10461, kRoughnessMinus = 10458, kRoughnessMinusLabel = 10459,
        kEmissivityPlus = 10376, kEmissivityPlusLabel = 10377, kEmissivityMinus = 10374,
        kEmissivityMinusLabel = 10375,
    };
    // The combo's entries; a cold plate (stored type 2) is shown with none chosen.
    enum EMode { kModeTemperature = 0, kModeConjugate = 1, kModeColdPlate = 2, kNoEntry = -1 };

    CPropDlgPLT(CProps_PLT* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CPropDlgPLT() override;

    // The power-distribution edit, its box preset to page != 0.
    void SetStartPage(int page) override;
    // The box's state after OK; 0 after Cancel or in the plain dialog.
    int GetLastPage() const override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The emissivities, the solar absorptivity, the roughnesses where they count, then the
    // conjugate, temperature and cold-plate panels, whatever the mode.
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    void OnCancel() override;
    // The radiation hint when either emissivity or the flag changed.
    void EndEdit(bool committed) override;
    void RevealPanel(CDlgPanelBase& panel) override;

    void OnMaterial();
    void OnModeChanged();

    CPropPanelHeatTransfer* GetConjugatePanel() const { return m_pConjugate.get(); }
    CPropPanelTemperature* GetTemperaturePanel() const { return m_pTemperature.get(); }
    CPropPanelColdPlate* GetColdPlatePanel() const { return m_pColdPlate.get(); }
    bool IsPowerVariant() const { return m_bPowerVariant; }
    // The flow is turbulent with a model that uses the walls' roughness.
    bool IsRoughnessEnabled() const { return m_bRoughnessEnabled; }

    int m_nMode = kModeConjugate;
    int m_nEmissivityEnabled = 1;
    double m_dRoughness[2] = {0, 0};  // + and -- faces, m
    double m_dEmissivity[2] = {0, 0}; // + and -- faces
    double m_dSolarAbsorptivity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The mode's panel; the cold plate's for a stored cold plate shown without an entry.
    CDlgPanelBase* PanelOfMode(int mode) const;
    void ShowModePanel();
    void OnEmissivityClicked();

    CProps_PLT* m_pProps;
    bool m_bPowerVariant = false;
    bool m_bRoughnessEnabled = false;
    bool m_bStoredColdPlate = false;
    int m_nPresetDistribute = 0;
    int m_nLastPage = 0;
    int m_nOpeningEmissivityEnabled = 0;
    double m_dOpeningEmissivity[2] = {0, 0};
    CUnitLabel m_roughnessLabels[2];
    std::unique_ptr<CPropPanelHeatTransfer> m_pConjugate;
    std::unique_ptr<CPropPanelTemperature> m_pTemperature;
    std::unique_ptr<CPropPanelColdPlate> m_pColdPlate;
};
