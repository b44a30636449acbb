/*
 * Edits a resistor's compact thermal model with two tables driving the rows, their captions and
 * their unit labels. OnInitDialog copies the model into members before the base class runs the
 * first exchange, and DoDataExchange then moves them to and from the fields. The power takes
 * another path: the power edit and the type control work on m_pCopy, which ApplyToModel writes
 * back. The run's switches decide both which fields are greyed and which checks Validate makes, so
 * the two must stay in step.
 */
#include "dialogs/kinds/PropDlgRES1Page.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"

#include <QtWidgets/QPushButton>

namespace {

// One row of the dialog: the edit, its caption, and the quantity whose unit fills the %s of the
// text. A quantity of -1 marks a row without a unit, which gets no unit label.
struct TField
{
    int id, label, quantity;
    const char* text;
};
// Table order: the dialog's rows and their unit labels; the power line sits after the three
// resistances.
constexpr TField kResistances[] = {
    {CPropDlgRES1Page::kJunctionBoard, CPropDlgRES1Page::kJunctionBoardLabel, CUnitsTable::qThermalResistance,
     "R junction-&board (%s)"},
    {CPropDlgRES1Page::kJunctionCase, CPropDlgRES1Page::kJunctionCaseLabel, CUnitsTable::qThermalResistance,
     "R &junction-case (%s)"},
    {CPropDlgRES1Page::kJunctionSide, CPropDlgRES1Page::kJunctionSideLabel, CUnitsTable::qThermalResistance,
     "R &junction-side (%s)"},
};
// Adding a row with a quantity here also needs a larger m_labels, which is filled without a bounds
// check.
constexpr TField kOthers[] = {
    {CPropDlgRES1Page::kDensity, CPropDlgRES1Page::kDensityLabel, CUnitsTable::qDensity, "Density (%s)"},
    {CPropDlgRES1Page::kHeatCapacity, CPropDlgRES1Page::kHeatCapacityLabel, CUnitsTable::qHeatCapacity,
     "Heat Capacity (%s)"},
    {kEmissivityEdit, kEmissivityLabel, -1, "&Emissivity"},
    {kSolarEdit, kSolarLabel, -1, "&Solar Absorptivity"},
    {CPropDlgRES1Page::kInitialTemperature, CPropDlgRES1Page::kInitialTemperatureLabel, CUnitsTable::qTemperature,
     "&Initial Temperature (%s)"},
    {CPropDlgRES1Page::kMaxTemperature, CPropDlgRES1Page::kMaxTemperatureLabel, CUnitsTable::qTemperature,
     "&Max Temperature (%s)"},
};

} // namespace

// Without properties the copy is a fresh CProps_HS3, so m_pCopy is not null even though
// OnInitDialog will then refuse to open.
CPropDlgRES1Page::CPropDlgRES1Page(CProps_RES* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props),
      m_pCopy(props ? fx::StaticRefCast<CProps_HSx>(props->GetHeatSource().Clone()) : fx::MakeRef<CProps_HS3>())
{
    m_powerEdit.Bind(this, CPowerTypeControl::kPower, CPowerTypeControl::kDependence, m_pUnitsTable,
                     CUnitsTable::qPower, true);
    // The dialog's commands are routed on to both helpers, which handle the power line's own
    // controls.
    AddCmdTarget(&m_powerEdit);
    AddCmdTarget(&m_powerType);
}

CPropDlgRES1Page::~CPropDlgRES1Page() = default;

