// CGSMediumPage: the Medium Type page of the Global Settings sheet: gas, liquid, water or vacuum,
// with the user gas and the user liquid edited in the fluid-region panels (each with a Materials
// button here). Vacuum switches the Flow page off.
#pragma once

#include "dialogs/kinds/KindPanelBase.h"
#include "dialogs/kinds/PropPanelRGN.h"
#include "dialogs/settings/GSPageBase.h"

class CGlobalSettings;

// The gas panel of the page: the fluid region's gas, and a pick from the materials library.
class CGSPage_Gas : public CPropPanelRGN_Gas
{
public:
    static constexpr uint32_t kTemplateId = 203;
    static constexpr int kMaterials = 10185;
    static constexpr uint32_t kMaterialMask = 31;

    CGSPage_Gas();
    // The values read and checked, then the materials library: a material chosen replaces them.
    void OnMaterials();

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
};

// The liquid panel of the page: the fluid region's liquid, and a pick from the materials library.
class CGSPage_Liquid : public CPropPanelRGN_Liquid
{
public:
    static constexpr uint32_t kTemplateId = 204;
    static constexpr int kMaterials = 10185;
    static constexpr uint32_t kMaterialMask = 7;

    CGSPage_Liquid();
    // As the gas's; the viscosity and density of a chosen material become constants.
    void OnMaterials();

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
};

class CGSMediumPage : public CGSPageBase, public IPanelRevealer
{
public:
    static constexpr uint32_t kTemplateId = 202;
    enum EControl : int { kGas = 10170, kLiquid = 10184, kWater = 10217, kVacuum = 10931, kPlaceholder = 10186 };

    CGSMediumPage(CGlobalSettings& settings, CGlobalSettingsDlg& sheet);

    CGSPage_Gas& GetGasPanel() { return m_gas; }
    CGSPage_Liquid& GetLiquidPanel() { return m_liquid; }

    bool OnInitDialog() override;
    // The medium, then both panels, each checked whatever the medium chosen.
    void DoDataExchange(CDataExchange& dx) override;
    void SaveToSettings() override;
    void RevealPanel(CDlgPanelBase& panel) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnMediumChosen();

    CGlobalSettings& m_settings;
    int m_nMedium;
    CGSPage_Gas m_gas;
    CGSPage_Liquid m_liquid;
};
