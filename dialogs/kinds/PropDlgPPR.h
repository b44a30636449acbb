// CPropDlgPPR: the property dialog of a planar porous resistance: how its resistance to the air
// passing is given (a filter of the built-in library, a custom filter, a grille, a perforated
// plate, or raw coefficients), each on its page over one placeholder; its conductivity, the heat
// power it releases, whether the solver treats it as an air filter, and its surface. A library
// filter brings its own thickness: a changed thickness resizes the plate, so views and grid
// are told within the same edit.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/PowerTypeControl.h"
#include "foundation/ui/UnitLabel.h"
#include "model/tree/ObjBase.h"

#include <memory>

class CProps_HSx;
class CProps_PPR;
class CPPRPage_CustFilters;
class CPPRPage_Expert;
class CPPRPage_Grilles;
class CPPRPage_LibFilters;
class CPPRPage_Plates;

class CPropDlgPPR : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 242;
    // The radios of the resistance kind, in the order of the kinds.
    enum : int {
        kLibraryFilter = 10706, kCustomFilter = 10737, kGrille = 10708, kPerforatedPlate = 10705, kCustom = 10707,
        kPlaceholder = 10709, kConductivity = 10469, kConductivityLabel = 10470, kAirFilter = 10349,
        kAirFilterLabel = 10350, kMaterial = 10506,
    };
    enum EKind { kKindLibraryFilter = 0, kKindCustomFilter = 1, kKindGrille = 2, kKindPlate = 3, kKindCustom = 4 };
    // The material selection's comparison mask of the conductivity and the surface.
    static constexpr uint32_t kConductivityAndSurfaceMask = 97;

    CPropDlgPPR(CProps_PPR* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CPropDlgPPR() override;

    // The stored resistance type of a kind, and the kind of a stored type (-1: none).
    static int TypeOfKind(int kind);
    static int KindOfType(int32_t type);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Emissivity and solar absorptivity, the conductivity above 0, then the current kind's page.
    bool Validate() override;
    void LoadFromModel() override;
    // The power, the surface, the page of the kind, the air-filter flag and the conductivity; a
    // thickness that changed on the way tells views and grid.
    void ApplyToModel() override;
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    // A radio click: the page shown is saved and checked first; a refusal keeps its kind.
    void OnKindClicked();
    void OnMaterial();

    CPPRPage_LibFilters& GetLibFiltersPage() const { return *m_pLibFilters; }
    CPPRPage_CustFilters& GetCustFiltersPage() const { return *m_pCustFilters; }
    CPPRPage_Grilles& GetGrillesPage() const { return *m_pGrilles; }
    CPPRPage_Plates& GetPlatesPage() const { return *m_pPlates; }
    CPPRPage_Expert& GetExpertPage() const { return *m_pExpert; }
    // Turbulent flow with a model other than the algebraic one.
    bool IsAirFilterOffered() const { return m_bAirFilterOffered; }

    int m_nKind = kKindLibraryFilter;
    int m_nEmissivityEnabled = 1;
    int m_nAirFilter = 0;
    double m_dEmissivity = 0;
    double m_dSolarAbsorptivity = 0;
    double m_dConductivity = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool GetRadiationValues(int& emissivityEnabled, double& emissivity) const override;

private:
    CKindPanelBase* PageOfKind(int kind) const;
    // The page of the kind shown, the controls that follow the kind set.
    void ShowKind(bool initialising);
    // The library row's conductivity into the field (only that field: what else was typed stays).
    void TakeLibraryConductivity();
    void OnEmissivityClicked();

    CProps_PPR* m_pProps;
    fx::RefPtr<CProps_HSx> m_pHeatSource;
    CDependentPropEdit m_powerEdit;
    CPowerTypeControl m_powerType;
    CUnitLabel m_powerLabel;
    CUnitLabel m_conductivityLabel;
    bool m_bAirFilterOffered = false;
    double m_dOpeningThickness = 0;
    std::unique_ptr<CPPRPage_Grilles> m_pGrilles;
    std::unique_ptr<CPPRPage_Expert> m_pExpert;
    std::unique_ptr<CPPRPage_Plates> m_pPlates;
    std::unique_ptr<CPPRPage_CustFilters> m_pCustFilters;
    std::unique_ptr<CPPRPage_LibFilters> m_pLibFilters;
};
