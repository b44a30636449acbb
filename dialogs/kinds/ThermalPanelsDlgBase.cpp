/*
 * Hosts three thermal panels over one placeholder and passes loading and data exchange on to them.
 * The temperature and cold plate panels exist from construction, the conjugate one only after
 * MakeConjugatePanel, so the order is SetStartPage, MakeConjugatePanel, CreatePanels.
 */
#include "dialogs/kinds/ThermalPanelsDlgBase.h"

CThermalPanelsDlgBase::CThermalPanelsDlgBase(uint32_t templateId, CModelProps* props, CNodeObj* component,
                                             CFernixDoc* doc, QWidget* parent, EDocRole role)
    : CKindPropDlgBase(templateId, props, component, doc, parent, role),
      m_pTemperature(std::make_unique<CPropPanelTemperature>(GetDocument())),
      m_pColdPlate(std::make_unique<CPropPanelColdPlate>(GetDocument()))
{
}

CThermalPanelsDlgBase::~CThermalPanelsDlgBase() = default;

// Must precede MakeConjugatePanel, which picks the panel's class and presets its box from these
// fields; a later call leaves an existing panel as it is.
void CThermalPanelsDlgBase::SetStartPage(int page)
{
    m_bPowerVariant = true;
    // Any nonzero page becomes 1: page 3 gives 1, page 0 gives 0.
    m_nPresetDistribute = page != 0 ? 1 : 0;
}

int CThermalPanelsDlgBase::GetLastPage() const
{
    return m_nLastPage;
}

void CThermalPanelsDlgBase::LoadFromModel()
{
    RefreshUnitTexts();
    // The conjugate entry is null until MakeConjugatePanel has run, hence the test in the loop.
    for (CDlgPanelBase* panel : {static_cast<CDlgPanelBase*>(m_pTemperature.get()),
                                 static_cast<CDlgPanelBase*>(m_pColdPlate.get()),
                                 static_cast<CDlgPanelBase*>(m_pConjugate.get())})
        if (panel)
            panel->LoadFromModel();
}

void CThermalPanelsDlgBase::OnCancel()
{
    m_nLastPage = 0; // no box state to report, whatever an earlier write left
    CKindPropDlgBase::OnCancel();
}

void CThermalPanelsDlgBase::CreatePanels()
{
    // Needs the conjugate panel already made; its template id is asked of the object, since its
    // class varies with the variant.
    m_pConjugate->CreateAtPlaceholder(m_pConjugate->GetTraits().templateId, kPlaceholder, this, false);
    m_pTemperature->CreateAtPlaceholder(CPropPanelTemperature::kTemplateId, kPlaceholder, this, false);
    m_pColdPlate->CreateAtPlaceholder(CPropPanelColdPlate::kTemplateId, kPlaceholder, this, false);
}

void CThermalPanelsDlgBase::ExchangePanels(CDataExchange& dx)
{
    DDX_ChildDialog(dx, *m_pTemperature);
    DDX_ChildDialog(dx, *m_pColdPlate);
    if (m_pConjugate)
        DDX_ChildDialog(dx, *m_pConjugate);
}
