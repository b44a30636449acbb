// CPropDlgRES1Page: the property dialog of a resistor model: the compact thermal model of a
// package (junction to board, case and sides), its power with the power type control, the thermal
// mass of a transient run, its surface and its maximum temperature. The power is edited on the
// dialog's own copy of the heat-source part, which only OK writes back.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/PowerTypeControl.h"
#include "foundation/ui/UnitLabel.h"
#include "model/tree/ObjBase.h"

#include <array>

class CProps_HSx;
class CProps_RES;

class CPropDlgRES1Page : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 493;
    enum : int {
        kJunctionBoard = 11090, kJunctionBoardLabel = 11092,
        kJunctionCase = 11089, kJunctionCaseLabel = 11091,
        kJunctionSide = 11409, kJunctionSideLabel = 11410,
        kDensity = 10363, kDensityLabel = 10364,
        kHeatCapacity = 11417, kHeatCapacityLabel = 11418,
        kInitialTemperature = 10408, kInitialTemperatureLabel = 10409,
        kMaxTemperature = 11347, kMaxTemperatureLabel = 11348,
    };

    CPropDlgRES1Page(CProps_RES* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CPropDlgRES1Page() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    CPowerTypeControl& GetPowerTypeControl() { return m_powerType; }
    CProps_HSx& GetWorkingCopy() { return *m_pCopy; }

    double m_dJunctionBoard = 0, m_dJunctionCase = 0, m_dJunctionSide = 0;
    double m_dDensity = 0, m_dHeatCapacity = 0;
    double m_dEmissivity = 0, m_dSolarAbsorptivity = 0;
    double m_dInitialTemperature = 0, m_dMaxTemperature = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CProps_RES* m_pProps;
    fx::RefPtr<CProps_HSx> m_pCopy;
    CDependentPropEdit m_powerEdit;
    CPowerTypeControl m_powerType;
    std::array<CUnitLabel, 8> m_labels;
};
