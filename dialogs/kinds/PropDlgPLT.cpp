/*
 * Edits a plate's thermal model, face properties and solar absorptivity, with one of three panels
 * shown according to the mode combo. OnInitDialog copies the properties into members and panels,
 * DoDataExchange moves them to and from the controls, and ApplyToModel writes them back. Arrays
 * indexed by face hold + at 0 and -- at 1. A mode of kNoEntry selects the cold-plate panel, and
 * the handlers keep the combo, m_nMode and the visible panel in step. The opening radiation values
 * are kept so that EndEdit can tell whether to send a hint.
 */
#include "dialogs/kinds/PropDlgPLT.h"

#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

namespace {

// The faces in the order of the members: + then --.
constexpr int kSides[2] = {1, -1};

// Without a document or its settings the answer is no, as it is for flow not marked turbulent and
// for kTurbEddyNoWallFunctions. The constructor takes the answer once, so it holds for the
// dialog's lifetime.
bool RoughnessEnabled(const CFernixDoc* doc)
{
    const CGlobalSettings* g = doc ? doc->GetGlobalSettings() : nullptr;
    return g && g->m_bTurbulent != 0 && g->m_nTurbulenceModel != CGlobalSettings::kTurbEddyNoWallFunctions;
}

} // namespace

CPropDlgPLT::CPropDlgPLT(CProps_PLT* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CThermalPanelsDlgBase(kTemplateId, props, component, doc, parent, EDocRole::kEditsDocument), m_pProps(props),
      m_bRoughnessEnabled(RoughnessEnabled(GetDocument()))
{
    MapNotify(kMode, CBN_SELCHANGE, [this] { OnModeChanged(); });
    MapCommand(kMaterial, [this] { OnMaterial(); });
    MapCommand(kEmissivityEnabledCheck, [this] { OnEmissivityClicked(); });
}

CPropDlgPLT::~CPropDlgPLT() = default;

void CPropDlgPLT::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Plate"));
    QComboBox* mode = b.DropList(kMode);
    // The entries must stay in the order of kModeTemperature (0) and kModeConjugate (1), because
    // DDX_CBIndex exchanges the index itself with m_nMode.
    mode->addItems({QStringLiteral("Specified Temperature"), QStringLiteral("Conjugate Heat Transfer")});
    b.Placeholder(kPlaceholder);
    b.BeginGrid(2);
    b.Label(kRoughnessPlusLabel, QStringLiteral("&Roughness + (%s)"));
    b.Edit(kRoughnessPlus);
    b.Label(kRoughnessMinusLabel, QStringLiteral("R&oughness -- (%s)"));
    b.Edit(kRoughnessMinus);
    b.CheckBox(kEmissivityEnabledCheck, QStringLiteral("&Enable Emissivity"));
    b.Skip();
    b.Label(kEmissivityPlusLabel, QStringLiteral("E&missivity +"));
    b.Edit(kEmissivityPlus);
    b.Label(kEmissivityMinusLabel, QStringLiteral("Em&issivity --"));
    b.Edit(kEmissivityMinus);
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

bool CPropDlgPLT::OnInitDialog()
{
    if (!m_pProps)
        return false;
    const TKindDlgSwitches& s = GetSwitches();
    CProps_PLT& p = *m_pProps;
    m_roughnessLabels[0].Attach(this, kRoughnessPlusLabel, CUnitsTable::qSurfaceRoughness, m_pUnitsTable, this);
    m_roughnessLabels[1].Attach(this, kRoughnessMinusLabel, CUnitsTable::qSurfaceRoughness, m_pUnitsTable, this);
    // A cold plate has no entry: it shows with none chosen, and keeps its type unless one is
    // picked. A stored model outside the three opens on the first entry.
    const int32_t model = p.GetThermalModel();
    // Stored 2 gives kNoEntry (-1), stored 1 gives 1, and anything else, such as 0 or 5, gives 0.
    // The flag remembers the cold plate because ApplyToModel sees just -1 and must know whether to
    // leave the stored type alone.
    m_bStoredColdPlate = model == kModeColdPlate;
    m_nMode = m_bStoredColdPlate ? kNoEntry : model == kModeConjugate ? kModeConjugate : kModeTemperature;
    CPropPanelHeatTransfer& c =
        MakeConjugatePanel<CPropPanelHeatTransferPLT, CPropPanelHeatTransferPLTPower>(GetDocument());
    c.m_dConductivityX = p.GetConductivity()[0];
    c.m_dConductivityY = p.GetConductivity()[1];
    c.m_dConductivityZ = p.GetConductivity()[2];
    // Copied into the panel's heat source here and back in ApplyToModel, so cancelled edits need
    // no undoing.
    c.GetHeatSource().CopyFrom(p.GetHeatSource());
    for (int face = 0; face < 2; ++face) {
        m_dRoughness[face] = p.GetRoughness(kSides[face]);
        m_dEmissivity[face] = p.GetEmissivity(kSides[face]);
    }
    LoadPanelValues(p);
    m_nEmissivityEnabled = ShownEmissivityEnabled(s, p.IsEmissivityEnabled());
    m_dSolarAbsorptivity = p.GetSolarAbsorptivity();
    CreatePanels();
    SetKindCaption();
    EnableDlgItem(this, kMode, s.heatTransfer);
    m_nOpeningEmissivityEnabled = m_nEmissivityEnabled;
    m_dOpeningEmissivity[0] = m_dEmissivity[0];
    m_dOpeningEmissivity[1] = m_dEmissivity[1];
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    ShowModePanel();
    // Must follow the base call: it reads the check box back into m_nEmissivityEnabled, and a box
    // not yet filled would overwrite the loaded flag.
    OnEmissivityClicked();
    for (int id : {int(kRoughnessPlus), int(kRoughnessPlusLabel), int(kRoughnessMinus), int(kRoughnessMinusLabel)})
        EnableDlgItem(this, id, m_bRoughnessEnabled);
    EnableDlgItem(this, kSolarLabel, s.solar);
    EnableDlgItem(this, kSolarEdit, s.solar);
    return true;
}

void CPropDlgPLT::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, kMode, m_nMode);
    DDX_Check(dx, kEmissivityEnabledCheck, m_nEmissivityEnabled);
    ExchangePanels(dx);
    DDX_UnitValue(dx, kRoughnessPlus, m_dRoughness[0], m_pUnitsTable, CUnitsTable::qSurfaceRoughness);
    DDX_UnitValue(dx, kRoughnessMinus, m_dRoughness[1], m_pUnitsTable, CUnitsTable::qSurfaceRoughness);
    DDX_Number(dx, kEmissivityPlus, m_dEmissivity[0]);
    DDX_Number(dx, kEmissivityMinus, m_dEmissivity[1]);
    DDX_Number(dx, kSolarEdit, m_dSolarAbsorptivity);
}

