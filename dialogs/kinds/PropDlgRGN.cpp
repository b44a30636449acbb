/*
 * Keeps a liquid and a gas panel alive side by side and shows the one that fits m_nFluid, or
 * neither for water. The exchange, the checks and the storing cover both panels whatever is shown,
 * so switching the fluid loses no values. A radio click must pass AcceptModeChange before the new
 * fluid stands, and ShowFluid then brings panels, radios and the Material button into line.
 * OnMaterial describes the current fluid as a temporary material, lets the user choose, and copies
 * the chosen values into the panel.
 */
#include "dialogs/kinds/PropDlgRGN.h"

#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/WindowHost.h"
#include "model/kinds/Props_RGN.h"
#include "model/materials/MaterialObj.h"

#include <QtWidgets/QAbstractButton>

namespace {

// ShowFluid indexes this list with the fluid type, so its order must follow the CProps_RGN fluid
// constants.
constexpr int kFluidIds[] = {CPropDlgRGN::kLiquid, CPropDlgRGN::kWater, CPropDlgRGN::kGas};

} // namespace

CPropDlgRGN::CPropDlgRGN(CProps_RGN* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
    // The three radios share one handler, which finds out for itself which of them is checked.
    for (int id : kFluidIds)
        MapCommand(id, [this] { OnFluidClicked(); });
    MapCommand(kMaterial, [this] { OnMaterial(); });
}

void CPropDlgRGN::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Fluid Region"));
    b.BeginRow();
    // Starts the radio group; DDX_Radio in DoDataExchange counts from this button, so the three
    // must stay together and in this order.
    b.Radio(kLiquid, QStringLiteral("&Liquid"), ERadio::kFirstInGroup);
    b.Radio(kWater, QStringLiteral("&Water"));
    b.Radio(kGas, QStringLiteral("&Gas"));
    b.Stretch();
    b.EndRow();
    b.Placeholder(kPlaceholder);
    b.BeginGrid(2);
    b.Label(kInitialTemperatureLabel, QStringLiteral("&Initial Temperature (%s)"));
    b.Edit(kInitialTemperature);
    b.EndGrid();
    BuildMaterialRow(b);
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgRGN::OnInitDialog()
{
    if (!m_pProps)
        return false;
    const CProps_RGN& p = *m_pProps;
    // Both panels are created at the same placeholder before the base initialisation, because the
    // first exchange reaches both.
    m_liquid.CreateAtPlaceholder(CPropPanelRGN_Liquid::kTemplateId, kPlaceholder, this, false);
    m_gas.CreateAtPlaceholder(CPropPanelRGN_Gas::kTemplateId, kPlaceholder, this, false);
    // A stored fluid outside the list opens on the liquid, and OK stores what was shown.
    m_nFluid = p.GetFluidType();
    // The range also protects the lookup in kFluidIds, which has no entry for a value outside it.
    if (m_nFluid < CProps_RGN::kFluidLiquid || m_nFluid > CProps_RGN::kFluidGas)
        m_nFluid = CProps_RGN::kFluidLiquid;
    m_liquid.m_dConductivity = p.GetLiquidConductivity();
    m_liquid.m_dHeatCapacity = p.GetLiquidSpecificHeat();
    // Viscosity and density can be tables, so the whole property is assigned and not a single
    // number.
    m_liquid.GetViscosityEdit().GetPlainValue().Assign(p.GetViscosity());
    m_liquid.GetDensityEdit().GetPlainValue().Assign(p.GetDensity());
    m_gas.m_dMolecularMass = p.GetMolecularMass();
    m_gas.m_dHeatCapacity = p.GetGasHeatCapacity();
    m_gas.m_dCollisionDiameter = p.GetCollisionDiameter();
    m_gas.m_dCharacteristicEnergy = p.GetCharacteristicEnergy();
    m_gas.m_nMonatomic = p.IsMonatomicGas() ? 1 : 0;
    m_gas.m_dHumidity = p.GetRelativeHumidity();
    m_dInitialTemperature = p.GetInitialTemperature();
    m_temperatureLabel.Attach(this, kInitialTemperatureLabel, CUnitsTable::qTemperature, m_pUnitsTable, this);
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    // Comes after the base class, whose exchange has set the controls from m_nFluid; the panels
    // and the Material button still have to follow.
    ShowFluid();
    const bool transient = GetSwitches().transient;
    EnableDlgItem(this, kInitialTemperature, transient);
    EnableDlgItem(this, kInitialTemperatureLabel, transient);
    return true;
}

