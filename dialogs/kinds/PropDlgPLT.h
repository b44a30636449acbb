// CPropDlgPLT: the property dialog of a plate, the planar twin of the solid block's: its thermal
// model (a specified temperature or conjugate heat transfer; a cold plate has its panel but no
// entry), the roughness and emissivity of each face and the solar absorptivity.
#pragma once

#include "dialogs/kinds/ThermalPanelsDlgBase.h"
#include "foundation/ui/UnitLabel.h"

class CProps_PLT;

class CPropDlgPLT : public CThermalPanelsDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 241;
    enum : int {
        kMaterial = 10506,
        kRoughnessPlus = 10460, kRoughnessPlusLabel = 10461, kRoughnessMinus = 10458, kRoughnessMinusLabel = 10459,
        kEmissivityPlus = 10376, kEmissivityPlusLabel = 10377, kEmissivityMinus = 10374,
        kEmissivityMinusLabel = 10375,
    };
    // The combo's entries; a cold plate (stored type 2) is shown with none chosen.
    enum EMode { kModeTemperature = 0, kModeConjugate = 1, kModeColdPlate = 2, kNoEntry = -1 };

    CPropDlgPLT(CProps_PLT* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CPropDlgPLT() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The emissivities, the solar absorptivity, the roughnesses where they count, then the
    // conjugate, temperature and cold-plate panels, whatever the mode.
    bool Validate() override;
    void ApplyToModel() override;
    // The radiation hint when either emissivity or the flag changed.
    void EndEdit(bool committed) override;
    void RevealPanel(CDlgPanelBase& panel) override;

    void OnMaterial();
    void OnModeChanged();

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
    bool m_bRoughnessEnabled = false;
    bool m_bStoredColdPlate = false;
    int m_nOpeningEmissivityEnabled = 0;
    double m_dOpeningEmissivity[2] = {0, 0};
    CUnitLabel m_roughnessLabels[2];
};
