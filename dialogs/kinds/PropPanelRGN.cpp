/*
 * Builds and checks two dialog panels that edit fluid properties held in public members and in
 * dependent-value editors. BuildTemplate lays out the controls, OnInitDialog ties the unit labels
 * to them, DoDataExchange moves numbers between fields and members, and Validate refuses values
 * out of range. The members and editors have to be filled from outside, because LoadFromModel only
 * refreshes the unit texts. Nothing here writes to a model, so the accepted values stay in the
 * panel for its owner to collect.
 */
#include "dialogs/kinds/PropPanelRGN.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"

#include <QtWidgets/QCheckBox>

// ---- Gas -----------------------------------------------------------------------------------------

void CPropPanelRGN_Gas::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    // A "%s" in a label marks the place of a unit name, and OnInitDialog attaches a unit label to
    // the controls that have one. The other labels spell out a fixed unit or have none.
    b.Label(kMolecularMassLabel, QStringLiteral("&Molecular Mass (%s)"));
    b.Edit(kMolecularMass);
    b.Label(kHeatCapacityLabel, QStringLiteral("&Heat Capacity (%s)"));
    b.Edit(kHeatCapacity);
    b.Label(kMonatomicLabel, QStringLiteral("M&onatomic Gas"));
    b.CheckBox(kMonatomic, QString());
    b.Label(IDC_STATIC, QStringLiteral("&Collision Diameter  (A)"));
    b.Edit(kCollisionDiameter);
    b.Label(IDC_STATIC, QStringLiteral("C&haracteristic Energy/K (K)"));
    b.Edit(kCharacteristicEnergy);
    b.Label(kHumidityLabel, QStringLiteral("&Relative Humidity (%)"));
    b.Edit(kHumidity);
    b.EndGrid();
}

bool CPropPanelRGN_Gas::OnInitDialog()
{
    // The quantity given to a label must be the one DoDataExchange uses for the matching field, or
    // the label would name a different unit from the one the number is shown in.
    m_labels[0].Attach(this, kMolecularMassLabel, CUnitsTable::qMolecularMass, m_pUnitsTable, GetOwnerListener());
    m_labels[1].Attach(this, kHeatCapacityLabel, CUnitsTable::qHeatCapacity, m_pUnitsTable, GetOwnerListener());
    return CKindPanelBase::OnInitDialog();
}

void CPropPanelRGN_Gas::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kMonatomic, m_nMonatomic);
    // These three numbers go through without a units table, so what is typed is what is stored:
    // angstrom, kelvin and percent.
    DDX_Number(dx, kCollisionDiameter, m_dCollisionDiameter);
    DDX_Number(dx, kCharacteristicEnergy, m_dCharacteristicEnergy);
    DDX_Number(dx, kHumidity, m_dHumidity);
    DDX_UnitValue(dx, kMolecularMass, m_dMolecularMass, m_pUnitsTable, CUnitsTable::qMolecularMass);
    DDX_UnitValue(dx, kHeatCapacity, m_dHeatCapacity, m_pUnitsTable, CUnitsTable::qHeatCapacity);
}

bool CPropPanelRGN_Gas::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    // The chain stops at the first value refused, so the user gets one complaint at a time,
    // starting with the molecular mass. Fields without a choice of unit pass no table and count as
    // dimensionless.
    return ValidateGreater(m_dMolecularMass, 0.0, u, CUnitsTable::qMolecularMass, this, kMolecularMass) &&
           ValidateGreater(m_dHeatCapacity, 0.0, u, CUnitsTable::qHeatCapacity, this, kHeatCapacity) &&
           ValidateGreater(m_dCharacteristicEnergy, 0.0, nullptr, CUnitsTable::qDimensionless, this,
                           kCharacteristicEnergy) &&
           ValidateGreater(m_dCollisionDiameter, 0.0, nullptr, CUnitsTable::qDimensionless, this,
                           kCollisionDiameter) &&
           CheckValueInRange(m_dHumidity, 0.0, 100.0, nullptr, CUnitsTable::qDimensionless, this, kHumidity);
}

void CPropPanelRGN_Gas::LoadFromModel()
{
    RefreshUnitTexts();
}

// ---- Liquid --------------------------------------------------------------------------------------

