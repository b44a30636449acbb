/*
 * Switches a solid block between three thermal models, with a panel for each, and keeps the
 * surface values on the dialog itself. CopyIntoPanels loads the panels before CreatePanels and the
 * first exchange, so their fields open with the stored values. Exchange, checks and storing cover
 * the three panels whatever the mode, and ShowModePanel picks the visible one. The caption follows
 * the typed conjugate values by naming a matching material, so it is refreshed after a mode change
 * or a material choice.
 */
#include "dialogs/kinds/PropDlgSBL.h"

#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/materials/BuiltInMaterials.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

CPropDlgSBL::CPropDlgSBL(CProps_SBL* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent, EDocRole role)
    : CThermalPanelsDlgBase(kTemplateId, props, component, doc, parent, role), m_pProps(props)
{
    MapNotify(kMode, CBN_SELCHANGE, [this] { OnModeChanged(); });
    MapCommand(kMaterial, [this] { OnMaterial(); });
    MapCommand(kEmissivityEnabledCheck, [this] { OnEmissivityClicked(); });
}

CPropDlgSBL::~CPropDlgSBL() = default;

void CPropDlgSBL::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Solid Block"));
    QComboBox* mode = b.DropList(kMode);
    // The entries must follow the order of the mode constants: the list index is used directly as
    // m_nMode and by PanelOfMode.
    mode->addItems({QStringLiteral("Specified Temperature"), QStringLiteral("Conjugate Heat Transfer"),
                    QStringLiteral("Cold Plate")});
    b.Placeholder(kPlaceholder);
    b.BeginGrid(2);
    BuildSurfaceLines(b, true);
    b.EndGrid();
    BuildMaterialRow(b);
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

void CPropDlgSBL::CopyIntoPanels()
{
    CProps_SBL& p = *m_pProps;
    // One of the two panel classes is made here; the rest of the dialog works through their common
    // base and asks GetTraits where they differ.
    CPropPanelHeatTransfer& c =
        MakeConjugatePanel<CPropPanelHeatTransferSBL, CPropPanelHeatTransferSBLPower>(GetDocument(), this);
    c.LoadConjugate(p);
    c.m_dMaxTemperature = p.GetMaxTemperature();
    LoadPanelValues(p);
}

bool CPropDlgSBL::OnInitDialog()
{
    const TKindDlgSwitches& s = GetSwitches();
    if (!m_pProps)
        return false;
    // A stored model outside the list opens on its first entry, and OK stores what was shown.
    m_nMode = m_pProps->GetThermalModel();
    // The list has no entry for such a value, and PanelOfMode would return no panel for it.
    if (m_nMode < kModeTemperature || m_nMode > kModeColdPlate)
        m_nMode = kModeTemperature;
    CopyIntoPanels();
    // This is the state to show, which may differ from the stored flag; ApplyToModel therefore
    // writes it back under advanced radiation alone.
    m_nEmissivityEnabled = ShownEmissivityEnabled(s, m_pProps->IsEmissivityEnabled());
    m_dEmissivity = m_pProps->GetEmissivity();
    m_dSolarAbsorptivity = m_pProps->GetSolarAbsorptivity();
    CreatePanels();
    SetKindCaption();
    EnableDlgItem(this, kMode, s.heatTransfer);
    // The baseline is taken from the members as loaded, before the user can change them.
    RememberRadiation(m_nEmissivityEnabled, m_dEmissivity);
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    ShowModePanel();
    ApplyEmissivityRule(*this, s, m_nEmissivityEnabled);
    EnableDlgItem(this, kSolarLabel, s.solar);
    EnableDlgItem(this, kSolarEdit, s.solar);
    // Needs the filled fields, because RefreshCaption reads the typed values and not the members.
    RefreshCaption();
    return true;
}

void CPropDlgSBL::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, kMode, m_nMode);
    DDX_Check(dx, kEmissivityEnabledCheck, m_nEmissivityEnabled);
    ExchangePanels(dx);
    DDX_Number(dx, kEmissivityEdit, m_dEmissivity);
    DDX_Number(dx, kSolarEdit, m_dSolarAbsorptivity);
}

bool CPropDlgSBL::Validate()
{
    // The checks stop at the first failure, surface values first. A hidden panel can fail too,
    // since its values are stored as well; RevealPanel can bring it into view.
    return ValidateEmissivityAndSolar(*this, GetSwitches(), m_nEmissivityEnabled, m_dEmissivity,
                                      m_dSolarAbsorptivity) &&
           m_pTemperature->Validate() && m_pColdPlate->Validate() && m_pConjugate->Validate();
}

void CPropDlgSBL::ApplyToModel()
{
    CProps_SBL& p = *m_pProps;
    const CPropPanelHeatTransfer& c = *m_pConjugate;
    // A list without a selection gives a negative index, which is stored as the specified
    // temperature.
    p.SetThermalModel(m_nMode < 0 ? kModeTemperature : m_nMode);
    m_pConjugate->StoreConjugate(p);
    if (c.GetTraits().maximum) // the distributing panel leaves the maximum temperature alone
        p.SetMaxTemperature(c.m_dMaxTemperature);
    StorePanelValues(p);
    // Without advanced radiation the stored flag stays as it was, whatever the check box showed.
    if (GetSwitches().advancedRadiation)
        p.SetEmissivityEnabled(m_nEmissivityEnabled != 0);
    p.SetEmissivity(m_dEmissivity);
    p.SetSolarAbsorptivity(m_dSolarAbsorptivity);
}

