/*
 * Edits one planar resistance whose kind is picked by a radio group, each kind having its own page
 * at a shared placeholder. OnInitDialog fills the members and creates the five pages,
 * DoDataExchange exchanges them all, while Validate and ApplyToModel ask just the page of m_nKind.
 * The kind is an index from 0 to 4, and kTypeOfKind pairs it with the stored type. Conductivity
 * has two sources, the dialog's field and the library page's row, and TakeLibraryConductivity
 * brings the member and the field to the row's value. The heat source is edited on a clone until
 * ApplyToModel copies it back.
 */
#include "dialogs/kinds/PropDlgPPR.h"

#include "dialogs/kinds/ResistancePages.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PPR.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

namespace {

// Kind (radio) -> stored resistance type.
constexpr int kTypeOfKind[] = {CProps_PPR::kLibraryFilter, CProps_PPR::kCustomFilter, CProps_PPR::kGrille,
                               CProps_PPR::kPerforatedPlate, CProps_PPR::kCustom};

// The air filter box can be enabled for turbulent flow with a model other than kTurbAlgebraic; a
// missing document or missing settings counts as no. ShowKind still disables the box for kinds
// other than Custom.
bool AirFilterOffered(const CFernixDoc* doc)
{
    const CGlobalSettings* g = doc ? doc->GetGlobalSettings() : nullptr;
    return g && g->m_bTurbulent != 0 && g->m_nTurbulenceModel != CGlobalSettings::kTurbAlgebraic;
}

} // namespace

CPropDlgPPR::CPropDlgPPR(CProps_PPR* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props),
      m_pHeatSource(props ? fx::StaticRefCast<CProps_HSx>(props->GetHeatSource().Clone()) : fx::MakeRef<CProps_HSx>()),
      m_bAirFilterOffered(AirFilterOffered(GetDocument())),
      m_pGrilles(std::make_unique<CPPRPage_Grilles>(props)), m_pExpert(std::make_unique<CPPRPage_Expert>(props)),
      m_pPlates(std::make_unique<CPPRPage_Plates>(props)),
      m_pCustFilters(std::make_unique<CPPRPage_CustFilters>(props, component)),
      m_pLibFilters(std::make_unique<CPPRPage_LibFilters>(props))
{
    m_powerEdit.Bind(this, CPowerTypeControl::kPower, CPowerTypeControl::kDependence, m_pUnitsTable,
                     CUnitsTable::qPower, true);
    AddCmdTarget(&m_powerEdit);
    AddCmdTarget(&m_powerType);
    for (int id : {int(kLibraryFilter), int(kCustomFilter), int(kGrille), int(kPerforatedPlate), int(kCustom)})
        MapCommand(id, [this] { OnKindClicked(); });
    MapCommand(kMaterial, [this] { OnMaterial(); });
    MapCommand(kEmissivityEnabledCheck, [this] { OnEmissivityClicked(); });
    // The dialog's conductivity follows the row the user picks.
    m_pLibFilters->onRowChanged = [this] { TakeLibraryConductivity(); };
}

CPropDlgPPR::~CPropDlgPPR() = default;

// An index outside 0 to 4 falls back to the library filter, so -1 or 5 never reads past the table.
int CPropDlgPPR::TypeOfKind(int kind)
{
    return kind >= 0 && kind < 5 ? kTypeOfKind[kind] : CProps_PPR::kLibraryFilter;
}

// Searches the same table that TypeOfKind indexes, so the two cannot disagree. A type missing from
// it gives -1, which OnInitDialog turns into the first kind.
int CPropDlgPPR::KindOfType(int32_t type)
{
    for (int kind = 0; kind < 5; ++kind)
        if (kTypeOfKind[kind] == type)
            return kind;
    return -1;
}