void CPropDlgRES1Page::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Resistor Model"));
    b.BeginGrid(2);
    for (const TField& f : kResistances) {
        b.Label(f.label, QString::fromUtf8(f.text));
        b.Edit(f.id);
    }
    // Placed between the two loops so that the power line follows the resistances in the grid.
    CPowerTypeControl::BuildPowerLine(b);
    for (const TField& f : kOthers) {
        b.Label(f.label, QString::fromUtf8(f.text));
        b.Edit(f.id);
    }
    b.EndGrid();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgRES1Page::OnInitDialog()
{
    if (!m_pProps)
        return false;
    const TKindDlgSwitches& s = GetSwitches();
    // Runs through m_labels across both tables: three resistances, the power, then four rows with
    // a unit (density, heat capacity and two temperatures) make 8, the size of the array. The two
    // rows with quantity -1 are skipped.
    size_t label = 0;
    for (const TField& f : kResistances)
        m_labels[label++].Attach(this, f.label, f.quantity, m_pUnitsTable, this);
    m_labels[label++].Attach(this, CPowerTypeControl::kPowerLabel, CUnitsTable::qPower, m_pUnitsTable, this);
    for (const TField& f : kOthers)
        if (f.quantity >= 0)
            m_labels[label++].Attach(this, f.label, f.quantity, m_pUnitsTable, this);
    m_powerEdit.BuildCommandMap();
    m_powerEdit.Enable(s.heatTransfer, false);
    const CProps_RES& p = *m_pProps;
    // The members are filled here and not in LoadFromModel, which refreshes the unit texts alone;
    // they must hold the model's values before the base class sends them to the fields.
    m_dJunctionBoard = p.GetJunctionBoardResistance();
    m_dJunctionCase = p.GetJunctionCaseResistance();
    m_dJunctionSide = p.GetJunctionSideResistance();
    m_dDensity = p.GetDensity();
    m_dHeatCapacity = p.GetSpecificHeat();
    m_dEmissivity = p.GetEmissivity();
    m_dSolarAbsorptivity = p.GetSolarAbsorptivity();
    m_dInitialTemperature = p.GetInitialTemperature();
    m_dMaxTemperature = p.GetMaxTemperature();
    // The control gets the working copy, not the model's heat source, so a cancelled dialog leaves
    // the stored power as it was.
    m_powerType.Attach(this, &m_powerEdit, m_pCopy.Get(), s.transient, s.heatTransfer);
    m_powerType.Refresh(true);
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    // Greying follows the base initialisation. Greyed fields still take part in the exchange, so
    // their stored values travel through the dialog and back.
    EnableDlgItem(this, kSolarLabel, s.solar);
    EnableDlgItem(this, kSolarEdit, s.solar);
    EnableDlgItem(this, kEmissivityLabel, s.heatTransfer && s.radiation);
    EnableDlgItem(this, kEmissivityEdit, s.heatTransfer && s.radiation);
    // Density, heat capacity and initial temperature matter when heat is stored over time: a
    // steady run with heat transfer on greys all six of these controls. Validate repeats this
    // condition.
    const bool thermalMass = s.heatTransfer && s.transient;
    for (int id : {kDensity, kDensityLabel, kHeatCapacity, kHeatCapacityLabel, kInitialTemperature,
                   kInitialTemperatureLabel})
        EnableDlgItem(this, id, thermalMass);
    for (int id : {CPowerTypeControl::kPowerLabel, CPowerTypeControl::kPower, CPowerTypeControl::kDependence})
        EnableDlgItem(this, id, s.heatTransfer);
    // Refreshed a second time, now that the fields are filled and the general enabling above is
    // done.
    m_powerType.Refresh(false);
    m_powerType.SetUpMenuButton(s.heatTransfer);
    return true;
}

void CPropDlgRES1Page::LoadFromModel()
{
    RefreshUnitTexts();
}

void CPropDlgRES1Page::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_UnitValue(dx, kJunctionBoard, m_dJunctionBoard, u, CUnitsTable::qThermalResistance);
    DDX_UnitValue(dx, kJunctionCase, m_dJunctionCase, u, CUnitsTable::qThermalResistance);
    DDX_UnitValue(dx, kJunctionSide, m_dJunctionSide, u, CUnitsTable::qThermalResistance);
    DDX_DependentProp(dx, m_powerEdit);
    // On the way to the fields, the power controls are shown again after the power edit has been
    // given its value. On the way back there is nothing to show.
    if (!dx.m_bSaveAndValidate)
        m_powerType.ShowControls();
    DDX_UnitValue(dx, kDensity, m_dDensity, u, CUnitsTable::qDensity);
    DDX_UnitValue(dx, kHeatCapacity, m_dHeatCapacity, u, CUnitsTable::qHeatCapacity);
    DDX_Number(dx, kEmissivityEdit, m_dEmissivity);
    DDX_Number(dx, kSolarEdit, m_dSolarAbsorptivity);
    DDX_UnitValue(dx, kInitialTemperature, m_dInitialTemperature, u, CUnitsTable::qTemperature);
    DDX_UnitValue(dx, kMaxTemperature, m_dMaxTemperature, u, CUnitsTable::qTemperature);
}

