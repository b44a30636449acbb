// CPropPanelCRACTherm, the "Thermal Model" page of the CRAC and cooling device dialogs: a
// constant supply temperature, or a variable one with an optional thermostat, given by an
// operating point or by two points of sensible heat over the return temperature.
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/ParametricPagedDlg.h"

#include <array>
#include <functional>

class CCoolMdlLayout;

class CPropPanelCRACTherm : public CParametricPage
{
public:
    static constexpr uint32_t kTemplateId = 5311;
    enum : int {
        kConstant = 14038, kVariable = 14039,
        kConstSupplyT = 14041, kConstSupplyTLabel = 14042,
        kThermostat = 14040, kThermostatT = 14043, kThermostatTLabel = 14032,
        kOperatingPoint = 14018, kTwoPoints = 14019,
        kReturnT = 14020, kReturnTLabel = 14027, kSupplyT = 14021, kSupplyTLabel = 14028,
        kSupplyRise = 14022, kSupplyRiseLabel = 14029,
        kReturnT1 = 14023, kReturnT2 = 14025, kReturnTsLabel = 14030,
        kHeat1 = 14024, kHeat2 = 14026, kHeatsLabel = 14031,
    };

    // flowCheck: the unit's flow rate refused (on its own page) when it is 0, as the two points
    // divide by it; true when it passes.
    explicit CPropPanelCRACTherm(std::function<bool()> flowCheck);

    void Load(const CCoolMdlLayout& layout);
    void Write(CCoolMdlLayout& layout) const;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    // The constant, variable, operating-point, two-point and thermostat fields by the choices.
    void UpdateControls();

    int m_model = 0;  // 0 constant supply, 1 variable
    int m_points = 0; // 0 operating point, 1 two points
    int m_thermostat = 0;
    double m_constSupplyT = 0, m_thermostatT = 0;
    double m_returnT = 0, m_supplyT = 0, m_supplyRise = 0;
    double m_returnT1 = 0, m_returnT2 = 0, m_heat1 = 0, m_heat2 = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    std::function<bool()> m_flowCheck;
    std::array<CUnitLabel, 7> m_labels;
};