CPropPanelRGN_Liquid::CPropPanelRGN_Liquid()
{
    // The editors belong to the panel and are bound to its control ids here, before any control
    // exists. Both accept a table over temperature in place of a constant, and
    // CheckPositiveTablePoint is handed over as the check for its points, which is why Validate
    // need not look at them again.
    m_viscosity.Bind(this, kViscosity, kViscosityDependence, m_pUnitsTable, CUnitsTable::qViscosityDynamic, false);
    m_viscosity.EnableTable(1474, 1475, 598, CUnitsTable::qTemperature, false);
    m_viscosity.SetValidation(&CheckPositiveTablePoint);
    m_density.Bind(this, kDensity, kDensityDependence, m_pUnitsTable, CUnitsTable::qDensity, false);
    m_density.EnableTable(1476, 1477, 598, CUnitsTable::qTemperature, false);
    m_density.SetValidation(&CheckPositiveTablePoint);
    AddCmdTarget(&m_viscosity);
    AddCmdTarget(&m_density);
}

void CPropPanelRGN_Liquid::BuildTemplate(CDlgBuilder& b)
{
    // With three columns, a row without a "T-Dep" box needs a Skip for its last cell; otherwise
    // the next label would slide up into that cell.
    b.BeginGrid(3);
    b.Label(kHeatCapacityLabel, QStringLiteral("&Heat Capacity (%s)"));
    b.Edit(kHeatCapacity);
    b.Skip();
    b.Label(kConductivityLabel, QStringLiteral("&Conductivity (%s)"));
    b.Edit(kConductivity);
    b.Skip();
    b.Label(kViscosityLabel, QStringLiteral("&Dynamic Viscosity (%s)"));
    b.Edit(kViscosity);
    b.CheckBox(kViscosityDependence, QStringLiteral("T-Dep"));
    b.Label(kDensityLabel, QStringLiteral("D&ensity (%s)"));
    b.Edit(kDensity);
    b.CheckBox(kDensityDependence, QStringLiteral("T-Dep"));
    b.EndGrid();
}

bool CPropPanelRGN_Liquid::OnInitDialog()
{
    const CUnitsTable* u = m_pUnitsTable;
    m_labels[0].Attach(this, kViscosityLabel, CUnitsTable::qViscosityDynamic, u, GetOwnerListener());
    m_labels[1].Attach(this, kConductivityLabel, CUnitsTable::qThermalConductivity, u, GetOwnerListener());
    m_labels[2].Attach(this, kHeatCapacityLabel, CUnitsTable::qHeatCapacity, u, GetOwnerListener());
    m_labels[3].Attach(this, kDensityLabel, CUnitsTable::qDensity, u, GetOwnerListener());
    m_viscosity.BuildCommandMap();
    m_viscosity.Enable(true, false);
    m_density.BuildCommandMap();
    m_density.Enable(true, false);
    return CKindPanelBase::OnInitDialog();
}

void CPropPanelRGN_Liquid::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kHeatCapacity, m_dHeatCapacity, m_pUnitsTable, CUnitsTable::qHeatCapacity);
    DDX_UnitValue(dx, kConductivity, m_dConductivity, m_pUnitsTable, CUnitsTable::qThermalConductivity);
    DDX_DependentProp(dx, m_viscosity);
    DDX_DependentProp(dx, m_density);
}

bool CPropPanelRGN_Liquid::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    // A conductivity of exactly 0 passes, while a heat capacity of 0 is refused.
    if (!ValidateGreaterOrEqual(m_dConductivity, 0.0, u, CUnitsTable::qThermalConductivity, this, kConductivity) ||
        !ValidateGreater(m_dHeatCapacity, 0.0, u, CUnitsTable::qHeatCapacity, this, kHeatCapacity))
        return false;
    // A table is taken whatever its constant: its points were checked when it was entered.
    if (!m_viscosity.GetCurrent().IsFunction() && !(m_viscosity.GetCurrent().GetValue() > 0.0))
        return RefuseField(kViscosity, IDP_ENTER_NUMBER_POSITIVE);
    // The negated comparison also refuses a value that is not a number, which a plain "<= 0" test
    // would let through.
    if (!m_density.GetCurrent().IsFunction() && !(m_density.GetCurrent().GetValue() > 0.0))
        return RefuseField(kDensity, IDP_ENTER_NUMBER_POSITIVE);
    return true;
}

void CPropPanelRGN_Liquid::LoadFromModel()
{
    RefreshUnitTexts();
}
