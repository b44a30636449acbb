// CCoolDeviceDlg, the cooling device's dialog: "General" (name, nameplate, colour, status and
// flow rate) and "Thermal Model". Its size and openings come from its model type: "Reset Device"
// gives the type's preset back, "Library" takes a stored device with its type's preset.
#pragma once

#include "datacentre/ui/PropPanelCRACTherm.h"
#include "foundation/ui/UnitLabel.h"
#include "datacentre/ui/CoolMdlPagedDlg.h"

class CColorButton;
class CCoolDevice;
class CCoolDeviceLayout;

class CPropPanelCDType : public CParametricPage
{
public:
    static constexpr uint32_t kTemplateId = 5321;
    enum : int {
        kName = 14000, kNameplate = 14001, kColor = 14128,
        kOperational = 14060, kCoolingFailed = 14061, kSwitchedOff = 14110,
        kFlow = 14048, kFlowLabel = 14051, kTexture = 14180,
    };

    CPropPanelCDType(CCoolMdlPagedDlg& owner);
    // The layout's values (the name is the dialog's own).
    void Load(const CCoolDeviceLayout& layout);
    void Write(CCoolDeviceLayout& layout) const;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

    int32_t m_modelType = 0;
    int m_status = 0;
    double m_flow = 0;
    uint32_t m_color = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CCoolMdlPagedDlg& m_owner;
    CColorButton* m_pColor = nullptr;
    CUnitLabel m_flowLabel;
};

class CCoolDeviceDlg : public CCoolMdlPagedDlg
{
public:
    static constexpr uint32_t kTemplateId = 5317;
    static constexpr int kTabs = 14044;
    static constexpr int kPlaceholder = 14045;
    static constexpr int kResetDevice = 14058;

    CCoolDeviceDlg(CCoolDevice* device, CFernixDoc* doc, QWidget* parent, bool readOnly = false);
    ~CCoolDeviceDlg() override;

    CPropPanelCDType& GetGeneralPage() { return m_general; }
    CPropPanelCRACTherm& GetThermalPage() { return m_thermal; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void LoadPages() override;
    void WritePages() override;
    void UpdatePageControls() override;

private:
    void OnResetDevice();
    void OnLibrary();

    CPropPanelCDType m_general;
    CPropPanelCRACTherm m_thermal;
};
