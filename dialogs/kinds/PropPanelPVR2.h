// The tabs of a porous volume resistance, each working on the kind's properties: the modelled
// object (a filter of the built-in library, a custom filter or flow resistance, or a custom
// resistance), the flow properties of that model, and the heat properties (a specified
// temperature, or conjugate heat transfer through the filter's or a solid's panel).
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPanelBase.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/ui/UnitLabel.h"

#include <functional>
#include <memory>

class CFernixDoc;
class CNodeObj;
class CProps_PVR;
class CPropPanelHeatTransfer;
class CPropPanelTemperature;

// The three models of a porous volume.
enum EPorousModel : int { kPorousLibraryFilter = 0, kPorousCustomFilter = 1, kPorousCustom = 2 };

class CPropPanelPVR2_Model : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 438;
    enum : int { kLibraryFilter = 10706, kCustomFilter = 10737, kCustom = 10707 };

    explicit CPropPanelPVR2_Model(CProps_PVR* props);

    void DoDataExchange(CDataExchange& dx) override;
    void ApplyToModel() override;

    int m_nModel = kPorousLibraryFilter;
    // Told the new model after a click (the dialog switches the other tabs).
    std::function<void(int model)> onModelChanged;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnModelClicked();
    CProps_PVR* m_pProps;
};

// The library filter: the medium and the main flow direction.
class CPropPanelPVR2_Dynamic_UAF : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 442;
    enum : int { kMaterial = 10721, kDirectionX = 10729 };

    explicit CPropPanelPVR2_Dynamic_UAF(CProps_PVR* props);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void ApplyToModel() override;

    int m_nMaterial = 0;
    int m_nDirection = 0;
    double m_dThickness = 0;    // of the medium chosen, m
    double m_dConductivity = 0; // of the medium chosen

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnMaterialChanged();
    CProps_PVR* m_pProps;
};

// A custom filter or flow resistance: a flow rate (or a curve of it over the pressure drop) or an
// approach velocity, with the pressure drop it gives, along a main direction.
class CPropPanelPVR2_Dynamic_CF : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 444;
    enum : int {
        kModeFlowRate = 11251, kModeVelocity = 11252, kFlowRate = 10720, kFlowRateLabel = 10717, kCurve = 11253,
        kVelocity = 10711, kVelocityLabel = 10712, kPressureDrop = 10713, kPressureDropLabel = 10714,
        kDirectionX = 10729,
    };

    // component: whose face across the flow the velocity is taken over (null: the active
    // document's current object; neither: a unit area).
    CPropPanelPVR2_Dynamic_CF(CProps_PVR* props, CNodeObj* component);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The flow rate (a curve by its smallest value) or the velocity above 0, then the pressure
    // drop above 0 where it is given.
    bool Validate() override;
    void ApplyToModel() override;
    void LoadFromModel() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;
    // Enabling by the mode and by the flow rate being a curve.
    void UpdateModeControls();

    CDependentPropEdit& GetFlowRateEdit() { return m_flowRate; }
    // The face across the main direction, m^2.
    double GetArea() const { return m_dArea; }

    int m_nMode = 0;
    int m_nDirection = 0;
    double m_dVelocity = 0;
    double m_dPressureDrop = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnModeClicked(int mode);
    void OnDirectionClicked();
    void ComputeArea();

    CProps_PVR* m_pProps;
    CNodeObj* m_pComponent;
    double m_dArea = 1.0;
    CDependentPropEdit m_flowRate;
    CUnitLabel m_labels[3];
};

// A custom resistance: its inertial resistance and permeability.
class CPropPanelPVR2_Dynamic_Expert : public CKindPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 446;
    enum : int { kInertial = 10405, kInertialLabel = 10406, kPermeability = 10424, kPermeabilityLabel = 10425 };

    explicit CPropPanelPVR2_Dynamic_Expert(CProps_PVR* props);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Inertial resistance at least 0, permeability above 0.
    bool Validate() override;
    void ApplyToModel() override;
    void LoadFromModel() override;

    double m_dInertial = 0;
    double m_dPermeability = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CProps_PVR* m_pProps;
    CUnitLabel m_labels[2];
};

// The flow tab: the sub-panel of the current model.
class CPropPanelPVR2_Dynamic : public CKindPanelBase, public IPanelRevealer
{
public:
    static constexpr uint32_t kTemplateId = 440;
    static constexpr int kPlaceholder = 11154;

    CPropPanelPVR2_Dynamic(CProps_PVR* props, CNodeObj* component);
    ~CPropPanelPVR2_Dynamic() override;

    bool OnInitDialog() override;
    // Every sub-panel's, so that what was typed under another model is kept.
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void ApplyToModel() override;
    void LoadFromModel() override;
    void RevealPanel(CDlgPanelBase& panel) override;

    void SelectModel(int model);
    int GetModel() const { return m_nModel; }
    // The thickness of the library medium while that model is current, else 0.
    double GetUafThickness() const;

    CPropPanelPVR2_Dynamic_UAF& GetUaf() { return *m_pUaf; }
    CPropPanelPVR2_Dynamic_CF& GetCustomFilter() { return *m_pCustomFilter; }
    CPropPanelPVR2_Dynamic_Expert& GetExpert() { return *m_pExpert; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CKindPanelBase* Current() const;
    int m_nModel;
    std::unique_ptr<CPropPanelPVR2_Dynamic_UAF> m_pUaf;
    std::unique_ptr<CPropPanelPVR2_Dynamic_CF> m_pCustomFilter;
    std::unique_ptr<CPropPanelPVR2_Dynamic_Expert> m_pExpert;
};

// The heat tab.
class CPropPanelPVR2_Heat : public CKindPanelBase, public IPanelRevealer
{
public:
    static constexpr uint32_t kTemplateId = 448;
    enum : int { kMode = 10491, kPlaceholder = 10505, kPercentOpen = 10446, kPercentOpenLabel = 10447,
                 kSeparator = 11156 };

    CPropPanelPVR2_Heat(CProps_PVR* props, CFernixDoc* doc);
    ~CPropPanelPVR2_Heat() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Emissivity and solar absorptivity, the percent open of a custom model strictly between 0
    // and 100, then the current sub-panel.
    bool Validate() override;
    void ApplyToModel() override;
    void LoadFromModel() override;
    void RevealPanel(CDlgPanelBase& panel) override;

    // The sub-panel by the heat mode and the model; shown with show, with the model's percent open.
    void SelectModel(int model, bool show = true);
    bool IsSolidPanelCurrent() const;
    // Told whether the dialog's "Material..." applies (only to the solid panel).
    std::function<void(bool)> onMaterialApplies;

    CPropPanelHeatTransfer& GetSolidPanel() { return *m_pSolid; }
    CPropPanelHeatTransfer& GetFilterPanel() { return *m_pFilter; }
    CPropPanelTemperature& GetTemperaturePanel() { return *m_pTemperature; }

    int m_nHeatMode = 0;
    int m_nEmissivityEnabled = 1;
    double m_dEmissivity = 0;
    double m_dSolarAbsorptivity = 0;
    double m_dPercentOpen = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void LoadFromProps();
    double OpenFractionOfModel(int model) const;
    CKindPanelBase* Current() const;
    void OnHeatModeChanged();

    CProps_PVR* m_pProps;
    TKindDlgSwitches m_switches;
    int m_nModel;
    std::unique_ptr<CPropPanelHeatTransfer> m_pSolid;
    std::unique_ptr<CPropPanelHeatTransfer> m_pFilter;
    std::unique_ptr<CPropPanelTemperature> m_pTemperature;
};
