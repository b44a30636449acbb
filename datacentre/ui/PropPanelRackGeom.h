// CPropPanelRackGeom, the "General" page of the rack dialog: name, nameplate and colour, whether
// the rack is turned off, its outer size, the inlet temperature it allows and the rear door heat
// exchanger (the share of the heat it takes away and the depth it adds).
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/ParametricPagedDlg.h"

#include <array>

class CColorButton;
class CCoolMdlPagedDlg;
class CRackLayout;

class CPropPanelRackGeom : public CParametricPage
{
public:
    static constexpr uint32_t kTemplateId = 5329;
    enum : int {
        kTurnedOff = 14179, kName = 14127, kNameplate = 14097, kColor = 14128,
        kWidth = 14077, kHeight = 14078, kDepth = 14079,
        kWidthLabel = 14080, kHeightLabel = 14081, kDepthLabel = 14082,
        kMaxInletT = 14083, kMaxInletTLabel = 14084,
        kRearDoor = 14111, kHeatRemoval = 14162, kHeatRemovalLabel = 14164,
        kThickness = 14185, kThicknessLabel = 14186,
    };

    explicit CPropPanelRackGeom(CCoolMdlPagedDlg& owner);
    // The layout's values (the name and the nameplate are the dialog's own).
    void Load(const CRackLayout& layout);
    void Write(CRackLayout& layout) const;
    // The height the field holds now when it reads as one, else the last one read (m).
    double GetTypedHeight() const;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    // The rear door's fields follow its check box.
    void UpdateControls();

    int m_isOff = 0;
    double m_width = 0, m_height = 0, m_depth = 0;
    double m_maxInletT = 0;
    int m_hasRearDoor = 0;
    double m_heatRemoval = 0; // %
    double m_thickness = 0;
    uint32_t m_color = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CCoolMdlPagedDlg& m_owner;
    CColorButton* m_pColor = nullptr;
    std::array<CUnitLabel, 5> m_labels;
};
