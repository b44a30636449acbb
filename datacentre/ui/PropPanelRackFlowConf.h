// CPropPanelRackFlowConf, the "Flow Configuration" page of the rack dialog: the sides the air
// enters and leaves by, the top exhaust duct (its size A x B, its offsets C and D from the back
// and right faces, the height of its walls) and the cable cutout in the floor behind the rack.
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/ParametricPagedDlg.h"

#include <array>

class CRackLayout;

class CPropPanelRackFlowConf : public CParametricPage
{
public:
    static constexpr uint32_t kTemplateId = 5330;
    enum : int {
        kFromFront = 14112, kFromRear = 14113, kFromTop = 14114, kFromBottom = 14115,
        kToFront = 14116, kToRear = 14117, kToTop = 14118, kToBottom = 14119,
        kDuct = 14177,
        kDuctA = 14085, kDuctALabel = 14086, kDuctB = 14088, kDuctBLabel = 14087,
        kDuctC = 14092, kDuctCLabel = 14091, kDuctD = 14094, kDuctDLabel = 14093,
        kDuctHeight = 14096, kDuctHeightLabel = 14095, kDuctPicture = 14129,
        kCutout = 14174, kCutoutArea = 14175, kCutoutAreaLabel = 14176,
        kCutoutPercent = 14188, kCutoutPercentLabel = 14189,
    };
    // Sides in the order of the check boxes and of the flow configuration's bits.
    enum ESide : int { kFront = 0, kRear, kTop, kBottom, kSideCount };

    CPropPanelRackFlowConf();
    void Load(const CRackLayout& layout);
    void Write(CRackLayout& layout) const;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    // The enabling rules over the check boxes' members, in order: a side is offered for one
    // direction only; a group never has all four; no duct without a top outlet; the duct's and
    // the cutout's fields follow their boxes.
    void UpdateControls();

    std::array<int, kSideCount> m_from{};
    std::array<int, kSideCount> m_to{};
    int m_hasDuct = 0;
    double m_ductA = 0, m_ductB = 0, m_ductC = 0, m_ductD = 0, m_ductHeight = 0;
    int m_hasCutout = 0;
    double m_cutoutArea = 0;
    double m_cutoutPercent = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The choices read from the boxes (nothing else), then the rules.
    void OnChoice();
    // A group's refusal: the message, and the focus on the group's first box that takes it.
    bool RefuseGroup(int firstId, uint32_t messageId);

    std::array<CUnitLabel, 6> m_labels;
};
