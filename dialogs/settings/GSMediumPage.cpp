/*
 * Lets the user choose gas, liquid, water or vacuum and edit the gas and liquid properties in two
 * child panels that share one placeholder. The constructor copies the settings into the page and
 * panel members, DoDataExchange moves values between those members and the controls, and
 * SaveToSettings writes the members back. A pick from the materials library changes panel members
 * and controls, not the settings. The chosen medium also reaches the sheet: the flow controls
 * follow each click, while the vacuum flag is set on saving.
 */
#include "dialogs/settings/GSMediumPage.h"

#include "dialogs/settings/GlobalSettingsDlg.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/WindowHost.h"
#include "model/materials/MaterialObj.h"

namespace {

// Indices 0 to 3 follow the order of the radio buttons in BuildTemplate. They must agree with the
// medium constants in CGlobalSettings, because the index is compared with those constants and
// stored as m_nMediumKind.
constexpr int kMediumCount = 4;

// A material property the material lacks leaves the field alone.
void TakeDouble(const CMaterialObj* material, int32_t index, double& field)
{
    GetMaterialPropDouble(material, index, field);
}

} // namespace

// ---- Gas -------------------------------------------------------------------------------------

CGSPage_Gas::CGSPage_Gas()
{
    MapCommand(kMaterials, [this] { OnMaterials(); });
}

void CGSPage_Gas::BuildTemplate(CDlgBuilder& b)
{
    CPropPanelRGN_Gas::BuildTemplate(b);
    b.BeginRow();
    b.Stretch();
    b.Button(kMaterials, QStringLiteral("M&aterials..."));
    b.EndRow();
}

void CGSPage_Gas::OnMaterials()
{
    // The probe below is built from the members, so the typed text has to reach them first; a
    // refused field ends the command before the library opens.
    if (!UpdateData(true) || !Validate())
        return;
    // The probe hands the current gas to the selection. Humidity is not among its values, and a
    // chosen material does not replace it either.
    CMaterialGas probe;
    probe.Init(nullptr, m_dMolecularMass, m_dHeatCapacity, m_nMonatomic ? 1 : 0, m_dCollisionDiameter,
               m_dCharacteristicEnergy);
    const CRuntimeClass* const allowed[] = {RUNTIME_CLASS(CMaterialGas), nullptr};
    const CMaterialObj* chosen = GetWindowHost().SelectMaterial(this, allowed, &probe, kMaterialMask);
    if (!chosen)
        return;
    TakeDouble(chosen, kMatPropMolecularMass, m_dMolecularMass);
    TakeDouble(chosen, kMatPropHeatCapacity, m_dHeatCapacity);
    TakeDouble(chosen, kMatPropCollisionDiameter, m_dCollisionDiameter);
    TakeDouble(chosen, kMatPropCharacteristicEnergy, m_dCharacteristicEnergy);
    // The member is an int, so the flag is read into a local bool first; a material without this
    // property leaves the present choice standing.
    if (bool monatomic = false; GetMaterialPropBool(chosen, kMatPropMonatomic, monatomic))
        m_nMonatomic = monatomic ? 1 : 0;
    UpdateData(false);
}

// ---- Liquid ----------------------------------------------------------------------------------

CGSPage_Liquid::CGSPage_Liquid()
{
    MapCommand(kMaterials, [this] { OnMaterials(); });
}

void CGSPage_Liquid::BuildTemplate(CDlgBuilder& b)
{
    CPropPanelRGN_Liquid::BuildTemplate(b);
    b.BeginRow();
    b.Stretch();
    b.Button(kMaterials, QStringLiteral("M&aterials..."));
    b.EndRow();
}

void CGSPage_Liquid::OnMaterials()
{
    if (!UpdateData(true) || !Validate())
        return;
    // These refer to the values being edited, not to copies, so what the loop below sets lands
    // directly in the two editors.
    CDependentPropImpl& viscosity = GetViscosityEdit().GetCurrent();
    CDependentPropImpl& density = GetDensityEdit().GetCurrent();
    CMaterialLiquid probe;
    probe.Init(nullptr, m_dConductivity, density.GetValue(), m_dHeatCapacity, 0.0, 0.0);
    const CRuntimeClass* const allowed[] = {RUNTIME_CLASS(CMaterialLiquid), nullptr};
    const CMaterialObj* chosen = GetWindowHost().SelectMaterial(this, allowed, &probe, kMaterialMask);
    if (!chosen)
        return;
    TakeDouble(chosen, kMatPropConductivity, m_dConductivity);
    TakeDouble(chosen, kMatPropHeatCapacity, m_dHeatCapacity);
    // Each property is taken separately. A material that has a density of 998 but no viscosity
    // turns density into the constant 998 and leaves viscosity as it was, even if that is a
    // function.
    for (auto [index, value] : {std::pair{kMatPropDensity, &density}, std::pair{kMatPropViscosity, &viscosity}}) {
        double taken = 0;
        if (!GetMaterialPropDouble(chosen, index, taken))
            continue;
        value->UseFunction(false);
        value->SetConstant(taken);
    }
    GetViscosityEdit().Enable(true, false);
    GetDensityEdit().Enable(true, false);
    UpdateData(false);
}

// ---- Page ------------------------------------------------------------------------------------

