// The three tabs of a thermoelectric cooler: what it must achieve (a cold side temperature, a
// current or a voltage), its module's settings (couples, geometry factor, the couples' electrical
// resistivity and Seebeck coefficient, the largest current, its surface), and its elements'
// conductivity, density and heat capacity.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPanelBase.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/ui/UnitLabel.h"

class CPropPanelTEC_Model : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 342;
    enum : int {
        kColdSide = 10996, kCurrentRequired = 10997, kVoltageRequired = 11063,
        kColdSideTemperature = 10998, kColdSideLabel = 11049, kCurrent = 10999, kCurrentLabel = 11050,
        kVoltage = 10825, kVoltageLabel = 11064,
    };

    CPropPanelTEC_Model();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The cold side temperature above 0 K, whichever requirement is chosen.
    bool Validate() override;
    void LoadFromModel() override;

    int m_nRequirement = 0; // 0 cold side temperature, 1 current, 2 voltage
    double m_dColdSideTemperature = 0;
    double m_dCurrent = 0;
    double m_dVoltage = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnRequirementClicked();
    void EnableRequirement();
    CUnitLabel m_labels[3];
};

class CPropPanelTEC_Main : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 338;
    enum : int {
        kCouples = 10976, kCouplesSpin = 10995, kGFactor = 10978, kGFactorLabel = 10977,
        kResistivity = 10981, kResistivityDependence = 10982, kResistivityLabel = 10979,
        kSeebeck = 10823, kSeebeckDependence = 10824, kSeebeckLabel = 10980,
        kMaxCurrent = 11001, kMaxCurrentLabel = 11000,
    };
    static constexpr int kMinCouples = 1;
    static constexpr int kMaxCouples = 1000;

    // The project's switches, as the dialog read them.
    explicit CPropPanelTEC_Main(const TKindDlgSwitches& switches);

    CDependentPropEdit& GetResistivityEdit() { return m_resistivity; }
    CDependentPropEdit& GetSeebeckEdit() { return m_seebeck; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Couples, geometry factor, Seebeck coefficient, resistivity and largest current above 0
    // (476 each), then the emissivity and solar absorptivity strictly between 0 and 1.
    bool Validate() override;
    void LoadFromModel() override;

    int32_t m_nCouples = 1;
    double m_dGFactor = 0;    // m
    double m_dMaxCurrent = 0; // A
    int m_nEmissivityEnabled = 1;
    double m_dEmissivity = 0;
    double m_dSolarAbsorptivity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnCouplesSpin(int step);
    TKindDlgSwitches m_switches;
    CDependentPropEdit m_resistivity;
    CDependentPropEdit m_seebeck;
    CUnitLabel m_labels[4];
};

class CPropPanelTEC_Elements : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 341;
    enum : int {
        kConductivity = 10469, kConductivityDependence = 10819, kConductivityLabel = 10470,
        kDensity = 10363, kDensityLabel = 10364, kHeatCapacity = 10398, kHeatCapacityLabel = 10399,
    };

    CPropPanelTEC_Elements();

    CDependentPropEdit& GetConductivityEdit() { return m_conductivity; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Density and heat capacity above 0 (476), the conductivity a table or above 0 (1018).
    bool Validate() override;
    void LoadFromModel() override;

    double m_dDensity = 0;
    double m_dHeatCapacity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CDependentPropEdit m_conductivity;
    CUnitLabel m_labels[3];
};