bool CPropDlgRES1Page::Validate()
{
    const TKindDlgSwitches& s = GetSwitches();
    const CUnitsTable* u = m_pUnitsTable;
    const int r = CUnitsTable::qThermalResistance;
    // The checks stop at the first failure, with the case resistance tested before the board and
    // the side. Zero passes, negative values do not.
    if (!ValidateGreaterOrEqual(m_dJunctionCase, 0.0, u, r, this, kJunctionCase) ||
        !ValidateGreaterOrEqual(m_dJunctionBoard, 0.0, u, r, this, kJunctionBoard) ||
        !ValidateGreaterOrEqual(m_dJunctionSide, 0.0, u, r, this, kJunctionSide))
        return false;
    // The emissivity is checked even with radiation off, where its field is greyed: the stored
    // value must stay usable when radiation is switched on.
    if (!CheckValueBetween(m_dEmissivity, 0.0, 1.0, nullptr, CUnitsTable::qDimensionless, this, kEmissivityEdit))
        return false;
    // Unlike the emissivity, this value is checked just when solar radiation is on; otherwise its
    // field is greyed and the stored value passes through.
    if (s.solar &&
        !CheckValueBetween(m_dSolarAbsorptivity, 0.0, 1.0, nullptr, CUnitsTable::qDimensionless, this, kSolarEdit))
        return false;
    // Checked whatever the switches say, matching the field, which OnInitDialog does not grey.
    if (!ValidateGreaterOrEqual(m_dMaxTemperature, 0.0, u, CUnitsTable::qTemperature, this, kMaxTemperature))
        return false;
    // Density and heat capacity must be above zero here, while the initial temperature may equal
    // it. In a steady run a stored density of 0 does not block OK, as the user could not edit the
    // greyed field.
    if (s.heatTransfer && s.transient &&
        (!ValidateGreaterOrEqual(m_dInitialTemperature, 0.0, u, CUnitsTable::qTemperature, this,
                                 kInitialTemperature) ||
         !ValidateGreater(m_dDensity, 0.0, u, CUnitsTable::qDensity, this, kDensity) ||
         !ValidateGreater(m_dHeatCapacity, 0.0, u, CUnitsTable::qHeatCapacity, this, kHeatCapacity)))
        return false;
    return true;
}

void CPropDlgRES1Page::ApplyToModel()
{
    // Must come before the copy below: it brings the control's state into m_pCopy, and CopyFrom
    // would otherwise write back an outdated power.
    m_powerType.Apply();
    CProps_RES& p = *m_pProps;
    // The contents are copied into the existing heat source, so the model keeps its own object and
    // the dialog keeps its copy.
    p.GetHeatSource().CopyFrom(*m_pCopy);
    p.SetJunctionBoardResistance(m_dJunctionBoard);
    p.SetJunctionCaseResistance(m_dJunctionCase);
    p.SetJunctionSideResistance(m_dJunctionSide);
    p.SetDensity(m_dDensity);
    p.SetSpecificHeat(m_dHeatCapacity);
    p.SetEmissivity(m_dEmissivity);
    p.SetSolarAbsorptivity(m_dSolarAbsorptivity);
    p.SetInitialTemperature(m_dInitialTemperature);
    p.SetMaxTemperature(m_dMaxTemperature);
}

bool CPropDlgRES1Page::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    // The power edit reports a changed dependence by message; the type control has to follow it.
    // Returning true ends the handling here.
    if (message == CDependentPropEdit::kDependenceChangedMessage) {
        m_powerType.OnDependenceChanged(static_cast<int>(wParam));
        return true;
    }
    return CKindPropDlgBase::OnDlgMessage(message, wParam, lParam);
}
