// The resistor-model package's pages: its outline and three junction resistances, with the Rjb
// estimate; its power, thermal mass, temperatures and surface.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/PowerTypeControl.h"
#include "foundation/ui/UnitLabel.h"
#include "model/tree/ObjBase.h"
#include "packages/ui/ChipPropsTabs.h"

#include <array>

class CChipObjLayout_RES;
class CProps_HSx;

class CChipEditPage_RES_Package : public CChipEditPage
{
public:
    static constexpr uint32_t kTemplateId = 4933;
    enum : int { kWidth = 12912, kLength = 12913, kThickness = 12914, kJunctionBoard = 13105,
                 kJunctionCase = 13104, kJunctionSide = 13301, kEstimate = 13111, kWidthLabel = 13401,
                 kLengthLabel = 13402, kThicknessLabel = 13403, kJunctionBoardLabel = 13404,
                 kJunctionCaseLabel = 13405, kJunctionSideLabel = 13406 };

    CChipEditPage_RES_Package();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Sizes above 0, resistances at least 0.
    bool Validate() override;
    bool SaveToLayout(CChipObjLayout& layout) override;
    void LoadFromLayout(CChipObjLayout& layout) override;
    void RefreshUnitLabels() override;
    // The Rjb estimate; its OK with an estimate sets R junction-board.
    void OnEstimate();

    double m_dWidth = 0.04, m_dLength = 0.04, m_dThickness = 0.003; // m
    double m_dJunctionCase = 5.0, m_dJunctionBoard = 5.0, m_dJunctionSide = 0.0; // K/W

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    std::array<CUnitLabel, 6> m_labels;
};

class CChipEditPage_RES_Properties : public CChipEditPage
{
public:
    static constexpr uint32_t kTemplateId = 4935;
    enum : int { kDensity = 13303, kHeatCapacity = 13304, kInitialTemperature = 13094, kMaxTemperature = 13299,
                 kEmissivity = 13091, kSolarAbsorptivity = 13110, kDensityLabel = 13411, kHeatCapacityLabel = 13412,
                 kInitialTemperatureLabel = 13413, kMaxTemperatureLabel = 13414, kEmissivityLabel = 13415,
                 kSolarAbsorptivityLabel = 13416 };

    CChipEditPage_RES_Properties();
    ~CChipEditPage_RES_Properties() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Temperatures at least 0, emissivity and (with the sun) solar absorptivity between 0 and 1.
    bool Validate() override;
    bool SaveToLayout(CChipObjLayout& layout) override;
    void LoadFromLayout(CChipObjLayout& layout) override;
    void SetReadOnly(bool readOnly) override;
    void RefreshUnitLabels() override;
    // The solid's density and heat capacity, the surface's emissivity and solar absorptivity.
    void OnMaterial() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    CPowerTypeControl& GetPowerTypeControl() { return m_powerType; }
    CProps_HSx& GetHeatSource() { return *m_pHeatSource; }
    bool IsTransientRun() const { return m_bTransient; }

    double m_dDensity = 0, m_dHeatCapacity = 0;
    double m_dInitialTemperature = 293.15, m_dMaxTemperature = 573.15; // K
    double m_dEmissivity = 0.9, m_dSolarAbsorptivity = 0.9;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The run's switches: all on in the library, else the document's.
    void ReadSwitches();
    // What the run and the read-only state leave editable.
    void ApplyEnablingRules();

    fx::RefPtr<CProps_HSx> m_pHeatSource;
    CDependentPropEdit m_powerEdit;
    CPowerTypeControl m_powerType;
    std::array<CUnitLabel, 5> m_labels;
    bool m_bHeatTransfer = true, m_bTransient = true, m_bRadiation = true, m_bSolar = true;
};

class CChipPropsTabs_Res : public CChipPropsTabs
{
public:
    enum EPage : int { kPackage, kProperties };

    CChipPropsTabs_Res();

    bool Validate() override;
    bool CurrentPageHasMaterial() const override { return GetCurrentPage() == kProperties; }

    CChipEditPage_RES_Package& PackagePage() const
    {
        return static_cast<CChipEditPage_RES_Package&>(*GetPage(kPackage));
    }
    CChipEditPage_RES_Properties& PropertiesPage() const
    {
        return static_cast<CChipEditPage_RES_Properties&>(*GetPage(kProperties));
    }
};
