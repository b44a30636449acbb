/*
 * Lays out, labels and checks three numeric fields that are live only while the document's
 * heat-transfer switch is on. One constant table drives the layout, the unit labels and the
 * enabling, while the data exchange and the checks name each field by hand, so a new field has to
 * be added in those places as well. The values are public members: the exchange moves them between
 * members and controls through the units table, and validation looks at the members, not at the
 * controls.
 */
#include "dialogs/kinds/PropPanelColdPlate.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

namespace {

struct TColdPlateField
{
    int labelId;
    int editId;
    const char* text;
    int quantity;
};

// Rows appear in this order, and a row's index also picks its entry in m_labels, which holds
// three; a fourth row needs a larger array.
constexpr TColdPlateField kColdPlateFields[] = {
    {CPropPanelColdPlate::kInletLabel, CPropPanelColdPlate::kInlet, "&Inlet Temperature (%s)",
     CUnitsTable::qTemperature},
    {CPropPanelColdPlate::kResistanceLabel, CPropPanelColdPlate::kResistance, "&Thermal Resistance (%s)",
     CUnitsTable::qThermalResistance},
    {CPropPanelColdPlate::kFlowRateLabel, CPropPanelColdPlate::kFlowRate, "&Liquid Flow Rate (%s)",
     CUnitsTable::qVolumetricFlowRate},
};

} // namespace

CPropPanelColdPlate::CPropPanelColdPlate(CFernixDoc* doc) : m_bHeatTransferOn(ReadKindDlgSwitches(doc).heatTransfer)
{
}

void CPropPanelColdPlate::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    for (const TColdPlateField& f : kColdPlateFields) {
        b.Label(f.labelId, QString::fromUtf8(f.text));
        b.Edit(f.editId);
    }
    b.EndGrid();
}

bool CPropPanelColdPlate::OnInitDialog()
{
    for (size_t i = 0; i < std::size(kColdPlateFields); ++i)
        m_labels[i].Attach(this, kColdPlateFields[i].labelId, kColdPlateFields[i].quantity, m_pUnitsTable,
                           GetOwnerListener());
    CDlgPanelBase::OnInitDialog();
    for (const TColdPlateField& f : kColdPlateFields) {
        EnableDlgItem(this, f.labelId, m_bHeatTransferOn);
        EnableDlgItem(this, f.editId, m_bHeatTransferOn);
    }
    return true;
}

void CPropPanelColdPlate::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kInlet, m_dInletTemperature, m_pUnitsTable, CUnitsTable::qTemperature);
    DDX_UnitValue(dx, kResistance, m_dThermalResistance, m_pUnitsTable, CUnitsTable::qThermalResistance);
    DDX_UnitValue(dx, kFlowRate, m_dLiquidFlowRate, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate);
}

bool CPropPanelColdPlate::Validate()
{
    // The chain stops at the first value that fails, so the checks after it do not run; a value of
    // exactly 0 fails too.
    return ValidateGreater(m_dInletTemperature, 0.0, m_pUnitsTable, CUnitsTable::qTemperature, this, kInlet) &&
           ValidateGreater(m_dThermalResistance, 0.0, m_pUnitsTable, CUnitsTable::qThermalResistance, this,
                           kResistance) &&
           ValidateGreater(m_dLiquidFlowRate, 0.0, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, this, kFlowRate);
}

void CPropPanelColdPlate::LoadFromModel()
{
    RefreshUnitTexts();
}
