// CCRACDlg, the CRAC unit's dialog: "General" (name, nameplate, state, colour, sizes, duct and
// turning vanes), "Air Flow" (flow rate and outlet angle), "Thermal Model" and "Inlets and
// Outlets" (the grid of its openings). The pages edit the dialog's copy of the layout; Apply
// builds a clone of it into the unit, "Library" takes a stored CRAC into the copy.
#pragma once

#include "datacentre/ui/PropPanelCRACInlets.h"
#include "datacentre/ui/PropPanelCRACTherm.h"
#include "foundation/ui/UnitLabel.h"
#include "datacentre/ui/CoolMdlPagedDlg.h"

#include <array>

class CColorButton;
class CCRAC;
class CCRACLayout;

class CPropPanelCRACGeom : public CParametricPage
{
public:
    static constexpr uint32_t kTemplateId = 5318;
    enum : int {
        kIsOff = 14009, kName = 14000, kNameplate = 14001, kColor = 14128,
        kWidth = 14005, kWidthLabel = 14012, kHeight = 14006, kHeightLabel = 14013,
        kDepth = 14007, kDepthLabel = 14014,
        kDuctHeight = 14008, kDuctHeightLabel = 14015, kDuctAuto = 14049, kTurningVane = 14037,
    };

    explicit CPropPanelCRACGeom(CCoolMdlPagedDlg& owner);
    // The layout's values (the name is the dialog's own); ductFollowsRoom: the room's drop
    // ceiling takes return ducts, so "Auto" is shown checked.
    void Load(const CCRACLayout& layout, bool ductFollowsRoom);
    void Write(CCRACLayout& layout) const;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    // The duct height is typed only while "Auto" is off.
    void UpdateControls();

    TUnitSizes GetSizes() const { return {m_width, m_height, m_depth}; }

    int m_isOff = 0;
    double m_width = 0, m_height = 0, m_depth = 0;
    double m_ductHeight = 0;
    int m_ductAuto = 0;
    int m_turningVane = 0;
    uint32_t m_color = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CCoolMdlPagedDlg& m_owner;
    CColorButton* m_pColor = nullptr;
    std::array<CUnitLabel, 4> m_labels;
};

class CPropPanelCRACFlow : public CParametricPage
{
public:
    static constexpr uint32_t kTemplateId = 5319;
    enum : int { kFlow = 14017, kFlowLabel = 14034, kAngle = 14016, kAngleLabel = 14035, kPicture = 5316 };
    static constexpr double kMaxAngle = 1.570796; // rad, below a right angle

    void Load(const CCRACLayout& layout);
    void Write(CCRACLayout& layout) const;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

    double m_flow = 0;
    double m_angle = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    std::array<CUnitLabel, 2> m_labels;
};

class CCRACDlg : public CCoolMdlPagedDlg
{
public:
    static constexpr uint32_t kTemplateId = 5300;
    static constexpr int kTabs = 14010;
    static constexpr int kPlaceholder = 14011;
    enum EPage : int { kGeneralPage = 0, kFlowPage, kThermalPage, kInletsPage };

    CCRACDlg(CCRAC* crac, CFernixDoc* doc, QWidget* parent, bool readOnly = false);
    ~CCRACDlg() override;

    // General, Air Flow, Inlets and Outlets (against the sizes just typed), then Thermal Model.
    bool Validate() override;

    CPropPanelCRACGeom& GetGeneralPage() { return m_general; }
    CPropPanelCRACFlow& GetFlowPage() { return m_flow; }
    CPropPanelCRACTherm& GetThermalPage() { return m_thermal; }
    CPropPanelCRACInlets& GetInletsPage() { return m_inlets; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void LoadPages() override;
    void WritePages() override;
    void UpdatePageControls() override;

private:
    void OnLibrary();

    CPropPanelCRACGeom m_general;
    CPropPanelCRACFlow m_flow;
    CPropPanelCRACTherm m_thermal;
    CPropPanelCRACInlets m_inlets;
};
