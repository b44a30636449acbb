// The heat panels of a room wall patch (and of the plate's heat-flux mode): a heat flux with the
// power it gives over the area beside it, a power with the flux it gives, and the wall's heat
// transfer to an ambient temperature (its own, or the project's).
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPanelBase.h"
#include "foundation/ui/UnitLabel.h"

class CFernixDoc;

// A constant-or-table value in one quantity with a read-only field beside it showing the value
// times a factor in another: the heat-flux and heat-power panels are this, with the roles
// exchanged.
class CPropPanelFluxOrPower : public CKindPanelBase
{
public:
    enum : int { kHeatFlux = 10400, kFluxTransient = 10401, kFluxLabel = 10402, kPower = 10448,
                 kPowerTransient = 10449, kPowerLabel = 10451 };

    CDependentPropEdit& GetValueEdit() { return m_value; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void LoadFromModel() override;

protected:
    // flux: the edited value is the heat flux and the buddy the power (factor: the area);
    // otherwise the reverse (factor: 1 / area).
    CPropPanelFluxOrPower(CFernixDoc* doc, double factor, bool flux);
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool m_bFlux;
    bool m_bHeatTransferOn;
    CDependentPropEdit m_value;
    CUnitLabel m_labels[2];
};

// Template 223: the flux edited, the power shown.
class CPropPanelHeatFlux : public CPropPanelFluxOrPower
{
public:
    static constexpr uint32_t kTemplateId = 223;
    CPropPanelHeatFlux(CFernixDoc* doc, double area);
};

// Template 224: the power edited, the flux shown.
class CPropPanelHeatPower : public CPropPanelFluxOrPower
{
public:
    static constexpr uint32_t kTemplateId = 224;
    CPropPanelHeatPower(CFernixDoc* doc, double inverseArea);
};

// Template 225: the wall's heat transfer coefficient and ambient temperature.
class CPropPanelHeatTransferEWP : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 225;
    enum : int { kAmbient = 10478, kAmbientTransient = 10483, kAmbientLabel = 10484, kCoefficient = 10403,
                 kCoefficientLabel = 10404, kUseGlobal = 11316 };

    explicit CPropPanelHeatTransferEWP(CFernixDoc* doc);

    CDependentPropEdit& GetAmbientEdit() { return m_ambient; }
    double GetGlobalAmbient() const { return m_dGlobalAmbient; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The coefficient above 0, then the ambient temperature (a table by its smallest value) at
    // least 0 K.
    bool Validate() override;
    void LoadFromModel() override;
    // The box's rule: the own ambient temperature only when the project's is not used.
    void OnUseGlobalClicked();

    int m_nUseGlobalAmbient = 0;
    double m_dCoefficient = 0; // W/(m^2 K)

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool m_bHeatTransferOn;
    bool m_bTransientRun;
    double m_dGlobalAmbient;
    CUnitLabel m_labels[2];
    CDependentPropEdit m_ambient;
};