void CPropDlgRGN::LoadFromModel()
{
    RefreshUnitTexts();
    m_liquid.LoadFromModel();
    m_gas.LoadFromModel();
}

void CPropDlgRGN::DoDataExchange(CDataExchange& dx)
{
    // On saving, this overwrites m_nFluid with the radio just clicked, which is why OnFluidClicked
    // remembers the previous fluid itself.
    DDX_Radio(dx, kLiquid, m_nFluid);
    DDX_ChildDialog(dx, m_liquid);
    DDX_ChildDialog(dx, m_gas);
    DDX_UnitValue(dx, kInitialTemperature, m_dInitialTemperature, m_pUnitsTable, CUnitsTable::qTemperature);
}

bool CPropDlgRGN::Validate()
{
    // The initial temperature must be above zero even in a steady run, where its field is greyed.
    // Both panels are checked, including a hidden one, since ApplyToModel stores both.
    return ValidateGreater(m_dInitialTemperature, 0.0, m_pUnitsTable, CUnitsTable::qTemperature, this,
                           kInitialTemperature) &&
           m_liquid.Validate() && m_gas.Validate();
}

void CPropDlgRGN::ApplyToModel()
{
    CProps_RGN& p = *m_pProps;
    p.SetFluidType(m_nFluid);
    p.SetLiquidConductivity(m_liquid.m_dConductivity);
    p.SetLiquidSpecificHeat(m_liquid.m_dHeatCapacity);
    // GetCurrent hands over the property as edited, so a table is stored as a table.
    p.GetViscosity().Assign(m_liquid.GetViscosityEdit().GetCurrent());
    p.GetDensity().Assign(m_liquid.GetDensityEdit().GetCurrent());
    p.SetMolecularMass(m_gas.m_dMolecularMass);
    p.SetGasHeatCapacity(m_gas.m_dHeatCapacity);
    p.SetCollisionDiameter(m_gas.m_dCollisionDiameter);
    p.SetCharacteristicEnergy(m_gas.m_dCharacteristicEnergy);
    p.SetMonatomicGas(m_gas.m_nMonatomic != 0);
    p.SetRelativeHumidity(m_gas.m_dHumidity);
    p.SetInitialTemperature(m_dInitialTemperature);
}

void CPropDlgRGN::ShowFluid()
{
    m_liquid.setVisible(m_nFluid == CProps_RGN::kFluidLiquid);
    m_gas.setVisible(m_nFluid == CProps_RGN::kFluidGas);
    if (auto* radio = GetDlgItemAs<QAbstractButton>(kFluidIds[m_nFluid]))
        radio->setChecked(true);
    // Water takes no values from the user, so there is nothing a material could fill in.
    EnableDlgItem(this, kMaterial, m_nFluid != CProps_RGN::kFluidWater);
}

void CPropDlgRGN::RevealPanel(CDlgPanelBase& panel)
{
    // Switches to the fluid whose panel is asked for, so that a field on a hidden panel can be
    // seen. A panel that is not one of the two changes nothing.
    if (&panel == &m_liquid)
        m_nFluid = CProps_RGN::kFluidLiquid;
    else if (&panel == &m_gas)
        m_nFluid = CProps_RGN::kFluidGas;
    else
        return;
    MarkPanelRevealed();
    ShowFluid();
}

