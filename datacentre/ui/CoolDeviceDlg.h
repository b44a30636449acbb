// CCoolDeviceDlg, the cooling device's dialog: "General" (name, nameplate, colour, status and
// flow rate) and "Thermal Model". Its size and openings come from its model type: "Reset Device"
// gives the type's preset back, "Library" takes a stored device with its type's preset.
#pragma once

#include "datacentre/ui/PropPanelCRACTherm.h"
#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/ParametricPagedDlg.h"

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

    CPropPanelCDType(CParametricPropDlgBase& owner);
    // The layout's values (the name is the dialog's own).
    void Load(const CCoolDeviceLayout& layout);
    void Write(CCoolDeviceLayout& layout) const;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;

    QString m_description;
    int32_t m_modelType = 0;
    int m_status = 0;
    double m_flow = 0;
    uint32_t m_color = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CParametricPropDlgBase& m_owner;
    CColorButton* m_pColor = nullptr;
    CUnitLabel m_flowLabel;
};

class CCoolDeviceDlg : public CParametricPagedDlg
{
public:
    static constexpr uint32_t kTemplateId = 5317;
    static constexpr int kTabs = 14044;
    static constexpr int kPlaceholder = 14045;
    static constexpr int kResetDevice = 14058;

    CCoolDeviceDlg(CCoolDevice* device, CFernixDoc* doc, QWidget* parent, bool readOnly = false);
    ~CCoolDeviceDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void ApplyToModel() override;

    CPropPanelCDType& GetGeneralPage() { return m_general; }
    CPropPanelCRACTherm& GetThermalPage() { return m_thermal; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The pages show the dialog's copy again.
    void LoadPages();
    void OnResetDevice();
    void OnLibrary();

    CCoolDevice* m_pDevice;
    bool m_bReadOnly;
    fx::RefPtr<CCoolDeviceLayout> m_pCopy; // what the pages edit; a clone of it is built on Apply
    CPropPanelCDType m_general;
    CPropPanelCRACTherm m_thermal;
};