bool CPropDlgSBL::GetRadiationValues(int& emissivityEnabled, double& emissivity) const
{
    emissivityEnabled = m_nEmissivityEnabled;
    emissivity = m_dEmissivity;
    return true;
}

CDlgPanelBase* CPropDlgSBL::PanelOfMode(int mode) const
{
    switch (mode) {
    case kModeTemperature:
        return m_pTemperature.get();
    case kModeConjugate:
        return m_pConjugate.get();
    case kModeColdPlate:
        return m_pColdPlate.get();
    default:
        return nullptr;
    }
}

void CPropDlgSBL::ShowModePanel()
{
    for (int mode = kModeTemperature; mode <= kModeColdPlate; ++mode)
        if (CDlgPanelBase* panel = PanelOfMode(mode))
            panel->setVisible(mode == m_nMode);
}

void CPropDlgSBL::RevealPanel(CDlgPanelBase& panel)
{
    for (int mode = kModeTemperature; mode <= kModeColdPlate; ++mode) {
        // The mode is found by comparing addresses; a panel that belongs to no mode leaves the
        // dialog unchanged.
        if (PanelOfMode(mode) != &panel)
            continue;
        m_nMode = mode;
        MarkPanelRevealed();
        // The list must move along with m_nMode, or the next exchange would read the old mode back
        // from it.
        if (auto* combo = GetDlgItemAs<QComboBox>(kMode))
            combo->setCurrentIndex(mode);
        ShowModePanel();
        RequestCaptionRefresh();
    }
}

void CPropDlgSBL::OnModeChanged()
{
    // Saved first because the exchange behind AcceptModeChange reads the new list entry into
    // m_nMode. On acceptance it is already right; on refusal the lambda restores the member, the
    // list and the panel.
    const int previous = m_nMode;
    if (!AcceptModeChange([&] {
            m_nMode = previous;
            if (auto* combo = GetDlgItemAs<QComboBox>(kMode))
                combo->setCurrentIndex(previous);
            ShowModePanel();
        }))
        return;
    ShowModePanel();
    RefreshCaption();
}

void CPropDlgSBL::RefreshCaption()
{
    // A conductivity given as a table has no fixed values to compare with a material, so the plain
    // caption is used.
    const bool table = m_pConjugate && m_pConjugate->GetConductivityEdit().GetCurrent().IsFunction();
    int mode = m_nMode;
    // The list's own selection takes precedence over m_nMode, which changes just with an exchange.
    if (auto* combo = GetDlgItemAs<QComboBox>(kMode))
        mode = combo->currentIndex();
    if (mode != kModeConjugate || table || !m_pConjugate) {
        setWindowTitle(GetBaseCaption());
        return;
    }
    double kx, ky, kz, density, heatCapacity;
    // Reads the fields without an exchange, so the members stay untouched and no check is
    // triggered.
    m_pConjugate->ReadTypedSolid(kx, ky, kz, density, heatCapacity);
    const QString material = FindMatchingMaterialName(kModeConjugate, kx, ky, kz, density, heatCapacity,
                                                      GetAppFacade().GetMaterialsLibraryContainer());
    // A base caption "Block" and a match named "Copper" give "Block - Copper".
    setWindowTitle(QStringLiteral("%1 - %2").arg(GetBaseCaption(), material));
}

void CPropDlgSBL::OnEmissivityClicked()
{
    ApplyEmissivityRule(*this, GetSwitches(), m_nEmissivityEnabled);
}

void CPropDlgSBL::OnMaterial()
{
    // The whole dialog has to be valid, not just the conjugate panel, before the selection opens.
    if (!UpdateData(true) || !Validate())
        return;
    CPropPanelHeatTransfer& c = *m_pConjugate;
    TSolidValues solid{c.m_dConductivityX, c.m_dConductivityY, c.m_dConductivityZ, c.m_dDensity, c.m_dHeatCapacity};
    // Local copies take the result, so the members change just after a choice is confirmed.
    double emissivity = m_dEmissivity;
    double absorptivity = m_dSolarAbsorptivity;
    const bool chosen = SelectMaterials(solid, &emissivity, &absorptivity, kSolidAndSurfaceMask);
    // What was typed while the selection was open is kept where nothing was chosen.
    (void)UpdateData(true);
    if (!chosen)
        return;
    c.m_dConductivityX = solid.kx;
    c.m_dConductivityY = solid.ky;
    c.m_dConductivityZ = solid.kz;
    c.m_dDensity = solid.density;
    c.m_dHeatCapacity = solid.heatCapacity;
    m_dEmissivity = emissivity;
    m_dSolarAbsorptivity = absorptivity;
    // Sends the chosen values to the fields; it must precede the caption, which is built from what
    // the fields show.
    UpdateData(false);
    // The caption names the material the fields now hold.
    RefreshCaption();
}
