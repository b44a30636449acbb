// The axial fan's dialog: a "Layout" page with the fan's values (the shared fan fields, the
// angular velocity and slip of a fan blowing along its axis, the solar absorptivity) and a
// "Shroud" page with the shroud's depth and the conductivities; "&Reverse" turns the flow
// round at the next Apply, "&Library" takes a fan of "Fans.hdb".
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/FanFlowFields.h"
#include "parametric/ui/ParametricPagedDlg.h"

#include <array>
#include <functional>

class CFanHubShroudLayout;
class CFanHubShroudObj;
class CProps_FAN;

class CPropPanelFanHubLayout : public CParametricPage
{
public:
    static constexpr uint32_t kTemplateId = 455;
    enum : int { kAngularVelocity = 10467, kAngularVelocityLabel = 10468, kSlip = 11003, kSlipLabel = 11002,
                 kSolar = 11241, kSolarLabel = 11240 };

    // area: the outlet's area as the dialog's values give it.
    explicit CPropPanelFanHubLayout(std::function<double()> area);

    // The fan whose values the panel shows (the working layout's, which outlives the dialog's
    // window); before the panel is made.
    void Load(const CProps_FAN& fan, const CFernixDoc* doc);
    void ApplyToFanProps(CProps_FAN& fan) const;
    // A library fan's flow, power and angular velocity, given as a flow rate.
    void TakeLibraryFan(const CProps_FAN& fan);

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    // The velocity shown follows the outlet; in velocity mode the flow rate follows the velocity.
    void OnVelocityChanged();
    void UpdateControls();

    CFanFlowFields& GetFanFields() { return m_fan; }
    bool IsSwirlAllowed() const { return m_bSwirlAllowed; }

    double m_angularVelocity = 0;
    double m_slipFactor = 0;
    double m_solarAbsorptivity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnModeClicked();

    std::function<double()> m_area;
    CFanFlowFields m_fan;
    const CProps_FAN* m_pFan = nullptr;
    const CFernixDoc* m_pDoc = nullptr;
    bool m_bSwirlAllowed = true;
    std::array<CUnitLabel, 1> m_labels;
};

class CPropPanelFanHubShroud : public CParametricPage
{
public:
    static constexpr uint32_t kTemplateId = 466;
    enum : int { kShroudDepth = 11168, kShroudDepthLabel = 11164, kShroudConductivity = 11172,
                 kShroudConductivityLabel = 11171, kShroudMaterial = 11174, kHubGroup = 11320, kHubDiameter = 11166,
                 kHubDiameterLabel = 11162, kHubConductivity = 11170, kHubConductivityLabel = 11169,
                 kHubMaterial = 11173 };

    CPropPanelFanHubShroud();

    void Load(const CFanHubShroudLayout& layout);
    void ApplyToLayout(CFanHubShroudLayout& layout) const;
    // The outlet: the fan face less the hub.
    double OutletArea() const;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

    double m_sizeX = 0, m_sizeY = 0;
    double m_hubDiameter = 0, m_hubConductivity = 0;
    double m_shroudDepth = 0, m_shroudConductivity = 0;
    // A library pick gives the fan its size with the next Apply.
    bool m_bSizePicked = false;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnMaterial(double& conductivity);

    std::array<CUnitLabel, 4> m_labels;
};

class CFanHubShroudDlg : public CParametricPagedDlg
{
public:
    static constexpr uint32_t kTemplateId = 453;
    static constexpr int kTabs = 11158;
    static constexpr int kPlaceholder = 11160;
    static constexpr int kReverse = 10457;

    CFanHubShroudDlg(CFanHubShroudObj* fan, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void ApplyToModel() override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

    // The flow turns round with the next Apply; twice is no change.
    void OnReverse();
    bool IsReversePending() const { return m_bReverse; }
    // "&Library": a fan of "Fans.hdb" gives its flow, power, angular velocity, hub, shroud depth,
    // size and name.
    void OnLibrary();

    CPropPanelFanHubLayout& GetLayoutPanel() { return m_layoutPanel; }
    CPropPanelFanHubShroud& GetShroudPanel() { return m_shroudPanel; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void UpdateControls() override;

private:
    CPropPanelFanHubLayout m_layoutPanel;
    CPropPanelFanHubShroud m_shroudPanel;
    bool m_bReverse = false;
};
