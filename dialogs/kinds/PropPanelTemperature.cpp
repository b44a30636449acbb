/*
 * Edits one temperature that is a constant or, in a transient run, a table over time. The
 * constructor reads the project's switches once and binds the editor accordingly; OnInitDialog
 * then enables the field to match.
 */
#include "dialogs/kinds/PropPanelTemperature.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

CPropPanelTemperature::CPropPanelTemperature(CFernixDoc* doc)
{
    // The switches are copied into flags here, so a later change in the project does not reach a
    // panel that already exists. Without a transient run the editor is never given a table.
    const TKindDlgSwitches switches = ReadKindDlgSwitches(doc);
    m_bHeatTransferOn = switches.heatTransfer;
    m_bTransientRun = switches.transient;
    m_temperature.Bind(this, kTemperature, kTransient, m_pUnitsTable, CUnitsTable::qTemperature, false);
    if (switches.transient)
        m_temperature.EnableTable(412, 598, 599, CUnitsTable::qTime, false);
    AddCmdTarget(&m_temperature);
}

void CPropPanelTemperature::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Label(kLabel, QStringLiteral("&Temperature (%s)"));
    b.Edit(kTemperature);
    b.CheckBox(kTransient, QStringLiteral("Transient"));
    b.Stretch();
    b.EndRow();
}

bool CPropPanelTemperature::OnInitDialog()
{
    m_label.Attach(this, kLabel, CUnitsTable::qTemperature, m_pUnitsTable, GetOwnerListener());
    // The width is read just here, so SetAlignmentPosition has to be called before the panel is
    // initialised.
    if (m_nAlignment > 0)
        m_label.setMinimumWidth(m_nAlignment);
    m_temperature.BuildCommandMap();
    // Field and label follow the heat transfer switch together.
    m_temperature.Enable(m_bHeatTransferOn, false);
    EnableDlgItem(this, kLabel, m_bHeatTransferOn);
    return CDlgPanelBase::OnInitDialog();
}

void CPropPanelTemperature::DoDataExchange(CDataExchange& dx)
{
    DDX_DependentProp(dx, m_temperature);
}

bool CPropPanelTemperature::Validate()
{
    // A table counts by its smallest value only where one may be given (a transient run).
    return ValidateGreater(m_temperature.GetCurrent().GetMinValue(!m_bTransientRun), 0.0, m_pUnitsTable, CUnitsTable::qTemperature,
                           this, m_temperature.GetFocusId());
}

void CPropPanelTemperature::LoadFromModel()
{
    RefreshUnitTexts();
}
