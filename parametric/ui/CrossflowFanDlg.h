// The cross-flow fan's dialog: an "Inlets/Outlet" page with the unit's nine lengths (L1 the
// rotor, L5 the outlet's height, L7 to L9 the inlets) and a "Properties" page with the shared fan
// fields, whose velocity is the flow through the outlet L1 x L5.
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/FanFlowFields.h"
#include "parametric/ui/ParametricPagedDlg.h"

#include <array>

class CCrossflowFanDlg;
class CCrossflowFanLayout;
class CCrossflowFanObj;
class CProps_FAN;

class CPropPanelCrossflowFanProps : public CParametricPage
{
public:
    static constexpr uint32_t kTemplateId = 471;

    explicit CPropPanelCrossflowFanProps(CCrossflowFanDlg& dialog);

    // The fan whose values the panel shows (the working layout's); before the panel is made.
    void Load(const CProps_FAN& fan, const CFernixDoc* doc);
    void ApplyToFanProps(CProps_FAN& fan) const;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    // The controls of the mode shown: the flow rate's or the velocity's.
    void ApplyFlowMode();
    // A failed fan disables every control of the flow; unchecked, the mode's states come back.
    void ApplyFailedState();
    // The outlet's size changed: the velocity shown, and in velocity mode the flow rate, follow.
    void OnOutletChanged();

    CFanFlowFields& GetFanFields() { return m_fan; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CCrossflowFanDlg& m_dialog;
    CFanFlowFields m_fan;
    const CProps_FAN* m_pFan = nullptr;
    const CFernixDoc* m_pDoc = nullptr;
};

class CPropPanelCrossflowFanInlets : public CParametricPage
{
public:
    static constexpr uint32_t kTemplateId = 469;
    enum : int { kL1 = 11193, kL2 = 11194, kL3 = 11179, kL4 = 11180, kL5 = 11181, kL6 = 11196, kL7 = 11186,
                 kL8 = 11185, kL9 = 11182, kPicture = 461 };

    explicit CPropPanelCrossflowFanInlets(CPropPanelCrossflowFanProps& props);

    void Load(const CCrossflowFanLayout& layout);
    void ApplyToLayout(CCrossflowFanLayout& layout) const;
    // The outlet: the rotor length L1 by the outlet height L5.
    double OutletArea() const { return m_L[0] * m_L[4]; }

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

    // L1 to L9, metres.
    std::array<double, 9> m_L{};

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnDimensionsChanged();

    CPropPanelCrossflowFanProps& m_props;
    bool m_bLoading = false;
    std::array<CUnitLabel, 9> m_labels;
};

class CCrossflowFanDlg : public CParametricPagedDlg
{
public:
    static constexpr uint32_t kTemplateId = 459;
    static constexpr int kTabs = 11197;
    static constexpr int kPlaceholder = 11198;

    CCrossflowFanDlg(CCrossflowFanObj* fan, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void ApplyToModel() override;
    // The outlet as the lengths page gives it: L1 x L5.
    double GetOutletArea() const { return m_inlets.OutletArea(); }

    CPropPanelCrossflowFanInlets& GetInletsPanel() { return m_inlets; }
    CPropPanelCrossflowFanProps& GetPropsPanel() { return m_props; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CPropPanelCrossflowFanProps m_props;
    CPropPanelCrossflowFanInlets m_inlets;
};