bool CPropDlgPLT::Validate()
{
    const TKindDlgSwitches& s = GetSwitches();
    const CUnitsTable* u = m_pUnitsTable;
    // Both faces are checked when radiation is on and either the box is set or advanced radiation
    // is off. The limits are 0 and 1, so 1.2 is refused; with advanced radiation and a cleared box
    // the fields are disabled and not asked.
    if (s.radiation && (m_nEmissivityEnabled != 0 || !s.advancedRadiation))
        for (int face = 0; face < 2; ++face)
            if (!CheckValueBetween(m_dEmissivity[face], 0.0, 1.0, nullptr, CUnitsTable::qDimensionless, this,
                                   face == 0 ? kEmissivityPlus : kEmissivityMinus))
                return false;
    if (s.solar && !CheckValueBetween(m_dSolarAbsorptivity, 0.0, 1.0, nullptr, CUnitsTable::qDimensionless, this,
                                      kSolarEdit))
        return false;
    if (m_bRoughnessEnabled)
        for (int face = 0; face < 2; ++face)
            if (!ValidateGreaterOrEqual(m_dRoughness[face], 0.0, u, CUnitsTable::qSurfaceRoughness, this,
                                        face == 0 ? kRoughnessPlus : kRoughnessMinus))
                return false;
    return m_pConjugate->Validate() && m_pTemperature->Validate() && m_pColdPlate->Validate();
}

void CPropDlgPLT::ApplyToModel()
{
    CProps_PLT& p = *m_pProps;
    CPropPanelHeatTransfer& c = *m_pConjugate;
    // The combo's "none" keeps a stored cold plate; it is never stored as a type.
    if (m_nMode >= 0)
        p.SetThermalModel(m_nMode);
    else if (!m_bStoredColdPlate)
        p.SetThermalModel(kModeTemperature);
    for (int face = 0; face < 2; ++face) {
        p.SetRoughness(kSides[face], m_dRoughness[face]);
        p.SetEmissivity(kSides[face], m_dEmissivity[face]);
    }
    p.SetConductivity(c.m_dConductivityX, c.m_dConductivityY, c.m_dConductivityZ);
    p.GetHeatSource().CopyFrom(c.GetHeatSource());
    StorePanelValues(p);
    // Without advanced radiation the check box is disabled, so the stored flag is left as it was
    // instead of taking the shown value.
    if (GetSwitches().advancedRadiation)
        p.SetEmissivityEnabled(m_nEmissivityEnabled != 0);
    p.SetSolarAbsorptivity(m_dSolarAbsorptivity);
}

