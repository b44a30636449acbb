// The direction-vector panel (template 190): a direction typed either as three components or
// as two angles (alpha from +z, beta of the xy projection from +x); each form follows the other.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "foundation/ui/UnitLabel.h"

class CDirectionVectorPanel : public CDlgPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 190;
    static constexpr int kAlpha = 10646;
    static constexpr int kAlphaLabel = 10647;
    static constexpr int kBeta = 10648;
    static constexpr int kBetaLabel = 10649;
    static constexpr int kX = 10650;
    static constexpr int kXLabel = 10651;
    static constexpr int kY = 10652;
    static constexpr int kYLabel = 10653;
    static constexpr int kZ = 10654;
    static constexpr int kZLabel = 10655;

    CDirectionVectorPanel();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCmdMsg(int id, int code) override;

    double m_x = 0, m_y = 0, m_z = 1; // not normalised
    double m_alpha = 0, m_beta = 0;   // radians

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void changeEvent(QEvent* event) override;

private:
    void OnAnglesEdited();
    void OnComponentsEdited();
    // Writes the other form's fields under the guard, then tells the owner.
    void ShowOther(bool components);

    CUnitLabel m_alphaLabel;
    CUnitLabel m_betaLabel;
    bool m_guard = false;
};