void CPropDlgRGN::OnFluidClicked()
{
    const int previous = m_nFluid;
    const int clicked = CheckedRadio(kFluidIds, previous);
    // A click on the radio already in force skips the exchange and the checks.
    if (clicked == previous)
        return;
    // A refused click from liquid to gas puts m_nFluid back to liquid, and ShowFluid then checks
    // the liquid radio again, so buttons and panel agree.
    if (!AcceptModeChange([&] { m_nFluid = previous; })) {
        ShowFluid();
        return;
    }
    m_nFluid = clicked;
    ShowFluid();
}

void CPropDlgRGN::OnMaterial()
{
    // For a liquid or gas, the fields must be read and valid before they can describe the current
    // material.
    if (m_nFluid == CProps_RGN::kFluidWater || !UpdateData(true) || !Validate())
        return;
    const CMaterialObj* chosen = nullptr;
    if (m_nFluid == CProps_RGN::kFluidLiquid) {
        CMaterialLiquid probe;
        // The probe carries the current values for comparison in the selection. It is a local
        // object, so it lasts just for this branch. The density goes in as one number, even where
        // it is a table.
        probe.Init(nullptr, m_liquid.m_dConductivity, m_liquid.GetDensityEdit().GetCurrent().GetValue(),
                   m_liquid.m_dHeatCapacity, kMaterialUnset, kMaterialUnset);
        // The null entry ends the list of classes offered.
        static const CRuntimeClass* const kLiquids[] = {CMaterialLiquid::GetThisClass(), nullptr};
        chosen = GetWindowHost().SelectMaterial(this, kLiquids, &probe, kLiquidMask);
    } else {
        CMaterialGas probe;
        probe.Init(nullptr, m_gas.m_dMolecularMass, m_gas.m_dHeatCapacity, m_gas.m_nMonatomic,
                   m_gas.m_dCollisionDiameter, m_gas.m_dCharacteristicEnergy);
        static const CRuntimeClass* const kGases[] = {CMaterialGas::GetThisClass(), nullptr};
        chosen = GetWindowHost().SelectMaterial(this, kGases, &probe, kGasMask);
    }
    (void)UpdateData(true);
    // The fields were read again after the selection, so leaving here keeps what they hold.
    if (!chosen)
        return;
    if (m_nFluid == CProps_RGN::kFluidLiquid) {
        GetMaterialPropDouble(chosen, kMatPropConductivity, m_liquid.m_dConductivity);
        GetMaterialPropDouble(chosen, kMatPropHeatCapacity, m_liquid.m_dHeatCapacity);
        // The material's values are constants: a table the liquid had goes.
        for (auto [edit, index] : {std::pair{&m_liquid.GetViscosityEdit(), kMatPropViscosity},
                                   std::pair{&m_liquid.GetDensityEdit(), kMatPropDensity}}) {
            double value = 0;
            // A property the material does not supply leaves the viscosity or density as it was,
            // table included.
            if (GetMaterialPropDouble(chosen, index, value)) {
                edit->GetCurrent().UseFunction(false);
                edit->GetCurrent().SetConstant(value);
            }
        }
    } else {
        // The relative humidity is not among the values taken over; it keeps what was typed.
        GetMaterialPropDouble(chosen, kMatPropMolecularMass, m_gas.m_dMolecularMass);
        GetMaterialPropDouble(chosen, kMatPropHeatCapacity, m_gas.m_dHeatCapacity);
        GetMaterialPropDouble(chosen, kMatPropCollisionDiameter, m_gas.m_dCollisionDiameter);
        GetMaterialPropDouble(chosen, kMatPropCharacteristicEnergy, m_gas.m_dCharacteristicEnergy);
        // The flag changes just when the material has this property; false from the lookup does
        // not mean a polyatomic gas.
        if (bool monatomic = false; GetMaterialPropBool(chosen, kMatPropMonatomic, monatomic))
            m_gas.m_nMonatomic = monatomic ? 1 : 0;
    }
    UpdateData(false);
}
