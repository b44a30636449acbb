/*
 * Runs three dialog panels for one cooler: a choice between three requirements, the module's
 * settings and the elements' material data. Values live in members and in dependent-value editors
 * that the owner fills beforehand; DoDataExchange carries them to and from the controls, and
 * Validate reports the first one that is out of range. Two panels also keep controls enabled or
 * disabled to match a choice or the project's switches, so they load their fields during
 * OnInitDialog and apply those rules afterwards.
 */
#include "dialogs/kinds/PropPanelTEC.h"

#include "dialogs/UpDownArrows.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringIds.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <algorithm>

// ---- Requirements ----------------------------------------------------------------------------------

CPropPanelTEC_Model::CPropPanelTEC_Model()
{
    // One handler serves the three radios, since it asks the group which button is checked and
    // does not need to know which was clicked.
    for (int id : {int(kColdSide), int(kCurrentRequired), int(kVoltageRequired)})
        MapCommand(id, [this] { OnRequirementClicked(); });
}

void CPropPanelTEC_Model::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    // The order in which the radios are built gives the numbers 0, 1 and 2 that m_nRequirement
    // holds. Moving a radio means changing EnableRequirement and the meaning of the member with
    // it.
    b.Radio(kColdSide, QStringLiteral("&Cold Side Temperature"), ERadio::kFirstInGroup);
    b.Label(kColdSideLabel, QStringLiteral("(%s)"));
    b.Edit(kColdSideTemperature);
    b.Radio(kCurrentRequired, QStringLiteral("&Current"));
    b.Label(kCurrentLabel, QStringLiteral("(%s)"));
    b.Edit(kCurrent);
    b.Radio(kVoltageRequired, QStringLiteral("&Voltage"));
    b.Label(kVoltageLabel, QStringLiteral("(%s)"));
    b.Edit(kVoltage);
    b.EndGrid();
}

bool CPropPanelTEC_Model::OnInitDialog()
{
    m_labels[0].Attach(this, kColdSideLabel, CUnitsTable::qTemperature, m_pUnitsTable, GetOwnerListener());
    m_labels[1].Attach(this, kCurrentLabel, CUnitsTable::qCurrent, m_pUnitsTable, GetOwnerListener());
    m_labels[2].Attach(this, kVoltageLabel, CUnitsTable::qVoltage, m_pUnitsTable, GetOwnerListener());
    CKindPanelBase::OnInitDialog();
    // The fields and the radio are filled from the members first, then the edits are enabled to
    // match the requirement just shown.
    UpdateData(false);
    EnableRequirement();
    return true;
}

void CPropPanelTEC_Model::OnRequirementClicked()
{
    (void)UpdateData(true);
    // The outcome of the exchange above is ignored, so an unreadable number in a field does not
    // hold up the change of requirement. The choice is then read straight from the group, and a
    // negative index, as for no checked button, becomes 0. Clicking the voltage radio gives 2,
    // which leaves the voltage edit alone enabled.
    m_nRequirement = std::max(0, GetRadioGroupIndex(this, kColdSide));
    EnableRequirement();
}

void CPropPanelTEC_Model::EnableRequirement()
{
    // Exactly one edit is open for each requirement from 0 to 2. The values of the closed edits
    // stay in their members, so switching back brings nothing to retype.
    EnableDlgItem(this, kColdSideTemperature, m_nRequirement == 0);
    EnableDlgItem(this, kCurrent, m_nRequirement == 1);
    EnableDlgItem(this, kVoltage, m_nRequirement == 2);
}

void CPropPanelTEC_Model::DoDataExchange(CDataExchange& dx)
{
    // Fields are exchanged whichever requirement is chosen, including those that are disabled. On
    // loading, the enabled state is set again below, because the radio may just have changed
    // without a click.
    DDX_Radio(dx, kColdSide, m_nRequirement);
    DDX_UnitValue(dx, kColdSideTemperature, m_dColdSideTemperature, m_pUnitsTable, CUnitsTable::qTemperature);
    DDX_UnitValue(dx, kCurrent, m_dCurrent, m_pUnitsTable, CUnitsTable::qCurrent);
    DDX_UnitValue(dx, kVoltage, m_dVoltage, m_pUnitsTable, CUnitsTable::qVoltage);
    if (!dx.m_bSaveAndValidate)
        EnableRequirement();
}

bool CPropPanelTEC_Model::Validate()
{
    // The current and the voltage are not checked, even when one of them is the requirement.
    return ValidateGreater(m_dColdSideTemperature, 0.0, m_pUnitsTable, CUnitsTable::qTemperature, this,
                           kColdSideTemperature);
}

void CPropPanelTEC_Model::LoadFromModel()
{
    RefreshUnitTexts();
}

// ---- Settings --------------------------------------------------------------------------------------