void CPropDlgPLT::EndEdit(bool committed)
{
    // Exact comparison with the opening values: 0.8 at opening against 0.9 now sends the hint,
    // equal values do not, and a cancelled edit sends nothing.
    if (committed && (m_nEmissivityEnabled != m_nOpeningEmissivityEnabled ||
                      m_dEmissivity[0] != m_dOpeningEmissivity[0] || m_dEmissivity[1] != m_dOpeningEmissivity[1]))
        GetAppFacade().NotifyUpdate(nullptr, 0, kHintHighRadiation, nullptr);
    CKindPropDlgBase::EndEdit(committed);
}

CDlgPanelBase* CPropDlgPLT::PanelOfMode(int mode) const
{
    switch (mode) {
    case kModeTemperature:
        return m_pTemperature.get();
    case kModeConjugate:
        return m_pConjugate.get();
    default:
        return m_pColdPlate.get();
    }
}

void CPropDlgPLT::ShowModePanel()
{
    CDlgPanelBase* shown = PanelOfMode(m_nMode);
    for (CDlgPanelBase* panel : {static_cast<CDlgPanelBase*>(m_pTemperature.get()),
                                 static_cast<CDlgPanelBase*>(m_pConjugate.get()),
                                 static_cast<CDlgPanelBase*>(m_pColdPlate.get())})
        panel->setVisible(panel == shown);
    GrowToContents();
}

// Validate also covers panels that are not shown, so a refused value can lie on a hidden one; this
// brings the given panel into view with the matching mode. A panel that is none of the three
// changes nothing.
void CPropDlgPLT::RevealPanel(CDlgPanelBase& panel)
{
    int mode = kNoEntry;
    if (&panel == m_pTemperature.get())
        mode = kModeTemperature;
    else if (&panel == m_pConjugate.get())
        mode = kModeConjugate;
    else if (&panel != m_pColdPlate.get())
        return;
    m_nMode = mode;
    MarkPanelRevealed();
    // The cold-plate panel maps to -1, which leaves a QComboBox with no entry selected. m_nMode is
    // already set, so a change notice raised from here would find the new mode as the previous
    // one.
    if (auto* combo = GetDlgItemAs<QComboBox>(kMode))
        combo->setCurrentIndex(mode);
    ShowModePanel();
}

void CPropDlgPLT::OnModeChanged()
{
    // Taken before AcceptModeChange, whose callback puts both the member and the combo back to it.
    // ShowModePanel then runs in either case and follows whatever m_nMode ended as.
    const int previous = m_nMode;
    (void)AcceptModeChange([&] {
        m_nMode = previous;
        if (auto* combo = GetDlgItemAs<QComboBox>(kMode))
            combo->setCurrentIndex(previous);
    });
    ShowModePanel();
}

void CPropDlgPLT::OnEmissivityClicked()
{
    const TKindDlgSwitches& s = GetSwitches();
    EnableDlgItem(this, kEmissivityEnabledCheck, s.radiation && s.advancedRadiation);
    // With radiation off the box is not read here and the flag is left alone; the emissivity
    // fields are disabled in that case whatever the flag says.
    if (s.radiation)
        if (auto* box = GetDlgItemAs<QAbstractButton>(kEmissivityEnabledCheck))
            m_nEmissivityEnabled = box->isChecked() ? 1 : 0;
    const bool editable = s.radiation && m_nEmissivityEnabled != 0;
    for (int id : {int(kEmissivityPlus), int(kEmissivityPlusLabel), int(kEmissivityMinus), int(kEmissivityMinusLabel)})
        EnableDlgItem(this, id, editable);
}

void CPropDlgPLT::OnMaterial()
{
    if (!UpdateData(true) || !Validate())
        return;
    CPropPanelHeatTransfer& c = *m_pConjugate;
    // The last two values go in as zeros and are not read back; just the three conductivities
    // return through this structure.
    TSolidValues solid{c.m_dConductivityX, c.m_dConductivityY, c.m_dConductivityZ, 0.0, 0.0};
    double emissivity = m_dEmissivity[0];
    double absorptivity = m_dSolarAbsorptivity;
    const bool chosen = SelectMaterials(solid, &emissivity, &absorptivity, kSolidAndSurfaceMask);
    // What was typed while the selection was open is kept where nothing was chosen.
    (void)UpdateData(true);
    if (!chosen)
        return;
    c.m_dConductivityX = solid.kx;
    c.m_dConductivityY = solid.ky;
    c.m_dConductivityZ = solid.kz;
    // A surface material gives both faces its emissivity.
    m_dEmissivity[0] = m_dEmissivity[1] = emissivity;
    m_dSolarAbsorptivity = absorptivity;
    UpdateData(false);
}
