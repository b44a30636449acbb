// CPropPanelTemperature: one fixed temperature, a constant or, in a transient run, a table over
// time; the panel of the kinds whose temperature is specified instead of computed.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPanelBase.h"
#include "foundation/ui/UnitLabel.h"

class CFernixDoc;

class CPropPanelTemperature : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 228;
    enum : int { kTemperature = 10478, kTransient = 10483, kLabel = 10484 };

    explicit CPropPanelTemperature(CFernixDoc* doc);

    // The owner puts its copy of the temperature here before the panel is created.
    CDependentPropEdit& GetTemperatureEdit() { return m_temperature; }
    // The width the label column takes, so that the field lines up with the owner's own fields
    // (0: the label's own width).
    void SetAlignmentPosition(int width) { m_nAlignment = width; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Above 0 K; a table by its smallest value.
    bool Validate() override;
    void LoadFromModel() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool m_bHeatTransferOn;
    bool m_bTransientRun;
    CDependentPropEdit m_temperature;
    CUnitLabel m_label;
    int m_nAlignment = 0;
};
