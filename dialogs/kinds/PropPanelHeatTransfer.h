// The heat-transfer panels of the conducting kinds (solid block, plate, porous volume): the
// conductivity per axis (optionally isotropic, for solids optionally over temperature), the power
// through the power type control, and for transient runs density, heat capacity and initial
// temperature. One class does the work; the five panels differ only in the fields they hold,
// which the traits name. Each panel keeps its own heat-source copy that its power line edits;
// the owner copies the values in before the panel is created and out after OK.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPanelBase.h"
#include "dialogs/kinds/PowerTypeControl.h"
#include "foundation/ui/UnitLabel.h"
#include "model/kinds/Props_HSx.h"
#include "model/tree/ObjBase.h"

class CFernixDoc;
class CKindPropDlgBase;
class CProps_HSx;

class CPropPanelHeatTransfer : public CKindPanelBase
{
public:
    enum : int {
        kConductivityLabel = 10470, kIsotropic = 10753,
        kConductivityX = 10471, kConductivityY = 10474, kConductivityZ = 10476,
        kLabelX = 10473, kLabelY = 10475, kLabelZ = 10477,
        kConductivityDependence = 11028, kConductivityHidden = 11027,
        kDensityLabel = 10364, kDensity = 10363, kHeatCapacityLabel = 10399, kHeatCapacity = 10398,
        kInitialLabel = 10409, kInitial = 10408, kMaxLabel = 11348, kMax = 11347,
        kDistribute = 10741,
    };

    // What a panel of the family holds.
    struct TTraits
    {
        uint32_t templateId;
        bool conductivity;      // x, y, z and isotropic
        bool conductivityTable; // "T-Dep" conductivity
        bool solidValues;       // density and heat capacity
        bool initial;           // initial temperature
        bool maximum;           // maximum temperature
        const char* distribute; // the distribute box's text; null without one
        bool surfaceSource;     // the heat-source copy is a 2-D source
        bool valuesNeedTransient; // density, heat capacity, initial temperature enabled only in a transient run
    };

    ~CPropPanelHeatTransfer() override;
    const TTraits& GetTraits() const { return m_traits; }

    // Refreshes the unit labels only (after a unit change).
    void LoadFromModel() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Conductivity x, y, z at least 0; density and heat capacity above 0; the temperatures at
    // least 0; those the panel holds, in this order.
    bool Validate() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    // ---- What the owner writes before creating the panel and reads after OK (SI) --------------
    double m_dConductivityX = 0, m_dConductivityY = 0, m_dConductivityZ = 0;
    double m_dDensity = 0, m_dHeatCapacity = 0, m_dInitialTemperature = 0, m_dMaxTemperature = 0;
    int m_nIsotropic = 0;
    int m_nDistributePower = 0;
    // The heat-source copy the power line edits (the owner copies its part in and out).
    CProps_HSx& GetHeatSource() { return *m_pHeatSource; }
    // The conductivity over temperature: its plain value holds the owner's copy.
    CDependentPropEdit& GetConductivityEdit() { return m_conductivityEdit; }
    CDependentPropEdit& GetPowerEdit() { return m_powerEdit; }
    CPowerTypeControl& GetPowerTypeControl() { return m_powerType; }

    // A conducting kind's conjugate values in (before the panel is created) and out (after OK):
    // conductivity, its table over temperature (whose constant is conductivity x on both ways),
    // density, heat capacity, initial temperature and the heat-source part.
    template <class Props>
    void LoadConjugate(Props& p)
    {
        p.GetTemperatureConductivity().SetConstant(p.GetConductivity()[0]);
        m_dConductivityX = p.GetConductivity()[0];
        m_dConductivityY = p.GetConductivity()[1];
        m_dConductivityZ = p.GetConductivity()[2];
        m_dDensity = p.GetDensity();
        m_dHeatCapacity = p.GetSpecificHeat();
        m_dInitialTemperature = p.GetInitialTemperature();
        GetHeatSource().CopyFrom(p.GetHeatSource());
        m_conductivityEdit.GetPlainValue().Assign(p.GetTemperatureConductivity());
    }
    template <class Props>
    void StoreConjugate(Props& p)
    {
        p.SetConductivity(m_dConductivityX, m_dConductivityY, m_dConductivityZ);
        p.SetDensity(m_dDensity);
        p.SetSpecificHeat(m_dHeatCapacity);
        p.SetInitialTemperature(m_dInitialTemperature);
        p.GetHeatSource().CopyFrom(GetHeatSource());
        p.GetTemperatureConductivity().Assign(m_conductivityEdit.GetPlainValue());
        p.GetTemperatureConductivity().SetConstant(m_dConductivityX);
    }

    // The values a caption names, from the fields as typed (members where a field does not read).
    void ReadTypedSolid(double& kx, double& ky, double& kz, double& density, double& heatCapacity) const;

protected:
    // owner: the dialog whose caption follows the values (null: none).
    CPropPanelHeatTransfer(const TTraits& traits, CFernixDoc* doc, CKindPropDlgBase* owner);

    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnIsotropicClicked();
    void OnConductivityXChanged();
    void AskCaptionRefresh();
    // y and z follow the isotropic box; x is not typed while the conductivity is a table.
    void EnableConductivities();

    TTraits m_traits;
    CFernixDoc* m_pDoc;
    CKindPropDlgBase* m_pOwner;
    bool m_bHeatTransferOn;
    bool m_bTransientRun;
    fx::RefPtr<CProps_HSx> m_pHeatSource;
    CDependentPropEdit m_conductivityEdit;
    CDependentPropEdit m_powerEdit;
    CPowerTypeControl m_powerType;
    CUnitLabel m_labels[6];
    bool m_bLoading = false;
};

// Solid block, conjugate heat transfer (template 227).
class CPropPanelHeatTransferSBL : public CPropPanelHeatTransfer
{
public:
    static constexpr uint32_t kTemplateId = 227;
    CPropPanelHeatTransferSBL(CFernixDoc* doc, CKindPropDlgBase* owner);
};

// Solid block in the power-distribution edit (template 284): no maximum temperature; the box
// that distributes the power among the selected components.
class CPropPanelHeatTransferSBLPower : public CPropPanelHeatTransfer
{
public:
    static constexpr uint32_t kTemplateId = 284;
    CPropPanelHeatTransferSBLPower(CFernixDoc* doc, CKindPropDlgBase* owner);
};

// Plate (template 226): conductivity and power only.
class CPropPanelHeatTransferPLT : public CPropPanelHeatTransfer
{
public:
    static constexpr uint32_t kTemplateId = 226;
    explicit CPropPanelHeatTransferPLT(CFernixDoc* doc);
};

// Plate in the power-distribution edit (template 285).
class CPropPanelHeatTransferPLTPower : public CPropPanelHeatTransfer
{
public:
    static constexpr uint32_t kTemplateId = 285;
    explicit CPropPanelHeatTransferPLTPower(CFernixDoc* doc);
};

// A porous volume's filter (template 282): initial temperature and power.
class CPropPanelHeatTransferFiltersPVR : public CPropPanelHeatTransfer
{
public:
    static constexpr uint32_t kTemplateId = 282;
    explicit CPropPanelHeatTransferFiltersPVR(CFernixDoc* doc);
};