void CPropDlgPPR::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Porous Planar Resistance"));
    b.BeginGroup(IDC_STATIC, QStringLiteral("Resistance"));
    b.BeginGrid(3);
    // The radios must stand in the order of kTypeOfKind: DDX_Radio and GetRadioGroupIndex work
    // from kLibraryFilter, and the position in the group is used as the kind. The third radio
    // gives 2, the grille's place in the table.
    b.Radio(kLibraryFilter, QStringLiteral("&UAF Filter"), ERadio::kFirstInGroup);
    b.Radio(kCustomFilter, QStringLiteral("Custom Filter/&Flow Resistance"));
    b.Radio(kGrille, QStringLiteral("&Grille"));
    b.Radio(kPerforatedPlate, QStringLiteral("&Perforated Plate"));
    b.Radio(kCustom, QStringLiteral("&Custom"));
    b.EndGrid();
    b.Placeholder(kPlaceholder);
    b.BeginRow();
    b.CheckBox(kAirFilter, QString());
    b.Label(kAirFilterLabel, QStringLiteral("Air Filter"));
    b.Stretch();
    b.EndRow();
    b.EndGroup();
    b.BeginGrid(2);
    b.Label(kConductivityLabel, QStringLiteral("&Thermal Conductivity (%s)"));
    b.Edit(kConductivity);
    CPowerTypeControl::BuildPowerLine(b);
    b.Skip();
    b.CheckBox(kEmissivityEnabledCheck, QStringLiteral("&Enable Emissivity"));
    b.Skip();
    b.Label(kEmissivityLabel, QStringLiteral("E&missivity"));
    b.Edit(kEmissivityEdit);
    b.Label(kSolarLabel, QStringLiteral("&Solar Absorptivity"));
    b.Edit(kSolarEdit);
    b.EndGrid();
    b.BeginRow();
    b.Button(kMaterial, QStringLiteral("Material..."));
    b.Stretch();
    b.EndRow();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgPPR::OnInitDialog()
{
    if (!m_pProps)
        return false;
    const TKindDlgSwitches& s = GetSwitches();
    CProps_PPR& p = *m_pProps;
    // A stored type outside the list opens on the first entry, and OK stores what was shown.
    m_nKind = KindOfType(p.GetResistanceType());
    if (m_nKind < 0)
        m_nKind = kKindLibraryFilter;
    m_powerLabel.Attach(this, CPowerTypeControl::kPowerLabel, CUnitsTable::qPower, m_pUnitsTable, this);
    m_conductivityLabel.Attach(this, kConductivityLabel, CUnitsTable::qThermalConductivity, m_pUnitsTable, this);
    m_powerEdit.BuildCommandMap();
    m_powerEdit.Enable(s.heatTransfer, false);
    m_powerType.Attach(this, &m_powerEdit, m_pHeatSource.Get(), s.transient, s.heatTransfer);
    m_nAirFilter = p.IsAirFilter() ? 1 : 0;
    m_nEmissivityEnabled = ShownEmissivityEnabled(s, p.IsEmissivityEnabled());
    m_dEmissivity = p.GetEmissivity();
    m_dSolarAbsorptivity = p.GetSolarAbsorptivity();
    m_dConductivity = p.GetConductivity();
    m_pGrilles->CreateAtPlaceholder(CResistanceGrillesPage::kTemplateId, kPlaceholder, this, false);
    m_pExpert->CreateAtPlaceholder(CPPRPage_Expert::kTemplateId, kPlaceholder, this, false);
    m_pPlates->CreateAtPlaceholder(CResistancePlatesPage::kTemplateId, kPlaceholder, this, false);
    m_pCustFilters->CreateAtPlaceholder(CResistanceCustFiltersPage::kTemplateId, kPlaceholder, this, false);
    m_pLibFilters->CreateAtPlaceholder(CPPRPage_LibFilters::kTemplateId, kPlaceholder, this, false);
    SetKindCaption();
    RememberRadiation(m_nEmissivityEnabled, m_dEmissivity);
    m_powerType.Refresh(true);
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    m_powerType.Refresh(false);
    m_powerType.SetUpMenuButton(s.heatTransfer);
    OnEmissivityClicked();
    for (int id : {int(kConductivityLabel), int(kConductivity), CPowerTypeControl::kPower,
                   CPowerTypeControl::kPowerLabel})
        EnableDlgItem(this, id, s.heatTransfer);
    EnableDlgItem(this, kSolarLabel, s.solar);
    EnableDlgItem(this, kSolarEdit, s.solar);
    ShowKind(true);
    // Taken from the model, not from a page, because ApplyToModel compares it with the model's
    // thickness after the page has written.
    m_dOpeningThickness = p.GetThickness();
    return true;
}