CPropPanelTEC_Main::CPropPanelTEC_Main(const TKindDlgSwitches& switches) : m_switches(switches)
{
    // The switches are kept as a copy, so the caller's object need not outlive the constructor.
    // Both editors take either a constant or a table over temperature, with table points checked
    // on entry by CheckPositiveTablePoint.
    m_resistivity.Bind(this, kResistivity, kResistivityDependence, m_pUnitsTable, CUnitsTable::qElectricalResistivity,
                       false);
    m_resistivity.EnableTable(1260, 1159, 598, CUnitsTable::qTemperature, false);
    m_resistivity.SetValidation(&CheckPositiveTablePoint);
    m_seebeck.Bind(this, kSeebeck, kSeebeckDependence, m_pUnitsTable, CUnitsTable::qSeebeckCoefficient, false);
    m_seebeck.EnableTable(1160, 1161, 598, CUnitsTable::qTemperature, false);
    m_seebeck.SetValidation(&CheckPositiveTablePoint);
    // Commands from the editors' controls are to be handled by the editors themselves, so they are
    // added as command targets of the panel. The emissivity box is the panel's own business and is
    // mapped below.
    AddCmdTarget(&m_resistivity);
    AddCmdTarget(&m_seebeck);
    MapCommand(kEmissivityEnabledCheck, [this] { ApplyEmissivityRule(*this, m_switches, m_nEmissivityEnabled); });
}

void CPropPanelTEC_Main::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    b.Label(IDC_STATIC, QStringLiteral("&Number of TEC Couples"));
    // The edit and its arrows share one grid cell by sitting in a nested row. Without the row, the
    // arrows would take the third column and the Skip would push the later rows out of line.
    b.BeginRow();
    b.Edit(kCouples);
    b.Add(kCouplesSpin, new CUpDownArrows(Qt::Vertical))->SetStepHandler([this](int step) { OnCouplesSpin(step); });
    b.EndRow();
    b.Skip();
    b.Label(kGFactorLabel, QStringLiteral("&G-Factor (%s)"));
    b.Edit(kGFactor);
    b.Skip();
    b.Label(kResistivityLabel, QStringLiteral("&Electrical Resistivity (%s)"));
    b.Edit(kResistivity);
    b.CheckBox(kResistivityDependence, QStringLiteral("T-Dep"));
    b.Label(kSeebeckLabel, QStringLiteral("&Seebeck Coefficient (%s)"));
    b.Edit(kSeebeck);
    b.CheckBox(kSeebeckDependence, QStringLiteral("T-Dep"));
    b.Label(kMaxCurrentLabel, QStringLiteral("&Max. Current (%s)"));
    b.Edit(kMaxCurrent);
    b.Skip();
    // The check box stands alone in its row, so two Skips fill the remaining cells.
    b.CheckBox(kEmissivityEnabledCheck, QStringLiteral("Enable Emissivity"));
    b.Skip();
    b.Skip();
    b.Label(kEmissivityLabel, QStringLiteral("&Emissivity"));
    b.Edit(kEmissivityEdit);
    b.Skip();
    b.Label(kSolarLabel, QStringLiteral("S&olar Absorptivity"));
    b.Edit(kSolarEdit);
    b.Skip();
    b.EndGrid();
}

void CPropPanelTEC_Main::OnCouplesSpin(int step)
{
    // The limits passed for a step are 1 and 1000 couples. Validate on its own asks for a count
    // above 0.
    StepIntegerField(*this, kCouples, m_nCouples, step, kMinCouples, kMaxCouples);
}

bool CPropPanelTEC_Main::OnInitDialog()
{
    const CUnitsTable* u = m_pUnitsTable;
    m_labels[0].Attach(this, kGFactorLabel, CUnitsTable::qLength, u, GetOwnerListener());
    m_labels[1].Attach(this, kResistivityLabel, CUnitsTable::qElectricalResistivity, u, GetOwnerListener());
    m_labels[2].Attach(this, kSeebeckLabel, CUnitsTable::qSeebeckCoefficient, u, GetOwnerListener());
    m_labels[3].Attach(this, kMaxCurrentLabel, CUnitsTable::qCurrent, u, GetOwnerListener());
    m_resistivity.BuildCommandMap();
    m_resistivity.Enable(true, false);
    m_seebeck.BuildCommandMap();
    m_seebeck.Enable(true, false);
    CKindPanelBase::OnInitDialog();
    UpdateData(false);
    // This has to follow UpdateData: the rule works on the check box and the emissivity field,
    // which must already show the stored state. The solar field, in contrast, depends on the
    // project's switch alone.
    ApplyEmissivityRule(*this, m_switches, m_nEmissivityEnabled);
    EnableDlgItem(this, kSolarEdit, m_switches.solar);
    EnableDlgItem(this, kSolarLabel, m_switches.solar);
    return true;
}

void CPropPanelTEC_Main::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kEmissivityEnabledCheck, m_nEmissivityEnabled);
    DDX_Int(dx, kCouples, m_nCouples);
    DDX_UnitValue(dx, kGFactor, m_dGFactor, m_pUnitsTable, CUnitsTable::qLength);
    DDX_Number(dx, kEmissivityEdit, m_dEmissivity);
    DDX_Number(dx, kSolarEdit, m_dSolarAbsorptivity);
    // Shown in the unit its label names, so that the two always agree.
    DDX_UnitValue(dx, kMaxCurrent, m_dMaxCurrent, m_pUnitsTable, CUnitsTable::qCurrent);
    DDX_DependentProp(dx, m_resistivity);
    DDX_DependentProp(dx, m_seebeck);
}

