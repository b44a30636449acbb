// CPropDlgCTR: the property dialog of a contact resistance: the way its conductance is modelled
// (leads, an interface material, a given resistivity or an air gap), each with its panel over one
// placeholder. Changing the way carries the layer's equivalent conductivity over to the new one.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"

#include <array>
#include <memory>

class CProps_CTR;
class CPropPanelCTR;

class CPropDlgCTR : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 320;
    enum : int { kLeads = 10894, kInterface = 10895, kResistance = 10896, kAirGap = 10897, kPlaceholder = 10898,
                 kMaterial = kMaterialButton };
    // Isotropic solids are matched on their three conductivities.
    static constexpr uint32_t kConductivityMask = 7;

    CPropDlgCTR(CProps_CTR* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CPropDlgCTR() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    void RevealPanel(CDlgPanelBase& panel) override;

    void OnModeClicked();
    void OnMaterial();

    CPropPanelCTR& GetPanel(int mode) const { return *m_panels[static_cast<size_t>(mode)]; }
    // The layer's conductivity as the way mode models it, from the panels' values (SI); not
    // finite where that way divides by a zero.
    double EquivalentConductivity(int mode) const;

    int m_nMode = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The mode's conductivity into the receiving way's value, unless the result is not finite.
    void Convert(int from, int to);
    void ShowMode();
    double LayerArea() const;
    double AirConductivity() const;

    CProps_CTR* m_pProps;
    std::array<std::unique_ptr<CPropPanelCTR>, 4> m_panels;
};
