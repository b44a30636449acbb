// CPropDlgEVT_DC: the property dialog of a vent in a side of the room: how its resistance to
// the air passing is given (a custom filter or flow resistance, a perforated plate or a grille),
// each on its page over one placeholder, and the temperature of the air outside.
#pragma once

#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/OutsideTemperatureEdit.h"

#include <memory>

class CProps_EVT;
class CEVTPage_CustFilters;
class CEVTPage_Grilles;
class CEVTPage_Plates;

class CPropDlgEVT_DC : public CKindPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 1600;
    // The radios of the resistance kind, in the order of the kinds.
    enum : int { kFlowResistance = 10737, kPerforatedPlate = 10705, kGrille = 10708, kPlaceholder = 10709 };
    enum EKind { kKindFlowResistance = 0, kKindPlate = 1, kKindGrille = 2 };

    CPropDlgEVT_DC(CProps_EVT* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CPropDlgEVT_DC() override;

    // The kind a stored vent type opens on: the types without a page of their own (the library
    // filter, the loss coefficients) open on the perforated plate.
    static int KindOfVentType(int32_t type);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The outside temperature, then the current kind's page.
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    // A radio click: the page shown is saved and checked first; a refusal keeps its kind.
    void OnKindClicked();

    CEVTPage_Plates& GetPlatesPage() const { return *m_pPlates; }
    CEVTPage_CustFilters& GetCustFiltersPage() const { return *m_pCustFilters; }
    CEVTPage_Grilles& GetGrillesPage() const { return *m_pGrilles; }

    int m_nKind = kKindPlate;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CDlgPanelBase* PageOfKind(int kind) const;
    void ShowKindPage();

    CProps_EVT* m_pProps;
    COutsideTemperatureEdit m_temperature;
    std::unique_ptr<CEVTPage_Plates> m_pPlates;
    std::unique_ptr<CEVTPage_CustFilters> m_pCustFilters;
    std::unique_ptr<CEVTPage_Grilles> m_pGrilles;
};
