/*
 * Edits how a room vent resists the air and the temperature outside. Three pages, one per kind of
 * resistance, are created over the same placeholder, and m_nKind decides which of them is visible,
 * validated and stored. A radio click first takes in and checks the page being left, and only then
 * moves m_nKind and swaps the pages. The outside temperature is independent of the kind and is
 * stored in every case.
 */
#include "dialogs/kinds/PropDlgEVT_DC.h"

#include "dialogs/kinds/ResistancePages.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_EVT.h"

#include <QtWidgets/QPushButton>

CPropDlgEVT_DC::CPropDlgEVT_DC(CProps_EVT* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props),
      m_pPlates(std::make_unique<CEVTPage_Plates>(props)),
      m_pCustFilters(std::make_unique<CEVTPage_CustFilters>(props, component)),
      m_pGrilles(std::make_unique<CEVTPage_Grilles>(props))
{
    for (int id : {int(kFlowResistance), int(kPerforatedPlate), int(kGrille)})
        MapCommand(id, [this] { OnKindClicked(); });
}

CPropDlgEVT_DC::~CPropDlgEVT_DC() = default;

// The default branch catches every type without a case here, so a newly added vent type opens on
// the plate page until it gets its own case.
int CPropDlgEVT_DC::KindOfVentType(int32_t type)
{
    switch (type) {
    case CProps_EVT::kCustomFilter:
        return kKindFlowResistance;
    case CProps_EVT::kGrille:
        return kKindGrille;
    default:
        return kKindPlate;
    }
}

void CPropDlgEVT_DC::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Room Vent"));
    b.BeginGroup(IDC_STATIC, QStringLiteral("Resistance"));
    b.BeginRow();
    b.Radio(kFlowResistance, QStringLiteral("&Flow Resistance"), ERadio::kFirstInGroup);
    b.Radio(kPerforatedPlate, QStringLiteral("&Perforated Plate"));
    b.Radio(kGrille, QStringLiteral("&Grille"));
    b.Stretch();
    b.EndRow();
    b.Placeholder(kPlaceholder);
    b.EndGroup();
    b.BeginGrid(2);
    COutsideTemperatureEdit::BuildLine(b);
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgEVT_DC::OnInitDialog()
{
    if (!m_pProps)
        return false;
    m_nKind = KindOfVentType(m_pProps->GetVentType());
    // All three pages are created at once, so a later change of kind only has to switch their
    // visibility.
    m_pGrilles->CreateAtPlaceholder(CResistanceGrillesPage::kTemplateId, kPlaceholder, this, false);
    m_pPlates->CreateAtPlaceholder(CResistancePlatesPage::kTemplateId, kPlaceholder, this, false);
    m_pCustFilters->CreateAtPlaceholder(CResistanceCustFiltersPage::kTemplateId, kPlaceholder, this, false);
    m_temperature.Attach(this, this, m_pProps->GetAmbientTemperature(), GetSwitches().transient);
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    ShowKindPage();
    return true;
}

void CPropDlgEVT_DC::LoadFromModel()
{
    m_temperature.RefreshUnitText();
    for (CDlgPanelBase* page : {PageOfKind(0), PageOfKind(1), PageOfKind(2)})
        page->LoadFromModel();
}

void CPropDlgEVT_DC::DoDataExchange(CDataExchange& dx)
{
    // The radio's position in its group is the kind itself: 0 flow resistance, 1 perforated plate,
    // 2 grille. Reordering the radios in BuildTemplate would therefore need the same change in
    // EKind.
    DDX_Radio(dx, kFlowResistance, m_nKind);
    m_temperature.Exchange(dx);
    DDX_ChildDialog(dx, *m_pGrilles);
    DDX_ChildDialog(dx, *m_pPlates);
    DDX_ChildDialog(dx, *m_pCustFilters);
}

bool CPropDlgEVT_DC::Validate()
{
    // Only the current kind's page is checked; a bad value left on a hidden page does not block
    // OK.
    return m_temperature.Validate() && PageOfKind(m_nKind)->Validate();
}

void CPropDlgEVT_DC::ApplyToModel()
{
    m_pProps->GetAmbientTemperature().Assign(m_temperature.GetValue());
    // PageOfKind returns the general panel type, while ApplyToModel is reached through
    // CKindPanelBase, hence the cast. The hidden pages store nothing.
    if (auto* page = dynamic_cast<CKindPanelBase*>(PageOfKind(m_nKind)))
        page->ApplyToModel();
}

CDlgPanelBase* CPropDlgEVT_DC::PageOfKind(int kind) const
{
    switch (kind) {
    case kKindFlowResistance:
        return m_pCustFilters.get();
    case kKindGrille:
        return m_pGrilles.get();
    default:
        return m_pPlates.get();
    }
}

void CPropDlgEVT_DC::ShowKindPage()
{
    for (int kind = 0; kind < 3; ++kind)
        PageOfKind(kind)->setVisible(kind == m_nKind);
    if (m_nKind == kKindFlowResistance)
        m_pCustFilters->UpdateModeControls();
    GrowToContents();
}

void CPropDlgEVT_DC::OnKindClicked()
{
    // The radios already show the new choice here while m_nKind still names the old page. Going
    // from plate to grille, clicked is 2 and m_nKind is 1, so the plate page is the one read and
    // checked, and on refusal the radio goes back to 1.
    const int clicked = GetRadioGroupIndex(this, kFlowResistance);
    if (clicked < 0 || clicked == m_nKind)
        return;
    CDlgPanelBase* current = PageOfKind(m_nKind);
    if (!current->UpdateData(true) || !current->Validate()) {
        SetRadioGroupIndex(this, kFlowResistance, m_nKind);
        return;
    }
    m_nKind = clicked;
    ShowKindPage();
}