// All five pages load, not just the chosen one, so a kind picked later opens with the model's
// values.
void CPropDlgPPR::LoadFromModel()
{
    RefreshUnitTexts();
    for (int kind = 0; kind < 5; ++kind)
        PageOfKind(kind)->LoadFromModel();
}

void CPropDlgPPR::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kEmissivityEnabledCheck, m_nEmissivityEnabled);
    DDX_Radio(dx, kLibraryFilter, m_nKind);
    DDX_Check(dx, kAirFilter, m_nAirFilter);
    DDX_DependentProp(dx, m_powerEdit);
    DDX_Number(dx, kEmissivityEdit, m_dEmissivity);
    DDX_Number(dx, kSolarEdit, m_dSolarAbsorptivity);
    DDX_UnitValue(dx, kConductivity, m_dConductivity, m_pUnitsTable, CUnitsTable::qThermalConductivity);
    DDX_ChildDialog(dx, *m_pGrilles);
    DDX_ChildDialog(dx, *m_pExpert);
    DDX_ChildDialog(dx, *m_pPlates);
    DDX_ChildDialog(dx, *m_pLibFilters);
    DDX_ChildDialog(dx, *m_pCustFilters);
    if (!dx.m_bSaveAndValidate)
        m_powerType.ShowControls();
}

bool CPropDlgPPR::Validate()
{
    if (!ValidateEmissivityAndSolar(*this, GetSwitches(), m_nEmissivityEnabled, m_dEmissivity, m_dSolarAbsorptivity))
        return false;
    // A library filter brings its own conductivity: the field is hidden and not asked.
    if (m_nKind != kKindLibraryFilter &&
        !ValidateGreater(m_dConductivity, 0.0, m_pUnitsTable, CUnitsTable::qThermalConductivity, this, kConductivity))
        return false;
    return PageOfKind(m_nKind)->Validate();
}

void CPropDlgPPR::ApplyToModel()
{
    CProps_PPR& p = *m_pProps;
    // m_powerType was attached to the cloned heat source, so Apply must come before the clone is
    // copied to the model, or its last changes would stay behind.
    m_powerType.Apply();
    p.GetHeatSource().CopyFrom(*m_pHeatSource);
    if (GetSwitches().advancedRadiation)
        p.SetEmissivityEnabled(m_nEmissivityEnabled != 0);
    p.SetEmissivity(m_dEmissivity);
    p.SetSolarAbsorptivity(m_dSolarAbsorptivity);
    p.SetConductivity(m_dConductivity);
    // The library filter's page writes its row's conductivity and thickness over the dialog's.
    PageOfKind(m_nKind)->ApplyToModel();
    // Both filter kinds force the air filter flag on, while the grille and the perforated plate
    // force it off; just the Custom kind takes the check box, which is hidden otherwise.
    switch (m_nKind) {
    case kKindLibraryFilter:
    case kKindCustomFilter:
        p.SetAirFilter(true);
        break;
    case kKindCustom:
        p.SetAirFilter(m_nAirFilter != 0);
        break;
    default:
        p.SetAirFilter(false);
        break;
    }
    // Tested after the page has written, since a page can change the thickness. With 0.02 at
    // opening and 0.05 now, the document gets the moved-or-resized and grid hints; an equal value
    // sends nothing.
    if (p.GetThickness() != m_dOpeningThickness)
        if (CFernixDoc* doc = GetDocument())
            doc->NotifyUpdate(nullptr, kHintMovedResized | kHintGrid);
}

bool CPropDlgPPR::GetRadiationValues(int& emissivityEnabled, double& emissivity) const
{
    emissivityEnabled = m_nEmissivityEnabled;
    emissivity = m_dEmissivity;
    return true;
}

// wParam carries the newly chosen dependence. Returning true marks the message as handled here;
// other messages go on to the base.
bool CPropDlgPPR::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message == CDependentPropEdit::kDependenceChangedMessage) {
        m_powerType.OnDependenceChanged(static_cast<int>(wParam));
        return true;
    }
    return CKindPropDlgBase::OnDlgMessage(message, wParam, lParam);
}