bool CPropPanelTEC_Main::Validate()
{
    // A table passes whatever its constant part holds, since its points were checked on entry; a
    // constant must be above 0. For example, a constant of 0 is refused, but a table whose
    // leftover constant is 0 is accepted.
    const auto positive = [](const CDependentPropImpl& value) { return value.IsFunction() || value.GetValue() > 0.0; };
    // The checks run in a fixed order and end at the first failure, which puts the complaint on
    // that field.
    if (!(m_nCouples > 0))
        return RefuseField(kCouples, IDP_ENTER_NUMBER_POSITIVE);
    if (!(m_dGFactor > 0.0))
        return RefuseField(kGFactor, IDP_ENTER_NUMBER_POSITIVE);
    if (!positive(m_seebeck.GetCurrent()))
        return RefuseField(kSeebeck, IDP_ENTER_NUMBER_POSITIVE);
    if (!positive(m_resistivity.GetCurrent()))
        return RefuseField(kResistivity, IDP_ENTER_NUMBER_POSITIVE);
    if (!(m_dMaxCurrent > 0.0))
        return RefuseField(kMaxCurrent, IDP_ENTER_NUMBER_POSITIVE);
    // The switches and the check box go along, so that the shared check can tell which of the two
    // surface values are in use.
    return ValidateEmissivityAndSolar(*this, m_switches, m_nEmissivityEnabled, m_dEmissivity, m_dSolarAbsorptivity);
}

void CPropPanelTEC_Main::LoadFromModel()
{
    RefreshUnitTexts();
}

// ---- Elements --------------------------------------------------------------------------------------

CPropPanelTEC_Elements::CPropPanelTEC_Elements()
{
    // The conductivity is the one element property here that may follow temperature; density and
    // heat capacity are plain numbers in members.
    m_conductivity.Bind(this, kConductivity, kConductivityDependence, m_pUnitsTable,
                        CUnitsTable::qThermalConductivity, false);
    m_conductivity.EnableTable(1162, 1163, 598, CUnitsTable::qTemperature, false);
    m_conductivity.SetValidation(&CheckPositiveTablePoint);
    AddCmdTarget(&m_conductivity);
}

void CPropPanelTEC_Elements::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    b.Label(kConductivityLabel, QStringLiteral("&Thermal Conductivity (%s) "));
    b.Edit(kConductivity);
    b.CheckBox(kConductivityDependence, QStringLiteral("T-Dep"));
    b.Label(kDensityLabel, QStringLiteral("&Density (%s)"));
    b.Edit(kDensity);
    b.Skip();
    b.Label(kHeatCapacityLabel, QStringLiteral("&Heat Capacity (%s)"));
    b.Edit(kHeatCapacity);
    b.Skip();
    b.EndGrid();
}

bool CPropPanelTEC_Elements::OnInitDialog()
{
    const CUnitsTable* u = m_pUnitsTable;
    m_labels[0].Attach(this, kConductivityLabel, CUnitsTable::qThermalConductivity, u, GetOwnerListener());
    m_labels[1].Attach(this, kDensityLabel, CUnitsTable::qDensity, u, GetOwnerListener());
    m_labels[2].Attach(this, kHeatCapacityLabel, CUnitsTable::qHeatCapacity, u, GetOwnerListener());
    // The editor's command map and enabled state are set up before the base class finishes the
    // initialisation, as in the other panels with such editors.
    m_conductivity.BuildCommandMap();
    m_conductivity.Enable(true, false);
    return CKindPanelBase::OnInitDialog();
}

void CPropPanelTEC_Elements::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kDensity, m_dDensity, m_pUnitsTable, CUnitsTable::qDensity);
    DDX_UnitValue(dx, kHeatCapacity, m_dHeatCapacity, m_pUnitsTable, CUnitsTable::qHeatCapacity);
    DDX_DependentProp(dx, m_conductivity);
}

bool CPropPanelTEC_Elements::Validate()
{
    if (!(m_dDensity > 0.0))
        return RefuseField(kDensity, IDP_ENTER_NUMBER_POSITIVE);
    if (!(m_dHeatCapacity > 0.0))
        return RefuseField(kHeatCapacity, IDP_ENTER_NUMBER_POSITIVE);
    // The conductivity is checked last and has its own message, unlike the two fields before it. A
    // table is accepted without looking at its constant.
    const CDependentPropImpl& k = m_conductivity.GetCurrent();
    if (!k.IsFunction() && !(k.GetValue() > 0.0))
        return RefuseField(kConductivity, IDP_SPECIFY_CONDUCTIVITY_POSITIVE);
    return true;
}

void CPropPanelTEC_Elements::LoadFromModel()
{
    RefreshUnitTexts();
}
