// The panels of a contact resistance, one per way of modelling the contact: through leads, pins
// or balls (their total area and conductivity), an interface material (its conductivity), a
// specified resistivity, or an air gap (nothing to enter).
#pragma once

#include "dialogs/kinds/KindPanelBase.h"
#include "foundation/ui/UnitLabel.h"

class CFernixDoc;

// The fields a contact-resistance panel holds; each panel takes those of its way.
class CPropPanelCTR : public CKindPanelBase
{
public:
    enum : int { kArea = 10900, kAreaLabel = 10910, kConductivity = 10471, kConductivityLabel = 10470,
                 kResistivity = 10909, kResistivityLabel = 10908 };

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The area, then the conductivity, at least 0 (the resistivity is not checked).
    bool Validate() override;
    void LoadFromModel() override;

    double m_dArea = 0;         // m^2, the leads, pins or balls together
    double m_dConductivity = 0; // W/(m K)
    double m_dResistivity = 0;  // the unit table's resistivity

protected:
    CPropPanelCTR(bool area, bool conductivity, bool resistivity);
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool m_bArea, m_bConductivity, m_bResistivity;
    CUnitLabel m_labels[3];
};

class CPropPanelCTR_Leads : public CPropPanelCTR
{
public:
    static constexpr uint32_t kTemplateId = 321;
    explicit CPropPanelCTR_Leads(CFernixDoc*) : CPropPanelCTR(true, true, false) {}
};

class CPropPanelCTR_Interface : public CPropPanelCTR
{
public:
    static constexpr uint32_t kTemplateId = 323;
    explicit CPropPanelCTR_Interface(CFernixDoc*) : CPropPanelCTR(false, true, false) {}
};

class CPropPanelCTR_Res : public CPropPanelCTR
{
public:
    static constexpr uint32_t kTemplateId = 324;
    explicit CPropPanelCTR_Res(CFernixDoc*) : CPropPanelCTR(false, false, true) {}
};

class CPropPanelCTR_Air : public CPropPanelCTR
{
public:
    static constexpr uint32_t kTemplateId = 325;
    explicit CPropPanelCTR_Air(CFernixDoc*) : CPropPanelCTR(false, false, false) {}
};