CKindPanelBase* CPropDlgPPR::PageOfKind(int kind) const
{
    switch (kind) {
    case kKindCustomFilter:
        return m_pCustFilters.get();
    case kKindGrille:
        return m_pGrilles.get();
    case kKindPlate:
        return m_pPlates.get();
    case kKindCustom:
        return m_pExpert.get();
    default:
        return m_pLibFilters.get();
    }
}

// Brings the controls into line with m_nKind, which must be set before the call. The library kind
// hides the conductivity field and disables the Material button, because its row supplies the
// value.
void CPropDlgPPR::ShowKind(bool initialising)
{
    // Opening never changes the conductivity shown; choosing the library filter later does.
    const bool library = m_nKind == kKindLibraryFilter;
    if (library && !initialising)
        TakeLibraryConductivity();
    EnableDlgItem(this, kMaterial, !library);
    ShowDlgItem(this, kConductivity, !library);
    ShowDlgItem(this, kConductivityLabel, !library);
    for (int kind = 0; kind < 5; ++kind)
        PageOfKind(kind)->setVisible(kind == m_nKind);
    if (m_nKind == kKindCustomFilter)
        m_pCustFilters->UpdateModeControls();
    ShowDlgItem(this, kAirFilter, m_nKind == kKindCustom);
    ShowDlgItem(this, kAirFilterLabel, m_nKind == kKindCustom);
    EnableDlgItem(this, kAirFilter, m_nKind == kKindCustom && m_bAirFilterOffered);
    EnableDlgItem(this, kAirFilterLabel, m_nKind == kKindCustom && m_bAirFilterOffered);
    GrowToContents();
}

void CPropDlgPPR::TakeLibraryConductivity()
{
    const double conductivity = m_pLibFilters->GetConductivity();
    if (conductivity == m_dConductivity)
        return;
    // The field is hidden for the library kind but still exchanged, so both must be set: with the
    // member alone, the next UpdateData(true) would bring the old number back from the field.
    m_dConductivity = conductivity;
    SetDlgItemUnitValue(this, kConductivity, conductivity, m_pUnitsTable, CUnitsTable::qThermalConductivity);
}

// The radio has already moved when this runs, while m_nKind still names the old kind. The old page
// must accept its values first; if it refuses, the radio goes back and the page stays.
void CPropDlgPPR::OnKindClicked()
{
    const int clicked = GetRadioGroupIndex(this, kLibraryFilter);
    if (clicked < 0 || clicked == m_nKind)
        return;
    CKindPanelBase* current = PageOfKind(m_nKind);
    // Just the page is read. UpdateData(true) on the dialog would run DDX_Radio and set m_nKind to
    // the clicked kind before the old page was checked.
    if (!current->UpdateData(true) || !current->Validate()) {
        SetRadioGroupIndex(this, kLibraryFilter, m_nKind);
        return;
    }
    m_nKind = clicked;
    ShowKind(false);
}

void CPropDlgPPR::OnEmissivityClicked()
{
    ApplyEmissivityRule(*this, GetSwitches(), m_nEmissivityEnabled);
}

void CPropDlgPPR::OnMaterial()
{
    if (!UpdateData(true) || !Validate())
        return;
    // The dialog has a single conductivity, so it travels in the first slot, kx; the other four go
    // in as zeros and are not read back.
    TSolidValues solid{m_dConductivity, 0.0, 0.0, 0.0, 0.0};
    double emissivity = m_dEmissivity;
    double absorptivity = m_dSolarAbsorptivity;
    const bool chosen = SelectMaterials(solid, &emissivity, &absorptivity, kConductivityAndSurfaceMask);
    // What was typed while the selection was open is kept where nothing was chosen.
    (void)UpdateData(true);
    if (!chosen)
        return;
    // Set after the second UpdateData(true), which would otherwise replace the chosen values with
    // those in the fields; UpdateData(false) then shows them.
    m_dConductivity = solid.kx;
    m_dEmissivity = emissivity;
    m_dSolarAbsorptivity = absorptivity;
    UpdateData(false);
}