CGSMediumPage::CGSMediumPage(CGlobalSettings& settings, CGlobalSettingsDlg& sheet)
    : CGSPageBase(kTemplateId, QStringLiteral("Medium Type"), sheet), m_settings(settings),
      // A stored medium outside the list opens on the first one, which OK then stores.
      m_nMedium(settings.m_nMediumKind >= 0 && settings.m_nMediumKind < kMediumCount ? settings.m_nMediumKind : 0)
{
    // One handler serves all four buttons, since it reads the group's index itself.
    for (const int id : {kGas, kLiquid, kWater, kVacuum})
        MapCommand(id, [this] { OnMediumChosen(); });
    m_gas.m_dMolecularMass = settings.m_dGasMolarMass;
    m_gas.m_dHeatCapacity = settings.m_dGasHeatCapacity;
    m_gas.m_nMonatomic = settings.m_bMonatomicGas ? 1 : 0;
    m_gas.m_dCollisionDiameter = settings.m_dGasSigma;
    m_gas.m_dCharacteristicEnergy = settings.m_dGasEpsilonK;
    m_gas.m_dHumidity = settings.m_dRelativeHumidity;
    m_liquid.m_dConductivity = settings.m_dFluidConductivity;
    m_liquid.m_dHeatCapacity = settings.m_dLiquidHeatCapacity;
    m_liquid.GetViscosityEdit().GetPlainValue().Assign(settings.m_viscosity);
    m_liquid.GetDensityEdit().GetPlainValue().Assign(settings.m_density);
}

void CGSMediumPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Medium"));
    b.BeginRow();
    // The group index counts from this button: gas 0, liquid 1, water 2, vacuum 3. Reordering the
    // buttons would change the meaning of stored settings.
    b.Radio(kGas, QStringLiteral("&Gas"), ERadio::kFirstInGroup);
    b.Radio(kLiquid, QStringLiteral("&Liquid"));
    b.Radio(kWater, QStringLiteral("&Water"));
    b.Radio(kVacuum, QStringLiteral("&Vacuum"));
    b.EndRow();
    b.EndGroup();
    b.Placeholder(kPlaceholder);
    b.Stretch();
}

bool CGSMediumPage::OnInitDialog()
{
    // Both panels must exist before the base call, because loading the controls runs
    // DoDataExchange, which passes through the panels too.
    m_gas.CreateAtPlaceholder(CGSPage_Gas::kTemplateId, kPlaceholder, this, false);
    m_liquid.CreateAtPlaceholder(CGSPage_Liquid::kTemplateId, kPlaceholder, this, false);
    const bool ok = CGSPageBase::OnInitDialog();
    m_gas.RefreshUnitTexts();
    m_liquid.RefreshUnitTexts();
    // No click has happened yet, so the panels' visibility and the flow controls are set here from
    // the loaded radio choice.
    OnMediumChosen();
    return ok;
}

void CGSMediumPage::DoDataExchange(CDataExchange& dx)
{
    DDX_Radio(dx, kGas, m_nMedium);
    // An index such as -1 or 4 becomes 0, so SaveToSettings stores only a listed medium.
    if (m_nMedium < 0 || m_nMedium >= kMediumCount)
        m_nMedium = 0;
    DDX_ChildDialog(dx, m_gas);
    DDX_ChildDialog(dx, m_liquid);
    // The read-back before a unit change stops here, with the values already in the members but
    // their ranges unchecked.
    if (!dx.m_bSaveAndValidate || !IsChecking())
        return;
    // Both panels pass, whichever medium is chosen: the values are stored either way. A panel
    // that refuses has shown its message and focused its field.
    if (!m_gas.Validate() || !m_liquid.Validate())
        throw TDataExchangeFailure{};
}

void CGSMediumPage::OnMediumChosen()
{
    // A click does not update m_nMedium, so the choice is read from the buttons. Water and vacuum
    // match neither panel, and both are hidden.
    const int medium = GetRadioGroupIndex(this, kGas);
    m_gas.setVisible(medium == CGlobalSettings::kMediumGas);
    m_liquid.setVisible(medium == CGlobalSettings::kMediumLiquid);
    GetGlobalSheet().SetFlowControlsEnabled(medium != CGlobalSettings::kMediumVacuum);
}

// A panel is checked even while another medium hides it, so a refused field may sit in a hidden
// panel. Showing the panel does not change the chosen medium.
void CGSMediumPage::RevealPanel(CDlgPanelBase& panel)
{
    GetGlobalSheet().BringPageForward(*this);
    panel.setVisible(true);
}

void CGSMediumPage::SaveToSettings()
{
    CGlobalSettings& s = m_settings;
    s.m_nMediumKind = m_nMedium;
    const bool vacuum = m_nMedium == CGlobalSettings::kMediumVacuum;
    // Only vacuum touches the flow flag; for the other media it is left to the Flow page.
    if (vacuum)
        s.m_bFlow = 0;
    // Called for both outcomes, so that going from vacuum back to a gas also clears the sheet's
    // flag.
    GetGlobalSheet().SetVacuum(vacuum);
    s.m_dGasMolarMass = m_gas.m_dMolecularMass;
    s.m_dGasHeatCapacity = m_gas.m_dHeatCapacity;
    s.m_bMonatomicGas = m_gas.m_nMonatomic ? 1 : 0;
    s.m_dGasSigma = m_gas.m_dCollisionDiameter;
    s.m_dGasEpsilonK = m_gas.m_dCharacteristicEnergy;
    s.m_dRelativeHumidity = m_gas.m_dHumidity;
    s.m_dFluidConductivity = m_liquid.m_dConductivity;
    s.m_dLiquidHeatCapacity = m_liquid.m_dHeatCapacity;
    s.m_viscosity.Assign(m_liquid.GetViscosityEdit().GetCurrent());
    s.m_density.Assign(m_liquid.GetDensityEdit().GetCurrent());
}
